// The significant length of texts and the linear interpolation, from tables of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/constants.h"
#include "core/shared_helpers.h"

namespace {

// Runs tables of cases through trimmed_length() and interpolate_linear(), which are judged by
// their return values alone. The length counts characters up to the last one that is neither a
// blank nor a zero character. The interpolation follows the line through two points, also beyond
// them, and returns core::undefined_value when their abscissae are equal.
struct LengthCase {
  std::string text;
  int expected;
};

TEST(TrimmedLength, CountsUpToTheLastSignificantCharacter) {
  using namespace std::string_literals;
  // The s suffix keeps zero characters in the text, where a plain literal would end at the first.
  // A zero between letters counts: a, zero, b gives 3.
  const LengthCase cases[] = {
      {"abc   ", 3},
      {"      ", 0},
      {"\0\0\0"s, 0},
      {"", 0},
      {"ab\0\0  "s, 2},
      {"a\0b"s, 3},
      {"a \0 b  \0"s, 5},
      {"  x", 3},
      // Characters, not bytes: "Größe" has five characters.
      {"Größe   ", 5},
      {"ü", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(core::trimmed_length(c.text), c.expected) << "text of size " << c.text.size();
}

struct InterpolationCase {
  float y1, y2, x1, x2, x, expected;
};

TEST(InterpolateLinear, FollowsTheLineAndExtrapolates) {
  const InterpolationCase cases[] = {
      {1.0f, 3.0f, 0.0f, 2.0f, 1.0f, 2.0f},   {1.0f, 3.0f, 0.0f, 2.0f, 4.0f, 5.0f},
      {1.0f, 3.0f, 0.0f, 2.0f, 0.0f, 1.0f},   {1.0f, 3.0f, 0.0f, 2.0f, -2.0f, -1.0f},
      {10.0f, 0.0f, 5.0f, 10.0f, 7.5f, 5.0f},
  };
  // In the last row the slope is (0 - 10) / (10 - 5) = -2, so x = 7.5 gives 10 - 2 * 2.5 = 5.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(core::interpolate_linear(c.y1, c.y2, c.x1, c.x2, c.x), c.expected) << c.x;
}

TEST(InterpolateLinear, CoincidingAbscissaeGiveTheSentinel) {
  const float ys[][3] = {{1.0f, 3.0f, 7.0f}, {0.0f, 0.0f, 2.0f}, {-5.0f, 1e20f, -1e20f}};
  for (const auto& y : ys) {
    const float r = core::interpolate_linear(y[0], y[1], 2.0f, 2.0f, y[2]);
    EXPECT_EQ(r, -99999997952.0f);
    EXPECT_EQ(r, core::undefined_value);
  }
  // Signed zeros coincide as well.
  EXPECT_EQ(core::interpolate_linear(1.0f, 2.0f, 0.0f, -0.0f, 1.0f), -99999997952.0f);
}

TEST(InterpolateLinear, AbscissaeOneBitApartAreComputed) {
  const float x1 = 2.0f;
  // The smallest possible step above 2. A comparison with a tolerance would take the two for equal
  // and return the sentinel.
  const float x2 = std::nextafter(x1, 3.0f);  // 2 + 2^-22
  const float r = core::interpolate_linear(0.0f, 1.0f, x1, x2, x2);
  EXPECT_NE(r, core::undefined_value);
  EXPECT_EQ(r, 1.0f);
  EXPECT_EQ(core::interpolate_linear(5.0f, 6.0f, x1, x2, x1), 5.0f);
}

TEST(InterpolateLinear, SlopeIsRoundedBeforeItIsMultiplied) {
  // The slope first, in single precision: -2.65159941; multiplying first would give -2.65159965.
  const float r = core::interpolate_linear(-0.76f, 0.98f, -1.06f, -8.75f, 7.3f);
  EXPECT_EQ(r, -2.65159941f);
  EXPECT_NE(r, -2.65159965f);
}

TEST(InterpolateLinear, NotANumberDifferenceIsNotZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN difference compares unequal to zero, so the value is computed and the NaN carries
  // through.
  EXPECT_TRUE(std::isnan(core::interpolate_linear(1.0f, 2.0f, 0.0f, nan, 1.0f)));
}

}  // namespace
