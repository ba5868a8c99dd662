// The new-version check at start-up: the installation's version tool (where one is installed)
// lists the versions the maker offers; the program keeps its own line in the family's list of
// installed versions and shows the notice "Neue Programmversion" when a newer version is listed
// that the user has not declined. Lines of the other programs of the family are kept as they are.
// A list that cannot be written ends the program after its box: the check runs at start-up,
// before any task is open, so nothing is lost.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_program_data.h"
#include "core/data_folders.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "kit/gino_graphics.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"
#include "kit/gm_view.h"
#include "kit/headless.h"
#include "kit/sys.h"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr int line_length = 80;
constexpr int version_length = 7;
constexpr int32 wait_for_tool = 1;

fs::path installed_list() { return core::shared_data_folder() / "iversionen.txt"; }
fs::path available_list() { return core::shared_data_folder() / "vversionen.txt"; }

// The lines of a list, each padded to 80 characters (a longer line is kept whole); none when the
// file is missing or cannot be read.
std::vector<std::string> read_lines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(core::pad_right(line, line_length));
  }
  return lines;
}

bool write_lines(const fs::path& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += core::pad_right(line, line_length) + "\n";
  core::make_shared_data_folder();
  return sys::write_file_atomically(path, bytes);
}

// The text of columns first..last (1-based) of a line.
std::string columns(const std::string& line, int first, int last) {
  return core::char_substr(core::pad_right(line, line_length), first - 1, last - first + 1);
}

// Columns first..last replaced by text (cut or padded to their width).
void put_columns(std::string& line, int first, int last, const std::string& text) {
  const std::string padded = core::pad_right(line, line_length);
  line = core::char_substr(padded, 0, first - 1) + core::fit(text, last - first + 1) + core::char_substr(padded, last);
}

// The first line whose columns 1-4 hold the program code; -1 when there is none.
int own_line(const std::vector<std::string>& lines, const std::string& code) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (columns(lines[i], 1, 4) == core::fit(code, 4)) return static_cast<int>(i);
  return -1;
}

// A numeric field as an integer: blanks do not count, a blank field is 0; false when it holds
// anything but an optional sign and digits.
bool read_number(const std::string& field, int32& value) {
  std::string digits;
  for (char c : field)
    if (c != ' ') digits += c;
  value = 0;
  if (digits.empty()) return true;
  std::size_t at = digits[0] == '-' || digits[0] == '+' ? 1 : 0;
  if (at == digits.size()) return false;
  for (std::size_t i = at; i < digits.size(); ++i) {
    if (digits[i] < '0' || digits[i] > '9') return false;
    value = value * 10 + (digits[i] - '0');
  }
  if (digits[0] == '-') value = -value;
  return true;
}

// A version of columns first (major), first+2..first+3 (minor) and first+5..first+6 (patch) as
// major * 10000 + minor * 100 + patch.
bool read_version(const std::string& line, int first, int32& version) {
  int32 major = 0, minor = 0, patch = 0;
  if (!read_number(columns(line, first, first), major) || !read_number(columns(line, first + 2, first + 3), minor) ||
      !read_number(columns(line, first + 5, first + 6), patch))
    return false;
  version = major * 10000 + minor * 100 + patch;
  return true;
}

// The seven characters of the version text from its first "7", "8" or "9" on; blank when none.
std::string running_version_of(const std::string& version_text) {
  const std::string text = core::char_substr(version_text, 0, line_length);
  const std::size_t at = text.find_first_of("789");
  return at == std::string::npos ? std::string() : text.substr(at, version_length);
}

// A number right-aligned in its width.
std::string right_aligned(int32 value, int width) {
  const std::string digits = std::to_string(value);
  return std::string(digits.size() < static_cast<std::size_t>(width) ? width - digits.size() : 0, ' ') + digits;
}

// Columns 19-25 of a declined version: major, blank, minor, blank, patch.
std::string declined_columns(int32 version) {
  return right_aligned(version / 10000, 1) + " " + right_aligned(version / 100 % 100, 2) + " " +
         right_aligned(version % 100, 2);
}

// The list of installed versions cannot be created, appended to or written: its box, then the
// program ends as a close does (menu system, graphics device and kit closed).
[[noreturn]] void end_for_unwritable_list(const fs::path& path) {
  gm::display_info_box("Fehler mit Datei", "Die Datei " + path.string() + " kann im Verzeichnis " +
                                               path.parent_path().string() +
                                               " nicht ertsellt werden (Fehlende Schreibrechte)");
  gm::close_menu();
  gino::close_device();
  gino::close_gino();
  end_process(exit_errors);
}

// The list read again with its own line replaced (or appended when it is gone), written back
// whole; the program ends when it cannot be written.
void rewrite_own_line(const std::string& code, const std::string& line) {
  std::vector<std::string> lines = read_lines(installed_list());
  const int at = own_line(lines, code);
  if (at < 0) {
    lines.push_back(line);
  } else {
    lines[static_cast<std::size_t>(at)] = line;
  }
  if (!write_lines(installed_list(), lines)) end_for_unwritable_list(installed_list());
}

// The version tool of the installation, where one is installed, writes the list of versions
// on offer before it returns.
void run_version_tool() {
  const fs::path tool = core::family_data_folder() / "versionen";
  if (sys::file_exists(tool)) gino::execute_sys_command({tool.string()}, wait_for_tool);
}

// A task on the command line with "-c" or "-C": no one is there to read a notice.
bool command_line_run() {
  const std::string argument = core::trim_right(main_program_state.command_line_argument);
  return argument.size() >= 2 && (argument.ends_with("-c") || argument.ends_with("-C"));
}

// How the check goes on after a step: to its next step, or to its last (the offered list
// deleted).
enum class step { go_on, finish };

// The own line of the installed list, added once when the list has none and brought to the
// running version when another one is recorded. The program ends when the list cannot be
// written.
step own_line_for(const std::string& code, const std::string& running, std::string& own) {
  std::vector<std::string> lines = read_lines(installed_list());
  int at = own_line(lines, code);
  if (at < 0) {
    std::string line(line_length, ' ');
    put_columns(line, 1, 4, code);
    put_columns(line, 7, 13, running);
    put_columns(line, 16, 16, "1");
    lines.push_back(line);
    if (!write_lines(installed_list(), lines)) end_for_unwritable_list(installed_list());
    lines = read_lines(installed_list());
    at = own_line(lines, code);
    if (at < 0) return step::finish;
  }
  own = lines[static_cast<std::size_t>(at)];
  // Another version installed since the last check: its line anew, nothing declined.
  if (columns(own, 7, 13) != running) {
    put_columns(own, 7, 13, running);
    put_columns(own, 16, line_length, "1");
    rewrite_own_line(code, own);
  }
  return step::go_on;
}

// The notice for a newer version on offer that was not declined, and the user's choice kept
// in the own line. False when the check must end at once (its line unreadable); the program
// ends when the list cannot be written.
bool offer_newer_version(const std::string& code, std::string own, bool notice_shown) {
  int32 installed = 0, declined = 0, reminder = 0;
  if (!read_version(own, 7, installed) || !read_number(columns(own, 16, 16), reminder) ||
      !read_version(own, 19, declined))
    return false;
  const std::vector<std::string> offered = read_lines(available_list());
  const int listed = own_line(offered, code);
  int32 available = 0;
  if (listed < 0 || !read_version(offered[static_cast<std::size_t>(listed)], 7, available)) return true;
  if (!((available > installed && reminder == 1) || (available > declined && reminder == 0))) return true;

  const std::string available_text = columns(offered[static_cast<std::size_t>(listed)], 7, 13);
  if (!notice_shown) {
    // No one to answer it: the notice's text for the record, the choices left as stored.
    if (gm::headless::box_echo()) {
      std::string text = new_version_notice_text(available_text);
      for (char& c : text)
        if (c == '|') c = '\n';
      std::fprintf(stderr, "Neue Programmversion\n%s\n", core::trim_right(text).c_str());
    }
    return true;
  }
  run_new_version_dialog(available_text);
  if (core::program_state.remind_flag == 1) {
    // This version declined.
    put_columns(own, 16, line_length, "0");
    put_columns(own, 19, 25, declined_columns(available));
    rewrite_own_line(code, own);
    return true;
  }
  if (reminder == 0) {
    // Shown again after a decline and not declined again: every newer version is shown.
    put_columns(own, 16, line_length, "1");
    rewrite_own_line(code, own);
  }
  return true;
}

}  // namespace

void check_for_update(const std::string& version_text, int32 /*length*/) {
  run_version_tool();
  const bool notice_shown = !command_line_run() && !gm::headless_view_active();
  run_version_check(version_text, notice_shown);
}

void run_version_check(const std::string& version_text, bool notice_shown) {
  const std::string code = core::program_paths.program_code;
  const std::string running = running_version_of(version_text);
  if (running.empty()) return;
  std::string own;
  switch (own_line_for(code, running, own)) {
    case step::finish:
      break;
    case step::go_on:
      if (!offer_newer_version(code, own, notice_shown)) return;
      break;
  }
  sys::delete_file(available_list());
}

}  // namespace app
