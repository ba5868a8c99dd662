// Fixtures of the random tasks' faults in the run itself and the block check: what one run
// leaves the next, and the failure bodies.
// Each runs the part of the calculation where its fault lay, at the placements that showed it.
#include <gtest/gtest.h>

#include <memory>

#include "calc/earth/earth_pressure_data.h"
#include "support/random_task.h"
#include "support/random_task_run.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using test_support::circle_safety;
using test_support::Coordinates;
using test_support::Placement;
using RandomTasks = test_support::RandomTaskRun;

// The circle search of a stage read the load flag of the earth-pressure run before this run
// set it: after a task that stopped in its earth pressure (seed 102094 before the slope over
// clay was mended), stage 1 of 2094 found another circle.
TEST_F(RandomTasks, TheCircleSearchCountsTheLoadsOfItsOwnRun) {
  // What a run stopped in an earth-pressure case leaves: only the permanent loads count. The
  // circles up to stage 1 read the flag before anything of their run sets it.
  fresh_program();
  test_support::generate_random_task(2094);
  test_support::apply_run_scope({.circles = true, .last_stage = 1});
  const auto task = std::make_unique<task::TaskData>(task::capture_task_data());
  const test_support::RunOutcome first = run();
  calc::earth_pressure_work.load_flag = 2;
  task::install_task_data(*task);
  const test_support::RunOutcome again = run();
  EXPECT_EQ(again.status, first.status);
  EXPECT_TRUE(again.results == first.results)
      << "the results differ from byte " << test_support::first_difference(first.results, again.results);
}

// The failure body of method 9 reached past the terrain and took the exit point x = 0: the
// terrain's first point where the task lay at the origin, a point off the terrain elsewhere.
TEST_F(RandomTasks, AMethod9BodyBeyondTheTerrainFailsWhereverTheTaskLies) {
  check_fault(
      {.seed = 3011, .scope = {.block = true}, .placements = {Placement::right, Placement::up, Placement::back}});
}

// The stage 1 circles of the task moved twice counted variable area loads the first run had
// not (2.67, then 2.39): the run began with the load flag the run before had left.
TEST_F(RandomTasks, AStageCircleCountsItsVariableAreaLoadsWhereverTheTaskLies) {
  check_fault({.seed = 3046,
               .scope = {.circles = true, .last_stage = 1},
               .placements = {Placement::right, Placement::up, Placement::back},
               .worked = {{circle_safety(1), 2.6666f, 0.01f}}});
}

// The block check set the shared constant pi to its own value for the rest of its run, and
// the next run began with it: the second run's passive wedge was 48.4071 m long, not 48.4072.
TEST_F(RandomTasks, EachRunConvertsAnglesWithTheConstantOfTheTaskDefaults) {
  check_fault({.seed = 3101, .scope = {.block = true}, .other = 103101});
}

// A base of no effective width has a failure body of no size: the circle of no radius about
// A, which is the footing line's end point, meets the line there. Its float discriminant,
// cancelling A.x squared, was 0 where the task lay and -1.2e-4 moved to (3.25, 5.75): no exit
// point, and the run failed with 1026. The block check runs after the task's one-body search:
// alone, with no search setting up the sections before it, it does not reach that body.
TEST_F(RandomTasks, AFailureBodyOfNoSizeLeavesAtTheFootingLinesEndWhereverTheTaskLies) {
  check_fault({.seed = 1840054,
               .coordinates = Coordinates::on_grid,
               .scope = {.one_body = true, .block = true},
               .placements = {Placement::back}});
}

}  // namespace
