// Fixtures of the random tasks' faults where layer lines, loads and passive slip lines cross
// the wall back, the ground and each other.
// Each runs the part of the calculation where its fault lay, at the placements that showed it.
#include <gtest/gtest.h>

#include "support/random_task.h"
#include "support/random_task_run.h"

namespace {

using test_support::circle_safety;
using test_support::Coordinates;
using test_support::Placement;
using test_support::polygonal_safety;
using RandomTasks = test_support::RandomTaskRun;

// A boundary rising over a clay layer was limited to a slope just below the friction angle,
// which fell below level and was refused as one falling too steeply (3503) where it applied.
// The block's and the facing's earth pressure, which both trace the slip lines below the
// boundary; the block refused it where the task lay, at (3.25, 5.75) neither did.
TEST_F(RandomTasks, ABoundaryRisingOverClayIsNotTakenAsFallingSteeply) {
  check_fault({.seed = 2027, .scope = {.block = true, .facing = true}, .placements = {Placement::back}, .status = 0});
}

// A layer boundary running up the wall face met the back at its top point at a shallow angle;
// its crossing came out up to a millimetre down the back, and the ground was found to cross twice.
// The facing's earth pressure, the one on the wall's own back.
TEST_F(RandomTasks, ALayerMeetingTheBackAtItsTopAtAShallowAngleCrossesItOnce) {
  check_fault({.seed = 4043,
               .scope = {.facing = true},
               .placements = {Placement::right, Placement::up, Placement::back},
               .status = 0});
}

// The same shallow crossing at a top point of the back, but the rounding put the boundary's
// crossing off the vertex only where the task lay moved sideways, which then raised 3500.
// The facing's earth pressure, the one on the wall's own back.
TEST_F(RandomTasks, AShallowCrossingAtTheTopOfTheBackCountsOnceWhereverTheTaskLies) {
  check_fault({.seed = 4055, .scope = {.facing = true}, .placements = {Placement::right}, .status = 0});
}

// A level layer line that the ground crosses took its crossing on the sloping ground, some
// 5e-5 m off its level; over clay the short falling piece at the vertex raised 3503 where the
// task lay at first (2044) or only moved sideways (5018). Both in the facing's earth pressure.
TEST_F(RandomTasks, ALevelBoundaryCrossedByTheGroundStaysLevelOverClay) {
  check_fault({.seed = 2044, .scope = {.facing = true}, .placements = {Placement::right}, .status = 0});
  check_fault({.seed = 5018, .scope = {.facing = true}, .placements = {Placement::right}, .status = 0});
}

// The slip line of a circle's passive end wedge ran along a flat layer bottom and took the
// point beside the layer's left end: lying on that bottom within rounding, it counted as
// below it where the task lay higher, and the line walked along the bottom instead of
// rising on through the layer above, so the wedge stopped short of the ground and the
// stage's critical circle changed (safety 1.76 or 1.48 by where the task lay): that of
// stage 6, 1.7565 where the task lies and 1.4764 where it lay higher.
TEST_F(RandomTasks, APassiveSlipLineOnALayerBottomStaysInItsLayerWhereverTheTaskLies) {
  check_fault({.seed = 110207,
               .scope = {.circles = true, .last_stage = 6},
               .placements = {Placement::up, Placement::back},
               .worked = {{circle_safety(6), 1.756517f, 0.001f}}});
}

// An area load's spread line meets the wall back, leaning 5 degrees, 11.8 mm above its foot,
// and the load point there split off a last piece whose inclination came from its rounded
// ends: the load point's float step over 12 mm turned the piece by 3e-4 rad as the task was
// moved, the wedge from the foot ended two to three tenths of a millimetre elsewhere on the
// ground, and the load's intensity in the wedge, scaled by that end, changed with it. The
// factor of safety of stage 19 of set 1 was 1.14095 where the task lay and 1.14125 moved.
TEST_F(RandomTasks, AWallBackSplitForALoadKeepsItsInclinationWhereverTheTaskLies) {
  check_fault({.seed = 180094,
               .scope = {.one_body = true, .last_stage = 19},
               .placements = {Placement::right, Placement::up, Placement::back}});
}

// The ground and the bottoms of layers 1 and 2 run up a battered face to the top of the wall
// back and meet the back there at 0.1 degrees. Cut with its rounded slope, the bottom of
// layer 2 crossed the back 3.8e-6 m above the top: a float step above it where the task lay
// at first, the top itself moved up by 12.25 m. From the point a float step off, the bottom of
// layer 1 crossed the back 0.16 mm down and the ground 1.2 mm down, which counted as the
// ground crossing the back a second time (3500), and the run stopped where moved it ran.
// The facing's earth pressure, the one on the wall's own back.
TEST_F(RandomTasks, BoundariesThroughTheTopOfTheWallBackCrossItThereWhereverTheTaskLies) {
  check_fault({.seed = 300016,
               .coordinates = Coordinates::on_grid,
               .scope = {.facing = true},
               .placements = {Placement::up},
               .status = 0});
}

// The passive end wedge of a stage circle: its slip line runs along the bottom of layer 2 to
// where layers 1 and 2 pinch out against the rising ground, and meets the ground and both
// bottoms at one point, its crossings with the line above and the line below a float step
// apart. Where the task lay at first it took the bottom, stopped short of the ground and
// resisted nothing; moved, it took the top onto the ground: the circle of stage 8 was 1.3720
// where the task lay and 1.4303 moved.
TEST_F(RandomTasks, APassiveSlipLineThroughAPinchOutReachesTheGroundWhereverTheTaskLies) {
  check_fault({.seed = 540059,
               .coordinates = Coordinates::on_grid,
               .scope = {.circles = true, .last_stage = 8},
               .placements = {Placement::right, Placement::up, Placement::back},
               .worked = {{circle_safety(8), 1.430335f, 0.001f}}});
}

// Stage 7 of set 1: the spreading lines of two area loads pass under the foot of the governing
// trial's back and are traced on through the layers that run together along the excavation at
// 30.2 m and up its slope from (25, 30.2), crossing them beside that point and rising from it
// to the back 16 m on. Each crossing was rounded to a float in the task's coordinates, to
// 1.9e-6 m below 32 and 3.8e-6 m above: moved by (7.5, 12.25) the one load's point on the back
// came out a float step higher, 7.6e-6 m from the other's instead of 3.8e-6. The piece between
// them takes no sub-step, the sub-steps above shrank with their segment, and the horizontal
// earth force with the variable loads fell from 98.02547 to 98.02533 kN/m. The required force,
// 1.11 kN left of terms of some 100 kN, changed by 3.1e-4 of itself: the factor of safety was
// 15.032218 where the task lay and 15.036884 moved.
TEST_F(RandomTasks, ALoadSpreadThroughSeveralLayersReachesTheBackAtOnePointWhereverTheTaskLies) {
  check_fault({.seed = 1530041,
               .coordinates = Coordinates::on_grid,
               .scope = {.one_body = true, .last_stage = 7},
               .placements = {Placement::up},
               .worked = {{polygonal_safety(1, 7), 15.032218f, 0.001f}}});
}

}  // namespace
