// The earth pressure on the back plane of a sliding body: two earth-pressure runs on a thin
// virtual wall there (without and with the variable loads), the pull of the rows that reach
// beyond the runs' slip line, and the share of the variable loads.
//
// Rounding: the variable share of the earth pressure on a back plane on the line its moment
// gives, a component of it within 1e-6 of the larger earth force rounding and 0.
#include <algorithm>
#include <cmath>

#include "calc/block/force_sum.h"
#include "calc/block/sliding_body.h"
#include "calc/earth/earth_pressure.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/earth/kept_wedge_passes.h"
#include "calc/facing/facing_results_data.h"
#include "calc/factors/partial_factors.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "task/task_data.h"

namespace calc {

namespace {

using task::toggle_on;
using task::toggle_off;
// Thickness of the virtual wall on the back plane (m).
constexpr real virtual_wall_thickness = 0.05f;
// A component of the variable loads' share within this part of the larger earth force is
// the rounding of the two runs.
constexpr real share_rounding = 1e-6f;
// Settings of the earth-pressure runs on a sliding body.
constexpr real body_wall_step = 0.1f;
constexpr real full_wedge_percent = 100.0f;
constexpr int32 switch_earth_pressure_setting_10 = 10;
constexpr int32 switch_earth_pressure_setting_19 = 19;

bool failed() { return core::program_state.run_status > 0; }

int32 layer_count(const task::SoilLayerTable& soils) {
  return std::clamp<int32>(soils.layer_count, 0, task::max_layers);
}

// One earth-pressure run; the run starts its own status afresh, so a warning that the
// search already holds is kept.
void run_keeping_warnings(int32 code, int32 context) {
  const int32 before = core::program_state.run_status;
  calculate_earth_pressure(code, context);
  core::program_state.run_status = core::raised_status(before, core::program_state.run_status);
}

// The pull of the rows that reach beyond the earth-pressure slip line of the last run,
// added to both earth-pressure resultants; the block-check entries of the rows take the
// force and the length beyond the line. The last row of the list is not examined.
void anchorage_beyond_slip_line(int32 row_count, ForceSum& e1, ForceSum& e2) {
  const task::CurrentWallSection& c = task::current_wall_section;
  const EarthPressureWork& ep = earth_pressure_work;
  const int32 slip_count = std::clamp<int32>(ep.slip_envelope_count, 0, max_slip_envelope_points);
  const real omega = c.head_y == c.foot_y ? 0.0f : std::atan((c.head_x - c.foot_x) / (c.head_y - c.foot_y));
  auto& force_entries = row_force_maxima.blocks[rf_block_force][0];
  auto& length_entries = row_force_maxima.blocks[rf_block_permanent][0];
  const int32 last = std::min(row_count, task::max_all_rows);
  for (int32 r = last - 1; r >= 1; --r) {
    const auto& row = task::all_nail_rows.rows[r];
    const real hx = row[task::col_head_x], hy = row[task::col_head_y];
    if (!(c.foot_y <= hy && hy <= c.head_y)) continue;
    const real psi = omega + row[task::col_inclination] * core::pi / 180.0f;
    const real anchor_body = row[task::col_body_length];
    const real reach = row[task::col_length] + anchor_body;
    const real x_end = hx + reach * std::cos(psi);
    // The row's line, slope dy/dx (the line family marks a vertical line).
    const real slope = std::cos(psi) == 0.0f ? vertical_slope_mark : -std::tan(psi);
    bool crossed = false;
    real xi = 0.0f, segment_angle = 0.0f;
    for (int32 j = 2; j <= slip_count && !crossed; ++j) {
      real xs = 0.0f, ys = 0.0f;
      int32 flag = 0;
      const real ax = ep.slip_envelope_x[j - 1], ay = ep.slip_envelope_y[j - 1];
      const real bx = ep.slip_envelope_x[j], by = ep.slip_envelope_y[j];
      intersect_line_segment(hx, hy, slope, ax, ay, bx, by, xs, ys, flag);
      if (flag != crossing_found || !(xs > hx) || xs > x_end) continue;
      crossed = true;
      xi = xs;
      segment_angle = bx != ax ? std::atan((by - ay) / (bx - ax)) : core::pi / 2.0f;
    }
    force_entries[r] = 0.0f;
    length_entries[r] = 0.0f;
    if (!crossed) continue;
    if (psi + segment_angle >= core::pi / 2.0f) row_forces_current.values[r] = 1.0f;
    real beyond = (x_end - xi) / std::cos(psi);
    real f = 0.0f;
    if (anchor_body > 0.0f) {
      beyond = std::min(anchor_body, beyond);
      f = row[task::col_anchor_force] * beyond / anchor_body;
    } else {
      f = row[task::col_nail_force] * beyond;
    }
    const real spacing = c.horizontal_spacing != 0.0f ? c.horizontal_spacing : 1.0f;
    const real h = -f * std::cos(psi) / spacing, v = f * std::sin(psi) / spacing;
    const real y_end = hy - reach * std::sin(psi);
    e1.add(x_end, y_end, h, v);
    e2.add(x_end, y_end, h, v);
    force_entries[r] = std::hypot(h, v) * spacing;
    length_entries[r] = beyond;
  }
}

}  // namespace

void variable_load_share(real x_b, real y_b, const CaseForce& without, const CaseForce& with, real& xq, real& yq,
                         real& hq, real& vq) {
  const CaseForce& e1 = without;
  const CaseForce& e2 = with;
  xq = 0.0f;
  yq = (e1.y + e2.y) / 2.0f;
  hq = vq = 0.0f;
  combine_two_forces(e2.x, e2.y, e2.h, e2.v, e1.x, e1.y, -e1.h, -e1.v, resultant_at_level, xq, yq, hq, vq);
  // A component that the two runs give alike to within their rounding is none: where no
  // variable load reaches the wedge, or the forces are horizontal, the difference is a few
  // float steps of the earth force, and the moment of such a share, divided by it, put its
  // line anywhere (kilometres before or behind the base, a different place wherever the task
  // lay), from where the base check drew it down to the base level and gave it a moment. A
  // horizontal share keeps the mean height.
  const real tie = share_rounding * std::max(std::hypot(e1.h, e1.v), std::hypot(e2.h, e2.v));
  if (std::fabs(hq) <= tie) hq = 0.0f;
  if (vq != 0.0f && std::fabs(vq) <= tie) {
    vq = 0.0f;
    // It lies far before or behind the base at the mean height, as a share horizontal to the
    // bit does.
    if (hq != 0.0f) xq = hq > 0.0f ? -far_abscissa : far_abscissa;
  }
  if (vq == 0.0f || (e1.h == 0.0f && e1.v == 0.0f) || (e2.h == 0.0f && e2.v == 0.0f)) return;
  // The two cases' lines of action are often all but parallel (the variable loads only scale
  // the pressure), and their crossing then lies kilometres away, computed from rounding. The
  // share's line follows from its moment, which is the difference of the cases' moments; it is
  // taken about the base point in double and met at the mean height.
  const auto moment = [&](const CaseForce& f) {
    return (static_cast<double>(f.x) - x_b) * f.v - (static_cast<double>(f.y) - y_b) * f.h;
  };
  const double m = moment(e2) - moment(e1);
  xq = static_cast<real>(x_b + (m + (static_cast<double>(yq) - y_b) * hq) / vq);
}

void earth_pressure_on_body(int32 context, int32 row_count, real x_b, real y_b, real x_e, real y_e, real factor,
                            real& x_t, real& y_t, BodyForce& permanent, BodyForce& variable) {
  x_t = y_t = 0.0f;
  permanent = {};
  variable = {};
  task::OptionSwitches& sw = task::option_switches;
  const int32 standard = task::slip_surface_options.safety_standard;
  // Settings that stay for the rest of the run.
  sw[task::switch_earth_pressure_rules] = (standard == 1 || standard == 2) ? 1 : 2;
  sw[switch_earth_pressure_setting_10] = 1;
  sw[switch_earth_pressure_setting_19] = 2;
  PressureFigure& figure = pressure_figure;
  figure.wedge_percent = full_wedge_percent;
  figure.cohesion_wedge_percent = 0.0f;
  figure.wall_step_length = body_wall_step;
  figure.minimum_pressure_active = task::slip_surface_options.minimum_earth_pressure == toggle_on ? 1 : 0;
  // Settings that are put back.
  const int32 saved_redistribution = sw[task::switch_pressure_redistribution];
  const int32 saved_coefficient_mode = sw[task::switch_coefficient_mode];
  core::fixed_array<real, 1, task::max_layers, "saved_wall_friction"> saved_wall_friction{};
  task::SoilLayerTable& soils = task::soil_layer_table;
  for (int32 l = 1; l <= layer_count(soils); ++l) saved_wall_friction[l] = soils.layer_parameters[l][5];
  const int32 saved_groundwater = sw[task::switch_groundwater_present];
  WallOutline& o = wall_outline;
  real saved_x[5], saved_y[5];
  for (int32 p = 1; p <= 4; ++p) {
    saved_x[p] = o.x[p];
    saved_y[p] = o.y[p];
  }
  sw[task::switch_pressure_redistribution] = 2;
  sw[task::switch_coefficient_mode] = 1;
  figure.slip_angle_factor = factor;
  for (int32 l = 1; l <= layer_count(soils); ++l) soils.layer_parameters[l][5] = soils.layer_parameters[l][4];
  o.x[1] = x_e;
  o.y[1] = y_e;
  o.x[2] = x_b;
  o.y[2] = y_b;
  o.x[3] = x_b - virtual_wall_thickness;
  o.y[3] = y_b;
  o.x[4] = x_e - virtual_wall_thickness;
  o.y[4] = y_e;
  o.point_count = 4;
  o.first_base_index = 2;
  o.second_base_index = 3;
  EarthPressureWork& work = earth_pressure_work;
  for (int32 p = 5; p <= max_body_outline_points; ++p) {
    work.body_outline_x[p] = 0.0f;
    work.body_outline_y[p] = 0.0f;
  }

  auto restore = [&] {
    sw[task::switch_pressure_redistribution] = saved_redistribution;
    sw[task::switch_coefficient_mode] = saved_coefficient_mode;
    sw[task::switch_groundwater_present] = saved_groundwater;
    figure.slip_angle_factor = 1.0f;
    for (int32 l = 1; l <= layer_count(soils); ++l) soils.layer_parameters[l][5] = saved_wall_friction[l];
    for (int32 p = 1; p <= 4; ++p) {
      o.x[p] = saved_x[p];
      o.y[p] = saved_y[p];
    }
  };

  // The same bodies come again in every stage: their wedge passes are kept.
  const WedgePassesKept keep_passes;
  set_partial_safety_factors(factors_neutral, factors_in_force, 0, 0, 0);
  const task::BearingPartialFactors& bearing = task::partial_factor_sets.bearing_partial_factors;
  if (bearing.bearing_gamma_water > bearing.bearing_gamma_g) sw[task::switch_groundwater_present] = toggle_off;
  const bool same_water = sw[task::switch_groundwater_present] == saved_groundwater;
  run_keeping_warnings(-1, context);
  sw[task::switch_groundwater_present] = saved_groundwater;
  if (failed()) {
    restore();
    return;
  }
  const EarthPressureCaseRecord& c1 = earth_pressure_cases[1];
  x_t = c1.case_wedge_end_x;
  y_t = c1.case_wedge_end_y;
  const real x1 = c1.case_resultant_x, y1 = c1.case_resultant_y;
  const real h1 = c1.case_resultant_h, v1 = c1.case_resultant_v;

  set_partial_safety_factors(factors_neutral, factors_in_force, 0, 0, 0);
  // Case 2 repeats the run of case 1 where the water and the loads are the same: its messages
  // are then already reported (unless the list is full) and add nothing.
  const bool same_loads = task::slip_surface_options.variable_loads != 1 || !run_reads_variable_loads();
  const bool reports_quiet = core::program_state.reported_messages.reported_count < core::max_reported_messages;
  if (same_water && same_loads && reports_quiet && force_second_case_run == 0) {
    repeat_first_case_as_second();
  } else {
    run_keeping_warnings(-2, context);
  }
  if (failed()) {
    restore();
    return;
  }
  const EarthPressureCaseRecord& c2 = earth_pressure_cases[2];
  ForceSum e1, e2;
  e1.add(x1, y1, h1, v1);
  e2.add(c2.case_resultant_x, c2.case_resultant_y, c2.case_resultant_h, c2.case_resultant_v);
  if (row_count >= 2) anchorage_beyond_slip_line(row_count, e1, e2);
  real xq = 0.0f, yq = 0.0f, hq = 0.0f, vq = 0.0f;
  variable_load_share(x_b, y_b, {e1.x, e1.y, e1.h, e1.v}, {e2.x, e2.y, e2.h, e2.v}, xq, yq, hq, vq);
  ForceSum g;
  g.add(e1.x, e1.y, std::max(0.0f, e1.h), std::max(0.0f, e1.v));
  permanent = g.result();
  ForceSum q;
  q.add(xq, yq, std::max(0.0f, hq), std::max(0.0f, vq));
  variable = q.result();
  restore();
}

}  // namespace calc
