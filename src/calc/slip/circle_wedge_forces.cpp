// The forces on the end wedges of a composite slip surface: the earth resistance on the
// passive wedge by coefficients, and the active thrust on the active wedge summed over
// twenty vertical slices (soil weight, cohesion, water on the ground, surface loads).
#include <algorithm>
#include <cmath>

#include "calc/calc.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/earth/passive_earth_pressure.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/earth_pressure_coefficients.h"
#include "calc/geometry/numeric_helpers.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr int32 wedge_slice_count = 20;
constexpr real slice_share = 1.0f / static_cast<real>(wedge_slice_count);

// The layers' friction angles, wall friction angles and cohesions replaced by their design
// values (wall friction 0) for the life of the guard, and put back on every return.
class DesignStrength {
 public:
  DesignStrength() {
    task::SoilLayerTable& soils = task::soil_layer_table;
    count_ = std::clamp<int32>(soils.layer_count, 0, task::max_layers);
    for (int32 l = 1; l <= count_; ++l) {
      auto& p = soils.layer_parameters[l];
      saved_[l][0] = p[3];
      saved_[l][1] = p[4];
      saved_[l][2] = p[5];
      p[5] = 0.0f;
    }
    load_circle_factor_set();
    const ActivePartialFactors& f = active_partial_factors;
    for (int32 l = 1; l <= count_; ++l) {
      auto& p = soils.layer_parameters[l];
      p[4] = std::atan(std::tan(p[4] * core::pi / 180.0f) * f.active_circle_inv_gamma_phi) * 180.0f / core::pi;
      p[3] = p[3] * f.active_circle_inv_gamma_c;
    }
  }
  ~DesignStrength() {
    for (int32 l = 1; l <= count_; ++l) {
      auto& p = task::soil_layer_table.layer_parameters[l];
      p[3] = saved_[l][0];
      p[4] = saved_[l][1];
      p[5] = saved_[l][2];
    }
  }
  DesignStrength(const DesignStrength&) = delete;
  DesignStrength& operator=(const DesignStrength&) = delete;

 private:
  int32 count_ = 0;
  real saved_[task::max_layers + 1][3] = {};
};

// The level at x of the polyline (x, y) of n points on its last segment that holds x.
bool polyline_level(int32 n, const real* x, const real* y, real at, real& level, real* slope = nullptr) {
  bool found = false;
  for (int32 k = 1; k < n; ++k) {
    if (x[k - 1] <= at && at <= x[k] && x[k - 1] < x[k]) {
      level = core::interpolate_linear(y[k - 1], y[k], x[k - 1], x[k], at);
      if (slope != nullptr) *slope = (y[k] - y[k - 1]) / (x[k] - x[k - 1]);
      found = true;
    }
  }
  return found;
}

bool layer_line_level(int32 l, real at, real& level, real* slope = nullptr) {
  const task::LayerLines& lines = task::layer_lines;
  return polyline_level(lines.point_count[l], &lines.line_x[l][1], &lines.line_y[l][1], at, level, slope);
}

// The inclination of line l at x on the segment with x(k-1) <= x < x(k), the last such.
real line_inclination_at(int32 l, real at) {
  const task::LayerLines& lines = task::layer_lines;
  real slope = 0.0f;
  for (int32 k = 2; k <= lines.point_count[l]; ++k) {
    if (lines.line_x[l][k - 1] <= at && at < lines.line_x[l][k]) {
      slope = (lines.line_y[l][k] - lines.line_y[l][k - 1]) / (lines.line_x[l][k] - lines.line_x[l][k - 1]);
    }
  }
  return std::atan(slope);
}

real design_friction_radians(int32 layer) {
  return task::soil_layer_table.layer_parameters[layer][4] * core::pi / 180.0f;
}

// The force of an area load on the part of the ground from xl to xr.
real area_load_on(int32 n, real xl, real xr) {
  const task::AreaLoadTable& t = task::area_load_table;
  const real xs = t.x_start[n], xe = t.x_end[n], qs = t.load_start[n], qe = t.load_end[n];
  const auto q = [&](real x) { return core::interpolate_linear(qs, qe, xs, xe, x); };
  if (xs >= xl && xe <= xr) return (xe - xs) * (qs + qe) / 2.0f;
  if (xl <= xs && xs <= xr && xr <= xe) return (xr - xs) * (qs + q(xr)) / 2.0f;
  if (xs <= xl && xr <= xe) return (xr - xl) * (q(xl) + q(xr)) / 2.0f;
  if (xs <= xl && xl <= xe && xe <= xr) return (xe - xl) * (q(xl) + qe) / 2.0f;
  return 0.0f;
}

}  // namespace

void passive_wedge_earth_pressure(int32 /*pass_on*/, int32 colour) {
  SlipCircleData& d = slip_circle_data;
  const DesignStrength design;
  task::OptionSwitches& switches = task::option_switches;
  const int32 saved_switch = switches[task::switch_coefficient_mode];
  switches[task::switch_coefficient_mode] = 2;
  CoefficientPressureCall& call = coefficient_pressure_call;
  call.start_x = d.passive_wedge_x[1];
  call.start_y = d.passive_wedge_y[1];
  call.second_x = 0.0f;
  call.second_y = 0.0f;
  earth_pressure_by_coefficients(coefficient_circle_mode, colour);
  // The run writes its resultant only when its slip line reached the ground; otherwise the
  // force it holds is that of the circle computed before, and this wedge resists nothing.
  d.passive_wedge_force = 0.0f;
  if (call.passive_switch == slip_line_on_ground) {
    d.passive_wedge_force = call.passive_force_h;
    d.passive_wedge_level = call.force_point_y;
    const int32 n = std::min<int32>(call.slip_point_count, last_wedge_point);
    d.passive_wedge_count = n;
    for (int32 p = 1; p <= n; ++p) {
      d.passive_wedge_x[p] = call.slip_x[p];
      d.passive_wedge_y[p] = call.slip_y[p];
    }
    d.passive_wedge_state = 2;
  }
  switches[task::switch_coefficient_mode] = saved_switch;
}

void active_wedge_forces(int32 /*colour*/) {
  SlipCircleData& d = slip_circle_data;
  if (d.active_wedge_state != 2) return;
  const DesignStrength design;
  const ActivePartialFactors& f = active_partial_factors;
  const real gamma_g = f.active_circle_gamma_g_a;
  const real gamma_q = f.active_circle_gamma_q;
  const int32 layers = std::clamp<int32>(task::soil_layer_table.layer_count, 0, task::max_layers);
  const int32 points = d.active_wedge_count;
  if (points < 2) {
    core::report_message(message_wedge_slip_line_short);
    core::raise_run_status(1);
    return;
  }
  const real x0 = d.active_wedge_x[1], y0 = d.active_wedge_y[1];
  const real xn = d.active_wedge_x[points];
  real ground0 = y0;
  layer_line_level(0, x0, ground0);
  const real h = ground0 - y0;
  const real b = (xn - x0) / static_cast<real>(wedge_slice_count);
  const bool water = task::option_switches[task::switch_groundwater_present] != 2;

  real centre[wedge_slice_count + 1], base[wedge_slice_count + 1];
  real level[task::max_layers + 1][wedge_slice_count + 1];
  for (int32 i = 1; i <= wedge_slice_count; ++i) {
    const real x = x0 - b / 2.0f + static_cast<real>(i) * b;
    centre[i] = x;
    for (int32 l = 0; l <= layers; ++l) {
      if (!layer_line_level(l, x, level[l][i])) {
        core::report_message(message_wedge_outside_layer_line);
        core::raise_run_status(1);
        return;
      }
    }
    if (water) {
      const task::GroundwaterWorkLines& w = task::groundwater_work_lines;
      real slope = 0.0f;
      if (!polyline_level(w.point_count[1], &w.x[1][1], &w.y[1][1], x, d.slice_water_level[1][i], &slope)) {
        {
          core::report_message(message_wedge_outside_water_line);
          core::raise_run_status(1);
          return;
        }
      }
      d.slice_water_slope[1][i] = slope;
    }
    // The base of a wedge slice lies on the slip line at the slice centre.
    if (!polyline_level(points, &d.active_wedge_x[1], &d.active_wedge_y[1], x, base[i])) {
      {
        core::report_message(message_wedge_slip_line_short);
        core::raise_run_status(1);
        return;
      }
    }
  }
  if (wedge_slice_count > d.slices_in_use) d.slices_in_use = wedge_slice_count;

  const int32 definition = task::slip_surface_options.safety_definition;
  const int32 variant = definition == 2 || definition == 7 ? coulomb_closed_form : coulomb_via_slip_angle;
  real weight[wedge_slice_count + 1] = {}, cohesion[wedge_slice_count + 1] = {}, wet[wedge_slice_count + 1] = {};
  real loads[wedge_slice_count + 1] = {}, k_weight[wedge_slice_count + 1] = {};
  for (int32 i = 1; i <= wedge_slice_count; ++i) {
    int32 l = -1;
    for (int32 m = layers; m >= 0; --m) {
      if (level[m][i] > base[i]) {
        l = m;
        break;
      }
    }
    // No line above the base, or the base below the lowest layer: the slice adds nothing.
    if (l < 0 || l >= layers) continue;
    const int32 layer = l + 1;
    const real phi = design_friction_radians(layer);
    const real beta = line_inclination_at(l, centre[i]);
    real kc = 0.0f, kg = 0.0f, vertical = 0.0f;
    active_coefficient_cohesion(active_pressure_kind, variant, phi, 0.0f, 0.0f, beta, kc);
    active_coefficient_weight(active_pressure_kind, variant, phi, 0.0f, 0.0f, beta, kg);
    k_weight[i] = kg;
    layer_earth_pressure_increment(i, l, base[i], level[l][i], slice_share, h, active_pressure_kind, variant, phi, 0.0f,
                                   0.0f, beta, weight[i], vertical);
    if (core::program_state.run_status > 0) return;
    if (water) {
      wedge_water_forces(1, slice_share, h, level[0][i], d.slice_water_level[1][i], 0.0f, kg, wet[i], vertical);
    }
    cohesion[i] = task::soil_layer_table.layer_parameters[layer][3] * slice_share * h * kc;
    for (int32 m = l - 1; m >= 0; --m) {
      layer_earth_pressure_increment(i, m, level[m + 1][i], level[m][i], slice_share, h, active_pressure_kind, variant,
                                     design_friction_radians(m + 1), 0.0f, 0.0f, line_inclination_at(m, centre[i]),
                                     weight[i], vertical);
      if (core::program_state.run_status > 0) return;
    }
  }

  // Surface loads, as their mean intensity on each slice (a force on the slice divided by
  // its width), so that a surcharge gives q h K and a line load Q K tan(theta).
  const bool line_loads = task::option_switches[task::switch_line_loads_present] == 1;
  const bool area_loads = task::option_switches[task::switch_area_loads_present] == 1;
  if ((line_loads || area_loads) && b > 0.0f) {
    const bool without_variable = earth_pressure_work.load_flag == 2;
    const auto factor = [&](int32 variable_flag) {
      if (variable_flag != 1) return 1.0f;
      return without_variable || gamma_g == 0.0f ? 0.0f : gamma_q / gamma_g;
    };
    const task::AreaLoadTable& area = task::area_load_table;
    for (int32 n = 1; n <= area.load_count; ++n) {
      if (area.load_start[n] == 0.0f && area.load_end[n] == 0.0f) continue;
      const real fa = factor(area.load_variable[n]);
      for (int32 i = 1; i <= wedge_slice_count; ++i) {
        const real xl = centre[i] - b / 2.0f;
        loads[i] += area_load_on(n, xl, xl + b) / b * k_weight[i] * slice_share * h * fa;
      }
    }
    const task::LineLoadTable& line = task::line_load_table;
    for (int32 n = 1; n <= line.load_count; ++n) {
      if (line.load[n] == 0.0f) continue;
      for (int32 i = 1; i <= wedge_slice_count; ++i) {
        const real xl = centre[i] - b / 2.0f;
        if (xl <= line.x[n] && line.x[n] < xl + b) {
          loads[i] += line.load[n] / b * factor(line.load_variable[n]) * k_weight[i] * slice_share * h;
          break;
        }
      }
    }
  }

  real force = 0.0f, moment = 0.0f;
  for (int32 i = wedge_slice_count; i >= 1; --i) {
    const real share = std::max(0.0f, weight[i] + loads[i] + cohesion[i] + wet[i]);
    force += share;
    moment += share * (level[0][i] + base[i]) / 2.0f;
  }
  d.active_wedge_force = force;
  d.active_wedge_level = force != 0.0f ? y0 + (ground0 - moment / force) : y0;
}

}  // namespace calc
