// The store of a verification case's result into the records of the block check: which
// record receives it, the eccentricity classes, and what the copy holds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/factors/partial_factors_data.h"
#include "core/constants.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using calc::block_check_results;
using calc::block_check_work;

class BlockResultStore : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    // A base from x 0 (wall side) to x 6; its middle at x 3.
    calc::block_base_points = {0.0f, 0.0f, 6.0f, 0.0f, 1.0f};
    for (int32 r = 1; r <= calc::block_result_records; ++r) {
      block_check_results.records[r].governing_ratio = core::big_value;
    }
    task::option_switches[task::switch_bearing_method] = task::bearing_global_din_4017;
    task::option_switches[task::switch_bearing_check] = task::toggle_on;
  }

  static void result(real eccentricity_class, real x, real ratio) {
    block_check_work.sliding_values[calc::sv_eccentricity_class] = eccentricity_class;
    block_check_work.design_check = {x, 0.0f, 10.0f, 100.0f};
    block_check_work.check_ratio = ratio;
  }

  static const calc::BlockCheckRecord& record(int32 r) { return block_check_results.records[r]; }
};

TEST_F(BlockResultStore, EccentricityClassesDecideTheRecord) {
  struct Case {
    real eccentricity_class;
    real x;           // of the design resultant on the base
    int32 stored_in;  // 0 nothing stored
    real class_kept;  // the class in the work area afterwards
  };
  const std::vector<Case> cases = {
      {1.0f, 3.5f, 1, 1.0f},  // middle third
      {2.0f, 2.0f, 1, 2.0f},  // class 2 towards the wall side counts as class 1
      {3.0f, 1.0f, 1, 3.0f},  // so does class 3 there
      {2.0f, 4.5f, 6, 2.0f},  // class 2 behind the middle: record 6
      {3.0f, 5.5f, 0, 3.0f},  // class 3 behind the middle: no record is valid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eccentricity_class * 10 + c.x);
    SetUp();
    result(c.eccentricity_class, c.x, 2.0f);
    calc::store_bearing_case_result(calc::record_all_loads);
    EXPECT_EQ(block_check_work.sliding_values[calc::sv_eccentricity_class], c.class_kept);
    for (int32 r : {1, 6}) {
      const bool here = r == c.stored_in;
      EXPECT_EQ(record(r).valid_flag, here ? 1 : 0) << r;
      EXPECT_EQ(record(r).governing_ratio, here ? 2.0f : core::big_value) << r;
    }
    if (c.stored_in == 6) {
      EXPECT_EQ(record(1).eccentricity_class, 2.0f);
    }
  }
}

TEST_F(BlockResultStore, LaterStoresImproveOrJustCopy) {
  result(1.0f, 3.0f, 2.0f);
  calc::store_bearing_case_result(calc::record_all_loads);
  ASSERT_EQ(record(1).improved_flag, 1);

  // A larger ratio does not improve record 1, yet the store copies it (the driver decides).
  result(1.0f, 3.0f, 2.5f);
  calc::store_bearing_case_result(calc::record_later_phase);
  EXPECT_EQ(record(1).improved_flag, 1);
  EXPECT_EQ(record(2).improved_flag, 0);
  EXPECT_EQ(record(2).governing_ratio, 2.5f);
  EXPECT_EQ(record(1).governing_ratio, 2.0f);

  // The eccentricity update writes the eccentricity and its case into record 1 only.
  block_check_work.eccentricity = -0.75f;
  block_check_work.case_index = 2;
  block_check_work.check_ratio = 9.0f;
  calc::store_bearing_case_result(calc::record_eccentricity);
  EXPECT_EQ(record(1).eccentricity, -0.75f);
  EXPECT_EQ(record(1).eccentricity_case, 2);
  EXPECT_EQ(record(1).governing_ratio, 2.0f);
  EXPECT_EQ(record(5).governing_ratio, core::big_value);
}

TEST_F(BlockResultStore, TheCopyReordersTheSlidingForcesAndKeepsDesignStrength) {
  task::option_switches[task::switch_bearing_method] = task::bearing_partial_on_b_4435;
  calc::active_partial_factors.active_bearing_gamma_phi = 1.25f;
  calc::active_partial_factors.active_bearing_gamma_c = 1.5f;
  for (int32 i = 1; i <= 6; ++i) block_check_work.sliding_forces[i] = static_cast<real>(i);
  block_check_work.mean_phi = 0.5f;
  block_check_work.mean_c = 15.0f;
  block_check_work.design_check_t = 30.0f;
  block_check_work.design_check_n = 40.0f;
  block_check_work.design_resistance = 100.0f;
  block_check_work.failure_line_count = 3;
  block_check_work.failure_line_x[3] = 7.0f;
  result(1.0f, 3.0f, 1.5f);
  calc::store_bearing_case_result(calc::record_all_loads);

  const calc::BlockCheckRecord& r = record(1);
  const std::vector<real> expected = {3, 4, 5, 6, 1, 2};
  for (int32 i = 1; i <= 6; ++i) EXPECT_EQ(r.sliding_forces[i], expected[i - 1]) << i;
  // phi_d = atan(tan 0.5 / 1.25), c_d = 15 / 1.5; the work area keeps the characteristic values.
  EXPECT_NEAR(r.mean_phi, std::atan(std::tan(0.5f) / 1.25f), 1e-6f);
  EXPECT_NEAR(r.mean_c, 10.0f, 1e-5f);
  EXPECT_EQ(block_check_work.mean_phi, 0.5f);
  EXPECT_EQ(block_check_work.mean_c, 15.0f);
  // Method 4: the resultant 50 over the design resistance 100.
  EXPECT_NEAR(r.utilisation, 0.5f, 1e-6f);
  EXPECT_EQ(r.failure_line_count, 3);
  EXPECT_EQ(r.failure_line_x[3], 7.0f);
  EXPECT_EQ(r.design_check.x, 3.0f);
}

}  // namespace
