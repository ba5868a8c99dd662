// The failure body of the bearing-capacity check in front of the effective base: the
// active wedge under the base, the logarithmic spiral of the fan and the passive wedge up
// to the exit point on the footing line, with their weights by subdivision, the mean soil
// values of the failure zone (iterated with the friction angle that shapes the body) and
// the mean surcharge beside the footing.
//
// Rounding: an exit circle whose float discriminant falls below 0 is met again relative to A in
// double.
#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/block/bearing_check_call.h"
#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/block/sliding_body.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/levels.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "graphics/graphics.h"
#include "kit/gino_graphics.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr int32 body_colour = 14;
constexpr int32 passive_construction_colour = 15;
constexpr int32 largest_iteration_passes = 200;
constexpr int32 largest_fan_passes = 20;
constexpr int32 ground_check_repeats = 25;
constexpr int32 surcharge_strips = 20;
constexpr int32 passive_check_steps = 20;
constexpr real spiral_step = core::pi / 18.0f;
constexpr real one_degree = core::pi / 180.0f;
constexpr real deviation_limit_degrees = 5.0f;
constexpr real passive_rise_tolerance = 0.005f;
constexpr real ground_offset = 0.005f;

bool failed() { return core::program_state.run_status > 0; }
int32 method() { return task::option_switches[task::switch_bearing_method]; }
int32 layer_count() { return std::clamp<int32>(task::soil_layer_table.layer_count, 0, task::max_layers); }
real layer_value(int32 l, int32 column) { return task::soil_layer_table.layer_parameters[l][column]; }
real degrees(real radians) { return radians * 180.0f / core::pi; }
real radians(real degrees_value) { return degrees_value * core::pi / 180.0f; }

// Methods whose body is of the Prandtl type with the wedge angle of an inclined load.
bool prandtl_fan(int32 m) { return m == 1 || m == 2 || m == 5; }

void fail_with(int32 message) {
  core::report_message(message);
  core::program_state.run_status = 1;
}

// The bearing check is switched off for the rest of the run, then the run fails.
void fail_and_switch_off(int32 message) {
  core::report_message(message);
  task::option_switches[task::switch_bearing_check] = task::toggle_off;
  core::program_state.run_status = 1;
}

// The level of line 0 at x on its first segment that spans x; false when none does.
bool ground_level(real x, real& level) {
  const task::LayerLines& l = task::layer_lines;
  return polyline_level_at(l.point_count[0], l.line_x[0], l.line_y[0], x, level);
}

real line_level(real x1, real y1, real x2, real y2, real x) {
  if (x2 == x1) return y2;
  return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

// One pass of the body: every step in order; a positive status ends the pass. With
// `clear_passive_warning` a warning of the passive wedge does not outlast the pass.
void build_body_pass(bool clear_passive_warning) {
  real t1 = 0.0f, t2 = 0.0f, t3 = 0.0f;
  check_block_base();
  if (failed()) return;
  load_inclination_angle(2);
  if (failed()) return;
  failure_wedge_angle();
  if (failed()) return;
  build_failure_active_wedge(t1, t2, t3);
  if (failed()) return;
  build_log_spiral(t1, t2, t3);
  if (failed()) return;
  int32& status = core::program_state.run_status;
  const int32 before = status;
  add_passive_wedge();
  if (failed()) return;
  if (clear_passive_warning) status = before;
  surcharge_beside_footing();
  if (failed()) return;
  average_failure_zone_soil();
}

}  // namespace

void failure_wedge_angle() {
  BlockCheckWork& w = block_check_work;
  const double phi = w.mean_phi;
  const double d = w.load_inclination_c;
  real theta = 0.0f;
  if (phi == 0.0) {
    theta = core::pi / 4.0f;
  } else if (d > phi) {
    fail_with(message_inclination_above_friction);
    return;
  } else {
    const double cd = std::cos(d), cp = std::cos(phi), sd = std::sin(d), sp = std::sin(phi);
    // A load inclined against the base by more than phi has no real root: the limit 0.
    const double s = std::sqrt(std::max(0.0, cd * cd - cp * cp));
    theta = static_cast<real>(std::atan((cd * s + cd * cd - cp * cp) / (sp * cp + sd * cd + sd * s)));
    if (std::abs(theta) < 0.01f) theta = 1.0f;
  }
  w.failure_scratch[1] = theta;
}

void build_failure_active_wedge(real& theta1, real& theta2, real& theta3) {
  BlockCheckWork& w = block_check_work;
  const int32 m = method();
  const real phi = w.mean_phi, alpha = w.base_inclination, beta = w.ground_slope, delta = w.load_inclination;
  const real ax = w.eff_left_x, ay = w.eff_left_y, bx = w.eff_right_x, by = w.eff_right_y;
  real cx = 0.0f, cy = 0.0f;
  if (m == task::bearing_global_on_b_4432 || m == task::bearing_global_din_4017) {
    const real theta = w.failure_scratch[1];
    const real ta = std::tan(-(core::pi / 2.0f + phi - theta + alpha));
    const real tb = std::tan(theta - alpha);
    if (ta - tb == 0.0f) {
      fail_with(message_wedge_sides_parallel);
      return;
    }
    cx = (ax * ta - bx * tb + by - ay) / (ta - tb);
    cy = ta * (cx - ax) + ay;
  } else {
    theta1 = core::pi / 4.0f - phi / 2.0f;
    theta2 = theta3 = core::pi / 4.0f + phi / 2.0f;
    real side = w.eff_width / (2.0f * std::cos(core::pi / 4.0f + phi / 2.0f));
    if (!(phi == 0.0f || (beta == 0.0f && delta == 0.0f && alpha == 0.0f))) {
      if (beta > phi) {
        fail_and_switch_off(message_slope_above_friction);
        return;
      }
      // Both arguments of asin are kept inside its domain.
      const real e1 = std::asin(std::clamp(-std::sin(beta) / std::sin(phi), -1.0f, 1.0f));
      if (delta > phi) {
        fail_and_switch_off(message_load_inclination_above_friction);
        return;
      }
      const real e2 = std::asin(std::clamp(-std::sin(delta) / std::sin(phi), -1.0f, 1.0f));
      theta1 = core::pi / 4.0f - phi / 2.0f - (e1 + beta) / 2.0f;
      theta2 = core::pi / 4.0f + phi / 2.0f - (e2 - delta) / 2.0f;
      theta3 = core::pi / 4.0f + phi / 2.0f + (e2 - delta) / 2.0f;
      side = w.eff_width * std::sin(theta3) / (std::cos(alpha) * std::sin(theta2 + theta3));
    }
    cx = ax + side * std::cos(alpha + theta2);
    cy = ay - side * std::sin(alpha + theta2);
  }
  w.failure_scratch[2] = cx;
  w.failure_scratch[3] = cy;
  // The tip must lie inside the cross-section's box (not the picture's window, so that
  // no result depends on the output device).
  real x_min = 0.0f, x_max = 0.0f, y_min = 0.0f, y_max = 0.0f;
  bearing_picture_extents(-2, x_min, x_max, y_min, y_max);
  if (cx <= x_min || cy <= y_min) {
    fail_with(message_wedge_tip_outside);
    return;
  }
  for (int32 l = 1; l <= task::max_layers; ++l) {
    w.dry_area_sums[l] = 0.0f;
    w.submerged_area_sums[l] = 0.0f;
    w.layer_length_sums[l] = 0.0f;
    w.failure_line_normal_sums[l] = 0.0f;
  }
  set_body_triangle(bx, by, cx, cy, ax, ay);
  triangle_soil_weight();
  if (failed()) return;
  draw_bearing_surface_line(body_colour, body_colour);
  gino::flush_graphics();
}

void build_log_spiral(real theta1, real theta2, real /*theta3*/) {
  BlockCheckWork& w = block_check_work;
  const int32 m = method();
  const real phi = w.mean_phi, alpha = w.base_inclination;
  const real tan_phi = std::tan(phi);
  const real ax = w.eff_left_x, ay = w.eff_left_y;
  const real cx = w.failure_scratch[2], cy = w.failure_scratch[3];
  const real theta = w.failure_scratch[1];
  const real r0 = std::hypot(ax - cx, ay - cy);
  const int32 n_footing = std::clamp<int32>(w.footing_line_count, 0, surface_line_points);
  const task::LayerLines& lines = task::layer_lines;
  const int32 ground_points = std::clamp<int32>(lines.point_count[0], 0, task::max_points);
  const int32 phase = w.phase_index;
  int32 passes = 0;
  real omega_prev = core::pi / 2.0f;
  real omega = 0.0f;
  real length = 0.0f;
  real ex = w.failure_extent[2], ey = w.failure_extent[3];
  for (;;) {
    if (prandtl_fan(m)) {
      length = 2.0f * r0 * std::exp(omega_prev * tan_phi) * std::cos(core::pi / 4.0f - phi / 2.0f);
    } else {
      omega = core::pi - alpha - w.ground_slope - theta1 - theta2;
      length = r0 * std::pow(2.718282f, omega * tan_phi) * std::cos(phi) / std::cos(theta1 + phi);
    }
    ++passes;

    // The exit point: the circle of radius l_E about A on the footing line.
    bool found = false;
    bool beyond_last = false;
    for (int32 j = 2; j <= n_footing && !found; ++j) {
      const real x0 = w.footing_line_x[j - 1], x1 = w.footing_line_x[j];
      if (x1 == x0) continue;
      const real y0 = w.footing_line_y[j - 1];
      const real s = (w.footing_line_y[j] - y0) / (x1 - x0);
      const real c = y0 - ay - s * x0;
      const real h = (s * c - ax) / (s * s + 1.0f);
      const real t = (c * c + ax * ax - length * length) / (s * s + 1.0f);
      const real disc = h * h - t;
      real root1 = 0.0f, root2 = 0.0f;
      if (disc >= 0.0f) {
        root1 = -h + std::sqrt(disc);
        root2 = -h - std::sqrt(disc);
      } else {
        // h * h - t cancels A.x squared, rounded to 1.2e-4 m2 some 35 m out: a circle that
        // just reaches the segment, such as one of no radius about A at the segment's end,
        // missed it or not as the task lay. Such a circle is met again relative to A, the
        // line's level at A.x taken from the segment's end point, in double.
        const double sd = s, q = 1.0 + sd * sd;
        const double c_a = w.footing_line_y[j] + sd * (static_cast<double>(ax) - x1) - ay;
        const double reach = static_cast<double>(length) * length * q - c_a * c_a;
        if (reach < 0.0) continue;
        root1 = static_cast<real>(ax + (-sd * c_a + std::sqrt(reach)) / q);
        root2 = static_cast<real>(ax + (-sd * c_a - std::sqrt(reach)) / q);
      }
      const real last_x = w.footing_line_x[n_footing];
      beyond_last = root1 >= last_x && root2 >= last_x;
      real root = 0.0f;
      if (x0 <= root1 && root1 <= x1) {
        root = root1;
      } else if (x0 <= root2 && root2 <= x1) {
        root = root2;
      } else {
        continue;
      }
      ex = root;
      ey = s * (ex - x0) + y0;
      found = true;
    }
    if (!found) {
      if (m == task::bearing_ec7_a_on_b_1997 && n_footing >= 2 && ex == core::undefined_value) {
        // Method 9 keeps an earlier exit point; before the first one the circle reaches
        // past the air-side end of the terrain entered.
        fail_with(message_exit_beyond_footing_line);
        return;
      }
      if (m == task::bearing_ec7_a_on_b_1997 && n_footing >= 2) {
        const real x0 = w.footing_line_x[n_footing - 1], x1 = w.footing_line_x[n_footing];
        const real y0 = w.footing_line_y[n_footing - 1];
        ey = x1 != x0 ? (w.footing_line_y[n_footing] - y0) / (x1 - x0) * (ex - x0) + y0 : w.footing_line_y[n_footing];
      } else if (beyond_last) {
        fail_and_switch_off(message_exit_beyond_footing_line);
        return;
      } else if (phase == 4) {
        core::report_message(message_no_exit_in_terrain_phase);
        // The body of this evaluation is not complete: no failure line is left for the
        // passive wedge, which then ends the evaluation.
        w.failure_line_count = 0;
        return;
      } else {
        core::report_message_with_real(message_no_exit_point, length);
        task::option_switches[task::switch_bearing_check] = task::toggle_off;
        core::program_state.run_status = 1;
        return;
      }
    }

    // The line E-A must not cut the ground between E and A (actual terrain only).
    for (int32 repeat = 0; repeat < ground_check_repeats && ground_points >= 2; ++repeat) {
      if (!(ax > ex)) break;
      const real slope = (ay - ey) / (ax - ex);
      int32 first_right = ground_points;
      for (int32 j = 1; j <= ground_points; ++j) {
        if (lines.line_x[0][j] > ax) {
          first_right = j;
          break;
        }
      }
      int32 from = first_right, to = 1, flag = 0;
      real xs = 0.0f, ys = 0.0f;
      const auto px = points_from_one(lines.line_x[0]);
      const auto py = points_from_one(lines.line_y[0]);
      intersect_line_polyline(ax, ay, slope, from, to, px, py, xs, ys, flag);
      if (flag == crossing_found && xs > ax) {
        const int32 left = std::min(from, to);
        flag = 0;
        if (left > 1) {
          from = left;
          to = 1;
          intersect_line_polyline(ax, ay, slope, from, to, px, py, xs, ys, flag);
        }
      }
      if (flag != crossing_found || !(xs > ex + 0.001f) || !(phase == 3 || phase == 4)) break;
      const int32 p = std::min(from, to);
      const real p_x = lines.line_x[0][p], p_y = lines.line_y[0][p];
      if (!(std::abs(p_x - ax) > 0.001f)) break;
      w.ground_slope = std::atan((ay - p_y - ground_offset) / (ax - p_x));
      ey = line_level(p_x, p_y - ground_offset, ax, ay, ex);
    }

    w.ground_slope = ax != ex ? std::atan((ay - ey) / (ax - ex)) : 0.0f;
    if ((m == 4 || m == 6 || m == 7 || m == 8) && w.surface_break_flag == 1) {
      w.ground_slope = w.surface_break_value;
      ex = ax - length * std::cos(w.ground_slope);
      ey = ay - length * std::sin(w.ground_slope);
    }
    if (m == task::bearing_global_pregl && w.ground_slope > radians(35.0f)) {
      fail_and_switch_off(message_slope_too_steep_for_method);
      return;
    }
    if (w.ground_slope < 0.0f) {
      ex = ax - length;
      ey = ay;
      w.ground_slope = 0.0f;
    }
    const real beta = w.ground_slope;
    if (prandtl_fan(m)) {
      omega = core::pi / 4.0f - phi / 2.0f + theta - alpha - beta;
    } else {
      omega = core::pi - alpha - beta - theta1 - theta2;
    }
    if (passes > largest_fan_passes) {
      fail_and_switch_off(message_fan_angle_unsettled);
      return;
    }
    if (std::abs(omega_prev - omega) > one_degree) {
      omega_prev = omega;
      continue;
    }
    if (omega_prev < 0.0f) {
      fail_and_switch_off(message_fan_angle_negative);
      return;
    }
    break;
  }
  w.failure_extent[1] = length;
  w.failure_extent[2] = ex;
  w.failure_extent[3] = ey;
  w.failure_scratch[4] = omega;

  // The spiral r = r0 e^(t tan phi) about A from the ray A-C through omega, below A.
  const real psi0 = prandtl_fan(m) ? core::pi / 2.0f + alpha + phi - theta : alpha + theta2;
  int32 n = 1;
  w.failure_line_x[1] = cx;
  w.failure_line_y[1] = cy;
  w.failure_line_count = 1;
  real t = 0.0f;
  while (t != omega) {
    t += spiral_step;
    if (t > omega - 1e-4f) t = omega;
    const real r = r0 * std::exp(t * tan_phi);
    real a = -(psi0 + t);
    const int32 whole = static_cast<int32>(std::abs(degrees(a)));
    if (whole == 90 || whole == 270) a -= one_degree;
    const real tau = -std::abs(std::tan(a));
    real cos_part = 1.0f / std::sqrt(tau * tau + 1.0f);
    if (a < -core::pi / 2.0f) cos_part = -cos_part;
    const real sin_part = tau / std::sqrt(tau * tau + 1.0f);
    ++n;
    if (n > failure_line_points) {
      fail_with(message_failure_line_too_long);
      return;
    }
    w.failure_line_x[n] = ax + r * cos_part;
    w.failure_line_y[n] = ay + r * sin_part;
    w.failure_line_count = n;
    if (w.failure_line_x[n] != w.failure_line_x[n - 1]) {
      set_body_triangle(w.failure_line_x[n - 1], w.failure_line_y[n - 1], w.failure_line_x[n], w.failure_line_y[n], ax,
                        ay);
      triangle_soil_weight();
      if (failed()) return;
    }
  }
  w.failure_line_count = n;
  draw_bearing_failure_line(body_colour);
  gino::flush_graphics();
}

void add_passive_wedge() {
  BlockCheckWork& w = block_check_work;
  const int32 n = std::min(w.failure_line_count, failure_line_points);
  if (n <= 0) {
    core::program_state.run_status = 1;
    return;
  }
  const real dx = w.failure_line_x[n], dy = w.failure_line_y[n];
  const real ex = w.failure_extent[2], ey = w.failure_extent[3];
  const real ax = w.eff_left_x, ay = w.eff_left_y;
  set_body_triangle(dx, dy, ex, ey, ax, ay);
  graphics::plot_move_to(dx, dy);
  graphics::plot_line_to(ex, ey, passive_construction_colour);
  graphics::plot_line_to(ax, ay, passive_construction_colour);
  graphics::plot_line_to(dx, dy, passive_construction_colour);
  gino::flush_graphics();
  // The side E-A must not rise above the ground.
  real ground = line_level(ex, ey, ax, ay, ex);
  for (int32 k = 1; k <= passive_check_steps; ++k) {
    const real x = ex + k * (ax - ex) / passive_check_steps;
    real level = ground;
    if (ground_level(x, level)) ground = level;
    if (line_level(ex, ey, ax, ay, x) > ground + passive_rise_tolerance) {
      if (method() == task::bearing_ec7_a_on_b_1997) core::program_state.run_status = -1;
      return;
    }
  }
  triangle_soil_weight();
  if (failed()) return;
  draw_bearing_closing_line(body_colour);
  gino::flush_graphics();
  failure_body_depth();
  w.failure_depth = std::max(w.failure_depth, ay - ey);
}

void surcharge_beside_footing() {
  BlockCheckWork& w = block_check_work;
  const BlockBasePoints& b = block_base_points;
  const int32 m = method();
  const real kx = b.base_x1, ky = b.base_y1;
  const real ex = w.failure_extent[2], ey = w.failure_extent[3];
  const real ax = w.eff_left_x, ay = w.eff_left_y;
  layer_boundary_slopes();
  real ground = 0.0f;
  int32 flag = 0;
  ground_level_at(ex, ground, flag);
  if (flag != 0) {
    fail_with(message_exit_beyond_footing_line);
    return;
  }
  w.failure_extent[4] = 0.0f;
  w.failure_extent[5] = 0.0f;
  w.soil_surcharge = 0.0f;
  // An exit point straight below the corner leaves no strip beside the footing.
  if (kx == ex) return;
  real d_min = ground - ey;
  const real width = (kx - ex) / surcharge_strips;
  const int32 strips =
      std::clamp<int32>(static_cast<int32>((kx - (ex + width / 2.0f) + width) / width), 0, surcharge_strips + 1);
  auto middle = [&](int32 i) { return ex + width / 2.0f + i * width; };
  for (int32 i = 0; i < strips; ++i) {
    const real x = middle(i);
    real level = ground;
    ground_level_at(x, level, flag);
    d_min = std::min(d_min, level - line_level(ex, ey, kx, ky, x));
  }
  d_min = std::max(d_min, 0.0f);

  const task::LayerLines& lines = task::layer_lines;
  const task::GroundwaterWorkLines& water = task::groundwater_work_lines;
  const bool water_present = task::option_switches[task::switch_groundwater_present] != task::toggle_off;
  double soil = 0.0, heights = 0.0;
  for (int32 i = 0; i < strips; ++i) {
    const real x = middle(i);
    real level = ground;
    ground_level_at(x, level, flag);
    real y_ref = (w.phase_index <= 2) ? level - d_min : line_level(ex, ey, kx, ky, x);
    if (m == task::bearing_ec7_a_on_b_1997) y_ref = line_level(ex, ey, ax, ay, x);
    // Without a groundwater line (or beyond its ends) the soil is dry.
    real y_w = -std::numeric_limits<real>::infinity();
    if (water_present) {
      real wl = 0.0f;
      if (polyline_level_at(water.point_count[1], water.x[1], water.y[1], x, wl)) y_w = wl;
    }
    real top = 0.0f;
    for (int32 k = 0; k <= layer_count(); ++k) {
      real y_k = 0.0f;
      if (!polyline_level_at(lines.point_count[k], lines.line_x[k], lines.line_y[k], x, y_k)) {
        fail_with(message_layer_line_misses_strip);
        return;
      }
      if ((m == 6 || m == 8) && y_k - y_ref > 2.0f * w.eff_width) {
        top = y_ref + 2.0f * w.eff_width;
        continue;
      }
      if (k == 0) {
        top = y_k;
        continue;
      }
      if (y_ref >= top) continue;
      const real bottom = std::max(y_k, y_ref);
      const real dry = std::max(0.0f, top - std::max(bottom, y_w));
      const real wet = std::max(0.0f, std::min(top, y_w) - bottom);
      soil += (static_cast<double>(dry) * layer_value(k, 1) + static_cast<double>(wet) * layer_value(k, 2)) * width;
      heights += static_cast<double>(top - bottom) * width;
      top = y_k;
    }
  }
  double q = soil;
  if (task::option_switches[task::switch_line_loads_present] != task::toggle_off) {
    const StripLoadList& list = strip_load_list;
    for (int32 i = 1; i <= std::clamp<int32>(list.count, 0, max_strip_loads); ++i) {
      const StripLoad& s = list.strips[i];
      const real lo = std::min(ex, kx), hi = std::max(ex, kx);
      if (s.x_end < lo || s.x_start > hi) continue;
      const real xa = std::max(s.x_start, lo), xb = std::min(s.x_end, hi);
      q += (s.offset + s.slope * xa + s.offset + s.slope * xb) / 2.0 * (xb - xa) * (kx > ex ? 1.0 : -1.0);
    }
  }
  const double span = kx - ex;
  w.failure_extent[4] = static_cast<real>(q / span);
  w.soil_surcharge = static_cast<real>(soil / span);
  w.failure_extent[5] = static_cast<real>(heights / span);
}

void average_failure_zone_soil() {
  BlockCheckWork& w = block_check_work;
  const int32 m = method();
  double area = 0.0, weight = 0.0, length = 0.0, cohesion = 0.0, phi_l = 0.0, tan_l = 0.0, tan_nl = 0.0, nl = 0.0;
  for (int32 i = 1; i <= layer_count(); ++i) {
    const double up = w.dry_area_sums[i], down = w.submerged_area_sums[i];
    const double l = w.layer_length_sums[i], n = w.failure_line_normal_sums[i];
    const double phi_i = radians(layer_value(i, 4));
    weight += layer_value(i, 1) * up + layer_value(i, 2) * down;
    area += up + down;
    length += l;
    cohesion += layer_value(i, 3) * l;
    phi_l += phi_i * l;
    tan_l += std::tan(phi_i) * l;
    tan_nl += std::tan(phi_i) * n * l;
    nl += n * l;
  }
  // Sums of zero (no area or no failure line inside a layer) keep the previous means.
  if (area > 0.0) w.mean_gamma = static_cast<real>(weight / area);
  if (length > 0.0) w.mean_c = static_cast<real>(cohesion / length);
  w.previous_mean_phi = w.mean_phi;
  if (length > 0.0) {
    if (m == 2 || m == 5) {
      w.mean_phi = static_cast<real>(std::atan(tan_l / length));
    } else if (m == 4 || m == 7) {
      w.mean_phi = static_cast<real>(nl != 0.0 ? std::atan(tan_nl / nl) : std::atan(tan_l / length));
    } else {
      w.mean_phi = static_cast<real>(phi_l / length);
    }
  }
  const real phi = w.mean_phi;
  if (m == task::bearing_global_pregl && phi > radians(40.0f)) {
    fail_with(message_friction_too_large_pregl);
    return;
  }
  if ((m == 2 || m == 3 || m == 5 || m == 6) && phi > radians(42.5f) && w.base_inclination == 0.0f &&
      w.ground_slope == 0.0f) {
    fail_with(message_friction_too_large);
    return;
  }
  if (m != 6 && m != 8 && std::abs(w.ground_slope) > phi) fail_with(message_slope_above_mean_friction);
}

void build_block_failure_body() {
  BlockCheckWork& w = block_check_work;
  const BlockBasePoints& b = block_base_points;
  const task::LayerLines& lines = task::layer_lines;
  const int32 m = method();
  const int32 n = layer_count();
  // Start values: the means of the layers, and the friction angle of the layer under the
  // middle of the base.
  double phi_sum = 0.0, gamma_sum = 0.0, c_sum = 0.0;
  for (int32 i = 1; i <= n; ++i) {
    phi_sum += layer_value(i, 4);
    gamma_sum += layer_value(i, 1);
    c_sum += layer_value(i, 3);
  }
  real phi0 = n > 0 ? radians(static_cast<real>(phi_sum / n)) : 0.0f;
  const real mx = (b.base_x1 + b.base_x2) / 2.0f, my = (b.base_y1 + b.base_y2) / 2.0f;
  bool decided = false;
  for (int32 i = 1; i <= n && !decided; ++i) {
    const int32 count = std::clamp<int32>(lines.point_count[i], 0, task::max_points);
    for (int32 j = 2; j <= count; ++j) {
      const real x0 = lines.line_x[i][j - 1], x1 = lines.line_x[i][j];
      if (!(x0 <= mx && mx <= x1)) continue;
      const real level = line_level(x0, lines.line_y[i][j - 1], x1, lines.line_y[i][j], mx);
      if (level < my) {
        phi0 = radians(layer_value(i, 4));
        decided = true;
        break;
      }
    }
  }
  w.mean_phi = w.previous_mean_phi = phi0;
  w.mean_gamma = n > 0 ? static_cast<real>(gamma_sum / n) : 0.0f;
  w.mean_c = n > 0 ? static_cast<real>(c_sum / n) : 0.0f;
  w.inclination_factors.fill(1.0f);
  const real tolerance = (m == 4 || m == 7 || m == 8 || m == 9) ? 0.1f : 3.0f;

  bool settled = false;
  for (int32 k = 0; k < largest_iteration_passes; ++k) {
    if (k >= 1 && std::abs(w.mean_phi - w.previous_mean_phi) <= w.previous_mean_phi * tolerance / 100.0f) {
      settled = true;
      break;
    }
    if (w.mean_phi != w.previous_mean_phi) w.mean_phi = (w.mean_phi + w.previous_mean_phi) / 2.0f;
    build_body_pass(true);
    if (failed()) return;
    if (w.mean_phi == 0.0f) return;
  }
  // Without settling the iteration stops with a warning and takes the mean of the last two.
  if (!settled) core::report_message(message_friction_iteration_unsettled);
  w.mean_phi = (w.mean_phi + w.previous_mean_phi) / 2.0f;
  w.previous_mean_phi = w.mean_phi;

  build_body_pass(false);
  if (failed()) return;
  w.mean_phi = w.previous_mean_phi;

  w.layer_deviation_flag = 0;
  const real phi_degrees = degrees(w.mean_phi);
  for (int32 i = 1; i <= n; ++i) {
    if (std::abs(layer_value(i, 4) - phi_degrees) > deviation_limit_degrees && w.layer_length_sums[i] != 0.0f) {
      w.layer_deviation_flag = 1;
      break;
    }
  }
}

}  // namespace calc
