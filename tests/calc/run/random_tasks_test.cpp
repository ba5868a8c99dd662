// The whole calculation on seeded random tasks that the input check accepts: every run
// ends with a status and no program fault, leaves no NaN or infinity in its results, keeps
// the task, writes a document whose groups balance, and gives the same bits when repeated
// after another task. A failing task is written out as a .plx file. PELLISTO_RANDOM_SEED,
// _COUNT and _SECONDS widen the run; PELLISTO_RANDOM_MOVED adds the comparison of the task
// moved by three offsets, which the long run (scripts/random_tasks.sh) makes. The rounding
// differences it found that are no fault are listed in docs/random-task-differences.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "support/random_task.h"
#include "support/random_task_run.h"

namespace {

using test_support::Coordinates;
using RandomTasks = test_support::RandomTaskRun;

std::uint32_t env_number(const char* name, std::uint32_t fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? static_cast<std::uint32_t>(std::strtoul(v, nullptr, 10)) : fallback;
}

// Seeds whose tasks show a fault not mended yet; the long run still tries them.
const std::vector<std::uint32_t> known_faults = {};

TEST_F(RandomTasks, EveryTaskEndsWithAStatusAndKeepsItsResultsAndTask) {
  const std::uint32_t first = env_number("PELLISTO_RANDOM_SEED", 1);
#if defined(__SANITIZE_ADDRESS__)
  const std::uint32_t count = env_number("PELLISTO_RANDOM_COUNT", 3);
#else
  const std::uint32_t count = env_number("PELLISTO_RANDOM_COUNT", 10);
#endif
  const std::uint32_t seconds = env_number("PELLISTO_RANDOM_SECONDS", 0);
  const bool long_run = std::getenv("PELLISTO_RANDOM_COUNT") != nullptr || seconds > 0;
  // At float thresholds the moved comparison flips for some task whenever the coordinates
  // move: it belongs to the long run, whose failures are read one by one.
  const bool moved = std::getenv("PELLISTO_RANDOM_MOVED") != nullptr;
  const auto begin = std::chrono::steady_clock::now();
  std::uint32_t tried = 0;
  for (std::uint32_t seed = first; seconds > 0 || seed < first + count; ++seed) {
    if (seconds > 0 && std::chrono::steady_clock::now() - begin > std::chrono::seconds(seconds)) break;
    if (!long_run && std::find(known_faults.begin(), known_faults.end(), seed) != known_faults.end()) continue;
    // PELLISTO_RANDOM_REPEAT=1: the task itself stands in for the other task.
    check_task(seed, std::getenv("PELLISTO_RANDOM_REPEAT") != nullptr ? seed : seed + 100000, Coordinates::on_grid,
               moved);
    ++tried;
    if (HasFatalFailure()) break;
  }
  RecordProperty("tasks_tried", static_cast<int>(tried));
  std::printf("%u random tasks tried from seed %u\n", tried, first);
}

}  // namespace
