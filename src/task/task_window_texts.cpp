// The master window's title naming the open task, the footer lines shown as
// RTF in the window "Fußzeilen", and the default project name taken from the
// folders of the task path.
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "task/task.h"

namespace task {

namespace {

constexpr int title_capacity = 255;
// Characters of a footer line shown: the first line, and every further line.
constexpr int first_footer_shown = 112;
constexpr int further_footer_shown = 119;

// One text as RTF: the group characters and backslashes escaped, characters
// beyond ASCII as CP1252 hex escapes (Unicode escapes where CP1252 has none).
std::string rtf_escaped(const std::string& text) {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t cp = core::next_code_point(text, pos);
    if (cp == U'\\' || cp == U'{' || cp == U'}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp >= 0x20 && cp < 0x7F) {
      out += static_cast<char>(cp);
    } else if (cp < 0x20) {
      out += ' ';
    } else {
      const int byte = core::unicode_to_cp1252(cp);
      static const char digits[] = "0123456789abcdef";
      if (byte >= 0) {
        out += "\\'";
        out += digits[(byte >> 4) & 0xF];
        out += digits[byte & 0xF];
      } else {
        const long value = static_cast<long>(cp);
        out += "\\u" + std::to_string(value > 32767 ? value - 65536 : value) + "?";
      }
    }
  }
  return out;
}

}  // namespace

std::string main_window_title(const std::string& path) {
  return core::char_substr("Quarvel Pellisto [" + core::trim_right(path) + "]", 0, title_capacity);
}

std::string footer_lines_rtf() {
  const int32 count = std::clamp<int32>(core::program_state.footer_line_count, 0, core::footer_line_capacity);
  std::string rtf = "{\\rtf1 ";
  for (int32 i = 1; i <= count; ++i) {
    const int shown = i == 1 ? first_footer_shown : further_footer_shown;
    const std::string line = core::trim_right(core::char_substr(core::program_paths.footer_lines[i], 0, shown));
    rtf += "{" + rtf_escaped(line) + "\\par }";
  }
  rtf += "}";
  return rtf;
}

void default_project_name(std::string& title) {
  if (!core::is_blank(title)) return;
  const std::string task_path = core::trim_right(core::program_paths.task_path);
  if (task_path.empty()) return;

  namespace fs = std::filesystem;
  fs::path full(task_path);
  if (!full.is_absolute()) {
    std::error_code error;
    const fs::path here = fs::current_path(error);
    if (error) return;
    full = here / full;
  }
  full = full.lexically_normal();

  // The folders and the file name below the root.
  std::vector<std::string> parts;
  for (const fs::path& part : full.relative_path()) {
    if (!part.empty()) parts.push_back(part.string());
  }
  // Folders from the second one up to the file's own folder.
  if (parts.size() < 3) return;
  std::string name;
  for (std::size_t i = 1; i + 1 < parts.size(); ++i) {
    if (!name.empty()) name += static_cast<char>(fs::path::preferred_separator);
    name += parts[i];
  }
  title = core::char_substr(name, 0, project_title_length);
}

}  // namespace task
