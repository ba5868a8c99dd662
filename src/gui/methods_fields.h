// The value fields of the page "Nachweise", one row each, in the order in which the reader takes
// them: the widget, the task value it shows, how its change is recorded (the recorder, the undo
// item that restores it where no entry shows it), when the page shows and reads it, what a
// change sets going, its help key and its picture with the sketch that follows a touch. A field
// of a factor panel is one row for the panel's two frames, the construction stages (state 1)
// and the final state (state 2). The fill, the reader, the default factors, the handler and the
// undo of the recalculation points loop over this table.
#pragma once

#include "core/types.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "gui/methods_pages.h"
#include "task/task_data.h"

namespace gui {

// The factor panel whose defaults a field shows.
enum class Panel { none, one_body, two_body, circle, capacity, bearing };

// How the reader takes a field back: a value entry, a count shown in a value entry (stored
// truncated toward zero), a toggle, a list, the stage table.
enum class Recorder { value, count, toggle, list, stage_table };

// What a field's reading sets going (gui/methods_mask.cpp): the reactions to a changed choice,
// and what follows every reading of a few fields.
enum class Reaction {
  none,
  standard,           // widget states, situation lists, the polygonal and circle defaults
  slip_surface_mode,  // "Nachrechnen" shown or not, the loads of a recalculation
  kink_position,      // the kept copy of the kink point's position
  optimise_lengths,
  safety_rule,
  method_page,  // a polygonal method switched on gets its panels' defaults
  panel_defaults,
  sliding_bodies,  // and the page switches of the polygonal methods follow, recorded with it
  circle_states,
  bearing_checks,
  bearing_method,
  bearing_defaults,
  earth_pressure,  // switched off, it takes the facing design with it
  redistribution,
  permanent_action,  // the earth-pressure calculation's factor on permanent actions
  capacity_states,
};

// The sketch drawn after the help and picture.
enum class Sketch { none, general, methods, given_surface, stage };

// How the help topic is chosen.
enum class HelpBy {
  fixed,
  standard,        // key under EC7:2009, second under DIN 1054, third under EC7:2014, none globally
  ec7_2009_only,   // key under EC7:2009, else none
  bearing_method,  // key under DIN 4017, second under EC 7 with ON B, third under EC 7 with DIN 1054
};

// The picture's variant: a number, the field's stored code, or the touched column.
inline constexpr int32 option_stored_code = -1;
inline constexpr int32 option_active_column = -2;

struct FieldHelp {
  const char* key = nullptr;  // nullptr: no topic
  int32 picture = 0;          // 0: none
  int32 option = 0;
  Sketch sketch = Sketch::none;
  bool select_only = false;  // the sketch on the select callback only
  HelpBy by = HelpBy::fixed;
  const char* second = nullptr;
  const char* third = nullptr;
  int32 picture_when_off = 0;  // a toggle's picture while it is off; 0: the same
};

struct ChecksField {
  Panel panel = Panel::none;
  int32 core::ChecksPageWidgets::*widget = nullptr;        // a field of the page
  int32 core::PartialFactorFrame::*frame_widget = nullptr;  // a field of both frames of a panel
  int32 core::CapacityFactorBlock::*block_widget = nullptr;  // a field of both blocks of "Tragfähigkeit"
  Recorder recorder = Recorder::value;
  real& (*value)(int state) = nullptr;   // value
  int32& (*code)(int state) = nullptr;   // count, toggle, list
  int32 item = 0;                        // the undo item of a move while the page is not read
  bool (*shown)() = nullptr;             // filled and read only when true; nullptr: always
  bool (*read_when)() = nullptr;         // read back only when true as well
  Reaction reaction = Reaction::none;
  bool one_step = false;     // the reading and its reaction are one undo step
  bool shown_again = false;  // shown again after its reading
  FieldHelp help = {};

  bool per_state() const { return frame_widget != nullptr || block_widget != nullptr; }
};

// The frames of the factor panels and the defaults modes of their states.
inline const core::PartialFactorFrame& panel_frame(Panel panel, int state) {
  const core::ChecksPageWidgets& p = core::checks_page_widgets;
  const bool stages = state == task::stages_state;
  switch (panel) {
    case Panel::two_body:
      return stages ? p.pullout_stage : p.pullout_final;
    case Panel::circle:
      return stages ? p.circle_stage : p.circle_final;
    default:
      return stages ? p.material_stage : p.material_final;
  }
}

inline const core::CapacityFactorBlock& capacity_block(int state) {
  const core::ChecksPageWidgets& p = core::checks_page_widgets;
  return state == task::stages_state ? p.capacity_stage : p.capacity_final;
}

inline int32 panel_defaults_mode(Panel panel, int state) {
  const bool stages = state == task::stages_state;
  switch (panel) {
    case Panel::one_body:
      return stages ? defaults_one_body_stages : defaults_one_body_final;
    case Panel::two_body:
      return stages ? defaults_two_body_stages : defaults_two_body_final;
    case Panel::circle:
      return stages ? defaults_circle_stages : defaults_circle_final;
    case Panel::capacity:
      return stages ? defaults_capacity_stages : defaults_capacity_final;
    case Panel::bearing:
      return defaults_bearing;
    default:
      return 0;
  }
}

// The widget of a row in `state` (a page field has one in every state).
inline int32 field_widget(const ChecksField& f, int state) {
  if (f.frame_widget != nullptr) return panel_frame(f.panel, state).*f.frame_widget;
  if (f.block_widget != nullptr) return capacity_block(state).*f.block_widget;
  return core::checks_page_widgets.*f.widget;
}

namespace checks_field_values {

using task::LoadCaseSelections;
using task::SelectionPair;

inline task::SlipSurfaceOptions& options() { return task::slip_surface_options; }
inline task::PartialFactorSets& factors() { return task::partial_factor_sets; }
inline int32 standard() { return options().safety_standard; }
inline int32 bearing_method() { return task::option_switches[task::switch_bearing_method]; }

template <int32 task::SlipSurfaceOptions::*member>
int32& option(int) {
  return options().*member;
}
template <real task::SlipSurfaceOptions::*member>
real& option_value(int) {
  return options().*member;
}
template <int index>
int32& option_switch(int) {
  return task::option_switches[index];
}
template <SelectionPair LoadCaseSelections::*member>
int32& selection(int state) {
  return (task::load_case_selections.*member)[state];
}
template <real task::Polygon1FactorSet::*member>
real& one_body(int state) {
  return factors().polygon1_factor_set[state].*member;
}
template <real task::Polygon2FactorSet::*member>
real& two_body(int state) {
  return factors().polygon2_factor_set[state].*member;
}
template <real task::CircleFactorSet::*member>
real& circle(int state) {
  return factors().circle_factor_set[state].*member;
}
template <real task::CapacityFactorSet::*member>
real& capacity(int state) {
  return factors().capacity_factor_set[state].*member;
}
template <real task::BearingPartialFactors::*member>
real& bearing(int) {
  return factors().bearing_partial_factors.*member;
}
template <real task::RecalculationInput::*member>
real& recalculation(int) {
  return task::recalculation_input.*member;
}
template <real task::CircleSearchInput::*member>
real& circle_search(int) {
  return task::circle_search_input.*member;
}
template <int32 task::CircleSearchInput::*member>
int32& circle_search_code(int) {
  return task::circle_search_input.*member;
}
template <int corner>
real& grid_x(int) {
  return task::circle_search_input.grid_x[corner];
}
template <int corner>
real& grid_y(int) {
  return task::circle_search_input.grid_y[corner];
}
template <real task::DesignFactorSet::*member>
real& design(int) {
  return factors().design_factor_set.*member;
}

// When a field is shown and read.
inline bool under_din_1054() { return standard() == task::standard_din_1054; }
inline bool under_ec7() { return standard() == task::standard_ec7_2009 || standard() == task::standard_ec7_2014; }
inline bool under_ec7_2009() { return standard() == task::standard_ec7_2009; }
inline bool recalculating() { return options().slip_surface_mode == task::recalculate_slip_surfaces; }
inline bool with_passive_wedges() {
  const int32 w = task::circle_search_input.arc_wedges;
  return w == task::arc_passive_pressure || w == task::arc_passive_and_active;
}
inline bool optimised_bearing() {
  return options().optimise_lengths == task::toggle_on &&
         task::option_switches[task::switch_bearing_check] == task::toggle_on;
}
// The bearing-factor list that belongs to the bearing method; none for the global methods.
inline bool bearing_by_class() { return bearing_method() == task::bearing_partial_on_b_4435; }
inline bool bearing_by_load_case() {
  return bearing_method() == task::bearing_partial_din_4017_1979 ||
         bearing_method() == task::bearing_partial_din_4017_2006;
}
inline bool bearing_by_situation() {
  return bearing_method() == task::bearing_ec7_a_on_b_4435 || bearing_method() == task::bearing_ec7_d_din_1054 ||
         bearing_method() == task::bearing_ec7_a_on_b_1997;
}
inline bool facing_design_off() { return task::facing_design_input.facing_design_on == task::toggle_off; }

using P = core::ChecksPageWidgets;
using F = core::PartialFactorFrame;
using B = core::CapacityFactorBlock;
using O = task::SlipSurfaceOptions;
using L = task::LoadCaseSelections;
using P1 = task::Polygon1FactorSet;
using P2 = task::Polygon2FactorSet;
using C = task::CircleFactorSet;
using K = task::CapacityFactorSet;
using R = task::RecalculationInput;
using S = task::CircleSearchInput;

inline constexpr FieldHelp panel_lists_help{"[HELP LastBem]", 45};
inline constexpr FieldHelp one_body_help{"[HELP TeilsIn12]", 45, 0, Sketch::none, false, HelpBy::standard,
                                         "[HELP TeilsIn2]", "[HELP TeilsIn4]"};
inline constexpr FieldHelp two_body_help{"[HELP TeilsIn13]", 45, 0, Sketch::none, false, HelpBy::standard,
                                         "[HELP TeilsIn2]", "[HELP TeilsIn3]"};
inline constexpr FieldHelp two_body_loading_help{.key = "[HELP TeilsIn97]", .by = HelpBy::ec7_2009_only};
inline constexpr FieldHelp circle_help{"[HELP Stan6]", 32, 1, Sketch::none, false, HelpBy::standard, "[HELP Stan7]",
                                       "[HELP Stan8]"};
inline constexpr FieldHelp circle_loading_help{.key = "[HELP Stan97]", .by = HelpBy::ec7_2009_only};
inline constexpr FieldHelp nail_capacity_help{"[HELP TeilsIn6]", 45, 0, Sketch::none, false, HelpBy::standard,
                                              "[HELP TeilsIn2]", "[HELP TeilsIn4]"};
inline constexpr FieldHelp anchor_capacity_help{"[HELP TeilsIn5]", 45, 0, Sketch::none, false, HelpBy::standard,
                                                "[HELP TeilsIn2]", "[HELP TeilsIn4]"};
inline constexpr FieldHelp eta_help{"[HELP TeilsIn7]", 45, 0, Sketch::none, false, HelpBy::ec7_2009_only};
inline constexpr FieldHelp bearing_friction_help{"[HELP Grbr1]", 38, 1};
inline constexpr FieldHelp bearing_action_help{"[HELP Grbr2]", 38, 1, Sketch::none, false, HelpBy::bearing_method,
                                               "[HELP Grbr3]", "[HELP Grbr5]"};
inline constexpr FieldHelp grid_help{"[HELP Stan31]", 35, 1, Sketch::methods, true};

constexpr FieldHelp with_option(FieldHelp h, int32 option) {
  h.option = option;
  return h;
}

// A factor panel's three lists: the load-case class under DIN 1054, the design situation under
// both EC 7 standards, the consequence class under EC7:2009; each with the defaults of its
// panel's new choice in one undo step.
constexpr ChecksField panel_list(Panel panel, int32 F::*list, int32& (*code)(int), bool (*shown)(), FieldHelp help) {
  return {.panel = panel, .frame_widget = list, .recorder = Recorder::list, .code = code, .shown = shown,
          .reaction = Reaction::panel_defaults, .one_step = true, .help = help};
}
constexpr ChecksField capacity_list(int32 B::*list, int32& (*code)(int), bool (*shown)(), FieldHelp help) {
  return {.panel = Panel::capacity, .block_widget = list, .recorder = Recorder::list, .code = code, .shown = shown,
          .reaction = Reaction::panel_defaults, .one_step = true, .help = help};
}
constexpr ChecksField frame_factor(Panel panel, int32 F::*entry, real& (*value)(int), FieldHelp help) {
  return {.panel = panel, .frame_widget = entry, .value = value, .help = help};
}
constexpr ChecksField block_factor(int32 B::*entry, real& (*value)(int), FieldHelp help) {
  return {.panel = Panel::capacity, .block_widget = entry, .value = value, .help = help};
}
constexpr ChecksField recalculation_field(int32 P::*entry, real& (*value)(int), int32 item, FieldHelp help) {
  return {.widget = entry, .value = value, .item = item, .shown = recalculating, .help = help};
}

namespace item = core::undo_item;

inline constexpr ChecksField checks_fields[] = {
    // "Allgem."
    {.widget = &P::standard_list, .recorder = Recorder::list, .code = option<&O::safety_standard>,
     .reaction = Reaction::standard, .one_step = true, .help = {"[HELP Verf1]", 45, 1, Sketch::general, true}},
    {.widget = &P::slip_surface_list, .recorder = Recorder::list, .code = option<&O::slip_surface_mode>,
     .reaction = Reaction::slip_surface_mode, .one_step = true,
     .help = {"[HELP Verf2]", 61, option_stored_code, Sketch::general, true}},
    {.widget = &P::kink_point_list, .recorder = Recorder::list, .code = option<&O::kink_point_position>,
     .reaction = Reaction::kink_position, .one_step = true, .help = {"[HELP NaglKnick]", 25, option_stored_code}},
    {.widget = &P::optimise_lengths_toggle, .recorder = Recorder::toggle, .code = option<&O::optimise_lengths>,
     .reaction = Reaction::optimise_lengths, .help = {"[HELP NaglOpt]", 51, 1}},
    {.widget = &P::required_safety_field, .value = option_value<&O::required_safety>,
     .help = {"[HELP NaglOpt]", 45, 0}},
    {.widget = &P::safety_definition_list, .recorder = Recorder::list, .code = option<&O::safety_rule>,
     .reaction = Reaction::safety_rule, .help = {"[HELP VerGlei2]", 45, 0, Sketch::general, true}},
    {.widget = &P::minimum_pressure_toggle, .recorder = Recorder::toggle, .code = option<&O::minimum_earth_pressure>,
     .help = {"[HELP VerLast]", 45, 0, Sketch::general, true}},
    {.widget = &P::variable_loads_toggle, .recorder = Recorder::toggle, .code = option<&O::variable_loads>,
     .help = {.key = "[HELP VerLast]", .picture = 41, .option = 1, .sketch = Sketch::general, .picture_when_off = 42}},
    {.widget = &P::stage_table, .recorder = Recorder::stage_table,
     .help = {"[HELP Bauz]", 44, option_active_column, Sketch::stage}},
    // "Materialfest."
    {.panel = Panel::one_body, .widget = &P::material_method_toggle, .recorder = Recorder::toggle,
     .code = option<&O::method_one_body>, .reaction = Reaction::method_page, .one_step = true},
    panel_list(Panel::one_body, &F::load_case_class_list, selection<&L::polygon1_load_case>, under_din_1054,
               panel_lists_help),
    panel_list(Panel::one_body, &F::design_situation_list, selection<&L::polygon1_situation>, under_ec7,
               panel_lists_help),
    panel_list(Panel::one_body, &F::consequence_class_list, selection<&L::polygon1_class>, under_ec7_2009,
               panel_lists_help),
    frame_factor(Panel::one_body, &F::permanent_field, one_body<&P1::polygon1_gamma_g>, one_body_help),
    frame_factor(Panel::one_body, &F::variable_field, one_body<&P1::polygon1_gamma_q>, one_body_help),
    frame_factor(Panel::one_body, &F::water_field, one_body<&P1::polygon1_gamma_water>, one_body_help),
    frame_factor(Panel::one_body, &F::friction_field, one_body<&P1::polygon1_gamma_phi>, one_body_help),
    frame_factor(Panel::one_body, &F::cohesion_field, one_body<&P1::polygon1_gamma_c>, one_body_help),
    frame_factor(Panel::one_body, &F::anchor_field, one_body<&P1::polygon1_gamma_anchor>, one_body_help),
    frame_factor(Panel::one_body, &F::nail_field, one_body<&P1::polygon1_gamma_nail>, one_body_help),
    // "Herausziehw."
    {.panel = Panel::two_body, .widget = &P::pullout_method_toggle, .recorder = Recorder::toggle,
     .code = option<&O::method_two_bodies>, .reaction = Reaction::method_page, .one_step = true},
    panel_list(Panel::two_body, &F::load_case_class_list, selection<&L::polygon2_load_case>, under_din_1054,
               panel_lists_help),
    panel_list(Panel::two_body, &F::design_situation_list, selection<&L::polygon2_situation>, under_ec7,
               panel_lists_help),
    panel_list(Panel::two_body, &F::consequence_class_list, selection<&L::polygon2_class>, under_ec7_2009,
               panel_lists_help),
    frame_factor(Panel::two_body, &F::permanent_field, two_body<&P2::polygon2_gamma_g>, two_body_help),
    frame_factor(Panel::two_body, &F::variable_field, two_body<&P2::polygon2_gamma_q>, two_body_help),
    frame_factor(Panel::two_body, &F::water_field, two_body<&P2::polygon2_gamma_water>, two_body_help),
    frame_factor(Panel::two_body, &F::friction_field, two_body<&P2::polygon2_gamma_phi>, two_body_help),
    frame_factor(Panel::two_body, &F::cohesion_field, two_body<&P2::polygon2_gamma_c>, two_body_help),
    frame_factor(Panel::two_body, &F::anchor_field, two_body<&P2::polygon2_gamma_anchor>, two_body_help),
    frame_factor(Panel::two_body, &F::nail_field, two_body<&P2::polygon2_gamma_nail>, two_body_help),
    frame_factor(Panel::two_body, &F::gam_e_permanent_field, two_body<&P2::polygon2_gamma_e_g>, two_body_loading_help),
    frame_factor(Panel::two_body, &F::gam_e_variable_field, two_body<&P2::polygon2_gamma_e_q>, two_body_loading_help),
    // "Nachrechnen", shown and read only while the slip surfaces are recalculated.
    {.widget = &P::sliding_bodies_list, .recorder = Recorder::list,
     .code = [](int) -> int32& { return task::recalculation_input.sliding_bodies; },
     .shown = recalculating, .reaction = Reaction::sliding_bodies, .one_step = true,
     .help = {"[HELP VerGlei1]", 54, option_stored_code, Sketch::general, true}},
    recalculation_field(&P::kink_x_field, recalculation<&R::kink_x>, item::recalc_kink_x,
                        {"[HELP GlNachr]", 62, 1, Sketch::given_surface}),
    recalculation_field(&P::kink_y_field, recalculation<&R::kink_y>, item::recalc_kink_y,
                        {"[HELP GlNachr]", 62, 2, Sketch::given_surface}),
    recalculation_field(&P::end_x_field, recalculation<&R::end_x>, item::recalc_end_x,
                        {"[HELP GlNachr]", 62, 3, Sketch::given_surface}),
    recalculation_field(&P::centre_x_field, recalculation<&R::circle_x>, item::recalc_centre_x,
                        {"[HELP StanM]", 63, 1, Sketch::methods}),
    recalculation_field(&P::centre_y_field, recalculation<&R::circle_y>, item::recalc_centre_y,
                        {"[HELP StanM]", 63, 2, Sketch::methods}),
    recalculation_field(&P::radius_field, recalculation<&R::circle_radius>, 0, {"[HELP StanM]", 63, 3, Sketch::methods}),
    // "kreisf.Gleitfl."
    {.widget = &P::circle_analysis_toggle, .recorder = Recorder::toggle, .code = option<&O::method_circles>,
     .reaction = Reaction::circle_states},
    {.widget = &P::circle_centres_list, .recorder = Recorder::list, .code = option_switch<task::switch_circle_centres>,
     .reaction = Reaction::circle_states, .help = {"[HELP Stan1]", 34, option_stored_code, Sketch::methods, true}},
    {.widget = &P::arc_wedges_list, .recorder = Recorder::list, .code = circle_search_code<&S::arc_wedges>,
     .reaction = Reaction::circle_states, .help = {"[HELP Stan2]", 33, 1, Sketch::methods, true}},
    {.widget = &P::lengths_used_list, .recorder = Recorder::list, .code = circle_search_code<&S::lengths_used>,
     .help = {"[HELP StanN]", 52, 1, Sketch::methods, true}},
    {.widget = &P::p1_x_field, .value = grid_x<1>, .help = with_option(grid_help, 1)},
    {.widget = &P::p1_y_field, .value = grid_y<1>, .help = with_option(grid_help, 2)},
    {.widget = &P::p3_x_field, .value = grid_x<3>, .help = with_option(grid_help, 3)},
    {.widget = &P::p3_y_field, .value = grid_y<3>, .help = with_option(grid_help, 4)},
    {.widget = &P::horizontal_divisions_field, .recorder = Recorder::count,
     .code = circle_search_code<&S::grid_divisions_h>, .help = {"[HELP Stan32]", 36, 1, Sketch::methods, true}},
    {.widget = &P::vertical_divisions_field, .recorder = Recorder::count,
     .code = circle_search_code<&S::grid_divisions_v>, .help = {"[HELP Stan32]", 36, 2, Sketch::methods, true}},
    {.widget = &P::earth_resistance_field, .value = circle_search<&S::earth_resistance_factor>,
     .read_when = with_passive_wedges, .help = {"[HELP Stan4]"}},
    {.widget = &P::centre_step_field, .value = circle_search<&S::centre_step>,
     .help = {"[HELP Stan4]", 37, 1, Sketch::methods, true}},
    {.widget = &P::radius_step_field, .value = circle_search<&S::radius_step>,
     .help = {"[HELP Stan9]", 65, 1, Sketch::methods}},
    panel_list(Panel::circle, &F::load_case_class_list, selection<&L::circle_load_case>, under_din_1054,
               {"[HELP Stan52]", 32, 1}),
    panel_list(Panel::circle, &F::design_situation_list, selection<&L::circle_situation>, under_ec7,
               {"[HELP Stan51]", 32, 1}),
    panel_list(Panel::circle, &F::consequence_class_list, selection<&L::circle_class>, under_ec7_2009,
               {"[HELP Stan53]", 32, 1}),
    frame_factor(Panel::circle, &F::permanent_field, circle<&C::circle_gamma_g>, circle_help),
    frame_factor(Panel::circle, &F::variable_field, circle<&C::circle_gamma_q>, circle_help),
    frame_factor(Panel::circle, &F::water_field, circle<&C::circle_gamma_water>, {"[HELP Stan20]", 32, 1}),
    frame_factor(Panel::circle, &F::friction_field, circle<&C::circle_gamma_phi>, circle_help),
    frame_factor(Panel::circle, &F::cohesion_field, circle<&C::circle_gamma_c>, circle_help),
    frame_factor(Panel::circle, &F::anchor_field, circle<&C::circle_gamma_anchor>, circle_help),
    frame_factor(Panel::circle, &F::nail_field, circle<&C::circle_gamma_nail>, circle_help),
    frame_factor(Panel::circle, &F::gam_e_permanent_field, circle<&C::circle_gamma_e_g>, circle_loading_help),
    frame_factor(Panel::circle, &F::gam_e_variable_field, circle<&C::circle_gamma_e_q>, circle_loading_help),
    // "Grundbr./Erddr."
    {.widget = &P::bearing_toggle, .recorder = Recorder::toggle, .code = option_switch<task::switch_bearing_check>,
     .reaction = Reaction::bearing_checks, .shown_again = true, .help = {"[HELP Grbra]", 38, 1}},
    {.widget = &P::sliding_toggle, .recorder = Recorder::toggle, .code = option_switch<task::switch_sliding_check>,
     .reaction = Reaction::bearing_checks, .shown_again = true, .help = {"[HELP Grbra]", 39, 1}},
    {.widget = &P::overturning_toggle, .recorder = Recorder::toggle,
     .code = option_switch<task::switch_overturning_check>, .reaction = Reaction::bearing_checks,
     .shown_again = true, .help = {"[HELP Grbra]", 40, 1}},
    {.widget = &P::bearing_method_list, .recorder = Recorder::list, .code = option_switch<task::switch_bearing_method>,
     .reaction = Reaction::bearing_method, .one_step = true, .help = {"[HELP Grbrb]", 38, 2}},
    {.widget = &P::bearing_optimised_lengths_toggle, .recorder = Recorder::toggle,
     .code = option_switch<task::switch_use_optimised_lengths>, .shown = optimised_bearing, .shown_again = true,
     .help = {"[HELP Grbr4]", 53, 1}},
    // One choice of the bearing factors, in the list of the bearing method. A click that leaves
    // it as it was puts in no defaults: the reader replaced the factors when the choice changed.
    {.panel = Panel::bearing, .widget = &P::bearing_class_list, .recorder = Recorder::list,
     .code = [](int) -> int32& { return task::load_case_selections.bearing_situation; }, .shown = bearing_by_class,
     .reaction = Reaction::bearing_defaults, .one_step = true, .help = {"[HELP Lastf1]", 38, 1}},
    {.panel = Panel::bearing, .widget = &P::bearing_load_case_list, .recorder = Recorder::list,
     .code = [](int) -> int32& { return task::load_case_selections.bearing_situation; },
     .shown = bearing_by_load_case, .reaction = Reaction::bearing_defaults, .one_step = true,
     .help = {"[HELP Lastf1]", 38, 1}},
    {.panel = Panel::bearing, .widget = &P::bearing_situation_list, .recorder = Recorder::list,
     .code = [](int) -> int32& { return task::load_case_selections.bearing_situation; },
     .shown = bearing_by_situation, .reaction = Reaction::bearing_defaults, .one_step = true,
     .help = {"[HELP Lastf2]", 38, 1}},
    {.panel = Panel::bearing, .widget = &P::bearing_phi_factor_entry,
     .value = bearing<&task::BearingPartialFactors::bearing_gamma_phi>, .help = bearing_friction_help},
    {.panel = Panel::bearing, .widget = &P::bearing_c_factor_entry,
     .value = bearing<&task::BearingPartialFactors::bearing_gamma_c>, .help = bearing_friction_help},
    {.panel = Panel::bearing, .widget = &P::bearing_g_factor_entry,
     .value = bearing<&task::BearingPartialFactors::bearing_gamma_g>, .help = bearing_action_help},
    {.panel = Panel::bearing, .widget = &P::bearing_q_factor_entry,
     .value = bearing<&task::BearingPartialFactors::bearing_gamma_q>, .help = bearing_action_help},
    {.panel = Panel::bearing, .widget = &P::bearing_water_factor_entry,
     .value = bearing<&task::BearingPartialFactors::bearing_gamma_water>, .help = bearing_action_help},
    {.panel = Panel::bearing, .widget = &P::bearing_resistance_factor_entry,
     .value = bearing<&task::BearingPartialFactors::bearing_gamma_r>, .help = bearing_action_help},
    {.panel = Panel::bearing, .widget = &P::sliding_resistance_factor_entry,
     .value = bearing<&task::BearingPartialFactors::bearing_gamma_sliding>, .help = bearing_action_help},
    {.widget = &P::earth_pressure_forces_toggle, .recorder = Recorder::toggle,
     .code = option_switch<task::switch_earth_pressure_and_forces>, .reaction = Reaction::earth_pressure,
     .one_step = true, .help = {"[HELP Erddr1]", 31, 0}},
    {.widget = &P::redistribution_list, .recorder = Recorder::list,
     .code = [](int) -> int32& { return task::earth_pressure_options.redistribution; },
     .reaction = Reaction::redistribution, .help = {"[HELP Erddr2]", 30, option_stored_code, Sketch::general, true}},
    {.widget = &P::reduction_factor_field,
     .value = [](int) -> real& { return task::earth_pressure_options.active_pressure_reduction; },
     .help = {"[HELP Erddr2]", 31, 1, Sketch::general, true}},
    // The factors of the earth-pressure calculation while the facing design does not give them.
    {.widget = &P::earth_pressure_permanent_field, .value = design<&task::DesignFactorSet::design_gamma_g>,
     .shown = facing_design_off, .reaction = Reaction::permanent_action, .help = {"[HELP TeilsiEC2A]", 45, 1}},
    {.widget = &P::earth_pressure_variable_field, .value = design<&task::DesignFactorSet::design_gamma_q>,
     .shown = facing_design_off, .help = {"[HELP TeilsiEC2A]", 45, 1}},
    // "Tragfähigkeit"
    capacity_list(&B::load_case_class_list, selection<&L::capacity_load_case>, under_din_1054,
                  {"[HELP LastBem2]", 45}),
    capacity_list(&B::design_situation_list, selection<&L::capacity_situation>, under_ec7, {"[HELP LastBem2]", 45}),
    capacity_list(&B::consequence_class_list, selection<&L::capacity_class>, under_ec7_2009, {"[HELP Schafol]", 45}),
    block_factor(&B::nail_permanent_field, capacity<&K::capacity_gamma_g_nail>, nail_capacity_help),
    block_factor(&B::anchor_permanent_field, capacity<&K::capacity_gamma_g_anchor>, anchor_capacity_help),
    block_factor(&B::nail_variable_field, capacity<&K::capacity_gamma_q_nail>, nail_capacity_help),
    block_factor(&B::anchor_variable_field, capacity<&K::capacity_gamma_q_anchor>, anchor_capacity_help),
    block_factor(&B::friction_field, capacity<&K::capacity_gamma_phi>, nail_capacity_help),
    block_factor(&B::cohesion_field, capacity<&K::capacity_gamma_c>, nail_capacity_help),
    block_factor(&B::anchor_field, capacity<&K::capacity_gamma_anchor>, anchor_capacity_help),
    block_factor(&B::nail_field, capacity<&K::capacity_gamma_nail>, nail_capacity_help),
    block_factor(&B::steel_field, capacity<&K::capacity_gamma_steel>, {"[HELP TeilsIn8]", 45}),
    block_factor(&B::eta_nail_field, capacity<&K::capacity_eta_nail>, eta_help),
    block_factor(&B::eta_anchor_field, capacity<&K::capacity_eta_anchor>, eta_help),
    {.widget = &P::capacity_toggle, .recorder = Recorder::toggle, .code = option<&O::capacity_check>,
     .reaction = Reaction::capacity_states, .help = {"[HELP LastBem2]", 45, 0}},
    {.widget = &P::capacity_lengths_list, .recorder = Recorder::list, .code = option<&O::capacity_lengths>,
     .help = {"[HELP klentr]", 45, 0}},
};

}  // namespace checks_field_values

using checks_field_values::checks_fields;

}  // namespace gui
