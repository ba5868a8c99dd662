// Crossings of a straight line with a segment or a polyline, and the first
// crossing of two polylines, in the cross-section plane (x across, y the level).
// Two families: the line family marks a vertical line by the slope 1.5707963,
// the slope-line family by a slope whose arc tangent lies at +-pi/2.
//
// Rounding and speed: the general line-segment crossing solved along the segment in double; a
// crossing of two polylines read only where found passes over the segments far from all of the
// other line; a walk passes over a run of vertical segments whose box the line meets clearly off
// (tried by the run's height, then by its longest segment), and takes a crossing between a
// segment's ends without its distances where rounding cannot decide them; `intersect_polylines`
// searches A's segments before its last one as the found-only crossing does;
// `polyline_crossings_x_bound`, the abscissa no crossing on a part of a line reaches.
#pragma once

#include <span>

#include "core/fixed_array.h"
#include "core/types.h"

namespace calc {

// Result flags: no crossing, a crossing on the segment, the line parallel to the segment.
inline constexpr int32 no_crossing = 0;
inline constexpr int32 crossing_found = 1;
inline constexpr int32 parallel_to_segment = 2;

// The slope value that marks a vertical line for the line family (half the program's pi).
inline constexpr real vertical_slope_mark = 1.5707963f;

// Across less than this in x (m) the segment tests take a segment as vertical: its crossing
// lies at the abscissa of its first end.
inline constexpr real segment_vertical_width = 1e-4f;

// Point 1 onwards of a stored polyline array whose index bounds start at 0 or 1:
// point p is element p - 1 of the returned span.
template <typename T, int Lo, int Hi, core::array_name N>
std::span<const real> points_from_one(const core::fixed_array<T, Lo, Hi, N>& a) {
  static_assert(Lo <= 1, "the array must hold point 1");
  return std::span<const real>(a.begin() + (1 - Lo), a.end());
}

// Crossing (xs, ys) of the line through (x0, y0) with slope m and the segment
// (x1, y1)-(x2, y2); flag 1 when the crossing lies on the segment within 0.001.
void intersect_line_segment(real x0, real y0, real m, real x1, real y1, real x2, real y2, real& xs, real& ys,
                            int32& flag);
void intersect_slope_line_segment(real x0, real y0, real m, real x1, real y1, real x2, real y2, real& xs, real& ys,
                                  int32& flag);

// Walks the polyline from point `from` towards point `to`; the first segment the line
// crosses wins, and on success from/to name its two end points in walking order.
void intersect_line_polyline(real x0, real y0, real m, int32& from, int32& to, std::span<const real> x,
                             std::span<const real> y, real& xs, real& ys, int32& flag);
void intersect_slope_line_polyline(real x0, real y0, real m, int32& from, int32& to, std::span<const real> x,
                                   std::span<const real> y, real& xs, real& ys, int32& flag);
// intersect_slope_line_polyline for callers that read the crossing only where one is found:
// without a crossing, xs and ys are left as they came in (the walk then ends sooner).
void find_slope_line_polyline_crossing(real x0, real y0, real m, int32& from, int32& to, std::span<const real> x,
                                       std::span<const real> y, real& xs, real& ys, int32& flag);
// Whether no crossing that the segment test of a line with the segment from (x1, y1) to (x2, y2)
// finds lies between the abscissae from and to: the test finds none farther off the segment's box
// than the reach of its tolerance, which grows with the root of the segment's extent. Not a
// number is never beyond reach.
bool crossing_beyond_reach(real from, real to, real x1, real y1, real x2, real y2);
// Whether points first..last of a polyline (whichever way given, within the arrays) all lie on
// one side of the slope line through (x0, y0) with slope m, so far off it that the segment test
// takes no crossing on a segment between them: find_slope_line_polyline_crossing along them
// then finds none, and leaves everything as it was. False where that is not certain, and for a
// stretch of more than two segments, which the walk itself passes over about as fast.
bool slope_line_clear_of_points(real x0, real y0, real m, int32 first, int32 last, std::span<const real> x,
                                std::span<const real> y);
// An abscissa that no crossing a walk finds on the segments between points first and last of a
// polyline reaches: the largest abscissa of the points of segments that are not vertical, widened
// by how far off a segment the on-segment test lets a crossing lie, or of the vertical ones, whose
// crossings lie at an end's abscissa. Infinity where a point is not finite or outside the arrays.
double polyline_crossings_x_bound(int32 first, int32 last, std::span<const real> x, std::span<const real> y);
// A level that no crossing a walk finds on those segments reaches: the highest level of the points
// widened alike. Infinity where a point is not finite or outside the arrays.
double polyline_crossings_y_bound(int32 first, int32 last, std::span<const real> x, std::span<const real> y);
// The crossing of the slope line through (x0, y0) with the segment (x1, y1)-(x2, y2) that a
// walk found it to cross, from a start in double and kept in double: a line traced on from
// crossing to crossing then starts where the last one crossed, not at that point rounded to
// a float in the task's coordinates, whose step doubles at 32 m.
void slope_line_crossing_in_double(double x0, double y0, real m, real x1, real y1, real x2, real y2, double& xs,
                                   double& ys);

// First crossing of polyline A (walked segment by segment) with polyline B; on
// success both index pairs name the crossed segments. The slope-line family.
void intersect_polylines(int32& b_from, int32& b_to, std::span<const real> bx, std::span<const real> by, int32& a_from,
                         int32& a_to, std::span<const real> ax, std::span<const real> ay, real& xs, real& ys,
                         int32& flag);
// intersect_polylines for callers that read the crossing only where one is found: without a
// crossing, xs and ys are left as they came in (the walks along B then end sooner).
void find_polylines_crossing(int32& b_from, int32& b_to, std::span<const real> bx, std::span<const real> by,
                             int32& a_from, int32& a_to, std::span<const real> ax, std::span<const real> ay, real& xs,
                             real& ys, int32& flag);
// The same with the line family.
void find_polyline_crossing(int32& b_from, int32& b_to, std::span<const real> bx, std::span<const real> by,
                            int32& a_from, int32& a_to, std::span<const real> ax, std::span<const real> ay, real& xs,
                            real& ys, int32& flag);

}  // namespace calc
