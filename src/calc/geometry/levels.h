// Where the ground surface and the two water lines lie at an abscissa of the
// cross-section, and whether a point lies above, on or below the ground surface.
// They read the terrain cells as they stand (during a construction stage its cut lines).
//
// Also `PolylineWalk`, the level lookup of cells that move along a line, the same segment as the
// plain lookup.
#pragma once

#include "core/shared_helpers.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

// A point within this distance of the ground surface lies on it (m).
inline constexpr real on_ground_tolerance = 0.0001f;

// Codes of water_line_levels_at.
inline constexpr int32 water_levels_found = 0;
inline constexpr int32 water_line1_missing = 1;
inline constexpr int32 water_line2_missing = 2;
inline constexpr int32 water_lines_missing = 12;

// Positions of position_relative_to_ground.
inline constexpr int32 above_ground = 0;
inline constexpr int32 on_ground = 1;
inline constexpr int32 below_ground = 2;

// Level of a polyline at x on its first segment with x(i-1) <= x <= x(i); a vertical
// segment gives the level of its later point. False (level untouched) when no
// segment spans x, also for a line of fewer than 2 points.
bool polyline_level_at(int32 count, const task::PointCoords& px, const task::PointCoords& py, real x, real& level);

// Lookups of polyline_level_at on one polyline at many nearby abscissae in turn (the
// cells of a weighed triangle). On a line whose abscissae never decrease the walk starts
// from the segment of the previous lookup and moves to the first segment whose end lies
// at or beyond x, which is the segment polyline_level_at picks; on any other line it
// scans from the first point. Either way the segment, the level and the answer are those
// of polyline_level_at. The line must not change while it is walked.
struct PolylineWalk {
  int32 count = 0;
  const task::PointCoords* px = nullptr;
  const task::PointCoords* py = nullptr;
  bool ascending = false;
  int32 segment = 2;
  // The segment's abscissae, its later point and its slope as polyline_segment_level
  // computes them, taken when the walk comes to it (ascending lines only).
  real start_x = 0.0f;
  real end_x = 0.0f;
  real end_y = 0.0f;
  real slope = 0.0f;
  bool vertical = false;
};

// Sets the walk on the first `count` points (px, py).
void start_polyline_walk(PolylineWalk& walk, int32 count, const task::PointCoords& px, const task::PointCoords& py);

// polyline_walk_level_at where the walk has to move or scan.
bool polyline_walk_level_moved(PolylineWalk& walk, real x, real& level);

// The level of a polyline at x on segment i (points i-1 and i). A vertical segment has no
// single level; its later point is where the line goes on.
inline real polyline_segment_level(const task::PointCoords& px, const task::PointCoords& py, int32 i, real x) {
  return px[i] == px[i - 1] ? py[i] : core::interpolate_linear(py[i], py[i - 1], px[i], px[i - 1], x);
}

// polyline_segment_level on the walk's segment, the slope taken once for the segment: the same
// operations on the same numbers as interpolate_linear.
inline real walk_segment_level(const PolylineWalk& walk, real x) {
  return walk.vertical ? walk.end_y : walk.slope * (x - walk.end_x) + walk.end_y;
}

// The level of the walked line at x, as polyline_level_at. Mostly the segment of the
// previous lookup still holds x and no earlier segment reaches it: that is read here.
inline bool polyline_walk_level_at(PolylineWalk& walk, real x, real& level) {
  if (walk.ascending && x <= walk.end_x && (walk.segment == 2 ? walk.start_x <= x : walk.start_x < x)) {
    level = walk_segment_level(walk, x);
    return true;
  }
  return polyline_walk_level_moved(walk, x, level);
}

// Flag 0 and the ground level (line 0 of layer_lines) at x, or flag 1 and the level
// left unchanged when the ground surface does not span x.
void ground_level_at(real x, real& level, int32& flag);
// The same on line 0 of `lines`.
void ground_level_at(const task::LayerLines& lines, real x, real& level, int32& flag);

// The ground level at x, or the level of the last point of the final ground surface where the
// surface does not reach x (the end point of a given slip surface is drawn and edited there).
real ground_level_or_last_point(real x);

// The levels of water line 1 (the groundwater work line) and water line 2 (the copy of
// the initial surface) at x where they span it; code 0, 1 (line 1 gives none), 2 (line 2
// has points but gives none) or 12 (neither). A line 2 without points leaves code and
// level 2 as they are.
void water_line_levels_at(real x, real& level1, real& level2, int32& code);

// 0 above the ground surface (or no ground surface at x), 1 within 0.0001 of it, 2 below it.
void position_relative_to_ground(real x, real y, int32& position);

}  // namespace calc
