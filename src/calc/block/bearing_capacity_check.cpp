// Bearing capacity, sliding and overturning of the block base for the bearing methods 1
// to 8: the preparation of the two base resultants, the verification cases with their
// four phases of the footing model, the storing rules per method and the restore.
#include <algorithm>
#include <cmath>

#include "calc/block/bearing_check_call.h"
#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/factors/partial_factors.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/levels.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "graphics/graphics.h"
#include "kit/gino_graphics.h"
#include "task/task_data.h"

namespace calc {

namespace {

// Prepares loads, unit weights and corner levels in shared work data, turns each load case into
// check resultants, tests them against the base edges, and lets up to four footing phases yield
// ratios that the method's rules sort into result records. Control starts in
// check_bearing_capacity, which hands a BearingCall with the entered values from
// prepare_bearing_check to finish_bearing_check. The preparation changes task data and block
// globals in place, so each way out has to pass through the finish. Case 1 reads the totals left
// by the preparation and a permanent case overwrites them, so the case order matters.
constexpr int32 factor_kind_bearing = 2;
constexpr int32 factor_group_working = 1;
constexpr int32 phase_count = 4;
constexpr int32 phase_ran = 0;
constexpr int32 phase_failed = 1;
constexpr int32 phase_skipped = -1;
constexpr int32 picture_colour = 14;
// A corner on or above the ground is moved this far below it (m).
constexpr real below_ground_offset = 0.001f;
// Less embedment than this in front of the base skips phase 4 (m).
constexpr real least_embedment = 0.001f;

// Positive status values count as errors; a warning such as the -1 that run_phases sets does not
// stop the work.
bool failed() { return core::program_state.run_status > 0; }
int32 method() { return task::option_switches[task::switch_bearing_method]; }
bool switch_on(int32 s) { return task::option_switches[s] == task::toggle_on; }
bool bearing_on() { return switch_on(task::switch_bearing_check); }
// False whenever the bearing check is on, even with sliding or overturning also on, because the
// phases then have to run.
bool sliding_or_overturning_only() {
  return !bearing_on() && (switch_on(task::switch_sliding_check) || switch_on(task::switch_overturning_check));
}

// The factor class of set_partial_safety_factors for a method.
int32 factor_class_of(int32 m) {
  if (m <= task::bearing_global_pregl) return 0;
  if (m == task::bearing_partial_on_b_4435) return 1;
  if (m == task::bearing_ec7_a_on_b_4435) return 3;
  if (m == task::bearing_ec7_d_din_1054) return 4;
  return 2;  // methods 5 and 6
}

bool is_method_5_or_6(int32 m) { return m == 5 || m == 6; }

// The resultant comes back with some point on its line of action, so a caller that needs its place
// on the base must go on to base_point_of.
void combine(const BaseForce& a, const BaseForce& b, BaseForce& r) {
  combine_two_forces(a.x, a.y, a.h, a.v, b.x, b.y, b.h, b.v, resultant_any_point, r.x, r.y, r.h, r.v);
}

// The point where the line of action of f meets the base (its own x when it is vertical).
real base_point_of(const BaseForce& f) {
  // A vertical force has the same x at every level, and the slope v / h below would divide by
  // zero.
  if (f.h == 0.0f) return f.x;
  const BlockBasePoints& b = block_base_points;
  real xs = f.x, ys = f.y;
  int32 flag = 0;
  intersect_line_segment(f.x, f.y, f.v / f.h, b.base_x1, b.base_y1, b.base_x2, b.base_y2, xs, ys, flag);
  return xs;
}

// Resets the work data as a whole and puts back the fields that must outlast the reset. A new
// field that has to survive from call to call must be saved here too, or it falls back to its
// default.
void clear_check_fields() {
  BlockCheckWork& w = block_check_work;
  const auto corners = w.saved_base_corners;
  const int32 method_copy = w.method_copy;
  const int32 stop_flag = w.eccentricity_stop_flag;
  const auto onorm = w.onorm_table;
  w = BlockCheckWork{};
  w.saved_base_corners = corners;
  w.method_copy = method_copy;
  w.eccentricity_stop_flag = stop_flag;
  w.onorm_table = onorm;
  // No failure body of this check has an exit point yet: none to keep, and a reach left
  // of every zone start, wherever the task lies.
  w.failure_extent[2] = core::undefined_value;
}

// A corner level with the ground counts as not below it: with ground at 2.0, a corner at 2.0 goes
// to 1.999 and one at 1.5 stays. A nonzero flag from ground_level_at leaves the corner as it is.
void move_below_ground(real x, real& y) {
  real level = y;
  int32 flag = 0;
  ground_level_at(x, level, flag);
  if (flag == 0 && !(y < level)) y = level - below_ground_offset;
}

// The record a case stores when it is not satisfied as a whole.
int32 case_record() { return block_check_work.case_index == 2 ? record_permanent_loads : record_all_loads; }

// What one case keeps while its phases run.
struct CaseTrackers {
  // check_bearing_capacity keeps one set of trackers for all its cases, so under method 5 the
  // ratios of case 1 still bound what case 2 may store.
  real best_ratio = core::big_value;
  real best_later_ratio = core::big_value;
  real largest_eccentricity = core::undefined_value;
};

// Stores the phase's result by the rules of the method; returns the record number that
// the caption of the phase shows (0 when nothing was stored).
int32 store_phase_result(int32 m, int32 phase, CaseTrackers& t, bool& first_all, bool& first_permanent) {
  BlockCheckWork& w = block_check_work;
  const real r = w.check_ratio;
  const int32 c = w.case_index;
  auto& rec = block_check_results.records;
  int32 shown = 0;
  auto store = [&](int32 record) {
    store_case_result(record);
    shown = record;
  };
  // Phase 3 gives the main record of each case. In case 1, phase 4 is kept beside it when it is
  // less favourable: ratios of 1.50 and then 1.42 fill both records, 1.50 and then 1.60 just the
  // first.
  if (m <= task::bearing_global_pregl) {
    if (c == 1 && phase == 3) {
      store(record_all_loads);
      t.best_ratio = r;
    } else if (c == 1 && phase == 4 && r < t.best_ratio) {
      store(record_later_phase);
    } else if (c == 2 && phase == 3) {
      store(record_permanent_loads);
    }
  } else if (m == task::bearing_partial_on_b_4435 || m == task::bearing_ec7_a_on_b_4435 ||
             m == task::bearing_ec7_d_din_1054) {
    // The flag tells whether phase 1 has already filled the main record of this case. If phase 1
    // was skipped or failed, phase 3 fills it instead.
    bool& first = (c == 1) ? first_all : first_permanent;
    if (phase == 1 || phase == 3) {
      // A later phase below the first record's result is record 2 (case 1).
      const bool later_below = c == 1 && phase == 3 && first && r < t.best_ratio;
      if (!first) store(c == 1 ? record_all_loads : record_permanent_loads);
      // For example, 1.5 in phase 1 goes to the all-loads record; 1.2 in phase 3 then goes to the
      // later-phase record and becomes the bound that phase 4 has to undercut.
      if (later_below) store(record_later_phase);
      if (c == 1) t.best_ratio = r;
      if (phase == 1) first = true;
    } else if (c == 1 && phase == 4 && r < t.best_ratio) {
      store(record_later_phase);
      t.best_ratio = r;
    }
  } else if (m == 5) {
    // The lowest phase 3 ratio over the cases governs. With 1.4 in case 1 and 1.2 in case 2, the
    // all-loads record is overwritten and its governing case becomes 2; the later-phase bound
    // drops to 1.2 as well.
    if (c <= 3 && phase == 3 && r < t.best_ratio) {
      store(record_all_loads);
      rec[record_all_loads].governing_case = c;
      t.best_ratio = r;
      t.best_later_ratio = r;
    } else if (c <= 3 && phase == 4 && r < t.best_later_ratio) {
      store(record_later_phase);
      t.best_later_ratio = r;
    }
    if (c == 2 && phase == 3) store(record_permanent_loads);
  } else {  // method 6
    // Phase 3 is stored as the main result just when phase 1 stored none. That store also resets
    // both bounds, so phases 2 and 4 are measured against the main result of their own case.
    bool& first = (c == 1) ? first_all : first_permanent;
    if ((phase == 1 || phase == 3) && !first) {
      store(c == 1 ? record_all_loads : record_permanent_loads);
      shown = record_all_loads;
      rec[record_all_loads].governing_case = c;
      t.best_ratio = r;
      t.best_later_ratio = r;
      if (phase == 1) first = true;
    } else if ((phase == 2 || phase == 4) && r < t.best_later_ratio) {
      store(record_later_phase);
      t.best_later_ratio = r;
    }
  }
  return shown;
}

void report_failed_phase(int32 phase) {
  switch (phase) {
    case 1:
      core::report_message(message_phase_1_failed);
      break;
    case 2:
      core::report_message(message_phase_2_failed);
      break;
    case 3:
      core::report_message(message_phase_3_failed);
      break;
    default:
      core::report_message(message_phase_4_failed);
      break;
  }
}

// The four phases of one verification case; false when the call ends at once.
bool run_phases(int32 m, int32 picture_flag, CaseTrackers& t) {
  BlockCheckWork& w = block_check_work;
  auto& rec = block_check_results.records;
  auto& status = core::program_state.run_status;
  CheckSurfaceLine line{};
  core::fixed_array<int32, 1, phase_count, "phase_status"> phase_status{};
  // Failed phases set the status back to 0, so the value from before the loop is kept to bring
  // earlier warnings back at the end.
  const int32 status_before = status;
  // Phase 1 may set this flag through layering_below_base, phase 2 depends on it, and phase 3
  // clears it again; the phases must therefore run in this order.
  w.surface_break_flag = 0;
  bool first_all = false, first_permanent = false;
  rec[record_eccentricity].governing_ratio = 0.0f;
  for (int32 phase = 1; phase <= phase_count; ++phase) {
    w.phase_index = phase;
    phase_status[phase] = phase_ran;
    draw_bearing_picture(0.0f);
    gino::flush_graphics();
    footing_surface_line(line);
    // An error here ends the whole call rather than one phase, since the later steps need the
    // footing line.
    if (failed()) return false;

    bool go_on = true;
    if (phase == 1) {
      go_on = false;
      if (m == 4 || m == 6 || m == 7 || m == 8) {
        layering_below_base(line);
        go_on = w.surface_break_flag == 1 && !failed();
      }
    } else if (phase == 2) {
      // Repeats the phase 1 situation with level ground, which is why it needs the break found
      // there and zeroes the slope and break value first.
      go_on = m == 6 && w.surface_break_flag == 1;
      if (go_on) {
        w.ground_slope = 0.0f;
        w.surface_break_value = 0.0f;
      }
    } else {
      w.surface_break_flag = 0;
      if (phase == 4 && w.front_ground_level - w.eff_left_y < least_embedment) go_on = false;
    }
    if (!go_on) {
      phase_status[phase] = phase_skipped;
      // When the bearing check is off, an error met while deciding on the phase is dropped. When
      // it is on, the error stays in the status for the test after the next footing line.
      if (status == 1 && !bearing_on()) status = 0;
      continue;
    }

    int32 shown = 0;
    layering_below_base_by_phase(line);
    // Each step builds on the one before, so the first error skips the rest of the chain and
    // nothing is stored for the phase.
    if (!failed()) build_block_failure_body();
    if (!failed()) bearing_capacity_factors();
    if (!failed()) bearing_resistance();
    if (!failed()) {
      store_bearing_surface_line();
      shown = store_phase_result(m, phase, t, first_all, first_permanent);
      // Tracked apart from the ratio, because the phase with the largest eccentricity need not be
      // the one with the lowest ratio.
      if (w.case_index == 1 && w.eccentricity > t.largest_eccentricity) {
        store_bearing_case_result(record_eccentricity);
        t.largest_eccentricity = w.eccentricity;
      }
      // A phase that no rule stored still needs a record for its picture and caption to read.
      if (shown == 0) store_bearing_case_result(record_current_phase);
      draw_evaluation_picture(shown == 0 ? record_current_phase : shown, 0, picture_flag);
    }
    if (failed()) {
      phase_status[phase] = phase_failed;
      // The failure is remembered in phase_status; clearing the status lets the next phase run.
      status = 0;
    }
    // When a step above failed before the first store, this call still stores the phase's surface
    // line.
    store_bearing_surface_line();
  }
  // Messages wait until the loop is over, and the final status is set after them.
  bool any_ran = false, any_failed = false;
  for (int32 phase = 1; phase <= phase_count; ++phase) {
    if (phase_status[phase] == phase_failed) {
      report_failed_phase(phase);
      any_failed = true;
    }
    if (phase_status[phase] == phase_ran) any_ran = true;
  }
  // The case fails only when no phase ran without error; otherwise a failed phase is a
  // warning, and earlier warnings stay in the status.
  if (!any_ran) {
    status = core::raised_status(status, 1);
  } else {
    status = core::raised_status(status_before, any_failed ? -1 : 0);
  }
  return true;
}

}  // namespace

// Reads the current corners, so between the preparation and the finish it gives levels on the
// lowered base, not on the entered one.
real base_level_at(real x) {
  const BlockBasePoints& b = block_base_points;
  return core::interpolate_linear(b.base_y1, b.base_y2, b.base_x1, b.base_x2, x);
}

// Turns the force by the base angle: delta is its angle from the vertical. With h = 30, v = 40 and
// alpha = 0.1, r is 50 and delta 0.6435, giving t = 25.9 and n = 42.8; with alpha = 0 they are 30
// and 40.
void base_components(const BaseForce& f, real alpha, real& t, real& n) {
  const real r = std::sqrt(f.h * f.h + f.v * f.v);
  if (r == 0.0f) {
    t = n = 0.0f;
    return;
  }
  const real delta = std::atan2(f.h, f.v);
  t = r * std::sin(delta - alpha);
  n = r * std::cos(delta - alpha);
}

void store_unsatisfied_case(int32 record, UnsatisfiedBy reason) {
  BlockCheckWork& w = block_check_work;
  auto& rec = block_check_results.records;
  const BlockBasePoints& b = block_base_points;
  w.check_ratio = 0.0f;
  w.resistance = 0.0f;
  w.design_resistance = 0.0f;
  w.resistance_pressure = 0.0f;
  w.sliding_values[sv_eccentricity_class] = 3.0f;
  // Negative behind the middle: for a base from x = 0 to 3 and a resultant at 2.6 it is 1.5 - 2.6
  // = -1.1. char_check must be set before this call.
  w.eccentricity = (b.base_x1 + b.base_x2) / 2.0f - w.char_check.x;
  // A ratio of 0 lies below every governing ratio, as a class-1 result would.
  if (rec[record_all_loads].valid_flag != 1 && rec[record_class_2_behind].valid_flag != 1)
    rec[record_all_loads].valid_flag = 1;
  store_bearing_case_result(record);
  // Set after the store so that these values hold whatever the call above wrote.
  rec[record].valid_flag = 1;
  rec[record].governing_ratio = 0.0f;
  rec[record].eccentricity_class = 3.0f;
  if (reason == UnsatisfiedBy::outside_base)
    core::report_message(message_resultant_outside_base);
  else
    core::report_message(message_resultant_beyond_third);
}

void store_case_result(int32 record) {
  const BlockCheckWork& w = block_check_work;
  const BlockBasePoints& b = block_base_points;
  const real middle = (b.base_x1 + b.base_x2) / 2.0f;
  // The class alone does not tell the side, so the position is tested too; a class 3 resultant in
  // front of the middle is stored in the normal way. The current-phase and eccentricity records
  // are exempt.
  const bool behind_third = w.sliding_values[sv_eccentricity_class] >= 3.0f && w.design_check.x > middle;
  if (behind_third && record != record_current_phase && record != record_eccentricity) {
    store_unsatisfied_case(record, UnsatisfiedBy::beyond_third);
    return;
  }
  store_bearing_case_result(record);
}

void draw_evaluation_picture(int32 record, int32 caption_mode, int32 picture_flag) {
  failure_body_depth();
  int32& variable_loads = task::slip_surface_options.variable_loads;
  const int32 kept = variable_loads;
  // The permanent case is drawn without variable loads. The option belongs to the task, so it is
  // put back right after the one drawing call that needs it.
  if (block_check_work.case_index == 2) variable_loads = task::toggle_off;
  draw_bearing_picture(0.0f);
  variable_loads = kept;
  draw_bearing_surface_line(picture_colour, picture_colour);
  draw_bearing_failure_line(picture_colour);
  draw_bearing_closing_line(picture_colour);
  draw_bearing_captions(record, caption_mode);
  gino::flush_graphics();
  graphics::end_output_graphic(core::program_state.pause_after_graphics, picture_flag);
}

bool prepare_bearing_check(BearingCall& call, int32 factor_class, bool extra_case) {
  BlockCheckWork& w = block_check_work;
  BlockBasePoints& b = block_base_points;
  BlockBaseResultants& res = block_base_resultants;
  auto& rec = block_check_results.records;
  clear_check_fields();
  // Must be copied before the corners are moved below, or the finish would restore the lowered
  // base.
  call.entered_base = b;
  if (rec[record_all_loads].valid_flag == 1) {
    // Ratios left by an earlier check would otherwise compete with the new ones; big_value lets
    // any ordinary new ratio take their place.
    for (int32 r = 1; r <= block_result_records; ++r) {
      rec[r].governing_ratio = core::big_value;
      rec[r].sliding_resistance = 0.0f;
    }
  }
  move_below_ground(b.base_x1, b.base_y1);
  move_below_ground(b.base_x2, b.base_y2);
  w.saved_base_corners[1] = b.base_x1;
  w.saved_base_corners[2] = b.base_y1;
  w.saved_base_corners[3] = b.base_x2;
  w.saved_base_corners[4] = b.base_y2;
  // The work copy takes the partial factors later on, while permanent_resultant keeps its
  // characteristic h and v.
  res.permanent_resultant_work = res.permanent_resultant;
  const task::LayerLines& lines = task::layer_lines;
  w.saved_surface_count = std::min(lines.point_count[0], surface_line_points);
  for (int32 p = 1; p <= w.saved_surface_count; ++p) {
    w.saved_surface_x[p] = lines.line_x[0][p];
    w.saved_surface_y[p] = lines.line_y[0][p];
  }
  call.variable_entered = res.variable_resultant;

  set_partial_safety_factors(factor_kind_bearing, factor_group_working, factor_class,
                             task::load_case_selections.bearing_situation, 0);
  const ActivePartialFactors& f = active_partial_factors;
  task::SoilLayerTable& soil = task::soil_layer_table;
  for (int32 l = 1; l <= soil.layer_count; ++l) {
    // The entered weights are saved rather than multiplied back later, so the restore is exact.
    // With a resistance factor of 2, a weight of 20 becomes 10 for the duration of the call.
    call.gamma[l] = soil.layer_parameters[l][1];
    call.gamma_buoyant[l] = soil.layer_parameters[l][2];
    soil.layer_parameters[l][1] /= f.active_bearing_resistance_factor;
    soil.layer_parameters[l][2] /= f.active_bearing_resistance_factor;
  }
  call.weights_divided = true;
  set_bearing_constants();
  layer_boundary_slopes();
  water_line_slopes();
  nail_line_coefficients();
  w.base_inclination = std::atan((b.base_y1 - b.base_y2) / (b.base_x2 - b.base_x1));

  call.variable_present = res.variable_resultant.h != 0.0f || res.variable_resultant.v != 0.0f;
  // One case for all loads, one for the permanent loads when a variable part exists, and one extra
  // for methods 5 and 6: these give 3 with a variable part and 2 without.
  w.case_count = 1 + (call.variable_present ? 1 : 0) + (extra_case ? 1 : 0);

  call.permanent_char = res.permanent_resultant;
  call.variable_char = res.variable_resultant;
  const real load = f.active_bearing_action_factor;
  // Both factors multiply: with 1.0 and 1.35, a characteristic v of 100 becomes 135.
  res.permanent_resultant_work.h *= load * f.active_bearing_gamma_g;
  res.permanent_resultant_work.v *= load * f.active_bearing_gamma_g;
  res.variable_resultant.h *= load * f.active_bearing_gamma_q;
  res.variable_resultant.v *= load * f.active_bearing_gamma_q;

  // The points of action are put on the base line before combining, because the lever arms of the
  // horizontal parts depend on their levels.
  res.permanent_resultant.y = base_level_at(res.permanent_resultant.x);
  call.permanent_char.y = res.permanent_resultant.y;
  if (res.variable_resultant.v != 0.0f) call.variable_char.y = base_level_at(call.variable_char.x);

  BaseForce combined{};
  combine(call.permanent_char, call.variable_char, combined);
  const real x_char = base_point_of(combined);
  w.char_total = {x_char, base_level_at(x_char), combined.h, combined.v};

  res.permanent_resultant_work.y = base_level_at(res.permanent_resultant_work.x);
  res.variable_resultant.y = base_level_at(res.variable_resultant.x);
  combine(res.permanent_resultant_work, res.variable_resultant, combined);
  // The design resultant is placed at the characteristic x; the different factors for permanent
  // and variable loads change its size and direction but not its point on the base.
  w.design_total = {x_char, base_level_at(x_char), combined.h, combined.v};
  base_components(w.char_total, w.base_inclination, w.char_total_t, w.char_total_n);
  base_components(w.design_total, w.base_inclination, w.design_total_t, w.design_total_n);

  // Far behind the middle of the base no case is evaluated: the check is not satisfied.
  if (x_char > (b.base_x1 + b.base_x2) / 2.0f + (b.base_x2 - b.base_x1) / 3.0f) {
    // For a base from x = 0 to 3 the limit is 1.5 + 1.0 = 2.5. The stop flag is set outside batch
    // runs and survives clear_check_fields.
    if (core::program_state.batch_run == 0) w.eccentricity_stop_flag = 1;
    w.case_index = 1;
    w.load_kind = 1;
    // The case loop has not started yet, so the check resultants that the store reads are filled
    // by hand here.
    w.char_check = w.char_total;
    w.design_check = w.design_total;
    store_unsatisfied_case(record_all_loads, UnsatisfiedBy::beyond_third);
    return false;
  }
  return true;
}

// For all loads the totals from the preparation are still in place and just the level is renewed.
// The permanent branch replaces both totals and their components, so no all-loads case may follow
// it.
void set_case_loads(const BearingCall& call, bool permanent_only) {
  BlockCheckWork& w = block_check_work;
  if (!permanent_only) {
    w.load_kind = 1;
    w.char_total.y = base_level_at(w.char_total.x);
    return;
  }
  const BaseForce& work = block_base_resultants.permanent_resultant_work;
  w.load_kind = 3;
  const real x = call.permanent_char.x;
  w.char_total = {x, base_level_at(x), call.permanent_char.h, call.permanent_char.v};
  w.design_total = {x, base_level_at(x), work.h, work.v};
  base_components(w.char_total, w.base_inclination, w.char_total_t, w.char_total_n);
  base_components(w.design_total, w.base_inclination, w.design_total_t, w.design_total_n);
}

bool resultant_outside_base() {
  BlockCheckWork& w = block_check_work;
  w.outside_flag = 0;
  // Compares with the lowered corners saved by the preparation. A resultant exactly on an edge
  // counts as inside; the flag is -1 behind the base and 1 in front.
  if (w.char_check.x > w.saved_base_corners[3]) {
    w.outside_flag = -1;
  } else if (w.char_check.x < w.saved_base_corners[1]) {
    w.outside_flag = 1;
  } else {
    return false;
  }
  store_unsatisfied_case(case_record(), UnsatisfiedBy::outside_base);
  return true;
}

void finish_bearing_check(const BearingCall& call) {
  BlockCheckWork& w = block_check_work;
  // Also needed after a refused preparation, since corners, weights and variable loads have been
  // changed by then.
  block_base_points = call.entered_base;
  task::LayerLines& lines = task::layer_lines;
  if (w.saved_surface_count > 0) {
    lines.point_count[0] = w.saved_surface_count;
    for (int32 p = 1; p <= w.saved_surface_count; ++p) {
      lines.line_x[0][p] = w.saved_surface_x[p];
      lines.line_y[0][p] = w.saved_surface_y[p];
    }
  }
  if (call.weights_divided) {
    task::SoilLayerTable& soil = task::soil_layer_table;
    for (int32 l = 1; l <= soil.layer_count; ++l) {
      soil.layer_parameters[l][1] = call.gamma[l];
      soil.layer_parameters[l][2] = call.gamma_buoyant[l];
    }
  }
  BaseForce& variable = block_base_resultants.variable_resultant;
  // Undoes the partial factors; without it a second check of the same block would apply them
  // twice.
  variable.h = call.variable_entered.h;
  variable.v = call.variable_entered.v;
}

void check_bearing_capacity(int32 picture_flag) {
  BlockCheckWork& w = block_check_work;
  const int32 m = method();
  BearingCall call;
  if (!prepare_bearing_check(call, factor_class_of(m), is_method_5_or_6(m))) {
    finish_bearing_check(call);
    return;
  }
  CaseTrackers t;
  for (int32 c = 1; c <= w.case_count; ++c) {
    w.case_index = c;
    // With a variable part, case 2 already covers the permanent loads, and case 3 would repeat it.
    if (c == 3 && is_method_5_or_6(m) && call.variable_present) continue;
    w.load_kind = 0;
    // Without a variable part, methods 5 and 6 take the permanent loads in case 2 of 2, and
    // bearing_ec7_d_din_1054 takes them in its single case 1. The record therefore cannot be told
    // from the case number alone.
    const bool permanent = c == 2 || ((is_method_5_or_6(m) || m == task::bearing_ec7_d_din_1054) && c == w.case_count);
    set_case_loads(call, permanent);
    base_force_components();
    const bool design_shown = is_method_5_or_6(m) || m == task::bearing_ec7_d_din_1054;
    const BaseForce& shown = design_shown ? w.design_check : w.char_check;
    w.shown_load[1] = shown.h;
    w.shown_load[2] = shown.v;
    // Ends the loop, not just this case; the results are still drawn and the inputs restored
    // below.
    if (resultant_outside_base()) break;
    draw_bearing_picture(0.0f);
    gino::flush_graphics();
    check_block_base();
    // No failure body is needed here, so the phases are left out and the record follows the load
    // kind, which also fits a single permanent case.
    if (sliding_or_overturning_only()) {
      bearing_resistance();
      store_case_result(w.load_kind == 3 ? record_permanent_loads : record_all_loads);
      continue;
    }
    if (!run_phases(m, picture_flag, t)) break;
  }
  if (bearing_on()) draw_bearing_case_results();
  finish_bearing_check(call);
}

}  // namespace calc
