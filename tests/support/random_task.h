// Seeded random tasks that the input check accepts, for the runs of the whole
// calculation on tasks nobody picked: their generation, their offset copies and
// the .plx file that reproduces one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "core/types.h"

namespace test_support {

// What a generated task holds, for the failure text of a test.
struct RandomTaskSummary {
  std::uint32_t seed = 0;
  int32 sections = 0;
  int32 layers = 0;
  int32 stages = 0;
  int32 rejected_groups = 0;  // groups of random input the input check refused and that were dropped
  std::string text() const;
};

// Where a generated task's coordinates lie. On the grid, every coordinate that move_task
// moves is a multiple of 2^-16 m (15 micrometres), each copy alike: below 256 m, where the
// generated tasks and their moved copies lie, such a float plus an offset on the grid is
// exact, so the task moved is the same task elsewhere and its factors of safety may differ
// only by the calculation's own rounding. As drawn, the coordinates are the decimals drawn
// (31.81), which round anew when moved (31.81 + 7.5 lies a float step from 39.31).
enum class Coordinates { as_drawn, on_grid };
constexpr int coordinate_grid_exponent = 16;

// The nearest coordinate on that grid.
real on_coordinate_grid(real v);

// Builds the task of `seed` into the task records, starting from the sample task
// (app::load_task_defaults(1) on a fresh state). Every group of random input (terrain,
// sections and layers; water; loads; stages; options; facing design; recalculation)
// is kept only when the whole input check (mode 0) reports no error afterwards, so
// the task passes the check; the messages stay on and the reported numbers are reset.
// On the grid, each group's coordinates are placed there before the check.
RandomTaskSummary generate_random_task(std::uint32_t seed, Coordinates coordinates = Coordinates::as_drawn);

// True when the input check reports no error for the task in the records
// (the check may mend inputs in place, as before a run).
bool task_passes_input_check();

// Moves every coordinate of the task by dx and dy (terrain, layers, water, walls and
// rows, loads, stage levels, circle grid and the recalculated slip surface).
void move_task(real dx, real dy);

// Writes the task in the records as a task file at `path` (the task records are
// left as they were).
void write_task_fixture(const std::filesystem::path& path);

}  // namespace test_support
