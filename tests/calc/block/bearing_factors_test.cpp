// Bearing-capacity factors: the closed formulas of the methods, the lookups in the
// installed coefficient tables and in small fixture tables, and unreadable tables.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_test_support.h"
#include "calc/calc.h"
#include "calc/factors/partial_factors_data.h"
#include "core/area_registry.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using calc::block_check_work;
using core::program_state;

using block_test::deg;
using block_test::has_message;

class BearingFactors : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    program_state.messages_enabled = 1;
    program_state.output_mode = 2;
    program_state.run_status = 0;
    task::program_identity.pi_value = 3.1415927f;
  }

  static void use_tables(const std::string& name) {
    core::program_paths.prog_root = test_support::fixture("calc/block/tables/" + name).string() + "/";
  }

  static void evaluate(int32 method, real phi_deg, real delta_deg = 0.0f, real beta_deg = 0.0f, real alpha_deg = 0.0f) {
    task::option_switches[task::switch_bearing_method] = method;
    block_check_work.mean_phi = phi_deg * deg;
    block_check_work.load_inclination = delta_deg * deg;
    block_check_work.ground_slope = beta_deg * deg;
    block_check_work.base_inclination = alpha_deg * deg;
    calc::bearing_capacity_factors();
  }

  static real n_d() { return block_check_work.bearing_factors[calc::bf_n_d]; }
  static real n_c() { return block_check_work.bearing_factors[calc::bf_n_c]; }
  static real n_b() { return block_check_work.bearing_factors[calc::bf_n_b]; }
};

TEST_F(BearingFactors, ClosedFormulasAtThirtyDegreesForEveryMethod) {
  // N_d = e^(pi tan 30) tan^2 60 = 6.13328 * 3 = 18.401, N_c = 17.401 / 0.57735 = 30.140,
  // N_b = 17.401 * 0.57735 = 10.046; both forms of N_d agree ((1 + sin)/(1 - sin) = 3).
  for (int32 method : {2, 4, 5, 6, 7, 8, 9}) {
    SCOPED_TRACE(method);
    evaluate(method, 30.0f);
    EXPECT_NEAR(n_d(), 18.40f, 0.005f);
    EXPECT_NEAR(n_c(), 30.14f, 0.005f);
    EXPECT_NEAR(n_b(), 10.05f, 0.005f);
    EXPECT_EQ(block_check_work.corner_triples[32], n_d());
    EXPECT_EQ(block_check_work.corner_triples[16], n_c());
    EXPECT_EQ(block_check_work.corner_triples[0], n_b());
    for (int32 i = calc::bf_nu_b; i <= calc::bf_nu_d; ++i) EXPECT_EQ(block_check_work.bearing_factors[i], 1.0f);
  }
  EXPECT_EQ(program_state.run_status, 0);
}

TEST_F(BearingFactors, StripFootingHasTheSameResistanceUnderAnnexDAndDin4017) {
  // b' = 2 m, d = 1 m, gamma = 19 kN/m3, c = 10 kN/m2, phi = 30 deg, vertical load.
  // EN 1997-1 Annex D: q = c N_c + gamma d N_q + 0.5 gamma b' N_gamma, N_gamma = 2 (N_q - 1) tan phi
  //   = 10 * 30.140 + 19 * 1 * 18.401 + 0.5 * 19 * 2 * 20.093 = 301.40 + 349.62 + 381.77 = 1032.8 kN/m2.
  // DIN 4017: q = c N_c + gamma d N_d + gamma b' N_b, N_b = (N_d - 1) tan phi
  //   = 301.40 + 349.62 + 19 * 2 * 10.046 = 1032.8 kN/m2.
  evaluate(task::bearing_ec7_a_on_b_1997, 30.0f);
  const real annex_d = 10.0f * n_c() + 19.0f * n_d() + 0.5f * 19.0f * 2.0f * (2.0f * n_b());
  evaluate(task::bearing_partial_din_4017_2006, 30.0f);
  const real din_4017 = 10.0f * n_c() + 19.0f * n_d() + 19.0f * 2.0f * n_b();
  EXPECT_NEAR(annex_d, 1032.8f, 0.2f);
  EXPECT_NEAR(din_4017, 1032.8f, 0.2f);
}

TEST_F(BearingFactors, FrictionlessSoilTakesTheValuesOfEachMethod) {
  struct Case {
    int32 method;
    real n_c;
  };
  // Methods 6 and 8 take the limit of (N_d - 1) / tan phi, pi + 2.
  const std::vector<Case> cases = {{2, 5.0f},  {5, 5.0f},    {4, 5.14f},  {7, 5.14f},
                                   {9, 5.14f}, {6, 5.1416f}, {8, 5.1416f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    evaluate(c.method, 0.0f);
    EXPECT_NEAR(n_c(), c.n_c, 1e-4f);
    EXPECT_EQ(n_d(), 1.0f);
    EXPECT_EQ(n_b(), 0.0f);
  }
  // Just above the threshold the formulas of methods 6 and 8 tend to the same limit.
  evaluate(6, 0.01f);
  EXPECT_NEAR(n_c(), 5.1416f, 0.005f);
}

TEST_F(BearingFactors, DesignStrengthMethodsReduceTheFrictionAngleAndLeaveItAsItWas) {
  calc::active_partial_factors.active_bearing_gamma_phi = 1.25f;
  block_check_work.mean_c = 10.0f;
  // phi_d = atan(tan 30 / 1.25) = 24.79 deg: N_d = e^(pi * 0.46188) * 2.4513 = 10.45.
  evaluate(task::bearing_partial_on_b_4435, 30.0f);
  EXPECT_NEAR(n_d(), 10.45f, 0.02f);
  EXPECT_EQ(block_check_work.mean_phi, 30.0f * deg);
  EXPECT_EQ(block_check_work.mean_c, 10.0f);
}

TEST_F(BearingFactors, OnormTableAtATableValueTakesItAsLowerBracket) {
  evaluate(task::bearing_global_on_b_4432, 30.0f, 0.0f);
  EXPECT_EQ(program_state.run_status, 0);
  EXPECT_NEAR(n_c(), 30.14f, 0.01f);
  EXPECT_NEAR(n_d(), 18.40f, 0.01f);
  EXPECT_NEAR(n_b(), 10.05f, 0.01f);
  const auto& fc = block_check_work.factor_corners;
  EXPECT_NEAR(fc[5], 0.0f, 1e-4f);
  EXPECT_NEAR(fc[6], 5.0f, 1e-4f);
  EXPECT_NEAR(fc[7], 30.0f, 1e-4f);
  EXPECT_NEAR(fc[8], 32.5f, 1e-4f);
}

TEST_F(BearingFactors, OnormTableWithoutOneCornerUsesThePlaneThroughTheOtherThree) {
  use_tables("three_point");
  // Plane through (30, 0, 10), (32.5, 0, 20), (32.5, 10, 40) for N_c: 4 per degree of phi
  // and 2 per degree of delta, so 10 + 4 * 1.25 + 2 * 5 = 25 at (31.25, 5); N_d
  // 1 + 0.4 * 1.25 + 0.4 * 5 = 3.5; N_b 2 + 0.8 * 1.25 + 0.6 * 5 = 6. The rows "300" and "325"
  // carry one implied decimal place.
  evaluate(task::bearing_global_on_b_4432, 31.25f, 5.0f);
  EXPECT_EQ(program_state.run_status, 0);
  EXPECT_NEAR(n_c(), 25.0f, 0.01f);
  EXPECT_NEAR(n_d(), 3.5f, 0.01f);
  EXPECT_NEAR(n_b(), 6.0f, 0.01f);
}

TEST_F(BearingFactors, OnormTableThatDoesNotBracketThePointReportsAndKeepsWhatItFound) {
  use_tables("three_point");
  // Above the largest friction angle: only the row (32.5, 0) and the one at 32.5, 10.
  evaluate(task::bearing_global_on_b_4432, 40.0f, 0.0f);
  EXPECT_TRUE(has_message(calc::message_onorm_no_corners));
  EXPECT_FALSE(has_message(calc::message_onorm_no_bracket_line));
  EXPECT_EQ(program_state.run_status, 1);
  EXPECT_NEAR(n_c(), 20.0f, 1e-4f);
  EXPECT_NEAR(n_d(), 2.0f, 1e-4f);
  EXPECT_NEAR(n_b(), 4.0f, 1e-4f);

  // Below every row and beyond every load inclination: no corner at all.
  program_state.run_status = 0;
  evaluate(task::bearing_global_on_b_4432, 20.0f, 20.0f);
  EXPECT_TRUE(has_message(calc::message_onorm_no_bracket_line));
  EXPECT_EQ(program_state.run_status, 1);
  EXPECT_TRUE(std::isfinite(n_c()));
}

TEST_F(BearingFactors, UnreadableTablesGiveAMessageAndStatusOne) {
  struct Case {
    const char* tables;
    int32 method;
  };
  const std::vector<Case> cases = {
      {"short", task::bearing_global_on_b_4432},     {"too_many", task::bearing_global_on_b_4432},
      {"malformed", task::bearing_global_on_b_4432}, {"missing", task::bearing_global_on_b_4432},
      {"short", task::bearing_global_pregl},         {"wrong_length", task::bearing_global_pregl},
      {"missing", task::bearing_global_pregl},       {"read error", task::bearing_global_pregl}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tables) + " " + std::to_string(c.method));
    test_support::fresh_state();
    SetUp();
    if (std::string(c.tables) == "read error") {
      // The installed block starts, and records whose reading fails.
      const auto root = test_support::fresh_folder("trbwt_read_error");
      std::filesystem::create_directories(root / "90");
      std::filesystem::copy_file(test_support::build_data_dir() / "90" / "trbwt.seq", root / "90" / "trbwt.seq");
      std::filesystem::create_symlink("/proc/self/mem", root / "90" / "trbwt.rnd");
      core::program_paths.prog_root = root.string() + "/";
    } else {
      use_tables(c.tables);
    }
    evaluate(c.method, 30.0f, 5.0f);
    EXPECT_TRUE(has_message(calc::message_bearing_table_unreadable));
    EXPECT_EQ(program_state.run_status, 1);
  }
}

TEST_F(BearingFactors, PreglTablesInterpolateInEveryAngle) {
  // All angles 0 at phi 30: the row of the table itself (2 N_b stored, halved).
  evaluate(task::bearing_global_pregl, 30.0f);
  EXPECT_EQ(program_state.run_status, 0);
  EXPECT_NEAR(n_c(), 30.14f, 0.01f);
  EXPECT_NEAR(n_d(), 18.40f, 0.01f);
  EXPECT_NEAR(n_b(), 10.05f, 0.01f);

  // phi 31.5 lies in the brackets 32.5 and 35; a slope of 32 degrees takes 25 and 30.
  evaluate(task::bearing_global_pregl, 31.5f, 5.0f, 32.0f, 7.0f);
  const auto& fc = block_check_work.factor_corners;
  EXPECT_EQ(fc[1], 5.0f);
  EXPECT_EQ(fc[2], 10.0f);
  EXPECT_EQ(fc[3], 25.0f);
  EXPECT_EQ(fc[4], 30.0f);
  EXPECT_EQ(fc[5], 5.0f);
  EXPECT_EQ(fc[6], 10.0f);
  EXPECT_EQ(fc[7], 32.5f);
  EXPECT_EQ(fc[8], 35.0f);
  EXPECT_EQ(program_state.run_status, 0);

  // An inclined load on a sloping base lowers every factor against the plain case.
  evaluate(task::bearing_global_pregl, 32.5f, 5.0f, 10.0f, 5.0f);
  EXPECT_EQ(program_state.run_status, 0);
  EXPECT_GT(n_d(), 0.0f);
  EXPECT_LT(n_d(), 22.0f);
  EXPECT_GT(n_b(), 0.0f);
  EXPECT_LT(n_b(), 13.0f);
}

TEST_F(BearingFactors, PreglTablesHaveNoBlockBeyondThirtyFiveDegreesOfBase) {
  evaluate(task::bearing_global_pregl, 30.0f, 0.0f, 0.0f, 41.0f);
  EXPECT_TRUE(has_message(calc::message_no_trbwt_block));
  EXPECT_EQ(program_state.run_status, 1);
}

TEST_F(BearingFactors, TaskDefaultsSetTheWorkingFactorsOnFrictionAndCohesion) {
  calc::reset_calculation_working_values();
  EXPECT_EQ(calc::active_partial_factors.active_bearing_gamma_phi, 1.3f);
  EXPECT_EQ(calc::active_partial_factors.active_bearing_gamma_c, 1.3f);
}

TEST_F(BearingFactors, InterpolationInATable) {
  EXPECT_FLOAT_EQ(calc::interpolate_in_table(2.5f, 0.0f, 10.0f, 4.0f, 8.0f), 5.0f);
  EXPECT_FLOAT_EQ(calc::interpolate_in_table(12.0f, 0.0f, 10.0f, 4.0f, 8.0f), 8.8f);
}

}  // namespace
