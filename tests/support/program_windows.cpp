// The program's windows built in the start-up's order.
#include "support/program_windows.h"

#include "app/app.h"
#include "editor/editor.h"
#include "gui/main_window.h"
#include "gui/masks.h"

namespace test_support {

const std::vector<ProgramWindow>& dialog_windows() {
  using D = core::DialogWidgets;
  // Built once, on the first call, so the returned reference stays valid while the tests run. Each
  // entry is a pointer to member rather than a widget id, so the table can be made before any
  // window exists and read against the record later.
  static const std::vector<ProgramWindow> windows = {
      {"graphics_window", &D::graphics_window},
      {"parallel_shift_dialog", &D::parallel_shift_dialog},
      {"font_size_dialog", &D::font_size_dialog},
      {"about_box", &D::about_box},
      {"font_dialog", &D::font_dialog},
      {"grid_step_dialog", &D::grid_step_dialog},
      {"recent_tasks_window", &D::recent_tasks_window},
      {"footers_window", &D::footers_window},
      {"new_version_dialog", &D::new_version_dialog},
      {"rtf_command_dialog", &D::rtf_command_dialog},
  };
  return windows;
}

void build_program_windows() {
  gui::build_main_window();
  app::build_results_window();
  app::build_graphics_window();
  app::build_parallel_shift_dialog();
  app::build_font_size_dialog();
  app::build_about_box();
  app::build_font_dialog();
  app::build_grid_step_dialog();
  app::build_recent_tasks_dialog();
  app::build_footers_dialog();
  app::build_new_version_dialog();
  // Built at its place in the order although dialog_windows() has no entry for it, as is the
  // results window.
  editor::build_graphic_edit_dialog();
  app::build_rtf_command_dialog();
  gui::build_input_panels();
  app::set_version_text();
}

}  // namespace test_support
