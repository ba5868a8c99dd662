// Where a nail or anchor load crosses the trial circle or a wedge line at its ends, in
// which slice, at which angle, and how much force the part beyond the slip surface carries.
#include <cmath>

#include "calc/earth/earth_pressure_data.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/levels.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "task/task_data.h"

namespace calc {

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
  const real cx = d.trial_centre_x, cy = d.trial_centre_y, r = d.trial_radius;
  const real ex = end_x - cx, ey = end_y - cy;
  if (std::sqrt(ex * ex + ey * ey) < r) return;
  if (head_x == end_x) return;
  const real s = (end_y - head_y) / (end_x - head_x);
  const real b = end_y - s * end_x;
  distance = std::fabs(s * cx - cy + b) / std::sqrt(s * s + 1.0f);
  if (distance > r) return;
  real ground = 0.0f;
  int32 flag = 0;
  ground_level_at(d.arc_end_x[1], ground, flag);
  if (flag != 0 || !(s * d.arc_end_x[1] + b > ground)) return;
  const int32 definition = task::slip_surface_options.safety_definition;
  if (definition == 3 || definition == 7) {
    angle = std::atan(-loads.nail_force_hv[2][load] / loads.nail_force_hv[1][load]);
  } else {
    const real w = distance / r;
    angle = std::atan(w / std::sqrt(1.0f - w * w));
  }
  const real qa = 1.0f + s * s;
  const real qb = 2.0f * (s * end_y - s * cy - s * s * end_x - cx);
  const real qc = cx * cx + s * s * end_x * end_x - 2.0f * s * end_x * end_y + 2.0f * s * end_x * cy + end_y * end_y -
                  2.0f * end_y * cy + cy * cy - r * r;
  const real disc = qb * qb - 4.0f * qa * qc;
  if (disc < 0.0f) return;
  const real x1 = (-qb - std::sqrt(disc)) / (2.0f * qa);
  const real x2 = (-qb + std::sqrt(disc)) / (2.0f * qa);
  const real lo = head_x < end_x ? head_x : end_x;
  const real hi = head_x < end_x ? end_x : head_x;
  real xc = 0.0f;
  if (x2 >= lo && x2 <= hi) {
    xc = x2;
  } else if (x1 >= lo && x1 <= hi) {
    xc = x1;
  } else {
    return;
  }
  const real yc = s * xc + b;
  const real dx = end_x - xc, dy = end_y - yc;
  real beyond = std::sqrt(dx * dx + dy * dy);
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
  for (int32 i = 1; i <= slice_count; ++i) {
    const real centre = d.slice_centre_x[i];
    if (centre - slice_width / 2.0f <= xc && xc <= centre + slice_width / 2.0f) {
      slice = i;
      if (state != 2) state = 1;
      return;
    }
  }
  if (state != 2) state = 0;
}

}  // namespace calc
