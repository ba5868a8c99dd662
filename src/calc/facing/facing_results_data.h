// Results of the facing steps of a calculation run: the internal forces along the facing,
// the largest row forces per check, the nail-force envelope, the punching checks, and the
// support reactions and load-case count that the section loop hands between the steps.
// Records only.
#pragma once

#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

// Nodes of the facing kept per wall section.
inline constexpr int max_facing_nodes = 199;
// Blocks of row_force_maxima (see RowForceBlock).
inline constexpr int row_force_block_count = 13;
// The blocks that a new run clears.
inline constexpr int cleared_row_force_blocks = 8;
// Slots of a punching result.
inline constexpr int punching_slot_count = 9;
// Supports of the facing beam and its load cases.
inline constexpr int max_facing_supports = 25;
inline constexpr int facing_load_cases = 2;

// The internal forces of the facing of every wall section (pass 2 of the facing beam).
struct FacingForceResults {
  using Sections = core::fixed_array<int32, 1, task::max_sections, "facing_sections">;
  using NodeValues = core::fixed_array<real, 1, max_facing_nodes, "facing_nodes">;
  using SectionNodes = core::fixed_array<NodeValues, 1, task::max_sections, "facing_section_nodes">;
  using NodePairs = core::fixed_array<SectionNodes, 1, 2, "facing_node_pairs">;
  Sections facing_node_count;       // nodes stored (at most 199)
  Sections facing_load_case_count;  // K of the section
  SectionNodes facing_node_level;   // [s][k] level of node k (m)
  SectionNodes facing_deflection;   // [s][k] as the beam model returns it
  NodePairs facing_moment;          // [c][s][k] bending moment in load case c (kNm per strip)
  NodePairs facing_shear;           // [side][s][k] shear force on side 1 and 2 of the node
};

// Blocks of row_force_maxima, each a table by stage (0 the final state, 1..25) and
// all-rows entry (1..100).
enum RowForceBlock : int {
  rf_polygonal_force = 1,  // A, written by the nail-force envelope
  rf_polygonal_permanent = 2,
  rf_circle_force = 3,  // C, written by the evaluation of the critical circle
  rf_circle_permanent = 4,
  rf_block_force = 5,  // E, block check (final state only)
  rf_block_permanent = 6,
  rf_facing_force = 7,  // G, facing (final state only)
  rf_facing_permanent = 8,
  rf_second_circle_force = 9,
  rf_second_circle_permanent = 10,
  // Blocks 11 and 12 belong to the checks that fill them.
  rf_circle_anchored_length = 13,  // length beyond the critical circle (m)
};

struct RowForceMaxima {
  using Entries = core::fixed_array<real, 1, task::max_all_rows, "row_force_entries">;
  using Stages = core::fixed_array<Entries, 0, task::max_stages, "row_force_stages">;
  core::fixed_array<Stages, 1, row_force_block_count, "row_force_maxima"> blocks;  // blocks[b][k][n]
};

// The largest force on every all-rows entry over the checks of a run.
struct NailForceEnvelope {
  using Reals = core::fixed_array<real, 1, task::max_all_rows, "envelope_reals">;
  using Ints = core::fixed_array<int32, 1, task::max_all_rows, "envelope_ints">;
  Reals design_row_force;  // largest design force over all checks (kN)
  Ints row_report_flag;    // flag of the maximum-nail-force report
  Reals largest_row_force;
  Reals largest_row_force_permanent;
  // 1 result set 1, 2 result set 2, 3 slip circles, 4 block check, 5 facing.
  Ints largest_force_source;
  Ints largest_force_stage;
  Ints second_force_source;
  // Weight of the facing per metre of wall left by the final-state polygonal searches (kN/m).
  real facing_weight;
  Reals second_row_force;
  Reals second_row_force_permanent;
};

// The punching checks at the nail and anchor heads: nine slots per wall section and row.
struct PunchingResults {
  using Slots = core::fixed_array<real, 1, punching_slot_count, "punching_slots">;
  using Rows = core::fixed_array<Slots, 1, task::max_rows, "punching_rows">;
  core::fixed_array<Rows, 1, task::max_sections, "punching_results"> values;  // values[s][r][slot]
};

// Reaction of every facing support u in load case c (kN), filled by the facing beam step.
struct SupportReactions {
  core::fixed_array<core::fixed_array<real, 1, facing_load_cases, "reaction_cases">, 1, max_facing_supports,
                    "support_reactions">
      reactions;  // reactions[u][c]
};

// Per all-rows entry the cut mark of the facing beam step (1 the row is cut at the slip
// envelope and has no support, 0 not); read by the facing forces step.
struct RowForcesCurrent {
  core::fixed_array<real, 1, task::max_all_rows, "row_forces_current"> values;
};

// Per all-rows entry the facing column of the row table of the checks: the cut mark of the
// facing beam step as a real (1.0 cut, 0.0 not); read by the punching step.
struct FacingCutMarks {
  core::fixed_array<real, 1, task::max_all_rows, "facing_cut_marks"> values;
};

// Per all-rows entry the factor by which the circle forces are scaled to the design row
// force of the circles (safety standard 2); the maximum-nail-force report multiplies by it.
struct CircleForceRatio {
  core::fixed_array<real, 1, task::max_all_rows, "circle_force_ratio"> values;
};

extern FacingForceResults facing_force_results;
extern CircleForceRatio circle_force_ratio;
extern FacingCutMarks facing_cut_marks;
extern thread_local constinit RowForcesCurrent row_forces_current;
extern RowForceMaxima row_force_maxima;
extern NailForceEnvelope nail_force_envelope;
extern PunchingResults punching_results;
extern SupportReactions support_reactions;
// The number of facing load cases (1 or 2), set by the facing beam step.
extern int32 shared_facing_counter;

}  // namespace calc
