// The fixed edits Iw and Fw.d: right-aligned fields, the optional leading zero,
// rounding, and asterisks for values too wide for their field.
#include "core/number_edit.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/test_env.h"

namespace {

struct FixedCase {
  float value;
  int w;
  int d;
  const char* expected;
};

TEST(NumberEdit, FixedFields) {
  test_support::fresh_state();
  const FixedCase cases[] = {
      {0.85f, 5, 2, " 0.85"},
      {4.5f, 6, 2, "  4.50"},
      {-1.25f, 7, 2, "  -1.25"},
      {0.5f, 3, 2, ".50"},
      {-0.5f, 4, 2, "-.50"},
      {123456789.0f, 8, 1, "********"},
      {99.994f, 5, 2, "99.99"},
      {99.996f, 5, 2, "*****"},
      {1.0f, 4, 2, "1.00"},
      {std::numeric_limits<float>::infinity(), 6, 2, "******"},
      {std::numeric_limits<float>::quiet_NaN(), 3, 1, "***"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(core::edit_fixed(c.value, c.w, c.d), c.expected) << c.value << " F" << c.w << "." << c.d;
  }
}

TEST(NumberEdit, IntegerFields) {
  test_support::fresh_state();
  EXPECT_EQ(core::edit_integer(3, 3), "  3");
  EXPECT_EQ(core::edit_integer(-12, 3), "-12");
  EXPECT_EQ(core::edit_integer(1000, 3), "***");
  EXPECT_EQ(core::edit_integer(0, 1), "0");
}

}  // namespace
