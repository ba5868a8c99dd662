// The failure body of the bearing-capacity check: the DIN 4017 body under a centric
// vertical load on level ground against a hand computation, its resistance, and the
// limits of the body (wedge tip outside the system, no exit point, the iteration).
#include <gtest/gtest.h>

#include <cmath>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/block/block_test_support.h"
#include "calc/factors/partial_factors.h"
#include "calc/geometry/layer_helpers.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using calc::block_check_work;
using core::program_state;

using block_test::deg;
using block_test::has_message;

class FailureBody : public ::testing::Test {
 protected:
  void SetUp() override {
    block_test::start_check(true);
    // One layer from y -30 up to a level ground at 0, from x -40 to 40; no groundwater.
    block_test::one_dry_layer();
    block_test::set_line(0, {{-40, 0}, {40, 0}});
    calc::layer_boundary_slopes();
  }

  // A base from x 0 to 6 at level y, a vertical resultant of 500 kN/m at x 3, the
  // footing line the level ground at y in front of the base.
  static void centric_base(int32 method, real y) {
    task::option_switches[task::switch_bearing_method] = method;
    block_test::centric_base_work(y);
    calc::BlockCheckWork& w = block_check_work;
    w.footing_line_count = 2;
    w.footing_line_x[1] = -40.0f;
    w.footing_line_y[1] = y;
    w.footing_line_x[2] = 0.0f;
    w.footing_line_y[2] = y;
    w.phase_index = 3;
  }
};

// phi = 30 deg, b' = 6, beta = alpha = delta = 0 (DIN 4017):
//   theta_1 = 45 - phi/2 = 30 deg, theta_2 = theta_3 = 45 + phi/2 = 60 deg;
//   the active wedge is isosceles, side 6 / (2 cos 60) = 6: C = (6 cos 60, -6 sin 60) below A
//   = (3, y - 5.196152); r0 = 6.
//   omega = 180 - 30 - 60 = 90 deg; l_E = r0 e^(omega tan phi) cos phi / cos(theta_1 + phi)
//   = 6 * e^(1.570796 * 0.577350) * 0.866025 / 0.5 = 6 * 2.476632 * 1.732051 = 25.7379.
//   D = A + 6 * 2.476632 * (cos 150, -sin 150) = (-12.8690, y - 7.4299); E = (-25.7379, y).
//   The failure line: C and nine 10-degree steps, 10 points.
// Base 1 m deep (y = -1): q = 20 * 1 = 20 kN/m2, d = 1.
//   N_d = tan^2(60) e^(pi tan 30) = 3 * 6.133707 = 18.4011; N_b = (N_d - 1) tan 30 = 10.0465;
//   sigma = q N_d + gamma b' N_b = 20 * 18.4011 + 20 * 6 * 10.0465 = 368.02 + 1205.59 = 1573.61;
//   R = sigma b' = 9441.6 kN/m.
TEST_F(FailureBody, Din4017BodyUnderACentricVerticalLoad) {
  centric_base(task::bearing_partial_din_4017_2006, -1.0f);
  calc::build_block_failure_body();
  ASSERT_EQ(program_state.run_status, 0);
  const calc::BlockCheckWork& w = block_check_work;
  EXPECT_NEAR(w.mean_phi, 30.0f * deg, 1e-6f);
  EXPECT_NEAR(w.mean_gamma, 20.0f, 1e-4f);
  EXPECT_EQ(w.mean_c, 0.0f);
  EXPECT_NEAR(w.failure_scratch[2], 3.0f, 1e-4f);
  EXPECT_NEAR(w.failure_scratch[3], -1.0f - 5.196152f, 1e-4f);
  EXPECT_NEAR(w.failure_scratch[4], 90.0f * deg, 1e-5f);
  ASSERT_EQ(w.failure_line_count, 10);
  EXPECT_NEAR(w.failure_line_x[10], -12.8690f, 2e-3f);
  EXPECT_NEAR(w.failure_line_y[10], -1.0f - 7.4299f, 2e-3f);
  EXPECT_NEAR(w.failure_extent[1], 25.7379f, 2e-3f);
  EXPECT_NEAR(w.failure_extent[2], -25.7379f, 2e-3f);
  EXPECT_NEAR(w.failure_extent[3], -1.0f, 1e-5f);
  EXPECT_EQ(w.ground_slope, 0.0f);
  EXPECT_NEAR(w.failure_extent[4], 20.0f, 1e-3f);  // q
  EXPECT_NEAR(w.failure_extent[5], 1.0f, 1e-4f);   // d
  EXPECT_EQ(w.layer_deviation_flag, 0);
  // The spiral points lie at r0 e^(t tan phi) from A.
  for (int32 j = 2; j <= 10; ++j) {
    const real t = std::min(10.0f * (j - 1), 90.0f) * deg;
    EXPECT_NEAR(std::hypot(w.failure_line_x[j], w.failure_line_y[j] + 1.0f), 6.0f * std::exp(t * std::tan(30.0f * deg)),
                0.13f)
        << j;  // the point at 90 degrees is taken one degree off the vertical
  }

  calc::set_partial_safety_factors(0, 1, 0, 0, 0);
  calc::bearing_capacity_factors();
  ASSERT_EQ(program_state.run_status, 0);
  calc::bearing_resistance();
  EXPECT_LE(program_state.run_status, 0);
  EXPECT_NEAR(block_check_work.resistance, 9441.6f, 2.0f);
}

// The same body built from a run with drawing or without gives the same values: the
// wedge tip is tested against the cross-section, never against the picture window.
TEST_F(FailureBody, TheBodyDoesNotDependOnThePictureWindow) {
  centric_base(task::bearing_partial_din_4017_2006, -1.0f);
  calc::build_block_failure_body();
  const calc::BlockCheckWork plain = block_check_work;
  centric_base(task::bearing_partial_din_4017_2006, -1.0f);
  // A picture window that ends right of and above the tip.
  block_check_work.picture_scale[1] = 10.0f;
  block_check_work.picture_scale[2] = 0.0f;
  calc::build_block_failure_body();
  EXPECT_EQ(program_state.run_status, 0);
  EXPECT_EQ(block_check_work.failure_extent[1], plain.failure_extent[1]);
  EXPECT_EQ(block_check_work.failure_scratch[3], plain.failure_scratch[3]);

  // A tip below the lowest layer line is outside the system.
  task::layer_lines.line_y[1][1] = task::layer_lines.line_y[1][2] = -5.0f;
  centric_base(task::bearing_partial_din_4017_2006, -1.0f);
  calc::build_block_failure_body();
  EXPECT_EQ(program_state.run_status, 1);
  EXPECT_TRUE(has_message(calc::message_wedge_tip_outside));
}

// The failures of the body: message, status and the bearing check switch.
TEST_F(FailureBody, BodiesThatCannotBeBuilt) {
  struct Case {
    const char* what;
    real footing_left;  // x of the footing line's first point
    int32 phase;
    int32 message;
    int32 status;
    int32 bearing_switch;
  };
  const Case cases[] = {
      // The circle of l_E = 25.7 about A does not reach a footing line that ends at -10 ...
      {"no exit point", -10.0f, 3, calc::message_no_exit_point, 1, task::toggle_off},
      // ... which in the phase of the actual terrain is a warning without a result.
      {"no exit point, actual terrain", -10.0f, 4, calc::message_no_exit_in_terrain_phase, 1, task::toggle_on},
  };
  for (const Case& c : cases) {
    SetUp();
    centric_base(task::bearing_partial_din_4017_2006, -1.0f);
    block_check_work.footing_line_x[1] = c.footing_left;
    block_check_work.phase_index = c.phase;
    calc::build_block_failure_body();
    EXPECT_EQ(program_state.run_status, c.status) << c.what;
    EXPECT_TRUE(has_message(c.message)) << c.what;
    EXPECT_EQ(task::option_switches[task::switch_bearing_check], c.bearing_switch) << c.what;
  }
}

// Two layers: the failure line runs mostly through the lower one (phi 40), so the mean
// friction angle moves from the start value and settles; a crossed layer more than 5
// degrees off the mean sets the deviation flag.
TEST_F(FailureBody, TheFrictionAngleIterationSettlesOnTheFailureLine) {
  task::SoilLayerTable& soil = task::soil_layer_table;
  soil.layer_count = 2;
  soil.layer_parameters[2] = soil.layer_parameters[1];
  soil.layer_parameters[2][4] = 40.0f;
  task::LayerLines& l = task::layer_lines;
  l.point_count[2] = 2;
  l.line_x[2][1] = -40.0f;
  l.line_x[2][2] = 40.0f;
  l.line_y[2][1] = l.line_y[2][2] = -30.0f;
  l.line_y[1][1] = l.line_y[1][2] = -1.5f;
  // The wider body of phi 40 needs a longer cross-section.
  for (int32 k = 0; k <= 2; ++k) l.line_x[k][1] = -100.0f;
  calc::layer_boundary_slopes();
  centric_base(task::bearing_partial_din_4017_2006, -1.0f);
  block_check_work.footing_line_x[1] = -100.0f;
  calc::build_block_failure_body();
  ASSERT_EQ(program_state.run_status, 0);
  const calc::BlockCheckWork& w = block_check_work;
  EXPECT_GT(w.mean_phi, 35.0f * deg);
  EXPECT_LT(w.mean_phi, 40.0f * deg);
  EXPECT_EQ(w.layer_deviation_flag, 1);
  EXPECT_GT(w.layer_length_sums[1], 0.0f);
  EXPECT_GT(w.layer_length_sums[2], w.layer_length_sums[1]);
}

// A base of no effective width (C = A, l_E = 0) at the end point A of the footing line's last
// segment, which falls 0.2 m to it over 7.04 m: the circle of no radius about A meets the line
// at A wherever the base lies. The float discriminant cancels A.x squared; it came out 0 where
// the task lay (A.x = 32.04) and -1.2e-4 moved to A.x = 35.29, and the body had no exit point.
TEST_F(FailureBody, ABodyOfNoSizeLeavesAtTheFootingLinesEndWhereverItLies) {
  const struct {
    real x0, y0, x, y;
  } places[] = {{25.0f, 29.9243107f, 32.0356979f, 29.7243137f}, {28.25f, 35.6743126f, 35.2856903f, 35.4743156f}};
  for (const auto& p : places) {
    SCOPED_TRACE("A at " + std::to_string(p.x) + ", " + std::to_string(p.y));
    SetUp();
    block_test::set_line(0, {{p.x0 - 40.0f, p.y0}, {p.x0, p.y0}, {p.x, p.y}, {p.x + 40.0f, p.y}});
    task::option_switches[task::switch_bearing_method] = task::bearing_global_on_b_4432;
    calc::BlockCheckWork& w = block_check_work;
    w = {};
    w.mean_phi = 30.0f * deg;
    w.eff_left_x = w.eff_right_x = w.failure_scratch[2] = p.x;
    w.eff_left_y = w.eff_right_y = w.failure_scratch[3] = p.y;
    w.failure_scratch[1] = 60.0f * deg;
    w.footing_line_count = 3;
    w.footing_line_x[1] = p.x0 - 40.0f;
    w.footing_line_y[1] = p.y0;
    w.footing_line_x[2] = p.x0;
    w.footing_line_y[2] = p.y0;
    w.footing_line_x[3] = p.x;
    w.footing_line_y[3] = p.y;
    w.phase_index = 3;
    calc::build_log_spiral(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(has_message(calc::message_no_exit_point));
    EXPECT_EQ(w.failure_extent[1], 0.0f);
    EXPECT_EQ(w.failure_extent[2], p.x);
    EXPECT_EQ(w.failure_extent[3], p.y);
  }
}

}  // namespace
