// A section shown on the page "Wand": its entry in the section list, its values and rows.
#include <gtest/gtest.h>

#include <string>

#include "core/widget_handles.h"
#include "gui/mask_pages.h"
#include "kit/gm.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using namespace task;

// Fills section 3 of the wall section table with index-coded numbers, shows it through
// gui::show_section_in_page, and reads the widgets back. Each expected number therefore tells
// which record element reached a widget. The widgets must exist and their handles be stored before
// the call, since the page is reached through those handles.
class SectionInPage : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

// Section 3 with distinct values and 2 rows.
void fill_section_three() {
  wall_section_table.section_count = 3;
  // A field showing 100 + n displays value n: 101 in the foot x field is value 1, 125 in the
  // anchor yield field is value 25.
  for (int n = 1; n <= section_value_count; ++n) wall_section_table.section_values[3][n] = 100.0f + n;
  wall_section_table.nail_row_count[3] = 2;
  for (int r = 1; r <= 2; ++r) {
    for (int c = 1; c <= row_columns; ++c) wall_section_table.nail_tables[3][r][c] = 10.0f * r + c;
  }
}

TEST_F(SectionInPage, FillsTheSectionsEntryValuesAndRows) {
  core::WallPageWidgets& w = core::wall_page_widgets;
  const int32 window = gm::create_master_window(0, 0, 800, 600, "w");
  w.section_table = gm::create_text_array(window, 0, 0, 200, 100, 2, 5, 20, 20, "Abschnitte|Wandart", "*");
  w.row_table = gm::create_value_array(window, 0, 0, 400, 200, 10, 20, 20, 20, "*", "*");
  w.foot_x_field = gm::create_value_entry_real(window, 0, 0, 50, 20, 0.0f, 8, 2, -1e6f, 1e6f);
  w.anchor_yield_field = gm::create_value_entry_real(window, 0, 0, 50, 20, 0.0f, 8, 2, -1e6f, 1e6f);
  fill_section_three();
  wall_section_table.section_names[3] = "Abschn.3";
  wall_section_table.wall_type[3] = anchor_wall;
  // Row 5 lies below the section's two rows. Without this leftover 9 the later check for an empty
  // cell would pass even if nothing were cleared.
  gm::set_cell_setting(w.row_table, 1, 5, 9.0f);

  gui::show_section_in_page(3);

  std::string text;
  gm::enq_cell_setting_text(w.section_table, 1, 3, text);
  EXPECT_EQ(text, "Abschn.3");
  gm::enq_cell_setting_text(w.section_table, 2, 3, text);
  EXPECT_EQ(text, "Ankerwand");
  EXPECT_EQ(gm::enq_value_setting(w.foot_x_field), 101.0f);
  EXPECT_EQ(gm::enq_value_setting(w.anchor_yield_field), 125.0f);
  real cell = -1.0f;
  gm::enq_cell_setting_real(w.row_table, 9, 2, cell);  // cell 9 shows column 11
  EXPECT_EQ(cell, 31.0f);
  // Cell 8 still matches its column: 10 * 1 + 8 = 18, while cell 9 above skips to column 11, 10 *
  // 2 + 11 = 31.
  gm::enq_cell_setting_real(w.row_table, 8, 1, cell);
  EXPECT_EQ(cell, 18.0f);
  gm::enq_cell_setting_text(w.row_table, 1, 5, text);
  EXPECT_EQ(text, "");  // cleared

  // A wall type of no kind leaves the wall-type text as it was.
  wall_section_table.wall_type[3] = 0;
  // Needs the first call's text in the cell, as that is what must survive.
  gui::show_section_in_page(3);
  gm::enq_cell_setting_text(w.section_table, 2, 3, text);
  EXPECT_EQ(text, "Ankerwand");
}

}  // namespace
