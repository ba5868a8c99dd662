// Records of the earth pressure: the two case records of the earth-pressure run with
// their results, the run's working record and counters, and the input and output
// record of the earth resistance by coefficients. Records only.
#pragma once

#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

// Capacities of the earth-pressure records.
inline constexpr int max_soil_bodies = 40;
inline constexpr int max_wall_steps = 1000;
inline constexpr int max_body_outline_points = 400;
inline constexpr int max_outline_marks = 1000;
inline constexpr int max_area_strips = 100;
inline constexpr int max_spread_strips = 50;
inline constexpr int max_wall_forces = 100;
inline constexpr int max_slip_envelope_points = 100;
inline constexpr int max_water_crossings = 10;
inline constexpr int wedge_moment_sum_count = 6;
// The end of a slip line on a layer line where none ended there (wedge_layer_end_x, _y).
inline constexpr real no_slip_end = 1e10f;
inline constexpr int max_coefficient_slip_points = 20;
// Two positions beyond the last outline point hold the closing copies of the outline.
inline constexpr int body_outline_slots = max_body_outline_points + 2;
inline constexpr int max_slip_points = 20;
inline constexpr int wedge_scratch_points = 150;
inline constexpr int max_body_polygon_points = 100;
inline constexpr int max_figure_points = 10;

using StepArray = core::fixed_array<real, 1, max_wall_steps, "step_array">;
using SoilBodyArray = core::fixed_array<real, 1, max_soil_bodies, "soil_body_array">;

// The results of one earth-pressure case (1 permanent loads only, 2 with the variable
// loads). Entries beyond step_count keep what an earlier run left in them.
struct EarthPressureCaseRecord {
  int32 soil_body_count;  // 0..40, emptied at the start of every run
  SoilBodyArray soil_body_x;
  SoilBodyArray soil_body_y;
  SoilBodyArray soil_body_weight;  // kN/m
  SoilBodyArray soil_body_area;    // m2
  int32 step_count;                // sub-steps stored along the wall back
  StepArray step_x;
  StepArray step_y;
  StepArray step_dx;
  StepArray step_dy;
  StepArray step_force;           // signed, kN/m
  StepArray step_force_variable;  // share of the variable loads in step_force
  StepArray step_angle;           // direction of the force, radians from the horizontal
  StepArray section_force_h;      // section forces of the wall above the sub-step
  StepArray section_force_v;
  StepArray section_moment;
  StepArray thrust_point_x;
  StepArray step_mid_level;
  StepArray section_mid_x;
  StepArray section_width;
  // Where the line of action of the resultant meets the wall back, and the sums of the
  // components of the stored sub-step forces (kN/m).
  real case_resultant_x;
  real case_resultant_y;
  real case_resultant_h;
  real case_resultant_v;
  // End of the trial wedges on the ground surface.
  real case_wedge_end_x;
  real case_wedge_end_y;
  // An earth resistance by coefficients; no step writes it, so it stays 0.
  real case_passive_x;
  real case_passive_y;
  real case_passive_h;
  real case_passive_v;
  // 1 the thrust line of this result is drawn, 2 not (set by the facing forces step);
  // kept with the results so that each wall section draws its own line.
  int32 thrust_line_output;
};

using EarthPressureCases = core::fixed_array<EarthPressureCaseRecord, 1, 2, "earth_pressure_cases">;

// The working record of the earth-pressure run. Two-dimensional arrays have their
// first index outside: area_load_x[1 start, 2 end][strip].
struct EarthPressureWork {
  // Body outline: point 1 at the top of the wall back, wall_back_end the last point of
  // the wall back, wall_base_end the other end of the base.
  core::fixed_array<real, 1, body_outline_slots, "body_outline_x"> body_outline_x;
  core::fixed_array<real, 1, body_outline_slots, "body_outline_y"> body_outline_y;
  int32 body_outline_count;
  int32 wall_back_end;
  int32 wall_base_end;
  // Per outline point: -1 a copied point, 0 point 1, 1..20 layer line meets the wall
  // back, 21 the groundwater line crosses the outline; the wedge steps add their marks.
  core::fixed_array<int32, 1, max_outline_marks, "outline_marks"> outline_marks;
  // Wall friction angle valid from the point down; -1.0 keeps the angle of the point before.
  core::fixed_array<real, 1, max_outline_marks, "outline_wall_friction"> outline_wall_friction;

  // The outline before the loads are placed.
  core::fixed_array<real, 1, max_outline_marks, "outline_backup_x"> outline_backup_x;
  core::fixed_array<real, 1, max_outline_marks, "outline_backup_y"> outline_backup_y;
  int32 outline_backup_count;
  int32 outline_backup_back_end;
  int32 outline_backup_base_end;

  // Friction angle and wall friction angle of each layer (radians).
  core::fixed_array<real, 1, task::max_layers, "layer_friction_angle"> layer_friction_angle;
  core::fixed_array<real, 1, task::max_layers, "layer_wall_friction_angle"> layer_wall_friction_angle;

  // Factored line loads, and the area loads split into strips that do not overlap.
  core::fixed_array<real, 1, task::max_line_loads, "line_load_x"> line_load_x;
  core::fixed_array<real, 1, task::max_line_loads, "line_load_value"> line_load_value;  // kN/m
  int32 line_load_count;
  core::fixed_array<core::fixed_array<real, 1, max_area_strips, "area_load_x_n">, 1, 2, "area_load_x"> area_load_x;
  core::fixed_array<core::fixed_array<real, 1, max_area_strips, "area_load_value_n">, 1, 2, "area_load_value">
      area_load_value;  // kN/m2 at start and end
  int32 area_load_count;

  // How the loads reach the wall back.
  core::fixed_array<real, 1, task::max_line_loads, "line_load_intensity"> line_load_intensity;
  core::fixed_array<core::fixed_array<real, 1, task::max_line_loads, "line_load_levels_n">, 1, 3, "line_load_levels">
      line_load_levels;
  core::fixed_array<core::fixed_array<real, 1, max_spread_strips, "area_load_intensity_n">, 1, 2, "area_load_intensity">
      area_load_intensity;
  core::fixed_array<core::fixed_array<real, 1, max_spread_strips, "area_load_levels_n">, 1, 3, "area_load_levels">
      area_load_levels;
  core::fixed_array<real, 1, max_spread_strips, "area_load_share"> area_load_share;
  real load_share_ratio;

  // Forces of nails and anchors (1 horizontal, 2 vertical) and the loads on the wall
  // face (1 ordinate at top, 2 at bottom).
  core::fixed_array<core::fixed_array<real, 1, max_wall_forces, "nail_force_work_n">, 1, 2, "nail_force_work">
      nail_force_work;
  int32 nail_force_work_count;
  core::fixed_array<core::fixed_array<real, 1, task::wall_face_load_capacity, "wall_face_load_work_n">, 1, 2,
                    "wall_face_load_work">
      wall_face_load_work;
  int32 wall_face_load_work_count;

  // 1 variable loads act in this case, 2 only permanent loads.
  int32 load_flag;
  // Fractions of the trial-wedge and of the cohesion-wedge earth pressure.
  real wedge_share;
  real cohesion_wedge_share;
  core::fixed_array<real, 1, wedge_moment_sum_count, "wedge_moment_sums"> wedge_moment_sums;

  // Trial wedges: 1 pre-run, 0 final run; the end of the wedges and the slip envelope.
  int32 wedge_phase;
  int32 wedge_end_kind;
  int32 wedge_follows_envelope;
  real wedge_end_x;
  real wedge_end_y;
  core::fixed_array<real, 1, max_slip_envelope_points, "slip_envelope_x"> slip_envelope_x;
  core::fixed_array<real, 1, max_slip_envelope_points, "slip_envelope_y"> slip_envelope_y;
  int32 slip_envelope_count;

  // Crossings of the groundwater line with the outline.
  core::fixed_array<real, 1, max_water_crossings, "water_crossing_x"> water_crossing_x;
  core::fixed_array<real, 1, max_water_crossings, "water_crossing_level"> water_crossing_level;
  int32 water_crosses_body;
  int32 water_outline_active;
  int32 water_outline_start;
  // The earth resistance by coefficients keeps its strip tables inside one call.

  // The trial wedges of one walk: the slip line of the current wall point, where it
  // leaves each layer (index = the layer line; 1e10 none), the slip-plane angle and the
  // top slope per layer, the levels of the layer lines and of the groundwater line at
  // the wall point, the resultant so far and the slope at the top of the wall back.
  core::fixed_array<real, 1, max_slip_points, "wedge_slip_x"> wedge_slip_x;
  core::fixed_array<real, 1, max_slip_points, "wedge_slip_y"> wedge_slip_y;
  core::fixed_array<real, 0, task::max_layers, "wedge_layer_end_x"> wedge_layer_end_x;
  core::fixed_array<real, 0, task::max_layers, "wedge_layer_end_y"> wedge_layer_end_y;
  core::fixed_array<real, 0, task::max_layers, "wedge_layer_angle"> wedge_layer_angle;
  core::fixed_array<real, 0, task::max_layers, "layer_top_slope"> layer_top_slope;
  // The top slope with which each layer was last finished, and the mark of the one
  // repeated piece; both start afresh with every run.
  core::fixed_array<real, 0, task::max_layers, "layer_top_slope_used"> layer_top_slope_used;
  int32 wedge_redo_done;
  core::fixed_array<real, 0, task::max_layers, "layer_level_at_x"> layer_level_at_x;
  real groundwater_level_at_x;
  real pressure_resultant_x;
  real pressure_resultant_y;
  real top_ground_slope;
  real cohesion_wedge_end_x;
  real cohesion_wedge_end_y;
  real cohesion_wedge_top;
  // The line loads of the task table, for the cohesion wedge.
  core::fixed_array<real, 1, task::max_line_loads, "line_load_copy"> line_load_copy;
  // Previous wall-back and front-face crossings (1..4) and the water sums of both faces.
  core::fixed_array<real, 1, 12, "water_force_pair"> water_force_pair;
  // Scratch polylines and the soil body polygon.
  core::fixed_array<real, 1, wedge_scratch_points, "wedge_work_x"> wedge_work_x;
  core::fixed_array<real, 1, wedge_scratch_points, "wedge_work_y"> wedge_work_y;
  core::fixed_array<real, 1, wedge_scratch_points, "wedge_work2_x"> wedge_work2_x;
  core::fixed_array<real, 1, wedge_scratch_points, "wedge_work2_y"> wedge_work2_y;
  core::fixed_array<real, 1, max_body_polygon_points, "body_polygon_x"> body_polygon_x;
  core::fixed_array<real, 1, max_body_polygon_points, "body_polygon_y"> body_polygon_y;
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

// The force table: the point forces on the wall first, entries 1..point_force_count, then the
// nails and anchors that an analysis appends as forces for its own runs and removes again by
// putting the count back (the circle analysis, the facing's internal forces). An entry is a
// point force by its position, never by its kind: each appending analysis writes kind codes of
// its own (the facing 1 anchor, 2 nail; the circle analysis the row's entry for an anchor, 0
// for a nail). The task data hold no point forces on the wall (no mask enters them, the task
// file has no record of them), so point_force_count stays 0 from the reset on.
struct NailLoadArrays {
  core::fixed_array<real, 1, max_wall_forces, "nail_force_x"> nail_force_x;
  core::fixed_array<real, 1, max_wall_forces, "nail_force_y"> nail_force_y;
  core::fixed_array<core::fixed_array<real, 1, max_wall_forces, "nail_force_hv_n">, 1, 2, "nail_force_hv">
      nail_force_hv;
  core::fixed_array<real, 1, max_wall_forces, "nail_force_length"> nail_force_length;
  // The head plate size q (m) that the force picture draws at a nail or anchor without
  // length; no analysis writes it.
  core::fixed_array<real, 1, max_wall_forces, "nail_force_plate_size"> nail_force_plate_size;
  core::fixed_array<int32, 1, max_wall_forces, "nail_force_kind"> nail_force_kind;          // the writer's own codes, see above
  core::fixed_array<int32, 1, max_wall_forces, "nail_force_variable"> nail_force_variable;  // 1 variable, 2 permanent
  int32 nail_force_count;
  int32 point_force_count;  // the point forces at the head of the table
  int32 nail_force_nail_count;
  int32 nail_force_anchor_count;
  friend bool operator==(const NailLoadArrays&, const NailLoadArrays&) = default;
};

// Outcomes of the slip-line construction (passive_switch).
inline constexpr int32 no_earth_resistance = 0;
inline constexpr int32 slip_line_short_of_ground = 1;
inline constexpr int32 slip_line_on_ground = 2;

// Input and output of the earth resistance by coefficients. The caller sets the start
// point (and the second point to 0); the construction and the summation fill the rest.
struct CoefficientPressureCall {
  real start_x;  // start point of the slip line (m)
  real start_y;
  real second_x;  // the second point of the virtual wall; read by nothing
  real second_y;
  real passive_force_h;  // resultant of the earth resistance (kN/m)
  real passive_force_v;
  real force_point_x;  // its point: the start abscissa and a level above it
  real force_point_y;
  // The slip line: point 1 the start point, then going left up to the ground surface.
  core::fixed_array<real, 1, max_coefficient_slip_points, "slip_x"> slip_x;
  core::fixed_array<real, 1, max_coefficient_slip_points, "slip_y"> slip_y;
  int32 slip_point_count;
  int32 passive_switch;  // no_earth_resistance, slip_line_short_of_ground, slip_line_on_ground
};

extern thread_local constinit int32 earth_pressure_case;  // 1 or 2: the case of the run in progress
extern thread_local constinit EarthPressureCases earth_pressure_cases;
// One record of the governing slip surface: so far the fields the circle analysis writes,
// the arc ends of the critical circle and the points of its end wedges.
inline constexpr int last_slip_record_point = 20;
struct SlipResultElement {
  core::fixed_array<real, 1, 2, "arc_end_x"> arc_end_x;
  int32 passive_wedge_state;
  int32 passive_wedge_count;
  core::fixed_array<real, 0, last_slip_record_point, "passive_wedge_x"> passive_wedge_x;
  core::fixed_array<real, 0, last_slip_record_point, "passive_wedge_y"> passive_wedge_y;
  int32 active_wedge_state;
  int32 active_wedge_count;
  core::fixed_array<real, 0, last_slip_record_point, "active_wedge_x"> active_wedge_x;
  core::fixed_array<real, 0, last_slip_record_point, "active_wedge_y"> active_wedge_y;
};

// The records of the governing slip surface and the index of the one that receives it.
struct SlipResultRecord {
  int32 governing_index;
  core::fixed_array<SlipResultElement, 1, 1, "slip_result_elements"> elements;
};

extern thread_local constinit EarthPressureWork earth_pressure_work;
// 1: case 2 of the earth pressure on a body is always run; 0 (the reset): where its run would
// repeat that of case 1, it takes the results of case 1 (repeat_first_case_as_second). The
// tests run both ways and compare.
extern thread_local constinit int32 force_second_case_run;
// Warning counters of the slip lines and the trial wedges.
extern thread_local constinit int32 slope_warning_count;
extern thread_local constinit int32 wedge_clamp_seen;
extern thread_local constinit CoefficientPressureCall coefficient_pressure_call;
// The factor on the earth resistance by coefficients: the section loop sets it from the
// task's factor for every calculation, the block check to its own factor around its call.
extern thread_local constinit real earth_resistance_factor_in_force;
extern thread_local constinit PressureFigure pressure_figure;
extern thread_local constinit NailLoadArrays nail_load_arrays;
extern thread_local constinit SlipResultRecord slip_result_record;

// ---- Earth pressure on the facing per wall section, read by the results report -----------------
inline constexpr int max_facing_pressure_points = 1000;
inline constexpr int facing_pressure_values = 12;
// Points of the slip envelope that a wall section keeps for its picture.
inline constexpr int max_kept_slip_points = 150;
// Per wall section the points of the earth-pressure run with variable loads (values P1..P12 per
// point; a point with P4 = 0 carries no pressure; P6 an angle in radians), its four summary
// values S1..S4 (S3, S4 the components of the resultant) and the thrust-line flag of the facing
// step (1 the thrust line was determined, 2 not).
struct FacingPressureResults {
  using Point = core::fixed_array<real, 1, facing_pressure_values, "facing_pressure_point">;
  using Points = core::fixed_array<Point, 1, max_facing_pressure_points, "facing_pressure_points">;
  core::fixed_array<int32, 1, task::max_sections, "facing_pressure_count"> point_count;
  core::fixed_array<Points, 1, task::max_sections, "facing_pressure_values"> values;  // values[s][j][p]
  core::fixed_array<core::fixed_array<real, 1, 4, "facing_pressure_summary_s">, 1, task::max_sections,
                    "facing_pressure_summary">
      summary;  // summary[s][i]: S1..S4
  core::fixed_array<int32, 1, task::max_sections, "thrust_line_flag"> thrust_line_flag;
  // The slip polygon of the section's run with the variable loads, for the earth-pressure picture:
  // slip_polygon_count n the points of the slip envelope kept (0 none), points 1..n the envelope,
  // n + 1 and n + 2 the ends of the trial wedges on the ground of case 1 and of case 2.
  using SlipPolygon = core::fixed_array<real, 1, max_kept_slip_points + 2, "slip_polygon_points">;
  core::fixed_array<int32, 1, task::max_sections, "slip_polygon_count"> slip_polygon_count;
  core::fixed_array<SlipPolygon, 1, task::max_sections, "slip_polygon_x"> slip_polygon_x;
  core::fixed_array<SlipPolygon, 1, task::max_sections, "slip_polygon_y"> slip_polygon_y;
};

extern FacingPressureResults facing_pressure_results;

// ---- Loads of the report's earth-pressure evaluations ----------------------------------------
// Set by the results report before its sections: 1 all loads (variable ones included), 2 the
// permanent loads only (the calculation sets 5 and 6 for its own evaluations).
extern thread_local constinit int32 load_case_selector;

}  // namespace calc
