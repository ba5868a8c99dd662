// Coulomb's active earth-pressure coefficient for the soil weight (two routes to the
// same value), the share of one layer portion in the earth-pressure sums of a slice,
// and the vertical force of the wedge slices.
#pragma once

#include "core/types.h"

namespace calc {

// The friction angle is capped at this (radians; not pi/4).
inline constexpr real friction_angle_cap = 0.7853f;
// Wall and ground inclinations beyond +-phi' are set this far inside.
inline constexpr real inclination_margin = 1e-6f;
// The only kind computed: active earth pressure.
inline constexpr int32 active_pressure_kind = 1;
// Variant 1 goes through the critical slip-plane angle, variant 2 is the closed form.
inline constexpr int32 coulomb_via_slip_angle = 1;
inline constexpr int32 coulomb_closed_form = 2;

// The four angles as the coefficient uses them: phi' = min(phi, 0.7853); delta' =
// min(delta, phi'); alpha and beta beyond +-phi' set to +-(phi' - 1e-6).
struct CoulombAngles {
  real phi;
  real delta;
  real alpha;
  real beta;
};
CoulombAngles limited_coulomb_angles(real phi, real delta, real alpha, real beta);

// K of Coulomb for the soil weight from phi, delta (wall friction), alpha (wall back
// against the vertical, positive with the top away from the soil) and beta (ground,
// positive rising away from the wall), radians. Only kind 1 with variant 1 or 2;
// otherwise K is left as it was.
void coulomb_coefficient(int32 kind, int32 variant, real phi, real delta, real alpha, real beta, real& k);

// Adds to the sums sh and sv of slice i the share of the portion of layer L+1 between
// the levels yb and yt: its vertical stress (buoyant unit weight below the slice's
// groundwater level) times f1, f2 and K, split by the wall friction angle delta.
void layer_earth_pressure_increment(int32 i, int32 L, real yb, real yt, real f1, real f2, int32 kind, int32 variant,
                                    real phi, real delta, real alpha, real beta, real& sh, real& sv);

// Vertical force F at (xF, yF) of the wedge slices: always 0.
void wedge_slices(int32 rules, real& f, real& xf, real& yf);

}  // namespace calc
