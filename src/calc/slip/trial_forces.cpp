// The forces of one polygonal trial beyond the body forces: the factor set of the
// method, the water on the body's boundary, the rows that cross the two slip planes with
// their design resistance, and the equilibrium of the one-body mechanism.
//
// Rounding: a row's anchorage behind the slip line along the row in double.
#include <algorithm>
#include <cmath>

#include "calc/facing/facing_results_data.h"
#include "calc/factors/partial_factors.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/slip/polygonal_slip.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr int32 toggle_off = 2;
// Stretches of the lower plane for the water force (m), and the least offset of two
// points that makes a plane.
constexpr real water_piece_length = 0.1f;
constexpr real plane_point_offset = 0.001f;
// Halvings of a negative cohesion before the equilibrium gives up.
constexpr int32 cohesion_halvings = 50;
// A cohesion larger than needed by less than this is taken as needed (kN/m).
constexpr real cohesion_tolerance = 0.01f;
// Passes of the cohesion loop at most (the reduction converges long before).
constexpr int32 cohesion_passes = 1000;
// A row that ends on the plane is not anchored behind it: a length below this (m) is what
// the rounding of the cut leaves, and it depends on where the task lies.
constexpr real least_anchorage = 0.001f;
// The tolerance of the crossing for a segment of no horizontal extent and for the mark of
// a vertical line.
constexpr real row_extent_tolerance = 1e-4f;

int32 entry_count() { return std::clamp<int32>(task::all_nail_rows.entry_count, 0, task::max_all_rows); }

// Slope of the line from point 1 to point 2, 6000 for a vertical line.
real line_slope(real x1, real y1, real x2, real y2) { return x2 == x1 ? vertical_line_slope : (y2 - y1) / (x2 - x1); }

// The force of row r across a plane that cuts it `behind` (m along the row) before its
// end; anchorage, force and angle of the row are written when it is anchored behind it.
void row_across_plane(int32 stage, int32 r, double behind, real plane_angle, PolygonTrialRows& rows) {
  const task::RowValues& v = task::all_nail_rows.rows[r];
  const real theta = row_direction(r);
  real delta = static_cast<real>(behind);
  const real la = v[task::col_body_length];
  if (la > 0.0f) delta = std::min(delta, la);
  if (!(delta > least_anchorage)) return;
  rows.anchorage[r] = delta;
  if (la > 0.0f) {
    real fa = v[task::col_anchor_force];
    if (stage >= 1 && v[task::col_prestress] > 0.0f) fa = v[task::col_prestress];
    rows.force[r] = delta / la * fa;
  } else {
    rows.force[r] = delta * v[task::col_nail_force];
  }
  rows.angle[r] = theta;
  if (plane_angle + theta >= core::pi * 0.5f) {
    row_forces_current.values[r] = 1.0f;
    rows.force[r] = 0.0f;
  }
}

// Where the line through (x0, y0) with the slope cuts the row's segment, as the length of
// the row behind the cut; false when not cut. The length is the reach less the distance of
// the cut from the head, solved along the row in double: as the end less the cut in
// coordinates of the task it took the rounding of both, 1e-4 of a row anchored some
// centimetres behind the plane, and that moved with where the task lies.
bool cut_of_row(int32 r, real x0, real y0, real slope, double& behind) {
  const task::RowValues& v = task::all_nail_rows.rows[r];
  real x_end = 0.0f, y_end = 0.0f;
  row_end_point(r, x_end, y_end);
  const real x_head = v[task::col_head_x], y_head = v[task::col_head_y];
  real x_cut = 0.0f, y_cut = 0.0f;
  int32 flag = no_crossing;
  intersect_line_segment(x0, y0, slope, x_head, y_head, x_end, y_end, x_cut, y_cut, flag);
  if (flag != crossing_found) return false;
  const double theta = row_direction(r);
  const double c = std::cos(theta), s = std::sin(theta);
  const double hx = static_cast<double>(x_head) - x0, hy = static_cast<double>(y_head) - y0;
  double along = 0.0;
  if (std::fabs(x_end - x_head) < row_extent_tolerance) {
    // A row of no horizontal extent: the cut as the crossing found it.
    along = std::hypot(static_cast<double>(x_cut) - x_head, static_cast<double>(y_cut) - y_head);
  } else if (std::isinf(slope) || std::fabs(slope - vertical_slope_mark) < row_extent_tolerance) {
    along = -hx / c;  // the crossing's vertical line x = x0
  } else {
    const double m = slope;
    along = (hy - m * hx) / (m * c + s);
  }
  behind = static_cast<double>(row_reach(r)) - along;
  return true;
}

void clear_row(PolygonTrialRows& rows, int32 r) {
  rows.anchorage[r] = 0.0f;
  rows.force[r] = 0.0f;
  rows.angle[r] = 0.0f;
}

}  // namespace

bool add_water_force(real x1, real y1, real x2, real y2, WaterForce& sum) {
  real p1 = 0.0f, p2 = 0.0f, xr = 0.0f, yr = 0.0f, h = 0.0f, v = 0.0f;
  water_pressure_between_points(x1, y1, x2, y2, p1, p2, xr, yr, h, v);
  if (core::program_state.run_status > 0) return false;
  if (h == 0.0f && v == 0.0f) return true;
  if (!sum.any) {
    sum = {true, xr, yr, h, v};
    return true;
  }
  WaterForce r{true, 0.0f, 0.0f, 0.0f, 0.0f};
  combine_two_forces(sum.x, sum.y, sum.h, sum.v, xr, yr, h, v, resultant_any_point, r.x, r.y, r.h, r.v);
  sum = r;
  return true;
}

bool add_water_force_in_pieces(real x1, real y1, real x2, real y2, WaterForce& sum) {
  const real length = std::hypot(x2 - x1, y2 - y1);
  const int32 m = std::max(1, static_cast<int32>(length / water_piece_length + 0.5f));
  for (int32 i = 0; i < m; ++i) {
    const real xa = x1 + (x2 - x1) * i / m;
    const real ya = y1 + (y2 - y1) * i / m;
    const real xb = i + 1 == m ? x2 : x1 + (x2 - x1) * (i + 1) / m;
    const real yb = i + 1 == m ? y2 : y1 + (y2 - y1) * (i + 1) / m;
    if (!add_water_force(xa, ya, xb, yb, sum)) return false;
  }
  return true;
}

void load_polygon_factors(int32 stage, int32 method) {
  const int32 kind = stage >= 1 ? factors_polygon_stages : factors_polygon_final;
  const int state = stage >= 1 ? task::stages_state : task::final_state;
  const int32 standard = task::slip_surface_options.safety_standard;
  int32 code = 0;
  if (standard == 2) code = 3;
  if (standard == 3) code = 2;
  if (standard == 4) code = 4;
  const task::LoadCaseSelections& sel = task::load_case_selections;
  const bool two = method == 2;
  int32 situation = 0;
  int32 consequence_class = 0;
  if (standard == 2 || standard == 4) {
    situation = (two ? sel.polygon2_situation : sel.polygon1_situation)[state] + (two ? 3 : 0);
  } else if (standard == 3) {
    situation = (two ? sel.polygon2_load_case : sel.polygon1_load_case)[state];
  }
  if (standard == 2) consequence_class = (two ? sel.polygon2_class : sel.polygon1_class)[state];
  set_partial_safety_factors(kind, factors_in_force, code, situation, consequence_class);
}

void water_pressure_along_line(real x_h, real y_h, real x_a, real y_a, real x_b, real y_b, real x_e, real y_e,
                               real& y_u, real& u) {
  y_u = 0.0f;
  u = 0.0f;
  if (task::groundwater_work_lines.point_count[1] <= 0) return;
  WaterForce sum{};
  if (!add_water_force(x_a, y_a, x_h, y_h, sum)) return;
  // The lower plane walked from B towards A: a dry stretch adds nothing, the wet ones
  // below it still count.
  if (std::abs(x_b - x_a) >= plane_point_offset || std::abs(y_b - y_a) >= plane_point_offset) {
    if (!add_water_force_in_pieces(x_b, y_b, x_a, y_a, sum)) return;
  }
  if (std::abs(x_e - x_b) >= plane_point_offset || std::abs(y_e - y_b) >= plane_point_offset) {
    if (!add_water_force(x_e, y_e, x_b, y_b, sum)) return;
  }
  u = sum.h;
  y_u = sum.y;
}

void lower_plane_row_forces(int32 stage, real x_a, real y_a, real x_b, real y_b, int32 first_row, int32 last_row,
                            real alpha, PolygonTrialRows& rows) {
  rows.anchorage.fill(0.0f);
  rows.force.fill(0.0f);
  rows.angle.fill(0.0f);
  row_forces_current.values.fill(0.0f);
  const real slope = line_slope(x_a, y_a, x_b, y_b);
  for (int32 r = std::min(last_row, entry_count()); r >= std::max(first_row, 1); --r) {
    if (!row_active_in_stage(r, stage)) continue;
    double behind = 0.0;
    if (cut_of_row(r, x_a, y_a, slope, behind)) row_across_plane(stage, r, behind, alpha, rows);
  }
}

void nail_forces_along_slip_line(int32 stage, real x_b, real y_b, real x_t, real y_t, int32 start_row, real gamma,
                                 PolygonTrialRows& rows) {
  const real slope = line_slope(x_b, y_b, x_t, y_t);
  for (int32 r = std::min(start_row - 1, entry_count()); r >= 1; --r) {
    // Only the rows this line examines lose their marks: those of the lower plane stay.
    row_forces_current.values[r] = 0.0f;
    clear_row(rows, r);
    if (!row_active_in_stage(r, stage)) continue;
    double behind = 0.0;
    if (cut_of_row(r, x_b, y_b, slope, behind)) row_across_plane(stage, r, behind, gamma, rows);
  }
}

void select_polygon_factors(int32 stage, const PolygonTrialRows& rows, real& r_d, real& f_k, real& theta_m) {
  load_polygon_factors(stage, task::recalculation_input.sliding_bodies);
  const ActivePartialFactors& f = active_partial_factors;
  r_d = 0.0f;
  f_k = 0.0f;
  real moment = 0.0f;
  for (int32 r = 1; r <= entry_count(); ++r) {
    if (!row_active_in_stage(r, stage)) continue;
    const bool nail = task::all_nail_rows.rows[r][task::col_body_length] == 0.0f;
    r_d += (nail ? f.active_polygon_inv_gamma_nail : f.active_polygon_inv_gamma_anchor) * rows.force[r];
    f_k += rows.force[r];
    moment += rows.force[r] * rows.angle[r];
  }
  theta_m = f_k == 0.0f ? 0.0f : moment / f_k;
}

void one_body_equilibrium(int32 stage, real theta_m, const OneBodyLoads& l, OneBodyResult& out) {
  out = {};
  out.mobilised_cohesion = l.cohesion;
  load_polygon_factors(stage, 1);
  ActivePartialFactors& f = active_partial_factors;
  if (task::slip_surface_options.variable_loads == toggle_off) f.active_polygon_gamma_q = 0.0f;
  const double gg = f.active_polygon_gamma_g, gq = f.active_polygon_gamma_q, fw = f.active_polygon_gamma_water;
  const double inv_c = f.active_polygon_inv_gamma_c;
  const double phi = l.friction, alpha = l.alpha, theta = theta_m;
  const double phi_d = std::atan(std::tan(phi) * f.active_polygon_inv_gamma_phi);
  const double w = l.weight, g = l.permanent_load, q = l.variable_load, u = l.water;
  const double hg = l.earth_h_permanent, vg = l.earth_v_permanent, hq = l.earth_h_variable, vq = l.earth_v_variable;
  const double h = hg + hq, v = vg + vq;
  // A zero earth force has no direction and adds nothing.
  const double psi = (h == 0.0 && v == 0.0) ? 0.0 : std::atan2(v, h);
  const double drive = (w + g + q) * std::sin(alpha) + std::hypot(h, v) * std::cos(alpha - psi) + u * std::cos(alpha);
  const double st = std::sin(theta), ct = std::cos(theta);
  const double den = std::cos(theta + alpha - phi);
  const double den_d = std::cos(theta + alpha - phi_d);

  double y = l.cohesion;
  double n = 0.0, n_d = 0.0;
  double y_start = y;
  int32 halvings = 0;
  for (int32 pass = 0; pass < cohesion_passes; ++pass) {
    y_start = y;
    n = (st * (u + h - y * std::cos(alpha)) + ct * (w + g + q + v - y * std::sin(alpha))) / den;
    const double yd = y * inv_c;
    n_d = (st * (gg * hg + gq * hq + fw * u - yd * std::cos(alpha)) +
           ct * (gg * w + gg * g + gq * q + gg * vg + gq * vq - yd * std::sin(alpha))) /
          den_d;
    const double y_n = drive - n * std::sin(phi);
    if (y_start <= y_n) break;
    if (y_start - y_n > cohesion_tolerance) {
      y = y_n;
      continue;
    }
    if (y_n >= 0.0) {
      y = y_n;
      break;
    }
    y = 0.5 * y_n;
    ++halvings;
    if (halvings >= cohesion_halvings) {
      const task::WallSectionTable& t = task::wall_section_table;
      if (t.current_section == t.section_count && stage == 0) {
        core::report_message(message_cohesion_not_converged);
        y = 0.0;
      }
      break;
    }
  }
  // The terms of the row force keep the reaction of the last pass and its cohesion.
  const double y_used = y_start;
  const double s = task::current_wall_section.horizontal_spacing;
  const double t_all = (u + h - y_used * std::cos(alpha) + n * std::sin(alpha - phi)) / ct;
  const double n_g = (st * (u + hg - y_used * std::cos(alpha)) + ct * (w + g + vg - y_used * std::sin(alpha))) / den;
  const double t_g = (u + hg - y_used * std::cos(alpha) + n_g * std::sin(alpha - phi)) / ct;
  out.required = static_cast<real>(s * (gg * t_g + gq * (t_all - t_g)));
  out.required_permanent = static_cast<real>(s * gg * t_g);
  out.total = static_cast<real>(s * t_all);
  out.total_permanent = static_cast<real>(s * t_g);
  out.mobilised_cohesion = static_cast<real>(y);
  out.reaction = static_cast<real>(n);
  out.reaction_design = static_cast<real>(n_d);
}

}  // namespace calc
