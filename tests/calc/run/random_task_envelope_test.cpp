// Fixtures of the random tasks' faults where the slip rays of the earth pressure follow the
// slip envelope and meet the ends of earlier lines.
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

// A trial wedge's slip line crossed the top and the bottom of a layer where the two meet on the
// ground, and the rounding of the two crossings decided whether the piece ended on the top or
// followed the bottom for some micrometres and was counted as a layer once more: the load on
// the ground entered the wedge of a few sub-steps six times over, moved elsewhere, and the final
// state's factor of safety of set 1 fell from 0.113 to 0.109 moved sideways.
TEST_F(RandomTasks, ASlipLineThroughTheEndOfALayerEndsOnItsTopWhereverTheTaskLies) {
  check_fault({.seed = 7197, .scope = {.one_body = true}, .placements = {Placement::right}});
}

// A slip line that met an upper one followed it to the ground where layer lines run along
// it, and crossed those layer tops a micrometre behind its point when the task lay higher:
// it skipped them and the ground with the share of the line load, and the factor of safety
// of stage 20 rose from 7.11 to 7.24.
TEST_F(RandomTasks, ASlipLineAlongTheEnvelopeMeetsLayersRunningAlongTheGroundWhereverTheTaskLies) {
  check_fault({.seed = 7454, .scope = {.one_body = true, .last_stage = 20}, .placements = {Placement::up}});
}

// Layer 4 thins out to 0.8 mm where a slip line along the envelope entered it, and the envelope
// ran on inside it, 1.9 mrad steeper than its top, to the end of an earlier slip line on the
// ground, where that top runs together with the line above. The crossing of the envelope with
// the top lay a tenth of a millimetre before that end where the task lay at first and behind it
// moved: moved, the slip line left the layer at once, each wedge below weighed 0.196 kN/m less,
// and the factor of safety of stage 8 was 29.9007 against 28.6060.
TEST_F(RandomTasks, AnEnvelopeEndingOnAThinLayersTopLeavesTheLayerThereWhereverTheTaskLies) {
  check_fault({.seed = 20270,
               .scope = {.one_body = true, .last_stage = 8},
               .placements = {Placement::right, Placement::up, Placement::back},
               .worked = {{test_support::polygonal_safety(1, 8), 28.6060f, 0.01f}}});
}

// The final state of set 1, a one-body trial whose back plane is 2.6 m high: the slip ray of a
// sub-step 0.12 m above its foot meets the top of layer 2, at 32.95 m, 72.5 micrometres before
// the end of the slip line of the sub-step above, and 80.1 moved up by 12.25 m, where the kink
// point and the sub-steps round to 3.8e-6 m instead of 1.9e-6 m. The ray's crossing with that
// line's next piece drawn back lay 0.46 mm before the piece where the task lay, within the half
// millimetre of the crossing test, and 0.51 mm moved: where the task lay the slip line ended at
// its own crossing and dropped its piece through the ground layer, the sub-step's wedge weighed
// 0.92 instead of 1.19 kN/m, less than its cohesion, and the body's earth force fell from 9.673
// to 9.494 kN/m. The factor of safety was 8.0912 where the task lay and 8.0735 moved.
TEST_F(RandomTasks, ASlipRayMeetingAnEarlierLinesEndOnALayerTopGoesOnToTheGroundWhereverTheTaskLies) {
  check_fault({.seed = 700027,
               .coordinates = Coordinates::on_grid,
               .scope = {.one_body = true},
               .placements = {Placement::up},
               .worked = {{test_support::polygonal_safety(1, 0), 8.07346f, 0.005f}}});
}

// Stage 10 of set 1, a trial from a kink point of row 17 with its wedges at 0.75 of the critical
// angle: with the variable loads the slip ray from segment 15 of the back meets the top of layer
// 4 at 44.5049934, beside the end of an earlier slip line on that top at 44.504982, and its
// crossing with the top rounds to 44.5049858 where the task lies, a float step (3.8e-6 m) from
// that end, and onto it moved up by 12.25 m. Where the task lay the piece ended at the crossing
// beside the end: the variable loads' share on the back was 934.99 instead of 843.08 kN/m, and
// the factor of safety 0.092670 instead of 0.097057 moved.
TEST_F(RandomTasks, ASlipRayMeetingAnEarlierLinesEndAFloatStepAsideGoesOnWhereverTheTaskLies) {
  check_fault({.seed = 700171,
               .coordinates = Coordinates::on_grid,
               .scope = {.one_body = true, .last_stage = 10},
               .placements = {Placement::up},
               .worked = {{test_support::polygonal_safety(1, 10), 0.0970612f, 2e-4f}}});
}

}  // namespace
