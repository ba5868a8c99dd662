// The value fields of the page "Bemessung", one row each: the widget (a column of a table of the
// wall sections: the table and its column), the sub-page it lies on, the recorder kind of its
// undo entry, the task value it shows, the reaction that follows its read, its help key and its
// picture. The fill, the reader (and so the replay of an undo) and the handler of the page, the
// initial factors of the design code and the undo of the choices a change of code brought into
// its lists loop over this table.
#pragma once

#include "core/types.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "task/task_data.h"

namespace gui {

// A help topic with its picture and the picture's variant.
struct DesignHelp {
  const char* key = nullptr;
  int32 picture = 0;
  int32 variant = 0;
};

// What follows the read of a field, after its value is taken (and recorded).
enum class design_step {
  none,
  // The design switched on or off: the grade lists, the pages' states and the report switch of
  // the design results; then the design is refused without the earth pressure on the facing.
  design_switch,
  // Another code: its grade lists, its grades and its sub-page. The fill builds the code's
  // grade lists before the table shows the grades.
  design_code,
  // Another load-case class of DIN 1045-1: its initial factors.
  load_case_class,
  // The factor on permanent actions, held in the cells of the permanent actions.
  permanent_factor,
  // DIN 1045-1: a circular plate has no width.
  no_circle_width,
};

// How the picture of a table column is chosen.
enum class design_picture {
  fixed,  // the row's picture and variant
  grade,  // by design code from help_by_code, its variant added to the section's grade
  shape,  // the row's picture, the section's plate shape as its variant
  plate,  // the row's picture and variant, circular_plate_picture for a circular plate
};

inline constexpr int32 circular_plate_picture = 27;

struct DesignField {
  int32 core::DesignPageWidgets::*widget = nullptr;
  // 0: "Kenndaten", read under every code; else the design code whose sub-page shows it
  // (task::code_ec2_a for both EC 2 codes).
  int32 code_page = 0;
  int32 column = 0;  // the column of a table of the wall sections; 0: the widget itself
  int32 undo_kind = 0;
  // The task value of wall section s (of the page for a field that is no table column): a list
  // position or a toggle state in `choice`, a number in `value`.
  int32& (*choice)(int32 section) = nullptr;
  real& (*value)(int32 section) = nullptr;
  int32 (*cell_list)(int32 section) = nullptr;     // the list embedded in the cell of section s
  int32& (*plate_shape)(int32 section) = nullptr;  // a plate's size or width: the plate's shape
  int32 list_offset = 0;                           // the task holds the list position plus this
  design_step step = design_step::none;
  bool initial_factor = false;  // a partial factor that "Anfangswerte" and the load-case class set
  DesignHelp help{};
  const DesignHelp* help_by_code = nullptr;  // by design code from "ON B 4700" on
  design_picture picture_by = design_picture::fixed;
};

namespace design_field_rows {

using D = core::DesignPageWidgets;
using F = task::FacingDesignInput;
using G = task::DesignFactorSet;

template <auto member>
auto& input(int32) {
  return task::facing_design_input.*member;
}
template <auto member>
auto& per_section(int32 s) {
  return (task::facing_design_input.*member)[s];
}
template <auto member>
real& factor(int32) {
  return task::partial_factor_sets.design_factor_set.*member;
}
template <auto member>
int32 list_of(int32 s) {
  return (core::design_page_widgets.*member)[s];
}
inline int32& din_load_case_class(int32) { return task::load_case_selections.design_situation_din; }

// The grades' help by design code ("ON B 4700", "DIN 1045-1", "EC 2 (A)", "EC 2 (D)").
inline constexpr DesignHelp concrete_helps[] = {
    {"[HELP B47Bet]", 22, 5}, {"[HELP D451Bet]", 46, 1}, {"[HELP EC2ABet]", 47, 1}, {"[HELP EC2ABet]", 47, 1}};
inline constexpr DesignHelp steel_helps[] = {
    {"[HELP B47Sta]", 22, 0}, {"[HELP D451Sta]", 46, 0}, {"[HELP EC2ASta]", 47, 10}, {"[HELP EC2DSta]", 64, 10}};

inline constexpr int32 onorm = task::code_on_b_4700;
inline constexpr int32 din = task::code_din_1045_1;
inline constexpr int32 ec2 = task::code_ec2_a;
inline constexpr int32 list = core::undo_kind_list;
inline constexpr int32 toggle = core::undo_kind_toggle;
inline constexpr int32 entry = core::undo_kind_value_entry;
inline constexpr int32 cell = core::undo_kind_real_cell;

// In the order in which the page is filled and read: "Kenndaten" first, then each sub-page.
inline constexpr DesignField rows[] = {
    // "Kenndaten": the switch, the code and the table "Beton|Stahl|R-abst.erds.|R-abst.lufts.|
    // Min. N-/A-Abst." of the wall sections.
    {.widget = &D::design_toggle,
     .undo_kind = toggle,
     .choice = input<&F::facing_design_on>,
     .step = design_step::design_switch,
     .help = {"[HELP Bemes]", 45, 1}},
    {.widget = &D::design_code_list,
     .undo_kind = list,
     .choice = input<&F::design_code>,
     .list_offset = 3,
     .step = design_step::design_code,
     .help = {"[HELP Bemes]", 45, 1}},
    {.widget = &D::design_section_table,
     .column = 1,
     .undo_kind = list,
     .choice = per_section<&F::concrete_grade>,
     .cell_list = list_of<&D::concrete_grade_lists>,
     .help_by_code = concrete_helps,
     .picture_by = design_picture::grade},
    {.widget = &D::design_section_table,
     .column = 2,
     .undo_kind = list,
     .choice = per_section<&F::steel_grade>,
     .cell_list = list_of<&D::steel_grade_lists>,
     .help_by_code = steel_helps,
     .picture_by = design_picture::grade},
    {.widget = &D::design_section_table,
     .column = 3,
     .undo_kind = cell,
     .value = per_section<&F::cover_earth>,
     .help = {"[HELP Randab]", 18, 2}},
    {.widget = &D::design_section_table,
     .column = 4,
     .undo_kind = cell,
     .value = per_section<&F::cover_air>,
     .help = {"[HELP Randab]", 18, 1}},
    {.widget = &D::design_section_table,
     .column = 5,
     .undo_kind = cell,
     .value = per_section<&F::min_row_spacing>,
     .help = {"[HELP Abstst]", 69, 1}},

    // "ON B 4700".
    {.widget = &D::onorm_arrangement_list,
     .code_page = onorm,
     .undo_kind = list,
     .choice = input<&F::reinforcement_layout>,
     .help = {"[HELP Langs]", 45, 1}},
    {.widget = &D::onorm_output_list,
     .code_page = onorm,
     .undo_kind = list,
     .choice = input<&F::result_extent>,
     .help = {"[HELP Langs]", 45, 1}},
    {.widget = &D::onorm_permanent_field,
     .code_page = onorm,
     .undo_kind = entry,
     .value = factor<&G::design_gamma_g>,
     .step = design_step::permanent_factor,
     .initial_factor = true,
     .help = {"[HELP TeilsiON4700]", 45, 1}},
    {.widget = &D::onorm_variable_field,
     .code_page = onorm,
     .undo_kind = entry,
     .value = factor<&G::design_gamma_q>,
     .initial_factor = true,
     .help = {"[HELP TeilsiON4700]", 45, 1}},
    {.widget = &D::onorm_concrete_field,
     .code_page = onorm,
     .undo_kind = entry,
     .value = factor<&G::design_gamma_c>,
     .initial_factor = true,
     .help = {"[HELP TeilsiBeton]", 45, 1}},
    {.widget = &D::onorm_steel_field,
     .code_page = onorm,
     .undo_kind = entry,
     .value = factor<&G::design_gamma_s>,
     .initial_factor = true,
     .help = {"[HELP TeilsiBeton]", 45, 1}},

    // "DIN 1045-1".
    {.widget = &D::din_arrangement_list,
     .code_page = din,
     .undo_kind = list,
     .choice = input<&F::din_symmetric>,
     .help = {"[HELP LangsDIN1]", 45, 1}},
    {.widget = &D::din_minimum_switch_list,
     .code_page = din,
     .undo_kind = list,
     .choice = input<&F::din_minimum_mode>,
     .help = {"[HELP LangsDIN1]", 45, 1}},
    {.widget = &D::din_minimum_option_list,
     .code_page = din,
     .undo_kind = list,
     .choice = input<&F::din_minimum_size>,
     .help = {"[HELP LangsDIN1]", 45, 1}},
    {.widget = &D::din_percentage_field,
     .code_page = din,
     .undo_kind = entry,
     .value = input<&F::din_minimum_value>,
     .help = {"[HELP LangsDIN1]", 45, 1}},
    {.widget = &D::din_neutral_axis_list,
     .code_page = din,
     .undo_kind = list,
     .choice = input<&F::din_neutral_axis_limit>,
     .help = {"[HELP LangsDIN2]", 45, 1}},
    {.widget = &D::din_bar_diameter_field,
     .code_page = din,
     .undo_kind = entry,
     .value = input<&F::bar_diameter>,
     .help = {"[HELP LangsDIN2]", 45, 1}},
    {.widget = &D::din_punching_toggle,
     .code_page = din,
     .undo_kind = toggle,
     .choice = input<&F::punching_check>,
     .help = {"[HELP Stanz1]", 45, 1}},
    // The plates of the punching check; a circular plate has no width.
    {.widget = &D::din_plate_table,
     .code_page = din,
     .column = 1,
     .undo_kind = list,
     .choice = per_section<&F::nail_plate_shape>,
     .cell_list = list_of<&D::din_nail_plate_lists>,
     .help = {"[HELP Stanz2]", 26, 0},
     .picture_by = design_picture::shape},
    {.widget = &D::din_plate_table,
     .code_page = din,
     .column = 2,
     .undo_kind = cell,
     .value = per_section<&F::nail_plate_size>,
     .plate_shape = per_section<&F::nail_plate_shape>,
     .help = {"[HELP Stanz2]", 28, 1},
     .picture_by = design_picture::plate},
    {.widget = &D::din_plate_table,
     .code_page = din,
     .column = 3,
     .undo_kind = cell,
     .value = per_section<&F::nail_plate_width>,
     .plate_shape = per_section<&F::nail_plate_shape>,
     .step = design_step::no_circle_width,
     .help = {"[HELP Stanz2]", 28, 2}},
    {.widget = &D::din_plate_table,
     .code_page = din,
     .column = 4,
     .undo_kind = list,
     .choice = per_section<&F::anchor_plate_shape>,
     .cell_list = list_of<&D::din_anchor_plate_lists>,
     .help = {"[HELP Stanz3]", 26, 0},
     .picture_by = design_picture::shape},
    {.widget = &D::din_plate_table,
     .code_page = din,
     .column = 5,
     .undo_kind = cell,
     .value = per_section<&F::anchor_plate_size>,
     .plate_shape = per_section<&F::anchor_plate_shape>,
     .help = {"[HELP Stanz3]", 28, 1},
     .picture_by = design_picture::plate},
    {.widget = &D::din_plate_table,
     .code_page = din,
     .column = 6,
     .undo_kind = cell,
     .value = per_section<&F::anchor_plate_width>,
     .plate_shape = per_section<&F::anchor_plate_shape>,
     .step = design_step::no_circle_width,
     .help = {"[HELP Stanz3]", 28, 2}},
    {.widget = &D::din_load_case_list,
     .code_page = din,
     .undo_kind = list,
     .choice = din_load_case_class,
     .step = design_step::load_case_class,
     .help = {"[HELP Lastfb]", 45, 1}},
    {.widget = &D::din_permanent_field,
     .code_page = din,
     .undo_kind = entry,
     .value = factor<&G::design_gamma_g>,
     .step = design_step::permanent_factor,
     .initial_factor = true,
     .help = {"[HELP TeilsiDIN1054]", 45, 1}},
    {.widget = &D::din_variable_field,
     .code_page = din,
     .undo_kind = entry,
     .value = factor<&G::design_gamma_q>,
     .initial_factor = true,
     .help = {"[HELP TeilsiDIN1054]", 45, 1}},
    {.widget = &D::din_concrete_field,
     .code_page = din,
     .undo_kind = entry,
     .value = factor<&G::design_gamma_c>,
     .initial_factor = true,
     .help = {"[HELP TeilsiBeton]", 45, 1}},
    {.widget = &D::din_steel_field,
     .code_page = din,
     .undo_kind = entry,
     .value = factor<&G::design_gamma_s>,
     .initial_factor = true,
     .help = {"[HELP TeilsiBeton]", 45, 1}},

    // "EC 2 (A,D)".
    {.widget = &D::ec2_arrangement_list,
     .code_page = ec2,
     .undo_kind = list,
     .choice = input<&F::reinforcement_layout>,
     .help = {"[HELP LangsEC2]", 45, 1}},
    {.widget = &D::ec2_minimum_list,
     .code_page = ec2,
     .undo_kind = list,
     .choice = input<&F::result_extent>,
     .help = {"[HELP LangsEC2]", 45, 1}},
    {.widget = &D::ec2_punching_toggle,
     .code_page = ec2,
     .undo_kind = toggle,
     .choice = input<&F::punching_check>,
     .help = {"[HELP Stanz1]", 45, 1}},
    // The plates of the punching check.
    {.widget = &D::ec2_plate_table,
     .code_page = ec2,
     .column = 1,
     .undo_kind = list,
     .choice = per_section<&F::nail_plate_shape>,
     .cell_list = list_of<&D::ec2_nail_plate_lists>,
     .help = {"[HELP Stanz2]", 26, 0},
     .picture_by = design_picture::shape},
    {.widget = &D::ec2_plate_table,
     .code_page = ec2,
     .column = 2,
     .undo_kind = cell,
     .value = per_section<&F::nail_plate_size>,
     .plate_shape = per_section<&F::nail_plate_shape>,
     .help = {"[HELP Stanz2]", 28, 1},
     .picture_by = design_picture::plate},
    {.widget = &D::ec2_plate_table,
     .code_page = ec2,
     .column = 3,
     .undo_kind = cell,
     .value = per_section<&F::nail_plate_width>,
     .plate_shape = per_section<&F::nail_plate_shape>,
     .help = {"[HELP Stanz2]", 28, 2}},
    {.widget = &D::ec2_plate_table,
     .code_page = ec2,
     .column = 4,
     .undo_kind = list,
     .choice = per_section<&F::anchor_plate_shape>,
     .cell_list = list_of<&D::ec2_anchor_plate_lists>,
     .help = {"[HELP Stanz3]", 26, 0},
     .picture_by = design_picture::shape},
    {.widget = &D::ec2_plate_table,
     .code_page = ec2,
     .column = 5,
     .undo_kind = cell,
     .value = per_section<&F::anchor_plate_size>,
     .plate_shape = per_section<&F::anchor_plate_shape>,
     .help = {"[HELP Stanz3]", 28, 1},
     .picture_by = design_picture::plate},
    {.widget = &D::ec2_plate_table,
     .code_page = ec2,
     .column = 6,
     .undo_kind = cell,
     .value = per_section<&F::anchor_plate_width>,
     .plate_shape = per_section<&F::anchor_plate_shape>,
     .help = {"[HELP Stanz3]", 28, 2}},
    {.widget = &D::ec2_permanent_field,
     .code_page = ec2,
     .undo_kind = entry,
     .value = factor<&G::design_gamma_g>,
     .step = design_step::permanent_factor,
     .initial_factor = true,
     .help = {"[HELP TeilsiEC2A]", 45, 1}},
    {.widget = &D::ec2_variable_field,
     .code_page = ec2,
     .undo_kind = entry,
     .value = factor<&G::design_gamma_q>,
     .initial_factor = true,
     .help = {"[HELP TeilsiEC2A]", 45, 1}},
    {.widget = &D::ec2_concrete_field,
     .code_page = ec2,
     .undo_kind = entry,
     .value = factor<&G::design_gamma_c>,
     .initial_factor = true,
     .help = {"[HELP TeilsiBeton]", 45, 1}},
    {.widget = &D::ec2_steel_field,
     .code_page = ec2,
     .undo_kind = entry,
     .value = factor<&G::design_gamma_s>,
     .initial_factor = true,
     .help = {"[HELP TeilsiBeton]", 45, 1}},
};

}  // namespace design_field_rows

inline constexpr const auto& design_fields = design_field_rows::rows;

// The partial factors of the facing design that no entry shows; the code's initial factors set
// them with the others.
inline constexpr real task::DesignFactorSet::*design_factors_without_entry[] = {
    &task::DesignFactorSet::design_gamma_g_aux1, &task::DesignFactorSet::design_gamma_g_aux2,
    &task::DesignFactorSet::design_gamma_g_e0};

// The sub-page of a design code (0 for a code without one).
inline int32 design_code_page(int32 code) {
  if (code == task::code_on_b_4700 || code == task::code_din_1045_1) return code;
  if (code == task::code_ec2_a || code == task::code_ec2_d) return task::code_ec2_a;
  return 0;
}

}  // namespace gui
