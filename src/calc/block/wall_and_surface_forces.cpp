// The forces on a sliding body from the wall and the ground: the facing weight of the section
// and of the earlier sections, the forces on the wall above a level, and the surface loads
// between two abscissae, each as a permanent and a variable resultant.
#include <algorithm>
#include <cmath>

#include "calc/block/force_sum.h"
#include "calc/block/sliding_body.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/geometry/levels.h"
#include "calc/geometry/wall_outline.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/polygonal_slip.h"
#include "core/shared_helpers.h"
#include "task/task.h"
#include "task/task_data.h"

namespace calc {

namespace {

using task::toggle_on;
using task::toggle_off;
constexpr int32 permanent_kind = 2;
constexpr int32 variable_kind = 1;

// The centre line of the facing of the section in wall_outline: bottom and top point.
void facing_centre_line(real& xb, real& yb, real& xt, real& yt) {
  const WallOutline& o = wall_outline;
  xb = (o.x[2] + o.x[3]) / 2.0f;
  yb = (o.y[2] + o.y[3]) / 2.0f;
  xt = (o.x[1] + o.x[4]) / 2.0f;
  yt = (o.y[1] + o.y[4]) / 2.0f;
}

real facing_weight(real& x_w) {
  real xb = 0.0f, yb = 0.0f, xt = 0.0f, yt = 0.0f;
  facing_centre_line(xb, yb, xt, yt);
  const task::CurrentWallSection& c = task::current_wall_section;
  x_w = (xb + xt) / 2.0f;
  return c.wall_thickness * c.wall_unit_weight * std::hypot(xt - xb, yt - yb);
}

ForceSum& group_of(int32 kind, ForceSum& permanent, ForceSum& variable, bool& known) {
  known = kind == permanent_kind || kind == variable_kind;
  return kind == permanent_kind ? permanent : variable;
}

}  // namespace

void wall_force_resultant(real level, real& x_w, real& w, BodyForce& permanent, BodyForce& variable) {
  x_w = 0.0f;
  w = facing_weight(x_w);
  real xb = 0.0f, yb = 0.0f, xt = 0.0f, yt = 0.0f;
  facing_centre_line(xb, yb, xt, yt);
  ForceSum sums[2];  // 0 permanent, 1 variable
  // The permanent group first, then the variable one, each in list order.
  for (int32 pass = 0; pass < 2; ++pass) {
    const int32 kind = pass == 0 ? permanent_kind : variable_kind;
    if (task::option_switches[task::switch_nail_forces_present] == toggle_on) {
      // The point forces at the head of the force table; nails and anchors that an analysis
      // appended after them are not forces on the wall.
      const NailLoadArrays& f = nail_load_arrays;
      const int32 count = std::clamp<int32>(f.nail_force_count, 0, max_wall_forces);
      for (int32 i = 1; i <= std::clamp<int32>(f.point_force_count, 0, count); ++i) {
        if (f.nail_force_y[i] > level && f.nail_force_variable[i] == kind) {
          sums[pass].add(f.nail_force_x[i], f.nail_force_y[i], f.nail_force_hv[1][i], f.nail_force_hv[2][i]);
        }
      }
    }
    if (task::option_switches[task::switch_wall_face_loads_present] != toggle_on) continue;
    const task::WallFaceLoads& loads = task::wall_face_loads;
    for (int32 i = 1; i <= std::clamp<int32>(loads.load_count, 0, task::wall_face_load_capacity); ++i) {
      if (loads.load_kind[i] != kind || !(loads.top_height[i] > level)) continue;
      const real upper = loads.top_height[i];
      real lower = loads.bottom_height[i];
      const real q_u = loads.top_load[i];
      real q_l = loads.bottom_load[i];
      if (level > lower) {
        q_l = core::interpolate_linear(q_u, q_l, upper, lower, level);
        lower = level;
      }
      const real h = upper - lower;
      // A load without ordinates has no resultant and no point.
      if (q_u + q_l == 0.0f) continue;
      const real r = (q_u + q_l) / 2.0f * h;
      const real u = lower + h / 3.0f * (2.0f * q_u + q_l) / (q_u + q_l);
      const real x = yt == yb ? xb : core::interpolate_linear(xb, xt, yb, yt, u);
      sums[pass].add(x, u, r, 0.0f);
    }
  }
  permanent = sums[0].result();
  variable = sums[1].result();
}

void surface_loads_in_range(real x1, real x2, BodyForce& permanent, BodyForce& variable) {
  ForceSum sums[2];
  const bool variable_on = task::slip_surface_options.variable_loads != toggle_off;
  bool known = false;
  if (task::option_switches[task::switch_line_loads_present] == toggle_on) {
    const task::LineLoadTable& t = task::line_load_table;
    for (int32 i = 1; i <= std::clamp<int32>(t.load_count, 0, task::max_line_loads); ++i) {
      if (t.load_variable[i] == variable_kind && !variable_on) continue;
      if (!(x1 <= t.x[i] && t.x[i] <= x2)) continue;
      real y = 0.0f;
      int32 flag = 0;
      ground_level_at(t.x[i], y, flag);
      ForceSum& g = group_of(t.load_variable[i], sums[0], sums[1], known);
      if (known) g.add(t.x[i], y, 0.0f, t.load[i]);
    }
  }
  if (task::option_switches[task::switch_area_loads_present] == toggle_on) {
    const task::AreaLoadTable& t = task::area_load_table;
    for (int32 i = 1; i <= std::clamp<int32>(t.load_count, 0, task::max_area_loads); ++i) {
      if (t.load_variable[i] == variable_kind && !variable_on) continue;
      if (!(x1 < t.x_end[i] && t.x_start[i] < x2)) continue;
      const real o = std::max(x1, t.x_start[i]);
      const real e = std::min(x2, t.x_end[i]);
      const bool flat = t.x_end[i] == t.x_start[i];
      const real q_o = flat ? t.load_start[i]
                            : core::interpolate_linear(t.load_start[i], t.load_end[i], t.x_start[i], t.x_end[i], o);
      const real q_e =
          flat ? t.load_end[i] : core::interpolate_linear(t.load_start[i], t.load_end[i], t.x_start[i], t.x_end[i], e);
      // Both ordinates 0: no resultant and no centroid.
      if (q_o + q_e == 0.0f) continue;
      const real r = (e - o) * (q_o + q_e) / 2.0f;
      const real x = o + (e - o) / 3.0f * (q_o + 2.0f * q_e) / (q_o + q_e);
      real y = 0.0f;
      int32 flag = 0;
      ground_level_at(x, y, flag);
      ForceSum& g = group_of(t.load_variable[i], sums[0], sums[1], known);
      if (known) g.add(x, y, 0.0f, r);
    }
  }
  permanent = sums[0].result();
  variable = sums[1].result();
}

void surface_load_resultant(real x_end, BodyForce& permanent, BodyForce& variable) {
  const real head_x = task::current_wall_section.head_x;
  // An area load that ends exactly at the wall head does not count, one that reaches
  // past it does: the range test of surface_loads_in_range gives both.
  surface_loads_in_range(head_x, x_end, permanent, variable);
}

void add_earlier_facings(real foot_from, real head_to, real& w, real& x_c) {
  const task::WallSectionTable& t = task::wall_section_table;
  if (t.section_count < 2 || t.current_section <= 1) return;
  const int32 current = t.current_section;
  save_varied_input();
  for (int32 m = 1; m < current; ++m) {
    if (!(t.section_values[m][task::sv_foot_x] >= foot_from && t.section_values[m][task::sv_head_x] <= head_to))
      continue;
    task::get_wall_section_data(m);
    build_wall_outline(m);
    real x_m = 0.0f;
    const real w_m = facing_weight(x_m);
    if (w_m + w != 0.0f) x_c = (w_m * x_m + w * x_c) / (w_m + w);
    w += w_m;
  }
  restore_varied_input();
}

}  // namespace calc
