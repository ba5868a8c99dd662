// The sample task as the benchmarks read it (examples/sample.plx, in a fresh program state);
// shared by circle_bench and large_tasks.
#pragma once

#include <string>

#include "app/app.h"
#include "core/area_registry.h"
#include "core/settings_data.h"
#include "kit/headless.h"
#include "task/task_file.h"

namespace bench {

// Reads examples/sample.plx into a fresh program state, as the program would open it.
inline void read_sample_task() {
  gm::reset_model();
  gm::headless::set_box_echo(false);
  core::reset_all_areas();
  app::install_layer_hooks();
  core::program_paths.prog_root = std::string(PELLISTO_BUILD_DATA_DIR) + "/";
  core::program_paths.task_path = std::string(PELLISTO_SOURCE_DIR) + "/examples/sample.plx";
  task::read_task_file();
}

}  // namespace bench
