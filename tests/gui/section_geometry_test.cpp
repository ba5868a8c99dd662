// The wall-section geometry of the masks: outline and generated rows of the
// sample task, a vertical and a battered wall, shrinking and dropped rows, values
// carried into the rows, alignment to the back face, distances from head points,
// the copies in the section table, and the undo entries of the cells it writes.
#include <gtest/gtest.h>

#include <cmath>

#include "app/app.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/section_geometry.h"
#include "kit/gm.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using task::current_wall_section;

class SectionGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    auto& table = task::wall_section_table;
    table.section_count = 1;
    table.current_section = 1;
    table.wall_type[1] = task::nail_wall;
  }

  static void wall(float foot_x, float foot_y, float head_x, float head_y, float t) {
    auto& w = current_wall_section;
    w.foot_x = foot_x;
    w.foot_y = foot_y;
    w.head_x = head_x;
    w.head_y = head_y;
    w.wall_thickness = t;
  }

  static void nails(float first, float spacing, float length, float inclination) {
    auto& w = current_wall_section;
    w.first_row_distance = first;
    w.row_spacing = spacing;
    w.nail_length = length;
    w.nail_inclination = inclination;
  }

  static float row(int r, int c) { return current_wall_section.nail_row_table[r][c]; }

  static void expect_outline(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    const auto& o = calc::wall_outline;
    EXPECT_EQ(o.point_count, 4);
    EXPECT_EQ(o.first_base_index, 2);
    EXPECT_EQ(o.second_base_index, 3);
    const float expected[4][2] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    for (int p = 1; p <= 4; ++p) {
      SCOPED_TRACE(p);
      EXPECT_NEAR(o.x[p], expected[p - 1][0], 2e-5f);
      EXPECT_NEAR(o.y[p], expected[p - 1][1], 2e-5f);
    }
  }

  // A nail table widget for the current section's rows, as the wall page has it.
  static int make_row_table() {
    const int table = gm::create_value_array(0, 0, 0, 600, 400, 10, 20, 30, 20,
                                             "Abst.|L|L-AK|Neig.|N-Kraft|A-Kraft|V-Kraft|F-Steif.|A_t|f0,x,k", "*1");
    core::wall_page_widgets.row_table = table;
    return table;
  }
};

TEST_F(SectionGeometry, SampleTaskRowsAndOutline) {
  app::load_task_defaults(1);
  expect_outline(33, 36, 32, 30, 31.75340f, 30.04110f, 32.75340f, 36.04110f);
  ASSERT_EQ(current_wall_section.current_row_count, 5);
  // Distance, head x, head y, and the length aligned to the vertical through the end of row 5.
  const float expected[5][4] = {{0.85f, 32.73503f, 35.17055f, 3.7427f},
                                {1.1f, 32.55170f, 34.07055f, 3.9320f},
                                {1.1f, 32.36837f, 32.97055f, 4.1213f},
                                {1.1f, 32.18503f, 31.87055f, 4.3107f},
                                {1.1f, 32.00170f, 30.77055f, 4.5f}};
  for (int r = 1; r <= 5; ++r) {
    SCOPED_TRACE(r);
    EXPECT_NEAR(row(r, task::col_distance), expected[r - 1][0], 1e-6f);
    EXPECT_NEAR(row(r, task::col_head_x), expected[r - 1][1], 1e-4f);
    EXPECT_NEAR(row(r, task::col_head_y), expected[r - 1][2], 1e-4f);
    EXPECT_NEAR(row(r, task::col_length), expected[r - 1][3], 2e-4f);
    EXPECT_FLOAT_EQ(row(r, task::col_inclination), 5.0f);
    EXPECT_FLOAT_EQ(row(r, task::col_nail_force), 15.0f);
    EXPECT_FLOAT_EQ(row(r, task::col_body_length), 0.0f);
  }
  EXPECT_EQ(task::wall_section_table.nail_row_count[1], 5);
  EXPECT_EQ(task::all_nail_rows.entry_count, 5);
  EXPECT_EQ(task::all_nail_rows.position[1][5], 5);
  EXPECT_EQ(task::all_nail_rows.rows[3], task::wall_section_table.nail_tables[1][3]);
}

TEST_F(SectionGeometry, VerticalWall) {
  wall(0, 0, 0, 10, 0.5f);
  nails(1, 2, 6, 10);
  gui::compute_section_geometry(0);
  expect_outline(0, 10, 0, 0, -0.5f, 0, -0.5f, 10);
  ASSERT_EQ(current_wall_section.current_row_count, 5);  // y = 9, 7, 5, 3, 1; not -1
  for (int r = 1; r <= 5; ++r) {
    EXPECT_FLOAT_EQ(row(r, task::col_head_x), -0.25f);
    EXPECT_FLOAT_EQ(row(r, task::col_head_y), 11.0f - 2.0f * r);
    EXPECT_FLOAT_EQ(row(r, task::col_length), 6.0f);
  }
  // With spacing 1 the row at the foot level is not generated (strictly above the foot).
  current_wall_section.row_spacing = 1;
  gui::compute_section_geometry(3);
  ASSERT_EQ(current_wall_section.current_row_count, 9);
  EXPECT_FLOAT_EQ(row(9, task::col_head_y), 1.0f);
}

TEST_F(SectionGeometry, BatteredWall) {
  wall(0, 0, 2, 10, 0.5f);
  nails(1, 2, 6, 10);
  gui::compute_section_geometry(0);
  expect_outline(2, 10, 0, 0, -0.49029f, 0.09806f, 1.50971f, 10.09806f);
  ASSERT_EQ(current_wall_section.current_row_count, 5);
  const float heads[5][2] = {
      {1.55485f, 9.04903f}, {1.15485f, 7.04903f}, {0.75485f, 5.04903f}, {0.35485f, 3.04903f}, {-0.04515f, 1.04903f}};
  for (int r = 1; r <= 5; ++r) {
    EXPECT_NEAR(row(r, task::col_head_x), heads[r - 1][0], 1e-4f);
    EXPECT_NEAR(row(r, task::col_head_y), heads[r - 1][1], 1e-4f);
  }
  gui::compute_section_geometry(9);
  EXPECT_NEAR(current_wall_section.body_back_inclination, 11.30993f, 1e-4f);
}

TEST_F(SectionGeometry, HeadPointsFromDistancesRepeatTheGeneratedOnes) {
  // After a task file is read, mode -1 recomputes the head points; they must equal the
  // generated ones bit for bit, so that a written and re-read task writes the same file.
  wall(32, 30, 33, 36, 0.25f);
  nails(0.85f, 1.1f, 4.5f, 5);
  gui::compute_section_geometry(0);
  const task::NailRowTable generated = current_wall_section.nail_row_table;
  gui::compute_section_geometry(-1);
  for (int r = 1; r <= current_wall_section.current_row_count; ++r) {
    EXPECT_EQ(row(r, task::col_head_x), generated[r][task::col_head_x]) << r;
    EXPECT_EQ(row(r, task::col_head_y), generated[r][task::col_head_y]) << r;
  }
}

TEST_F(SectionGeometry, WallWithoutHeight) {
  wall(0, 5, 3, 5, 0.4f);
  gui::compute_section_geometry(1);
  expect_outline(3, 5, 0, 5, -0.4f, 5, 2.6f, 5);
}

TEST_F(SectionGeometry, ZeroSpacingKeepsTheRows) {
  wall(0, 0, 0, 10, 0.5f);
  nails(1, 2, 6, 10);
  gui::compute_section_geometry(0);
  current_wall_section.row_spacing = 0;
  current_wall_section.first_row_distance = 3;
  gui::compute_section_geometry(2);
  EXPECT_EQ(current_wall_section.current_row_count, 5);
  EXPECT_FLOAT_EQ(row(1, task::col_distance), 1.0f);
}

TEST_F(SectionGeometry, ShrinkingClearsTheRowsBelowAndKeepsTheirHeadPoints) {
  const int table = make_row_table();
  wall(0, 0, 0, 10, 0.5f);
  nails(1, 2, 6, 10);
  gui::compute_section_geometry(0);
  current_wall_section.first_row_distance = 12;  // beyond the wall height: still one row
  gui::compute_section_geometry(2);
  ASSERT_EQ(current_wall_section.current_row_count, 1);
  EXPECT_FLOAT_EQ(row(1, task::col_head_y), -2.0f);
  for (int r = 2; r <= 5; ++r) {
    for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12}) EXPECT_EQ(row(r, c), 0.0f);
    EXPECT_FLOAT_EQ(row(r, task::col_head_y), 11.0f - 2.0f * r);
    float cell = -1;
    gm::enq_cell_setting_real(table, 2, r, cell);
    EXPECT_EQ(cell, 0.0f);
  }
  EXPECT_EQ(task::wall_section_table.nail_row_count[1], 1);
}

TEST_F(SectionGeometry, NewRowsWithoutValuesAreDroppedAgain) {
  wall(0, 0, 0, 10, 0.5f);
  nails(1, 2, 0, 0);  // every nail value 0
  current_wall_section.current_row_count = 2;
  gui::compute_section_geometry(0);
  EXPECT_EQ(current_wall_section.current_row_count, 2);
  EXPECT_EQ(row(3, task::col_distance), 0.0f);
}

TEST_F(SectionGeometry, ValuesCarriedIntoRowsOfTheirKind) {
  wall(0, 0, 0, 10, 0.5f);
  nails(1, 2, 6, 10);
  gui::compute_section_geometry(0);
  auto& w = current_wall_section;
  w.nail_row_table[2][task::col_body_length] = 3;  // row 2 is an anchor row
  w.bond_limit_force = 25;
  w.anchor_force = 300;
  w.prestress_force = 120;
  w.nail_length = 0;
  w.anchor_length = 9;
  for (int mode : {6, 12, 13, 4}) gui::compute_section_geometry(mode);
  EXPECT_FLOAT_EQ(row(1, task::col_nail_force), 25.0f);
  EXPECT_FLOAT_EQ(row(2, task::col_nail_force), 0.0f);
  EXPECT_FLOAT_EQ(row(2, task::col_anchor_force), 300.0f);
  EXPECT_FLOAT_EQ(row(1, task::col_anchor_force), 0.0f);
  EXPECT_FLOAT_EQ(row(2, task::col_prestress), 120.0f);
  EXPECT_FLOAT_EQ(row(3, task::col_prestress), 0.0f);
  EXPECT_FLOAT_EQ(row(1, task::col_length), 6.0f);  // nail length 0 leaves the nail rows
  EXPECT_FLOAT_EQ(row(2, task::col_length), 9.0f);
  EXPECT_EQ(task::wall_section_table.nail_tables[1][2][task::col_anchor_force], 300.0f);

  // Anchor body length: in a nail wall only the anchor rows, in an anchor wall every row.
  w.anchor_body_length = 5;
  gui::compute_section_geometry(14);
  EXPECT_FLOAT_EQ(row(2, task::col_body_length), 5.0f);
  EXPECT_FLOAT_EQ(row(1, task::col_body_length), 0.0f);
  task::wall_section_table.wall_type[1] = task::anchor_wall;
  gui::compute_section_geometry(14);
  for (int r = 1; r <= 5; ++r) EXPECT_FLOAT_EQ(row(r, task::col_body_length), 5.0f);
}

TEST_F(SectionGeometry, LengthsAlignedToTheBackFace) {
  // Rows at y 9 and 7, 10 degrees, lengths 10 and 8; the end of row 2 is (7.7785, 5.6108).
  wall(0, 0, 0, 10, 0.2f);
  nails(1, 2, 10, 10);
  auto& w = current_wall_section;
  w.current_row_count = 2;
  w.nail_row_table[1][task::col_distance] = 1;
  w.nail_row_table[2][task::col_distance] = 2;
  for (int r = 1; r <= 2; ++r) w.nail_row_table[r][task::col_inclination] = 10;
  gui::compute_section_geometry(-1);
  struct Case {
    float back_inclination;
    float length_1;
  };
  // A back face of 32.481 degrees has the slope 1.57083, close to the value that marks a
  // vertical line; it is still cut as the inclined face it is.
  for (Case c : {Case{0.0f, 8.000f}, Case{10.0f, 8.347f}, Case{32.481f, 9.1624f}}) {
    SCOPED_TRACE(c.back_inclination);
    w.nail_row_table[1][task::col_length] = 10;
    w.nail_row_table[2][task::col_length] = 8;
    w.body_back_inclination = c.back_inclination;
    gui::compute_section_geometry(7);
    EXPECT_NEAR(row(1, task::col_length), c.length_1, 1e-3f);
    EXPECT_FLOAT_EQ(row(2, task::col_length), 8.0f);
  }
  // One row, or an anchor wall without anchor rows: nothing changes.
  w.nail_row_table[1][task::col_length] = 10;
  task::wall_section_table.wall_type[1] = task::anchor_wall;
  gui::compute_section_geometry(7);
  EXPECT_FLOAT_EQ(row(1, task::col_length), 10.0f);
  task::wall_section_table.wall_type[1] = task::nail_wall;
  w.current_row_count = 1;
  gui::compute_section_geometry(7);
  EXPECT_FLOAT_EQ(row(1, task::col_length), 10.0f);
}

TEST_F(SectionGeometry, RowHeadBelowTheFootIsReported) {
  wall(0, 0, 0, 10, 0.5f);
  auto& w = current_wall_section;
  w.current_row_count = 2;
  w.nail_row_table[1][task::col_distance] = 11;  // row 1 below the foot is exempt
  w.nail_row_table[2][task::col_distance] = 1;
  gui::compute_section_geometry(8);
  EXPECT_FLOAT_EQ(row(2, task::col_head_y), -2.0f);
  const auto& reported = core::program_state.reported_messages;
  ASSERT_EQ(reported.reported_count, 1);
  EXPECT_EQ(reported.reported_numbers[1], 7097);
}

TEST_F(SectionGeometry, DistancesFromHeadHeightsOnAnInclinedWall) {
  // Unchanged head points give back the same distances (no drift by the wall thickness).
  wall(32, 30, 33, 36, 0.25f);
  nails(0.85f, 1.1f, 4.5f, 5);
  gui::compute_section_geometry(0);
  gui::compute_section_geometry(16);
  EXPECT_NEAR(row(1, task::col_distance), 0.85f, 1e-5f);
  EXPECT_NEAR(row(3, task::col_distance), 1.1f, 1e-5f);
  // The head raised by 0.5 m: row 1's distance grows by 0.5 and by the change of the
  // half offset t sin(a) / 2 of the steeper wall (0.02055 to 0.01901); the others stay.
  current_wall_section.head_y = 36.5f;
  gui::compute_section_geometry(16);
  EXPECT_NEAR(row(1, task::col_distance), 1.34846f, 1e-4f);
  EXPECT_NEAR(row(2, task::col_distance), 1.1f, 1e-5f);
  // Items 59 (the old distance of row 1) and 58 (the section) were pushed.
  const auto& u = core::undo_buffer;
  ASSERT_GE(u.entry_count, 2);
  EXPECT_EQ(u.kind[u.entry_count - 1], 59);
  EXPECT_NEAR(u.old_value[u.entry_count - 1], 0.85f, 1e-5f);
  EXPECT_EQ(u.kind[u.entry_count], 58);
  EXPECT_EQ(u.old_value[u.entry_count], 1.0f);
}

TEST_F(SectionGeometry, CommonEndWithoutCurrentSectionOrSections) {
  wall(0, 0, 0, 10, 0.5f);
  nails(1, 2, 6, 10);
  task::wall_section_table.current_section = 0;
  gui::compute_section_geometry(0);
  EXPECT_EQ(task::wall_section_table.nail_row_count[1], 0);
  task::wall_section_table.section_count = 0;
  task::all_nail_rows.entry_count = 7;
  gui::compute_section_geometry(20);
  EXPECT_EQ(task::all_nail_rows.entry_count, 0);
}

TEST_F(SectionGeometry, ListOfAllRowsCoversEverySection) {
  auto& table = task::wall_section_table;
  table.section_count = 2;
  table.nail_row_count[1] = 3;
  table.nail_row_count[2] = 2;
  table.nail_tables[2][2][task::col_length] = 7.5f;
  table.current_section = 2;
  current_wall_section.current_row_count = 2;
  current_wall_section.nail_row_table[2][task::col_length] = 7.5f;
  gui::compute_section_geometry(20);
  const auto& all = task::all_nail_rows;
  EXPECT_EQ(all.entry_count, 5);
  EXPECT_EQ(all.position[2][2], 5);
  EXPECT_EQ(all.entry_section[5], 2);
  EXPECT_EQ(all.entry_row[5], 2);
  EXPECT_FLOAT_EQ(all.rows[5][task::col_length], 7.5f);
}

TEST_F(SectionGeometry, CellsAreWrittenWithUndoEntries) {
  const int table = make_row_table();
  wall(0, 0, 0, 10, 0.5f);
  nails(1, 2, 6, 10);
  gui::compute_section_geometry(0);
  float cell = 0;
  gm::enq_cell_setting_real(table, 2, 3, cell);
  EXPECT_FLOAT_EQ(cell, 6.0f);
  EXPECT_EQ(core::program_state.data_modified, 1);
  const auto& u = core::undo_buffer;
  ASSERT_GT(u.entry_count, 0);
  // The new table's cells showed nothing: Undo empties them again.
  EXPECT_EQ(u.kind[1], core::undo_kind_empty_cell);
  EXPECT_EQ(u.widget[1], table);

  // Rewriting the same values records nothing more.
  const int entries = u.entry_count;
  gui::compute_section_geometry(0);
  EXPECT_EQ(u.entry_count, entries);
}

TEST_F(SectionGeometry, NoWindowsNoUndoEntries) {
  wall(0, 0, 0, 10, 0.5f);
  nails(1, 2, 6, 10);
  gui::compute_section_geometry(0);
  gui::compute_section_geometry(9);
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
  EXPECT_EQ(core::program_state.data_modified, 0);
  EXPECT_EQ(current_wall_section.current_row_count, 5);
}

}  // namespace
