// The loop of a calculation run: both polygonal methods over the wall sections, their
// construction stages and the final state, then the slip circles, the block check and the
// facing steps of every section; and the loads of one construction stage.
#include <algorithm>

#include "calc/block/block_results_data.h"
#include "calc/calc.h"
#include "calc/facing/facing_results_data.h"
#include "calc/factors/partial_factors.h"
#include "calc/geometry/stage_geometry.h"
#include "calc/geometry/wall_outline.h"
#include "calc/run/picture_hooks.h"
#include "calc/run/run_steps.h"
#include "calc/slip/slip_methods.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/widget_handles.h"
#include "graphics/graphics.h"
#include "kit/gino_graphics.h"
#include "kit/gm_frames.h"
#include "task/task.h"
#include "task/task_data.h"

namespace calc {

namespace {

using core::program_state;
using task::option_switches;
using task::slip_surface_options;

using task::toggle_on;
using task::toggle_off;
constexpr int32 search_mode = 1;
constexpr int32 recalculation_mode = 2;
constexpr int32 lengths_as_entered = 1;
constexpr int32 lengths_of_stages = 2;
constexpr int32 lengths_of_final_state = 3;
// Code of the final state in slot 2 of the critical circles, before one is found.
constexpr int32 no_final_circle = -1;
// Governing safety of a stage that has no rows of the section's kind.
constexpr real stage_without_rows = -100.0f;

int32& status() { return program_state.run_status; }
bool failed() { return status() > 0; }

// Runs one step with its recording. A step that resets the status for its own sub-runs
// cannot lower what the run already holds: the worse of both statuses stays.
template <typename Step>
void run_step(const char* name, std::initializer_list<int32> arguments, Step&& step) {
  note_run_step(name, arguments);
  const int32 before = status();
  step();
  status() = core::raised_status(before, status());
}

void stage_geometry_step(int32 k) {
  run_step("set_stage_geometry", {k}, [&] { set_stage_geometry(k); });
}

void stage_loads_step(int32 k) {
  run_step("activate_stage_loads", {k}, [&] { activate_stage_loads(k); });
}

void section_data_step(int32 s) {
  run_step("get_wall_section_data", {s}, [&] { task::get_wall_section_data(s); });
}

void wall_outline_step(int32 s) {
  run_step("build_wall_outline", {s}, [&] { build_wall_outline(s); });
}

void search_step(int32 m, int32 start_button, int32 k) {
  const SlipMethod& method = slip_method(m);
  run_step(method.search_step, {start_button, k}, [&] { method.search(start_button, k); });
}

void nail_force_step(int32 mode) {
  run_step("collect_nail_row_forces", {mode}, [&] { collect_nail_row_forces(mode); });
}

real foot_level(int32 s) { return task::wall_section_table.section_values[s][task::sv_foot_y]; }
real head_level(int32 s) { return task::wall_section_table.section_values[s][task::sv_head_y]; }
real stage_level(int32 k) { return task::construction_stage_table.stage_level[k]; }

// A stage without rows of the section's kind: a nail wall without nail rows installed, or
// an anchor wall without anchor rows.
bool stage_without_rows_of_kind(int32 s, int32 k) {
  const task::ConstructionStageTable& stages = task::construction_stage_table;
  if (task::wall_section_table.wall_type[s] == task::anchor_wall) return stages.stage_anchor_rows[k] == 0;
  return stages.stage_nail_rows[k] == 0;
}

// The loop's own copies of what the steps change on the way.
struct LoopCopies {
  task::LineLoadTable line_loads;  // the variable flags are read from here
  task::AreaLoadTable area_loads;
  int32 facing_design_on;
};

// The loads as they were entered, kept when the loop opens: each stage starts from them, and the
// run ends with them.
struct EnteredLoads {
  task::LineLoadTable line_loads;
  task::AreaLoadTable area_loads;
};

EnteredLoads& entered_loads() {
  static EnteredLoads loads;
  return loads;
}

// The entered loads back in the task, and the calculation's frame cleared for what the next
// state draws with them.
void restore_entered_loads() {
  task::line_load_table = entered_loads().line_loads;
  task::area_load_table = entered_loads().area_loads;
  gm::clear_graphics_frame(core::calculation_page_widgets.calculation_frame);
}

void restore_variable_flags(const LoopCopies& copies) {
  task::line_load_table.load_variable = copies.line_loads.load_variable;
  task::area_load_table.load_variable = copies.area_loads.load_variable;
}

int32 entry_count() { return std::clamp<int32>(task::all_nail_rows.entry_count, 0, task::max_all_rows); }

void give_entered_lengths() {
  for (int32 n = 1; n <= entry_count(); ++n) set_entry_length(n, task::all_nail_rows.input_lengths[n]);
}

// The optimised length of entry n found for stage k, by the methods that are on: the
// length of result set 1, the larger of both sets, or that of set 2; with neither
// polygonal method there is no optimised length and the entered length stands.
real optimised_length(int32 n, int32 k) {
  return larger_polygonal_length([&](int32 m) { return governing_row_lengths.lengths[m][k][n]; },
                                 task::all_nail_rows.input_lengths[n]);
}

void give_optimised_lengths(int32 k) {
  for (int32 n = 1; n <= entry_count(); ++n) set_entry_length(n, optimised_length(n, k));
}

// Opening of the loop, once per run.
void open_loop(LoopCopies& copies) {
  program_state.factor_context = 0;
  status() = 0;
  picture_extents.slip_extent_x = 0.0f;
  picture_extents.slip_extent_y = 0.0f;
  if (slip_surface_options.slip_surface_mode == recalculation_mode) {
    task::construction_stage_table.stage_count = 0;
    slip_surface_options.optimise_lengths = toggle_off;
  }
  if (slip_surface_options.safety_standard > 1) slip_surface_options.required_safety = 1.0f;
  copies.line_loads = task::line_load_table;
  copies.area_loads = task::area_load_table;
  keep_entered_loads();
  copies.facing_design_on = task::facing_design_input.facing_design_on;
  rebuild_all_nail_rows();
  task::AllNailRows& all = task::all_nail_rows;
  for (int32 n = 1; n <= entry_count(); ++n) all.input_lengths[n] = all.rows[n][task::col_length];
  picture_extents.extent_x = {};
  picture_extents.extent_y = {};
}

// The construction stages of section s for method m; false when the loop must end. A
// stage whose geometry cannot be set up is not searched.
bool search_stages(int32 m, int32 s, int32 start_button) {
  const int32 stage_count = task::construction_stage_table.stage_count;
  for (int32 k = 1; k <= stage_count; ++k) {
    stage_cut_flags.polygonal_flag[m][k] = 0;
    stage_loads_step(k);
    if (!(foot_level(s) < stage_level(k) && stage_level(k) < head_level(s))) continue;
    stage_geometry_step(k);
    if (failed()) return false;
    if (stage_without_rows_of_kind(s, k)) {
      polygonal_stage_results.values[m][k][sq_safety] = stage_without_rows;
    } else {
      search_step(m, start_button, k);
      if (failed()) return false;
      program_state.sketch_state.section_drawn = s;
      run_step("draw_system_during_calculation", {0}, [] { draw_system_during_calculation(0); });
    }
    stage_geometry_step(restore_stage);
  }
  return true;
}

// The final state of section s for method m; false when the loop must end.
bool search_final_state(int32 m, int32 start_button, const LoopCopies& copies) {
  restore_variable_flags(copies);
  stage_geometry_step(final_state_stage);
  if (failed()) return false;
  if (slip_surface_options.slip_surface_mode == search_mode) {
    const int32 s = task::wall_section_table.current_section;
    const int32 last = task::wall_section_table.section_count;
    const int32 stage_count = task::construction_stage_table.stage_count;
    const task::AllNailRows& all = task::all_nail_rows;
    for (int32 n = 1; n <= entry_count(); ++n) {
      if (all.entry_section[n] == s) set_entry_length(n, all.input_lengths[n]);
    }
    if (slip_surface_options.optimise_lengths == toggle_on && entry_count() >= 1 && stage_count > 0) {
      for (int32 n = 1; n <= entry_count(); ++n) {
        if (all.entry_section[n] == last) set_entry_length(n, governing_row_lengths.lengths[m][stage_count][n]);
      }
    }
  }
  stage_loads_step(final_state_stage);
  search_step(m, start_button, final_state_stage);
  nail_force_step(1);
  if (failed()) return false;
  stage_geometry_step(restore_stage);
  return true;
}

// With length optimisation: the circles and the block check fall back to the entered
// lengths when result set m found no surface for the stages or for the final state.
void fall_back_lengths(int32 m) {
  if (slip_surface_options.optimise_lengths != toggle_on) return;
  const StageRecords& results = polygonal_stage_results.values[m];
  bool stage_result = false;
  for (int32 k = 1; k <= task::construction_stage_table.stage_count; ++k) {
    if (results[k][sq_safety] < core::no_result) stage_result = true;
  }
  task::CircleSearchInput& circles = task::circle_search_input;
  if (!stage_result && circles.lengths_used == lengths_of_stages) circles.lengths_used = lengths_as_entered;
  if (results[final_state_stage][sq_safety] >= core::no_result) {
    if (circles.lengths_used == lengths_of_final_state) circles.lengths_used = lengths_as_entered;
    if (option_switches[task::switch_use_optimised_lengths] == toggle_on) {
      option_switches[task::switch_use_optimised_lengths] = toggle_off;
    }
  }
}

// The circles run once per calculation, after the last method that is switched on.
bool circles_due(int32 m, int32& counted_passes) {
  const bool one_off = method_off(one_body_method);
  const bool both_on = method_on(one_body_method) && method_on(two_body_method);
  if (m == 1 && (one_off || both_on)) return false;
  ++counted_passes;
  return counted_passes != 2;
}

void circle_step(int32 start_button, int32 k) {
  circle_stage = k;
  if (method_on(circle_method)) search_step(circle_method, start_button, k);
}

// The section whose height holds the level of stage k: the last one, or the current one
// when none does.
int32 section_of_stage(int32 k) {
  int32 chosen = task::wall_section_table.current_section;
  for (int32 j = 1; j <= task::wall_section_table.section_count; ++j) {
    if (foot_level(j) <= stage_level(k) && head_level(j) >= stage_level(k)) chosen = j;
  }
  return chosen;
}

// The circles of the construction stages and of the final state; false when the loop
// must end.
bool analyse_circles(int32 start_button, const LoopCopies& copies) {
  run_step("set_earth_resistance_factor_in_force", {},
           [] { set_earth_resistance_factor_in_force(task::circle_search_input.earth_resistance_factor); });
  task::ConstructionStageTable& stages = task::construction_stage_table;
  const task::CircleSearchInput& circles = task::circle_search_input;
  const bool optimised = slip_surface_options.optimise_lengths == toggle_on;
  StoredCircleSlices& stage_slot = critical_circle_slices.slots[stage_circle_slot];
  if (slip_surface_options.slip_surface_mode == recalculation_mode) {
    stages.stage_count = 0;
  } else if (stages.stage_count != 0) {
    stage_slot.safety = core::big_value;
    stage_slot.stage_code = 0;
    for (int32 k = 1; k <= stages.stage_count; ++k) {
      program_state.show_extreme = k;
      run_step("set_circle_factor_defaults", {task::stages_state, factors_to_fields},
               [] { set_circle_factor_defaults(task::stages_state, factors_to_fields); });
      stage_loads_step(k);
      const int32 s = section_of_stage(k);
      task::wall_section_table.current_section = s;
      section_data_step(s);
      wall_outline_step(s);
      stage_geometry_step(k);
      if (failed()) return false;
      if (circles.lengths_used == lengths_as_entered) {
        give_entered_lengths();
      } else if (optimised) {
        give_optimised_lengths(circles.lengths_used == lengths_of_stages ? k : final_state_stage);
      }
      circle_step(start_button, k);
      if (failed()) return false;
      give_entered_lengths();
      stage_geometry_step(restore_stage);
    }
  }

  restore_variable_flags(copies);
  StoredCircleSlices& final_slot = critical_circle_slices.slots[final_circle_slot];
  final_slot.safety = core::big_value;
  final_slot.stage_code = no_final_circle;
  run_step("set_circle_factor_defaults", {task::final_state, factors_to_fields},
           [] { set_circle_factor_defaults(task::final_state, factors_to_fields); });
  stage_geometry_step(final_state_stage);
  if (failed()) return false;
  stage_loads_step(final_state_stage);
  if (optimised && (circles.lengths_used == lengths_of_stages || circles.lengths_used == lengths_of_final_state)) {
    give_optimised_lengths(final_state_stage);
  }
  program_state.factor_context = 0;
  program_state.show_extreme = 0;
  circle_step(start_button, final_state_stage);
  if (failed()) return false;
  give_entered_lengths();
  stage_geometry_step(restore_stage);
  return true;
}

// The facing steps of wall section s; false when the loop must end at once.
bool facing_of_section(int32 s, int32 start_button, const LoopCopies& copies) {
  task::FacingDesignInput& design = task::facing_design_input;
  wall_outline_step(s);
  task::wall_section_table.current_section = s;
  section_data_step(s);
  stage_loads_step(final_state_stage);
  const real foot = task::current_wall_section.foot_y;
  run_step("compute_facing_earth_pressure", {start_button}, [&] { compute_facing_earth_pressure(start_button, foot); });
  gino::flush_graphics();
  // The beam never runs on a partial earth-pressure record.
  if (failed()) return false;
  run_step("keep_facing_slip_polygon", {s}, [&] { keep_facing_slip_polygon(s); });

  design.facing_design_on = copies.facing_design_on;
  run_step("analyse_facing_beam", {start_button, s},
           [&] { analyse_facing_beam(start_button, s, support_reactions, shared_facing_counter); });
  if (failed()) return false;

  const int32 pause = program_state.pause_after_graphics;
  program_state.pause_after_graphics = 0;
  run_step("facing_internal_forces", {start_button, s},
           [&] { facing_internal_forces(start_button, s, support_reactions, shared_facing_counter); });
  program_state.pause_after_graphics = pause;
  program_state.show_extreme = shared_facing_counter;
  if (failed()) return false;
  run_step("keep_facing_pressure_figure", {s}, [&] { keep_facing_pressure_figure(s); });

  // The design envelope reads whether the facing is designed: it is put back first.
  design.facing_design_on = copies.facing_design_on;
  nail_force_step(0);
  nail_force_step(-1);
  stage_geometry_step(restore_stage);
  design.facing_design_on = copies.facing_design_on;
  const int32 load_cases = shared_facing_counter;
  run_step("check_punching_at_nail_heads", {s, load_cases}, [&] { check_punching_at_nail_heads(s, load_cases); });
  return !failed();
}

// Section s as the methods' searches start it: current, with its data and its outline.
void open_section(int32 s) {
  task::wall_section_table.current_section = s;
  picture_extents.slip_extent_x = 0.0f;
  picture_extents.slip_extent_y = 0.0f;
  block_picture_point = {};
  section_data_step(s);
  wall_outline_step(s);
}

// Both methods over the sections, stages and final state, with the circles after the last
// method that is on; false when the loop must end.
bool run_methods(int32 start_button, const LoopCopies& copies) {
  task::WallSectionTable& table = task::wall_section_table;
  int32 circle_passes = 0;
  // With neither method the loop below opens no section; what reads the current section
  // after it (the circles' final state and stages in no section, the block check) gets the
  // last one, set up as a method leaves it.
  if (method_off(1) && method_off(2) && table.section_count >= 1) open_section(table.section_count);
  for (int32 m = 1; m <= result_set_count; ++m) {
    task::recalculation_input.sliding_bodies = m;
    for (int32 s = 1; s <= table.section_count; ++s) {
      const bool recalculated_elsewhere =
          slip_surface_options.slip_surface_mode == recalculation_mode && s != table.section_count;
      if (recalculated_elsewhere || method_off(m)) continue;
      open_section(s);
      if (task::construction_stage_table.stage_count != 0) {
        if (!search_stages(m, s, start_button)) return false;
        // With construction stages the final state is searched with the last section only.
        if (s != table.section_count) continue;
      }
      if (!search_final_state(m, start_button, copies)) return false;
    }
    fall_back_lengths(m);
    if (circles_due(m, circle_passes) && !analyse_circles(start_button, copies)) return false;
  }
  return true;
}

}  // namespace

void keep_entered_loads() { entered_loads() = {task::line_load_table, task::area_load_table}; }

void activate_stage_loads(int32 stage) {
  restore_entered_loads();
  const int32 stage_count = task::construction_stage_table.stage_count;
  // A load acts "für alle" (code 1) or from a stage up to k; in the final state every code
  // up to "Endzust." acts, a code beyond it (a stage that no longer exists) does not.
  auto inactive = [&](int32 code) {
    if (code == 1 || code <= stage + 1) return false;
    return stage != final_state_stage || code > stage_count + 2;
  };
  if (option_switches[task::switch_line_loads_present] == toggle_on) {
    task::LineLoadTable& loads = task::line_load_table;
    for (int32 i = 1; i <= std::clamp<int32>(loads.load_count, 0, task::max_line_loads); ++i) {
      if (inactive(loads.from_stage[i])) loads.load[i] = core::not_installed_value;
    }
  }
  if (option_switches[task::switch_area_loads_present] == toggle_on) {
    task::AreaLoadTable& loads = task::area_load_table;
    for (int32 i = 1; i <= std::clamp<int32>(loads.load_count, 0, task::max_area_loads); ++i) {
      if (!inactive(loads.from_stage[i])) continue;
      loads.load_start[i] = core::not_installed_value;
      loads.load_end[i] = core::not_installed_value;
    }
  }
}

void calculate_all_sections(int32 start_button) {
  LoopCopies copies{};
  open_loop(copies);
  bool go_on = run_methods(start_button, copies);

  if (go_on) {
    stage_geometry_step(final_state_stage);
    go_on = !failed();
  }
  if (go_on) {
    stage_loads_step(final_state_stage);
    if (option_switches[task::switch_bearing_check] == toggle_on ||
        option_switches[task::switch_sliding_check] == toggle_on ||
        option_switches[task::switch_overturning_check] == toggle_on) {
      run_step("check_external_stability", {start_button}, [&] { check_external_stability(start_button); });
      go_on = !failed();
    }
  }
  if (go_on && option_switches[task::switch_earth_pressure_and_forces] == toggle_off) {
    nail_force_step(0);
    nail_force_step(-1);
  } else if (go_on) {
    // An error in a section's facing steps ends the loop at once: the loads are those of
    // the final state, which are the entered ones.
    for (int32 s = 1; s <= task::wall_section_table.section_count; ++s) {
      if (!facing_of_section(s, start_button, copies)) return;
    }
  }
  run_step("restore_entered_loads", {}, [] { restore_entered_loads(); });
}

}  // namespace calc
