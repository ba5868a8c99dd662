// The forces on the part of the wall above each sub-step of the trial wedges: earth
// pressure so far, self weight, loads, soil bodies, nail and anchor forces, wall-face
// loads and water, with the section forces and the thrust line.
//
// Kept values: the wall's loads and extent that each sub-step's section forces take, set out once
// per walk: `WallBodyLoads`.
#include <algorithm>
#include <cmath>

#include "calc/earth/earth_pressure.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "graphics/graphics.h"
#include "task/task_data.h"

namespace calc {

namespace {

struct Force {
  real x;
  real y;
  real h;
  real v;
};

void add(Force& r, const Force& f) {
  combine_two_forces(r.x, r.y, r.h, r.v, f.x, f.y, f.h, f.v, resultant_any_point, r.x, r.y, r.h, r.v);
}

// The highest level of the outline segments that hold xa (the upper end excluded when
// `open_right`); undefined_value when none. Vertical segments give no level.
real outline_level_at(real xa, bool open_right) {
  const WallOutline& o = wall_outline;
  real level = core::undefined_value;
  for (int32 k = 2; k <= o.point_count + 1; ++k) {
    const real xa1 = o.x[k - 1];
    const real xa2 = o.x[k];
    const real lo = std::min(xa1, xa2);
    const real hi = std::max(xa1, xa2);
    const bool inside = open_right ? (lo <= xa && xa < hi) : (lo <= xa && xa <= hi);
    if (!inside || xa1 == xa2) continue;
    level = std::max(level, core::interpolate_linear(o.y[k - 1], o.y[k], xa1, xa2, xa));
  }
  return level;
}

// Level of the groundwater work line at x from the last segment that holds x.
bool water_level_at(real x, real& level) {
  const task::GroundwaterWorkLines& g = task::groundwater_work_lines;
  bool found = false;
  for (int32 c = 1; c <= g.point_count[1] - 1; ++c) {
    if (g.x[1][c] <= x && x <= g.x[1][c + 1]) {
      level = core::interpolate_linear(g.y[1][c], g.y[1][c + 1], g.x[1][c], g.x[1][c + 1], x);
      found = true;
    }
  }
  return found;
}

// The water on one face, summed from the top down to the section; its resultant is
// brought together with R where the two lines of action meet.
void add_face_water(Force& r, real svx, real shy, real sh, real sv) {
  if (std::fabs(sh) < 1e-5f) return;
  const real xw = sv != 0.0f ? svx / sv : 0.0f;
  const real yw = shy / sh;
  const real mr = r.v / r.h;
  const real ms = sv / sh;
  if (!std::isfinite(mr) || mr == ms) {
    add(r, Force{xw, yw, sh, sv});
    return;
  }
  r.x = ((yw - r.y) - xw * ms + r.x * mr) / (mr - ms);
  r.y = ms * (r.x - xw) + yw;
  r.h += sh;
  r.v += sv;
}

}  // namespace

WallBodyLoads wall_body_loads() {
  const EarthPressureWork& w = earth_pressure_work;
  const WallOutline& o = wall_outline;
  WallBodyLoads c;
  const int32 np = o.point_count;
  const real x1 = o.x[1];
  const real xb1 = w.body_outline_x[1];
  const real xf = o.x[o.second_base_index];
  const bool area_loads = w.area_load_count != 0 && task::option_switches[task::switch_area_loads_present] == 1;

  // 1. Loads on top of the body in front of the wall back (unfactored).
  if (area_loads && x1 < xb1) {
    for (int32 i = 1; i <= w.area_load_count; ++i) {
      const real s = w.area_load_x[1][i];
      const real e = w.area_load_x[2][i];
      const real qs = w.area_load_value[1][i];
      const real qe = w.area_load_value[2][i];
      real a = s, b = e, qa = qs, qb = qe;
      if (s >= x1 && e <= xb1) {
      } else if (s <= xb1 && xb1 <= e) {
        b = xb1;
        qb = core::interpolate_linear(qs, qe, s, e, xb1);
      } else {
        continue;
      }
      if (qa + qb == 0.0f) continue;
      const real force = (b - a) * (qa + qb) / 2.0f;
      const real xc = a + (b - a) / 3.0f * (qa + 2.0f * qb) / (qa + qb);
      c.front_load += force;
      c.front_moment += force * xc;
    }
  }
  // 2. Extent of the wall; the level search starts below every level.
  c.top = core::undefined_value;
  c.bottom = core::big_value;
  for (int32 i = 1; i <= np; ++i) {
    c.top = std::max(c.top, o.y[i]);
    c.bottom = std::min(c.bottom, o.y[i]);
  }
  // 7. and 8. The line and area loads on the wall, each at the level of the wall under it.
  const auto take = [&](real xv, real yw, real v, bool area) {
    c.loads[c.load_count++] = {xv, yw, v, area};
    return yw != core::undefined_value;
  };
  if (w.line_load_count != 0 && task::option_switches[task::switch_line_loads_present] == 1) {
    for (int32 i = 1; i <= w.line_load_count; ++i) {
      const real xl = w.line_load_x[i];
      if (xl < xf || xl > xb1) continue;
      if (!take(xl, outline_level_at(xl, false), w.line_load_value[i], false)) return c;
    }
  }
  if (area_loads) {
    for (int32 i = 1; i <= w.area_load_count; ++i) {
      const real s = w.area_load_x[1][i];
      const real e = w.area_load_x[2][i];
      if (e < xf || e > x1) continue;
      const real qs = w.area_load_value[1][i];
      const real qe = w.area_load_value[2][i];
      real a = s, qa = qs;
      if (s < xf) {
        a = xf;
        qa = core::interpolate_linear(qs, qe, s, e, xf);
      }
      const real b = e, qb = qe;
      if (qa + qb == 0.0f) continue;
      const real xc = a + (b - a) / 3.0f * (qa + 2.0f * qb) / (qa + qb);
      if (!take(xc, outline_level_at(xc, true), (b - a) * (qa + qb) / 2.0f, true)) return c;
    }
  }
  return c;
}

void wedge_body_forces(int32 n, real x, real y, real dx, real dy, real xr, real yr, real wx, real wy, real wh,
                       real wv) {
  WallBodyLoads loads = wall_body_loads();
  loads.pass_far_segments = false;
  wedge_body_forces(loads, n, x, y, dx, dy, xr, yr, wx, wy, wh, wv);
}

namespace {

// Whether the horizontal line at level y certainly misses a segment of the wall outline whose ends
// lie at levels ya and yb: y lies beyond both by more than the on-segment tolerance of the
// segment test with its rounding. Only a crossing found counts, and a segment that is passed
// over writes nothing that is read, so passing over it changes nothing. Not a number and
// infinite levels are left to the test.
[[gnu::always_inline]] inline bool section_misses_segment(real y, real ya, real yb) {
  const real high = std::max(ya, yb);
  const real low = std::min(ya, yb);
  const real margin = 0.01f + 1e-5f * (std::fabs(y) + std::fabs(high) + std::fabs(low));
  return y - high > margin || low - y > margin;
}

// Below this magnitude of the coordinates (m), a level a centimetre inside a vertical segment is
// on it by the segment test, rounding and all.
constexpr real certain_magnitude = 512.0f;
constexpr real certain_inside = 0.01f;

// Whether the horizontal line through x at level y certainly cuts the segment from (x1, y1) to
// (x2, y2) at x1, as the segment test finds it: the test takes the segment as vertical and puts
// the crossing at x1 and y, and with y a centimetre inside the segment's levels the distances to
// its ends add up to its length within a few float steps of the coordinates, which stay far
// below the test's tolerance of a millimetre for coordinates of this magnitude.
[[gnu::always_inline]] inline bool section_cuts_vertical_segment(real x, real y, real x1, real y1, real x2, real y2) {
  const real m = certain_magnitude;
  return std::fabs(x2 - x1) < segment_vertical_width && std::fabs(x) < m && std::fabs(x1) < m && std::fabs(x2) < m &&
         std::fabs(y1) < m && std::fabs(y2) < m && y - std::min(y1, y2) > certain_inside &&
         std::max(y1, y2) - y > certain_inside;
}

}  // namespace

void wedge_body_forces(const WallBodyLoads& c, int32 n, real x, real y, real dx, real dy, real xr, real yr, real wx,
                       real wy, real wh, real wv) {
  (void)dx;
  EarthPressureWork& w = earth_pressure_work;
  EarthPressureCaseRecord& ec = earth_pressure_cases[earth_pressure_case];
  const WallOutline& o = wall_outline;
  const ActivePartialFactors& f = active_partial_factors;
  const int32 np = o.point_count;
  const real yl = y + dy / 2.0f;
  const real sa = c.front_load;
  const real sm = c.front_moment;
  const real ymax = c.top;
  const real ymin = c.bottom;
  // 3. The section cuts the wall back at F and the front face at B.
  real y1 = yl - dy / 500.0f;
  if (y1 < ymin) y1 = ymin + std::fabs(dy / 1000.0f);
  real xfb = x;
  int32 i_f = 1;
  const bool pass_far = c.pass_far_segments;
  for (int32 i = 1; i <= np; ++i) {
    if (pass_far && section_cuts_vertical_segment(x, y1, o.x[i], o.y[i], o.x[i + 1], o.y[i + 1])) {
      xfb = o.x[i];
      i_f = i;
      break;
    }
    if (pass_far && i > 1 && section_misses_segment(y1, o.y[i], o.y[i + 1])) continue;
    real xs = 0.0f, ys = 0.0f;
    int32 flag = no_crossing;
    intersect_slope_line_segment(x, y1, 0.0f, o.x[i], o.y[i], o.x[i + 1], o.y[i + 1], xs, ys, flag);
    if (flag == crossing_found || (i == 1 && y1 > ymax)) {
      xfb = xs;
      i_f = i;
      break;
    }
  }
  real ys = yl - dy / 1000.0f;
  if (ys < ymin) ys = ymin + std::fabs(dy / 1000.0f);
  real xbf = x;
  int32 i_b = 2;
  for (int32 i = np; i >= 1; --i) {
    if (pass_far && section_cuts_vertical_segment(x, ys, o.x[i], o.y[i], o.x[i + 1], o.y[i + 1])) {
      xbf = o.x[i];
      i_b = i + 1;
      break;
    }
    if (pass_far && i > 1 && section_misses_segment(ys, o.y[i], o.y[i + 1])) continue;
    real xs = 0.0f, yy = 0.0f;
    int32 flag = no_crossing;
    intersect_slope_line_segment(x, ys, 0.0f, o.x[i], o.y[i], o.x[i + 1], o.y[i + 1], xs, yy, flag);
    if (flag == crossing_found || (i == 1 && ys > ymax)) {
      xbf = xs;
      i_b = i + 1;
      break;
    }
  }
  const real xm = (xfb + xbf) / 2.0f;
  const real width = std::fabs(xbf - xfb);
  // 4. The wall part above the section as a fan of triangles from P1.
  real area_sum = 0.0f;
  real moment_sum = 0.0f;
  const auto triangle = [&](real ax, real ay, real bx, real by) {
    const real t = graphics::triangle_area(o.x[1], ax, bx, o.y[1], ay, by);
    area_sum += t;
    moment_sum += t * (o.x[1] + ax + bx) / 3.0f;
  };
  for (int32 k = 2; k <= i_f - 1; ++k) triangle(o.x[k], o.y[k], o.x[k + 1], o.y[k + 1]);
  triangle(o.x[i_f], o.y[i_f], xfb, y1);
  triangle(xfb, y1, xbf, ys);
  triangle(xbf, ys, o.x[i_b], o.y[i_b]);
  for (int32 k = i_b; k <= np - 1; ++k) triangle(o.x[k], o.y[k], o.x[k + 1], o.y[k + 1]);
  // 5. Self weight with the loads on top, and the earth pressure so far.
  const real g = std::fabs(area_sum * task::current_wall_section.wall_unit_weight);
  const real xg = area_sum != 0.0f ? moment_sum / area_sum : x;
  const real v0 = g * f.gamma_g_weight + sa;
  Force r{xr, yr, w.wedge_moment_sums[6], w.wedge_moment_sums[5]};
  if (v0 != 0.0f) {
    const real xv = (sm + xg * g * f.gamma_g_weight) / v0;
    add(r, Force{xv, ys, 0.0f, v0});
  }
  // 6. Water on the closed outline.
  if (w.water_outline_active == 1 && std::hypot(wh, wv) > 0.0f) add(r, Force{wx, wy, wh, wv});
  // 7. and 8. Line and area loads on the wall.
  for (std::size_t i = 0; i < c.load_count; ++i) {
    const WallBodyLoads::Load& load = c.loads[i];
    if (load.level == core::undefined_value) {
      if (load.area) {
        core::report_message(message_area_load_level);
      } else {
        core::report_message(message_line_load_level);
      }
      core::raise_run_status(1);
      return;
    }
    if (y <= load.level) add(r, Force{load.x, 0.0f, 0.0f, load.force});
  }
  // 9. Soil bodies resting on the wall back.
  for (int32 j = 1; j <= ec.soil_body_count; ++j) {
    if (y <= ec.soil_body_y[j]) add(r, Force{ec.soil_body_x[j], ec.soil_body_y[j], 0.0f, ec.soil_body_weight[j]});
  }
  // 10. Nails, anchors and single forces.
  const NailLoadArrays& nl = nail_load_arrays;
  if (task::option_switches[task::switch_nail_forces_present] != 2) {
    for (int32 i = 1; i <= std::min(nl.nail_force_count, max_wall_forces); ++i) {
      if (y > nl.nail_force_y[i]) continue;
      if (nl.nail_force_variable[i] == 1 && nl.nail_force_kind[i] == 2 && w.load_flag == 2) continue;
      const real factor = nl.nail_force_variable[i] == 1 ? f.gamma_q_loads : f.gamma_g_loads;
      add(r, Force{nl.nail_force_x[i], nl.nail_force_y[i], factor * w.nail_force_work[1][i],
                   factor * w.nail_force_work[2][i]});
    }
  }
  // 11. Distributed loads on the wall face.
  if (task::option_switches[task::switch_wall_face_loads_present] != 2) {
    const task::WallFaceLoads& fl = task::wall_face_loads;
    for (int32 i = 1; i <= std::min(fl.load_count, task::wall_face_load_capacity); ++i) {
      if (fl.load_kind[i] == 1 && w.load_flag == 2) continue;
      const real xt = fl.top_x[i], yt = fl.top_height[i], qt = w.wall_face_load_work[1][i];
      real xb = fl.bottom_x[i], yb = fl.bottom_height[i], qb = w.wall_face_load_work[2][i];
      if (!(yt > y)) continue;
      if (yb <= y) {
        xb = core::interpolate_linear(xt, xb, yt, yb, y);
        qb = core::interpolate_linear(qt, qb, yt, yb, y);
        yb = y;
      }
      const real factor = fl.load_kind[i] == 1 ? f.gamma_q_loads : f.gamma_g_loads;
      add(r, Force{(xt + xb) / 2.0f, (yt + yb) / 2.0f, (yt - yb) * std::min(qt, qb) * factor, 0.0f});
      if (qt < qb) {
        add(r, Force{xb + (xt - xb) / 3.0f, yb + (yt - yb) / 3.0f, (yt - yb) * (qb - qt) / 2.0f * factor, 0.0f});
      } else if (qt > qb) {
        add(r, Force{xt - (xt - xb) / 3.0f, yt - (yt - yb) / 3.0f, (yt - yb) * (qt - qb) / 2.0f * factor, 0.0f});
      }
    }
  }
  // 13. Water on the wall back and on the front face, from the top down to the section.
  if (task::option_switches[task::switch_groundwater_present] != 2) {
    const auto face_water = [&](real px, real py, real qx, real qy, bool back, int32 sums) {
      const real mx = (px + qx) / 2.0f;
      const real my = (py + qy) / 2.0f;
      real level = core::undefined_value;
      if (back && mx <= w.water_crossing_x[1]) {
        level = w.water_crossing_level[1];
      } else if (!back && mx >= w.water_crossing_x[2]) {
        level = w.water_crossing_level[2];
      } else if (!water_level_at(mx, level)) {
        return;
      }
      if (!(level > my)) return;
      const real ux = qx - px;
      const real uy = qy - py;
      const real force = (level - my) * std::hypot(ux, uy) * core::water_unit_weight * f.gamma_g_water;
      const real a = uy == 0.0f ? 0.0f : std::atan(ux / uy);
      const real h = (back ? 1.0f : -1.0f) * force * std::cos(a);
      const real v = uy == 0.0f ? 0.0f : (back ? -1.0f : 1.0f) * force * std::sin(a);
      w.water_force_pair[sums] += v * mx;
      w.water_force_pair[sums + 1] += h * my;
      w.water_force_pair[sums + 2] += h;
      w.water_force_pair[sums + 3] += v;
    };
    face_water(w.water_force_pair[1], w.water_force_pair[2], xfb, y1, true, 5);
    face_water(w.water_force_pair[3], w.water_force_pair[4], xbf, ys, false, 9);
    add_face_water(r, w.water_force_pair[5], w.water_force_pair[6], w.water_force_pair[7], w.water_force_pair[8]);
    add_face_water(r, w.water_force_pair[9], w.water_force_pair[10], w.water_force_pair[11], w.water_force_pair[12]);
  }
  // 14. The crossings of this section start the next stretch of face water.
  w.water_force_pair[1] = xfb;
  w.water_force_pair[2] = y1;
  w.water_force_pair[3] = xbf;
  w.water_force_pair[4] = ys;
  // 15. Thrust point at the lower end of the sub-step; a horizontal line of action keeps R.x.
  real xt = r.x;
  if (std::fabs(r.h) > 1e-4f && r.v != 0.0f) xt = (yl - r.y) / (r.v / r.h) + r.x;
  ec.section_force_h[n] = r.h;
  ec.section_force_v[n] = r.v;
  ec.section_moment[n] = (xm - xt) * r.v;
  ec.thrust_point_x[n] = xt;
  ec.step_mid_level[n] = ys;
  ec.section_mid_x[n] = xm;
  ec.section_width[n] = width;
}

}  // namespace calc
