// The block-stability section after a calculation of the sample task by every
// bearing method: its groups balance, no value reads "nan", and the results
// and layer lines are as before; the document of one method against its
// golden file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "calc/block/block_results_data.h"
#include "calc/calc.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "report/report.h"
#include "report/results_report.h"
#include "report_fixture.h"
#include "support/block_methods.h"
#include "support/golden.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using core::program_state;

using test_support::BlockMethodCase;

class BlockSectionOnSample : public ::testing::TestWithParam<BlockMethodCase> {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    app::load_task_defaults(1);
    folder_ = test_support::fresh_folder("block_section");
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    core::program_paths.data_root = folder_.string();
    core::program_paths.task_path = (folder_ / "wand1.plx").string();
    core::program_paths.program_code = "PELO";
    program_state.messages_enabled = 1;
    window_ = gm::create_master_window(0, 0, 800, 600, "Pellisto");
    text_ = gm::create_text_entry(window_, 0, 0, 600, 500, "", gm::rich_text_capacity, 1);
    tree_ = gm::create_tree_view(window_, 600, 0, 200, 500);
  }
  void TearDown() override { report::close_document_files(); }

  // The sample task calculated by the method, with the standard the input check admits for it.
  void calculate(const BlockMethodCase& c) {
    test_support::select_block_method(c);
    gui::read_all_masks();
    program_state.reported_messages = {};
    app::perform_calculation(77, window_, text_, tree_);
    program_state.output_mode = 2;
    program_state.run_status = 0;
    program_state.output_navigation.navigation_tree = tree_;
    for (int f = 1; f <= task::report_flag_count; ++f) task::report_section_flags[f] = task::toggle_off;
    task::report_section_flags[report::flag_block_stability] = task::toggle_on;
    task::report_section_flags[report::flag_bearing_factors] = task::toggle_on;
  }
  std::filesystem::path section_file() const { return folder_ / "block.rtf"; }
  std::filesystem::path preview_file() const { return folder_ / "block_preview.rtf"; }
  // The section alone, written into a file of its own.
  std::string written_section() {
    report::open_document_file(false, section_file());
    report::open_document_file(true, preview_file());
    report::write_report_block_stability();
    report::close_document_files();
    return report_test::read_bytes(section_file());
  }

  std::filesystem::path folder_;
  int32 window_ = 0, text_ = 0, tree_ = 0;
};

TEST_P(BlockSectionOnSample, SectionReadsBackAndChangesNothing) {
  calculate(GetParam());
  task::report_section_flags[report::flag_block_picture] = 1;
  const calc::BlockCheckResults results = calc::block_check_results;
  const task::LayerLines layers = task::layer_lines;
  const std::string rtf = written_section();
  EXPECT_TRUE(report_test::braces_balance("{" + rtf + "}"));
  EXPECT_EQ(rtf.find("nan"), std::string::npos);
  EXPECT_EQ(rtf.find("inf"), std::string::npos);
  EXPECT_EQ(std::memcmp(&calc::block_check_results, &results, sizeof results), 0);
  EXPECT_TRUE(task::layer_lines == layers);
  EXPECT_LE(program_state.run_status, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryMethod, BlockSectionOnSample, ::testing::ValuesIn(test_support::every_block_method()),
                         test_support::block_method_name);

class BlockSectionDocument : public BlockSectionOnSample {};

// A whole document with the section of method 2: its text reads back, and it is as the golden file.
TEST_F(BlockSectionDocument, MatchesItsGoldenFile) {
  calculate({2, 1});
  report::write_rtf_document(2, text_, tree_);
  ASSERT_TRUE(report::document_file_open(false));
  report::write_report_block_stability();
  ASSERT_TRUE(report::finish_rtf_document());
  const std::filesystem::path doc = folder_ / "wand1.rtf";
  const std::string rtf = report_test::read_bytes(doc);
  EXPECT_TRUE(report_test::braces_balance(rtf));
  EXPECT_NE(rtf.find("higkeitsbeiwerte nach DIN 4017 (1979)"), std::string::npos);
  EXPECT_TRUE(test_support::matches_golden(rtf, "report/golden/sample_block_section.rtf"));
}

}  // namespace
