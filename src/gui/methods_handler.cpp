// The handler of every widget of the page "Nachweise": the page is read into the task first,
// so that every reaction to a changed choice has happened, then the widget's own help, picture
// and sketch are shown, its default factors set, or construction stages inserted and deleted.
#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/mask_data.h"
#include "gui/masks.h"
#include "gui/methods_pages.h"
#include "gui/table_grid_helpers.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace gui {

namespace {

constexpr int32 select_kind = 0;
constexpr int32 relayout_stage_table = 11;

enum class Sketch { none, general, methods, given_surface };

// What one widget shows: its help section (empty: none), its picture (number 0: none) and its
// sketch, the sketch on every kind or on the select callback only; or the defaults it sets.
struct Action {
  std::string help = {};
  int32 picture = 0;
  int32 option = 0;
  Sketch sketch = Sketch::none;
  bool select_only = false;
  int32 defaults_mode = 0;
};

struct Row {
  std::vector<int32> widgets;
  Action action;
};

int32 standard() { return task::slip_surface_options.safety_standard; }

// The help of a factor by the safety standard; none under the global safety concept.
std::string by_standard(const char* ec7_2009, const char* din_1054, const char* ec7_2014) {
  switch (standard()) {
    case task::standard_ec7_2009:
      return ec7_2009;
    case task::standard_din_1054:
      return din_1054;
    case task::standard_ec7_2014:
      return ec7_2014;
    default:
      return {};
  }
}

std::string only_ec7_2009(const char* help) { return standard() == task::standard_ec7_2009 ? help : ""; }

void add_panel_rows(std::vector<Row>& rows, const core::PartialFactorFrame& f, const std::string& factor_help) {
  rows.push_back({{f.load_case_class_list, f.design_situation_list, f.consequence_class_list},
                  {.help = "[HELP LastBem]", .picture = 45}});
  rows.push_back({{f.permanent_field, f.variable_field, f.water_field, f.friction_field, f.cohesion_field,
                   f.anchor_field, f.nail_field},
                  {.help = factor_help, .picture = 45}});
  rows.push_back({{f.gam_e_permanent_field, f.gam_e_variable_field}, {.help = only_ec7_2009("[HELP TeilsIn97]")}});
}

void add_circle_panel_rows(std::vector<Row>& rows, const core::PartialFactorFrame& f, int32 defaults_mode) {
  rows.push_back({{f.load_case_class_list}, {.help = "[HELP Stan52]", .picture = 32, .option = 1}});
  rows.push_back({{f.design_situation_list}, {.help = "[HELP Stan51]", .picture = 32, .option = 1}});
  rows.push_back({{f.consequence_class_list}, {.help = "[HELP Stan53]", .picture = 32, .option = 1}});
  rows.push_back({{f.water_field}, {.help = "[HELP Stan20]", .picture = 32, .option = 1}});
  rows.push_back(
      {{f.permanent_field, f.variable_field, f.friction_field, f.cohesion_field, f.anchor_field, f.nail_field},
       {.help = by_standard("[HELP Stan6]", "[HELP Stan7]", "[HELP Stan8]"), .picture = 32, .option = 1}});
  rows.push_back({{f.gam_e_permanent_field, f.gam_e_variable_field}, {.help = only_ec7_2009("[HELP Stan97]")}});
  rows.push_back({{f.initial_values_button}, {.defaults_mode = defaults_mode}});
}

void add_capacity_rows(std::vector<Row>& rows, const core::CapacityFactorBlock& b, int32 defaults_mode) {
  rows.push_back({{b.load_case_class_list, b.design_situation_list}, {.help = "[HELP LastBem2]", .picture = 45}});
  rows.push_back({{b.consequence_class_list}, {.help = "[HELP Schafol]", .picture = 45}});
  rows.push_back({{b.nail_permanent_field, b.nail_variable_field, b.friction_field, b.cohesion_field, b.nail_field},
                  {.help = by_standard("[HELP TeilsIn6]", "[HELP TeilsIn2]", "[HELP TeilsIn4]"), .picture = 45}});
  rows.push_back({{b.anchor_permanent_field, b.anchor_variable_field, b.anchor_field},
                  {.help = by_standard("[HELP TeilsIn5]", "[HELP TeilsIn2]", "[HELP TeilsIn4]"), .picture = 45}});
  rows.push_back({{b.steel_field}, {.help = "[HELP TeilsIn8]", .picture = 45}});
  rows.push_back({{b.eta_anchor_field, b.eta_nail_field}, {.help = only_ec7_2009("[HELP TeilsIn7]"), .picture = 45}});
  rows.push_back({{b.initial_values_button}, {.defaults_mode = defaults_mode}});
}

// The help of the bearing panel's action and resistance factors by the bearing method.
std::string bearing_factor_help() {
  switch (task::option_switches[task::switch_bearing_method]) {
    case task::bearing_partial_din_4017_1979:
    case task::bearing_partial_din_4017_2006:
      return "[HELP Grbr2]";
    case task::bearing_ec7_a_on_b_4435:
    case task::bearing_ec7_a_on_b_1997:
      return "[HELP Grbr3]";
    case task::bearing_ec7_d_din_1054:
      return "[HELP Grbr5]";
    default:
      return {};
  }
}

// The widgets of the page with what each shows, for the task as it now is. The stage table and
// the stage buttons are handled on their own.
std::vector<Row> action_rows() {
  const core::ChecksPageWidgets& p = core::checks_page_widgets;
  const task::SlipSurfaceOptions& o = task::slip_surface_options;
  const task::RecalculationInput& r = task::recalculation_input;
  const bool variable = o.variable_loads == task::toggle_on;
  std::vector<Row> rows = {
      // "Allgem."
      {{p.slip_surface_list}, {"[HELP Verf2]", 61, o.slip_surface_mode, Sketch::general, true}},
      {{p.standard_list}, {"[HELP Verf1]", 45, 1, Sketch::general, true}},
      {{p.kink_point_list}, {"[HELP NaglKnick]", 25, o.kink_point_position}},
      {{p.optimise_lengths_toggle}, {"[HELP NaglOpt]", 51, 1}},
      {{p.required_safety_field}, {"[HELP NaglOpt]", 45, 0}},
      {{p.safety_definition_list}, {"[HELP VerGlei2]", 45, 0, Sketch::general, true}},
      {{p.minimum_pressure_toggle}, {"[HELP VerLast]", 45, 0, Sketch::general, true}},
      {{p.variable_loads_toggle}, {"[HELP VerLast]", variable ? 41 : 42, 1, Sketch::general, false}},
      // "Nachrechnen"
      {{p.sliding_bodies_list}, {"[HELP VerGlei1]", 54, r.sliding_bodies, Sketch::general, true}},
      {{p.kink_x_field}, {"[HELP GlNachr]", 62, 1, Sketch::given_surface}},
      {{p.kink_y_field}, {"[HELP GlNachr]", 62, 2, Sketch::given_surface}},
      {{p.end_x_field}, {"[HELP GlNachr]", 62, 3, Sketch::given_surface}},
      {{p.centre_x_field}, {"[HELP StanM]", 63, 1, Sketch::methods}},
      {{p.centre_y_field}, {"[HELP StanM]", 63, 2, Sketch::methods}},
      {{p.radius_field}, {"[HELP StanM]", 63, 3, Sketch::methods}},
      // "kreisf.Gleitfl."
      {{p.circle_centres_list},
       {"[HELP Stan1]", 34, task::option_switches[task::switch_circle_centres], Sketch::methods, true}},
      {{p.arc_wedges_list}, {"[HELP Stan2]", 33, 1, Sketch::methods, true}},
      {{p.lengths_used_list}, {"[HELP StanN]", 52, 1, Sketch::methods, true}},
      {{p.p1_x_field}, {"[HELP Stan31]", 35, 1, Sketch::methods, true}},
      {{p.p1_y_field}, {"[HELP Stan31]", 35, 2, Sketch::methods, true}},
      {{p.p3_x_field}, {"[HELP Stan31]", 35, 3, Sketch::methods, true}},
      {{p.p3_y_field}, {"[HELP Stan31]", 35, 4, Sketch::methods, true}},
      {{p.horizontal_divisions_field}, {"[HELP Stan32]", 36, 1, Sketch::methods, true}},
      {{p.vertical_divisions_field}, {"[HELP Stan32]", 36, 2, Sketch::methods, true}},
      {{p.earth_resistance_field}, {"[HELP Stan4]"}},
      {{p.centre_step_field}, {"[HELP Stan4]", 37, 1, Sketch::methods, true}},
      {{p.radius_step_field}, {"[HELP Stan9]", 65, 1, Sketch::methods, false}},
      // "Grundbr./Erddr."
      {{p.bearing_toggle}, {"[HELP Grbra]", 38, 1}},
      {{p.sliding_toggle}, {"[HELP Grbra]", 39, 1}},
      {{p.overturning_toggle}, {"[HELP Grbra]", 40, 1}},
      {{p.bearing_method_list}, {"[HELP Grbrb]", 38, 2}},
      {{p.bearing_optimised_lengths_toggle}, {"[HELP Grbr4]", 53, 1}},
      // A click on the load-case list puts in no defaults: the reader replaced the factors
      // when the choice changed, and a choice left as it was keeps the user's factors.
      {{p.bearing_class_list, p.bearing_load_case_list}, {"[HELP Lastf1]", 38, 1}},
      {{p.bearing_situation_list}, {"[HELP Lastf2]", 38, 1}},
      {{p.bearing_initial_values_button}, {.defaults_mode = defaults_bearing}},
      {{p.bearing_phi_factor_entry, p.bearing_c_factor_entry}, {"[HELP Grbr1]", 38, 1}},
      {{p.bearing_g_factor_entry, p.bearing_q_factor_entry, p.bearing_water_factor_entry,
        p.bearing_resistance_factor_entry, p.sliding_resistance_factor_entry},
       {bearing_factor_help(), 38, 1}},
      {{p.earth_pressure_forces_toggle}, {"[HELP Erddr1]", 31, 0}},
      {{p.redistribution_list},
       {"[HELP Erddr2]", 30, task::earth_pressure_options.redistribution, Sketch::general, true}},
      {{p.reduction_factor_field}, {"[HELP Erddr2]", 31, 1, Sketch::general, true}},
      {{p.earth_pressure_permanent_field, p.earth_pressure_variable_field}, {"[HELP TeilsiEC2A]", 45, 1}},
      // "Tragfähigkeit"
      {{p.capacity_toggle}, {"[HELP LastBem2]", 45, 0}},
      {{p.capacity_lengths_list}, {"[HELP klentr]", 45, 0}},
      {{p.material_stage.initial_values_button}, {.defaults_mode = defaults_one_body_stages}},
      {{p.material_final.initial_values_button}, {.defaults_mode = defaults_one_body_final}},
      {{p.pullout_stage.initial_values_button}, {.defaults_mode = defaults_two_body_stages}},
      {{p.pullout_final.initial_values_button}, {.defaults_mode = defaults_two_body_final}},
  };
  const std::string material_help = by_standard("[HELP TeilsIn12]", "[HELP TeilsIn2]", "[HELP TeilsIn4]");
  const std::string pullout_help = by_standard("[HELP TeilsIn13]", "[HELP TeilsIn2]", "[HELP TeilsIn3]");
  add_panel_rows(rows, p.material_stage, material_help);
  add_panel_rows(rows, p.material_final, material_help);
  add_panel_rows(rows, p.pullout_stage, pullout_help);
  add_panel_rows(rows, p.pullout_final, pullout_help);
  add_circle_panel_rows(rows, p.circle_stage, defaults_circle_stages);
  add_circle_panel_rows(rows, p.circle_final, defaults_circle_final);
  add_capacity_rows(rows, p.capacity_stage, defaults_capacity_stages);
  add_capacity_rows(rows, p.capacity_final, defaults_capacity_final);
  return rows;
}

void show_help(const std::string& key) {
  if (!key.empty()) show_help_topic(core::program_paths.help_text_path, key);
}

void show_picture(int32 number, int32 option) {
  if (number == 0) return;
  pictures::draw_picture(core::program_state.sketch_state.picture_frame, core::program_paths.picture_library_path,
                         number, option);
}

// A sketch of the whole system (no single wall section), flushed to the screen.
void draw_sketch(Sketch sketch) {
  core::program_state.sketch_state.section_drawn = 0;
  switch (sketch) {
    case Sketch::general:
      pictures::draw_general_sketch();
      break;
    case Sketch::methods:
      pictures::draw_methods_sketch();
      break;
    case Sketch::given_surface:
      core::program_state.sketch_state.current_subelement = 0;
      pictures::draw_given_slip_surface_sketch();
      break;
    case Sketch::none:
      return;
  }
  gino::flush_graphics();
}

// Defaults put in by a button: one undo step restores every value they changed. The factor
// tables hold no defaults without the choice the panel lacks (they would only set the cells to
// 1): the status bar says which choice to make first, and the typed factors stay.
void defaults_in_one_step(int32 mode) {
  const std::string missing = choice_missing_for_defaults(mode);
  if (!missing.empty()) {
    gm::set_status_bar_text(core::master_window_widgets.status_bar, 1,
                            "Anfangswerte: Bitte wählen Sie zuerst die " + missing + ".");
    return;
  }
  core::undo_group_begin();
  set_default_factors(mode, 0);
  core::undo_group_end();
}

// The stage table: help and picture of the column, and the wall sketch with the touched stage
// highlighted when the row holds a stage.
void stage_table_action() {
  const core::ProgramState& ps = core::program_state;
  show_help("[HELP Bauz]");
  show_picture(44, ps.active_column);
  if (ps.active_row >= 1 && ps.active_row <= task::construction_stage_table.stage_count) {
    core::program_state.sketch_state.section_drawn = 0;
    core::program_state.sketch_state.current_subelement = ps.active_row;
    pictures::draw_wall_sketch();
    gino::flush_graphics();
  }
}

// Inserts or deletes a stage row in the table, then takes the table back without further undo
// entries (those of the row operation stay). A changed count keeps every load on its stage: a
// load from a stage behind the row follows its stage, "Endzust." stays the final state; the
// loads' lists show it, recorded in the same undo step as the rows.
void stage_row_operation(bool insert) {
  task::ConstructionStageTable& t = task::construction_stage_table;
  if (t.stage_count <= 0) return;
  const int32 old_count = t.stage_count;
  const int32 table = core::checks_page_widgets.stage_table;
  int32 column = 0, row = 0;
  gm::enq_active_cell(table, column, row);
  if (row < 1) row = 1;
  const std::vector<int32> old_codes = load_stage_codes();
  core::undo_group_begin();
  if (insert) {
    insert_table_point(table, task::max_stages, t.stage_count, 3);
  } else {
    delete_table_point(table, task::max_stages, t.stage_count, 3);
  }
  if (t.stage_count != old_count)
    set_load_stage_codes(old_codes, stage_codes_after_row_operation(old_codes, row, old_count, insert));
  core::undo_group_end();
  without_undo_recording(read_methods_mask);
  relayout_input_tables(relayout_stage_table);
  if (!insert) update_widget_states(states_output_page);
}

}  // namespace

void handle_methods_tab(int32 widget, int32 kind) {
  core::program_state.active_widget = widget;
  read_methods_mask();
  const core::ChecksPageWidgets& p = core::checks_page_widgets;
  if (widget == 0) return;
  if (widget == p.stage_table) {
    store_active_cell();
    stage_table_action();
    return;
  }
  if (widget == p.insert_stage_button || widget == p.delete_stage_button) {
    stage_row_operation(widget == p.insert_stage_button);
    return;
  }
  for (const Row& row : action_rows()) {
    bool found = false;
    for (int32 w : row.widgets) found = found || (w != 0 && w == widget);
    if (!found) continue;
    const Action& a = row.action;
    if (a.defaults_mode != 0) {
      defaults_in_one_step(a.defaults_mode);
      return;
    }
    show_help(a.help);
    show_picture(a.picture, a.option);
    if (!a.select_only || kind == select_kind) draw_sketch(a.sketch);
    return;
  }
}

}  // namespace gui
