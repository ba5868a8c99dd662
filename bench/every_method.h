// The switches that put every method and every output of a task on, shared by calc_bench
// (--every-method) and large_tasks (the sample with everything on), and the grid of centres that
// circle_bench searches on the sample.
#pragma once

#include "task/task_data.h"

namespace bench {

// A grid of 10 x 10 centres (8 divisions) over (24, 37) to (36, 49), above the sample's wall.
inline void set_sample_grid() {
  task::option_switches[task::switch_circle_centres] = task::centres_grid;
  task::CircleSearchInput& grid = task::circle_search_input;
  grid.grid_x[1] = 24.0f;
  grid.grid_y[1] = 37.0f;
  grid.grid_x[3] = 36.0f;
  grid.grid_y[3] = 49.0f;
  grid.grid_divisions_h = grid.grid_divisions_v = 8;
}

// Both polygonal methods, the circles, the bearing, sliding and overturning checks, the earth
// pressure on the facing and its design; the first choice where the facing design has none, and a
// grid of centres for the circles where the task has none.
inline void switch_every_method_on() {
  task::SlipSurfaceOptions& so = task::slip_surface_options;
  so.method_one_body = task::toggle_on;
  so.method_two_bodies = task::toggle_on;
  so.method_circles = task::toggle_on;
  for (int sw : {task::switch_bearing_check, task::switch_sliding_check, task::switch_overturning_check,
                 task::switch_earth_pressure_and_forces})
    task::option_switches[sw] = task::toggle_on;
  task::FacingDesignInput& fd = task::facing_design_input;
  fd.facing_design_on = task::toggle_on;
  // Choices a task that never designed its facing leaves blank: the first of each.
  if (fd.reinforcement_layout == 0) fd.reinforcement_layout = 1;
  if (fd.result_extent == 0) fd.result_extent = 1;
  // A task without a grid of centres of its own gets the one circle_bench searches on the sample.
  const task::CircleSearchInput& ci = task::circle_search_input;
  if (!(ci.grid_x[3] > ci.grid_x[1] && ci.grid_y[3] > ci.grid_y[1])) set_sample_grid();
}

// Every section of the report printed, as the full printout puts them, and the short input and
// results printouts too; the slice values of the circles in both states.
inline void switch_every_output_on() {
  for (int section : {1, 2, 4, 5, 7, 8, 10, 11, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25, 28, 29, 30, 31, 32, 33, 34,
                      35, 36, 38})
    task::report_section_flags[section] = task::toggle_on;
  task::report_section_flags[17] = 4;
}

}  // namespace bench
