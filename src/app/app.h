// Services of the program frame: the main program with its start-up, event loop and
// ends, the command-line task, the task commands (new, open, save, save as, delete,
// compute, the report document shown and printed) with their adapters, the about box's
// version text, the help pane and the window layout.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/types.h"

namespace app {

// Puts the program's version text into the version line of the about box.
void set_version_text();

// Fits the results window "Angaben und Ergebnisse" to the screen before it is shown.
void place_output_panel(int32 window);


// Lays out one group of widgets of a window by rule `layout_case` (its sign ignored) for the size
// of `parent`; w1 to w6 are the rule's widgets, 0 for none, a negative handle one that is measured
// but left as it is. The calculation passes 7 with the results window, its text and its tree.
void layout_main_window(int32 layout_case, int32 parent, int32 w1, int32 w2, int32 w3, int32 w4, int32 w5, int32 w6);

// ---- Main program (main_program.cpp) ---------------------------------------------------------
// The start-up, then the event loop until the program ends; returns the exit status.
int main_program(int argc, char** argv);
// Asks whether a modified task is saved, closes the kits and ends the process.
[[noreturn]] void close_program();
// Sets the hooks through which the layers below reach up while they run (the pictures the
// calculation draws); once per process, before anything runs.
void install_layer_hooks();
// The command "Aufgabe berechnen" once the task is saved and its masks are read: the run
// with the start button of the page "Rechnen" and the results window's handles.
void run_calculation();
// One calculation: resets the results, checks the input, runs the section and stage loop,
// writes the documents and shows the outcome. The outcome is left in run_status (0 or -1
// success, 1000 user abort, other positive values an error); the task in memory is the task
// as it was before the run after every outcome.
void perform_calculation(int32 start_button, int32 results_window, int32 results_text, int32 results_tree);
// The command "Test der Eingabedaten": the full input check with its messages recorded, the
// document of kind 3 with them, and the results window (its rich text and tree) shown.
void test_input_data(int32 window, int32 rich_text, int32 tree);
// Before the program ends: a modified task is offered for saving ("Daten speichern"), yes saves it.
void offer_to_save_modified_task();
// Ends the process with the given status (no question, no kit closed).
[[noreturn]] void end_process(int32 status);

// ---- The task shown (task_shown.cpp) ---------------------------------------------------------
// The task defaults (task::init_task_defaults) with the working values of the plotting layer,
// the calculation and the masks that every task starts from; flag 1 shows the sample task in
// every mask. Never fails.
void load_task_defaults(int32 flag);
// load_task_defaults(1), then the layer colours from the setting "Farben" (start-up, "Aufgabe
// neu", before a task is opened).
void reset_task_and_read_colour_mode();
// Reads the file named by task_path (task::read_task_file) and, when it read, shows it: the
// stage and situation lists, every mask filled and read back, the rows laid out, help, picture
// and sketch; undo empty, the task unmodified. run_status 1 when it did not read.
void open_task_file();
// The same on the bytes of a file already loaded (task::read_task_bytes); returns run_status.
int32 open_task_bytes(std::string_view bytes, const std::string& path);
// Sets the task layer's hooks (task/task_hooks.h); part of install_layer_hooks.
void install_task_hooks();
// Sets the hooks through which the calculation learns of the user's actions
// (core/user_action_hooks.h: the start button, the step pause); part of install_layer_hooks.
void install_user_action_hooks();
// Sets the hooks through which the settings reach the window (core/settings.h: the screen, the
// master window's geometry, the widgets' fonts); part of install_layer_hooks.
void install_settings_hooks();
// Sets the hooks through which the report writes into the results window (report/report_hooks.h:
// the heading tree, the preview, the version text); part of install_layer_hooks.
void install_report_hooks();

// ---- The results window (results_preview.cpp) ------------------------------------------------
// Scrolls the rich-text entry so that position stands at the top of its view.
void scroll_results_to(int32 rich_text, int32 position);
// The version text of the about box ("Version 8.28.13, 14.12.2025"); the program's own when the
// box's line is blank.
std::string shown_version_text();

// ---- Event loop (event_loop.cpp) -------------------------------------------------------------
// A fault of the program (9900 an index out of its bounds, 9932 memory that ran out) in its box,
// every time it happens, in a run or outside one.
void report_program_fault(int32 number);
// One user action: a field index out of its bounds or memory that runs out ends it with its
// box; the task and the program stay.
void run_user_action(const std::function<void()>& action);
// Takes the next code from the kit, dispatches it, runs the common tail; on -1 closes the program.
[[noreturn]] void run_event_loop();

// ---- Command line (command_line.cpp) ---------------------------------------------------------
// On the master window's code while an argument is pending: opens the task it names and, with
// "-c" or "-C", calculates it; a "-c" run ends the process.
void run_command_line_task(int32 action_code);
// The exit status a calculation's run status stands for.
int32 exit_status_of(int32 run_status);
// What "--help" or "--version" as the first argument prints on standard output before any
// window opens; nothing for any other argument (a task's name, with or without its switch).
std::optional<std::string> program_information(const std::string& argument);

// ---- Task commands (task_commands.cpp, compute_command.cpp) ---------------------------------
// "Aufgabe modifizieren": mode 1 opens the file named by task_path, any other mode asks.
void modify_task(int32 mode, const std::string& open_filter, int32 master_window, int32 tab_box, int32 results_text,
                 int32 status_bar);
// "Aufgabe speichern" with the file filter and the two forms of the extension.
void save_task(const std::string& filter, const std::string& extension, const std::string& extension_upper);
// "Aufgabe neu": the footer lines from the page-foot template, then a new task under a name
// chosen in the file browser (the sample task; its file is written by the first save). With a
// task open the command instead saves that task under a new name.
void new_task(const std::string& filter, const std::string& extension, const std::string& extension_upper,
              int32 master_window, int32 results_text, int32 status_bar);
// "Aufgabe speichern unter ...": written under the chosen name and read back from it.
void save_task_as(const std::string& filter, const std::string& extension, const std::string& extension_upper,
                  int32 master_window, int32 status_bar);
// "Daten löschen": after the question, the task file and its document deleted and the task
// closed; the task records keep their data.
void delete_task(int32 results_window, int32 results_text, int32 help_pane, int32 geometry_frame,
                 int32 graphic_help_frame, int32 status_bar);
// "Aufgabe berechnen": a task open and saved, the window prepared, the run, the window put back.
void compute_task(const std::string& filter, const std::string& extension, const std::string& extension_upper,
                  int32 graphic_help_frame, int32 picture_number, int32 master_window, int32 help_pane,
                  int32 calculation_page, int32 start_button, int32 pause_toggle, int32 status_bar);

// ---- The report document in the word processor (document_commands.cpp) ----------------------
// Opens the task's report document (the task path with the ending rtf); with no task open the
// task is chosen in the file browser first.
void show_results(const std::string& filter, const std::string& extension, const std::string& extension_upper);
// Prints the task's report document where the word processor can print without a dialog;
// otherwise opens it there.
void print_results(const std::string& filter, const std::string& extension, const std::string& extension_upper);
// The argument vector that prints `document`: from the stored print command when RtfCommand
// begins with "1", else by the association of ".rtf", else by wordRoot. wait: the program is
// waited for; viewer_notice: the viewer cannot print, the user is told to print there. Empty
// when there is nothing to start.
std::vector<std::string> print_arguments(const std::string& rtf_command, const std::string& rtf_print,
                                         const std::string& association, const std::string& word_root,
                                         const std::string& document, bool& wait, bool& viewer_notice);

// ---- Command adapters (command_adapters.cpp) -------------------------------------------------
void invoke_modify_task(int32 mode);
void invoke_compute_task();
// Each passes this program's filter, extensions and widgets; those that create, open or delete
// a task select the page "Texte" afterwards.
void invoke_new_task();
void invoke_save_task_as();
void invoke_delete_task();
void invoke_show_results();
void invoke_print_results();
// A recent task opened from the window "Aufgaben zuletzt verwendet" (entry 0: its toggle) and
// from the master window's panel (entry 0: the panel's toggle).
void invoke_open_recent_task(int32 entry);
void invoke_open_recent_task_entry(int32 entry);
// Saves through save_task; the project title in memory is left as it was.
void invoke_save_task();

// ---- Recent tasks (recent_task_commands.cpp) -------------------------------------------------
// Opens entry `entry` of the recent-task list from the window "Aufgaben zuletzt verwendet"
// (entry 0: its toggle "ganzen Pfad anzeigen" was clicked), and the same from the main
// window's panel.
void open_recent_task(int32 entry, int32 master_window, int32 tab_box, int32 results_text, int32 status_bar,
                      int32 toggle, int32 window);
void open_recent_task_entry(int32 entry, int32 master_window, int32 tab_box, int32 results_text, int32 status_bar,
                            int32 toggle);
// The list's changes (task/task.h) with the main window's panel shown again after them.
void load_recent_tasks();
void add_recent_task(int32 mode);
void remove_recent_task();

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
// The task's footer lines (task::footer_lines_rtf) into the window "Fußzeilen".
void show_footer_lines();
void build_new_version_dialog();
void build_rtf_command_dialog();
// Builds the export dialog "Daten exportieren", hidden.
void build_export_dialog();
// The export dialog: 0 shows it, a widget's handle handles that widget's action.
void run_export_dialog(int32 widget);
// The dialogs' adapters: the handle of the widget that reported (the grid step: the kind, 1
// its entry, 2 its "OK"); each returns 1. The font dialog takes 0 right after it is shown.
int32 invoke_parallel_shift_dialog(int32 widget);
int32 invoke_font_size_dialog(int32 widget);
int32 invoke_font_dialog(int32 widget);
int32 invoke_grid_step_dialog(int32 kind);
// The dialog "Rtf-Datei Aufruf": the current action code compared with its widgets.
void handle_rtf_command_dialog();
// The dialog "Rtf-Datei Aufruf" set from the stored choice and commands.
void fill_rtf_command_dialog();
// Shows the notice "Neue Programmversion" for the available version and serves it until it is
// closed; the toggle's state is kept as remind_flag.
void run_new_version_dialog(const std::string& available);
// The notice's text for the available version, as a box shows it ("|" a line break).
std::string new_version_notice_text(const std::string& available);

// ---- Window layout, task-dependent widgets, version check, edit commands ------------------------
// The master window's stored position and size; width and height also into window_width and
// window_height.
void read_window_size(int32& x, int32& y, int32& width, int32& height);
// Maximises the window or not, as stored.
void read_window_type(int32 window);
// The widgets that need an open task made available or greyed.
void enable_task_widgets();
void disable_task_widgets();
// The master window's title naming the task (task::main_window_title), shown at once.
void set_main_window_title(const std::string& path, int32 window);
// The new-version check at start-up with the program's version text: the version tool, then
// the lists; the notice is shown only with a display and without a task on the command line.
// A list of installed versions that cannot be written ends the program (status 1) after its box.
void check_for_update(const std::string& version_text, int32 length);
// The lists' part of the check; without the notice shown its text goes to standard error.
void run_version_check(const std::string& version_text, bool notice_shown);
// The edit commands of the keys Ctrl+C, Ctrl+V and the tabulator.
void edit_copy(int32& block_columns, int32& block_rows);
void edit_paste(int32& block_columns, int32& block_rows);
void get_active_cell();
// The further edit commands of the menu "Bearbeiten" and the edit tool bar: delete, cut, the
// selected cells copied with their place, the selection, and a block of cells cleared.
void edit_delete();
void edit_cut(int32& block_columns, int32& block_rows);
void edit_copy_cells(int32& first_column, int32& first_row, int32& block_columns, int32& block_rows);
void get_cell_selection(int32& first_column, int32& first_row, int32& columns, int32& rows);
void clear_cell_range(int32 first_column, int32 first_row, int32 columns, int32 rows);

}  // namespace app
