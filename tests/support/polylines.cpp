// Polylines for the tests.
#include "support/polylines.h"

namespace test_support {

void set_points(int& count, task::PointCoords& x, task::PointCoords& y, const Points& points) {
  count = 0;
  for (const auto& [px, py] : points) {
    // Incremented before the writes, so the first point lands at index 1 and slot 0 stays
    // untouched.
    ++count;
    x[count] = px;
    y[count] = py;
  }
}

void set_polyline(task::PointCoords& xs, task::PointCoords& ys, int32& count, const std::vector<Point>& points) {
  count = static_cast<int32>(points.size());
  // Cleared first, so that no coordinates of a longer earlier line survive beyond count.
  xs.fill(0.0f);
  ys.fill(0.0f);
  for (int32 p = 1; p <= count; ++p) {
    xs[p] = points[static_cast<std::size_t>(p - 1)].x;
    ys[p] = points[static_cast<std::size_t>(p - 1)].y;
  }
}

}  // namespace test_support
