// Numbered messages and the run's message list: lookup in the message file,
// boxes while the program runs interactively, recording and the run status.
#include "core/messages.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/data_folders.h"
#include "core/number_edit.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/worker_pool.h"
#include "kit/unit_log.h"
#include "core/text.h"
#include "kit/gm_notices.h"

namespace core {

namespace {

constexpr std::size_t line_limit = 255;  // characters of a message file line
constexpr int text_limit = 2000;         // characters of a message text
constexpr std::size_t descriptor_limit = 10;

bool is_number_line(const std::string& raw) { return raw.size() >= 6 && raw[0] == '[' && raw[5] == ']'; }

// One line of the message file as CP1252 bytes: the line end removed, cut at 255 characters.
bool read_raw_line(std::ifstream& in, std::string& raw) {
  if (!std::getline(in, raw)) return false;
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  if (raw.size() > line_limit) raw.resize(line_limit);
  return true;
}

std::u32string to_u32(const std::string& utf8) {
  std::u32string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) out.push_back(next_code_point(utf8, pos));
  return out;
}

std::string to_utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) append_utf8(out, c);
  return out;
}

// The value written through a descriptor "(Iw)" or "(Fw.d)"; blank for another
// descriptor, for a width above 10 and when there is no value (kind 0).
std::string edit_value(const std::string& descriptor, int32 kind, int32 int_value, real real_value) {
  std::string d = descriptor;
  if (!d.empty() && d.front() == '(') d.erase(0, 1);
  std::size_t close = d.find(')');
  if (close != std::string::npos) d.resize(close);
  d = trim(d);
  if (d.size() < 2 || kind == 0) return {};
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(d[0])));
  char* end = nullptr;
  long w = std::strtol(d.c_str() + 1, &end, 10);
  if (end == d.c_str() + 1 || w < 1 || w > 10) return {};
  if (letter == 'I' && *end == '\0') {
    return kind == 1 ? edit_integer(int_value, static_cast<int>(w)) : std::string{};
  }
  if (letter == 'F' && *end == '.') {
    char* end2 = nullptr;
    long dec = std::strtol(end + 1, &end2, 10);
    if (end2 == end + 1 || *end2 != '\0' || dec < 0 || dec >= w) return {};
    return kind == 2 ? edit_fixed(real_value, static_cast<int>(w), static_cast<int>(dec)) : std::string{};
  }
  return {};
}

// A box is shown only on the main thread: a unit on a worker notes its reports, and the main
// thread makes them again, boxes and all, in the order of the units.
void error_box(const std::string& title, const std::string& text) {
  if (!in_unit()) gm::display_error_box(title, text);
}
void info_box(const std::string& title, const std::string& text) {
  if (!in_unit()) gm::display_info_box(title, text);
}
void warning_box(const std::string& title, const std::string& text) {
  if (!in_unit()) gm::display_warning_box(title, text);
}

// Value kind of a message with an integer and two reals: handled once per set of values.
constexpr int32 kind_int_and_reals = 4;

// The text of a message from its text lines, placeholders expanded, "|" after each line.
std::string message_text(std::vector<std::string>& lines, int32 value_kind, int32 int_value, real real_value,
                         real second_real_value) {
  std::string text;
  int text_chars = 0;
  for (std::string& line : lines) {
    const int32 n = trimmed_length(line);
    if (value_kind != 0) expand_message_placeholders(line, n, value_kind, int_value, real_value, second_real_value);
    std::string part = char_substr(line, 0, n) + "|";
    const int part_chars = n + 1;
    if (text_chars + part_chars > text_limit) {
      text += char_substr(part, 0, text_limit - text_chars);
      text_chars = text_limit;
      break;
    }
    text += part;
    text_chars += part_chars;
  }
  return text;
}

// The common course of the reporting routines.
void report_once(int32 number, int32 value_kind, int32 int_value, real real_value, real second_real_value,
                 bool same_value_needed) {
  ReportedMessages& handled = program_state.reported_messages;
  const bool reals_needed = value_kind == kind_int_and_reals;
  for (int32 i = 1; i <= handled.reported_count; ++i) {
    if (handled.reported_numbers[i] == number && (!same_value_needed || handled.reported_values[i] == int_value) &&
        (!reals_needed ||
         (handled.reported_first_reals[i] == real_value && handled.reported_second_reals[i] == second_real_value))) {
      return;
    }
  }
  if (handled.reported_count >= max_reported_messages) {
    error_box("Fehlermeldung, Hinweise", "Es treten mehr als 100 Fehler auf.");
  } else {
    ++handled.reported_count;
    handled.reported_numbers[handled.reported_count] = number;
    handled.reported_values[handled.reported_count] = int_value;
    handled.reported_first_reals[handled.reported_count] = reals_needed ? real_value : 0.0f;
    handled.reported_second_reals[handled.reported_count] = reals_needed ? second_real_value : 0.0f;
  }

  if (program_state.messages_enabled == 0) return;

  int32 kind = 1;
  std::string title;
  std::vector<std::string> lines;
  const int32 found = read_message_record(number, kind, title, lines);
  const int32 recorded_int = value_kind == 1 || value_kind == 3 || reals_needed ? int_value : 0;
  const real recorded_real = value_kind == 2 || value_kind == 3 || reals_needed ? real_value : 0.0f;
  const real recorded_second = reals_needed ? second_real_value : 0.0f;
  if (found == 1) {
    // The output cannot go on without its texts: the message counts as an error.
    info_box("Fehler mit Datei", "Die Datei  " + message_file_path().string() +
                                                 " kann nicht gelesen werden oder ist nicht vorhanden");
    if (number > 0) {
      add_run_message(program_state.run_status, number, value_kind, recorded_int, recorded_real, recorded_second);
    } else {
      raise_run_status(1);
    }
    return;
  }
  if (found == 2) {
    // A number the file lacks is still a failure of the step that reported it.
    error_box("Fehler in Fehlerdatei", "Unbekannte Fehlernummer. (" + message_number_digits(number) + ")");
    if (number > 0) {
      add_run_message(program_state.run_status, number, value_kind, recorded_int, recorded_real, recorded_second);
    } else {
      raise_run_status(1);
    }
    return;
  }

  const std::string text = message_text(lines, value_kind, int_value, real_value, second_real_value);
  HeldErrorBoxes& held = program_state.held_error_boxes;
  const bool hold = program_state.output_mode == 0 && kind == 1 && held.hold == 1 && !in_unit();
  if (program_state.output_mode == 0 && !hold) {
    if (kind == 1) {
      error_box(title, text);
    } else if (program_state.calculation_running != 1) {
      warning_box(title, text);
    }
  }
  const int32 listed = program_state.run_message_list.message_count;
  add_run_message(program_state.run_status, kind == 1 ? number : -number, value_kind, recorded_int, recorded_real,
                  recorded_second);
  if (!hold) return;
  // A list that is full holds no entry for it: its box is shown at once.
  if (program_state.run_message_list.message_count == listed || held.count >= max_run_messages) {
    error_box(title, text);
    return;
  }
  held.entries[++held.count] = program_state.run_message_list.message_count;
}

// report_once, handed to the recorder where one is set.
void report(int32 number, int32 value_kind, int32 int_value, real real_value, real second_real_value,
            bool same_value_needed) {
  kit::note_in_unit([=] { report(number, value_kind, int_value, real_value, second_real_value, same_value_needed); });
  if (report_recorder == nullptr) {
    report_once(number, value_kind, int_value, real_value, second_real_value, same_value_needed);
    return;
  }
  const int32 handled = program_state.reported_messages.reported_count;
  const int32 listed = program_state.run_message_list.message_count;
  report_once(number, value_kind, int_value, real_value, second_real_value, same_value_needed);
  const int32 handled_now = program_state.reported_messages.reported_count;
  // At a full list a call that found its entry is not told from one that met the full list.
  report_recorder({number, value_kind, int_value, real_value, second_real_value, same_value_needed,
                   handled_now != handled,
                   handled_now == handled && handled >= max_reported_messages,
                   program_state.run_message_list.message_count != listed});
}

}  // namespace

thread_local void (*report_recorder)(const ReportCall& call) = nullptr;

void report_again(const ReportCall& call) {
  report(call.number, call.value_kind, call.int_value, call.real_value, call.second_real_value,
         call.same_value_needed);
}

int32 status_severity(int32 status) {
  if (status == 0) return 0;
  if (status < 0) return 1;
  if (status < 1000) return 2;
  return 3;
}

int32 raised_status(int32 status, int32 candidate) {
  const int32 a = status_severity(status);
  const int32 b = status_severity(candidate);
  if (b > a) return candidate;
  if (b == a && b == 2 && candidate > status) return candidate;
  return status;
}

void raise_run_status(int32 candidate) {
  program_state.run_status = raised_status(program_state.run_status, candidate);
}

std::filesystem::path message_file_path() { return family_data_folder() / "KvlError.txt"; }

std::string message_number_digits(int32 number) {
  const int32 n = number < 0 ? -number : number;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", static_cast<int>(n % 10000));
  return buf;
}

int32 read_message_record(int32 number, int32& kind, std::string& title, std::vector<std::string>& lines) {
  kind = 1;
  title.clear();
  lines.clear();
  std::ifstream in(message_file_path(), std::ios::binary);
  if (!in) return 1;
  if (number < 1 || number > 9999) return 2;
  const std::string digits = message_number_digits(number);
  std::string raw;
  bool found = false;
  while (read_raw_line(in, raw)) {
    if (is_number_line(raw) && raw.compare(1, 4, digits) == 0) {
      found = true;
      break;
    }
  }
  if (!found) return 2;
  std::string kind_line;
  if (read_raw_line(in, raw)) kind_line = decode_cp1252(raw);
  // A kind line with neither word counts as an error; with both it is a warning.
  if (kind_line.find("Warnung") != std::string::npos) {
    kind = 2;
  } else {
    kind = 1;
  }
  if (read_raw_line(in, raw)) title = trim_right(decode_cp1252(raw));
  // The text runs to the next number line; a last record without one ends at the file's end.
  while (read_raw_line(in, raw)) {
    if (is_number_line(raw)) break;
    lines.push_back(decode_cp1252(raw));
  }
  return 0;
}

void expand_message_placeholders(std::string& line, int32 length, int32 value_kind, int32 int_value, real real_value,
                                 real second_real_value) {
  std::u32string text = to_u32(line);
  const std::size_t scan = std::min<std::size_t>(length < 0 ? 0 : static_cast<std::size_t>(length), text.size());
  int32 m = value_kind == 3 ? 1 : value_kind;
  // Kind 4 chooses by the descriptor: the integer for "I", the reals in turn for "F".
  int32 reals_taken = 0;
  for (std::size_t j = 0; j < scan; ++j) {
    // Only "$(" starts a placeholder; a lone "$" is text.
    if (text[j] != U'$' || j + 1 >= scan || text[j + 1] != U'(') continue;
    text[j] = U' ';
    std::u32string descriptor;
    for (std::size_t k = j + 1; k < scan; ++k) {
      const char32_t c = text[k];
      text[k] = U' ';
      if (descriptor.size() < descriptor_limit) descriptor.push_back(c);
      if (c == U')') break;
    }
    std::string field;
    if (value_kind == kind_int_and_reals) {
      const std::string d = trim(to_utf8(descriptor).substr(std::min<std::size_t>(1, descriptor.size())));
      const bool integer = !d.empty() && std::toupper(static_cast<unsigned char>(d[0])) == 'I';
      const real r = reals_taken == 0 ? real_value : second_real_value;
      field = edit_value(to_utf8(descriptor), integer ? 1 : 2, int_value, r);
      if (!integer) ++reals_taken;
    } else {
      field = edit_value(to_utf8(descriptor), m, int_value, real_value);
    }
    std::size_t p = j + 1;
    for (char c : field) {
      if (c == ' ') continue;
      if (p < text.size()) text[p] = static_cast<char32_t>(c);
      ++p;
    }
    if (value_kind == 3 && m == 1) m = 2;
  }
  line = to_utf8(text);
}

void clear_reported_messages() {
  ReportedMessages& handled = program_state.reported_messages;
  handled.reported_count = 0;
  handled.reported_numbers.fill(0);
  handled.reported_values.fill(0);
  handled.reported_extra.fill(0);
  handled.reported_first_reals.fill(0.0f);
  handled.reported_second_reals.fill(0.0f);
}

void add_run_message(int32& status, int32 number, int32 value_kind, int32 int_value, real real_value,
                     real second_real_value) {
  RunMessageList& list = program_state.run_message_list;
  if (list.message_count >= max_run_messages) {
    status = raised_status(status, 1);
    return;
  }
  ++list.message_count;
  const int32 i = list.message_count;
  list.message_numbers[i] = number;
  list.message_value_kinds[i] = value_kind;
  list.message_int_values[i] = int_value;
  list.message_real_values[i] = real_value;
  list.message_second_real_values[i] = second_real_value;
  int32 computed = 1;
  if (number < 0) {
    computed = -1;
    for (int32 k = 1; k < i; ++k) {
      if (list.message_numbers[k] > 0) computed = 1;
    }
  }
  // The status never drops: an abort or an error stays when a warning follows.
  status = raised_status(status, computed);
}

void hold_error_boxes() {
  HeldErrorBoxes& held = program_state.held_error_boxes;
  held.hold = 1;
  held.count = 0;
}

void drop_held_error_boxes() {
  HeldErrorBoxes& held = program_state.held_error_boxes;
  held.hold = 0;
  held.count = 0;
}

void show_held_error_boxes() {
  HeldErrorBoxes& held = program_state.held_error_boxes;
  const int32 count = held.count;
  drop_held_error_boxes();
  const RunMessageList& list = program_state.run_message_list;
  for (int32 i = 1; i <= count; ++i) {
    const int32 e = held.entries[i];
    if (e < 1 || e > list.message_count) continue;
    int32 kind = 1;
    std::string title;
    std::vector<std::string> lines;
    if (read_message_record(list.message_numbers[e], kind, title, lines) != 0) continue;
    const int32 value_kind = list.message_value_kinds[e];
    error_box(title, message_text(lines, value_kind, list.message_int_values[e], list.message_real_values[e],
                                  list.message_second_real_values[e]));
  }
}

void report_message(int32 number) { report(number, 0, 0, 0.0f, 0.0f, false); }

void report_message_with_int(int32 number, int32 int_value) { report(number, 1, int_value, 0.0f, 0.0f, true); }

void report_message_with_real(int32 number, real real_value) { report(number, 2, 0, real_value, 0.0f, false); }

void report_message_with_values(int32 number, int32 int_value, real real_value) {
  report(number, 3, int_value, real_value, 0.0f, false);
}

void report_message_with_int_and_reals(int32 number, int32 int_value, real first_real, real second_real) {
  report(number, kind_int_and_reals, int_value, first_real, second_real, true);
}

}  // namespace core
