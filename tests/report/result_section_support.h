// Shared set-up of the tests of the results chapter's sections: the report
// fixture with messages recorded, the section tree, every output switch off,
// and lookups in the paragraphs written.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "input_list_support.h"
#include "task/task_data.h"

namespace report_test {

class ResultSectionTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    core::program_state.messages_enabled = 1;
    core::program_state.output_navigation.navigation_tree = tree_;
    for (int f = 1; f <= task::report_flag_count; ++f) task::report_section_flags[f] = task::toggle_off;
  }
  // The paragraphs the writer put into the document.
  template <typename F>
  std::vector<std::string> written_by(F write) {
    open_both();
    write();
    report::close_document_files();
    return paragraphs(document());
  }
  static bool has(const std::vector<std::string>& lines, const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
  }
  static bool starts(const std::vector<std::string>& lines, const std::string& head) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
  }
};

}  // namespace report_test
