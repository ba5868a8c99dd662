// Lower envelope of two polylines: the points of both lines merged into entries in
// order of x (with vertical steps where a line begins or ends inside the other's
// range), the smaller level at every entry, and the crossings between entries.
#include "calc/geometry/polyline_combination.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/messages.h"
#include "core/program_state.h"

namespace calc {

namespace {

struct Entry {
  real x;
  real upper;  // level of the upper line at x
  real lower;  // level of the lower line at x
};

struct Point {
  real x;
  real y;
};

// A fixed work list of at most combination_capacity items; push fails when it is full.
template <typename T>
struct WorkList {
  std::array<T, combination_capacity> items{};
  int count = 0;
  bool push(const T& item) {
    if (count >= combination_capacity) return false;
    items[static_cast<std::size_t>(count++)] = item;
    return true;
  }
  const T& operator[](int i) const { return items[static_cast<std::size_t>(i)]; }
};

// Level of a line at x: 0 outside its x-range; the first segment spanning x otherwise,
// the level of its later point when the segment is vertical. False when the
// interpolation fails.
bool level_of_line(int32 n, const task::PointCoords& lx, const task::PointCoords& ly, real x, real& level) {
  level = 0.0f;
  if (x < lx[1] || x > lx[n]) return true;
  for (int32 p = 2; p <= n; ++p) {
    if (lx[p - 1] <= x && x <= lx[p]) {
      if (lx[p] - lx[p - 1] <= combination_tolerance) {
        level = ly[p];
        return true;
      }
      real xi = x;
      int32 status = combination_done;
      line_intersection(lx[p - 1], ly[p - 1], 0.0f, lx[p], ly[p], 0.0f, 1, xi, level, status);
      return status == combination_done;
    }
  }
  return true;
}

// A level difference within the tolerance counts as none.
real significant(real d) { return std::fabs(d) <= combination_tolerance ? 0.0f : d; }

bool near_zero(real level) { return std::fabs(level) <= combination_tolerance; }

}  // namespace

void line_intersection(real x1, real a, real b, real x2, real c, real d, int32 mode, real& x, real& y, int32& status) {
  if (!(x1 < x2)) {
    status = intersection_failed;
    y = 0.0f;
    return;
  }
  if (mode == 0 && !((b - a) * (c - d) > 0.0f)) {
    status = intersection_failed;
    y = 0.0f;
    return;
  }
  const real s1 = (c - a) / (x2 - x1);
  const real s2 = (d - b) / (x2 - x1);
  if (mode == 0) {
    // Lines that cross in exact arithmetic may round to equal slopes.
    if (s1 == s2) {
      status = intersection_failed;
      y = 0.0f;
      return;
    }
    x = x1 + (b - a) / (s1 - s2);
  }
  // A level second line keeps its level at the crossing: taken on the sloping line, the
  // level came out some 1e-5 off by rounding, a short sloping piece of the level line.
  y = mode == 0 && s2 == 0.0f ? b : a + s1 * (x - x1);
  status = combination_done;
}

void clip_boundary_to_upper(int32 upper_count, const task::PointCoords& upper_x, const task::PointCoords& upper_y,
                            int32 lower_count, const task::PointCoords& lower_x, const task::PointCoords& lower_y,
                            int32& result_count, task::PointCoords& result_x, task::PointCoords& result_y,
                            int32& status) {
  const int32 nu = upper_count;
  const int32 nb = lower_count;
  if (nu < 1 || nb < 1) {
    result_count = 0;
    status = combination_line_empty;
    return;
  }
  if (nu > task::max_points || nb > task::max_points) {
    status = combination_too_many_points;
    return;
  }

  // Entries in order of x.
  WorkList<Entry> entries;
  int32 i = 1;
  int32 j = 1;
  while (i <= nu || j <= nb) {
    bool take_upper = i <= nu;
    bool take_lower = j <= nb;
    if (take_upper && take_lower) {
      const real diff = upper_x[i] - lower_x[j];
      const bool together = diff >= -combination_tolerance && diff < combination_tolerance;
      if (!together) {
        take_upper = upper_x[i] < lower_x[j];
        take_lower = !take_upper;
      }
    }
    const real x = take_upper ? upper_x[i] : lower_x[j];
    real lu = 0.0f;
    real lb = 0.0f;
    bool interpolated = true;
    if (take_upper) {
      lu = upper_y[i];
    } else {
      interpolated = level_of_line(nu, upper_x, upper_y, x, lu);
    }
    if (take_lower) {
      lb = lower_y[j];
    } else {
      interpolated = interpolated && level_of_line(nb, lower_x, lower_y, x, lb);
    }
    if (!interpolated) {
      status = combination_crossing_failed;
      return;
    }

    const bool upper_first = take_upper && i == 1;
    const bool lower_first = take_lower && j == 1;
    const bool upper_last = take_upper && i == nu;
    const bool lower_last = take_lower && j == nb;
    const int32 next_i = take_upper ? i + 1 : i;
    const int32 next_j = take_lower ? j + 1 : j;

    bool ok = true;
    // A line that begins inside the other's range rises from level 0.
    if (lower_first && !upper_first && i > 1 && upper_x[1] < x && !near_zero(lower_y[1])) {
      ok = entries.push({x, lu, 0.0f});
    }
    if (ok && upper_first && !lower_first && j > 1 && lower_x[1] < x && !near_zero(upper_y[1])) {
      ok = entries.push({x, 0.0f, lb});
    }
    ok = ok && entries.push({x, lu, lb});
    // A line that ends inside the other's range falls to level 0.
    if (ok && lower_last && !upper_last && next_i <= nu && upper_x[nu] > x && !near_zero(lower_y[nb])) {
      ok = entries.push({x, lu, 0.0f});
    }
    if (ok && upper_last && !lower_last && next_j <= nb && lower_x[nb] > x && !near_zero(upper_y[nu])) {
      ok = entries.push({x, 0.0f, lb});
    }
    if (!ok) {
      status = combination_too_many_points;
      return;
    }
    i = next_i;
    j = next_j;
  }

  // The smaller level at every entry, with the crossings between entries.
  WorkList<Point> points;
  for (int e = 0; e < entries.count; ++e) {
    const Entry& here = entries[e];
    if (e > 0) {
      const Entry& before = entries[e - 1];
      if (here.x - before.x >= combination_tolerance) {
        const real d1 = significant(before.lower - before.upper);
        const real d2 = significant(here.lower - here.upper);
        if ((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) {
          real xc = 0.0f;
          real yc = 0.0f;
          int32 st = combination_done;
          line_intersection(before.x, before.upper, before.lower, here.x, here.upper, here.lower, 0, xc, yc, st);
          if (st != combination_done) {
            status = combination_crossing_failed;
            return;
          }
          if (!points.push({xc, yc})) {
            status = combination_too_many_points;
            return;
          }
        }
      }
    }
    if (!points.push({here.x, std::min(here.upper, here.lower)})) {
      status = combination_too_many_points;
      return;
    }
  }

  // Points that coincide with the point kept before them are dropped.
  int32 kept = 0;
  for (int p = 0; p < points.count; ++p) {
    const Point& q = points[p];
    if (kept > 0 && std::fabs(q.x - result_x[kept]) <= combination_tolerance &&
        std::fabs(q.y - result_y[kept]) <= combination_tolerance) {
      continue;
    }
    ++kept;
    result_x[kept] = q.x;
    result_y[kept] = q.y;
  }
  result_count = kept;
  status = combination_done;
}

void clip_layer_boundaries(int32 first_line) {
  task::LayerLines& lines = task::layer_lines;
  const int32 layer_count = std::min<int32>(task::soil_layer_table.layer_count, task::max_layers);
  if (lines.point_count[0] < 1 || layer_count < 1) return;
  for (int32 k = std::max<int32>(first_line, 1); k <= layer_count; ++k) {
    int32 count = 0;
    task::PointCoords rx{};
    task::PointCoords ry{};
    int32 status = combination_done;
    clip_boundary_to_upper(lines.point_count[k - 1], lines.line_x[k - 1], lines.line_y[k - 1], lines.point_count[k],
                           lines.line_x[k], lines.line_y[k], count, rx, ry, status);
    if (status == combination_line_empty) continue;  // an empty line has nothing to lay under
    if (status != combination_done) {
      core::report_message_with_int(message_boundary_not_clipped, k);
      core::raise_run_status(1);
      continue;
    }
    for (int32 p = 1; p <= count; ++p) {
      lines.line_x[k][p] = rx[p];
      lines.line_y[k][p] = ry[p];
    }
    lines.point_count[k] = count;
  }
}

}  // namespace calc
