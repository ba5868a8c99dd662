// Polylines for the tests: a list of points written into a count and two
// coordinate arrays of the task's 30-point shape.
#pragma once

#include <utility>
#include <vector>

#include "task/task_data.h"

namespace test_support {

using Points = std::vector<std::pair<float, float>>;

// Points 1..n of x and y and their count n; the points beyond n are left as they are.
void set_points(int& count, task::PointCoords& x, task::PointCoords& y, const Points& points);

struct Point {
  real x;
  real y;
};

// The whole line: points 1..n and their count n, every point beyond n cleared.
void set_polyline(task::PointCoords& xs, task::PointCoords& ys, int32& count, const std::vector<Point>& points);

}  // namespace test_support
