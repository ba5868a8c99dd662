// Small formulas shared by the calculations and the graphic editor: an arc cosine for
// slip angles, the unit normal of a segment, rounding to the editing grid, a plane
// through three points, the active coefficients of a wedge and its water forces.
#pragma once

#include "core/types.h"

namespace calc {

// arctan(sqrt(1 - x^2) / x): the arc cosine for 0 < x <= 1, the arc cosine minus pi for
// -1 <= x < 0, pi/2 for x = 0. x beyond +-1 is taken as +-1.
real arccos_real(real x);

// The unit normal of the segment, its direction turned a quarter turn anticlockwise;
// (0, 0) for a segment of no length.
void segment_unit_normal(real x1, real y1, real x2, real y2, real& nx, real& ny);

// v rounded to the nearest multiple of the editing grid step (halves upwards); v as it
// is while no step is set.
real snap_to_grid(real v);

// z at (x, y) of the plane through the three points; where the points lie on one line
// in plan (no plane), the z of the point nearest to (x, y).
void plane_value_at_point(real x1, real y1, real z1, real x2, real y2, real z2, real x3, real y3, real z3, real x,
                          real y, real& z);

// Active coefficients of a wedge for cohesion (negative) and for soil weight, from the
// limited angles phi, delta, alpha, beta; only with selector 1 = 1 and selector 2 = 1
// or 2, otherwise K is left as it was.
void active_coefficient_cohesion(int32 selector1, int32 selector2, real phi, real delta, real alpha, real beta,
                                 real& k);
void active_coefficient_weight(int32 selector1, int32 selector2, real phi, real delta, real alpha, real beta, real& k);

// The water force components of one point of a wedge: with the head h = water level -
// point level above 0 and groundwater present, first = h * 10 * f1 * f2 * f3 * cos(angle)
// and second = h * 10 * f1 * f2 * f3 * sin(angle); otherwise both are left as they are.
void wedge_water_forces(int32 selector, real f1, real f2, real point_level, real water_level, real angle, real f3,
                        real& first, real& second);

}  // namespace calc
