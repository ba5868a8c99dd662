// Bodies of calculation services whose subsystem is not built yet; each does
// the least that keeps its callers correct.
#include "calc/calc.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "task/task_data.h"

namespace calc {

// Of the working areas it resets, only the circles' widest slice exists yet.
void reset_calculation_working_values() { slip_circle_data.maximum_slice_width = 0.25f; }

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

// Whether all-rows entry `row` exists in stage k (0 the final state): in the final state the
// rows of the sections up to the current one, in a stage the first nail rows and the first
// anchor rows the stage has installed.
void nail_row_active_in_stage(int32 row, int32 stage, int32& active) {
  active = 0;
  const task::AllNailRows& all = task::all_nail_rows;
  if (row < 1 || row > all.entry_count || row > task::max_all_rows) return;
  if (stage == 0) {
    const task::WallSectionTable& t = task::wall_section_table;
    int32 rows = 0;
    for (int32 s = 1; s <= t.current_section && s <= task::max_sections; ++s) rows += t.nail_row_count[s];
    active = row <= rows ? 1 : 0;
    return;
  }
  if (stage < 1 || stage > task::max_stages) return;
  int32 nails = 0;
  int32 anchors = 0;
  for (int32 i = 1; i <= row; ++i) {
    if (all.rows[i][task::col_body_length] == 0.0f) ++nails;
    if (all.rows[i][task::col_body_length] > 0.0f) ++anchors;
  }
  const real body = all.rows[row][task::col_body_length];
  const task::ConstructionStageTable& stages = task::construction_stage_table;
  if (body == 0.0f) active = nails <= stages.stage_nail_rows[stage] ? 1 : 0;
  if (body > 0.0f) active = anchors <= stages.stage_anchor_rows[stage] ? 1 : 0;
}

// No automatic search yet: the minimum of the circles stays as it is.
void search_circles_automatic(int32 /*start_button*/, int32 /*stage*/) {}

// The critical circle is not evaluated once more yet: the stage keeps the lowest circle of
// its search, or 9999 when there was none.
void evaluate_critical_circle(int32 /*start_button*/, int32 stage) {
  if (stage < 0 || stage > last_result_stage) return;
  const MinimumCircle& m = slip_circle_data.minimum_circle;
  CircleStageRecord& r = circle_stage_results.stages[stage];
  if (m.found != 1) {
    r.safety = 9999.0f;
    return;
  }
  r.safety = m.safety;
  r.centre_x = m.centre_x;
  r.centre_y = m.centre_y;
  r.radius = m.radius;
  r.resisting_moment = m.resisting_moment;
  r.driving_moment = m.driving_moment;
}

// No block check yet: its result blocks stay 0.
void check_external_stability(int32 /*start_button*/) {}

// The earth resistance by coefficients keeps its factor with its own records.
// The earth-pressure run on the facing and the records it fills are not built yet.
void compute_facing_earth_pressure(int32 /*start_button*/, real /*foot_level*/) {}
void keep_facing_slip_polygon(int32 /*section*/) {}
void keep_facing_pressure_figure(int32 /*section*/) {}

// The facing beam and its steps are not built yet: their result records stay 0.
void analyse_facing_beam(int32 /*start_button*/, int32 /*section*/, SupportReactions& /*reactions*/,
                         int32& /*load_case_count*/) {}
void facing_internal_forces(int32 /*start_button*/, int32 /*section*/, SupportReactions& /*reactions*/,
                            int32& /*load_case_count*/) {}
void check_punching_at_nail_heads(int32 /*section*/, int32 /*load_case_count*/) {}
void collect_nail_row_forces(int32 /*mode*/) {}

}  // namespace calc
