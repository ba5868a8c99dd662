// Row values typed into the nail table of the wall page stay when the wall's foot, head or
// thickness is changed afterwards (the rows are laid out again down to the foot, or their heads
// move with the wall's centre line); when a definition value of the rows changes, the rows
// follow it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "calc/calc.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "kit/gm_input.h"
#include "mask_fixture.h"
#include "support/task_file_difference.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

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
  int32 count;    // the rows after the change, laid out down to the foot (0: as before)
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
    EXPECT_EQ(task::current_wall_section.current_row_count, c.count == 0 ? count : c.count);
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
    // The sample's rows lie at 35.17 to 30.77 m, 1.10 m apart, above the foot at 30 m: a foot at
    // 29.50 m or a head 0.50 m higher leaves room for a sixth row.
    ::testing::Values(ChangeCase{"thickness", &W::thickness_field, 0.32f, true, 0.0f, false, 0},
                      ChangeCase{"foot", &W::foot_y_field, 29.5f, true, 0.0f, false, 6},
                      ChangeCase{"head", &W::head_y_field, 36.5f, true, 0.5f, false, 6},
                      ChangeCase{"head_x", &W::head_x_field, 33.2f, true, 0.0f, false, 0},
                      ChangeCase{"row_spacing", &W::row_spacing_field, 1.0f, false, 0.0f, true, 0},
                      ChangeCase{"first_row_distance", &W::first_row_distance_field, 0.9f, false, 0.0f, true, 0},
                      ChangeCase{"nail_inclination", &W::nail_inclination_field, 8.0f, false, 0.0f, false, 0}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// ---- the wall's foot or head moved in the examples ------------------------------------------------
// The foot raised or lowered, the head moved, each typed into the page "Wand" of the sample and of
// both sections of the terraced example, after values were typed into the rows: the rows are laid
// out again down to the new foot (none left below it, none missing above it), each row that stays
// keeps every value it held, a row added takes the definition values, the input check refuses
// none, and Undo gives back the task file before the change byte for byte, Redo the one after it.

// A click into a cell, as the kit reports it to the page's handler.
void click(int32 table, int32 column, int32 row) {
  gm::flush_callback_queue();
  ASSERT_TRUE(gm::input::click_cell(table, column, row));
  gm::action();
}

// The example opened with `section` current, the masks read once, no undo entry.
void open_with_section(const char* file, int32 section) {
  core::program_paths.task_path = (std::filesystem::path(PELLISTO_SOURCE_ROOT) / "examples" / file).string();
  core::program_state.run_status = 0;
  app::open_task_file();
  ASSERT_EQ(core::program_state.run_status, 0) << file;
  if (section != task::wall_section_table.current_section) {
    click(core::wall_page_widgets.section_table, 1, section);
    gui::handle_wall_sections_mask(core::wall_page_widgets.section_table, 0);
  }
  ASSERT_EQ(task::wall_section_table.current_section, section);
  gui::read_all_masks();
  core::undo_buffer.entry_count = 0;
  core::program_state.data_modified = 0;
}

struct Move {
  const char* name;
  int32 W::*field;
  real by;  // m
};
constexpr Move moves[] = {
    {"foot raised by 2 m", &W::foot_y_field, 2.0f},
    {"foot lowered by 3 m", &W::foot_y_field, -3.0f},
    {"head raised by 0.5 m", &W::head_y_field, 0.5f},
    {"head lowered by 1 m", &W::head_y_field, -1.0f},
};

struct Example {
  const char* file;
  int32 section;
};
constexpr Example examples[] = {{"sample.plx", 1}, {"terrassen.plx", 1}, {"terrassen.plx", 2}};

// The values of a row besides its distance and head point.
constexpr int32 value_columns[] = {2, 3, 4, 5, 6, 7, 8, task::col_area, task::col_proof_stress};

class MovedWallPoint : public test_support::MaskFixture {};

TEST_F(MovedWallPoint, LaysTheRowsOutDownToTheFootKeepingTheirValuesAndUndoesToTheByte) {
  const W& w = core::wall_page_widgets;
  for (const Example& e : examples) {
    for (const Move& m : moves) {
      const std::string where = std::string(e.file) + " section " + std::to_string(e.section) + ", " + m.name;
      open_with_section(e.file, e.section);
      const task::CurrentWallSection& s = task::current_wall_section;
      // A length, an inclination and a bond force typed into rows of their own, and a length into
      // the lowest row.
      const int32 lowest = s.current_row_count;
      ASSERT_GE(lowest, 4) << where;
      ASSERT_TRUE(gm::input::edit_cell(w.row_table, 2, 1, 7.5f));
      ASSERT_TRUE(gm::input::edit_cell(w.row_table, 4, 2, 12.0f));
      ASSERT_TRUE(gm::input::edit_cell(w.row_table, 5, 3, 40.0f));
      ASSERT_TRUE(gm::input::edit_cell(w.row_table, 2, lowest, 9.25f));
      gui::read_wall_section_mask();
      core::undo_buffer.entry_count = 0;
      const task::NailRowTable typed = rows();
      const int32 before_count = s.current_row_count;
      const std::string before = task::task_file_bytes();

      const real old = gm::enq_value_setting(w.*m.field);
      ASSERT_TRUE(gm::input::type_value(w.*m.field, old + m.by)) << where;
      gui::handle_wall_sections_mask(w.*m.field, 1);
      ASSERT_EQ(m.field == &W::foot_y_field ? s.foot_y : s.head_y, old + m.by) << where;
      const std::string after = task::task_file_bytes();

      // Laid out from the first-row distance and the spacing, down to the foot.
      const int32 n = s.current_row_count;
      ASSERT_GE(n, 1) << where;
      EXPECT_EQ(rows()[1][task::col_distance], s.first_row_distance) << where;
      for (int32 r = 2; r <= n; ++r) EXPECT_EQ(rows()[r][task::col_distance], s.row_spacing) << where << ", row " << r;
      for (int32 r = 1; r <= n; ++r) {
        EXPECT_GT(rows()[r][task::col_head_y], s.foot_y) << where << ", row " << r;
        EXPECT_LT(rows()[r][task::col_head_y], s.head_y) << where << ", row " << r;
      }
      EXPECT_LE(rows()[n][task::col_head_y] - s.row_spacing, s.foot_y) << where << ": room for another row";
      // The rows that stay keep what they held, the typed values among it; a row added takes the
      // definition values.
      for (int32 r = 1; r <= std::min(n, before_count); ++r)
        for (int32 c : value_columns) EXPECT_EQ(rows()[r][c], typed[r][c]) << where << ", row " << r << " column " << c;
      for (int32 r = before_count + 1; r <= n; ++r) {
        EXPECT_EQ(rows()[r][task::col_length], s.nail_length) << where << ", added row " << r;
        EXPECT_EQ(rows()[r][task::col_inclination], s.nail_inclination) << where << ", added row " << r;
        EXPECT_EQ(rows()[r][task::col_nail_force], s.bond_limit_force) << where << ", added row " << r;
      }
      // The section's copy and the list of all rows hold what the rows hold.
      EXPECT_EQ(task::wall_section_table.nail_row_count[e.section], n) << where;
      for (int32 r = 1; r <= n; ++r) {
        EXPECT_TRUE(task::wall_section_table.nail_tables[e.section][r] == rows()[r]) << where << ", row " << r;
        EXPECT_TRUE(task::all_nail_rows.rows[task::all_nail_rows.position[e.section][r]] == rows()[r])
            << where << ", row " << r;
      }

      EXPECT_EQ(test_support::task_file_difference(
                    (app::undo_last_input(), task::task_file_bytes()), before), "same") << where << ", undone";
      EXPECT_EQ(test_support::task_file_difference(
                    (app::redo_last_input(), task::task_file_bytes()), after), "same") << where << ", redone";

      // The input check of the page refuses no row of any section.
      core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
      core::program_state.messages_enabled = 1;
      core::program_state.output_mode = 2;
      core::program_state.run_message_list.message_count = 0;
      calc::check_input_data(1);
      const core::RunMessageList& list = core::program_state.run_message_list;
      for (int32 i = 1; i <= list.message_count; ++i) EXPECT_NE(list.message_numbers[i], 9911) << where;
      core::program_state.output_mode = 0;
    }
  }
}

// ---- a definition value typed on an anchor wall ------------------------------------------------------
// A new task made an anchor wall: its rows, laid out before they had an anchor body, took the nails'
// inclination (10 typed for the nails); the anchor body typed next makes them anchor rows that keep
// it. The anchors' "Neigung" typed as 0, the value the entry already held, reaches every row, in the
// task and in the table; so does a 10 typed afterwards and a 0 again.

class AnchorWallDefinition : public test_support::MaskFixture {};

TEST_F(AnchorWallDefinition, AnInclinationTypedReachesEveryRowEvenWhenTheEntryHeldIt) {
  task::init_task_defaults(1);
  show_task();
  const W& w = core::wall_page_widgets;
  const task::CurrentWallSection& s = task::current_wall_section;
  gm::flush_callback_queue();
  ASSERT_TRUE(gm::input::choose_list_entry(w.wall_type_lists[1], 2));
  gm::action();
  gui::read_wall_section_mask();
  ASSERT_EQ(task::wall_section_table.wall_type[1], task::anchor_wall);
  // A value typed and committed in its entry, as the page's handler is called for it.
  auto type = [&](int32 W::*field, const std::string& text) {
    gm::flush_callback_queue();
    ASSERT_TRUE(gm::input::type_value(w.*field, text)) << text;
    gui::handle_wall_sections_mask(w.*field, 1);
  };
  auto expect_rows = [&](real inclination, const std::string& where) {
    ASSERT_GE(s.current_row_count, 2) << where;
    for (int32 r = 1; r <= s.current_row_count; ++r) {
      EXPECT_EQ(rows()[r][task::col_inclination], inclination) << where << ", row " << r;
      real shown = -1.0f;
      gm::enq_cell_setting_real(w.row_table, 4, r, shown);
      EXPECT_EQ(shown, inclination) << where << ", row " << r << " shown";
      EXPECT_TRUE(task::wall_section_table.nail_tables[1][r] == rows()[r]) << where << ", row " << r;
    }
  };
  type(&W::nail_inclination_field, "10");
  type(&W::anchor_length_field, "8");
  type(&W::anchor_body_length_field, "4");
  expect_rows(10.0f, "nails' inclination before the anchor body");
  ASSERT_EQ(s.anchor_inclination, 0.0f);

  type(&W::anchor_inclination_field, "0");
  expect_rows(0.0f, "0 typed over 0,00");
  type(&W::anchor_inclination_field, "10");
  expect_rows(10.0f, "10 typed");
  type(&W::anchor_inclination_field, "0,00");
  expect_rows(0.0f, "0,00 typed over 10,00");
  EXPECT_EQ(s.anchor_inclination, 0.0f);
  EXPECT_EQ(s.nail_inclination, 10.0f);
}

}  // namespace
