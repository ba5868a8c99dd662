// Opening a task from the recent-task list: from the window "Aufgaben zuletzt verwendet" or from
// the main window's panel, and the toggles "ganzen Pfad anzeigen" of both. A modified task is
// offered for saving first; a listed file that does not read leaves the open task as it was.
#include <filesystem>
#include <string>

#include "app/app.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "gui/masks.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"
#include "task/task.h"
#include "task/task_file.h"

namespace app {

namespace {

using core::program_paths;
using core::program_state;

constexpr int32 status_text_length = 255;
constexpr int32 question_icon = 3;
constexpr int32 yes_no = 3;

bool task_open() { return !core::is_blank(program_paths.task_path); }

std::string folder_of(const std::string& path) {
  const std::filesystem::path p(core::trim_right(path));
  return p.has_parent_path() ? p.parent_path().string() : std::string();
}

std::string name_of(const std::string& path) {
  return std::filesystem::path(core::trim_right(path)).filename().string();
}

void show_path_in_status_bar(int32 status_bar, const std::string& path) {
  gm::set_status_bar_text(
      status_bar, 1,
      core::char_substr("Verzeichnis: " + folder_of(path) + "   Datei: " + name_of(path), 0, status_text_length));
}

void select_tab_box(int32 tab_box) {
  if (tab_box == 0) return;
  gm::set_widget_status(tab_box, gm::status_available);
  gm::draw_widget(tab_box);
}

// A modified open task is offered for saving before another replaces it.
void offer_to_save() {
  if (!task_open()) return;
  gui::read_all_masks();
  if (program_state.data_modified == 0) return;
  const int32 answer = gm::display_message_box(
      "Daten speichern", "Die Eingabedaten wurden verändert.||Sollen die Daten zuvor gespeichert werden ?",
      question_icon, yes_no);
  if (answer == gm::answer_yes) invoke_save_task();
}

// The toggle "ganzen Pfad anzeigen": both trees and the list file follow it. It is no task
// data: nothing is recorded for undo and the task stays as modified as it was.
void take_path_toggle(int32 toggle) {
  int32 state = 0;
  gm::enq_toggle_switch(toggle, state);
  const int32 option = state == 1 ? core::recent_whole_paths : core::recent_short_paths;
  if (option == program_state.recent_full_path_option) return;
  program_state.recent_full_path_option = option;
  gui::fill_recent_tasks_tree(1);
  gui::fill_recent_tasks_tree(2);
  task::write_recent_task_list(1);
}

// The task open before a listed one is opened.
struct PreviousTask {
  std::string path;
  int32 modified;
  // What the status bar said of it.
  std::string status_text;
};

// The open task kept after a listed file did not read: its path, its modified state and its
// status-bar text back; the list loses the entries whose files are gone, but the listed path is
// not put in front.
void keep_open_task(const PreviousTask& previous, int32 status_bar) {
  program_paths.task_path = previous.path;
  program_state.data_modified = previous.modified;
  gm::set_status_bar_text(status_bar, 1, previous.status_text);
  task::write_recent_task_list(1);
  gui::refresh_recent_task_panel();
}

// The steps both routes take after the file was read.
void show_opened_task(int32 master_window) {
  program_state.data_modified = 0;
  enable_task_widgets();
  gm::draw_window(master_window);
}

void empty_results_view(int32 results_text) {
  program_paths.viewer_path.clear();
  if (results_text != 0) gm::set_text_setting(results_text, "  ");
}

bool listed(int32 entry) { return entry >= 1 && entry <= program_state.recent_task_count; }

// The first steps of both routes: a modified task offered for saving, then the listed path
// made the task path and shown in the status bar.
PreviousTask begin_opening(int32 entry, int32 status_bar) {
  offer_to_save();
  const PreviousTask previous{program_paths.task_path, program_state.data_modified,
                              gm::enq_status_bar_text(status_bar, 1)};
  program_paths.task_path = core::trim_right(program_paths.recent_tasks[entry]);
  show_path_in_status_bar(status_bar, program_paths.task_path);
  return previous;
}

}  // namespace

void load_recent_tasks() {
  task::load_recent_tasks();
  gui::refresh_recent_task_panel();
}

void add_recent_task(int32 mode) {
  task::add_recent_task(mode);
  gui::refresh_recent_task_panel();
}

void remove_recent_task() {
  task::remove_recent_task();
  gui::refresh_recent_task_panel();
}

void open_recent_task(int32 entry, int32 master_window, int32 tab_box, int32 results_text, int32 status_bar,
                      int32 toggle, int32 window) {
  if (entry == 0) {
    take_path_toggle(toggle);
    return;
  }
  if (!listed(entry)) return;
  const PreviousTask previous = begin_opening(entry, status_bar);
  const std::string path = program_paths.task_path;
  select_tab_box(tab_box);

  bool opened = false;
  if (task::task_file_reads(path)) {
    reset_task_and_read_colour_mode();
    const std::string folder = folder_of(path);
    if (!folder.empty()) {
      program_paths.program_folders[core::folder_pelo] = folder;
      gino::create_registry_value(0, core::settings_key, "PeloRoot", 1, folder);
    }
    open_task_file();
    opened = program_state.run_status != 1;
    // The task in memory was reset: the path of the task open before no longer belongs to it.
    if (!opened) {
      keep_open_task({"", 0, ""}, status_bar);
      disable_task_widgets();
    }
  } else {
    // Shows why the file does not read and changes nothing.
    open_task_file();
    keep_open_task(previous, status_bar);
  }

  if (opened) {
    show_opened_task(master_window);
    add_recent_task(1);
    empty_results_view(results_text);
  }
  core::clear_reported_messages();
  program_state.messages_enabled = 1;
  set_main_window_title(program_paths.task_path, master_window);
  if (window > 0) gm::remove_window(window);
}

void open_recent_task_entry(int32 entry, int32 master_window, int32 tab_box, int32 results_text, int32 status_bar,
                            int32 toggle) {
  bool opened = entry == 0;
  if (entry == 0) {
    take_path_toggle(toggle);
  } else {
    if (!listed(entry)) return;
    const PreviousTask previous = begin_opening(entry, status_bar);
    const std::string path = program_paths.task_path;
    set_main_window_title(path, master_window);
    select_tab_box(tab_box);
    const std::string folder = folder_of(path);
    const std::string previous_folder = program_paths.program_folders[core::folder_pelo];
    if (!folder.empty()) program_paths.program_folders[core::folder_pelo] = folder;
    // Without the reset the task in memory stays whole when the file does not read.
    open_task_file();
    opened = program_state.run_status != 1;
    if (opened) {
      show_opened_task(master_window);
    } else {
      program_paths.program_folders[core::folder_pelo] = previous_folder;
      keep_open_task(previous, status_bar);
      set_main_window_title(previous.path, master_window);
    }
  }
  if (opened) {
    add_recent_task(1);
    empty_results_view(results_text);
    if (results_text != 0) program_state.results_state = 0;
  }
  core::clear_reported_messages();
  program_state.messages_enabled = 1;
}

}  // namespace app
