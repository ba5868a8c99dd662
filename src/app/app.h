// Services of the program frame: the main program with its start-up, event loop and
// ends, the command-line task, the task commands open, save and compute with their
// adapters, the about box's version text, the help pane and the window layout.
#pragma once

#include <string>

#include "core/types.h"

namespace app {

// Puts the program's version text into the version line of the about box.
void set_version_text();

// Fits the results window "Angaben und Ergebnisse" to the screen before it is shown.
void place_output_panel(int32 window);

// Shows the topic `key` ("[HELP name]") of the help text file `help_file` in the help pane.
void show_help_topic(const std::string& help_file, const std::string& key);

// Lays out one group of widgets of a window by rule `layout_case` (its sign ignored) for the size
// of `parent`; w1 to w6 are the rule's widgets, 0 for none, a negative handle one that is measured
// but left as it is. The calculation passes 7 with the results window, its text and its tree.
void layout_main_window(int32 layout_case, int32 parent, int32 w1, int32 w2, int32 w3, int32 w4, int32 w5, int32 w6);

// ---- Main program (main_program.cpp) ---------------------------------------------------------
// The start-up, then the event loop until the program ends; returns the exit status.
int main_program(int argc, char** argv);
// Asks whether a modified task is saved, closes the kits and ends the process.
[[noreturn]] void close_program();
// Ends the process with the given status (no question, no kit closed).
[[noreturn]] void end_process(int32 status);
// The program's colour indices 20 to 26.
void define_mask_colours();

// ---- Event loop (event_loop.cpp) -------------------------------------------------------------
// Takes the next code from the kit, dispatches it, runs the common tail; on -1 closes the program.
[[noreturn]] void run_event_loop();

// ---- Command line (command_line.cpp) ---------------------------------------------------------
// On the master window's code while an argument is pending: opens the task it names and, with
// "-c" or "-C", calculates it; a "-c" run ends the process.
void run_command_line_task(int32 action_code);
// The exit status a calculation's run status stands for.
int32 exit_status_of(int32 run_status);

// ---- Task commands (task_commands.cpp, compute_command.cpp) ---------------------------------
// "Aufgabe modifizieren": mode 1 opens the file named by task_path, any other mode asks.
void modify_task(int32 mode, const std::string& open_filter, int32 master_window, int32 tab_box, int32 results_text,
                 int32 status_bar);
// "Aufgabe speichern" with the file filter and the two forms of the extension.
void save_task(const std::string& filter, const std::string& extension, const std::string& extension_upper);
// "Aufgabe berechnen": a task open and saved, the window prepared, the run, the window put back.
void compute_task(const std::string& filter, const std::string& extension, const std::string& extension_upper,
                  int32 graphic_help_frame, int32 picture_number, int32 master_window, int32 help_pane,
                  int32 calculation_page, int32 start_button, int32 pause_toggle, int32 status_bar);

// ---- Command adapters (command_adapters.cpp) -------------------------------------------------
void invoke_modify_task(int32 mode);
void invoke_compute_task();
// Saves through save_task; the project title in memory is left as it was.
void invoke_save_task();
// The page "Texte": the 25 description lines checked and taken into the task; the project title
// taken into the task with its help topic shown.
void invoke_check_general_text();
void invoke_project_title_handler();
// A recent task chosen in the master window's panel or in the window "Aufgaben zuletzt verwendet"
// (entry 1..count; 0 for the toggle "ganzen Pfad anzeigen").
void invoke_open_recent_task_entry(int32 entry);
void invoke_open_recent_task(int32 entry);
// The dialog "Rtf-Datei Aufruf": acts on the codes of its toggle, entries and buttons.
void handle_rtf_command_dialog(int32 action_code);
// The toggle "nach Graphiken unterbrechen": 1 pauses after each picture, 2 does not.
void set_calculation_pause(int32 toggle);

// ---- Dialogs and secondary windows (dialogs/) ------------------------------------------------
void build_results_window();
void build_graphics_window();
void build_parallel_shift_dialog();
void build_font_size_dialog();
void build_about_box();
void build_font_dialog();
void build_grid_step_dialog();
void build_recent_tasks_dialog();
void build_footers_dialog();
void build_new_version_dialog();
void build_rtf_command_dialog();

// ---- Window layout, task-dependent widgets, version check, edit commands ------------------------
// The master window's stored position and size; width and height also into window_width and
// window_height.
void read_window_size(int32& x, int32& y, int32& width, int32& height);
// Maximises the window or not, as stored.
void read_window_type(int32 window);
// The widgets that need an open task made available or greyed.
void enable_task_widgets();
void disable_task_widgets();
// The new-version check at start-up with the program's version text.
void check_for_update(const std::string& version_text, int32 length);
// The edit commands of the keys Ctrl+C, Ctrl+V and the tabulator.
void edit_copy(int32& block_columns, int32& block_rows);
void edit_paste(int32& block_columns, int32& block_rows);
void get_active_cell();

}  // namespace app
