// Seeded random tasks that the input check accepts, for the runs of the whole
// calculation on tasks nobody picked: their generation, their offset copies and
// the .plx file that reproduces one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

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

// Builds the task of `seed` into the task records, starting from the sample task
// (init_task_defaults(1) on a fresh state). Every group of random input (terrain,
// sections and layers; water; loads; stages; options; facing design; recalculation)
// is kept only when the whole input check (mode 0) reports no error afterwards, so
// the task passes the check; the messages stay on and the reported numbers are reset.
RandomTaskSummary generate_random_task(std::uint32_t seed);

// True when the input check reports no error for the task in the records
// (the check may mend inputs in place, as before a run).
bool task_passes_input_check();

// Moves every coordinate of the task by dx and dy (terrain, layers, water, walls and
// rows, loads, stage levels, circle grid and the recalculated slip surface).
void move_task(real dx, real dy);

// Puts every coordinate that move_task moves on a grid of 2^-16 m (15 micrometres), each
// copy alike. A float on that grid below 256 m, plus an offset on it, is exact: the task
// moved is then the same task elsewhere, and its factors of safety may differ only by the
// calculation's own rounding. Off the grid, the moved task's inputs round anew (31.81 + 7.5
// is a float step from 39.31), and a quantity that magnifies that rounding tells nothing
// about the calculation.
constexpr int coordinate_grid_exponent = 16;
void put_coordinates_on_grid();

// Writes the task in the records as a task file at `path` (the task records are
// left as they were).
void write_task_fixture(const std::filesystem::path& path);

}  // namespace test_support
