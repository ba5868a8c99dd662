// The dialog "Daten exportieren": the target program and the wall section are chosen in a
// loop of its own over the kit's actions; OK asks for the file name and writes the export
// file of the chosen sibling program. Its widgets are rows of the widget-table form.
#include <algorithm>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/widget_handles.h"
#include "graphics/graphics.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/widget_table.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "report/export_files.h"
#include "task/task.h"
#include "task/task_data.h"

namespace app {

using namespace task;

namespace {

using Record = core::DialogWidgets;
using gui::DialogRow;
using gui::row_kind;

const std::vector<DialogRow>& export_table() {
  static const std::vector<DialogRow> rows = gui::dialog_rows(
      {.window = PELLISTO_SLOT(export_dialog),
       .panel = PELLISTO_SLOT(export_panel),
       .geometry = {90, 185, 391, 204},
       .caption = "Daten exportieren",
       .icon = "export",
       .frame_style = -1},
      {
          {PELLISTO_SLOT(export_target_label),
           PELLISTO_SLOT(export_panel),
           {.kind = row_kind::label,
            .geometry = {30, 30, 180, 25},
            .caption = "Datenexport für Programm ",
            .kit_text = true}},
          {PELLISTO_SLOT(export_target_list),
           PELLISTO_SLOT(export_panel),
           {.kind = row_kind::choice_list,
            .geometry = {210, 30, 170, 90},
            .tool_tip = "Auswahl des Programms, für das Daten exportiert werden",
            .callbacks = gui::plain_select}},
          {PELLISTO_SLOT(export_section_label),
           PELLISTO_SLOT(export_panel),
           {.kind = row_kind::label, .geometry = {30, 60, 210, 25}, .caption = "Wandabschnitt ", .kit_text = true}},
          {PELLISTO_SLOT(export_section_list),
           PELLISTO_SLOT(export_panel),
           {.kind = row_kind::choice_list,
            .geometry = {255, 60, 125, 100},
            .tool_tip = "Auswahl des Wandabschnittes für Export",
            .callbacks = gui::plain_select}},
          {PELLISTO_SLOT(export_note),
           PELLISTO_SLOT(export_panel),
           {.kind = row_kind::label,
            .geometry = {30, 120, 350, 25},
            .caption = "Der Datenexport muss nach einer Berechnung erfolgen. ",
            .kit_text = true}},
          {PELLISTO_SLOT(export_cancel_button),
           PELLISTO_SLOT(export_panel),
           {.kind = row_kind::push_button,
            .geometry = {30, 160, 110, 25},
            .caption = "abbrechen",
            .tool_tip = "Datenexport abbrechen",
            .callbacks = gui::plain_select}},
          {PELLISTO_SLOT(export_ok_button),
           PELLISTO_SLOT(export_panel),
           {.kind = row_kind::push_button,
            .geometry = {260, 160, 115, 25},
            .caption = "OK",
            .tool_tip = "Datenexport für gewähltes Programm ausführen",
            .callbacks = gui::plain_select}},
      });
  return rows;
}

// What one action of the dialog's loop decided.
enum DialogResult : int32 { dialog_open = 0, dialog_ok = 1, dialog_cancelled = 2 };

const core::DialogWidgets& widgets() { return core::dialog_widgets; }

// The plain or the select code of a widget that exists.
bool is_code_of(int32 action, int32 widget) {
  return widget != 0 && (action == widget || action == widget + gm::select_code_offset);
}

void redraw_general_sketch() {
  core::SketchState& sketch = core::program_state.sketch_state;
  sketch.current_element = 0;
  sketch.current_subelement = 0;
  pictures::draw_general_sketch();
  gino::flush_graphics();
}

// The choices are read silently: they are no input of the task, so they leave neither an
// undo entry nor the modification mark.
int32 handle_export_dialog(int32 action) {
  const core::DialogWidgets& d = widgets();
  ExportChoices& e = export_choices;
  core::program_state.reported_messages.reported_count = 0;
  if (is_code_of(action, d.export_target_list)) {
    e.export_target = gm::enq_list_status(d.export_target_list);
    redraw_general_sketch();
    if (e.export_target == export_to_kova) {
      gm::set_widget_status(d.export_section_label, gm::status_grey);
      gm::set_widget_status(d.export_section_list, gm::status_hidden);
      e.export_section = wall_section_table.section_count;
    } else {
      gm::set_widget_status(d.export_section_label, gm::status_available);
      gm::set_widget_status(d.export_section_list, gm::status_available);
    }
    return dialog_open;
  }
  if (is_code_of(action, d.export_section_list)) {
    e.export_section = gm::enq_list_status(d.export_section_list);
    core::program_state.show_extreme = e.export_section;
    redraw_general_sketch();
    return dialog_open;
  }
  if (d.export_ok_button != 0 && action == d.export_ok_button) {
    if (e.export_target == 0) e.export_target = export_to_drux;
    return dialog_ok;
  }
  if (d.export_cancel_button != 0 && action == d.export_cancel_button) return dialog_cancelled;
  // The master window or the dialog itself was closed.
  if (action == -1 || (d.export_dialog != 0 && action == d.export_dialog)) return dialog_cancelled;
  return dialog_open;
}

// The code of the action that called the dialog's loop: the widget's select code when the kit
// reported a select action of it, else its plain code.
int32 starting_code(int32 widget) {
  gm::ActionState state;
  gm::enq_action_state(state);
  if (state.widget == widget && state.kind == gm::action_kind::select) return widget + gm::select_code_offset;
  return widget;
}

void show_export_dialog() {
  const core::DialogWidgets& d = widgets();
  gm::draw_window(d.export_dialog);
  gui::show_help_topic(core::program_paths.help_text_path, "[HELP Export]");
  // Entry i of the section list is wall section i.
  const WallSectionTable& t = wall_section_table;
  gm::set_list_entry(d.export_section_list, gm::list_empty, 0);
  for (int32 s = 1; s <= std::clamp<int32>(t.section_count, 0, max_sections); ++s)
    gm::set_list_entry(d.export_section_list, gm::list_append, t.section_names[s]);
  ExportChoices& e = export_choices;
  if (e.export_section < 1 || e.export_section > t.section_count) {
    gm::set_list_entry(d.export_section_list, gm::list_select, 1);
    e.export_section = 1;
  } else {
    gm::set_list_entry(d.export_section_list, gm::list_select, e.export_section);
  }
}

// The file browser and the export for the target after OK.
void export_to_file(int32 target) {
  std::string& task_path = core::program_paths.task_path;
  if (core::is_blank(task_path)) {
    gm::display_error_box("Export-Fehler", "Es muss zuerst eine Aufgabe geöffnet werden.");
    return;
  }
  const bool kova = target == export_to_kova;
  const int32 folder_entry = kova ? core::folder_kova : core::folder_drux;
  std::string name = report::proposed_export_name(task_path, target);
  // The browser starts in the sibling's last folder, which a cancelled browser leaves as it was.
  std::string folder = core::program_paths.program_folders[folder_entry];
  // Titled as the dialog it comes from: the task itself is not saved here.
  gm::file_browser(name, folder, kova ? "*.kvl|Kovalis|*.*|Alle Dateien" : "*.drx|Druxon|*.*|Alle Dateien", 1,
                   "Daten exportieren");
  if (!core::is_blank(name) && name.front() != ' ') {
    const std::string path = report::export_file_path(folder, name, target);
    gui::read_all_masks_and_text();
    if (kova)
      report::export_kova_task(path);
    else
      report::export_drux_task(path);
  }
  core::program_paths.program_folders[folder_entry] = core::trim_right(folder);
  core::save_settings();
}

}  // namespace

void build_export_dialog() {
  gui::build_dialog_table(export_table());
  const core::DialogWidgets& d = core::dialog_widgets;
  gm::set_list_entry(d.export_target_list, gm::list_append, "Druxon");
  gm::set_list_entry(d.export_target_list, gm::list_append, "Kovalis");
  gm::set_list_entry(d.export_target_list, gm::list_select, export_to_drux);
  // Closing the dialog by its frame ends its loop as "abbrechen" does.
  gm::define_callback(d.export_dialog, d.export_dialog);
}

void run_export_dialog(int32 widget) {
  if (widget == 0) {
    show_export_dialog();
    return;
  }
  core::ProgramState& state = core::program_state;
  const int32 modified = state.data_modified;
  int32 action = starting_code(widget);
  int32 result = handle_export_dialog(action);
  while (result == dialog_open) {
    action = gm::action();
    result = handle_export_dialog(action);
  }

  const ExportChoices& e = export_choices;
  if (state.calculation_done != 1 || modified != 0) {
    // Only results of the input as it stands are exported: a change after the run (the
    // modification mark 1, or -1 for the first change after a run) makes them stale.
    gm::display_error_box("Export-Fehler", "Der Datenexport kann nur nach einer Berechnung erfolgen.");
  } else if (e.export_section < 1 || e.export_section > wall_section_table.section_count) {
    gm::display_error_box("Export-Fehler", "Es muss für den Datenexport ein Wandabschnitt gewählt werden.");
  } else if (result == dialog_ok && action == widgets().export_ok_button &&
             (e.export_target == export_to_drux || e.export_target == export_to_kova)) {
    export_to_file(e.export_target);
  }
  gm::remove_window(widgets().export_dialog);
  // Leaving the dialog keeps the modification mark: an export is no save.
  state.data_modified = modified;
}

}  // namespace app
