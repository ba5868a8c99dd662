// The bearing resistance of the block base for one evaluation (the factors of load
// inclination, ground slope and base inclination by method, the bearing pressure of the
// strip footing and the bearing ratio), the sliding check on the base, the eccentricity
// of the check resultant with its class and the overturning moments of method 8.
#include <algorithm>
#include <cmath>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/levels.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "task/task_data.h"

namespace calc {

namespace {

// Friction angles in radians at or below this count as frictionless. The factor functions branch
// on it because the drained cohesion factor divides by N_d - 1, which vanishes when N_d reaches 1.
constexpr real tiny_phi = 1e-5f;

int32 bearing_method() { return task::option_switches[task::switch_bearing_method]; }
// The angle conversions below take pi from the task data, so they follow the value stored there
// and not a constant of this file.
real system_pi() { return task::program_identity.pi_value; }
real radians(real degrees) { return degrees * system_pi() / 180.0f; }
real degrees(real radians) { return radians * 180.0f / system_pi(); }
void stop_run() { core::program_state.run_status = 1; }
// Tests the shared run status, so any positive value counts, also one set outside this file.
// Callers test it after each step that can stop the run and leave before using half-finished
// values.
bool failed() { return core::program_state.run_status > 0; }

// A ratio whose divisor vanishes has no finite value: it counts as no result.
real ratio(real numerator, real divisor) { return divisor != 0.0f ? numerator / divisor : core::big_value; }

// Relies on the numeric order of the method constants. Methods 5 to 9 report sliding as load over
// resistance, the earlier ones as resistance over load.
bool later_method(int32 m) { return m >= task::bearing_partial_din_4017_1979; }  // methods 5 to 9

// The members are references into the work data, so a copy passed by value still writes to the
// shared arrays. In bearing_pressure b scales the width term, c the cohesion term and d the
// embedment term.
struct Factors3 {
  real& b;
  real& c;
  real& d;
};

Factors3 inclination() {
  auto& f = block_check_work.inclination_factors;
  return {f[1], f[2], f[3]};
}
Factors3 slope() {
  auto& f = block_check_work.slope_factors;
  return {f[1], f[2], f[3]};
}
// Shares one array with slope(): elements 1 to 3 belong to the ground slope, 4 to 6 to the base
// inclination.
Factors3 base_tilt() {
  auto& f = block_check_work.slope_factors;
  return {f[4], f[5], f[6]};
}

// (i_d N_d - 1) / (N_d - 1), the cohesion factor from the embedment factor.
real cohesion_factor(real f_d, real n_d) { return n_d != 1.0f ? (f_d * n_d - 1.0f) / (n_d - 1.0f) : 1.0f; }

// The undrained cohesion factor 0.5 + 0.5 sqrt(1 - T / (A' c)); a parallel force beyond
// the cohesion of the effective base leaves no cohesion resistance.
real undrained_cohesion_factor(real t, real area, real c) {
  // With T = 50, A' = 2 and c = 50, u is 0.5 and the factor about 0.854. At u = 0 it is 0.5, and
  // below that it drops straight to 0, which also keeps the root real.
  const real u = 1.0f - ratio(t, area * c);
  return u >= 0.0f ? 0.5f + 0.5f * std::sqrt(u) : 0.0f;
}

// Method 1: the table holds the load inclination; only the ground slope is applied.
void ground_slope_factors() {
  const BlockCheckWork& w = block_check_work;
  Factors3 l = slope();
  l.d = std::pow(1.0f - std::tan(w.ground_slope), 2.0f);
  l.b = l.d;
  const real n_c_tan = w.bearing_factors[bf_n_c] * std::tan(w.mean_phi);
  // This is cohesion_factor written with N_c tan(phi) in place of N_d - 1. Where that product is
  // zero the embedment factor stands in for the cohesion factor.
  l.c = n_c_tan != 0.0f ? l.d - (1.0f - l.d) / n_c_tan : l.d;
}

void inclination_factors_din4017_1979() {
  const BlockCheckWork& w = block_check_work;
  Factors3 i = inclination();
  // With tan(delta) = 0.2 the embedment factor is 0.86^3 = 0.636 and the width factor 0.8^3 =
  // 0.512. The cohesion factor is derived from i.d, so i.d has to be set first.
  if (w.mean_phi > tiny_phi) {
    const real t = std::tan(w.load_inclination);
    i.d = std::pow(1.0f - 0.7f * t, 3.0f);
    i.b = std::pow(1.0f - t, 3.0f);
    i.c = cohesion_factor(i.d, w.bearing_factors[bf_n_d]);
  } else if (w.mean_c != 0.0f) {
    // The horizontal force of the evaluation in hand, never that of an earlier phase.
    const real t = ratio(std::fabs(w.char_check.h), w.eff_area * w.mean_c);
    // A force above A' c would make the root below imaginary. This method stops the run here,
    // whereas undrained_cohesion_factor answers the same case with a factor of 0.
    if (t > 1.0f) {
      core::report_message(message_horizontal_force_beyond_cohesion);
      stop_run();
      return;
    }
    i.c = 0.5f + 0.5f * std::sqrt(1.0f - t);
    i.b = i.d = 1.0f;
  } else {
    core::report_message(message_no_strength_below_base);
  }
}

// The powers take the angles themselves in radians, not their tangents. For methods 4 and 7, which
// come here, mean_phi already holds the reduced design friction angle.
void inclination_factors_onb4435() {
  const BlockCheckWork& w = block_check_work;
  const real d = w.load_inclination, phi = w.mean_phi, beta = w.ground_slope, alpha = w.base_inclination;
  Factors3 i = inclination();
  if (d >= 0.0f) {
    i.b = std::pow(1.0f - d, 3.7f);
    i.d = std::pow(1.0f - d, 2.0f);
  } else {
    // For a negative inclination the bases exceed 1, and the exponents depend on the friction
    // angle. A zero inclination takes the branch above and gives exactly 1.
    i.b = std::pow(1.0f - 2.27f * d, 1.63f * phi + 0.64f);
    i.d = std::pow(1.0f - 1.4f * d, 2.3f * phi + 0.03f);
  }
  // The cohesion factors equal the embedment factors here because bearing_pressure subtracts the 1
  // / cos part itself. Converting them with cohesion_factor as well would count that part twice.
  i.c = i.d;
  Factors3 l = slope();
  l.b = std::pow(1.0f - beta, 2.6f);
  l.d = std::pow(1.0f - beta, 2.0f);
  l.c = std::exp(-2.0f * beta * std::tan(phi));
  Factors3 x = base_tilt();
  x.b = std::pow(1.0f + 0.52f * alpha, 1.5f - 7.9f * phi);
  x.d = std::exp(-2.0f * alpha * std::tan(phi)) / std::cos(alpha);
  x.c = x.d;
}

// The frictionless forms of DIN 4017 (2006), which method 9 shares where N_d is 1.
void undrained_factors(Factors3 i, Factors3 l, Factors3 x) {
  const BlockCheckWork& w = block_check_work;
  if (!(w.mean_c > 0.0f)) return;
  i.d = 1.0f;
  i.c = undrained_cohesion_factor(w.char_check_t, w.eff_area, w.mean_c);
  // The ground-slope factors arrive set to 1 by drained_factors, so level ground needs no branch
  // of its own.
  if (w.ground_slope > 0.0f) {
    l.b = l.d = 1.0f;
    l.c = 1.0f - 0.4f * std::tan(w.ground_slope);
  }
  x.b = x.d = 1.0f;
  // The coefficient applies to degrees: a base inclination of 10 degrees gives 1 - 0.068 = 0.932.
  x.c = 1.0f - 0.0068f * degrees(w.base_inclination);
}

// The forms of DIN 4017 (2006) and method 9 that differ between the two: the load factors
// of a negative load inclination, the ground-slope term under lambda_c and the base factor.
struct DrainedForms {
  real i_d_negative, i_b_negative;
  real slope_term;
  real tilt;
};

// Load, ground-slope and base factors of a drained soil; without friction the
// frictionless forms (N_d = 1 leaves the drained cohesion factors without a value).
void drained_factors(const DrainedForms& f) {
  const BlockCheckWork& w = block_check_work;
  const real d = w.load_inclination;
  const real n_d = w.bearing_factors[bf_n_d];
  Factors3 i = inclination();
  Factors3 l = slope();
  Factors3 x = base_tilt();
  // Neutral values come first because the ground-slope factors are only computed for a positive
  // slope. Without this reset, level ground would keep the factors of an earlier evaluation.
  l.b = l.c = l.d = 1.0f;
  if (w.mean_phi <= tiny_phi) {
    undrained_factors(i, l, x);
    return;
  }
  if (d > 0.0f) {
    i.d = std::pow(1.0f - std::tan(d), 2.0f);
    i.b = std::pow(1.0f - std::tan(d), 3.0f);
  } else if (d < 0.0f) {
    // The caller computes both negative forms whatever the sign of d. They are valid only for d
    // below zero and are read only in this branch.
    i.d = f.i_d_negative;
    i.b = f.i_b_negative;
  } else {
    i.d = i.b = 1.0f;
  }
  // Needs the final i.d, so it follows all three branches. The same conversion turns the slope
  // term into l.c below.
  i.c = cohesion_factor(i.d, n_d);
  if (w.ground_slope > 0.0f) {
    const real tb = std::tan(w.ground_slope);
    l.b = std::pow(1.0f - 0.5f * tb, 6.0f);
    l.d = std::pow(1.0f - tb, 1.9f);
    l.c = cohesion_factor(f.slope_term, n_d);
  }
  x.b = x.c = x.d = f.tilt;
}

// These coefficients apply to degrees, those of method 9 to radians. The forms nearly agree:
// 0.0244 per degree times 180 / pi is about 1.4, and 0.0349 becomes about 2.0.
void inclination_factors_din4017_2006() {
  const BlockCheckWork& w = block_check_work;
  const real d = w.load_inclination, phi_deg = degrees(w.mean_phi), d_deg = degrees(d);
  const real t = std::tan(w.mean_phi);
  drained_factors({std::cos(d) * std::pow(1.0f - 0.0244f * d_deg, 0.04f * phi_deg + 0.03f),
                   std::cos(d) * std::pow(1.0f - 0.04f * d_deg, 0.028f * phi_deg + 0.64f),
                   std::exp(-0.0349f * degrees(w.ground_slope) * t),
                   std::exp(-0.045f * degrees(w.base_inclination) * t)});
}

void inclination_factors_method9() {
  const BlockCheckWork& w = block_check_work;
  const real d = w.load_inclination, phi = w.mean_phi;
  const real t = std::tan(phi);
  drained_factors({std::cos(d) * std::pow(1.0f - 1.4f * d, 2.29f * phi + 0.03f),
                   std::cos(d) * std::pow(1.0f - 2.29f * d, 1.6f * phi + 0.64f), std::exp(-2.0f * w.ground_slope * t),
                   std::exp(-2.58f * w.base_inclination * t)});
}

// The bearing pressure of the strip footing on the effective base.
real bearing_pressure(int32 method) {
  const BlockCheckWork& w = block_check_work;
  const auto& n = w.bearing_factors;
  const auto& i = w.inclination_factors;
  const auto& s = w.slope_factors;
  const real c = w.mean_c, q = w.failure_extent[4], g = w.mean_gamma, b = w.eff_width;
  const real cohesion = c * n[bf_n_c] * n[bf_nu_c] * i[2] * s[2];
  const real embedment = q * n[bf_n_d] * n[bf_nu_d] * i[3] * s[3];
  const real width = g * b * n[bf_n_b] * n[bf_nu_b] * i[1] * s[1];
  switch (method) {
    case task::bearing_global_on_b_4432:
    case task::bearing_global_din_4017:
    case task::bearing_global_pregl:
    case task::bearing_partial_din_4017_1979:
      // None of these four methods computes base inclination factors, so elements 4 to 6 of the
      // slope array stay out of the sum.
      return cohesion + embedment + width;
    case task::bearing_partial_on_b_4435:
    case task::bearing_ec7_a_on_b_4435: {
      // With c = 10, tan(phi) = 0.5, N_d = 5 and all inclinations zero, the term before nu_c is 10
      // / 0.5 * (5 - 1) = 80. That equals c N_c with N_c = (N_d - 1) / tan(phi) = 8.
      const real tan_phi = std::tan(w.mean_phi);
      // Without friction c / tan(phi) (N_d ... - 1 / cos) tends to c N_c.
      const real cohesion_term = tan_phi > tiny_phi
                                     ? c / tan_phi *
                                           (n[bf_n_d] * i[2] * s[2] * s[5] -
                                            1.0f / (std::cos(w.base_inclination) * std::cos(w.load_inclination))) *
                                           n[bf_nu_c]
                                     : cohesion * s[5];
      return cohesion_term + embedment * s[6] + width * s[4];
    }
    default:
      return cohesion * s[5] + embedment * s[6] + width * s[4];
  }
}

// Runs in a fixed order: load inclination, factors by method, pressure, resistance, ratio. The
// ratio is resistance over load, so larger means more reserve.
void bearing_check(int32 method) {
  BlockCheckWork& w = block_check_work;
  const ActivePartialFactors& pf = active_partial_factors;
  load_inclination_angle(2);
  const real alpha = w.base_inclination;
  switch (method) {
    case task::bearing_global_on_b_4432:
      ground_slope_factors();
      break;
    case task::bearing_global_din_4017:
    case task::bearing_partial_din_4017_1979:
      inclination_factors_din4017_1979();
      break;
    case task::bearing_partial_on_b_4435:
    case task::bearing_ec7_a_on_b_4435:
      inclination_factors_onb4435();
      break;
    case task::bearing_partial_din_4017_2006:
    case task::bearing_ec7_d_din_1054:
      inclination_factors_din4017_2006();
      break;
    case task::bearing_ec7_a_on_b_1997:
      inclination_factors_method9();
      break;
    default:
      break;  // method 3: the tables hold the inclinations
  }
  // Leaving here keeps resistance_pressure at the zero set by bearing_resistance, so a stopped run
  // shows no pressure from an earlier evaluation.
  if (failed()) return;

  w.resistance_pressure = bearing_pressure(method);
  w.resistance = w.resistance_pressure * w.eff_area;
  const real gamma_r = pf.active_bearing_gamma_r;
  w.design_resistance = w.resistance / gamma_r;
  const real theta = w.load_inclination_c;
  // The shown components come from the full resistance, so they have to be taken before method 7
  // reduces it by cos(theta) below.
  w.shown_load[1] = w.resistance * std::sin(theta);
  w.shown_load[2] = w.resistance * std::cos(theta);
  switch (method) {
    case task::bearing_global_din_4017:
    case task::bearing_global_pregl:
    case task::bearing_partial_on_b_4435:
      // These methods compare with the whole resultant: a resistance of 1500 against h = 300 and v
      // = 400 gives 1500 / 500 = 3. The next group compares with the normal force alone.
      w.check_ratio = ratio(w.resistance, std::hypot(w.char_check.h, w.char_check.v));
      break;
    case task::bearing_global_on_b_4432:
    case task::bearing_partial_din_4017_1979:
    case task::bearing_partial_din_4017_2006:
      w.check_ratio = ratio(w.resistance, w.char_check_n);
      break;
    case task::bearing_ec7_a_on_b_4435:
      // Both resistances are reduced to their component along cos(theta), so that the ratio sets a
      // normal resistance against the normal design force.
      w.resistance *= std::cos(theta);
      w.design_resistance *= std::cos(theta);
      w.check_ratio = ratio(w.resistance / gamma_r, w.design_check_n);
      break;
    // Methods 8 and 9 come here. The partial factor enters the ratio itself, so 1 is the limit
    // against the design load.
    default:
      w.check_ratio = ratio(w.resistance / gamma_r, w.design_check_n);
      break;
  }
  w.base_inclination = alpha;
}

// The friction angle (radians) of the layer that holds the right end of the effective
// base; false after message 1019 or 1020.
bool friction_at_base_end(real& phi) {
  const BlockCheckWork& w = block_check_work;
  const task::LayerLines& lines = task::layer_lines;
  const int32 layers = std::min<int32>(task::soil_layer_table.layer_count, task::max_layers);
  for (int32 i = 1; i <= layers; ++i) {
    const int32 count = std::min(lines.point_count[i], task::max_points);
    int32 j = 2;
    while (j <= count && !(lines.line_x[i][j - 1] <= w.eff_right_x && w.eff_right_x <= lines.line_x[i][j])) ++j;
    if (j > count) {
      core::report_message(message_layer_line_short_of_base);
      stop_run();
      return false;
    }
    const real level = core::interpolate_linear(lines.line_y[i][j - 1], lines.line_y[i][j], lines.line_x[i][j - 1],
                                                lines.line_x[i][j], w.eff_right_x);
    if (!(level > w.eff_right_y)) {
      phi = radians(task::soil_layer_table.layer_parameters[i][4]);
      return true;
    }
  }
  core::report_message(message_no_layer_at_base_end);
  stop_run();
  return false;
}

// Methods 1 to 4 finish with friction over load inclination. Methods 5 to 9 go on and overwrite
// that ratio with driving force over resistance, where smaller is better.
void sliding_check(int32 method, bool bearing_on) {
  BlockCheckWork& w = block_check_work;
  const BlockBasePoints& b = block_base_points;
  const ActivePartialFactors& pf = active_partial_factors;
  auto& s = w.sliding_values;
  real phi_b = 0.0f;
  if (!friction_at_base_end(phi_b)) return;
  const real base_friction = wall_outline.x[base_friction_slot];
  real phi_s = phi_b;
  const bool own_layer = method == task::bearing_partial_on_b_4435 || method == task::bearing_ec7_a_on_b_4435 ||
                         method == task::bearing_ec7_a_on_b_1997;
  // The given base friction angle is in degrees and replaces the layer value only when positive.
  // Methods 4, 7 and 9 keep the friction of the layer.
  if (!own_layer && base_friction > 0.0f) phi_s = radians(base_friction);
  const bool last_case_without_thrust = w.design_check_t == 0.0f && w.case_index == 2 && w.case_index == w.case_count;
  if ((method == task::bearing_partial_din_4017_1979 || method == task::bearing_partial_din_4017_2006 ||
       method == task::bearing_ec7_d_din_1054) &&
      last_case_without_thrust) {
    // Methods 5, 6 and 8 return to the layer friction when the second case is also the last one
    // and has no design tangential force.
    phi_s = phi_b;
  }
  // bearing_check has already made this call with another argument when the bearing check is on,
  // so it is made here only when that check was skipped.
  if (!bearing_on) load_inclination_angle(4);
  const real tan_delta = std::tan(s[sv_load_inclination]);
  // A negative ratio means the load leans the other way, so it is reported as the large value 99.9
  // and not as a failed check.
  const auto safety = [](real r) { return r < 0.0f ? 99.9f : r; };
  s[sv_sliding_ratio] = safety(ratio(std::tan(phi_s), tan_delta));
  if (method == task::bearing_partial_on_b_4435) {
    s[sv_sliding_ratio] = safety(ratio(std::tan(phi_s) / 1.2f / pf.active_bearing_gamma_phi, tan_delta));
    s[sv_second_sliding_ratio] = safety(ratio(std::tan(phi_s) / 1.8f / pf.active_bearing_gamma_phi, tan_delta));
  }
  if (!later_method(method)) return;

  int32 flag = 0;
  ground_level_at(b.base_x1, w.front_ground_level, flag);
  for (int32 i = 3; i <= 6; ++i) w.sliding_forces[i] = 0.0f;
  const real alpha = w.base_inclination;
  const real n = w.char_total_n, t = w.design_total_t, gamma_s = pf.active_bearing_gamma_sliding;
  const real e_h = w.sliding_forces[5], e_v = w.sliding_forces[6];
  const real e_t =
      method == task::bearing_ec7_d_din_1054 ? e_h * std::cos(alpha) : e_h * std::cos(alpha) - e_v * std::sin(alpha);
  s[sv_sliding_resistance] = std::tan(phi_s) * n / gamma_s;
  s[sv_sliding_driving_force] = t;
  s[sv_sliding_ratio] = ratio(t, s[sv_sliding_resistance] + e_t);
  if (method == task::bearing_ec7_a_on_b_4435 || method == task::bearing_ec7_a_on_b_1997) {
    // The second check uses two thirds of the friction angle, not of its tangent: 30 degrees gives
    // tan(20) = 0.364 in place of tan(30) = 0.577.
    s[sv_second_sliding_resistance] = std::tan(2.0f * phi_s / 3.0f) * n / gamma_s;
    s[sv_second_sliding_ratio] = ratio(t, s[sv_second_sliding_resistance] + e_t);
    s[sv_third_sliding_resistance] = std::tan(phi_s) * n / gamma_s;
    s[sv_third_sliding_ratio] = ratio(t, s[sv_third_sliding_resistance] + e_t);
  }
  // For an inclined base, method 8 also checks a plane with vertical and horizontal forces instead
  // of normal and tangential ones. Its strength is averaged along the base line, and the cohesion
  // acts on the horizontal width.
  if (method == task::bearing_ec7_d_din_1054 && alpha > 0.0f) {
    real c_m = 0.0f, phi_m = 0.0f;
    average_layer_value_along_line(b.base_x1, b.base_y1, b.base_x2, b.base_y2, c_m, phi_m);
    const real width = b.base_x2 - b.base_x1;
    s[sv_plane_sliding_resistance] = (std::tan(radians(phi_m)) * w.char_total.v + width * c_m) / gamma_s;
    s[sv_plane_driving_force] = w.design_total.h;
    s[sv_plane_sliding_ratio] = ratio(w.design_total.h, s[sv_plane_sliding_resistance] + e_h);
  }
}

void no_sliding(int32 method) {
  auto& s = block_check_work.sliding_values;
  // Without load inclination sliding cannot govern. The earlier methods show this as a large
  // safety of 100, the later ones as a utilisation of 0.
  s[sv_sliding_ratio] = s[sv_second_sliding_ratio] = 100.0f;
  if (later_method(method)) s[sv_sliding_ratio] = s[sv_second_sliding_ratio] = s[sv_third_sliding_ratio] = 0.0f;
}

void eccentricity_of_check_resultant(int32 method) {
  BlockCheckWork& w = block_check_work;
  const BlockBasePoints& b = block_base_points;
  const real width = b.base_x2 - b.base_x1;
  // Half the width lost to the effective base: a base of 3 with an effective width of 2 gives e =
  // 0.5. That equals width / 6, so it still falls in class 1.
  real e = width / 2.0f - (w.eff_right_x - w.eff_left_x) / 2.0f;
  const real middle = (b.base_x1 + b.base_x2) / 2.0f;
  const real x = method >= task::bearing_ec7_a_on_b_4435 ? w.char_check.x : w.design_check.x;
  // The sign shows the side: negative when the resultant lies right of the middle. The class uses
  // the magnitude only.
  if (x > middle) e = -e;
  const real a = std::fabs(e);
  w.sliding_values[sv_eccentricity_class] = a <= width / 6.0f ? 1.0f : (a <= width / 3.0f ? 2.0f : 3.0f);
  w.eccentricity = e;
}

// Both moments are taken about the first base point. The ratio is destabilising over stabilising,
// so values below 1 mean that the stabilising moment prevails.
void overturning_moments() {
  BlockCheckWork& w = block_check_work;
  const BlockBasePoints& b = block_base_points;
  auto& s = w.sliding_values;
  s[sv_stabilising_moment] = w.char_check.v * (w.char_check.x - b.base_x1);
  s[sv_destabilising_moment] = w.char_check.h * (w.char_check.y - b.base_y1);
  s[sv_moment_ratio] = ratio(s[sv_destabilising_moment], s[sv_stabilising_moment]);
}

}  // namespace

// Samples the midpoints of 100 equal pieces and averages cohesion and friction angle, the angle in
// degrees and not as a tangent. A line without length or a table without layers gives zero for
// both.
void average_layer_value_along_line(real x1, real y1, real x2, real y2, real& c_avg, real& phi_avg) {
  c_avg = phi_avg = 0.0f;
  const real length = std::hypot(x2 - x1, y2 - y1);
  if (!(length > 0.0f)) return;
  const int32 layers = std::min<int32>(task::soil_layer_table.layer_count, task::max_layers);
  if (layers < 1) return;
  const real piece = length / 100.0f;
  real c_sum = 0.0f, phi_sum = 0.0f;
  for (int32 k = 0; k < 100; ++k) {
    const real f = (static_cast<real>(k) + 0.5f) / 100.0f;
    int32 layer = 0, flag = 0;
    layer_at_point(x1 + f * (x2 - x1), y1 + f * (y2 - y1), layer, flag);
    if (flag == 1) continue;                                       // above the ground: no soil
    if (flag == 2 || layer < 1 || layer > layers) layer = layers;  // below the last boundary: the last layer
    c_sum += piece * task::soil_layer_table.layer_parameters[layer][3];
    phi_sum += piece * task::soil_layer_table.layer_parameters[layer][4];
  }
  // Pieces above the ground add nothing but still count in the length. A line with half its length
  // in the air and 30 degrees in the other half averages 15.
  c_avg = c_sum / length;
  phi_avg = phi_sum / length;
}

// Runs the checks in dependent order: bearing, sliding, base check, eccentricity. Every exit after
// the strength has been replaced must go through finish, or the next evaluation would reduce it a
// second time.
void bearing_resistance() {
  BlockCheckWork& w = block_check_work;
  const int32 method = bearing_method();
  const bool bearing_on = task::option_switches[task::switch_bearing_check] != task::toggle_off;
  w.resistance_pressure = 0.0f;
  // Methods 4 and 7 work with the design strength; the characteristic values are put
  // back as they were, also after an error.
  const bool design_strength = method == task::bearing_partial_on_b_4435 || method == task::bearing_ec7_a_on_b_4435;
  const real phi_k = w.mean_phi, c_k = w.mean_c;
  if (design_strength) {
    const ActivePartialFactors& pf = active_partial_factors;
    // The factor divides the tangent, not the angle: 30 degrees with a factor of 1.25 gives
    // atan(0.577 / 1.25), about 24.8 degrees.
    w.mean_phi = std::atan(std::tan(phi_k) / pf.active_bearing_gamma_phi);
    w.mean_c = c_k / pf.active_bearing_gamma_c;
  }
  const auto finish = [&] {
    if (design_strength) {
      w.mean_phi = phi_k;
      w.mean_c = c_k;
    }
  };
  if (bearing_on) {
    bearing_check(method);
    if (failed()) return finish();
  }
  if (w.load_inclination != 0.0f) {
    sliding_check(method, bearing_on);
    if (failed()) return finish();
  } else {
    no_sliding(method);
  }
  if (later_method(method)) block_base_resultants.permanent_resultant_work.x = w.char_check.x;
  if (bearing_on) {
    // Runs before finish, so for methods 4 and 7 the work data still hold the design strength
    // during this call.
    check_block_base();
    if (failed()) return finish();
  }
  eccentricity_of_check_resultant(method);
  // The moments are formed only when the second base point lies higher than the first. Otherwise
  // their slots are not written here.
  if (method == task::bearing_ec7_d_din_1054 && block_base_points.base_y2 > block_base_points.base_y1) {
    overturning_moments();
  }
  finish();
}

}  // namespace calc
