// The command adapters between the event loop and the task commands: each passes this
// program's file filter, extension and widgets; and the toggle that pauses the calculation.
#include <string>

#include "app/app.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace app {

namespace {

const std::string task_filter = "*.plx|Pellisto|*.*|Alle Dateien";
const std::string short_task_filter = "*.plx|Pellisto";
const std::string extension = ".plx";
const std::string extension_upper = ".PLX";
// The picture of the graphic help.
constexpr int32 help_picture = 45;

void select_text_page() { gm::set_widget_status(core::text_page_widgets.text_page, 2); }

}  // namespace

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
