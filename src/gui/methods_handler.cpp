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
#include "gui/methods_fields.h"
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

// The help topic of a field for the task's standard or bearing method; empty: none.
std::string help_topic(const FieldHelp& h) {
  const auto key = [](const char* k) { return k != nullptr ? std::string(k) : std::string(); };
  switch (h.by) {
    case HelpBy::fixed:
      return key(h.key);
    case HelpBy::standard:
      switch (task::slip_surface_options.safety_standard) {
        case task::standard_ec7_2009:
          return key(h.key);
        case task::standard_din_1054:
          return key(h.second);
        case task::standard_ec7_2014:
          return key(h.third);
        default:
          return {};
      }
    case HelpBy::ec7_2009_only:
      return task::slip_surface_options.safety_standard == task::standard_ec7_2009 ? key(h.key) : std::string();
    case HelpBy::bearing_method:
      switch (task::option_switches[task::switch_bearing_method]) {
        case task::bearing_partial_din_4017_1979:
        case task::bearing_partial_din_4017_2006:
          return key(h.key);
        case task::bearing_ec7_a_on_b_4435:
        case task::bearing_ec7_a_on_b_1997:
          return key(h.second);
        case task::bearing_ec7_d_din_1054:
          return key(h.third);
        default:
          return {};
      }
  }
  return {};
}

// The picture of field f in `state` and its variant.
void picture_of(const ChecksField& f, int state, int32& number, int32& option) {
  const FieldHelp& h = f.help;
  number = h.picture;
  if (h.picture_when_off != 0 && f.code(state) != task::toggle_on) number = h.picture_when_off;
  option = h.option;
  if (h.option == option_stored_code) option = f.code(state);
  if (h.option == option_active_column) option = core::program_state.active_column;
}

// The defaults mode of a button "Anf.werte"; 0 for another widget.
int32 defaults_of_button(int32 widget) {
  if (widget == core::checks_page_widgets.bearing_initial_values_button) return defaults_bearing;
  for (int state : {task::stages_state, task::final_state}) {
    for (Panel panel : {Panel::one_body, Panel::two_body, Panel::circle})
      if (widget == panel_frame(panel, state).initial_values_button) return panel_defaults_mode(panel, state);
    if (widget == capacity_block(state).initial_values_button) return panel_defaults_mode(Panel::capacity, state);
  }
  return 0;
}

void show_help(const std::string& key) {
  if (!key.empty()) show_help_topic(core::program_paths.help_text_path, key);
}

void show_picture(int32 number, int32 option) {
  if (number == 0) return;
  pictures::draw_picture(core::program_state.sketch_state.picture_frame, core::program_paths.picture_library_path,
                         number, option);
}

// A sketch of the whole system (no single wall section), or the wall with the touched stage
// highlighted when the stage table's row holds a stage; flushed to the screen.
void draw_sketch(Sketch sketch) {
  const int32 row = core::program_state.active_row;
  if (sketch == Sketch::stage && (row < 1 || row > task::construction_stage_table.stage_count)) return;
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
    case Sketch::stage:
      core::program_state.sketch_state.current_subelement = row;
      pictures::draw_wall_sketch();
      break;
    case Sketch::none:
      return;
  }
  gino::flush_graphics();
}

// Defaults put in by a button: one undo step restores every value they changed. The factor
// tables hold no defaults without the choice the panel lacks (they would only set the cells to
// 1): the status bar says which choice to make first, and the typed factors stay.
// The hint stands in the message pane of the status bar (the pane beside it keeps the task's
// folder and file) until the next action on the page, which takes it back to "Bereit".
const std::string defaults_hint = "Anfangswerte: Bitte wählen Sie zuerst die ";

void clear_defaults_hint() {
  const int32 bar = core::master_window_widgets.status_bar;
  if (gm::enq_status_bar_text(bar, 0).starts_with(defaults_hint)) gm::set_status_bar_text(bar, 0, "Bereit");
}

void defaults_in_one_step(int32 mode) {
  const std::string missing = choice_missing_for_defaults(mode);
  if (!missing.empty()) {
    gm::set_status_bar_text(core::master_window_widgets.status_bar, 0, defaults_hint + missing + ".");
    return;
  }
  core::undo_group_begin();
  set_default_factors(mode, 0);
  core::undo_group_end();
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
  clear_defaults_hint();
  read_methods_mask();
  const core::ChecksPageWidgets& p = core::checks_page_widgets;
  if (widget == 0) return;
  if (widget == p.insert_stage_button || widget == p.delete_stage_button) {
    stage_row_operation(widget == p.insert_stage_button);
    return;
  }
  if (const int32 mode = defaults_of_button(widget); mode != 0) {
    defaults_in_one_step(mode);
    return;
  }
  for (const ChecksField& f : checks_fields) {
    for (int state : {task::stages_state, task::final_state}) {
      if (field_widget(f, state) != widget) continue;
      // A page switch without a topic of its own shows nothing.
      if (f.help.key == nullptr && f.help.picture == 0) return;
      if (f.recorder == Recorder::stage_table) store_active_cell();
      show_help(help_topic(f.help));
      int32 number = 0, option = 0;
      picture_of(f, state, number, option);
      show_picture(number, option);
      if (!f.help.select_only || kind == select_kind) draw_sketch(f.help.sketch);
      return;
    }
  }
}

}  // namespace gui
