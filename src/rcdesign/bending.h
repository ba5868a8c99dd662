// Routines of the bending design shared by the general chain, the symmetric chain, the circle design
// and the result step. All work on the DIN layout of the input (the ON B 4700 export maps its record onto it).
#pragma once

#include "section_model.h"

namespace rcdesign {

// A strain plane: strain at depth y = top + slope y (positive in tension).
struct Plane {
  double top = 0, slope = 0;
  double at(double y) const { return top + slope * y; }
};

// Force and moment about a reference depth a: sum of F (a - depth).
struct Resultant {
  double force = 0, moment = 0;
};

Plane plane_through_axis(double x, double eps_top);
// Planes of the solver cases: 1 top strain eps_cu; 2 eps_su at the deepest layer with the top cut back to
// eps_cu; 4 top strain eps_cu beyond x_lim, else as 2 (3 and 5 use the planes of 2 and 4).
Plane case_plane(const bending_input_din& in, const BendingWork& w, int type, double x);
double plane_neutral_axis(const Plane& p);

Resultant concrete_resultant(const bending_input_din& in, const BendingWork& w, const Plane& p, double a);
Resultant added_layer_resultant(const bending_input_din& in, const BendingWork& w, const Plane& p, double a);
// Concrete force (out) and its moment about depth a for the plane with top strain eps_top and axis x.
double integrate_compression_zone(double x, double a, double eps_top, const BendingWork& w, const bending_input_din& in,
                                  double& force);
// Bisection on x between two bounds for the case type 1 to 5; concrete force and moment at the x found.
double section_resultants(const bending_input_din& in, double lower, double upper, double a, int type, double scale,
                          double tolerance, const BendingWork& w, double& fc, double& mc);

int design_bending(bending_input_din& in, bending_output& out, rc_status& status, BendingWork& w);
int find_strain_domain(bending_input_din& in, bending_output& out, BendingWork& w);
int solve_case_top_layer_only(bending_input_din& in, bending_output& out, BendingWork& w);
int solve_case_bottom_layer_only(bending_input_din& in, bending_output& out, BendingWork& w);
int solve_case_section_compressed(bending_input_din& in, bending_output& out, BendingWork& w);
int solve_case_tension_between_layers(bending_input_din& in, bending_output& out, BendingWork& w);
// The layer forces T1, T2 of a tension between the layers (mode 2 of rcdesign_de: with its strain line).
void tension_between_layers(const bending_input_din& in, const BendingWork& w, double& a1, double& a2);
// Compression over the whole section by stepping the bottom strain; symmetric: equal areas.
int step_compressed_planes(bending_input_din& in, bending_output& out, BendingWork& w, bool symmetric);

void design_symmetric(bending_input_din& in, bending_output& out, rc_status& status, BendingWork& w);
// Copies the additional layers into the work record, their areas made positive in the caller's record.
void load_added_layers(bending_input_din& in, BendingWork& w);
int design_circular_section(bending_input_din& in, bending_output& out, rc_status& status, BendingWork& w);
void assemble_bending_result(bending_input_din& in, bending_output& out, rc_status& status, BendingWork& w);
void store_strain_state_output(const bending_input_din& in, bending_output& out, const BendingWork& w);
void uniform_compression_centroid(const bending_input_din& in, bending_output& out, const BendingWork& w);
int check_din_minimum_reinforcement(const bending_input_din& in, bending_output& out, BendingWork& w);
int check_reinforcement_limits(const bending_input_din& in, bending_output& out, double ts, BendingWork& w);

}  // namespace rcdesign
