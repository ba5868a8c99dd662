// The task commands "Aufgabe modifizieren" (open a stored task, by the name on the command line
// or from the file browser) and "Aufgabe speichern". Each keeps the folder and file name of its
// last browser call from call to call.
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "core/area_registry.h"
#include "core/data_folders.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "gui/masks.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"
#include "kit/sys.h"
#include "kit/text.h"
#include "report/report.h"
#include "task/task.h"
#include "task/task_file.h"

namespace app {

namespace {

using core::program_paths;
using core::program_state;

// The folder, file name and composed path of a command's last browser call.
struct BrowserBuffer {
  std::string folder;
  std::string name;
  std::string path;
  bool folder_set;
};

struct TaskCommandBuffers {
  BrowserBuffer modify;
  BrowserBuffer save;
};

TaskCommandBuffers task_command_buffers{};
PELLISTO_RESET_AREA(task_command_buffers);

constexpr int32 question_icon = 3;
constexpr int32 yes_no = 3;

bool blank(const std::string& text) { return core::trim_right(text).empty(); }
bool task_open() { return !blank(program_paths.task_path); }

std::string& last_task_folder() { return program_paths.program_folders[core::folder_pelo]; }

// A task path from a browser's folder and file name.
std::string composed_path(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(core::trim_right(folder)) / core::trim_right(name)).string();
}

// The save dialogs' path: the extension appended unless the name ends in it (either case).
std::string save_path(const std::string& folder, const std::string& name, const std::string& extension,
                      const std::string& extension_upper) {
  std::string path = composed_path(folder, name);
  if (!path.ends_with(extension) && !path.ends_with(extension_upper)) path += extension;
  return path;
}

// Folder and file name of a task path; a name without folder lies in the working directory.
void split_task_path(const std::string& path, std::string& folder, std::string& name) {
  const std::filesystem::path p(core::trim_right(path));
  name = p.filename().string();
  folder = p.has_parent_path() ? p.parent_path().string() : sys::current_directory().string();
}

void show_folder_and_name(int32 status_bar, const std::string& folder, const std::string& name) {
  gm::set_status_bar_text(status_bar, 1,
                          "Verzeichnis: " + core::trim_right(folder) + "   Datei: " + core::trim_right(name));
}

bool save_settings_allowed() { return kit::char_count(program_paths.program_code) == core::program_code_length; }

// The question before a modified task is replaced; yes saves it.
void ask_to_save_modified_task() {
  const int32 answer = gm::display_message_box(
      "Daten speichern", "Die Eingabedaten wurden verändert.||Sollen die Daten zuvor gespeichert werden ?",
      question_icon, yes_no);
  program_state.data_modified = 0;
  if (answer == gm::answer_yes) invoke_save_task();
}

// After a task was read: the results window emptied.
void empty_results_view(int32 results_text) {
  if (results_text != 0 && gm::is_live(results_text)) {
    gm::set_text_setting(results_text, "  ");
    program_state.results_state = 0;
  }
}

}  // namespace

void modify_task(int32 mode, const std::string& open_filter, int32 master_window, int32 tab_box, int32 results_text,
                 int32 status_bar) {
  BrowserBuffer& b = task_command_buffers.modify;
  std::string& task_path = program_paths.task_path;
  for (;;) {
    if (program_state.run_status == 1) task_path.clear();

    if (mode == 1 && task_open()) {
      split_task_path(task_path, b.folder, b.name);
    } else {
      if (!b.folder_set) {
        b.folder = last_task_folder();
        b.folder_set = true;
      }
      if (task_open()) gui::read_all_masks();
      if (!task_open() || program_state.data_modified == 0) {
        program_state.data_modified = 0;
        gm::file_browser(b.name, b.folder, open_filter, 0, "Aufgabe modifizieren");
      } else {
        // A modified task is open.
        ask_to_save_modified_task();
        std::string name;
        gm::file_browser(name, b.folder, open_filter, 0, "Aufgabe modifizieren");
        if (blank(name)) {
          b.name = task_path;
          break;
        }
        b.name = name;
        task_path = composed_path(b.folder, b.name);
        if (tab_box != 0) {
          gm::set_widget_status(tab_box, 1);
          gm::draw_widget(tab_box);
        }
        task::reset_task_and_read_colour_mode();
        last_task_folder() = b.folder;
        task::read_task_file();
        program_state.data_modified = 0;
        if (program_state.run_status == 1) continue;
        gm::draw_window(master_window);
        if (program_state.batch_run == 0) task::add_recent_task(1);
        empty_results_view(results_text);
        break;
      }
    }

    if (blank(b.name)) break;
    task_path = composed_path(b.folder, b.name);
    task::reset_task_and_read_colour_mode();
    last_task_folder() = b.folder;
    gino::create_registry_value(0, core::settings_key, "PeloRoot", 1, b.folder);
    task::read_task_file();
    // A file that does not read: the path is cleared and the browser offered again.
    if (program_state.run_status == 1) continue;
    enable_task_widgets();
    gm::draw_window(master_window);
    if (program_state.batch_run == 0) task::add_recent_task(1);
    program_paths.viewer_path.clear();
    empty_results_view(results_text);
    break;
  }

  show_folder_and_name(status_bar, b.folder, b.name);
  core::clear_reported_messages();
  program_state.messages_enabled = 1;
  task::set_main_window_title(task_path, master_window);
  if (save_settings_allowed()) core::save_settings();
}

void save_task(const std::string& filter, const std::string& extension, const std::string& extension_upper) {
  BrowserBuffer& b = task_command_buffers.save;
  std::string& task_path = program_paths.task_path;
  if (!task_open()) {
    std::string name = task_path;
    gm::file_browser(name, b.folder, filter, 1, "Aufgabe speichern");
    last_task_folder() = b.folder;
    if (save_settings_allowed()) core::save_settings();
    if (blank(name)) return;
    b.name = name;
    b.path = save_path(b.folder, name, extension, extension_upper);
    task_path = b.path;
  }
  gui::read_all_masks_and_text();
  task::write_task_file();
  program_state.data_modified = 0;
  discard_undo_entries();

  // The result documents no longer match the saved input.
  program_state.results_state = 1;
  const std::filesystem::path document = report::document_path_for(task_path);
  program_paths.report_path = document.string();
  std::error_code ec;
  if (std::filesystem::exists(document, ec) && sys::delete_file(document) == 0) {
    gm::display_error_box("Dateifehler", "Die Ergebnisdatei " + program_paths.report_path +
                                             " ist mit einem Textprogramm (wie Word, ...) geöffnet und kann nicht "
                                             "beschrieben werden.");
    program_state.run_status = 1;
    return;
  }
  const std::filesystem::path preview = core::data_folder() / (program_paths.program_code + ".rtf");
  program_paths.viewer_path = preview.string();
  if (std::filesystem::exists(preview, ec) && sys::delete_file(preview) == 0) {
    gm::display_error_box("Fehler beim Datei öffenen",
                          "Die Ergebnisdatei ist in Verwendung (vermutlich MS-Word) und kann daher nicht beschrieben "
                          "werden. || Schließen Sie die Anwendung, welche diese Datei verwendet");
    program_state.run_status = 1;
    return;
  }
  program_state.results_state = 0;
}

}  // namespace app
