// The two files of a report document (the task's document and the preview
// copy), written line by line in CP1252, and the escaping of task text for RTF.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "core/area_registry.h"
#include "core/messages.h"
#include "core/output_texts.h"
#include "core/text.h"
#include "report/report.h"

namespace report {

namespace {

// The open files; the channel numbers of the program state name them elsewhere.
std::ofstream& file_of(bool preview) {
  static std::ofstream document;
  static std::ofstream preview_copy;
  return preview ? preview_copy : document;
}

// What the writer keeps of the document output between lines: whether a failure abandoned
// the output (cleared when the next document opens), and the groups open in each file (the
// document's own group counts), kept from the lines written. A clean state has neither.
struct DocumentOutputState {
  bool output_ended;
  int open_groups[2];
};
DocumentOutputState document_output_state{};
PELLISTO_RESET_AREA(document_output_state);

int& groups_of(bool preview) { return document_output_state.open_groups[preview ? 1 : 0]; }

constexpr std::size_t split_length = 256;

bool is_letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_hex(unsigned char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Length of the RTF token at pos: a control word with its parameter and delimiting blank
// (for "\uN" also its one substitute character), a hex escape, a control symbol, or one byte.
std::size_t token_length(const std::string& s, std::size_t pos) {
  const auto at = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0; };
  if (at(pos) != '\\' || pos + 1 >= s.size()) return 1;
  std::size_t i = pos + 1;
  if (at(i) == '\'') {
    std::size_t n = 2;
    if (is_hex(at(i + 1))) ++n;
    if (is_hex(at(i + 2))) ++n;
    return n;
  }
  if (!is_letter(at(i))) return 2;
  const std::size_t word_start = i;
  while (is_letter(at(i))) ++i;
  const bool unicode = (i - word_start == 1 && s[word_start] == 'u');
  bool has_number = false;
  if (at(i) == '-' && is_digit(at(i + 1))) ++i;
  while (is_digit(at(i))) {
    ++i;
    has_number = true;
  }
  if (at(i) == ' ') {
    ++i;
  } else if (unicode && has_number && i < s.size() && at(i) != '\\' && at(i) != '{' && at(i) != '}') {
    ++i;  // the substitute character belongs to its "\uN"
  }
  return i - pos;
}

// CP1252 bytes of a line into out; a character CP1252 lacks becomes "\uN?".
void encode_line(std::string_view utf8, std::string& out) {
  out.clear();
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // A run of ASCII characters is its own CP1252.
    const std::size_t end = core::ascii_run_end(utf8, pos);
    out.append(utf8, pos, end - pos);
    pos = end;
    if (pos == utf8.size()) break;
    const char32_t cp = core::next_code_point(utf8, pos);
    const int byte = core::unicode_to_cp1252(cp);
    if (byte >= 0) {
      out.push_back(static_cast<char>(byte));
      continue;
    }
    // UTF-16 units, each as a signed 16-bit number.
    auto unit = [&](unsigned v) {
      const int n = v > 32767 ? static_cast<int>(v) - 65536 : static_cast<int>(v);
      out += "\\u" + std::to_string(n) + "?";
    };
    if (cp > 0xFFFF) {
      const unsigned v = static_cast<unsigned>(cp) - 0x10000u;
      unit(0xD800u + (v >> 10));
      unit(0xDC00u + (v & 0x3FFu));
    } else {
      unit(static_cast<unsigned>(cp));
    }
  }
}

// The change of the group depth by the bytes of a line: escaped braces are text.
int group_change(const std::string& bytes) {
  int change = 0;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const char c = bytes[pos];
    if (c == '\\') {
      pos += token_length(bytes, pos);
      continue;
    }
    if (c == '{') ++change;
    if (c == '}') --change;
    ++pos;
  }
  return change;
}

}  // namespace

bool open_document_file(bool preview, const std::filesystem::path& path) {
  if (!preview) document_output_state.output_ended = false;
  groups_of(preview) = 0;
  std::ofstream& f = file_of(preview);
  if (f.is_open()) f.close();
  f.clear();
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (std::filesystem::exists(path, ec)) return false;
  f.open(path, std::ios::binary | std::ios::trunc);
  return f.is_open() && f.good();
}

bool document_file_open(bool preview) { return file_of(preview).is_open(); }

bool write_document_line(bool preview, std::string_view line, bool split) {
  std::ofstream& f = file_of(preview);
  if (!f.is_open() || !f.good()) return false;
  // A line of ASCII without braces and backslashes is its own CP1252 and opens no group.
  const bool plain = std::none_of(line.begin(), line.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x80 || c == '\\' || c == '{' || c == '}';
  });
  if (plain && (!split || line.size() <= split_length)) {
    f.write(line.data(), static_cast<std::streamsize>(line.size()));
    f.put('\n');
    return f.good();
  }
  // The encoded line; its buffer is kept from line to line.
  static std::string bytes;
  encode_line(line, bytes);
  groups_of(preview) += group_change(bytes);
  if (!split || bytes.size() <= split_length) {
    bytes.push_back('\n');
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return f.good();
  }
  std::size_t pos = 0;
  std::string part;
  while (pos < bytes.size()) {
    const std::size_t n = token_length(bytes, pos);
    if (!part.empty() && part.size() + n > split_length) {
      f << part << '\n';
      part.clear();
    }
    part.append(bytes, pos, n);
    pos += n;
  }
  f << part << '\n';
  return f.good();
}

bool write_both_files(std::string_view line) {
  if (!write_document_line(false, line)) return false;
  return write_document_line(true, line);
}

bool close_open_groups() {
  bool ok = true;
  for (bool preview : {false, true}) {
    if (!document_file_open(preview)) continue;
    while (groups_of(preview) > 1 && ok) ok = write_document_line(preview, "}");
  }
  return ok;
}

void flush_document_files() {
  for (bool preview : {false, true}) {
    std::ofstream& f = file_of(preview);
    if (f.is_open()) f.flush();
  }
}

void close_document_file(bool preview) {
  std::ofstream& f = file_of(preview);
  if (f.is_open()) f.close();
  f.clear();
}

void close_document_files() {
  close_document_file(false);
  close_document_file(true);
  document_output_state.output_ended = false;
}

// The files are the run's shared state: program start and a clean state have none open.
[[maybe_unused]] static const bool document_files_reset_registered =
    core::register_area_reset("document_files", close_document_files);

void abort_document_output() {
  close_document_files();
  document_output_state.output_ended = true;
  core::raise_run_status(1);
}

bool document_output_ended() { return document_output_state.output_ended; }

bool read_document_text(int32 record, std::string& text, int32& length) {
  if (document_output_state.output_ended) return false;
  if (core::read_output_text(record, text, length)) return true;
  abort_document_output();
  return false;
}

std::string rtf_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    const char32_t cp = byte < 0x80 ? static_cast<char32_t>(text[pos++]) : core::next_code_point(text, pos);
    if (cp == U'\\' || cp == U'{' || cp == U'}') {
      out.push_back('\\');
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x20 || cp == 0x7F) {
      out.push_back(' ');
    } else if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else {
      // A character CP1252 lacks is written as "\uN?" by the line writer.
      core::append_utf8(out, cp);
    }
  }
  return out;
}

}  // namespace report
