// Fixtures of the random tasks' faults in the polygonal and two-body searches: kink points,
// row anchorage and the weights of the bodies' cells.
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
using test_support::Placement;
using RandomTasks = test_support::RandomTaskRun;

// A row ending on the plane through the kink point was anchored behind it by the rounding
// of the cut (some micrometres, or none when the task lay higher), and that trial with a
// safety of almost 0 governed the final state.
TEST_F(RandomTasks, ARowEndingOnTheSlipPlaneIsNotAnchoredBehindIt) {
  check_fault({.seed = 21,
               .scope = {.one_body = true},
               .placements = {Placement::right, Placement::up, Placement::back},
               .worked = {{test_support::polygonal_safety(1, 0), 0.02043f, 0.0005f}}});
}

// Rows 0.9 m apart got four or five kink points raised towards the row above by the rounding of
// their head levels: moved up, the final state's factor of safety of set 1 rose from 2.93 to 3.05.
// Counted as the half step they are, they get 3.05 wherever the task lies.
TEST_F(RandomTasks, KinkPointsTowardsTheRowAboveCountTheSameWhereverTheTaskLies) {
  check_fault({.seed = 3049,
               .scope = {.one_body = true},
               .placements = {Placement::up},
               .worked = {{test_support::polygonal_safety(1, 0), 3.0475f, 0.02f}}});
}

// The same count of raised kink points in the two-body search: moved up, the factor of safety
// of stage 7 of set 2 fell from 1.706 to 1.683, which it is now wherever the task lies.
TEST_F(RandomTasks, TwoBodyKinkPointsTowardsTheRowAboveCountTheSameWhereverTheTaskLies) {
  check_fault({.seed = 3037,
               .scope = {.two_bodies = true, .last_stage = 7},
               .placements = {Placement::up},
               .worked = {{test_support::polygonal_safety(2, 7), 1.68278f, 0.005f}}});
}

// Moved up, the final state's factor of safety of set 1 fell from 55.390 to 55.383: two cells
// of the body's weighed triangles had their centroids on a level layer line, and the rounding
// put them in the layer above or the one below as the task lay (the weight 167.367 or 167.347).
// On the line they belong to the layer below, and the factor is 55.383.
TEST_F(RandomTasks, ACellOnALayerLineWeighsInTheSameLayerWhereverTheTaskLies) {
  check_fault({.seed = 5053,
               .scope = {.one_body = true},
               .placements = {Placement::up},
               .worked = {{test_support::polygonal_safety(1, 0), 55.3832f, 0.002f}}});
}

// The divisions of the triangle under the plane A-B put the centroid of one cell on a layer
// boundary, and the rounding put it in the layer above where the task lay at first, below
// it moved up: the cohesion along A-B, and the factor of safety of the final state of set 2
// with it, changed from 1.0827 to 1.0832. In the layer below, as on the boundary, it is 1.0832.
TEST_F(RandomTasks, ACellCentredOnALayerBoundaryIsWeighedInTheSameLayerWhereverTheTaskLies) {
  check_fault({.seed = 7094,
               .scope = {.two_bodies = true},
               .placements = {Placement::up},
               .worked = {{test_support::polygonal_safety(2, 0), 1.08322f, 0.0002f}}});
}

// The governing trial of stage 8 was held by one row anchored 4 cm behind its slip line, its
// anchorage the difference of the row's end and the cut in coordinates of the task: moved
// right and up, their rounding changed it, and the factor of safety of 0.0022, by 1e-4.
TEST_F(RandomTasks, ARowAnchoredCentimetresBehindTheSlipLineHoldsTheSameWhereverTheTaskLies) {
  check_fault({.seed = 7270,
               .scope = {.one_body = true, .last_stage = 8},
               .placements = {Placement::right, Placement::up},
               .worked = {{test_support::polygonal_safety(1, 8), 0.0021876f, 0.00003f}}});
}

// The kink points raised towards the row above were added up step by step in the task's
// coordinates, each step rounded again: where the task lay at first, the third point of five,
// 0.54 m above the foot, lay a float step (2e-6 m) lower than its level, and the factor of
// safety of stage 17 of set 2 was 10.4114 and 10.4098 moved up. Each point rounded once gave
// 10.4108 then and gives 10.4069 now, 10.4065 moved up; what is left (3.8e-5 of it) is the moved
// task's own rounding of its levels some 44 m up, which the required force, 5.1 kN of the two
// bodies' 250 kN, magnifies forty times.
TEST_F(RandomTasks, RaisedKinkPointsOfTheTwoBodySearchLieOnTheirLevelsWhereverTheTaskLies) {
  check_fault({.seed = 20001,
               .scope = {.two_bodies = true, .last_stage = 17},
               .placements = {Placement::up},
               .worked = {{test_support::polygonal_safety(2, 17), 10.40689f, 0.0003f}}});
}

// The lower triangle of a stage's sliding body, 16.9 m2 between the foot, the kink point and
// the wall head, was weighed by its 2500 cells with their areas added up in float: the sum
// came out 1.2e-4 m2 too large where the task lay at first and as much too small moved up,
// where the foot's float step moves the area by a tenth of that. The body weighed 617.3259 or
// 617.3206 kN/m, and the required force of 39.46 kN, a remainder of the body's forces, changed
// with it: the factor of safety of stage 13 of set 1 was 4.63633 at first and 4.63682 moved.
TEST_F(RandomTasks, ATriangleOfTheBodyWeighsTheSameWhereverTheTaskLies) {
  check_fault({.seed = 140199, .scope = {.one_body = true, .last_stage = 13}, .placements = {Placement::up}});
}

// A cell of the second body of a trial of stage 13 has its centroid 0.0992 mm above a level
// layer line, within the tie of a tenth of a millimetre: on the line, in the layer below. Its
// three ordinates were summed in float, which rounds to the step of the sum: moved up by 12.25
// m the sum of 144 m rounded 7.6e-6 m up, the centroid came out 0.1030 mm above the line and
// weighed in the layer above, the body weighed 42.3323 instead of 42.3300 kN/m, and the factor
// of safety of stage 13 of set 2 was 2.394033 where the task lay and 2.393777 moved.
TEST_F(RandomTasks, ACellJustWithinTheTieOfALineWeighsInTheSameLayerWhereverTheTaskLies) {
  check_fault({.seed = 400077,
               .coordinates = Coordinates::on_grid,
               .scope = {.two_bodies = true, .last_stage = 13},
               .placements = {Placement::up},
               .worked = {{test_support::polygonal_safety(2, 13), 2.394034f, 0.0001f}}});
}

// A cell of the second body of the governing trial of stage 6 lies beside a ground segment
// rising at 3.83, its centroid a tenth of a millimetre above it. Its three abscissae were summed
// in float, which rounds to the step of the sum: 7.6e-6 m for 119.95 m where the task lay, 1.5e-5
// m for 142.45 m moved by 7.5 m. The centroid came out 3.8e-6 m further right and the ground
// there 1.5e-5 m higher, the centroid 0.1068 mm above the ground or 0.0915 mm, within the tie:
// in the air or in the soil. The second body weighed 827.133 or 827.194 kN/m, and the factor of
// safety of stage 6 of set 2 was 0.971467 where the task lay and 0.971370 moved.
TEST_F(RandomTasks, ACellBesideASteepGroundSegmentWeighsTheSameWhereverTheTaskLies) {
  check_fault({.seed = 700031,
               .coordinates = Coordinates::on_grid,
               .scope = {.two_bodies = true, .last_stage = 6},
               .placements = {Placement::right},
               .worked = {{test_support::polygonal_safety(2, 6), 0.971467f, 0.00004f}}});
}

// Stage 21 of set 2, the two-body method: the governing trial's front body has its foot at
// y = 30.5, and the triangle from there to the kink point and the wall head has a mesh cell
// whose centroid lies 0.1 mm above the layer boundary at 31.2, on the tie. The mesh points were
// summed in float and rounded to the step of their level, 1.9e-6 m below y = 32 and 3.8e-6 m
// above: the cell of 1.14e-3 m2 fell in the lower layer (16.5 kN/m3) where the task lay and in
// the upper one (20 kN/m3) moved up. The front body weighed 74.0198 or 74.0238 kN/m, and the
// factor of safety was 0.795140 where the task lay and 0.795053 moved.
TEST_F(RandomTasks, AMeshCellOnALayerBoundaryWeighsTheSameWhereverTheTaskLies) {
  check_fault({.seed = 940081,
               .coordinates = Coordinates::on_grid,
               .scope = {.two_bodies = true, .last_stage = 21},
               .placements = {Placement::up},
               .worked = {{test_support::polygonal_safety(2, 21), 0.795144f, 0.00004f}}});
}

}  // namespace
