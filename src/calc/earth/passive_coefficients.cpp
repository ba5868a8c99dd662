// The passive earth-pressure coefficients after DIN 4085 for soil weight, cohesion and
// surface loads, the slip angle of a passive slip line, and the weight part of one
// layer slice. The formulas run in double on the limited angles.
#include <algorithm>
#include <cmath>

#include "calc/earth/passive_earth_pressure.h"
#include "calc/geometry/earth_pressure_coefficients.h"
#include "core/messages.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr double euler = 2.718282;

// The angles as the coefficients use them: phi no smaller than 1e-5 (a clay layer
// gives finite coefficients), then capped at 0.7853 with delta, alpha and beta inside.
struct PassiveAngles {
  double phi;
  double delta;
  double alpha;
  double beta;
  double s;  // sin phi
  double t;  // tan phi
};

PassiveAngles passive_angles(real phi, real delta, real alpha, real beta) {
  const real smallest = static_cast<real>(smallest_passive_friction_angle);
  const CoulombAngles l = limited_coulomb_angles(std::max(phi, smallest), delta, alpha, beta);
  PassiveAngles a{};
  a.phi = std::max<double>(l.phi, smallest_passive_friction_angle);
  a.delta = l.delta;
  a.alpha = l.alpha;
  a.beta = l.beta;
  a.s = std::sin(a.phi);
  a.t = std::tan(a.phi);
  return a;
}

double rankine_passive(const PassiveAngles& a) { return (1.0 + a.s) / (1.0 - a.s); }

// The wall-inclination factor shared by the cohesion and surcharge coefficients.
double wall_factor(const PassiveAngles& a) { return std::pow(euler, -2.0 * a.alpha * a.t) / std::cos(a.alpha); }

double delta_factor_133(const PassiveAngles& a) { return std::pow(1.0 + 1.33 * a.delta, 0.08 + 2.37 * a.phi); }

}  // namespace

real passive_slip_angle(real phi, real& beta) {
  beta = std::clamp(beta, -phi, phi);
  const double p = std::max<double>(phi, smallest_passive_friction_angle);
  const double b = std::clamp<double>(beta, -p, p);
  const double t = std::tan(p + b);
  const double root = std::sqrt(std::max(0.0, t * (t + 1.0 / std::tan(p))));
  return static_cast<real>(std::atan(t + root) - p);
}

void passive_coefficient_weight(int32 method, int32 kind, real phi, real delta, real alpha, real beta, real& k) {
  if (method != din4085_method) return;
  const PassiveAngles a = passive_angles(phi, delta, alpha, beta);
  double i_beta = 1.0;
  if (a.beta > 0.0) i_beta = std::pow(1.0 + 0.35 * a.beta, 0.42 + 8.15 * a.phi);
  if (a.beta < 0.0) i_beta = std::pow(1.0 + 0.73 * a.beta, 2.89);
  double i_alpha = 1.0;
  if (a.alpha < 0.0) i_alpha = std::pow(1.0 + 0.72 * a.alpha * a.t, 1.03 * a.phi - 3.51);
  if (a.alpha > 0.0) {
    // The closed-form kind has always taken the exponent with the minus sign.
    const double exponent = kind == passive_kind_fitted ? 2910.0 + 1958.0 * a.phi : 2910.0 - 1958.0 * a.phi;
    i_alpha = std::pow(1.0 - 0.0012 * a.alpha * a.t, exponent);
  }
  k = static_cast<real>(rankine_passive(a) * std::pow(1.0 + 0.53 * a.delta, 0.26 + 5.96 * a.phi) * i_beta * i_alpha);
}

void passive_coefficient_cohesion(int32 method, int32 /*kind*/, real phi, real delta, real alpha, real beta, real& k) {
  if (method != din4085_method) return;
  const PassiveAngles a = passive_angles(phi, delta, alpha, beta);
  double i_beta = 1.0;
  if (a.beta > 0.0) i_beta = std::pow(euler, 2.0 * a.beta * a.t);
  if (a.beta < 0.0) i_beta = std::pow(1.0 + 0.001 * a.beta * a.t, 205.4 + 2232.0 * a.phi);
  k = static_cast<real>((rankine_passive(a) - 1.0) / a.t * delta_factor_133(a) * i_beta * wall_factor(a));
}

void passive_coefficient_surcharge(int32 method, int32 kind, real phi, real delta, real alpha, real beta, real& k) {
  if (method != din4085_method) return;
  const PassiveAngles a = passive_angles(phi, delta, alpha, beta);
  if (kind == passive_kind_fitted) {
    const double i_beta =
        a.beta > 0.0 ? std::pow(1.0 + 3.84 * a.beta, 0.98 * a.phi) : std::pow(1.0 + 1.16 * a.beta, 1.57);
    k = static_cast<real>(rankine_passive(a) * delta_factor_133(a) * i_beta * wall_factor(a));
    return;
  }
  if (kind != passive_kind_closed_form) return;
  // A wall friction below -phi has no angle m1; its ratio is taken at the limit -1.
  const double m1 = std::asin(std::clamp(std::sin(a.delta) / a.s, -1.0, 1.0));
  double v = std::sin(a.beta) / a.s;
  if (std::fabs(v) > 1.0) {
    core::report_message(message_ground_steeper_than_phi);
    v = std::copysign(0.99999, v);
  }
  const double m2 = std::asin(v);
  const double cb = std::cos(a.beta);
  k = static_cast<real>(rankine_passive(a) * (std::cos(a.delta) + a.s * std::cos(m1)) / (1.0 + a.s) *
                        std::pow(euler, (m1 + a.delta) * a.t) * (1.0 - a.s) * cb / (cb - a.s * std::cos(m2)) *
                        std::pow(euler, (m2 + a.beta) * a.t) * wall_factor(a));
}

void overburden_stress(int32 i, int32 L, real z_low, real z_up, real f1, real f2, const StripArray& w, int32 method,
                       int32 kind, real phi, real delta, real alpha, real beta, StripArray& a, StripArray& b) {
  if (z_low == z_up) return;
  // A slice below the last boundary lies in the last layer.
  const int32 layer = std::clamp<int32>(L + 1, 1, std::max<int32>(task::soil_layer_table.layer_count, 1));
  const real gamma = task::soil_layer_table.layer_parameters[layer][1];
  const real buoyant = task::soil_layer_table.layer_parameters[layer][2];
  const real level = w[i];
  real stress = 0.0f;
  if (task::option_switches[task::switch_groundwater_present] == 2 || level <= z_low) {
    stress = (z_up - z_low) * gamma;
  } else if (level > z_up) {
    stress = (z_up - z_low) * buoyant;
  } else {
    stress = (z_up - level) * gamma + (level - z_low) * buoyant;
  }
  real k = 0.0f;
  passive_coefficient_weight(method, kind, phi, delta, alpha, beta, k);
  const real v = stress * f1 * f2 * k;
  a[i] += v * std::cos(delta);
  b[i] += v * std::sin(delta);
}

}  // namespace calc
