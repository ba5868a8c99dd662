// The numeric helpers; single precision, no state.
#include "calc/geometry/numeric_helpers.h"

#include <algorithm>
#include <cmath>

#include "calc/geometry/earth_pressure_coefficients.h"
#include "core/constants.h"
#include "graphics/plot_state_data.h"
#include "task/task_data.h"

namespace calc {

real arccos_real(real x) {
  // Zero returns first because the quotient below divides by c. For x = -0.5 that quotient is
  // -1.732 and the result -1.047, not 2.094.
  if (x == 0.0f) return core::pi / 2.0f;
  // Clamping keeps the radicand from going negative when rounding pushes x slightly past 1.
  const real c = std::clamp(x, -1.0f, 1.0f);
  return std::atan(std::sqrt(1.0f - c * c) / c);
}

void segment_unit_normal(real x1, real y1, real x2, real y2, real& nx, real& ny) {
  const real dx = x2 - x1;
  const real dy = y2 - y1;
  const real length = std::sqrt(dx * dx + dy * dy);
  if (length == 0.0f) {
    nx = 0.0f;
    ny = 0.0f;
    return;
  }
  // From (0, 0) to (3, 4) this gives (-0.8, 0.6); swapping the ends reverses the normal.
  nx = -dy / length;
  ny = dx / length;
}

real snap_to_grid(real v) {
  const real g = graphics::plot_state.grid_step;
  // The negated test also catches a NaN step.
  if (!(g > 0.0f)) return v;
  // With g = 0.5, 1.25 becomes 1.5 and -1.25 becomes -1.0.
  return g * std::floor(v / g + 0.5f);
}

void plane_value_at_point(real x1, real y1, real z1, real x2, real y2, real z2, real x3, real y3, real z3, real x,
                          real y, real& z) {
  // (a, b, c) is the cross product of the edges from point 1 to points 2 and 3, so it is normal to
  // the plane; c is twice the signed plan area and vanishes for points on one line.
  const real a = (y2 - y1) * (z3 - z1) - (y3 - y1) * (z2 - z1);
  const real b = (z2 - z1) * (x3 - x1) - (z3 - z1) * (x2 - x1);
  const real c = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
  if (c != 0.0f) {
    z = z1 - (a * (x - x1) + b * (y - y1)) / c;
    return;
  }
  const auto distance2 = [&](real px, real py) { return (px - x) * (px - x) + (py - y) * (py - y); };
  z = z1;
  real best = distance2(x1, y1);
  // Strict comparisons let the earlier point win a tie.
  if (distance2(x2, y2) < best) {
    best = distance2(x2, y2);
    z = z2;
  }
  if (distance2(x3, y3) < best) z = z3;
}

namespace {

bool coefficients_apply(int32 selector1, int32 selector2) {
  return selector1 == 1 && (selector2 == 1 || selector2 == 2);
}

}  // namespace

void active_coefficient_cohesion(int32 selector1, int32 selector2, real phi, real delta, real alpha, real beta,
                                 real& k) {
  const CoulombAngles a = limited_coulomb_angles(phi, delta, alpha, beta);
  if (!coefficients_apply(selector1, selector2)) return;
  // Limited angles phi = 30 degrees and the rest 0 give -2 * 0.866 / 1.5 = -1.155.
  const real value = -2.0f * std::cos(a.alpha - a.beta) * std::cos(a.phi) /
                     (std::cos(a.alpha) * (1.0f + std::sin(a.alpha + a.delta + a.phi - a.beta)));
  // A vanishing denominator leaves k unchanged.
  if (std::isfinite(value)) k = value;
}

void active_coefficient_weight(int32 selector1, int32 selector2, real phi, real delta, real alpha, real beta, real& k) {
  const CoulombAngles a = limited_coulomb_angles(phi, delta, alpha, beta);
  if (!coefficients_apply(selector1, selector2)) return;
  real kc = 0.0f;
  coulomb_coefficient(selector1, selector2, a.phi, a.delta, a.alpha, a.beta, kc);
  // With alpha and beta both 0 the factor is 1 and k equals kc.
  k = kc * std::cos(a.alpha) * std::cos(a.beta) / std::cos(a.alpha - a.beta);
}

void wedge_water_forces(int32 /*selector*/, real f1, real f2, real point_level, real water_level, real angle, real f3,
                        real& first, real& second) {
  if (task::option_switches[task::switch_groundwater_present] == 2) return;
  if (!(water_level > point_level)) return;
  const real head = water_level - point_level;
  // Both are components of one force: head 2, factors 1 and 30 degrees give 17.3 and 10.
  first = head * core::water_unit_weight * f1 * f2 * f3 * std::cos(angle);
  second = head * core::water_unit_weight * f1 * f2 * f3 * std::sin(angle);
}

}  // namespace calc
