// The outline of the wall body of one wall section: a closed polygon whose
// points 1..4 run down the soil-side face, along the base, up the excavation
// side and across the top. Records only; built by build_wall_outline.
#pragma once

#include "core/fixed_array.h"
#include "core/types.h"

namespace calc {

inline constexpr int max_outline_points = 400;
// Element of the x array that holds `base_friction_angle` of the block check.
inline constexpr int base_friction_slot = 0;

struct WallOutline {
  // Points in use; the polygon closes from the last point back to point 1.
  int32 point_count;
  // The two points of the wall base (2 and 3 for a wall section).
  int32 first_base_index;
  int32 second_base_index;
  // Points in metres. Element 0 of x, before the first point, holds the friction
  // angle in the base of the nailed block (degrees); y has no element 0.
  core::fixed_array<real, 0, max_outline_points, "wall_outline_x"> x;
  core::fixed_array<real, 1, max_outline_points, "wall_outline_y"> y;
};

extern thread_local constinit WallOutline wall_outline;

}  // namespace calc
