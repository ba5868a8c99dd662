// Services of the polygonal slip-surface analysis: the geometry and row routines shared
// by both searches, the forces and equilibrium of a trial, the result record, the
// nail-length iteration and the two-body mechanism. The searches themselves are
// search_slip_one_body and search_slip_two_bodies (calc/calc.h).
#pragma once

#include "calc/block/sliding_body.h"
#include "calc/slip/polygon_search_data.h"
#include "calc/slip/slip_results_data.h"
#include "core/types.h"

namespace calc {

// Messages of the polygonal searches.
inline constexpr int32 message_no_ground_exit = 7080;
inline constexpr int32 message_cohesion_not_converged = 7087;
inline constexpr int32 message_length_iteration_failed = 7092;
inline constexpr int32 message_nail_too_long = 7107;
inline constexpr int32 message_anchor_iteration_failed = 7109;
inline constexpr int32 message_nail_end_beyond_ground = 7153;
// A given surface of the one-body method that its wedge rules leave without a trial: its
// lower plane steeper than the earth-pressure wedge behind its kink, or that wedge outside
// 15 to 75 degrees (or without earth pressure) at every trial factor; with the stage
// (0 the final state).
inline constexpr int32 message_given_plane_steeper = 9990;
inline constexpr int32 message_given_wedge_outside = 9991;

// Slope handed to the line intersections for a vertical line.
inline constexpr real vertical_line_slope = 6000.0f;
// Safety of a trial whose body needs no row force, and the value shown for large factors.
inline constexpr real no_force_needed = 20000.0f;
inline constexpr real largest_shown_safety = 999.99f;
inline constexpr real shown_safety_cap = 99.99f;

// ---- geometry and rows -------------------------------------------------------------
// The wall angle omega of the current section against the vertical (0 for a level face).
real wall_face_angle();
// The wall face's abscissa of the current section at level y.
real wall_face_x_at(real y);
// Direction of all-rows entry r below the horizontal (radians): its inclination + omega.
real row_direction(int32 r);
// Length of entry r from its head to its end: L, or L + L_a for an anchor.
real row_reach(int32 r);
// End point of entry r.
void row_end_point(int32 r, real& x, real& y);
// True when entry r is of the kind its section's wall type uses (nails in a nail wall,
// anchors in an anchor wall).
bool row_matches_wall_type(int32 r);

void nail_row_active_in_stage(int32 row, int32 stage, int32& active);
bool row_active_in_stage(int32 row, int32 stage);
// row_active_in_stage with `section` in place of the current section (the final state has
// the rows of the sections up to it).
bool row_active_in_stage_of(int32 row, int32 stage, int32 section);
// The exit E of the upper plane through B at the ground surface: mode 1 vertical, mode 2
// inclined by the back-plane inclination. False (with message 7080 and the block
// sections switched out of the report) when there is none; E is then left as it was.
bool slip_line_ground_exit(int32 row, int32 mode, real x_b, real y_b, real& x_e, real& y_e);
// The exit alone, without the message and the report switches: false where there is none.
bool ground_exit_of(int32 mode, real x_b, real y_b, real& x_e, real& y_e);
// Recalculation mode: the first row that the line from the wall foot through the given
// kink point cuts; when it is `row`, B becomes the kink point with alpha of that line.
void find_first_cut_nail_row(int32 row, int32& found_row, real& x_b, real& y_b, real& alpha);
void save_varied_input();
void restore_varied_input();

// ---- forces and equilibrium of a trial ------------------------------------------------
// Loads the polygonal factor set of result set `method` for the stage.
void load_polygon_factors(int32 stage, int32 method);
// A sum of water forces in the order they are added.
struct WaterForce {
  bool any;
  real x, y, h, v;
};
// Adds the water force on the stretch from point 1 to point 2 (a dry stretch adds
// nothing); false after an error of the water routine.
bool add_water_force(real x1, real y1, real x2, real y2, WaterForce& sum);
// The same for the stretch cut into pieces of about 0.1 m, walked from point 1 to point 2.
bool add_water_force_in_pieces(real x1, real y1, real x2, real y2, WaterForce& sum);
void water_pressure_along_line(real x_h, real y_h, real x_a, real y_a, real x_b, real y_b, real x_e, real y_e,
                               real& y_u, real& u);
void lower_plane_row_forces(int32 stage, real x_a, real y_a, real x_b, real y_b, int32 first_row, int32 last_row,
                            real alpha, PolygonTrialRows& rows);
void nail_forces_along_slip_line(int32 stage, real x_b, real y_b, real x_t, real y_t, int32 start_row, real gamma,
                                 PolygonTrialRows& rows);
void select_polygon_factors(int32 stage, const PolygonTrialRows& rows, real& r_d, real& f_k, real& theta_m);

struct OneBodyLoads {
  real weight, permanent_load, variable_load, water;  // W, G, Q, U
  real cohesion, friction, alpha;                     // C, phi (radians), alpha of A-B
  real earth_h_permanent, earth_v_permanent, earth_h_variable, earth_v_variable;
};
struct OneBodyResult {
  real required, required_permanent;  // A_d, A_dG (per row spacing)
  real total, total_permanent;        // T_k, T_kG (per row spacing)
  real mobilised_cohesion;            // Y
  real reaction, reaction_design;     // N, N_d
};
void one_body_equilibrium(int32 stage, real theta_m, const OneBodyLoads& loads, OneBodyResult& result);

// ---- result record --------------------------------------------------------------------
// The governing surface of a trial handed to the store: the stage quantities 0..45 and
// the rows.
struct PolygonRecord {
  StageRecord values;
  int32 start_row;
  PolygonBestRows rows;
};
void store_polygon_result(int32 stage, real safety, real marker, const PolygonRecord& record);

// ---- nail-length iteration ---------------------------------------------------------------
inline constexpr int32 iteration_stop = 0;
inline constexpr int32 iteration_again = 1;
inline constexpr int32 iteration_failed = 2;
void step_nail_length_iteration(int32 stage, real safety, int32& step_count, int32& result);

// ---- two sliding bodies ---------------------------------------------------------------------
real second_body_angle_limits();
void second_plane_ground_exit(real x_b, real y_b, real omega2, real& x_f, real& y_f, int32& failed);
void surface_loads_between_x(real x1, real x2, real& x_g, real& y_g, real& g, real& x_q, real& y_q, real& q);
// The weight of the wedge B-E-F and the strength along B-F; x_c its centroid's abscissa, but
// for the layer sums alone (where it is left as it was but for earlier sections' facings).
void soil_weight_between_x(real x_b, real y_b, real x_e, real y_e, real x_f, real y_f, real& x_c, real& w2,
                           real& phi_bf, real& c_bf, WeighingUse use = WeighingUse::everything);
void water_line_crossing(real x_e, real y_e, real x_b, real y_b, real x_f, real y_f, real& y_u, real& u2);

struct TwoBodyLoads {
  real w1, g1, q1, u1, c_ab, phi_ab, alpha;
  real c_be, phi_be;
  real w2, g2, q2, u2, c_bf, phi_bf, omega2;
};
struct TwoBodyResult {
  real required, required_permanent, total, total_permanent;  // A_d, A_dG, T, T_G
  real y_ab, y_bf, y_be;
  real n_ab, n_ab_design, p, p_design, n_bf, n_bf_design;
};
// The cohesions c_bf and c_be of the loads are reduced in place with the Fellenius rule.
void two_body_equilibrium(int32 stage, real theta_m, TwoBodyLoads& loads, real strength_factor, TwoBodyResult& result);

}  // namespace calc
