// Where a distributed load on the wall face meets the face: the x of the wall outline
// at the top and bottom level of each entry of the wall-face loads.
#include <algorithm>

#include "calc/geometry/wall_outline_data.h"
#include "core/shared_helpers.h"
#include "calc/geometry/wall_outline.h"
#include "task/task_data.h"

namespace calc {

namespace {

// The x at level y on the segment from point a to point b of the outline when the
// segment spans y between its two levels (from_high: y(a) >= y >= y(b), else
// y(a) <= y <= y(b)). A level segment gives no abscissa.
bool face_x_on_segment(int32 a, int32 b, real y, bool from_high, real& x) {
  const WallOutline& o = wall_outline;
  const real ya = o.y[a];
  const real yb = o.y[b];
  if (ya == yb) return false;
  const bool spans = from_high ? (ya >= y && y >= yb) : (ya <= y && y <= yb);
  if (!spans) return false;
  x = core::interpolate_linear(o.x[a], o.x[b], ya, yb, y);
  return true;
}

// The front segments (point 1 down to the first base point) first, then the back segments
// from the last point (joined to point 1) down to the second base point.
void face_x_at_level(real y, real& x) {
  const WallOutline& o = wall_outline;
  const int32 count = o.point_count;
  if (count < 2 || count > calc::max_outline_points) return;
  const int32 first_base = std::min(o.first_base_index, count);
  for (int32 j = 1; j < first_base; ++j) {
    if (face_x_on_segment(j, j + 1, y, true, x)) return;
  }
  const int32 second_base = std::max<int32>(o.second_base_index, 1);
  for (int32 j = count; j >= second_base; --j) {
    if (face_x_on_segment(j, j == count ? 1 : j + 1, y, false, x)) return;
  }
}

}  // namespace

void wall_face_x_at_height(int32 entry, real& x_top, real& x_bottom) {
  const task::WallFaceLoads& loads = task::wall_face_loads;
  if (!loads.top_height.contains(entry)) return;
  face_x_at_level(loads.top_height[entry], x_top);
  face_x_at_level(loads.bottom_height[entry], x_bottom);
}

}  // namespace calc
