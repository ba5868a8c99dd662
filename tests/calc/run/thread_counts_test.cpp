// The calculation on 1, 2, 3 and 8 threads: the example tasks and random tasks that run both
// polygonal methods give the same bytes in their result records, their message lists, their
// documents and every other file the run writes, whatever the number of threads sharing the
// kink points of the searches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/worker_pool.h"
#include "support/random_task.h"
#include "support/random_task_run.h"
#include "support/test_env.h"
#include "task/task_file.h"

namespace {

namespace fs = std::filesystem;
using test_support::RunOutcome;

// What a run leaves: its outcome and the files of its folder (the task itself left out).
struct RunBytes {
  RunOutcome outcome;
  std::map<std::string, std::string> files;
};

class ThreadCounts : public test_support::RandomTaskRun {
 protected:
  void TearDown() override { core::set_calculation_threads(0); }

  // The task `prepare` puts in the records, calculated on `threads` threads.
  template <typename Prepare>
  RunBytes run_on(int32 threads, Prepare&& prepare) {
    core::set_calculation_threads(threads);
    fresh_program();
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
    prepare();
    RunBytes r;
    r.outcome = run();
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      if (!entry.is_regular_file() || entry.path().extension() == ".plx") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      r.files[fs::relative(entry.path(), folder_).string()] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return r;
  }

  // An example task as its file holds it, read into the records.
  void open_example(const char* name) {
    const fs::path task = folder_ / "zufall.plx";
    fs::copy_file(fs::path(PELLISTO_SOURCE_ROOT) / "examples" / name, task, fs::copy_options::overwrite_existing);
    core::program_paths.task_path = task.string();
    task::read_task_file();
    ASSERT_LE(core::program_state.run_status, 0) << name;
  }

  template <typename Prepare>
  void expect_same_on_every_count(const std::string& what, Prepare&& prepare) {
    const RunBytes serial = run_on(1, prepare);
    ASSERT_FALSE(serial.files.empty()) << what << ": the run wrote nothing";
    for (const int32 threads : {2, 3, 8}) {
      const RunBytes r = run_on(threads, prepare);
      const std::string where = what + " on " + std::to_string(threads) + " threads";
      EXPECT_EQ(r.outcome.status, serial.outcome.status) << where;
      EXPECT_TRUE(r.outcome.results == serial.outcome.results)
          << where << ": the results differ from byte "
          << test_support::first_difference(serial.outcome.results, r.outcome.results);
      EXPECT_TRUE(r.outcome.messages == serial.outcome.messages) << where << ": the messages differ";
      EXPECT_EQ(r.outcome.numbers, serial.outcome.numbers) << where;
      ASSERT_EQ(r.files.size(), serial.files.size()) << where;
      for (const auto& [name, bytes] : serial.files) {
        const auto found = r.files.find(name);
        ASSERT_NE(found, r.files.end()) << where << ": no " << name;
        EXPECT_TRUE(found->second == bytes) << where << ": " << name << " differs";
      }
    }
  }
};

// The example tasks as their files hold them: one with the one-body search and the block
// check, the terraced one of two sections with the length iteration.
TEST_F(ThreadCounts, TheExampleTasksGiveTheSameBytes) {
  for (const char* name : {"sample.plx", "terrassen.plx"}) {
    expect_same_on_every_count(name, [&] { open_example(name); });
  }
}

// Random tasks through their stages with both polygonal methods: several sections, raised kink
// points, groundwater and loads where the seed gives them.
TEST_F(ThreadCounts, RandomTasksGiveTheSameBytes) {
  for (const std::uint32_t seed : {20001u, 140199u, 400077u, 700031u}) {
    expect_same_on_every_count("seed " + std::to_string(seed), [&] {
      test_support::generate_random_task(seed, test_support::Coordinates::on_grid);
      test_support::apply_run_scope({.one_body = true, .two_bodies = true, .block = true, .last_stage = 8});
    });
  }
}

// The circle analyses, whose centres of the grid and whose sweeps at the neighbouring centres of
// each step of the automatic search are shared over the threads: the sample task with its
// circles on a grid of 9 x 9 centres and searched automatically, and random tasks with the grid
// of their seed or searched automatically (nails, anchors, end wedges, water and loads where the
// seed gives them), through their stages.
TEST_F(ThreadCounts, CircleSearchesGiveTheSameBytes) {
  expect_same_on_every_count("sample.plx with a grid", [&] {
    open_example("sample.plx");
    test_support::apply_run_scope({.circles = true, .adjust = [] {
                                     task::option_switches[task::switch_circle_centres] = task::centres_grid;
                                     task::CircleSearchInput& grid = task::circle_search_input;
                                     grid.grid_x[1] = 24.0f;
                                     grid.grid_y[1] = 37.0f;
                                     grid.grid_x[3] = 36.0f;
                                     grid.grid_y[3] = 49.0f;
                                     grid.grid_divisions_h = grid.grid_divisions_v = 7;
                                   }});
  });
  expect_same_on_every_count("sample.plx searched automatically", [&] {
    open_example("sample.plx");
    test_support::apply_run_scope({.circles = true, .adjust = [] {
                                     task::option_switches[task::switch_circle_centres] = task::centres_automatic;
                                   }});
  });
  for (const std::uint32_t seed : {20001u, 140199u, 400077u}) {
    for (const int32 centres : {task::centres_grid, task::centres_automatic}) {
      expect_same_on_every_count("seed " + std::to_string(seed) + " with circles " + std::to_string(centres), [&] {
        test_support::generate_random_task(seed, test_support::Coordinates::on_grid);
        test_support::apply_run_scope({.circles = true, .last_stage = 3, .adjust = [centres] {
                                         task::option_switches[task::switch_circle_centres] = centres;
                                       }});
      });
    }
  }
}

}  // namespace
