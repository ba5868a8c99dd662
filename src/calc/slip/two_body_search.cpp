// The search with two sliding bodies: the nailed body in front of a vertical interface
// and a second wedge behind it on a plane rising to the ground surface, with the
// strength of the soil scaled by the Fellenius rule, and the routines of the second body.
#include <algorithm>
#include <cmath>

#include "calc/block/block_check_work_data.h"
#include "calc/block/sliding_body.h"
#include "calc/calc.h"
#include "calc/earth/earth_pressure.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/levels.h"
#include "calc/geometry/wall_outline.h"
#include "calc/slip/polygon_search_pass.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "kit/gino_graphics.h"
#include "task/task.h"
#include "task/task_data.h"

namespace calc {

namespace {

// Compared with the variable_loads option; a match sets the variable load factor to zero in the
// equilibrium.
constexpr int32 toggle_off = 2;
constexpr int32 fellenius_rule = 2;
constexpr real one_degree = core::pi / 180.0f;
constexpr real flattest_second_plane = 45.0f * one_degree;
// A required force below this gives up the whole kink, not just the current plane. Values from
// here up to zero still count and end as "no force needed".
constexpr real negative_force_limit = -0.05f;
constexpr int32 most_strength_steps = 200;
constexpr int32 most_wedge_passes = 200;
// Points of a ground line closer than this share an abscissa (m).
constexpr real corner_shift = 0.0001f;

bool failed() { return core::program_state.run_status > 0; }

}  // namespace

// The steepest second plane, 90 - 15 = 75 degrees. The search starts one degree below it, at 74.
real second_body_angle_limits() { return core::pi * 0.5f - core::pi / 180.0f * 15.0f; }

// Finds where the plane rising from B at omega2 meets the ground. The crossing is sought on the
// ground points at or beyond the wall head's abscissa. On failure failed_exit stays 1 and x_f, y_f
// keep the caller's values, so the flag must be read first.
void second_plane_ground_exit(real x_b, real y_b, real omega2, real& x_f, real& y_f, int32& failed_exit) {
  const task::LayerLines& lines = task::layer_lines;
  task::PointCoords xs{}, ys{};
  int32 n = 0;
  for (int32 j = 1; j <= std::clamp<int32>(lines.point_count[0], 0, task::max_points); ++j) {
    if (lines.line_x[0][j] < task::current_wall_section.head_x) continue;
    // The copy keeps the one-based indexing of the layer lines; n counts the kept points, and
    // fewer than two give no segment to cross.
    ++n;
    xs[n] = lines.line_x[0][j];
    ys[n] = lines.line_y[0][j];
  }
  failed_exit = 1;
  if (n < 2) return;
  int32 from = 1;
  int32 to = n;
  real x = 0.0f, y = 0.0f;
  int32 flag = no_crossing;
  const std::span<const real> px = points_from_one(xs).first(static_cast<std::size_t>(n));
  const std::span<const real> py = points_from_one(ys).first(static_cast<std::size_t>(n));
  intersect_line_polyline(x_b, y_b, std::tan(omega2), from, to, px, py, x, y, flag);
  if (flag != crossing_found) return;
  x_f = x;
  y_f = y;
  failed_exit = 0;
}

void surface_loads_between_x(real x1, real x2, real& x_g, real& y_g, real& g, real& x_q, real& y_q, real& q) {
  BodyForce permanent{}, variable{};
  surface_loads_in_range(x1, x2, permanent, variable);
  x_g = permanent.x;
  y_g = permanent.y;
  g = permanent.magnitude;
  x_q = variable.x;
  y_q = variable.y;
  q = variable.magnitude;
}

// Weighs the wedge B-E-F as a fan of triangles with B as the common corner, walking the ground
// points strictly between E and F. The last triangle is passed with B-F as its first two points
// and is the one asked for the friction and cohesion of plane B-F. On a failed run it returns
// early with a partial w2, so callers must check the run status before using the results.
void soil_weight_between_x(real x_b, real y_b, real x_e, real y_e, real x_f, real y_f, real& x_c, real& w2,
                           real& phi_bf, real& c_bf, WeighingUse use) {
  BlockCheckWork& work = block_check_work;
  // These sums live in shared work data and feed the centroid below; without the reset the weights
  // of an earlier wedge would shift x_c.
  work.weight_sum = 0.0f;
  work.weight_moment_sum = 0.0f;
  w2 = 0.0f;
  phi_bf = 0.0f;
  c_bf = 0.0f;
  const task::LayerLines& lines = task::layer_lines;
  real cx = x_e, cy = y_e;
  real part = 0.0f;
  for (int32 j = 1; j <= std::clamp<int32>(lines.point_count[0], 0, task::max_points); ++j) {
    const real xj = lines.line_x[0][j];
    // Strict on both sides: E and F are corners already, and repeating them would add triangles of
    // no area.
    if (!(x_e < xj && xj < x_f)) continue;
    weigh_triangle(cx, cy, xj, lines.line_y[0][j], x_b, y_b, part, nullptr, nullptr, use);
    if (failed()) return;
    w2 += part;
    cx = xj;
    cy = lines.line_y[0][j];
  }
  // Only this local copy of B is shifted, so that the closing triangle has no side that is exactly
  // vertical or horizontal between B and the last ground point.
  real bx = x_b, by = y_b;
  if (bx == cx) bx += corner_shift;
  if (by == cy) by += corner_shift;
  weigh_triangle(bx, by, x_f, y_f, cx, cy, part, &phi_bf, &c_bf, use);
  if (failed()) return;
  w2 += part;
  // A wedge without weight leaves x_c as the caller set it.
  if (work.weight_sum > 0.0f) x_c = work.weight_moment_sum / work.weight_sum;

  add_earlier_facings(x_e, x_f, w2, x_c);
}

// Horizontal water force on the wedge and its level. The crossing of plane B-F with the water line
// serves only as a gate: without one, or with one below B, the result stays u2 = 0 at the level of
// B. The force itself is summed along the two boundaries of the wedge. A failed pressure
// calculation also leaves these defaults.
void water_line_crossing(real x_e, real y_e, real x_b, real y_b, real x_f, real y_f, real& y_u, real& u2) {
  y_u = y_b;
  u2 = 0.0f;
  const task::GroundwaterWorkLines& g = task::groundwater_work_lines;
  const int32 n = std::clamp<int32>(g.point_count[1], 0, task::max_points);
  if (n < 2) return;
  int32 from = 1;
  int32 to = n;
  real x = 0.0f, y = 0.0f;
  int32 flag = no_crossing;
  const real slope = x_f == x_b ? vertical_line_slope : (y_f - y_b) / (x_f - x_b);
  intersect_line_polyline(x_b, y_b, slope, from, to, points_from_one(g.x[1]).first(static_cast<std::size_t>(n)),
                          points_from_one(g.y[1]).first(static_cast<std::size_t>(n)), x, y, flag);
  if (flag != crossing_found || y < y_b) return;
  WaterForce sum{};
  // The inclined plane F-B is taken in short pieces so that dry stretches drop out and wet ones
  // still count; the vertical interface B-E follows as one piece.
  if (!add_water_force_in_pieces(x_f, y_f, x_b, y_b, sum)) return;
  if (!add_water_force(x_b, y_b, x_e, y_e, sum)) return;
  u2 = sum.h;
  if (sum.any) y_u = sum.y;
}

// Solves the wedge B-E-F first for the interface force p, then the front body A-B-E, which p
// pushes. Each force is found with characteristic and with design values, and again without
// variable loads for the permanent part. l is input and output: under the Fellenius rule the
// reduced cohesions of the wedge are written back to it.
void two_body_equilibrium(int32 stage, real theta_m, TwoBodyLoads& l, real strength_factor, TwoBodyResult& out) {
  out = {};
  load_polygon_factors(stage, 2);
  ActivePartialFactors& f = active_partial_factors;
  if (task::slip_surface_options.variable_loads == toggle_off) f.active_polygon_gamma_q = 0.0f;
  const double gg = f.active_polygon_gamma_g, gq = f.active_polygon_gamma_q, fw = f.active_polygon_gamma_water;
  const double inv_phi = f.active_polygon_inv_gamma_phi, inv_c = f.active_polygon_inv_gamma_c;
  const double ff = strength_factor;
  const bool fellenius = task::slip_surface_options.safety_rule == fellenius_rule;
  // The strength factor scales the tangent, not the angle: 30 degrees at ff = 0.8 becomes atan(0.8
  // * 0.577) = 24.8 degrees.
  auto scaled = [&](double phi) { return std::atan(ff * std::tan(phi)); };
  auto design = [&](double phi) { return std::atan(ff * inv_phi * std::tan(phi)); };
  const double ab_f = scaled(l.phi_ab), ab_d = design(l.phi_ab);
  const double be_f = scaled(l.phi_be), be_d = design(l.phi_be);
  const double bf_f = scaled(l.phi_bf), bf_d = design(l.phi_bf);
  const double be = l.phi_be;
  const double om = l.omega2, alpha = l.alpha, theta = theta_m;
  const double s = task::current_wall_section.horizontal_spacing;
  const double c_bf_in = l.c_bf, c_be_in = l.c_be;

  // The wedge B-E-F.
  double y_bf = l.c_bf, y_be = l.c_be;
  double n_bf = 0.0, n_bf_d = 0.0, p = 0.0, p_g = 0.0, p_d = 0.0, p_g_d = 0.0;
  // Cohesion must not pull the wedge: while the design reaction on B-F or the design interface
  // force is negative, both cohesions are lowered and the wedge is solved again.
  for (int32 count = 1;; ++count) {
    const double yd_bf = y_bf * ff * inv_c, yd_be = y_be * ff * inv_c;
    const double den = std::cos(om - bf_f - be_f), den_d = std::cos(om - bf_d - be_d);
    // The lambdas read y_bf and y_be by reference, so calls after a reduction see the lowered
    // cohesions. The variable load is an argument so that 0 gives the permanent part.
    auto n_char = [&](double q2) {
      return (std::cos(be_f) * (l.w2 + l.g2 + q2 - y_bf * std::sin(om) - y_be) -
              std::sin(be_f) * (l.u2 - y_bf * std::cos(om))) /
             den;
    };
    auto n_des = [&](double q2) {
      return (std::cos(be_d) * (gg * l.w2 + gg * l.g2 + gq * q2 - yd_bf * std::sin(om) - yd_be) -
              std::sin(be_d) * (fw * l.u2 - yd_bf * std::cos(om))) /
             den_d;
    };
    n_bf = n_char(l.q2);
    n_bf_d = n_des(l.q2);
    if (n_bf_d < 0.0) {
      y_bf = y_bf * std::sin(om) / 1.01;
      y_be = y_be / 1.01;
      // The test on y_bf needs no pass limit, since every reduction divides it by at least 1.01.
      // y_be shrinks by just that much: 200 passes leave about 14 %, so a start above roughly 0.73
      // would end by the limit.
      if (y_bf > 0.1 || (y_be > 0.1 && count < most_wedge_passes)) continue;
    }
    p = (l.u2 - y_bf * std::cos(om) + n_bf * std::sin(om - bf_f)) / std::cos(be_f);
    p_g = (l.u2 - y_bf * std::cos(om) + n_char(0.0) * std::sin(om - bf_f)) / std::cos(be_f);
    const double ydb = y_bf * ff * inv_c;
    p_d = (fw * l.u2 - ydb * std::cos(om) + n_bf_d * std::sin(om - bf_d)) / std::cos(be_d);
    p_g_d = (fw * l.u2 - ydb * std::cos(om) + n_des(0.0) * std::sin(om - bf_d)) / std::cos(be_d);
    // A small negative force down to -0.01 is accepted, which keeps rounding from causing further
    // passes.
    if (p_d < -0.01 && count < most_wedge_passes) {
      y_be = y_be / 1.01;
      y_bf = y_bf * std::sin(om) / 1.01;
      continue;
    }
    break;
  }
  // The next strength step of the caller then starts from the cohesions already lowered here. With
  // another rule the loads keep their input values.
  if (fellenius) {
    l.c_bf = static_cast<real>(y_bf);
    l.c_be = static_cast<real>(y_be);
  } else {
    l.c_bf = static_cast<real>(c_bf_in);
    l.c_be = static_cast<real>(c_be_in);
  }

  // The nailed body A-B-E, pushed by the interface force.
  const double yd_be = y_be * ff * inv_c;
  const double drive = (yd_be + gg * l.w1 + gg * l.g1 + gq * l.q1) * std::sin(alpha) + p_d * std::cos(alpha - be_d) +
                       fw * l.u1 * std::cos(alpha);
  const double st = std::sin(theta), ct = std::cos(theta);
  double y_ab = l.c_ab;
  double y_used = y_ab;
  // The interface force, variable load and cohesion are arguments, so the same balance serves the
  // full and the permanent case.
  auto n_ab_char = [&](double pp, double q1, double y) {
    return (st * (l.u1 + pp * std::cos(be) - y * std::cos(alpha)) +
            ct * (l.w1 + l.g1 + q1 + y_be + pp * std::sin(be) - y * std::sin(alpha))) /
           std::cos(theta + alpha - ab_f);
  };
  auto n_ab_des = [&](double pp, double q1, double y) {
    const double yd = y * ff * inv_c;
    return (st * (fw * l.u1 + pp * std::cos(be_d) - yd * std::cos(alpha)) +
            ct * (gg * l.w1 + gg * l.g1 + gq * q1 + yd_be + pp * std::sin(be_d) - yd * std::sin(alpha))) /
           std::cos(theta + alpha - ab_d);
  };
  double n_ab = 0.0, n_ab_d = 0.0;
  // Reduces the cohesion on A-B to what equilibrium needs, so that surplus cohesion does not push
  // the body back. Under the Fellenius rule one pass with the full cohesion is enough, as the
  // strength is scaled instead.
  for (int32 count = 1;; ++count) {
    y_used = y_ab;
    n_ab = n_ab_char(p, l.q1, y_ab);
    n_ab_d = n_ab_des(p_d, l.q1, y_ab);
    if (fellenius) break;
    const double yd_ab = y_ab * ff * inv_c;
    const double y_n = drive - n_ab_d * std::sin(ab_d);
    if (!(yd_ab > y_n)) break;
    // Back from design to characteristic: with inv_c = 0.8 and ff = 1, a cohesion of 20 counts as
    // 16; if 12 is needed, y_ab becomes 12 / 0.8 = 15.
    y_ab = y_n / inv_c / ff;
    if (y_ab < 0.0) {
      y_ab = 0.0;
      break;
    }
    if (!(yd_ab - y_n > 0.01 && count < most_wedge_passes)) break;
  }
  // The row forces use the cohesion that belongs to the last computed n_ab, whereas y_ab may
  // already hold a newer value, which is the one reported.
  const double yd_used = y_used * ff * inv_c;
  const double n_ab_g = n_ab_char(p_g, 0.0, y_used);
  const double n_ab_g_d = n_ab_des(p_g_d, 0.0, y_used);
  // Horizontal balance of the front body. Dividing by cos(theta) turns the horizontal part into a
  // force along the rows, and s scales it to one horizontal spacing.
  out.total =
      static_cast<real>(s * (l.u1 + p * std::cos(be) - y_used * std::cos(alpha) + n_ab * std::sin(alpha - ab_f)) / ct);
  out.total_permanent = static_cast<real>(
      s * (l.u1 + p_g * std::cos(be) - y_used * std::cos(alpha) + n_ab_g * std::sin(alpha - ab_f)) / ct);
  out.required = static_cast<real>(
      s * (fw * l.u1 + p_d * std::cos(be_d) - yd_used * std::cos(alpha) + n_ab_d * std::sin(alpha - ab_d)) / ct);
  out.required_permanent = static_cast<real>(
      s * (fw * l.u1 + p_g_d * std::cos(be_d) - yd_used * std::cos(alpha) + n_ab_g_d * std::sin(alpha - ab_d)) / ct);
  out.y_ab = static_cast<real>(y_ab);
  out.y_bf = static_cast<real>(y_bf);
  out.y_be = static_cast<real>(y_be);
  out.n_ab = static_cast<real>(n_ab);
  out.n_ab_design = static_cast<real>(n_ab_d);
  out.p = static_cast<real>(p);
  out.p_design = static_cast<real>(p_d);
  out.n_bf = static_cast<real>(n_bf);
  out.n_bf_design = static_cast<real>(n_bf_d);
}

namespace {

// The inclination of the ground segment that holds x (the last such one), 0 for none.
real ground_slope_at(real x) {
  const task::LayerLines& lines = task::layer_lines;
  real slope = 0.0f;
  for (int32 k = 2; k <= std::clamp<int32>(lines.point_count[0], 0, task::max_points); ++k) {
    const real x1 = lines.line_x[0][k - 1], x2 = lines.line_x[0][k];
    // Both ends are inclusive, so at a shared point the later segment wins. atan2 also copes with
    // a vertical step, giving plus or minus 90 degrees.
    if (x1 <= x && x <= x2) slope = std::atan2(lines.line_y[0][k] - lines.line_y[0][k - 1], x2 - x1);
  }
  return slope;
}

// Tries the second planes for one position of B: the front body is computed once, then the planes
// are stepped from steep to flat and the governing safety is kept in the pass. In recalculation
// mode the one given plane is evaluated.
KinkStep evaluate_two_body_kink(SearchPass& pass, real x_b, real y_b, real alpha, int32 start_row) {
  const int32 stage = pass.stage;
  const bool search = task::slip_surface_options.slip_surface_mode != 2;
  const bool fellenius = task::slip_surface_options.safety_rule == fellenius_rule;
  PolygonTrialRows& rows = polygon_trial_rows;
  FrontBody body{};
  const BodyOutcome outcome = front_body(pass, x_b, y_b, alpha, start_row, 1, body);
  if (outcome == BodyOutcome::end_search) return KinkStep::end_search;
  if (outcome == BodyOutcome::skip) return KinkStep::go_on;
  const real x_e = body.x_e, y_e = body.y_e;
  const real phi_be = body.phi_be;
  const real omega_top = second_body_angle_limits();
  real beta_g = ground_slope_at(x_e);
  // Keeps the ground a quarter of a degree flatter than the friction angle: friction 30 and ground
  // 35 give 29.75 degrees.
  if (beta_g > phi_be) beta_g = phi_be - core::pi / 720.0f;
  real theta_crit = 0.0f;
  real delta = phi_be;
  critical_wedge_angle(phi_be, delta, beta_g, 0.0f, theta_crit);
  // Example: a critical angle of 60 with friction 30 gives 45 degrees, level with the fixed
  // minimum; a lower plane at 50 degrees then raises the limit to 50, so the second plane is never
  // searched flatter than the first.
  const real lowest = std::max({theta_crit - 0.5f * phi_be, flattest_second_plane, alpha});

  real omega2 = omega_top - one_degree;
  if (!search) {
    const task::RecalculationInput& in = task::recalculation_input;
    const task::LayerLines& lines = task::layer_lines;
    real y_f = 0.0f;
    int32 flag = 0;
    ground_level_at(in.end_x, y_f, flag);
    // Where no ground level is found at the given end, the level of the last ground point stands
    // in.
    if (flag != 0) y_f = lines.line_y[0][std::clamp<int32>(lines.point_count[0], 1, task::max_points)];
    omega2 = std::atan2(y_f - in.kink_y, in.end_x - in.kink_x);
  } else if (omega2 < lowest) {
    return KinkStep::go_on;
  }

  for (;;) {
    real x_f = 0.0f, y_f = 0.0f;
    int32 no_exit = 1;
    second_plane_ground_exit(x_b, y_b, omega2, x_f, y_f, no_exit);
    // Ends the stepping for this kink; flatter planes are not tried after a missing exit.
    if (no_exit != 0) break;
    if (within_earlier_section(y_f)) break;
    if (y_e > y_b) {
      draw_trial_line(pass, x_b, y_b, x_f, y_f);
      gino::flush_graphics();
    }
    real xg = 0.0f, yg = 0.0f, g2 = 0.0f, xq = 0.0f, yq = 0.0f, q2 = 0.0f;
    surface_loads_between_x(x_e, x_f, xg, yg, g2, xq, yq, q2);
    // The trial reads the wedge's weight and strength, not its centroid.
    real x_c2 = 0.0f, w2 = 0.0f, phi_bf = 0.0f, c_bf = 0.0f;
    soil_weight_between_x(x_b, y_b, x_e, y_e, x_f, y_f, x_c2, w2, phi_bf, c_bf, WeighingUse::layer_sums);
    if (failed()) return KinkStep::end_search;
    real y_u2 = 0.0f, u2 = 0.0f;
    water_line_crossing(x_e, y_e, x_b, y_b, x_f, y_f, y_u2, u2);
    if (failed()) return KinkStep::end_search;
    // The trial rows and marks are shared state that the previous plane has changed. Each plane
    // starts again from the front body's rows, then adds those cut by B-F, before the resistance
    // is summed over both.
    rows = body.lower_rows;
    row_forces_current = body.lower_marks;
    nail_forces_along_slip_line(stage, x_b, y_b, x_f, y_f, start_row, omega2, rows);
    real r_d = 0.0f, f_k = 0.0f, theta_m = 0.0f;
    select_polygon_factors(stage, rows, r_d, f_k, theta_m);

    // Filled by position with values of one type, so a swapped pair would compile unnoticed; keep
    // the order of the struct.
    TwoBodyLoads loads{body.weight,
                       body.permanent_load,
                       body.variable_load,
                       body.water,
                       body.c_ab,
                       body.phi_ab,
                       alpha,
                       body.c_be,
                       phi_be,
                       w2,
                       g2,
                       q2,
                       u2,
                       c_bf,
                       phi_bf,
                       omega2};
    real factor = 1.0f;
    real step_down = 0.9f, step_up = 1.1f;
    int32 direction = 0;
    TwoBodyResult eq{};
    PolygonRecord snapshot{};
    // Looks for the strength factor at which the required force equals the resistance r_d. Other
    // rules than Fellenius leave after the first pass with factor 1.
    for (int32 k = 1; k <= most_strength_steps; ++k) {
      // Saved before the call, because the equilibrium may overwrite both in loads and the record
      // needs the values that went in.
      const real c_bf_step = loads.c_bf, c_be_step = loads.c_be;
      two_body_equilibrium(stage, theta_m, loads, factor, eq);
      if (eq.required < negative_force_limit) return KinkStep::go_on;
      // The record is taken at full strength; later steps change only the factor and the required
      // force used for the safety.
      if (k == 1) {
        const TrialValues values{r_d,
                                 eq.required,
                                 eq.required_permanent,
                                 f_k,
                                 eq.total,
                                 eq.total_permanent,
                                 pass.x_a,
                                 pass.y_a,
                                 x_b,
                                 y_b,
                                 x_e,
                                 y_e,
                                 x_f,
                                 y_f,
                                 theta_m,
                                 body.facing,
                                 body.weight,
                                 body.permanent_load,
                                 body.variable_load,
                                 body.water,
                                 body.c_ab,
                                 eq.y_ab,
                                 body.phi_ab,
                                 eq.n_ab,
                                 eq.n_ab_design};
        snapshot = trial_record(values, start_row);
        StageRecord& q = snapshot.values;
        q[sq_second_weight] = w2;
        q[sq_second_permanent_load] = g2;
        q[sq_second_variable_load] = q2;
        q[sq_second_water] = u2;
        q[sq_cohesion_bf] = c_bf_step;
        q[sq_mobilised_bf] = eq.y_bf;
        q[sq_friction_bf] = phi_bf;
        q[sq_cohesion_be] = c_be_step;
        q[sq_mobilised_be] = eq.y_be;
        q[sq_friction_be] = phi_be;
        q[sq_interface_force] = eq.p;
        q[sq_interface_force_design] = eq.p_design;
        q[sq_reaction_bf] = eq.n_bf;
        q[sq_reaction_bf_design] = eq.n_bf_design;
      }
      // Converged within 0.2 % of the resistance, for example 0.2 at r_d = 100.
      if (std::abs(r_d - eq.required) <= r_d / 500.0f || !fellenius) break;
      // Spare resistance lowers the strength, a shortfall raises it. On a change of side only the
      // step is softened and the factor waits one pass: 1 goes to 0.9, a shortfall then makes
      // step_up sqrt(1.1) = 1.049, and the next pass gives 0.944.
      if (eq.required < r_d) {
        if (direction != -1) {
          factor *= step_down;
        } else {
          step_down = std::sqrt(step_down);
        }
        direction = 1;
      } else if (eq.required > r_d) {
        if (direction != 1) {
          factor *= step_up;
        } else {
          step_up = std::sqrt(step_up);
        }
        direction = -1;
      } else {
        break;
      }
    }
    pass.evaluated = true;
    pass.last_required = eq.required;
    if (abort_requested(pass.handle)) return KinkStep::end_search;
    // At convergence r_d / required is near 1 and the safety is the inverse factor: 0.8 gives
    // 1.25. With factor 1 it is the plain ratio of the forces.
    real safety = eq.required > 0.0f ? r_d / eq.required / factor : no_force_needed;
    if (safety > shown_safety_cap) safety = largest_shown_safety;
    take_if_governing(pass, safety, snapshot);
    if (!search) break;
    omega2 -= one_degree;
    if (omega2 < lowest) break;
  }
  return KinkStep::go_on;
}

}  // namespace

// The shared search driver places the kinks and calls the evaluator back; its KinkStep result
// decides whether the search goes on.
void search_slip_two_bodies(int32 start_button, int32 stage) {
  run_polygon_search(start_button, stage, true, evaluate_two_body_kink);
}

}  // namespace calc
