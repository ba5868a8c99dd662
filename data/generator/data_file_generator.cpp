// Build tool: makes the installed message file KvlError.txt and the output text
// file kvltexte.rnd from their readable registries in data/ (UTF-8, tab-separated).
//   data_file_generator messages <messages.tsv> <KvlError.txt>
//   data_file_generator texts <output_texts.tsv> <kvltexte.rnd>
// Any fault in a registry stops the build with the line it was found on.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/text.h"

namespace {

// Both modes collect checked records in a map keyed by number and open the output file only after
// the whole registry has passed, so a faulty line leaves an earlier output untouched.
constexpr std::size_t message_line_limit = 255;
constexpr int message_text_limit = 2000;
// Counted in CP1252 bytes, not UTF-8 bytes; it is also the stride by which a text record is found
// in the output.
constexpr std::size_t record_length = 80;

struct registry_line {
  int number = 0;  // line number in the registry file
  std::vector<std::string> fields;
};

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
  std::cerr << file << ":" << line << ": " << what << "\n";
  std::exit(1);
}

// Empty fields are kept: "a||b" split at '|' gives three parts, and an empty string gives one
// empty part, so the result is never empty.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  out.push_back(cur);
  return out;
}

// The data lines of a registry: comments ("#" in column 1) and blank lines skipped.
std::vector<registry_line> read_registry(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(path, 0, "cannot be read");
  std::vector<registry_line> out;
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Counted before the skip below, so the number in an error message matches the line in the
    // registry.
    ++n;
    // Binary mode leaves the carriage return of a CRLF file in place; left there, it would end up
    // in the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#' || core::is_blank(line)) continue;
    out.push_back({n, split(line, '\t')});
  }
  return out;
}

// Accepts digits only, so a sign or decimal point is refused, while leading zeros pass: "0042"
// gives 42. Both bounds are inclusive.
int parse_number(const std::string& file, int line, const std::string& text, int lo, int hi) {
  std::string t = core::trim(text);
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos)
    fail(file, line, "number expected, found '" + text + "'");
  int v = std::stoi(t);
  if (v < lo || v > hi) fail(file, line, "number " + t + " outside " + std::to_string(lo) + ".." + std::to_string(hi));
  return v;
}

std::string cp1252(const std::string& file, int line, const std::string& utf8) {
  bool ok = true;
  std::string bytes = core::encode_cp1252(utf8, &ok);
  if (!ok) fail(file, line, "text holds a character that CP1252 cannot hold: " + utf8);
  return bytes;
}

int make_messages(const std::string& in_path, const std::string& out_path) {
  std::map<int, std::string> records;  // number -> CP1252 record text
  for (const registry_line& r : read_registry(in_path)) {
    if (r.fields.size() != 5) fail(in_path, r.number, "five tab-separated fields expected");
    const int number = parse_number(in_path, r.number, r.fields[0], 1, 9999);
    const std::string kind = core::trim(r.fields[1]);
    if (kind != "Fehler" && kind != "Warnung") fail(in_path, r.number, "kind must be Fehler or Warnung");
    const std::string title = core::trim(r.fields[2]);
    if (title.empty()) fail(in_path, r.number, "blank title");
    // The fifth field must be filled but is only checked here; it does not reach the output.
    if (core::trim(r.fields[4]).empty()) fail(in_path, r.number, "the raising routine is missing");
    if (records.count(number)) fail(in_path, r.number, "number " + std::to_string(number) + " given twice");
    std::vector<std::string> lines = split(r.fields[3], '|');
    int text_chars = 0;
    for (const std::string& l : lines) {
      // Measured before trailing blanks are trimmed, unlike the total below, so those blanks count
      // towards this limit.
      if (static_cast<std::size_t>(core::char_count(l)) > message_line_limit)
        fail(in_path, r.number, "a text line is longer than 255 characters");
      // A text line shaped like "[0042]" would be taken for the start of another record.
      if (l.size() >= 6 && l[0] == '[' && l[5] == ']') fail(in_path, r.number, "a text line looks like a number line");
      // The extra 1 stands for the line break: "ab|cde" counts 3 + 4 = 7.
      text_chars += core::char_count(core::trim_right(l)) + 1;
    }
    if (text_chars > message_text_limit) fail(in_path, r.number, "the text is longer than 2000 characters");
    if (static_cast<std::size_t>(core::char_count(title)) > message_line_limit)
      fail(in_path, r.number, "the title is longer than 255 characters");
    char head[16];
    // The upper bound of 9999 keeps the number at four digits, so the closing bracket is at index
    // 5: 42 becomes "[0042]".
    std::snprintf(head, sizeof head, "[%04d]", number);
    std::string rec = std::string(head) + "\r\n" + kind + "\r\n" + cp1252(in_path, r.number, title) + "\r\n";
    for (const std::string& l : lines) rec += cp1252(in_path, r.number, core::trim_right(l)) + "\r\n";
    records[number] = rec;
  }
  std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
  if (!out) fail(out_path, 0, "cannot be written");
  // The map yields ascending numbers, whatever the order in the registry.
  for (const auto& [number, rec] : records) out << rec;
  // The reader ends the last record's text at the next number line.
  out << "[====] Ende der Meldungsdatei\r\n";
  return out ? 0 : 1;
}

int make_texts(const std::string& in_path, const std::string& out_path) {
  std::map<int, std::string> records;
  for (const registry_line& r : read_registry(in_path)) {
    if (r.fields.size() < 2 || r.fields.size() > 3) fail(in_path, r.number, "record<TAB>text[<TAB>note] expected");
    const int number = parse_number(in_path, r.number, r.fields[0], 1, 99999);
    if (records.count(number)) fail(in_path, r.number, "record " + std::to_string(number) + " given twice");
    // Leading blanks are kept as part of the text. The length is checked after encoding, where an
    // umlaut takes one byte instead of two.
    std::string bytes = cp1252(in_path, r.number, core::trim_right(r.fields[1]));
    if (bytes.size() > record_length) fail(in_path, r.number, "text longer than 80 characters");
    bytes.resize(record_length, ' ');
    records[number] = bytes;
  }
  // The highest number given, not the count of records, sets the file size; an empty registry
  // gives an empty file.
  const int last = records.empty() ? 0 : records.rbegin()->first;
  // Numbers without an entry stay as blank records. With records 1 and 3 only, the file has 240
  // bytes and record 3 starts at offset 160, with no line ends between records.
  std::string file(static_cast<std::size_t>(last) * record_length, ' ');
  for (const auto& [number, bytes] : records)
    file.replace(static_cast<std::size_t>(number - 1) * record_length, record_length, bytes);
  std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
  if (!out) fail(out_path, 0, "cannot be written");
  out << file;
  return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: data_file_generator messages|texts <registry.tsv> <output>\n";
    // Status 2 marks a wrong call, while a registry or file fault ends with 1.
    return 2;
  }
  const std::string mode = argv[1];
  if (mode == "messages") return make_messages(argv[2], argv[3]);
  if (mode == "texts") return make_texts(argv[2], argv[3]);
  std::cerr << "unknown mode " << mode << "\n";
  return 2;
}
