// The pass of a polygonal search over the rows, shared by both methods, and the search
// with one sliding body and the earth pressure on its back plane.
#include <algorithm>
#include <cmath>
#include <string>

#include "calc/run/picture_hooks.h"
#include "calc/block/sliding_body.h"
#include "calc/calc.h"
#include "calc/geometry/wall_outline.h"
#include "calc/run/run_steps.h"
#include "calc/slip/polygon_search_pass.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/output_texts.h"
#include "core/program_state.h"
#include "core/worker_pool.h"
#include "core/text.h"
#include "core/user_action_hooks.h"
#include "graphics/graphics.h"
#include "kit/gino_graphics.h"
#include "kit/unit_log.h"
#include "task/task.h"
#include "task/task_data.h"

namespace calc {

namespace {

using task::toggle_on;
constexpr int32 caption_record = 7074;
constexpr int32 caption_column = 60;
constexpr int32 caption_row = 30;
// Raised as the run status on an abort; being positive, it makes failed() true like an error does.
constexpr int32 user_abort = 1000;
// A last trial that needed less than this (kN) means the body needs no row force.
constexpr real no_force_limit = -0.99f;
// A required force below this ends the factor loop (kN).
constexpr real negative_force_limit = -0.05f;
// Trial factors on the critical wedge angle: 0.75, 0.80, .., 1.25.
constexpr int32 factor_count = 11;
constexpr real first_factor = 0.75f;
constexpr real factor_step = 0.05f;
// Wedge angles in degrees. A flatter wedge ends the factor loop, a steeper one just moves on to
// the next factor.
constexpr real flattest_wedge = 15.0f;
constexpr real steepest_wedge = 75.0f;

bool failed() { return core::program_state.run_status > 0; }
int32 entry_count() { return std::clamp<int32>(task::all_nail_rows.entry_count, 0, task::max_all_rows); }

// Gives the stage for the caption: 0 becomes E, 7 is padded to two characters, and 12 stays as it
// is.
std::string stage_text(int32 stage) {
  if (stage == 0) return "E";
  std::string digits = std::to_string(stage);
  return digits.size() < 2 ? " " + digits : digits;
}

// The rows of the current section: their lengths into the list of all rows; false (with
// 7153) when a row then ends beyond the ground surface.
bool take_section_lengths() {
  const int32 section = task::wall_section_table.current_section;
  const task::AllNailRows& all = task::all_nail_rows;
  const task::LayerLines& lines = task::layer_lines;
  const int32 last = std::clamp<int32>(lines.point_count[0], 1, task::max_points);
  // The length iteration changes the section's own table, while the search reads the list of all
  // rows, so the lengths must be carried over before the next pass. Rows of other sections are
  // left alone.
  for (int32 n = 1; n <= entry_count(); ++n) {
    if (all.entry_section[n] != section) continue;
    set_entry_length(n, task::wall_section_table.nail_tables[section][all.entry_row[n]][task::col_length]);
  }
  for (int32 n = 1; n <= entry_count(); ++n) {
    if (all.entry_section[n] != section) continue;
    real x_end = 0.0f, y_end = 0.0f;
    row_end_point(n, x_end, y_end);
    if (x_end > lines.line_x[0][last]) {
      core::report_message(message_nail_end_beyond_ground);
      core::raise_run_status(1);
      return false;
    }
  }
  return true;
}

// Undoes the length iteration in the list of all rows, for the current section alone, from the
// lengths kept as input.
void give_entered_lengths() {
  const int32 section = task::wall_section_table.current_section;
  for (int32 n = 1; n <= entry_count(); ++n) {
    if (task::all_nail_rows.entry_section[n] == section) set_entry_length(n, task::all_nail_rows.input_lengths[n]);
  }
}

}  // namespace

// Must come before the first trial of a pass. The minimum starts at a very large value so that the
// first usable trial replaces it, and the iteration count is left alone because it runs on over
// the passes.
void begin_search_pass(SearchPass& pass) {
  const task::CurrentWallSection& c = task::current_wall_section;
  pass.safety_min = core::big_value;
  pass.best = {};
  pass.last_required = 0.0f;
  pass.evaluated = false;
  pass.exit_known = false;
  pass.last_exit_y = 0.0f;
  pass.y_a = pass.stage >= 1 ? task::construction_stage_table.stage_level[pass.stage] : c.foot_y;
  // A given surface starts at the wall foot even in a construction stage, whose own level would
  // otherwise be used.
  if (task::slip_surface_options.slip_surface_mode == 2) pass.y_a = c.foot_y;
  pass.x_a = wall_face_x_at(pass.y_a);
}

// Returns false for a row that the search should pass over. The match with the wall type is asked
// just with one sliding body; with two, rows of either kind are taken.
bool prepare_row(SearchPass& pass, int32 r) {
  graphics::select_drawing_frame(6, 0);
  if (!row_active_in_stage(r, pass.stage)) return false;
  if (!pass.two_bodies && !row_matches_wall_type(r)) return false;
  // Clears the forces of the row before, so that none of them reach this row's trials.
  polygon_trial_rows = {};
  core::ProgramState& ps = core::program_state;
  ps.sketch_state.current_element = pass.stage;
  ps.show_extreme = 2;
  const int32 section = task::wall_section_table.current_section;
  ps.sketch_state.section_drawn = -section;
  draw_system_during_calculation(pass.iteration);
  gino::flush_graphics();
  std::string text;
  int32 length = 0;
  core::read_output_text(caption_record, text, length);
  const std::string caption = core::trim_right(text) + " " + stage_text(pass.stage);
  graphics::draw_text_label(caption_column, caption_row, 0.0f, 0.0f, 1, caption, pass.caption_colour, 1, 1,
                            core::char_count(caption));
  build_wall_outline(section);
  task::get_wall_section_data(section);
  return true;
}

// Tells whether a height lies strictly between foot and head of a section before the current one.
// A height exactly at a foot or head does not count.
bool within_earlier_section(real y) {
  const task::WallSectionTable& t = task::wall_section_table;
  if (t.current_section <= 1) return false;
  for (int32 m = 1; m < t.current_section; ++m) {
    const real foot = t.section_values[m][task::sv_foot_y];
    const real head = t.section_values[m][task::sv_head_y];
    if (foot < y && y < head) return true;
  }
  return false;
}

bool abort_requested(int32 handle) {
  // A unit on a worker polls when the main thread takes its trials, at the place the serial run
  // polls: an abort found there ends the step.
  if (core::in_unit()) {
    // The noted call runs this function again outside the unit, where the button is really read.
    // The unit itself gets false and carries on with its trials.
    kit::note_in_unit([handle] {
      if (abort_requested(handle)) kit::stop_unit_replay();
    });
    return false;
  }
  if (core::start_button_pressed(handle, true)) {
    core::raise_run_status(user_abort);
    return true;
  }
  return false;
}

// A resistance of 300 against a required force of 200 gives 1.5. A required force of 0 or less has
// no meaningful quotient and gets the fixed value for no force needed. The cap is applied last, to
// both cases.
real trial_safety(real r_d, real a_d) {
  real safety = a_d > 0.0f ? r_d / a_d : no_force_needed;
  if (safety > shown_safety_cap) safety = largest_shown_safety;
  return safety;
}

namespace {
// Set while trials are to be noted rather than taken. Each thread has its own pointer, so units
// running side by side do not disturb one another.
thread_local SearchPass* unit_pass = nullptr;
}  // namespace

// A null pointer switches back to taking the trials at once.
void note_trials_for(SearchPass* pass) { unit_pass = pass; }

// Carries a unit's last values into the shared pass. Fields the unit did not set are skipped, so
// an earlier result is not wiped; since later results overwrite earlier ones, they must be taken
// in the serial order.
void take_kink_result(SearchPass& pass, const KinkUnitResult& result) {
  if (result.evaluated) {
    pass.evaluated = true;
    pass.last_required = result.last_required;
  }
  if (result.exit_known) {
    pass.exit_known = true;
    pass.last_exit_y = result.last_exit_y;
  }
}

// Records just the exit height of a kink point, without a trial and without a message. If no exit
// is found, the last known one stays.
void note_kink_exit(SearchPass& pass, real x_b, real y_b) {
  const int32 exit_mode = pass.two_bodies || task::current_wall_section.body_back_inclination >= 0.0f ? 1 : 2;
  real x_e = x_b, y_e = y_b;
  if (!ground_exit_of(exit_mode, x_b, y_b, x_e, y_e)) return;
  pass.exit_known = true;
  pass.last_exit_y = y_e;
}

void take_if_governing(SearchPass& pass, real safety, const PolygonRecord& trial) {
  if (unit_pass != nullptr) {
    SearchPass* taking = unit_pass;
    // The record is captured by value because the caller's trial no longer exists when the note is
    // replayed. The comparison with the minimum waits until then, so units do not write to the
    // shared pass.
    kit::note_in_unit([taking, safety, trial] { take_if_governing(*taking, safety, trial); });
    return;
  }
  // An equal safety factor replaces the stored one, so of two equal trials the later governs and
  // the order of taking matters. A trial without resistance never governs, and a factor that is
  // not a number fails the comparison.
  if (!(safety <= pass.safety_min && trial.values[sq_design_resistance] > 0.0f)) return;
  pass.safety_min = safety;
  polygon_search_state.stored_marker = core::big_value;
  pass.best = trial;
  polygon_best_rows = trial.rows;
}

// Works out what depends on the kink point but not on the wedge angle: exit, loads, weight, water
// and the row forces on the lower plane. It thus runs once per kink point, before the loop over
// the factors. A skip drops this kink point, while end_search ends the whole search.
BodyOutcome front_body(SearchPass& pass, real x_b, real y_b, real alpha, int32 start_row, int32 exit_mode,
                       FrontBody& body) {
  const task::CurrentWallSection& c = task::current_wall_section;
  polygon_trial_rows = {};
  real x_w = 0.0f;
  BodyForce wall_g{}, wall_q{};
  wall_force_resultant(pass.y_a, x_w, body.facing, wall_g, wall_q);
  if (pass.stage == 0) final_facing_weight = body.facing;
  body.x_e = x_b;
  body.y_e = y_b;
  // A plane without an exit at the ground surface is no trial.
  if (!slip_line_ground_exit(start_row, exit_mode, x_b, y_b, body.x_e, body.y_e)) return BodyOutcome::skip;
  // Noted before the remaining tests, so the exit height is known even when the body is then
  // skipped.
  pass.exit_known = true;
  pass.last_exit_y = body.y_e;
  // An exit at the height of an earlier wall section would come out within that section's face, so
  // it is no trial here.
  if (within_earlier_section(body.y_e)) return BodyOutcome::skip;
  if (pass.two_bodies && body.y_e > y_b) {
    draw_trial_line(pass, pass.x_a, pass.y_a, x_b, y_b);
    draw_trial_line(pass, x_b, y_b, body.x_e, body.y_e);
  }
  BodyForce load_g{}, load_q{};
  surface_load_resultant(body.x_e, load_g, load_q);
  body.permanent_load = load_g.magnitude;
  body.variable_load = load_q.magnitude;
  // The trials read the body's weight and strength, not its centroid.
  real x_c = 0.0f;
  soil_weight_behind_wall(pass.x_a, pass.y_a, x_b, y_b, body.x_e, body.y_e, x_c, body.weight, body.phi_ab, body.c_ab,
                          body.phi_be, body.c_be, WeighingUse::layer_sums);
  if (failed()) return BodyOutcome::end_search;
  // Lower planes flatter than half the friction angle are left out: with 30 degrees, those below
  // 15 degrees. A given surface is evaluated regardless.
  if (task::slip_surface_options.slip_surface_mode != 2 && 0.5f * body.phi_ab > alpha) return BodyOutcome::skip;
  // The water acts on the face up to the head, or, where the back plane meets the face
  // below the head, on the face and the back plane up to that corner.
  real x_top = c.head_x, y_top = c.head_y, x_back = body.x_e, y_back = body.y_e;
  if (back_plane_meets_face(pass.x_a, pass.y_a, x_b, y_b, body.x_e, body.y_e, x_top, y_top)) {
    x_back = x_top;
    y_back = y_top;
  }
  real y_u = 0.0f;
  water_pressure_along_line(x_top, y_top, pass.x_a, pass.y_a, x_b, y_b, x_back, y_back, y_u, body.water);
  if (failed()) return BodyOutcome::end_search;
  lower_plane_row_forces(pass.stage, pass.x_a, pass.y_a, x_b, y_b, start_row, entry_count(), alpha, polygon_trial_rows);
  // Forces and marks are kept as a pair, because the evaluation of each wedge changes the shared
  // ones and has to start again from these.
  body.lower_rows = polygon_trial_rows;
  body.lower_marks = row_forces_current;
  return BodyOutcome::evaluate;
}

// Packs one trial into a record. The row forces and marks come from the shared trial state, not
// from the arguments, so this must be called after the row forces of the trial are final. The
// earth pressure entries stay 0 until the caller fills them.
PolygonRecord trial_record(const TrialValues& v, int32 start_row) {
  PolygonRecord trial{};
  StageRecord& q = trial.values;
  q[sq_design_resistance] = v.r_d;
  q[sq_unit_value] = 1.0f;
  q[sq_required_force] = v.a_d;
  q[sq_required_permanent] = v.a_dg;
  q[sq_characteristic_sum] = v.f_k;
  q[sq_total_force] = v.total;
  q[sq_total_permanent] = v.total_permanent;
  q[sq_foot_x] = v.x_a;
  q[sq_foot_y] = v.y_a;
  q[sq_kink_x] = v.x_b;
  q[sq_kink_y] = v.y_b;
  q[sq_exit_x] = v.x_e;
  q[sq_exit_y] = v.y_e;
  q[sq_wedge_end_x] = v.x_t;
  q[sq_wedge_end_y] = v.y_t;
  q[sq_mean_row_angle] = v.theta_m;
  q[sq_facing_weight] = v.facing;
  q[sq_body_weight] = v.w;
  q[sq_body_permanent_load] = v.g;
  q[sq_body_variable_load] = v.q;
  q[sq_body_water] = v.u;
  q[sq_cohesion_ab] = v.c_ab;
  q[sq_mobilised_ab] = v.y_ab;
  q[sq_friction_ab] = v.phi_ab;
  q[sq_reaction_ab] = v.n_ab;
  q[sq_reaction_ab_design] = v.n_ab_design;
  trial.start_row = start_row;
  trial.rows.anchorage = polygon_trial_rows.anchorage;
  trial.rows.force = polygon_trial_rows.force;
  for (int32 r = 1; r <= task::max_all_rows; ++r) trial.rows.marks[r] = row_forces_current.values[r] == 1.0f ? 1 : 0;
  return trial;
}

void draw_trial_line(const SearchPass& pass, real x1, real y1, real x2, real y2) {
  graphics::plot_move_to(x1, y1);
  graphics::plot_line_to(x2, y2, pass.trial_colour);
}

// Ends a pass and returns true if the lengths were changed and the rows must be searched again. On
// false the result has been stored and drawn, except when a row ended beyond the ground.
bool finish_search_pass(SearchPass& pass) {
  // Covers a pass in which no trial governed because the last one evaluated needed a clearly
  // negative force: the body stands by itself, and the minimum would otherwise stay at its very
  // large starting value.
  if (pass.safety_min > no_force_needed && pass.evaluated && pass.last_required < no_force_limit) {
    pass.safety_min = no_force_needed;
  }
  const task::SlipSurfaceOptions& o = task::slip_surface_options;
  // The iteration starts just for a factor at or below the required one. Once begun it goes on
  // above it too, since shortening the rows again needs those passes.
  if (o.optimise_lengths == toggle_on && (pass.safety_min <= o.required_safety || pass.iteration != 0)) {
    int32 result = iteration_stop;
    step_nail_length_iteration(pass.stage, pass.safety_min, pass.iteration, result);
    // The list is updated before the result is looked at, so it also matches the table when the
    // iteration stops.
    if (!take_section_lengths()) return false;
    if (result == iteration_again) return true;
    if (result == iteration_failed) {
      core::report_message(message_length_iteration_failed);
      // After a failed iteration the list goes back to the entered lengths, so the row lengths
      // stored below are those and not the last ones tried.
      give_entered_lengths();
    }
  }
  store_polygon_result(pass.stage, pass.safety_min, polygon_search_state.stored_marker, pass.best);
  draw_polygonal_slip_result(pass.stage, 1);
  gino::flush_graphics();
  if (pass.handle > 0) graphics::end_output_graphic(core::program_state.pause_after_graphics, pass.handle);
  return false;
}

// ---- one sliding body --------------------------------------------------------------------

namespace {

// Why the trial factors of a kink point gave no trial.
enum class WedgeRejection { plane_steeper, wedge_outside };

// A given surface that the wedge rules left without a trial is named in the run's messages:
// the search stores no result for it, and the report only says that there is none.
void report_given_surface_rejected(int32 stage, WedgeRejection why) {
  if (why == WedgeRejection::plane_steeper) {
    core::report_message_with_int(message_given_plane_steeper, stage);
  } else {
    core::report_message_with_int(message_given_wedge_outside, stage);
  }
}

// One kink point of the one-body search; end_search on an abort or an error.
KinkStep evaluate_one_body_kink(SearchPass& pass, real x_b, real y_b, real alpha, int32 start_row) {
  const int32 stage = pass.stage;
  PolygonTrialRows& rows = polygon_trial_rows;
  FrontBody body{};
  // A back plane with an inclination of 0 or more is replaced by a vertical one; just a negative
  // inclination is followed to the ground.
  const int32 exit_mode = task::current_wall_section.body_back_inclination >= 0.0f ? 1 : 2;
  const BodyOutcome outcome = front_body(pass, x_b, y_b, alpha, start_row, exit_mode, body);
  if (outcome == BodyOutcome::end_search) return KinkStep::end_search;
  if (outcome == BodyOutcome::skip) return KinkStep::go_on;
  const real x_e = body.x_e, y_e = body.y_e;
  bool any_trial = false;
  // Stands unless a wedge turns out flatter than the lower plane; it thus also covers factors that
  // gave no earth pressure at all.
  WedgeRejection rejection = WedgeRejection::wedge_outside;

  for (int32 i = 0; i < factor_count; ++i) {
    // Computed from the index rather than summed up, so rounding does not build up: index 5 gives
    // 0.75 + 5 * 0.05 = 1.0.
    const real factor = first_factor + factor_step * static_cast<real>(i);
    real x_t = 0.0f, y_t = 0.0f;
    BodyForce earth_g{}, earth_q{};
    earth_pressure_on_body(pass.handle, 0, x_b, y_b, x_e, y_e, factor, x_t, y_t, earth_g, earth_q);
    if (failed()) return KinkStep::end_search;
    if (earth_g.magnitude == 0.0f) continue;
    // Angle of the wedge plane above the horizontal in radians, from the kink point to the wedge
    // end.
    const real gamma_t = std::atan2(y_t - y_b, x_t - x_b);
    if (gamma_t < core::pi / 180.0f * flattest_wedge) break;
    if (gamma_t > core::pi / 180.0f * steepest_wedge) continue;
    // The wedge plane has to be at least as steep as the lower plane. The reason is kept for the
    // message on a given surface.
    if (gamma_t < alpha) {
      rejection = WedgeRejection::plane_steeper;
      break;
    }
    any_trial = true;
    if (y_e > y_b) {
      draw_trial_line(pass, pass.x_a, pass.y_a, x_b, y_b);
      draw_trial_line(pass, x_b, y_b, x_e, y_e);
      draw_trial_line(pass, x_t, y_t, x_b, y_b);
      gino::flush_graphics();
    }
    // Each factor starts from the forces and marks of the lower plane. Without this copy, the
    // values left by the wedge of the factor before would enter the next trial.
    rows = body.lower_rows;
    row_forces_current = body.lower_marks;
    nail_forces_along_slip_line(stage, x_b, y_b, x_t, y_t, start_row, gamma_t, rows);
    real r_d = 0.0f, f_k = 0.0f, theta_m = 0.0f;
    select_polygon_factors(stage, rows, r_d, f_k, theta_m);
    OneBodyLoads loads{};
    loads.weight = body.weight;
    loads.permanent_load = body.permanent_load;
    loads.variable_load = body.variable_load;
    loads.water = body.water;
    loads.cohesion = body.c_ab;
    loads.friction = body.phi_ab;
    loads.alpha = alpha;
    // The inclination is measured from the vertical, hence sine for the horizontal part: 100 kN at
    // 60 degrees gives 86.6 kN horizontally and 50 kN vertically.
    loads.earth_h_permanent = earth_g.magnitude * std::sin(earth_g.inclination);
    loads.earth_v_permanent = earth_g.magnitude * std::cos(earth_g.inclination);
    if (earth_q.magnitude != 0.0f) {
      loads.earth_h_variable = earth_q.magnitude * std::sin(earth_q.inclination);
      loads.earth_v_variable = earth_q.magnitude * std::cos(earth_q.inclination);
    }
    OneBodyResult eq{};
    one_body_equilibrium(stage, theta_m, loads, eq);
    // Set before the test for a negative force, because finish_search_pass needs to see the very
    // force that ends this loop.
    pass.evaluated = true;
    pass.last_required = eq.required;
    // A force of -0.2 kN ends the loop without a trial. One between -0.05 and 0 goes on and gets
    // the factor for no force needed.
    if (eq.required < negative_force_limit) break;
    if (abort_requested(pass.handle)) return KinkStep::end_search;
    const real safety = trial_safety(r_d, eq.required);

    const TrialValues values{r_d,
                             eq.required,
                             eq.required_permanent,
                             f_k,
                             eq.total,
                             eq.total_permanent,
                             pass.x_a,
                             pass.y_a,
                             x_b,
                             y_b,
                             x_e,
                             y_e,
                             x_t,
                             y_t,
                             theta_m,
                             body.facing,
                             body.weight,
                             body.permanent_load,
                             body.variable_load,
                             body.water,
                             body.c_ab,
                             eq.mobilised_cohesion,
                             body.phi_ab,
                             eq.reaction,
                             eq.reaction_design};
    // The forces are final at this point. The earth pressure parts are added afterwards, because
    // trial_record does not take them.
    PolygonRecord trial = trial_record(values, start_row);
    StageRecord& q = trial.values;
    q[sq_earth_h_permanent] = loads.earth_h_permanent;
    q[sq_earth_v_permanent] = loads.earth_v_permanent;
    q[sq_earth_h_variable] = loads.earth_h_variable;
    q[sq_earth_v_variable] = loads.earth_v_variable;
    take_if_governing(pass, safety, trial);
  }
  // In a search over many kink points one without a trial is ordinary and stays silent. A body
  // that front_body skipped has already returned and does not get here.
  if (!any_trial && task::slip_surface_options.slip_surface_mode == 2) report_given_surface_rejected(stage, rejection);
  return KinkStep::go_on;
}

}  // namespace

// The shared search runs over the rows and calls the evaluation above for the kink points; false
// selects one sliding body, which turns on the row test against the wall type.
void search_slip_one_body(int32 start_button, int32 stage) {
  run_polygon_search(start_button, stage, false, evaluate_one_body_kink);
}

}  // namespace calc
