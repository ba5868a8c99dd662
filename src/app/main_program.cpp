// The main program: the start-up that opens the kits, builds the windows, resets the task and
// keeps the command-line argument; the ends of the process (closing the master window, a
// failed start-up); and the program's colour indices.
#include <cstdio>
#include <string>

#include "app/app.h"
#include "app/main_program_data.h"
#include "app/undo_buffer.h"
#include "core/area_registry.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "graphics/graphics.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "report/report.h"
#include "task/task.h"

namespace app {

MainProgramState main_program_state{};
PELLISTO_RESET_AREA(main_program_state);

namespace {

using core::program_state;

constexpr float dark_blue = 0.627451f;

// Unit numbers of the task file, the report document, the circle log, the embedded picture
// and the results-window copy.
constexpr int32 task_unit = 10;
constexpr int32 report_unit = 12;
constexpr int32 circle_log_unit = 13;
constexpr int32 picture_unit = 14;
constexpr int32 preview_unit = 20;

constexpr int32 start_font_size = 12;
// The window-event kind that asks for a new layout of the master window.
constexpr int32 resized = 1;

void define_window_callbacks() {
  gm::define_callback(core::master_window_widgets.master_window, master_window_code);
  gm::define_callback(core::dialog_widgets.results_window, results_window_code);
}

void build_dialogs() {
  build_results_window();
  build_graphics_window();
  build_parallel_shift_dialog();
  build_font_size_dialog();
  build_about_box();
  build_font_dialog();
  build_grid_step_dialog();
  build_export_dialog();
  build_recent_tasks_dialog();
  build_footers_dialog();
  gino::define_rgb(146, 0.0f, 0.0f, dark_blue);
  gino::define_rgb(21, 0.0f, 0.0f, dark_blue);
  build_new_version_dialog();
  editor::build_graphic_edit_dialog();
  graphics::define_mask_colours();
  build_rtf_command_dialog();
}

void initialise_state() {
  core::undo_buffer.undo_button = core::master_window_widgets.undo_button;
  // Nothing is undone yet, so there is nothing to redo.
  gm::set_widget_status(core::master_window_widgets.menu_redo, gm::status_grey);
  core::SketchState& sketch = program_state.sketch_state;
  sketch.picture_frame = core::master_window_widgets.graphic_help_frame;
  sketch.sketch_frame = core::master_window_widgets.geometry_frame;
  sketch.calculation_frame = core::calculation_page_widgets.calculation_frame;
  sketch.editor_frame = core::graphic_editor_widgets.editor_frame;
  program_state.task_unit = task_unit;
  program_state.report_unit = report_unit;
  program_state.circle_log_unit = circle_log_unit;
  program_state.picture_unit = picture_unit;
  program_state.preview_unit = preview_unit;
  core::program_paths.task_path.clear();
  program_state.selected_layer_page = core::terrain_page_widgets.surface_subpage;
  program_state.data_modified = 0;
  program_state.font_size = start_font_size;
}

// The first argument as the process received it; a line on standard error when more are given,
// since a switch belongs inside the first one.
void keep_command_line_argument(int argc, char** argv) {
  const std::string first = argc > 1 && argv[1] != nullptr ? argv[1] : "";
  main_program_state.command_line_argument = core::char_substr(first, 0, command_line_length);
  if (argc > 2) {
    std::fprintf(stderr,
                 "pellisto: Nur das erste Argument wird gelesen, %d weitere bleiben unbeachtet. Ein Schalter -c oder "
                 "-C gehört mit dem Dateinamen in das erste Argument: pellisto \"wand.plx -c\"\n",
                 argc - 2);
  }
}

void start_up(int argc, char** argv) {
  core::MasterWindowWidgets& w = core::master_window_widgets;
  int32 x = 0, y = 0, width = 0, height = 0;
  read_window_size(x, y, width, height);

  gino::open_gino();
  gino::ogl_win();
  gm::initialize_menu();
  core::set_layout_font_from_settings(start_font_size);
  gm::define_gui_grid(36, 27);
  gm::set_gui_grid_mode(0);
  gino::define_rgb(146, 0.0f, 0.0f, dark_blue);

  gui::build_main_window();
  build_dialogs();
  gm::set_widget_prop(w.master_window, gm::prop_x, x);
  gm::set_widget_prop(w.master_window, gm::prop_y, y);
  gm::set_widget_prop(w.master_window, gm::prop_width, width);
  gm::set_widget_prop(w.master_window, gm::prop_height, height);

  gui::build_input_panels();
  gui::relayout_input_tables(0);
  define_window_callbacks();
  set_version_text();
  program_state.masks_ready = 1;
  gui::fill_choice_lists();
  initialise_state();

  reset_task_and_read_colour_mode();
  if (program_state.run_status > 0) {
    main_program_state.exit_status = exit_errors;
    close_program();
  }

  graphics::set_graphics_frame(program_state.sketch_state.picture_frame, 2);
  load_recent_tasks();
  read_window_type(w.master_window);
  gm::manage();

  // The help pane's text view lives in the help panel.
  if (w.help_panel != 0)
    w.help_text =
        gm::create_text_entry(w.help_panel, 10, 10, 630, 190, std::string(1, '\0'), 255000, gm::text_mode_label, {}, 1);

  for (int32 key : {key_tabulator, key_copy, key_paste, key_undo, key_redo, key_footers, key_delete, key_help})
    gm::define_key_callback(key, gm::key_code_offset + key);

  disable_task_widgets();
  keep_command_line_argument(argc, argv);

  check_for_update(shown_version_text(), core::short_text_length);

  // The first master-window callback lays the window out and runs the command-line task (the
  // tail does both, in this order), the second has nothing left to do. Laid out first, the window
  // shows its panels in their places while a "-C" task calculates; run first, the recent-task
  // panel stood at its built place over "Aktuelle Geometrie" until the run had ended.
  gm::flush_callback_queue();
  gm::post_callback(w.master_window, 0, {resized});
  gm::post_callback(w.master_window, 0);
  gm::enq_widget_prop(w.master_window, gm::prop_width, program_state.window_width);
  gm::enq_widget_prop(w.master_window, gm::prop_height, program_state.window_height);
}

// The Undo button as the undo buffer has it: available or grey.
void set_undo_button_status(int32 status) { gm::set_widget_status(core::undo_buffer.undo_button, status); }

}  // namespace

void end_process(int32 status) { throw ProgramEnd{status}; }

void offer_to_save_modified_task() {
  if (program_state.data_modified == 0) return;
  const int32 answer = gm::display_message_box(
      "Daten speichern", "Die Eingabedaten wurden verändert.||Sollen die Daten zuvor gespeichert werden ?", 3, 3);
  if (answer == gm::answer_yes) invoke_save_task();
}

void close_program() {
  offer_to_save_modified_task();
  gm::close_menu();
  gino::close_device();
  gino::close_gino();
  end_process(main_program_state.exit_status);
}

void install_layer_hooks() {
  pictures::install_calculation_pictures();
  install_task_hooks();
  install_user_action_hooks();
  install_settings_hooks();
  install_report_hooks();
  graphics::document_text_reader() = report::read_document_text;
  gui::frame_commands().compute_task = invoke_compute_task;
  gui::frame_commands().fill_rtf_command_dialog = fill_rtf_command_dialog;
  gui::frame_commands().undo_last_input = undo_last_input;
  core::undo_hooks().give_up_redo_steps = give_up_redo_steps;
  core::undo_hooks().set_undo_button_status = set_undo_button_status;
}

int main_program(int argc, char** argv) {
  core::reset_all_areas();
  install_layer_hooks();
  try {
    start_up(argc, argv);
    run_event_loop();
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace app
