// Results of the slip-surface analysis that a calculation run keeps: the governing
// polygonal slip surface per result set and stage with its row values and lengths, the
// critical slip circles, and the picture extents and flags the searches leave. Records only.
#pragma once

#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

// Result set m: 1 one sliding body with earth pressure, 2 two sliding bodies.
inline constexpr int result_set_count = 2;
// Stage index of the results: 0 the final state, 1..25 the construction stages.
inline constexpr int last_result_stage = task::max_stages;
// Quantities 0..48 of a polygonal stage record.
inline constexpr int last_stage_quantity = 48;
// Design row forces per check c: 1 result set 1, 2 result set 2, 3 slip circles.
inline constexpr int design_force_checks = 3;
// Points of an active or passive wedge of a critical circle.
inline constexpr int max_circle_wedge_points = 21;
// Slices of a stored critical circle.
inline constexpr int max_stored_slices = 150;

// Quantities of a polygonal stage record (values[m][k][q]).
enum StageQuantity : int {
  sq_design_resistance = 0,   // R_d of the rows crossing the slip surface
  sq_unit_value = 1,          // 1.0
  sq_required_force = 2,      // A_d, design required row force
  sq_required_permanent = 3,  // its permanent part A_dG
  sq_characteristic_sum = 4,  // F_k, sum of the characteristic row forces
  sq_total_force = 5,         // T_k (set 2: T), total force of the governing body
  sq_total_permanent = 6,     // its permanent part
  sq_safety = 7,              // eta, the governing safety (9999 or more: none; -100: no rows)
  sq_marker = 8,              // set 1: 1e11 when a surface was stored; set 2: eta
  sq_foot_x = 9,              // A, foot of the slip surface on the wall face
  sq_foot_y = 10,
  sq_kink_x = 11,  // B, kink point
  sq_kink_y = 12,
  sq_exit_x = 13,  // E, upper end of the back plane (set 2: of the interface)
  sq_exit_y = 14,
  sq_wedge_end_x = 15,  // T, end of the earth-pressure slip line (set 2: F, exit of the second plane)
  sq_wedge_end_y = 16,
  sq_mean_row_angle = 17,  // theta_m (radians)
  sq_facing_weight = 18,
  sq_earth_h_permanent = 19,  // H_g, V_g, H_q, V_q of the earth force (set 2: 0)
  sq_earth_v_permanent = 20,
  sq_earth_h_variable = 21,
  sq_earth_v_variable = 22,
  sq_body_weight = 23,  // W, G, Q, U of the (first) body
  sq_body_permanent_load = 24,
  sq_body_variable_load = 25,
  sq_body_water = 26,
  sq_cohesion_ab = 27,  // C_AB, its mobilised value, phi_AB (radians)
  sq_mobilised_ab = 28,
  sq_friction_ab = 29,
  sq_second_weight = 30,  // set 2: W2, G2, Q2, U2 of the second body
  sq_second_permanent_load = 31,
  sq_second_variable_load = 32,
  sq_second_water = 33,
  sq_cohesion_bf = 34,  // set 2: C_BF, its mobilised value, phi_BF
  sq_mobilised_bf = 35,
  sq_friction_bf = 36,
  sq_cohesion_be = 37,  // set 2: C_BE, its mobilised value, phi_BE
  sq_mobilised_be = 38,
  sq_friction_be = 39,
  sq_reaction_ab = 40,  // N and N_d on A-B
  sq_reaction_ab_design = 41,
  sq_interface_force = 42,  // set 2: P and P_d on the interface
  sq_interface_force_design = 43,
  sq_reaction_bf = 44,  // set 2: N_BF and N_BF,d
  sq_reaction_bf_design = 45,
};
// The last quantity a polygonal search stores.
inline constexpr int last_polygon_quantity = sq_reaction_bf_design;

using StageRecord = core::fixed_array<real, 0, last_stage_quantity, "stage_quantities">;
using StageRecords = core::fixed_array<StageRecord, 0, last_result_stage, "stage_records">;
using EntryValues = core::fixed_array<real, 1, task::max_all_rows, "entry_values">;
using StageEntryValues = core::fixed_array<EntryValues, 0, last_result_stage, "stage_entry_values">;
using SetStageEntryValues = core::fixed_array<StageEntryValues, 1, result_set_count, "set_stage_entry_values">;
using SetStageInts =
    core::fixed_array<core::fixed_array<int32, 0, last_result_stage, "stage_ints">, 1, result_set_count, "set_ints">;
using SetStageReals =
    core::fixed_array<core::fixed_array<real, 0, last_result_stage, "stage_reals">, 1, result_set_count, "set_reals">;

// The governing polygonal slip surface of every result set and stage.
struct PolygonalStageResults {
  core::fixed_array<StageRecords, 1, result_set_count, "polygonal_stage_results"> values;
};

// The row values of the governing polygonal slip surfaces, by result set m, stage k and
// all-rows entry r.
struct PolygonalRowResults {
  // Start row of the governing surface (0 when none was stored).
  SetStageInts start_row;
  // Anchorage length of the row beyond the slip surface (m).
  SetStageEntryValues anchorage_length;
  // Characteristic row force, 0 for a marked row; the weight by which the body's total
  // force is shared among the rows.
  SetStageEntryValues row_force;
  // Utilisation force: F_r / eta, or F_r / F_k x A_d with partial safety factors.
  SetStageEntryValues utilisation_force;
  // Row length as used in the stage (after the length iteration).
  SetStageEntryValues row_length;
  // Row mark 1.0 or 0.0 per result set and entry, of the stage stored last.
  core::fixed_array<EntryValues, 1, result_set_count, "row_mark"> row_mark;
  // Design row forces R(c, k, n) of the checks c (set 1, set 2, slip circles).
  core::fixed_array<StageEntryValues, 1, design_force_checks, "design_row_force"> design_row_force;
};

// The length of every all-rows entry with which the governing polygonal slip surface of a
// result set and stage was found.
struct GoverningRowLengths {
  SetStageEntryValues lengths;
};

// The critical slip circle of one stage.
struct CircleStageRecord {
  real centre_x;
  real centre_y;
  real radius;
  real safety;
  real resisting_moment;
  real driving_moment;
  core::fixed_array<real, 1, 2, "arc_end_x"> arc_end_x;
  // 0 none, 1 considered, 2 formed.
  int32 active_wedge_state;
  int32 passive_wedge_state;
  int32 active_point_count;
  int32 passive_point_count;
  core::fixed_array<real, 1, max_circle_wedge_points, "active_wedge_x"> active_wedge_x;
  core::fixed_array<real, 1, max_circle_wedge_points, "active_wedge_y"> active_wedge_y;
  core::fixed_array<real, 1, max_circle_wedge_points, "passive_wedge_x"> passive_wedge_x;
  core::fixed_array<real, 1, max_circle_wedge_points, "passive_wedge_y"> passive_wedge_y;
  // Footnote flag of the circle report for the stage.
  int32 footnote_flag;
  // Trial circles of the stage's search that gave a safety, and those that failed (no
  // convergence, no resistance, m_alpha too small); no valid circle: the report says so.
  int32 valid_circle_count;
  int32 failed_circle_count;
};

struct CircleStageResults {
  core::fixed_array<CircleStageRecord, 0, last_result_stage, "circle_stage_results"> stages;
  // Per all-rows entry, shared by the stages: 1.0 when the entry's nail load crosses the
  // circle at too steep an angle.
  EntryValues row_flags;
};

// The slice values of one stored critical circle.
struct StoredCircleSlices {
  // Slot 1: the stage of the lowest safety (0 before one); slot 2: 11, or -1 before one.
  int32 stage_code;
  real radius;
  real centre_x;
  real centre_y;
  // Lowest safety so far (1e11 at the start of the circles).
  real safety;
  int32 active_wedge_state;
  int32 passive_wedge_state;
  int32 slice_count;
  real slice_width;
  core::fixed_array<real, 1, 4, "stored_end_water_forces"> end_water_forces;
  real active_wedge_force;
  real active_wedge_level;
  real passive_wedge_force;
  real passive_wedge_level;
  using Slices = core::fixed_array<real, 1, max_stored_slices, "stored_slices">;
  Slices weight;
  Slices surface_water;
  Slices water_force;
  Slices base_water;
  Slices base_angle;
  Slices point_load;
  Slices load;
  Slices base_level;
  Slices centre_x_of_slice;
};

// Slot 1 the construction stages (the stage circle minimum and marker), slot 2 the final
// state (the final circle minimum and marker).
inline constexpr int stage_circle_slot = 1;
inline constexpr int final_circle_slot = 2;

struct CriticalCircleSlices {
  core::fixed_array<StoredCircleSlices, 1, 2, "critical_circle_slices"> slots;
};

// Extents of the governing polygonal slip surfaces for the size of the result pictures.
struct PictureExtents {
  real slip_extent_x;
  real slip_extent_y;
  SetStageReals extent_x;
  SetStageReals extent_y;
};

// Per result set and stage: flag 1 set when a row condition on the anchor body length holds
// for the stored polygonal surface, flag 2 reset by the evaluation of the critical circle.
struct StageCutFlags {
  SetStageInts polygonal_flag;
  SetStageInts circle_flag;
};

// ---- Row forces of the critical circles read by the results report --------------------------
// Per state k and all-rows entry n: the characteristic row force on the critical circle of the
// state (kN per row, stored with the stage's circle result; 0 where the circle does not cut the
// row) and the row's second value shown beside the force; the design row forces are
// design_row_force[3].
struct CircleRowResults {
  StageEntryValues characteristic_force;
  StageEntryValues second_value;
};

extern CircleRowResults circle_row_results;

extern PolygonalStageResults polygonal_stage_results;
extern PolygonalRowResults polygonal_row_results;
extern GoverningRowLengths governing_row_lengths;
extern CircleStageResults circle_stage_results;
extern CriticalCircleSlices critical_circle_slices;
extern PictureExtents picture_extents;
extern StageCutFlags stage_cut_flags;
// The construction stage whose circles are being analysed (0 the final state).
extern int32 circle_stage;

}  // namespace calc
