/*
 * Supplies the cases, the set-up and the name suffix of tests that run once per bearing method: a
 * case from the list is written into the global task data, and its method number labels the test.
 */
#include "support/block_methods.h"

#include "task/task_data.h"

namespace test_support {

std::vector<BlockMethodCase> every_block_method() {
  return {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 3}, {6, 3}, {7, 1}, {8, 4}, {9, 2}};
}

void select_block_method(const BlockMethodCase& c) {
  task::option_switches[task::switch_bearing_method] = c.method;
  task::slip_surface_options.safety_standard = c.standard;
  task::LoadCaseSelections& sel = task::load_case_selections;
  sel.capacity_load_case.fill(1);
  sel.capacity_situation.fill(1);
  sel.capacity_class.fill(1);
  sel.bearing_situation = 1;
  // The two checks are only switched off here and no other method switches them on again, so a
  // case that follows method 7 needs a fresh state first.
  if (c.method == 7) {
    task::option_switches[task::switch_bearing_check] = task::toggle_off;
    task::option_switches[task::switch_sliding_check] = task::toggle_off;
  }
}

std::string block_method_name(const ::testing::TestParamInfo<BlockMethodCase>& info) {
  return "method_" + std::to_string(info.param.method);
}

}  // namespace test_support
