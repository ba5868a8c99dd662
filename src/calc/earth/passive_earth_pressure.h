// The earth resistance by coefficients after DIN 4085: the slip line of the passive
// wedge through the layers, the three passive coefficients (soil weight, cohesion,
// surface loads) and the summation of the earth resistance over 20 strips.
#pragma once

#include "core/fixed_array.h"
#include "core/types.h"

namespace calc {

// The only method of the coefficients; kind 1 for the safety standards 1 and 2, kind 2
// for 3 and 4.
inline constexpr int32 din4085_method = 1;
inline constexpr int32 passive_kind_closed_form = 1;
inline constexpr int32 passive_kind_fitted = 2;

// Modes of the callers: the bearing check of the block, the passive wedge of a circle.
inline constexpr int32 coefficient_bearing_mode = 1;
inline constexpr int32 coefficient_circle_mode = 3;

// A friction angle at or below this (radians) is evaluated as this. Its own name: the
// float floor of the wedges (earth_pressure.h) is another variable, and two inline
// variables of one name are one symbol to the linker, whichever type each unit gave it.
inline constexpr double smallest_passive_friction_angle = 1e-5;
// Start layers steeper than this (degrees) have no earth resistance.
inline constexpr real steepest_passive_friction_angle = 60.0f;

// Messages of the slip line (warnings: the resistance is left out) and of the summation.
inline constexpr int32 message_start_outside_layers = 2001;
inline constexpr int32 message_kink_right_of_slip_point = 2002;
inline constexpr int32 message_bottom_crossing_off_boundary = 2004;
inline constexpr int32 message_no_top_boundary_above = 2005;
inline constexpr int32 message_boundary_leads_right = 2007;
inline constexpr int32 message_boundary_misses_strip = 2008;
inline constexpr int32 message_water_line_misses_strip = 2009;
inline constexpr int32 message_slip_line_misses_strip = 2010;
inline constexpr int32 message_ground_steeper_than_phi = 2012;

inline constexpr int passive_strip_count = 20;
using StripArray = core::fixed_array<real, 1, passive_strip_count, "passive_strips">;

// Slip angle against the horizontal of a passive slip line in a layer of friction
// angle phi under a top boundary of inclination beta (radians); beta is first limited
// to +-phi (written back).
real passive_slip_angle(real phi, real& beta);

// The passive coefficients of soil weight, cohesion and surface loads from the friction
// angle phi, the wall friction delta, the wall inclination alpha and the ground
// inclination beta (radians). Method 1 only; otherwise K is left as it was.
void passive_coefficient_weight(int32 method, int32 kind, real phi, real delta, real alpha, real beta, real& k);
void passive_coefficient_cohesion(int32 method, int32 kind, real phi, real delta, real alpha, real beta, real& k);
void passive_coefficient_surcharge(int32 method, int32 kind, real phi, real delta, real alpha, real beta, real& k);

// Adds to the weight parts A(i), B(i) of strip i the earth resistance of the slice of
// layer L+1 between z_low and z_up: its vertical stress (buoyant below the strip's water
// level W(i)) times f1, f2 and the weight coefficient, split by delta.
void overburden_stress(int32 i, int32 L, real z_low, real z_up, real f1, real f2, const StripArray& w, int32 method,
                       int32 kind, real phi, real delta, real alpha, real beta, StripArray& a, StripArray& b);

// Constructs the slip line from the start point of coefficient_pressure_call up to the
// ground surface and draws it in the colour given; sets passive_switch (0 at the start).
void passive_slip_line(int32 mode, int32 colour);

// Sums the earth resistance along the constructed slip line into the resultant and its
// point in coefficient_pressure_call. Messages 2008 to 2010 raise run_status to 1 and
// leave the outputs as they were.
void passive_earth_pressure(int32 mode);

}  // namespace calc
