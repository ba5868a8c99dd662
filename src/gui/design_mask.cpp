// The page "Bemessung" and the task data: its fill, the reader that takes the design switch,
// the design code, the materials and covers of the wall sections and the sub-page of the
// current code into the task (one undo group per read, with the reactions of a changed switch,
// code or load-case class), and the page's handler with the help and picture of each field.
#include <algorithm>
#include <string>

#include "calc/factors/partial_factors.h"
#include "calc/factors/partial_factors_data.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "graphics/graphics.h"
#include "gui/main_window.h"
#include "gui/mask_data.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace gui {

namespace {

using task::toggle_off;
using task::toggle_on;

// The facing design switched on while the task computes no earth pressure on the facing.
constexpr int32 design_needs_earth_pressure = 7137;
// The design code is the code list's position plus this.
constexpr int32 code_list_offset = 3;
// Report section of the output switch "Bemessung" among the results.
constexpr int design_results_section = 22;
// Mode of the default factors for the facing design.
constexpr int32 facing_design_factors = 1;
// Characters of a cell text kept for undo.
constexpr int32 cell_text_length = 80;

// Columns of the grade table "Beton|Stahl|R-abst.erds.|R-abst.lufts.|Min. N-/A-Abst." and of
// the plate tables "Form N|N d,h|N b|Form A|A d,h|A b".
enum GradeColumn : int32 { col_concrete = 1, col_steel, col_cover_earth, col_cover_air, col_head_spacing };
enum PlateColumn : int32 {
  col_nail_shape = 1,
  col_nail_size,
  col_nail_width,
  col_anchor_shape,
  col_anchor_size,
  col_anchor_width
};

// A plate table with the shape lists of its rows (element s for wall section s).
struct PlateTable {
  int32 table;
  int32 nail_lists[task::max_sections + 1];
  int32 anchor_lists[task::max_sections + 1];
};

template <class NailLists, class AnchorLists>
PlateTable plate_table(int32 table, const NailLists& nail, const AnchorLists& anchor) {
  PlateTable t{table, {}, {}};
  for (int32 s = 1; s <= task::max_sections; ++s) t.nail_lists[s] = nail[s], t.anchor_lists[s] = anchor[s];
  return t;
}
PlateTable din_plates() {
  const core::DesignPageWidgets& d = core::design_page_widgets;
  return plate_table(d.din_plate_table, d.din_nail_plate_lists, d.din_anchor_plate_lists);
}
PlateTable ec2_plates() {
  const core::DesignPageWidgets& d = core::design_page_widgets;
  return plate_table(d.ec2_plate_table, d.ec2_nail_plate_lists, d.ec2_anchor_plate_lists);
}

const core::DesignPageWidgets& widgets() { return core::design_page_widgets; }
task::FacingDesignInput& design() { return task::facing_design_input; }
int32 sections() { return std::clamp(task::wall_section_table.section_count, 0, task::max_sections); }
bool ec2_code(int32 code) { return code == task::code_ec2_a || code == task::code_ec2_d; }

// While Undo reads the masks back, or a handler reads behind entries of its own, the widgets
// show what is restored: they are taken as they are, and no reaction writes over them.
bool restoring() { return core::undo_buffer.replaying == 1 || core::undo_buffer.recording_suspended == 1; }

// ---- Cells beneath the embedded lists ---------------------------------------------------------
// A list's chosen entry as the text of its cell; a position without an entry leaves the text.
void show_choice_in_cell(int32 table, int32 column, int32 row, int32 list) {
  std::string text;
  gm::enq_list_entry(list, gm::enq_list_status(list), text);
  if (!text.empty()) gm::set_cell_setting(table, column, row, text);
}

void show_choice_in_cell_with_undo(int32 table, int32 column, int32 row, int32 list) {
  std::string shown;
  gui::undo_track_text_cell(table, column, row, shown, cell_text_length, 0);
  show_choice_in_cell(table, column, row, list);
  gui::undo_track_text_cell(table, column, row, shown, cell_text_length, gui::undo_record);
}

// A list in a table cell read into its field; a new choice also becomes the cell's text.
void read_cell_list(int32 table, int32 list, int32 column, int32 row, int32& field) {
  int32 position = field;
  gui::undo_track_list(list, column, row, position, gui::undo_record);
  if (position != field) show_choice_in_cell_with_undo(table, column, row, list);
  field = position;
}

void read_list(int32 list, int32& field) { gui::undo_track_list(list, 0, 0, field, gui::undo_record); }

// ---- Writes of the reactions, each recorded for undo -----------------------------------------
void switch_with_undo(int32 toggle, bool on) {
  int32 state = 0;
  gui::undo_track_toggle(toggle, state, 1, 0);
  gm::set_toggle_switch(toggle, on ? 1 : 0);
  gui::undo_track_toggle(toggle, state, 1, gui::undo_record);
}

// A list of cell (column, row) moved from the position `before` to `now`.
void record_list_move(int32 list, int32 column, int32 row, int32 before, int32 now) {
  if (before == now) return;
  gm::set_list_entry(list, gm::list_select, before);
  int32 shown = 0;
  gui::undo_track_list(list, column, row, shown, 0);
  gm::set_list_entry(list, gm::list_select, now);
  gui::undo_track_list(list, column, row, shown, gui::undo_record);
}

// The output switch "Bemessung" of the results and its report section.
void set_design_results_switch(bool on) {
  task::report_section_flags[design_results_section] = on ? toggle_on : toggle_off;
  switch_with_undo(core::output_page_widgets.results_design_toggle, on);
}

// ---- Reading --------------------------------------------------------------------------------
void read_design_switch() {
  task::FacingDesignInput& f = design();
  const int32 before = f.facing_design_on;
  int32 on = before;
  gui::undo_track_toggle(widgets().design_toggle, on, 1, gui::undo_record);
  f.facing_design_on = on;
  if (on == before) return;
  fill_grade_lists(1);
  update_widget_states(states_design_pages);
  // Switching the design on or off brings its results into the report. A field that held
  // neither state was never switched.
  if (!restoring() && (before == toggle_on || before == toggle_off)) set_design_results_switch(true);
}

// The design needs the earth pressure and the internal forces of the facing.
void refuse_design_without_earth_pressure() {
  task::FacingDesignInput& f = design();
  if (restoring() || f.facing_design_on != toggle_on) return;
  if (task::option_switches[task::switch_earth_pressure_and_forces] != toggle_off) return;
  core::report_message(design_needs_earth_pressure);
  set_design_results_switch(false);
  switch_with_undo(widgets().design_toggle, false);
  f.facing_design_on = toggle_off;
  update_widget_states(states_design_pages);
}

void fill_code_page();

// The grades a code offers differ: the lists are rebuilt for the new code. A grade the new
// code does not offer becomes its first, with the notice of the grade lists (the steel of the
// two codes with one steel grade among them), each move recorded for undo.
void change_design_code(int32 code) {
  const core::DesignPageWidgets& d = widgets();
  task::FacingDesignInput& f = design();
  // The grade lists show the task's grades; when Undo reads back, the restored ones.
  for (int32 s = 1; s <= sections(); ++s) {
    if (const int32 shown = gm::enq_list_status(d.concrete_grade_lists[s]); shown > 0) f.concrete_grade[s] = shown;
    if (const int32 shown = gm::enq_list_status(d.steel_grade_lists[s]); shown > 0) f.steel_grade[s] = shown;
  }
  const auto concrete = f.concrete_grade;
  const auto steel = f.steel_grade;
  f.design_code = code;
  fill_grade_lists(1);
  update_widget_states(states_design_pages);
  const int32 table = d.design_section_table;
  for (int32 s = 1; s <= sections(); ++s) {
    if (!restoring()) {
      record_list_move(d.concrete_grade_lists[s], col_concrete, s, concrete[s], f.concrete_grade[s]);
      record_list_move(d.steel_grade_lists[s], col_steel, s, steel[s], f.steel_grade[s]);
    }
    show_choice_in_cell(table, col_concrete, s, d.concrete_grade_lists[s]);
    show_choice_in_cell(table, col_steel, s, d.steel_grade_lists[s]);
  }
  gm::draw_widget(table);
  // The new code's sub-page last showed another task or another choice: it shows this task's
  // values before it is read, so that reading it changes none of them.
  fill_code_page();
}

void read_design_code() {
  int32 position = design().design_code - code_list_offset;
  gui::undo_track_list(widgets().design_code_list, 0, 0, position, gui::undo_record);
  if (position + code_list_offset != design().design_code) change_design_code(position + code_list_offset);
}

void read_section_rows() {
  const core::DesignPageWidgets& d = widgets();
  task::FacingDesignInput& f = design();
  const int32 table = d.design_section_table;
  for (int32 s = 1; s <= sections(); ++s) {
    read_cell_list(table, d.concrete_grade_lists[s], col_concrete, s, f.concrete_grade[s]);
    read_cell_list(table, d.steel_grade_lists[s], col_steel, s, f.steel_grade[s]);
    gui::undo_track_real_cell(table, col_cover_earth, s, f.cover_earth[s], gui::undo_record);
    gui::undo_track_real_cell(table, col_cover_air, s, f.cover_air[s], gui::undo_record);
    gui::undo_track_real_cell(table, col_head_spacing, s, f.min_row_spacing[s], gui::undo_record);
  }
}

// A plate's width; a circular plate has none where the code says so.
void read_plate_width(int32 table, int32 column, int32 row, real& width, bool none) {
  real shown = width;
  gui::undo_track_real_cell(table, column, row, shown, gui::undo_record);
  width = none ? 0.0f : shown;
}

// The plates of the punching check per wall section; under DIN 1045-1 a circular plate has no
// width.
void read_plate_table(const PlateTable& p, bool din) {
  task::FacingDesignInput& f = design();
  const int32 table = p.table;
  for (int32 s = 1; s <= sections(); ++s) {
    read_cell_list(table, p.nail_lists[s], col_nail_shape, s, f.nail_plate_shape[s]);
    gui::undo_track_real_cell(table, col_nail_size, s, f.nail_plate_size[s], gui::undo_record);
    read_plate_width(table, col_nail_width, s, f.nail_plate_width[s],
                     din && f.nail_plate_shape[s] == task::plate_circle);
    read_cell_list(table, p.anchor_lists[s], col_anchor_shape, s, f.anchor_plate_shape[s]);
    gui::undo_track_real_cell(table, col_anchor_size, s, f.anchor_plate_size[s], gui::undo_record);
    read_plate_width(table, col_anchor_width, s, f.anchor_plate_width[s],
                     din && f.anchor_plate_shape[s] == task::plate_circle);
  }
}

// The factor on permanent actions also stands in the cells the earth-pressure calculation
// applies to permanent actions.
void hold_permanent_action_factor(real permanent) {
  calc::ActivePartialFactors& a = calc::active_partial_factors;
  a.gamma_g_weight = a.gamma_g_water = a.gamma_g_earth_pressure = a.gamma_g_e0 = a.gamma_g_resultant = a.gamma_g_loads =
      permanent;
}

// The four factor entries of a sub-page.
struct FactorEntries {
  int32 permanent, variable, concrete, steel;
};

void read_factors(const FactorEntries& e) {
  task::DesignFactorSet& f = task::partial_factor_sets.design_factor_set;
  undo_track_value(e.permanent, f.design_gamma_g, gui::undo_record);
  undo_track_value(e.variable, f.design_gamma_q, gui::undo_record);
  hold_permanent_action_factor(f.design_gamma_g);
  undo_track_value(e.concrete, f.design_gamma_c, gui::undo_record);
  undo_track_value(e.steel, f.design_gamma_s, gui::undo_record);
}

FactorEntries onorm_factors() {
  const core::DesignPageWidgets& d = widgets();
  return {d.onorm_permanent_field, d.onorm_variable_field, d.onorm_concrete_field, d.onorm_steel_field};
}
FactorEntries din_factors() {
  const core::DesignPageWidgets& d = widgets();
  return {d.din_permanent_field, d.din_variable_field, d.din_concrete_field, d.din_steel_field};
}
FactorEntries ec2_factors() {
  const core::DesignPageWidgets& d = widgets();
  return {d.ec2_permanent_field, d.ec2_variable_field, d.ec2_concrete_field, d.ec2_steel_field};
}

// The factor of DIN 1045-1 on permanent actions of the e0 case has no entry: it follows the
// load-case class the defaults were taken for. When Undo puts the class back, it is taken
// again from the factor tables for that class; the shown factors are the restored ones.
void restore_e0_factor_of_class() {
  task::DesignFactorSet& f = task::partial_factor_sets.design_factor_set;
  const task::DesignFactorSet shown = f;
  calc::set_partial_safety_factors(calc::factors_facing_design, 0, 2, task::load_case_selections.design_situation_din,
                                   0);
  const real e0 = f.design_gamma_g_e0;
  f = shown;
  f.design_gamma_g_e0 = e0;
}

void read_onorm_page() {
  const core::DesignPageWidgets& d = widgets();
  task::FacingDesignInput& f = design();
  read_list(d.onorm_arrangement_list, f.reinforcement_layout);
  read_list(d.onorm_output_list, f.result_extent);
  update_widget_states(states_design_options);
  read_factors(onorm_factors());
}

void read_din_page() {
  const core::DesignPageWidgets& d = widgets();
  task::FacingDesignInput& f = design();
  read_list(d.din_arrangement_list, f.din_symmetric);
  read_list(d.din_minimum_switch_list, f.din_minimum_mode);
  read_list(d.din_minimum_option_list, f.din_minimum_size);
  undo_track_value(d.din_percentage_field, f.din_minimum_value, gui::undo_record);
  read_list(d.din_neutral_axis_list, f.din_neutral_axis_limit);
  undo_track_value(d.din_bar_diameter_field, f.bar_diameter, gui::undo_record);
  gui::undo_track_toggle(d.din_punching_toggle, f.punching_check, 1, gui::undo_record);
  read_plate_table(din_plates(), true);
  update_widget_states(states_design_options);
  int32& load_case = task::load_case_selections.design_situation_din;
  const int32 before = load_case;
  read_list(d.din_load_case_list, load_case);
  if (load_case != before) {
    // Another load-case class has other factors: its initial values replace the shown ones.
    if (core::undo_buffer.replaying == 1) {
      restore_e0_factor_of_class();
    } else if (!restoring()) {
      set_default_factors(facing_design_factors, 0);
    }
  }
  read_factors(din_factors());
}

void read_ec2_page() {
  const core::DesignPageWidgets& d = widgets();
  task::FacingDesignInput& f = design();
  read_list(d.ec2_arrangement_list, f.reinforcement_layout);
  read_list(d.ec2_minimum_list, f.result_extent);
  gui::undo_track_toggle(d.ec2_punching_toggle, f.punching_check, 1, gui::undo_record);
  read_plate_table(ec2_plates(), false);
  update_widget_states(states_design_options);
  read_factors(ec2_factors());
}

// ---- Filling --------------------------------------------------------------------------------
void fill_plate_table(const PlateTable& p) {
  task::FacingDesignInput& f = design();
  const int32 table = p.table;
  for (int32 s = 1; s <= sections(); ++s) {
    show_list_field(p.nail_lists[s], f.nail_plate_shape[s]);
    show_choice_in_cell(table, col_nail_shape, s, p.nail_lists[s]);
    embed_in_cell(table, col_nail_shape, s, p.nail_lists[s]);
    gm::set_cell_setting(table, col_nail_size, s, f.nail_plate_size[s]);
    gm::set_cell_setting(table, col_nail_width, s, f.nail_plate_width[s]);
    show_list_field(p.anchor_lists[s], f.anchor_plate_shape[s]);
    show_choice_in_cell(table, col_anchor_shape, s, p.anchor_lists[s]);
    embed_in_cell(table, col_anchor_shape, s, p.anchor_lists[s]);
    gm::set_cell_setting(table, col_anchor_size, s, f.anchor_plate_size[s]);
    gm::set_cell_setting(table, col_anchor_width, s, f.anchor_plate_width[s]);
  }
}

void fill_factors(const FactorEntries& e) {
  const task::DesignFactorSet& f = task::partial_factor_sets.design_factor_set;
  gm::set_value_setting_real(e.permanent, f.design_gamma_g);
  gm::set_value_setting_real(e.variable, f.design_gamma_q);
  gm::set_value_setting_real(e.concrete, f.design_gamma_c);
  gm::set_value_setting_real(e.steel, f.design_gamma_s);
}

void fill_section_rows() {
  const core::DesignPageWidgets& d = widgets();
  task::FacingDesignInput& f = design();
  const int32 table = d.design_section_table;
  for (int32 s = 1; s <= sections(); ++s) {
    show_list_field(d.concrete_grade_lists[s], f.concrete_grade[s]);
    show_choice_in_cell(table, col_concrete, s, d.concrete_grade_lists[s]);
    embed_in_cell(table, col_concrete, s, d.concrete_grade_lists[s]);
    show_list_field(d.steel_grade_lists[s], f.steel_grade[s]);
    show_choice_in_cell(table, col_steel, s, d.steel_grade_lists[s]);
    embed_in_cell(table, col_steel, s, d.steel_grade_lists[s]);
    gm::set_cell_setting(table, col_cover_earth, s, f.cover_earth[s]);
    gm::set_cell_setting(table, col_cover_air, s, f.cover_air[s]);
    gm::set_cell_setting(table, col_head_spacing, s, f.min_row_spacing[s]);
  }
}

// The sub-page of the design code from the task data.
void fill_code_page() {
  const core::DesignPageWidgets& d = widgets();
  task::FacingDesignInput& f = design();
  const int32 code = f.design_code;
  if (code == task::code_on_b_4700) {
    show_list_field(d.onorm_arrangement_list, f.reinforcement_layout);
    show_list_field(d.onorm_output_list, f.result_extent);
    fill_factors(onorm_factors());
  } else if (code == task::code_din_1045_1) {
    show_list_field(d.din_arrangement_list, f.din_symmetric);
    show_list_field(d.din_minimum_switch_list, f.din_minimum_mode);
    show_list_field(d.din_minimum_option_list, f.din_minimum_size);
    gm::set_value_setting_real(d.din_percentage_field, f.din_minimum_value);
    show_list_field(d.din_neutral_axis_list, f.din_neutral_axis_limit);
    gm::set_value_setting_real(d.din_bar_diameter_field, f.bar_diameter);
    show_toggle_field(d.din_punching_toggle, f.punching_check);
    fill_plate_table(din_plates());
    show_list_field(d.din_load_case_list, task::load_case_selections.design_situation_din);
    fill_factors(din_factors());
  } else if (ec2_code(code)) {
    show_list_field(d.ec2_arrangement_list, f.reinforcement_layout);
    show_list_field(d.ec2_minimum_list, f.result_extent);
    show_toggle_field(d.ec2_punching_toggle, f.punching_check);
    fill_plate_table(ec2_plates());
    fill_factors(ec2_factors());
  }
}

// ---- Help and pictures ----------------------------------------------------------------------
struct FieldHelp {
  const char* key;
  int32 picture = 45;
  int32 variant = 1;
};

// The fields with a help of their own and the general picture.
struct PlainHelp {
  int32 core::DesignPageWidgets::*slot;
  const char* key;
};

constexpr PlainHelp plain_helps[] = {
    {&core::DesignPageWidgets::design_toggle, "[HELP Bemes]"},
    {&core::DesignPageWidgets::design_code_list, "[HELP Bemes]"},
    {&core::DesignPageWidgets::onorm_arrangement_list, "[HELP Langs]"},
    {&core::DesignPageWidgets::onorm_output_list, "[HELP Langs]"},
    {&core::DesignPageWidgets::din_arrangement_list, "[HELP LangsDIN1]"},
    {&core::DesignPageWidgets::din_minimum_switch_list, "[HELP LangsDIN1]"},
    {&core::DesignPageWidgets::din_minimum_option_list, "[HELP LangsDIN1]"},
    {&core::DesignPageWidgets::din_percentage_field, "[HELP LangsDIN1]"},
    {&core::DesignPageWidgets::din_neutral_axis_list, "[HELP LangsDIN2]"},
    {&core::DesignPageWidgets::din_bar_diameter_field, "[HELP LangsDIN2]"},
    {&core::DesignPageWidgets::din_punching_toggle, "[HELP Stanz1]"},
    {&core::DesignPageWidgets::ec2_punching_toggle, "[HELP Stanz1]"},
    {&core::DesignPageWidgets::ec2_arrangement_list, "[HELP LangsEC2]"},
    {&core::DesignPageWidgets::ec2_minimum_list, "[HELP LangsEC2]"},
    {&core::DesignPageWidgets::onorm_permanent_field, "[HELP TeilsiON4700]"},
    {&core::DesignPageWidgets::onorm_variable_field, "[HELP TeilsiON4700]"},
    {&core::DesignPageWidgets::din_load_case_list, "[HELP Lastfb]"},
    {&core::DesignPageWidgets::din_permanent_field, "[HELP TeilsiDIN1054]"},
    {&core::DesignPageWidgets::din_variable_field, "[HELP TeilsiDIN1054]"},
    {&core::DesignPageWidgets::ec2_permanent_field, "[HELP TeilsiEC2A]"},
    {&core::DesignPageWidgets::ec2_variable_field, "[HELP TeilsiEC2A]"},
    {&core::DesignPageWidgets::onorm_concrete_field, "[HELP TeilsiBeton]"},
    {&core::DesignPageWidgets::onorm_steel_field, "[HELP TeilsiBeton]"},
    {&core::DesignPageWidgets::din_concrete_field, "[HELP TeilsiBeton]"},
    {&core::DesignPageWidgets::din_steel_field, "[HELP TeilsiBeton]"},
    {&core::DesignPageWidgets::ec2_concrete_field, "[HELP TeilsiBeton]"},
    {&core::DesignPageWidgets::ec2_steel_field, "[HELP TeilsiBeton]"},
};

// A cell of the grade table: the help and picture by column and design code, the grades those
// of the clicked section.
bool grade_cell_help(int32 column, int32 section, FieldHelp& out) {
  const task::FacingDesignInput& f = design();
  const int32 code = f.design_code;
  switch (column) {
    case col_concrete:
      if (code == task::code_on_b_4700) out = {"[HELP B47Bet]", 22, f.concrete_grade[section] + 5};
      if (code == task::code_din_1045_1) out = {"[HELP D451Bet]", 46, f.concrete_grade[section] + 1};
      if (ec2_code(code)) out = {"[HELP EC2ABet]", 47, f.concrete_grade[section] + 1};
      return code >= task::code_on_b_4700 && code <= task::code_ec2_d;
    case col_steel:
      if (code == task::code_on_b_4700) out = {"[HELP B47Sta]", 22, f.steel_grade[section]};
      if (code == task::code_din_1045_1) out = {"[HELP D451Sta]", 46, f.steel_grade[section]};
      if (code == task::code_ec2_a) out = {"[HELP EC2ASta]", 47, f.steel_grade[section] + 10};
      if (code == task::code_ec2_d) out = {"[HELP EC2DSta]", 64, f.steel_grade[section] + 10};
      return code >= task::code_on_b_4700 && code <= task::code_ec2_d;
    case col_cover_earth:
      out = {"[HELP Randab]", 18, 2};
      return true;
    case col_cover_air:
      out = {"[HELP Randab]", 18, 1};
      return true;
    case col_head_spacing:
      out = {"[HELP Abstst]", 69, 1};
      return true;
    default:
      return false;
  }
}

// A cell of either plate table: the picture of the clicked section's plate shape.
bool plate_cell_help(int32 column, int32 section, FieldHelp& out) {
  const task::FacingDesignInput& f = design();
  const bool nail = column <= col_nail_width;
  const char* key = nail ? "[HELP Stanz2]" : "[HELP Stanz3]";
  const int32 shape = nail ? f.nail_plate_shape[section] : f.anchor_plate_shape[section];
  switch (column) {
    case col_nail_shape:
    case col_anchor_shape:
      out = {key, 26, shape};
      return true;
    case col_nail_size:
    case col_anchor_size:
      out = {key, shape == task::plate_circle ? 27 : 28, 1};
      return true;
    case col_nail_width:
    case col_anchor_width:
      out = {key, 28, 2};
      return true;
    default:
      return false;
  }
}

bool field_help(int32 widget, FieldHelp& out) {
  const core::DesignPageWidgets& d = widgets();
  for (const PlainHelp& h : plain_helps) {
    if (d.*h.slot == widget) {
      out = {h.key};
      return true;
    }
  }
  const int32 section = core::program_state.active_row;
  if (section < 1 || section > task::max_sections) return false;
  const int32 column = core::program_state.active_column;
  if (widget == d.design_section_table) return grade_cell_help(column, section, out);
  if (widget == d.din_plate_table || widget == d.ec2_plate_table) return plate_cell_help(column, section, out);
  return false;
}

void show_field_help(int32 widget) {
  FieldHelp help{};
  if (!field_help(widget, help)) return;
  show_help_topic(core::program_paths.help_text_path, help.key);
  pictures::draw_picture(core::master_window_widgets.graphic_help_frame, core::program_paths.picture_library_path,
                         help.picture, help.variant);
  if (widget == widgets().design_code_list) {
    gm::draw_widget(widgets().design_tab_box);
    gm::draw_widget(widgets().basics_frame);
  }
}

}  // namespace

void fill_design_page() {
  if (!masks_active()) return;
  const core::DesignPageWidgets& d = widgets();
  task::FacingDesignInput& f = design();
  show_toggle_field(d.design_toggle, f.facing_design_on);
  // A code the list does not offer becomes the nearest one it does.
  int32 position = f.design_code - code_list_offset;
  show_list_field(d.design_code_list, position);
  f.design_code = position + code_list_offset;
  fill_grade_lists(1);
  fill_section_rows();
  for (int32 p : {d.onorm_subpage, d.din_subpage, d.ec2_subpage}) gm::set_widget_status(p, 0);
  if (f.design_code == task::code_on_b_4700) gm::set_widget_status(d.onorm_subpage, 1);
  if (f.design_code == task::code_din_1045_1) gm::set_widget_status(d.din_subpage, 1);
  if (ec2_code(f.design_code)) gm::set_widget_status(d.ec2_subpage, 1);
  fill_grade_lists(0);
  fill_code_page();
}

void read_design_mask() {
  if (!masks_active()) return;
  const bool own_group = core::undo_buffer.group_open != 1;
  if (own_group) core::undo_group_begin();
  read_design_switch();
  refuse_design_without_earth_pressure();
  read_design_code();
  read_section_rows();
  gm::draw_widget(widgets().basics_frame);
  switch (design().design_code) {
    case task::code_on_b_4700:
      read_onorm_page();
      break;
    case task::code_din_1045_1:
      read_din_page();
      break;
    case task::code_ec2_a:
    case task::code_ec2_d:
      read_ec2_page();
      break;
    default:
      break;
  }
  if (own_group) core::undo_group_end();
}

void handle_design_tab(int32 widget, int32 /*kind*/) {
  const core::DesignPageWidgets& d = widgets();
  if (widget != 0 && (widget == d.design_section_table || widget == d.din_plate_table || widget == d.ec2_plate_table))
    store_active_cell();
  core::program_state.active_widget = widget;
  read_design_mask();
  if (widget != 0 && (widget == d.onorm_initial_values_button || widget == d.din_initial_values_button ||
                      widget == d.ec2_initial_values_button)) {
    core::undo_group_begin();
    set_default_factors(facing_design_factors, 0);
    core::undo_group_end();
    return;
  }
  if (widget != 0) show_field_help(widget);
}

}  // namespace gui
