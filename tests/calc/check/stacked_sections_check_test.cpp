// The input check of a wall of two stacked sections gives the same messages whichever section
// the masks show: the final ground through the joint, a stage level on the joint and the water
// are checked against every section, so that a task accepted before it was saved is accepted
// after it was reopened (which makes section 1 current).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "support/polylines.h"
#include "support/stacked_sections.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using core::program_state;

struct StackedCase {
  const char* name;
  std::function<void()> change;
  int32 expected;  // the error it must give, 0 for none
  int32 value;     // its integer value (the section), -999 for none
};

void final_ground(const std::vector<test_support::Point>& points) {
  task::Polyline& f = task::ground_surface_lines.final_surface;
  test_support::set_polyline(f.x, f.y, f.point_count, points);
}

const StackedCase stacked_cases[] = {
    {"as_generated", [] {}, 0, -999},
    {"stage_between_joint_and_lower_foot", [] { task::construction_stage_table.stage_level[1] = 31.99f; }, 0, -999},
    {"stage_below_the_lower_foot", [] { task::construction_stage_table.stage_level[1] = 27.5f; }, 7100, 1},
    {"point_on_the_lower_foot",
     [] { final_ground({{0.0f, 28.0f}, {32.0f, 28.0f}, {32.5f, 32.0f}, {33.0f, 36.0f}, {60.0f, 40.0f}}); }, 9934, 2},
    {"lower_head_off_the_ground",
     [] { final_ground({{0.0f, 28.0f}, {31.8854f, 28.0625f}, {32.5f, 32.01f}, {33.0f, 36.0f}, {60.0f, 40.0f}}); },
     7079, 2},
    {"water_above_the_lower_foot",
     [] {
       task::GroundwaterLines& w = task::groundwater_lines;
       test_support::set_polyline(w.x, w.y, w.point_count, {{0.0f, 29.0f}, {60.0f, 29.0f}});
     },
     7151, 2},
    {"x_backwards_in_the_final_ground",
     [] {
       final_ground({{0.0f, 28.0f}, {31.8854f, 28.0625f}, {32.5f, 32.0f}, {32.36f, 32.08f}, {33.0f, 36.0f},
                     {60.0f, 40.0f}});
     },
     9933, -999},
};

class StackedSectionsCheck : public ::testing::TestWithParam<StackedCase> {
 protected:
  // The messages of a full check with section `current` current.
  static std::vector<int32> check_with_current(int32 current, int32& value) {
    test_support::fresh_state();
    task::init_task_defaults(1);
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    program_state.messages_enabled = 1;
    program_state.output_mode = 2;
    program_state.run_status = 0;
    test_support::make_stacked_sections(current);
    GetParam().change();
    task::store_mask_copies();
    calc::check_input_data(0);
    std::vector<int32> numbers;
    const core::RunMessageList& list = program_state.run_message_list;
    value = -999;
    for (int32 i = 1; i <= list.message_count; ++i) {
      numbers.push_back(list.message_numbers[i]);
      if (list.message_numbers[i] == GetParam().expected) value = list.message_int_values[i];
    }
    return numbers;
  }
};

std::string text(const std::vector<int32>& numbers) {
  std::string out;
  for (int32 n : numbers) out += std::to_string(n) + " ";
  return out;
}

TEST_P(StackedSectionsCheck, GivesTheSameMessagesWhicheverSectionIsCurrent) {
  const StackedCase& c = GetParam();
  int32 value_upper = 0;
  int32 value_lower = 0;
  const std::vector<int32> upper = check_with_current(1, value_upper);
  const std::vector<int32> lower = check_with_current(2, value_lower);
  EXPECT_EQ(upper, lower) << "current 1: " << text(upper) << "| current 2: " << text(lower);
  std::vector<int32> errors;
  for (int32 n : upper) {
    if (n > 0) errors.push_back(n);
  }
  if (c.expected == 0) {
    EXPECT_TRUE(errors.empty()) << text(errors);
  } else {
    EXPECT_EQ(errors, std::vector<int32>{c.expected}) << text(upper);
    if (c.value != -999) {
      EXPECT_EQ(value_upper, c.value);
      EXPECT_EQ(value_lower, c.value);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StackedSectionsCheck, ::testing::ValuesIn(stacked_cases),
                         [](const ::testing::TestParamInfo<StackedCase>& info) { return info.param.name; });

}  // namespace
