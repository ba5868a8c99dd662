// Fixtures of the random tasks' faults in the soil bodies and forces of the earth pressure:
// weights, centroids, variable shares, the back's segments.
// Each runs the part of the calculation where its fault lay, at the placements that showed it.
#include <gtest/gtest.h>

#include <memory>

#include "calc/earth/earth_pressure_data.h"
#include "calc/run/run_steps.h"
#include "support/random_task.h"
#include "support/random_task_run.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using test_support::Coordinates;
using test_support::Placement;
using RandomTasks = test_support::RandomTaskRun;

// The sub-step points of the trial wedges were walked down the back in float: the rounding of
// each step alike drifted them from their depths below the top, and the earth force on the
// body, of which the required force of 12 kN is a small remainder, moved by 4e-5 with the task:
// the factor of safety of stage 9 was 30.776 where the task lay at first and 30.788 moved up.
// Set 1 up to stage 9, where the task lies and moved up.
TEST_F(RandomTasks, TheEarthForceOnTheBodyIsTheSameWhereverTheTaskLies) {
  check_fault({.seed = 1008,
               .scope = {.one_body = true, .last_stage = 9},
               .placements = {Placement::up},
               .worked = {{test_support::polygonal_safety(1, 9), 30.776f, 0.001f}}});
}

// Moved up, the factor of safety of stage 2 of set 1 rose from 2.4545 to 2.4548: the sub-steps
// of the earth pressure on the body's inclined back were summed up in single precision and
// drifted up to 1e-4 m off the back, to the one side or the other as the task lay.
// Set 1 up to stage 2, where the task lies and moved up.
TEST_F(RandomTasks, TheEarthPressureOnAnInclinedBackStepsAlongItWhereverTheTaskLies) {
  check_fault({.seed = 6074,
               .scope = {.one_body = true, .last_stage = 2},
               .placements = {Placement::up},
               .worked = {{test_support::polygonal_safety(1, 2), 2.4545f, 0.0001f}}});
}

// The earth pressure on a sliding body with and without the variable loads acted along lines
// of almost one slope, and the share of the variable loads was placed where they crossed at
// the mean height: hundreds of kilometres before or behind the base, a different way wherever
// the task lay. Moved, one back plane's resultant fell on the base and its inclination stopped
// the run (1036); where the task lay at first it fell behind the third of the base (9986).
TEST_F(RandomTasks, TheVariableShareOfAlmostParallelEarthPressuresLiesOnTheSameLineWhereverTheTaskLies) {
  check_fault(
      {.seed = 11145, .scope = {.block = true}, .placements = {Placement::right, Placement::up, Placement::back}});
}

// The soil behind the wall was weighed cell by cell with its moment about the task's origin
// summed in float: its centroid lost 0.9 mm a different way wherever the task lay, and the
// permanent resultant, 0.2 mm inside the base's wall-side corner, fell beside the base where
// the task lay at first (9985, the case not evaluated) and on it moved, where the bearing
// check stopped on the inclination of the resultant (1045).
// The block check alone, where the task lies and at every placement.
TEST_F(RandomTasks, TheSoilBehindTheWallHasTheSameCentroidWhereverTheTaskLies) {
  check_fault(
      {.seed = 60028, .scope = {.block = true}, .placements = {Placement::right, Placement::up, Placement::back}});
}

// The back plane of the body met a layer line 1 cm above its kink point, and the last segment
// of the wall back, 1 cm less or more a float step as the task lay, was skipped as shorter than
// 1 cm where the task lay at first and walked moved up: the wedge from the kink point, whose
// slip line ends the envelope and spreads the area loads, was left out or not, and the final
// state's factor of safety of set 1 was 7.991 at first and 9.501 moved (now 9.501 both).
TEST_F(RandomTasks, ALastBackSegmentOfOneCentimetreCountsWhereverTheTaskLies) {
  check_fault({.seed = 50192,
               .scope = {.one_body = true},
               .placements = {Placement::up},
               .worked = {{test_support::polygonal_safety(1, 0), 9.501f, 0.005f}}});
}

// The bottom row of the first wall section dropped from the section, its working copy and the
// list of all rows, as the task would hold it entered without that row.
void drop_bottom_row_of_first_section() {
  --task::wall_section_table.nail_row_count[1];
  task::get_wall_section_data(1);
  calc::rebuild_all_nail_rows();
}

// Under the back plane of a trial of stage 15 two slip lines ran a float step (3.8e-6 m)
// apart over 0.17 m and closed a bow-tie of a soil body; its area and moments, summed in
// float in the task's coordinates, left 4.7e-10 m2 and put its centroid 39 m before it,
// outside the groundwater line: where the task lay at first the run stopped in that stage
// (3506) and had no factor of safety, moved it had 1.0012 (now 0.9977 wherever it lies).
// Summed in double from a corner of the body, the halves cancel.
// Set 1 up to stage 15, where the task lies and moved sideways. The stages before it stay,
// as stage 15 starts from the row lengths they leave; the bottom row, which no stage up to 15
// has, is dropped, so the final state, which is not compared, needs fewer length passes.
TEST_F(RandomTasks, AThinSoilBodyAlongASlipLineIsWeighedOnItselfWhereverTheTaskLies) {
  check_fault({.seed = 20212,
               .scope = {.one_body = true, .last_stage = 15, .adjust = drop_bottom_row_of_first_section},
               .placements = {Placement::right}});
}

// On a vertical back plane of the block check, with horizontal earth forces, the runs with and
// without the variable loads differed by one float step of the 1,122 kN/m where the task lay
// at first and by three moved: the share's vertical part, 1e-9 kN, divided its moment and put
// it 18,000 km behind the base, where the base check drew it down to the base level and gave
// its 0.4 N a moment of 2,200 kNm/m. The permanent resultant, 2.3 m in front of the base
// (9985, the case not evaluated), moved onto it, and the bearing check stopped on its
// inclination (1045). A component of the share within the rounding of the two runs is 0.
// The block check alone, which gives the whole task's block results, where the task lies and
// at every placement.
TEST_F(RandomTasks, AVariableShareThatIsRoundingOfTheEarthForceIsNoneWhereverTheTaskLies) {
  check_fault(
      {.seed = 130149, .scope = {.block = true}, .placements = {Placement::right, Placement::up, Placement::back}});
}

}  // namespace
