// The slices of a trial circle: their division, the levels of the layer lines and of the
// groundwater over them, their bases on the circle, the weights of soil and wall body,
// the water on the ground, on the bases and on the two end faces, and the base strengths.
#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "calc/factors/partial_factors.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/segment_slopes_data.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/shared_helpers.h"
#include "task/task_data.h"

namespace calc {

namespace {

#if defined(__SSE2__)
// Four slices in one register.
constexpr int32 slice_lanes = 4;
using SliceLane = real __attribute__((vector_size(slice_lanes * sizeof(real))));
#endif

constexpr real water_unit_weight = 10.0f;
constexpr real default_slice_width = 0.25f;

bool groundwater_present() { return task::option_switches[task::switch_groundwater_present] == 1; }

// The water factor of the side of slice j: right of the centre or on it, left of it.
real side_water_factor(int32 j) {
  const ActivePartialFactors& f = active_partial_factors;
  return slip_circle_data.slice_centre_x[j] >= slip_circle_data.trial_centre_x ? f.active_circle_gamma_water
                                                                               : f.active_circle_gamma_water2;
}

// What the portions of one slice's weight read: the unit weights of the layers (layer line + 1
// at line), the groundwater level at the slice, its width and the weight factor.
struct SliceSoil {
  const real* gamma;
  const real* buoyant;
  bool water;
  real water_level;
  real width;
  real factor;
};

// Adds the soil of layer line + 1 between bottom and top of the slice to its weight.
inline void soil_portion_weight(real& weight, const SliceSoil& soil, int32 line, real bottom, real top) {
  const real gamma = soil.gamma[line];
  const real buoyant = soil.buoyant[line];
  real w = 0.0f;
  if (!soil.water) {
    w = (top - bottom) * gamma;
  } else {
    const real level = soil.water_level;
    if (level <= bottom) {
      w = (top - bottom) * gamma;
    } else if (level >= top) {
      w = (top - bottom) * buoyant;
    } else {
      w = (top - level) * gamma + (level - bottom) * buoyant;
    }
  }
  weight += w * soil.width * soil.factor;
}

// The portion of layer line + 1 between bottom and top of the slice, without the wall body.
void layer_portion_weight(real& weight, const SliceSoil& soil, int32 line, real bottom, real top) {
  const SlipCircleData& d = slip_circle_data;
  if (bottom == top) return;
  if (d.wall_crossing_count == 0) {
    soil_portion_weight(weight, soil, line, bottom, top);
    return;
  }
  const auto& w = d.wall_crossing_levels;
  bool restart = true;
  while (restart) {
    restart = false;
    for (int32 k = 1; k + 1 <= d.wall_crossing_count; k += 2) {
      if (w[k] == w[k + 1]) continue;
      if (bottom <= w[k] && w[k + 1] <= top) {
        soil_portion_weight(weight, soil, line, bottom, w[k]);
        bottom = w[k + 1];
        restart = true;
        break;
      }
    }
  }
  for (int32 k = 1; k + 1 <= d.wall_crossing_count; k += 2) {
    if (w[k] == w[k + 1]) continue;
    if (bottom <= w[k] && w[k] <= top && top <= w[k + 1]) {
      soil_portion_weight(weight, soil, line, bottom, w[k]);
      return;
    }
  }
  for (int32 k = 1; k + 1 <= d.wall_crossing_count; k += 2) {
    if (w[k] == w[k + 1]) continue;
    if (w[k] <= bottom && bottom <= w[k + 1] && w[k + 1] <= top) {
      soil_portion_weight(weight, soil, line, w[k + 1], top);
      return;
    }
  }
  for (int32 k = 1; k + 1 <= d.wall_crossing_count; k += 2) {
    if (w[k] == w[k + 1]) continue;
    if (w[k] <= bottom && top <= w[k + 1]) return;
  }
  soil_portion_weight(weight, soil, line, bottom, top);
}

// The abscissa range of the wall outline (the largest taken as at least 0).
void wall_outline_range(real& lo, real& hi) {
  const WallOutline& o = wall_outline;
  lo = core::big_value;
  hi = 0.0f;
  for (int32 p = 1; p <= o.point_count; ++p) {
    if (o.x[p] < lo) lo = o.x[p];
    if (o.x[p] > hi) hi = o.x[p];
  }
}

// The wall body inside slice j, with the outline's abscissa range; false after message 4513.
bool wall_body_weight(int32 j, real lo, real hi) {
  SlipCircleData& d = slip_circle_data;
  WallOutline& o = wall_outline;
  d.wall_crossing_count = 0;
  const int32 n = o.point_count;
  if (n < 2) return true;
  real x = d.slice_centre_x[j];
  for (;;) {
    d.wall_crossing_count = 0;
    if (!(x > lo && x < hi)) return true;
    for (int32 p = 1; p <= n; ++p) {
      const int32 q = p == n ? 1 : p + 1;
      const real xa = o.x[p], xb = o.x[q];
      if (xa == xb) continue;
      if ((xa <= x && x <= xb) || (xb <= x && x <= xa)) {
        if (d.wall_crossing_count >= max_wall_crossings) {
          core::report_message(message_too_many_wall_crossings);
          core::raise_run_status(1);
          d.wall_crossing_count = 0;
          return false;
        }
        d.wall_crossing_levels[++d.wall_crossing_count] = core::interpolate_linear(o.y[p], o.y[q], xa, xb, x);
      }
    }
    if (d.wall_crossing_count % 2 == 0) break;
    x -= 0.001f;
  }
  auto& w = d.wall_crossing_levels;
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int32 k = 1; k < d.wall_crossing_count; ++k) {
      if (w[k] > w[k + 1]) {
        std::swap(w[k], w[k + 1]);
        swapped = true;
      }
    }
  }
  const real factor =
      task::current_wall_section.wall_unit_weight * d.slice_width * active_partial_factors.active_circle_gamma_g_a;
  for (int32 k = 1; k + 1 <= d.wall_crossing_count; k += 2) d.slice_weight[j] += (w[k + 1] - w[k]) * factor;
  return true;
}

void base_water_force(int32 j, real base) {
  SlipCircleData& d = slip_circle_data;
  d.slice_base_water[j] = 0.0f;
  if (!groundwater_present()) return;
  const real level = d.slice_water_level[1][j];
  if (level > base) d.slice_base_water[j] = (level - base) * water_unit_weight * d.slice_width * side_water_factor(j);
}

// Level at x of a polyline on the last segment that spans x; false when none does.
bool last_level_at(int32 count, const task::PointCoords& px, const task::PointCoords& py, real x, real& level) {
  bool found = false;
  for (int32 p = 2; p <= count; ++p) {
    if (px[p - 1] <= x && x <= px[p]) {
      level = px[p] == px[p - 1] ? py[p] : core::interpolate_linear(py[p - 1], py[p], px[p - 1], px[p], x);
      found = true;
    }
  }
  return found;
}

// The water force on the outer face of the first or the last slice.
void end_face_water_force(int32 j) {
  SlipCircleData& d = slip_circle_data;
  if (!groundwater_present() || (j != 1 && j != d.slice_count)) return;
  const real half = d.slice_width / 2.0f;
  const real xe = j == 1 ? d.slice_centre_x[1] - half : d.slice_centre_x[d.slice_count] + half;
  const real dx = xe - d.trial_centre_x;
  const real ye = d.trial_centre_y - std::sqrt(std::fabs(d.trial_radius * d.trial_radius - dx * dx));
  const task::GroundwaterWorkLines& gw = task::groundwater_work_lines;
  const int32 bottom_line = task::soil_layer_table.layer_count;
  real water = 0.0f, lowest = 0.0f;
  // An outer face beyond the water line or the lowest layer line carries no water force.
  if (!last_level_at(gw.point_count[1], gw.x[1], gw.y[1], xe, water)) return;
  if (!last_level_at(task::layer_lines.point_count[bottom_line], task::layer_lines.line_x[bottom_line],
                     task::layer_lines.line_y[bottom_line], xe, lowest)) {
    return;
  }
  if (ye >= water) return;
  const real low = ye >= lowest ? ye : lowest;
  const real h = water - low;
  const ActivePartialFactors& f = active_partial_factors;
  const real factor = d.slice_centre_x[j] < d.trial_centre_x ? f.active_circle_gamma_g_a : f.active_circle_gamma_q;
  const real force = factor * water_unit_weight * h * h / 2.0f;
  const real arm = d.trial_centre_y - (low + h / 3.0f);
  const int32 slot = j == 1 ? 1 : 3;
  d.end_water_forces[slot] = force;
  d.end_water_forces[slot + 1] = arm;
}

}  // namespace

void slice_span(real& xa, real& xb) {
  const SlipCircleData& d = slip_circle_data;
  const int32 wedges = task::circle_search_input.arc_wedges;
  xa = d.arc_end_x[1];
  xb = d.arc_end_x[2];
  if (d.passive_wedge_state == 2 && (wedges == 2 || wedges == 4)) xa = d.passive_wedge_x[1];
  if (d.active_wedge_state == 2 && (wedges == 3 || wedges == 4)) xb = d.active_wedge_x[1];
}

void divide_into_slices() {
  SlipCircleData& d = slip_circle_data;
  real xa = 0.0f, xb = 0.0f;
  slice_span(xa, xb);
  real b = (xb - xa) / 10.0f;
  int32 n = 10;
  const real w = d.maximum_slice_width == 0.0f ? default_slice_width : d.maximum_slice_width;
  if (b > w) {
    n = static_cast<int32>((xb - xa) / w + 0.5f);
    b = (xb - xa) / static_cast<real>(n);
    if (n > max_slices) {
      b = (xb - xa) / static_cast<real>(max_slices);
      n = max_slices;
    }
  }
  d.slice_count = n;
  d.slice_width = b;
  real* centre = d.slice_centre_x.range(1, n);
  for (int32 i = 1; i <= n; ++i) centre[i - 1] = xa - b / 2.0f + static_cast<real>(i) * b;
  if (n > d.slices_in_use) d.slices_in_use = n;
}

void find_slice_layer_boundaries(int32& below_flag) {
  SlipCircleData& d = slip_circle_data;
  below_flag = 0;
  const int32 layers = task::soil_layer_table.layer_count;
  const int32 n = d.slice_count;
  const real* centre = d.slice_centre_x.range(1, n);
  for (int32 l = 0; l <= layers; ++l) {
    const int32 count = task::layer_lines.point_count[l];
    const task::PointCoords& px = task::layer_lines.line_x[l];
    real* level = d.slice_line_levels[l].range(1, n);
    // The slices run in x order: the segment under them walks forward, and the slices that
    // stay on one segment take their levels from its line together.
    int32 k = 2;
    for (int32 i = 0; i < n;) {
      const real x = centre[i];
      while (k <= count && !(px[k - 1] <= x && x <= px[k])) ++k;
      if (k > count) {
        core::report_message(message_slice_outside_layer_line);
        core::raise_run_status(1);
        return;
      }
      const real to = px[k];
      // The level from the segment's end point, not from its ordinate at x = 0: on a steep
      // segment far from the origin that ordinate is large, and its rounding (some 6e-5 m at
      // a slope of 13 some 40 m out) would change the levels with where the task lies.
      const real end_y = task::layer_lines.line_y[l][k];
      const real slope = segment_slope_tables.layer_segment_slopes[l][k];
      // The centres do not fall and the segment spans centre i: the run on the segment ends
      // at the first centre beyond its end, found by halving.
      const int32 end = static_cast<int32>(std::upper_bound(centre + i + 1, centre + n, to) - centre);
#if defined(__SSE2__)
      for (; i + slice_lanes <= end; i += slice_lanes) {
        SliceLane xs;
        std::memcpy(&xs, centre + i, sizeof xs);
        const SliceLane y = end_y + slope * (xs - to);
        std::memcpy(level + i, &y, sizeof y);
      }
#endif
      for (; i < end; ++i) level[i] = end_y + slope * (centre[i] - to);
    }
  }
  const real* lowest = d.slice_line_levels[layers].range(1, n);
  const real xc = d.trial_centre_x, yc = d.trial_centre_y, r = d.trial_radius;
  int32 i = 0;
#if defined(__SSE2__)
  // Four slices at a time: the same correctly rounded operations as one by one.
  SliceLane inside{};
  for (; i + slice_lanes <= n; i += slice_lanes) {
    SliceLane x, y;
    std::memcpy(&x, centre + i, sizeof x);
    std::memcpy(&y, lowest + i, sizeof y);
    const SliceLane dx = x - xc, dy = y - yc;
    const SliceLane distance = _mm_sqrt_ps(dx * dx + dy * dy);
    inside = distance < r ? SliceLane{} + 1.0f : inside;
  }
  for (int32 l = 0; l < slice_lanes; ++l) {
    if (inside[l] != 0.0f) below_flag = 1;
  }
#endif
  for (; i < n; ++i) {
    const real dx = centre[i] - xc;
    const real dy = lowest[i] - yc;
    if (std::sqrt(dx * dx + dy * dy) < r) below_flag = 1;
  }
}

void find_slice_groundwater() {
  if (!groundwater_present()) return;
  SlipCircleData& d = slip_circle_data;
  const task::GroundwaterWorkLines& gw = task::groundwater_work_lines;
  const int32 count = gw.point_count[1];
  int32 k = 2;
  for (int32 i = 1; i <= d.slice_count; ++i) {
    const real x = d.slice_centre_x[i];
    while (k <= count && !(gw.x[1][k - 1] <= x && x <= gw.x[1][k])) ++k;
    if (k > count) {
      core::report_message(message_slice_outside_water_line);
      core::raise_run_status(1);
      return;
    }
    // From the segment's end point, as the layer levels above.
    d.slice_water_level[1][i] = gw.y[1][k] + segment_slope_tables.water_segment_slopes[k] * (x - gw.x[1][k]);
    d.slice_water_slope[1][i] = segment_slope_tables.water_segment_slopes[k];
  }
}

void slice_base_geometry() {
  slice_base_geometry_without_angles();
  slice_base_angles();
}

void slice_base_geometry_without_angles() {
  SlipCircleData& d = slip_circle_data;
  const real r = d.trial_radius;
  const int32 n = d.slice_count;
  const real xc = d.trial_centre_x;
  const real* centre = d.slice_centre_x.range(1, n);
  real* radius = d.slice_base_radius.range(1, n);
  real* sine = d.slice_base_sin.range(1, n);
  real* cosine = d.slice_base_cos.range(1, n);
  int32 i = 0;
#if defined(__SSE2__)
  // Four slices at a time: the same correctly rounded operations as one by one.
  for (; i + slice_lanes <= n; i += slice_lanes) {
    SliceLane x;
    std::memcpy(&x, centre + i, sizeof x);
    const SliceLane s = (x - xc) / r;
    SliceLane c2 = 1.0f - s * s;
    c2 = c2 < 0.0f ? SliceLane{} : c2;
    const SliceLane c = _mm_sqrt_ps(c2);
    const SliceLane lever = SliceLane{} + r;
    std::memcpy(radius + i, &lever, sizeof lever);
    std::memcpy(sine + i, &s, sizeof s);
    std::memcpy(cosine + i, &c, sizeof c);
  }
#endif
  for (; i < n; ++i) {
    radius[i] = r;
    const real s = (centre[i] - xc) / r;
    real c2 = 1.0f - s * s;
    if (c2 < 0.0f) c2 = 0.0f;
    sine[i] = s;
    cosine[i] = std::sqrt(c2);
  }
}

void slice_base_angles() {
  SlipCircleData& d = slip_circle_data;
  const int32 n = d.slice_count;
  const real* sine = d.slice_base_sin.range(1, n);
  const real* cosine = d.slice_base_cos.range(1, n);
  real* angle = d.slice_base_angle.range(1, n);
  for (int32 i = 0; i < n; ++i) {
    const real s = sine[i];
    if (std::fabs(s) > 0.999f) {
      angle[i] = (s >= 0.0f ? 1.0f : -1.0f) * core::pi / 2.0f;
    } else {
      angle[i] = std::atan(s / cosine[i]);
    }
  }
}

void slice_water_loads() {
  if (!groundwater_present()) return;
  SlipCircleData& d = slip_circle_data;
  load_circle_factor_set();
  for (int32 i = 1; i <= d.slice_count; ++i) {
    const real water = d.slice_water_level[1][i];
    const real ground = d.slice_line_levels[0][i];
    if (water > ground) {
      d.slice_surface_water[i] = (water - ground) * water_unit_weight * d.slice_width * side_water_factor(i);
    }
    d.slice_water_force[i] = 0.0f;
  }
}

void slice_weights_and_base_strength() {
  SlipCircleData& d = slip_circle_data;
  load_circle_factor_set();
  const ActivePartialFactors& f = active_partial_factors;
  const int32 layers = task::soil_layer_table.layer_count;
  const int32 n = d.slice_count;
  int32 strength_layer = -1;
  real cohesion = 0.0f, friction = 0.0f;
  real wall_lo = 0.0f, wall_hi = 0.0f;
  wall_outline_range(wall_lo, wall_hi);
  // The unit weights of the layers and the slice columns, read once for all slices.
  real gamma[task::max_layers + 1] = {}, buoyant[task::max_layers + 1] = {};
  for (int32 l = 0; l < layers; ++l) {
    const auto& p = task::soil_layer_table.layer_parameters[l + 1];
    gamma[l] = p[1];
    buoyant[l] = p[2] + water_unit_weight;
  }
  const real* levels[task::max_layers + 1] = {};
  for (int32 l = 0; l <= layers; ++l) levels[l] = d.slice_line_levels[l].range(1, n);
  SliceSoil soil{gamma, buoyant, groundwater_present(), 0.0f, d.slice_width, f.active_circle_gamma_g_a};
  const real* water_level = d.slice_water_level[1].range(1, n);
  const real* base_cos = d.slice_base_cos.range(1, n);
  real* weight = d.slice_weight.range(1, n);
  real* base_cohesion = d.slice_cohesion_d.range(1, n);
  real* base_friction = d.slice_friction_d.range(1, n);
  const real yc = d.trial_centre_y, r = d.trial_radius;
  const real* centre = d.slice_centre_x.range(1, n);
  real* base_water = d.slice_base_water.range(1, n);
  const bool wall = wall_outline.point_count >= 2;
  for (int32 j = 1; j <= n; ++j) {
    const int32 i = j - 1;
    // Only a slice whose centre lies inside the abscissa range of the wall outline can
    // cross the wall body.
    if (wall && centre[i] > wall_lo && centre[i] < wall_hi) {
      if (!wall_body_weight(j, wall_lo, wall_hi)) return;
    } else {
      d.wall_crossing_count = 0;
    }
    const real base = yc - r * base_cos[i];
    // The layer of the base: the lowest boundary above it. Compared by depth below the
    // centre, exactly in double: the base rounded to a float level carries the rounding of
    // where the task lies (1.9e-6 m some 35 m up), and a base a few micrometres below a flat
    // boundary would lie on it and take the strength of the layer above.
    const double depth = static_cast<double>(r) * base_cos[i];
    int32 line = -1;
    for (int32 l = layers; l >= 0; --l) {
      if (static_cast<double>(yc) - levels[l][i] < depth) {
        line = l;
        break;
      }
    }
    if (line < 0) {
      base_cohesion[i] = 0.0f;
      base_friction[i] = 0.0f;
      continue;
    }
    // A base below the lowest boundary lies in the last layer.
    if (line == layers) line = layers - 1;
    // Without layers there is no unit weight: the table's own check reports it.
    if (line < 0) (void)task::soil_layer_table.layer_parameters[line + 1];
    soil.water_level = water_level[i];
    layer_portion_weight(weight[i], soil, line, base, levels[line][i]);
    if (soil.water) {
      base_water_force(j, base);
      end_face_water_force(j);
    } else {
      base_water[i] = 0.0f;
    }
    // Slices whose bases lie in the same layer share its design strength.
    if (line + 1 != strength_layer) {
      strength_layer = line + 1;
      const auto& p = task::soil_layer_table.layer_parameters[strength_layer];
      cohesion = p[3] * f.active_circle_inv_gamma_c;
      friction = std::atan(std::tan(p[4] * core::pi / 180.0f) * f.active_circle_inv_gamma_phi);
    }
    base_cohesion[i] = cohesion;
    base_friction[i] = friction;
    for (int32 l = line - 1; l >= 0; --l) layer_portion_weight(weight[i], soil, l, levels[l + 1][i], levels[l][i]);
  }
}

}  // namespace calc
