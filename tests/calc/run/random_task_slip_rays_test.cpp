// Fixtures of the random tasks' faults in the slip rays of the trial wedges' earth pressure:
// rays meeting the ground, the envelope and layer lines.
// Each runs the part of the calculation where its fault lay, at the placements that showed it.
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/run/run_steps.h"
#include "support/random_task_run.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using test_support::Placement;
using test_support::polygonal_safety;
using RandomTasks = test_support::RandomTaskRun;

// The rows that no stage up to `last` installs, dropped from the foot of the wall: the stages'
// searches walk none of them, and the final state's, which a scope ending at a construction
// stage does not compare, then walks no more rows than the last stage. A row is active in a
// stage by its count among the rows of its kind from the head down, so only the last rows of
// the last section go (it keeps one) and every other row keeps its count.
void drop_rows_after_stage(int32 last) {
  task::WallSectionTable& table = task::wall_section_table;
  const task::ConstructionStageTable& stages = task::construction_stage_table;
  int32 nails = 0, anchors = 0;
  for (int32 k = 1; k <= last; ++k) {
    nails = std::max(nails, stages.stage_nail_rows[k]);
    anchors = std::max(anchors, stages.stage_anchor_rows[k]);
  }
  int32 nail_count = 0, anchor_count = 0;
  for (int32 s = 1; s <= table.section_count; ++s) {
    for (int32 r = 1; r <= table.nail_row_count[s]; ++r) {
      const real body = table.nail_tables[s][r][task::col_body_length];
      if (body == 0.0f) ++nail_count;
      if (body > 0.0f) ++anchor_count;
    }
  }
  const int32 s = table.section_count;
  while (table.nail_row_count[s] > 1) {
    const real body = table.nail_tables[s][table.nail_row_count[s]][task::col_body_length];
    if (body == 0.0f && nail_count <= nails) break;
    if (body > 0.0f && anchor_count <= anchors) break;
    if (body == 0.0f) --nail_count;
    if (body > 0.0f) --anchor_count;
    --table.nail_row_count[s];
  }
  calc::rebuild_all_nail_rows();
  task::get_wall_section_data(table.current_section);
}

// A trial wedge's slip ray that met the slip envelope where the envelope reaches the ground
// followed the envelope or ended on the ground by some micrometres of rounding, so the earth
// force on the body's back, and the final state's factor, changed by 0.2 % when moved.
TEST_F(RandomTasks, ASlipRayMeetingTheEnvelopeOnTheGroundEndsThereWhereverTheTaskLies) {
  check_fault(
      {.seed = 24, .scope = {.one_body = true}, .placements = {Placement::right, Placement::up, Placement::back}});
}

// A slip ray of the earth pressure on a body's back that started on the top line of its layer,
// running almost along it, met the line at its start only where the rounding put the computed
// crossing within a millimetre of it; else it went on through the layers running together at
// the ground with a strip width divided by almost zero: moved sideways, the final state's
// factor of safety of set 1 fell from 0.559 to 0.520. Leaving its layer there, wherever the
// task lies, the ray gives 4.194.
TEST_F(RandomTasks, ASlipRayStartingOnItsLayersTopLineLeavesThereWhereverTheTaskLies) {
  check_fault({.seed = 6086,
               .scope = {.one_body = true},
               .placements = {Placement::right},
               .worked = {{polygonal_safety(1, 0), 4.1937f, 0.001f}}});
}

// A slip ray of the earth pressure on a body's back, following the slip envelope to where a
// layer line meets the ground, crossed the layer line some micrometres before the ground where
// the task lay moved, and went on along it with a piece of no length and a negative load:
// the final state's factor of safety of set 1 was 0.398 at first and 0.400 moved, 0.40021 at
// each of the three placements alike (stage 7, whose lengths the final state starts from,
// 0.29258 and 0.29284), so the task is moved sideways only.
TEST_F(RandomTasks, ASlipRayReachingTheGroundWhereALayerLineMeetsItEndsThere) {
  check_fault({.seed = 5013,
               .scope = {.one_body = true},
               .placements = {Placement::right},
               .worked = {{polygonal_safety(1, 0), 0.3979f, 0.0005f}}});
}

// Slip lines that followed the envelope met the ground at a shallow angle where an earlier one
// had ended; the rounding of that end put each next end tenths of a millimetre along, and the
// wedge's end drifted: the stage 7 factor of safety of 0.0317 moved by 0.02 % with the task
// (0.0316507 where it lay, 0.0316567 moved). The moved comparison holds a factor below 0.1 to
// 1e-5, more than that drift, so the factor where the task lies is checked to 2e-6.
TEST_F(RandomTasks, SlipLinesFollowingTheEnvelopeEndOnTheGroundWhereTheEarlierOneEnded) {
  check_fault({.seed = 3166,
               .scope = {.one_body = true, .last_stage = 7, .adjust = [] { drop_rows_after_stage(7); }},
               .placements = {Placement::right, Placement::up, Placement::back},
               .worked = {{polygonal_safety(1, 7), 0.0316542f, 2e-6f}}});
}

// A slip line of the earth pressure on the body's back ended at the edge of a bench, where the
// ground turns up steeply, some micrometres before it where the task lay at first and beyond it
// moved: the lines below it took the bench's slope, reached no further and the body needed no
// row force (999.99 in stage 18 of set 1), or the steep slope and a factor of safety of 75.6.
// The loads on the ground beyond the bench, whose spreading lines pass above the top of the
// back, now act on it from the top down, where they acted on no wedge: 0.05237.
TEST_F(RandomTasks, ASlipLineEndingAtABenchEdgeTakesTheSlopeBeyondItWhereverTheTaskLies) {
  check_fault({.seed = 7202,
               .scope = {.one_body = true, .last_stage = 18, .adjust = [] { drop_rows_after_stage(18); }},
               .placements = {Placement::right, Placement::up, Placement::back},
               .worked = {{polygonal_safety(1, 18), 0.05237f, 0.0005f}}});
}

}  // namespace
