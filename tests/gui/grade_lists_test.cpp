// The grade lists of the page "Bemessung": per design code the concrete and steel grades in each
// section's lists with the stored grade selected, and a grade the code does not offer reset to
// the first with its notice, so that no invalid grade reaches the design.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

std::vector<std::string> entries(int32 list) {
  int32 highest = 0, lowest = 0, selected = 0;
  gm::enq_list_status(list, highest, lowest, selected);
  std::vector<std::string> out;
  for (int32 p = 1; p <= highest; ++p) {
    std::string text;
    gm::enq_list_entry(list, p, text);
    out.push_back(text);
  }
  return out;
}

bool notice_recorded(int32 section) {
  const core::RunMessageList& m = core::program_state.run_message_list;
  for (int32 k = 1; k <= m.message_count; ++k)
    if (m.message_numbers[k] == -9993 && m.message_int_values[k] == section) return true;
  return false;
}

class GradeLists : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    gm::initialize_menu();
    gui::build_main_window();
    // The lists in the grade table's cells, as the choice lists make them.
    core::DesignPageWidgets& d = core::design_page_widgets;
    for (int r = 1; r <= core::wall_section_rows; ++r) {
      d.concrete_grade_lists[r] = gm::create_combo_box(d.design_section_table, 0, 0, 100, 100);
      d.steel_grade_lists[r] = gm::create_combo_box(d.design_section_table, 0, 0, 100, 100);
    }
    task::wall_section_table.section_count = 2;
    core::program_state.messages_enabled = 1;
  }
  void TearDown() override { gm::flush_callback_queue(); }
};

struct CodeCase {
  int32 design_code;
  std::vector<std::string> concrete;
  std::vector<std::string> steel;
};

class GradeListsByCode : public GradeLists, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(GradeListsByCode, ListsHoldTheGradesOfTheCodeWithTheStoredOneSelected) {
  const CodeCase& c = GetParam();
  task::FacingDesignInput& f = task::facing_design_input;
  f.design_code = c.design_code;
  f.concrete_grade[1] = 2;
  f.steel_grade[1] = 1;
  f.concrete_grade[2] = static_cast<int32>(c.concrete.size());
  f.steel_grade[2] = static_cast<int32>(c.steel.size());
  gui::fill_grade_lists(1);
  const core::DesignPageWidgets& d = core::design_page_widgets;
  for (int32 s = 1; s <= 2; ++s) {
    EXPECT_EQ(entries(d.concrete_grade_lists[s]), c.concrete) << s;
    EXPECT_EQ(entries(d.steel_grade_lists[s]), c.steel) << s;
    EXPECT_EQ(gm::enq_list_status(d.concrete_grade_lists[s]), f.concrete_grade[s]);
    EXPECT_EQ(gm::enq_list_status(d.steel_grade_lists[s]), f.steel_grade[s]);
  }
  EXPECT_EQ(f.concrete_grade[2], static_cast<int32>(c.concrete.size()));
  EXPECT_EQ(core::program_state.run_message_list.message_count, 0);
  EXPECT_TRUE(entries(d.concrete_grade_lists[3]).empty());
}

const std::vector<std::string> ec2_concrete = {"C12/15", "C16/20", "C20/25", "C25/30", "C30/37",
                                               "C35/45", "C40/50", "C45/55", "C50/60"};

INSTANTIATE_TEST_SUITE_P(
    DesignCodes, GradeListsByCode,
    ::testing::Values(
        CodeCase{task::code_on_b_4700,
                 {"B20 (C 16/20)", "B25 (C 20/25)", "B30 (C 25/30)", "B40", "B50 (C 40/50)", "B60 (C 50/60)"},
                 {"Bst 220", "Bst 420", "Bst 500", "Bst 550", "Bst 600"}},
        CodeCase{task::code_din_1045_1,
                 {"C 12/15", "C 16/20", "C 20/25", "C 25/30", "C 30/37", "C 35/45", "C 40/50", "C 45/55", "C 50/60"},
                 {"Bst 500"}},
        CodeCase{task::code_ec2_a, ec2_concrete, {"BSt 500A/B", "BSt 550A/B", "BSt 600A"}},
        CodeCase{task::code_ec2_d, ec2_concrete, {"B500A/B"}}));

// After a change of code, a grade beyond the new code's list is its first grade with a notice
// naming the section; the task is marked changed. A grade never chosen (0) is the first, silently.
TEST_F(GradeLists, AGradeTheCodeDoesNotOfferBecomesTheFirstWithANotice) {
  task::FacingDesignInput& f = task::facing_design_input;
  f.design_code = task::code_ec2_a;
  f.steel_grade[1] = 0;
  f.steel_grade[2] = 5;  // "Bst 600" of ON B 4700
  f.concrete_grade[1] = 9;
  f.concrete_grade[2] = 3;
  gui::fill_grade_lists(1);
  EXPECT_EQ(f.steel_grade[1], 1);
  EXPECT_EQ(f.steel_grade[2], 1);
  EXPECT_EQ(gm::enq_list_status(core::design_page_widgets.steel_grade_lists[2]), 1);
  EXPECT_EQ(f.concrete_grade[1], 9);
  EXPECT_TRUE(notice_recorded(2));
  EXPECT_FALSE(notice_recorded(1));
  EXPECT_EQ(core::program_state.data_modified, 1);
}

// Mode 0 only redraws: the lists and grades stay; a code below 4 or no section rebuilds nothing.
TEST_F(GradeLists, OtherModesAndCodesLeaveTheListsAlone) {
  task::FacingDesignInput& f = task::facing_design_input;
  f.design_code = task::code_din_1045_1;
  f.steel_grade[1] = 4;
  gui::fill_grade_lists(0);
  EXPECT_TRUE(entries(core::design_page_widgets.steel_grade_lists[1]).empty());
  EXPECT_EQ(f.steel_grade[1], 4);
  f.design_code = task::design_code_cleared;
  gui::fill_grade_lists(1);
  EXPECT_TRUE(entries(core::design_page_widgets.steel_grade_lists[1]).empty());
  EXPECT_EQ(f.steel_grade[1], 4);
}

// Without the windows the grades are put right all the same.
TEST(GradeListsWithoutWindows, TheGradeIsPutRight) {
  test_support::fresh_state();
  task::wall_section_table.section_count = 1;
  task::facing_design_input.design_code = task::code_ec2_d;
  task::facing_design_input.steel_grade[1] = 2;
  gui::fill_grade_lists(1);
  EXPECT_EQ(task::facing_design_input.steel_grade[1], 1);
}

}  // namespace
