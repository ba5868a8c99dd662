// The fixed edits Iw, Fw.d and Ew.d: right-aligned fields, the optional leading zero,
// rounding, and asterisks for values too wide for their field.
#include "core/number_edit.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/test_env.h"

namespace {

// One value with its field width w and its decimals d; the fixed and the exponent edits share it.
struct FixedCase {
  float value;
  int w;
  int d;
  const char* expected;
};

// The zero before the point is dropped only when the field has no room for it: 0.5 in F3.2 is .50.
// Rounding comes before the width check, so 99.996 in F5.2 becomes 100.00, needs six places and
// gives asterisks, while 99.994 still fits.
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

// The mantissa lies between 0.1 and 1. If rounding lifts it to 1, the exponent goes up instead:
// 9.9996 becomes 0.1000E+02. -123.4 in E9.3 fits only without its leading zero.
TEST(NumberEdit, ExponentFields) {
  test_support::fresh_state();
  const FixedCase cases[] = {
      {123.4f, 10, 4, "0.1234E+03"},
      {-123.4f, 9, 3, "-.123E+03"},
      {-123.4f, 11, 3, " -0.123E+03"},
      {0.0f, 9, 3, "0.000E+00"},
      {0.00012346f, 10, 4, "0.1235E-03"},
      {9.9996f, 10, 4, "0.1000E+02"},
      {1.0e30f, 10, 3, " 0.100E+31"},
      {123.4f, 6, 4, "******"},
      {std::numeric_limits<float>::infinity(), 9, 3, "*********"},
      {std::numeric_limits<float>::quiet_NaN(), 10, 4, "**********"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(core::edit_exponent(c.value, c.w, c.d), c.expected) << c.value << " E" << c.w << "." << c.d;
  }
}

}  // namespace
