// The records of the earth-pressure run: the two case records with the stored
// earth pressure and section forces, the working record of the trial wedges, the
// run's case and counters, the redistribution figure and the forces on the wall.
#pragma once

#include "core/fixed_array.h"
#include "core/types.h"

namespace calc {

inline constexpr int max_body_outline_points = 400;
// Two positions beyond the last point hold the closing copies of the outline.
inline constexpr int body_outline_slots = max_body_outline_points + 2;
inline constexpr int outline_mark_slots = 1000;
inline constexpr int max_soil_bodies = 40;
inline constexpr int max_wall_steps = 1000;
inline constexpr int max_area_strips = 100;
inline constexpr int max_spread_strips = 50;
inline constexpr int max_water_crossings = 10;
inline constexpr int max_slip_points = 20;
inline constexpr int max_envelope_points = 100;
inline constexpr int scratch_points = 150;
inline constexpr int max_body_polygon_points = 100;
inline constexpr int max_wall_forces = 100;
inline constexpr int max_figure_points = 10;
inline constexpr int max_layer_lines = 20;

using StepArray = core::fixed_array<real, 1, max_wall_steps, "earth_pressure_steps">;
using SoilBodyArray = core::fixed_array<real, 1, max_soil_bodies, "soil_bodies">;
using LayerLineValues = core::fixed_array<real, 0, max_layer_lines, "layer_line_values">;
using ScratchLine = core::fixed_array<real, 1, scratch_points, "wedge_work">;
using LoadLevels = core::fixed_array<real, 1, 3, "load_levels">;  // top, second, entry level

// The earth pressure of one case (1 permanent loads, 2 with the variable loads).
struct EarthPressureCase {
  int32 soil_body_count;
  SoilBodyArray soil_body_x;
  SoilBodyArray soil_body_y;
  SoilBodyArray soil_body_weight;
  SoilBodyArray soil_body_area;
  int32 step_count;
  StepArray step_x;
  StepArray step_y;
  StepArray step_dx;
  StepArray step_dy;
  StepArray step_force;
  StepArray step_force_variable;
  StepArray step_angle;
  StepArray section_force_h;
  StepArray section_force_v;
  StepArray section_moment;
  StepArray thrust_point_x;
  StepArray step_mid_level;
  StepArray section_mid_x;
  StepArray section_width;
  real case_resultant_x;
  real case_resultant_y;
  real case_resultant_h;
  real case_resultant_v;
  real case_wedge_end_x;
  real case_wedge_end_y;
  real case_passive_x;
  real case_passive_y;
  real case_passive_h;
  real case_passive_v;
  // 1 the thrust line of this result is drawn, 2 not (set by the facing forces step),
  // kept with the results so that each wall section draws its own line.
  int32 thrust_line_output;
};

struct EarthPressureCases : core::fixed_array<EarthPressureCase, 1, 2, "earth_pressure_cases"> {};

// The case of the run in progress and the warning counters of one run (reset at its start).
struct EarthPressureRun {
  int32 earth_pressure_case;
  int32 slope_warning_count;
  int32 wedge_clamp_seen;
};

struct EarthPressureWork {
  // Body outline; point 1 is the top of the wall back, wall_back_end its foot.
  core::fixed_array<real, 1, body_outline_slots, "body_outline_x"> body_outline_x;
  core::fixed_array<real, 1, body_outline_slots, "body_outline_y"> body_outline_y;
  int32 body_outline_count;
  int32 wall_back_end;
  int32 wall_base_end;
  // Per point: -1 copied, 0 point 1, 1..20 layer line, 21 groundwater, load marks.
  core::fixed_array<int32, 1, outline_mark_slots, "outline_marks"> outline_marks;
  // Wall friction angle valid from the point down; -1 the angle of the point before.
  core::fixed_array<real, 1, outline_mark_slots, "outline_wall_friction"> outline_wall_friction;
  core::fixed_array<real, 1, outline_mark_slots, "outline_backup_x"> outline_backup_x;
  core::fixed_array<real, 1, outline_mark_slots, "outline_backup_y"> outline_backup_y;
  int32 outline_backup_count;
  int32 outline_backup_back_end;
  int32 outline_backup_base_end;
  // Soil.
  core::fixed_array<real, 1, max_layer_lines, "layer_friction_angle"> layer_friction_angle;
  core::fixed_array<real, 1, max_layer_lines, "layer_wall_friction_angle"> layer_wall_friction_angle;
  // Factored loads: line loads, and area loads split into strips ([1] start, [2] end).
  core::fixed_array<real, 1, 20, "line_load_x"> line_load_x;
  core::fixed_array<real, 1, 20, "line_load_value"> line_load_value;
  int32 line_load_count;
  core::fixed_array<core::fixed_array<real, 1, max_area_strips, "area_load_x_i">, 1, 2, "area_load_x"> area_load_x;
  core::fixed_array<core::fixed_array<real, 1, max_area_strips, "area_load_value_i">, 1, 2, "area_load_value">
      area_load_value;
  int32 area_load_count;
  // How the loads reach the wall back.
  core::fixed_array<real, 1, 20, "line_load_intensity"> line_load_intensity;
  core::fixed_array<LoadLevels, 1, 20, "line_load_levels"> line_load_levels;
  core::fixed_array<core::fixed_array<real, 1, max_spread_strips, "area_load_intensity_i">, 1, 2, "area_load_intensity">
      area_load_intensity;
  core::fixed_array<LoadLevels, 1, max_spread_strips, "area_load_levels"> area_load_levels;
  core::fixed_array<real, 1, max_spread_strips, "area_load_share"> area_load_share;
  real load_share_ratio;
  core::fixed_array<real, 1, 20, "line_load_copy"> line_load_copy;
  // Forces of nails and anchors ([1] H, [2] V) and the wall-face loads ([1] top, [2] bottom ordinate).
  core::fixed_array<core::fixed_array<real, 1, max_wall_forces, "nail_force_work_i">, 1, 2, "nail_force_work">
      nail_force_work;
  int32 nail_force_work_count;
  core::fixed_array<core::fixed_array<real, 1, 20, "wall_face_load_work_i">, 1, 2, "wall_face_load_work">
      wall_face_load_work;
  int32 wall_face_load_work_count;
  // 1 the variable loads act in this case, 2 only the permanent loads.
  int32 load_flag;
  real wedge_share;
  real cohesion_wedge_share;
  core::fixed_array<real, 1, 6, "wedge_moment_sums"> wedge_moment_sums;
  // Trial wedges.
  int32 wedge_phase;  // 1 pre-run, 0 final run
  int32 wedge_end_kind;
  int32 wedge_follows_envelope;
  int32 wedge_redo_done;
  real wedge_end_x;
  real wedge_end_y;
  real cohesion_wedge_end_x;
  real cohesion_wedge_end_y;
  real cohesion_wedge_top;
  core::fixed_array<real, 1, max_envelope_points, "slip_envelope_x"> slip_envelope_x;
  core::fixed_array<real, 1, max_envelope_points, "slip_envelope_y"> slip_envelope_y;
  int32 slip_envelope_count;
  core::fixed_array<real, 1, max_slip_points, "wedge_slip_x"> wedge_slip_x;
  core::fixed_array<real, 1, max_slip_points, "wedge_slip_y"> wedge_slip_y;
  LayerLineValues wedge_layer_end_x;
  LayerLineValues wedge_layer_end_y;
  LayerLineValues wedge_layer_angle;
  LayerLineValues layer_top_slope;
  LayerLineValues layer_top_slope_used;
  LayerLineValues layer_level_at_x;
  real groundwater_level_at_x;
  real pressure_resultant_x;
  real pressure_resultant_y;
  real top_ground_slope;
  core::fixed_array<real, 1, 12, "water_force_pair"> water_force_pair;
  // Scratch polylines and the soil body polygon.
  ScratchLine wedge_work_x;
  ScratchLine wedge_work_y;
  ScratchLine wedge_work2_x;
  ScratchLine wedge_work2_y;
  core::fixed_array<real, 1, max_body_polygon_points, "body_polygon_x"> body_polygon_x;
  core::fixed_array<real, 1, max_body_polygon_points, "body_polygon_y"> body_polygon_y;
  // Groundwater crossings of the outline.
  core::fixed_array<real, 1, max_water_crossings, "water_crossing_x"> water_crossing_x;
  core::fixed_array<real, 1, max_water_crossings, "water_crossing_level"> water_crossing_level;
  int32 water_crosses_body;
  int32 water_outline_active;
  int32 water_outline_start;
};

// Settings of the trial wedges and the redistribution figure (levels falling with i).
struct PressureFigure {
  real wall_step_length;
  real slip_angle_factor;
  real wedge_percent;
  real cohesion_wedge_percent;
  core::fixed_array<real, 1, max_figure_points, "figure_level"> figure_level;
  core::fixed_array<real, 1, max_figure_points, "figure_factor"> figure_factor;
  int32 minimum_pressure_active;
  int32 figure_count;
  // The two further working values of the figure that a new task starts from.
  core::fixed_array<real, 1, 2, "figure_start_values"> figure_start_values;
};

// Forces of nails, anchors and single forces on the wall.
struct NailLoadArrays {
  core::fixed_array<real, 1, max_wall_forces, "nail_force_x"> nail_force_x;
  core::fixed_array<real, 1, max_wall_forces, "nail_force_y"> nail_force_y;
  core::fixed_array<core::fixed_array<real, 1, max_wall_forces, "nail_force_hv_i">, 1, 2, "nail_force_hv">
      nail_force_hv;
  core::fixed_array<real, 1, max_wall_forces, "nail_force_length"> nail_force_length;
  core::fixed_array<real, 1, max_wall_forces, "nail_force_extra"> nail_force_extra;
  core::fixed_array<int32, 1, max_wall_forces, "nail_force_kind"> nail_force_kind;          // 1 anchor, 2 nail/other
  core::fixed_array<int32, 1, max_wall_forces, "nail_force_variable"> nail_force_variable;  // 1 variable, 2 permanent
  int32 nail_force_count;
  int32 nail_force_nail_count;
  int32 nail_force_anchor_count;
};

extern EarthPressureCases earth_pressure_cases;
extern EarthPressureRun earth_pressure_run;
extern EarthPressureWork earth_pressure_work;
extern PressureFigure pressure_figure;
extern NailLoadArrays nail_load_arrays;

}  // namespace calc
