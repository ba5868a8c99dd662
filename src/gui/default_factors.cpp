// The default partial safety factors of one factor panel: the factor tables store the defaults
// of the panel's standard, situation and class into the task's cells, and the panel's entries
// show them, each shown change recorded for undo. During a calculation the circle panels' modes
// only give the circle analysis its factors.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/factors/partial_factors.h"
#include "core/program_state.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "gui/design_fields.h"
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

using task::load_case_selections;
using task::partial_factor_sets;

// The panels by mode.
enum Mode : int32 {
  mode_facing_design = 1,
  mode_bearing = 2,
  mode_one_body_stages = 3,
  mode_one_body_final = 4,
  mode_circle_stages = 5,
  mode_circle_final = 6,
  mode_capacity_stages = 7,
  mode_capacity_final = 8,
  mode_two_body_stages = 9,
  mode_two_body_final = 10,
};

// The situation lists of the two-body panels follow those of the one-body panels in the
// factor tables.
constexpr int32 two_body_situation_offset = 3;

// One entry of a panel and the task cell it shows.
struct ShownFactor {
  int32 entry;
  real value;
};

using calc::FactorChoice;

// The selections of one panel (load-case class, design situation, consequence class).
struct PanelSelections {
  int32 load_case;
  int32 situation;
  int32 consequence_class;
};

// The arguments of the factor tables for a panel under the task's safety standard.
FactorChoice choice_for_standard(const PanelSelections& s, int32 situation_offset) {
  return calc::factor_choice_for_standard(s.load_case, s.situation, s.consequence_class, situation_offset);
}

PanelSelections one_body_selections(int state) {
  const task::LoadCaseSelections& l = load_case_selections;
  return {l.polygon1_load_case[state], l.polygon1_situation[state], l.polygon1_class[state]};
}
PanelSelections two_body_selections(int state) {
  const task::LoadCaseSelections& l = load_case_selections;
  return {l.polygon2_load_case[state], l.polygon2_situation[state], l.polygon2_class[state]};
}
PanelSelections capacity_selections(int state) {
  const task::LoadCaseSelections& l = load_case_selections;
  return {l.capacity_load_case[state], l.capacity_situation[state], l.capacity_class[state]};
}

// Shows each value in its entry: the held value before, the new one, and one undo entry when
// the two differ. A widget not built (handle 0) is left out.
void show_factors(const std::vector<ShownFactor>& factors) {
  for (const ShownFactor& f : factors) {
    if (f.entry == 0) continue;
    real shown = 0.0f;
    undo_track_value(f.entry, shown, 0);
    gm::set_value_setting_real(f.entry, f.value);
    undo_track_value(f.entry, shown, gui::undo_record);
  }
}

// The polygonal kinds first set the cells of both pages of a state to 1; the page that the
// mode does not show keeps the values its entries hold.
void polygon_defaults(int32 kind, int32 group, int state, bool two_body_page, const FactorChoice& c) {
  const task::Polygon1FactorSet one_body = partial_factor_sets.polygon1_factor_set[state];
  const task::Polygon2FactorSet two_body = partial_factor_sets.polygon2_factor_set[state];
  calc::set_partial_safety_factors(kind, group, c.code, c.situation, c.consequence_class);
  if (two_body_page) {
    partial_factor_sets.polygon1_factor_set[state] = one_body;
  } else {
    partial_factor_sets.polygon2_factor_set[state] = two_body;
  }
}

// The factor entries of a panel in `state` with the task cells they show (the bearing panel has
// one state).
std::vector<ShownFactor> panel_shown(Panel panel, int state) {
  std::vector<ShownFactor> out;
  for (const ChecksField& f : checks_fields)
    if (f.panel == panel && f.recorder == Recorder::value) out.push_back({field_widget(f, state), f.value(state)});
  return out;
}

// The class argument of the facing design: 1 when a load of the task is variable.
int32 facing_load_class() {
  const task::LineLoadTable& lines = task::line_load_table;
  for (int32 k = 1; k <= std::min(lines.load_count, task::max_line_loads); ++k) {
    if (lines.load_variable[k] == 1) return 1;
  }
  const task::AreaLoadTable& areas = task::area_load_table;
  for (int32 k = 1; k <= std::min(areas.load_count, task::max_area_loads); ++k) {
    if (areas.load_variable[k] == 1) return 1;
  }
  return 0;
}

// The facing design panel of the design code: the factor entries of its sub-page, none for a
// code without one.
std::vector<ShownFactor> facing_shown() {
  std::vector<ShownFactor> shown;
  const int32 page = design_code_page(task::facing_design_input.design_code);
  for (const DesignField& f : design_fields)
    if (page != 0 && f.code_page == page && f.initial_factor)
      shown.push_back({core::design_page_widgets.*f.widget, f.value(0)});
  return shown;
}

void facing_design_defaults(int32 group) {
  FactorChoice c{0, 1, facing_load_class()};
  switch (task::facing_design_input.design_code) {
    case task::code_on_b_4700:
      c.code = 1;
      break;
    case task::code_din_1045_1:
      c.code = 2;
      c.situation = load_case_selections.design_situation_din;
      break;
    case task::code_ec2_a:
      c.code = 4;
      break;
    case task::code_ec2_d:
      c.code = 5;
      break;
    default:
      break;
  }
  const task::DesignFactorSet before = partial_factor_sets.design_factor_set;
  calc::set_partial_safety_factors(calc::factors_facing_design, group, c.code, c.situation, c.consequence_class);
  // The factors without an entry are recorded as data items, with their exact old values.
  for (std::size_t k = 0; k < std::size(design_factors_without_entry); ++k) {
    const real old = before.*design_factors_without_entry[k];
    if (old == partial_factor_sets.design_factor_set.*design_factors_without_entry[k]) continue;
    undo_record_item(core::undo_item::design_factor, 0, static_cast<int32>(k + 1), old);
    core::program_state.data_modified = 1;
  }
  show_factors(facing_shown());
  show_earth_pressure_factor_fields();
  update_widget_states(states_design_options);
}

// The circle factors of a state from the tables, and the two water factors of the circle
// step from the panel's water value.
void circle_defaults(int32 mode, int32 group) {
  calc::set_circle_factor_defaults(mode == mode_circle_stages ? task::stages_state : task::final_state, group);
}

// The defaults of a panel into its cells and entries; the panel's frame when it is redrawn.
void panel_defaults(int32 mode, int32 group) {
  core::ChecksPageWidgets& w = core::checks_page_widgets;
  // The odd modes are the panels of the construction stages, the even ones those of the final state.
  const int state = mode % 2 == 1 ? task::stages_state : task::final_state;
  std::vector<ShownFactor> shown;
  int32 redrawn = 0;
  FactorChoice c{};
  switch (mode) {
    case mode_bearing:
      calc::set_bearing_factor_defaults(task::option_switches[task::switch_bearing_method],
                                        load_case_selections.bearing_situation);
      shown = panel_shown(Panel::bearing, 0);
      redrawn = w.bearing_factor_frame;
      break;
    case mode_one_body_stages:
    case mode_one_body_final: {
      c = choice_for_standard(one_body_selections(state), 0);
      const int32 kind = mode == mode_one_body_stages ? calc::factors_polygon_stages : calc::factors_polygon_final;
      polygon_defaults(kind, group, state, false, c);
      shown = panel_shown(Panel::one_body, state);
      redrawn = panel_frame(Panel::one_body, state).frame;
      break;
    }
    case mode_two_body_stages:
    case mode_two_body_final: {
      c = choice_for_standard(two_body_selections(state), two_body_situation_offset);
      const int32 kind = mode == mode_two_body_stages ? calc::factors_polygon_stages : calc::factors_polygon_final;
      polygon_defaults(kind, group, state, true, c);
      shown = panel_shown(Panel::two_body, state);
      redrawn = panel_frame(Panel::two_body, state).frame;
      break;
    }
    case mode_circle_stages:
    case mode_circle_final: {
      circle_defaults(mode, group);
      shown = panel_shown(Panel::circle, state);
      redrawn = panel_frame(Panel::circle, state).frame;
      break;
    }
    case mode_capacity_stages:
    case mode_capacity_final: {
      c = choice_for_standard(capacity_selections(state), 0);
      const int32 kind = mode == mode_capacity_stages ? calc::factors_capacity_stages : calc::factors_capacity_final;
      calc::set_partial_safety_factors(kind, group, c.code, c.situation, c.consequence_class);
      shown = panel_shown(Panel::capacity, state);
      break;
    }
    default:
      return;
  }
  show_factors(shown);
  if (redrawn != 0) gm::draw_widget(redrawn);
}

}  // namespace

std::string choice_missing_for_defaults(int32 mode) {
  if (mode == mode_bearing) {
    const int32 method = task::option_switches[task::switch_bearing_method];
    if (method < task::bearing_partial_on_b_4435 || load_case_selections.bearing_situation != 0) return "";
    return method <= task::bearing_partial_din_4017_2006 ? "Lastfallklasse" : "Bemessungssituation";
  }
  if (mode < mode_one_body_stages || mode > mode_two_body_final) return "";
  const int state = mode % 2 == 1 ? task::stages_state : task::final_state;
  const task::LoadCaseSelections& l = load_case_selections;
  const PanelSelections circles{l.circle_load_case[state], l.circle_situation[state], l.circle_class[state]};
  const PanelSelections s = mode <= mode_one_body_final   ? one_body_selections(state)
                            : mode <= mode_circle_final   ? circles
                            : mode <= mode_capacity_final ? capacity_selections(state)
                                                          : two_body_selections(state);
  switch (task::slip_surface_options.safety_standard) {
    case task::standard_ec7_2009:
    case task::standard_ec7_2014:
      return s.situation == 0 ? "Bemessungssituation" : "";
    case task::standard_din_1054:
      return s.load_case == 0 ? "Lastfallklasse" : "";
    default:
      return "";
  }
}

void set_default_factors(int32 mode, int32 group) {
  if (mode < mode_facing_design || mode > mode_two_body_final) return;
  // During a calculation the circle panels give only what the circle analysis reads: the
  // entries keep the user's values, and no undo is recorded, so that the task read back after
  // the run equals the stored task.
  if (core::program_state.calculation_running == 1 && (mode == mode_circle_stages || mode == mode_circle_final)) {
    circle_defaults(mode, group);
    return;
  }
  // One undo group holds the reaction, unless the caller opened one for its own change.
  const bool own_group = core::undo_buffer.group_open != 1;
  if (own_group) core::undo_group_begin();
  if (mode == mode_facing_design) {
    facing_design_defaults(group);
  } else {
    panel_defaults(mode, group);
  }
  if (own_group) core::undo_group_end();
}

}  // namespace gui
