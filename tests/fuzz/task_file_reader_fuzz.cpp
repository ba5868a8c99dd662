// Fuzz target of the task file reader: arbitrary bytes are read as a task
// file, once from memory and once from a file on disk. Every input must either
// be read or be refused with the open task kept, the same way both times;
// nothing may crash, hang or touch memory outside the records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/app.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "kit/headless.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {
// The sample task, installed before every input, so that each input starts
// from the same task (a task read earlier may hold NaNs, which never compare equal).
std::unique_ptr<task::TaskData> sample_task;
// The task file the input is written to for read_task_file.
std::filesystem::path task_file;

// Reads the input with `read` from the sample task; aborts when a refused input changed the task or
// the working areas. Returns run_status.
template <typename Read>
std::int32_t read_from_sample(Read read) {
  task::install_task_data(*sample_task);
  const auto before = std::make_unique<task::TaskData>(task::capture_task_data());
  const auto outline = std::make_unique<calc::WallOutline>(calc::wall_outline);
  const std::int32_t status = read();
  // A refused file leaves the open task and the working areas exactly as they were.
  if (status != 0 && !(task::capture_task_data() == *before)) std::abort();
  if (status != 0 && std::memcmp(outline.get(), &calc::wall_outline, sizeof(calc::WallOutline)) != 0) std::abort();
  gm::headless::clear_boxes();
  return status;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // Settings and data go to a folder of their own, never the user's.
  std::string folder = (std::filesystem::temp_directory_path() / "pellisto-fuzz-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) std::abort();
  std::filesystem::create_directories(std::filesystem::path(folder) / "config");
  std::filesystem::create_directories(std::filesystem::path(folder) / "data");
  setenv("XDG_CONFIG_HOME", (std::filesystem::path(folder) / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (std::filesystem::path(folder) / "data").c_str(), 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  gm::reset_model();
  gm::headless::set_box_echo(false);
  app::load_task_defaults(1);
  sample_task = std::make_unique<task::TaskData>(task::capture_task_data());
  std::filesystem::create_directories(std::filesystem::path(folder) / "work");
  task_file = std::filesystem::path(folder) / "work" / "fuzz.plx";
  core::program_paths.task_path = task_file.string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::int32_t from_bytes = read_from_sample([&] { return app::open_task_bytes(bytes, "fuzz.plx"); });

  {
    std::ofstream out(task_file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
  }
  const std::int32_t from_file = read_from_sample([] {
    core::program_paths.task_path = task_file.string();
    app::open_task_file();
    return core::program_state.run_status;
  });
  // The file holds the same bytes: it is read or refused as they were.
  if (from_file != from_bytes) std::abort();
  return 0;
}
