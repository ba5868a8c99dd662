// Speed of the whole calculation: each task file given is read and calculated as the command
// "Aufgabe berechnen" of a command-line run calculates it, documents included, but without the
// pauses and the closing wait. Prints, per file, the processor and clock seconds of the run and
// the processor seconds of each phase; --repeat N runs each file N times and prints every run.
//   calc_bench [--repeat N] [--threads N] [--out DIR] [--every-method] [--results] task.plx...
// --threads N sets the calculation's thread count as PELLISTO_THREADS does (1 the serial path).
// --out: the folder the runs work in (default /dev/shm/calc_bench): a copy of each task, its
// documents, the preview and the pictures; the user's folders point there as well.
// --every-method: every method of the task switched on before the run (both polygonal
// methods, the circles, the bearing, sliding and overturning checks, the earth pressure on the
// facing and its design; the first choice where the facing design has none, and a grid of
// centres for the circles where the task has none). --results: the result records of the last run of each task written
// beside its document as <name>.results, to compare two builds byte for byte.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "app/app.h"
#include "calc/calc.h"
#include "calc/facing/facing_results_data.h"
#include "calc/run/run_steps.h"
#include "calc/slip/slip_results_data.h"
#include "core/worker_pool.h"
#include "core/area_registry.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "task/task_data.h"
#include "task/task_file.h"
#include "every_method.h"

namespace {

namespace fs = std::filesystem;

// The start button's handle as the calculation page gives it; any positive number will do.
constexpr int32 start_button = 77;

double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double wall_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The phases a run's steps belong to, in the order they are printed.
enum Phase { one_body, two_bodies, circles, block, facing, documents, other, phase_count };
const char* const phase_names[phase_count] = {"one body", "two bodies", "circles", "block",
                                              "facing",   "documents",  "other"};

Phase phase_of(const std::string& step) {
  static const std::map<std::string, Phase> phases = {
      {"search_slip_one_body", one_body},        {"search_slip_two_bodies", two_bodies},
      {"analyse_slip_circles", circles},         {"check_external_stability", block},
      {"compute_facing_earth_pressure", facing}, {"keep_facing_slip_polygon", facing},
      {"analyse_facing_beam", facing},           {"facing_internal_forces", facing},
      {"keep_facing_pressure_figure", facing},   {"check_punching_at_nail_heads", facing},
      {"write_rtf_document", documents},         {"write_results_report", documents},
      {"write_run_messages_report", documents},
  };
  const auto it = phases.find(step.substr(0, step.find('(')));
  return it == phases.end() ? other : it->second;
}

template <typename Record>
void append_bytes(std::string& out, const Record& r) {
  static_assert(std::is_trivially_copyable_v<Record>);
  out.append(reinterpret_cast<const char*>(&r), sizeof(Record));
}

// The records a run leaves its results and messages in.
std::string result_bytes() {
  std::string out;
  append_bytes(out, calc::polygonal_stage_results);
  append_bytes(out, calc::polygonal_row_results);
  append_bytes(out, calc::governing_row_lengths);
  append_bytes(out, calc::circle_stage_results);
  append_bytes(out, calc::critical_circle_slices);
  append_bytes(out, calc::facing_force_results);
  append_bytes(out, calc::circle_force_ratio);
  append_bytes(out, calc::row_force_maxima);
  append_bytes(out, calc::nail_force_envelope);
  append_bytes(out, calc::punching_results);
  append_bytes(out, calc::support_reactions);
  append_bytes(out, core::program_state.run_message_list);
  return out;
}

struct RunTimes {
  double cpu = 0.0;
  double wall = 0.0;
  double phase[phase_count] = {};
  int32 status = 0;
  std::string messages;  // the numbers of the run's messages
};

// One run of the task file in its own folder below `out`, from a program-start state.
RunTimes run_task(const fs::path& task_file, const fs::path& out, bool every_method, bool keep_results) {
  const fs::path folder = out / task_file.stem();
  fs::create_directories(folder);
  const fs::path task = folder / task_file.filename();
  fs::copy_file(task_file, task, fs::copy_options::overwrite_existing);

  // The summary file goes to the working folder, as in a command-line run started in the task's folder.
  fs::current_path(folder);
  gm::reset_model();
  gm::headless::set_box_echo(false);
  core::reset_all_areas();
  app::install_layer_hooks();
  core::program_paths.prog_root = std::string(PELLISTO_BUILD_DATA_DIR) + "/";
  core::program_paths.task_path = task.string();
  core::program_paths.data_root = folder.string();
  core::program_paths.program_code = "PELO";
  const int32 window = gm::create_master_window(0, 0, 800, 600, "Pellisto");
  const int32 text = gm::create_text_entry(window, 0, 0, 600, 500, "", gm::rich_text_capacity, 1);
  const int32 tree = gm::create_tree_view(window, 600, 0, 200, 500);

  RunTimes t;
  Phase current = other;
  double mark = 0.0;
  calc::run_step_listener = [&](const std::string& step) {
    const double now = cpu_seconds();
    t.phase[current] += now - mark;
    mark = now;
    current = phase_of(step);
  };
  const double wall_start = wall_seconds();
  const double cpu_start = cpu_seconds();
  mark = cpu_start;

  core::ProgramState& ps = core::program_state;
  task::read_task_file();
  if (ps.run_status <= 0) {
    if (every_method) bench::switch_every_method_on();
    gui::fill_all_masks(1);
    // As a command-line run that stays open: no pauses, no closing wait.
    ps.batch_run = 2;
    ps.pause_after_graphics = task::toggle_off;
    ps.messages_enabled = 1;
    ps.calculation_running = 1;
    ps.run_status = 0;
    app::perform_calculation(start_button, window, text, tree);
    ps.calculation_running = 0;
  }
  const double cpu_end = cpu_seconds();
  t.phase[current] += cpu_end - mark;
  t.cpu = cpu_end - cpu_start;
  t.wall = wall_seconds() - wall_start;
  t.status = ps.run_status;
  const core::RunMessageList& list = ps.run_message_list;
  for (int32 i = 1; i <= list.message_count && i <= core::max_run_messages; ++i)
    t.messages += " " + std::to_string(list.message_numbers[i]);
  calc::run_step_listener = nullptr;
  if (keep_results) {
    std::ofstream(folder / (task_file.stem().string() + ".results"), std::ios::binary) << result_bytes();
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  int repeat = 1;
  fs::path out = "/dev/shm/calc_bench";
  bool every_method = false;
  bool keep_results = false;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
      core::set_calculation_threads(std::max(1, std::atoi(argv[++i])));
    } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--every-method") == 0) {
      every_method = true;
    } else if (std::strcmp(argv[i], "--results") == 0) {
      keep_results = true;
    } else {
      files.push_back(fs::absolute(argv[i]));
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: calc_bench [--repeat N] [--threads N] [--out DIR] [--every-method] [--results] task.plx...\n");
    return 2;
  }
  out = fs::absolute(out);
  fs::create_directories(out / "config");
  fs::create_directories(out / "data");
  // The settings and the user's data folder of the runs, not those of the person running it.
  setenv("XDG_CONFIG_HOME", (out / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (out / "data").c_str(), 1);

  for (const fs::path& file : files) {
    if (!fs::is_regular_file(file)) {
      std::fprintf(stderr, "%s: no such file\n", file.c_str());
      return 2;
    }
    for (int r = 0; r < repeat; ++r) {
      const RunTimes t = run_task(file, out, every_method, keep_results);
      std::printf("%s: cpu %.3f s, wall %.3f s\n", file.filename().c_str(), t.cpu, t.wall);
      std::printf("  status %d (messages%s);", t.status, t.messages.c_str());
      for (int p = 0; p < phase_count; ++p)
        std::printf(" %s %.3f%s", phase_names[p], t.phase[p], p + 1 < phase_count ? "," : "\n");
      std::fflush(stdout);
    }
  }
  return 0;
}
