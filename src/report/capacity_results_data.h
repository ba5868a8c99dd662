// The nail and anchor rows in the results report: per entry of all_nail_rows the design
// load and the two design resistances with the required length, and the largest row
// forces of the slip-surface methods. Computed once per calculation run whatever the
// report prints (the result legend and the safety summary read them). Records only.
#pragma once

#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace report {

struct CapacityResults {
  using Entries = core::fixed_array<real, 1, task::max_all_rows, "capacity_entries">;
  Entries design_load;        // "Beanspruchung P_d" (kN)
  Entries first_resistance;   // pull-out resistance R_a (kN)
  Entries second_resistance;  // steel resistance R_s (kN); 0 or less: none
  Entries bond_ratio;         // P_d divided by the bond factor of the row
  Entries required_length;    // required length (m); 0 when the available one suffices
  friend bool operator==(const CapacityResults&, const CapacityResults&) = default;
};

// The largest force of every entry over the construction stages and the final state, per
// slip-surface method, with the stage where it occurs (0 the final state) and the safety of
// the governing surface there; the overall largest with its safety, and the ratio of that
// largest to ten times the pull-out resistance, times the row's steel area.
struct NailRowMaxima {
  using Entries = core::fixed_array<real, 1, task::max_all_rows, "row_maxima_entries">;
  using Stages = core::fixed_array<int32, 1, task::max_all_rows, "row_maxima_stages">;
  Entries one_body;
  Stages one_body_stage;
  Entries one_body_safety;
  Entries two_bodies;
  Stages two_bodies_stage;
  Entries two_bodies_safety;
  Entries circles;
  Stages circles_stage;
  Entries circles_safety;
  Entries block_force;   // the block check's largest force (design value under partial factors)
  Entries facing_force;  // the facing's largest force (likewise)
  Entries overall;
  Entries overall_safety;
  Entries resistance_ratio;
  friend bool operator==(const NailRowMaxima&, const NailRowMaxima&) = default;
};

extern CapacityResults capacity_results;
extern NailRowMaxima nail_row_maxima;

}  // namespace report
