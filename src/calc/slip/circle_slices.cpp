// The slices of a trial circle: their division, the levels of the layer lines and of the
// groundwater over them, their bases on the circle, the weights of soil and wall body,
// the water on the ground, on the bases and on the two end faces, and the base strengths.
//
// Speed, rounding and kept values: the slice steps in groups of 16, 8 or 4 slices in the scalar
// order of each slice, in the widest registers the processor has, chosen at run time
// (`slice_lanes.h`), the steps of every width written once in `slice_lane_steps.inc` and included
// for each width within its target options and without fused multiply-adds (the widths of 8 and 16
// built by GCC only, another compiler building those of 4 and 1); a layer's design friction angle
// kept for the next circle while its angle and factor stay; layer and water levels from each
// segment's end point; a base's layer by its depth below the centre in double; `slice_span`, the
// span the slices divide; `build_circle_slices`, which keeps the slices of a circle while only the
// row forces change, as the critical circle's passes of scaled row forces do; a search trial
// computes no base inclinations, its nail crossings take that of their own base.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "calc/earth/earth_pressure_data.h"
#include "calc/factors/partial_factors.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/segment_slopes_data.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/slice_lanes.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "core/area_registry.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "task/task_data.h"

// The steps of eight and sixteen slices are compiled for their registers under GCC's target
// options; another compiler builds the steps of four and of one.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PELLISTO_WIDE_SLICE_STEPS 1
#endif

namespace calc {

namespace {

#if defined(__SSE2__)
// Four slices in one register.
constexpr int32 slice_lanes = 4;
using SliceLane = real __attribute__((vector_size(slice_lanes * sizeof(real))));
#endif

// The limit that limit_slice_lanes sets (0 none).
struct SliceLaneLimit {
  int32 lanes;
};
SliceLaneLimit slice_lane_limit;
PELLISTO_RESET_AREA(slice_lane_limit);

}  // namespace

int32 processor_slice_lanes() {
#if defined(PELLISTO_WIDE_SLICE_STEPS)
  static const int32 lanes = __builtin_cpu_supports("avx512f") ? 16 : __builtin_cpu_supports("avx2") ? 8 : 4;
  return lanes;
#elif defined(__SSE2__)
  return 4;
#else
  return 1;
#endif
}

int32 slice_lanes_in_use() {
  const int32 widest = processor_slice_lanes();
  const int32 limit = slice_lane_limit.lanes;
  return limit > 0 && limit < widest ? limit : widest;
}

void limit_slice_lanes(int32 lanes) { slice_lane_limit.lanes = lanes; }

namespace {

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
  if ((j != 1 && j != d.slice_count) || !groundwater_present()) return;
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

// What the weighing of the slices reads, once for all slices.
struct SliceWeighing {
  int32 layers;
  int32 n;
  SliceSoil soil;
  const real* const* levels;
  const real* water_level;
  const real* base_cos;
  const real* centre;
  real* weight;
  real* base_cohesion;
  real* base_friction;
  real* base_water;
  real yc, r;
  // The design strength of the layer last taken (strength_layer; -1 none).
  int32 strength_layer;
  real cohesion, friction;
};

// The design friction angle of each layer as last computed, with the friction angle and the
// factor it came from: the next circle of a search takes it again without its tangents.
struct KeptLayerFriction {
  bool valid;
  std::uint32_t angle_bits, factor_bits;
  real friction;
};
struct KeptLayerFrictions {
  KeptLayerFriction layer[task::max_layers + 1];
};
// Each thread keeps its own (its answers are a function of what they were computed from).
thread_local constinit KeptLayerFrictions kept_layer_frictions{};
PELLISTO_RESET_AREA(kept_layer_frictions);

std::uint32_t bits_of(real x) {
  std::uint32_t b = 0;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

// The design friction angle from the friction angle (degrees) and the inverse factor on it.
real design_friction(int32 layer, real angle, real inverse_factor) {
  KeptLayerFriction& k = kept_layer_frictions.layer[layer];
  const std::uint32_t angle_bits = bits_of(angle), factor_bits = bits_of(inverse_factor);
  if (!k.valid || k.angle_bits != angle_bits || k.factor_bits != factor_bits) {
    k.friction = std::atan(std::tan(angle * core::pi / 180.0f) * inverse_factor);
    k.angle_bits = angle_bits;
    k.factor_bits = factor_bits;
    k.valid = true;
  }
  return k.friction;
}

// The design strength of layer line + 1 (>= 0) in s.cohesion and s.friction: slices whose
// bases lie in the same layer share it.
inline void take_layer_strength(SliceWeighing& s, int32 line) {
  if (line + 1 == s.strength_layer) return;
  const ActivePartialFactors& f = active_partial_factors;
  s.strength_layer = line + 1;
  const auto& p = task::soil_layer_table.layer_parameters[s.strength_layer];
  s.cohesion = p[3] * f.active_circle_inv_gamma_c;
  s.friction = design_friction(s.strength_layer, p[4], f.active_circle_inv_gamma_phi);
}

// The slice steps in groups of 4, 8 and 16 slices, each width in the registers that hold it,
// chosen when the program runs (slice_lanes_in_use). A product and a sum stay two roundings
// there, as in the one-by-one steps: every lane makes the correctly rounded operations of its
// slice in their order, and the results do not depend on the width.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("fp-contract=off")
#endif
namespace lanes1 {

// The tag of the steps one by one.
struct Group {};

// The centres of slices i..n (from 1), one by one.
inline void set_centres(Group, real* centre, int32 i, int32 n, real first, real b) {
  for (; i <= n; ++i) centre[i - 1] = first + static_cast<real>(i) * b;
}

// The levels at centres i..end - 1 on a segment of the given slope ending at (to, end_y).
inline void set_levels(Group, const real* centre, real* level, int32 i, int32 end, real to, real end_y, real slope) {
  for (; i < end; ++i) level[i] = end_y + slope * (centre[i] - to);
}

// The lever arms, sines and cosines of bases i..n - 1 on the circle of centre abscissa xc and radius r.
inline void set_bases(Group, const real* centre, real* radius, real* sine, real* cosine, int32 i, int32 n, real xc,
                      real r) {
  for (; i < n; ++i) {
    radius[i] = r;
    const real s = (centre[i] - xc) / r;
    real c2 = 1.0f - s * s;
    if (c2 < 0.0f) c2 = 0.0f;
    sine[i] = s;
    cosine[i] = std::sqrt(c2);
  }
}

// No slices weighed in groups: the first slice not weighed is j.
inline int32 weigh_slice_groups(Group, SliceWeighing&, int32 j, bool, real, real) { return j; }

}  // namespace lanes1

#if defined(__SSE2__)
namespace lanes4 {
constexpr int32 slice_width_lanes = 4;
namespace narrower = lanes1;
#include "calc/slip/slice_lane_steps.inc"
}  // namespace lanes4
#if defined(PELLISTO_WIDE_SLICE_STEPS)
#pragma GCC push_options
#pragma GCC target("avx2")
namespace lanes8 {
constexpr int32 slice_width_lanes = 8;
namespace narrower = lanes4;
#include "calc/slip/slice_lane_steps.inc"
}  // namespace lanes8
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("avx512f")
namespace lanes16 {
constexpr int32 slice_width_lanes = 16;
namespace narrower = lanes8;
#include "calc/slip/slice_lane_steps.inc"
}  // namespace lanes16
#pragma GCC pop_options
#endif
#endif
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC pop_options
#endif

// Runs step(group), the group the tag of the steps of `lanes` slices at a time (the widest in
// use unless given).
template <typename Step>
void in_widest_groups(Step&& step, int32 lanes = slice_lanes_in_use()) {
  switch (lanes) {
#if defined(PELLISTO_WIDE_SLICE_STEPS)
    case 16:
      step(lanes16::Group{});
      return;
    case 8:
      step(lanes8::Group{});
      return;
#endif
#if defined(__SSE2__)
    case 4:
      step(lanes4::Group{});
      return;
#endif
    default:
      step(lanes1::Group{});
  }
}

// The levels at the centres first..end - 1 on a segment of the given slope ending at (to,
// end_y), in groups of at most `lanes` with the same correctly rounded operations as one by
// one; a run of fewer than four one by one.
[[gnu::noinline]] void levels_on_segment(const real* centre, real* level, int32 first, int32 end, real to, real end_y,
                                         real slope, int32 lanes) {
  if (end - first < 4) {
    lanes1::set_levels(lanes1::Group{}, centre, level, first, end, to, end_y, slope);
    return;
  }
  in_widest_groups([&](auto group) { set_levels(group, centre, level, first, end, to, end_y, slope); }, lanes);
}

// The first of the centres i + 1..n - 1 beyond x_end (n when none is), for centres that rise
// by about `width` (> 0) from one to the next, with centre i at or before x_end.
int32 first_centre_beyond(const real* centre, int32 i, int32 n, real width, real x_end) {
  const real guess = static_cast<real>(i + 1) + (x_end - centre[i]) / width;
  return first_slice_where(i + 1, n - 1, guess, [&](int32 k) { return centre[k] > x_end; });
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
  const real first = xa - b / 2.0f;
  in_widest_groups([&](auto group) { set_centres(group, centre, 1, n, first, b); });
  if (n > d.slices_in_use) d.slices_in_use = n;
}

namespace {

// The levels of the layer lines at the slice centres; false after message 4508.
bool find_slice_layer_levels() {
  SlipCircleData& d = slip_circle_data;
  const int32 layers = task::soil_layer_table.layer_count;
  const int32 n = d.slice_count;
  const real width = d.slice_width;
  const real* centre = d.slice_centre_x.range(1, n);
  const int32 lanes = slice_lanes_in_use();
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
        return false;
      }
      const real to = px[k];
      // The level from the segment's end point, not from its ordinate at x = 0: on a steep
      // segment far from the origin that ordinate is large, and its rounding (some 6e-5 m at
      // a slope of 13 some 40 m out) would change the levels with where the task lies.
      const real end_y = task::layer_lines.line_y[l][k];
      const real slope = segment_slope_tables.layer_segment_slopes[l][k];
      // The centres do not fall and the segment spans centre i: the run on the segment ends
      // at the first centre beyond its end, found by halving or, where the centres rise
      // evenly, from where the slices' width puts it.
      const int32 end = width > 0.0f ? first_centre_beyond(centre, i, n, width, to)
                                     : static_cast<int32>(std::upper_bound(centre + i + 1, centre + n, to) - centre);
      levels_on_segment(centre, level, i, end, to, end_y, slope, lanes);
      i = end;
    }
  }
  return true;
}

}  // namespace

void find_slice_layer_boundaries(int32& below_flag) {
  below_flag = 0;
  if (!find_slice_layer_levels()) return;
  const SlipCircleData& d = slip_circle_data;
  const int32 n = d.slice_count;
  const real* centre = d.slice_centre_x.range(1, n);
  const real* lowest = d.slice_line_levels[task::soil_layer_table.layer_count].range(1, n);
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
  const int32 n = d.slice_count;
  const real width = d.slice_width;
  const real* centre = d.slice_centre_x.range(1, n);
  const int32 lanes = slice_lanes_in_use();
  real* level = d.slice_water_level[1].range(1, n);
  real* slope_at = d.slice_water_slope[1].range(1, n);
  int32 k = 2;
  for (int32 i = 0; i < n;) {
    const real x = centre[i];
    while (k <= count && !(gw.x[1][k - 1] <= x && x <= gw.x[1][k])) ++k;
    if (k > count) {
      core::report_message(message_slice_outside_water_line);
      core::raise_run_status(1);
      return;
    }
    // The slices that stay on the segment take their levels from it together, from the
    // segment's end point as the layer levels above.
    const real from = gw.x[1][k - 1], to = gw.x[1][k];
    const real end_y = gw.y[1][k];
    const real slope = segment_slope_tables.water_segment_slopes[k];
    int32 end = i + 1;
    if (width > 0.0f) {
      // The centres rise and centre i lies on the segment: those up to its end do too.
      end = first_centre_beyond(centre, i, n, width, to);
    } else {
      while (end < n && from <= centre[end] && centre[end] <= to) ++end;
    }
    levels_on_segment(centre, level, i, end, to, end_y, slope, lanes);
    std::fill(slope_at + i, slope_at + end, slope);
    i = end;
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
  in_widest_groups([&](auto group) { set_bases(group, centre, radius, sine, cosine, 0, n, xc, r); });
}

void slice_base_angles() {
  SlipCircleData& d = slip_circle_data;
  const int32 n = d.slice_count;
  const real* sine = d.slice_base_sin.range(1, n);
  const real* cosine = d.slice_base_cos.range(1, n);
  real* angle = d.slice_base_angle.range(1, n);
  for (int32 i = 0; i < n; ++i) angle[i] = slice_base_angle_of(sine[i], cosine[i]);
}

real slice_base_angle_of(real sine, real cosine) {
  if (std::fabs(sine) > 0.999f) return (sine >= 0.0f ? 1.0f : -1.0f) * core::pi / 2.0f;
  return std::atan(sine / cosine);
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

namespace {

// The water on the base and the end face of slice j and its design strength, its base in
// layer line + 1 (>= 0) at `base`.
void slice_water_and_strength(SliceWeighing& s, int32 j, int32 line, real base) {
  const int32 i = j - 1;
  if (s.soil.water) {
    base_water_force(j, base);
    end_face_water_force(j);
  } else {
    s.base_water[i] = 0.0f;
  }
  take_layer_strength(s, line);
  s.base_cohesion[i] = s.cohesion;
  s.base_friction[i] = s.friction;
}

// Weighs slice j, its wall body already in its weight and its wall crossings set.
void weigh_slice(SliceWeighing& s, int32 j) {
  const int32 i = j - 1;
  const int32 layers = s.layers;
  const real base = s.yc - s.r * s.base_cos[i];
  // The layer of the base: the lowest boundary above it. Compared by depth below the
  // centre, exactly in double: the base rounded to a float level carries the rounding of
  // where the task lies (1.9e-6 m some 35 m up), and a base a few micrometres below a flat
  // boundary would lie on it and take the strength of the layer above.
  const double depth = static_cast<double>(s.r) * s.base_cos[i];
  int32 line = -1;
  for (int32 l = layers; l >= 0; --l) {
    if (static_cast<double>(s.yc) - s.levels[l][i] < depth) {
      line = l;
      break;
    }
  }
  if (line < 0) {
    s.base_cohesion[i] = 0.0f;
    s.base_friction[i] = 0.0f;
    return;
  }
  // A base below the lowest boundary lies in the last layer.
  if (line == layers) line = layers - 1;
  // Without layers there is no unit weight: the table's own check reports it.
  if (line < 0) (void)task::soil_layer_table.layer_parameters[line + 1];
  s.soil.water_level = s.water_level[i];
  layer_portion_weight(s.weight[i], s.soil, line, base, s.levels[line][i]);
  slice_water_and_strength(s, j, line, base);
  for (int32 l = line - 1; l >= 0; --l)
    layer_portion_weight(s.weight[i], s.soil, l, s.levels[l + 1][i], s.levels[l][i]);
}

}  // namespace

void slice_weights_and_base_strength(bool by_fours) {
  SlipCircleData& d = slip_circle_data;
  load_circle_factor_set();
  const ActivePartialFactors& f = active_partial_factors;
  const task::SoilLayerTable& soil = task::soil_layer_table;
  const int32 layers = soil.layer_count;
  const int32 n = d.slice_count;
  real wall_lo = 0.0f, wall_hi = 0.0f;
  wall_outline_range(wall_lo, wall_hi);
  // The unit weights of the layers and the slice columns, read once for all slices.
  // Only the entries of the layers are set: the steps read no others.
  real gamma[task::max_layers + 1], buoyant[task::max_layers + 1];
  for (int32 l = 0; l < layers; ++l) {
    const auto& p = soil.layer_parameters[l + 1];
    gamma[l] = p[1];
    buoyant[l] = p[2] + water_unit_weight;
  }
  const real* levels[task::max_layers + 1];
  for (int32 l = 0; l <= layers; ++l) levels[l] = d.slice_line_levels[l].range(1, n);
  SliceWeighing s{layers,
                  n,
                  SliceSoil{gamma, buoyant, groundwater_present(), 0.0f, d.slice_width, f.active_circle_gamma_g_a},
                  levels,
                  d.slice_water_level[1].range(1, n),
                  d.slice_base_cos.range(1, n),
                  d.slice_centre_x.range(1, n),
                  d.slice_weight.range(1, n),
                  d.slice_cohesion_d.range(1, n),
                  d.slice_friction_d.range(1, n),
                  d.slice_base_water.range(1, n),
                  d.trial_centre_y,
                  d.trial_radius,
                  -1,
                  0.0f,
                  0.0f};
  const bool wall = wall_outline.point_count >= 2;
  // Only a slice whose centre lies inside the abscissa range of the wall outline can cross
  // the wall body.
  const auto in_wall_range = [&](int32 i) { return wall && s.centre[i] > wall_lo && s.centre[i] < wall_hi; };
  const bool groups = by_fours && layers >= 1;
  for (int32 j = 1; j <= n;) {
    // A slice in the wall range goes one by one without looking for a group that starts at it.
    if (groups && !in_wall_range(j - 1)) {
      const int32 from = j;
      in_widest_groups([&](auto group) { j = weigh_slice_groups(group, s, j, wall, wall_lo, wall_hi); });
      if (j > from) d.wall_crossing_count = 0;
      if (j > n) break;
    }
    const int32 i = j - 1;
    if (in_wall_range(i)) {
      if (!wall_body_weight(j, wall_lo, wall_hi)) return;
    } else {
      d.wall_crossing_count = 0;
    }
    weigh_slice(s, j);
    ++j;
  }
}

namespace {

// The slices of the last circle built while a keep is asked for, and what their build read
// that may differ from one evaluation to the next: the circle, the span of its slices, the
// widest slice, the factor set and the variable-load switch. The rest of what the build reads
// (layers, water, wall outline, area loads, switches) does not change while a keep holds
// (keep_circle_slices). Large: kept off the stack; a clean state holds no slices.
struct KeptCircleSlices {
  bool armed;
  bool valid;
  // What the build read.
  real centre_x, centre_y, radius, span_start, span_end, maximum_width;
  int32 load_flag;
  bool angles;
  ActivePartialFactors factors;
  // What it wrote.
  ActivePartialFactors factors_after;
  int32 slice_count;
  real slice_width;
  int32 last_action;
  std::uint64_t written_actions[written_action_words];
  int32 wall_crossing_count;
  SliceValues centre, water_level, water_slope, base_radius, base_sin, base_cos, base_angle, weight, surface_water,
      water_force, base_water, cohesion, friction, load, load_moment;
  decltype(SlipCircleData::slice_line_levels) line_levels;
  decltype(SlipCircleData::end_water_forces) end_water_forces;
  decltype(SlipCircleData::wall_crossing_levels) wall_crossing_levels;
  decltype(SlipCircleData::action_slice_loads) action_loads;
};
KeptCircleSlices kept_circle_slices;
PELLISTO_RESET_AREA(kept_circle_slices);

bool build_stopped() { return core::program_state.run_status > 0; }

// The factor set the build takes (load_circle_factor_set), leaving the factors in force as they were.
ActivePartialFactors circle_factor_set() {
  const ActivePartialFactors before = active_partial_factors;
  load_circle_factor_set();
  const ActivePartialFactors set = active_partial_factors;
  active_partial_factors = before;
  return set;
}

// The columns that the slice steps write, with their copies in the keep.
template <typename F>
void for_each_slice_column(KeptCircleSlices& k, bool angles, F&& f) {
  SlipCircleData& d = slip_circle_data;
  f(d.slice_centre_x, k.centre);
  if (groundwater_present()) {
    f(d.slice_water_level[1], k.water_level);
    f(d.slice_water_slope[1], k.water_slope);
  }
  f(d.slice_base_radius, k.base_radius);
  f(d.slice_base_sin, k.base_sin);
  f(d.slice_base_cos, k.base_cos);
  if (angles) f(d.slice_base_angle, k.base_angle);
  f(d.slice_surface_water, k.surface_water);
  f(d.slice_water_force, k.water_force);
  f(d.slice_weight, k.weight);
  f(d.slice_base_water, k.base_water);
  f(d.slice_cohesion_d, k.cohesion);
  f(d.slice_friction_d, k.friction);
  f(d.slice_load, k.load);
  f(d.slice_load_moment, k.load_moment);
  const int32 layers = task::soil_layer_table.layer_count;
  for (int32 l = 0; l <= layers; ++l) f(d.slice_line_levels[l], k.line_levels[l]);
}

// The slice steps one after the other; false when one of them stopped the evaluation.
bool build_slices(bool& angles, bool with_angles) {
  divide_into_slices();
  // The levels alone: whether the lowest boundary passes inside the circle is not read here.
  find_slice_layer_levels();
  if (build_stopped()) return false;
  find_slice_groundwater();
  if (build_stopped()) return false;
  // The base inclinations serve the evaluation with output and the record of the lowest
  // circle's slices; a search trial takes them only for that, its nail crossings take the
  // inclination of their own slice.
  slice_base_geometry_without_angles();
  angles = with_angles;
  if (angles) slice_base_angles();
  slice_water_loads();
  slice_weights_and_base_strength();
  if (build_stopped()) return false;
  slice_external_loads();
  return true;
}

}  // namespace

void keep_circle_slices(bool keep) {
  KeptCircleSlices& k = kept_circle_slices;
  k.armed = keep;
  k.valid = false;
}

bool build_circle_slices(int32 output, bool& angles) {
  SlipCircleData& d = slip_circle_data;
  KeptCircleSlices& k = kept_circle_slices;
  const bool with_angles = output != output_search_trial;
  if (!k.armed) return build_slices(angles, with_angles);
  real span_start = 0.0f, span_end = 0.0f;
  slice_span(span_start, span_end);
  const int32 load_flag = earth_pressure_work.load_flag;
  const auto same_input = [&] {
    if (!(k.centre_x == d.trial_centre_x && k.centre_y == d.trial_centre_y && k.radius == d.trial_radius &&
          k.span_start == span_start && k.span_end == span_end && k.maximum_width == d.maximum_slice_width &&
          k.load_flag == load_flag && k.angles == with_angles)) {
      return false;
    }
    const ActivePartialFactors factors = circle_factor_set();
    return std::memcmp(&k.factors, &factors, sizeof factors) == 0;
  };
  const int32 n = k.slice_count;
  if (k.valid && !build_stopped() && same_input()) {
    // What the steps wrote, as they wrote it; the arrays are cleared as the steps found them.
    d.slice_count = n;
    d.slice_width = k.slice_width;
    if (n > d.slices_in_use) d.slices_in_use = n;
    for_each_slice_column(k, with_angles, [n](SliceValues& column, const SliceValues& kept) {
      std::copy_n(kept.range(1, n), n, column.range(1, n));
    });
    d.end_water_forces = k.end_water_forces;
    d.wall_crossing_levels = k.wall_crossing_levels;
    d.wall_crossing_count = k.wall_crossing_count;
    const int32 actions = k.last_action;
    for (int32 j = 1; j <= n && actions > 0; ++j) {
      std::copy_n(k.action_loads[j].range(1, actions), actions, d.action_slice_loads[j].range(1, actions));
    }
    if (actions > d.last_action_in_use) d.last_action_in_use = actions;
    for (int32 w = 0; w < written_action_words; ++w) d.written_actions[w] |= k.written_actions[w];
    active_partial_factors = k.factors_after;
    angles = with_angles;
    return true;
  }
  k.valid = false;
  if (!build_slices(angles, with_angles)) return false;
  k.valid = true;
  k.centre_x = d.trial_centre_x;
  k.centre_y = d.trial_centre_y;
  k.radius = d.trial_radius;
  k.span_start = span_start;
  k.span_end = span_end;
  k.maximum_width = d.maximum_slice_width;
  k.load_flag = load_flag;
  k.angles = with_angles;
  k.factors_after = active_partial_factors;
  // The build has taken the factor set: taking it again changes nothing.
  k.factors = circle_factor_set();
  k.slice_count = d.slice_count;
  k.slice_width = d.slice_width;
  const int32 built = d.slice_count;
  for_each_slice_column(k, with_angles, [built](const SliceValues& column, SliceValues& kept) {
    std::copy_n(column.range(1, built), built, kept.range(1, built));
  });
  k.end_water_forces = d.end_water_forces;
  k.wall_crossing_levels = d.wall_crossing_levels;
  k.wall_crossing_count = d.wall_crossing_count;
  k.last_action = d.last_action_in_use;
  std::copy_n(d.written_actions, written_action_words, k.written_actions);
  for (int32 j = 1; j <= built && k.last_action > 0; ++j) {
    std::copy_n(d.action_slice_loads[j].range(1, k.last_action), k.last_action,
                k.action_loads[j].range(1, k.last_action));
  }
  return true;
}

}  // namespace calc
