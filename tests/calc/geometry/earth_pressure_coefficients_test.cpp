// Coulomb's coefficient by both variants (level ground, wall friction, the caps and
// clips of the angles, the degenerate angles) and the layer increment of a slice.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/geometry/earth_pressure_coefficients.h"
#include "calc/slip/slip_circle_data.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

constexpr float pi = 3.1415925f;
constexpr float deg = pi / 180.0f;
constexpr int variants[] = {1, 2};

float coefficient(int variant, float phi, float delta, float alpha, float beta) {
  float k = -77;
  calc::coulomb_coefficient(1, variant, phi, delta, alpha, beta, k);
  return k;
}

TEST(CoulombCoefficient, LevelGroundVerticalWallNoWallFriction) {
  for (int variant : variants) {
    SCOPED_TRACE(variant);
    EXPECT_NEAR(coefficient(variant, 30 * deg, 0, 0, 0), 1.0f / 3.0f, 1e-6f);
  }
}

TEST(CoulombCoefficient, WallFrictionTwentyDegrees) {
  for (int variant : variants) {
    SCOPED_TRACE(variant);
    EXPECT_NEAR(coefficient(variant, 30 * deg, 20 * deg, 0, 0), 0.2973f, 5e-5f);
  }
}

TEST(CoulombCoefficient, FrictionAngleCapAndAngleClips) {
  for (int variant : variants) {
    SCOPED_TRACE(variant);
    EXPECT_EQ(coefficient(variant, 0.8f, 0.1f, 0.1f, 0.1f), coefficient(variant, 0.7853f, 0.1f, 0.1f, 0.1f));
    // The cap is 0.7853, below pi/4.
    EXPECT_EQ(coefficient(variant, 0.785398f, 0, 0, 0), coefficient(variant, 0.7853f, 0, 0, 0));
    EXPECT_NE(coefficient(variant, 0.7852f, 0, 0, 0), coefficient(variant, 0.7853f, 0, 0, 0));
    // delta above phi' is phi'; a negative delta is used as it is.
    EXPECT_EQ(coefficient(variant, 0.5f, 0.7f, 0, 0), coefficient(variant, 0.5f, 0.5f, 0, 0));
    EXPECT_GT(coefficient(variant, 0.5f, -0.2f, 0, 0), coefficient(variant, 0.5f, 0, 0, 0));
    // alpha and beta beyond +-phi' are set 1e-6 inside.
    EXPECT_EQ(coefficient(variant, 0.5f, 0, 0, 0.6f), coefficient(variant, 0.5f, 0, 0, 0.5f - 1e-6f));
    EXPECT_EQ(coefficient(variant, 0.5f, 0, 0, -0.6f), coefficient(variant, 0.5f, 0, 0, -0.5f + 1e-6f));
    EXPECT_EQ(coefficient(variant, 0.5f, 0, 0.6f, 0), coefficient(variant, 0.5f, 0, 0.5f - 1e-6f, 0));
    // K grows with alpha and with beta.
    EXPECT_GT(coefficient(variant, 0.5f, 0, 0.1f, 0), coefficient(variant, 0.5f, 0, 0, 0));
    EXPECT_GT(coefficient(variant, 0.5f, 0, 0, 0.1f), coefficient(variant, 0.5f, 0, 0, 0));
  }
}

TEST(CoulombCoefficient, GroundAtThePhiSlopeAndNoFriction) {
  // beta = phi' stays: cos^2(phi' - alpha) / (cos^2 alpha cos(alpha + delta)); variant 1 takes that limit.
  const float expected =
      std::cos(0.5f - 0.1f) * std::cos(0.5f - 0.1f) / (std::cos(0.1f) * std::cos(0.1f) * std::cos(0.1f + 0.2f));
  for (int variant : variants) {
    SCOPED_TRACE(variant);
    EXPECT_NEAR(coefficient(variant, 0.5f, 0.2f, 0.1f, 0.5f), expected, 1e-5f);
    // Without friction the coefficient is 1, never NaN.
    EXPECT_NEAR(coefficient(variant, 0, 0, 0, 0), 1.0f, 1e-6f);
    EXPECT_FALSE(std::isnan(coefficient(variant, 0, 0, 0.2f, 0.3f)));
    // Wall friction below -phi' has no root; its limit serves.
    EXPECT_FALSE(std::isnan(coefficient(variant, 0.5f, -0.7f, 0, 0)));
  }
}

TEST(CoulombCoefficient, OtherKindsAndVariantsLeaveK) {
  for (auto [kind, variant] : {std::pair{0, 1}, std::pair{2, 2}, std::pair{1, 0}, std::pair{1, 3}}) {
    float k = 77;
    calc::coulomb_coefficient(kind, variant, 0.5f, 0, 0, 0, k);
    EXPECT_EQ(k, 77.0f);
  }
}

class LayerIncrement : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    task::soil_layer_table.layer_count = 2;
    task::soil_layer_table.layer_parameters[2][1] = 20.0f;
    task::soil_layer_table.layer_parameters[2][2] = 11.0f;
    task::option_switches[task::switch_groundwater_present] = 2;
  }
};

TEST_F(LayerIncrement, HorizontalAndVerticalPartsByTheWallFriction) {
  task::soil_layer_table.layer_parameters[1][1] = 1.0f;
  float sh = 0, sv = 0;
  // A unit stress: 1 m of unit weight 1, factors 1.
  calc::layer_earth_pressure_increment(3, 0, 0, 1, 1, 1, 1, 2, 30 * deg, 20 * deg, 0, 0, sh, sv);
  EXPECT_NEAR(sh, 0.2794f, 5e-5f);
  EXPECT_NEAR(sv, 0.1017f, 5e-5f);
  // The shares accumulate.
  calc::layer_earth_pressure_increment(3, 0, 0, 1, 1, 1, 1, 1, 30 * deg, 20 * deg, 0, 0, sh, sv);
  EXPECT_NEAR(sh, 2 * 0.2794f, 1e-4f);
}

TEST_F(LayerIncrement, GroundwaterLevelOfTheSlice) {
  const float k = coefficient(1, 0.5f, 0, 0, 0);
  struct Case {
    const char* name;
    float water;
    float sigma;
  };
  // Portion of layer 2 from 2 to 5: dry 3 * 20, under water 3 * 11.
  const Case cases[] = {
      {"water below the portion", 1, 60}, {"water at its bottom", 2, 60}, {"water inside", 4, 20 + 22},
      {"water at its top", 5, 33},        {"water above", 8, 33},
  };
  task::option_switches[task::switch_groundwater_present] = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calc::slip_circle_data.slice_water_level[1][7] = c.water;
    float sh = 1, sv = 2;
    calc::layer_earth_pressure_increment(7, 1, 2, 5, 0.5f, 2, 1, 1, 0.5f, 0, 0, 0, sh, sv);
    EXPECT_NEAR(sh, 1 + c.sigma * k, 1e-4f);
    EXPECT_EQ(sv, 2.0f);  // no wall friction
  }
  float sh = 1, sv = 2;
  calc::layer_earth_pressure_increment(7, 1, 3, 3, 1, 1, 1, 1, 0.5f, 0.2f, 0, 0, sh, sv);
  EXPECT_EQ(sh, 1.0f);
  EXPECT_EQ(sv, 2.0f);
}

TEST(WedgeSlices, GiveNoForce) {
  float f = 5, xf = 6, yf = 7;
  calc::wedge_slices(1, f, xf, yf);
  EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(xf, 0.0f);
  EXPECT_EQ(yf, 0.0f);
}

}  // namespace
