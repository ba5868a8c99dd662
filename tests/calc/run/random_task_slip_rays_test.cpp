// Fixtures of the random tasks' faults in the slip rays of the trial wedges' earth pressure:
// rays meeting the ground, the envelope and layer lines.
// Each runs the part of the calculation where its fault lay, at the placements that showed it.
#include <gtest/gtest.h>

#include <memory>

#include "calc/earth/earth_pressure_data.h"
#include "support/random_task.h"
#include "support/random_task_run.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using test_support::Coordinates;
using RandomTasks = test_support::RandomTaskRun;

// A trial wedge's slip ray that met the slip envelope where the envelope reaches the ground
// followed the envelope or ended on the ground by some micrometres of rounding, so the earth
// force on the body's back, and the final state's factor, changed by 0.2 % when moved.
TEST_F(RandomTasks, ASlipRayMeetingTheEnvelopeOnTheGroundEndsThereWhereverTheTaskLies) { check_task(24, 100024, Coordinates::as_drawn, true); }

// A slip ray of the earth pressure on a body's back that started on the top line of its layer,
// running almost along it, met the line at its start only where the rounding put the computed
// crossing within a millimetre of it; else it went on through the layers running together at
// the ground with a strip width divided by almost zero: moved sideways, the final state's
// factor of safety of set 1 fell from 0.559 to 0.520.
TEST_F(RandomTasks, ASlipRayStartingOnItsLayersTopLineLeavesThereWhereverTheTaskLies) { check_task(6086, 106086, Coordinates::as_drawn, true); }

// A slip ray of the earth pressure on a body's back, following the slip envelope to where a
// layer line meets the ground, crossed the layer line some micrometres before the ground where
// the task lay moved, and went on along it with a piece of no length and a negative load:
// the final state's factor of safety of set 1 was 0.398 at first and 0.400 moved.
TEST_F(RandomTasks, ASlipRayReachingTheGroundWhereALayerLineMeetsItEndsThere) { check_task(5013, 105013, Coordinates::as_drawn, true); }

// Slip lines that followed the envelope met the ground at a shallow angle where an earlier one
// had ended; the rounding of that end put each next end tenths of a millimetre along, and the
// wedge's end drifted: the stage 7 factor of safety of 0.0317 moved by 0.02 % with the task.
TEST_F(RandomTasks, SlipLinesFollowingTheEnvelopeEndOnTheGroundWhereTheEarlierOneEnded) { check_task(3166, 103166, Coordinates::as_drawn, true); }

// A slip line of the earth pressure on the body's back ended at the edge of a bench, where the
// ground turns up steeply, some micrometres before it where the task lay at first and beyond it
// moved: the lines below it took the bench's slope, reached no further and the body needed no
// row force (999.99 in stage 18 of set 1), or the steep slope and a factor of safety of 75.7.
// The factor is checked to 0.5 %: the last sub-step of the back plane, whose slip line runs far
// up the slope, is 0.0938 m high within 2e-5 m of rounding of its levels about 43 m above the
// origin, which moves the earth force by 2e-4 and the small required force by 0.2 %.
TEST_F(RandomTasks, ASlipLineEndingAtABenchEdgeTakesTheSlopeBeyondItWhereverTheTaskLies) {
  constexpr std::size_t stage_18 = 18;
  fresh_program();
  test_support::generate_random_task(7202);
  const auto task = std::make_unique<task::TaskData>(task::capture_task_data());
  const real first = run().safeties[stage_18];
  EXPECT_NEAR(first, 75.6f, 0.5f);
  task::install_task_data(*task);
  for (const auto p : {test_support::Placement::right, test_support::Placement::up, test_support::Placement::back}) {
    const auto [dx, dy] = test_support::placement_offset(p);
    test_support::move_task(dx, dy);
    const auto moved_task = std::make_unique<task::TaskData>(task::capture_task_data());
    const real moved = run().safeties[stage_18];
    task::install_task_data(*moved_task);
    EXPECT_NEAR(moved, first, 0.005f * first) << "moved by " << dx << ", " << dy;
  }
}

}  // namespace
