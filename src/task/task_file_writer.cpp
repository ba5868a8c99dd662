// Writing the task file: the records are assembled in memory, written to a
// new file beside the stored task and renamed over it once complete.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "kit/gm.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"
#include "task/task_file_codec.h"

namespace task {

namespace {

// Writes bytes to path through a temporary file in the same folder, so that
// the old file stays whole until the new one is complete.
bool replace_file(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code ec;
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

std::string task_file_bytes(TaskFileLayout* layout) {
  RecordWriter out;
  TaskFileCodec c(out);
  walk_header(c);
  walk_core_records(c);
  for (int g = 1; g <= appended_group_count; ++g) walk_group(c, g);
  // The records hold section 1 in the single-section form; the working copy
  // is again the section the masks show.
  const int32 current = wall_section_table.current_section;
  if (current >= 1 && current <= wall_section_table.section_count) get_wall_section_data(current, 0);
  if (layout != nullptr) *layout = c.layout;
  return out.bytes();
}

void write_task_file() {
  const std::string path = core::trim_right(core::program_paths.task_path);
  const std::string bytes = task_file_bytes();
  if (path.empty() || !replace_file(std::filesystem::path(path), bytes)) {
    gm::display_info_box("Fehler mit Datei",
                         "Die Datei " + path + " kann nicht geöffnet werden oder nicht beschrieben werden");
    core::program_state.run_status = 1;
  }
}

}  // namespace task
