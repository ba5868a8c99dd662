// Bodies of calculation services whose subsystem is not built yet; each does
// the least that keeps its callers correct.
#include <cmath>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/calc.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/constants.h"
#include "core/shared_helpers.h"
#include "task/task_data.h"

namespace calc {

// No circle is searched: the minima and markers stay as the loop started them.
void analyse_slip_circles(int32 /*start_button*/, int32 /*stage*/) {}

// The steps of the block core that are not built yet: the row ends, a base from the
// wall foot to K and the two base resultants as their callers need them; the footing
// model, failure body and resistance give no result; without an earth resistance the
// check resultants are the totals.
void nail_end_point(real level, int32 row, real& x_face, real& x_end, real& y_end, real& inclination) {
  const task::CurrentWallSection& cs = task::current_wall_section;
  const real dy = cs.head_y - cs.foot_y;
  const real omega = dy == 0.0f ? 0.0f : std::atan((cs.head_x - cs.foot_x) / dy);
  x_face = dy == 0.0f ? cs.foot_x : core::interpolate_linear(cs.foot_x, cs.head_x, cs.foot_y, cs.head_y, level);
  const int32 r = std::abs(row);
  const auto& values = task::all_nail_rows.rows[r];
  const real psi = omega + values[task::col_inclination] * core::pi / 180.0f;
  const real body = values[task::col_body_length];
  const real length = values[task::col_length] + (row > 0 ? body / 2.0f : body);
  x_end = values[task::col_head_x] + length * std::cos(psi);
  y_end = values[task::col_head_y] - length * std::sin(psi);
  if (task::slip_surface_options.slip_surface_mode == 2 && !(y_end < task::recalculation_input.kink_y)) {
    x_end = task::recalculation_input.kink_x;
    y_end = task::recalculation_input.kink_y;
  }
  if (std::abs(x_end - x_face) > 0.0001f) inclination = std::atan((y_end - level) / (x_end - x_face));
  if (row < 0 && inclination > 0.0f) {
    x_end -= (y_end - level) * std::tan(cs.body_back_inclination * core::pi / 180.0f);
    y_end = level;
    inclination = 0.0f;
  }
}
// The base runs from the foot of the last wall section to K; no wedge is added below it.
void block_geometry(real x_k, real y_k, real& x_w, real& w_w) {
  x_w = 0.0f;
  w_w = 0.0f;
  const int32 last = task::wall_section_table.section_count;
  const auto& v = task::wall_section_table.section_values[last];
  BlockBasePoints& b = block_base_points;
  b.base_x1 = v[task::sv_foot_x];
  b.base_y1 = v[task::sv_foot_y];
  b.base_x2 = x_k;
  b.base_y2 = y_k;
  b.footing_length = 1.0f;
  block_check_work.base_inclination = std::atan((b.base_y1 - b.base_y2) / (b.base_x2 - b.base_x1));
}

namespace {

// Sums forces in list order on their common line of action.
struct BaseForceSum {
  bool any = false;
  BaseForce f{};
  void add(real x, real y, real h, real v) {
    if (!any) {
      any = true;
      f = {x, y, h, v};
      return;
    }
    BaseForce r{};
    combine_two_forces(f.x, f.y, f.h, f.v, x, y, h, v, resultant_any_point, r.x, r.y, r.h, r.v);
    f = r;
  }
  void add(const BodyForce& b) {
    add(b.x, b.y, b.magnitude * std::sin(b.inclination), b.magnitude * std::cos(b.inclination));
  }
};

// The point of f on the base line (any point of its line of action there); `on_segment`
// keeps the combined point when the crossing lies outside the base.
void put_on_base(BaseForce& f, bool on_segment) {
  const BlockBasePoints& b = block_base_points;
  if (f.h == 0.0f) {
    f.y = core::interpolate_linear(b.base_y1, b.base_y2, b.base_x1, b.base_x2, f.x);
    return;
  }
  real xs = 0.0f, ys = 0.0f;
  int32 flag = 0;
  intersect_line_segment(f.x, f.y, f.v / f.h, b.base_x1, b.base_y1, b.base_x2, b.base_y2, xs, ys, flag);
  if (on_segment && flag != 1) return;
  f.x = xs;
  f.y = ys;
}

}  // namespace

void block_base_resultant(real facing_weight, real facing_x, const BodyForce& wall, const BodyForce& surface,
                          real soil_weight, real soil_x, const BodyForce& earth, real wedge_x, real wedge_weight) {
  const WallOutline& o = wall_outline;
  const BlockBasePoints& b = block_base_points;
  BaseForceSum sum;
  sum.add(facing_x, (o.y[1] + o.y[2] + o.y[3] + o.y[4]) / 4.0f, 0.0f, facing_weight);
  sum.add(wall);
  sum.add(surface.x, surface.y, 0.0f, surface.magnitude);
  sum.add(soil_x, (o.y[1] + o.y[2]) / 2.0f, 0.0f, soil_weight);
  sum.add(earth);
  if (std::abs(wedge_weight) > 0.0001f) sum.add(wedge_x, (b.base_y1 + b.base_y2) / 2.0f, 0.0f, wedge_weight);
  put_on_base(sum.f, false);
  block_base_resultants.permanent_resultant = sum.f;
}
void block_base_resultant_variable(const BodyForce& wall, const BodyForce& surface, const BodyForce& earth) {
  BaseForceSum sum;
  sum.add(wall);
  sum.add(surface.x, surface.y, 0.0f, surface.magnitude);
  sum.add(earth);
  put_on_base(sum.f, true);
  block_base_resultants.variable_resultant = sum.f;
}
void convert_loads_to_strip_loads(int32 /*mode*/) {}
void set_bearing_constants() {}
void nail_line_coefficients() {}
void base_force_components() {
  BlockCheckWork& w = block_check_work;
  w.char_check = w.char_total;
  w.design_check = w.design_total;
  w.char_check_t = w.char_total_t;
  w.char_check_n = w.char_total_n;
  w.design_check_t = w.design_total_t;
  w.design_check_n = w.design_total_n;
}
void check_block_base() {}
void failure_body_depth() {}
void footing_surface_line(CheckSurfaceLine& /*line*/) {}
void layering_below_base(CheckSurfaceLine& /*line*/) {}
void layering_below_base_by_phase(CheckSurfaceLine& /*line*/) {}
void store_bearing_surface_line() {}
void build_block_failure_body() {}
void bearing_resistance() {}
void draw_bearing_picture(real /*mode*/) {}
void draw_bearing_surface_line(int32 /*footing_colour*/, int32 /*wedge_colour*/) {}
void draw_bearing_failure_line(int32 /*colour*/) {}
void draw_bearing_closing_line(int32 /*colour*/) {}
void draw_bearing_captions(int32 /*record*/, int32 /*mode*/) {}
void draw_bearing_case_results() {}

// The records the section keeps for the report are not built yet.
void keep_facing_slip_polygon(int32 /*section*/) {}
void keep_facing_pressure_figure(int32 /*section*/) {}

// The facing beam and its steps are not built yet: their result records stay 0.
void analyse_facing_beam(int32 /*start_button*/, int32 /*section*/, SupportReactions& /*reactions*/,
                         int32& /*load_case_count*/) {}
void check_punching_at_nail_heads(int32 /*section*/, int32 /*load_case_count*/) {}
void collect_nail_row_forces(int32 /*mode*/) {}

}  // namespace calc
