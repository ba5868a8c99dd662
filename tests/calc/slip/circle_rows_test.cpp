// Nails and anchors on trial circles under global safety, checked against hand calculations:
// a clay slope (phi = 0) with one horizontal anchor, a wall with five horizontal nails, a row
// that meets the slip surface at more than 90 degrees, and the forces of the rows cut by the
// critical circle that a stage's analysis keeps for the report and the export.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/calc.h"
#include "calc/facing/facing_results_data.h"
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
using slip_test::set_grid;

// A clay slope 10 m high at 1 : 1.5 from the toe (10, 0) to the crest (25, 10), firm ground
// `base` m below the toe; gamma 18, c 20, phi 0.
void set_clay_slope(float base = 3.0f) {
  test_support::fresh_state();
  slip_test::set_slope_task({{0, 0}, {10, 0}, {25, 10}, {60, 10}}, 1, -base, {18.0f, 20.0f, 0.0f});
}

// The anchor of the clay slope: its head on the face at (17.5, 5), horizontal (the facing at
// the toe is vertical), 16 m free and 10 m bonded, 250 kN at a spacing of 1 m.
void add_clay_anchor(float inclination = 0.0f) {
  add_row(17.5f, 5.0f, 16.0f, 10.0f, 0.0f, 250.0f, inclination);
  calc::set_circle_parameters(-1);
  calc::set_circle_parameters(0);
}

// The analysis of the final state's circles; it builds the rows' loads itself.
void analyse_final_state() {
  calc::set_circle_parameters(-1);
  calc::analyse_slip_circles(0, 0);
}

// The anchor's force on a circle: the share of its body, from x = 33.5 to 43.5 at y = 5,
// that lies beyond the circle.
float clay_anchor_force(float xc, float yc, float radius) {
  const float crossing = xc + std::sqrt(radius * radius - (yc - 5.0f) * (yc - 5.0f));
  return 250.0f * std::min(43.5f - crossing, 10.0f) / 10.0f;
}

// The ground of the clay slope at x.
float clay_ground(float x) { return x <= 10.0f ? 0.0f : x >= 25.0f ? 10.0f : (x - 10.0f) / 1.5f; }

// Bishop's factor of a circle on the clay slope by hand, closed for phi = 0 (below), with the
// anchor's force `anchor`: the weight and the arc integrated over the exact arc (midpoint rule).
float clay_hand_safety(float xc, float yc, float radius, float anchor) {
  const double r = radius;
  const int strips = 200000;
  const double dx = 2.0 * r / strips;
  double moment = 0.0, length = 0.0;
  for (int k = 0; k < strips; ++k) {
    const double x = xc - r + (k + 0.5) * dx;
    const double root = std::sqrt(r * r - (x - xc) * (x - xc));
    const double depth = clay_ground(static_cast<float>(x)) - (yc - root);
    if (depth <= 0.0) continue;
    moment += 18.0 * depth * dx * (x - xc);
    length += r / root * dx;
  }
  return static_cast<float>(20.0 * length * r / (moment - anchor * (yc - 5.0)));
}

// With phi = 0 Bishop's factor is closed: eta = c L R / (sum W (x - xc) - F e), L the arc
// length and e the anchor's lever arm yc - 5. The values below were integrated by hand
// (midpoint rule, 200000 strips) over the exact arc. The anchor crosses every circle in its
// free length (its full force) at a base inclination of 42 to 52 degrees, so that the slice
// centres lie on either side of the crossing.
TEST(CircleRows, AHorizontalAnchorInAClaySlopeCountsOnEveryCircle) {
  struct Case {
    float xc, yc, radius;
    float bare, anchored;
  };
  const Case cases[] = {{11, 17, 17.5f, 1.0246f, 1.5978f}, {12, 16, 16.5f, 0.9311f, 1.3802f},
                        {14, 18, 18.5f, 0.7705f, 1.0549f}, {13, 15, 15.8f, 0.8505f, 1.1674f},
                        {10, 20, 20.2f, 1.0856f, 1.8650f}, {15, 14, 14.6f, 0.7772f, 1.0401f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "circle " << c.xc << ", " << c.yc << ", " << c.radius);
    set_clay_slope();
    EXPECT_NEAR(evaluate_circle(c.xc, c.yc, c.radius), c.bare, 0.005f * c.bare);
    add_clay_anchor();
    EXPECT_NEAR(evaluate_circle(c.xc, c.yc, c.radius), c.anchored, 0.005f * c.anchored);
    const calc::SlipCircleData& d = calc::slip_circle_data;
    EXPECT_NEAR(d.circle_row_forces[1], clay_anchor_force(c.xc, c.yc, c.radius), 0.2f);
    EXPECT_EQ(calc::row_forces_current.values[1], 0.0f) << "the anchor is not marked as dropped";
  }
  // Wherever the crossing falls within its slice, left or right of the slice's centre, the
  // anchor acts: the circles of one centre swept through a metre of radius.
  set_clay_slope();
  add_clay_anchor();
  for (int k = 0; k <= 40; ++k) {
    const float radius = 17.0f + 0.025f * static_cast<float>(k);
    SCOPED_TRACE(testing::Message() << "radius " << radius);
    ASSERT_GT(evaluate_circle(11.0f, 17.0f, radius), 0.0f);
    EXPECT_NEAR(calc::slip_circle_data.circle_row_forces[1], 250.0f, 0.01f);
    EXPECT_EQ(calc::row_forces_current.values[1], 0.0f);
  }
}

// The centre-grid search finds the circle with the anchor acting: its safety lies well above
// that of the bare slope, and the analysis keeps the anchor's force on the critical circle,
// characteristic and per row, for the table of the cut rows and the export.
TEST(CircleRows, TheSearchCountsTheHorizontalAnchorAndTheAnalysisKeepsItsForce) {
  set_clay_slope();
  set_grid(6.0f, 10.0f, 22.0f, 26.0f, 8);
  calc::set_circle_parameters(0);
  calc::search_circles_centre_grid(0, 0);
  const float bare = calc::slip_circle_data.minimum_circle.safety;
  add_clay_anchor();
  analyse_final_state();
  ASSERT_EQ(core::program_state.run_status, 0);
  const calc::CircleStageRecord& r = calc::circle_stage_results.stages[0];
  EXPECT_GT(r.safety, bare * 1.05f) << "bare " << bare;
  // The stored circle against the hand value of the same circle, with the anchor's share.
  const float force = clay_anchor_force(r.centre_x, r.centre_y, r.radius);
  ASSERT_GT(force, 0.0f);
  const float hand = clay_hand_safety(r.centre_x, r.centre_y, r.radius, force);
  EXPECT_NEAR(r.safety, hand, 0.005f * hand) << "circle " << r.centre_x << ", " << r.centre_y << ", " << r.radius;
  EXPECT_EQ(calc::circle_stage_results.row_flags[1], 0.0f) << "the anchor is not marked as dropped";
  EXPECT_NEAR(calc::circle_row_results.characteristic_force[0][1], force, 0.2f);
  // The envelope's value is that force divided by the safety.
  EXPECT_NEAR(calc::polygonal_row_results.design_row_force[calc::design_force_checks][0][1], force / r.safety, 0.2f);
  // Tilted 2 degrees downwards the anchor gives nearly the same.
  const float horizontal = r.safety;
  set_clay_slope();
  set_grid(6.0f, 10.0f, 22.0f, 26.0f, 8);
  add_clay_anchor(2.0f);
  analyse_final_state();
  EXPECT_NEAR(calc::circle_stage_results.stages[0].safety, horizontal, 0.05f * horizontal);
}

// A steep cut 8 m high from the toe (10, 0) to (11, 8), soil of gamma 19, c 5, phi 30, with
// five nails of 8 m and 20 kN per metre whose heads lie on the face, inclined by `inclination`
// (0: horizontal).
void set_nailed_cut(float inclination) {
  test_support::fresh_state();
  slip_test::set_slope_task({{0, 0}, {10, 0}, {11, 8}, {40, 8}}, 1, -5.0f, {19.0f, 5.0f, 30.0f});
  for (const float y : {1.0f, 2.5f, 4.0f, 5.5f, 7.0f})
    add_row(10.0f + y / 8.0f, y, 8.0f, 0.0f, 20.0f, 0.0f, inclination);
  calc::set_circle_parameters(-1);
  calc::set_circle_parameters(0);
}

// Five horizontal nails all count on every circle that cuts them: each carries its force and
// none is marked, and the safety is that of the same nails tilted half a degree downwards
// (within what the tilt changes), not that of fewer nails.
TEST(CircleRows, FiveHorizontalNailsAllCount) {
  for (int k = 0; k <= 20; ++k) {
    const float radius = 10.0f + 0.05f * static_cast<float>(k);
    SCOPED_TRACE(testing::Message() << "radius " << radius);
    set_nailed_cut(0.5f);
    const float tilted = evaluate_circle(8.0f, 10.0f, radius);
    ASSERT_GT(tilted, 0.0f);
    set_nailed_cut(0.0f);
    const float horizontal = evaluate_circle(8.0f, 10.0f, radius);
    EXPECT_NEAR(horizontal, tilted, 0.01f * tilted);
    for (int i = 1; i <= 5; ++i) {
      EXPECT_GT(calc::slip_circle_data.circle_row_forces[i], 0.0f) << "nail " << i;
      EXPECT_EQ(calc::row_forces_current.values[i], 0.0f) << "nail " << i;
    }
  }
}

// The search over the cut counts the five horizontal nails as it counts them tilted: its lowest
// safety changes with the tilt as a straight line through the values at 1 and 0.5 degrees
// downwards, and no nail is marked on its circle.
TEST(CircleRows, TheSearchOverTheNailedCutCountsAllFiveHorizontalNails) {
  const float tilts[] = {1.0f, 0.5f, 0.0f};
  float lowest[3] = {};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(testing::Message() << "tilt " << tilts[k]);
    set_nailed_cut(tilts[k]);
    set_grid(4.0f, 6.0f, 14.0f, 16.0f, 8);
    analyse_final_state();
    ASSERT_EQ(core::program_state.run_status, 0);
    lowest[k] = calc::circle_stage_results.stages[0].safety;
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(calc::circle_stage_results.row_flags[i], 0.0f) << "nail " << i;
  }
  const float line = 2.0f * lowest[1] - lowest[0];
  EXPECT_NEAR(lowest[2], line, 0.003f * line) << "at 1 and 0.5 degrees " << lowest[0] << ", " << lowest[1];
}

// A row that meets the slip surface at more than 90 degrees is dropped and marked, under
// global safety as with partial factors: a nail 60 degrees below the horizontal crossing a
// base inclined at some 45 degrees. The circle's safety is then that of the bare cut.
TEST(CircleRows, ARowMeetingTheBaseAtMoreThan90DegreesIsDroppedAndMarked) {
  const float x0 = 8.0f, y0 = 10.0f, radius = 10.2f;
  for (const int standard : {task::standard_global, task::standard_ec7_2014}) {
    SCOPED_TRACE(testing::Message() << "safety standard " << standard);
    test_support::fresh_state();
    slip_test::set_slope_task({{0, 0}, {10, 0}, {11, 8}, {40, 8}}, 1, -5.0f, {19.0f, 5.0f, 30.0f});
    task::slip_surface_options.safety_standard = standard;
    calc::set_circle_parameters(0);
    const float bare = evaluate_circle(x0, y0, radius);
    ASSERT_GT(bare, 0.0f);
    add_row(10.75f, 6.0f, 8.0f, 0.0f, 20.0f, 0.0f, 60.0f);
    calc::set_circle_parameters(-1);
    calc::set_circle_parameters(0);
    EXPECT_EQ(evaluate_circle(x0, y0, radius), bare);
    const calc::SlipCircleData& d = calc::slip_circle_data;
    ASSERT_GT(d.slice_count, 0);
    EXPECT_EQ(d.circle_row_forces[1], 0.0f);
    EXPECT_EQ(calc::row_forces_current.values[1], 1.0f);
  }
}

}  // namespace
