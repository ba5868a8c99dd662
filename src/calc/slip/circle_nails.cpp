// Where a nail or anchor load crosses the trial circle or a wedge line at its ends, in
// which slice, at which angle, and how much force the part beyond the slip surface carries.
//
// Rounding: a crossing between two slices' rounded edges lies in the lower one, the first and last
// slices reach the span's ends; a nail leaving through an end wedge's line acts on the slice at
// that wedge's foot with its real angle and lever arm and the force of its part beyond.
#include <algorithm>
#include <cmath>
#include <utility>

#include "calc/earth/earth_pressure_data.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/levels.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "core/constants.h"
#include "task/task_data.h"

namespace calc {

namespace {

// An end this share of the radius outside the circle still lies on it.
constexpr double end_on_circle_tolerance = 1e-5;

// The line of a nail load, solved in double as a parameter t from its end (t = 0) towards its
// head (t = 1).
struct NailLine {
  double end_x, end_y;
  double vx, vy;  // head - end
  double length;  // |v|
};

// Where the nail crosses a wedge line: the crossed segment (point k - 1 to k), the parameter
// along the nail and the crossing abscissa.
struct WedgeCrossing {
  bool found;
  int32 segment;
  double t;
  real x;
};

// The first segment of the wedge line (points 1..count, walked in order) that the nail
// crosses strictly between its head and its end in x.
WedgeCrossing cross_wedge_line(const NailLine& n, const WedgePoints& px, const WedgePoints& py, int32 count,
                               real head_x, real end_x) {
  WedgeCrossing c{false, 0, 0.0, 0.0f};
  if (!(head_x < end_x)) return c;
  for (int32 k = 2; k <= count && k <= last_wedge_point; ++k) {
    const double ax = px[k - 1], ay = py[k - 1];
    const double ex = static_cast<double>(px[k]) - ax, ey = static_cast<double>(py[k]) - ay;
    const double den = n.vx * ey - n.vy * ex;
    if (den == 0.0) continue;
    const double wx = ax - n.end_x, wy = ay - n.end_y;
    const double t = (wx * ey - wy * ex) / den;
    const double s = (wx * n.vy - wy * n.vx) / den;
    if (s < 0.0 || s > 1.0) continue;
    const real x = static_cast<real>(n.end_x + t * n.vx);
    if (!(head_x < x && x < end_x)) continue;
    return {true, k, t, x};
  }
  return c;
}

// The level of the wedge line at x on its last segment that spans x (the points run
// towards smaller x); where none does, the level of the crossed segment's line there.
real wedge_level_at(const WedgePoints& px, const WedgePoints& py, int32 count, int32 crossed, real x) {
  int32 found = 0;
  for (int32 i = 2; i <= count && i <= last_wedge_point; ++i) {
    if (px[i - 1] >= x && x >= px[i] && px[i - 1] != px[i]) found = i;
  }
  const int32 k = found > 0 ? found : crossed;
  const double x1 = px[k - 1], y1 = py[k - 1], x2 = px[k], y2 = py[k];
  if (x1 == x2) return static_cast<real>(std::max(y1, y2));
  return static_cast<real>(y1 + (y2 - y1) * (static_cast<double>(x) - x1) / (x2 - x1));
}

// The angle of a crossing as the safety iteration reads it: with partial factors the
// inclination of the nail force, otherwise the angle between the nail and the normal of
// the slip surface where it crosses (w = |cos| of the angle between nail and surface).
real crossing_angle(int32 load, double w) {
  const NailLoadArrays& loads = nail_load_arrays;
  const int32 definition = task::slip_surface_options.safety_definition;
  if (definition == 3 || definition == 7)
    return std::atan(-loads.nail_force_hv[2][load] / loads.nail_force_hv[1][load]);
  const real r = static_cast<real>(std::min(w, 1.0));
  return std::atan(r / std::sqrt(1.0f - r * r));
}

// What the part of the nail beyond the slip surface carries, `beyond` metres long: the
// force the circle takes, the force of the row and its anchored length.
struct AnchoredForce {
  real force;
  real row_force;
  real anchored;
};

AnchoredForce anchored_force(int32 load, real full_force, real beyond) {
  const SlipCircleData& d = slip_circle_data;
  const NailLoadArrays& loads = nail_load_arrays;
  // The row of the load is its own entry of the list of all rows, whatever loads precede it.
  const int32 entry = d.circle_force_entry[load];
  const task::AllNailRows& rows = task::all_nail_rows;
  if (loads.nail_force_kind[load] > 0) {
    const real body = entry > 0 ? rows.rows[entry][task::col_body_length] : 0.0f;
    if (body > 0.0f && beyond > body) beyond = body;
    // The anchor acts with the share of its body that lies beyond the slip surface.
    const real share = body > 0.0f ? beyond / body : 1.0f;
    const real force = full_force * share;
    return {force, force, beyond};
  }
  const real per_metre = entry > 0 ? rows.rows[entry][task::col_nail_force] : 0.0f;
  // Per metre of wall with the row's own spacing, as its loads were built.
  const real row_force = beyond * per_metre / row_spacing(entry);
  const ActivePartialFactors& f = active_partial_factors;
  return {row_force * f.active_circle_inv_gamma_nail / f.active_circle_inv_gamma_anchor, row_force, beyond};
}

// The crossing of the nail with one of the end wedges' lines: the passive wedge (state 1)
// or the active wedge (state 2). True when the line is crossed; the outputs then hold the
// crossing. A wedge lies beyond the slices: its crossing belongs to the slice at the wedge's
// foot, as the wedge's own force does.
bool wedge_line_crossing(int32 load, int32 slice_count, const NailLine& n, real head_x, real end_x, real end_y,
                         real& distance, real& force, real& angle, int32& slice, int32& state) {
  SlipCircleData& d = slip_circle_data;
  const double cx = d.trial_centre_x, cy = d.trial_centre_y, r = d.trial_radius;
  const double ux = n.end_x - cx, uy = n.end_y - cy;
  for (const bool passive : {true, false}) {
    if ((passive ? d.passive_wedge_state : d.active_wedge_state) != 2) continue;
    const WedgePoints& px = passive ? d.passive_wedge_x : d.active_wedge_x;
    const WedgePoints& py = passive ? d.passive_wedge_y : d.active_wedge_y;
    const int32 count = passive ? d.passive_wedge_count : d.active_wedge_count;
    const WedgeCrossing c = cross_wedge_line(n, px, py, count, head_x, end_x);
    if (!c.found) continue;
    const double ex = static_cast<double>(px[c.segment]) - px[c.segment - 1];
    const double ey = static_cast<double>(py[c.segment]) - py[c.segment - 1];
    const double e_length = std::sqrt(ex * ex + ey * ey);
    if (passive) {
      // The nail leaves the sliding mass there: its end lies outside the circle and below
      // the wedge line.
      if (std::sqrt(ux * ux + uy * uy) < r + end_on_circle_tolerance * r) continue;
      if (!(end_y < wedge_level_at(px, py, count, c.segment, end_x))) continue;
    }
    // The real lever arm of the nail force about the centre, and its real angle.
    distance = static_cast<real>(std::fabs(ux * n.vy - uy * n.vx) / n.length);
    angle = crossing_angle(load, e_length > 0.0 ? std::fabs(n.vx * ex + n.vy * ey) / (n.length * e_length) : 0.0);
    const real beyond = static_cast<real>(c.t * n.length);
    const AnchoredForce a = anchored_force(load, force, beyond);
    force = a.force;
    if (passive) {
      d.circle_row_forces[load] = a.row_force;
      d.circle_row_anchored_length[load] = a.anchored;
    } else {
      // A wedge line at 90 degrees or more to the nail: the nail holds nothing there.
      const double seg = ex >= 0.0 ? std::atan2(ey, ex) : std::atan2(-ey, -ex);
      if (seg - std::atan(n.vy / n.vx) >= static_cast<double>(core::pi) / 2.0) force = 0.0f;
    }
    state = passive ? 1 : 2;
    slice = slice_count >= 1 ? (passive ? 1 : slice_count) : 0;
    if (slice == 0) state = 0;
    return true;
  }
  return false;
}

// True when the row starts inside the sliding mass, so that the part beyond its crossing holds
// it. Where the arc leaves the ground at or beyond the head (on the face above it), the row's
// line must meet that end above the ground. Where the arc runs out in front of the head, the
// head itself must lie inside the circle: the row has no line in front of its head, and that of
// a rising row would dip under the ground there although the row starts in the sliding mass.
bool starts_in_sliding_mass(real head_x, real head_y, real end_x, real end_y, double vx, double vy) {
  const SlipCircleData& d = slip_circle_data;
  const real left_end = d.arc_end_x[1];
  if (left_end < head_x) {
    const double hx = static_cast<double>(head_x) - d.trial_centre_x;
    const double hy = static_cast<double>(head_y) - d.trial_centre_y;
    return std::sqrt(hx * hx + hy * hy) < d.trial_radius;
  }
  real ground = 0.0f;
  int32 flag = 0;
  ground_level_at(left_end, ground, flag);
  if (flag != 0) return false;
  const double level = end_y + (static_cast<double>(left_end) - end_x) * (vy / vx);
  return static_cast<real>(level) > ground;
}

}  // namespace

void nail_circle_intersection(int32 load, int32 slice_count, real slice_width, real& end_x, real& end_y, real& distance,
                              real& force, real& angle, int32& slice, int32& state) {
  SlipCircleData& d = slip_circle_data;
  const NailLoadArrays& loads = nail_load_arrays;
  slice = 0;
  state = 0;
  const real fx = d.circle_force_components[1][load];
  const real fy = d.circle_force_components[2][load];
  force = std::sqrt(fx * fx + fy * fy);
  angle = fy != 0.0f ? -fx / fy : 0.0f;
  if (force == 0.0f) return;
  const real head_x = loads.nail_force_x[load];
  const real head_y = loads.nail_force_y[load];
  const real length = loads.nail_force_length[load];
  end_x = head_x - fx / force * length;
  end_y = head_y - fy / force * length;
  // The nail's line is solved from the circle centre in double, as a parameter t from the
  // end (t = 0) towards the head (t = 1): in coordinates of the task the squares of the
  // quadratic cancel, and the crossing would move with the origin.
  const double cx = d.trial_centre_x, cy = d.trial_centre_y, r = d.trial_radius;
  const double ux = static_cast<double>(end_x) - cx, uy = static_cast<double>(end_y) - cy;
  const double vx = static_cast<double>(head_x) - end_x, vy = static_cast<double>(head_y) - end_y;
  const double length_v = std::sqrt(vx * vx + vy * vy);
  // The end wedges' lines first: a nail that leaves the sliding mass through one of them
  // does not reach the circle.
  if (head_x != end_x && wedge_line_crossing(load, slice_count, {end_x, end_y, vx, vy, length_v}, head_x, end_x, end_y,
                                             distance, force, angle, slice, state)) {
    return;
  }
  // A circle may be drawn through the farthest nail end: an end within the rounding of the
  // coordinates of the circle has nothing beyond it and counts as inside, wherever the task lies.
  const double on_circle = end_on_circle_tolerance * r;
  if (std::sqrt(ux * ux + uy * uy) < r + on_circle) return;
  if (head_x == end_x) return;
  distance = static_cast<real>(std::fabs(ux * vy - uy * vx) / length_v);
  if (distance > d.trial_radius) return;
  if (!starts_in_sliding_mass(head_x, head_y, end_x, end_y, vx, vy)) return;
  angle = crossing_angle(load, distance / d.trial_radius);
  const double qa = vx * vx + vy * vy;
  const double qb = ux * vx + uy * vy;
  const double disc = qb * qb - qa * (ux * ux + uy * uy - r * r);
  if (disc < 0.0) return;
  // The cut of larger x is tried first.
  double t1 = (-qb - std::sqrt(disc)) / qa;
  double t2 = (-qb + std::sqrt(disc)) / qa;
  if (vx < 0.0) std::swap(t1, t2);
  const real x1 = static_cast<real>(end_x + t1 * vx);
  const real x2 = static_cast<real>(end_x + t2 * vx);
  const real lo = head_x < end_x ? head_x : end_x;
  const real hi = head_x < end_x ? end_x : head_x;
  double t = 0.0;
  if (x2 >= lo && x2 <= hi) {
    t = t2;
  } else if (x1 >= lo && x1 <= hi) {
    t = t1;
  } else {
    return;
  }
  const real xc = static_cast<real>(end_x + t * vx);
  const AnchoredForce a = anchored_force(load, force, static_cast<real>(std::fabs(t) * length_v));
  force = a.force;
  d.circle_row_forces[load] = a.row_force;
  d.circle_row_anchored_length[load] = a.anchored;
  // Each slice's edges are rounded from its own centre: a slice's upper edge may fall a
  // float step short of the next slice's lower edge, and a crossing between the two belongs
  // to the lower slice, as one on their common edge does. So the first slice reaches down to
  // the start of the slices' span and the last up to its end, wherever their own edges fall.
  real span_start = 0.0f, span_end = 0.0f;
  slice_span(span_start, span_end);
  for (int32 i = 1; i <= slice_count; ++i) {
    const real centre = d.slice_centre_x[i];
    real lower = centre - slice_width / 2.0f;
    real upper = centre + slice_width / 2.0f;
    if (i < slice_count) upper = std::max(upper, d.slice_centre_x[i + 1] - slice_width / 2.0f);
    if (i == 1) lower = std::min(lower, span_start);
    if (i == slice_count) upper = std::max(upper, span_end);
    if (lower <= xc && xc <= upper) {
      slice = i;
      if (state != 2) state = 1;
      return;
    }
  }
  if (state != 2) state = 0;
}

}  // namespace calc
