// The earth-pressure wedges at the ends of a trial circle: the critical inclination, where
// the wedges leave the circle, the active thrust against Coulomb's closed form, and a
// composite slip surface evaluated whole.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/earth/earth_pressure_data.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "slope_task.h"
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

}  // namespace
