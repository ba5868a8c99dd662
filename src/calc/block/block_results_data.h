// What the block check of the nailed soil body keeps for its pictures, the report
// section, the short printout and the safety summary. Records only.
#pragma once

#include "calc/block/block_check_work_data.h"
#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

// A point that the block check stores for its picture; 0, 0 for every wall section the
// section loop visits.
struct BlockPicturePoint {
  real x;
  real y;
};

extern BlockPicturePoint block_picture_point;

// ---- Stage flags of the block check read by the results report -------------------------------
// Per construction stage 1 when the block check governs the stage: the polygonal table marks it
// "(3", the circle table "*)".
struct BlockStageFlags {
  core::fixed_array<int32, 1, task::max_stages, "block_stage_flag"> flag;
};

extern BlockStageFlags block_stage_flags;

// The resultants on the block base (characteristic), their point on the base line, and
// the working copy of the permanent one that the bearing check factors.
struct BlockBaseResultants {
  BaseForce permanent_resultant;
  BaseForce variable_resultant;
  BaseForce permanent_resultant_work;
};

extern BlockBaseResultants block_base_resultants;

// The upper end of the back plane of the block in hand; `present` is 1 once a back plane
// is set (a point at 0, 0 is a point like any other).
struct BlockBackPoint {
  real x, y;
  int32 present;
};

extern BlockBackPoint block_back_point;

inline constexpr int32 max_strip_loads = 70;  // 20 line loads and 50 area loads

// One strip load of the bearing model (kN/m2 between x_start and x_end) with the
// straight line of its intensity, q = offset + slope x.
struct StripLoad {
  real x_start, x_end, value_start, value_end;
  real slope, offset;
};

// The loads in front of the block as strip loads of the bearing model.
struct StripLoadList {
  int32 count;
  core::fixed_array<StripLoad, 1, max_strip_loads, "strip_loads"> strips;
};

extern StripLoadList strip_load_list;

// Settings of the block check: 1 when the earth resistance in front of the block base acts
// with its vertical component, otherwise with its horizontal component alone; the friction
// angle along the block base (degrees); the option switches kept while the bearing model
// holds its own.
struct BlockCheckSettings {
  int32 earth_resistance_inclined;
  real block_base_friction;
  task::OptionSwitches saved_switches;
};

extern BlockCheckSettings block_check_settings;

inline constexpr int32 block_result_records = 6;
inline constexpr int32 earth_pressure_slip_points = 21;

// Record numbers of block_check_results.
inline constexpr int32 record_all_loads = 1;        // governing result of the all-loads case
inline constexpr int32 record_later_phase = 2;      // a later phase below record 1
inline constexpr int32 record_permanent_loads = 3;  // the permanent-loads case
inline constexpr int32 record_current_phase = 4;    // the current phase, when nothing else was stored
inline constexpr int32 record_eccentricity = 5;     // selects the eccentricity update of record 1
inline constexpr int32 record_class_2_behind = 6;   // class-2 eccentricity behind the middle of the base

// One result of the block check: a copy of the work area at the store.
struct BlockCheckRecord {
  int32 case_count;
  int32 valid_flag;                            // 1 once the record holds a result
  int32 improved_flag;                         // 1 when the last store improved record 1 (or 6)
  BaseForce earth_res_char, earth_res_design;  // h, v
  core::fixed_array<real, 1, 2, "earth_res_point"> earth_res_point;
  // The work area's sliding_forces, its last four values first, then its first two.
  core::fixed_array<real, 1, 6, "sliding_forces"> sliding_forces;
  BaseForce char_check, design_check;
  real char_check_t, char_check_n, design_total_t;
  int32 surface_break_flag;
  real eff_left_x, eff_left_y, eff_right_x, eff_right_y, footing_length, eff_width, eff_area;
  real base_inclination, ground_slope, load_inclination, load_inclination_c;
  core::fixed_array<real, 1, 2, "failure_scratch"> failure_scratch;  // its 2nd and 3rd value
  int32 failure_line_count;
  FailureLine failure_line_x, failure_line_y;
  core::fixed_array<real, 1, 3, "failure_extent"> failure_extent;  // its 2nd to 4th value
  int32 footing_line_count;
  SurfaceLine footing_line_x, footing_line_y;
  PhasePolyline phase_polyline;  // the second phase polyline
  int32 layer_deviation_flag;
  // Methods 4 and 7 keep the design values of phi and c here.
  real mean_gamma, mean_c, mean_phi;
  // N_d, N_c, N_b, i_b, i_c, i_d, nu_b, nu_c, nu_d, lambda_b, lambda_c, lambda_d, xi_b, xi_c, xi_d.
  core::fixed_array<real, 1, 15, "factors"> factors;
  core::fixed_array<real, 1, 8, "factor_corners"> factor_corners;
  core::fixed_array<real, 0, corner_triple_count - 1, "corner_triples"> corner_triples;
  real failure_length;  // first value of failure_extent (l_E)
  real failure_depth;
  real soil_surcharge;
  real embedment_depth;  // fifth value of failure_extent
  real resistance_pressure;
  core::fixed_array<real, 1, 2, "shown_load"> shown_load;
  real resistance, design_resistance;
  real design_check_t, design_check_n;
  real governing_ratio;  // 1e11 when no result
  real utilisation;
  int32 case_index;
  core::fixed_array<real, 1, task::max_all_rows, "row_forces"> row_forces;
  int32 phase_index;
  real sliding_resistance, sliding_ratio, plane_sliding_resistance, plane_sliding_ratio;
  real second_sliding_resistance, second_sliding_ratio, third_sliding_resistance, third_sliding_ratio;
  real eccentricity_class, sliding_driving_force, plane_driving_force;
  real moment_ratio, destabilising_moment, stabilising_moment;
  real eccentricity;
  int32 eccentricity_case;
  int32 governing_case;  // record 1: the case of the governing result (methods 5 and 6)
  // The slip line of the earth-pressure run on the block's back plane.
  int32 slip_line_count;
  core::fixed_array<real, 1, earth_pressure_slip_points, "slip_line_x"> slip_line_x;
  core::fixed_array<real, 1, earth_pressure_slip_points, "slip_line_y"> slip_line_y;
};

struct BlockCheckResults {
  core::fixed_array<BlockCheckRecord, 1, block_result_records, "block_check_records"> records;
};

extern BlockCheckResults block_check_results;

}  // namespace calc
