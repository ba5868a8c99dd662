// Fixtures of the random tasks' faults in the circular slip surfaces: end wedges, slices,
// ground cuts and the search.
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

// The final state alone: no construction stage is searched, and every load that acts in the
// final state acts for all stages (a code beyond the final state's stays inactive).
void final_state_only() {
  const int32 final_state_code = task::construction_stage_table.stage_count + 2;
  task::LineLoadTable& line = task::line_load_table;
  for (int32 i = 1; i <= line.load_count; ++i) {
    if (line.from_stage[i] <= final_state_code) line.from_stage[i] = 1;
  }
  task::AreaLoadTable& area = task::area_load_table;
  for (int32 i = 1; i <= area.load_count; ++i) {
    if (area.from_stage[i] <= final_state_code) area.from_stage[i] = 1;
  }
  task::construction_stage_table.stage_count = 0;
}

// A circle without a passive end wedge stored the wedge level of the last circle that had
// one, also of the task calculated before, with the final state's critical circle.
TEST_F(RandomTasks, ACircleWithoutAnEndWedgeKeepsNoLevelOfAnEarlierWedge) {
  check_fault({.seed = 5, .scope = {.circles = true}, .other = 100005});
}

// The cuts of a circle with a ground line were solved in coordinates of the task, where the
// squares of the quadratic cancel: moved sideways, the arc of the final state's critical
// circle began 4 mm elsewhere and its factor of safety fell from 0.40 to 0.32.
TEST_F(RandomTasks, ACircleCutsTheGroundAtTheSamePlaceWhereverTheTaskLies) {
  check_fault({.seed = 18, .scope = {.circles = true}, .placements = {Placement::right}});
}

// Layer lines that run together along the ground were crossed by the active end wedge's slip
// line or not by the rounding of the point where it met them: a wedge through the air, or
// none, and a circle of the stage 7 factor of safety of 1.18 gave 1.34 moved sideways. (1.3373
// until the nails of the other sections were counted per metre of wall with their own spacing.)
TEST_F(RandomTasks, AnEndWedgeCrossesLayersOfNoThicknessWhereverTheTaskLies) {
  check_fault({.seed = 3044,
               .scope = {.circles = true, .last_stage = 7},
               .placements = {Placement::right},
               .worked = {{circle_safety(7), 1.1839f, 0.01f}}});
}

// The same coinciding layer lines under the end wedge: the factor of safety of stage 1 was
// 1.38 where the task lay at first and 1.40 moved sideways.
TEST_F(RandomTasks, AnEndWedgeMeetsTheGroundWhereALayerRunsOut) {
  check_fault({.seed = 4025,
               .scope = {.circles = true, .last_stage = 1},
               .placements = {Placement::right},
               .worked = {{circle_safety(1), 1.4029f, 0.005f}}});
}

// Moved up, the factor of safety of stage 4 fell from 1.98 to 1.96: whether an end wedge's
// slip line met the next layer line at its current point was decided by the rounding.
TEST_F(RandomTasks, AnEndWedgeMeetsCoincidingLayerLinesMovedUp) {
  check_fault({.seed = 4056,
               .scope = {.circles = true, .last_stage = 4},
               .placements = {Placement::up},
               .worked = {{circle_safety(4), 1.9879f, 0.002f}}});
}

// The layer levels over the slices of a circle were read from each segment's ordinate at
// x = 0, whose rounding on a steep ground segment some 40 m out is 6e-5 m (slope 13, 6004) or
// 1e-3 m (slope 350, 2073): the thin slices of a circle that just cuts the ground (factor of
// safety 0.001) weighed up to 1e-3 more or less when moved, and the circle of stage 3 (6004)
// or stage 8 (2073) changed by 2e-4.
TEST_F(RandomTasks, ThinSlicesUnderSteepGroundWeighTheSameWhereverTheTaskLies) {
  check_fault({.seed = 6004,
               .scope = {.circles = true, .last_stage = 3},
               .placements = {Placement::right, Placement::up, Placement::back}});
  check_fault({.seed = 2073,
               .scope = {.circles = true, .last_stage = 8},
               .placements = {Placement::right, Placement::up, Placement::back}});
}

// The automatic circle search takes its lattice from the steepest of the chords over half the
// ground's width; their count, half the width less a step in steps of a fiftieth, is 24, but
// its truncated float quotient gave 23 where the task lay at first and 24 moved: the last
// chord, the steepest, turned the lattice, and the final state's circle moved from a factor of
// safety of 0.8452 to 0.8478. (0.8481 until the nails of the other sections were counted per
// metre of wall with their own spacing.)
TEST_F(RandomTasks, TheCircleSearchTakesTheSameChordsOfTheGroundWhereverTheTaskLies) {
  check_fault({.seed = 7304,
               .scope = {.circles = true},
               .placements = {Placement::right, Placement::up, Placement::back},
               .worked = {{circle_safety(0), 0.8454f, 0.001f}}});
}

// With safety definition 3 a variable action joins a circle's final evaluation when it raises
// the driving and the resisting moment, the first by more. A variable area load on ground
// without friction raised the resisting moment of a circle of stage 10 by 0.008 of 42,591
// kNm/m, less than the rounding of its float sum: where the task lay at first the sum came out
// two float steps higher and the load joined, moved it came out the same and the load, 662
// kNm/m more driving moment, stayed out (1.1741 against 1.1959, and the stage's circle 1.1866
// against 1.1892). A resisting moment within the rounding of its sum counts as risen.
TEST_F(RandomTasks, AVariableLoadOnGroundWithoutFrictionJoinsTheCircleWhereverTheTaskLies) {
  check_fault({.seed = 40251,
               .scope = {.circles = true, .last_stage = 10},
               .placements = {Placement::right, Placement::up, Placement::back},
               .worked = {{circle_safety(10), 1.18655f, 0.001f}}});
}

// A nail crossed a trial circle of a stage between two slices: each slice's edges are
// rounded from its own centre, and where the task lay the one slice ended a float step
// before the next began. The nail lay in no slice and lost its force, and that circle,
// 2.32 against 2.84 moved, became the stage's critical circle instead of one of 2.47.
TEST_F(RandomTasks, ANailCrossingBetweenTwoSlicesKeepsItsForceWhereverTheTaskLies) {
  check_fault({.seed = 140159,
               .scope = {.circles = true, .last_stage = 7},
               .placements = {Placement::right, Placement::up, Placement::back},
               .worked = {{circle_safety(7), 2.4656f, 0.01f}}});
}

// The final state's critical circle dips 0.7 mm under a flat layer boundary at 23.67 m, and
// one slice's base lay 3.1e-6 m below it. Moved up by 12.25 m, the base rounded as a float
// level to the boundary itself and took the strength of the layer above (20.5 instead of
// 30.5 degrees): the factor was 1.98758 against 1.99169.
TEST_F(RandomTasks, ASliceBaseJustBelowAFlatBoundaryKeepsItsLayerWhereverTheTaskLies) {
  check_fault({.seed = 190056,
               .scope = {.circles = true, .adjust = final_state_only},
               .placements = {Placement::up},
               .worked = {{circle_safety(0), 1.99169f, 0.001f}}});
}

// The automatic search walked its lattice of centres in sums of steps in the task's
// coordinates, rounded to the float step of the sum, which halves below x = 32. Where the
// task lay at first, centres just below 32 drifted from those of the moved task by float
// steps: in 430020 the search then met a circle whose slice base lies 1e-7 m above a layer
// boundary in the one layer or the other and walked on or stopped there (the circle of stage
// 8 at 0.654319 where the task lay and 0.652866 moved); in 620038 the critical centre ended
// a float step apart (the circle of stage 9 at 0.730199 and 0.730275). Both showed moved
// sideways. In 620038 a row 33 degrees below the horizontal meets the bases of the stage's
// critical circles at 92 to 104 degrees: it was counted while the angle between the row and
// the radius was the test, and is dropped since the row's own direction is (0.723176).
TEST_F(RandomTasks, TheAutomaticSearchWalksTheSameCentresWhereverTheTaskLies) {
  check_fault({.seed = 430020,
               .coordinates = Coordinates::on_grid,
               .scope = {.circles = true, .last_stage = 8},
               .placements = {Placement::right},
               .worked = {{circle_safety(8), 0.65432f, 5e-4f}}});
  check_fault({.seed = 620038,
               .coordinates = Coordinates::on_grid,
               .scope = {.circles = true, .last_stage = 9},
               .placements = {Placement::right},
               .worked = {{circle_safety(9), 0.723176f, 3e-5f}}});
}

// The same critical circle of stage 1 where the task lies and moved by (7.5, 12.25): its
// safety iteration meets |eta - eta'| < 0.001 in pass 53 or 54 as a rounding of 1e-7 falls,
// 0.556178 or 0.556088. Circles agree within the step of the pass before the stop. (0.5758
// since the nails of the other sections count per metre of wall with their own spacing.)
TEST_F(RandomTasks, ACircleStoppedAPassApartAgreesWithinThatPass) {
  check_fault({.seed = 620267,
               .coordinates = Coordinates::on_grid,
               .scope = {.circles = true, .last_stage = 1},
               .placements = {Placement::up},
               .worked = {{circle_safety(1), 0.575768f, 1e-4f}}});
}

}  // namespace
