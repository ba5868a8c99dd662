// Fixtures of the random tasks' faults in the run itself and the block check: what one run
// leaves the next, the section the block check and the circles work on without a polygonal
// method, and the failure bodies.
// Each runs the part of the calculation where its fault lay, at the placements that showed it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/slip/slip_results_data.h"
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
// point, and the run failed with 1026. The block check runs after the task's one-body search.
TEST_F(RandomTasks, AFailureBodyOfNoSizeLeavesAtTheFootingLinesEndWhereverTheTaskLies) {
  check_fault({.seed = 1840054,
               .coordinates = Coordinates::on_grid,
               .scope = {.one_body = true, .block = true},
               .placements = {Placement::back}});
}

// A record a run leaves, appended as bytes.
template <typename Record>
void append_bytes(std::vector<unsigned char>& out, const Record& r) {
  static_assert(std::is_trivially_copyable_v<Record>);
  const auto* p = reinterpret_cast<const unsigned char*>(&r);
  out.insert(out.end(), p, p + sizeof(Record));
}

// What the block check keeps and the final state's critical circle, as bytes.
std::vector<unsigned char> block_and_final_circle() {
  std::vector<unsigned char> bytes;
  append_bytes(bytes, calc::block_check_results);
  append_bytes(bytes, calc::block_base_resultants);
  append_bytes(bytes, calc::block_base_points);
  append_bytes(bytes, calc::block_back_point);
  append_bytes(bytes, calc::circle_stage_results.stages[0]);
  return bytes;
}

// With both polygonal methods off the section loop set up no wall section: the final state's
// ground, the circles of a task without stages and the block check took section 1 as the
// input check had left it, not the last section. In the recalculated task 130149 (five
// sections) the block check alone put the base's permanent resultant at x 29.359 with
// V = 894 kN/m, not at 29.622 with 945 kN/m as after the one-body method, and the final
// state's circle had 0.8394, not 0.8496. Neither depends on whether a method ran before them.
// (The loads on the terraces above the block's back, whose spreading lines pass above the top of
// the back, act on it from the top down: 29.512 and 945.24 kN/m, where they acted on no wedge.)
TEST_F(RandomTasks, TheBlockAndTheFinalCircleNeedNoPolygonalMethodBeforeThem) {
  fresh_program();
  test_support::generate_random_task(130149);
  task::slip_surface_options.method_two_bodies = task::toggle_off;
  task::option_switches[task::switch_earth_pressure_and_forces] = task::toggle_off;
  const auto entered = std::make_unique<task::TaskData>(task::capture_task_data());
  for (const int32 circles : {task::toggle_off, task::toggle_on}) {
    SCOPED_TRACE(circles == task::toggle_on ? "with the circles" : "without the circles");
    task::install_task_data(*entered);
    task::slip_surface_options.method_circles = circles;
    task::slip_surface_options.method_one_body = task::toggle_on;
    const test_support::RunOutcome after_method = run();
    const std::vector<unsigned char> expected = block_and_final_circle();
    const calc::BaseForce resultant = calc::block_base_resultants.permanent_resultant;
    EXPECT_NEAR(resultant.x, 29.512f, 0.001f);
    EXPECT_NEAR(resultant.v, 945.24f, 0.1f);
    if (circles == task::toggle_on) {
      EXPECT_NEAR(after_method.safeties[circle_safety(0)], 0.8496f, 0.0001f);
    }

    task::install_task_data(*entered);
    task::slip_surface_options.method_circles = circles;
    task::slip_surface_options.method_one_body = task::toggle_off;
    const test_support::RunOutcome alone = run();
    EXPECT_EQ(alone.status, after_method.status) << "messages" << alone.numbers;
    const std::vector<unsigned char> results = block_and_final_circle();
    const auto differing = std::mismatch(expected.begin(), expected.end(), results.begin(), results.end());
    EXPECT_TRUE(results == expected) << "the results differ from byte " << (differing.first - expected.begin())
                                     << ": x " << calc::block_base_resultants.permanent_resultant.x << ", V "
                                     << calc::block_base_resultants.permanent_resultant.v << ", circle "
                                     << alone.safeties[circle_safety(0)];
  }
}

}  // namespace
