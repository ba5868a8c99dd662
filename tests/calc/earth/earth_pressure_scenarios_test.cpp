// Earth-pressure runs on layered ground, groundwater, clay, loads and a stepped wall
// back: each run ends without error and with finite forces, and the steps that shape
// the outline (soil bodies, load points, water crossings) leave what they should.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/earth/earth_pressure.h"
#include "core/program_state.h"
#include "support/earth_pressure_fixture.h"
#include "task/task_data.h"

namespace {

using test_support::Points;
using test_support::set_layer_line;
using test_support::set_layer_values;
using test_support::set_wall_outline;

class EarthPressureScenarios : public test_support::EarthPressureTest {
 protected:
  static void set_groundwater(const Points& points) {
    task::option_switches[task::switch_groundwater_present] = 1;
    task::GroundwaterWorkLines& g = task::groundwater_work_lines;
    test_support::set_points(g.point_count[1], g.x[1], g.y[1], points);
  }

  static void expect_finite(const calc::EarthPressureCaseRecord& r) {
    EXPECT_TRUE(std::isfinite(r.case_resultant_h));
    EXPECT_TRUE(std::isfinite(r.case_resultant_v));
    EXPECT_TRUE(std::isfinite(r.case_resultant_x));
    EXPECT_TRUE(std::isfinite(r.case_resultant_y));
    for (int n = 1; n <= r.step_count; ++n) {
      ASSERT_TRUE(std::isfinite(r.step_force[n])) << n;
      ASSERT_TRUE(std::isfinite(r.section_force_h[n])) << n;
      ASSERT_TRUE(std::isfinite(r.section_moment[n])) << n;
      ASSERT_TRUE(std::isfinite(r.thrust_point_x[n])) << n;
    }
  }
};

TEST_F(EarthPressureScenarios, TwoLayersGiveTheSumOfTheirCoulombShares) {
  // Layer 1 (phi 30) down to level 3, layer 2 (phi 30, gamma 18) below: K = 1/3 in both.
  task::soil_layer_table.layer_count = 2;
  set_layer_values(2, 18, 9, 0, 30, 0);
  set_layer_line(1, {{0, 3}, {30, 3}});
  set_layer_line(2, {{0, -5}, {30, -5}});
  const calc::EarthPressureCaseRecord& r = run();
  ASSERT_LE(core::program_state.run_status, 0);
  expect_finite(r);
  // Upper layer: K 20 z gives 0..20 kN/m2 over 3 m, 30 kN/m; lower layer: K (60 + 18 z')
  // gives 20..38 kN/m2 over 3 m, 87 kN/m.
  EXPECT_NEAR(r.case_resultant_h, 117.0f, 1.17f);
  // The layer boundary is a point of the outline after the run.
  bool marked = false;
  for (int j = 1; j <= calc::earth_pressure_work.wall_back_end; ++j) {
    marked |= calc::earth_pressure_work.outline_marks[j] == 1 && calc::earth_pressure_work.body_outline_y[j] == 3.0f;
  }
  EXPECT_TRUE(marked);
}

TEST_F(EarthPressureScenarios, GroundwaterBelowTheTopTakesTheBuoyantWeight) {
  set_groundwater({{0, 3}, {30, 3}});
  const calc::EarthPressureCaseRecord& r = run();
  ASSERT_LE(core::program_state.run_status, 0);
  expect_finite(r);
  EXPECT_EQ(calc::earth_pressure_work.water_crosses_body, 1);
  // Above the water 0..20 kN/m2 over 3 m (30 kN/m), below it K (60 + 10 z') gives
  // 20..30 kN/m2 over 3 m (75 kN/m); the water itself acts on the wall, not in the wedges.
  EXPECT_NEAR(r.case_resultant_h, 105.0f, 1.05f);
}

TEST_F(EarthPressureScenarios, ClayWithoutFrictionGivesFiniteForces) {
  set_layer_values(1, 20, 10, 20, 0.0001f, 0);
  const calc::EarthPressureCaseRecord& r = run();
  ASSERT_LE(core::program_state.run_status, 0);
  expect_finite(r);
}

TEST_F(EarthPressureScenarios, LineLoadBehindTheWallIsPlacedAndCarried) {
  task::option_switches[task::switch_line_loads_present] = 1;
  task::line_load_table.load_count = 1;
  task::line_load_table.x[1] = 11.0f;
  task::line_load_table.load[1] = 50.0f;
  task::line_load_table.load_variable[1] = 2;
  const calc::EarthPressureCaseRecord& r = run();
  ASSERT_LE(core::program_state.run_status, 0);
  expect_finite(r);
  EXPECT_GT(r.case_resultant_h, 125.0f);
  EXPECT_LT(r.case_resultant_h, 120.0f + 50.0f);
}

TEST_F(EarthPressureScenarios, StepIntoTheSoilCarriesTheSoilAboveIt) {
  // The wall back steps 1 m into the soil at level 3.
  set_wall_outline({{10, 6}, {10, 3}, {11, 3}, {11, 0}}, 1.3f);
  const calc::EarthPressureCaseRecord& r = run();
  ASSERT_LE(core::program_state.run_status, 0);
  expect_finite(r);
  EXPECT_GE(r.soil_body_count, 1);
  EXPECT_GT(r.case_resultant_h, 0.0f);
}

TEST_F(EarthPressureScenarios, SlipLineFromAStepCrossesALayerBoundary) {
  // Layer 2 (gamma 19, phi 27.5) below a boundary at level 4.5; the step at level 3 runs
  // 1 m into the soil. The slip line rises at 63 degrees to the boundary (x 10.2357) and
  // on at 60.5 degrees to the face (level 4.9166): a trapezoid of 0.92678 m2 in layer 2
  // and a triangle of 0.049098 m2 in layer 1, both carried by the step.
  task::soil_layer_table.layer_count = 2;
  set_layer_values(1, 20, 10, 0, 30, 10);
  set_layer_values(2, 19, 9, 3, 27.5f, 15);
  set_layer_line(1, {{0, 4.5f}, {10.5f, 4.5f}, {30, 4.5f}});
  set_layer_line(2, {{0, -5}, {30, -5}});
  set_wall_outline({{10, 6}, {10, 3}, {11, 3}, {11, 0}}, 1.3f);
  const calc::EarthPressureCaseRecord& r = run();
  ASSERT_LE(core::program_state.run_status, 0);
  expect_finite(r);
  ASSERT_EQ(r.soil_body_count, 2);
  EXPECT_NEAR(r.soil_body_weight[1], 19 * 0.92678f, 0.01f);
  EXPECT_NEAR(r.soil_body_weight[2], 20 * 0.049098f, 0.005f);
  EXPECT_EQ(r.soil_body_y[1], 3.0f);  // moved onto the step
}

TEST_F(EarthPressureScenarios, FaceLeaningMoreThanTheFrictionAngleIsRefused) {
  set_wall_outline({{10, 6}, {14, 0}}, 0.3f);
  run();
  EXPECT_EQ(core::program_state.run_status, 1);
}

}  // namespace
