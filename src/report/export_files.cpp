// What both export writers share: the task kept unchanged around an export, writing the
// file, the wall friction angle of a layer, and the names the export dialog composes.
#include <filesystem>
#include <string>

#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "core/text.h"
#include "kit/gm_notices.h"
#include "kit/sys.h"
#include "report/export_files.h"
#include "task/task.h"
#include "task/task_data.h"

namespace report {

using namespace task;

// Both copies are taken before make runs and put back on either way out, so the caller gets the
// bytes only after the task stands as it was.
std::string bytes_with_task_kept(const std::function<std::string()>& make) {
  const TaskData task = capture_task_data();
  const calc::WallOutline outline = calc::wall_outline;
  std::string bytes;
  try {
    bytes = make();
  } catch (...) {
    // A throwing make gets the same restoring before its exception travels on.
    install_task_data(task);
    calc::wall_outline = outline;
    throw;
  }
  install_task_data(task);
  calc::wall_outline = outline;
  return bytes;
}

// The refusal is tested first, so make never runs for a section that cannot be exported.
void write_export_file(const std::string& path, const std::string& refusal, const std::function<std::string()>& make) {
  if (!refusal.empty()) {
    gm::display_error_box("Export-Fehler", refusal);
    core::program_state.run_status = 1;
    return;
  }
  // The bytes are complete before the file is touched; an exception from make therefore leaves an
  // existing file alone.
  const std::string bytes = bytes_with_task_kept(make);
  if (path.empty() || !sys::write_file_atomically(std::filesystem::path(path), bytes)) {
    gm::display_info_box("Fehler mit Datei",
                         "Die Datei " + path + " kann nicht geöffnet werden oder nicht beschrieben werden");
    core::program_state.run_status = 1;
  }
}

// An angle of 30 degrees gives 20.
real two_thirds_friction(int32 layer) { return soil_layer_table.layer_parameters[layer][4] / 3.0f * 2.0f; }

// The dot stays, as just three characters go: "wall.abc" becomes "wall.kvl". A shorter path yields
// the bare ending.
std::string proposed_export_name(const std::string& task_path, int32 target) {
  const std::string path = core::trim_right(task_path);
  const std::string ending = target == export_to_kova ? "kvl" : "drx";
  const int32 n = core::char_count(path);
  if (n < 3) return ending;
  return core::char_substr(path, 0, n - 3) + ending;
}

// Trailing blanks go first, or the ending would be missed. Mixed case does not count: "wall.Kvl"
// becomes "wall.Kvl.kvl".
std::string export_file_path(const std::string& folder, const std::string& name, int32 target) {
  const std::string lower = target == export_to_kova ? ".kvl" : ".drx";
  const std::string upper = target == export_to_kova ? ".KVL" : ".DRX";
  std::string file = core::trim_right(name);
  if (!file.ends_with(lower) && !file.ends_with(upper)) file += lower;
  return (std::filesystem::path(core::trim_right(folder)) / file).string();
}

}  // namespace report
