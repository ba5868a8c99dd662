// The line buffer of the input-list writers edited by character columns, the
// record and factor line forms, and the twice-drawn pictures of the input list.
#include "report/input_lines.h"

#include <algorithm>

#include "calc/geometry/wall_outline_data.h"
#include "core/number_edit.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "graphics/graphics.h"
#include "report/report.h"
#include "report/report_flags_data.h"
#include "task/task_data.h"

namespace report {

namespace {

// Returns a reference to the one shared buffer, so each edit in this file changes what the next
// write prints. A line that has to outlast another must be copied first.
std::string& line() { return core::program_paths.report_line; }

// One element per code point, so an element's index is its column minus 1 even where a character
// takes several bytes in UTF-8. The loop relies on next_code_point moving pos forward.
std::u32string chars_of(const std::string& utf8) {
  std::u32string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) out.push_back(core::next_code_point(utf8, pos));
  return out;
}

std::string utf8_of(const std::u32string& chars) {
  std::string out;
  for (char32_t c : chars) core::append_utf8(out, c);
  return out;
}

// The text is ASCII throughout when its leading ASCII run reaches the end.
bool is_ascii(std::string_view text) { return core::ascii_run_end(text, 0) == text.size(); }

// The line as exactly 80 characters.
std::u32string line_chars() {
  std::u32string c = chars_of(line());
  c.resize(static_cast<std::size_t>(report_line_length), U' ');
  return c;
}

}  // namespace

void blank_report_line() { line() = std::string(static_cast<std::size_t>(report_line_length), ' '); }

// Overwrites without shifting what follows: characters beyond the new text stay. A column outside
// 1..80 leaves the line untouched.
void put_line_text(int32 column, const std::string& text) {
  if (column < 1 || column > report_line_length) return;
  std::string& l = line();
  // Byte offsets equal columns only if both strings are ASCII. One umlaut in the line would shift
  // the columns after it, so mixed text takes the decoded path below.
  if (is_ascii(l) && is_ascii(text)) {
    // One byte a character: the line is edited in place.
    l.resize(static_cast<std::size_t>(report_line_length), ' ');
    const std::size_t at = static_cast<std::size_t>(column - 1);
    // Five characters put at column 78 give at = 77 and n = min(5, 80 - 77) = 3, so the last two
    // are dropped.
    const std::size_t n = std::min(text.size(), l.size() - at);
    l.replace(at, n, text, 0, n);
    return;
  }
  std::u32string c = line_chars();
  const std::u32string t = chars_of(text);
  for (std::size_t i = 0; i < t.size(); ++i) {
    const std::size_t at = static_cast<std::size_t>(column - 1) + i;
    if (at >= c.size()) break;
    c[at] = t[i];
  }
  line() = utf8_of(c);
}

// A column below 1 blanks the whole line here, whereas put_line_text ignores it.
void blank_line_from(int32 column) {
  if (column < 1) column = 1;
  if (column > report_line_length) return;
  std::string& l = line();
  if (is_ascii(l)) {
    l.resize(static_cast<std::size_t>(report_line_length), ' ');
    l.replace(static_cast<std::size_t>(column - 1), std::string::npos, l.size() - static_cast<std::size_t>(column - 1),
              ' ');
    return;
  }
  std::u32string c = line_chars();
  for (std::size_t i = static_cast<std::size_t>(column - 1); i < c.size(); ++i) c[i] = U' ';
  line() = utf8_of(c);
}

// Blanking comes first and reaches column 80, so the fields of a line must be written from left to
// right. A number put further left afterwards would erase the ones already to its right.
void put_line_fixed(int32 column, real value, int w, int d) {
  blank_line_from(column);
  put_line_text(column, core::edit_fixed(value, w, d));
}

void put_line_integer(int32 column, int32 value, int w) {
  blank_line_from(column);
  put_line_text(column, core::edit_integer(value, w));
}

void put_line_exponent(int32 column, real value, int w, int d) {
  blank_line_from(column);
  put_line_text(column, core::edit_exponent(value, w, d));
}

void write_report_line(int32 length) { write_rtf_paragraph(line(), length); }

void write_report_task_line(int32 length) { write_rtf_task_paragraph(line(), length); }

// Replaces the shared line. The text itself has six characters, the backslash and the blank
// included, so the length 7 takes in one column after it.
void write_page_break() {
  line() = core::fit("\\page ", report_line_length);
  write_report_line(7);
}

std::string record_text(int32 record, int32& length) {
  std::string text;
  length = 0;
  // The length is set back to 0 after a failed read, so callers can test it alone to see whether
  // there is text.
  if (!read_document_text(record, text, length)) {
    length = 0;
    return {};
  }
  return core::char_substr(text, 0, length);
}

// With base 13 and count 2, choice 2 gives record 15, while choices 0 and 3 give 0.
int32 choice_record(int32 base, int32 choice, int32 count) {
  return choice >= 1 && choice <= count ? base + choice : 0;
}

// Twelve characters from column 5 return 16, the last column used. An empty or absent record
// returns 0 whatever the column, and the line is then blank.
int32 put_record(int32 column, int32 record) {
  int32 n = 0;
  const std::string text = record != 0 ? record_text(record, n) : std::string();
  blank_report_line();
  put_line_text(column, text);
  return n > 0 ? column - 1 + n : 0;
}

namespace {

// Reads straight into the shared line and passes that same buffer to the writer. Record 0 returns
// before the line is blanked, so its old content stays.
void write_record_with(int32 record, void (*write)(const std::string&, int32)) {
  if (record == 0) return;
  int32 n = 0;
  blank_report_line();
  if (!read_document_text(record, line(), n)) return;
  write(line(), n);
}

}  // namespace

void write_record_paragraph(int32 record) { write_record_with(record, write_rtf_paragraph); }

void write_record_small_paragraph(int32 record) { write_record_with(record, write_rtf_small_paragraph); }

void write_joined_line(int32 a, int32 b, int32 extra, int32 offset) {
  const int32 na = put_record(1, a);
  if (document_output_ended()) return;
  int32 nb = 0;
  // Record b is read into its own string, because the shared line already holds a.
  const std::string text = b != 0 ? record_text(b, nb) : std::string();
  if (nb == 0) {
    write_report_line(na);
    return;
  }
  put_line_text(na + offset, text);
  // With a of 20 characters, b of 10, offset 2 and extra 1, b fills columns 22 to 31 and the
  // length is 31. An extra of offset - 1 therefore ends the paragraph on b's last character.
  write_report_line(std::min(na + nb + extra, report_line_length));
}

void write_factor_row(int32 record, int32 column, real value, const std::string& suffix) {
  const int32 n = put_record(column, record);
  if (document_output_ended()) return;
  // An empty record returns 0, so the maximum keeps the suffix at `column` instead of moving it to
  // column 1.
  put_line_text(std::max(n, column - 1) + 1, suffix);
  // Blanks from column 40 on, which also cuts a record or suffix that runs that far.
  put_line_fixed(40, value, 8, 2);
  write_report_line(47);
}

void write_literal_factor_row(const std::string& text, real value) {
  blank_report_line();
  put_line_text(1, text);
  blank_line_from(37);
  put_line_fixed(40, value, 8, 2);
  write_report_line(47);
}

void write_record_value_line(int32 record, int32 column, real value, int32 value_column, int w, int d, int32 length) {
  put_record(column, record);
  if (document_output_ended()) return;
  put_line_fixed(value_column, value, w, d);
  write_report_line(length);
}

// Calls draw twice, so it must be repeatable; the two passes differ through the sketch state set
// before each call.
void draw_input_picture(const std::function<void()>& draw, int32 large_toggle, int32 scale, bool keep_colour) {
  if (document_output_ended()) return;
  core::SketchState& s = core::program_state.sketch_state;
  // The pictures make each wall section current in turn; the task is left as it was.
  const task::CurrentWallSection working_copy = task::current_wall_section;
  const calc::WallOutline outline = calc::wall_outline;

  s.preview_picture = 1;
  s.colour_output = 1;
  graphics::begin_output_graphic(23, 1);
  draw();
  graphics::end_output_graphic(0, 0);
  embed_wmf_picture(1);

  // Embedding the preview may have ended the output. The second pass is then skipped, but the
  // resets below still run.
  if (!document_output_ended()) {
    s.preview_picture = 0;
    s.colour_output = task::report_section_flags[flag_colour_pictures];
    const bool large = large_toggle == task::toggle_on;
    s.large_picture = large ? 1 : 0;
    s.large_picture_scale = large ? scale : 0;
    graphics::begin_output_graphic(23, 2);
    draw();
    s.large_picture_scale = 0;
    graphics::end_output_graphic(0, 0);
    embed_wmf_picture(2);
  }
  s.large_picture = 0;
  // If the second pass was skipped, colour_output is still 1 from the preview, even with
  // keep_colour.
  if (!keep_colour) s.colour_output = 1;

  task::current_wall_section = working_copy;
  calc::wall_outline = outline;
}

void draw_result_picture(const std::function<void()>& draw, int32 large_toggle, int32 scale) {
  draw_input_picture(draw, large_toggle, scale, false);
  if (document_output_ended()) return;
  write_rtf_empty_paragraph();
  write_rtf_empty_paragraph();
}

}  // namespace report
