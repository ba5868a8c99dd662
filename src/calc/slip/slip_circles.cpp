// The circle analysis of a construction stage or the final state: its parameters (safety
// definition, factors, the nails and anchors as loads), the evaluation of one trial circle,
// and the search over the grid of centres with its radius sweeps.
//
// Speed: the radius sweeps of the centre grid evaluate a group of trial circles at a time, the
// passes of its trials together, with or without nail loads and with up to eight loaded variable
// actions, each action's passes in the group too; a circle evaluated alone runs the passes of three
// or more loaded actions ahead together; the loaded actions looked for among those whose loads were
// written.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "calc/calc.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/facing/facing_results_data.h"
#include "calc/factors/partial_factors.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/levels.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/circle_passes.h"
#include "calc/slip/circle_units.h"
#include "calc/slip/polygonal_slip.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/unit_areas.h"
#include "core/user_action_hooks.h"
#include "core/worker_pool.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/unit_log.h"
#include "task/task_data.h"

namespace calc {

namespace {

using core::program_state;

bool stopped() { return program_state.run_status > 0; }

// One more call of the circle evaluation.
void count_call() {
  ++slip_circle_data.call_counter;
  if (core::in_unit()) count_unit_call();
}

// The factor code of the circle set for a safety definition.
// The arc ends and wedge points of the critical circle, evaluated with output, into the
// record of the governing slip surface.
void copy_critical_circle(int32 mode, int32 output) {
  const SlipCircleData& d = slip_circle_data;
  if (mode < 0 || output != output_critical || d.marker_flag != 1) return;
  SlipResultElement& e = slip_result_record.elements[1];
  e.arc_end_x[1] = d.arc_end_x[1];
  e.arc_end_x[2] = d.arc_end_x[2];
  if (d.passive_wedge_state == 2) {
    e.passive_wedge_state = 2;
    e.passive_wedge_count = std::clamp<int32>(d.passive_wedge_count, 0, last_slip_record_point);
    for (int32 i = 1; i <= e.passive_wedge_count; ++i) {
      e.passive_wedge_x[i] = d.passive_wedge_x[i];
      e.passive_wedge_y[i] = d.passive_wedge_y[i];
    }
  }
  if (d.active_wedge_state == 2) {
    e.active_wedge_state = 2;
    e.active_wedge_count = std::clamp<int32>(d.active_wedge_count, 0, last_slip_record_point);
    for (int32 i = 1; i <= e.active_wedge_count; ++i) {
      e.active_wedge_x[i] = d.active_wedge_x[i];
      e.active_wedge_y[i] = d.active_wedge_y[i];
    }
  }
}

int32 circle_factor_code(int32 definition) {
  switch (definition) {
    case 1:
      return 1;
    case 2:
      return 2;
    case 3:
      return 3;
    case 7:
      return 4;
    default:
      return 1;
  }
}

}  // namespace

int32 last_circle_outcome() { return slip_circle_data.last_outcome; }

void load_circle_factor_set() {
  task::LoadCaseSelections& l = task::load_case_selections;
  const int32 definition = task::slip_surface_options.safety_definition;
  const int32 code = circle_factor_code(definition);
  int32 situation = 0, consequence = 0;
  if (code == 2) situation = l.circle_step_load_case;
  if (code == 3) {
    situation = l.circle_step_situation;
    consequence = l.circle_step_class;
  }
  if (code == 4) {
    // The task's records are the main thread's: a unit on a worker has it set there (nothing
    // it reads under this definition reads it).
    if (core::in_unit()) {
      note_unit_situation_taken();
    } else {
      l.circle_step_load_case = l.circle_step_situation;
    }
    situation = l.circle_step_situation;
  }
  set_partial_safety_factors(factors_circle_step, factors_in_force, code, situation, consequence);
}

namespace {

// Calls f(r) for each action r up to `last` marked in the written actions, in their order.
template <typename F>
void for_each_written_action(const SlipCircleData& d, int32 last, F&& f) {
  for (int32 w = 0; w < written_action_words; ++w) {
    for (std::uint64_t bits = d.written_actions[w]; bits != 0; bits &= bits - 1) {
      const int32 r = w * 64 + __builtin_ctzll(bits) + 1;
      if (r > last) return;
      f(r);
    }
  }
}

}  // namespace

void init_slip_circle_arrays() {
  SlipCircleData& d = slip_circle_data;
  // Only what the previous circles wrote is cleared.
  const int32 n = std::clamp<int32>(std::max(d.slices_in_use, d.slice_count), 0, max_slices);
  for (SliceValues* column : {&d.slice_weight, &d.slice_base_water, &d.slice_surface_water, &d.slice_water_force,
                              &d.slice_point_load, &d.slice_load, &d.slice_load_moment, &d.slice_water_level[1]}) {
    std::fill_n(column->range(1, n), n, 0.0f);
  }
  const int32 actions = std::min<int32>(d.last_action_in_use, max_circle_actions);
  if (actions > 0) {
    // The loads of the actions written; those of the others are 0 already.
    auto* rows = d.action_slice_loads.range(1, n);
    for_each_written_action(d, actions, [&](int32 r) {
      for (int32 j = 0; j < n; ++j) rows[j][r] = 0.0f;
    });
    std::fill_n(d.action_flags.range(1, actions), actions, 0);
  }
  std::fill_n(d.written_actions, written_action_words, std::uint64_t{0});
  d.slices_in_use = 0;
  d.last_action_in_use = 0;
}

void copy_circle_page_factors(int32 stage) {
  const int state = stage > 0 ? task::stages_state : task::final_state;
  const task::CircleFactorSet& page = task::partial_factor_sets.circle_factor_set[state];
  task::CircleStepSet& step = task::partial_factor_sets.circle_step_set;
  step.circle_step_gamma_g = page.circle_gamma_g;
  step.circle_step_gamma_q = page.circle_gamma_q;
  step.circle_step_gamma_water = page.circle_gamma_water;
  step.circle_step_gamma_water2 = page.circle_gamma_water;
  step.circle_step_gamma_phi = page.circle_gamma_phi;
  step.circle_step_gamma_c = page.circle_gamma_c;
  step.circle_step_gamma_anchor = page.circle_gamma_anchor;
  step.circle_step_gamma_nail = page.circle_gamma_nail;
  task::LoadCaseSelections& l = task::load_case_selections;
  l.circle_step_load_case = l.circle_load_case[state];
  l.circle_step_situation = l.circle_situation[state];
  l.circle_step_class = l.circle_class[state];
  task::WallSectionTable& sections = task::wall_section_table;
  if (stage == 0) sections.current_section = sections.section_count;
}

real row_spacing(int32 entry) {
  const task::AllNailRows& rows = task::all_nail_rows;
  const task::WallSectionTable& sections = task::wall_section_table;
  if (entry < 1 || entry > rows.entry_count || entry > task::max_all_rows) {
    return task::current_wall_section.horizontal_spacing;
  }
  const int32 s = rows.entry_section[entry];
  if (s < 1 || s > sections.section_count || s > task::max_sections) return task::current_wall_section.horizontal_spacing;
  return sections.section_values[s][task::sv_horizontal_spacing];
}

void set_circle_parameters(int32 stage) {
  NailLoadArrays& loads = nail_load_arrays;
  if (stage == -1) {
    loads.nail_force_count = 0;
    return;
  }
  task::SlipSurfaceOptions& o = task::slip_surface_options;
  switch (o.safety_standard) {
    case 1:
      o.safety_definition = 1;
      break;
    case 2:
      o.safety_definition = 3;
      break;
    case 3:
      o.safety_definition = 2;
      break;
    case 4:
      o.safety_definition = 7;
      break;
    default:
      break;
  }
  copy_circle_page_factors(stage);
  task::WallSectionTable& sections = task::wall_section_table;

  SlipCircleData& d = slip_circle_data;
  const task::AllNailRows& rows = task::all_nail_rows;
  for (int32 e = 1; e <= rows.entry_count && e <= task::max_all_rows; ++e) {
    int32 active = 0;
    nail_row_active_in_stage(e, stage, active);
    if (active != 1) continue;
    if (loads.nail_force_count >= max_circle_loads) {
      core::report_message(message_too_many_circle_loads);
      core::raise_run_status(1);
      return;
    }
    const int32 m = ++loads.nail_force_count;
    const int32 s = rows.entry_section[e];
    const auto& v = sections.section_values[s];
    const real rise = v[task::sv_head_y] - v[task::sv_foot_y];
    const real omega = rise != 0.0f ? std::atan((v[task::sv_head_x] - v[task::sv_foot_x]) / rise) : 0.0f;
    const auto& row = rows.rows[e];
    const real a = omega + row[task::col_inclination] * core::pi / 180.0f;
    const real spacing = row_spacing(e);
    const real body = row[task::col_body_length];
    real h = 0.0f, vv = 0.0f;
    if (body > 0.0f) {
      real force = row[task::col_anchor_force];
      if (stage != 0 && row[task::col_prestress] != 0.0f) force = row[task::col_prestress];
      h = -force * std::cos(a) / spacing;
      vv = force * std::sin(a) / spacing;
      loads.nail_force_length[m] = row[task::col_length] + body;
      loads.nail_force_kind[m] = e;
      d.circle_force_type[m] = stage > 0 ? 1 : 2;
    } else {
      const real half = v[task::sv_wall_thickness] / std::cos(row[task::col_inclination] * core::pi / 180.0f) * 0.5f;
      const real per_metre = row[task::col_nail_force];
      h = -(row[task::col_length] - half) * per_metre * std::cos(a) / spacing;
      vv = (row[task::col_length] - half) * per_metre * std::sin(a) / spacing;
      loads.nail_force_length[m] = row[task::col_length];
      loads.nail_force_kind[m] = 0;
      d.circle_force_type[m] = 2;
    }
    loads.nail_force_x[m] = row[task::col_head_x];
    loads.nail_force_y[m] = row[task::col_head_x + 1];
    loads.nail_force_hv[1][m] = h;
    loads.nail_force_hv[2][m] = vv;
    d.circle_force_state[m] = 1;
    d.circle_force_entry[m] = e;
    d.circle_force_components[1][m] = h;
    d.circle_force_components[2][m] = vv;
  }
  layer_boundary_slopes();
  water_line_slopes();
  d.minimum_circle.safety = core::big_value;
  d.minimum_circle.found = 0;
  d.marker_flag = 1;
}

namespace {

// The evaluation of a trial circle up to its driving moment without variable actions; false
// when the evaluation ended before (no slip surface, a stop). `angles`: the base inclinations
// have been computed.
bool prepare_slip_circle(int32 stage, int32 mode, int32 output, int32 pass_on, bool& angles) {
  SlipCircleData& d = slip_circle_data;
  d.last_outcome = circle_no_trial;
  d.evaluation_failed = false;
  d.radius_step = task::slip_surface_options.slip_surface_mode == 2 ? task::recalculation_input.circle_radius : 0.25f;
  d.slice_count = 0;
  d.slice_width = 0.0f;
  for (int32 i = 1; i <= 4; ++i) d.end_water_forces[i] = 0.0f;
  d.arc_end_x[1] = d.arc_end_x[2] = 0.0f;
  d.passive_wedge_count = d.active_wedge_count = 0;
  // A circle without its end wedge keeps no level of an earlier circle's wedge.
  d.passive_wedge_level = d.active_wedge_level = 0.0f;
  d.circle_safety = 0.0f;
  d.passive_wedge_state = d.active_wedge_state = 0;
  d.drawn_arc_count = 0;
  for (int32 i = 1; i <= nail_load_arrays.nail_force_count; ++i) d.circle_row_anchored_length[i] = 0.0f;
  count_call();
  d.circle_stage_number = stage;
  draw_trial_circle_picture(stage, output);
  init_slip_circle_arrays();

  int32 count = 0;
  find_circle_ground_intersections(mode, 6, count);
  if (count != 2 && count != 4) {
    copy_critical_circle(mode, output);
    return false;
  }
  real left = 0.0f, right = 0.0f;
  int32 flag = 0;
  ground_level_at(d.arc_end_x[1], left, flag);
  ground_level_at(d.arc_end_x[2], right, flag);
  if (std::fabs(left - right) < 1e-4f) {
    copy_critical_circle(mode, output);
    return false;
  }

  // The end wedges, where chosen; the arc then runs between them.
  const int32 wedges = task::circle_search_input.arc_wedges;
  const int32 wedge_colour = program_state.sketch_state.drawing_colours[8];
  d.passive_wedge_force = 0.0f;
  if (wedges == 2 || wedges == 4) {
    build_passive_wedge();
    if (stopped()) return false;
    if (d.passive_wedge_state == 2) passive_wedge_earth_pressure(pass_on, wedge_colour);
    if (stopped()) return false;
  }
  d.active_wedge_force = 0.0f;
  if (wedges == 3 || wedges == 4) {
    build_active_wedge(pass_on, wedge_colour);
    if (stopped()) return false;
    if (d.active_wedge_state == 2) active_wedge_forces(wedge_colour);
    if (stopped()) return false;
  }
  if (!build_circle_slices(output, angles)) return false;
  circle_driving_moment(action_none);
  return true;
}

// The variable actions that load a slice of the circle, in their order.
struct LoadedActions {
  int32 count;
  int32 action[max_circle_actions];
};

// Finds the loaded actions: only an action whose loads were written can be loaded, and a
// load is there where its bits without the sign are not 0 (as where it is not 0.0f).
void find_loaded_actions(LoadedActions& loaded) {
  const SlipCircleData& d = slip_circle_data;
  const int32 actions = std::min<int32>(d.last_action_in_use, max_circle_actions);
  loaded.count = 0;
  if (actions <= 0) return;
  const int32 n = std::clamp<int32>(d.slice_count, 0, max_slices);
  const auto* rows = d.action_slice_loads.range(1, n);
  for_each_written_action(d, actions, [&](int32 r) {
    std::uint32_t any = 0;
    for (int32 j = 0; j < n; ++j) {
      std::uint32_t b = 0;
      std::memcpy(&b, &rows[j][r], sizeof b);
      any |= b;
    }
    if ((any & 0x7fffffffu) != 0) loaded.action[loaded.count++] = r;
  });
}

// The loads of variable action r on the slices of the circle (slice j at j - 1), and the record
// of its passes from the record without variable actions, as complete_slip_circle prepares
// them; returns the action's share of the driving moment as circle_driving_moment adds it.
real action_passes(const CirclePassRecord& none, int32 r, real* loads, CirclePassRecord& record) {
  const SlipCircleData& d = slip_circle_data;
  const real* radius = d.slice_base_radius.range(1, d.slice_count);
  const real* sine = d.slice_base_sin.range(1, d.slice_count);
  real share = 0.0f;
  for (int32 j = 1; j <= d.slice_count; ++j) {
    loads[j - 1] = d.action_slice_loads[j][r];
    share += loads[j - 1] * radius[j - 1] * sine[j - 1];
  }
  const real* joining[] = {loads};
  prepare_action_passes(none, joining, r <= 110 ? 1 : 0, none.driving_moment + share, record, false);
  return share;
}

// The passes of a circle's loaded actions run together ahead of their evaluations. Large:
// kept off the stack; every call writes what it reads.
struct PassesAhead {
  CirclePassRecord record[max_passes_ahead];
  CirclePassState state[max_passes_ahead];
  real loads[max_passes_ahead][max_slices];
};

// Runs the passes of the first loaded actions (up to max_passes_ahead) together, from the
// circle's record without variable actions, and keeps them: the evaluations of the actions
// one by one find them where they read the same. Two actions run as fast one after the other.
void run_passes_ahead(const CirclePassRecord& none, const LoadedActions& loaded) {
  PassesAhead& a = thread_scratch<PassesAhead>();
  const int32 count = std::min<int32>(loaded.count, max_passes_ahead);
  if (count < 3) return;
  const CirclePassRecord* records[max_passes_ahead];
  CirclePassState* states[max_passes_ahead];
  for (int32 i = 0; i < count; ++i) {
    action_passes(none, loaded.action[i], a.loads[i], a.record[i]);
    records[i] = &a.record[i];
    states[i] = &a.state[i];
  }
  run_circle_pass_group(records, states, count);
  for (int32 i = 0; i < count; ++i) remember_circle_passes(a.record[i], a.state[i]);
}

// The record without variable actions of the circle whose actions are evaluated, the loads
// of the action in hand (slice j at j - 1), and the slices of a circle that takes a slot of
// the stored slices. Large: kept off the stack; every call writes what it reads.
struct ActionEvaluations {
  CirclePassRecord none;
  real loads[max_slices];
  StoredCircleSlices slices;
};

// The slices of the circle in hand as the stored slices of the critical circle hold them, but
// for the stage code, the safety, the base inclinations and levels: slices 1..slice_count
// only, the others stay as they are.
void copy_circle_slices(StoredCircleSlices& c) {
  const SlipCircleData& d = slip_circle_data;
  c.radius = d.trial_radius;
  c.centre_x = d.trial_centre_x;
  c.centre_y = d.trial_centre_y;
  c.active_wedge_state = d.active_wedge_state;
  c.passive_wedge_state = d.passive_wedge_state;
  c.slice_count = d.slice_count;
  c.slice_width = d.slice_width;
  for (int32 i = 1; i <= 4; ++i) c.end_water_forces[i] = d.end_water_forces[i];
  c.active_wedge_force = d.active_wedge_force;
  c.active_wedge_level = d.active_wedge_level;
  c.passive_wedge_force = d.passive_wedge_force;
  c.passive_wedge_level = d.passive_wedge_level;
  const int32 n = d.slice_count;
  if (n < 1) return;
  const auto copy = [n](const SliceValues& from, StoredCircleSlices::Slices& to) {
    std::copy_n(from.range(1, n), n, to.range(1, n));
  };
  copy(d.slice_weight, c.weight);
  copy(d.slice_surface_water, c.surface_water);
  copy(d.slice_water_force, c.water_force);
  copy(d.slice_base_water, c.base_water);
  copy(d.slice_point_load, c.point_load);
  copy(d.slice_load, c.load);
  copy(d.slice_centre_x, c.centre_x_of_slice);
}

}  // namespace

void store_circle_slices(int32 stage, int32 slot, real safety, StoredCircleSlices& kept, const real* angles,
                         const real* base_cos, const real* marks) {
  if (core::in_unit()) return note_circle_slices(stage, slot, safety, kept, angles, base_cos, marks);
  StoredCircleSlices& c = critical_circle_slices.slots[slot];
  const int32 n = std::clamp<int32>(kept.slice_count, 0, max_stored_slices);
  using Column = StoredCircleSlices::Slices StoredCircleSlices::*;
  for (const Column column :
       {&StoredCircleSlices::weight, &StoredCircleSlices::surface_water, &StoredCircleSlices::water_force,
        &StoredCircleSlices::base_water, &StoredCircleSlices::base_angle, &StoredCircleSlices::point_load,
        &StoredCircleSlices::load, &StoredCircleSlices::base_level, &StoredCircleSlices::centre_x_of_slice}) {
    for (int32 j = n + 1; j <= max_stored_slices; ++j) (kept.*column)[j] = (c.*column)[j];
  }
  c = kept;
  c.stage_code = slot == stage_circle_slot ? stage : 11;
  c.safety = safety;
  for (int32 j = 1; j <= n; ++j) {
    c.base_angle[j] = angles[j - 1];
    c.base_level[j] = c.centre_y - base_cos[j - 1] * c.radius;
  }
  for (int32 i = 1; i <= task::all_nail_rows.entry_count && i <= task::max_all_rows; ++i) {
    circle_stage_results.row_flags[i] = marks != nullptr ? marks[i - 1] : 0.0f;
  }
}

int32 critical_slices_slot(int32 stage, real safety) {
  if (stage >= 1 && safety < slot_safety(stage_circle_slot)) return stage_circle_slot;
  if (stage == 0 && safety < slot_safety(final_circle_slot)) return final_circle_slot;
  return 0;
}

namespace {

// The rest of the evaluation after the passes without variable actions: the loaded variable
// actions one by one, the final evaluation, the outcome, the lowest circle and the stored slices.
// `none`: the circle's record of the passes without variable actions.
void complete_slip_circle(int32 stage, int32 mode, int32 output, bool angles, const LoadedActions& loaded,
                          const CirclePassRecord& none) {
  SlipCircleData& d = slip_circle_data;
  const bool single_actions = loaded.count > 0;
  run_passes_ahead(none, loaded);
  if (single_actions) {
    // The records of the actions start from the one without variable actions. The passes run
    // ahead and the evaluations take the memo's slots one after the other: with many actions
    // the record is kept apart first, as it may lie in the memo.
    ActionEvaluations& a = thread_scratch<ActionEvaluations>();
    const CirclePassRecord* base = &none;
    if (max_passes_ahead + loaded.count >= pass_memo_slots) {
      copy_circle_pass_record(none, a.none);
      base = &a.none;
    }
    for (int32 i = 0; i < loaded.count; ++i) {
      const int32 r = loaded.action[i];
      circle_driving_moment(r);
      for (int32 j = 1; j <= d.slice_count; ++j) a.loads[j - 1] = d.action_slice_loads[j][r];
      iterate_action_safety(*base, a.loads, r, 0);
    }
  }
  // Without variable actions and without nail loads the final evaluation repeats the one
  // without variable actions exactly: its results stand.
  row_forces_current.values.fill(0.0f);
  if (single_actions || nail_load_arrays.nail_force_count > 0 || output != output_search_trial) {
    circle_driving_moment(action_flagged);
    iterate_circle_safety(mode, action_flagged,
                          output == output_search_trial ? 0 : program_state.sketch_state.drawing_colours[2]);
  }
  if (d.evaluation_failed) {
    // A failed circle is counted and reported by the analysis, never kept as a safety.
    d.last_outcome = circle_failed;
    d.circle_safety = 0.0f;
    return copy_critical_circle(mode, output);
  }
  d.last_outcome = circle_valid;
  record_circle_result();
  copy_critical_circle(mode, output);

  // The lowest safety of the stages and of the final state for the report of slice values.
  if (d.circle_safety == 0.0f) return;
  const int32 slot = critical_slices_slot(stage, d.circle_safety);
  if (slot == 0) return;
  if (!angles) slice_base_angles();
  StoredCircleSlices& kept = thread_scratch<ActionEvaluations>().slices;
  copy_circle_slices(kept);
  store_circle_slices(stage, slot, d.circle_safety, kept, d.slice_base_angle.range(1, d.slice_count),
                      d.slice_base_cos.range(1, d.slice_count), row_forces_current.values.range(1, task::max_all_rows));
}

void count_outcome() {
  SlipCircleData& d = slip_circle_data;
  if (d.last_outcome == circle_valid) ++d.valid_circle_count;
  if (d.last_outcome == circle_failed) ++d.failed_circle_count;
  if (core::in_unit()) count_unit_outcome(d.last_outcome);
}

void set_trial_circle(const TrialCircle& c) {
  SlipCircleData& d = slip_circle_data;
  d.trial_centre_x = c.centre_x;
  d.trial_centre_y = c.centre_y;
  d.trial_radius = c.radius;
}

TrialResult trial_result(int32 slice_count) {
  return TrialResult{slip_circle_data.last_outcome, slip_circle_data.circle_safety, slice_count};
}

}  // namespace

void evaluate_slip_circle(int32 stage, int32 mode, int32 output, int32 pass_on) {
  begin_circle_pass_memo();
  bool angles = false;
  if (!prepare_slip_circle(stage, mode, output, pass_on, angles)) return;
  LoadedActions loaded;
  find_loaded_actions(loaded);
  iterate_circle_safety(mode, action_none, 0);
  complete_slip_circle(stage, mode, output, angles, loaded, last_circle_pass_record());
}

bool evaluate_counted_trial(int32 stage) {
  evaluate_slip_circle(stage, evaluation_mode, output_search_trial, pass_on_default);
  count_outcome();
  return !stopped();
}

namespace {

// What finishing a prepared circle of a group takes from its preparation once a later
// circle holds the slices.
// The most loaded variable actions of a circle that joins a group.
constexpr int32 max_member_actions = 8;

// A variable action of a trial: its loads, slice j at j - 1, and its passes, side by side, so that
// a trial with few actions writes few pages. The record last: the end of its nail crossings,
// beyond the loads of the circle, is never written.
struct TrialAction {
  real loads[max_slices];
  CirclePassState state;
  CirclePassRecord record;
};

// The passes and slices of a trial of a group: a group holds as many as the circles whose
// passes run at once, so that a thread's memory holds those alone, whichever places of the
// group its trials took.
struct TrialParts {
  // In the order a trial without variable actions writes them, those of the actions after them,
  // the passes of two or more actions joined last: a trial holds the pages it writes alone. A
  // record after the values it goes with: the end of its nail crossings (the circle's loads
  // are few) stays unwritten, and the next part of the trial follows the written ones closely.
  CirclePassState state;
  // With nail loads, the driving record as its preparation left it.
  SliceValues driving_record;
  // A trial's slices as the stored slices of the critical circle take them and, with nail
  // loads, the row marks of its final evaluation: where the circle takes a slot, its slices
  // are stored from these, with the sines and cosines of the bases that its record holds.
  StoredCircleSlices slices;
  EntryValues row_marks;
  // With nail loads, the forces of its nail loads, which a later circle overwrites.
  CircleLoadValues row_forces;
  CirclePassRecord record;
  TrialAction actions[max_member_actions];
  CirclePassState combined_state;
  CirclePassRecord combined_record;
};

struct GroupMember {
  bool trial;  // a trial with passes; else no trial
  // Its passes and slices (a trial, and the circle that ends the group).
  TrialParts* parts;
  // The variable actions that load its slices, in their order, and the share of each in the
  // driving moment (their loads and passes in `parts`).
  int32 actions;
  int32 action[max_member_actions];
  real action_share[max_member_actions];
  // The final evaluation repeats the passes without variable actions (-1), those of the one
  // action that joins it, or, with two or more joining, those of the combined record.
  int32 final_passes;
  TrialCircle circle;
  int32 slice_count;
  int32 cleared;  // the slices whose driving record its driving moment set anew
  real safety;
  // Without nail loads, what its driving moment changed in the driving record: the slices it
  // cleared and the values it set in the first and last.
  int32 driving_cleared;
  real driving_first, driving_last;
  int32 wedge_code;
  int32 drawn_arcs;
};

// The most trials of a group (circle_pass_group_size()).
constexpr int32 max_group_trials = 16;

// The members of a group: large, so kept off the stack; every call writes what it reads.
struct CircleGroup {
  GroupMember members[max_circle_group];
  TrialParts trial_parts[max_group_trials];
  // The last circle's one action.
  CirclePassRecord end_action_record;
  CirclePassState end_action_state;
  real end_action_loads[max_slices];
  CirclePassRecord final_record;
  SliceValues last_driving_record;
  // Without nail loads: the driving record before the group, and that of a member rebuilt.
  SliceValues start_driving_record;
  SliceValues member_driving_record;
};
// Each thread that evaluates a group has its own: a thread holds in memory only the members its
// groups used, and gives their pages back once the steps are over (core::release_step_memory).
CircleGroup& thread_circle_group() {
  static thread_local core::ReleasedBlock<CircleGroup> group;
  if (!group) group = core::make_released<CircleGroup>();
  return *group;
}

// The driving record as the preparation of trial k of a group without nail loads left it: the
// one before the group, with the changes of every trial up to k in turn, as their driving
// moments made them.
const SliceValues& member_driving_record(int32 k) {
  CircleGroup& g = thread_circle_group();
  SliceValues& record = g.member_driving_record;
  record = g.start_driving_record;
  for (int32 i = 0; i <= k; ++i) {
    const GroupMember& m = g.members[i];
    if (!m.trial) continue;
    std::fill_n(record.range(1, m.driving_cleared), m.driving_cleared, 0.0f);
    record[1] = m.driving_first;
    record[m.slice_count] = m.driving_last;
  }
  return record;
}

// Keeps what complete_slip_circle stores of a trial's slices where it takes a slot of the
// stored slices, from the slices of its preparation: a later circle of the group overwrites them.
void keep_member_slices(GroupMember& m, bool nails) {
  copy_circle_slices(m.parts->slices);
  // The row marks of its final evaluation: its preparation leaves them with nail loads;
  // without, none.
  if (!nails) return;
  for (int32 i = 1; i <= task::all_nail_rows.entry_count && i <= task::max_all_rows; ++i) {
    m.parts->row_marks[i] = row_forces_current.values[i];
  }
  m.parts->row_forces = slip_circle_data.circle_row_forces;
}

}  // namespace

bool evaluate_counted_trial_group(int32 stage, const TrialCircle* circles, int32 count, bool poll, int32 start_button,
                                  TrialResult* results, int32& evaluated) {
  begin_circle_pass_memo();
  SlipCircleData& d = slip_circle_data;
  CircleGroup& circle_group = thread_circle_group();
  GroupMember* members = circle_group.members;
  const auto go_on = [&] { return !stopped() && !(poll && start_button_pressed(start_button)); };
  if (count > max_circle_group) count = max_circle_group;
  evaluated = 1;

  // The circles are prepared one after the other while they are trials with at most one
  // loaded variable action; the first one that is not, or the last one, ends the group and is
  // finished as evaluate_counted_trial finishes it. The start button is polled after each
  // trial before the next is begun.
  int32 last = 0, trials = 0;
  const int32 size = std::min(circle_pass_group_size(), max_group_trials);
  const bool nails = nail_load_arrays.nail_force_count > 0;
  if (!nails) circle_group.start_driving_record = d.slice_driving_record;
  bool ready = false, angles = false, pressed = false;
  LoadedActions loaded{};
  int32 action = 0;
  for (;; ++last) {
    // The parts of the next trial: a circle that is no trial leaves them to it.
    members[last].parts = &circle_group.trial_parts[trials];
    set_trial_circle(circles[last]);
    angles = false;
    ready = prepare_slip_circle(stage, evaluation_mode, output_search_trial, pass_on_default, angles);
    loaded.count = 0;
    if (ready) find_loaded_actions(loaded);
    action = loaded.count == 1 ? loaded.action[0] : 0;
    const bool trial = ready && loaded.count <= max_member_actions && !stopped();
    // A circle that is no trial is done with its preparation: it stays in the group.
    const bool no_trial = !ready && !stopped();
    if (!(trial || no_trial) || last + 1 == count || (trial && trials + 1 == size)) break;
    GroupMember& m = members[last];
    m.trial = trial;
    m.actions = trial ? loaded.count : 0;
    if (trial) {
      // With actions, the row marks of its final evaluation: those of this circle alone.
      if (m.actions > 0) row_forces_current.values.fill(0.0f);
      prepare_circle_passes(action_none, m.parts->record, false);
      if (m.actions > 0) {
        // The passes of each action as complete_slip_circle runs them, its share of the driving
        // moment as circle_driving_moment adds it.
        for (int32 i = 0; i < m.actions; ++i) {
          m.action[i] = loaded.action[i];
          TrialAction& a = m.parts->actions[i];
          m.action_share[i] = action_passes(m.parts->record, m.action[i], a.loads, a.record);
        }
      } else if (nails) {
        // The final evaluation as complete_slip_circle begins it. Its passes are those
        // without variable actions where it reads the same; else the circle ends the group
        // (preparing it once more changes nothing).
        row_forces_current.values.fill(0.0f);
        circle_driving_moment(action_flagged);
        prepare_circle_passes(action_flagged, circle_group.final_record, false);
        if (!same_pass_input(m.parts->record, circle_group.final_record)) break;
      }
      ++trials;
    }
    if (poll && start_button_pressed(start_button)) {
      pressed = true;
      break;
    }
    m.circle = circles[last];
    m.wedge_code = d.active_wedge_state + 10 * d.passive_wedge_state;
    m.drawn_arcs = d.drawn_arc_count;
    m.slice_count = d.slice_count;
    m.cleared = trial ? d.slice_count : 0;
    m.safety = d.circle_safety;
    if (trial && nails) {
      m.parts->driving_record = d.slice_driving_record;
    } else if (trial) {
      m.driving_cleared = std::max(d.slices_in_use, d.slice_count);
      m.driving_first = d.slice_driving_record[1];
      m.driving_last = d.slice_driving_record[d.slice_count];
    }
    if (trial) keep_member_slices(m, nails);
  }
  if (last == 0) {
    // The first circle alone.
    if (ready) {
      iterate_circle_safety(evaluation_mode, action_none, 0);
      complete_slip_circle(stage, evaluation_mode, output_search_trial, angles, loaded, last_circle_pass_record());
    }
    count_outcome();
    results[0] = trial_result(d.slice_count);
    return pressed ? false : go_on();
  }
  // The last circle joins the passes of the others where it is ready for them.
  GroupMember& end = members[last];
  const CirclePassRecord* records[(max_member_actions + 1) * max_circle_group + 2];
  CirclePassState* states[(max_member_actions + 1) * max_circle_group + 2];
  trials = 0;
  const auto take_passes = [&](const CirclePassRecord& record, CirclePassState& state) {
    records[trials] = &record;
    states[trials] = &state;
    ++trials;
  };
  for (int32 k = 0; k < last; ++k) {
    if (!members[k].trial) continue;
    GroupMember& m = members[k];
    take_passes(m.parts->record, m.parts->state);
    for (int32 i = 0; i < m.actions; ++i) take_passes(m.parts->actions[i].record, m.parts->actions[i].state);
  }
  // The passes of the last circle's action, where it has one alone, as complete_slip_circle
  // prepares them (its driving record stays as it is).
  const bool end_action = ready && action > 0;
  if (ready) {
    prepare_circle_passes(action_none, end.parts->record, false);
    take_passes(end.parts->record, end.parts->state);
  }
  CirclePassRecord& end_record = circle_group.end_action_record;
  CirclePassState& end_state = circle_group.end_action_state;
  if (end_action) {
    circle_driving_moment(action);
    real* loads = circle_group.end_action_loads;
    for (int32 j = 1; j <= d.slice_count; ++j) loads[j - 1] = d.action_slice_loads[j][action];
    const real* joining[] = {loads};
    prepare_action_passes(end.parts->record, joining, action <= 110 ? 1 : 0, d.driving_moment, end_record);
    take_passes(end_record, end_state);
  }
  run_circle_pass_group(records, states, trials);
  // The next evaluations of the last circle find its passes: the final one repeats those
  // without variable actions where no action joins it, or those of its one action.
  if (ready && (nails || loaded.count > 0)) remember_circle_passes(end.parts->record, end.parts->state);
  if (end_action) remember_circle_passes(end_record, end_state);

  // The actions that join the final evaluations, as finish_circle_passes flags them; with two
  // or more, the final passes of their combined record, as circle_driving_moment and
  // prepare_circle_passes give it for the flagged actions.
  trials = 0;
  for (int32 k = 0; k < last; ++k) {
    GroupMember& m = members[k];
    m.final_passes = -1;
    if (!m.trial) continue;
    settle_toe_side(m.parts->record, m.parts->state);
    const CirclePassOutcome without = circle_pass_outcome(m.parts->record, m.parts->state);
    const real* joining[max_member_actions];
    int32 joined = 0, numerators = 0;
    real moment = m.parts->record.driving_moment;
    for (int32 i = 0; i < m.actions; ++i) {
      TrialAction& a = m.parts->actions[i];
      settle_toe_side(a.record, a.state);
      if (!action_joins_final(m.parts->record.definition, circle_pass_outcome(a.record, a.state), without)) {
        continue;
      }
      m.final_passes = i;
      ++joined;
      moment += m.action_share[i];
      if (m.action[i] <= 110) joining[numerators++] = a.loads;
    }
    if (joined < 2) continue;
    m.final_passes = m.actions;
    prepare_action_passes(m.parts->record, joining, numerators, moment, m.parts->combined_record, false);
    take_passes(m.parts->combined_record, m.parts->combined_state);
  }
  run_circle_pass_group(records, states, trials);
  const auto final_record = [](const GroupMember& m) -> const CirclePassRecord& {
    if (m.final_passes < 0) return m.parts->record;
    return m.final_passes < m.actions ? m.parts->actions[m.final_passes].record : m.parts->combined_record;
  };
  const auto final_state = [](GroupMember& m) -> CirclePassState& {
    if (m.final_passes < 0) return m.parts->state;
    return m.final_passes < m.actions ? m.parts->actions[m.final_passes].state : m.parts->combined_state;
  };

  evaluated = last + 1;

  // The prepared circles: their results as complete_slip_circle writes them for a plain trial.
  // The arcs of a later circle overwrote the rows of the table of drawn arcs they reached.
  // The driving record as the last circle left it, for its own finish.
  if (nails) circle_group.last_driving_record = d.slice_driving_record;
  int32 later_arcs[max_circle_group + 1];
  later_arcs[last] = d.drawn_arc_count;
  for (int32 k = last - 1; k >= 0; --k) later_arcs[k] = std::max(later_arcs[k + 1], members[k].drawn_arcs);
  // Likewise the slices of the driving record that a later circle set anew.
  int32 later_cleared[max_circle_group + 1];
  later_cleared[last] = ready ? d.slice_count : 0;
  for (int32 k = last - 1; k >= 0; --k) later_cleared[k] = std::max(later_cleared[k + 1], members[k].cleared);
  bool marks_cleared = false;
  for (int32 k = 0; k < last; ++k) {
    GroupMember& m = members[k];
    if (!m.trial) {
      // What its preparation left.
      results[k] = TrialResult{circle_no_trial, m.safety, m.slice_count};
      continue;
    }
    d.evaluation_failed = false;
    finish_circle_passes(m.parts->record, m.parts->state, action_none, 0);
    // The actions one by one, each on the driving record its driving moment starts from.
    for (int32 i = 0; i < m.actions; ++i) {
      if (nails) d.slice_driving_record = m.parts->driving_record;
      finish_circle_passes(m.parts->actions[i].record, m.parts->actions[i].state, m.action[i], 0);
    }
    if (nails) {
      // The final evaluation on the driving record it starts from; the row marks of its
      // preparation stand.
      d.slice_driving_record = m.parts->driving_record;
      finish_circle_passes(final_record(m), final_state(m), action_flagged, 0);
      // Its nail shares stay in the driving record where no later circle set it anew.
      for (int32 i = 1; i <= m.parts->record.loads; ++i) {
        const int32 slice = m.parts->record.crossing[i].slice;
        if (slice > later_cleared[k + 1]) circle_group.last_driving_record[slice] = d.slice_driving_record[slice];
      }
    } else {
      if (m.actions > 0) finish_circle_passes(final_record(m), final_state(m), action_flagged, 0);
      // Without nail loads no circle marks a row: the marks, once cleared, stay clear.
      if (!marks_cleared) row_forces_current.values.fill(0.0f);
      marks_cleared = true;
    }
    // The flags are cleared again, as the next circle's preparation clears them.
    for (int32 i = 0; i < m.actions; ++i) d.action_flags[m.action[i]] = 0;
    if (d.evaluation_failed) {
      d.last_outcome = circle_failed;
      d.circle_safety = 0.0f;
    } else {
      d.last_outcome = circle_valid;
      const int32 arc_row = m.drawn_arcs > later_arcs[k + 1] ? m.drawn_arcs : 0;
      // Without nail loads the driving record is rebuilt only for a circle that it can reach.
      const bool lowest = nails || takes_minimum_circle(d.circle_safety);
      record_circle_result_of(
          m.circle.centre_x, m.circle.centre_y, m.circle.radius, m.wedge_code, arc_row, m.slice_count,
          nails ? d.slice_driving_record : (lowest ? member_driving_record(k) : circle_group.start_driving_record),
          nails ? m.parts->row_forces : d.circle_row_forces);
      if (d.circle_safety != 0.0f) {
        const int32 slot = critical_slices_slot(stage, d.circle_safety);
        if (slot != 0) {
          // The base inclinations as slice_base_angles gives them, and leaves them.
          const int32 n = m.parts->slices.slice_count;
          real* angle = d.slice_base_angle.range(1, n);
          for (int32 j = 0; j < n; ++j) angle[j] = slice_base_angle_of(m.parts->record.base_sin[j], m.parts->record.base_cos[j]);
          store_circle_slices(stage, slot, d.circle_safety, m.parts->slices, angle, m.parts->record.base_cos,
                              nails ? m.parts->row_marks.range(1, task::max_all_rows) : nullptr);
        }
      }
    }
    count_outcome();
    results[k] = TrialResult{d.last_outcome, d.circle_safety, m.parts->record.n};
  }

  // The last circle, as far as its own evaluation went: what it set at its start stands.
  if (nails) d.slice_driving_record = circle_group.last_driving_record;
  d.last_outcome = circle_no_trial;
  d.evaluation_failed = false;
  if (ready) {
    finish_circle_passes(end.parts->record, end.parts->state, action_none, 0);
    complete_slip_circle(stage, evaluation_mode, output_search_trial, angles, loaded, end.parts->record);
  } else {
    d.circle_safety = 0.0f;
  }
  count_outcome();
  results[last] = trial_result(d.slice_count);
  return pressed ? false : go_on();
}

void count_repeated_trial() {
  count_call();
  count_outcome();
}

bool start_button_pressed(int32 start_button) {
  // A unit on a worker polls when the main thread replays its log, at the place the serial run
  // polls: a press found there ends the step.
  if (core::in_unit()) {
    kit::note_in_unit([start_button] {
      if (start_button_pressed(start_button)) kit::stop_unit_replay();
    });
    return false;
  }
  if (!core::start_button_pressed(start_button, false)) return false;
  program_state.run_status = 1000;
  return true;
}

namespace {

real distance_to(real cx, real cy, real x, real y) {
  const real dx = x - cx, dy = y - cy;
  return std::sqrt(dx * dx + dy * dy);
}

// The largest distance from the centre to the wall foot and to the ends of the present rows
// with (anchors) or without (nails) a bonded body: the foot radius where no row reaches
// beyond it.
real row_circle_radius(int32 stage, real cx, real cy, bool anchors, bool& has_anchor) {
  const task::CurrentWallSection& w = task::current_wall_section;
  const task::AllNailRows& rows = task::all_nail_rows;
  real radius = std::max(distance_to(cx, cy, wall_outline.x[2], wall_outline.y[2]),
                         distance_to(cx, cy, wall_outline.x[3], wall_outline.y[3]));
  const real rise = w.head_y - w.foot_y;
  const real omega = rise != 0.0f ? std::atan((w.head_x - w.foot_x) / rise) : 0.0f;
  const int32 section = task::wall_section_table.current_section;
  for (int32 r = 1; r <= w.current_row_count && r <= task::max_rows; ++r) {
    const auto& row = w.nail_row_table[r];
    const bool anchor = row[task::col_body_length] > 0.0f;
    if (anchor) has_anchor = true;
    if (anchor != anchors) continue;
    const int32 entry = section >= 1 && section <= task::max_sections ? task::all_nail_rows.position[section][r] : 0;
    int32 active = 0;
    nail_row_active_in_stage(entry, stage, active);
    if (active != 1) continue;
    const real b = omega + row[task::col_inclination] * core::pi / 180.0f;
    const real reach = row[task::col_length] + (anchors ? row[task::col_body_length] : 0.0f);
    const real ex = row[task::col_head_x] + reach * std::cos(b);
    const real ey = row[task::col_head_x + 1] - reach * std::sin(b);
    radius = std::max(radius, distance_to(cx, cy, ex, ey));
  }
  (void)rows;
  return radius;
}

}  // namespace

namespace {

// The circles of one centre of the grid: the circles of the rows (nails, then anchors), the
// foot circle and the radius sweep from it; false when the search must end.
bool search_grid_centre(int32 stage, int32 start_button, real cx, real cy) {
  SlipCircleData& d = slip_circle_data;
  d.trial_centre_x = cx;
  d.trial_centre_y = cy;
  bool has_anchor = false;
  // The radius of the circle last evaluated at this centre.
  real last = 0.0f;
  d.trial_radius = row_circle_radius(stage, cx, cy, false, has_anchor);
  if (d.trial_radius != 0.0f) {
    last = d.trial_radius;
    if (!evaluate_counted_trial(stage)) return false;
  }
  if (has_anchor) {
    d.trial_centre_x = cx;
    d.trial_centre_y = cy;
    d.trial_radius = row_circle_radius(stage, cx, cy, true, has_anchor);
    if (d.trial_radius != 0.0f) {
      last = d.trial_radius;
      if (!evaluate_counted_trial(stage)) return false;
    }
  }
  const real foot = std::max(distance_to(cx, cy, wall_outline.x[2], wall_outline.y[2]),
                             distance_to(cx, cy, wall_outline.x[3], wall_outline.y[3]));
  d.trial_centre_x = cx;
  d.trial_centre_y = cy;
  d.trial_radius = foot;
  // Where no row reaches beyond the foot, the circle of the rows was the foot circle.
  if (last == foot) {
    count_repeated_trial();
  } else if (!evaluate_counted_trial(stage)) {
    return false;
  }
  real end = 0.0f;
  real step = d.radius_step;
  int32 cuts = 0;
  circle_search_start_values(stage, foot, end, step, cuts);
  if (stopped()) return false;
  if (step <= 0.0f) return true;
  const int32 n = static_cast<int32>((end - foot + step) / step);
  return sweep_circle_radii(stage, start_button, foot, step, n, true);
}

}  // namespace

void search_circles_centre_grid(int32 start_button, int32 stage) {
  SlipCircleData& d = slip_circle_data;
  task::CircleSearchInput& grid = task::circle_search_input;
  const bool recalculation = task::slip_surface_options.slip_surface_mode == 2;
  set_circle_search_window();
  if (recalculation) {
    d.trial_centre_x = task::recalculation_input.circle_x;
    d.trial_centre_y = task::recalculation_input.circle_y;
    d.trial_radius = task::recalculation_input.circle_radius;
    d.circle_caption_position[1] = 10;
    d.circle_caption_position[2] = 35;
    evaluate_counted_trial(stage);
    return;
  }
  const real x1 = grid.grid_x[1], y1 = grid.grid_y[1], x3 = grid.grid_x[3], y3 = grid.grid_y[3];
  const int32 nx = grid.grid_divisions_h, ny = grid.grid_divisions_v;
  const real dx = (x3 - x1) / static_cast<real>(nx + 1);
  const real dy = (y3 - y1) / static_cast<real>(ny + 1);
  d.circle_caption_position[1] = 10;
  d.circle_caption_position[2] = 35;
  // The centres column by column, each column from the bottom; each centre on its own.
  const int32 rows = std::max(ny + 2, 0), columns = std::max(nx + 2, 0);
  // Each centre a whole radius sweep: a worker may take one.
  run_circle_units(
      rows * columns,
      [&](int32 k) {
        const int32 i = k / rows, j = k % rows;
        return search_grid_centre(stage, start_button, x1 + static_cast<real>(i) * dx, y1 + static_cast<real>(j) * dy);
      },
      1);
}

bool sweep_circle_radii(int32 stage, int32 start_button, real foot, real step, int32 count, bool foot_evaluated) {
  SlipCircleData& d = slip_circle_data;
  const real cx = d.trial_centre_x, cy = d.trial_centre_y;
  int32 k = 0;
  if (foot_evaluated && count > 0) {
    // circle_search_start_values changed only the ground cuts, which every evaluation sets
    // before it reads them, and the radius.
    d.trial_radius = foot;
    count_repeated_trial();
    k = 1;
  }
  // The circles of one centre do not depend on each other: a group at a time.
  while (k < count) {
    TrialCircle circles[max_circle_group];
    TrialResult results[max_circle_group];
    const int32 group = std::min(max_circle_group, count - k);
    for (int32 i = 0; i < group; ++i) circles[i] = {cx, cy, foot + static_cast<real>(k + i) * step};
    int32 evaluated = 0;
    const bool more = evaluate_counted_trial_group(stage, circles, group, true, start_button, results, evaluated);
    k += evaluated;
    if (!more) return false;
  }
  return true;
}

void analyse_slip_circles(int32 start_button, int32 stage) {
  NailLoadArrays& loads = nail_load_arrays;
  const int32 wall_forces = loads.nail_force_count;
  SlipCircleData& d = slip_circle_data;
  d.valid_circle_count = 0;
  d.failed_circle_count = 0;
  set_circle_parameters(stage);
  slip_result_record.governing_index = 1;
  active_partial_factors.active_circle_gamma_g_c = 1.0f;
  d.call_counter = 0;
  d.final_picture_flag = 0;
  if (d.maximum_slice_width == 0.0f) d.maximum_slice_width = 0.25f;
  const auto finish = [&] { loads.nail_force_count = wall_forces; };
  if (stopped()) return finish();
  const int32 centres = task::option_switches[task::switch_circle_centres];
  if (centres == 1 || task::slip_surface_options.slip_surface_mode == 2) {
    search_circles_centre_grid(start_button, stage);
  } else if (centres == 2) {
    search_circles_automatic(start_button, stage);
  }
  if (stopped()) return finish();
  if (stage >= 0 && stage <= last_result_stage) {
    CircleStageRecord& record = circle_stage_results.stages[stage];
    record.valid_circle_count = d.valid_circle_count;
    record.failed_circle_count = d.failed_circle_count;
  }
  if (d.failed_circle_count > 0) core::report_message_with_int(message_failed_circles, d.failed_circle_count);
  program_state.factor_context = 1;
  evaluate_critical_circle(start_button, stage);
  if (!stopped()) set_circle_parameters(-1);
  finish();
}

}  // namespace calc
