// Slopes and intercepts of the segments of the layer lines and of the groundwater
// work line, which the earth-pressure, wedge and circle calculations read. Records only.
#pragma once

#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

// Entry p describes the segment from point p-1 to point p (entry 1 is never written):
// slope dy/dx (+-infinity for a vertical segment) and the ordinate at x = 0 of its line.
struct SegmentSlopeTables {
  core::fixed_array<task::PointCoords, 0, task::max_layers, "layer_segment_slopes"> layer_segment_slopes;
  core::fixed_array<task::PointCoords, 0, task::max_layers, "layer_segment_intercepts"> layer_segment_intercepts;
  task::PointCoords water_segment_slopes;
  task::PointCoords water_segment_intercepts;
};

extern thread_local constinit SegmentSlopeTables segment_slope_tables;

}  // namespace calc
