// The sum of forces in list order that the wall forces, the surface loads and the earth
// pressure on a sliding body take their resultants with.
#pragma once

#include <cmath>

#include "calc/block/sliding_body.h"
#include "calc/geometry/layer_helpers.h"
#include "core/types.h"

namespace calc {

// A sum of forces in list order: the first force is taken as it is, each further one is
// combined with the sum so far on the common line of action.
struct ForceSum {
  bool any = false;
  real x = 0.0f, y = 0.0f, h = 0.0f, v = 0.0f;
  void add(real fx, real fy, real fh, real fv) {
    if (!any) {
      any = true;
      x = fx;
      y = fy;
      h = fh;
      v = fv;
      return;
    }
    real xr = 0.0f, yr = 0.0f, hr = 0.0f, vr = 0.0f;
    combine_two_forces(x, y, h, v, fx, fy, fh, fv, resultant_any_point, xr, yr, hr, vr);
    x = xr;
    y = yr;
    h = hr;
    v = vr;
  }
  BodyForce result() const {
    BodyForce f{};
    f.x = x;
    f.y = y;
    f.magnitude = std::sqrt(h * h + v * v);
    f.inclination = (h == 0.0f && v == 0.0f) ? 0.0f : std::atan2(h, v);
    return f;
  }
};

}  // namespace calc
