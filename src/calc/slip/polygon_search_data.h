// Working records of the polygonal slip-surface searches: the search state with the
// length iteration, the per-row trial arrays and their governing copies, the row marks,
// the saved data of the current wall section and the facing weight of the final state.
#pragma once

#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

using RowReals = core::fixed_array<real, 1, task::max_all_rows, "row_reals">;
// Per all-rows entry: 1 when the row meets the slip line it crosses at 90 degrees or more
// (its force does not count), else 0. The trial's marks stand in row_forces_current.
using RowMarks = core::fixed_array<int32, 1, task::max_all_rows, "row_marks">;

// The cells that both searches and the length iteration share.
struct PolygonSearchState {
  real kink_x;
  real kink_y;
  real lower_plane_angle;  // alpha of the lower plane A-B (radians)
  real last_safety;
  int32 row_end_reached;
  real stored_marker;  // 1e11 once a surface was stored in this call, else 0
  // The length iteration: step (m), previous residual and previous safety factor.
  real length_step;
  real previous_residual;
  real previous_safety;
};

// The values of one trial per all-rows entry.
struct PolygonTrialRows {
  RowReals anchorage;  // length beyond the slip plane (m)
  RowReals force;      // characteristic force across the slip plane (kN per row)
  RowReals angle;      // direction below the horizontal (radians)
  RowReals spare;
};

// The row values of the governing trial.
struct PolygonBestRows {
  RowReals anchorage;
  RowReals force;
  RowMarks marks;
};

// The data of the current wall section that a step saves before it makes another
// section current, and puts back afterwards.
struct VariedInputBackup {
  task::CurrentWallSection section;
  core::fixed_array<task::RowValues, 1, task::max_all_rows, "backup_rows"> all_rows;
  core::fixed_array<real, 1, 4, "backup_outline_x"> outline_x;
  core::fixed_array<real, 1, 4, "backup_outline_y"> outline_y;
  int32 outline_count;
  int32 outline_first_base;
  int32 outline_second_base;
};

extern thread_local constinit PolygonSearchState polygon_search_state;
extern thread_local constinit PolygonTrialRows polygon_trial_rows;
extern thread_local constinit PolygonBestRows polygon_best_rows;
extern thread_local constinit VariedInputBackup varied_input_backup;
// The facing weight of the final state (kN/m), read by the facing and punching steps.
extern thread_local constinit real final_facing_weight;

}  // namespace calc
