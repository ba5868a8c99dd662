// The working area of the circular slip surfaces: the trial circle and its cuts with the
// ground, the slice table (abscissae, levels, bases, weights, water, strengths, loads),
// the moments and safety, the nail loads on the circle and the lowest circle. Records only.
#pragma once

#include <cstdint>

#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

inline constexpr int max_slices = 150;
inline constexpr int max_wall_crossings = 50;
inline constexpr int max_circle_actions = 130;
inline constexpr int written_action_words = (max_circle_actions + 63) / 64;
using SliceValues = core::fixed_array<real, 1, max_slices, "slice_values">;
inline constexpr int max_ground_cuts = 10;
inline constexpr int max_drawn_arcs = 50;
inline constexpr int max_visited_centres = 100;
inline constexpr int last_wedge_point = 20;
inline constexpr int max_circle_loads = 100;
// The first action of the variable area loads (area load i is action area_load_action_base + i).
inline constexpr int area_load_action_base = 20;

using WedgePoints = core::fixed_array<real, 0, last_wedge_point, "wedge_points">;
using CircleLoadValues = core::fixed_array<real, 1, max_circle_loads, "circle_load_values">;

// The lowest safety of the trial circles of one analysis.
struct MinimumCircle {
  real safety;
  real centre_x;
  real centre_y;
  real radius;
  real resisting_moment;
  real driving_moment;
  int32 wedge_code;  // active wedge state + 10 x passive wedge state
  SliceValues resisting_record;
  SliceValues driving_record;
  // The force of each nail load on this circle (circle_row_forces of its evaluation).
  CircleLoadValues row_forces;
  // Which analysis found it (1 from the first recorded circle on).
  int32 found;
};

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
  // Only slice_external_loads writes them, and it marks the action in written_actions.
  core::fixed_array<core::fixed_array<real, 1, max_circle_actions, "action_slice_loads_r">, 1, max_slices,
                    "action_slice_loads">
      action_slice_loads;
  // Driving moment of the evaluation in hand (kNm/m) and its recorded shares per slice.
  real driving_moment;
  SliceValues slice_driving_record;

  // The circle under test.
  real trial_centre_x;
  real trial_centre_y;
  real trial_radius;
  // Cuts of the circle with one layer line, and the ends of the slip arc on the ground.
  core::fixed_array<real, 1, max_ground_cuts, "ground_cut_x"> ground_cut_x;
  core::fixed_array<real, 1, max_ground_cuts, "ground_cut_y"> ground_cut_y;
  core::fixed_array<real, 1, 2, "arc_end_x"> arc_end_x;
  // Centres tried by the automatic search (a negative x marks a move or refinement).
  core::fixed_array<real, 1, max_visited_centres, "visited_centre_x"> visited_centre_x;
  core::fixed_array<real, 1, max_visited_centres, "visited_centre_y"> visited_centre_y;
  int32 visited_count;
  // 1: trial circles mark their centre and may update the governing-circle copies.
  int32 marker_flag;
  int32 call_counter;
  int32 final_picture_flag;
  core::fixed_array<int32, 1, 2, "circle_caption_position"> circle_caption_position;
  // Arcs drawn: x, y of the left end, x, y of the right end, and the recorded safety.
  int32 drawn_arc_count;
  core::fixed_array<core::fixed_array<real, 1, 5, "drawn_arc_values">, 1, max_drawn_arcs, "drawn_arc_ends">
      drawn_arc_ends;
  // Two per-slice columns that stay 0 and are carried into the report of slice values.
  SliceValues slice_water_force;
  SliceValues slice_point_load;
  // 1: the variable action joins the final evaluation.
  core::fixed_array<int32, 1, max_circle_actions, "action_flags"> action_flags;
  real resisting_moment;
  real circle_safety;
  // Safety, resisting and driving moment of the evaluation without variable actions.
  real safety_without_variable;
  real resisting_without_variable;
  real driving_without_variable;
  SliceValues slice_resisting_record;
  MinimumCircle minimum_circle;
  // End wedges: state 2 = wedge built; points 0..20 and their count.
  int32 passive_wedge_state;
  int32 active_wedge_state;
  WedgePoints passive_wedge_x;
  WedgePoints passive_wedge_y;
  int32 passive_wedge_count;
  WedgePoints active_wedge_x;
  WedgePoints active_wedge_y;
  int32 active_wedge_count;
  real passive_wedge_force;
  real passive_wedge_level;
  real active_wedge_force;
  real active_wedge_level;
  // Per nail load: horizontal and vertical force per metre used by the circle.
  core::fixed_array<CircleLoadValues, 1, 2, "circle_force_components"> circle_force_components;
  // Per nail load: the force it contributes, its value shown in the label, and its length
  // beyond the slip surface.
  CircleLoadValues circle_row_forces;
  CircleLoadValues circle_row_design_forces;
  CircleLoadValues circle_row_anchored_length;
  // Per nail load: 1 anchor in a construction stage, 2 otherwise; state 1 in use, 2 skipped.
  core::fixed_array<int32, 1, max_circle_loads, "circle_force_type"> circle_force_type;
  core::fixed_array<int32, 1, max_circle_loads, "circle_force_state"> circle_force_state;
  // The all-rows entry of each nail load (0 for a wall force).
  core::fixed_array<int32, 1, max_circle_loads, "circle_force_entry"> circle_force_entry;
  int32 circle_stage_number;
  // Largest slice count and action number written since the arrays were last cleared, so
  // that a trial circle clears only what the previous one used.
  int32 slices_in_use;
  int32 last_action_in_use;
  // The actions whose slice loads were written since the arrays were last cleared, action r at
  // bit (r - 1) % 64 of word (r - 1) / 64: the loads of every other action are 0.
  std::uint64_t written_actions[written_action_words];
  // Widest slice (m); a new task starts from 0.25 m, 0 also means 0.25 m.
  real maximum_slice_width;
  // The radius step of the centre-grid search, written by every evaluation.
  real radius_step;
  // Set by the iteration when the circle in hand failed (no convergence, no resistance,
  // m_alpha too small); cleared when a circle's evaluation starts.
  bool evaluation_failed;
  // The outcome of the last evaluation, and the valid and failed circles of the analysis.
  int32 last_outcome;
  int32 valid_circle_count;
  int32 failed_circle_count;
};

// Each thread holds its own copy (a circle centre on a worker of the calculation works on one).
extern thread_local constinit SlipCircleData slip_circle_data;

}  // namespace calc
