// The page "Nachweise" and the task data: the fill of its seven sub-pages and their reader,
// loops over the page's field table (gui/methods_fields.h). The reader takes every field back
// and reacts to a changed choice at once (default factors, refilled lists, widget states, the
// loads of a recalculation, the facing design switched off, the fields the choice brings onto
// the page); a reaction that writes recorded values is one undo group with its change.
#include <algorithm>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/factors/partial_factors_data.h"
#include "core/program_state.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "gui/mask_data.h"
#include "gui/masks.h"
#include "gui/methods_fields.h"
#include "gui/methods_pages.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace gui {

namespace {

using task::final_state;
using task::stages_state;

// The codes of fill_factor_situation_lists.
constexpr int32 situations_ec7_2009 = 1;
constexpr int32 situations_ec7_2014 = 2;
constexpr int32 situations_bearing_ec7_a = 3;
constexpr int32 situations_bearing_ec7_d = 4;
constexpr int32 situations_capacity_ec7_2009 = 5;
constexpr int32 situations_capacity_ec7_2014 = 6;

constexpr int32 relayout_stage_table = 11;
constexpr int32 design_output_section = 22;
constexpr int stage_columns = 3;
constexpr int32 line_load_stage_column = 4;
constexpr int32 area_load_stage_column = 6;
constexpr int32 stage_text_length = 8;

core::ChecksPageWidgets& page() { return core::checks_page_widgets; }
task::SlipSurfaceOptions& options() { return task::slip_surface_options; }
task::PartialFactorSets& factors() { return task::partial_factor_sets; }
int32 standard() { return options().safety_standard; }

// While Undo reads the masks back, the widgets already show the old values: a reaction that
// writes widgets (defaults, the stage codes of a recalculation, the design switched off) would
// overwrite what Undo restored, so it does not run then.
bool replaying() { return core::undo_buffer.replaying == 1; }

void defaults(int32 mode) {
  if (!replaying()) set_default_factors(mode, 0);
}

// Brings a sub-page of "Nachweise" to the front with the states just set.
void reshow(int32 sub_page) { gm::set_widget_status(sub_page, 2); }

// ---- fill --------------------------------------------------------------------------------

// A toggle never set (0) shows off, as the recorder takes it, so that the read finds no change.
void show_toggle(int32 toggle, int32 value) {
  if (value == task::toggle_on || value == task::toggle_off || value == 0)
    gm::set_toggle_switch(toggle, value == task::toggle_on ? 1 : 0);
}

// Selects a stored position; one beyond the list's entries shows the last entry, so that what
// the reader takes back is a position the list offers.
void show_list(int32 list, int32 position) {
  int32 highest = 0;
  int32 lowest = 0;
  int32 selected = 0;
  gm::enq_list_status(list, highest, lowest, selected);
  gm::set_list_entry(list, gm::list_select, highest > 0 ? std::min(position, highest) : position);
}

void show_value(int32 entry, real value) { gm::set_value_setting_real(entry, value); }

// The states in which a row has a widget: both frames of a panel's field, one pass for a page field.
std::vector<int> states_of(const ChecksField& f) {
  if (f.per_state()) return {stages_state, final_state};
  return {0};
}

bool shown(const ChecksField& f) { return f.shown == nullptr || f.shown(); }

void fill_stage_table() {
  const core::ChecksPageWidgets& p = page();
  const task::ConstructionStageTable& t = task::construction_stage_table;
  for (int32 r = 1; r <= task::max_stages; ++r)
    for (int32 c = 1; c <= stage_columns; ++c) gm::clear_array_cell(p.stage_table, c, r);
  for (int32 r = 1; r <= std::clamp(t.stage_count, 0, task::max_stages); ++r) {
    gm::set_cell_setting(p.stage_table, 1, r, t.stage_level[r]);
    gm::set_cell_setting(p.stage_table, 2, r, static_cast<real>(t.stage_nail_rows[r]));
    gm::set_cell_setting(p.stage_table, 3, r, static_cast<real>(t.stage_anchor_rows[r]));
  }
}

void show_field(const ChecksField& f, int state) {
  const int32 widget = field_widget(f, state);
  switch (f.recorder) {
    case Recorder::value:
      show_value(widget, f.value(state));
      break;
    case Recorder::count:
      show_value(widget, static_cast<real>(f.code(state)));
      break;
    case Recorder::toggle:
      show_toggle(widget, f.code(state));
      break;
    case Recorder::list:
      show_list(widget, f.code(state));
      break;
    case Recorder::stage_table:
      fill_stage_table();
      break;
  }
}

// The lists of the factor panels that the standard uses, with the stored choices.
void show_all_panel_lists() {
  for (const ChecksField& f : checks_fields)
    if (f.per_state() && f.recorder == Recorder::list && shown(f))
      for (int state : states_of(f)) show_field(f, state);
}

// The situation lists of the factor panels in the wording of the standard.
void refill_standard_situation_lists() {
  const int32 s = standard();
  if (s == task::standard_ec7_2009) {
    fill_factor_situation_lists(situations_ec7_2009);
    fill_factor_situation_lists(situations_capacity_ec7_2009);
  }
  if (s == task::standard_ec7_2014) {
    fill_factor_situation_lists(situations_ec7_2014);
    fill_factor_situation_lists(situations_capacity_ec7_2014);
  }
}

// The situation list of the bearing panel in the wording of the bearing method.
void refill_bearing_situation_list() {
  const int32 method = task::option_switches[task::switch_bearing_method];
  if (method == task::bearing_ec7_a_on_b_4435 || method == task::bearing_ec7_a_on_b_1997)
    fill_factor_situation_lists(situations_bearing_ec7_a);
  if (method == task::bearing_ec7_d_din_1054) fill_factor_situation_lists(situations_bearing_ec7_d);
}

// ---- read --------------------------------------------------------------------------------

// Reads a list into its field with recording. A choice counts as changed only when the
// stored one was a position of the list: a stored position beyond the entries that the
// fill showed as the last entry is taken over without replacing the user's factors.
bool read_list(int32 list, int32& field) {
  const int32 old = field;
  int32 highest = 0;
  int32 lowest = 0;
  int32 selected = 0;
  gm::enq_list_status(list, highest, lowest, selected);
  if (highest > 0 && selected > highest) gm::set_list_entry(list, gm::list_select, highest);
  gui::undo_track_list(list, 0, 0, field, gui::undo_record);
  return field != old && old >= 1 && old <= highest;
}

// Reads a toggle with recording. A switch never set (0) that still shows off stays 0: the task
// is what the masks give back, and the calculation and the report take it as they always have.
bool read_toggle(int32 toggle, int32& field) {
  const int32 old = field;
  gui::undo_track_toggle(toggle, field, 1, gui::undo_record);
  if (old == 0 && field == task::toggle_off) field = 0;
  return field != old;
}

void read_value(int32 entry, real& field) { undo_track_value(entry, field, gui::undo_record); }

// A count shown in a real entry, stored truncated toward zero.
void read_count(int32 entry, int32& field) { undo_track_count(entry, field, gui::undo_record); }

// Writes a list with undo: read silently, select, read with recording.
void select_with_undo(int32 list, int32 column, int32 row, int32 position) {
  int32 shown = 0;
  gui::undo_track_list(list, column, row, shown, 0);
  gm::set_list_entry(list, gm::list_select, position);
  gui::undo_track_list(list, column, row, shown, gui::undo_record);
}

void text_with_undo(int32 table, int32 column, int32 row, const std::string& text) {
  std::string shown;
  gui::undo_track_text_cell(table, column, row, shown, stage_text_length, 0);
  gm::set_cell_setting(table, column, row, text);
  gui::undo_track_text_cell(table, column, row, shown, stage_text_length, gui::undo_record);
}

void toggle_with_undo(int32 toggle, bool on) {
  int32 shown = 0;
  gui::undo_track_toggle(toggle, shown, 1, 0);
  gm::set_toggle_switch(toggle, on ? 1 : 0);
  gui::undo_track_toggle(toggle, shown, 1, gui::undo_record);
}

// A recalculation acts on every load from the start: every row of both load tables, used or
// not, gets the code "für alle".
void loads_for_all_stages() {
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  for (int32 k = 1; k <= core::line_load_rows; ++k) {
    task::line_load_table.from_stage[k] = task::load_for_all_stages;
    select_with_undo(w.line_load_stage_lists[k], line_load_stage_column, k, task::load_for_all_stages);
    text_with_undo(w.line_load_table, line_load_stage_column, k, "für alle");
  }
  for (int32 k = 1; k <= core::area_load_rows; ++k) {
    task::area_load_table.from_stage[k] = task::load_for_all_stages;
    select_with_undo(w.area_load_stage_lists[k], area_load_stage_column, k, task::load_for_all_stages);
    text_with_undo(w.area_load_table, area_load_stage_column, k, "für alle");
  }
}

// The stage table: the leading rows with a level; the first row with level 0 ends it. Its
// changes and what a changed count does to the loads' stage codes are one undo step.
void read_stage_table() {
  const core::ChecksPageWidgets& p = page();
  task::ConstructionStageTable& t = task::construction_stage_table;
  core::undo_group_begin();
  const int32 old_count = t.stage_count;
  t.stage_count = 0;
  for (int32 j = 1; j <= task::max_stages; ++j) {
    const bool shown = j <= old_count;
    read_real_cell(p.stage_table, 1, j, t.stage_level[j], shown);
    // A row below the stages without a level is no stage: the counts it may still show (left by a
    // stage whose level was cleared) are neither read nor recorded, so that their Undo cannot
    // write a 0 into a stage that comes back.
    if (!shown && t.stage_level[j] == 0.0f) break;
    for (int32 c : {2, 3}) {
      int32& count = c == 2 ? t.stage_nail_rows[j] : t.stage_anchor_rows[j];
      if (!shown) count = 0;
      gui::undo_track_int_cell(p.stage_table, c, j, count, gui::undo_record);
    }
    if (t.stage_level[j] == 0.0f) break;
    t.stage_count = j;
  }
  if (t.stage_count != old_count) react_to_stage_count_change(old_count);
  core::undo_group_end();
}

// The earth pressure switched off takes the facing design with it: the design toggle and the
// output switch "Bemessung" follow, and one undo entry switches the design on again.
void switch_facing_design_off() {
  task::facing_design_input.facing_design_on = task::toggle_off;
  const core::DesignPageWidgets& d = core::design_page_widgets;
  int32 design_shown = task::toggle_off;
  gui::undo_track_toggle(d.design_toggle, design_shown, 1, 0);
  if (design_shown == task::toggle_off) return;
  // The earth-pressure factors are read next, in this same pass: they show the task's.
  show_earth_pressure_factor_fields();
  fill_grade_lists(1);
  fill_grade_lists(0);
  update_widget_states(states_design_pages);
  reshow(page().bearing_subpage);
  task::report_section_flags[design_output_section] = task::toggle_on;
  toggle_with_undo(core::output_page_widgets.results_design_toggle, true);
  toggle_with_undo(d.design_toggle, false);
  undo_record_item(core::undo_item::facing_design_on, 0, 0, 0.0f);
}

// The factor on permanent actions of the earth-pressure calculation, in every cell that holds it.
void set_permanent_action_slots(real permanent) {
  calc::ActivePartialFactors& a = calc::active_partial_factors;
  for (real* slot : {&a.gamma_g_weight, &a.gamma_g_water, &a.gamma_g_earth_pressure, &a.gamma_g_e0,
                     &a.gamma_g_resultant, &a.gamma_g_loads})
    *slot = permanent;
}

// The fields a changed choice brings onto the page, neither shown nor read before, show the
// task's values, so that reading them further on finds no change of the user's.
void show_fields_read_under(bool (*condition)()) {
  if (!condition()) return;
  for (const ChecksField& f : checks_fields)
    if (f.shown == condition)
      for (int state : states_of(f)) show_field(f, state);
}

// What the reading of field f in `state` sets going: `changed` tells a changed choice (as the
// recorders count it), `old` is the code the task held before.
void react(const ChecksField& f, int state, bool changed, int32 old) {
  core::ChecksPageWidgets& p = page();
  task::SlipSurfaceOptions& o = options();
  task::OptionSwitches& sw = task::option_switches;
  switch (f.reaction) {
    case Reaction::none:
      return;
    case Reaction::standard: {
      if (!changed) return;
      const int32 one_body = o.method_one_body;
      const int32 two_bodies = o.method_two_bodies;
      update_widget_states(states_methods);
      update_widget_states(states_capacity);
      update_widget_states(states_circles);
      // The methods DIN 1054 prescribes, set with the widget states, are recorded with the
      // standard, so that its Undo gives the methods back.
      if (o.method_one_body != one_body)
        undo_record_widget(p.material_method_toggle, core::undo_kind_toggle, 0, 0, static_cast<real>(one_body));
      if (o.method_two_bodies != two_bodies)
        undo_record_widget(p.pullout_method_toggle, core::undo_kind_toggle, 0, 0, static_cast<real>(two_bodies));
      refill_standard_situation_lists();
      // The lists the new standard uses show the stored choices, so that reading them further on
      // finds no change of the user's and the capacity factors stay.
      show_all_panel_lists();
      for (int32 mode : {defaults_one_body_stages, defaults_one_body_final, defaults_two_body_stages,
                         defaults_two_body_final, defaults_circle_stages, defaults_circle_final})
        defaults(mode);
      reshow(p.general_subpage);
      return;
    }
    case Reaction::slip_surface_mode:
      if (!changed) return;
      gm::set_widget_status(p.recalc_subpage, o.slip_surface_mode != task::search_slip_surfaces ? 1 : 0);
      show_fields_read_under(checks_field_values::recalculating);
      update_widget_states(states_methods);
      update_widget_states(states_capacity);
      update_widget_states(states_circles);
      if (o.slip_surface_mode > task::search_slip_surfaces && !replaying()) loads_for_all_stages();
      reshow(p.general_subpage);
      return;
    case Reaction::kink_position:
      // The file keeps a copy of the position behind it: its old value is undone with the choice
      // (an Undo puts the copy back itself).
      if (!replaying() && o.kink_point_position != old && o.kink_position_aux != o.kink_point_position) {
        undo_record_item(core::undo_item::kink_position_kept, 0, 0, static_cast<real>(o.kink_position_aux));
        o.kink_position_aux = o.kink_point_position;
      }
      return;
    case Reaction::optimise_lengths:
      if (!changed) return;
      show_fields_read_under(checks_field_values::optimised_bearing);
      update_widget_states(states_methods);
      reshow(p.general_subpage);
      return;
    case Reaction::safety_rule:
      if (!changed) return;
      if (o.slip_surface_mode == task::recalculate_slip_surfaces) update_widget_states(states_methods);
      reshow(p.general_subpage);
      return;
    case Reaction::method_page:
      // A polygonal method switched on gets the defaults of its panels.
      if (!changed) return;
      update_widget_states(states_methods);
      if (f.code(state) == task::toggle_on) {
        defaults(panel_defaults_mode(f.panel, stages_state));
        defaults(panel_defaults_mode(f.panel, final_state));
      }
      reshow(f.panel == Panel::one_body ? p.material_subpage : p.pullout_subpage);
      return;
    case Reaction::panel_defaults:
    case Reaction::bearing_defaults:
      if (changed) defaults(panel_defaults_mode(f.panel, state));
      return;
    case Reaction::sliding_bodies: {
      task::RecalculationInput& r = task::recalculation_input;
      if (changed) {
        update_widget_states(states_methods);
        reshow(p.recalc_subpage);
      }
      const bool one_body = r.sliding_bodies == task::one_sliding_body;
      if (one_body || r.sliding_bodies == task::two_sliding_bodies) {
        o.method_one_body = one_body ? task::toggle_on : task::toggle_off;
        o.method_two_bodies = one_body ? task::toggle_off : task::toggle_on;
        // The page switches show the methods the recalculation runs, so that the next read does
        // not take a switch it no longer shows for a change of the user's; after a new choice
        // (also one where the task held no position of the list) they are recorded with it, so
        // that its Undo gives the methods back.
        if (r.sliding_bodies != old) {
          toggle_with_undo(p.material_method_toggle, one_body);
          toggle_with_undo(p.pullout_method_toggle, !one_body);
        } else {
          show_toggle(p.material_method_toggle, o.method_one_body);
          show_toggle(p.pullout_method_toggle, o.method_two_bodies);
        }
      }
      return;
    }
    case Reaction::circle_states:
      if (!changed) return;
      update_widget_states(states_circles);
      reshow(p.circle_subpage);
      return;
    case Reaction::bearing_checks:
      if (!changed) return;
      show_fields_read_under(checks_field_values::optimised_bearing);
      update_widget_states(states_bearing);
      reshow(p.bearing_subpage);
      return;
    case Reaction::bearing_method:
      if (!changed) return;
      refill_bearing_situation_list();
      // The list of the new method's bearing choice shows the task's choice.
      show_fields_read_under(checks_field_values::bearing_by_class);
      show_fields_read_under(checks_field_values::bearing_by_load_case);
      show_fields_read_under(checks_field_values::bearing_by_situation);
      update_widget_states(states_bearing);
      defaults(defaults_bearing);
      reshow(p.bearing_subpage);
      return;
    case Reaction::earth_pressure:
      if (!changed) return;
      update_widget_states(states_methods);
      reshow(p.bearing_subpage);
      if (sw[task::switch_earth_pressure_and_forces] == task::toggle_off && !replaying()) switch_facing_design_off();
      return;
    case Reaction::redistribution:
      if (!changed) return;
      update_widget_states(states_methods);
      reshow(p.bearing_subpage);
      return;
    case Reaction::permanent_action:
      set_permanent_action_slots(factors().design_factor_set.design_gamma_g);
      return;
    case Reaction::capacity_states:
      if (!changed) return;
      update_widget_states(states_capacity);
      reshow(p.capacity_subpage);
      return;
  }
}

// Takes field f of `state` back with its undo entry and reacts to it; a field whose change sets
// defaults or other widgets going is one undo step with them.
void read_field(const ChecksField& f, int state) {
  const int32 old = f.code != nullptr ? f.code(state) : 0;
  // A switch never set is recorded with its 0, in one step with the switch's own entry.
  const bool one_step = f.one_step || (f.recorder == Recorder::toggle && old == 0);
  if (one_step) core::undo_group_begin();
  const int32 widget = field_widget(f, state);
  bool changed = false;
  switch (f.recorder) {
    case Recorder::value:
      read_value(widget, f.value(state));
      break;
    case Recorder::count:
      read_count(widget, f.code(state));
      break;
    case Recorder::toggle:
      changed = read_toggle(widget, f.code(state));
      // A switch never set (0) reads back as off (2) after an Undo: its 0 is recorded beside it.
      if (changed && old == 0)
        undo_record_item(core::undo_item::checks_switch_unset, static_cast<int32>(&f - checks_fields), state, 0.0f);
      break;
    case Recorder::list:
      changed = read_list(widget, f.code(state));
      break;
    case Recorder::stage_table:
      read_stage_table();
      break;
  }
  react(f, state, changed, old);
  if (f.shown_again) show_field(f, state);
  if (one_step) core::undo_group_end();
}

}  // namespace

void react_to_stage_count_change(int32 old_count) {
  const int32 count = task::construction_stage_table.stage_count;
  remap_final_stage_codes(old_count, count);
  core::program_state.sketch_state.current_element = std::min(count + 1, task::max_stages);
  relayout_input_tables(relayout_stage_table);
  update_widget_states(states_output_page);
  reshow(page().general_subpage);
  fill_stage_choice_lists(1);
}

void fill_methods_pages() {
  if (!masks_active()) return;
  refill_standard_situation_lists();
  refill_bearing_situation_list();
  // Every value the reader takes back is shown, whether or not the method or the standard
  // uses it: a switched-off method keeps its factors through a fill and read.
  for (const ChecksField& f : checks_fields)
    if (shown(f))
      for (int state : states_of(f)) show_field(f, state);
  show_earth_pressure_factor_fields();
}

void show_earth_pressure_factor_fields() {
  if (!masks_active()) return;
  for (const ChecksField& f : checks_fields)
    if (f.shown == checks_field_values::facing_design_off && f.recorder == Recorder::value) show_field(f, 0);
}

void read_methods_mask() {
  if (!masks_active()) return;
  for (const ChecksField& f : checks_fields) {
    if (!shown(f) || (f.read_when != nullptr && !f.read_when())) continue;
    for (int state : states_of(f)) read_field(f, state);
  }
  // The earth-pressure factors just read are the design's too: its entries show them.
  if (checks_field_values::facing_design_off()) show_design_factor_entries();
}

}  // namespace gui
