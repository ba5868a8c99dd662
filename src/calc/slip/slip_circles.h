// The circular slip surfaces: the circle parameters of a stage, the geometry of a trial
// circle, its slices, loads, nails and Bishop iteration, the evaluation of one trial circle
// and the centre-grid search. All steps work on slip_circle_data and report through run_status.
#pragma once

#include <functional>

#include "calc/slip/slip_circle_data.h"
#include "core/types.h"

namespace calc {

// Messages of the circle steps.
inline constexpr int32 message_slice_outside_layer_line = 4508;
inline constexpr int32 message_slice_outside_water_line = 4509;
inline constexpr int32 message_too_many_wall_crossings = 4513;
inline constexpr int32 message_sweep_radius_too_large = 4584;
inline constexpr int32 message_sweep_without_radii = 4586;
inline constexpr int32 message_passive_wedge_below_layers = 4500;
inline constexpr int32 message_active_wedge_below_layers = 4504;
inline constexpr int32 message_active_wedge_without_bottom = 4505;
inline constexpr int32 message_active_wedge_without_top = 4506;
inline constexpr int32 message_wedge_outside_layer_line = 4579;
inline constexpr int32 message_wedge_outside_water_line = 4580;
inline constexpr int32 message_wedge_slip_line_short = 4581;
inline constexpr int32 message_no_rising_chord = 4516;
inline constexpr int32 message_no_automatic_circle = 4517;
inline constexpr int32 message_automatic_search_limit = 9944;
// Trial circles of an analysis that failed (no convergence, no resistance, m_alpha too small).
inline constexpr int32 message_failed_circles = 9980;
inline constexpr int32 message_too_many_circle_loads = 9981;

// Counts of find_circle_ground_intersections: 2 or 4 form a slip surface, 3 none.
inline constexpr int32 circle_no_slip_surface = 3;
// Action numbers of the driving moment and the safety iteration.
inline constexpr int32 action_none = 0;
inline constexpr int32 action_flagged = -1;
// Evaluation of a trial circle: mode, output of a search trial, and the pass-on code.
inline constexpr int32 evaluation_mode = 2;
inline constexpr int32 output_search_trial = 1;
inline constexpr int32 output_critical = 0;
inline constexpr int32 pass_on_default = 2;
// Results of the safety iteration besides a safety.
inline constexpr real safety_not_converged = 100.0f;
inline constexpr real safety_cap = 99.999f;
// The smallest Bishop denominator m_alpha still evaluated.
inline constexpr double smallest_m_alpha = 0.2;
// Outcome of the last evaluation (circle_outcome).
enum CircleOutcome : int32 {
  circle_no_trial = 0,  // no slip surface: skipped silently
  circle_valid = 1,     // a safety was computed
  circle_failed = 2,    // did not converge, no resistance or m_alpha too small: reported
};

// ---- parameters of a stage ----
// Clears the per-slice and per-action arrays of a trial circle.
void init_slip_circle_arrays();
// Prepares one circle analysis of stage k (0 the final state); -1 only empties the nail loads.
void set_circle_parameters(int32 stage);
// The horizontal spacing of the wall section of an entry of the list of all rows: its loads on
// the circles are per metre of wall with it (the current section's for an entry out of range).
real row_spacing(int32 entry);
// Copies the circle page's factors and load-case choices of stage k (0 the final state) into
// the circle step; the final state makes the last wall section current.
void copy_circle_page_factors(int32 stage);
// Loads the circle factor set for the safety definition of the stage in hand.
void load_circle_factor_set();

// ---- geometry ----
void find_circle_ground_intersections(int32 mode, int32 colour, int32& count);
void intersect_circle_with_row(int32 row, int32& count);
void draw_slip_arc(int32 colour);
void circle_search_start_values(int32 stage, real start_radius, real& end_radius, real& radius_step, int32& cut_count);

// ---- pictures, drawn through their hooks (calc/run/picture_hooks.h); each returns at once
// when there is no frame to draw into ----
// True when the current frame has a device box and the world window an extent.
bool circle_picture_open();
// World extents of the circle pictures: mode 1 during the automatic search, 11 the centre
// grid, 12 the picture of the critical circle (y_max is read in as its start value).
void layer_drawing_extents(int32 mode, real& x_min, real& x_max, real& y_min, real& y_max);
void draw_circle_centre_marker(int32 colour);
// The line of the arc between the two arc ends, closed up to the ground at the right end.
void draw_slip_arc_line(int32 colour);
// The captions (first call of a search, or the critical circle) and the cross-section.
void draw_trial_circle_picture(int32 stage, int32 output);
// Calculation frame and world window of a circle picture: the extents of the mode
// (layer_drawing_extents), widened to the left by 1/x_share of the width and below by
// 1/y_share of the height, twice that in a frame that takes no more than 3/4 of the window.
void set_circle_picture_window(int32 mode, real x_share, real y_share);
// Calculation frame and world window of the centre-grid search.
void set_circle_search_window();
// The marker of a new best centre of the automatic search: a circle of five pixels.
void draw_search_centre_marker(real x, real y);
// The caption of an evaluated circle and the force labels of its nails and anchors; the
// caption position advances also without a frame.
void draw_circle_caption(int32 colour);

// ---- slices ----
void divide_into_slices();
// The abscissae between which the slices lie: the arc's ends, or the feet of the end wedges
// that replace its ends.
void slice_span(real& xa, real& xb);
// The first slice j of first..last + 1 from which `holds(j)` holds (last + 1 when at none), for
// a property of the slices that, once it holds, holds to the last one, as it does for a bound
// on the centres, which rise from slice to slice: stepped to from `guess`, where the slices'
// width puts it (clamped to the slices), so that a walk from `first` is not needed.
template <typename Holds>
int32 first_slice_where(int32 first, int32 last, real guess, Holds&& holds) {
  int32 j = first;
  if (guess >= static_cast<real>(last + 1)) {
    j = last + 1;
  } else if (guess > static_cast<real>(first)) {
    j = static_cast<int32>(guess);
  }
  while (j > first && holds(j - 1)) --j;
  while (j <= last && !holds(j)) ++j;
  return j;
}
void find_slice_layer_boundaries(int32& below_flag);
void find_slice_groundwater();
void slice_base_geometry();
// The lever arms, sines and cosines of the bases, and then their inclinations: the two parts
// of slice_base_geometry, for an evaluation that needs the inclinations only at times.
void slice_base_geometry_without_angles();
void slice_base_angles();
// The inclination of a base from its sine and cosine, as slice_base_angles gives it.
real slice_base_angle_of(real sine, real cosine);
void slice_water_loads();
// The weights and base strengths of the slices; without `by_fours` slice by slice, else
// in groups of 16, 8 or 4 slices where they can: the same results.
void slice_weights_and_base_strength(bool by_fours = true);
// The slices of the trial circle, all the steps above; false when one of them stopped the
// evaluation. `angles`: the base inclinations have been computed (with output).
// While a keep holds, the slices of the circle last built are taken over for the same circle,
// span, widest slice, factor set and variable-load switch instead of being built again.
bool build_circle_slices(int32 output, bool& angles);
// Starts (true) or ends a keep of the slices: only the row forces may change while it holds.
void keep_circle_slices(bool keep);

// ---- loads and moments ----
void slice_external_loads();
void circle_driving_moment(int32 action);

// ---- end wedges ----
// The inclination from the horizontal of the critical plane of a wedge for the friction
// angle phi (negative for the passive wedge) under a boundary of inclination beta;
// |phi| at or below 1e-5 gives the limit, 45 degrees.
real critical_wedge_inclination(real phi, real beta);
// Where the passive wedge leaves the circle (state 2 and point 1), or no wedge (state 0).
void build_passive_wedge();
// The active wedge's slip line from the circle to the ground surface (state 2), one that
// leaves the model or needs more than 20 points (state 1), or none (state 0); drawn.
void build_active_wedge(int32 pass_on, int32 colour);
// The earth resistance on the passive wedge by coefficients, with the soil's design strength.
void passive_wedge_earth_pressure(int32 pass_on, int32 colour);
// The active thrust on the active wedge, summed over 20 vertical slices.
void active_wedge_forces(int32 colour);

// ---- nails and anchors ----
// Where nail load `load` leaves the sliding mass: through the passive wedge's line (state 1)
// or the active wedge's line (state 2), both given the slice at that wedge's foot, or
// through the circle (state 1); 0 for none. The force is what the part beyond carries.
void nail_circle_intersection(int32 load, int32 slice_count, real slice_width, real& end_x, real& end_y, real& distance,
                              real& force, real& angle, int32& slice, int32& state);

// ---- safety ----
void iterate_circle_safety(int32 mode, int32 action, int32 caption_colour);
void record_circle_result();
// record_circle_result for a circle whose values are given: its centre and radius, the code
// of its wedges, the row of the table of drawn arcs that takes its safety (0 none), its slices,
// its driving moments of the slices and the forces of its nail loads. The moments come from
// slip_circle_data. The lowest circle keeps the shares of its own slices only (0 beyond them).
void record_circle_result_of(real centre_x, real centre_y, real radius, int32 wedge_code, int32 drawn_arc_row,
                             int32 slice_count, const SliceValues& driving_record, const CircleLoadValues& row_forces);
// True when record_circle_result_of makes a circle of this safety the lowest circle.
bool takes_minimum_circle(real safety);
// What the last evaluate_slip_circle found (CircleOutcome).
int32 last_circle_outcome();

// ---- evaluation and search ----
void evaluate_slip_circle(int32 stage, int32 mode, int32 output, int32 pass_on);
void search_circles_centre_grid(int32 start_button, int32 stage);
// Runs unit(i) for i = 0 .. count-1, units of circle evaluations that do not depend on each
// other (the centres of the grid), in their order as unit(i) would evaluate them one after the
// other; unit(i) false ends the step after it. On more than one thread each unit runs on a worker
// from the state before its step (the units in steps of a few for each worker, so that the
// pictures they wait to draw stay few), and its lowest circles, stored slices, counts, pictures,
// messages and polls are made again on the main thread, unit by unit, with the serial
// comparisons. False when a unit ended the step. `least`: the fewest units a worker takes
// (core::unit_workers; units of a whole radius sweep each may take one).
bool run_circle_units(int32 count, const std::function<bool(int32)>& unit, int32 least = 0);
// Evaluates the trial circle in hand as a search trial and counts its outcome for the
// analysis; false when the search must end (run_status above 0).
bool evaluate_counted_trial(int32 stage);
// A trial circle, and what its evaluation found (CircleOutcome, the safety as the evaluation
// leaves it in circle_safety, the slices).
struct TrialCircle {
  real centre_x, centre_y, radius;
};
struct TrialResult {
  int32 outcome;
  real safety;
  int32 slice_count;
};
// Consecutive trial circles (at most max_circle_group) as evaluate_counted_trial evaluates
// them one after the other, each followed by a poll of the start button where `poll` is set:
// the same results, records and counts. The search trials among them with at most eight loaded
// variable actions (as many as circle_pass_group_size()) run their passes together, those
// without variable actions and those of each action, with the circle that ends the group.
// `evaluated`: the circles evaluated from the first (those after them are still to do);
// false when the search must end.
bool evaluate_counted_trial_group(int32 stage, const TrialCircle* circles, int32 count, bool poll, int32 start_button,
                                  TrialResult* results, int32& evaluated);
// Counts the trial circle in hand once more where it is the circle just evaluated: evaluating
// it again leaves what its evaluation left (its messages are reported already, its minimum and
// stored slices take no equal safety) but for the count of calls.
void count_repeated_trial();
// The radius sweep of the centre in hand from the foot radius `foot` on, `count` circles
// `step` apart, a group at a time, as evaluate_counted_trial_group evaluates them; false when
// the search must end. With `foot_evaluated` the circle at the foot radius has just been
// evaluated (with circle_search_start_values after it): evaluating it again leaves what it
// left, so it is only counted once more.
bool sweep_circle_radii(int32 stage, int32 start_button, real foot, real step, int32 count, bool foot_evaluated);
// Polls the start button; true (run_status 1000) when it was pressed.
bool start_button_pressed(int32 start_button);
void search_circles_automatic(int32 start_button, int32 stage);
// The critical circle of the stage: its five passes of scaled row forces and its final
// evaluation; `keep_slices` as for scale_row_forces_to_unit_safety.
void evaluate_critical_circle(int32 start_button, int32 stage, bool keep_slices = true);
// One pass of the critical circle: evaluates the trial circle with the row forces as they
// are, stores the row forces of the pass, and scales the nail, anchor and prestress forces
// (by bisection on the factor) until the safety is 1 within 0.001, at most 51 evaluations.
// Gives the last factor, the last safety and the number of evaluations. With `keep_slices` the
// slices of the circle are built once for the pass and an evaluation on which no nail load
// acts is not made again; without, every evaluation is made in full: the results are the same.
void scale_row_forces_to_unit_safety(int32 stage, int32 pass, real& factor, real& safety, int32& evaluations,
                                     bool keep_slices = true);

}  // namespace calc
