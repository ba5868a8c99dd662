// The circular slip surfaces: Bishop's factor on published circles, the centre-grid search
// and its minimum, a task moved by a negative offset, nails and anchors crossing the circle,
// the slices, the area loads, the cuts with the ground and the circles that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "calc/calc.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/segment_slopes_data.h"
#include "calc/slip/circle_passes.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "calc/slip/slip_results_data.h"
#include "core/program_state.h"
#include "support/slope_task.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using slip_test::add_row;
using slip_test::evaluate_circle;
using slip_test::Points;
using slip_test::set_slope_task;

constexpr float ft = 0.3048f;

const Points acads_ground{{20, 25}, {30, 25}, {50, 35}, {70, 35}};
const slip_test::Soil acads_soil{20.0f, 3.0f, 19.6f};

void set_acads(float dx = 0.0f, float dy = 0.0f) {
  Points ground = acads_ground;
  for (auto& [x, y] : ground) {
    x += dx;
    y += dy;
  }
  set_slope_task(ground, 1, 20.0f + dy, acads_soil);
}

// Fredlund & Krahn's slope, entered with the slope falling towards smaller x (in metres).
void set_fredlund_krahn() {
  set_slope_task({{0, 20 * ft}, {30 * ft, 20 * ft}, {110 * ft, 60 * ft}, {170 * ft, 60 * ft}}, 1, 0.0f,
                 {18.85f, 28.73f, 20.0f});
}

using slip_test::set_grid;

// The lowest safety of a centre-grid search of the final state.
float grid_minimum() {
  calc::set_circle_parameters(0);
  calc::search_circles_centre_grid(0, 0);
  return calc::slip_circle_data.minimum_circle.safety;
}

TEST(CircleSafety, BishopOnPublishedCircles) {
  test_support::fresh_state();
  set_fredlund_krahn();
  EXPECT_NEAR(evaluate_circle(50 * ft, 90 * ft, 80 * ft), 2.080f, 0.0208f);
  EXPECT_EQ(calc::last_circle_outcome(), calc::circle_valid);
  // ACADS 1(a): the critical circle of the benchmark list (x0 30, y0 53, R 27.9).
  set_acads();
  EXPECT_NEAR(evaluate_circle(30.0f, 53.0f, 27.9f), 0.985f, 0.00985f);
  EXPECT_GE(calc::slip_circle_data.slice_count, 10);
}

// What the evaluation of a circle keeps lives in the circles' working area: a clean state
// knows nothing of the last circle evaluated before it.
TEST(CircleSafety, ACleanStateKeepsNothingOfTheLastCircle) {
  test_support::fresh_state();
  set_acads();
  ASSERT_GT(evaluate_circle(30.0f, 53.0f, 27.9f), 0.0f);
  ASSERT_EQ(calc::last_circle_outcome(), calc::circle_valid);
  test_support::fresh_state();
  EXPECT_EQ(calc::last_circle_outcome(), calc::circle_no_trial);
  EXPECT_FALSE(calc::slip_circle_data.evaluation_failed);
}

TEST(CircleSafety, NegativeOffsetGivesTheSameFactor) {
  test_support::fresh_state();
  set_acads();
  const float here = evaluate_circle(30.0f, 53.0f, 28.0f);
  set_acads(-100.0f, -60.0f);
  const float moved = evaluate_circle(-70.0f, -7.0f, 28.0f);
  EXPECT_NEAR(moved, here, 1e-3f * here);
  EXPECT_GT(moved, 0.0f);
}

TEST(CircleSearch, GridMinimumLiesInsideAndRefinementDoesNotRaiseIt) {
  test_support::fresh_state();
  set_acads();
  set_grid(24.0f, 44.0f, 40.0f, 62.0f, 7);
  const float coarse = grid_minimum();
  const calc::MinimumCircle m = calc::slip_circle_data.minimum_circle;
  ASSERT_EQ(m.found, 1);
  EXPECT_GT(m.centre_x, 24.0f);
  EXPECT_LT(m.centre_x, 40.0f);
  EXPECT_GT(m.centre_y, 44.0f);
  EXPECT_LT(m.centre_y, 62.0f);
  EXPECT_NEAR(coarse, 0.985f, 0.03f);
  // A finer grid around the minimum keeps or lowers it.
  set_grid(m.centre_x - 2.0f, m.centre_y - 2.0f, m.centre_x + 2.0f, m.centre_y + 2.0f, 7);
  EXPECT_LE(grid_minimum(), coarse);
}

TEST(CircleSearch, AnalysisKeepsTheWallForcesAndStoresTheStage) {
  test_support::fresh_state();
  set_acads();
  set_grid(28.0f, 50.0f, 32.0f, 56.0f, 1);
  calc::nail_load_arrays.nail_force_count = 3;
  calc::analyse_slip_circles(0, 0);
  EXPECT_EQ(core::program_state.run_status, 0);
  EXPECT_EQ(calc::nail_load_arrays.nail_force_count, 3);
  const calc::CircleStageRecord& r = calc::circle_stage_results.stages[0];
  EXPECT_GT(r.valid_circle_count, 0);
  EXPECT_NEAR(r.safety, 0.99f, 0.03f);
}

TEST(CircleSearch, StageWithoutValidCircleSaysSo) {
  test_support::fresh_state();
  set_acads();
  // Centres far above and beside the slope: no circle cuts it twice.
  set_grid(-200.0f, 300.0f, -190.0f, 310.0f, 0);
  calc::analyse_slip_circles(0, 0);
  EXPECT_EQ(calc::circle_stage_results.stages[0].valid_circle_count, 0);
  EXPECT_EQ(calc::circle_stage_results.stages[0].safety, 9999.0f);
}

// One nail row at the toe region of the ACADS slope, reaching far behind the critical circle.
TEST(CircleNails, NailsRaiseTheFactorAndAnchorsActWithTheirBondedShare) {
  test_support::fresh_state();
  set_acads();
  const float bare = evaluate_circle(30.0f, 53.0f, 28.0f);
  add_row(40.0f, 30.0f, 20.0f, 0.0f, 20.0f, 0.0f);
  calc::set_circle_parameters(0);
  ASSERT_EQ(calc::nail_load_arrays.nail_force_count, 1);
  const float nailed = evaluate_circle(30.0f, 53.0f, 28.0f);
  EXPECT_GT(nailed, bare * 1.02f);
  EXPECT_GT(calc::slip_circle_data.circle_row_forces[1], 0.0f);
  EXPECT_GT(calc::slip_circle_data.circle_row_anchored_length[1], 0.0f);

  // An anchor whose body the circle cuts acts with the share of its body beyond the circle.
  test_support::fresh_state();
  set_acads();
  add_row(40.0f, 30.0f, 4.0f, 10.0f, 0.0f, 100.0f);
  calc::set_circle_parameters(0);
  const float anchored = evaluate_circle(30.0f, 53.0f, 28.0f);
  const calc::SlipCircleData& d = calc::slip_circle_data;
  const float beyond = d.circle_row_anchored_length[1];
  ASSERT_GT(beyond, 0.0f);
  EXPECT_LT(beyond, 10.0f);
  EXPECT_NEAR(d.circle_row_forces[1], beyond / 10.0f * 100.0f, 0.01f);
  EXPECT_GT(anchored, bare);
  // A body wholly beyond the circle keeps its full force.
  task::all_nail_rows.rows[1][task::col_length] = 25.0f;
  calc::set_circle_parameters(-1);
  calc::set_circle_parameters(0);
  evaluate_circle(30.0f, 53.0f, 28.0f);
  EXPECT_NEAR(d.circle_row_forces[1], 100.0f, 0.01f);
  EXPECT_FLOAT_EQ(d.circle_row_anchored_length[1], 10.0f);
}

// The crossing of one nail with the circle of the last evaluation.
struct NailCut {
  float end_x = 0, end_y = 0, distance = 0, force = 0, angle = 0;
  int slice = 0, state = 0;
};

NailCut cut_nail(int load) {
  const calc::SlipCircleData& d = calc::slip_circle_data;
  NailCut c;
  calc::nail_circle_intersection(load, d.slice_count, d.slice_width, c.end_x, c.end_y, c.distance, c.force, c.angle,
                                 c.slice, c.state);
  return c;
}

// The acads slope with a nail of the length, both moved by (dx, dy).
void set_nailed_acads(float dx, float dy, float length = 20.0f) {
  test_support::fresh_state();
  set_acads(dx, dy);
  add_row(40.0f + dx, 30.0f + dy, length, 0.0f, 20.0f, 0.0f);
  calc::set_circle_parameters(0);
}

TEST(CircleNails, TheCutOfANailMovesWithTheTask) {
  // The crossing is solved from the centre: moved far from the origin, the same nail crosses
  // the same circle in the same slice with the same length beyond it.
  set_nailed_acads(0.0f, 0.0f);
  evaluate_circle(30.0f, 53.0f, 28.0f);
  const NailCut here = cut_nail(1);
  ASSERT_EQ(here.state, 1);
  ASSERT_GT(here.slice, 0);
  const float beyond = calc::slip_circle_data.circle_row_anchored_length[1];
  ASSERT_GT(beyond, 0.0f);
  for (const auto& [dx, dy] : {std::pair{7.5f, 0.0f}, {7.5f, 12.25f}, {3.25f, 5.75f}, {1000.0f, 500.0f}}) {
    SCOPED_TRACE(testing::Message() << "moved by " << dx << ", " << dy);
    set_nailed_acads(dx, dy);
    evaluate_circle(30.0f + dx, 53.0f + dy, 28.0f);
    const NailCut moved = cut_nail(1);
    EXPECT_EQ(moved.state, here.state);
    EXPECT_EQ(moved.slice, here.slice);
    const float tolerance = dx > 100.0f ? 2e-3f : 1e-4f;
    EXPECT_NEAR(moved.distance, here.distance, tolerance * here.distance);
    EXPECT_NEAR(calc::slip_circle_data.circle_row_anchored_length[1], beyond, tolerance * beyond);
    EXPECT_NEAR(moved.force, here.force, tolerance * here.force);
  }
}

TEST(CircleNails, ACircleThroughTheNailEndIsNotCrossedByIt) {
  // A circle drawn through the farthest nail end, its radius rounded a little either way:
  // nothing of the nail lies beyond it, wherever the task lies.
  for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f}, {7.5f, 0.0f}, {7.5f, 12.25f}, {3.25f, 5.75f}}) {
    for (const float rounding : {-2e-6f, 0.0f, 2e-6f}) {
      SCOPED_TRACE(testing::Message() << "moved by " << dx << ", " << dy << ", radius off by " << rounding);
      set_nailed_acads(dx, dy, 8.0f);
      const calc::NailLoadArrays& loads = calc::nail_load_arrays;
      const float fx = calc::slip_circle_data.circle_force_components[1][1];
      const float fy = calc::slip_circle_data.circle_force_components[2][1];
      const float force = std::sqrt(fx * fx + fy * fy);
      const float end_x = loads.nail_force_x[1] - fx / force * loads.nail_force_length[1];
      const float end_y = loads.nail_force_y[1] - fy / force * loads.nail_force_length[1];
      const float cx = 35.0f + dx, cy = 52.0f + dy;
      const float radius = std::hypot(end_x - cx, end_y - cy) * (1.0f + rounding);
      evaluate_circle(cx, cy, radius);
      ASSERT_GT(calc::slip_circle_data.slice_count, 0);
      const NailCut c = cut_nail(1);
      EXPECT_EQ(c.slice, 0);
      EXPECT_EQ(c.state, 0);
      EXPECT_EQ(calc::slip_circle_data.circle_row_anchored_length[1], 0.0f);
    }
  }
}

// The edges of a slice are rounded from its own centre, so that a slice can end a float step
// or two before the next one begins. A nail crossing the circle in that gap lay in no slice
// and lost its whole force: a stage's critical circle, moved with the task, rose from 2.32 to
// 2.47. The crossing belongs to the lower slice, as one on a common edge does.
TEST(CircleNails, ACrossingBetweenTheRoundedEdgesOfTwoSlicesLiesInTheLowerOne) {
  set_nailed_acads(0.0f, 0.0f);
  evaluate_circle(30.0f, 53.0f, 28.0f);
  calc::SlipCircleData& d = calc::slip_circle_data;
  const NailCut here = cut_nail(1);
  ASSERT_EQ(here.state, 1);
  const int s = here.slice;
  ASSERT_GT(s, 0);
  ASSERT_LT(s, d.slice_count);
  // The crossing, a float step or so from where the routine puts it: the length beyond the
  // circle laid off from the nail's end towards its head.
  const float head_x = calc::nail_load_arrays.nail_force_x[1], head_y = calc::nail_load_arrays.nail_force_y[1];
  const double along = std::hypot(static_cast<double>(head_x) - here.end_x, static_cast<double>(head_y) - here.end_y);
  const float xc = static_cast<float>(here.end_x + d.circle_row_anchored_length[1] * (head_x - here.end_x) / along);
  // Slice s ends two float steps below the crossing, slice s + 1 begins two above it.
  const float half = d.slice_width / 2.0f;
  const float below = std::nextafter(std::nextafter(xc, 0.0f), 0.0f);
  const float above = std::nextafter(std::nextafter(xc, 1e9f), 1e9f);
  float lower = below - half, upper = above + half;
  while (lower + half > below) lower = std::nextafter(lower, 0.0f);
  while (upper - half < above) upper = std::nextafter(upper, 1e9f);
  d.slice_centre_x[s] = lower;
  d.slice_centre_x[s + 1] = upper;
  const NailCut gap = cut_nail(1);
  EXPECT_EQ(gap.slice, s);
  EXPECT_EQ(gap.state, 1);

  // Likewise between the last slice's rounded upper edge and the end of the arc, and between
  // the foot of a passive end wedge, where the slices start, and the first slice's rounded
  // lower edge.
  d.slice_centre_x[s] = lower;
  d.slice_count = s;
  d.arc_end_x[2] = above;
  const NailCut at_end = cut_nail(1);
  EXPECT_EQ(at_end.slice, s);
  EXPECT_EQ(at_end.state, 1);
  d.slice_centre_x[1] = upper;
  d.slice_count = 1;
  d.arc_end_x[2] = upper + half;
  task::circle_search_input.arc_wedges = 2;
  d.passive_wedge_state = 2;
  d.passive_wedge_x[1] = below;
  const NailCut at_start = cut_nail(1);
  EXPECT_EQ(at_start.slice, 1);
  EXPECT_EQ(at_start.state, 1);
}

TEST(CircleParameters, SafetyDefinitionFinalSectionAndEmptying) {
  test_support::fresh_state();
  set_acads();
  const int standards[][2] = {{1, 1}, {2, 3}, {3, 2}, {4, 7}, {9, 7}};
  for (const auto& [standard, definition] : standards) {
    task::slip_surface_options.safety_standard = standard;
    calc::set_circle_parameters(0);
    EXPECT_EQ(task::slip_surface_options.safety_definition, definition) << standard;
  }
  task::wall_section_table.section_count = 2;
  task::wall_section_table.current_section = 1;
  calc::nail_load_arrays.nail_force_count = 5;
  calc::set_circle_parameters(0);
  EXPECT_EQ(task::wall_section_table.current_section, 2);
  const task::WallSectionTable sections = task::wall_section_table;
  calc::set_circle_parameters(-1);
  EXPECT_EQ(calc::nail_load_arrays.nail_force_count, 0);
  EXPECT_EQ(task::wall_section_table, sections);
}

TEST(CircleSlices, WidthsAndCounts) {
  test_support::fresh_state();
  calc::SlipCircleData& d = calc::slip_circle_data;
  d.maximum_slice_width = 0.25f;
  const float cases[][3] = {{2.0f, 10, 0.2f}, {3.0f, 12, 0.25f}, {40.0f, 150, 40.0f / 150.0f}};
  for (const auto& [width, count, slice] : cases) {
    d.arc_end_x[1] = 5.0f;
    d.arc_end_x[2] = 5.0f + width;
    calc::divide_into_slices();
    EXPECT_EQ(d.slice_count, static_cast<int>(count)) << width;
    EXPECT_NEAR(d.slice_width, slice, 1e-5f) << width;
    EXPECT_NEAR(d.slice_centre_x[1], 5.0f + slice / 2.0f, 1e-5f);
  }
}

// The levels of a steep ground and water segment over the slices are exact to the rounding
// of a level, wherever the task lies: read from the segment's ordinate at x = 0 (some -600 m
// here), they were off by up to its rounding, some 3e-5 m at the origin and more farther
// out, which made the weight of a thin slice differ by 1e-3 when the task was moved.
TEST(CircleSlices, LevelsOfASteepSegmentMoveWithTheTask) {
  for (const float dx : {0.0f, 7.5f, 37.25f, 120.0f}) {
    test_support::fresh_state();
    const float x0 = 44.3f + dx, y0 = 10.2f, x1 = 45.1f + dx, y1 = 21.0f;
    const Points line{{dx, y0}, {x0, y0}, {x1, y1}, {60.0f + dx, y1}};
    set_slope_task(line, 1, 0.0f, acads_soil);
    task::option_switches[task::switch_groundwater_present] = 1;
    task::GroundwaterWorkLines& water = task::groundwater_work_lines;
    water.point_count[1] = static_cast<int>(line.size());
    for (std::size_t p = 0; p < line.size(); ++p) {
      water.x[1][p + 1] = line[p].first;
      water.y[1][p + 1] = line[p].second;
    }
    calc::water_line_slopes();
    calc::SlipCircleData& d = calc::slip_circle_data;
    d.slice_count = 10;
    d.slice_width = 0.07f;
    for (int j = 1; j <= 10; ++j) d.slice_centre_x[j] = x0 + 0.035f + 0.07f * static_cast<float>(j - 1);
    d.trial_centre_x = x0;
    d.trial_centre_y = 30.0f;
    d.trial_radius = 25.0f;
    int below = 0;
    calc::find_slice_layer_boundaries(below);
    calc::find_slice_groundwater();
    const double slope = (static_cast<double>(y1) - y0) / (static_cast<double>(x1) - x0);
    for (int j = 1; j <= 10; ++j) {
      const double exact = y0 + slope * (static_cast<double>(d.slice_centre_x[j]) - x0);
      EXPECT_NEAR(d.slice_line_levels[0][j], exact, 4e-6) << "ground, offset " << dx << ", slice " << j;
      EXPECT_NEAR(d.slice_water_level[1][j], exact, 4e-6) << "water, offset " << dx << ", slice " << j;
    }
  }
}

// The levels of the layer lines and of the water line over the slices are, slice by slice,
// those of the first segment that spans the slice's centre, bit for bit: for spans and widths
// that put centres on the lines' points, runs of many slices on one segment and of one, lines
// with a vertical step, and slices of no width (which keep the lines' own search).
TEST(CircleSlices, LevelsAreThoseOfTheFirstSegmentUnderEachCentre) {
  test_support::fresh_state();
  const Points ground{{0, 30}, {10, 30}, {10.5f, 31}, {11, 31.5f}, {20, 35}, {20.25f, 35.5f}, {30, 36}, {60, 36}};
  set_slope_task(ground, 1, 0.0f, acads_soil);
  task::LayerLines& lines = task::layer_lines;
  const Points middle{{0, 20}, {12, 21}, {12, 25}, {12.125f, 24}, {25, 26}, {25.25f, 22}, {60, 22}};
  const Points bottom{{0, 5}, {30, 5}, {30, 4}, {60, 6}};
  const auto set_line = [&](int l, const Points& points) {
    lines.point_count[l] = static_cast<int>(points.size());
    for (std::size_t p = 0; p < points.size(); ++p) {
      lines.line_x[l][static_cast<int>(p) + 1] = points[p].first;
      lines.line_y[l][static_cast<int>(p) + 1] = points[p].second;
    }
  };
  set_line(1, middle);
  set_line(2, bottom);
  task::soil_layer_table.layer_count = 2;
  task::soil_layer_table.layer_parameters[2] = task::soil_layer_table.layer_parameters[1];
  calc::layer_boundary_slopes();
  task::option_switches[task::switch_groundwater_present] = 1;
  task::GroundwaterWorkLines& water = task::groundwater_work_lines;
  const Points water_line{{0, 28}, {11, 28}, {11.25f, 27}, {18, 26}, {18, 25}, {40, 24.5f}, {60, 24.5f}};
  water.point_count[1] = static_cast<int>(water_line.size());
  for (std::size_t p = 0; p < water_line.size(); ++p) {
    water.x[1][static_cast<int>(p) + 1] = water_line[p].first;
    water.y[1][static_cast<int>(p) + 1] = water_line[p].second;
  }
  calc::water_line_slopes();
  // The level of the first segment that spans x, from its end point as the slices take it.
  const auto level_at = [](int count, const auto& px, const auto& py, const auto& slopes, float x) {
    for (int k = 2; k <= count; ++k) {
      if (px[k - 1] <= x && x <= px[k]) return py[k] + slopes[k] * (x - px[k]);
    }
    ADD_FAILURE() << "no segment at " << x;
    return 0.0f;
  };
  calc::SlipCircleData& d = calc::slip_circle_data;
  d.trial_centre_x = 30.0f;
  d.trial_centre_y = 60.0f;
  d.trial_radius = 70.0f;
  int compared = 0;
  const float spans[][2] = {{9.75f, 21.0f}, {0.5f, 59.5f}, {11.875f, 12.375f}, {10.0f, 10.0f}, {2.3f, 47.9f}};
  for (const auto& [from, to] : spans) {
    for (const float widest : {0.25f, 0.125f, 0.1f, 0.37f, 3.0f}) {
      SCOPED_TRACE(testing::Message() << from << " " << to << " " << widest);
      d.arc_end_x[1] = from;
      d.arc_end_x[2] = to;
      d.maximum_slice_width = widest;
      calc::divide_into_slices();
      int below = 0;
      calc::find_slice_layer_boundaries(below);
      calc::find_slice_groundwater();
      ASSERT_EQ(core::program_state.run_status, 0);
      for (int j = 1; j <= d.slice_count; ++j) {
        const float x = d.slice_centre_x[j];
        for (int l = 0; l <= 2; ++l) {
          const float want = level_at(lines.point_count[l], lines.line_x[l], lines.line_y[l],
                                      calc::segment_slope_tables.layer_segment_slopes[l], x);
          EXPECT_EQ(std::memcmp(&d.slice_line_levels[l][j], &want, sizeof want), 0) << "line " << l << " at " << x;
        }
        const float want =
            level_at(water.point_count[1], water.x[1], water.y[1], calc::segment_slope_tables.water_segment_slopes, x);
        EXPECT_EQ(std::memcmp(&d.slice_water_level[1][j], &want, sizeof want), 0) << "water at " << x;
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 1500);
}

// A base 3.1e-6 m below a flat boundary between a soil of 30 and one of 20 degrees (a circle
// of 17.13 m whose lowest slices lie 0.7 mm under the boundary at 23.67 m) takes the strength
// of the soil below it wherever the task lies. Rounded to a float level 35.92 m up, the base
// fell on the boundary and took the strength of the soil above.
TEST(CircleSlices, ABaseJustBelowAFlatBoundaryLiesInTheLayerBelowWhereverTheTaskLies) {
  const float centre_y = 0x1.466a58p+5f, radius = 0x1.121f52p+4f, base_cos = 0x1.fffa82p-1f;
  for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f}, {7.5f, 12.25f}, {3.25f, 5.75f}, {0.0f, 40.5f}}) {
    test_support::fresh_state();
    set_slope_task({{dx, 30.2f + dy}, {10.0f + dx, 30.2f + dy}, {60.0f + dx, 30.2f + dy}}, 1, 23.67f + dy,
                   {20.0f, 0.0f, 30.0f});
    task::LayerLines& lines = task::layer_lines;
    lines.point_count[2] = 2;
    lines.line_x[2][1] = dx;
    lines.line_x[2][2] = 60.0f + dx;
    lines.line_y[2][1] = lines.line_y[2][2] = 10.0f + dy;
    task::SoilLayerTable& soils = task::soil_layer_table;
    soils.layer_count = 2;
    soils.layer_parameters[2] = soils.layer_parameters[1];
    soils.layer_parameters[1][4] = 20.0f;
    calc::layer_boundary_slopes();
    calc::SlipCircleData& d = calc::slip_circle_data;
    d.slice_count = 1;
    d.slice_width = 0.25f;
    d.slice_centre_x[1] = 30.1576366f + dx;
    d.trial_centre_x = 30.3144226f + dx;
    d.trial_centre_y = centre_y + dy;
    d.trial_radius = radius;
    d.slice_base_cos[1] = base_cos;
    int below = 0;
    calc::find_slice_layer_boundaries(below);
    calc::slice_weights_and_base_strength();
    EXPECT_FLOAT_EQ(d.slice_friction_d[1], 30.0f * 3.1415925f / 180.0f) << "offset " << dx << ", " << dy;
  }
}

// The slices weighed in groups leave every byte of the circle data as weighed one by one, on
// the circles of slip_test::slice_cases: groups of slices in several layers, bases below the
// lowest boundary and above the ground, slices across the facing, slice counts with rests.
TEST(CircleSlices, WeighingFourAtATimeIsWeighingOneByOne) {
  for (const slip_test::SliceCase& c : slip_test::slice_cases()) {
    SCOPED_TRACE(c.name);
    slip_test::set_slice_case(c);
    calc::SlipCircleData& d = calc::slip_circle_data;
    slip_test::slice_steps_before_weights();
    ASSERT_EQ(core::program_state.run_status, 0);
    const auto before = std::make_unique<calc::SlipCircleData>(d);
    calc::slice_weights_and_base_strength(false);
    const auto one_by_one = std::make_unique<calc::SlipCircleData>(d);
    d = *before;
    calc::slice_weights_and_base_strength(true);
    EXPECT_EQ(std::memcmp(&d, one_by_one.get(), sizeof d), 0);
    for (int j = 1; j <= d.slice_count; ++j) {
      EXPECT_EQ(std::memcmp(&d.slice_weight[j], &one_by_one->slice_weight[j], sizeof(float)), 0) << "weight " << j;
      EXPECT_EQ(d.slice_friction_d[j], one_by_one->slice_friction_d[j]) << "friction " << j;
    }
    EXPECT_GT(d.slice_count, 4);
  }
}

TEST(CircleLoads, AreaLoadsOnSlices) {
  test_support::fresh_state();
  calc::SlipCircleData& d = calc::slip_circle_data;
  task::option_switches[task::switch_area_loads_present] = 1;
  task::slip_surface_options.safety_definition = 1;
  task::AreaLoadTable& a = task::area_load_table;
  a.load_count = 2;
  // A uniform permanent load from 2 to 5 and a variable trapezoid from 0 to 10 kN/m2 over 0..10.
  a.x_start[1] = 2.0f;
  a.x_end[1] = 5.0f;
  a.load_start[1] = a.load_end[1] = 10.0f;
  a.load_variable[1] = 2;
  a.x_start[2] = 0.0f;
  a.x_end[2] = 10.0f;
  a.load_start[2] = 0.0f;
  a.load_end[2] = 10.0f;
  a.load_variable[2] = 1;
  d.slice_count = 20;
  d.slice_width = 0.5f;
  d.trial_centre_x = 0.0f;
  for (int j = 1; j <= 20; ++j) d.slice_centre_x[j] = -0.25f + 0.5f * static_cast<float>(j);
  calc::slice_external_loads();
  for (int j = 1; j <= 20; ++j) {
    const float expected = (j >= 5 && j <= 10) ? 5.0f : 0.0f;
    EXPECT_FLOAT_EQ(d.slice_load[j], expected) << j;
  }
  // Slice 9 runs from 4.0 to 4.5: (4 + 4.5) / 2 x 0.5.
  EXPECT_FLOAT_EQ(d.action_slice_loads[9][22], 2.125f);
  EXPECT_EQ(d.last_action_in_use, 22);
}

// Uniform loads of 10 kN/m2 placed about 20 slices of 0.5 m from 0 to 10, permanent and
// variable: inside, over either end, beyond either end, on the edge between two slices, as a
// line of no width at a slice's edge, and entered from right to left. Each slice carries the
// part of the load above it, and a slice beyond the load a force and moment of +0.
TEST(CircleLoads, EachSliceCarriesThePartOfTheLoadAboveIt) {
  const struct {
    float x_start, x_end;
  } placements[] = {{2.0f, 5.0f},  {-3.0f, 1.2f}, {8.7f, 14.0f}, {-6.0f, -1.0f}, {11.0f, 12.0f}, {5.0f, 2.0f},
                    {1.2f, -3.0f}, {3.0f, 3.5f},  {-1.0f, 0.0f}, {10.0f, 11.0f}, {4.5f, 4.5f},   {-2.0f, 12.0f}};
  for (const auto& p : placements) {
    for (const bool variable : {false, true}) {
      SCOPED_TRACE(testing::Message() << p.x_start << " " << p.x_end << " " << variable);
      test_support::fresh_state();
      calc::SlipCircleData& d = calc::slip_circle_data;
      task::slip_surface_options.safety_definition = 1;
      slip_test::add_area_load(p.x_start, p.x_end, 10.0f, variable);
      d.slice_count = 20;
      d.slice_width = 0.5f;
      d.trial_centre_x = 3.0f;
      for (int j = 1; j <= 20; ++j) d.slice_centre_x[j] = -0.25f + 0.5f * static_cast<float>(j);
      calc::slice_external_loads();
      // A variable load counts as used also where it reaches no slice.
      EXPECT_EQ(d.last_action_in_use, variable ? calc::area_load_action_base + 1 : 0);
      const float lo = std::min(p.x_start, p.x_end), hi = std::max(p.x_start, p.x_end);
      for (int j = 1; j <= 20; ++j) {
        const float left = 0.5f * static_cast<float>(j - 1), right = left + 0.5f;
        const float force = variable ? d.action_slice_loads[j][calc::area_load_action_base + 1] : d.slice_load[j];
        const float moment = d.slice_load_moment[j];
        if (right < lo || left > hi) {
          const float zero = 0.0f;
          EXPECT_EQ(std::memcmp(&force, &zero, sizeof zero), 0) << j;
          EXPECT_EQ(std::memcmp(&moment, &zero, sizeof zero), 0) << j;
          continue;
        }
        // A load entered from right to left (which the input check reports) only beyond it.
        if (p.x_start > p.x_end) continue;
        const float over = std::max(0.0f, std::min(right, hi) - std::max(left, lo));
        EXPECT_NEAR(force, 10.0f * over, 1e-5f) << j;
        if (!variable) {
          EXPECT_NEAR(moment, force * (d.slice_centre_x[j] - 3.0f), 1e-5f) << j;
        }
      }
    }
  }
}

TEST(CircleGeometry, CutsWithTheGround) {
  test_support::fresh_state();
  set_acads();
  calc::SlipCircleData& d = calc::slip_circle_data;
  int count = 0;
  // A centre 1 mm below the ground is no trial; one on the ground is.
  d.trial_centre_x = 60.0f;
  d.trial_centre_y = 34.999f;
  d.trial_radius = 5.0f;
  calc::find_circle_ground_intersections(2, 6, count);
  EXPECT_EQ(count, calc::circle_no_slip_surface);
  // A falling vertical step of the ground is cut like a rising one.
  set_slope_task({{0, 10}, {10, 10}, {10, 5}, {20, 5}}, 1, -20.0f, acads_soil);
  d.trial_centre_x = 12.0f;
  d.trial_centre_y = 8.0f;
  d.trial_radius = 4.0f;
  calc::intersect_circle_with_row(0, count);
  ASSERT_GE(count, 1);
  bool on_step = false;
  for (int p = 1; p <= count; ++p) on_step = on_step || std::fabs(d.ground_cut_x[p] - 10.0f) < 1e-4f;
  EXPECT_TRUE(on_step);
}

TEST(CircleSafety, SoilWithoutStrengthGivesAFactorNearZero) {
  test_support::fresh_state();
  set_slope_task(acads_ground, 1, 20.0f, {20.0f, 0.0f, 0.0f});
  const float safety = evaluate_circle(30.0f, 53.0f, 28.0f);
  EXPECT_EQ(calc::last_circle_outcome(), calc::circle_valid);
  EXPECT_FALSE(std::isnan(safety));
  EXPECT_GT(safety, 0.0f);
  EXPECT_LT(safety, 0.001f);
}

// Two slices by hand: a toe slice inclined at -70 degrees and a driving slice at +40 degrees.
void set_two_slices(float toe_weight) {
  calc::SlipCircleData& d = calc::slip_circle_data;
  task::slip_surface_options.safety_definition = 1;
  d.slice_count = 2;
  d.slice_width = 1.0f;
  d.trial_radius = 10.0f;
  const float angles[] = {-70.0f, 40.0f};
  const float weights[] = {toe_weight, 100.0f};
  for (int j = 1; j <= 2; ++j) {
    const float a = angles[j - 1] * 3.1415925f / 180.0f;
    d.slice_base_radius[j] = 10.0f;
    d.slice_base_sin[j] = std::sin(a);
    d.slice_base_cos[j] = std::cos(a);
    d.slice_base_angle[j] = a;
    d.slice_weight[j] = weights[j - 1];
    d.slice_friction_d[j] = 30.0f * 3.1415925f / 180.0f;
  }
  calc::circle_driving_moment(calc::action_none);
}

// The toe-side test over circles of 3 to 37 slices (whole groups of eight and of four and a
// rest): one base at -70 degrees, whose m_alpha lies below the limit, at each place in turn,
// or the same base steep, which the test leaves out; among bases whose m_alpha lies clearly
// above the limit and bases at -30 degrees, whose m_alpha (0.866 - 0.289 / eta) lies above it
// at eta = 1, just above it at 0.4335, where only the division decides, and below it at 0.43.
// The answer is that of the plain test of every base that is not steep.
TEST(CircleSafety, TheToeSideTestFindsTheSmallDenominatorAnywhere) {
  const auto plain = [](const calc::CirclePassRecord& r, float computed) {
    for (int j = 0; j < r.n; ++j) {
      const double m = static_cast<double>(r.base_cos[j]) +
                       static_cast<double>(r.base_sin[j]) * static_cast<double>(r.t[j]) / computed;
      if (!r.steep[j] && m <= calc::smallest_m_alpha) return true;
    }
    return false;
  };
  const float tan30 = std::tan(30.0f * 3.1415925f / 180.0f);
  const float degrees[] = {-20.0f, 5.0f, 40.0f, 75.0f, -30.0f, 10.0f, 30.0f, 50.0f, -30.0f, 0.0f, 20.0f, 60.0f, -5.0f};
  int found = 0, found_elsewhere = 0, not_found = 0;
  for (int n = 3; n <= 37; ++n) {
    for (int place = 0; place < n; ++place) {
      for (const bool steep : {false, true}) {
        for (const float computed : {1.0f, 0.4335f, 0.43f}) {
          SCOPED_TRACE(testing::Message() << n << " " << place << " " << steep << " " << computed);
          auto r = std::make_unique<calc::CirclePassRecord>();
          r->n = n;
          for (int j = 0; j < n; ++j) {
            const float a = (j == place ? -70.0f : degrees[j % 13]) * 3.1415925f / 180.0f;
            r->base_sin[j] = std::sin(a);
            r->base_cos[j] = std::cos(a);
            r->t[j] = tan30;
            r->steep[j] = j == place && steep;
          }
          const bool want = plain(*r, computed);
          EXPECT_EQ(calc::toe_side_m_alpha_too_small(*r, computed), want);
          found += want ? 1 : 0;
          found_elsewhere += want && steep ? 1 : 0;
          not_found += want ? 0 : 1;
        }
      }
    }
  }
  EXPECT_GT(found, 100);
  EXPECT_GT(found_elsewhere, 10);
  EXPECT_GT(not_found, 100);
}

TEST(CircleSafety, SmallBishopDenominatorAtTheToeFailsTheCircle) {
  test_support::fresh_state();
  set_two_slices(10.0f);
  calc::iterate_circle_safety(calc::evaluation_mode, calc::action_flagged, 0);
  // m_alpha = cos(-70) + sin(-70) tan 30 / eta lies below 0.2 at the converged factor.
  EXPECT_EQ(calc::slip_circle_data.circle_safety, calc::safety_not_converged);
  EXPECT_EQ(calc::slip_circle_data.resisting_moment, 0.0f);
  // A driving moment of zero or less gives the capped factor.
  test_support::fresh_state();
  set_two_slices(0.0f);
  calc::slip_circle_data.slice_weight[2] = 0.0f;
  calc::slip_circle_data.slice_cohesion_d[2] = 10.0f;
  calc::circle_driving_moment(calc::action_none);
  calc::iterate_circle_safety(calc::evaluation_mode, calc::action_flagged, 0);
  EXPECT_FLOAT_EQ(calc::slip_circle_data.circle_safety, calc::safety_cap);
}

}  // namespace
