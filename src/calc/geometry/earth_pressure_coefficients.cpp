// Coulomb's active coefficient by the critical slip-plane angle and by the closed
// form, computed in single precision in the order of the formulas; the layer
// increment of a slice's earth-pressure sums.
#include "calc/geometry/earth_pressure_coefficients.h"

#include <algorithm>
#include <cmath>

#include "calc/slip/slip_circle_data.h"
#include "task/task_data.h"

namespace calc {

namespace {

real limited_inclination(real angle, real phi) {
  if (angle > phi) return phi - inclination_margin;
  if (angle < -phi) return -phi + inclination_margin;
  return angle;
}

// The closed form. A negative root argument (wall friction below -phi') is taken at
// its limit 0.
real closed_form(const CoulombAngles& a) {
  real r =
      std::sin(a.phi + a.delta) * std::sin(a.phi - a.beta) / std::cos(a.alpha - a.beta) / std::cos(a.alpha + a.delta);
  r = std::max(r, 0.0f);
  const real q = std::cos(a.phi - a.alpha) / ((std::sqrt(r) + 1.0f) * std::cos(a.alpha));
  return q * q / std::cos(a.alpha + a.delta);
}

// Through the critical slip-plane angle theta. Where it has no value (ground at the
// slope phi', which divides zero by zero, or a negative root argument) the closed form,
// its limit, serves.
real via_slip_angle(const CoulombAngles& a) {
  const real s = std::sin(a.phi - a.beta);
  if (s == 0.0f) return closed_form(a);
  const real r = std::sin(a.phi + a.delta) * std::cos(a.alpha - a.beta) / s / std::cos(a.alpha + a.delta);
  if (r < 0.0f) return closed_form(a);
  const real t = std::sqrt(r) / std::cos(a.phi - a.alpha) + std::tan(a.phi - a.alpha);
  const real theta = std::atan(1.0f / t) + a.phi;
  const real k = std::cos(a.alpha - a.beta) * std::cos(theta - a.alpha) * std::sin(theta - a.phi) / std::cos(a.alpha) /
                 std::cos(a.alpha) / std::sin(theta - a.beta) / std::cos(theta - a.alpha - a.delta - a.phi);
  return std::isfinite(k) ? k : closed_form(a);
}

}  // namespace

CoulombAngles limited_coulomb_angles(real phi, real delta, real alpha, real beta) {
  CoulombAngles a{};
  a.phi = phi > friction_angle_cap ? friction_angle_cap : phi;
  a.delta = delta > a.phi ? a.phi : delta;
  a.beta = limited_inclination(beta, a.phi);
  a.alpha = limited_inclination(alpha, a.phi);
  return a;
}

void coulomb_coefficient(int32 kind, int32 variant, real phi, real delta, real alpha, real beta, real& k) {
  if (kind != active_pressure_kind) return;
  if (variant != coulomb_via_slip_angle && variant != coulomb_closed_form) return;
  const CoulombAngles a = limited_coulomb_angles(phi, delta, alpha, beta);
  const real value = variant == coulomb_via_slip_angle ? via_slip_angle(a) : closed_form(a);
  if (std::isfinite(value)) k = value;
}

void layer_earth_pressure_increment(int32 i, int32 L, real yb, real yt, real f1, real f2, int32 kind, int32 variant,
                                    real phi, real delta, real alpha, real beta, real& sh, real& sv) {
  if (yb == yt) return;
  const auto& parameters = task::soil_layer_table.layer_parameters[L + 1];
  const real gamma = parameters[1];
  const real gamma_buoyant = parameters[2];
  real sigma = 0.0f;
  if (task::option_switches[task::switch_groundwater_present] == 2) {
    sigma = (yt - yb) * gamma;
  } else {
    const real w = slip_circle_data.slice_water_level[1][i];
    if (w < yb) {
      sigma = (yt - yb) * gamma;
    } else if (w > yt) {
      sigma = (yt - yb) * gamma_buoyant;
    } else {
      sigma = (yt - w) * gamma + (w - yb) * gamma_buoyant;
    }
  }
  real k = 0.0f;
  coulomb_coefficient(kind, variant, phi, delta, alpha, beta, k);
  sh += sigma * f1 * f2 * k * std::cos(delta);
  sv += sigma * f1 * f2 * k * std::sin(delta);
}

void wedge_slices(int32 /*rules*/, real& f, real& xf, real& yf) {
  f = 0.0f;
  xf = 0.0f;
  yf = 0.0f;
}

}  // namespace calc
