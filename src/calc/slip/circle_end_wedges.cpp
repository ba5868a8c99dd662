// The earth-pressure wedges at the ends of a trial circle: where the passive wedge (left)
// and the active wedge (right) leave the circle, and the active wedge's slip line traced
// through the soil layers up to the ground surface.
#include <algorithm>
#include <cmath>

#include "calc/earth/earth_pressure_data.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "graphics/graphics.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr real half_degree = core::pi / 360.0f;
constexpr real steepest_friction = core::pi / 3.0f;
// Friction angles at or below this give the limit of the critical inclination, 45 degrees.
constexpr real smallest_friction = 1e-5f;

// A line that passes the current point of the active slip line closer than this along the
// line is met there: layer lines that run together (a layer of no thickness) are crossed at
// one point, however the rounding of the coordinates places the point.
constexpr real on_line = 1e-4f;

struct Point {
  real x;
  real y;
};

const task::PointCoords& line_x(int32 l) { return task::layer_lines.line_x[l]; }
const task::PointCoords& line_y(int32 l) { return task::layer_lines.line_y[l]; }
int32 line_points(int32 l) { return task::layer_lines.point_count[l]; }

// The segment k (from point k-1 to k) of line l that holds x, the last such; 0 for none.
int32 segment_at(int32 l, real x) {
  int32 found = 0;
  for (int32 k = 2; k <= line_points(l); ++k) {
    if (line_x(l)[k - 1] <= x && x <= line_x(l)[k] && line_x(l)[k - 1] < line_x(l)[k]) found = k;
  }
  return found;
}

real level_on_segment(int32 l, int32 k, real x) {
  return core::interpolate_linear(line_y(l)[k - 1], line_y(l)[k], line_x(l)[k - 1], line_x(l)[k], x);
}

real segment_slope(int32 l, int32 k) { return (line_y(l)[k] - line_y(l)[k - 1]) / (line_x(l)[k] - line_x(l)[k - 1]); }

// The layer that holds the point: the first line below it closes the search (0: above
// the ground surface); false when the point lies below every line.
bool layer_of_point(const Point& p, int32& layer) {
  for (int32 l = 0; l <= task::soil_layer_table.layer_count; ++l) {
    const int32 k = segment_at(l, p.x);
    if (k == 0) continue;
    if (level_on_segment(l, k, p.x) < p.y) {
      layer = l;
      return true;
    }
  }
  return false;
}

// The design friction angle of layer l (radians) in the circle factor set.
real design_friction(int32 l) {
  const real phi = task::soil_layer_table.layer_parameters[l][4] * core::pi / 180.0f;
  return std::atan(std::tan(phi) * active_partial_factors.active_circle_inv_gamma_phi);
}

// The inclination of line l at x (radians), 0 where no segment holds x.
real line_inclination(int32 l, real x) {
  const int32 k = segment_at(l, x);
  return k > 0 ? std::atan(segment_slope(l, k)) : 0.0f;
}

bool above_ground(const Point& p) {
  const int32 k = segment_at(0, p.x);
  return k > 0 && p.y > level_on_segment(0, k, p.x);
}

real clamp_inclination(real a) { return std::clamp(a, 0.0f, core::pi / 2.0f); }

// The trace of the active slip line from the circle to the ground surface.
class ActiveTrace {
 public:
  ActiveTrace(const Point& start, int32 layer, real inclination, real x_right)
      : current_(start), layer_(layer), inclination_(inclination), x_right_(x_right) {}

  // Ends with the wedge state: 2 the line reaches the ground right of the arc, 1 it leaves
  // the model or needs too many points, 0 no wedge; run_status above 0 on an error.
  int32 run() {
    SlipCircleData& d = slip_circle_data;
    d.active_wedge_count = 1;
    d.active_wedge_x[1] = current_.x;
    d.active_wedge_y[1] = current_.y;
    phi_ = design_friction(layer_);
    set_top_segment(current_.x);
    for (int32 guard = 0; guard < 1000; ++guard) {
      const int32 result = step();
      if (result >= 0) return result;
    }
    return 1;
  }

 private:
  // One step of the trace: -1 to go on, else the final state.
  int32 step() {
    const int32 top = layer_ - 1;
    const real ground_end = line_x(0)[line_points(0)];
    Point top_cut{}, bottom_cut{};
    const bool top_found = ray_cut(top, top_cut, -on_line);
    const bool bottom_found = layer_ <= task::soil_layer_table.layer_count && ray_cut(layer_, bottom_cut, 0.001f);
    Point next = top_found ? top_cut : ray_point(segment_end_ + 0.01f);
    bool on_bottom = false;
    if (bottom_found && bottom_cut.x < next.x) {
      next = bottom_cut;
      on_bottom = true;
    }
    // The top line bends ahead: the slip line bends at the same abscissa.
    for (int32 k = 1; k <= line_points(top); ++k) {
      const real vx = line_x(top)[k];
      if (vx > current_.x && vx <= next.x) {
        const Point bend = ray_point(vx + 0.001f);
        if (!append(bend, ground_end)) return 1;
        set_top_segment(bend.x);
        inclination_ = clamp_inclination(critical_wedge_inclination(phi_, std::min(top_slope_, phi_)));
        return -1;
      }
    }
    if (on_bottom) {
      if (!append(next, ground_end)) return 1;
      if (std::fabs(next.y - ground_level(next.x)) <= 0.001f) return finish();
      return follow_bottom(ground_end);
    }
    if (!top_found) {
      // The line runs beyond the top line's last point.
      return 1;
    }
    if (!append(next, ground_end)) return 1;
    if (top == 0) return finish();
    // Into the layer above.
    const real crossed = std::max(0.0f, line_inclination(top, next.x));
    const int32 crossed_segment = segment_at(top, next.x);
    layer_ = top;
    phi_ = design_friction(layer_);
    set_top_segment(next.x);
    inclination_ = clamp_inclination(critical_wedge_inclination(phi_, std::min(top_slope_, phi_)));
    if (inclination_ < crossed) {
      inclination_ = crossed;
      if (crossed_segment > 0 && !(segment_end_ > line_x(top)[crossed_segment])) {
        const Point vertex{line_x(top)[crossed_segment], line_y(top)[crossed_segment]};
        if (!append(vertex, ground_end)) return 1;
        set_top_segment(vertex.x);
        inclination_ = clamp_inclination(critical_wedge_inclination(phi_, std::min(top_slope_, phi_)));
      }
    }
    return -1;
  }

  // The slip line met the bottom line of its layer: it runs along that line while the line
  // is steeper than the slip plane.
  int32 follow_bottom(real ground_end) {
    for (int32 guard = 0; guard < 100; ++guard) {
      const int32 k = segment_at(layer_, current_.x);
      if (k == 0) {
        core::report_message(message_active_wedge_without_bottom);
        core::raise_run_status(1);
        return 0;
      }
      inclination_ = clamp_inclination(critical_wedge_inclination(phi_, std::min(top_slope_, phi_)));
      if (inclination_ > std::atan(segment_slope(layer_, k))) return -1;
      Point next{line_x(layer_)[k] + 0.001f, 0.0f};
      if (segment_end_ < line_x(layer_)[k]) next.x = segment_end_ + 0.001f;
      if (next.x > ground_end) return 0;
      const int32 kn = segment_at(layer_, next.x);
      if (kn == 0) {
        core::report_message(message_active_wedge_without_bottom);
        core::raise_run_status(1);
        return 0;
      }
      next.y = level_on_segment(layer_, kn, next.x);
      if (segment_at(layer_ - 1, next.x) == 0) {
        core::report_message(message_active_wedge_without_top);
        core::raise_run_status(1);
        return 0;
      }
      set_top_segment(next.x);
      if (!append(next, ground_end)) return 1;
    }
    return 1;
  }

  int32 finish() const {
    const SlipCircleData& d = slip_circle_data;
    if (d.active_wedge_x[d.active_wedge_count] < x_right_) return 0;
    return 2;
  }

  // The top line's segment at x: its inclination and the abscissa of its end.
  void set_top_segment(real x) {
    const int32 top = layer_ - 1;
    const int32 k = segment_at(top, x);
    top_slope_ = k > 0 ? std::atan(segment_slope(top, k)) : 0.0f;
    segment_end_ = k > 0 ? line_x(top)[k] : x;
  }

  real ground_level(real x) const {
    const int32 k = segment_at(0, x);
    return k > 0 ? level_on_segment(0, k, x) : core::undefined_value;
  }

  Point ray_point(real x) const {
    if (inclination_ >= core::pi / 2.0f - 1e-6f) return {current_.x, current_.y};
    return {x, current_.y + (x - current_.x) * std::tan(inclination_)};
  }

  // The nearest cut of the straight line ahead of the current point with line l, farther
  // than `ahead` from it; a cut within on_line of the current point is the point itself.
  bool ray_cut(int32 l, Point& cut, real ahead) const {
    const real dx = std::cos(inclination_), dy = std::sin(inclination_);
    real best = core::big_value;
    for (int32 k = 2; k <= line_points(l); ++k) {
      const real ax = line_x(l)[k - 1], ay = line_y(l)[k - 1];
      const real ex = line_x(l)[k] - ax, ey = line_y(l)[k] - ay;
      const real det = ex * dy - ey * dx;
      if (std::fabs(det) < 1e-12f) continue;
      const real wx = ax - current_.x, wy = ay - current_.y;
      const real t = (ex * wy - ey * wx) / det;  // along the ray
      const real s = (dx * wy - dy * wx) / det;  // along the segment
      if (s < -1e-6f || s > 1.0f + 1e-6f) continue;
      if (t > ahead && t < best) best = t;
    }
    if (best == core::big_value) return false;
    if (std::fabs(best) <= on_line) {
      cut = current_;
      return true;
    }
    cut = {current_.x + best * dx, current_.y + best * dy};
    return true;
  }

  bool append(const Point& p, real ground_end) {
    SlipCircleData& d = slip_circle_data;
    if (p.x > ground_end || d.active_wedge_count >= last_wedge_point) return false;
    ++d.active_wedge_count;
    d.active_wedge_x[d.active_wedge_count] = p.x;
    d.active_wedge_y[d.active_wedge_count] = p.y;
    current_ = p;
    return true;
  }

  Point current_;
  int32 layer_;
  real inclination_;
  real x_right_;
  real phi_ = 0.0f;
  real top_slope_ = 0.0f;
  real segment_end_ = 0.0f;
};

}  // namespace

real critical_wedge_inclination(real phi, real beta) {
  if (std::fabs(phi) <= smallest_friction) return core::pi / 4.0f;
  const real t = std::tan(phi - beta);
  const real root = t * (t + 1.0f / std::tan(phi));
  return phi + std::atan(std::sqrt(std::max(root, 0.0f)) - t);
}

void build_passive_wedge() {
  SlipCircleData& d = slip_circle_data;
  d.passive_wedge_state = 0;
  load_circle_factor_set();
  const real xc = d.trial_centre_x, yc = d.trial_centre_y, r = d.trial_radius;
  const real x_left = d.arc_end_x[1], x_right = d.arc_end_x[2];
  const real start = std::asin(std::min((xc - x_left) / r, 0.9f));
  const real end = std::asin(std::max((xc - x_right) / r, -0.9f));
  const int32 n = static_cast<int32>((start - end) / half_degree);
  Point wedge{};
  bool found = false;
  for (int32 i = 1; i <= n && !found; ++i) {
    const real beta = start - static_cast<real>(i) * half_degree;
    const Point p{xc - r * std::sin(beta), yc - r * std::cos(beta)};
    int32 layer = 0;
    if (!layer_of_point(p, layer)) {
      core::report_message(message_passive_wedge_below_layers);
      core::raise_run_status(1);
      return;
    }
    // A point above the ground surface has no soil to push against.
    if (layer == 0) return;
    const real boundary = -line_inclination(layer - 1, p.x);
    wedge = p;
    const real phi = design_friction(layer);
    if (phi > steepest_friction || std::fabs(boundary) > phi) return;
    const real theta = critical_wedge_inclination(-phi, boundary);
    if (beta < 0.0f) {
      if (xc <= x_left) return;
      wedge = {xc, yc - r};
      found = true;
      break;
    }
    if (!(beta - half_degree > theta)) found = true;
  }
  if (!found || above_ground(wedge)) return;
  d.passive_wedge_state = 2;
  d.passive_wedge_x[1] = wedge.x;
  d.passive_wedge_y[1] = wedge.y;
  d.passive_wedge_count = 1;
  EarthPressureWork& work = earth_pressure_work;
  work.body_outline_x[1] = wedge.x;
  work.body_outline_y[1] = wedge.y;
  work.body_outline_count = 1;
  work.wall_base_end = 1;
}

void build_active_wedge(int32 /*pass_on*/, int32 colour) {
  SlipCircleData& d = slip_circle_data;
  d.active_wedge_state = 0;
  d.active_wedge_count = 0;
  load_circle_factor_set();
  const real xc = d.trial_centre_x, yc = d.trial_centre_y, r = d.trial_radius;
  const real x_right = d.arc_end_x[2];
  const real sl = (d.arc_end_x[1] - xc) / r;
  real sr = (x_right - xc) / r;
  if (std::fabs(sl - sr) < 0.01f) return;
  sr = std::min(sr, 0.95f);
  const real top = std::asin(sr);
  const int32 n = static_cast<int32>(top / half_degree);
  for (int32 i = 1; i <= n; ++i) {
    const real beta = top - static_cast<real>(i) * half_degree;
    const Point p{xc + r * std::sin(beta), yc - r * std::cos(beta)};
    int32 layer = 0;
    if (!layer_of_point(p, layer)) {
      core::report_message(message_active_wedge_below_layers);
      core::raise_run_status(1);
      return;
    }
    if (layer == 0) return;
    const real boundary = line_inclination(layer - 1, p.x);
    const real phi = design_friction(layer);
    if (phi > steepest_friction || boundary > phi) return;
    if (beta > critical_wedge_inclination(phi, boundary)) continue;
    const int32 state = ActiveTrace(p, layer, clamp_inclination(beta), x_right).run();
    if (core::program_state.run_status > 0) return;
    d.active_wedge_state = state;
    if (state == 0) {
      d.active_wedge_count = 0;
      return;
    }
    graphics::plot_move_to(d.active_wedge_x[1], d.active_wedge_y[1]);
    for (int32 k = 2; k <= d.active_wedge_count; ++k)
      graphics::plot_line_to(d.active_wedge_x[k], d.active_wedge_y[k], colour);
    return;
  }
}

}  // namespace calc
