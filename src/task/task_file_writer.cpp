// Writing the task file: the records are assembled in memory, written to a
// new file beside the stored task and renamed over it once complete.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "kit/gm_notices.h"
#include "kit/sys.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"
#include "task/task_file_codec.h"

namespace task {

std::string task_file_bytes(TaskFileLayout* layout) {
  RecordWriter out;
  TaskFileCodec c(out);
  // The records hold section 1 in the single-section form; the working copy is
  // then again the section the masks show, or, with an empty row of the section
  // list chosen, what it held before: writing is no edit.
  const CurrentWallSection kept = current_wall_section;
  walk_header(c);
  walk_core_records(c);
  for (int g = 1; g <= appended_group_count; ++g) walk_group(c, g);
  const int32 current = wall_section_table.current_section;
  if (current >= 1 && current <= wall_section_table.section_count)
    get_wall_section_data(current);
  else
    current_wall_section = kept;
  if (layout != nullptr) *layout = c.layout;
  return out.bytes();
}

namespace {

// A task holding a value that is no number is refused before anything is written.
void refuse_non_finite(const std::string& path, const std::string& value) {
  gm::display_error_box("Fehler mit Datei", "Die Aufgabe wird nicht gespeichert: " + value +
                                               " ist keine gültige Zahl (NaN oder unendlich).\n"
                                               "Die Datei " + path +
                                               " bleibt unverändert. Bitte geben Sie den Wert neu ein.");
  core::program_state.run_status = 1;
}

}  // namespace

void write_task_file() {
  const std::string path = core::trim_right(core::program_paths.task_path);
  std::string value;
  int32 message = 0;
  int32 index = 0;
  if (find_non_finite_value(value, message, index)) return refuse_non_finite(path, value);
  TaskFileLayout layout;
  const std::string bytes = task_file_bytes(&layout);
  // A field the search does not name still keeps the file from being written.
  if (layout.first_non_finite_record > 0)
    return refuse_non_finite(path, "ein Wert im Satz " + std::to_string(layout.first_non_finite_record) +
                                       " der Aufgabendatei");
  if (path.empty() || !sys::write_file_atomically(std::filesystem::path(path), bytes)) {
    gm::display_info_box("Fehler mit Datei",
                         "Die Datei " + path + " kann nicht geöffnet werden oder nicht beschrieben werden");
    core::program_state.run_status = 1;
  }
}

}  // namespace task
