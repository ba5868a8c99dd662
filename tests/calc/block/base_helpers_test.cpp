// Helpers of the bearing-capacity check of the block base: limits of the load
// inclination, the earth resistance in front of the base, the effective base, the depth
// of the failure line and the initial values of a check.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/block/block_test_support.h"
#include "calc/earth/earth_pressure_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using calc::block_base_points;
using calc::block_check_work;
using core::program_state;

using block_test::deg;
using block_test::has_message;

class BaseHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    block_test::start_check(false);
    task::program_identity.pi_value = 3.1415927f;
    task::soil_layer_table.layer_count = 1;
    base(0.0f, 0.0f, 6.0f, 0.0f);
    // Level ground from -5 to 10.
    task::layer_lines.point_count[0] = 2;
    task::layer_lines.line_x[0][1] = -5.0f;
    task::layer_lines.line_y[0][1] = 0.5f;
    task::layer_lines.line_x[0][2] = 10.0f;
    task::layer_lines.line_y[0][2] = 0.5f;
  }

  static void base(real x1, real y1, real x2, real y2) { block_base_points = {x1, y1, x2, y2, 1.0f}; }
  static void method(int32 m) { task::option_switches[task::switch_bearing_method] = m; }
};

TEST_F(BaseHelpers, LoadInclinationLimitsOfTheMethods) {
  struct Case {
    int32 method;
    real base_drop;  // base_y1 - base_y2 over the 6 m base
    real h;          // of the resultant, V = 100
    int32 message;   // 0 none
  };
  const std::vector<Case> cases = {
      {task::bearing_global_pregl, 6.0f * std::tan(36.0f * deg), 200.0f, calc::message_base_too_steep_for_method},
      {task::bearing_global_din_4017, 0.0f, -10.0f, calc::message_load_inclination_negative},
      {task::bearing_partial_din_4017_2006, 0.0f, -10.0f, 0},  // allowed for the later methods
      {task::bearing_global_pregl, 0.0f, 100.0f * std::tan(41.0f * deg), calc::message_load_inclination_too_large},
      {task::bearing_global_pregl, 0.0f, 100.0f * std::tan(39.0f * deg), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    SetUp();
    method(c.method);
    base(0.0f, c.base_drop, 6.0f, 0.0f);
    block_check_work.char_total = {3.0f, 0.0f, c.h, 100.0f};
    calc::load_inclination_angle(1);
    EXPECT_EQ(program_state.run_status, c.message == 0 ? 0 : 1);
    if (c.message != 0) {
      EXPECT_TRUE(has_message(c.message));
    }
  }
  // On a level base: delta = atan(30 / 40); R = 50 splits into 30 along and 40 normal.
  SetUp();
  method(task::bearing_partial_din_4017_2006);
  block_check_work.char_check = {3.0f, 0.0f, 30.0f, 40.0f};
  calc::load_inclination_angle(4);
  EXPECT_NEAR(block_check_work.load_inclination, std::atan(0.75f), 1e-6f);
  EXPECT_NEAR(block_check_work.char_check_t, 30.0f, 1e-4f);
  EXPECT_NEAR(block_check_work.char_check_n, 40.0f, 1e-4f);
  EXPECT_EQ(block_check_work.sliding_values[calc::sv_load_inclination], block_check_work.load_inclination);
}

TEST_F(BaseHelpers, EarthResistanceIsCappedAtTheParallelComponent) {
  method(task::bearing_partial_din_4017_2006);
  // Design resultant H 50, V 500 on a level base: its parallel component is 50, so an
  // earth resistance of 100 is scaled down to 50 and the check resultant is vertical.
  block_check_work.char_total = block_check_work.design_total = {3.0f, 0.0f, 50.0f, 500.0f};
  calc::earth_pressure_cases[2].case_passive_h = 100.0f;
  calc::earth_pressure_cases[2].case_passive_x = 0.0f;
  calc::earth_pressure_cases[2].case_passive_y = -0.5f;
  calc::base_force_components();
  ASSERT_EQ(program_state.run_status, 0);
  EXPECT_NEAR(block_check_work.earth_res_design.h, 50.0f, 1e-3f);
  EXPECT_NEAR(block_check_work.earth_res_char.h, 50.0f, 1e-3f);
  EXPECT_NEAR(block_check_work.char_check.h, 0.0f, 1e-3f);
  EXPECT_NEAR(block_check_work.char_check.v, 500.0f, 1e-3f);
  EXPECT_NEAR(block_check_work.design_check_t, 0.0f, 1e-3f);
  EXPECT_NEAR(block_check_work.design_check_n, 500.0f, 1e-2f);
  EXPECT_EQ(block_check_work.mean_phi, 0.0f);
}

TEST_F(BaseHelpers, MethodEightTakesTheHorizontalEarthResistanceOnTheBase) {
  method(task::bearing_ec7_d_din_1054);
  // Base falling by 0.6 over 6 m: alpha = 5.711 deg; 100 * cos alpha = 99.50. The
  // resistance (u = 99.50 + 40 * 0.0995 = 103.5) stays below the parallel component
  // 538.5 * sin(21.80 - 5.71 deg) = 149.3 and is not capped.
  base(0.0f, 0.0f, 6.0f, -0.6f);
  block_check_work.char_total = block_check_work.design_total = {3.0f, -0.3f, 200.0f, 500.0f};
  calc::earth_pressure_cases[2].case_passive_h = 100.0f;
  calc::earth_pressure_cases[2].case_passive_v = 40.0f;
  calc::earth_pressure_cases[2].case_passive_y = -0.2f;
  calc::base_force_components();
  ASSERT_EQ(program_state.run_status, 0);
  EXPECT_NEAR(block_check_work.design_total_t, 149.3f, 0.1f);
  EXPECT_NEAR(block_check_work.earth_res_char.h, 99.50f, 0.01f);
  EXPECT_EQ(block_check_work.earth_res_char.v, 0.0f);
  EXPECT_EQ(block_check_work.earth_res_design.v, 0.0f);
  EXPECT_NEAR(block_check_work.char_check.h, 100.5f, 0.01f);
}

TEST_F(BaseHelpers, EffectiveBaseOfTheEccentricResultant) {
  method(task::bearing_partial_din_4017_2006);
  // Resultant at 2 m from the wall-side corner: the effective base is 0 .. 4.
  block_check_work.char_check.x = block_check_work.design_check.x = 2.0f;
  calc::check_block_base();
  EXPECT_EQ(block_check_work.eff_left_x, 0.0f);
  EXPECT_EQ(block_check_work.eff_right_x, 4.0f);
  EXPECT_EQ(block_check_work.eff_width, 4.0f);
  EXPECT_EQ(block_check_work.eff_area, 4.0f);
  // At 4.5 m, 1.5 m from the corner at the nail ends: 3 .. 6.
  block_check_work.char_check.x = block_check_work.design_check.x = 4.5f;
  calc::check_block_base();
  EXPECT_EQ(block_check_work.eff_left_x, 3.0f);
  EXPECT_EQ(block_check_work.eff_right_x, 6.0f);
  EXPECT_EQ(block_check_work.eff_width, 3.0f);
  EXPECT_EQ(program_state.run_status, 0);

  // No ground surface over the end of the base.
  task::layer_lines.line_x[0][2] = 5.0f;
  calc::check_block_base();
  EXPECT_TRUE(has_message(calc::message_no_ground_over_base_end));
  EXPECT_EQ(program_state.run_status, 1);
}

TEST_F(BaseHelpers, FailureDepthIsZeroWithoutAFailureLine) {
  block_check_work.eff_left_y = -1.0f;
  block_check_work.failure_line_count = 1;
  block_check_work.failure_line_y[1] = -9.0f;
  calc::failure_body_depth();
  EXPECT_EQ(block_check_work.failure_depth, 0.0f);
  // The lowest of the points 2 .. n; point 1 does not count.
  block_check_work.failure_line_count = 3;
  block_check_work.failure_line_y[2] = -3.5f;
  block_check_work.failure_line_y[3] = -2.0f;
  calc::failure_body_depth();
  EXPECT_EQ(block_check_work.failure_depth, 2.5f);
}

TEST_F(BaseHelpers, InitialValuesAndStripLoadLines) {
  method(task::bearing_global_on_b_4432);
  task::program_identity.pi_value = 3.1415925f;
  base(0.0f, 0.4f, 6.0f, -0.2f);
  calc::block_base_resultants.permanent_resultant_work = {3.0f, 0.1f, 12.0f, 300.0f};
  calc::set_bearing_constants();
  EXPECT_EQ(task::program_identity.pi_value, 3.1415927f);
  EXPECT_EQ(task::soil_layer_table.layer_names[0], "GOK");
  EXPECT_EQ(block_check_work.eff_left_y, -0.2f);
  EXPECT_EQ(block_check_work.eff_right_y, -0.2f);
  EXPECT_EQ(block_check_work.shown_load[1], 12.0f);
  EXPECT_EQ(block_check_work.shown_load[2], 300.0f);
  EXPECT_EQ(block_check_work.slope_factors[6], 1.0f);
  EXPECT_EQ(block_check_work.method_copy, task::bearing_global_on_b_4432);

  task::option_switches[task::switch_line_loads_present] = task::toggle_on;
  calc::strip_load_list.count = 2;
  calc::strip_load_list.strips[1] = {1.0f, 3.0f, 10.0f, 30.0f, 0.0f, 0.0f};
  calc::strip_load_list.strips[2] = {2.0f, 2.0f, 5.0f, 7.0f, 0.0f, 0.0f};
  calc::nail_line_coefficients();
  EXPECT_EQ(calc::strip_load_list.strips[1].slope, 10.0f);
  EXPECT_EQ(calc::strip_load_list.strips[1].offset, 0.0f);
  EXPECT_EQ(calc::strip_load_list.strips[2].slope, 0.0f);
  EXPECT_EQ(calc::strip_load_list.strips[2].offset, 7.0f);
}

}  // namespace
