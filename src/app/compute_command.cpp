// The command "Aufgabe berechnen": a task open (chosen in the file browser when none is), the
// modified input saved or knowingly not, the window prepared for the run (page "Rechnen", help
// text, the start button turned into the abort button), the run, and the window put back.
#include <filesystem>
#include <string>

#include "app/app.h"
#include "calc/calc.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "graphics/graphics.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task.h"
#include "task/task_file.h"

namespace app {

namespace {

using core::program_paths;
using core::program_state;

void set_caption(int32 button, const std::string& caption) {
  gm::WidgetInfo info;
  gm::enq_widget_info(button, info);
  info.text = caption;
  gm::set_widget_info(button, info);
  gm::draw_widget(button);
}

// Pause toggle off: the next run goes without pauses unless it is switched on anew.
constexpr int32 no_pause = 2;

}  // namespace

void compute_task(const std::string& filter, const std::string& /*extension*/, const std::string& /*extension_upper*/,
                  int32 graphic_help_frame, int32 picture_number, int32 master_window, int32 help_pane,
                  int32 calculation_page, int32 start_button, int32 pause_toggle, int32 status_bar) {
  (void)help_pane;
  std::string& task_path = program_paths.task_path;
  program_state.run_status = 0;
  if (core::trim_right(task_path).empty()) {
    std::string name, folder = program_paths.program_folders[core::folder_pelo];
    gm::file_browser(name, folder, filter, 0, "Aufgabe berechnen");
    if (core::trim_right(name).empty()) return;
    task_path = (std::filesystem::path(folder) / name).string();
    gm::set_status_bar_text(status_bar, 1, "Verzeichnis: " + folder + "   Datei: " + name);
    program_paths.program_folders[core::folder_pelo] = folder;
    open_task_file();
    // A file that does not read leaves no task behind.
    if (program_state.run_status == 1)
      task_path.clear();
    else
      enable_task_widgets();
  }

  gm::draw_window(master_window);
  set_main_window_title(task_path, master_window);
  core::save_settings();

  const int32 modified = program_state.data_modified;
  gui::read_all_masks_and_text();
  program_state.data_modified = modified;

  if (program_state.data_modified != 0) {
    int32 answer = 0;
    if (program_state.batch_run == 0)
      answer = gm::display_message_box(
          "Daten speichern", "Die Eingabedaten wurden verändert.||Sollen die Daten zuvor gespeichert werden ?", 3, 3);
    program_state.data_modified = 0;
    if ((program_state.batch_run == 0 && answer == gm::answer_yes) || program_state.batch_run > 0) invoke_save_task();
  }

  pictures::draw_general_sketch();
  gino::flush_graphics();
  pictures::draw_picture(graphic_help_frame, program_paths.picture_library_path, picture_number, 0);
  gui::show_help_topic(program_paths.help_text_path, "[HELP Ergeb]");
  gm::set_widget_status(calculation_page, 2);
  set_caption(start_button, "Abbruch Berechnung ");
  gm::set_status_bar_text(status_bar, 0, "Berechnung läuft ...");
  core::clear_reported_messages();
  program_state.messages_enabled = 1;

  if (program_state.run_status == 1) {
    // Reading the task or saving it failed: no run.
    program_state.run_status = 0;
  } else {
    program_state.calculation_running = 1;
    app::run_calculation();
    program_state.calculation_running = 0;
    program_state.data_modified = 0;
    gino::flush_graphics();
  }

  gm::set_status_bar_text(status_bar, 0, "Bereit");
  program_state.pause_after_graphics = no_pause;
  gm::set_toggle_switch(pause_toggle, 0);
  set_caption(start_button, "Start Berechnung");
}

}  // namespace app
