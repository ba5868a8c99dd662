// The soil layer at a point, the resultant of two forces by the crossing of their
// lines of action, the segment slope tables, and the groundwater pressure on a stretch
// with its resultant (trapezoidal pressure, normal to the stretch).
#include "calc/geometry/layer_helpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "calc/geometry/intersections.h"
#include "calc/geometry/levels.h"
#include "calc/geometry/segment_slopes_data.h"
#include "core/area_registry.h"
#include "core/unit_areas.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/shared_helpers.h"
#include "task/task_data.h"

namespace calc {

thread_local constinit SegmentSlopeTables segment_slope_tables{};
PELLISTO_RESET_AREA(segment_slope_tables);
PELLISTO_UNIT_AREA(segment_slope_tables);

namespace {

int32 clamped_count(int32 n) { return std::clamp<int32>(n, 0, task::max_points); }

int32 clamped_layer_count() { return std::clamp<int32>(task::soil_layer_table.layer_count, 0, task::max_layers); }

// Level of a line at x on the last segment that spans it; a vertical segment gives the
// level of its later point. False when no segment spans x.
bool last_level_at(int32 count, const task::PointCoords& px, const task::PointCoords& py, real x, real& level) {
  bool found = false;
  for (int32 p = 2; p <= clamped_count(count); ++p) {
    if (px[p - 1] <= x && x <= px[p]) {
      level = px[p] == px[p - 1] ? py[p] : core::interpolate_linear(py[p - 1], py[p], px[p - 1], px[p], x);
      found = true;
    }
  }
  return found;
}

// Slope and ordinate at x = 0 of the segment (x0, y0)-(x1, y1). A vertical segment has
// an infinite slope (its sign that of dy) and, where it stands at x = 0, the intercept
// y1; a segment of no length counts as horizontal.
void segment_line(real x0, real y0, real x1, real y1, real& slope, real& intercept) {
  const real dx = x1 - x0;
  const real dy = y1 - y0;
  if (dx == 0.0f && dy == 0.0f) {
    slope = 0.0f;
    intercept = y1;
    return;
  }
  slope = dy / dx;
  intercept = y1 - slope * x1;
  if (std::isnan(intercept)) intercept = y1;
}

void set_result(real x, real y, real h, real v, real& xr, real& yr, real& hr, real& vr) {
  xr = x;
  yr = y;
  hr = h;
  vr = v;
}

real finite_or_zero(real value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace

void layer_at_point(real x, real y, int32& layer, int32& flag) {
  flag = layer_found;
  const task::LayerLines& lines = task::layer_lines;
  const int32 c0 = clamped_count(lines.point_count[0]);
  if (c0 < 1 || x < lines.line_x[0][1] || x > lines.line_x[0][c0]) {
    flag = outside_ground_line;
    return;
  }
  const int32 layer_count = clamped_layer_count();
  std::array<real, task::max_layers + 1> level{};
  std::array<bool, task::max_layers + 1> spans{};
  for (int32 k = 0; k <= layer_count; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    spans[slot] = last_level_at(lines.point_count[k], lines.line_x[k], lines.line_y[k], x, level[slot]);
  }
  layer = 0;
  for (int32 k = layer_count; k >= 1; --k) {
    const auto slot = static_cast<std::size_t>(k);
    if (!spans[slot]) continue;  // a boundary that does not reach x does not count there
    if (k == layer_count && level[slot] == y) {
      layer = k;
      break;
    }
    if (level[slot] < y) layer = k;
  }
  if (layer == 0) flag = no_layer_above;
}

void combine_two_forces(real x1, real y1, real h1, real v1, real x2, real y2, real h2, real v2, int32 mode, real& xr,
                        real& yr, real& hr, real& vr) {
  const bool steep1 = std::fabs(h1) < steep_force_limit;
  const bool steep2 = std::fabs(h2) < steep_force_limit;
  real X = 0.0f;
  real Y = 0.0f;
  bool parallel = false;
  if (!steep1) {
    const real m1 = v1 / h1;
    if (!steep2) {
      const real m2 = v2 / h2;
      if (m1 == m2) {
        parallel = true;
      } else {
        X = (m1 * x1 - m2 * x2 + y2 - y1) / (m1 - m2);
        Y = m1 * (X - x1) + y1;
      }
    } else {
      if (h2 == 0.0f && v2 == 0.0f) {
        set_result(x1, y1, h1, v1, xr, yr, hr, vr);
        return;
      }
      X = x2;
      Y = m1 * (x2 - x1) + y1;
    }
  } else {
    if (h1 == 0.0f && v1 == 0.0f) {
      set_result(x2, y2, h2, v2, xr, yr, hr, vr);
      return;
    }
    if (h2 == 0.0f) {
      parallel = true;
    } else {
      X = x1;
      Y = (v2 / h2) * (x1 - x2) + y2;
    }
  }
  // Lines so nearly parallel that their crossing overflows count as parallel.
  const bool overflow = !parallel && (!std::isfinite(X) || !std::isfinite(Y));

  real H = h1 + h2;
  real V = v1 + v2;
  if (parallel || overflow) {
    if (h2 == 0.0f || (overflow && (steep1 || steep2))) {
      // Vertical lines: the resultant lies at the V-weighted abscissa.
      X = v1 + v2 == 0.0f ? 0.0f : (x1 * v1 + x2 * v2) / (v1 + v2);
      Y = 0.0f;
      if (!overflow) H = 0.0f;
    } else if (v2 == 0.0f) {
      // Horizontal lines: at the H-weighted level.
      Y = h1 + h2 == 0.0f ? 0.0f : (y1 * h1 + y2 * h2) / (h1 + h2);
      X = 0.0f;
      V = 0.0f;
    } else {
      // Inclined lines of one slope: their ordinates at x = 0 weighted by the magnitudes.
      const real m1 = v1 / h1;
      const real b1 = y1 - m1 * x1;
      const real b2 = y2 - m1 * x2;
      const real f1 = std::sqrt(h1 * h1 + v1 * v1);
      const real f2 = std::sqrt(h2 * h2 + v2 * v2);
      Y = (b1 * f1 + b2 * f2) / (f1 + f2);
      X = 0.0f;
    }
    X = finite_or_zero(X);
    Y = finite_or_zero(Y);
  }
  hr = H;
  vr = V;

  if (mode == resultant_any_point) {
    xr = X;
    yr = Y;
  } else if (mode == resultant_at_abscissa) {
    if (hr != 0.0f) {
      const real level = (vr / hr) * (xr - X) + Y;
      if (std::isfinite(level)) yr = level;
    }
  } else if (mode == resultant_at_level) {
    if (vr != 0.0f) {
      const real abscissa = (hr / vr) * (yr - Y) + X;
      if (std::isfinite(abscissa)) xr = abscissa;
    } else if (hr > 0.0f) {
      xr = -far_abscissa;
    } else if (hr < 0.0f) {
      xr = far_abscissa;
    }
  }
}

void trace_force(real /*x*/, real /*y*/, real /*h*/, real /*v*/) {}

void layer_boundary_slopes() {
  const task::LayerLines& lines = task::layer_lines;
  SegmentSlopeTables& t = segment_slope_tables;
  for (int32 k = 0; k <= clamped_layer_count(); ++k) {
    for (int32 p = 2; p <= clamped_count(lines.point_count[k]); ++p) {
      segment_line(lines.line_x[k][p - 1], lines.line_y[k][p - 1], lines.line_x[k][p], lines.line_y[k][p],
                   t.layer_segment_slopes[k][p], t.layer_segment_intercepts[k][p]);
    }
  }
}

void water_line_slopes() {
  if (task::option_switches[task::switch_groundwater_present] == 2) return;
  const task::GroundwaterWorkLines& w = task::groundwater_work_lines;
  SegmentSlopeTables& t = segment_slope_tables;
  for (int32 p = 2; p <= clamped_count(w.point_count[1]); ++p) {
    segment_line(w.x[1][p - 1], w.y[1][p - 1], w.x[1][p], w.y[1][p], t.water_segment_slopes[p],
                 t.water_segment_intercepts[p]);
  }
}

void water_pressure_between_points(real& xa, real& ya, real& xb, real& yb, real& pa, real& pb, real& xr, real& yr,
                                   real& h, real& v) {
  pa = 0.0f;
  pb = 0.0f;
  h = 0.0f;
  v = 0.0f;

  real wa = 0.0f;
  real wb = 0.0f;
  real second = 0.0f;
  int32 code_a = water_levels_found;
  int32 code_b = water_levels_found;
  water_line_levels_at(xa, wa, second, code_a);
  water_line_levels_at(xb, wb, second, code_b);
  const auto line1_missing = [](int32 code) { return code == water_line1_missing || code == water_lines_missing; };
  if (line1_missing(code_a) || line1_missing(code_b)) {
    core::report_message(message_water_line_missing);
    core::raise_run_status(1);
    return;
  }

  if (wa <= ya && wb <= yb) return;  // both ends dry

  if (wa < ya || wb < yb) {
    // One end is dry: the stretch ends where it crosses the groundwater line. A vertical
    // stretch is passed as an infinite slope, which the walk takes as a vertical line.
    const real m = xb == xa ? std::numeric_limits<real>::infinity() : (yb - ya) / (xb - xa);
    const task::GroundwaterWorkLines& w = task::groundwater_work_lines;
    const int32 n = clamped_count(w.point_count[1]);
    const task::PointCoords copy_x = w.x[1];
    const task::PointCoords copy_y = w.y[1];
    const real lo = std::min(xa, xb) - water_crossing_tolerance;
    const real hi = std::max(xa, xb) + water_crossing_tolerance;
    int32 from = 1;
    bool found = false;
    real xs = 0.0f;
    real ys = 0.0f;
    while (from < n) {
      int32 a = from;
      int32 b = n;
      int32 flag = no_crossing;
      intersect_slope_line_polyline(xa, ya, m, a, b, points_from_one(copy_x), points_from_one(copy_y), xs, ys, flag);
      if (flag != crossing_found) break;
      if (xs >= lo && xs <= hi) {
        found = true;
        break;
      }
      from = b;  // go on behind the segment just found
    }
    if (!found) {
      core::report_message(message_stretch_misses_water_line);
      core::raise_run_status(1);
      return;
    }
    if (wb > yb) {
      xa = xs;
      ya = ys;
      wa = ys;
    } else if (wa > ya) {
      xb = xs;
      yb = ys;
      wb = ys;
    }
  }

  const real dx = xb - xa;
  const real dy = yb - ya;
  const real length = std::sqrt(dx * dx + dy * dy);
  if (length == 0.0f) return;
  const real ux = dx / length;
  const real uy = dy / length;

  xr = 0.0f;
  yr = 0.0f;
  pa = std::max(0.0f, core::water_unit_weight * (wa - ya));
  pb = std::max(0.0f, core::water_unit_weight * (wb - yb));
  const real resultant = (pa + pb) / 2.0f * length;
  h = -resultant * uy;
  v = resultant * ux;
  if (resultant == 0.0f) return;
  const real e = length * (pa + 2.0f * pb) / (3.0f * (pa + pb));
  xr = xa + e * ux;
  yr = ya + e * uy;
}

}  // namespace calc
