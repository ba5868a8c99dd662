// The page "Nachweise" and the task data: the fill of its seven sub-pages and their reader,
// which takes every widget back and reacts to a changed choice at once (default factors,
// refilled lists, widget states, the loads of a recalculation, the facing design switched
// off). Each reaction is one undo group with the change that caused it.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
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
task::LoadCaseSelections& selections() { return task::load_case_selections; }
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

// A panel's lists by the standard: the load-case class under DIN 1054, the design situation
// under both EC 7 standards, the consequence class under EC 7:2009.
struct PanelLists {
  int32 load_case_list;
  int32 situation_list;
  int32 class_list;
  int32& load_case;
  int32& situation;
  int32& consequence_class;
};

void show_panel_lists(const PanelLists& p) {
  const int32 s = standard();
  if (s == task::standard_din_1054) show_list(p.load_case_list, p.load_case);
  if (s == task::standard_ec7_2009 || s == task::standard_ec7_2014) show_list(p.situation_list, p.situation);
  if (s == task::standard_ec7_2009) show_list(p.class_list, p.consequence_class);
}

PanelLists frame_lists(const core::PartialFactorFrame& f, task::SelectionPair& load_case,
                       task::SelectionPair& situation, task::SelectionPair& consequence_class, int state) {
  return {f.load_case_class_list, f.design_situation_list, f.consequence_class_list,
          load_case[state],       situation[state],        consequence_class[state]};
}

PanelLists one_body_lists(int state) {
  task::LoadCaseSelections& l = selections();
  const core::PartialFactorFrame& f = state == stages_state ? page().material_stage : page().material_final;
  return frame_lists(f, l.polygon1_load_case, l.polygon1_situation, l.polygon1_class, state);
}
PanelLists two_body_lists(int state) {
  task::LoadCaseSelections& l = selections();
  const core::PartialFactorFrame& f = state == stages_state ? page().pullout_stage : page().pullout_final;
  return frame_lists(f, l.polygon2_load_case, l.polygon2_situation, l.polygon2_class, state);
}
PanelLists circle_lists(int state) {
  task::LoadCaseSelections& l = selections();
  const core::PartialFactorFrame& f = state == stages_state ? page().circle_stage : page().circle_final;
  return frame_lists(f, l.circle_load_case, l.circle_situation, l.circle_class, state);
}
PanelLists capacity_lists(int state) {
  task::LoadCaseSelections& l = selections();
  const core::CapacityFactorBlock& b = state == stages_state ? page().capacity_stage : page().capacity_final;
  return {b.load_case_class_list,      b.design_situation_list,     b.consequence_class_list,
          l.capacity_load_case[state], l.capacity_situation[state], l.capacity_class[state]};
}

// The members of a factor set in the order of a panel's seven entries (permanent, variable,
// water, friction, cohesion, anchors, nails), and its two loading factors.
template <class Set>
struct SetMembers {
  std::array<real Set::*, 7> factors;
  std::array<real Set::*, 2> loading;
};

constexpr SetMembers<task::Polygon1FactorSet> one_body_members{
    {&task::Polygon1FactorSet::polygon1_gamma_g, &task::Polygon1FactorSet::polygon1_gamma_q,
     &task::Polygon1FactorSet::polygon1_gamma_water, &task::Polygon1FactorSet::polygon1_gamma_phi,
     &task::Polygon1FactorSet::polygon1_gamma_c, &task::Polygon1FactorSet::polygon1_gamma_anchor,
     &task::Polygon1FactorSet::polygon1_gamma_nail},
    {nullptr, nullptr}};
constexpr SetMembers<task::Polygon2FactorSet> two_body_members{
    {&task::Polygon2FactorSet::polygon2_gamma_g, &task::Polygon2FactorSet::polygon2_gamma_q,
     &task::Polygon2FactorSet::polygon2_gamma_water, &task::Polygon2FactorSet::polygon2_gamma_phi,
     &task::Polygon2FactorSet::polygon2_gamma_c, &task::Polygon2FactorSet::polygon2_gamma_anchor,
     &task::Polygon2FactorSet::polygon2_gamma_nail},
    {&task::Polygon2FactorSet::polygon2_gamma_e_g, &task::Polygon2FactorSet::polygon2_gamma_e_q}};
constexpr SetMembers<task::CircleFactorSet> circle_members{
    {&task::CircleFactorSet::circle_gamma_g, &task::CircleFactorSet::circle_gamma_q,
     &task::CircleFactorSet::circle_gamma_water, &task::CircleFactorSet::circle_gamma_phi,
     &task::CircleFactorSet::circle_gamma_c, &task::CircleFactorSet::circle_gamma_anchor,
     &task::CircleFactorSet::circle_gamma_nail},
    {&task::CircleFactorSet::circle_gamma_e_g, &task::CircleFactorSet::circle_gamma_e_q}};

// The entries of a page's two panels in the reader's order: each member first of the stage
// panel, then of the final panel; then the loading factors of the stage and the final panel.
template <class Set, class Sets>
std::vector<FactorEntry> panel_entries(const core::PartialFactorFrame& stages,
                                       const core::PartialFactorFrame& final_panel, Sets& sets,
                                       const SetMembers<Set>& members) {
  const core::PartialFactorFrame* panels[] = {&stages, &final_panel};
  std::vector<FactorEntry> out;
  for (std::size_t m = 0; m < members.factors.size(); ++m) {
    for (int state : {stages_state, final_state}) {
      const core::PartialFactorFrame& p = *panels[state - 1];
      const int32 entries[] = {p.permanent_field, p.variable_field, p.water_field, p.friction_field,
                               p.cohesion_field,  p.anchor_field,   p.nail_field};
      out.push_back({entries[m], sets[state].*members.factors[m]});
    }
  }
  if (members.loading[0] == nullptr) return out;
  for (int state : {stages_state, final_state}) {
    const core::PartialFactorFrame& p = *panels[state - 1];
    out.push_back({p.gam_e_permanent_field, sets[state].*members.loading[0]});
    out.push_back({p.gam_e_variable_field, sets[state].*members.loading[1]});
  }
  return out;
}

std::vector<FactorEntry> one_body_entries() {
  return panel_entries(page().material_stage, page().material_final, factors().polygon1_factor_set, one_body_members);
}
std::vector<FactorEntry> two_body_entries() {
  return panel_entries(page().pullout_stage, page().pullout_final, factors().polygon2_factor_set, two_body_members);
}
std::vector<FactorEntry> circle_entries() {
  return panel_entries(page().circle_stage, page().circle_final, factors().circle_factor_set, circle_members);
}

// The factor entries of one half of "Tragfähigkeit" in the reader's order.
std::vector<FactorEntry> capacity_entries(int state) {
  const core::CapacityFactorBlock& b = state == stages_state ? page().capacity_stage : page().capacity_final;
  task::CapacityFactorSet& f = factors().capacity_factor_set[state];
  return {{b.nail_permanent_field, f.capacity_gamma_g_nail}, {b.anchor_permanent_field, f.capacity_gamma_g_anchor},
          {b.nail_variable_field, f.capacity_gamma_q_nail},  {b.anchor_variable_field, f.capacity_gamma_q_anchor},
          {b.friction_field, f.capacity_gamma_phi},          {b.cohesion_field, f.capacity_gamma_c},
          {b.anchor_field, f.capacity_gamma_anchor},         {b.nail_field, f.capacity_gamma_nail},
          {b.steel_field, f.capacity_gamma_steel},           {b.eta_nail_field, f.capacity_eta_nail},
          {b.eta_anchor_field, f.capacity_eta_anchor}};
}

// The recalculation entries: kink point x and y, end point x, centre x and y, radius.
std::vector<FactorEntry> recalculation_entries() {
  const core::ChecksPageWidgets& p = page();
  task::RecalculationInput& r = task::recalculation_input;
  return {{p.kink_x_field, r.kink_x},     {p.kink_y_field, r.kink_y},     {p.end_x_field, r.end_x},
          {p.centre_x_field, r.circle_x}, {p.centre_y_field, r.circle_y}, {p.radius_field, r.circle_radius}};
}

// The grid corners 1 and 3 of the circle centres.
std::vector<FactorEntry> grid_entries() {
  const core::ChecksPageWidgets& p = page();
  task::CircleSearchInput& c = task::circle_search_input;
  return {{p.p1_x_field, c.grid_x[1]},
          {p.p1_y_field, c.grid_y[1]},
          {p.p3_x_field, c.grid_x[3]},
          {p.p3_y_field, c.grid_y[3]}};
}

void show_all_panel_lists() {
  for (int state : {stages_state, final_state}) {
    show_panel_lists(one_body_lists(state));
    show_panel_lists(two_body_lists(state));
    show_panel_lists(circle_lists(state));
    show_panel_lists(capacity_lists(state));
  }
}

void show_entries(const std::vector<FactorEntry>& entries) {
  for (const FactorEntry& e : entries) show_value(e.entry, e.value);
}

// The bearing-factor list that belongs to the bearing method, 0 for the global methods.
int32 bearing_choice_list(int32 method) {
  const core::ChecksPageWidgets& p = page();
  switch (method) {
    case task::bearing_partial_on_b_4435:
      return p.bearing_class_list;
    case task::bearing_partial_din_4017_1979:
    case task::bearing_partial_din_4017_2006:
      return p.bearing_load_case_list;
    case task::bearing_ec7_a_on_b_4435:
    case task::bearing_ec7_d_din_1054:
    case task::bearing_ec7_a_on_b_1997:
      return p.bearing_situation_list;
    default:
      return 0;
  }
}

// The situation lists of the factor panels in the wording of the standard.
void refill_standard_situation_lists() {
  const int32 s = standard();
  if (s == task::standard_ec7_2009) {
    calc::fill_factor_situation_lists(situations_ec7_2009);
    calc::fill_factor_situation_lists(situations_capacity_ec7_2009);
  }
  if (s == task::standard_ec7_2014) {
    calc::fill_factor_situation_lists(situations_ec7_2014);
    calc::fill_factor_situation_lists(situations_capacity_ec7_2014);
  }
}

// The situation list of the bearing panel in the wording of the bearing method.
void refill_bearing_situation_list() {
  const int32 method = task::option_switches[task::switch_bearing_method];
  if (method == task::bearing_ec7_a_on_b_4435 || method == task::bearing_ec7_a_on_b_1997)
    calc::fill_factor_situation_lists(situations_bearing_ec7_a);
  if (method == task::bearing_ec7_d_din_1054) calc::fill_factor_situation_lists(situations_bearing_ec7_d);
}

void fill_general_page() {
  const core::ChecksPageWidgets& p = page();
  const task::SlipSurfaceOptions& o = options();
  show_list(p.slip_surface_list, o.slip_surface_mode);
  show_list(p.standard_list, o.safety_standard);
  show_toggle(p.optimise_lengths_toggle, o.optimise_lengths);
  show_value(p.required_safety_field, o.required_safety);
  show_list(p.kink_point_list, o.kink_point_position);
  show_list(p.safety_definition_list, o.safety_rule);
  show_toggle(p.minimum_pressure_toggle, o.minimum_earth_pressure);
  show_toggle(p.variable_loads_toggle, o.variable_loads);
  const task::ConstructionStageTable& t = task::construction_stage_table;
  for (int32 r = 1; r <= task::max_stages; ++r)
    for (int32 c = 1; c <= stage_columns; ++c) gm::clear_array_cell(p.stage_table, c, r);
  for (int32 r = 1; r <= std::clamp(t.stage_count, 0, task::max_stages); ++r) {
    gm::set_cell_setting(p.stage_table, 1, r, t.stage_level[r]);
    gm::set_cell_setting(p.stage_table, 2, r, static_cast<real>(t.stage_nail_rows[r]));
    gm::set_cell_setting(p.stage_table, 3, r, static_cast<real>(t.stage_anchor_rows[r]));
  }
}

void fill_circle_page() {
  const core::ChecksPageWidgets& p = page();
  const task::CircleSearchInput& c = task::circle_search_input;
  show_toggle(p.circle_analysis_toggle, options().method_circles);
  show_list(p.circle_centres_list, task::option_switches[task::switch_circle_centres]);
  show_list(p.arc_wedges_list, c.arc_wedges);
  show_value(p.earth_resistance_field, c.earth_resistance_factor);
  show_list(p.lengths_used_list, c.lengths_used);
  show_entries(grid_entries());
  show_value(p.horizontal_divisions_field, static_cast<real>(c.grid_divisions_h));
  show_value(p.vertical_divisions_field, static_cast<real>(c.grid_divisions_v));
  show_value(p.centre_step_field, c.centre_step);
  show_value(p.radius_step_field, c.radius_step);
  show_panel_lists(circle_lists(stages_state));
  show_panel_lists(circle_lists(final_state));
  show_entries(circle_entries());
}

void fill_bearing_page() {
  const core::ChecksPageWidgets& p = page();
  const task::OptionSwitches& sw = task::option_switches;
  show_toggle(p.bearing_toggle, sw[task::switch_bearing_check]);
  show_toggle(p.sliding_toggle, sw[task::switch_sliding_check]);
  show_list(p.bearing_method_list, sw[task::switch_bearing_method]);
  show_toggle(p.overturning_toggle, sw[task::switch_overturning_check]);
  if (options().optimise_lengths == task::toggle_on && sw[task::switch_bearing_check] == task::toggle_on)
    show_toggle(p.bearing_optimised_lengths_toggle, sw[task::switch_use_optimised_lengths]);
  const int32 choice_list = bearing_choice_list(sw[task::switch_bearing_method]);
  if (choice_list != 0) show_list(choice_list, selections().bearing_situation);
  show_entries(bearing_factor_entries());
  show_toggle(p.earth_pressure_forces_toggle, sw[task::switch_earth_pressure_and_forces]);
  show_list(p.redistribution_list, task::earth_pressure_options.redistribution);
  show_value(p.reduction_factor_field, task::earth_pressure_options.active_pressure_reduction);
  if (task::facing_design_input.facing_design_on == task::toggle_off) {
    const task::DesignFactorSet& d = factors().design_factor_set;
    show_value(p.earth_pressure_permanent_field, d.design_gamma_g);
    show_value(p.earth_pressure_variable_field, d.design_gamma_q);
  }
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

void read_entries(const std::vector<FactorEntry>& entries) {
  for (const FactorEntry& e : entries) read_value(e.entry, e.value);
}

// Reads the lists of the panels by the standard, list kind by list kind and panel by panel;
// each list in its own undo group with the defaults of its panel's new choice.
struct PanelRead {
  PanelLists lists;
  int32 defaults_mode;
};

void read_panel_lists(std::initializer_list<PanelRead> panels) {
  const auto read_one = [](int32 list, int32& field, int32 mode) {
    core::undo_group_begin();
    if (read_list(list, field)) defaults(mode);
    core::undo_group_end();
  };
  const int32 s = standard();
  if (s == task::standard_din_1054)
    for (const PanelRead& p : panels) read_one(p.lists.load_case_list, p.lists.load_case, p.defaults_mode);
  if (s == task::standard_ec7_2009 || s == task::standard_ec7_2014)
    for (const PanelRead& p : panels) read_one(p.lists.situation_list, p.lists.situation, p.defaults_mode);
  if (s == task::standard_ec7_2009)
    for (const PanelRead& p : panels) read_one(p.lists.class_list, p.lists.consequence_class, p.defaults_mode);
}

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

void read_general_page() {
  core::ChecksPageWidgets& p = page();
  task::SlipSurfaceOptions& o = options();
  core::undo_group_begin();
  if (read_list(p.standard_list, o.safety_standard)) {
    update_widget_states(states_methods);
    update_widget_states(states_capacity);
    update_widget_states(states_circles);
    refill_standard_situation_lists();
    // The lists the new standard uses show the stored choices, so that reading them further on
    // finds no change of the user's and the capacity factors stay.
    show_all_panel_lists();
    for (int32 mode : {defaults_one_body_stages, defaults_one_body_final, defaults_two_body_stages,
                       defaults_two_body_final, defaults_circle_stages, defaults_circle_final})
      defaults(mode);
    reshow(p.general_subpage);
  }
  core::undo_group_end();

  core::undo_group_begin();
  if (read_list(p.slip_surface_list, o.slip_surface_mode)) {
    gm::set_widget_status(p.recalc_subpage, o.slip_surface_mode != task::search_slip_surfaces ? 1 : 0);
    update_widget_states(states_methods);
    update_widget_states(states_capacity);
    update_widget_states(states_circles);
    if (o.slip_surface_mode > task::search_slip_surfaces && !replaying()) loads_for_all_stages();
    reshow(p.general_subpage);
  }
  core::undo_group_end();

  const int32 kink_before = o.kink_point_position;
  read_list(p.kink_point_list, o.kink_point_position);
  if (o.kink_point_position != kink_before) o.kink_position_aux = o.kink_point_position;

  if (read_toggle(p.optimise_lengths_toggle, o.optimise_lengths)) {
    update_widget_states(states_methods);
    reshow(p.general_subpage);
  }
  read_value(p.required_safety_field, o.required_safety);
  if (read_list(p.safety_definition_list, o.safety_rule)) {
    if (o.slip_surface_mode == task::recalculate_slip_surfaces) update_widget_states(states_methods);
    reshow(p.general_subpage);
  }
  read_toggle(p.minimum_pressure_toggle, o.minimum_earth_pressure);
  read_toggle(p.variable_loads_toggle, o.variable_loads);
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

// The page switch of a polygonal method: a method switched on gets the defaults of its panels.
void read_method_toggle(int32 toggle, int32& field, int32 stage_defaults, int32 final_defaults, int32 sub_page) {
  core::undo_group_begin();
  if (read_toggle(toggle, field)) {
    update_widget_states(states_methods);
    if (field == task::toggle_on) {
      defaults(stage_defaults);
      defaults(final_defaults);
    }
    reshow(sub_page);
  }
  core::undo_group_end();
}

void read_polygonal_pages() {
  core::ChecksPageWidgets& p = page();
  task::SlipSurfaceOptions& o = options();
  read_method_toggle(p.material_method_toggle, o.method_one_body, defaults_one_body_stages, defaults_one_body_final,
                     p.material_subpage);
  read_panel_lists({{one_body_lists(stages_state), defaults_one_body_stages},
                    {one_body_lists(final_state), defaults_one_body_final}});
  read_entries(one_body_entries());
  read_method_toggle(p.pullout_method_toggle, o.method_two_bodies, defaults_two_body_stages, defaults_two_body_final,
                     p.pullout_subpage);
  read_panel_lists({{two_body_lists(stages_state), defaults_two_body_stages},
                    {two_body_lists(final_state), defaults_two_body_final}});
  read_entries(two_body_entries());
}

void read_recalculation_page() {
  core::ChecksPageWidgets& p = page();
  task::SlipSurfaceOptions& o = options();
  task::RecalculationInput& r = task::recalculation_input;
  if (read_list(p.sliding_bodies_list, r.sliding_bodies)) {
    update_widget_states(states_methods);
    reshow(p.recalc_subpage);
  }
  const bool one_body = r.sliding_bodies == task::one_sliding_body;
  if (one_body || r.sliding_bodies == task::two_sliding_bodies) {
    o.method_one_body = one_body ? task::toggle_on : task::toggle_off;
    o.method_two_bodies = one_body ? task::toggle_off : task::toggle_on;
    // The page switches show the methods the recalculation runs, so that the next read does
    // not take a switch it no longer shows for a change of the user's.
    show_toggle(p.material_method_toggle, o.method_one_body);
    show_toggle(p.pullout_method_toggle, o.method_two_bodies);
  }
  read_entries(recalculation_entries());
}

void read_circle_page() {
  core::ChecksPageWidgets& p = page();
  task::CircleSearchInput& c = task::circle_search_input;
  bool changed = read_toggle(p.circle_analysis_toggle, options().method_circles);
  changed = read_list(p.circle_centres_list, task::option_switches[task::switch_circle_centres]) || changed;
  changed = read_list(p.arc_wedges_list, c.arc_wedges) || changed;
  if (changed) {
    update_widget_states(states_circles);
    reshow(p.circle_subpage);
  }
  read_list(p.lengths_used_list, c.lengths_used);
  read_entries(grid_entries());
  read_count(p.horizontal_divisions_field, c.grid_divisions_h);
  read_count(p.vertical_divisions_field, c.grid_divisions_v);
  if (c.arc_wedges == task::arc_passive_pressure || c.arc_wedges == task::arc_passive_and_active)
    read_value(p.earth_resistance_field, c.earth_resistance_factor);
  read_value(p.centre_step_field, c.centre_step);
  read_value(p.radius_step_field, c.radius_step);
  read_panel_lists(
      {{circle_lists(stages_state), defaults_circle_stages}, {circle_lists(final_state), defaults_circle_final}});
  read_entries(circle_entries());
}

// The earth pressure switched off takes the facing design with it: the design toggle and the
// output switch "Bemessung" follow, and one undo entry switches the design on again.
void switch_facing_design_off() {
  task::facing_design_input.facing_design_on = task::toggle_off;
  const core::DesignPageWidgets& d = core::design_page_widgets;
  int32 design_shown = task::toggle_off;
  gui::undo_track_toggle(d.design_toggle, design_shown, 1, 0);
  if (design_shown == task::toggle_off) return;
  fill_grade_lists(1);
  fill_grade_lists(0);
  update_widget_states(states_design_pages);
  reshow(page().bearing_subpage);
  task::report_section_flags[design_output_section] = task::toggle_on;
  toggle_with_undo(core::output_page_widgets.results_design_toggle, true);
  toggle_with_undo(d.design_toggle, false);
  core::undo_push(0, core::undo_item::facing_design_on, 0, 0, 0.0f);
}

// The factor on permanent actions of the earth-pressure calculation, in every cell that holds it.
void set_permanent_action_slots(real permanent) {
  calc::ActivePartialFactors& a = calc::active_partial_factors;
  for (real* slot : {&a.gamma_g_weight, &a.gamma_g_water, &a.gamma_g_earth_pressure, &a.gamma_g_e0,
                     &a.gamma_g_resultant, &a.gamma_g_loads})
    *slot = permanent;
}

void read_bearing_page() {
  core::ChecksPageWidgets& p = page();
  task::OptionSwitches& sw = task::option_switches;
  for (const auto& [toggle, index] :
       {std::pair{p.bearing_toggle, static_cast<int>(task::switch_bearing_check)},
        std::pair{p.sliding_toggle, static_cast<int>(task::switch_sliding_check)},
        std::pair{p.overturning_toggle, static_cast<int>(task::switch_overturning_check)}}) {
    if (read_toggle(toggle, sw[index])) {
      update_widget_states(states_bearing);
      reshow(p.bearing_subpage);
    }
    show_toggle(toggle, sw[index]);
  }

  core::undo_group_begin();
  int32& method = sw[task::switch_bearing_method];
  if (read_list(p.bearing_method_list, method)) {
    refill_bearing_situation_list();
    update_widget_states(states_bearing);
    defaults(defaults_bearing);
    reshow(p.bearing_subpage);
  }
  core::undo_group_end();

  if (options().optimise_lengths == task::toggle_on && sw[task::switch_bearing_check] == task::toggle_on) {
    read_toggle(p.bearing_optimised_lengths_toggle, sw[task::switch_use_optimised_lengths]);
    show_toggle(p.bearing_optimised_lengths_toggle, sw[task::switch_use_optimised_lengths]);
  }

  const int32 choice_list = bearing_choice_list(method);
  if (choice_list != 0) {
    core::undo_group_begin();
    if (read_list(choice_list, selections().bearing_situation)) defaults(defaults_bearing);
    core::undo_group_end();
  }
  read_entries(bearing_factor_entries());

  core::undo_group_begin();
  if (read_toggle(p.earth_pressure_forces_toggle, sw[task::switch_earth_pressure_and_forces])) {
    update_widget_states(states_methods);
    reshow(p.bearing_subpage);
    if (sw[task::switch_earth_pressure_and_forces] == task::toggle_off && !replaying()) switch_facing_design_off();
  }
  core::undo_group_end();

  if (read_list(p.redistribution_list, task::earth_pressure_options.redistribution)) {
    update_widget_states(states_methods);
    reshow(p.bearing_subpage);
  }
  read_value(p.reduction_factor_field, task::earth_pressure_options.active_pressure_reduction);

  if (task::facing_design_input.facing_design_on == task::toggle_off) {
    task::DesignFactorSet& d = factors().design_factor_set;
    read_value(p.earth_pressure_permanent_field, d.design_gamma_g);
    read_value(p.earth_pressure_variable_field, d.design_gamma_q);
    set_permanent_action_slots(d.design_gamma_g);
  }
}

void read_capacity_page() {
  core::ChecksPageWidgets& p = page();
  read_panel_lists({{capacity_lists(stages_state), defaults_capacity_stages}});
  read_entries(capacity_entries(stages_state));
  if (read_toggle(p.capacity_toggle, options().capacity_check)) {
    update_widget_states(states_capacity);
    reshow(p.capacity_subpage);
  }
  read_panel_lists({{capacity_lists(final_state), defaults_capacity_final}});
  read_entries(capacity_entries(final_state));
  read_list(p.capacity_lengths_list, options().capacity_lengths);
}

}  // namespace

std::vector<FactorEntry> bearing_factor_entries() {
  const core::ChecksPageWidgets& p = page();
  task::BearingPartialFactors& f = factors().bearing_partial_factors;
  return {{p.bearing_phi_factor_entry, f.bearing_gamma_phi},
          {p.bearing_c_factor_entry, f.bearing_gamma_c},
          {p.bearing_g_factor_entry, f.bearing_gamma_g},
          {p.bearing_q_factor_entry, f.bearing_gamma_q},
          {p.bearing_water_factor_entry, f.bearing_gamma_water},
          {p.bearing_resistance_factor_entry, f.bearing_gamma_r},
          {p.sliding_resistance_factor_entry, f.bearing_gamma_sliding}};
}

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
  const core::ChecksPageWidgets& p = page();
  const task::SlipSurfaceOptions& o = options();
  refill_standard_situation_lists();
  refill_bearing_situation_list();
  fill_general_page();
  // Every value the reader takes back is shown, whether or not the method or the standard
  // uses it: a switched-off method keeps its factors through a fill and read.
  show_toggle(p.material_method_toggle, o.method_one_body);
  show_panel_lists(one_body_lists(stages_state));
  show_panel_lists(one_body_lists(final_state));
  show_entries(one_body_entries());
  show_toggle(p.pullout_method_toggle, o.method_two_bodies);
  show_panel_lists(two_body_lists(stages_state));
  show_panel_lists(two_body_lists(final_state));
  show_entries(two_body_entries());
  if (o.slip_surface_mode == task::recalculate_slip_surfaces) {
    show_list(p.sliding_bodies_list, task::recalculation_input.sliding_bodies);
    show_entries(recalculation_entries());
  }
  fill_circle_page();
  fill_bearing_page();
  show_panel_lists(capacity_lists(stages_state));
  show_entries(capacity_entries(stages_state));
  show_toggle(p.capacity_toggle, o.capacity_check);
  show_panel_lists(capacity_lists(final_state));
  show_entries(capacity_entries(final_state));
  show_list(p.capacity_lengths_list, o.capacity_lengths);
}

void read_methods_mask() {
  if (!masks_active()) return;
  read_general_page();
  read_stage_table();
  read_polygonal_pages();
  if (options().slip_surface_mode == task::recalculate_slip_surfaces) read_recalculation_page();
  read_circle_page();
  read_bearing_page();
  read_capacity_page();
}

}  // namespace gui
