// The command adapters between the event loop and the task commands: each passes this
// program's file filter, extension and widgets.
#include <string>

#include "app/app.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/widget_handles.h"
#include "graphics/graphics.h"
#include "gui/main_window.h"
#include "gui/undo_recorders.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task.h"
#include "task/task_data.h"

namespace app {

namespace {

// The filter alternates a file pattern and the label shown for it, parted by bars: "*.plx" goes
// with "Pellisto", "*.*" with "Alle Dateien". invoke_modify_task passes the short form, without
// the second pair.
const std::string task_filter = "*.plx|Pellisto|*.*|Alle Dateien";
const std::string short_task_filter = "*.plx|Pellisto";
const std::string extension = ".plx";
const std::string extension_upper = ".PLX";
// The picture of the graphic help.
constexpr int32 help_picture = 45;

// Shared by the adapters that create, open, modify or delete a task. It runs after the command, so
// the text page has the last word on the page shown; compute_task gives its calculation page the
// same status 2 instead.
void select_text_page() { gm::set_widget_status(core::text_page_widgets.text_page, 2); }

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
  // The counterpart is enable_task_widgets, which compute_task calls once a chosen file has been
  // read.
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

// The result comes back through core::program_paths.task_path: the command-line run sets that
// path, calls this with mode 1, and takes a blank path afterwards as a task that was not opened.
void invoke_modify_task(int32 mode) {
  const core::MasterWindowWidgets& w = core::master_window_widgets;
  modify_task(mode, short_task_filter, w.master_window, w.main_tab_box, core::dialog_widgets.results_text,
              w.status_bar);
  select_text_page();
}

void invoke_compute_task() {
  const core::MasterWindowWidgets& w = core::master_window_widgets;
  const core::CalculationPageWidgets& page = core::calculation_page_widgets;
  // The handles and the picture number are all int32, so a swapped pair still compiles; keep to
  // the parameter order of compute_task.
  compute_task(task_filter, extension, extension_upper, w.graphic_help_frame, help_picture, w.master_window,
               w.help_text, page.calculation_page, page.start_button, page.pause_toggle, w.status_bar);
}

void invoke_save_task() {
  // This must be a copy, not a reference: it carries the title across save_task, so the title in
  // memory after the save is the one from before, whatever the save does to it. compute_task
  // relies on this adapter to save modified input before a run.
  const std::string title = task::project_text.project_title;
  save_task(task_filter, extension, extension_upper);
  task::project_text.project_title = title;
}

}  // namespace app
