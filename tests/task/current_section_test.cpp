// Making a wall section the working copy: the 25 values by their order, the
// rows up to the row count and the list of all rows.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using namespace task;

class CurrentSection : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

// Section 3 with distinct values and 2 rows, listed as entries 7 and 8.
void fill_section_three() {
  wall_section_table.section_count = 3;
  // Value n becomes 100 + n, so an expected number tells its index: 101 is value 1 and 125 is
  // value 25.
  for (int n = 1; n <= section_value_count; ++n) wall_section_table.section_values[3][n] = 100.0f + n;
  wall_section_table.nail_row_count[3] = 2;
  for (int r = 1; r <= 2; ++r) {
    // Row r, column c becomes 10 r + c, so row 2, column 2 holds 22.
    for (int c = 1; c <= row_columns; ++c) wall_section_table.nail_tables[3][r][c] = 10.0f * r + c;
  }
  // position[section][row] holds the entry of a row in the list of all rows.
  all_nail_rows.position[3][1] = 7;
  all_nail_rows.position[3][2] = 8;
}

TEST_F(CurrentSection, CopiesTheValuesInTheirOrder) {
  fill_section_three();
  get_wall_section_data(3);
  const CurrentWallSection& c = current_wall_section;
  // Pairs named fields with table indices, so a field moved within the working copy shows up as a
  // wrong number.
  const struct {
    real value;
    real expected;
  } cases[] = {{c.foot_x, 101},
               {c.head_y, 104},
               {c.wall_unit_weight, 106},
               {c.anchor_extra, 110},
               {c.nail_length, 111},
               {c.anchor_body_length, 113},
               {c.anchor_inclination, 115},
               {c.bond_limit_force, 116},
               {c.anchor_spring, 120},
               {c.body_back_inclination, 121},
               {c.nail_area, 122},
               {c.nail_yield, 123},
               {c.anchor_area, 124},
               {c.anchor_yield, 125}};
  for (const auto& k : cases) EXPECT_EQ(k.value, k.expected);
  EXPECT_EQ(c.current_row_count, 2);
  // 32 is row 2, column 12. In the list, 19 is row 1, column 9, and 31 is row 2, column 11.
  EXPECT_EQ(c.nail_row_table[2][col_proof_stress], 32.0f);
  EXPECT_EQ(all_nail_rows.rows[7][col_head_x], 19.0f);
  EXPECT_EQ(all_nail_rows.rows[8][col_area], 31.0f);
  EXPECT_EQ(all_nail_rows.rows[1][col_length], 0.0f);
  EXPECT_EQ(wall_section_table.current_section, 0);  // not changed
}

TEST_F(CurrentSection, RowsBeyondTheCountStayAsTheyWere) {
  fill_section_three();
  // Row 3 lies beyond the count of 2 and keeps its 6.5, while row 1 is overwritten with 10 + 2 =
  // 12.
  current_wall_section.nail_row_table[3][col_length] = 6.5f;
  current_wall_section.nail_row_table[1][col_length] = 6.5f;
  get_wall_section_data(3);
  EXPECT_EQ(current_wall_section.nail_row_table[1][col_length], 12.0f);
  EXPECT_EQ(current_wall_section.nail_row_table[3][col_length], 6.5f);

  // With a count of 0 no row is copied, so row 1 still shows the 12 of section 3.
  wall_section_table.nail_row_count[2] = 0;
  get_wall_section_data(2);
  EXPECT_EQ(current_wall_section.current_row_count, 0);
  EXPECT_EQ(current_wall_section.nail_row_table[1][col_length], 12.0f);
}

// Compares bit patterns, because a NaN is unequal even to itself and -0 equals 0 in a plain
// comparison.
TEST_F(CurrentSection, CopyIsBitwise) {
  const real odd_nan = std::bit_cast<real>(std::uint32_t{0x7FC01234});
  wall_section_table.section_values[1][sv_anchor_extra] = odd_nan;
  wall_section_table.section_values[1][sv_foot_y] = -0.0f;
  get_wall_section_data(1);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(current_wall_section.anchor_extra), 0x7FC01234u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(current_wall_section.foot_y), 0x80000000u);
}

TEST_F(CurrentSection, RowsWithoutAListEntryAreStillCopied) {
  fill_section_three();
  // Position 0 means the row has no list entry; the working copy must get it all the same.
  all_nail_rows.position[3][2] = 0;
  get_wall_section_data(3);
  EXPECT_EQ(current_wall_section.nail_row_table[2][col_length], 22.0f);
}

TEST_F(CurrentSection, AnInvalidSectionNumberIsRefused) {
  // Section numbers start at 1, so 0 is refused just like a number past the end.
  EXPECT_THROW(get_wall_section_data(6), core::index_error);
  EXPECT_THROW(get_wall_section_data(0), core::index_error);
}

}  // namespace
