// Storing the governing polygonal slip surface of a method and stage: the stage record,
// the row values of the surface, the row lengths and marks, and the anchor-body flag.
#include <algorithm>

#include "calc/slip/polygonal_slip.h"
#include "core/constants.h"
#include "task/task_data.h"

namespace calc {

namespace {

// A safety factor below this belongs to a stored surface.
constexpr real stored_safety_limit = 9999.9f;

}  // namespace

// Writes the surface into the result set chosen by the number of sliding bodies. A set or stage
// outside the arrays leaves everything untouched.
void store_polygon_result(int32 stage, real safety, real marker, const PolygonRecord& record) {
  const int32 m = task::recalculation_input.sliding_bodies;
  if (m < 1 || m > result_set_count || stage < 0 || stage > last_result_stage) return;
  const int32 rows = std::clamp<int32>(task::all_nail_rows.entry_count, 0, task::max_all_rows);
  PolygonalRowResults& out = polygonal_row_results;
  const bool global = task::slip_surface_options.safety_standard == 1;
  const real a_d = record.values[sq_required_force];
  const real f_k = record.values[sq_characteristic_sum];
  // Without a start row there is no surface, so the row forces stay as they were, while the stage
  // record below is still written.
  if (record.start_row != 0) {
    out.start_row[m][stage] = record.start_row;
    if (safety < stored_safety_limit && rows > 0) {
      for (int32 r = 1; r <= rows; ++r) {
        out.anchorage_length[m][stage][r] = record.rows.anchorage[r];
        // A row with mark 1 is stored with no force, and its mark is kept in row_mark.
        const real f = record.rows.marks[r] == 1 ? 0.0f : record.rows.force[r];
        out.row_force[m][stage][r] = f;
        real utilisation = 0.0f;
        // With the global standard a force of 60 at a safety factor of 1.5 gives 40. Otherwise the
        // force takes its share of the required force: 60 of a sum of 120, with 80 required, also
        // gives 40. A zero divisor gives 0.
        if (global) {
          utilisation = safety != 0.0f ? f / safety : 0.0f;
        } else {
          utilisation = f_k != 0.0f ? f / f_k * a_d : 0.0f;
        }
        out.utilisation_force[m][stage][r] = utilisation;
      }
    }
  }
  StageRecord& s = polygonal_stage_results.values[m][stage];
  for (int32 q = 0; q <= last_polygon_quantity; ++q) s[q] = record.values[q];
  s[sq_unit_value] = 1.0f;
  s[sq_safety] = safety;
  s[sq_marker] = m == 1 ? marker : safety;
  if (rows == 0) return;
  for (int32 r = 1; r <= rows; ++r) {
    const real length = task::all_nail_rows.rows[r][task::col_length];
    out.row_length[m][stage][r] = length;
    governing_row_lengths.lengths[m][stage][r] = length;
    out.row_mark[m][r] = record.rows.marks[r] == 1 ? 1.0f : 0.0f;
  }
  if (stage < 1) return;
  const task::ConstructionStageTable& st = task::construction_stage_table;
  // The stage tables may count more rows than the list holds, so the smaller number bounds the
  // loop.
  const int32 installed = std::min(rows, st.stage_nail_rows[stage] + st.stage_anchor_rows[stage]);
  for (int32 r = 1; r <= installed; ++r) {
    const real la = task::all_nail_rows.rows[r][task::col_body_length];
    const real anchorage = out.anchorage_length[m][stage][r];
    // An anchorage between 0 and the full body length means that the surface cuts through the
    // anchor body. The flag is just set here, not cleared.
    if (la > 0.0f && anchorage > 0.0f && anchorage < la) stage_cut_flags.polygonal_flag[m][stage] = 1;
  }
}

}  // namespace calc
