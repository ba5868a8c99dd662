// Bodies of calculation services whose subsystem is not built yet; each does
// the least that keeps its callers correct.
#include "calc/calc.h"

namespace calc {

namespace {

// A search that finds no slip surface: the governing safety says so (1e11, no pass), and
// the lengths of the stage are those the rows have, since no iteration changed them.
void store_no_surface(int32 result_set, int32 stage) {
  if (!polygonal_stage_results.values.contains(result_set) ||
      !polygonal_stage_results.values[result_set].contains(stage)) {
    return;
  }
  polygonal_stage_results.values[result_set][stage][sq_safety] = core::big_value;
  const task::AllNailRows& all = task::all_nail_rows;
  for (int32 n = 1; n <= all.entry_count && n <= task::max_all_rows; ++n) {
    governing_row_lengths.lengths[result_set][stage][n] = all.rows[n][task::col_length];
  }
}

}  // namespace

void search_slip_one_body(int32 /*start_button*/, int32 stage) { store_no_surface(1, stage); }
void search_slip_two_bodies(int32 /*start_button*/, int32 stage) { store_no_surface(2, stage); }

// No circle is searched: the minima and markers stay as the loop started them.
void analyse_slip_circles(int32 /*start_button*/, int32 /*stage*/) {}

// No block check yet: its result blocks stay 0.
void check_external_stability(int32 /*start_button*/) {}

// The records the section keeps for the report are not built yet.
void keep_facing_slip_polygon(int32 /*section*/) {}
void keep_facing_pressure_figure(int32 /*section*/) {}

// The facing beam and its steps are not built yet: their result records stay 0.
void analyse_facing_beam(int32 /*start_button*/, int32 /*section*/, SupportReactions& /*reactions*/,
                         int32& /*load_case_count*/) {}
void check_punching_at_nail_heads(int32 /*section*/, int32 /*load_case_count*/) {}
void collect_nail_row_forces(int32 /*mode*/) {}

}  // namespace calc
