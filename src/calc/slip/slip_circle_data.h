// The slice table of a trial slip circle: the slices' abscissae, the levels of the
// layer lines and of the groundwater over them, their bases on the circle, weights,
// water forces and strengths, and the area loads and driving moment. Records only.
#pragma once

#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

inline constexpr int max_slices = 150;
inline constexpr int max_wall_crossings = 50;
inline constexpr int max_circle_actions = 130;

using SliceValues = core::fixed_array<real, 1, max_slices, "slice_values">;

struct SlipCircleData {
  // Number of slices (10..150), numbered from left to right, and their common width b (m).
  int32 slice_count;
  real slice_width;
  SliceValues slice_centre_x;
  // slice_line_levels[L][i]: level of layer line L (0 the ground surface) at slice centre i.
  core::fixed_array<SliceValues, 0, task::max_layers, "slice_line_levels"> slice_line_levels;
  // [1][i]: groundwater level and slope of its segment at slice centre i; row 2 is unused.
  core::fixed_array<SliceValues, 1, 2, "slice_water_level"> slice_water_level;
  core::fixed_array<SliceValues, 1, 2, "slice_water_slope"> slice_water_slope;
  // Lever arm of each base about the circle centre, and the base inclination.
  SliceValues slice_base_radius;
  SliceValues slice_base_sin;
  SliceValues slice_base_cos;
  SliceValues slice_base_angle;
  // Factored weight of soil and wall body, of free water on the ground, water force on the base (kN/m).
  SliceValues slice_weight;
  SliceValues slice_surface_water;
  SliceValues slice_base_water;
  // Design cohesion (kN/m2) and friction angle (radians) at each base.
  SliceValues slice_cohesion_d;
  SliceValues slice_friction_d;
  // Horizontal water force on the outer face of the first slice and the distance of its
  // line of action below the circle centre; then the same for the last slice.
  core::fixed_array<real, 1, 4, "end_water_forces"> end_water_forces;
  // Sorted levels at which the vertical through the current slice centre crosses the wall outline.
  core::fixed_array<real, 1, max_wall_crossings, "wall_crossing_levels"> wall_crossing_levels;
  int32 wall_crossing_count;
  // Factored vertical force of the permanent area loads on each slice and its moment (x_j - xc) times it.
  SliceValues slice_load;
  SliceValues slice_load_moment;
  // action_slice_loads[j][r]: force of variable action r on slice j (area load i is action 20 + i).
  core::fixed_array<core::fixed_array<real, 1, max_circle_actions, "action_slice_loads_r">, 1, max_slices,
                    "action_slice_loads">
      action_slice_loads;
  // Driving moment of the evaluation in hand (kNm/m) and its recorded shares per slice.
  real driving_moment;
  SliceValues slice_driving_record;
};

extern SlipCircleData slip_circle_data;

}  // namespace calc
