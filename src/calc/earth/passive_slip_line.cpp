// The slip line of a passive wedge after DIN 4085: from a buried start point it rises
// to the left through the soil layers, bending at kinks of the boundaries and where it
// enters the next layer, until it reaches the ground surface; and the entry that
// traces the line and sums the earth resistance along it.
//
// Rounding: a point on a layer's flat bottom within 0.5 mm has not left the layer; a bottom
// crossing within 0.1 mm of the top crossing is the top.
#include <algorithm>
#include <cmath>
#include <span>

#include "calc/calc.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/earth/passive_earth_pressure.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/levels.h"
#include "calc/geometry/segment_slopes_data.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/shared_helpers.h"
#include "graphics/graphics.h"
#include "kit/gino_graphics.h"
#include "task/task_data.h"

namespace calc {

namespace {

// A crossing this close to the current point counts as starting on its boundary (m).
constexpr real on_current_point = 0.001f;
// A point this close to the ground surface lies on it (m).
constexpr real on_ground_level = 0.0005f;
// The final point lies on the ground when within this (m).
constexpr real end_on_ground = 0.001f;
// Default point beside the left end xL of a boundary segment (m).
constexpr real beside_segment_end = 0.01f;
// A slip angle that would be negative becomes this (radians).
constexpr real flattest_slip_angle = 1e-4f;
// A point this close above or below the bottom boundary of its layer lies on it (m): a ray
// running along a flat boundary meets it only within the rounding of the point's coordinates.
constexpr real on_bottom_boundary = 0.0005f;
// A bottom crossing this little before the top crossing is the same point (m): where layers
// pinch out, the lines run together and the ray crosses them at one point, which the rounding
// of the task's coordinates puts a float step to the one side or the other.
constexpr real crossings_together = 1e-4f;
// Layers thinner than this are not walked along (m).
constexpr real thinnest_layer = 0.005f;
// Step of the walk along a bottom boundary (m) and the angle below that boundary (1 degree).
constexpr real boundary_walk_step = 0.1f;
constexpr real below_boundary_angle = 0.01745329f;
// The default point beside the left end of the ground surface is recognised within this.
constexpr real left_end_match = 1e-5f;
// Passes of the trace before it stops short of the ground (each pass stores a point or
// moves left, so real lines need far fewer).
constexpr int max_trace_passes = 10000;
// The abscissa of a search whose segment tests wrote none: far from every point.
constexpr real no_abscissa = 1e10f;

struct Point {
  real x;
  real y;
};

int32 point_count(int32 line) { return std::clamp<int32>(task::layer_lines.point_count[line], 0, task::max_points); }

real line_x(int32 k, int32 p) { return task::layer_lines.line_x[k][p]; }
real line_y(int32 k, int32 p) { return task::layer_lines.line_y[k][p]; }
real slope(int32 k, int32 p) { return segment_slope_tables.layer_segment_slopes[k][p]; }
real inclination(int32 k, int32 p) { return -std::atan(slope(k, p)); }

// Friction angle of a layer in radians; a layer one beyond the last is the last.
real friction_angle(int32 layer) {
  const int32 last = std::clamp<int32>(task::soil_layer_table.layer_count, 1, task::max_layers);
  return task::soil_layer_table.layer_parameters[std::clamp<int32>(layer, 1, last)][4] * core::deg_to_rad;
}

real ground_at(real x) {
  real level = core::big_value;
  int32 flag = 0;
  ground_level_at(x, level, flag);
  return level;
}

real not_negative(real angle) { return angle < 0.0f ? flattest_slip_angle : angle; }

// Segment p of line k with x(p-1) < x <= x(p) (open on the left), 0 when none.
int32 segment_left_open(int32 k, real x) {
  for (int32 p = 2; p <= point_count(k); ++p) {
    if (line_x(k, p - 1) < x && x <= line_x(k, p)) return p;
  }
  return 0;
}

// Segment p of line k with x(p-1) <= x < x(p) (open on the right), 0 when none.
int32 segment_right_open(int32 k, real x) {
  for (int32 p = 2; p <= point_count(k); ++p) {
    if (line_x(k, p - 1) <= x && x < line_x(k, p)) return p;
  }
  return 0;
}

real level_on_segment(int32 k, int32 p, real x) {
  return core::interpolate_linear(line_y(k, p - 1), line_y(k, p), line_x(k, p - 1), line_x(k, p), x);
}

// A search of the ray for one boundary line.
struct RaySearch {
  bool found;
  Point point;
  real last_x;  // the abscissa the last segment test computed
};

class SlipTrace {
 public:
  explicit SlipTrace(int32 colour) : call_(coefficient_pressure_call), colour_(colour) {}

  void run();

 private:
  enum class next_step { trace, end, stop };

  CoefficientPressureCall& call_;
  int32 colour_;
  int32 count_ = 0;  // points stored
  Point current_{};
  int32 layer_ = 0;
  real phi_ = 0.0f;
  real theta_ = 0.0f;
  real omega_ = 0.0f;
  real beta_ = 0.0f;
  real left_end_ = 0.0f;  // xL: left end of the segment in force
  int32 bottom_segment_ = 0;

  real ray_level(real x) const { return current_.y - (x - current_.x) * std::tan(theta_); }
  Point default_point() const {
    const real x = left_end_ + beside_segment_end;
    return {x, ray_level(x)};
  }
  RaySearch search(int32 line, bool retry_behind) const;
  bool store(int32 index, Point p);
  void stop(int32 outcome) { call_.passive_switch = outcome; }
  // A line that would need more points than the record holds stops short of the ground.
  next_step capacity_reached() {
    call_.slip_point_count = count_;
    stop(slip_line_short_of_ground);
    return next_step::stop;
  }
  bool on_ground(Point p) const { return std::fabs(ground_at(p.x) - p.y) < on_ground_level; }

  next_step kink_step(int32 q);
  next_step bottom_step(Point n);
  next_step top_step(Point n);
  next_step walk_along_bottom(Point n);
  void finish();
};

// The ray from the current point against line `line`, cut behind the current point
// (up to the first point at or right of it) and walked from its last segment back.
// With retry_behind a crossing at or right of the current point is searched again
// without the last segment.
RaySearch SlipTrace::search(int32 line, bool retry_behind) const {
  RaySearch r{false, {0.0f, 0.0f}, no_abscissa};
  const int32 n = point_count(line);
  int32 m = n;
  for (int32 p = 1; p <= n; ++p) {
    if (line_x(line, p) >= current_.x) {
      m = p;
      break;
    }
  }
  const std::span<const real> xs = points_from_one(task::layer_lines.line_x[line]);
  const std::span<const real> ys = points_from_one(task::layer_lines.line_y[line]);
  const real m_slope = -std::tan(theta_);
  real x = r.last_x;
  real y = 0.0f;
  while (m >= 2) {
    int32 from = m;
    int32 to = 1;
    int32 flag = no_crossing;
    intersect_line_polyline(current_.x, current_.y, m_slope, from, to, xs, ys, x, y, flag);
    r.last_x = x;
    if (flag != crossing_found) break;
    r.found = true;
    r.point = {x, y};
    if (x < current_.x || !retry_behind) break;
    --m;
  }
  return r;
}

bool SlipTrace::store(int32 index, Point p) {
  if (index > max_coefficient_slip_points) return false;
  call_.slip_x[index] = p.x;
  call_.slip_y[index] = p.y;
  return true;
}

void SlipTrace::run() {
  const real x0 = call_.start_x;
  const real y0 = call_.start_y;
  const int32 lines = std::clamp<int32>(task::soil_layer_table.layer_count, 0, task::max_layers);

  // The start layer: the first boundary line that passes below the start point.
  int32 start_layer = -1;
  for (int32 k = 0; k <= lines && start_layer < 0; ++k) {
    for (int32 p = 2; p <= point_count(k); ++p) {
      if (!(line_x(k, p - 1) <= x0 && x0 <= line_x(k, p))) continue;
      const real yl = slope(k, p) * x0 + segment_slope_tables.layer_segment_intercepts[k][p];
      if (y0 >= yl && k == 0) return;  // on or above the ground surface
      if (x0 == line_x(k, p - 1)) break;
      if (y0 >= yl) {
        start_layer = k;
        left_end_ = line_x(k, p - 1);
        break;
      }
      beta_ = inclination(k, p);
    }
  }
  if (start_layer < 0) {
    core::report_message(message_start_outside_layers);
    return;
  }

  store(1, {x0, y0});
  if (task::soil_layer_table.layer_parameters[std::clamp<int32>(start_layer, 1, task::max_layers)][4] >
      steepest_passive_friction_angle) {
    return;
  }
  phi_ = friction_angle(start_layer);
  theta_ = passive_slip_angle(phi_, beta_);
  if (point_count(0) >= 2) {
    for (int32 p = 2; p <= point_count(0); ++p) {
      if (line_x(0, p - 1) <= x0 && x0 <= line_x(0, p) && y0 > level_on_segment(0, p, x0)) return;
    }
  }

  current_ = {x0, y0};
  layer_ = start_layer;
  count_ = 1;
  omega_ = 0.0f;

  for (int pass = 0; pass < max_trace_passes; ++pass) {
    // Bottom candidate B on line j, top candidate T on line j-1.
    const RaySearch b = search(layer_, true);
    bool b_valid = false;
    Point bottom = default_point();
    if (b.found) {
      b_valid = b.point.x < current_.x;
      if (b_valid) bottom = b.point;
    } else {
      b_valid = true;
    }
    const bool b_at_current = std::fabs(b.last_x - current_.x) < on_current_point;
    if (b_at_current) b_valid = false;

    const RaySearch t = search(layer_ - 1, false);
    Point top = default_point();
    if (t.found && (t.point.x <= current_.x || (t.point.x - current_.x < on_current_point && b_at_current))) {
      top = t.point;
    }

    const bool take_bottom = b_valid && bottom.x > top.x + crossings_together && bottom.x < current_.x;
    const Point next = take_bottom ? bottom : top;

    next_step step = next_step::trace;
    int32 kink = 0;
    for (int32 q = point_count(layer_ - 1); q >= 2; --q) {
      const real xq = line_x(layer_ - 1, q);
      if (next.x <= xq && xq < current_.x) {
        kink = q;
        break;
      }
    }
    if (kink > 0) {
      step = kink_step(kink);
    } else if (take_bottom) {
      step = bottom_step(next);
    } else {
      step = top_step(next);
    }
    if (step == next_step::stop) return;
    if (step == next_step::end) {
      finish();
      return;
    }
  }
  call_.slip_point_count = count_;
  stop(slip_line_short_of_ground);
}

SlipTrace::next_step SlipTrace::kink_step(int32 q) {
  const real xq = line_x(layer_ - 1, q);
  const Point k{xq, ray_level(xq)};
  if (!store(count_ + 1, k)) return capacity_reached();
  ++count_;
  if (k.x > call_.slip_x[count_ - 1]) {
    core::report_message(message_kink_right_of_slip_point);
    return next_step::stop;
  }
  current_ = k;
  if (on_ground(current_)) return next_step::end;
  beta_ = inclination(layer_ - 1, q);
  left_end_ = line_x(layer_ - 1, q - 1);
  const real angle = not_negative(passive_slip_angle(phi_, beta_));
  theta_ = not_negative(std::max(angle, omega_));
  return next_step::trace;
}

SlipTrace::next_step SlipTrace::bottom_step(Point n) {
  const Point from = current_;
  for (int pass = 0; pass < max_trace_passes; ++pass) {
    if (n.x < line_x(0, 1)) {
      stop(slip_line_short_of_ground);
      return next_step::stop;
    }
    if (!store(count_ + 1, n)) return capacity_reached();
    if (n.x <= call_.slip_x[count_]) ++count_;
    if (on_ground(from)) return next_step::end;
    const int32 p = segment_left_open(layer_, n.x);
    if (p == 0) {
      core::report_message(message_bottom_crossing_off_boundary);
      return next_step::stop;
    }
    theta_ = not_negative(passive_slip_angle(phi_, beta_));
    if (theta_ > inclination(layer_, p)) {
      current_ = n;  // steeper than the boundary: on through the layer
      return next_step::trace;
    }
    // The slip line follows the boundary to its next point on the left.
    if (line_x(layer_, p - 1) > left_end_) {
      n = {line_x(layer_, p - 1), line_y(layer_, p - 1)};
      continue;
    }
    n = {left_end_, level_on_segment(layer_, p, left_end_)};
    const int32 above = segment_left_open(layer_ - 1, left_end_);
    if (above == 0) {
      core::report_message(message_no_top_boundary_above);
      return next_step::stop;
    }
    beta_ = inclination(layer_ - 1, above);
    left_end_ = line_x(layer_ - 1, above - 1);
    theta_ = not_negative(passive_slip_angle(phi_, beta_));
  }
  stop(slip_line_short_of_ground);
  return next_step::stop;
}

SlipTrace::next_step SlipTrace::top_step(Point n) {
  if (n.x < line_x(0, 1)) {
    stop(slip_line_short_of_ground);
    return next_step::stop;
  }
  if (!store(count_ + 1, n)) return capacity_reached();
  ++count_;
  current_ = n;

  int32 layer = 0;
  int32 flag = 0;
  layer_at_point(n.x, n.y, layer, flag);
  if (layer > layer_) {
    const int32 pb = segment_right_open(layer_, n.x);
    const int32 pt = segment_right_open(layer_ - 1, n.x);
    // Only a point clearly below the bottom boundary has left the layer; one on it stays in it.
    if (pb > 0 && pt > 0 && n.y < level_on_segment(layer_, pb, n.x) - on_bottom_boundary &&
        std::fabs(level_on_segment(layer_, pb, n.x) - level_on_segment(layer_ - 1, pt, n.x)) >= thinnest_layer) {
      return walk_along_bottom(n);
    }
  }
  if (call_.slip_x[count_] > call_.slip_x[count_ - 1] + on_current_point) {
    const bool beside_left_end = std::fabs(n.x - beside_segment_end - line_x(0, 1)) < left_end_match;
    stop(beside_left_end ? no_earth_resistance : slip_line_short_of_ground);
    return next_step::stop;
  }
  if (on_ground(n) || layer_ - 1 == 0) return next_step::end;

  // Into the layer above: its top boundary gives beta and the left end.
  if (layer_ >= 2) {
    const int32 above = segment_left_open(layer_ - 2, n.x);
    if (above > 0) {
      beta_ = inclination(layer_ - 2, above);
      left_end_ = line_x(layer_ - 2, above - 1);
    }
  }
  --layer_;
  phi_ = friction_angle(layer_);
  theta_ = not_negative(passive_slip_angle(phi_, beta_));
  const int32 below = segment_left_open(layer_, n.x);
  if (below > 0) {
    bottom_segment_ = below;
    omega_ = inclination(layer_, below);
  }
  for (int pass = 0; pass < max_trace_passes; ++pass) {
    if (theta_ >= omega_ || bottom_segment_ < 2) return next_step::trace;
    if (left_end_ > line_x(layer_, bottom_segment_ - 1)) {
      theta_ = not_negative(omega_);
      return next_step::trace;
    }
    // The boundary below rises more steeply: the line runs along it to its next point.
    const Point corner{line_x(layer_, bottom_segment_ - 1), line_y(layer_, bottom_segment_ - 1)};
    if (!store(count_ + 1, corner)) return capacity_reached();
    ++count_;
    current_ = corner;
    if (corner.x > call_.slip_x[count_ - 1]) {
      core::report_message(message_boundary_leads_right);
      return next_step::stop;
    }
    const int32 under = segment_left_open(layer_, corner.x);
    if (under == 0) return next_step::trace;
    bottom_segment_ = under;
    omega_ = inclination(layer_, under);
  }
  stop(slip_line_short_of_ground);
  return next_step::stop;
}

SlipTrace::next_step SlipTrace::walk_along_bottom(Point n) {
  const int32 pb0 = segment_right_open(layer_, n.x);
  const int32 pt0 = segment_right_open(layer_ - 1, n.x);
  call_.slip_y[count_] = level_on_segment(layer_, pb0, n.x);
  real x = n.x;
  int32 pb = pb0;
  while (true) {
    x -= boundary_walk_step;
    if (x < line_x(0, 1)) {
      stop(slip_line_short_of_ground);
      return next_step::stop;
    }
    pb = segment_right_open(layer_, x);
    if (pb != pb0 || segment_right_open(layer_ - 1, x) != pt0) break;
  }
  const Point p{x, pb > 0 ? level_on_segment(layer_, pb, x) : call_.slip_y[count_]};
  if (!store(count_ + 1, p)) return capacity_reached();
  ++count_;
  current_ = p;
  theta_ = (pb > 0 ? inclination(layer_, pb) : 0.0f) - below_boundary_angle;
  return next_step::trace;
}

void SlipTrace::finish() {
  const Point last{call_.slip_x[count_], call_.slip_y[count_]};
  if (last.x <= line_x(0, 1)) {
    call_.passive_switch = slip_line_short_of_ground;
  } else {
    call_.passive_switch = slip_line_on_ground;
    if (std::fabs(last.y - ground_at(last.x)) > end_on_ground) call_.passive_switch = slip_line_short_of_ground;
  }
  graphics::plot_move_to(call_.slip_x[1], call_.slip_y[1]);
  for (int32 i = 2; i <= count_; ++i) graphics::plot_line_to(call_.slip_x[i], call_.slip_y[i], colour_);
  gino::flush_graphics();
  call_.slip_point_count = count_;
}

}  // namespace

void passive_slip_line(int32 /*mode*/, int32 colour) {
  CoefficientPressureCall& call = coefficient_pressure_call;
  call.passive_switch = no_earth_resistance;
  call.slip_x.fill(0.0f);
  call.slip_y.fill(0.0f);
  layer_boundary_slopes();
  SlipTrace(colour).run();
}

void earth_pressure_by_coefficients(int32 mode, int32 colour) {
  passive_slip_line(mode, colour);
  if (coefficient_pressure_call.passive_switch == slip_line_on_ground) passive_earth_pressure(mode);
}

}  // namespace calc
