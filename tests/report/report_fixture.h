// Shared set-up of the report tests: a task saved in a fresh folder, the
// results window's rich text and tree, the templates copied anew, small
// message and output text files, and readers of what was written.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "core/data_folders.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "report/report.h"
#include "report/results_report.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace report_test {

inline std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : bytes) {
    if (c == '\n') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

inline std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

// Our own check of the group structure: escaped braces and backslashes skipped, the depth never
// below zero, and the outermost group closed exactly by the last brace of the file.
// Every occurrence of `what` in the text replaced by `by`.
inline void replace_all(std::string& text, const std::string& what, const std::string& by) {
  if (what.empty()) return;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
    text.replace(at, what.size(), by);
}

// A document as a golden file holds it: the temporary folder's path as $TEMP, its name as $TEMPNAME.
inline std::string with_temp_placeholders(std::string doc) {
  replace_all(doc, test_support::temp_root().string(), "$TEMP");
  replace_all(doc, test_support::temp_root().filename().string(), "$TEMPNAME");
  return doc;
}

// The text of a PDF with its blanks, line and page breaks collapsed to single blanks: the text keeps
// the order of the numbers, not their columns.
inline std::string collapsed_blanks(const std::string& text) {
  std::string flat;
  for (char c : text) {
    const char d = (c == '\n' || c == '\t' || c == '\f') ? ' ' : c;
    if (d == ' ' && (flat.empty() || flat.back() == ' ')) continue;
    flat.push_back(d);
  }
  return flat;
}

inline ::testing::AssertionResult braces_balance(const std::string& rtf) {
  int depth = 0;
  std::size_t last_close = std::string::npos;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '\\') {
      ++i;  // the escaped character (or the control word's first letter)
      continue;
    }
    if (c == '{') ++depth;
    if (c == '}') {
      if (--depth < 0) return ::testing::AssertionFailure() << "a group closes that never opened at " << i;
      if (depth == 0) {
        last_close = i;
        const std::string rest = rtf.substr(i + 1);
        if (rest.find_first_not_of(" \r\n") != std::string::npos)
          return ::testing::AssertionFailure() << "text after the outermost group at " << i;
      }
    }
  }
  if (depth != 0) return ::testing::AssertionFailure() << depth << " groups left open";
  if (last_close == std::string::npos) return ::testing::AssertionFailure() << "no group at all";
  return ::testing::AssertionSuccess();
}

// The numbers nnn of the "[HEADnnn]" markers in the order they stand in the file.
inline std::vector<int> heading_markers(const std::string& rtf) {
  std::vector<int> out;
  const std::regex marker(R"(\{\\b0\\v\\f2\\fs2[26]\\cf11 \[HEAD([0-9]{3})\]\})");
  for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), marker); it != std::sregex_iterator(); ++it)
    out.push_back(std::stoi((*it)[1]));
  return out;
}

// How often the run's message list holds the number (as an error or a warning).
inline int run_message_count(int number) {
  const core::RunMessageList& list = core::program_state.run_message_list;
  int n = 0;
  for (int i = 1; i <= list.message_count; ++i)
    if (std::abs(list.message_numbers[i]) == number) ++n;
  return n;
}

// Every switch of the output page on: each part, table and picture printed, the slice values
// of the stages and of the final state, colour pictures.
inline void switch_every_output_on() {
  for (int f = 1; f <= task::report_flag_count; ++f) task::report_section_flags[f] = task::toggle_on;
  task::report_section_flags[report::flag_slice_values] = 4;
}

// A tiny standard metafile: header, map mode 8, window extent, a move and a line, end record.
inline std::string small_metafile() {
  std::vector<std::uint16_t> words = {
      1, 9, 0x0300, 0,   0,   0, 5, 0, 0,  // header; size and largest record filled below
      4, 0, 0x0103, 8,                     // SetMapMode(MM_ANISOTROPIC)
      5, 0, 0x020C, 276, 400,              // SetWindowExt(y, x)
      5, 0, 0x0214, 10,  10,               // MoveTo(y, x)
      5, 0, 0x0213, 200, 300,              // LineTo(y, x)
      3, 0, 0x0000,                        // end of file
  };
  words[3] = static_cast<std::uint16_t>(words.size());
  std::string bytes;
  for (std::uint16_t w : words) {
    bytes.push_back(static_cast<char>(w & 0xFF));
    bytes.push_back(static_cast<char>(w >> 8));
  }
  return bytes;
}

// Fresh state with a saved task in its own folder, the preview in the same folder, the
// installed data as program folder and the user's templates copied anew on first use.
class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    folder_ = test_support::fresh_folder("report");
    core::program_paths.task_path = (folder_ / "wand1.plx").string();
    core::program_paths.data_root = folder_.string();
    core::program_paths.program_code = "PELO";
    for (const char* name : {"qvlhdr1.txt", "qvlhead.rtf", "qvlhdr2.txt", "qvlfoot.rtf", "qvlhdr3.txt"})
      std::filesystem::remove(core::shared_data_folder() / name);
    window_ = gm::create_master_window(0, 0, 800, 600, "Pellisto");
    rich_text_ = gm::create_text_entry(window_, 0, 0, 600, 500, "", gm::rich_text_capacity, 1);
    tree_ = gm::create_tree_view(window_, 600, 0, 200, 500);
    core::program_state.output_mode = 2;
  }
  void TearDown() override { report::close_document_files(); }

  std::filesystem::path document() const { return folder_ / "wand1.rtf"; }
  std::filesystem::path preview() const { return folder_ / "PELO.rtf"; }

  // A program folder of our own with the given output texts (record n = texts[n-1]) and message file.
  std::filesystem::path own_program_folder(const std::vector<std::string>& texts, const std::string& messages) {
    const auto root = test_support::fresh_folder("program");
    std::filesystem::create_directories(root / "90");
    std::string bytes;
    for (const std::string& t : texts) bytes += core::encode_cp1252(core::fit(t, 80));
    std::ofstream(root / "90" / "kvltexte.rnd", std::ios::binary) << bytes;
    std::ofstream(root / "90" / "KvlError.txt", std::ios::binary) << core::encode_cp1252(messages);
    for (const char* name : {"qvlhdr1.txt", "qvlhead.rtf", "qvlhdr2.txt", "qvlfoot.rtf", "qvlhdr3.txt"})
      std::filesystem::copy_file(test_support::build_data_dir() / name, root / name);
    core::program_paths.prog_root = root.string() + "/";
    return root;
  }

  // Opens both files as the document writer does, without the prologue.
  void open_both() {
    ASSERT_TRUE(report::open_document_file(false, document()));
    ASSERT_TRUE(report::open_document_file(true, preview()));
  }

  std::filesystem::path folder_;
  std::int32_t window_ = 0;
  std::int32_t rich_text_ = 0;
  std::int32_t tree_ = 0;
};

}  // namespace report_test
