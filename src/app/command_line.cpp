// The task given on the command line, run on the first callback of the master window: a path
// alone is opened; with " -c" at its end the task is also calculated and the program ends;
// with " -C" it is calculated and the program stays open in command-line mode. "--help" and
// "--version" are answered on standard output before anything opens.
//
// Without a display: a "-c" run without a display: no closing waits, no screen pictures kept; a
// picture drawn per trial circle is left out where `gino::drawing_kept` says nothing keeps it.
#include <optional>
#include <string>

#include "app/app.h"
#include "app/main_program_data.h"
#include "core/dialog_widgets.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "kit/gm.h"
#include "kit/gino_graphics.h"
#include "kit/gm_view.h"
#include "kit/sys.h"

namespace app {

namespace {

using core::program_state;

constexpr int32 user_abort = 1000;
// "-c" or "-C" with no task name before it.
constexpr int32 message_switch_without_task = 9901;
// The pause between the end of the calculation and the end of a "-c" run, for the user to read
// the screen; without a display there is none to read, and no pause.
constexpr double closing_wait_seconds = 2.0;

// The argument without its last two characters (the switch) and the character before them.
std::string task_name_before_switch(const std::string& argument) {
  std::string name = argument.substr(0, argument.size() - 2);
  // One character, which may take several bytes.
  while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
  if (!name.empty()) name.pop_back();
  return name;
}

// What the process returns after a command-line calculation: its status, and an error when
// nothing was calculated (the task did not read, or a save before the run failed).
int32 status_after_calculation(int32 kept_status) {
  if (kept_status > 0) return exit_status_of(kept_status);
  return program_state.calculation_done == 1 ? exit_success : exit_errors;
}

// Opens the task in task_path and, unless it could not be opened, calculates it. Returns false
// when the task was not opened (the command has shown why).
bool open_and_calculate(int32 batch_mode) {
  program_state.batch_run = batch_mode;
  core::program_paths.task_path = core::fix_umlauts(core::program_paths.task_path);
  invoke_modify_task(1);
  if (core::is_blank(core::program_paths.task_path)) return false;
  invoke_compute_task();
  return true;
}

// What "--help" prints: the one-argument form with its switches, the exit statuses and the
// environment, as the README gives them.
constexpr char help_text[] =
    "Aufruf: pellisto [Aufgabe]\n"
    "        pellisto \"Aufgabe -c\"\n"
    "        pellisto \"Aufgabe -C\"\n"
    "        pellisto --help | --version\n"
    "\n"
    "Pellisto: Bemessung von Nagel- und Ankerwänden.\n"
    "\n"
    "  (ohne Argument)  öffnet das Programm ohne Aufgabe\n"
    "  Aufgabe          öffnet die Aufgabe (eine Datei *.plx)\n"
    "  \"Aufgabe -c\"     berechnet die Aufgabe, schreibt ihr Dokument (wand.rtf neben wand.plx)\n"
    "                   mit seinen Bildern und der Vorschau, hängt die Zusammenfassung der\n"
    "                   Ergebnisse an peloerge.dat im Arbeitsordner an und endet\n"
    "  \"Aufgabe -C\"     berechnet die Aufgabe und bleibt geöffnet\n"
    "  --help           zeigt diese Hilfe\n"
    "  --version        zeigt Programmname und Version\n"
    "\n"
    "Der Schalter -c oder -C steht mit dem Dateinamen in dem einen Argument:\n"
    "  pellisto \"wand.plx -c\"\n"
    "Ohne Bildschirm (weder DISPLAY noch WAYLAND_DISPLAY noch QT_QPA_PLATFORM gesetzt) wartet\n"
    "kein Meldungsfenster: jede Meldung geht auf die Standardfehlerausgabe, und ein Lauf mit -c\n"
    "endet auch nach Fehlern.\n"
    "\n"
    "Rückgabewert:\n"
    "  0  Erfolg oder nur Warnungen\n"
    "  1  Fehler in der Eingabe oder der Berechnung, oder die Aufgabe kann nicht geöffnet\n"
    "     oder gelesen werden\n"
    "  2  die Berechnung wurde abgebrochen\n"
    "\n"
    "Umgebung:\n"
    "  PELLISTO_THREADS=N  Zahl der Threads der Berechnung (Vorgabe: die Hardware-Threads\n"
    "                      des Rechners; 1: ein Thread); die Ergebnisse sind für jede Zahl\n"
    "                      dieselben\n";

}  // namespace

std::optional<std::string> program_information(const std::string& argument) {
  if (argument == "--help") return std::string(help_text);
  if (argument == "--version") return "Pellisto " + std::string(core::version_text) + "\n";
  return std::nullopt;
}

int32 exit_status_of(int32 run_status) {
  if (run_status == user_abort) return exit_abort;
  return run_status > 0 ? exit_errors : exit_success;
}

void run_command_line_task(int32 action_code) {
  MainProgramState& m = main_program_state;
  if (action_code != master_window_code) return;
  const std::string argument = core::trim_right(m.command_line_argument);
  if (argument.empty()) return;
  std::string& task_path = core::program_paths.task_path;

  const bool compute_and_end = argument.size() >= 2 && argument.ends_with("-c");
  const bool compute_and_stay = argument.size() >= 2 && argument.ends_with("-C");
  if (!compute_and_end && !compute_and_stay) {
    task_path = argument;
    invoke_modify_task(1);
    if (core::is_blank(task_path)) m.exit_status = exit_errors;
    m.command_line_argument.clear();
    return;
  }

  const std::string name = task_name_before_switch(argument);
  if (core::is_blank(name)) {
    // Nothing to open: refused rather than opened as a blank name.
    program_state.messages_enabled = 1;
    core::report_message(message_switch_without_task);
    m.exit_status = exit_errors;
    m.command_line_argument.clear();
    if (compute_and_end) end_process(m.exit_status);
    return;
  }
  task_path = name;

  if (compute_and_stay) {
    m.exit_status = open_and_calculate(2) ? status_after_calculation(program_state.run_status) : exit_errors;
    m.command_line_argument.clear();
    return;
  }

  // Without a display the run ends after its calculation: no one sees the pictures it draws on
  // the screen, so the frames keep none (the documents' pictures are drawn as ever).
  if (gm::headless_view_active()) gino::set_screen_unseen(true);
  if (!open_and_calculate(1)) {
    m.exit_status = exit_errors;
    end_process(m.exit_status);
  }
  m.exit_status = status_after_calculation(program_state.run_status);
  if (!gm::headless_view_active()) sys::sleep_seconds(closing_wait_seconds);
  // Without a display no one could go on with the program: it ends after errors as well.
  if (program_state.batch_run == 1 || gm::headless_view_active()) end_process(m.exit_status);
  m.command_line_argument.clear();
}

}  // namespace app
