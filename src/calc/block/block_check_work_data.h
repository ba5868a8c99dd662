// The work area of the block check: every step of the bearing-capacity, sliding and
// overturning check leaves its values here for the next one; the forces on a sliding
// body use its triangle and sums as scratch. Records only.
#pragma once

#include <array>
#include <string>

#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

inline constexpr int32 failure_line_points = 20;
inline constexpr int32 surface_line_points = 30;
inline constexpr int32 onorm_table_rows = 140;
inline constexpr int32 corner_triple_count = 48;

// Corners of the triangle handed to the weighing; base corners of the block.
struct BlockBasePoints {
  real base_x1, base_y1;  // corner at the wall side
  real base_x2, base_y2;  // corner at the nail ends
  real footing_length;    // 1.0 for the strip footing
};

extern thread_local constinit BlockBasePoints block_base_points;

// A force record on the base: point and components (H towards the air side, V down).
struct BaseForce {
  real x, y, h, v;
};

// One row of oenorm.bwt: friction angle and load inclination (radians), N_c, N_d, N_b.
struct OnormRow {
  real phi, delta, n_c, n_d, n_b;
};

using LayerSums = core::fixed_array<real, 1, task::max_layers, "layer_sums">;
using FailureLine = core::fixed_array<real, 1, failure_line_points, "failure_line">;
using SurfaceLine = core::fixed_array<real, 1, surface_line_points, "surface_line">;

// A polyline of the phase model of the ground surface.
struct PhasePolyline {
  int32 count;
  SurfaceLine x, y;
};

// Positions of sliding_values.
enum SlidingValue : int32 {
  sv_load_inclination = 1,
  sv_sliding_resistance = 2,
  sv_sliding_ratio = 4,
  sv_second_sliding_resistance = 5,
  sv_second_sliding_ratio = 6,
  sv_third_sliding_resistance = 7,
  sv_third_sliding_ratio = 8,
  sv_eccentricity_class = 9,
  sv_moment_ratio = 10,
  sv_plane_sliding_resistance = 11,
  sv_plane_sliding_ratio = 12,
  sv_plane_driving_force = 13,
  sv_destabilising_moment = 14,
  sv_stabilising_moment = 15,
  sv_sliding_driving_force = 21,
};
inline constexpr int32 sliding_value_count = 23;

// Order of bearing_factors (its values 4..6 are the shape factors, which lie after the
// inclination factors in the area): N_d, N_c, N_b, nu_b, nu_c, nu_d.
enum BearingFactor : int32 { bf_n_d = 1, bf_n_c = 2, bf_n_b = 3, bf_nu_b = 4, bf_nu_c = 5, bf_nu_d = 6 };

struct BlockCheckWork {
  // The effective base (the base shortened to twice the distance of the resultant from
  // the nearer corner), its width b', the width of the previous resistance pass, its area.
  real eff_left_x, eff_left_y, eff_right_x, eff_right_y;
  real eff_width;
  real previous_width;
  real eff_area;
  real front_ground_level;  // ground level in front of the base at eff_left_x
  core::fixed_array<real, 1, 4, "saved_base_corners"> saved_base_corners;
  core::fixed_array<real, 1, 4, "failure_scratch"> failure_scratch;
  real failure_depth;  // depth of the failure line below eff_left_y
  FailureLine failure_line_x, failure_line_y;
  real ground_slope;  // beta in front of the base
  // l_E from A to the exit point E, x and y of E, mean surcharge q (kN/m2), mean depth d.
  core::fixed_array<real, 1, 5, "failure_extent"> failure_extent;

  // Scratch of the soil-weight subdivision: the triangle being weighed (the fourth
  // corner repeats the first) and its sums per layer.
  core::fixed_array<real, 1, 4, "body_triangle_x"> body_triangle_x;
  core::fixed_array<real, 1, 4, "body_triangle_y"> body_triangle_y;
  LayerSums dry_area_sums;        // area above the water level (m2)
  LayerSums submerged_area_sums;  // area below it
  LayerSums layer_length_sums;    // length of the first side inside the layer (m)
  LayerSums failure_line_normal_sums;
  real weight_sum;  // sum of the weights and of weight times abscissa
  real weight_moment_sum;

  core::fixed_array<real, 1, 6, "lookup_scratch"> lookup_scratch;
  core::fixed_array<OnormRow, 1, onorm_table_rows, "onorm_table"> onorm_table;
  // The friction angle the current failure body was built with; the mean friction
  // angle, unit weight and cohesion of the failure zone.
  real previous_mean_phi, mean_phi, mean_gamma, mean_c;
  // Lower and upper table values (degrees) of alpha, beta, delta and phi.
  core::fixed_array<real, 1, 8, "factor_corners"> factor_corners;
  // N_b, N_c, N_d at up to 16 table corners: N_b at (i-1) + 2(j-1) + 4(k-1) + 8(l-1),
  // N_c 16 places later, N_d 32 places later.
  core::fixed_array<real, 0, corner_triple_count - 1, "corner_triples"> corner_triples;
  core::fixed_array<real, 1, 6, "bearing_factors"> bearing_factors;
  core::fixed_array<real, 1, 3, "inclination_factors"> inclination_factors;  // i_b, i_c, i_d
  // lambda_b, lambda_c, lambda_d for the ground slope, xi_b, xi_c, xi_d for the base.
  core::fixed_array<real, 1, 6, "slope_factors"> slope_factors;
  real resistance_pressure;  // per unit area of the effective base
  real load_inclination, load_inclination_c;
  real base_inclination;
  core::fixed_array<real, 1, 2, "shown_load"> shown_load;  // H, V
  real resistance, design_resistance;
  real check_ratio;
  core::fixed_array<real, 1, 2, "picture_scale"> picture_scale;
  real surface_break_x, surface_break_value;
  SurfaceLine saved_surface_x, saved_surface_y;
  core::fixed_array<PhasePolyline, 1, 2, "phase_polylines"> phase_polylines;
  SurfaceLine footing_line_x, footing_line_y;
  core::fixed_array<real, 1, sliding_value_count, "sliding_values"> sliding_values;
  real eccentricity;  // (b - b')/2, negative behind the middle of the base
  // The eccentricity class is position 9 of sliding_values: 1 when |e| is within b/6 of
  // the middle, 2 up to b/3, 3 beyond.
  core::fixed_array<real, 1, 2, "earth_res_point"> earth_res_point;
  BaseForce earth_res_char, earth_res_design;  // only h and v are used
  core::fixed_array<real, 1, 6, "sliding_forces"> sliding_forces;
  BaseForce char_total, design_total;
  BaseForce char_check, design_check;
  real char_total_t, char_total_n, design_total_t, design_total_n;
  real char_check_t, char_check_n, design_check_t, design_check_n;
  int32 layer_deviation_flag;
  real soil_surcharge;
  int32 failure_line_count;
  int32 lookup_index, crest_index, saved_surface_count;
  int32 surface_break_flag;
  int32 method_copy;
  int32 footing_line_count;
  int32 case_count, case_index;
  int32 phase_index;
  int32 outside_flag;  // 0; -1 resultant behind corner 2; 1 before corner 1
  int32 load_kind;     // 1 all loads, 3 permanent loads only, 0 not set
  int32 eccentricity_stop_flag;
};

extern thread_local constinit BlockCheckWork block_check_work;

// The outline of a wall section in the bearing picture: head, foot, and the foot and
// the head shifted by the thickness towards the air side.
struct WallQuadrilateral {
  std::array<real, 4> x, y;
};

// One caption line of the bearing picture: its text, colour and text-grid position.
struct BearingCaption {
  std::string text;
  int32 colour = 0;
  int32 column = 0, row = 0;
};

}  // namespace calc
