// The masks show a value rounded to their decimals but hold it whole: the sample's aligned row
// lengths (3.7427 shown as 3.74) and a wall thickness of three decimals stay bit for bit what
// the task stores through reading the masks, a row inserted and deleted again, the table copied
// onto itself, and the Undo of a typed value.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "core/program_state.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "kit/gm_input.h"
#include "mask_fixture.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

const core::WallPageWidgets& wall() { return core::wall_page_widgets; }
task::NailRowTable& rows() { return task::current_wall_section.nail_row_table; }

void press(int32 button) { gui::handle_wall_sections_mask(button, 0); }

void select_row(int32 row) {
  gm::set_active_cell(wall().row_table, 2, row);
  core::program_state.active_widget = wall().row_table;
  core::program_state.active_column = 2;
  core::program_state.active_row = row;
}

struct HeldCase {
  const char* name;
  std::function<void()> operation;
  int32 undo_steps;  // Undo pressed this often afterwards; the rows must stand as before again
};

class HeldValues : public test_support::MaskFixture, public ::testing::WithParamInterface<HeldCase> {
 protected:
  void SetUp() override {
    MaskFixture::SetUp();
    task::init_task_defaults(1);
    show_task();
    core::empty_undo_buffer();
  }
};

TEST_P(HeldValues, RowValuesStayAsStored) {
  // The sample's lengths are aligned to the back face: none has two decimals only.
  ASSERT_NE(rows()[1][task::col_length], 3.74f);
  const task::NailRowTable before = rows();
  const int32 count = task::current_wall_section.current_row_count;
  gui::read_all_masks();
  ASSERT_TRUE(rows() == before) << "the masks' reading changed the rows";

  GetParam().operation();
  if (GetParam().undo_steps == 0) {
    EXPECT_TRUE(rows() == before);
    EXPECT_EQ(core::undo_buffer.entry_count, 0) << "no change, nothing to undo";
  }
  for (int32 i = 0; i < GetParam().undo_steps; ++i) app::undo_last_input();
  ASSERT_EQ(task::current_wall_section.current_row_count, count);
  for (int32 r = 1; r <= count; ++r)
    for (int32 c = 1; c <= task::row_columns; ++c) EXPECT_EQ(rows()[r][c], before[r][c]) << "row " << r << " col " << c;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, HeldValues,
    ::testing::Values(
        HeldCase{"insert_undone",
                 [] {
                   select_row(2);
                   press(wall().insert_row_button);
                 },
                 1},
        HeldCase{"delete_undone",
                 [] {
                   select_row(2);
                   press(wall().delete_row_button);
                 },
                 1},
        HeldCase{"insert_and_delete_undone",
                 [] {
                   select_row(2);
                   press(wall().insert_row_button);
                   select_row(3);
                   press(wall().delete_row_button);
                 },
                 2},
        HeldCase{"copied_onto_itself",
                 [] {
                   ASSERT_TRUE(gm::input::mark_cells(wall().row_table, 1, 1, 10, 5));
                   select_row(1);
                   core::program_state.active_column = 1;
                   int32 columns = 0, block_rows = 0;
                   app::edit_copy(columns, block_rows);
                   app::edit_paste(columns, block_rows);
                 },
                 0},
        HeldCase{"typed_and_undone",
                 [] {
                   ASSERT_TRUE(gm::input::edit_cell(wall().row_table, 2, 1, 7.5f));
                   gui::read_wall_section_mask();
                   ASSERT_EQ(rows()[1][task::col_length], 7.5f);
                 },
                 1}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

// A thickness of three decimals shows as 0.25 and is read back as 0.253; a typed value replaces
// it, and its Undo gives back 0.253, not the 0.25 shown.
TEST_F(HeldValues, AnEntryHoldsItsStoredValueThroughReadAndUndo) {
  task::current_wall_section.wall_thickness = 0.253f;
  show_task();
  core::empty_undo_buffer();
  EXPECT_EQ(gm::enq_value_setting(wall().thickness_field), 0.25f);
  EXPECT_EQ(gm::enq_held_value(wall().thickness_field), 0.253f);
  gui::read_all_masks();
  EXPECT_EQ(task::current_wall_section.wall_thickness, 0.253f);
  EXPECT_EQ(core::undo_buffer.entry_count, 0);

  ASSERT_TRUE(gm::input::type_value(wall().thickness_field, "0,3"));
  gui::read_wall_section_mask();
  EXPECT_EQ(task::current_wall_section.wall_thickness, 0.3f);
  app::undo_last_input();
  EXPECT_EQ(task::current_wall_section.wall_thickness, 0.253f);
  EXPECT_EQ(gm::enq_held_value(wall().thickness_field), 0.253f);
}

// A whole number typed with a fraction (2,7 divisions of the centre grid, a picture scale of
// 250,5) is taken cut towards zero, and the entry then holds that number: one undo entry, and
// a second read changes nothing.
struct CountCase {
  const char* name;
  std::function<int32()> entry;
  const char* typed;
  std::function<int32()> field;
  int32 taken;
};

class HeldCounts : public test_support::MaskFixture, public ::testing::WithParamInterface<CountCase> {};

TEST_P(HeldCounts, AreTakenWholeAndHeldSo) {
  task::init_task_defaults(1);
  // The grid of centres and the large wall picture with its scale in use.
  task::option_switches[task::switch_circle_centres] = task::centres_grid;
  task::slip_surface_options.method_circles = task::toggle_on;
  task::report_graphic_options.large_graphic[1] = task::toggle_on;
  show_task();
  core::empty_undo_buffer();
  const CountCase& c = GetParam();
  ASSERT_TRUE(gm::input::type_value(c.entry(), c.typed));
  gui::read_all_masks();
  EXPECT_EQ(c.field(), c.taken);
  EXPECT_EQ(gm::enq_held_value(c.entry()), static_cast<real>(c.taken));
  const int32 entries = core::undo_buffer.entry_count;
  EXPECT_EQ(entries, 1);
  gui::read_all_masks();
  EXPECT_EQ(core::undo_buffer.entry_count, entries);
  EXPECT_EQ(c.field(), c.taken);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, HeldCounts,
    ::testing::Values(CountCase{"grid_divisions", [] { return core::checks_page_widgets.horizontal_divisions_field; },
                                "2,7", [] { return task::circle_search_input.grid_divisions_h; }, 2},
                      CountCase{"picture_scale", [] { return core::output_page_widgets.scale_entries[1]; }, "250,5",
                                [] { return task::report_graphic_options.graphic_scale[1]; }, 250}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

}  // namespace
