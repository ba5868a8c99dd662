// Level lookups on the ground surface and the water lines: the first segment that
// spans the abscissa, read as a straight line through its two ends.
#include "calc/geometry/levels.h"

#include <algorithm>
#include <cmath>

#include "core/shared_helpers.h"

namespace calc {

bool polyline_level_at(int32 count, const task::PointCoords& px, const task::PointCoords& py, real x, real& level) {
  const int32 n = std::min<int32>(count, task::max_points);
  for (int32 i = 2; i <= n; ++i) {
    if (px[i - 1] <= x && x <= px[i]) {
      level = polyline_segment_level(px, py, i, x);
      return true;
    }
  }
  return false;
}

namespace {

// The walk on segment i of its ascending line: its ends and slope as polyline_segment_level uses them.
void set_walk_segment(PolylineWalk& walk, int32 i) {
  const task::PointCoords& px = *walk.px;
  const task::PointCoords& py = *walk.py;
  walk.segment = i;
  walk.start_x = px[i - 1];
  walk.end_x = px[i];
  walk.end_y = py[i];
  walk.vertical = px[i] == px[i - 1];
  walk.slope = walk.vertical ? 0.0f : (py[i - 1] - py[i]) / (px[i - 1] - px[i]);
}

}  // namespace

void start_polyline_walk(PolylineWalk& walk, int32 count, const task::PointCoords& px, const task::PointCoords& py) {
  walk.count = count;
  walk.px = &px;
  walk.py = &py;
  walk.segment = 2;
  const int32 n = std::min<int32>(count, task::max_points);
  walk.ascending = n >= 2;
  // A NaN abscissa fails the test as well and leaves the line to the plain scan.
  for (int32 i = 2; i <= n && walk.ascending; ++i) walk.ascending = px[i - 1] <= px[i];
  if (walk.ascending) set_walk_segment(walk, 2);
}

bool polyline_walk_level_moved(PolylineWalk& walk, real x, real& level) {
  if (!walk.ascending) return polyline_level_at(walk.count, *walk.px, *walk.py, x, level);
  const task::PointCoords& px = *walk.px;
  const int32 n = std::min<int32>(walk.count, task::max_points);
  // On a non-decreasing line the segments whose end lies at or beyond x are the last ones:
  // the first of them is the first segment that spans x, if any does. Every earlier
  // segment ends before x; when this one starts beyond x (only the first segment can),
  // so does every later one.
  int32 i = walk.segment;
  if (x <= px[i]) {
    while (i > 2 && x <= px[i - 1]) --i;
  } else {
    while (i < n && !(x <= px[i])) ++i;
  }
  if (i != walk.segment) set_walk_segment(walk, i);
  if (!(px[i - 1] <= x && x <= px[i])) return false;
  level = walk_segment_level(walk, x);
  return true;
}

void ground_level_at(const task::LayerLines& lines, real x, real& level, int32& flag) {
  flag = 0;
  if (!polyline_level_at(lines.point_count[0], lines.line_x[0], lines.line_y[0], x, level)) flag = 1;
}

void ground_level_at(real x, real& level, int32& flag) { ground_level_at(task::layer_lines, x, level, flag); }

real ground_level_or_last_point(real x) {
  real level = 0.0f;
  int32 flag = 0;
  ground_level_at(x, level, flag);
  if (flag == 0) return level;
  const task::LayerLines& l = task::layer_lines;
  const int32 n = std::clamp<int32>(l.point_count[0], 0, task::max_points);
  return n >= 1 ? l.line_y[0][n] : level;
}

void water_line_levels_at(real x, real& level1, real& level2, int32& code) {
  code = water_levels_found;
  const task::GroundwaterWorkLines& w = task::groundwater_work_lines;
  if (!polyline_level_at(w.point_count[1], w.x[1], w.y[1], x, level1)) code = water_line1_missing;
  if (w.point_count[2] >= 1 && !polyline_level_at(w.point_count[2], w.x[2], w.y[2], x, level2)) {
    code = code == water_levels_found ? water_line2_missing : water_lines_missing;
  }
}

void position_relative_to_ground(real x, real y, int32& position) {
  position = above_ground;
  const task::LayerLines& lines = task::layer_lines;
  const int32 n = std::min<int32>(lines.point_count[0], task::max_points);
  const task::PointCoords& px = lines.line_x[0];
  const task::PointCoords& py = lines.line_y[0];
  for (int32 i = 2; i <= n; ++i) {
    if (px[i - 1] <= x && x <= px[i]) {
      // The ground level from the segment's first point; a vertical segment takes its later point.
      const real d =
          px[i] == px[i - 1] ? py[i] : py[i - 1] + (py[i] - py[i - 1]) / (px[i] - px[i - 1]) * (x - px[i - 1]);
      if (d > y) position = below_ground;
      if (std::fabs(d - y) <= on_ground_tolerance) position = on_ground;
      return;
    }
  }
}

}  // namespace calc
