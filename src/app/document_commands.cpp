// The task's report document handed to the word processor: shown (opened) or printed where the
// word processor prints without a dialog. The document lies beside the task file with the
// ending rtf; every program is started from an argument vector, never through a shell.
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"
#include "kit/sys.h"
#include "report/report.h"
#include "task/task_file.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using core::program_paths;
using core::program_state;

constexpr int32 command_length = 512;
// The file browser as an open dialog.
constexpr int32 open_mode = 0;
// No program could be started on the document.
constexpr int32 message_word_processor_not_started = 9942;
// The "%1" of a stored print command is looked for within its first 255 characters.
constexpr int placeholder_search_length = 255;
// The word processors that print a file given after "-p" without a dialog.
constexpr const char* writers_printing_by_option[] = {"swriter", "lowriter", "soffice", "libreoffice"};

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The document of the open task, empty with no task. A task path without a folder is taken to
// lie in the last task folder, and task_path is completed so.
std::string document_of_task() {
  std::string& task_path = program_paths.task_path;
  if (core::is_blank(task_path)) return "";
  const fs::path path(core::trim_right(task_path));
  const std::string folder = core::trim_right(program_paths.program_folders[core::folder_pelo]);
  if (!path.has_parent_path() && !folder.empty()) task_path = (fs::path(folder) / path).string();
  return report::document_path_for(core::trim_right(task_path)).string();
}

// With no results document of the task: the box, and true.
bool document_missing() {
  if (program_state.results_state != 0) return false;
  gm::display_error_box("Fehler beim Word-Aufruf",
                        "Die gewünschte Datei ist nicht verfügbar. Vermutlich wurde die Berechnung nicht gestartet "
                        "oder die Angaben sind fehlerhaft.");
  return true;
}

// A program path as stored, without the double quotes around it.
std::string unquoted(const std::string& program) {
  if (program.size() >= 2 && program.front() == '"' && program.back() == '"')
    return program.substr(1, program.size() - 2);
  return program;
}

// The writer's command with "-p" in place of "-o", and "-p" before the document when the
// command has neither.
std::vector<std::string> writer_print_arguments(const std::string& association, const std::string& document) {
  std::vector<std::string> argv = sys::expand_command(association, document);
  bool printing = false;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    if (argv[i] == "-o") argv[i] = "-p";
    printing = printing || argv[i] == "-p";
  }
  if (!printing && argv.size() >= 2) {
    std::size_t at = argv.size() - 1;
    for (std::size_t i = 1; i < argv.size(); ++i)
      if (argv[i] == document) at = i;
    argv.insert(argv.begin() + static_cast<std::ptrdiff_t>(at), "-p");
  }
  return argv;
}

}  // namespace

std::vector<std::string> print_arguments(const std::string& rtf_command, const std::string& rtf_print,
                                         const std::string& association, const std::string& word_root,
                                         const std::string& document, bool& wait, bool& viewer_notice) {
  wait = false;
  viewer_notice = false;
  const std::string doc = core::trim_right(document);
  if (doc.empty()) return {};

  if (!rtf_command.empty() && rtf_command[0] == '1') {
    const std::string command = core::trim(rtf_print);
    if (command.empty()) return {};
    const std::size_t at = command.find("%1");
    if (at != std::string::npos && core::char_count(command.substr(0, at)) < placeholder_search_length)
      return sys::expand_command(command, doc);
    std::vector<std::string> argv = sys::split_command_line(command);
    argv.push_back(doc);
    return argv;
  }

  const std::string assoc = core::trim(association);
  if (contains(assoc, "WordView") || contains(assoc, "wordview")) {
    // The viewer cannot print by command: it opens the document, and the user prints there.
    viewer_notice = true;
    const std::vector<std::string> argv = sys::split_command_line(assoc);
    if (argv.empty()) return {};
    return {argv[0], doc};
  }
  for (const char* writer : writers_printing_by_option)
    if (contains(assoc, writer)) return writer_print_arguments(assoc, doc);
  if (contains(assoc, "Word") || contains(assoc, "word") || contains(assoc, "WORD")) {
    std::vector<std::string> argv = sys::expand_command(assoc, doc);
    argv.push_back("/mFilePrintDefault");
    return argv;
  }

  const std::string program = unquoted(core::trim(word_root));
  if (program.empty()) return {};
  if (contains(program, "winword") || contains(program, "WINWORD")) return {program, doc, "/mFilePrintDefault"};
  // This last form opens the document, and the program is waited for.
  wait = true;
  return {program, doc};
}

void show_results(const std::string& filter, const std::string& extension, const std::string& extension_upper) {
  std::string& task_path = program_paths.task_path;
  if (core::is_blank(task_path)) {
    std::string name, folder;
    gm::file_browser(name, folder, filter, open_mode, "Angaben und Ergebnisse anzeigen");
    if (core::is_blank(name)) return;
    std::string path = (fs::path(core::trim_right(folder)) / core::trim_right(name)).string();
    if (!path.ends_with(extension) && !path.ends_with(extension_upper)) path += extension;
    task_path = path;
    const int32 before = program_state.run_status;
    program_state.run_status = 0;
    open_task_file();
    if (program_state.run_status == 1) {
      // Not read (the reader has said why): no task path is left that a save would overwrite.
      task_path.clear();
      return;
    }
    program_state.run_status = before;
  }
  const std::string document = document_of_task();
  if (document.empty() || document_missing()) return;
  report::open_rtf_file(document);
}

void print_results(const std::string& /*filter*/, const std::string& /*extension*/,
                   const std::string& /*extension_upper*/) {
  const std::string document = document_of_task();
  if (document.empty() || document_missing()) return;

  const std::string rtf_command = core::read_setting_text("RtfCommand");
  program_paths.rtf_print_command = core::read_setting_text("RtfPrnt");
  std::string association;
  if (rtf_command.empty() || rtf_command[0] != '1') gino::get_file_association("rtf", association, command_length);

  bool wait = false, viewer_notice = false;
  const std::vector<std::string> argv = print_arguments(rtf_command, program_paths.rtf_print_command, association,
                                                        program_paths.word_root, document, wait, viewer_notice);
  if (viewer_notice)
    gm::display_info_box("Drucken mit Wordviewer",
                         "Die Datei muss im Wordviewer ausgedruckt werden (Datei, drucken bzw. File, print).");
  if (argv.empty() || gino::execute_sys_command(argv, wait ? 1 : 0) == -1)
    core::report_message(message_word_processor_not_started);
}

}  // namespace app
