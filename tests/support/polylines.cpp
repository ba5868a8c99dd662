// Polylines for the tests.
#include "support/polylines.h"

namespace test_support {

void set_points(int& count, task::PointCoords& x, task::PointCoords& y, const Points& points) {
  count = 0;
  for (const auto& [px, py] : points) {
    ++count;
    x[count] = px;
    y[count] = py;
  }
}

}  // namespace test_support
