// The facing beam against closed forms: a beam on two stiff springs under a uniform load,
// Hetenyi's long beam on elastic bedding under a point load, and the model's nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calc/facing/facing_beam.h"
#include "calc/facing/facing_beam_data.h"
#include "calc/factors/partial_factors_data.h"
#include "core/program_state.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

// Sets up a small beam in the shared model bm, runs the solver's stages on it and compares
// reactions, moments, deflections and node marks with values worked by hand. The fixture resets
// the program state and describes one section; a test then adds bedding, supports and loads, calls
// solve(), and reads the results back from the arrays of bm, which are filled from index 1. The
// section stiffness test stands apart: it resets the state itself and needs no solved beam.
calc::FacingBeamModel& bm = calc::facing_beam_model;

class FacingBeam : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    bm.beam_section_count = 1;
    bm.width[1] = 100;
    bm.bedding_width[1] = 100;
    bm.thickness[1] = 20;
    bm.shape[1] = calc::shape_slab;
    bm.modulus[1] = 3e7f;
    // A strip 1 m wide and 0.2 m thick, the 100 and 20 above in metres: I = 0.008 / 12 = 6.67e-4,
    // so EI = 3e7 * 6.67e-4 = 20000, which the long beam test relies on.
    bm.inertia[1] = 1.0f * 0.2f * 0.2f * 0.2f / 12.0f;
    bm.combination_count = 1;
    bm.combination_types[1] = 1;
    bm.current_pass = 2;
  }

  void bedding(float length, float k) {
    bm.section_length[1] = length;
    bm.bedding_zone_count = 1;
    bm.zone_top[1] = 0;
    bm.zone_bottom[1] = length;
    for (int c = 1; c <= 2; ++c) bm.zone_k_top[c][1] = bm.zone_k_bottom[c][1] = k;
  }

  void support(float depth) {
    const int i = ++bm.support_count;
    bm.support_depth[i] = depth;
    bm.translational_spring[i] = 1e7f;
    bm.support_type[i] = calc::support_elastic;
    bm.support_load_type[i] = 1;
  }

  // Top and bottom take the same value, so a distributed load is uniform; a point force is given
  // with equal top and bottom depths.
  void load(int kind, float top, float bottom, float value) {
    const int j = ++bm.load_item_count;
    bm.load_kind[j] = kind;
    bm.load_top[j] = top;
    bm.load_bottom[j] = bottom;
    bm.load_value_top[j] = bm.load_value_bottom[j] = value;
    bm.load_type[j] = 1;
  }

  // The stages work on what the one before left in bm, so their order is fixed and loads and
  // supports must be in place first. A failed ASSERT here leaves solve() but not the calling test.
  void solve() {
    calc::build_facing_beam_model(1);
    ASSERT_LE(core::program_state.run_status, 0);
    int count = 0;
    calc::assemble_facing_beam_system(1, 1, count);
    ASSERT_EQ(count, 4 * bm.element_count);
    calc::solve_band_system(1);
    ASSERT_LE(core::program_state.run_status, 0);
    calc::facing_beam_results(bm.bedding_case_count, 1);
    ASSERT_LE(core::program_state.run_status, 0);
  }

  // Finds the node by depth, within 1 mm, because node numbers depend on how the beam was divided.
  // Without a match the test fails and 0 is returned.
  float moment_at(float depth) {
    for (int n = 1; n <= bm.node_count; ++n) {
      if (std::fabs(bm.node_depth[n] - depth) < 1e-3f) return bm.moment[n == 1 ? 3 : 1][n];
    }
    ADD_FAILURE() << "no node at " << depth;
    return 0;
  }
};

TEST_F(FacingBeam, TwoStiffSupportsUnderUniformLoad) {
  bedding(6, 0.001f);
  support(1);
  support(5);
  load(calc::load_distributed, 0, 6, 20);
  solve();
  // Half of the total load each: 20 * 6 / 2 = 60.
  EXPECT_NEAR(bm.support_reaction[1][1], 60.0f, 0.05f);
  EXPECT_NEAR(bm.support_reaction[1][2], 60.0f, 0.05f);
  // The 1 m overhang gives -20 * 1 * 1 / 2 = -10.
  EXPECT_NEAR(moment_at(1), -10.0f, 0.1f);
  EXPECT_NEAR(moment_at(5), -10.0f, 0.1f);
  float largest = -1e9f;
  for (int n = 1; n <= bm.node_count; ++n) largest = std::max(largest, bm.moment[1][n]);
  // Midspan of the 4 m between supports: 20 * 4 * 4 / 8 - 10 = 30.
  EXPECT_NEAR(largest, 30.0f, 0.1f);
  // No element is longer than 1.1 times a fortieth of the beam.
  for (int e = 1; e <= bm.element_count; ++e) EXPECT_LE(bm.element_length[e], 1.1f * 6.0f / 40.0f + 1e-4f);
  bool inner = false;
  for (int n = 1; n <= bm.node_count; ++n) inner = inner || bm.node_code[n] < 0;
  EXPECT_TRUE(inner);
  // The bedding of 0.001 gives no pressure; the one positive maximum is the one design point.
  int marked = 0;
  for (int n = 1; n <= bm.node_count; ++n) {
    EXPECT_FLOAT_EQ(bm.pressure[1][n], 0.0f);
    if (bm.node_code[n] >= 2000000) {
      ++marked;
      // The tolerance is about half the longest element allowed above, 0.165 m.
      EXPECT_NEAR(bm.node_depth[n], 3.0f, 0.08f);
    }
  }
  EXPECT_EQ(marked, 1);
}

TEST_F(FacingBeam, HetenyiLongBeamUnderPointLoad) {
  bedding(20, 50000);
  load(calc::load_point_force, 10, 10, 100);
  solve();
  // The fourth root of k / (4 EI) = 0.625. Half the beam is then 10 * 0.889 = 8.9 in units of 1 /
  // lambda, long enough for the ends not to matter.
  const float lambda = std::pow(50000.0f / (4 * 20000.0f), 0.25f);
  EXPECT_NEAR(lambda, 0.8891f, 1e-4f);
  for (int n = 1; n <= bm.node_count; ++n) {
    if (std::fabs(bm.node_depth[n] - 10) > 1e-3f) continue;
    // P * lambda / (2k) = 100 * 0.8891 / 100000 = 0.000889 m, compared in millimetres.
    EXPECT_NEAR(bm.deflection[1][n] * 1000, 0.889f, 0.002f);
    EXPECT_NEAR(bm.pressure[1][n], 50000 * 0.000889f, 0.1f);
    // P / (4 * lambda) = 100 / 3.556 = 28.12.
    EXPECT_NEAR(bm.moment[1][n], 28.12f, 0.05f);
    // The point of the largest moment is a design point.
    EXPECT_GE(bm.node_marker[n], 1000000);
  }
}

TEST_F(FacingBeam, PartialFactorScalesLoadsAndNearbySupportMarksNode) {
  calc::active_partial_factors.gamma_g_loads = 1.5f;
  bedding(6, 0.001f);
  support(1);
  support(1.0003f);
  support(5);
  load(calc::load_distributed, 0, 6, 20);
  solve();
  // 1.5 * 20 * 6 = 180. The sum is tested, so the split between the two neighbouring supports is
  // left open.
  EXPECT_NEAR(bm.support_reaction[1][1] + bm.support_reaction[1][2] + bm.support_reaction[1][3], 180.0f, 0.1f);
  for (int n = 1; n <= bm.node_count; ++n) {
    if (std::fabs(bm.node_depth[n] - 1) < 1e-3f) {
      EXPECT_EQ((bm.node_code[n] % 10000) / 100, 2 + 25);
    }
  }
}

TEST(FacingSectionStiffness, TSectionAndLightweightModulus) {
  test_support::fresh_state();
  bm.beam_section_count = 2;
  bm.shape[1] = calc::shape_rectangle;
  bm.shape[2] = calc::shape_t_section;
  for (int s = 1; s <= 2; ++s) {
    bm.width[s] = 100;
    bm.thickness[s] = 20;
    bm.flange_width[s] = 100;
    bm.flange_thickness[s] = 5;
  }
  task::facing_design_input.design_code = 5;
  task::facing_design_input.working_concrete_grade = 4;
  task::facing_design_input.lightweight_concrete = 2;
  task::facing_design_input.lightweight_density = 22;
  calc::facing_section_stiffness();
  EXPECT_NEAR(bm.inertia[1], 1.0f * 0.008f / 12.0f, 1e-9f);
  // The flange is as wide as the web, so the T section is really the same rectangle and must give
  // the same inertia.
  EXPECT_NEAR(bm.inertia[2], bm.inertia[1], 1e-8f);
  EXPECT_FLOAT_EQ(bm.modulus[1], 30.5e6f);
}

}  // namespace
