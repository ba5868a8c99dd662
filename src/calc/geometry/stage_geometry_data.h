// The terrain saved while a construction stage or the final state is set up in the
// shared geometry cells, and the two wall-outline points a stage moves. Records only.
#pragma once

#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

// Saved lines, laid out as layer_lines (line 0 the ground surface, 1..20 the layer
// bottoms), the first groundwater work line and the initial surface. Every point of
// a line is kept, also those beyond its count, so that a restore gives the cells back
// exactly as they were.
struct StageGeometry {
  core::fixed_array<task::PointCoords, 0, task::max_layers, "saved_line_x"> saved_line_x;
  core::fixed_array<task::PointCoords, 0, task::max_layers, "saved_line_y"> saved_line_y;
  task::PointCoords saved_groundwater_x;
  task::PointCoords saved_groundwater_y;
  task::PointCoords saved_initial_x;
  task::PointCoords saved_initial_y;
  core::fixed_array<int32, 0, task::max_layers, "saved_line_counts"> saved_line_counts;
  int32 saved_groundwater_count;
  int32 saved_initial_count;
};

// Points 2 and 3 of wall_outline (the wall base) before a stage moved them.
struct OutlineFootBackup {
  real point2_x;
  real point2_y;
  real point3_x;
  real point3_y;
};

extern thread_local constinit StageGeometry stage_geometry;
extern thread_local constinit OutlineFootBackup outline_foot_backup;

}  // namespace calc
