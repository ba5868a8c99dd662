// The steps of the block check of the nailed soil body that the bearing-capacity,
// sliding and overturning checks share: the base helpers, the store of a verification
// case's result and the bearing-capacity factors with their coefficient tables.
#pragma once

#include <filesystem>

#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

// Messages of the bearing-capacity factors.
inline constexpr int32 message_no_trbwt_block = 1015;
inline constexpr int32 message_onorm_no_corners = 1043;
inline constexpr int32 message_onorm_no_bracket_line = 1044;
inline constexpr int32 message_bearing_table_unreadable = 9982;

// The end point of row r (r < 0: row |r| to the end of its anchor body) and the
// inclination of the line from the wall face at `level` to it; x_face the face's x there.
void nail_end_point(real level, int32 r, real& x_face, real& x_end, real& y_end, real& inclination);
// The block base from the wall to K; the soil wedge added below a base moved down
// (its centroid abscissa and weight, 0 when none).
void block_geometry(real x_k, real y_k, real& x_w, real& w_w);
// The permanent resultant on the block base from its parts.
void block_base_resultant(real facing_weight, real x_facing, real x_g, real y_g, real r_g, real d_g, real x_s, real y_s,
                          real g_s, real soil_weight, real x_soil, real x_e, real y_e, real e_g, real d_e, real x_w,
                          real w_w);
// The variable resultant on the block base from its parts.
void block_base_resultant_variable(real x_q, real y_q, real r_q, real d_q, real x_s, real y_s, real q_s, real x_e,
                                   real y_e, real e_q, real d_e);
// Mode 2: the loads in front of the block as strip loads and the settings of the strip
// footing; mode 12 puts the settings back.
void convert_loads_to_strip_loads(int32 mode);

// Messages of the base helpers.
inline constexpr int32 message_base_too_steep_for_method = 1034;
inline constexpr int32 message_load_inclination_negative = 1035;
inline constexpr int32 message_load_inclination_too_large = 1036;
inline constexpr int32 message_no_ground_over_base_end = 1038;
inline constexpr int32 message_resultant_misses_base = 1046;

// Initial values of a check: the shared pi, the factors, the effective base.
void set_bearing_constants();
// Slope and offset of the intensity of every strip load of the bearing model.
void nail_line_coefficients();
// The earth resistance in front of the base and the check resultants with their
// components normal and parallel to the base.
void base_force_components();
// The effective base of the eccentric resultant.
void check_block_base();
// Depth of the failure line below the effective base's left end (0 without a line).
void failure_body_depth();
// The inclination of char_total (modes 1, 3) or char_check (modes 2, 4) to the base
// normal and its components; modes 1 and 2 also check the limits of the method.
void load_inclination_angle(int32 mode);

// Messages of the bearing resistance and the sliding check.
inline constexpr int32 message_horizontal_force_beyond_cohesion = 1013;
inline constexpr int32 message_no_strength_below_base = 1014;
inline constexpr int32 message_layer_line_short_of_base = 1019;
inline constexpr int32 message_no_layer_at_base_end = 1020;

// Bearing resistance, sliding, eccentricity and (method 8) overturning of one evaluation.
void bearing_resistance();
// Mean cohesion and friction angle (degrees) of the layers along the line, by 100 pieces.
void average_layer_value_along_line(real x1, real y1, real x2, real y2, real& c_avg, real& phi_avg);

// Copies the work area into result record `record` (1..6); 5 writes only the largest
// eccentricity of case 1 into record 1.
void store_bearing_case_result(int32 record);

// N_d, N_c, N_b and the shape factors of the failure zone by the selected method.
void bearing_capacity_factors();
// The corners of the trbwt tables around alpha, beta, delta and phi; the number of
// brackets in use for alpha, beta and delta (1 when the angle is 0, else 2). False when
// a table cannot be read or has no block for a bracket pair (message given).
bool read_trbwt_tables(int32& alpha_brackets, int32& beta_brackets, int32& delta_brackets);
// y1 + (y2 - y1) / (x2 - x1) * (x - x1).
real interpolate_in_table(real x, real x1, real x2, real y1, real y2);

// The coefficient tables in the family's data folder.
std::filesystem::path onorm_table_file();
std::filesystem::path trbwt_sequence_file();
std::filesystem::path trbwt_record_file();

// ---- The footing model, the failure body and the pictures ----

// Messages of the footing model.
inline constexpr int32 message_no_layer_above_point = 1032;
inline constexpr int32 message_deep_footing_embedment = 1047;
inline constexpr int32 message_several_sloping_segments = 1048;
inline constexpr int32 message_no_friction_below_terrain = 1050;
inline constexpr int32 message_terrain_steeper_than_friction = 1051;
inline constexpr int32 message_crest_far_from_corner = 1053;
inline constexpr int32 message_equivalent_embedment_deep = 1054;
inline constexpr int32 message_ground_line_full = 1056;
inline constexpr int32 message_terrain_above_failure_limit = 1059;
// A polyline of the footing model would exceed its capacity.
inline constexpr int32 message_model_line_overflow = 9988;

// The scratch surface line of the footing model.
inline constexpr int32 check_surface_points = 40;
struct CheckSurfaceLine {
  using Coords = core::fixed_array<real, 1, check_surface_points, "check_surface_x">;
  int32 count;
  Coords x;
  Coords y;
};
// The check's surface line and the footing line in front of the effective base.
void footing_surface_line(CheckSurfaceLine& line);
// The failure body on the footing line, the checks of the terrain in front of the base
// and the slope crest.
void layering_below_base(CheckSurfaceLine& line);
// Saves line 0 and the footing line and sets the terrain of the phase in hand.
void layering_below_base_by_phase(CheckSurfaceLine& line);
// Puts line 0 back from the saved surface line and renews the layer slopes.
void store_bearing_surface_line();
// The layer under the point (the last layer below its bottom); message 1032 when no
// boundary line lies above it.
void layer_at_level(real& x, real& y, int32& layer);
// Inserts the segment (x1, y1)-(x2, y2) into the given polyline (selector 99 or more)
// or into line 0 of the layer lines (a smaller selector).
void insert_segment_into_polyline(int32 selector, int32& count, CheckSurfaceLine::Coords& x,
                                  CheckSurfaceLine::Coords& y, real x1, real y1, real x2, real y2);
// Head, foot and the two corners shifted by the thickness towards the air side of
// wall section `section`.
void wall_section_quadrilateral(int32 section, WallQuadrilateral& q);

// Messages of the failure body.
inline constexpr int32 message_wedge_tip_outside = 1022;
inline constexpr int32 message_wedge_sides_parallel = 1023;
inline constexpr int32 message_load_inclination_above_friction = 1025;
inline constexpr int32 message_no_exit_point = 1026;
inline constexpr int32 message_exit_beyond_footing_line = 1027;
inline constexpr int32 message_slope_too_steep_for_method = 1028;
inline constexpr int32 message_fan_angle_unsettled = 1029;
inline constexpr int32 message_fan_angle_negative = 1030;
inline constexpr int32 message_failure_line_too_long = 1031;
inline constexpr int32 message_layer_line_misses_strip = 1033;
inline constexpr int32 message_friction_too_large_pregl = 1040;
inline constexpr int32 message_friction_too_large = 1041;
inline constexpr int32 message_slope_above_mean_friction = 1042;
inline constexpr int32 message_inclination_above_friction = 1045;
inline constexpr int32 message_no_exit_in_terrain_phase = 1064;
// The friction-angle iteration of the failure body did not settle.
inline constexpr int32 message_friction_iteration_unsettled = 9987;

// The failure body below the effective base with its friction-angle iteration.
void build_block_failure_body();
// The wedge angle of the active wedge from the mean friction angle and the inclination.
void failure_wedge_angle();
// The tip of the active wedge and its weight; the three DIN 4017 angles (methods 3 to 9).
void build_failure_active_wedge(real& theta1, real& theta2, real& theta3);
// The exit point, the ground slope, the fan angle and the spiral with its weight.
void build_log_spiral(real theta1, real theta2, real theta3);
// The weight of the passive wedge D-E-A.
void add_passive_wedge();
// The mean surcharge and depth of soil beside the footing.
void surcharge_beside_footing();
// The mean friction angle, unit weight and cohesion of the failure zone.
void average_failure_zone_soil();

// Pictures of the check, drawn through their hooks (calc/run/picture_hooks.h).
void draw_bearing_picture(real mode);
// Box of the cross-section (layer lines and groundwater), enlarged by the code; a
// positive code also fits it to the drawing surface.
void bearing_picture_extents(int32 code, real& x_min, real& x_max, real& y_min, real& y_max,
                             const task::LayerLines& lines = task::layer_lines,
                             const task::GroundwaterWorkLines& water = task::groundwater_work_lines);
void draw_bearing_surface_line(int32 footing_colour, int32 wedge_colour);
void draw_bearing_failure_line(int32 colour);
void draw_bearing_closing_line(int32 colour);
void draw_bearing_captions(int32 record, int32 mode);
void draw_bearing_case_results();
// The result record that the pictures and the reports show.
void bearing_method_flag(int32& record);

// ---- The bearing-capacity check of the block base ----

// Messages of the checks and of the driver.
inline constexpr int32 message_phase_1_failed = 1060;
inline constexpr int32 message_phase_2_failed = 1061;
inline constexpr int32 message_phase_3_failed = 1062;
inline constexpr int32 message_phase_4_failed = 1063;
inline constexpr int32 message_slope_above_friction = 1024;
inline constexpr int32 message_deep_embedment = 1078;
inline constexpr int32 message_block_messages_summary = 1074;
inline constexpr int32 message_block_eccentricity_front = 7547;
inline constexpr int32 message_block_eccentricity_back = 7548;
// The resultant lies outside the base, or so far behind its middle that no case is
// evaluated: the check is stored as not satisfied.
inline constexpr int32 message_resultant_outside_base = 9985;
inline constexpr int32 message_resultant_beyond_third = 9986;

// Bearing capacity, sliding and overturning of the block base, methods 1 to 8, and
// method 9 with the largest ground slope in front of the base.
void check_bearing_capacity(int32 picture_flag);
void check_bearing_capacity_method9(int32 picture_flag);
// The mean ground slope between x_from and the base's front corner, raised where the
// ground lies below the slope line and kept below the mean friction angle.
void max_ground_slope_angle(real x_from, real& beta);
// The straight footing line of slope ground_slope through the effective base's left end.
void method9_footing_line();

}  // namespace calc
