// The automatic search for the critical circle against the centre grid, its stop on ground
// without a rising chord, and the critical circle: the scaling of the row forces to a safety
// of 1 and the stage result with its row forces.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/calc.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/facing/facing_results_data.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "calc/slip/slip_results_data.h"
#include "core/program_state.h"
#include "support/slope_task.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using slip_test::evaluate_circle;
using slip_test::set_slope_task;

// ACADS 1(a): a 2:1 slope 10 m high over one layer.
void set_acads() { set_slope_task({{20, 25}, {30, 25}, {50, 35}, {70, 35}}, 1, 20.0f, {20.0f, 3.0f, 19.6f}); }

// One nail row in the slope, crossing the critical circle of ACADS 1(a).
void add_nail(float per_metre) { slip_test::add_row(40.0f, 30.0f, 20.0f, 0.0f, per_metre, 0.0f); }

// The automatic search with centre steps of 2 m for the given stage.
void search_automatically(int stage) {
  task::option_switches[task::switch_circle_centres] = 2;
  task::circle_search_input.centre_step = 2.0f;
  calc::set_circle_parameters(stage);
  calc::search_circles_automatic(0, stage);
}

TEST(AutomaticCircleSearch, AgreesWithTheCentreGridOnAHomogeneousSlope) {
  test_support::fresh_state();
  set_acads();
  // The grid: 9 x 9 centres 2 m apart in x and 2.25 m in y.
  task::CircleSearchInput& g = task::circle_search_input;
  g.grid_x[1] = 24.0f;
  g.grid_y[1] = 44.0f;
  g.grid_x[3] = 40.0f;
  g.grid_y[3] = 62.0f;
  g.grid_divisions_h = g.grid_divisions_v = 7;
  calc::set_circle_parameters(0);
  calc::search_circles_centre_grid(0, 0);
  const calc::MinimumCircle grid = calc::slip_circle_data.minimum_circle;
  ASSERT_EQ(grid.found, 1);

  test_support::fresh_state();
  set_acads();
  search_automatically(0);
  ASSERT_EQ(core::program_state.run_status, 0);
  const calc::MinimumCircle automatic = calc::slip_circle_data.minimum_circle;
  ASSERT_EQ(automatic.found, 1);
  EXPECT_NEAR(automatic.safety, grid.safety, 0.02f * grid.safety);
  EXPECT_NEAR(automatic.centre_x, grid.centre_x, 2.0f * 2.0f);
  EXPECT_NEAR(automatic.centre_y, grid.centre_y, 2.0f * 2.25f);
  // Every centre is tried once: no two entries of the visited list coincide.
  const calc::SlipCircleData& d = calc::slip_circle_data;
  for (int i = 1; i <= d.visited_count; ++i) {
    for (int j = i + 1; j <= d.visited_count; ++j) {
      EXPECT_FALSE(std::fabs(d.visited_centre_x[i] - d.visited_centre_x[j]) <= 0.001f &&
                   std::fabs(d.visited_centre_y[i] - d.visited_centre_y[j]) <= 0.001f);
    }
  }
}

TEST(AutomaticCircleSearch, ConstructionStageSweepsFromTheExcavationLevel) {
  test_support::fresh_state();
  set_acads();
  task::construction_stage_table.stage_count = 1;
  task::construction_stage_table.stage_level[1] = 25.0f;
  search_automatically(1);
  ASSERT_EQ(core::program_state.run_status, 0);
  const calc::MinimumCircle& m = calc::slip_circle_data.minimum_circle;
  ASSERT_EQ(m.found, 1);
  // The stage's excavation level is the toe: the critical circle of the slope is found.
  EXPECT_NEAR(m.safety, 0.986f, 0.02f);
  EXPECT_EQ(task::wall_section_table.current_section, 1);
}

// The lattice follows the last chord of the ground, whose start lies 24 fiftieths of the width
// along it, wherever the ground lies: the ground rises ever steeper towards its end, so that
// chord is the steepest. A width of 60 m put the float count of the chords at 23 for most
// placements, and the lattice then followed the 23rd chord.
TEST(AutomaticCircleSearch, TheLatticeFollowsTheLastChordWhereverTheGroundLies) {
  const struct { float dx, dy; } placements[] = {{0.0f, 0.0f}, {7.5f, 0.0f}, {-4.25f, -6.5f}, {100.0f, 12.25f}};
  for (const auto& p : placements) {
    SCOPED_TRACE(testing::Message() << "ground moved by " << p.dx << ", " << p.dy);
    test_support::fresh_state();
    set_slope_task({{20 + p.dx, 25 + p.dy}, {45 + p.dx, 25 + p.dy}, {65 + p.dx, 30 + p.dy}, {80 + p.dx, 40 + p.dy}}, 1,
                   15.0f + p.dy, {20.0f, 3.0f, 19.6f});
    search_automatically(0);
    ASSERT_EQ(core::program_state.run_status, 0);
    const calc::SlipCircleData& d = calc::slip_circle_data;
    ASSERT_GE(d.visited_count, 2);
    // The chord from x = 48.8 (level 25.95) to 78.8 (level 39.2); the one before it rises less.
    const float chord_x = 30.0f, chord_y = 39.2f - 25.95f;
    const float length = std::sqrt(chord_x * chord_x + chord_y * chord_y);
    EXPECT_NEAR(d.visited_centre_x[2] - d.visited_centre_x[1], 2.0f * chord_x / length, 1e-3f);
    EXPECT_NEAR(d.visited_centre_y[2] - d.visited_centre_y[1], 2.0f * chord_y / length, 1e-3f);
  }
}

// The search visits the same lattice of centres wherever the task lies, each centre moved
// exactly with the task: its steps are the chord's direction, which no binary fraction holds,
// and summed in the task's coordinates they rounded to the float step of the sum, finer below
// x = 32 and coarser above y = 64, so that the centres drifted apart by float steps.
TEST(AutomaticCircleSearch, TheLatticeMovesExactlyWithTheTask) {
  struct Visited {
    std::vector<float> x, y;
  };
  // A facing whose size a binary fraction holds, so that the task itself moves exactly.
  constexpr float facing = 1.0f / 128.0f;
  const auto search = [](float dx, float dy) {
    test_support::fresh_state();
    set_slope_task({{20 + dx, 25 + dy}, {30 + dx, 25 + dy}, {50 + dx, 35 + dy}, {70 + dx, 35 + dy}}, 1, 20.0f + dy,
                   {20.0f, 3.0f, 19.6f}, facing);
    search_automatically(0);
    EXPECT_EQ(core::program_state.run_status, 0);
    const calc::SlipCircleData& d = calc::slip_circle_data;
    Visited v;
    for (int i = 1; i <= d.visited_count; ++i) {
      v.x.push_back(d.visited_centre_x[i]);
      v.y.push_back(d.visited_centre_y[i]);
    }
    return v;
  };
  const Visited origin = search(0.0f, 0.0f);
  ASSERT_GE(origin.x.size(), 9u);
  const struct { float dx, dy; } placements[] = {{-12.0f, 0.0f}, {7.5f, 0.0f}, {7.5f, 12.25f}, {30.0f, 40.0f}};
  for (const auto& p : placements) {
    SCOPED_TRACE(testing::Message() << "task moved by " << p.dx << ", " << p.dy);
    const Visited moved = search(p.dx, p.dy);
    ASSERT_EQ(moved.x.size(), origin.x.size());
    for (std::size_t i = 0; i < origin.x.size(); ++i) {
      EXPECT_EQ(moved.x[i], origin.x[i] + p.dx) << "centre " << i + 1;
      EXPECT_EQ(moved.y[i], origin.y[i] + p.dy) << "centre " << i + 1;
    }
  }
}

TEST(AutomaticCircleSearch, GroundWithoutRisingChordStopsBeforeAnyCircle) {
  test_support::fresh_state();
  set_slope_task({{20, 35}, {40, 35}, {60, 25}, {70, 25}}, 2, 20.0f, {20.0f, 3.0f, 19.6f});
  task::option_switches[task::switch_circle_centres] = 2;
  calc::set_circle_parameters(0);
  calc::search_circles_automatic(0, 0);
  EXPECT_EQ(core::program_state.run_status, 1);
  EXPECT_EQ(calc::slip_circle_data.call_counter, 0);
  EXPECT_EQ(calc::slip_circle_data.minimum_circle.found, 0);
}

// A clay slope whose firm base lies at the level of the toe and of the wall foot there (a
// facing of no size). Every radius sweep of the automatic search starts at the wall foot, on
// the base, and ends where its circle first reaches below the base, a quarter step further:
// no circle is evaluated, the restarts keep the start centre, and the search ends with its
// message. The centre grid evaluates the foot circle itself and finds the circle through the
// toe that touches the base there.
TEST(AutomaticCircleSearch, AFirmBaseAtTheWallFootLeavesItNoCircleWhereTheGridFindsOne) {
  const auto set_clay_slope_on_firm_base = [] {
    test_support::fresh_state();
    core::program_state.messages_enabled = 1;
    set_slope_task({{0, 0}, {10, 0}, {25, 10}, {60, 10}}, 1, 0.0f, {18.0f, 20.0f, 0.0f}, 0.0f);
  };
  set_clay_slope_on_firm_base();
  task::option_switches[task::switch_circle_centres] = 2;
  task::circle_search_input.centre_step = 0.0f;
  calc::set_circle_parameters(0);
  calc::search_circles_automatic(0, 0);
  EXPECT_EQ(core::program_state.run_status, 1);
  EXPECT_EQ(calc::slip_circle_data.minimum_circle.found, 0);
  const core::RunMessageList& list = core::program_state.run_message_list;
  ASSERT_GE(list.message_count, 1);
  EXPECT_EQ(list.message_numbers[list.message_count], calc::message_no_automatic_circle);

  set_clay_slope_on_firm_base();
  slip_test::set_grid(6.0f, 10.0f, 22.0f, 26.0f, 7);
  calc::set_circle_parameters(0);
  calc::search_circles_centre_grid(0, 0);
  EXPECT_EQ(core::program_state.run_status, 0);
  const calc::MinimumCircle& m = calc::slip_circle_data.minimum_circle;
  ASSERT_EQ(m.found, 1);
  EXPECT_EQ(m.centre_x, 10.0f) << "above the toe";
  EXPECT_EQ(m.radius, m.centre_y) << "touching the base at the toe";
}

TEST(CriticalCircle, RowForcesScaleUntilTheSafetyIsOne) {
  test_support::fresh_state();
  set_acads();
  add_nail(100.0f);
  calc::set_circle_parameters(0);
  const float unscaled = evaluate_circle(30.0f, 53.0f, 28.0f);
  ASSERT_GT(unscaled, 1.01f);
  float factor = 0.0f, safety = 0.0f;
  int evaluations = 0;
  calc::scale_row_forces_to_unit_safety(0, 1, factor, safety, evaluations);
  EXPECT_TRUE(std::fabs(1.0f - safety) <= 0.001f || evaluations == 51) << safety << " after " << evaluations;
  EXPECT_LE(std::fabs(1.0f - safety), 0.001f);
  EXPECT_LT(factor, 1.0f);
  EXPECT_GT(factor, 0.0f);
  EXPECT_LE(evaluations, 51);
  // The forces are back as they were.
  EXPECT_FLOAT_EQ(task::all_nail_rows.rows[1][task::col_nail_force], 100.0f);
  EXPECT_FLOAT_EQ(calc::slip_circle_data.circle_force_components[1][1], calc::nail_load_arrays.nail_force_hv[1][1]);
  // Pass 1 stored the unscaled row force divided by the safety.
  const float stored = calc::polygonal_row_results.design_row_force[3][0][1];
  EXPECT_GT(stored, 0.0f);

  // A circle already below 1 is evaluated once and not scaled.
  test_support::fresh_state();
  set_acads();
  calc::set_circle_parameters(0);
  ASSERT_LT(evaluate_circle(30.0f, 53.0f, 28.0f), 1.0f);
  calc::scale_row_forces_to_unit_safety(0, 1, factor, safety, evaluations);
  EXPECT_EQ(evaluations, 1);
  EXPECT_FLOAT_EQ(factor, 1.0f);
}

TEST(CriticalCircle, StageResultHasTheUnscaledSafetyAndTheRowForces) {
  test_support::fresh_state();
  set_acads();
  add_nail(100.0f);
  task::CircleSearchInput& g = task::circle_search_input;
  g.grid_x[1] = 28.0f;
  g.grid_y[1] = 50.0f;
  g.grid_x[3] = 32.0f;
  g.grid_y[3] = 56.0f;
  g.grid_divisions_h = g.grid_divisions_v = 1;
  calc::analyse_slip_circles(0, 0);
  ASSERT_EQ(core::program_state.run_status, 0);
  const calc::CircleStageRecord& r = calc::circle_stage_results.stages[0];
  // The stored circle's safety is that of a fresh evaluation with the unscaled forces.
  calc::set_circle_parameters(0);
  const float again = evaluate_circle(r.centre_x, r.centre_y, r.radius);
  EXPECT_FLOAT_EQ(r.safety, again);
  EXPECT_GT(r.safety, 1.0f);
  EXPECT_GT(r.arc_end_x[2], r.arc_end_x[1]);
  EXPECT_FLOAT_EQ(task::all_nail_rows.rows[1][task::col_nail_force], 100.0f);
  // Passes 1 to 3 (global safety: the same factors) store the same force on the circle.
  const float first = calc::polygonal_row_results.design_row_force[3][0][1];
  EXPECT_GT(first, 0.0f);
  EXPECT_FLOAT_EQ(calc::row_force_maxima.blocks[calc::rf_circle_force][0][1], first);
  EXPECT_GT(calc::row_force_maxima.blocks[calc::rf_circle_anchored_length][0][1], 0.0f);
}

}  // namespace
