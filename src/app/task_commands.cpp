// The task commands "Aufgabe neu", "Aufgabe modifizieren" (open a stored task, by the name on
// the command line or from the file browser), "Aufgabe speichern", "Aufgabe speichern unter ..."
// and "Daten löschen". Each keeps the folder and file name of its last browser call from call
// to call.
#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "calc/slip/slip_methods.h"
#include "core/area_registry.h"
#include "core/data_folders.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/undo_buffer.h"
#include "core/widget_handles.h"
#include "graphics/graphics.h"
#include "gui/masks.h"
#include "kit/gino_graphics.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "kit/sys.h"
#include "kit/text.h"
#include "pictures/pictures.h"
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
  BrowserBuffer create;
  BrowserBuffer save_as;
};

TaskCommandBuffers task_command_buffers{};
PELLISTO_RESET_AREA(task_command_buffers);

constexpr int32 question_icon = 3;
constexpr int32 yes_no = 3;

bool task_open() { return !core::is_blank(program_paths.task_path); }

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

// The question before a modified task is replaced; yes saves it. True when the answer was yes.
bool ask_to_save_modified_task() {
  const int32 answer = gm::display_message_box(
      "Daten speichern", "Die Eingabedaten wurden verändert.||Sollen die Daten zuvor gespeichert werden ?",
      question_icon, yes_no);
  program_state.data_modified = 0;
  if (answer != gm::answer_yes) return false;
  invoke_save_task();
  return true;
}

// Deletes a file; true when it is gone (also when there was none). A file that stays is named.
bool delete_task_file(const std::filesystem::path& path) {
  if (sys::delete_file(path) == 1 || !sys::file_exists(path)) return true;
  gm::display_error_box("Fehler beim Datei löschen", "Die Datei " + path.string() +
                                                         " kann nicht gelöscht werden.|Sie oder ihr Ordner ist "
                                                         "schreibgeschützt oder in Verwendung.");
  return false;
}

// The footer lines of a new task from the page-foot template (RTF source, at most 25 lines of
// 255 characters). A template that cannot be read is named and the footer lines stay.
void read_footer_template() {
  report::ensure_report_templates();
  const std::filesystem::path path = core::shared_data_folder() / "qvlfoot.rtf";
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  if (!std::filesystem::is_regular_file(path, ec) || !in) {
    gm::display_info_box("Fehler mit Datei",
                         "Die Datei " + path.string() + " kann nicht gelesen werden oder ist nicht vorhanden");
    return;
  }
  int32 count = 0;
  std::string raw;
  while (count < core::footer_line_capacity && std::getline(in, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    program_paths.footer_lines[++count] = core::char_substr(core::decode_cp1252(raw), 0, core::footer_line_length);
  }
  program_state.footer_line_count = count;
}

// Writes the task file; false when it was not written (the writer has said why, run_status 1).
// A status left by an earlier step is kept when the write succeeds.
bool write_task_file_checked() {
  const int32 before = program_state.run_status;
  program_state.run_status = 0;
  task::write_task_file();
  if (program_state.run_status == 1) return false;
  program_state.run_status = before;
  return true;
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
        const int32 modified = program_state.data_modified;
        const bool saved = ask_to_save_modified_task();
        std::string name;
        gm::file_browser(name, b.folder, open_filter, 0, "Aufgabe modifizieren");
        if (core::is_blank(name)) {
          // The task stays open: unless it was just saved, its changes are still unsaved.
          if (!saved) program_state.data_modified = modified;
          b.name = task_path;
          break;
        }
        b.name = name;
        task_path = composed_path(b.folder, b.name);
        if (tab_box != 0) {
          gm::set_widget_status(tab_box, 1);
          gm::draw_widget(tab_box);
        }
        reset_task_and_read_colour_mode();
        if (program_state.batch_run == 0) last_task_folder() = b.folder;
        open_task_file();
        program_state.data_modified = 0;
        if (program_state.run_status == 1) continue;
        gm::draw_window(master_window);
        if (program_state.batch_run == 0) add_recent_task(1);
        empty_results_view(results_text);
        break;
      }
    }

    if (core::is_blank(b.name)) break;
    task_path = composed_path(b.folder, b.name);
    reset_task_and_read_colour_mode();
    // A batch run's task leaves the folder the window's browsers start in as the user left it.
    if (program_state.batch_run == 0) {
      last_task_folder() = b.folder;
      gino::create_registry_value(0, core::settings_key, "PeloRoot", 1, b.folder);
    }
    open_task_file();
    // A file that does not read: the path is cleared and the browser offered again.
    if (program_state.run_status == 1) continue;
    enable_task_widgets();
    gm::draw_window(master_window);
    if (program_state.batch_run == 0) add_recent_task(1);
    program_paths.viewer_path.clear();
    empty_results_view(results_text);
    break;
  }

  show_folder_and_name(status_bar, b.folder, b.name);
  core::clear_reported_messages();
  program_state.messages_enabled = 1;
  set_main_window_title(task_path, master_window);
  if (save_settings_allowed()) core::save_settings();
}

void new_task(const std::string& filter, const std::string& extension, const std::string& extension_upper,
              int32 master_window, int32 results_text, int32 status_bar) {
  BrowserBuffer& b = task_command_buffers.create;
  std::string& task_path = program_paths.task_path;
  read_footer_template();

  if (task_open()) {
    gui::read_all_masks();
    const int32 answer = gm::display_message_box(
        "Daten speichern",
        "Geben Sie nachfolgend einen neuen Namen für die Aufgabe ein oder brechen Sie den Vorgang ab.", question_icon,
        0);
    if (answer == gm::answer_ok) {
      // The open task goes on under a new name: a new task made while one is open is its copy.
      std::string name = task_path;
      std::string folder = b.folder;
      gm::file_browser(name, folder, filter, 1, "Aufgabe speichern");
      if (core::is_blank(name)) return;
      b.folder = folder;
      b.name = name;
      b.path = save_path(folder, name, extension, extension_upper);
      const std::string old_path = task_path;
      const int32 modified = program_state.data_modified;
      task_path = b.path;
      program_state.data_modified = 0;
      gui::read_all_masks_and_text();
      if (!write_task_file_checked()) {
        task_path = old_path;
        program_state.data_modified = modified;
        return;
      }
      program_paths.viewer_path.clear();
      if (program_state.batch_run == 0) add_recent_task(0);
      if (results_text != 0 && gm::is_live(results_text)) gm::set_text_setting(results_text, "  ");
      show_folder_and_name(status_bar, folder, name);
      set_main_window_title(task_path, master_window);
      return;
    }
  }

  std::string name = b.name;
  gm::file_browser(name, b.folder, filter, 1, "Neue Aufgabe speichern unter");
  if (core::is_blank(name)) return;
  // The sample task replaces the input: changes not saved yet are offered for saving first. A
  // save that did not happen (its browser cancelled, the file not written) keeps the input.
  if (program_state.data_modified != 0) {
    const int32 modified = program_state.data_modified;
    const std::string unsaved_path = task_path;
    const int32 status = program_state.run_status;
    program_state.run_status = 0;
    if (ask_to_save_modified_task() && (!task_open() || program_state.run_status == 1)) {
      task_path = unsaved_path;
      program_state.data_modified = modified;
      return;
    }
    program_state.run_status = status;
  }
  program_state.data_modified = 0;
  b.name = name;
  b.path = save_path(b.folder, name, extension, extension_upper);
  task_path = b.path;
  // The new task's file is written when it is first saved: the recent tasks list it from then on.
  show_folder_and_name(status_bar, b.folder, name);
  set_main_window_title(task_path, master_window);

  enable_task_widgets();
  reset_task_and_read_colour_mode();
  // The entries name the task that was replaced: an Undo would write its values into the new one.
  core::empty_undo_buffer();
  // The sample's method switches are 0, never set: their pages show them off, but the section
  // loop skips a method only at 2, so both ran once one was ticked. A new task runs only the
  // methods its user switches on.
  for (const calc::SlipMethod& method : calc::slip_methods) {
    int32& toggle = task::slip_surface_options.*method.toggle;
    if (method.polygonal && toggle == 0) toggle = task::toggle_off;
  }
  pictures::draw_general_sketch();

  last_task_folder() = b.folder;
  if (save_settings_allowed()) core::save_settings();
  core::clear_reported_messages();
  program_state.messages_enabled = 0;
}

void save_task(const std::string& filter, const std::string& extension, const std::string& extension_upper) {
  BrowserBuffer& b = task_command_buffers.save;
  std::string& task_path = program_paths.task_path;
  if (!task_open()) {
    std::string name = task_path;
    gm::file_browser(name, b.folder, filter, 1, "Aufgabe speichern");
    last_task_folder() = b.folder;
    if (save_settings_allowed()) core::save_settings();
    if (core::is_blank(name)) return;
    b.name = name;
    b.path = save_path(b.folder, name, extension, extension_upper);
    task_path = b.path;
  }
  gui::read_all_masks_and_text();
  redo_steps_after_save_read();
  // Not written (the writer has said why): the changes are still unsaved.
  if (!write_task_file_checked()) return;
  redo_steps_after_save_write();
  program_state.data_modified = 0;
  core::discard_undo_entries();
  // A task saved (also before a calculation) is one the user can open again.
  if (program_state.batch_run == 0) add_recent_task(0);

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

void save_task_as(const std::string& filter, const std::string& extension, const std::string& extension_upper,
                  int32 master_window, int32 status_bar) {
  BrowserBuffer& b = task_command_buffers.save_as;
  std::string& task_path = program_paths.task_path;
  std::string name = task_path;
  gm::file_browser(name, b.folder, filter, 1, "Aufgabe speichern unter ...");
  last_task_folder() = b.folder;
  core::save_settings();
  // A cancelled browser changes nothing else.
  if (core::is_blank(name)) return;

  b.name = name;
  b.path = save_path(b.folder, name, extension, extension_upper);
  const std::string old_path = task_path;
  task_path = b.path;
  gui::read_all_masks_and_text();
  redo_steps_after_save_read();
  if (!write_task_file_checked()) {
    // The task stays in memory under its old name rather than being read back from a file
    // that does not hold it.
    task_path = old_path;
    return;
  }
  redo_steps_after_save_write();
  keep_redo_steps_over_read_back([] {
    reset_task_and_read_colour_mode();
    open_task_file();
  });
  enable_task_widgets();
  gm::draw_window(master_window);
  add_recent_task(0);
  program_state.data_modified = 0;
  core::discard_undo_entries();

  show_folder_and_name(status_bar, b.folder, name);
  set_main_window_title(task_path, master_window);
  core::save_settings();
}

void delete_task(int32 results_window, int32 results_text, int32 help_pane, int32 geometry_frame,
                 int32 graphic_help_frame, int32 status_bar) {
  std::string& task_path = program_paths.task_path;
  if (!task_open()) return;
  if (gm::display_message_box("Daten löschen", "Achtung:||Sollen die Daten witklich gelöscht werden ?", question_icon,
                              yes_no) != gm::answer_yes)
    return;

  // A task file that stays on disk leaves the task open: the command would claim otherwise.
  const std::filesystem::path task_file(core::trim_right(task_path));
  if (!delete_task_file(task_file)) return;
  delete_task_file(report::document_path_for(task_file));

  if (program_state.batch_run == 0) remove_recent_task();
  program_paths.viewer_path.clear();
  if (results_text != 0 && gm::is_live(results_text)) {
    gm::set_text_setting(results_text, "  ");
    program_state.results_state = 0;
    gm::remove_window(results_window);
  }
  task_path.clear();
  // The title no longer names the deleted file: it is the one the program starts with.
  const int32 master_window = core::master_window_widgets.master_window;
  if (master_window != 0 && gm::is_live(master_window)) {
    gm::set_widget_prop(master_window, gm::prop_title, std::string(core::untitled_window_title));
    gm::draw_window(master_window);
  }

  for (int32 frame : {geometry_frame, graphic_help_frame}) {
    gm::activate_graphics_frame(frame);
    gino::define_rgb(0, 1.0f, 1.0f, 1.0f);
    gm::clear_graphics_frame(frame);
  }
  gm::set_text_setting(help_pane, " ");
  gm::set_status_bar_text(status_bar, 1, " ");
  core::clear_reported_messages();
  program_state.messages_enabled = 1;
}

}  // namespace app
