// The lower envelope of two polylines over x (a line pushed down wherever it rises
// above the line that must lie over it), the straightening of the layer boundaries
// under the boundary above, and the segment arithmetic beneath both.
#pragma once

#include "core/types.h"
#include "task/task_data.h"

namespace calc {

// Status of clip_boundary_to_upper and line_intersection.
inline constexpr int32 combination_done = 0;
inline constexpr int32 combination_too_many_points = 7101;  // more than 30 entries or result points
inline constexpr int32 combination_crossing_failed = 7102;  // a crossing or interpolation failed
inline constexpr int32 combination_line_empty = 7104;       // one of the lines has no points
inline constexpr int32 intersection_failed = 7121;

// Points that coincide, vertical segments, levels taken as equal or as 0 (m).
inline constexpr real combination_tolerance = 0.001f;
// Capacity of the entry list and of the result line.
inline constexpr int combination_capacity = 30;

// Message of clip_layer_boundaries: a boundary could not be laid under the one above
// (the boundary keeps its points).
inline constexpr int32 message_boundary_not_clipped = 9950;

// R becomes the lower envelope of the upper line U and the lower line B: at every x
// the smaller level, a line counting as level 0 outside its x-range. The inputs are
// not changed. R is written only on status 0; on 7104 its count becomes 0.
void clip_boundary_to_upper(int32 upper_count, const task::PointCoords& upper_x, const task::PointCoords& upper_y,
                            int32 lower_count, const task::PointCoords& lower_x, const task::PointCoords& lower_y,
                            int32& result_count, task::PointCoords& result_x, task::PointCoords& result_y,
                            int32& status);

// Lays every layer boundary first_line..layer_count of layer_lines under the (already
// corrected) boundary above it; line 1 goes under the ground surface (line 0). A
// boundary whose combination fails keeps its points; the failure is reported (9950
// with the line number).
void clip_layer_boundaries(int32 first_line = 1);

// Line A runs through (x1, a) and (x2, c), line B through (x1, b) and (x2, d).
// Mode 0: their crossing strictly between x1 and x2 into (x, y). Any other mode: y on
// line A at the given x. Status 0, or 7121 with y = 0 (x1 not below x2, no strict
// crossing, or lines that rounding makes parallel).
void line_intersection(real x1, real a, real b, real x2, real c, real d, int32 mode, real& x, real& y, int32& status);

}  // namespace calc
