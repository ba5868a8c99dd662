// The earth resistance along a constructed passive slip line: the line's horizontal
// extent is cut into 20 strips, whose soil weight, cohesion and permanent surface loads
// give the horizontal and vertical resultant and the level of its point.
#include "calc/earth/passive_earth_pressure.h"

#include <algorithm>
#include <cmath>

#include "calc/earth/earth_pressure_data.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/levels.h"
#include "calc/geometry/segment_slopes_data.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/shared_helpers.h"
#include "task/task_data.h"

namespace calc {

namespace {

// Share of the height that each strip stands for (1/20).
constexpr real strip_share = 0.05f;
// Beyond this ratio the angle of a strip's slip point is taken as +-pi/2.
constexpr real steepest_sine = 0.9999f;
// Outline point that ends the face of the block check's virtual wall.
constexpr int32 virtual_wall_top_point = 4;

using LevelTable = core::fixed_array<StripArray, 0, task::max_layers, "passive_line_levels">;

int32 point_count(int32 line) { return std::clamp<int32>(task::layer_lines.point_count[line], 0, task::max_points); }

int32 layer_count() { return std::clamp<int32>(task::soil_layer_table.layer_count, 0, task::max_layers); }

// A soil value of layer `layer`; a layer one beyond the last is the last.
real layer_value(int32 layer, int column) {
  return task::soil_layer_table
      .layer_parameters[std::clamp<int32>(layer, 1, std::max<int32>(layer_count(), 1))][column];
}

// Level of line 0 at x on the last segment that spans it; 0 when none does.
real last_ground_level_at(real x) {
  const task::LayerLines& lines = task::layer_lines;
  real level = 0.0f;
  for (int32 p = 2; p <= point_count(0); ++p) {
    if (lines.line_x[0][p - 1] <= x && x <= lines.line_x[0][p]) {
      level = core::interpolate_linear(lines.line_y[0][p - 1], lines.line_y[0][p], lines.line_x[0][p - 1],
                                       lines.line_x[0][p], x);
    }
  }
  return level;
}

// Inclination -atan(s) of line k at x on the last segment with x(p-1) <= x < x(p);
// the slope found last in the call when none does.
real boundary_inclination(int32 k, real x, real& last_slope) {
  const task::LayerLines& lines = task::layer_lines;
  for (int32 p = 2; p <= point_count(k); ++p) {
    if (lines.line_x[k][p - 1] <= x && x < lines.line_x[k][p]) {
      last_slope = segment_slope_tables.layer_segment_slopes[k][p];
    }
  }
  return -std::atan(last_slope);
}

// Area load at x on the straight line through its two ends.
real area_load_at(int32 n, real x) {
  const task::AreaLoadTable& t = task::area_load_table;
  return core::interpolate_linear(t.load_start[n], t.load_end[n], t.x_start[n], t.x_end[n], x);
}

real permanent_factor(int32 variable_flag) { return variable_flag == 1 ? 0.0f : 1.0f; }

}  // namespace

void passive_earth_pressure(int32 mode) {
  // The slope tables are taken from the terrain as it stands, whatever stage the last
  // run left in them. The run status is only raised here: a warning of an earlier step
  // stays.
  layer_boundary_slopes();
  water_line_slopes();
  CoefficientPressureCall& call = coefficient_pressure_call;
  const real x0 = call.start_x;
  const real y0 = call.start_y;
  const int32 n = std::clamp<int32>(call.slip_point_count, 0, max_coefficient_slip_points);
  const int32 lines = layer_count();

  real g0 = 0.0f;
  int32 flag = 0;
  ground_level_at(x0, g0, flag);
  const real reference = y0 + 2.0f * (g0 - y0);
  const real ground_at_start = last_ground_level_at(x0);
  const real height = ground_at_start - y0;

  if (n < 2) {
    core::report_message(message_slip_line_misses_strip);
    core::raise_run_status(1);
    return;
  }

  // Strips from the far end of the slip line (1) to the start point (20). The right
  // border of a strip is the left border of the next, so that a load on a border
  // falls into exactly one strip.
  const real width = (call.slip_x[1] - call.slip_x[n]) / static_cast<real>(passive_strip_count);
  StripArray middle{}, left{}, right{};
  for (int32 i = 1; i <= passive_strip_count; ++i) {
    middle[i] = call.slip_x[n] + (static_cast<real>(i) - 0.5f) * width;
    left[i] = middle[i] - width / 2.0f;
  }
  for (int32 i = 1; i <= passive_strip_count; ++i) {
    right[i] = i < passive_strip_count ? left[i + 1] : left[i] + width;
  }

  LevelTable levels{};
  for (int32 k = 0; k <= lines; ++k) {
    for (int32 i = 1; i <= passive_strip_count; ++i) {
      if (!polyline_level_at(task::layer_lines.point_count[k], task::layer_lines.line_x[k], task::layer_lines.line_y[k],
                             middle[i], levels[k][i])) {
        core::report_message(message_boundary_misses_strip);
        core::raise_run_status(1);
        return;
      }
    }
  }

  StripArray water{};
  if (task::option_switches[task::switch_groundwater_present] != 2) {
    const task::GroundwaterWorkLines& w = task::groundwater_work_lines;
    for (int32 i = 1; i <= passive_strip_count; ++i) {
      if (!polyline_level_at(w.point_count[1], w.x[1], w.y[1], middle[i], water[i])) {
        core::report_message(message_water_line_misses_strip);
        core::raise_run_status(1);
        return;
      }
    }
  }

  StripArray slip_level{};
  for (int32 i = 1; i <= passive_strip_count; ++i) {
    int32 c = n;
    while (c >= 2 && !(call.slip_x[c] <= middle[i] && middle[i] <= call.slip_x[c - 1])) --c;
    if (c < 2) {
      core::report_message(message_slip_line_misses_strip);
      core::raise_run_status(1);
      return;
    }
    const real ys =
        core::interpolate_linear(call.slip_y[c], call.slip_y[c - 1], call.slip_x[c], call.slip_x[c - 1], middle[i]);
    const real d = middle[i] - x0;
    const real r = std::sqrt(d * d + (ys - reference) * (ys - reference));
    const real sine = d / r;
    const real angle = std::fabs(sine) > steepest_sine ? std::copysign(core::pi / 2.0f, d) : std::asin(sine);
    slip_level[i] = reference - r * std::cos(angle);
  }

  const int32 standard = task::slip_surface_options.safety_standard;
  const int32 kind = standard == 3 || standard == 4 ? passive_kind_fitted : passive_kind_closed_form;
  const int32 method = din4085_method;

  StripArray weight_h{}, weight_v{}, cohesion_h{}, cohesion_v{}, load_h{}, load_v{}, surcharge_k{}, strip_delta{};
  real last_slope = 0.0f;
  for (int32 i = 1; i <= passive_strip_count; ++i) {
    const real yb = slip_level[i];
    int32 top = -1;
    if (yb < levels[lines][i]) {
      top = lines;
    } else {
      for (int32 k = lines - 1; k >= 0; --k) {
        if (levels[k][i] > yb) {
          top = k;
          break;
        }
      }
    }
    if (top < 0) continue;  // the slip point lies above the ground surface

    real phi = layer_value(top + 1, 4) * core::deg_to_rad;
    real delta = layer_value(top + 1, 5) * core::deg_to_rad;
    real beta = boundary_inclination(top, middle[i], last_slope);
    real kc = 0.0f;
    passive_coefficient_cohesion(method, kind, phi, delta, 0.0f, beta, kc);
    passive_coefficient_surcharge(method, kind, phi, delta, 0.0f, beta, surcharge_k[i]);
    strip_delta[i] = delta;
    overburden_stress(i, top, yb, levels[top][i], strip_share, height, water, method, kind, phi, delta, 0.0f, beta,
                      weight_h, weight_v);
    const real cohesion = kc * height * strip_share * layer_value(top + 1, 3);
    cohesion_h[i] = std::cos(delta) * cohesion;
    cohesion_v[i] = std::sin(delta) * cohesion;
    for (int32 m = top - 1; m >= 0; --m) {
      phi = layer_value(m + 1, 4) * core::deg_to_rad;
      delta = layer_value(m + 1, 5) * core::deg_to_rad;
      beta = boundary_inclination(m, middle[i], last_slope);
      overburden_stress(i, m, levels[m + 1][i], levels[m][i], strip_share, height, water, method, kind, phi, delta,
                        0.0f, beta, weight_h, weight_v);
    }
  }

  // Permanent surface loads; variable loads add nothing to the resistance.
  const auto add_load = [&](int32 i, real value) {
    const real part = value * surcharge_k[i] * height * strip_share;
    load_h[i] += std::cos(strip_delta[i]) * part;
    load_v[i] += std::sin(strip_delta[i]) * part;
  };
  if (task::option_switches[task::switch_area_loads_present] == 1) {
    const task::AreaLoadTable& t = task::area_load_table;
    for (int32 a = 1; a <= std::clamp<int32>(t.load_count, 0, task::max_area_loads); ++a) {
      if (t.load_start[a] == 0.0f && t.load_end[a] == 0.0f) continue;
      const real factor = permanent_factor(t.load_variable[a]);
      for (int32 i = 1; i <= passive_strip_count; ++i) {
        const real xa = left[i];
        const real xb = right[i];
        const real s = t.x_start[a];
        const real e = t.x_end[a];
        real at = 0.0f;
        if ((s >= xa && e <= xb) || (s < xa && e >= xb)) {
          at = middle[i];
        } else if (xa <= s && s <= xb && xb < e) {
          at = (s + xb) / 2.0f;
        } else if (s < xa && xa <= e && e < xb) {
          at = (xa + e) / 2.0f;
        } else {
          continue;
        }
        add_load(i, area_load_at(a, at) * factor);
      }
    }
  }
  if (task::option_switches[task::switch_line_loads_present] == 1) {
    const task::LineLoadTable& t = task::line_load_table;
    for (int32 l = 1; l <= std::clamp<int32>(t.load_count, 0, task::max_line_loads); ++l) {
      if (t.load[l] == 0.0f) continue;
      for (int32 i = 1; i <= passive_strip_count; ++i) {
        if (left[i] <= t.x[l] && t.x[l] < right[i]) {
          add_load(i, t.load[l] * permanent_factor(t.load_variable[l]));
          break;
        }
      }
    }
  }

  real sum_h = 0.0f;
  real sum_v = 0.0f;
  for (int32 i = 1; i <= passive_strip_count; ++i) {
    sum_h += weight_h[i] + cohesion_h[i] + load_h[i];
    sum_v += weight_v[i] + cohesion_v[i] + load_v[i];
  }

  real moment = 0.0f;
  if (mode == coefficient_circle_mode) {
    for (int32 i = 1; i <= passive_strip_count; ++i) {
      moment += slip_level[i] * cohesion_h[i] + 0.5f * (levels[0][i] + slip_level[i]) * (weight_h[i] + load_h[i]);
    }
  } else {
    // The face of the block's virtual wall climbs from the base point along the outline
    // points up to the top of that wall (point 4); points of an earlier run beyond it
    // never join.
    const EarthPressureWork& work = earth_pressure_work;
    const int32 first = std::clamp<int32>(work.wall_base_end, 1, max_body_outline_points);
    real face_x = work.body_outline_x[first];
    real face_y = work.body_outline_y[first];
    const real base_level = face_y;
    for (int32 p = first + 1; p <= virtual_wall_top_point; ++p) {
      real ground = 0.0f;
      ground_level_at(face_x, ground, flag);
      if (work.body_outline_y[p] > face_y && work.body_outline_y[p] < ground && work.body_outline_x[p] <= face_x) {
        face_x = work.body_outline_x[p];
        face_y = work.body_outline_y[p];
      }
    }
    real face_ground = 0.0f;
    ground_level_at(face_x, face_ground, flag);
    const real step = (face_ground - base_level) / static_cast<real>(passive_strip_count);
    for (int32 i = 1; i <= passive_strip_count; ++i) {
      const real fi = static_cast<real>(i);
      moment += (base_level + (fi - 1.0f) * step) * cohesion_h[i] +
                (base_level + (fi - 0.5f) * step) * (weight_h[i] + load_h[i]);
    }
  }
  const real lever = sum_h == 0.0f ? 0.0f : moment / sum_h;

  const real factor = earth_resistance_factor_in_force;
  call.passive_force_h = sum_h * factor;
  call.passive_force_v = sum_v * factor;
  call.force_point_x = x0;
  call.force_point_y = ground_at_start + y0 - lever;
}

}  // namespace calc
