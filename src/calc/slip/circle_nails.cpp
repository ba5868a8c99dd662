// Where a nail or anchor load crosses the trial circle or a wedge line at its ends, in
// which slice, at which angle, and how much force the part beyond the slip surface carries.
#include <algorithm>
#include <cmath>
#include <utility>

#include "calc/earth/earth_pressure_data.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/levels.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "task/task_data.h"

namespace calc {

namespace {

// An end this share of the radius outside the circle still lies on it.
constexpr double end_on_circle_tolerance = 1e-5;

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
  // The end wedges are not built in this program yet (their states stay 0).
  // The nail's line is solved from the circle centre in double, as a parameter t from the
  // end (t = 0) towards the head (t = 1): in coordinates of the task the squares of the
  // quadratic cancel, and the crossing would move with the origin.
  const double cx = d.trial_centre_x, cy = d.trial_centre_y, r = d.trial_radius;
  const double ux = static_cast<double>(end_x) - cx, uy = static_cast<double>(end_y) - cy;
  const double vx = static_cast<double>(head_x) - end_x, vy = static_cast<double>(head_y) - end_y;
  // A circle may be drawn through the farthest nail end: an end within the rounding of the
  // coordinates of the circle has nothing beyond it and counts as inside, wherever the task lies.
  const double on_circle = end_on_circle_tolerance * r;
  if (std::sqrt(ux * ux + uy * uy) < r + on_circle) return;
  if (head_x == end_x) return;
  const double length_v = std::sqrt(vx * vx + vy * vy);
  distance = static_cast<real>(std::fabs(ux * vy - uy * vx) / length_v);
  if (distance > d.trial_radius) return;
  real ground = 0.0f;
  int32 flag = 0;
  ground_level_at(d.arc_end_x[1], ground, flag);
  if (flag != 0) return;
  const double level = end_y + (static_cast<double>(d.arc_end_x[1]) - end_x) * (vy / vx);
  if (!(static_cast<real>(level) > ground)) return;
  const int32 definition = task::slip_surface_options.safety_definition;
  if (definition == 3 || definition == 7) {
    angle = std::atan(-loads.nail_force_hv[2][load] / loads.nail_force_hv[1][load]);
  } else {
    const real w = distance / d.trial_radius;
    angle = std::atan(w / std::sqrt(1.0f - w * w));
  }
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
  real beyond = static_cast<real>(std::fabs(t) * length_v);
  const int32 entry = d.circle_force_entry[load];
  const task::AllNailRows& rows = task::all_nail_rows;
  if (loads.nail_force_kind[load] > 0) {
    const real body = entry > 0 ? rows.rows[entry][task::col_body_length] : 0.0f;
    if (body > 0.0f && beyond > body) beyond = body;
    // The anchor acts with the share of its body that lies beyond the slip surface.
    const real share = body > 0.0f ? beyond / body : 1.0f;
    force *= share;
    d.circle_row_forces[load] = force;
    d.circle_row_anchored_length[load] = beyond;
  } else {
    const real per_metre = entry > 0 ? rows.rows[entry][task::col_nail_force] : 0.0f;
    force = beyond * per_metre / task::current_wall_section.horizontal_spacing;
    d.circle_row_forces[load] = force;
    const ActivePartialFactors& f = active_partial_factors;
    force = force * f.active_circle_inv_gamma_nail / f.active_circle_inv_gamma_anchor;
    d.circle_row_anchored_length[load] = beyond;
  }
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
