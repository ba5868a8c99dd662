// Line-segment, line-polyline and polyline-polyline crossings, with the absolute
// tolerances the callers rely on: 1e-4 for degenerate segments and slopes, 0.001 for
// the on-segment test. The general crossing is solved along the segment in double, so
// that it does not move with where the task lies; the rest is single precision.
#include "calc/geometry/intersections.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/shared_helpers.h"

namespace calc {

namespace {

constexpr real degenerate_length = 1e-4f;
constexpr real slope_tolerance = 1e-4f;
constexpr real on_segment_tolerance = 0.001f;
constexpr real on_polyline_tolerance = 1e-4f;

enum class family { line, slope_line };

// Point p (1-based) of a polyline; a point number outside the array throws.
real point_at(std::span<const real> a, int32 p, const char* name) {
  if (p < 1 || static_cast<std::size_t>(p) > a.size()) {
    throw core::index_error(name, p, 1, static_cast<long>(a.size()));
  }
  return a[static_cast<std::size_t>(p - 1)];
}

real distance(real xa, real ya, real xb, real yb) {
  const real dx = xb - xa;
  const real dy = yb - ya;
  return std::sqrt(dx * dx + dy * dy);
}

// An infinite slope is a vertical line in both families, whatever its sign (a vertical
// segment walked either way). Besides, the line family takes its mark, the slope-line
// family every slope whose arc tangent lies within 1e-4 of pi/2 (above about 10000).
// The arc tangent is needed only near the slopes where the answer changes: below 5000 it lies
// 2e-4 short of pi/2 or more, above 20000 within 5e-5 of it.
bool is_vertical(family f, real m) {
  if (std::isinf(m)) return true;
  if (f == family::line) return std::fabs(m - vertical_slope_mark) < slope_tolerance;
  if (m < 5000.0f) return false;
  if (m > 20000.0f) return true;
  return std::fabs(std::atan(m) - vertical_slope_mark) < slope_tolerance;
}

// Whether a point lies so far outside the bounding box of a segment that the on-segment test
// |length - d1 - d2| < tolerance fails for it, rounding included, without computing it. Points
// with d1 + d2 < length + T lie within sqrt((2 length T + T^2) / 4) of the segment; T takes
// the tolerance plus the rounding of the three float distances (some float steps of their sum).
// The same for a point outside a box of segments each of whose coordinate extents add up to no
// more than `length`: each step of the test rounds monotonically, so what it refuses for the box
// it refuses for each of them.
[[gnu::always_inline]] inline bool clearly_off_box(real x_low, real x_high, real y_low, real y_high, real xs, real ys,
                                                   double length, double tolerance) {
  const double outside =
      std::max(std::max(x_low - double{xs}, xs - double{x_high}), std::max(y_low - double{ys}, ys - double{y_high}));
  const double t = 1.001 * tolerance + 1e-6 * length;
  return outside > 0.0 && outside * outside > (2.0 * length * t + t * t) / 4.0 * 1.01;
}

[[gnu::always_inline]] inline bool clearly_off_segment(real x1, real y1, real x2, real y2, real xs, real ys,
                                                       double tolerance) {
  const double dx = std::fabs(double{x2} - x1);
  const double dy = std::fabs(double{y2} - y1);
  // dx + dy is at least the segment's length.
  return clearly_off_box(std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2), xs, ys, dx + dy,
                         tolerance);
}

// Whether a crossing computed at a parameter between the segment's ends passes the on-segment
// test |length - d1 - d2| < tolerance, rounding included, without computing it: the point lies
// within a float step of each coordinate off the segment, which adds at most twice that to
// d1 + d2, and the three float distances and their difference are each out by a few float
// steps of the segment's extent. Three times that sum stays below the tolerance here.
[[gnu::always_inline]] inline bool certainly_on_segment(real ex, real ey, real xs, real ys) {
  constexpr double float_step = 1.0 / 16777216.0;  // 2^-24, the relative rounding of a float
  const double bound =
      3.0 * float_step *
      (2.02 * (std::fabs(double{xs}) + std::fabs(double{ys})) + 18.0 * (std::fabs(double{ex}) + std::fabs(double{ey})));
  return bound < 0.9 * double{on_segment_tolerance};
}

// Whether the squared length of a segment (in float, as distance sums it) gives a length
// below degenerate_length: the root is taken only where it may.
bool degenerate_segment(real squared_length) {
  return !(squared_length >= 1e-7f) && std::sqrt(squared_length) < degenerate_length;
}

// The crossing of the slope line through (x0, y0) with the segment from (x1, y1) along
// (ex, ey), as the parameter along the segment in double and relative to its start.
double crossing_parameter(double x0, double y0, double m, double x1, double y1, double ex, double ey) {
  return ((y1 - y0) - m * (x1 - x0)) / (m * ex - ey);
}

// Where the line through (x0, y0) with slope m meets a vertical segment at x1: the level that
// segment_test computes, and the walk's skip of a run of such segments as well.
[[gnu::always_inline]] inline real vertical_segment_level(real x0, real y0, real m, real x1) {
  return m * (x1 - x0) + y0;
}

// Which of the crossing's coordinates a segment test wrote.
constexpr int wrote_x = 1;
constexpr int wrote_y = 2;

// What a line is for the segment tests: no line (a slope that is not a number), horizontal,
// vertical in its family, or neither. Fixed for a whole walk, so that a walk's tests of its
// segments are compiled for it and do not work it out again for each segment.
enum class line_kind { none, horizontal, vertical, general };

[[gnu::always_inline]] inline line_kind kind_of(family f, real m) {
  if (std::isnan(m)) return line_kind::none;
  if (m == 0.0f) return line_kind::horizontal;
  if (is_vertical(f, m)) return line_kind::vertical;
  return line_kind::general;
}

// With `box_first`, a point far outside the segment's box is refused before the distances are
// taken; a walk whose side test has passed the segment lets its crossing lie near it, and leaves
// the box out. K is kind_of(family, m).
template <line_kind K>
[[gnu::always_inline]] inline void segment_test_of(real x0, real y0, real m, real x1, real y1, real x2, real y2,
                                                   real& xs, real& ys, int32& flag, int& written, bool box_first) {
  written = 0;
  bool within = false;  // the crossing parameter lies between the segment's ends
  const real ex = x2 - x1;
  const real ey = y2 - y1;
  const real squared_length = ex * ex + ey * ey;
  if (K == line_kind::none || degenerate_segment(squared_length)) {
    flag = no_crossing;
    return;
  }
  if (std::fabs(x2 - x1) < segment_vertical_width) {
    // A vertical segment. A vertical line is parallel to it: no point.
    if (K == line_kind::vertical && std::isinf(m)) {
      xs = x0;
      written = wrote_x;
      flag = parallel_to_segment;
      return;
    }
    xs = x1;
    ys = vertical_segment_level(x0, y0, m, x1);
    written = wrote_x | wrote_y;
  } else {
    const real s = (y2 - y1) / (x2 - x1);
    if (std::fabs(s - m) < slope_tolerance) {
      if (s == m) {
        xs = x0;
        written = wrote_x;
        flag = parallel_to_segment;
      } else {
        flag = no_crossing;
      }
      return;
    }
    if (K == line_kind::horizontal) {
      // A horizontal line: the segment is not horizontal here (its slope is at least 1e-4).
      ys = y0;
      xs = core::interpolate_linear(x1, x2, y1, y2, y0);
      written = wrote_x | wrote_y;
      const bool between = (y0 >= y1 && y0 <= y2) || (y0 >= y2 && y0 <= y1);
      flag = between ? crossing_found : no_crossing;
      return;
    }
    written = wrote_x | wrote_y;
    if (K == line_kind::vertical) {
      xs = x0;
      ys = core::interpolate_linear(y1, y2, x1, x2, x0);
    } else {
      // The crossing as a parameter along the segment, in double and relative to its
      // start: lines that meet at a shallow angle near a shared vertex would otherwise
      // cross millimetres away, wherever the rounding of the task's coordinates puts it.
      const double dx = static_cast<double>(x2) - x1;
      const double dy = static_cast<double>(y2) - y1;
      const double t = crossing_parameter(x0, y0, m, x1, y1, dx, dy);
      xs = static_cast<real>(x1 + t * dx);
      ys = static_cast<real>(y1 + t * dy);
      within = t >= 0.0 && t <= 1.0;
    }
    if (y1 == y2) ys = y1;
  }
  if (box_first && clearly_off_segment(x1, y1, x2, y2, xs, ys, on_segment_tolerance)) {
    flag = no_crossing;
    return;
  }
  if (within && certainly_on_segment(ex, ey, xs, ys)) {
    flag = crossing_found;
    return;
  }
  const real length = std::sqrt(squared_length);
  const real d1 = distance(x1, y1, xs, ys);
  const real d2 = distance(x2, y2, xs, ys);
  flag = std::fabs(length - d1 - d2) < on_segment_tolerance ? crossing_found : no_crossing;
}

template <line_kind K>
void segment_test_kind(real x0, real y0, real m, real x1, real y1, real x2, real y2, real& xs, real& ys, int32& flag,
                       int& written, bool box_first) {
  segment_test_of<K>(x0, y0, m, x1, y1, x2, y2, xs, ys, flag, written, box_first);
}

void segment_test(family f, real x0, real y0, real m, real x1, real y1, real x2, real y2, real& xs, real& ys,
                  int32& flag, int& written, bool box_first = true) {
  // The tests of each kind, in the order of line_kind.
  using Test = void (*)(real, real, real, real, real, real, real, real&, real&, int32&, int&, bool);
  constexpr Test tests[] = {segment_test_kind<line_kind::none>, segment_test_kind<line_kind::horizontal>,
                            segment_test_kind<line_kind::vertical>, segment_test_kind<line_kind::general>};
  tests[static_cast<int>(kind_of(f, m))](x0, y0, m, x1, y1, x2, y2, xs, ys, flag, written, box_first);
}

// Which segments of a walk segment_test certainly finds no crossing on, from the side of the
// line each point lies on: both ends on one side and far from it, so that the crossing lies
// far beyond the nearer end (where d1 + d2 - length is twice that distance), or, for a
// horizontal line, beyond it at all. A segment that is degenerate, vertical or nearly so,
// or not finite, is left to the test itself, box first: a vertical wall back above a slip
// ray's start is crossed by the ray's line below each of its segments. K is kind_of(family, m);
// with no line, every segment is missed.
template <line_kind K>
struct MissTest {
  real x0, y0, m;

  // The side value of a point: its offset from the line (for a vertical line, across it).
  [[gnu::always_inline]] double side(real x, real y) const {
    if (K == line_kind::horizontal) return double{y} - y0;
    if (K == line_kind::vertical) return double{x} - x0;
    return (double{y} - y0) - double{m} * (double{x} - x0);
  }

  // What the side test says of the segment from point 1 to point 2 (side values s1, s2).
  enum class verdict { missed, passed, untested };
  [[gnu::always_inline]] verdict test(real x1, real y1, real x2, real y2, double s1, double s2) const {
    if (K == line_kind::none) return verdict::missed;
    const real ex = x2 - x1;
    const real ey = y2 - y1;
    if (!(std::fabs(ex) >= segment_vertical_width) || !std::isfinite(ey)) return verdict::untested;
    // Of one sign where the product is positive (one that underflows to zero is left to the test).
    const bool one_side = s1 * s2 > 0.0;
    if (K == line_kind::horizontal) return one_side ? verdict::missed : verdict::passed;
    const auto far_beyond = [&] {
      return 0.01 + 1e-5 * (std::fabs(x1) + std::fabs(y1) + std::fabs(x2) + std::fabs(y2));
    };
    if (K == line_kind::vertical) {
      const double beyond = far_beyond();
      return (s1 > beyond && s2 > beyond) || (s1 < -beyond && s2 < -beyond) ? verdict::missed : verdict::passed;
    }
    // Of one sign, the crossing lies beyond an end by the length times the smaller offset over
    // their difference, which is at most the larger offset.
    if (!one_side) return verdict::passed;
    const double beyond = far_beyond();
    const double length = std::max(std::fabs(double{ex}), std::fabs(double{ey}));  // at most the length
    return length * std::min(std::fabs(s1), std::fabs(s2)) > beyond * std::max(std::fabs(s1), std::fabs(s2))
               ? verdict::missed
               : verdict::passed;
  }
};

// What a walk without a crossing leaves in xs and ys.
enum class misses { as_tested, untouched };

// How far outside the box of a segment a point may lie that the on-segment test with the given
// tolerance takes as on it: the bound clearly_off_segment refuses beyond, for a segment whose
// coordinate extents add up to `length`.
double near_segment_reach(double length, double tolerance) {
  const double t = 1.001 * tolerance + 1e-6 * length;
  return std::sqrt((2.0 * length * t + t * t) / 4.0 * 1.01);
}

// The box a crossing that counts lies in, for a walk along polyline B that looks for one on a
// segment of polyline A: the A segment's box widened by the reach of both on-segment tests.
// The segment test refuses a crossing farther off a segment's box than its reach (but for a
// horizontal line's), so a B segment whose own box lies outside the window has no crossing
// that is also on the A segment, and the walk passes over it as the search would over a
// crossing beyond A.
struct Window {
  double x_low, x_high, y_low, y_high;

  [[gnu::always_inline]] bool off(real x1, real y1, real x2, real y2) const {
    return std::min(x1, x2) > x_high || std::max(x1, x2) < x_low || std::min(y1, y2) > y_high ||
           std::max(y1, y2) < y_low;
  }
};

// The walk of polyline_walk where every point lies within both arrays (px, py from point 1 on),
// compiled for the kind of its line. Each kind's walk keeps its own stack frame: one function
// holding all of them would clear a large frame's sanitizer marks on every walk.
template <line_kind K, bool Windowed>
[[gnu::noinline]] void walk_in_arrays(real x0, real y0, real m, int32& from, int32& to, const real* px, const real* py,
                                      real& xs, real& ys, int32& flag, misses left, const Window* window, int* wrote) {
  const int32 step = from < to ? 1 : -1;
  const int32 segments = std::abs(to - from);
  int32 i = from;
  int written = 0;
  using Miss = MissTest<K>;
  const Miss miss{x0, y0, m};
  double side_i = miss.side(px[i], py[i]);
  // A run's skip is tried at its first two segments (the first may lie next to the start).
  int32 run_end = -1;
  int32 tries = 0;
  bool side_known = true;  // side_i is that of point i (a windowed walk skips points)
  for (int32 n = 0; n < segments; ++n, i += step) {
    const int32 j = i + step;
    if constexpr (Windowed) {
      if (window->off(px[i], py[i], px[j], py[j])) {
        side_known = false;
        continue;
      }
      if (!side_known) side_i = miss.side(px[i], py[i]);
      side_known = true;
    }
    // The count of a run's tries starts again behind it (read only here, reset where read).
    if (px[j] == px[i] && (n > run_end ? (tries = 0) : tries) < 2) {
      // A run of vertical segments at one abscissa, as a wall back: the line meets each of
      // them at the same point, and where that lies clearly off the box of the whole run by
      // the reach of a segment as long as the run is high, or as its longest segment, it lies
      // clearly off each segment's box, which lies inside it.
      int32 e = j;
      real low = std::min(py[i], py[j]), high = std::max(py[i], py[j]);
      // The sum of the levels in double is finite exactly where each of them is.
      double sum = double{py[i]} + py[j];
      while (e != to && px[e + step] == px[i]) {
        e += step;
        sum += py[e];
        low = std::min(low, py[e]);
        high = std::max(high, py[e]);
      }
      ++tries;
      run_end = n + (e - i) / step - 1;
      const real level = vertical_segment_level(x0, y0, m, px[i]);
      bool off = false;
      if (K != line_kind::none && std::isfinite(px[i]) && std::isfinite(sum) && (level < low || level > high)) {
        off = clearly_off_box(px[i], px[i], low, high, px[i], level, double{high} - low, on_segment_tolerance);
        // Only where the level lies within the reach of the run's height, its longest segment.
        if (!off) {
          double longest = 0.0;
          for (int32 p = i; p != e; p += step) longest = std::max(longest, std::fabs(double{py[p + step]} - py[p]));
          off = clearly_off_box(px[i], px[i], low, high, px[i], level, longest, on_segment_tolerance);
        }
      }
      if (off) {
        n = run_end;
        i = e - step;
        side_i = miss.side(px[e], py[e]);
        continue;
      }
    }
    const double side_j = miss.side(px[j], py[j]);
    const typename Miss::verdict said = miss.test(px[i], py[i], px[j], py[j], side_i, side_j);
    side_i = side_j;
    if (said == Miss::verdict::missed) continue;
    segment_test_of<K>(x0, y0, m, px[i], py[i], px[j], py[j], xs, ys, flag, written, said == Miss::verdict::untested);
    if (flag == crossing_found) {
      from = i;
      to = j;
      return;
    }
  }
  flag = no_crossing;
  if (left == misses::untouched) return;
  // No crossing: xs and ys as the last segments whose tests write them leave them, as if
  // every segment had been tested.
  int found = 0;
  i = from + (segments - 1) * step;
  for (int32 n = 0; n < segments && found != (wrote_x | wrote_y); ++n, i -= step) {
    real tx = 0.0f, ty = 0.0f;
    int32 ignored = 0;
    segment_test_kind<K>(x0, y0, m, px[i], py[i], px[i + step], py[i + step], tx, ty, ignored, written, true);
    if ((written & wrote_x) != 0 && (found & wrote_x) == 0) xs = tx;
    if ((written & wrote_y) != 0 && (found & wrote_y) == 0) ys = ty;
    found |= written;
  }
  if (wrote != nullptr) *wrote = found;
  flag = no_crossing;
}

template <line_kind K>
inline void walk_of_kind(real x0, real y0, real m, int32& from, int32& to, const real* px, const real* py, real& xs,
                         real& ys, int32& flag, misses left, const Window* window, int* wrote) {
  // A horizontal line's crossing is taken where its level lies between a segment's ends, at an
  // abscissa interpolated in float, without the box: that walk takes no window.
  if (K != line_kind::horizontal && window != nullptr) {
    return walk_in_arrays<K, true>(x0, y0, m, from, to, px, py, xs, ys, flag, left, window, wrote);
  }
  walk_in_arrays<K, false>(x0, y0, m, from, to, px, py, xs, ys, flag, left, nullptr, wrote);
}

// The walk of polyline_walk where a point lies outside the arrays: each read checked, and a
// point number outside them throws where the walk reaches it.
[[gnu::noinline]] void walk_with_checks(family f, real x0, real y0, real m, int32& from, int32& to,
                                        std::span<const real> x, std::span<const real> y, real& xs, real& ys,
                                        int32& flag, int* wrote) {
  const int32 segments = std::abs(to - from);
  const int32 step = from < to ? 1 : -1;
  int32 i = from;
  int written = 0;
  for (int32 n = 0; n < segments; ++n, i += step) {
    const int32 j = i + step;
    if (j < 1) break;
    segment_test(f, x0, y0, m, point_at(x, i, "polyline_x"), point_at(y, i, "polyline_y"), point_at(x, j, "polyline_x"),
                 point_at(y, j, "polyline_y"), xs, ys, flag, written);
    if (wrote != nullptr) *wrote |= written;
    if (flag == crossing_found) {
      from = i;
      to = j;
      return;
    }
  }
  flag = no_crossing;
}

// A walk with a window (one that leaves xs and ys untouched without a crossing) passes over the
// segments outside it. Taken into each caller: the walk of the line's kind is the only call.
// `wrote`, where given, gets which of the crossing's coordinates a walk left as tested wrote.
[[gnu::always_inline]] inline void polyline_walk(family f, real x0, real y0, real m, int32& from, int32& to,
                                                 std::span<const real> x, std::span<const real> y, real& xs, real& ys,
                                                 int32& flag, misses left = misses::as_tested,
                                                 const Window* window = nullptr, int* wrote = nullptr) {
  if (wrote != nullptr) *wrote = 0;
  const int32 segments = std::abs(to - from);
  if (segments == 0) {
    flag = no_crossing;
    return;
  }
  // Every point of the walk within both arrays: read without the checks of point_at.
  const int32 first = std::min(from, to);
  const int32 last = std::max(from, to);
  if (first >= 1 && static_cast<std::size_t>(last) <= std::min(x.size(), y.size())) {
    const real* px = x.data() - 1;
    const real* py = y.data() - 1;
    switch (kind_of(f, m)) {
      case line_kind::none:
        flag = no_crossing;  // every segment missed, nothing written
        return;
      case line_kind::horizontal:
        return walk_of_kind<line_kind::horizontal>(x0, y0, m, from, to, px, py, xs, ys, flag, left, window, wrote);
      case line_kind::vertical:
        return walk_of_kind<line_kind::vertical>(x0, y0, m, from, to, px, py, xs, ys, flag, left, window, wrote);
      case line_kind::general:
        break;
    }
    return walk_of_kind<line_kind::general>(x0, y0, m, from, to, px, py, xs, ys, flag, left, window, wrote);
  }
  walk_with_checks(f, x0, y0, m, from, to, x, y, xs, ys, flag, wrote);
}

// The box of the points from..to of polyline B widened by the reach of its longest segment:
// a crossing found on B lies within it. `known` is false where a point lies outside the arrays
// (the walk itself then reports it) or is not finite.
struct PolylineReach {
  bool known = false;
  double x_low = 0.0, x_high = 0.0, y_low = 0.0, y_high = 0.0;

  PolylineReach(int32 from, int32 to, std::span<const real> x, std::span<const real> y) {
    const int32 first = std::min(from, to);
    const int32 last = std::max(from, to);
    if (first < 1 || static_cast<std::size_t>(last) > std::min(x.size(), y.size())) return;
    double longest = 0.0;
    x_low = x_high = x[static_cast<std::size_t>(first - 1)];
    y_low = y_high = y[static_cast<std::size_t>(first - 1)];
    for (int32 p = first; p <= last; ++p) {
      const double px = x[static_cast<std::size_t>(p - 1)];
      const double py = y[static_cast<std::size_t>(p - 1)];
      if (!std::isfinite(px) || !std::isfinite(py)) return;
      x_low = std::min(x_low, px);
      x_high = std::max(x_high, px);
      y_low = std::min(y_low, py);
      y_high = std::max(y_high, py);
      if (p > first) {
        const double qx = x[static_cast<std::size_t>(p - 2)];
        const double qy = y[static_cast<std::size_t>(p - 2)];
        longest = std::max(longest, std::fabs(px - qx) + std::fabs(py - qy));
      }
    }
    const double reach = near_segment_reach(longest, on_segment_tolerance) + 1e-6;
    longest_reach = reach;
    x_low -= reach;
    x_high += reach;
    y_low -= reach;
    y_high += reach;
    known = true;
  }

  // How far off the segment (x1, y1)-(x2, y2) the on-polyline test takes a point as on it,
  // or a negative value where the box or the segment is not finite.
  double segment_reach(real x1, real y1, real x2, real y2) const {
    if (!known) return -1.0;
    const double length = std::fabs(double{x2} - x1) + std::fabs(double{y2} - y1);
    if (!std::isfinite(length)) return -1.0;
    return near_segment_reach(length, on_polyline_tolerance) + 1e-6;
  }

  // Whether no point near the segment (x1, y1)-(x2, y2), as the on-polyline test takes it
  // (within `reach` from segment_reach), lies within the box.
  bool misses(real x1, real y1, real x2, real y2, double reach) const {
    if (reach < 0.0) return false;
    return std::min(x1, x2) - reach > x_high || std::max(x1, x2) + reach < x_low || std::min(y1, y2) - reach > y_high ||
           std::max(y1, y2) + reach < y_low;
  }

  // The window of a walk along B for the segment (x1, y1)-(x2, y2) of A (`reach` from
  // segment_reach, not negative): each of B's segments reaches no farther than its longest.
  Window window(real x1, real y1, real x2, real y2, double reach) const {
    const double w = reach + longest_reach + 1e-6;
    return {std::min(x1, x2) - w, std::max(x1, x2) + w, std::min(y1, y2) - w, std::max(y1, y2) + w};
  }

 private:
  double longest_reach = 0.0;  // the reach of the on-segment test about B's longest segment
};

// The search of the segment (xa, ya)-(xb, yb) of A along B from b_from0 to b_to0: the first
// crossing of its line with B that lies on it, walking on behind each crossing beyond it.
// `a_reach` is b_reach.segment_reach of the segment; `wrote`, where given, collects which of
// the crossing's coordinates the walks wrote.
[[gnu::always_inline]] inline bool a_segment_crossing(family f, real xa, real ya, real xb, real yb, real squared_length,
                                                      int32 b_to0, int32& b_from, int32& b_to, std::span<const real> bx,
                                                      std::span<const real> by, real& xs, real& ys, misses left,
                                                      const PolylineReach& b_reach, double a_reach, int* wrote) {
  const Window window = a_reach >= 0.0 ? b_reach.window(xa, ya, xb, yb, a_reach) : Window{};
  // A vertical segment gives an infinite slope, which the walk takes as a vertical line.
  const real m = (ya - yb) / (xa - xb);
  while (true) {
    int32 found = no_crossing;
    int walk_wrote = 0;
    polyline_walk(f, xa, ya, m, b_from, b_to, bx, by, xs, ys, found, left, a_reach >= 0.0 ? &window : nullptr,
                  wrote != nullptr ? &walk_wrote : nullptr);
    if (wrote != nullptr) *wrote |= found == crossing_found ? (wrote_x | wrote_y) : walk_wrote;
    if (found != crossing_found) return false;
    bool on_a = false;
    if (!clearly_off_segment(xa, ya, xb, yb, xs, ys, on_polyline_tolerance)) {
      const real length = std::sqrt(squared_length);
      const real d1 = distance(xa, ya, xs, ys);
      const real d2 = distance(xb, yb, xs, ys);
      on_a = std::fabs(length - d1 - d2) < on_polyline_tolerance;
    }
    if (on_a) return true;
    // The crossing lies beyond the A segment: search B behind it.
    b_from = b_to;
    b_to = b_to0;
    if (b_from == b_to) return false;
  }
}

// The search of A's segments n = begin .. end - 1 of the walk from a_from in direction `step`
// along B from b_from0 to b_to0; on success the crossing's flag and index pairs are set. A
// segment of A far from all of B, by b_reach, crosses it nowhere. `a_within`: every point of A
// lies within both arrays.
[[gnu::always_inline]] inline bool search_a_segments(family f, int32 begin, int32 end, int32 step, int32& b_from,
                                                     int32& b_to, std::span<const real> bx, std::span<const real> by,
                                                     int32& a_from, int32& a_to, std::span<const real> ax,
                                                     std::span<const real> ay, bool a_within, real& xs, real& ys,
                                                     int32& flag, misses left, const PolylineReach& b_reach,
                                                     int* wrote) {
  const int32 b_from0 = b_from;
  const int32 b_to0 = b_to;
  int32 i = a_from + begin * step;
  for (int32 n = begin; n < end; ++n, i += step) {
    const int32 j = i + step;
    b_from = b_from0;
    b_to = b_to0;
    const real xa = a_within ? ax[static_cast<std::size_t>(i - 1)] : point_at(ax, i, "polyline_x");
    const real ya = a_within ? ay[static_cast<std::size_t>(i - 1)] : point_at(ay, i, "polyline_y");
    const real xb = a_within ? ax[static_cast<std::size_t>(j - 1)] : point_at(ax, j, "polyline_x");
    const real yb = a_within ? ay[static_cast<std::size_t>(j - 1)] : point_at(ay, j, "polyline_y");
    const real ex = xb - xa;
    const real ey = yb - ya;
    const real squared_length = ex * ex + ey * ey;
    if (degenerate_segment(squared_length)) continue;
    const double a_reach = b_reach.segment_reach(xa, ya, xb, yb);
    if (b_reach.misses(xa, ya, xb, yb, a_reach)) continue;
    if (a_segment_crossing(f, xa, ya, xb, yb, squared_length, b_to0, b_from, b_to, bx, by, xs, ys, left, b_reach,
                           a_reach, wrote)) {
      flag = crossing_found;
      a_from = i;
      a_to = j;
      return true;
    }
  }
  b_from = b_from0;
  b_to = b_to0;
  return false;
}

void polylines_crossing(family f, int32& b_from, int32& b_to, std::span<const real> bx, std::span<const real> by,
                        int32& a_from, int32& a_to, std::span<const real> ax, std::span<const real> ay, real& xs,
                        real& ys, int32& flag, misses left = misses::as_tested) {
  const int32 step = a_from < a_to ? 1 : -1;
  const int32 segments = std::abs(a_to - a_from);
  flag = no_crossing;
  // Every point of A within both arrays: read without the checks of point_at.
  const bool a_within =
      std::min(a_from, a_to) >= 1 && static_cast<std::size_t>(std::max(a_from, a_to)) <= std::min(ax.size(), ay.size());
  const PolylineReach b_reach(b_from, b_to, bx, by);
  if (left == misses::untouched) {
    search_a_segments(f, 0, segments, step, b_from, b_to, bx, by, a_from, a_to, ax, ay, a_within, xs, ys, flag, left,
                      b_reach, nullptr);
    return;
  }
  // Left as tested, a missed search leaves the crossing as the walks of A's last segment with a
  // length wrote it, or, where they did not write both coordinates, those of the segments
  // before. So the segments before the last are searched as by the walks that leave it
  // untouched, which find the same crossing; where none does, the last segment's walks are
  // those of every segment, and where they do not write both coordinates, so are the others'.
  const PolylineReach unknown(0, 0, bx, by);
  if (a_within && b_reach.known) {
    const auto a_degenerate = [&](int32 n) {
      const int32 i = a_from + n * step;
      const real ex = ax[static_cast<std::size_t>(i + step - 1)] - ax[static_cast<std::size_t>(i - 1)];
      const real ey = ay[static_cast<std::size_t>(i + step - 1)] - ay[static_cast<std::size_t>(i - 1)];
      return degenerate_segment(ex * ex + ey * ey);
    };
    int32 last = segments - 1;
    while (last >= 0 && a_degenerate(last)) --last;
    if (last >= 0) {
      real cx = xs, cy = ys;
      if (search_a_segments(f, 0, last, step, b_from, b_to, bx, by, a_from, a_to, ax, ay, true, cx, cy, flag,
                            misses::untouched, b_reach, nullptr)) {
        xs = cx;
        ys = cy;
        return;
      }
      cx = xs;
      cy = ys;
      int wrote = 0;
      const bool found = search_a_segments(f, last, last + 1, step, b_from, b_to, bx, by, a_from, a_to, ax, ay, true,
                                           cx, cy, flag, misses::as_tested, unknown, &wrote);
      if (found || wrote == (wrote_x | wrote_y)) {
        xs = cx;
        ys = cy;
        return;
      }
    }
  }
  search_a_segments(f, 0, segments, step, b_from, b_to, bx, by, a_from, a_to, ax, ay, a_within, xs, ys, flag, left,
                    unknown, nullptr);
}

}  // namespace

void intersect_line_segment(real x0, real y0, real m, real x1, real y1, real x2, real y2, real& xs, real& ys,
                            int32& flag) {
  int written = 0;
  segment_test(family::line, x0, y0, m, x1, y1, x2, y2, xs, ys, flag, written);
}

void intersect_slope_line_segment(real x0, real y0, real m, real x1, real y1, real x2, real y2, real& xs, real& ys,
                                  int32& flag) {
  int written = 0;
  segment_test(family::slope_line, x0, y0, m, x1, y1, x2, y2, xs, ys, flag, written);
}

void intersect_line_polyline(real x0, real y0, real m, int32& from, int32& to, std::span<const real> x,
                             std::span<const real> y, real& xs, real& ys, int32& flag) {
  polyline_walk(family::line, x0, y0, m, from, to, x, y, xs, ys, flag);
}

void intersect_slope_line_polyline(real x0, real y0, real m, int32& from, int32& to, std::span<const real> x,
                                   std::span<const real> y, real& xs, real& ys, int32& flag) {
  polyline_walk(family::slope_line, x0, y0, m, from, to, x, y, xs, ys, flag);
}

void find_slope_line_polyline_crossing(real x0, real y0, real m, int32& from, int32& to, std::span<const real> x,
                                       std::span<const real> y, real& xs, real& ys, int32& flag) {
  real tx = xs, ty = ys;
  polyline_walk(family::slope_line, x0, y0, m, from, to, x, y, tx, ty, flag, misses::untouched);
  if (flag != crossing_found) return;
  xs = tx;
  ys = ty;
}

void slope_line_crossing_in_double(double x0, double y0, real m, real x1, real y1, real x2, real y2, double& xs,
                                   double& ys) {
  const double ex = static_cast<double>(x2) - x1;
  const double ey = static_cast<double>(y2) - y1;
  if (std::fabs(x2 - x1) < segment_vertical_width) {
    xs = x1;
    ys = y0 + static_cast<double>(m) * (x1 - x0);
  } else if (m == 0.0f) {
    ys = y0;
    xs = x1 + (y0 - y1) * ex / ey;
  } else if (is_vertical(family::slope_line, m)) {
    xs = x0;
    ys = y1 + (x0 - x1) * ey / ex;
  } else {
    const double t = crossing_parameter(x0, y0, m, x1, y1, ex, ey);
    xs = x1 + t * ex;
    ys = y1 + t * ey;
  }
  if (y1 == y2) ys = y1;
}

namespace {

// The box of points first..last of a polyline (first <= last, both within the arrays), in float,
// which the points' values in double bound alike; `finite` where every coordinate is.
struct PointsBox {
  bool finite = false;
  real x_low = 0.0f, x_high = 0.0f, y_low = 0.0f, y_high = 0.0f;

  PointsBox(int32 first, int32 last, const real* px, const real* py) {
    x_low = x_high = px[first];
    y_low = y_high = py[first];
    // The sum of the points' coordinates in double is finite exactly where each of them is.
    double sum = 0.0;
    for (int32 p = first; p <= last; ++p) {
      sum += double{px[p]} + py[p];
      x_low = std::min(x_low, px[p]);
      x_high = std::max(x_high, px[p]);
      y_low = std::min(y_low, py[p]);
      y_high = std::max(y_high, py[p]);
    }
    finite = std::isfinite(sum);
  }

  // How far off the box a crossing on one of its segments may lie: no segment's coordinate
  // extents add up to more than the box's, and the rounding of a coordinate near `at`.
  double reach(real at) const {
    const double longest = (double{x_high} - x_low) + (double{y_high} - y_low);
    return near_segment_reach(longest, on_segment_tolerance) + 1e-6 + 1e-6 * std::fabs(double{at});
  }
};

// Points first..last of a polyline, whichever way given, within the arrays: from point 1 at px[1].
bool points_within(int32& first, int32& last, std::span<const real> x, std::span<const real> y) {
  if (first > last) std::swap(first, last);
  return first >= 1 && static_cast<std::size_t>(last) <= std::min(x.size(), y.size());
}

}  // namespace

bool crossing_beyond_reach(real from, real to, real x1, real y1, real x2, real y2) {
  const double gap = std::max(double{from} - std::max(x1, x2), std::min(x1, x2) - double{to});
  if (!(gap > 0.0)) return false;
  const double extent = std::fabs(double{x2} - x1) + std::fabs(double{y2} - y1);
  const double at = std::max(std::fabs(double{x1}), std::fabs(double{x2}));
  return gap > near_segment_reach(extent, on_segment_tolerance) + 1e-6 + 1e-6 * at;
}

// A segment whose ends lie on one side of the line, their offsets across it (in y) at least S,
// has its line's crossing with the line beyond the nearer end, at least S / (1 + |m|) from it:
// there d1 + d2 - length is twice that distance, and the crossing of a vertical segment lies
// above or below both its ends by S less the 1e-4 of its run in x times |m|. With S that far
// beyond the tolerance plus the rounding of the crossing and of its three float distances,
// which grows with the coordinates, neither the test nor its box nor a vertical run takes it.
bool slope_line_clear_of_points(real x0, real y0, real m, int32 first, int32 last, std::span<const real> x,
                                std::span<const real> y) {
  // A slope that is not a number, horizontal, vertical or steep is left to the walk, and so is a
  // stretch of more than two segments: the walk passes over most of those that a ray keeps clear
  // of by their sides, and a longer stretch is mostly crossed by the ray's line somewhere.
  if (!(std::fabs(m) <= 1000.0f) || m == 0.0f || !points_within(first, last, x, y) || last - first > 2) return false;
  const real* px = x.data() - 1;
  const real* py = y.data() - 1;
  const double mx = m;
  const double ox = x0;
  const double oy = y0;
  const auto side = [&](int32 p) { return (double{py[p]} - oy) - mx * (double{px[p]} - ox); };
  const auto size = [&](int32 p) { return std::fabs(double{px[p]}) + std::fabs(double{py[p]}); };
  // A coordinate that is not a number gives a side that is none; an infinite one an infinite
  // size, and with it an infinite reach.
  const double first_side = side(first);
  const double sign = first_side > 0.0 ? 1.0 : -1.0;
  double nearest = sign * first_side;
  double largest = size(first);  // the largest |x| + |y| of a point
  if (!(nearest > 0.0)) return false;
  for (int32 p = first + 1; p <= last; ++p) {
    const double offset = sign * side(p);
    if (!(offset > 0.0)) return false;  // on the line, across it or not a number
    nearest = std::min(nearest, offset);
    largest = std::max(largest, size(p));
  }
  const double reach = 0.01 + 1e-5 * (2.0 * largest + std::fabs(ox) + std::fabs(oy));
  return nearest > (1.0 + std::fabs(mx)) * reach;
}

double polyline_crossings_x_bound(int32 first, int32 last, std::span<const real> x, std::span<const real> y) {
  constexpr double unbounded = std::numeric_limits<double>::infinity();
  if (!points_within(first, last, x, y)) return unbounded;
  const real* px = x.data() - 1;
  const PointsBox box(first, last, px, y.data() - 1);
  if (!box.finite) return unbounded;
  // A vertical segment (as the segment test takes it) gives its crossing at the abscissa of one
  // of its ends, exactly; only the other segments' crossings may lie off their boxes. A wall
  // back that runs upright above a point bounds the crossings on it by its own abscissa.
  real sloped_high = -std::numeric_limits<real>::infinity();
  real upright_high = -std::numeric_limits<real>::infinity();
  for (int32 p = first; p < last; ++p) {
    real& high = std::fabs(px[p + 1] - px[p]) < segment_vertical_width ? upright_high : sloped_high;
    high = std::max({high, px[p], px[p + 1]});
  }
  if (first == last) sloped_high = box.x_high;
  if (std::isinf(sloped_high)) return upright_high;
  return std::max(double{upright_high}, sloped_high + box.reach(sloped_high));
}

double polyline_crossings_y_bound(int32 first, int32 last, std::span<const real> x, std::span<const real> y) {
  constexpr double unbounded = std::numeric_limits<double>::infinity();
  if (!points_within(first, last, x, y)) return unbounded;
  const PointsBox box(first, last, x.data() - 1, y.data() - 1);
  if (!box.finite) return unbounded;
  return box.y_high + box.reach(box.y_high);
}

void intersect_polylines(int32& b_from, int32& b_to, std::span<const real> bx, std::span<const real> by, int32& a_from,
                         int32& a_to, std::span<const real> ax, std::span<const real> ay, real& xs, real& ys,
                         int32& flag) {
  polylines_crossing(family::slope_line, b_from, b_to, bx, by, a_from, a_to, ax, ay, xs, ys, flag);
}

void find_polylines_crossing(int32& b_from, int32& b_to, std::span<const real> bx, std::span<const real> by,
                             int32& a_from, int32& a_to, std::span<const real> ax, std::span<const real> ay, real& xs,
                             real& ys, int32& flag) {
  real tx = xs, ty = ys;
  polylines_crossing(family::slope_line, b_from, b_to, bx, by, a_from, a_to, ax, ay, tx, ty, flag, misses::untouched);
  if (flag != crossing_found) return;
  xs = tx;
  ys = ty;
}

void find_polyline_crossing(int32& b_from, int32& b_to, std::span<const real> bx, std::span<const real> by,
                            int32& a_from, int32& a_to, std::span<const real> ax, std::span<const real> ay, real& xs,
                            real& ys, int32& flag) {
  polylines_crossing(family::line, b_from, b_to, bx, by, a_from, a_to, ax, ay, xs, ys, flag);
}

}  // namespace calc
