// Services of the task data: the defaults and the sample task, the current
// wall section, the window title, the footer window and the project name, and
// snapshots of the whole task.
#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "task/task_data.h"

namespace task {

// ---- defaults (task_defaults.cpp) ---------------------------------------------------
// flag 1: the sample task (start-up, new task, before a task is opened), its
// rows laid out through the row hook (task_hooks.h);
// flag 0: clears the task before a task file is read into it. Never fails.
// The task records and program settings only: app::load_task_defaults adds the
// working values of the other layers and shows the sample in the masks.
void init_task_defaults(int32 flag);

// The layer colours from the setting "Farben": "1..." intensive, "0..."
// transparent, anything else keeps the scheme.
void read_colour_mode();

// Every task record as it is now, and the reverse.
TaskData capture_task_data();
void install_task_data(const TaskData& data);

// The task records right after start-up: init_task_defaults(1) applied to
// value-initialised records. Computed once; the open task is left as it was.
// This is where the value that a field has "at program start" is read.
const TaskData& program_start_task();

// The same, computed anew on the task records alone: no widget, mask, undo
// entry, setting or other area is written; the open task is left as it was.
TaskData compute_program_start_task();

// Value-initialises every task record, as at program start.
void reset_task_areas();

// ---- this thread's records in the hot loops -------------------------------------------------
// The records a unit writes are each thread's own (task_data.h), reached through thread_local
// references whose every use calls their access wrapper; these keep the address of this
// thread's record, taken once a thread.
inline SoilLayerTable& own_soil_layer_table() {
  thread_local constinit SoilLayerTable* own = nullptr;
  if (own == nullptr) [[unlikely]] own = &soil_layer_table;
  return *own;
}
inline OptionSwitches& own_option_switches() {
  thread_local constinit OptionSwitches* own = nullptr;
  if (own == nullptr) [[unlikely]] own = &option_switches;
  return *own;
}

// ---- current wall section (current_section.cpp) ---------------------------------------
// Makes section `section` the working copy: its 25 values, row count and rows
// (rows beyond the count stay), and the same rows into their entries of
// all_nail_rows. Does not change current_section; gui::show_section_in_page shows it.
void get_wall_section_data(int32 section);
// The working copy as get_wall_section_data would make it for `section`, without making it.
CurrentWallSection wall_section_working_copy(int32 section);
// The entries of section `section`'s rows in `all` (those the position table holds) set to the
// section table's rows, as get_wall_section_data sets them in all_nail_rows.
void refresh_listed_rows(AllNailRows& all, int32 section);

// The field of the working copy that holds section value n (1..25).
real& section_value(CurrentWallSection& section, int n);

// The copies that reading every mask back keeps: the working copy (values and
// rows) in its section's slot, line 0 of the layer lines from the final ground
// surface, the groundwater work line from the entered line, and switch 1.
void store_mask_copies();

// ---- values that are no numbers (finite_values.cpp) ------------------------------------------
// The first value of the task records that is not a finite number (NaN, an infinity), among the
// fields the masks fill and the task file holds: its German name ("Schicht 2, Wichte"), the
// number of the input check's message for it and that message's value (the section, row, layer,
// line, point, load or stage; 0 for the options). False, and nothing set, when all are finite.
bool find_non_finite_value(std::string& name, int32& message, int32& index);

// ---- window title, footer window, project name (task_window_texts.cpp) -------------------
// "Quarvel Pellisto [" + path + "]", the master window's title (at most 255 characters).
std::string main_window_title(const std::string& path);

// The footer lines as RTF, for the rich-text widget of the window "Fußzeilen" (written there by
// app::show_footer_lines after a task is read).
std::string footer_lines_rtf();

// A blank title becomes the task's folder below the first folder level of the
// task path: /Projekte/Kunde/Baugrube1/wand.plx gives "Kunde/Baugrube1".
// A title that is not blank is never changed.
void default_project_name(std::string& title);

// ---- recent-task list ---------------------------------------------------------------------
// Reads the recent-task list into its record.
void load_recent_tasks();
// Puts the task path at the head of the recent-task list (mode 1 after an open, 0 after a new name).
void add_recent_task(int32 mode);
// What the trees show of each listed path in list order: the whole path, or with the option off
// "...", the task's folder and its file name.
std::vector<std::string> shown_recent_tasks();
// Writes the recent-task list file; check 1 first drops every entry whose file is gone.
void write_recent_task_list(int32 check);
// Takes the task path out of the recent-task list.
void remove_recent_task();

}  // namespace task
