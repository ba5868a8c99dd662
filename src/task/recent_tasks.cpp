// The recent-task list: the task files worked with last, newest first, at most 50, kept in the
// file PELOfile.txt of the user's shared data folder, and the texts their two trees show (the
// trees are gui's: gui::fill_recent_tasks_tree).
#include <filesystem>
#include <string>
#include <vector>

#include "core/data_folders.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "kit/sys.h"
#include "task/task.h"

namespace task {

namespace {

namespace fs = std::filesystem;
using core::program_paths;
using core::program_state;

// Each path line is right-aligned in 512 columns, its quotes included.
constexpr int line_columns = 512;
// The width of the option line's integer, as a free-form write gives it.
constexpr int option_width = 12;

fs::path list_file() { return core::shared_data_folder() / (program_paths.program_code + "file.txt"); }

// An optional sign and digits, blanks around them; false for anything else.
bool read_integer(const std::string& text, int32& value) {
  const std::string t = core::trim(text);
  std::size_t at = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (at >= t.size()) return false;
  int32 v = 0;
  for (std::size_t i = at; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9' || v > 100000) return false;
    v = v * 10 + (t[i] - '0');
  }
  value = t[0] == '-' ? -v : v;
  return true;
}

// The path of a list line: the text between its first and its last double quote, or the whole
// line without its blanks when it has no quotes (a path may hold blanks, commas and slashes).
std::string path_of_line(const std::string& line) {
  const std::size_t open = line.find('"');
  const std::size_t close = line.rfind('"');
  if (open == std::string::npos || close == open) return core::trim(line);
  return line.substr(open + 1, close - open - 1);
}

bool same_path(const std::string& a, const std::string& b) { return core::trim_right(a) == core::trim_right(b); }

// The position 1..count of the task path in the list, 0 when it is not listed.
int32 listed_position(const std::string& path) {
  for (int32 i = 1; i <= program_state.recent_task_count; ++i)
    if (same_path(program_paths.recent_tasks[i], path)) return i;
  return 0;
}

// What a tree shows of a path: the whole path, or with the option off "...", the task's folder
// and its file name, when further folders lie above that folder. (The root, "..", and the name
// read as a real path here, "/../wand.plx", and named no folder at all.)
std::string shown_text(const std::string& path) {
  const std::string whole = core::trim_right(path);
  if (program_state.recent_full_path_option == core::recent_whole_paths) return whole;
  const fs::path p(whole);
  const fs::path folder = p.parent_path();
  if (!p.has_filename() || folder.empty() || folder == p.root_path() || folder.parent_path() == p.root_path() ||
      !folder.has_parent_path())
    return whole;
  const std::string separator(1, fs::path::preferred_separator);
  return "..." + separator + folder.filename().string() + separator + p.filename().string();
}

std::string option_line() {
  const std::string number = std::to_string(program_state.recent_full_path_option);
  return std::string(number.size() < option_width ? option_width - number.size() : 0, ' ') + number;
}

// A path in quotes, right-aligned in its 512 columns; a longer one is written whole.
std::string path_line(const std::string& path) {
  const std::string quoted = "\"" + core::trim_right(path) + "\"";
  const int n = core::char_count(quoted);
  return std::string(n < line_columns ? line_columns - n : 0, ' ') + quoted;
}

}  // namespace

void load_recent_tasks() {
  program_state.recent_task_count = 0;
  std::string bytes;
  if (sys::read_file(list_file(), bytes)) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
      std::size_t end = bytes.find('\n', begin);
      if (end == std::string::npos) end = bytes.size();
      std::string line = bytes.substr(begin, end - begin);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      begin = end + 1;
    }
    std::size_t first_path = 0;
    // The option line; a first line that is a path, or unreadable, leaves the option as it is.
    if (!lines.empty() && lines[0].find('"') == std::string::npos) {
      int32 option = 0;
      if (read_integer(lines[0], option)) program_state.recent_full_path_option = option;
      first_path = 1;
    }
    for (std::size_t i = first_path; i < lines.size() && program_state.recent_task_count < core::recent_task_capacity;
         ++i) {
      if (core::is_blank(lines[i])) continue;
      program_paths.recent_tasks[++program_state.recent_task_count] = path_of_line(lines[i]);
    }
  }
}

std::vector<std::string> shown_recent_tasks() {
  std::vector<std::string> texts;
  for (int32 i = 1; i <= program_state.recent_task_count; ++i) texts.push_back(shown_text(program_paths.recent_tasks[i]));
  return texts;
}

void write_recent_task_list(int32 check) {
  int32& count = program_state.recent_task_count;
  if (check == 1) {
    int32 kept = 0;
    for (int32 i = 1; i <= count; ++i) {
      const std::string path = core::trim_right(program_paths.recent_tasks[i]);
      if (core::char_count(path) < 2 || !sys::file_exists(path)) continue;
      program_paths.recent_tasks[++kept] = path;
    }
    for (int32 i = kept + 1; i <= count; ++i) program_paths.recent_tasks[i].clear();
    count = kept;
  }
  std::string bytes = option_line() + "\n";
  for (int32 i = 1; i <= count; ++i) bytes += path_line(program_paths.recent_tasks[i]) + "\n";
  // A list that cannot be written is skipped: the list in memory stays.
  core::make_shared_data_folder();
  sys::write_file_atomically(list_file(), bytes);
}

void add_recent_task(int32 check) {
  auto& list = program_paths.recent_tasks;
  int32& count = program_state.recent_task_count;
  const std::string path = core::trim_right(program_paths.task_path);
  int32 from = listed_position(path);
  if (from == 0) {
    if (count < core::recent_task_capacity) ++count;
    from = count;
  }
  for (int32 i = from; i > 1; --i) list[i] = list[i - 1];
  list[1] = path;
  write_recent_task_list(check);
}

void remove_recent_task() {
  auto& list = program_paths.recent_tasks;
  int32& count = program_state.recent_task_count;
  const int32 at = listed_position(program_paths.task_path);
  if (at > 0) {
    for (int32 i = at; i < count; ++i) list[i] = list[i + 1];
    list[count].clear();
    --count;
  }
  write_recent_task_list(1);
}

}  // namespace task
