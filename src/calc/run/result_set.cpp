// The reset of one result set of the calculation; the nail-force results of the report are
// reset beside it by the command that runs the calculation.
#include "calc/block/block_results_data.h"
#include "calc/calc.h"
#include "calc/facing/facing_results_data.h"
#include "calc/slip/slip_results_data.h"
#include "task/task_data.h"

namespace calc {

void clear_result_set() {
  const int32 m = task::recalculation_input.sliding_bodies;
  if (polygonal_stage_results.values.contains(m)) {
    // Quantities 1, 3 and 8 of a stage record are kept.
    for (StageRecord& stage : polygonal_stage_results.values[m]) {
      for (int q = 0; q <= last_stage_quantity; ++q) {
        if (q != sq_unit_value && q != sq_required_permanent && q != sq_marker) stage[q] = 0.0f;
      }
    }
    PolygonalRowResults& rows = polygonal_row_results;
    rows.start_row[m] = {};
    rows.anchorage_length[m] = {};
    rows.row_force[m] = {};
    rows.utilisation_force[m] = {};
    rows.row_length[m] = {};
    rows.row_mark[m] = {};
    rows.design_row_force[m] = {};
    governing_row_lengths.lengths[m] = {};
  }
  // The circle column of the design row forces belongs to no result set: it goes with the
  // circle results.
  polygonal_row_results.design_row_force[design_force_checks] = {};
  circle_stage_results = {};
  circle_row_results = {};
  critical_circle_slices = {};
  facing_force_results = {};
  for (int b = 1; b <= cleared_row_force_blocks; ++b) row_force_maxima.blocks[b] = {};
  nail_force_envelope.facing_weight = 0.0f;
  punching_results = {};
}

}  // namespace calc
