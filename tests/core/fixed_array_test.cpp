// Fixed arrays keep their bounds and refuse every index outside them.
#include <gtest/gtest.h>

#include "core/fixed_array.h"
#include "core/types.h"

namespace {

// Checks core::fixed_array through a record with a plain and a nested array: both bounds are
// usable, copies and resets carry the elements, and an index outside the bounds throws
// core::index_error.
struct Record {
  core::fixed_array<real, 1, 30, "layer_x"> x;
  core::fixed_array<core::fixed_array<real, 1, 12, "row_values">, 1, 20, "rows"> rows;
  int count;
};

TEST(FixedArray, BoundsAreInclusiveAndValueInitialised) {
  Record r{};
  EXPECT_EQ(r.x[1], 0.0f);
  EXPECT_EQ(r.x[30], 0.0f);
  r.rows[20][12] = 4.5f;
  EXPECT_EQ(r.rows[20][12], 4.5f);
  Record copy = r;
  EXPECT_EQ(copy.rows[20][12], 4.5f);
  // Assigning empty braces clears the nested elements too; the 4.5 set above is gone.
  r = {};
  EXPECT_EQ(r.rows[20][12], 0.0f);
}

TEST(FixedArray, OutOfRangeThrowsNamingArrayAndIndex) {
  Record r{};
  struct Case {
    long index;
  } cases[] = {{0}, {31}, {-1}, {1000000}};
  // 0 and 31 lie just outside the bounds 1 to 30.
  for (const auto& c : cases) {
    try {
      (void)r.x[c.index];
      FAIL() << "no throw for " << c.index;
    } catch (const core::index_error& e) {
      EXPECT_EQ(e.array(), "layer_x");
      EXPECT_EQ(e.index(), c.index);
      EXPECT_NE(std::string(e.what()).find(std::to_string(c.index)), std::string::npos);
    }
  }
  // Here the inner array refuses 13 of 12; below, the outer one refuses 21 of 20.
  EXPECT_THROW(r.rows[3][13], core::index_error);
  EXPECT_THROW(r.rows[21], core::index_error);
}

TEST(FixedArray, ElementZeroWhereTheRecordUsesIt) {
  core::fixed_array<int, 0, 20, "layer_names"> names{};
  names[0] = 7;
  EXPECT_EQ(names[0], 7);
  EXPECT_THROW(names[-1], core::index_error);
}

}  // namespace
