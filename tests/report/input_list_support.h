// Reading back what the input-list writers put into the task's document: each
// line of the file as a kind (paragraph, empty paragraph, heading, ...) and
// its shown text, and the record numbers of documents written with texts "R<n>".
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "core/text.h"
#include "report_fixture.h"

namespace report_test {

struct DocumentLine {
  char kind;  // 'P' paragraph, 'E' empty paragraph, 'C' chapter, 'H' section heading, 'S' sub-heading, 'L' label
  std::string text;
};

// RTF escapes of task text undone: "\{", "\}", "\\".
inline std::string unescaped(const std::string& rtf) {
  std::string out;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\' && i + 1 < rtf.size() && (rtf[i + 1] == '{' || rtf[i + 1] == '}' || rtf[i + 1] == '\\')) ++i;
    out.push_back(rtf[i]);
  }
  return out;
}

inline std::vector<DocumentLine> document_lines(const std::filesystem::path& path) {
  static const std::regex paragraph(R"(^(?:\\par )?\{\\f2\\fs(?:22|18)(?:\\cf6)? (.*)\}$)");
  static const std::regex heading(R"(^\{\\b0\\f1\\ul\\fs24\\cf[26] (.*?)\}(?:\\par)?$)");
  static const std::regex subheading(R"(^\{\\f1\\fs24\\cf2 (.*)\\par \}$)");
  static const std::regex label(R"(^\{\\b0\\fs22\\cf2 (.*)\\par \}$)");
  static const std::regex chapter(R"(^\{\\b\\f1\\fs28\\uldb\\cf2 (.*)\\par \}$)");
  std::vector<DocumentLine> out;
  for (const std::string& raw : lines_of(core::decode_cp1252(read_bytes(path)))) {
    std::smatch m;
    if (raw == "{\\f2\\fs22  \\par}") {
      out.push_back({'E', ""});
    } else if (std::regex_match(raw, m, heading)) {
      out.push_back({'H', m[1]});
    } else if (std::regex_match(raw, m, subheading)) {
      out.push_back({'S', m[1]});
    } else if (std::regex_match(raw, m, label)) {
      out.push_back({'L', m[1]});
    } else if (std::regex_match(raw, m, chapter)) {
      out.push_back({'C', m[1]});
    } else if (std::regex_match(raw, m, paragraph)) {
      out.push_back({'P', unescaped(m[1])});
    }
  }
  return out;
}

// The shown texts of the paragraphs only.
inline std::vector<std::string> paragraphs(const std::filesystem::path& path) {
  std::vector<std::string> out;
  for (const DocumentLine& l : document_lines(path))
    if (l.kind == 'P') out.push_back(l.text);
  return out;
}

// Every "R<n>" of a document written with the record texts "R<n>", in order: the records it used.
inline std::vector<int> records_used(const std::filesystem::path& path) {
  static const std::regex record(R"(R([0-9]+))");
  std::vector<int> out;
  for (const DocumentLine& l : document_lines(path)) {
    for (auto it = std::sregex_iterator(l.text.begin(), l.text.end(), record); it != std::sregex_iterator(); ++it)
      out.push_back(std::stoi((*it)[1]));
  }
  return out;
}

}  // namespace report_test
