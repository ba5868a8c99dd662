// Bearing resistance, sliding and eccentricity of one evaluation of the block base: the
// eccentricity classes, a vertical resultant under every method, a strip footing by hand,
// the sliding ratios and the layer at the end of the effective base.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/block/block_test_support.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using calc::block_check_work;
using core::program_state;

using block_test::deg;
using block_test::has_message;

void line(int32 l, real y) {
  task::layer_lines.point_count[l] = 2;
  task::layer_lines.line_x[l][1] = -5.0f;
  task::layer_lines.line_y[l][1] = y;
  task::layer_lines.line_x[l][2] = 10.0f;
  task::layer_lines.line_y[l][2] = y;
}

class BearingResistance : public ::testing::Test {
 protected:
  void SetUp() override {
    block_test::start_check(false);
    task::program_identity.pi_value = 3.1415927f;
    // A level base from 0 to 6 m, level ground 0.5 m above it, one layer down to -20 m:
    // gamma 19, c 10, phi 30.
    calc::block_base_points = {0.0f, 0.0f, 6.0f, 0.0f, 1.0f};
    line(0, 0.5f);
    line(1, -20.0f);
    task::soil_layer_table.layer_count = 1;
    task::soil_layer_table.layer_parameters[1][1] = 19.0f;
    task::soil_layer_table.layer_parameters[1][3] = 10.0f;
    task::soil_layer_table.layer_parameters[1][4] = 30.0f;
    calc::wall_outline.x[calc::base_friction_slot] = 30.0f;
    task::option_switches[task::switch_bearing_check] = task::toggle_on;
    BlockCheck(task::bearing_partial_din_4017_2006, 0.0f, 500.0f);
  }

  // The check of `method` with a resultant (h, v) at the middle of the base.
  static void BlockCheck(int32 method, real h, real v) {
    task::option_switches[task::switch_bearing_method] = method;
    calc::set_bearing_constants();
    block_check_work.char_total = block_check_work.design_total = {3.0f, 0.0f, h, v};
    block_check_work.char_check = block_check_work.design_check = {3.0f, 0.0f, h, v};
    block_check_work.char_total_n = block_check_work.design_total_n = std::hypot(h, v) * std::cos(std::atan2(h, v));
    block_check_work.char_total_t = block_check_work.design_total_t = std::hypot(h, v) * std::sin(std::atan2(h, v));
    block_check_work.design_check_n = block_check_work.design_total_n;
    block_check_work.design_check_t = block_check_work.design_total_t;
    block_check_work.mean_phi = 30.0f * deg;
    block_check_work.mean_c = 10.0f;
    block_check_work.mean_gamma = 19.0f;
    block_check_work.failure_extent[4] = 9.5f;  // 0.5 m of soil beside the base
    block_check_work.eff_width = block_check_work.eff_area = 6.0f;
    block_check_work.load_inclination = std::atan2(h, v);
    calc::bearing_capacity_factors();
  }
};

TEST_F(BearingResistance, EccentricityClasses) {
  struct Case {
    int32 method;
    real left, right;  // the effective base
    real x;            // of the resultant that decides the side
    real e;
    real eccentricity_class;
  };
  // b = 6: b/6 = 1, b/3 = 2.
  const std::vector<Case> cases = {
      {task::bearing_partial_din_4017_2006, 0.0f, 6.0f, 3.0f, 0.0f, 1.0f},  // in the middle
      {task::bearing_partial_din_4017_2006, 0.0f, 4.0f, 2.0f, 1.0f, 1.0f},  // exactly b/6
      {task::bearing_partial_din_4017_2006, 0.0f, 3.8f, 1.9f, 1.1f, 2.0f},
      {task::bearing_partial_din_4017_2006, 0.0f, 2.0f, 1.0f, 2.0f, 2.0f},  // exactly b/3
      {task::bearing_partial_din_4017_2006, 0.0f, 1.8f, 0.9f, 2.1f, 3.0f},
      {task::bearing_partial_din_4017_2006, 2.0f, 6.0f, 4.0f, -1.0f, 1.0f},  // behind the middle
      {task::bearing_ec7_a_on_b_4435, 3.0f, 6.0f, 4.5f, -1.5f, 2.0f},
      {task::bearing_global_din_4017, 5.0f, 6.0f, 5.5f, -2.5f, 3.0f},
  };
  task::option_switches[task::switch_bearing_check] = task::toggle_off;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.e);
    BlockCheck(c.method, 0.0f, 500.0f);
    block_check_work.eff_left_x = c.left;
    block_check_work.eff_right_x = c.right;
    block_check_work.char_check.x = block_check_work.design_check.x = c.x;
    calc::bearing_resistance();
    EXPECT_EQ(program_state.run_status, 0);
    EXPECT_NEAR(block_check_work.eccentricity, c.e, 1e-5f);
    EXPECT_EQ(block_check_work.sliding_values[calc::sv_eccentricity_class], c.eccentricity_class);
  }
}

TEST_F(BearingResistance, AVerticalResultantUnderEveryMethod) {
  for (int32 method = 1; method <= 9; ++method) {
    SCOPED_TRACE(method);
    SetUp();
    BlockCheck(method, 0.0f, 500.0f);
    calc::bearing_resistance();
    ASSERT_EQ(program_state.run_status, 0);
    for (int32 i = 1; i <= 3; ++i) EXPECT_NEAR(block_check_work.inclination_factors[i], 1.0f, 1e-6f);
    for (int32 i = 1; i <= 6; ++i) EXPECT_NEAR(block_check_work.slope_factors[i], 1.0f, 1e-6f);
    EXPECT_EQ(block_check_work.sliding_values[calc::sv_sliding_ratio], method <= 4 ? 100.0f : 0.0f);
    EXPECT_TRUE(std::isfinite(block_check_work.check_ratio));
    EXPECT_GT(block_check_work.check_ratio, 1.0f);
    EXPECT_EQ(block_check_work.sliding_values[calc::sv_eccentricity_class], 1.0f);
  }
}

TEST_F(BearingResistance, StripFootingByHand) {
  // DIN 4017 (2006), vertical load 500 kN/m on b' = 6 m, c 10, q = 19 * 0.5, gamma 19:
  // sigma = 10 * 30.140 + 9.5 * 18.401 + 19 * 6 * 10.046 = 301.40 + 174.81 + 1145.30 = 1621.5
  // kN/m2, R = 6 * 1621.5 = 9729 kN/m, ratio 9729 / 500 = 19.46.
  calc::bearing_resistance();
  ASSERT_EQ(program_state.run_status, 0);
  EXPECT_NEAR(block_check_work.resistance_pressure, 1621.5f, 0.5f);
  EXPECT_NEAR(block_check_work.resistance, 9729.0f, 3.0f);
  EXPECT_NEAR(block_check_work.check_ratio, 19.46f, 0.01f);
}

TEST_F(BearingResistance, MethodSevenReducesTheResistanceAndKeepsTheStrength) {
  BlockCheck(task::bearing_ec7_a_on_b_4435, 50.0f, 500.0f);
  calc::bearing_resistance();
  ASSERT_EQ(program_state.run_status, 0);
  const real theta = block_check_work.load_inclination_c;
  EXPECT_NEAR(block_check_work.resistance,
              block_check_work.resistance_pressure * block_check_work.eff_area * std::cos(theta), 0.01f);
  EXPECT_EQ(block_check_work.mean_phi, 30.0f * deg);
  EXPECT_EQ(block_check_work.mean_c, 10.0f);
}

TEST_F(BearingResistance, SlidingRatios) {
  // H 50, V 500: tan delta = 0.1. Method 2: safety tan 30 / 0.1 = 5.774.
  BlockCheck(task::bearing_global_din_4017, 50.0f, 500.0f);
  calc::bearing_resistance();
  ASSERT_EQ(program_state.run_status, 0);
  EXPECT_NEAR(block_check_work.sliding_values[calc::sv_sliding_ratio], 5.774f, 0.001f);

  // Base friction 20 degrees: tan 20 / 0.1 = 3.640; method 4 takes the layer's 30 degrees
  // with the factors 1.2 and 1.8: 4.811 and 3.208.
  calc::wall_outline.x[calc::base_friction_slot] = 20.0f;
  BlockCheck(task::bearing_global_din_4017, 50.0f, 500.0f);
  calc::bearing_resistance();
  EXPECT_NEAR(block_check_work.sliding_values[calc::sv_sliding_ratio], 3.640f, 0.001f);
  BlockCheck(task::bearing_partial_on_b_4435, 50.0f, 500.0f);
  calc::bearing_resistance();
  EXPECT_NEAR(block_check_work.sliding_values[calc::sv_sliding_ratio], 4.811f, 0.001f);
  EXPECT_NEAR(block_check_work.sliding_values[calc::sv_second_sliding_ratio], 3.208f, 0.001f);

  // Method 5: utilisation T / R_s = 50 / (tan 20 * 500) = 0.2747, no earth resistance.
  BlockCheck(task::bearing_partial_din_4017_1979, 50.0f, 500.0f);
  block_check_work.sliding_forces[5] = 30.0f;
  calc::bearing_resistance();
  EXPECT_NEAR(block_check_work.sliding_values[calc::sv_sliding_ratio], 0.2747f, 0.0005f);
  EXPECT_EQ(block_check_work.sliding_forces[5], 0.0f);
  EXPECT_EQ(block_check_work.sliding_values[calc::sv_sliding_driving_force], 50.0f);
}

TEST_F(BearingResistance, NoLayerAtTheEndOfTheEffectiveBase) {
  line(1, 1.0f);  // the only layer ends above the base
  BlockCheck(task::bearing_partial_din_4017_2006, 50.0f, 500.0f);
  calc::bearing_resistance();
  EXPECT_TRUE(has_message(calc::message_no_layer_at_base_end));
  EXPECT_EQ(program_state.run_status, 1);

  SetUp();
  task::layer_lines.line_x[1][2] = 5.0f;  // the boundary stops short of x 6
  BlockCheck(task::bearing_partial_din_4017_2006, 50.0f, 500.0f);
  calc::bearing_resistance();
  EXPECT_TRUE(has_message(calc::message_layer_line_short_of_base));
  EXPECT_EQ(program_state.run_status, 1);
}

}  // namespace
