// The proposed bearing factors of each bearing-capacity method.
#include <gtest/gtest.h>

#include "calc/calc.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

// Each case names a bearing-capacity method and a design situation, with the seven partial factors
// that must be proposed for them. The fixture clears the global state, the test spoils two of the
// fields, calls the setter and compares the shared factor record with the case. The action and
// resistance factors are not part of a case, since they must be 1.0 throughout.
struct BearingCase {
  int32 method, situation;
  real phi, c, g, q, r, sliding, water;
};

class BearingFactorDefaults : public ::testing::TestWithParam<BearingCase> {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

TEST_P(BearingFactorDefaults, MethodChoosesTheStandardOfTheProposedValues) {
  const BearingCase& c = GetParam();
  task::BearingPartialFactors& b = task::partial_factor_sets.bearing_partial_factors;
  // 7.0 occurs in no case, so a field the setter skips shows up as a mismatch.
  b.bearing_gamma_phi = b.bearing_gamma_r = 7.0f;  // whatever was shown before
  calc::set_bearing_factor_defaults(c.method, c.situation);
  EXPECT_FLOAT_EQ(b.bearing_gamma_phi, c.phi);
  EXPECT_FLOAT_EQ(b.bearing_gamma_c, c.c);
  EXPECT_FLOAT_EQ(b.bearing_gamma_g, c.g);
  EXPECT_FLOAT_EQ(b.bearing_gamma_q, c.q);
  EXPECT_FLOAT_EQ(b.bearing_gamma_r, c.r);
  EXPECT_FLOAT_EQ(b.bearing_gamma_sliding, c.sliding);
  EXPECT_FLOAT_EQ(b.bearing_gamma_water, c.water);
  EXPECT_FLOAT_EQ(b.bearing_action_factor, 1.0f);
  EXPECT_FLOAT_EQ(b.bearing_resistance_factor, 1.0f);
}

// Method 9 appears in two situations, so that it is seen to follow the situation as well as to
// repeat the values of method 7.
INSTANTIATE_TEST_SUITE_P(Methods, BearingFactorDefaults,
                         ::testing::Values(BearingCase{2, 1, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},  // global
                                           BearingCase{4, 2, 1.2f, 1.2f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},  // ON B 4435-2
                                           BearingCase{5, 3, 1.0f, 1.0f, 1.1f, 1.1f, 1.2f, 1.1f, 1.1f},  // DIN 1054
                                           BearingCase{7, 1, 1.0f, 1.0f, 1.35f, 1.5f, 1.4f, 1.1f, 1.35f},  // EC 7 (A)
                                           BearingCase{9, 1, 1.0f, 1.0f, 1.35f, 1.5f, 1.4f, 1.1f,
                                                       1.35f},  // EC 7 (A), as 7
                                           BearingCase{9, 3, 1.0f, 1.0f, 1.0f, 1.0f, 1.2f, 1.1f, 1.0f},    // EC 7 (A)
                                           BearingCase{8, 2, 1.0f, 1.0f, 1.2f, 1.3f, 1.3f, 1.1f, 1.2f}));  // EC 7 (D)

TEST(BearingFactorDefaultsUnknown, AMethodBeyondTheListKeepsTheShownValues) {
  test_support::fresh_state();
  task::BearingPartialFactors& b = task::partial_factor_sets.bearing_partial_factors;
  // 1.7 is none of the resistance factors proposed in the cases above, so finding it afterwards
  // means that nothing was written over it.
  b.bearing_gamma_r = 1.7f;
  calc::set_bearing_factor_defaults(10, 1);
  EXPECT_FLOAT_EQ(b.bearing_gamma_r, 1.7f);
}

}  // namespace
