// The numeric helpers: arc cosine, segment normal, grid rounding (negative values
// too), the plane through three points, the active wedge coefficients and the
// wedge water forces.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/geometry/numeric_helpers.h"
#include "graphics/plot_state_data.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

class NumericHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    saved_grid_step_ = graphics::plot_state.grid_step;
  }
  void TearDown() override { graphics::plot_state.grid_step = saved_grid_step_; }

 private:
  float saved_grid_step_ = 0;
};

TEST_F(NumericHelpers, ArcCosine) {
  EXPECT_NEAR(calc::arccos_real(0.5f), 1.0471976f, 1e-6f);
  EXPECT_NEAR(calc::arccos_real(-0.5f), -1.0471976f, 1e-6f);
  EXPECT_NEAR(calc::arccos_real(0.0f), 1.5707963f, 1e-6f);
  EXPECT_NEAR(calc::arccos_real(-0.0f), 1.5707963f, 1e-6f);
  EXPECT_EQ(calc::arccos_real(1.0f), 0.0f);
  // Beyond +-1 (rounding of a cosine) the value at +-1, not NaN.
  EXPECT_EQ(calc::arccos_real(1.0000001f), 0.0f);
  EXPECT_FALSE(std::isnan(calc::arccos_real(-1.5f)));
  EXPECT_NEAR(calc::arccos_real(-1.5f), 0.0f, 1e-6f);
}

TEST_F(NumericHelpers, SegmentUnitNormal) {
  float nx = 9, ny = 9;
  calc::segment_unit_normal(0, 0, 2, 0, nx, ny);
  EXPECT_FLOAT_EQ(nx, 0.0f);
  EXPECT_FLOAT_EQ(ny, 1.0f);
  calc::segment_unit_normal(1, 1, 1, 4, nx, ny);
  EXPECT_FLOAT_EQ(nx, -1.0f);
  EXPECT_FLOAT_EQ(ny, 0.0f);
  calc::segment_unit_normal(0, 0, 3, 4, nx, ny);
  EXPECT_FLOAT_EQ(nx, -0.8f);
  EXPECT_FLOAT_EQ(ny, 0.6f);
  calc::segment_unit_normal(2, 2, 2, 2, nx, ny);
  EXPECT_EQ(nx, 0.0f);
  EXPECT_EQ(ny, 0.0f);
}

TEST_F(NumericHelpers, SnapToGridRoundsToTheNearestGridPoint) {
  graphics::plot_state.grid_step = 0.5f;
  const struct {
    float v, snapped;
  } cases[] = {
      {1.26f, 1.5f},  {1.24f, 1.0f}, {0.25f, 0.5f}, {0.0f, 0.0f}, {-0.8f, -1.0f}, {-0.85f, -1.0f},  // -1.7 g gives -2 g
      {-0.6f, -0.5f},                                                                               // -1.2 g gives -1 g
      {-0.25f, 0.0f},                                                                               // halves upwards
      {-0.2f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_FLOAT_EQ(calc::snap_to_grid(c.v), c.snapped);
  }
  graphics::plot_state.grid_step = 0.0f;
  EXPECT_EQ(calc::snap_to_grid(1.26f), 1.26f);
}

TEST_F(NumericHelpers, PlaneValueAtPoint) {
  // The plane z = 1 + 2x + 4y.
  float z = 0;
  calc::plane_value_at_point(0, 0, 1, 1, 0, 3, 0, 1, 5, 0.5f, 0.25f, z);
  EXPECT_FLOAT_EQ(z, 3.0f);
  calc::plane_value_at_point(0, 0, 1, 1, 0, 3, 0, 1, 5, 1, 0, z);
  EXPECT_FLOAT_EQ(z, 3.0f);
  calc::plane_value_at_point(0, 0, 1, 1, 0, 3, 0, 1, 5, 0, 1, z);
  EXPECT_FLOAT_EQ(z, 5.0f);
  // Three points on one line in plan span no plane: the value of the nearest point.
  calc::plane_value_at_point(0, 0, 1, 1, 1, 2, 2, 2, 3, 1.9f, 1.8f, z);
  EXPECT_EQ(z, 3.0f);
  EXPECT_FALSE(std::isnan(z));
}

TEST_F(NumericHelpers, ActiveCoefficients) {
  const float phi30 = 30.0f / 180.0f * 3.1415925f;
  float k = 77;
  calc::active_coefficient_cohesion(1, 1, phi30, 0, 0, 0, k);
  EXPECT_NEAR(k, -1.1547005f, 1e-5f);  // -2 cos(phi) / (1 + sin(phi))
  float k2 = 77;
  calc::active_coefficient_cohesion(1, 2, phi30, 0, 0, 0, k2);
  EXPECT_EQ(k, k2);
  calc::active_coefficient_weight(1, 1, phi30, 0, 0, 0, k);
  EXPECT_NEAR(k, 1.0f / 3.0f, 1e-6f);
  calc::active_coefficient_weight(1, 2, phi30, 0, 0, 0, k);
  EXPECT_NEAR(k, 1.0f / 3.0f, 1e-6f);

  // The friction angle is capped at 0.7853; delta above phi' is phi'.
  float capped = 0, at_cap = 0;
  calc::active_coefficient_cohesion(1, 1, 1.0f, 0, 0, 0, capped);
  calc::active_coefficient_cohesion(1, 1, 0.7853f, 0, 0, 0, at_cap);
  EXPECT_EQ(capped, at_cap);
  calc::active_coefficient_weight(1, 1, 0.5f, 0.9f, 0, 0, capped);
  calc::active_coefficient_weight(1, 1, 0.5f, 0.5f, 0, 0, at_cap);
  EXPECT_EQ(capped, at_cap);
  // beta beyond phi' becomes phi' - 1e-6; beta = phi' stays.
  calc::active_coefficient_weight(1, 1, 0.5f, 0, 0, 0.7f, capped);
  calc::active_coefficient_weight(1, 1, 0.5f, 0, 0, 0.5f - 1e-6f, at_cap);
  EXPECT_EQ(capped, at_cap);
  float at_phi = 0;
  calc::active_coefficient_weight(1, 2, 0.5f, 0, 0, 0.5f, at_phi);
  EXPECT_NEAR(at_phi, std::cos(0.5f) * std::cos(0.5f), 1e-6f);

  // Other selectors leave K as it was.
  for (auto [s1, s2] : {std::pair{0, 1}, std::pair{2, 1}, std::pair{1, 0}, std::pair{1, 3}}) {
    float unchanged = 77;
    calc::active_coefficient_cohesion(s1, s2, phi30, 0, 0, 0, unchanged);
    calc::active_coefficient_weight(s1, s2, phi30, 0, 0, 0, unchanged);
    EXPECT_EQ(unchanged, 77.0f);
  }
}

TEST_F(NumericHelpers, WedgeWaterForces) {
  task::option_switches[task::switch_groundwater_present] = 1;
  float first = 77, second = 77;
  calc::wedge_water_forces(1, 1, 2, 2, 5, 0, 0.5f, first, second);
  EXPECT_FLOAT_EQ(first, 30.0f);  // h 3 * 10 * 1 * 2 * 0.5
  EXPECT_FLOAT_EQ(second, 0.0f);
  calc::wedge_water_forces(1, 1, 1, 2, 3, 3.1415925f / 6.0f, 1, first, second);
  EXPECT_NEAR(first, 10.0f * std::cos(3.1415925f / 6.0f), 1e-5f);
  EXPECT_NEAR(second, 5.0f, 1e-5f);
  first = second = 77;
  calc::wedge_water_forces(1, 1, 1, 2, 2, 0, 1, first, second);  // water at the point level
  EXPECT_EQ(first, 77.0f);
  EXPECT_EQ(second, 77.0f);
  task::option_switches[task::switch_groundwater_present] = 2;
  calc::wedge_water_forces(1, 1, 1, 2, 5, 0, 1, first, second);
  EXPECT_EQ(first, 77.0f);
}

}  // namespace
