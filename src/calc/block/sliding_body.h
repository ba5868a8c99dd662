// The forces on a sliding body of soil: the facing weight and the forces on the wall,
// the surface loads, the soil weight with the mean strength along its slip planes, and
// the earth pressure on its back plane.
#pragma once

#include <cstdint>

#include "core/types.h"

namespace calc {

// Messages of the weighing.
inline constexpr int32 message_outside_groundwater_line = 1016;
inline constexpr int32 message_outside_layer_line = 1017;
inline constexpr int32 message_no_layer_below = 1018;

// A resultant force: its point, its magnitude and its inclination from the vertical
// (radians; atan2 of the horizontal and the vertical component).
struct BodyForce {
  real x, y, magnitude, inclination;
};

// The facing weight w acting at x_w, and the permanent and variable resultants of the
// forces on the wall above `level`.
void wall_force_resultant(real level, real& x_w, real& w, BodyForce& permanent, BodyForce& variable);
// The permanent and variable surface loads on the ground between the wall head and x_end.
void surface_load_resultant(real x_end, BodyForce& permanent, BodyForce& variable);
// The same between x1 and x2 (a line load at either end counts, an area load must
// overlap the range).
void surface_loads_in_range(real x1, real x2, BodyForce& permanent, BodyForce& variable);
// What the caller of a weighing reads of the sums it adds to block_check_work: everything, or
// the layers' area and length sums alone. The searches read neither a body's centroid nor the
// normal forces on the bearing check's failure line (which that check clears before it weighs
// its own body): weighed for the layer sums alone, a triangle leaves weight_sum,
// weight_moment_sum and failure_line_normal_sums as they were, and its layer sums are the same.
enum class WeighingUse { everything, layer_sums };
// Where the back plane B-E of a body with its foot A on the wall face meets the face below
// the head (M; E itself when it lies on the face within a millimetre): false when B-E
// reaches the ground at or behind the head, and the body is bounded by the ground from E
// back to the head.
bool back_plane_meets_face(real x_a, real y_a, real x_b, real y_b, real x_e, real y_e, real& x_m, real& y_m);
// Weight and centroid abscissa of the body wall head - A - B - E - ground surface, with
// the mean friction angle (radians) and the cohesion force along A-B and along B-E; for the
// layer sums alone the weight without the centroid (x_c is left as it was but for the
// earlier sections' facings). Where B-E meets the wall face below the head, the body is
// the triangle A - B - M and B-M the back plane.
void soil_weight_behind_wall(real x_a, real y_a, real x_b, real y_b, real x_e, real y_e, real& x_c, real& w,
                             real& phi_base, real& c_base, real& phi_back, real& c_back,
                             WeighingUse use = WeighingUse::everything);
// Adds the facing weight of every earlier wall section (1 .. current - 1) whose foot lies
// at or beyond foot_from and whose head at or before head_to to the weight w, moving its
// centroid abscissa x_c.
void add_earlier_facings(real foot_from, real head_to, real& w, real& x_c);
// The triangle p1-p2-p3 of block_check_work, closed by p1 again as its fourth point.
void set_body_triangle(real x1, real y1, real x2, real y2, real x3, real y3);
// Weighs the triangle of block_check_work into its sums (stops at an error).
void triangle_soil_weight(WeighingUse use = WeighingUse::everything);
// How many weighings since the start took the sums kept from an earlier weighing of their
// triangle under the same reads of the task (in a unit, with those of its worker in the step so far).
std::uint64_t kept_triangles_taken_again();
// One sub-triangle: its centroid abscissa and weight; s its length on the big triangle's
// first side (or 0).
void unit_weight_at_point(const real xs[3], const real ys[3], real area, real s, real& x_c, real& w);
// Clears the sums of block_check_work, weighs the triangle p1-p2-p3 when it is not
// degenerate (0.001 m2) and returns its weight; with `side` its first side's mean
// friction angle (radians) and cohesion force. False when the triangle was too small.
bool weigh_triangle(real x1, real y1, real x2, real y2, real x3, real y3, real& weight, real* phi = nullptr,
                    real* cohesion = nullptr, WeighingUse use = WeighingUse::everything);
// An earth force of one run on a back plane: its point and its components.
struct CaseForce {
  real x, y, h, v;
};
// The share of the variable loads in the earth pressure on a back plane with its foot at
// (x_b, y_b): the run with them less the run without, at the mean height of the two on the
// line its moment gives. A component within the rounding of the runs' forces is 0.
void variable_load_share(real x_b, real y_b, const CaseForce& without, const CaseForce& with, real& xq, real& yq,
                         real& hq, real& vq);
// Active earth pressure on the back plane B (bottom) - E (top), with the critical wedge
// angle scaled by `factor`: the end point T of the wedge, the earth force without the
// variable loads and the share of the variable loads.
void earth_pressure_on_body(int32 context, int32 row_count, real x_b, real y_b, real x_e, real y_e, real factor,
                            real& x_t, real& y_t, BodyForce& permanent, BodyForce& variable);

}  // namespace calc
