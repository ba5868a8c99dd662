// The command adapters between the event loop and the task commands: each passes this
// program's file filter, extension and widgets; the handlers of the page "Texte" (the project
// title and the general text lines); and the toggle that pauses the calculation.
#include <string>

#include "app/app.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/widget_handles.h"
#include "graphics/graphics.h"
#include "gui/undo_recorders.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task.h"
#include "task/task_data.h"

namespace app {

namespace {

const std::string task_filter = "*.plx|Pellisto|*.*|Alle Dateien";
const std::string short_task_filter = "*.plx|Pellisto";
const std::string extension = ".plx";
const std::string extension_upper = ".PLX";
// The picture of the graphic help.
constexpr int32 help_picture = 45;

// The help keys of the page "Texte".
const std::string general_text_help = "[HELP AllgemText]";
const std::string project_title_help = "[HELP ProjText]";
// Characters of a general text line that the report uses.
constexpr int general_text_shown = 66;

void select_text_page() { gm::set_widget_status(core::text_page_widgets.text_page, 2); }

// After an entry on the page "Texte": its help topic, the picture of the graphic help and the
// general sketch.
void show_text_page_help(int32 help_pane, const std::string& help_key, int32 picture_frame, int32 picture_number) {
  (void)help_pane;
  show_help_topic(core::program_paths.help_text_path, help_key);
  pictures::draw_picture(picture_frame, core::program_paths.picture_library_path, picture_number, 0);
  pictures::draw_general_sketch();
  gino::flush_graphics();
}

}  // namespace

void invoke_new_task() {
  const core::MasterWindowWidgets& w = core::master_window_widgets;
  new_task(task_filter, extension, extension_upper, w.master_window, core::dialog_widgets.results_text, w.status_bar);
  select_text_page();
}

void invoke_save_task_as() {
  const core::MasterWindowWidgets& w = core::master_window_widgets;
  save_task_as(task_filter, extension, extension_upper, w.master_window, w.status_bar);
}

void invoke_delete_task() {
  const core::MasterWindowWidgets& w = core::master_window_widgets;
  const core::DialogWidgets& d = core::dialog_widgets;
  delete_task(d.results_window, d.results_text, w.help_text, w.geometry_frame, w.graphic_help_frame, w.status_bar);
  select_text_page();
  disable_task_widgets();
}

void invoke_show_results() { show_results(task_filter, extension, extension_upper); }

void invoke_print_results() { print_results(task_filter, extension, extension_upper); }

void invoke_open_recent_task(int32 entry) {
  const core::MasterWindowWidgets& w = core::master_window_widgets;
  const core::DialogWidgets& d = core::dialog_widgets;
  open_recent_task(entry, w.master_window, w.main_tab_box, d.results_text, w.status_bar, d.window_toggle,
                   d.recent_tasks_window);
  select_text_page();
}

void invoke_open_recent_task_entry(int32 entry) {
  const core::MasterWindowWidgets& w = core::master_window_widgets;
  open_recent_task_entry(entry, w.master_window, w.main_tab_box, core::dialog_widgets.results_text, w.status_bar,
                         w.recent_task_path_toggle);
  select_text_page();
}

void invoke_check_general_text() {
  check_general_text(core::text_page_widgets.description_table, core::master_window_widgets.help_text,
                     general_text_help, core::master_window_widgets.graphic_help_frame, help_picture);
}

void invoke_project_title_handler() {
  handle_project_title(core::text_page_widgets.project_title_field, core::master_window_widgets.help_text,
                       project_title_help, core::master_window_widgets.graphic_help_frame, help_picture,
                       task::project_text.project_title);
}

void check_general_text(int32 text_array, int32 help_pane, const std::string& help_key, int32 picture_frame,
                        int32 picture_number) {
  // The text array is the target of the edit commands.
  gm::ActionState state;
  gm::enq_action_state(state);
  core::program_state.active_widget = state.widget;
  core::program_state.active_column = state.column;
  core::program_state.active_row = state.row;

  auto& lines = task::project_text.description_lines;
  for (int i = 1; i <= task::max_description_lines; ++i) {
    gui::undo_track_text_cell(text_array, 1, i, lines[i], task::description_line_length, gui::undo_record);
    // The task line keeps what was read; the next reading takes the cut text and records it.
    if (core::char_count(core::trim_right(lines[i])) > general_text_shown) {
      gm::display_error_box("Eingabefehler",
                            "Maximal können 66 Zeichen eingegeben werden. Überzählige Zeichen werden abgeschnitten");
      gm::set_cell_setting(text_array, 1, i, core::char_substr(lines[i], 0, general_text_shown));
    }
  }
  show_text_page_help(help_pane, help_key, picture_frame, picture_number);
}

void handle_project_title(int32 title_entry, int32 help_pane, const std::string& help_key, int32 picture_frame,
                          int32 picture_number, std::string& title) {
  gui::undo_track_text(title_entry, title, task::project_title_length, gui::undo_record);
  show_text_page_help(help_pane, help_key, picture_frame, picture_number);
}

void invoke_modify_task(int32 mode) {
  const core::MasterWindowWidgets& w = core::master_window_widgets;
  modify_task(mode, short_task_filter, w.master_window, w.main_tab_box, core::dialog_widgets.results_text,
              w.status_bar);
  select_text_page();
}

void invoke_compute_task() {
  const core::MasterWindowWidgets& w = core::master_window_widgets;
  const core::CalculationPageWidgets& page = core::calculation_page_widgets;
  compute_task(task_filter, extension, extension_upper, w.graphic_help_frame, help_picture, w.master_window,
               w.help_text, page.calculation_page, page.start_button, page.pause_toggle, w.status_bar);
}

void invoke_save_task() {
  const std::string title = task::project_text.project_title;
  save_task(task_filter, extension, extension_upper);
  task::project_text.project_title = title;
}

void set_calculation_pause(int32 toggle) {
  int32 state = 0;
  gm::enq_toggle_switch(toggle, state);
  core::program_state.pause_after_graphics = state == 1 ? 1 : 2;
}

}  // namespace app
