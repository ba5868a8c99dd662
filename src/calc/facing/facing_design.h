// The reinforced-concrete design of the facing: the design driver over the design points,
// the point designs by code (EC 2 in the program, ON B 4700 and DIN 1045-1 through the
// section design libraries), the punching checks and the status texts of the reports.
#pragma once

#include <string>

#include "core/fixed_array.h"
#include "core/types.h"

namespace calc {

// ---- sections at the points ----
// Section of the facing beam at a depth: side 2 the section below, side 1 the one above.
// type 1 slab strip, 2 rectangle, 4 T-section; lengths in m.
void facing_section_at_point(real depth, int32 side, int32& type, real& width, real& thickness, real& flange_width,
                             real& flange_thickness, real& d1, real& d2);
// 1 when the sections above and below the depth differ (0 for side 1 and at the ends).
int32 section_changes_at_point(real depth, int32 side);

// ---- EC 2 ----
void set_materials_ec2(int32 section);
void design_point_ec2(int32 point, real depth, int32 side, real n, real m, real& as1, real& as2, real& as_min,
                      real& as_max, int32& status);
// h, b, d1, d2 in cm; M in kNm, N in kN; areas in cm2.
void design_section_ec2(real m, real n, real h, real b, real d1, real d2, real& as1, real& as2, real& as_min,
                        real& as_max);

// ---- ON B 4700 and DIN 1045-1 through the section design libraries ----
void set_materials_din(int32 section);
void set_materials_onorm(int32 section);
// Areas in cm2 (times the width for a slab strip); results: As1, As2 and the library values
// (DIN: x, z, depth and force of the concrete resultant; ON: As,min first).
void design_point_din(int32 point, real depth, int32 side, real n, real m, real (&results)[7], int32& status);
void design_point_onorm(int32 point, real depth, int32 side, real n, real m, real (&results)[7], int32& status);
// The bending design of a slab strip of width 1 m and thickness h (m) by rcdesign_de with the
// options of the DIN page, for the flexural reinforcement of the punching check; areas cm2/m.
void design_din_slab_strip(real m, real h, real& as1, real& as2, int32& status);

// ---- the design driver ----
inline constexpr int design_curve_points = 200;
// 1..200 the first curve, 201..400 the second.
using DesignCurves = core::fixed_array<real, 1, 2 * design_curve_points, "design_curves">;
using DesignLevels = core::fixed_array<real, 1, design_curve_points, "design_levels">;
// Designs the facing of wall section s, case c at the rows' levels (1..row_count) and the
// level of the largest moment (row_count + 1); positions are the points' depths along the
// facing (for the section at the point).
void design_facing(int32 section, int32 case_index, int32 row_count, const DesignLevels& row_levels, int32 point_count,
                   const DesignLevels& point_levels, const DesignLevels& point_positions, const DesignCurves& moments,
                   const DesignCurves& shears);
void find_design_points(int32 combination_count);

// ---- punching ----
struct PunchingDin {
  real rho, v_ed, v_rd_ct, as_used;
  int32 status;
};
struct PunchingEc2 {
  real rho, v_ed, v_rd_max, v_ed_red, v_rd_c, as_or_limit;
  int32 status;
};
// Plate d_p, b_p (b_p 0 for a circle), h and c in cm; spacings a1, a2, a3 in m; F in kN;
// As in cm2/m. kind 1 an inner row, 2 the first or last row.
PunchingDin check_punching_din(real d_p, real b_p, int32 kind, real h, real c, real a1, real a2, real a3, real f,
                               real as_given);
PunchingEc2 check_punching_ec2(real d_p, real b_p, int32 kind, real h, real c, real a1, real a2, real a3, real f,
                               real as_given);

// ---- status texts ----
// written = 1 when the status carries an error; text the output text of the code, if listed.
void din_design_status_text(int32 status, int32& written, std::string& text);
void onorm_design_status_text(int32 status, int32& written, std::string& text);

}  // namespace calc
