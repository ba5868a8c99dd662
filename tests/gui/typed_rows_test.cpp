// Row values typed into the nail table of the wall page stay when the wall's foot, head or
// thickness is changed afterwards (the row heads move with the wall); when a definition value
// of the rows changes, the rows follow it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/widget_handles.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "kit/gm_input.h"
#include "mask_fixture.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using W = core::WallPageWidgets;

task::NailRowTable& rows() { return task::current_wall_section.nail_row_table; }

// The values typed into the sample's rows: a length, an inclination, a bond force and an
// anchor body, each in a row of its own.
struct Typed {
  int32 row;
  int32 table_column;  // of the nail table widget
  int32 row_column;    // of the rows
  real value;
};
constexpr Typed typed[] = {
    {1, 2, task::col_length, 7.5f},
    {2, 4, task::col_inclination, 12.0f},
    {3, 5, task::col_nail_force, 40.0f},
    {4, 3, task::col_body_length, 3.0f},
};

struct ChangeCase {
  const char* name;
  int32 W::*field;
  real value;
  bool kept;      // the typed values stay
  real head_dy;   // how far row 1's head moves up when they stay
  bool relaid;    // a definition value changed: the rows are laid out again from all of them
};

class TypedRows : public test_support::MaskFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(TypedRows, StayThroughTheWallsGeometryAndFollowTheDefinition) {
  const ChangeCase& c = GetParam();
  task::init_task_defaults(1);
  show_task();
  const W& w = core::wall_page_widgets;
  for (const Typed& t : typed) ASSERT_TRUE(gm::input::edit_cell(w.row_table, t.table_column, t.row, t.value));
  gui::read_wall_section_mask();
  for (const Typed& t : typed) ASSERT_EQ(rows()[t.row][t.row_column], t.value) << t.row;
  const int32 count = task::current_wall_section.current_row_count;
  const real head_y = rows()[1][task::col_head_y];

  ASSERT_TRUE(gm::input::type_value(w.*c.field, c.value));
  gui::read_wall_section_mask();

  if (c.kept) {
    for (const Typed& t : typed) EXPECT_EQ(rows()[t.row][t.row_column], t.value) << "row " << t.row;
    EXPECT_EQ(task::current_wall_section.current_row_count, count);
    EXPECT_NEAR(rows()[1][task::col_head_y] - head_y, c.head_dy, 0.01f);
  } else {
    // A definition value changed: the rows take it again, the other typed values stay.
    const task::CurrentWallSection& s = task::current_wall_section;
    EXPECT_EQ(rows()[2][task::col_inclination], s.nail_inclination);
    if (c.relaid) {
      EXPECT_EQ(rows()[1][task::col_length], s.nail_length);
      EXPECT_EQ(rows()[3][task::col_nail_force], s.bond_limit_force);
    } else {
      EXPECT_EQ(rows()[1][task::col_length], 7.5f);
      EXPECT_EQ(rows()[3][task::col_nail_force], 40.0f);
    }
  }
  // The section's copy and the list of all rows hold what the rows hold.
  EXPECT_TRUE(task::wall_section_table.nail_tables[1][1] == rows()[1]);
  EXPECT_TRUE(task::all_nail_rows.rows[1] == rows()[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TypedRows,
    ::testing::Values(ChangeCase{"thickness", &W::thickness_field, 0.32f, true, 0.0f, false},
                      ChangeCase{"foot", &W::foot_y_field, 29.5f, true, 0.0f, false},
                      ChangeCase{"head", &W::head_y_field, 36.5f, true, 0.5f, false},
                      ChangeCase{"head_x", &W::head_x_field, 33.2f, true, 0.0f, false},
                      ChangeCase{"row_spacing", &W::row_spacing_field, 1.0f, false, 0.0f, true},
                      ChangeCase{"first_row_distance", &W::first_row_distance_field, 0.9f, false, 0.0f, true},
                      ChangeCase{"nail_inclination", &W::nail_inclination_field, 8.0f, false, 0.0f, false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
