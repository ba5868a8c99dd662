// Helpers shared by the tests of the block check: degrees to radians, the look-up of a
// message in the run's message list, and the set-up pieces the fixtures share (the clean
// state of a check, layer lines, one dry layer, a base with a centric vertical load).
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "app/app.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/types.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace block_test {

inline constexpr real deg = 3.1415927f / 180.0f;

inline bool has_message(int32 number) {
  const core::RunMessageList& list = core::program_state.run_message_list;
  for (int32 i = 1; i <= list.message_count; ++i) {
    if (std::abs(list.message_numbers[i]) == number) return true;
  }
  return false;
}

// A clean state (with the task defaults when asked), the build's data folder, messages on,
// output to the document, no run status and an empty message list.
inline void start_check(bool task_defaults) {
  test_support::fresh_state();
  if (task_defaults) app::load_task_defaults(1);
  core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
  core::ProgramState& state = core::program_state;
  state.messages_enabled = 1;
  state.output_mode = 2;
  state.run_status = 0;
  state.run_message_list = {};
}

// Layer line k through the points in order.
inline void set_line(int32 k, std::initializer_list<std::pair<real, real>> points) {
  task::LayerLines& l = task::layer_lines;
  l.point_count[k] = 0;
  for (const auto& [x, y] : points) {
    ++l.point_count[k];
    l.line_x[k][l.point_count[k]] = x;
    l.line_y[k][l.point_count[k]] = y;
  }
}

// One soil layer: gamma 20, gamma' 10, c 0, phi 30.
inline void one_soil_layer() {
  task::SoilLayerTable& soil = task::soil_layer_table;
  soil.layer_count = 1;
  soil.layer_parameters[1] = {};
  soil.layer_parameters[1][1] = 20.0f;
  soil.layer_parameters[1][2] = 10.0f;
  soil.layer_parameters[1][4] = 30.0f;
}

// That layer with its bottom at y -30 from x -40 to 40; no groundwater, no line loads, the
// bearing check on.
inline void one_dry_layer() {
  one_soil_layer();
  set_line(1, {{-40, -30}, {40, -30}});
  task::groundwater_work_lines = {};
  task::option_switches[task::switch_groundwater_present] = task::toggle_off;
  task::option_switches[task::switch_line_loads_present] = task::toggle_off;
  task::option_switches[task::switch_bearing_check] = task::toggle_on;
}

// A base from x 0 to 6 at level y as the effective base, a vertical resultant of 500 kN/m at
// x 3 as every check resultant, the rest of the work area cleared.
inline void centric_base_work(real y) {
  calc::block_base_points = {0.0f, y, 6.0f, y, 1.0f};
  calc::BlockCheckWork& w = calc::block_check_work;
  w = {};
  w.char_check = w.char_total = w.design_check = w.design_total = {3.0f, y, 0.0f, 500.0f};
  w.eff_left_x = 0.0f;
  w.eff_left_y = y;
  w.eff_right_x = 6.0f;
  w.eff_right_y = y;
}

}  // namespace block_test
