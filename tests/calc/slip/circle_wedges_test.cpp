// The earth-pressure wedges at the ends of a trial circle: the critical inclination, where
// the wedges leave the circle, the active thrust against Coulomb's closed form, and a
// composite slip surface evaluated whole, and the nails that leave it through a wedge line.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/earth/earth_pressure_data.h"
#include "calc/facing/facing_results_data.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "support/slope_task.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using slip_test::set_slope_task;

constexpr float degree = 3.1415925f / 180.0f;

TEST(CircleWedges, CriticalInclination) {
  struct Case {
    float phi, beta, theta;
  };
  // Active 45 + phi/2, passive 45 - phi/2 under level ground; phi 0 (or nearly) gives 45.
  const Case cases[] = {
      {30.0f, 0.0f, 60.0f}, {-30.0f, 0.0f, 30.0f}, {20.0f, 0.0f, 55.0f}, {0.0f, 0.0f, 45.0f}, {1e-4f, 5.0f, 45.0f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(calc::critical_wedge_inclination(c.phi * degree, c.beta * degree) / degree, c.theta, 1e-3f)
        << c.phi << " " << c.beta;
  }
}

// Level ground at 16 over one dry layer without cohesion, and a circle about (0, 20) of
// radius 20 that meets the ground at x = -19.6 and 19.6.
void set_level_ground(float friction) {
  set_slope_task({{-40, 16}, {40, 16}}, 0, -20.0f, {20.0f, 0.0f, friction});
  calc::SlipCircleData& d = calc::slip_circle_data;
  d.trial_centre_x = 0.0f;
  d.trial_centre_y = 20.0f;
  d.trial_radius = 20.0f;
  d.arc_end_x[1] = -std::sqrt(384.0f);
  d.arc_end_x[2] = std::sqrt(384.0f);
}

TEST(CircleWedges, WedgesLeaveTheCircleAtTheCriticalInclination) {
  test_support::fresh_state();
  set_level_ground(30.0f);
  const calc::SlipCircleData& d = calc::slip_circle_data;
  calc::build_active_wedge(2, 0);
  ASSERT_EQ(d.active_wedge_state, 2);
  // The first point at or below 60 degrees, counted in half degrees from arcsin 0.95.
  const float beta =
      std::asin(0.95f) -
      static_cast<float>(static_cast<int>((std::asin(0.95f) - 60.0f * degree) / (0.5f * degree)) + 1) * 0.5f * degree;
  EXPECT_NEAR(d.active_wedge_x[1], 20.0f * std::sin(beta), 1e-3f);
  EXPECT_NEAR(d.active_wedge_y[1], 20.0f - 20.0f * std::cos(beta), 1e-3f);
  EXPECT_NEAR(d.active_wedge_y[d.active_wedge_count], 16.0f, 1e-3f);
  EXPECT_GE(d.active_wedge_x[d.active_wedge_count], d.arc_end_x[2]);

  calc::build_passive_wedge();
  ASSERT_EQ(d.passive_wedge_state, 2);
  // Left of the centre where the circle's inclination drops to 30.5 degrees or less.
  const float passive = std::asin((d.trial_centre_x - d.passive_wedge_x[1]) / 20.0f) / degree;
  EXPECT_LE(passive, 30.5f + 1e-3f);
  EXPECT_GT(passive, 30.0f);
}

TEST(CircleWedges, NoWedgeForSteepFrictionOrCloseEnds) {
  test_support::fresh_state();
  set_level_ground(65.0f);
  calc::build_active_wedge(2, 0);
  EXPECT_EQ(calc::slip_circle_data.active_wedge_state, 0);
  calc::build_passive_wedge();
  EXPECT_EQ(calc::slip_circle_data.passive_wedge_state, 0);
  set_level_ground(30.0f);
  calc::slip_circle_data.arc_end_x[1] = calc::slip_circle_data.arc_end_x[2] - 0.1f;
  calc::build_active_wedge(2, 0);
  EXPECT_EQ(calc::slip_circle_data.active_wedge_state, 0);
}

TEST(CircleWedges, ActiveThrustEqualsCoulombsClosedForm) {
  test_support::fresh_state();
  set_level_ground(30.0f);
  calc::SlipCircleData& d = calc::slip_circle_data;
  calc::build_active_wedge(2, 0);
  ASSERT_EQ(d.active_wedge_state, 2);
  calc::active_wedge_forces(0);
  ASSERT_EQ(core::program_state.run_status, 0);
  const float h = 16.0f - d.active_wedge_y[1];
  // E = gamma h^2 K / 2 with K = tan^2(45 - 30/2) = 1/3.
  const float coulomb = 0.5f * 20.0f * h * h / 3.0f;
  EXPECT_NEAR(d.active_wedge_force, coulomb, 0.01f * coulomb);
  // The line of action lies 0.333125 h above the wedge's lowest point.
  EXPECT_NEAR(d.active_wedge_level, d.active_wedge_y[1] + 0.333125f * h, 1e-3f);
  // The layer values are back as they were.
  EXPECT_FLOAT_EQ(task::soil_layer_table.layer_parameters[1][4], 30.0f);

  // A surcharge of 10 kN/m2 over the wedge adds q h K.
  task::option_switches[task::switch_area_loads_present] = 1;
  task::AreaLoadTable& a = task::area_load_table;
  a.load_count = 1;
  a.x_start[1] = -40.0f;
  a.x_end[1] = 40.0f;
  a.load_start[1] = a.load_end[1] = 10.0f;
  a.load_variable[1] = 2;
  calc::active_wedge_forces(0);
  EXPECT_NEAR(d.active_wedge_force, coulomb + 10.0f * h / 3.0f, 0.01f * coulomb);
}

TEST(CircleWedges, CompositeSurfaceIsEvaluatedWithBothWedges) {
  test_support::fresh_state();
  set_slope_task({{-40, 10}, {-5, 10}, {10, 16}, {40, 16}}, 1, -20.0f, {20.0f, 5.0f, 30.0f});
  calc::earth_resistance_factor_in_force = 1.0f;
  const float plain = slip_test::evaluate_circle(0.0f, 20.0f, 20.0f);
  task::circle_search_input.arc_wedges = 4;
  const float composite = slip_test::evaluate_circle(0.0f, 20.0f, 20.0f);
  EXPECT_EQ(core::program_state.run_status, 0);
  const calc::SlipCircleData& d = calc::slip_circle_data;
  ASSERT_EQ(d.active_wedge_state, 2);
  ASSERT_EQ(d.passive_wedge_state, 2);
  EXPECT_GT(d.active_wedge_force, 0.0f);
  EXPECT_GT(d.passive_wedge_force, 0.0f);
  EXPECT_GT(composite, 0.0f);
  EXPECT_NE(composite, plain);
  // The slices span only the circular part between the wedges.
  EXPECT_NEAR(d.slice_centre_x[1] - d.slice_width / 2.0f, d.passive_wedge_x[1], 1e-3f);
  EXPECT_NEAR(d.slice_centre_x[d.slice_count] + d.slice_width / 2.0f, d.active_wedge_x[1], 1e-3f);
  EXPECT_EQ(task::soil_layer_table.layer_parameters[1][3], 5.0f);
  EXPECT_EQ(task::soil_layer_table.layer_parameters[1][4], 30.0f);

  // A surcharge on the ground above the active wedge only raises its thrust, which drives
  // the sliding mass: the safety falls.
  const float active_point = d.active_wedge_x[1];
  task::option_switches[task::switch_area_loads_present] = 1;
  task::AreaLoadTable& a = task::area_load_table;
  a.load_count = 1;
  a.x_start[1] = active_point + 0.01f;
  a.x_end[1] = 40.0f;
  a.load_start[1] = a.load_end[1] = 20.0f;
  a.load_variable[1] = 2;
  const float thrust = d.active_wedge_force;
  const float loaded = slip_test::evaluate_circle(0.0f, 20.0f, 20.0f);
  EXPECT_GT(d.active_wedge_force, thrust);
  EXPECT_LT(loaded, composite);
}

TEST(CircleWedges, TwoLayersOfOneSoilGiveTheThrustOfOne) {
  test_support::fresh_state();
  set_level_ground(30.0f);
  calc::SlipCircleData& d = calc::slip_circle_data;
  calc::build_active_wedge(2, 0);
  calc::active_wedge_forces(0);
  const float one = d.active_wedge_force;
  const int one_count = d.active_wedge_count;
  // The same soil split at level 13 by a boundary with a kink under the wedge.
  task::LayerLines& lines = task::layer_lines;
  lines.point_count[2] = 2;
  lines.line_x[2][1] = lines.line_x[1][1];
  lines.line_x[2][2] = lines.line_x[1][2];
  lines.line_y[2][1] = lines.line_y[2][2] = -20.0f;
  lines.point_count[1] = 3;
  lines.line_x[1][2] = 18.0f;
  lines.line_x[1][3] = 40.0f;
  lines.line_y[1][1] = lines.line_y[1][2] = lines.line_y[1][3] = 13.0f;
  task::SoilLayerTable& soils = task::soil_layer_table;
  soils.layer_count = 2;
  soils.layer_parameters[2] = soils.layer_parameters[1];
  calc::set_circle_parameters(0);
  calc::build_active_wedge(2, 0);
  ASSERT_EQ(d.active_wedge_state, 2);
  EXPECT_GT(d.active_wedge_count, one_count);
  calc::active_wedge_forces(0);
  EXPECT_NEAR(d.active_wedge_force, one, 0.01f * one);
}

// A layer of no thickness: its top line runs along the ground surface. The slip line that
// meets the layer's bottom line meets the ground at the same point and ends there, however
// the rounding places that point, instead of running on through the air; the same wedge
// wherever the task lies.
TEST(CircleWedges, APassiveWedgeWhoseSlipLineStopsShortOfTheGroundResistsNothing) {
  // The earth-pressure run writes its resultant only when its slip line reaches the ground;
  // a wedge whose line does not must not take the force of the circle computed before it.
  test_support::fresh_state();
  set_level_ground(30.0f);
  calc::earth_resistance_factor_in_force = 1.0f;
  calc::SlipCircleData& d = calc::slip_circle_data;
  calc::build_passive_wedge();
  ASSERT_EQ(d.passive_wedge_state, 2);
  calc::passive_wedge_earth_pressure(0, 0);
  ASSERT_EQ(calc::coefficient_pressure_call.passive_switch, calc::slip_line_on_ground);
  const float reached = d.passive_wedge_force;
  EXPECT_GT(reached, 0.0f);

  // The same wedge with the ground and the layer ending 0.2 m left of its first point.
  d.passive_wedge_force = 0.0f;
  task::LayerLines& lines = task::layer_lines;
  for (int l = 0; l <= 1; ++l) lines.line_x[l][1] = d.passive_wedge_x[1] - 0.2f;
  calc::passive_wedge_earth_pressure(0, 0);
  EXPECT_EQ(calc::coefficient_pressure_call.passive_switch, calc::slip_line_short_of_ground);
  EXPECT_EQ(d.passive_wedge_force, 0.0f);
  EXPECT_EQ(core::program_state.run_status, 0);
}

TEST(CircleWedges, ALayerOfNoThicknessIsCrossedWhereTheSlipLineMeetsIt) {
  calc::SlipCircleData& d = calc::slip_circle_data;
  float first_end = 0.0f;
  for (const float shift : {0.0f, 7.5f, 19.3f}) {
    test_support::fresh_state();
    set_level_ground(30.0f);
    task::LayerLines& lines = task::layer_lines;
    task::SoilLayerTable& soils = task::soil_layer_table;
    lines.point_count[2] = lines.point_count[1];
    lines.line_x[2] = lines.line_x[1];
    lines.line_y[2] = lines.line_y[1];
    // Line 1 follows the ground from x = 12 on, with a kink point at 12 on both lines.
    lines.point_count[0] = lines.point_count[1] = 3;
    for (int l = 0; l <= 1; ++l) {
      lines.line_x[l][1] = -40.0f;
      lines.line_x[l][2] = 12.0f;
      lines.line_x[l][3] = 40.0f;
      lines.line_y[l][1] = lines.line_y[l][2] = lines.line_y[l][3] = 16.0f;
    }
    lines.line_y[1][1] = 13.0f;
    lines.line_y[1][2] = 16.0f;
    soils.layer_count = 2;
    soils.layer_parameters[2] = soils.layer_parameters[1];
    for (int l = 0; l <= 2; ++l) {
      for (int k = 1; k <= lines.point_count[l]; ++k) lines.line_x[l][k] += shift;
    }
    d.trial_centre_x += shift;
    d.arc_end_x[1] += shift;
    d.arc_end_x[2] += shift;
    calc::set_circle_parameters(0);
    calc::build_active_wedge(2, 0);
    ASSERT_EQ(d.active_wedge_state, 2) << shift;
    EXPECT_NEAR(d.active_wedge_y[d.active_wedge_count], 16.0f, 1e-3f) << shift;
    EXPECT_LT(d.active_wedge_x[d.active_wedge_count] - shift, 40.0f) << shift;
    if (shift == 0.0f) first_end = d.active_wedge_x[d.active_wedge_count];
    EXPECT_NEAR(d.active_wedge_x[d.active_wedge_count] - shift, first_end, 1e-4f) << shift;
  }
}

// ---- nails crossing the wedge lines ----

// The composite surface of the circle (0, 20, 20) with both wedges: the passive line runs
// from (-10, 2.68) at 30 degrees up to the ground at -22.68, the active one from (17.29,
// 9.94) at 59.8 degrees up to the ground at 20.81; the slices span -10 .. 17.29.
void set_composite_task() {
  test_support::fresh_state();
  set_slope_task({{-40, 10}, {-5, 10}, {10, 16}, {40, 16}}, 1, -20.0f, {20.0f, 5.0f, 30.0f});
  calc::earth_resistance_factor_in_force = 1.0f;
  task::circle_search_input.arc_wedges = 4;
}

// A row with its head, length and inclination (degrees), a nail of 20 kN per metre.
void add_wedge_row(float head_x, float head_y, float length, float inclination, float body = 0.0f,
                   float per_metre = 20.0f, float anchor_force = 0.0f) {
  slip_test::add_row(head_x, head_y, length, body, per_metre, anchor_force, inclination);
}

struct WedgeCut {
  float distance = 0, force = 0, angle = 0;
  int slice = 0, state = 0;
};

WedgeCut cut_load(int load) {
  const calc::SlipCircleData& d = calc::slip_circle_data;
  WedgeCut c;
  float end_x = 0, end_y = 0;
  calc::nail_circle_intersection(load, d.slice_count, d.slice_width, end_x, end_y, c.distance, c.force, c.angle,
                                 c.slice, c.state);
  return c;
}

TEST(WedgeNails, ANailLeavingThroughTheWedgeLinesActsWithItsRealAngleAndLeverArm) {
  // Passive: a nail falling at 45 degrees from (-21, 9.8) crosses the passive line at
  // x = -19.179 and ends 0.4247 m beyond it; its line passes the centre at 31.2 / sqrt 2.
  // Active: a nail falling at 10 degrees from (15, 14) crosses the active line at 59.8
  // degrees; its line passes the centre at |15 sin 10 - 6 cos 10| = 3.304. The angles are those
  // between the nail and the normal of the wedge line: 90 - (45 - 30) and 90 - (59.8 + 10).
  struct Case {
    const char* what;
    float head_x, head_y, length, inclination;
    int state;
    bool first_slice;
    float distance, angle, beyond;
  };
  const Case cases[] = {
      {"passive", -21.0f, 9.8f, 3.0f, 45.0f, 1, true, 31.2f / std::sqrt(2.0f), 75.0f * degree, 0.4247f},
      {"active", 15.0f, 14.0f, 10.0f, 10.0f, 2, false,
       std::fabs(15.0f * std::sin(10.0f * degree) - 6.0f * std::cos(10.0f * degree)), 20.2f * degree, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_composite_task();
    add_wedge_row(c.head_x, c.head_y, c.length, c.inclination);
    calc::set_circle_parameters(0);
    slip_test::evaluate_circle(0.0f, 20.0f, 20.0f);
    const calc::SlipCircleData& d = calc::slip_circle_data;
    ASSERT_EQ(d.passive_wedge_state, 2);
    ASSERT_EQ(d.active_wedge_state, 2);
    const WedgeCut cut = cut_load(1);
    EXPECT_EQ(cut.state, c.state);
    // The crossing belongs to the slice at its wedge's foot.
    EXPECT_EQ(cut.slice, c.first_slice ? 1 : d.slice_count);
    EXPECT_NEAR(cut.distance, c.distance, 2e-3f);
    EXPECT_NEAR(cut.angle, c.angle, 2e-3f);
    if (c.state == 1) {
      // The part beyond the wedge line carries the force, as beyond the circle.
      EXPECT_NEAR(d.circle_row_anchored_length[1], c.beyond, 1e-3f);
      EXPECT_NEAR(d.circle_row_forces[1], c.beyond * 20.0f, 0.02f);
      EXPECT_NEAR(cut.force, c.beyond * 20.0f, 0.02f);
    } else {
      // The active wedge's nails do not act on the circle.
      EXPECT_EQ(d.circle_row_forces[1], 0.0f);
      EXPECT_GT(cut.force, 0.0f);
    }
    // With partial factors the angle is the inclination of the nail.
    task::slip_surface_options.safety_definition = 3;
    EXPECT_NEAR(cut_load(1).angle, c.inclination * degree, 1e-4f);
  }
}

TEST(WedgeNails, APassiveWedgeNailHoldsTheSlidingMass) {
  // A strong nail falling at 40 degrees through the passive line, 1.55 m of it beyond.
  set_composite_task();
  const float bare = slip_test::evaluate_circle(0.0f, 20.0f, 20.0f);
  add_wedge_row(-22.0f, 9.9f, 3.0f, 40.0f, 0.0f, 200.0f);
  calc::set_circle_parameters(0);
  const float nailed = slip_test::evaluate_circle(0.0f, 20.0f, 20.0f);
  ASSERT_EQ(cut_load(1).state, 1);
  EXPECT_GT(calc::slip_circle_data.circle_row_forces[1], 0.0f);
  EXPECT_EQ(calc::row_forces_current.values[1], 0.0f);
  EXPECT_GT(nailed, bare);
}

TEST(WedgeNails, AnActiveWedgeLineAtNinetyDegreesOrMoreToTheNailHoldsNothing) {
  // 59.8 degrees of the wedge line and 35 degrees of the falling nail: 94.8 degrees.
  set_composite_task();
  add_wedge_row(15.0f, 14.0f, 10.0f, 35.0f);
  calc::set_circle_parameters(0);
  slip_test::evaluate_circle(0.0f, 20.0f, 20.0f);
  const WedgeCut cut = cut_load(1);
  EXPECT_EQ(cut.state, 2);
  EXPECT_EQ(cut.force, 0.0f);
}

TEST(WedgeNails, AWedgeNailReadsItsOwnRowWhenAnEarlierRowIsNotInstalled) {
  // In stage 1 only the nail is installed, not the anchor listed before it: the nail is the
  // first load, and its force per metre is that of its own row.
  set_composite_task();
  add_wedge_row(10.0f, 30.0f, 4.0f, 10.0f, 3.0f, 0.0f, 100.0f);
  add_wedge_row(-21.0f, 9.8f, 3.0f, 45.0f, 0.0f, 20.0f);
  task::construction_stage_table.stage_count = 1;
  task::construction_stage_table.stage_nail_rows[1] = 1;
  task::construction_stage_table.stage_anchor_rows[1] = 0;
  calc::set_circle_parameters(1);
  ASSERT_EQ(calc::nail_load_arrays.nail_force_count, 1);
  calc::SlipCircleData& d = calc::slip_circle_data;
  d.trial_centre_x = 0.0f;
  d.trial_centre_y = 20.0f;
  d.trial_radius = 20.0f;
  calc::evaluate_slip_circle(1, calc::evaluation_mode, calc::output_search_trial, calc::pass_on_default);
  EXPECT_EQ(cut_load(1).state, 1);
  EXPECT_NEAR(d.circle_row_forces[1], 0.4247f * 20.0f, 0.02f);
}

}  // namespace
