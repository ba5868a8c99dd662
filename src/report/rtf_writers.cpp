// The RTF paragraph, heading, label, text-block and table-head writers of the
// report document; every heading gets its hidden marker and its entry in the
// results window's section tree.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/output_texts.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/shared_helpers.h"
#include "core/text.h"
#include "report/report.h"
#include "report/report_hooks.h"
#include "task/task_data.h"

namespace report {

namespace {

using core::program_paths;
using core::program_state;

constexpr const char* heading_line_end = "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright";

// A heading's paragraph, and the empty ones after it, keep with the next paragraph, so that no
// heading is left at the foot of a page. The word processors honour the keep only as a paragraph
// property at the outer level, so it is set there and the first text or picture after the heading
// starts its paragraph afresh (end_heading_keep).
void begin_heading_keep() {
  write_both_files(std::string(heading_line_end) + "\\keepn");
  program_state.heading_kept = 1;
}

// The paragraph just begun (a table head's line) keeps with the next one.
void keep_open_paragraph() {
  write_both_files("\\keepn");
  program_state.heading_kept = 1;
}

// The hidden marker of heading i: "[HEADnnn]" in a hidden group.
std::string heading_marker(int32 i, bool subheading) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(i % 1000));
  return std::string("{\\b0\\v\\f2\\fs") + (subheading ? "22" : "26") + "\\cf11 [HEAD" + digits + "]}";
}

// The value-kind letter for the next heading (" (k) " or " (k)"), cleared once taken.
std::string take_value_kind_suffix(bool trailing_blank) {
  std::string& letter = program_paths.value_kind_letter;
  std::string suffix;
  if (letter == "k" || letter == "d") suffix = " (" + letter + (trailing_blank ? ") " : ")");
  letter.clear();
  return suffix;
}

// Counts a new heading and makes its tree entry below parent (when wanted). False when the
// store of 500 headings is full: the heading is then written without marker and entry.
bool count_heading(int32 parent, const std::string& tree_text, bool make_entry, int32& entry) {
  core::OutputNavigation& nav = program_state.output_navigation;
  entry = 0;
  if (nav.heading_count >= core::max_headings) return false;
  ++nav.heading_count;
  if (make_entry) {
    entry = add_heading_entry(parent, core::trim_right(tree_text));
  }
  nav.heading_entries[nav.heading_count] = entry;
  return true;
}

// A record read into the shared line buffer; text gets its first n characters. False when the
// output has ended (the writer then writes nothing).
bool read_record_text(int32 record, std::string& text) {
  int32 n = 0;
  if (!read_document_text(record < 0 ? -record : record, program_paths.report_line, n)) return false;
  text = core::char_substr(program_paths.report_line, 0, n);
  return true;
}

void write_paragraph(const std::string& text, int32 length, bool small, bool task_text) {
  const int32 n = std::abs(length);
  std::string body = core::char_substr(text, 0, n);
  if (!small) core::apply_decimal_comma(body);
  if (task_text) {
    body = rtf_escaped(core::trim_right(body));
  } else {
    core::apply_colour_markup(body, n);
    body = core::char_substr(body, 0, core::trimmed_length(body));
  }
  std::string line = program_state.paragraph_continues == 1 ? "{\\f2" : "\\par {\\f2";
  if (program_state.heading_kept == 1) {
    // The paragraph before keeps with this one, which starts without the keep.
    write_both_files((program_state.paragraph_continues == 1 ? "" : "\\par") + std::string(heading_line_end));
    program_state.heading_kept = 0;
    line = "{\\f2";
  }
  line += small ? "\\fs18" : "\\fs22";
  if (length < 0) line += "\\cf6";
  line += " ";
  program_state.paragraph_continues = 0;
  line += body;
  line += "}";
  write_both_files(line);
}

}  // namespace

void end_heading_keep() {
  if (program_state.heading_kept != 1) return;
  write_both_files(heading_line_end);
  program_state.heading_kept = 0;
}

void write_rtf_paragraph(const std::string& text, int32 length) { write_paragraph(text, length, false, false); }

void write_rtf_small_paragraph(const std::string& text, int32 length) { write_paragraph(text, length, true, false); }

void write_rtf_task_paragraph(const std::string& text, int32 length) { write_paragraph(text, length, false, true); }

void write_rtf_task_small_paragraph(const std::string& text, int32 length) {
  write_paragraph(text, length, true, true);
}

void write_rtf_empty_paragraph() {
  const char* line = "{\\f2\\fs22  \\par}";
  if (!write_document_line(true, line)) return;
  if (program_state.document_blank_skip > 0) {
    --program_state.document_blank_skip;
    return;
  }
  write_document_line(false, line);
  program_state.document_blank_skip = -1;
}

void write_rtf_chapter_heading(int32 record) {
  std::string text;
  if (!read_record_text(record, text)) return;
  core::OutputNavigation& nav = program_state.output_navigation;
  if (nav.navigation_tree == 0) return;
  int32 entry = 0;
  const bool marked = count_heading(nav.navigation_tree, text, true, entry);
  if (entry != 0) nav.current_chapter_entry = entry;
  begin_heading_keep();
  if (marked) write_both_files(heading_marker(nav.heading_count, false));
  write_both_files("{\\b\\f1\\fs28\\uldb\\cf2 " + text + "\\par }");
}

void write_rtf_section_heading(int32 record, int32 mode) {
  std::string text;
  if (!read_record_text(record, text)) return;
  text += take_value_kind_suffix(true);
  core::OutputNavigation& nav = program_state.output_navigation;
  int32 entry = 0;
  const bool marked = count_heading(nav.current_chapter_entry, text, true, entry);
  if (entry != 0) nav.current_section_entry = entry;
  write_rtf_empty_paragraph();
  begin_heading_keep();
  if (marked) write_both_files(heading_marker(nav.heading_count, false));
  write_both_files(std::string("{\\b0\\f1\\ul\\fs24\\cf") + (mode < 0 ? "6 " : "2 ") + text +
                   (mode != 0 ? "}\\par" : "}"));
  program_state.paragraph_continues = 0;
}

namespace {

void write_subheading(const std::string& tree_text, const std::string& rtf_text, bool make_entry) {
  const std::string suffix = take_value_kind_suffix(false);
  core::OutputNavigation& nav = program_state.output_navigation;
  int32 entry = 0;
  const bool marked = count_heading(nav.current_section_entry, tree_text + suffix, make_entry, entry);
  if (entry != 0) nav.current_subheading_entry = entry;
  write_rtf_empty_paragraph();
  begin_heading_keep();
  if (marked) write_both_files(heading_marker(nav.heading_count, true));
  write_both_files("{\\f1\\fs24\\cf2 " + rtf_text + suffix + "\\par }");
  program_state.paragraph_continues = 1;
}

}  // namespace

void write_rtf_subheading(int32 record) {
  std::string text;
  if (!read_record_text(record, text)) return;
  write_subheading(text, text, record >= 0);
}

void write_rtf_subheading_text(const std::string& text) {
  const std::string plain = core::char_substr(text, 0, core::trimmed_length(text));
  write_subheading(plain, rtf_escaped(plain), true);
}

void write_rtf_label_line(int32 record) {
  std::string text;
  if (record == 0) {
    text = core::char_substr(program_paths.report_line, 0, core::trimmed_length(program_paths.report_line));
  } else if (!read_record_text(record, text)) {
    return;
  }
  text += take_value_kind_suffix(false);
  write_rtf_empty_paragraph();
  begin_heading_keep();
  write_both_files("{\\b0\\fs22\\cf2 " + text + "\\par }");
  program_state.paragraph_continues = 1;
}

void write_rtf_text_block(int32 record, std::span<const std::string> lines) {
  const std::size_t count = std::min<std::size_t>(lines.size(), 25);
  std::size_t last = 0;
  for (std::size_t i = count; i >= 1; --i) {
    if (!core::is_blank(lines[i - 1])) {
      last = i;
      break;
    }
  }
  if (last == 0) return;
  write_rtf_section_heading(record < 0 ? -record : record, record > 0 ? 1 : 0);
  for (std::size_t i = 0; i < last; ++i) {
    write_rtf_task_paragraph(lines[i], core::trimmed_length(lines[i]));
  }
  write_rtf_empty_paragraph();
}

void write_rtf_standard_notes() {
  for (int32 record = 20; record <= 23; ++record) {
    int32 n = 0;
    if (!read_document_text(record, program_paths.report_line, n)) return;
    write_rtf_paragraph(program_paths.report_line, n);
  }
  write_rtf_empty_paragraph();
}

void write_rtf_table_header(int32 first, int32 count) {
  const bool small = first < 0;
  const int32 base = small ? -first : first;
  int32 widest = 0;
  int32 first_column = core::output_text_record_length;
  for (int32 i = 0; i < count; ++i) {
    int32 n = 0;
    if (!read_document_text(base + i, program_paths.report_line, n)) return;
    if (small) {
      write_rtf_small_paragraph(program_paths.report_line, n);
    } else {
      write_rtf_paragraph(program_paths.report_line, n);
    }
    keep_open_paragraph();
    widest = std::max(widest, n);
    if (n > 0) {
      const std::u32string chars = [&] {
        std::u32string out;
        std::size_t pos = 0;
        const std::string& s = program_paths.report_line;
        while (pos < s.size()) out.push_back(core::next_code_point(s, pos));
        return out;
      }();
      for (std::size_t c = 0; c < chars.size(); ++c) {
        if (chars[c] != U' ' && chars[c] != U'\0') {
          first_column = std::min<int32>(first_column, static_cast<int32>(c) + 1);
          break;
        }
      }
    }
  }
  std::string dashes(static_cast<std::size_t>(std::max(widest, 0)), ' ');
  for (int32 c = first_column; c <= widest; ++c) dashes[static_cast<std::size_t>(c - 1)] = '-';
  program_paths.report_line = dashes;
  if (small) {
    write_rtf_small_paragraph(program_paths.report_line, widest);
  } else {
    write_rtf_paragraph(program_paths.report_line, widest);
  }
  keep_open_paragraph();
}

char set_value_kind_marker(char letter) {
  std::string& current = program_paths.value_kind_letter;
  if (task::slip_surface_options.safety_standard != task::standard_global && (letter == 'k' || letter == 'd')) {
    current = std::string(1, letter);
  }
  return current.empty() ? ' ' : current[0];
}

}  // namespace report
