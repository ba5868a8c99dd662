// The edit commands on the masks: a block copied from one table and pasted into another, cut and
// deleted and taken into the task with one Undo back, entries copied and pasted; a paste that
// does not fit, a text that is no number and a block larger than the clipboard are refused whole
// with their boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "kit/gm_input.h"
#include "kit/headless.h"
#include "mask_fixture.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

class EditCommands : public test_support::MaskFixture {
 protected:
  void SetUp() override {
    MaskFixture::SetUp();
    app::load_task_defaults(1);
    show_task();
    gm::headless::clear_boxes();
  }
  static void activate(int32 widget, int32 column = 0, int32 row = 0) {
    core::program_state.active_widget = widget;
    core::program_state.active_column = column;
    core::program_state.active_row = row;
  }
  static real cell(int32 table, int32 column, int32 row) {
    real v = 0.0f;
    gm::enq_cell_setting_real(table, column, row, v);
    return v;
  }
  static bool empty(int32 table, int32 column, int32 row) {
    std::string text;
    gm::enq_cell_setting_text(table, column, row, text);
    return text.find_first_not_of(' ') == std::string::npos;
  }
  static std::vector<std::string> box_texts() {
    std::vector<std::string> texts;
    for (const gm::BoxRecord& b : gm::headless::boxes()) texts.push_back(b.title + ": " + b.text);
    return texts;
  }
};

TEST_F(EditCommands, ABlockCopiedFromOneTableIsPastedIntoAnother) {
  const core::TerrainPageWidgets& w = core::terrain_page_widgets;
  const task::Polyline surface = task::ground_surface_lines.final_surface;
  ASSERT_GE(surface.point_count, 3);
  ASSERT_TRUE(gm::input::mark_cells(w.final_surface_table, 1, 1, 2, 3));
  activate(w.final_surface_table, 1, 1);
  int32 columns = 0, rows = 0;
  app::edit_copy(columns, rows);
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(rows, 3);

  // Into the empty groundwater table: three points of the surface, 0.5 m below it after an edit.
  task::groundwater_lines.point_count = 0;
  task::option_switches[task::switch_groundwater_present] = task::toggle_on;
  show_task();
  activate(w.groundwater_table, 1, 1);
  app::edit_paste(columns, rows);
  EXPECT_TRUE(gm::headless::boxes().empty()) << box_texts()[0];
  for (int32 p = 1; p <= 3; ++p) {
    EXPECT_EQ(cell(w.groundwater_table, 1, p), surface.x[p]) << p;
    EXPECT_EQ(cell(w.groundwater_table, 2, p), surface.y[p]) << p;
  }
  EXPECT_TRUE(empty(w.groundwater_table, 1, 4));
  // The masks read next take it into the task as a change.
  gui::read_groundwater_table();
  EXPECT_EQ(task::groundwater_lines.point_count, 3);
  EXPECT_EQ(task::groundwater_lines.y[3], surface.y[3]);
}

// Cut and delete take the cleared cells into the task at once; one Undo gives them back.
TEST_F(EditCommands, CutAndDeleteReadTheMasksAndUndoInOneStep) {
  const int32 table = core::checks_page_widgets.stage_table;
  auto& t = task::construction_stage_table;
  t.stage_count = 3;
  for (int32 s = 1; s <= 3; ++s) {
    t.stage_level[s] = 36.0f - 2.0f * static_cast<real>(s);
    t.stage_nail_rows[s] = s;
  }
  show_task();
  const task::ConstructionStageTable before = t;
  ASSERT_TRUE(gm::input::mark_cells(table, 1, 2, 3, t.stage_count - 1));
  activate(table, 1, 2);
  int32 columns = 0, rows = 0;
  app::edit_cut(columns, rows);
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(t.stage_count, 1);
  EXPECT_EQ(core::program_state.data_modified, 1);
  app::undo_last_input();
  EXPECT_EQ(t, before);

  ASSERT_TRUE(gm::input::mark_cells(table, 2, 1, 1, 1));
  activate(table, 2, 1);
  app::edit_delete();
  EXPECT_TRUE(empty(table, 2, 1));
  EXPECT_EQ(t.stage_nail_rows[1], 0);
  app::undo_last_input();
  EXPECT_EQ(t, before);
}

TEST_F(EditCommands, EntriesCopyCutPasteAndDelete) {
  const core::WallPageWidgets& w = core::wall_page_widgets;
  gm::set_value_setting_real(w.thickness_field, 1.5f);
  activate(w.thickness_field);
  int32 columns = 0, rows = 0;
  app::edit_copy(columns, rows);
  EXPECT_EQ(core::program_paths.clipboard_cells[1], "1.5");
  EXPECT_EQ(columns, 1);
  // Cut of a value entry copies it and leaves it.
  app::edit_cut(columns, rows);
  EXPECT_EQ(gm::enq_value_setting(w.thickness_field), 1.5f);
  activate(w.row_spacing_field);
  app::edit_paste(columns, rows);
  EXPECT_EQ(gm::enq_value_setting(w.row_spacing_field), 1.5f);
  // Into a text entry as its text; a cut leaves one blank there.
  const int32 title = core::text_page_widgets.project_title_field;
  activate(title);
  app::edit_paste(columns, rows);
  std::string text;
  gm::enq_text_setting(title, text);
  EXPECT_EQ(text, "1.5");
  gm::set_text_setting(title, "Baugrube");
  app::edit_cut(columns, rows);
  gm::enq_text_setting(title, text);
  EXPECT_EQ(text, " ");
  EXPECT_EQ(core::program_paths.clipboard_cells[1], "Baugrube");
  // Delete blanks the entry and the clipboard's first text.
  gm::set_text_setting(title, "Baugrube");
  app::edit_delete();
  gm::enq_text_setting(title, text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(core::program_paths.clipboard_cells[1], "");
}

struct Refusal {
  const char* name;
  std::vector<std::string> texts;
  int32 columns, rows;
  int32 column, row;  // the target's active cell
  const char* box;    // title and first words of its text
};

class PasteRefusals : public EditCommands, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PasteRefusals, WriteNothing) {
  const Refusal& c = GetParam();
  const int32 table = core::terrain_page_widgets.groundwater_table;
  for (std::size_t i = 0; i < c.texts.size(); ++i) core::program_paths.clipboard_cells[static_cast<int32>(i + 1)] = c.texts[i];
  std::vector<std::string> before;
  for (int32 r = 1; r <= 30; ++r)
    for (int32 col = 1; col <= 2; ++col) {
      std::string text;
      gm::enq_cell_setting_text(table, col, r, text);
      before.push_back(text);
    }
  activate(table, c.column, c.row);
  int32 columns = c.columns, rows = c.rows;
  app::edit_paste(columns, rows);
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(box_texts()[0].rfind(c.box, 0), 0u) << box_texts()[0];
  std::size_t i = 0;
  for (int32 r = 1; r <= 30; ++r)
    for (int32 col = 1; col <= 2; ++col) {
      std::string text;
      gm::enq_cell_setting_text(table, col, r, text);
      EXPECT_EQ(text, before[i++]) << col << "," << r;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasteRefusals,
    ::testing::Values(
        Refusal{"below_the_last_row", {"1", "2", "3", "4"}, 2, 2, 1, 30,
                "Fehler beim Copy/Paste: Der Block der Zwischenablage passt"},
        Refusal{"beside_the_last_column", {"1", "2"}, 2, 1, 2, 1,
                "Fehler beim Copy/Paste: Der Block der Zwischenablage passt"},
        Refusal{"a_word", {"1", "Kies"}, 1, 2, 1, 1, "Fehler beim Copy/Paste: Ein Wert der Zwischenablage"},
        Refusal{"not_a_number", {"nan"}, 1, 1, 1, 1, "Fehler beim Copy/Paste: Ein Wert der Zwischenablage"},
        Refusal{"beyond_the_clipboard", {"1"}, 3, 100, 1, 1, "Fehler beim Copy/Paste: Die Zwischenablage nimmt"},
        Refusal{"101_columns", {"1"}, 101, 1, 1, 1, "Fehler beim Copy/Paste: Maximal 100x100"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value entry takes a pasted number as a typed one: with its limits, a decimal comma read.
TEST_F(EditCommands, AValueEntryTakesOnlyAnAdmissibleNumber) {
  const int32 entry = core::wall_page_widgets.thickness_field;
  gm::set_value_setting_real(entry, 0.3f);
  activate(entry);
  int32 columns = 1, rows = 1;
  core::program_paths.clipboard_cells[1] = "0,45";
  app::edit_paste(columns, rows);
  EXPECT_EQ(gm::enq_value_setting(entry), 0.45f);
  for (const char* text : {"inf", "1e9", "zwei"}) {
    gm::headless::clear_boxes();
    core::program_paths.clipboard_cells[1] = text;
    app::edit_paste(columns, rows);
    EXPECT_EQ(gm::enq_value_setting(entry), 0.45f) << text;
    EXPECT_EQ(gm::headless::boxes().size(), 1u) << text;
  }
}

// A marked block larger than the clipboard is not copied: the clipboard keeps what it held.
TEST_F(EditCommands, ABlockLargerThanTheClipboardIsNotCopied) {
  const int32 table = core::lists_page_widgets.polygon_table;
  core::program_paths.clipboard_cells[1] = "7";
  ASSERT_TRUE(gm::input::mark_cells(table, 1, 1, 20, 11));
  activate(table, 1, 1);
  int32 columns = 1, rows = 1;
  app::edit_copy(columns, rows);
  EXPECT_EQ(columns, 1);
  EXPECT_EQ(core::program_paths.clipboard_cells[1], "7");
  EXPECT_EQ(gm::headless::boxes().size(), 1u);
}

}  // namespace
