// The operations of the earth-pressure run on the wall back: the run and its passes,
// the crossings and slip lines on the body outline, the trial wedges with their force
// polygons and section forces, and the small outline and layer helpers they share.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "calc/earth/earth_pressure_data.h"
#include "core/types.h"

namespace calc {

// Messages of the run.
inline constexpr int32 message_layer_crosses_twice = 3500;
inline constexpr int32 message_water_crossings = 3501;
inline constexpr int32 message_steep_boundary_warning = 3502;
inline constexpr int32 message_boundary_falls_steeply = 3503;
inline constexpr int32 message_no_marked_point_c = 3504;
inline constexpr int32 message_no_marked_point_d = 3505;
inline constexpr int32 message_body_outside_water = 3506;
inline constexpr int32 message_load_outside_ground = 3507;
inline constexpr int32 message_top_slope_limited = 3509;
inline constexpr int32 message_layer_line_level = 3510;
inline constexpr int32 message_water_line_level = 3511;
inline constexpr int32 message_slip_angle_too_large = 3513;
inline constexpr int32 message_line_load_level = 3517;
inline constexpr int32 message_area_load_level = 3518;
inline constexpr int32 message_boundary_rises_steeply = 3524;
inline constexpr int32 message_face_too_inclined = 4592;
inline constexpr int32 message_weightless_wall = 7003;
inline constexpr int32 message_water_steeper_than_slip = 7154;
// Mended faults: a list of the run would overflow; a slip line found no end.
inline constexpr int32 message_earth_pressure_capacity = 9960;
inline constexpr int32 message_slip_line_without_end = 9961;

// Smallest friction angle the wedges compute with (radians); clay layers come below it.
inline constexpr real smallest_friction_angle = 1e-5f;

// An angle of the wall back or the ground that is as steep as the friction angle phi or
// steeper, brought 0.001 rad inside it with its sign kept; where phi itself is smaller
// than that, the angle becomes 0. The result is left as it is by a second call.
inline real angle_inside_friction(real angle, real phi) {
  const real inside = phi > 0.001f ? phi - 0.001f : 0.0f;
  return angle >= 0.0f ? inside : -inside;
}

// ---- the run -------------------------------------------------------------------
// Active earth pressure of case |code| (-1 permanent loads, -2 with the variable loads)
// on the wall back of the body in wall_outline; result in earth_pressure_cases.
void calculate_earth_pressure(int32 code, int32 start_button);
// Whether a load that the run reads is variable (a line, area or wall-face load, a nail or
// anchor force): without one, the loads of the two cases are the same.
bool run_reads_variable_loads();
// Makes the result of case 1 that of case 2, as a run of case 2 leaves it where that run
// repeats the one of case 1: the same task data, settings and factors, and the same loads
// (no variable load read), with no redistribution (the one place the case changes the walk).
// The case records get what a run writes into them, the working record the load flag of case 2.
void repeat_first_case_as_second();
void copy_task_to_work_data();
void merge_line_loads();
void draw_wedge_system_picture(int32 view, int32 picture, int32 colour);

// ---- passes around the trial wedges -----------------------------------------------
void place_loads_on_wall_back();
void run_wedges(int32& warned, int32& clamp_seen);
void scale_loads_to_wedge();
void restore_outline();

// ---- crossings of the body outline ------------------------------------------------
void layer_outline_intersections();
void groundwater_outline_intersection();

// ---- slip lines below the ground surface ----------------------------------------------
void slip_lines_below_surface(int32& warned);

// ---- outline and layer helpers -------------------------------------------------------
// Distance of (x, y) from the segment (x1, y1)-(x2, y2), in double from the segment's start.
inline double distance_from_segment(real x, real y, real x1, real y1, real x2, real y2) {
  const double ex = static_cast<double>(x2) - x1;
  const double ey = static_cast<double>(y2) - y1;
  const double px = static_cast<double>(x) - x1;
  const double py = static_cast<double>(y) - y1;
  const double ll = ex * ex + ey * ey;
  const double t = ll > 0.0 ? std::clamp((px * ex + py * ey) / ll, 0.0, 1.0) : 0.0;
  return std::hypot(px - t * ex, py - t * ey);
}
// The first p in [first, last] for which `reached(p)` holds, where it holds from some p on and
// not before; last + 1 where it holds for none. Found by halving, or walked from `from`, an
// earlier answer.
template <typename Reached>
int32 first_reached(int32 first, int32 last, Reached reached) {
  int32 low = first;
  int32 high = last + 1;
  while (low < high) {
    const int32 mid = low + (high - low) / 2;
    if (reached(mid)) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}
template <typename Reached>
[[gnu::always_inline]] inline int32 first_reached_from(int32 from, int32 first, int32 last, Reached reached) {
  int32 p = from < first ? first : (from > last + 1 ? last + 1 : from);
  while (p > first && reached(p - 1)) --p;
  while (p <= last && !reached(p)) ++p;
  return p;
}
// While one lives, the helpers below keep what depends on the layer lines and the groundwater
// work line alone, which do not change in a run of the trial wedges: whether a line rises (all
// points finite, no abscissa below the one before), so that the segment holding an abscissa is
// found by halving, and the bounds of the crossings on a line's first points. Without one,
// each is worked out from the lines at every call.
class KeptLayerLines {
 public:
  KeptLayerLines();
  ~KeptLayerLines();
  KeptLayerLines(const KeptLayerLines&) = delete;
  KeptLayerLines& operator=(const KeptLayerLines&) = delete;
};
// While one lives, find_layer_crossings keeps the trace of each spreading line through the
// layers, which depends on its start, the layer lines and the friction angles alone: kept from
// one run to the next for as long as those are the same. The lines and angles do not change
// while one lives.
class KeptLoadTraces {
 public:
  KeptLoadTraces();
  ~KeptLoadTraces();
  KeptLoadTraces(const KeptLoadTraces&) = delete;
  KeptLoadTraces& operator=(const KeptLoadTraces&) = delete;
};
// A number of the run that keeps the lines now, for what is kept elsewhere for it; 0 for none.
std::uint64_t kept_layer_lines_serial();
// A number of the layer lines and the layer count the run that keeps the lines holds: the same
// for as long as runs hold the same ones, by their bits; 0 where no run keeps them.
std::uint64_t kept_layer_lines_generation();
// Whether layer line k rises, as far as kept (false without KeptLayerLines).
bool layer_line_rises(int32 k);
// Whether the n points of a line lie within its arrays, all finite, their abscissae never
// falling.
bool line_rises(const task::PointCoords& x, const task::PointCoords& y, int32 n);
// The inclination of the groundwater work line from its point `from` to its point `to`, which a
// piece that crosses the line between them (without a crossing, from the last point to the
// first) compares with its slip angle.
real water_inclination(int32 from, int32 to);
// The first p from 2 on with x(p-1) <= x <= x(p) on layer line k (0..20), on the
// groundwater work line; 0 for none.
int32 layer_segment_holding(int32 k, real x);
int32 water_segment_holding(real x);
// Whether one of those is there.
bool layer_line_holds(int32 k, real x);
bool water_line_holds(real x);
// True where lines 0 to the last layer's are kept, all rise and all hold x; false where that
// is not known.
bool layer_lines_hold(real x);
// polyline_crossings_x_bound of points next..1 of layer line k.
double layer_crossings_x_bound(int32 k, int32 next);
// Number of points among 1..j-1 that mark a layer line (1..20).
int32 count_outline_points_in_layers(int32 j);
// Slope angle of layer line k at x (0 where no segment [x(p-1), x(p)) holds x).
real layer_boundary_slope_at(int32 k, real x);
// The slope of layer line k at the end x of a slip piece on it, which the next, longer slip
// lines take: an end less than layer_vertex_tie before an inner point of the line is at that
// point and takes the segment beyond it, as the point itself does. The end is a crossing in
// coordinates of the task, whose rounding puts an end at a kink on either side of it.
inline constexpr real layer_vertex_tie = 1e-4f;
real layer_slope_ahead_at(int32 k, real x);
// The deepest layer line spanning x(j) that lies at most 1e-4 above P(j); 0 for none.
int32 layer_of_outline_point(int32 j);
// Area and centroid of the closed polyline wedge_work(1..n); n loses exact duplicates.
// A = 0 leaves cx and cy as they were.
void polyline_area_centroid(int32& n, real& area, real& cx, real& cy);
// Opens a slot at i when t >= i (points i.. move up; the counts and i grow by 1).
// False, with the capacity message reported, when the outline is full.
bool insert_outline_point(int32 t, int32& i);
void store_results_at_wall_heights();
void remove_duplicate_outline_points();
// Traces the spreading line of load i (kind 2 line load, 3 area strip) from x on the
// ground down to the wall back and inserts the point where it arrives; where the line passes
// above the top of the back (it reaches the wall above the body, on a section standing on it),
// the load acts from the top of the back down and no point is inserted.
void find_layer_crossings(int32 i, int32 kind, real x);

// Moves the outline points from..count up by one place (x, y, mark, wall friction);
// false with the capacity message when the outline is full. The counts are not changed.
bool shift_outline_up(int32 from);
// Removes n points starting at `from` (the points behind move down); the counts are not changed.
void shift_outline_down(int32 from, int32 n);
// A layer's angle for a layer index: beyond the last layer that of the last one, below 1 zero.
real layer_wall_friction(int32 j);
real layer_friction(int32 j);
// Soil parameter c (column, 1..6) of layer j, clamped as layer_value.
real layer_parameter(int32 j, int32 column);
// The points of a polyline array from point 1 on.
std::span<const real> line_span(const core::fixed_array<real, 1, 30, "points">& a);
std::span<const real> outline_x_span();
std::span<const real> outline_y_span();

// ---- trial wedges ---------------------------------------------------------------------
void trial_wedge_earth_pressure(int32& warned, int32& clamp_seen);
void layer_levels_at_abscissa(real x, real y);
// The messages of layer_levels_at_abscissa, without the levels.
void check_layer_levels_at_abscissa(real x);
void wedge_loads(int32 k, real& x, real& y, real& dx, real& dy, real& dl, real& q_all, real& q_perm, real& line_end,
                 real& area_end, int32& status);
void close_outline_and_resultants(real& px, real& py, real& fx, real& fy);
// The levels and intensities of the loads that a sub-step of the second phase sums, in the
// order they are added: set out once for a walk, in which they stay as they are (only the
// first phase passes the loads and sets their levels).
struct WedgeLoadLevels {
  struct Load {
    real top = 0.0f;
    real entry = 0.0f;
    real start_intensity = 0.0f;  // of a line load its intensity
    real end_intensity = 0.0f;
    bool area = false;
    bool variable = false;
  };
  std::array<Load, task::max_line_loads + max_spread_strips> loads{};
  std::size_t count = 0;
};
WedgeLoadLevels wedge_load_levels();
// The load sums of all loads and of the permanent loads whose levels hold y.
void wedge_load_sums_at(const WedgeLoadLevels& levels, real y, real& q_all, real& q_perm);
// The slip envelope becomes the slip line wedge_slip(1..slip_count) followed by the old
// envelope points beyond its end; an envelope that would overflow ends the run.
void merge_slip_envelope(int32 slip_count);

// ---- force polygons ------------------------------------------------------------------
// Critical slip-plane angle of a Coulomb wedge; delta is limited in place to phi'.
// theta is left as it was when earth_pressure_rules is above 2.
void critical_wedge_angle(real phi, real& delta, real beta, real alpha, real& theta);
// std::atan of a float, the last values kept under their arguments: the slip lines ask for the
// inclinations of the same few segments of the layer and water lines at every piece.
real kept_arc_tangent(real a);
// back_x_bound bounds the abscissae of the crossings on outline points 1..k-1 (the back above the
// wall point; polyline_crossings_x_bound, infinity where not known).
void wedge_force_polygons(int32 k, int32 l0, int32& slip_count, real& alpha, real& x, real& y, real dy, real& delta,
                          real q_all, real q_perm, real& e1, real& e2, real& emin1, real& emin2, int32& clamp_seen,
                          double back_x_bound = std::numeric_limits<double>::infinity());
// Whether the envelope crosses the top line of layer l; along the envelope the crossing is the layer's end.
bool envelope_crossing_at_layer_top(int32 l);
// The first envelope point beyond x on the top line of layer l, where there is one, as the
// layer's end.
bool envelope_point_on_layer_top(int32 l, real x);
// Where the slip ray from (x, y) with slope m leaves layer l through its top line l: the
// start itself when it lies within 0.1 mm of the line or the ray crosses the line within
// 0.001 of it, else the nearest crossing to the right; false when there is none. A ray from
// the wall point (`from_back`) whose top line rises ahead of it more steeply than the ray runs
// below the line into the layer, and leaves at the nearest crossing to the right.
bool slip_ray_top_crossing(int32 l, real x, real y, real m, real& xt, real& yt, bool from_back = false);
void outline_slope_at_abscissa(int32 k, int32 l, real xe);

// ---- section forces ---------------------------------------------------------------------
void wedge_body_forces(int32 n, real x, real y, real dx, real dy, real xr, real yr, real wx, real wy, real wh, real wv);
// What wedge_body_forces takes of the wall and its loads alone, which stay as they are while the
// sub-steps are walked: the loads on the body in front of the wall back, the wall's extent in
// height, and the loads on the wall with the level under each, in the order they are added (up
// to the first without a level, which ends a sub-step's forces with its message).
struct WallBodyLoads {
  real front_load = 0.0f;
  real front_moment = 0.0f;
  real top = 0.0f;
  real bottom = 0.0f;
  struct Load {
    real x = 0.0f;
    real level = 0.0f;
    real force = 0.0f;
    bool area = false;
  };
  std::array<Load, task::max_line_loads + max_area_strips> loads{};
  std::size_t load_count = 0;
  // Whether the sections pass over the wall outline's segments they certainly miss, and take the
  // cut of a vertical one they certainly cut.
  bool pass_far_segments = true;
};
WallBodyLoads wall_body_loads();
void wedge_body_forces(const WallBodyLoads& loads, int32 n, real x, real y, real dx, real dy, real xr, real yr, real wx,
                       real wy, real wh, real wv);
// The force of the cohesion wedge at a sub-step. Every run works with a cohesion-wedge share of 0;
// a share above 0 has no wedge to compute. Inline, as it is called at every sub-step.
inline void wedge_with_cohesion(int32 k, int32 layer, real x, real y, real dl, real& fx, real& fy) {
  (void)k;
  (void)layer;
  (void)x;
  (void)y;
  (void)dl;
  fx = 0.0f;
  fy = 0.0f;
}

}  // namespace calc
