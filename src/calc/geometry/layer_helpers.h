// Shared helpers of the earth-pressure, slip-surface and block calculations: the soil
// layer at a point, the resultant of two forces, the segment slope tables of the
// layer lines and the groundwater line, and the water pressure on a straight stretch.
#pragma once

#include "core/types.h"

namespace calc {

// Flags of layer_at_point.
inline constexpr int32 layer_found = 0;
inline constexpr int32 outside_ground_line = 1;
inline constexpr int32 no_layer_above = 2;

// Modes of combine_two_forces: where the point of the resultant is placed.
inline constexpr int32 resultant_any_point = 0;
inline constexpr int32 resultant_at_abscissa = 1;
inline constexpr int32 resultant_at_level = 2;
// A line of action with |H| below this counts as vertical.
inline constexpr real steep_force_limit = 1e-4f;
// Abscissa given to a horizontal resultant placed at a level (minus for H > 0).
inline constexpr real far_abscissa = 9990000.0f;

// A crossing of the stretch with the groundwater line may lie this far outside it (m).
inline constexpr real water_crossing_tolerance = 1e-5f;
// Messages of water_pressure_between_points.
inline constexpr int32 message_stretch_misses_water_line = 3519;
inline constexpr int32 message_water_line_missing = 3520;

// The layer 1..layer_count that holds the point (x, y): the smallest k whose bottom
// (layer line k) lies below it, a point on the last bottom in the last layer. Only
// lines that span x count. Flag 0 found; 1 x outside the ground line (layer not
// written); 2 no layer bottom below the point (layer 0).
void layer_at_point(real x, real y, int32& layer, int32& flag);

// Resultant (Hr, Vr) of force 1 through (x1, y1) and force 2 through (x2, y2). Mode 0
// gives a point of its line of action in (xr, yr); mode 1 its level yr at the given xr;
// mode 2 its abscissa xr at the given level yr.
void combine_two_forces(real x1, real y1, real h1, real v1, real x2, real y2, real h2, real v2, int32 mode, real& xr,
                        real& yr, real& hr, real& vr);

// A tracing hook for forces; does nothing.
void trace_force(real x, real y, real h, real v);

// Fills the layer tables of segment_slope_tables for lines 0..layer_count.
void layer_boundary_slopes();
// Fills the water tables from the groundwater work line; nothing without groundwater.
void water_line_slopes();

// Water pressure on the stretch A = (xa, ya) to B = (xb, yb): pressures pa, pb at its
// ends, resultant (H, V) normal to AB and its point (xr, yr). A dry end is moved to the
// crossing with the groundwater line (written back). Errors 3520 (no groundwater level
// at an end) and 3519 (no crossing) set run_status to 1 and leave the results at 0.
void water_pressure_between_points(real& xa, real& ya, real& xb, real& yb, real& pa, real& pb, real& xr, real& yr,
                                   real& h, real& v);

}  // namespace calc
