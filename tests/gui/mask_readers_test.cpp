// The mask readers one by one on the headless windows: what each widget maps to, where a table
// ends, the stage texts and lists of the loads, the looks of usable and spare rows, and the
// recorder: a typed change is one undo entry that Undo takes back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "core/program_state.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/mask_pages.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "kit/gm.h"
#include "kit/gm_input.h"
#include "kit/headless.h"
#include "mask_fixture.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using test_support::MaskFixture;

// Tests the readers by putting values into widgets or task records, calling a reader, and then
// comparing the records, the widgets and the undo buffer. SetUp lays three loads over the default
// task, brings masks and records into agreement and empties the undo buffer, so the entries a test
// counts stem from its own steps. The two helpers read the table widgets directly, which lets a
// test see what a reader wrote back into a cell. Rows, columns, layers and undo entries are
// counted from 1 here. Flags that a test sets in the global program state have to be cleared again
// before its later steps.
class MaskReaders : public MaskFixture {
 protected:
  void SetUp() override {
    // The base builds the windows and sets masks_ready; it has to run first, because fills and
    // reads leave the task alone while that flag is 0.
    MaskFixture::SetUp();
    app::load_task_defaults(1);
    // Two line loads, the second from stage 1, and one area load.
    task::LineLoadTable& lines = task::line_load_table;
    lines.load_count = 2;
    lines.x[1] = 36.0f, lines.load[1] = 10.0f, lines.load_variable[1] = 2, lines.from_stage[1] = 1;
    lines.x[2] = 40.0f, lines.load[2] = 5.0f, lines.load_variable[2] = 1, lines.from_stage[2] = 2;
    task::area_load_table.load_count = 1;
    task::area_load_table.x_start[1] = 34.0f, task::area_load_table.x_end[1] = 44.0f;
    task::area_load_table.load_start[1] = 10.0f, task::area_load_table.load_end[1] = 10.0f;
    task::area_load_table.load_variable[1] = 1, task::area_load_table.from_stage[1] = 1;
    gui::fill_stage_choice_lists(0);
    gui::fill_all_masks(1);
    gui::read_all_masks();
    // The fill and read above may leave entries and a change mark; dropping both lets a test
    // expect exact counts starting from 0.
    core::undo_buffer.entry_count = 0;
    core::program_state.data_modified = 0;
  }
  static std::string cell_text(int32 table, int32 column, int32 row) {
    std::string text;
    gm::enq_cell_setting_text(table, column, row, text);
    return text;
  }
  // The result starts at 0, so a cell for which the enquiry writes nothing looks like a stored 0.
  // To test for an empty cell, compare cell_text with "".
  static real cell_value(int32 table, int32 column, int32 row) {
    real v = 0.0f;
    gm::enq_cell_setting_real(table, column, row, v);
    return v;
  }
};

TEST_F(MaskReaders, TheSampleTaskStandsInItsWidgets) {
  const core::WallPageWidgets& w = core::wall_page_widgets;
  EXPECT_EQ(gm::enq_value_setting(w.foot_x_field), task::current_wall_section.foot_x);
  EXPECT_EQ(gm::enq_value_setting(w.head_y_field), task::current_wall_section.head_y);
  // The cell helpers take the column before the row, while nail_row_table takes the row before the
  // column; the indices 1, 1 hide this.
  EXPECT_EQ(cell_value(w.row_table, 1, 1), task::current_wall_section.nail_row_table[1][1]);
  EXPECT_EQ(cell_text(w.section_table, 2, 1), "Nagelwand");
  const core::TerrainPageWidgets& t = core::terrain_page_widgets;
  // Column 1 holds x and the row is the point number, so column 1, row 2 is x[2].
  EXPECT_EQ(cell_value(t.final_surface_table, 1, 2), task::ground_surface_lines.final_surface.x[2]);
  const core::SoilLayerMaskWidgets& layers = core::soil_layer_mask_widgets;
  std::string name;
  gm::enq_text_setting(layers.layer_name_entries[1], name);
  EXPECT_EQ(name, task::soil_layer_table.layer_names[1]);
  // Parameter 4 of a layer belongs to the friction field; parameter 3, edited in a later test,
  // belongs to the cohesion field.
  EXPECT_EQ(gm::enq_value_setting(layers.layer_friction_entries[1]), task::soil_layer_table.layer_parameters[1][4]);
}

// Widget columns 9 and 10 of the nail table are the row table's columns 11 and 12; a typed
// cell is one pair of undo items (cell, then its section) and Undo puts the value back.
TEST_F(MaskReaders, NailTableColumnsNineAndTenAreTheSteelColumns) {
  const int32 table = core::wall_page_widgets.row_table;
  task::CurrentWallSection& c = task::current_wall_section;
  ASSERT_GE(c.current_row_count, 1);
  EXPECT_EQ(cell_value(table, 9, 1), c.nail_row_table[1][task::col_area]);
  EXPECT_EQ(cell_value(table, 10, 1), c.nail_row_table[1][task::col_proof_stress]);
  const real before = c.nail_row_table[1][task::col_area];
  // The current section's rows exist twice, in current_wall_section and in the section's own nail
  // table; the read has to bring the typed value into both.
  const int32 s = task::wall_section_table.current_section;
  ASSERT_TRUE(gm::input::edit_cell(table, 9, 1, 777.0f));
  gui::read_wall_section_mask();
  EXPECT_EQ(c.nail_row_table[1][task::col_area], 777.0f);
  EXPECT_EQ(task::wall_section_table.nail_tables[s][1][task::col_area], 777.0f);
  // At least two, since the test fixes only the first two entries: the cell in entry 1 and its
  // section in entry 2.
  ASSERT_GE(core::undo_buffer.entry_count, 2);
  EXPECT_EQ(core::undo_buffer.kind[1], 59);
  // The position packs row and column as row * 10000 + column: row 1 and column 11 give 10011. The
  // column is the record's, not the widget's column 9.
  EXPECT_EQ(core::undo_buffer.cell_position[1], 1 * 10000 + task::col_area);
  EXPECT_EQ(core::undo_buffer.old_value[1], before);
  EXPECT_EQ(core::undo_buffer.kind[2], 58);
  EXPECT_EQ(core::program_state.data_modified, 1);
  // One call has to bring the old value back, although the edit was recorded as two entries.
  app::undo_last_input();
  EXPECT_EQ(c.nail_row_table[1][task::col_area], before);
}

// "L" takes what the length fields of "Nagel-/Ankerdefinition" take (0 to 100 m); "L-AK" has no
// limits, as the anchor body length field has none, but no magnitude beyond any length.
TEST_F(MaskReaders, TheLengthCellsTakeTheLimitsOfTheDefinitionFields) {
  const int32 table = core::wall_page_widgets.row_table;
  const task::CurrentWallSection& c = task::current_wall_section;
  ASSERT_GE(c.current_row_count, 1);
  // Kept so that the end of the test can put back the length that the accepted cases overwrite.
  const real length = c.nail_row_table[1][task::col_length];
  struct Case {
    int32 column;
    const char* text;
    bool taken;
  };
  // Both limits belong to the range: 0 and 100 are taken, -0,5 and 101 are refused. For the body
  // length 500 passes but 1e30 does not. The texts use a decimal comma. Unlike the steel columns,
  // these two have the same number in the widget and in the record, so the constants serve as
  // widget columns.
  const Case cases[] = {{task::col_length, "101", false},  {task::col_length, "1e30", false},
                        {task::col_length, "-0,5", false}, {task::col_length, "100", true},
                        {task::col_length, "0", true},     {task::col_body_length, "500", true},
                        {task::col_body_length, "1e30", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    // Read anew for each case, because an accepted case changes the cell: after "100" is taken,
    // the "0" case starts from 100.
    const real before = cell_value(table, k.column, 1);
    // Goes in as a string, so that the check of typed text is tested too, comma included.
    EXPECT_EQ(gm::input::edit_cell(table, k.column, 1, std::string(k.text)), k.taken);
    if (!k.taken) {
      EXPECT_EQ(cell_value(table, k.column, 1), before);
    }
  }
  ASSERT_TRUE(gm::input::edit_cell(table, task::col_length, 1, length));
  // Handles the callbacks that the edits may have queued, so that none is left waiting when the
  // test ends.
  gm::flush_callback_queue();
}

TEST_F(MaskReaders, ATypedLayerValueIsOneEntryThatUndoTakesBack) {
  const int32 entry = core::soil_layer_mask_widgets.layer_cohesion_entries[1];
  const real before = task::soil_layer_table.layer_parameters[1][3];
  ASSERT_TRUE(gm::input::type_value(entry, before + 2.5f));
  gui::read_all_masks();
  // Both sides compute before + 2.5f in the same way, so an exact comparison holds.
  EXPECT_EQ(task::soil_layer_table.layer_parameters[1][3], before + 2.5f);
  // Exactly one entry, unlike a nail table cell, which is recorded together with its section.
  ASSERT_EQ(core::undo_buffer.entry_count, 1);
  EXPECT_EQ(core::undo_buffer.kind[1], core::undo_kind_value_entry);
  EXPECT_EQ(core::undo_buffer.widget[1], entry);
  EXPECT_EQ(core::program_state.data_modified, 1);
  app::undo_last_input();
  EXPECT_EQ(task::soil_layer_table.layer_parameters[1][3], before);
  // Undo also removes the entry it has replayed, and its own write must not be recorded as a new
  // one.
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
}

// The entry shows 1.23 but holds 1.234: the task keeps the stored value, and nothing changed.
TEST_F(MaskReaders, AnEntryShowingFewerDecimalsKeepsTheStoredValueWithoutAnEntry) {
  const int32 entry = core::wall_page_widgets.thickness_field;
  // Record and field get the same value directly, without typing, so the read has no difference to
  // find. Reading the shown 1.23 instead would change the record and add an entry.
  task::current_wall_section.wall_thickness = 1.234f;
  gm::set_value_setting_real(entry, 1.234f);
  gui::read_wall_section_mask();
  EXPECT_EQ(task::current_wall_section.wall_thickness, 1.234f);
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
  EXPECT_EQ(core::program_state.data_modified, 0);
}

// Grid divisions of a file beyond what the mask offers, or beyond what a real holds exactly,
// stand in the masks and are read back as stored: the input check names them, nothing changes them.
TEST_F(MaskReaders, StoredGridDivisionsAreReadBackAsStored) {
  // 16777217 is 2^24 + 1, the first whole number that a single-precision float cannot hold; taken
  // from such a value it would come back as 16777216.
  for (const int32 stored : {251, 99999, 16777217, 1900671690}) {
    SCOPED_TRACE(stored);
    task::circle_search_input.grid_divisions_h = stored;
    // One less than the horizontal count, so that a mix-up of the two fields shows.
    task::circle_search_input.grid_divisions_v = stored - 1;
    gui::fill_all_masks(1);
    gui::read_all_masks();
    EXPECT_EQ(task::circle_search_input.grid_divisions_h, stored);
    EXPECT_EQ(task::circle_search_input.grid_divisions_v, stored - 1);
  }
}

TEST_F(MaskReaders, ALongSectionNameIsCutOnceAndNotRecordedAgain) {
  const int32 table = core::wall_page_widgets.section_table;
  // Eleven characters are typed and the first eight are kept.
  ASSERT_TRUE(gm::input::edit_cell(table, 1, 1, std::string("Abschnitt1A")));
  gui::read_wall_section_mask();
  EXPECT_EQ(task::wall_section_table.section_names[1], "Abschnit");
  // The reader also writes the cut name back into the cell. If the cell kept the long text, the
  // next read would find a difference again and record another entry.
  EXPECT_EQ(cell_text(table, 1, 1), "Abschnit");
  const int32 entries = core::undo_buffer.entry_count;
  gui::read_wall_section_mask();
  EXPECT_EQ(core::undo_buffer.entry_count, entries);
}

TEST_F(MaskReaders, RowTitlesOfTheDesignTablesFollowTheSectionNames) {
  const int32 table = core::wall_page_widgets.section_table;
  gm::set_cell_setting(table, 1, 1, std::string("A"));
  gm::set_cell_setting(table, 1, 2, std::string("B"));
  // The rows below B are emptied, so that names left from the default task do not count as
  // sections.
  for (int32 r = 3; r <= 5; ++r) gm::clear_array_cell(table, 1, r);
  gui::read_wall_section_mask();
  EXPECT_EQ(task::wall_section_table.section_count, 2);
  std::string titles;
  gm::enq_widget_prop(core::design_page_widgets.design_section_table, gm::prop_row_titles, titles);
  // The bars separate five titles, one for each row of the section table; the last three are
  // empty. The blank after B belongs to the expected text.
  EXPECT_EQ(titles, "A|B |||");
}

TEST_F(MaskReaders, FiveBlankNamesLeaveOneSectionAndBareRowTitles) {
  const int32 table = core::wall_page_widgets.section_table;
  for (int32 r = 1; r <= 5; ++r) gm::clear_array_cell(table, 1, r);
  gui::read_wall_section_mask();
  // The count does not drop to 0 when no name is left, so there is still a section to be the
  // current one.
  EXPECT_EQ(task::wall_section_table.section_count, 1);
  std::string titles;
  gm::enq_widget_prop(core::design_page_widgets.design_section_table, gm::prop_row_titles, titles);
  // Five bars here, one more than in the case with two names above.
  EXPECT_EQ(titles, "|||||");
}

TEST_F(MaskReaders, ReadingDuringUndoBringsTheHighlightedLayerPageToTheFront) {
  core::program_state.sketch_state.current_element = 1;
  const int32 page = core::soil_layer_mask_widgets.layer_pages[1];
  // Another page is brought to the front first, so that status 2 on the layer's page can come only
  // from the read.
  gm::set_widget_status(core::terrain_page_widgets.surface_subpage, 2);
  // Stands for a running Undo. The flag is global and is cleared right after the read.
  core::undo_buffer.replaying = 1;
  gui::read_all_masks();
  core::undo_buffer.replaying = 0;
  EXPECT_EQ(gm::enq_widget_status(page), 2);
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
}

// A point table ends at its first row whose two cells are empty; a point at x = 0 is a point
// wherever it stands, so no edit of a row cuts the line (a NaN below stands for a cell left empty).
TEST_F(MaskReaders, PointTablesEndAtTheFirstEmptyRow) {
  const int32 table = core::terrain_page_widgets.groundwater_table;
  constexpr real empty = std::numeric_limits<real>::quiet_NaN();
  // Each case gives the typed rows, the expected point count, and the groundwater switch before
  // and after the read.
  struct Case {
    std::vector<std::pair<real, real>> rows;
    int32 count;
    int32 present_before;
    int32 present;
  } cases[] = {
      {{{0.0f, 5.0f}, {3.0f, 4.0f}}, 2, 2, 1},
      // The copy of row 1 that "Pkt. einf." leaves there: every row stays in the line.
      {{{0.0f, 5.0f}, {0.0f, 5.0f}, {3.0f, 1.0f}}, 3, 1, 1},
      {{{0.0f, 5.0f}, {0.0f, 4.0f}}, 2, 2, 1},
      {{{2.0f, 5.0f}}, 1, 2, 2},
      {{{2.0f, 5.0f}}, 1, 1, 1},
      // An emptied row ends the line; a row with one cell typed is a point.
      {{{0.0f, 5.0f}, {3.0f, 4.0f}, {empty, empty}, {6.0f, 1.0f}}, 2, 1, 1},
      {{{0.0f, 5.0f}, {3.0f, empty}, {6.0f, 1.0f}}, 3, 1, 1},
      {{{empty, empty}, {3.0f, 4.0f}}, 0, 1, 2},
  };
  for (const Case& c : cases) {
    // All 30 rows are emptied first; otherwise rows of a longer case before would follow those of
    // a shorter one.
    for (int32 r = 1; r <= 30; ++r) gm::clear_array_cell(table, 1, r), gm::clear_array_cell(table, 2, r);
    int32 r = 0;
    for (const auto& [x, y] : c.rows) {
      ++r;
      // A NaN cell is skipped and so stays cleared, which lets a case leave one or both cells of a
      // row empty.
      if (!std::isnan(x)) gm::set_cell_setting(table, 1, r, x);
      if (!std::isnan(y)) gm::set_cell_setting(table, 2, r, y);
    }
    // The earlier value matters only for a single point, which leaves the switch as it was: 2
    // stays 2 and 1 stays 1. Two or more points set it to 1, and no point sets it to 2.
    task::option_switches[task::switch_groundwater_present] = c.present_before;
    gui::read_groundwater_table();
    // With rows (0, 5), (3, 4), empty, (6, 1) the count is 2 and the fourth row is ignored. With
    // (0, 5), (3, empty), (6, 1) it is 3, because a half-filled row does not end the line.
    EXPECT_EQ(task::groundwater_lines.point_count, c.count) << c.rows.size();
    EXPECT_EQ(task::option_switches[task::switch_groundwater_present], c.present) << c.rows.size();
    EXPECT_EQ(task::groundwater_work_lines.point_count[1], c.count);
  }
}

TEST_F(MaskReaders, TheFinalSurfaceIsLineZeroAndTheToggleCopiesIt) {
  const core::TerrainPageWidgets& w = core::terrain_page_widgets;
  ASSERT_TRUE(gm::input::set_toggle(w.surfaces_identical_toggle, 1));
  gui::read_ground_surface_table();
  const task::GroundSurfaceLines& g = task::ground_surface_lines;
  EXPECT_EQ(g.surfaces_identical, task::toggle_on);
  EXPECT_EQ(g.initial_surface.point_count, g.final_surface.point_count);
  for (int p = 1; p <= g.final_surface.point_count; ++p) {
    EXPECT_EQ(g.initial_surface.x[p], g.final_surface.x[p]);
    // The copy has to reach the widget table too, or a later read of that table would bring the
    // old points back.
    EXPECT_EQ(cell_value(w.initial_surface_table, 1, p), g.final_surface.x[p]);
  }
  // The row after the last copied point must be empty, since the first empty row is what ends a
  // point table.
  EXPECT_EQ(cell_text(w.initial_surface_table, 1, g.final_surface.point_count + 1), "");
  // Index 0 of the layer lines carries the final surface, so the layers' own lines start at index
  // 1.
  EXPECT_EQ(task::layer_lines.point_count[0], g.final_surface.point_count);
  EXPECT_EQ(task::groundwater_work_lines.point_count[2], g.initial_surface.point_count);
}

TEST_F(MaskReaders, LayerPagesAreCaptionedByNameOrNumber) {
  // A name that is empty or starts with a blank gives the number, padded to two characters. Other
  // names are shown without their trailing blanks.
  EXPECT_EQ(gui::layer_page_caption(7, ""), " 7");
  EXPECT_EQ(gui::layer_page_caption(7, " Ton"), " 7");
  EXPECT_EQ(gui::layer_page_caption(12, "Kies   "), "Kies");
  // A layer without points shows an empty page.
  const int32 k = task::soil_layer_table.layer_count + 1;
  std::string caption;
  gm::enq_widget_prop(core::soil_layer_mask_widgets.layer_pages[k], gm::prop_title, caption);
  EXPECT_EQ(caption, gui::two_digits(k));
  EXPECT_EQ(cell_text(core::soil_layer_mask_widgets.layer_bottom_tables[k], 1, 1), "");
}

TEST_F(MaskReaders, APointOnAPageBeyondTheCountRaisesTheLayerCount) {
  // Leaves one page empty in between: with 3 layers the points go to page 5, and the count becomes
  // 5, not 4.
  const int32 k = task::soil_layer_table.layer_count + 2;
  const int32 table = core::soil_layer_mask_widgets.layer_bottom_tables[k];
  gm::set_cell_setting(table, 1, 1, 1.0f);
  gm::set_cell_setting(table, 2, 1, 20.0f);
  gm::set_cell_setting(table, 1, 2, 50.0f);
  gm::set_cell_setting(table, 2, 2, 21.0f);
  gui::read_layer_bottom_table(table, k);
  EXPECT_EQ(task::layer_lines.point_count[k], 2);
  EXPECT_EQ(task::soil_layer_table.layer_count, k);
}

TEST_F(MaskReaders, StageTextsOfTheLoadCells) {
  // With n stages, code 1 means all stages, codes 2 to n + 1 mean "from stage code - 1", and n + 2
  // is the final state. For n = 3, code 4 is stage 3 and code 5 the final state. Higher codes,
  // such as 7, also read as the final state, and 0 gives an empty text. The stage number takes two
  // places, so stage 12 follows "BZ" without a blank and the text stays eight characters long.
  const struct {
    int32 code;
    int32 stages;
    const char* text;
  } cases[] = {{1, 3, "für alle"},   {2, 3, " ab BZ 1"}, {4, 3, " ab BZ 3"}, {5, 3, "Endzust."},
               {13, 12, " ab BZ12"}, {2, 0, "Endzust."}, {7, 3, "Endzust."}, {0, 3, ""}};
  for (const auto& c : cases) EXPECT_EQ(gui::stage_cell_text(c.code, c.stages), c.text) << c.code << "/" << c.stages;
}

TEST_F(MaskReaders, StageListsHoldEveryStageAndTheFinalState) {
  // The list of row 50, so that the check also covers a list far down the table.
  const int32 list = core::loads_page_widgets.area_load_stage_lists[50];
  std::string entry;
  task::construction_stage_table.stage_count = 0;
  gui::fill_stage_choice_lists(0);
  int32 highest = 0, lowest = 0, selected = 0;
  gm::enq_list_status(list, highest, lowest, selected);
  // The number of entries is the stage count + 2: one for all stages, one for each stage and one
  // for the final state. No stages give 2, 25 stages give 27.
  EXPECT_EQ(highest, 2);
  gm::enq_list_entry(list, 2, entry);
  EXPECT_EQ(entry, "Endzust.");
  task::construction_stage_table.stage_count = 25;
  gui::fill_stage_choice_lists(0);
  gm::enq_list_status(list, highest, lowest, selected);
  EXPECT_EQ(highest, 27);
  // The entry's number is the stage code, so entry 26 is stage 25. The list texts are spaced
  // differently from the cell texts: no leading blank, and a blank before the two-place number.
  gm::enq_list_entry(list, 26, entry);
  EXPECT_EQ(entry, "ab BZ 25");
  gm::enq_list_entry(list, 2, entry);
  EXPECT_EQ(entry, "ab BZ  1");
}

TEST_F(MaskReaders, TheFinalStateCodeFollowsTheStageCount) {
  task::line_load_table.load_count = 3;
  task::line_load_table.from_stage[1] = 1;
  task::line_load_table.from_stage[2] = 4;  // "ab BZ 3" of 3 stages
  task::line_load_table.from_stage[3] = 5;  // "Endzust." of 3 stages
  task::area_load_table.load_count = 1;
  task::area_load_table.from_stage[1] = 5;
  // The final state's code is the stage count + 2, so going from 3 to 4 stages turns 5 into 6.
  // Left at 5, those loads would then read as "from stage 4". Codes of real stages, such as 4,
  // stay.
  gui::remap_final_stage_codes(3, 4);
  EXPECT_EQ(task::line_load_table.from_stage[1], 1);
  EXPECT_EQ(task::line_load_table.from_stage[2], 4);
  EXPECT_EQ(task::line_load_table.from_stage[3], 6);
  EXPECT_EQ(task::area_load_table.from_stage[1], 6);
  // From 4 to 2 stages the final state's code 6 becomes 4, that is 2 + 2.
  gui::remap_final_stage_codes(4, 2);
  EXPECT_EQ(task::line_load_table.from_stage[3], 4);
  EXPECT_EQ(gui::stage_cell_text(task::line_load_table.from_stage[3], 2), "Endzust.");
}

TEST_F(MaskReaders, TheFirstEmptyLoadRowEndsTheTable) {
  const int32 table = core::loads_page_widgets.line_load_table;
  // Empties the columns for position and load in all rows, since these two decide where the table
  // ends.
  for (int32 r = 1; r <= 20; ++r) gm::clear_array_cell(table, 1, r), gm::clear_array_cell(table, 2, r);
  gm::set_cell_setting(table, 1, 1, 0.0f);
  gm::set_cell_setting(table, 2, 1, 10.0f);  // at x = 0 with a load: counts
  gm::set_cell_setting(table, 1, 3, 5.0f);   // below the empty row 2: not read
  gm::set_cell_setting(table, 2, 3, 5.0f);
  gui::read_load_tables();
  EXPECT_EQ(task::line_load_table.load_count, 1);
  EXPECT_EQ(task::option_switches[task::switch_line_loads_present], 1);
  gm::CellAttributes a;
  gm::enq_cell_attribs(table, 4, 2, a);
  // Only used rows carry a stage list in column 4; row 2 is the free row and has to lose the list
  // it had as the second load.
  EXPECT_EQ(a.embedded_widget, 0);
  gm::enq_cell_attribs(table, 4, 1, a);
  EXPECT_EQ(a.embedded_widget, core::loads_page_widgets.line_load_stage_lists[1]);
}

TEST_F(MaskReaders, SwitchingALoadToVariableSwitchesVariableLoadsOn) {
  // Off at the start, so that the switch can turn on only through the read.
  task::slip_surface_options.variable_loads = task::toggle_off;
  const int32 toggle = core::loads_page_widgets.line_load_variable_toggles[1];
  ASSERT_GE(task::line_load_table.load_count, 1);
  task::line_load_table.load_variable[1] = task::toggle_off;
  // The toggle must show the stored "off" first; then the switch below is a difference that the
  // reader can find.
  gui::fill_all_masks(1);
  gm::set_toggle_switch(toggle, 1);
  gui::read_load_tables();
  EXPECT_EQ(task::line_load_table.load_variable[1], task::toggle_on);
  EXPECT_EQ(task::slip_surface_options.variable_loads, task::toggle_on);
  std::string text;
  gm::enq_text_setting(toggle, text);
  // The reader also has to renew the toggle's caption, which otherwise would still show the old
  // state.
  EXPECT_EQ(text, "ja");
}

// The calculation puts its loads back from the tables: no undo entry, no change mark.
TEST_F(MaskReaders, TheRunsLoadReaderRecordsNothing) {
  ASSERT_GE(task::line_load_table.load_count, 1);
  const real entered = task::line_load_table.load[1];
  // Changes only the record, as a running calculation may do; the table still holds the entered
  // load.
  task::line_load_table.load[1] = 1e-4f;
  core::program_state.calculation_running = 1;
  gui::read_load_tables();
  // Cleared before the checks, because the flag is global and also silences the recorder.
  core::program_state.calculation_running = 0;
  EXPECT_EQ(task::line_load_table.load[1], entered);
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
  EXPECT_EQ(core::program_state.data_modified, 0);
}

TEST_F(MaskReaders, UsedRowsAndOneFreeRowAreUsable) {
  const int32 table = core::loads_page_widgets.line_load_table;
  auto background = [&](int32 row) {
    gm::CellAttributes a;
    gm::enq_cell_attribs(table, 1, row, a);
    return a.background;
  };
  // Rows 1 to used + 1 are white and the rest grey: 3 used rows give white up to row 4 and grey
  // from row 5. With 20 of 20 used there is no free row, and with none used row 1 is the free one.
  const struct {
    int32 used, single;
    std::vector<int32> white, grey;
  } cases[] = {{3, 0, {1, 2, 3, 4}, {5, 20}}, {20, 0, {1, 20}, {}}, {0, 0, {1}, {2, 20}}};
  for (const auto& c : cases) {
    gui::set_table_rows_active(table, 20, c.used, 4, c.single);
    for (int32 r : c.white) EXPECT_EQ(background(r), 0xFFFFFF) << c.used << " row " << r;
    for (int32 r : c.grey) EXPECT_EQ(background(r), 0xEEEEEE) << c.used << " row " << r;
  }
  // A single row: only it made usable and only the row below the free one greyed.
  gui::set_table_rows_active(table, 20, 20, 4, 0);
  // With 3 rows used, row 4 is the free one, so only row 5 is greyed. Row 6 keeps its white from
  // the call before, because a call for a single row does not go through the whole table.
  gui::set_table_rows_active(table, 20, 3, 4, 2);
  EXPECT_EQ(background(5), 0xEEEEEE);
  EXPECT_EQ(background(6), 0xFFFFFF);
}

TEST_F(MaskReaders, TheCurrentSectionIsMarkedGreen) {
  task::wall_section_table.section_count = 2;
  task::wall_section_table.current_section = 2;
  task::wall_section_table.section_names[2] = "B";
  gui::relayout_input_tables(7);
  const int32 table = core::wall_page_widgets.section_table;
  auto background = [&](int32 c, int32 r) {
    gm::CellAttributes a;
    gm::enq_cell_attribs(table, c, r, a);
    return a.background;
  };
  EXPECT_EQ(background(1, 2), 0xC0FFC0);
  EXPECT_EQ(background(2, 2), 0xC0FFC0);
  EXPECT_EQ(background(1, 1), 0xFFFFFF);
  EXPECT_EQ(background(1, 3), 0xFFFFFF);
  // Two sections are used and row 3 is the free one, so grey starts at row 4.
  EXPECT_EQ(background(1, 4), 0xEEEEEE);
  std::string heading;
  gm::enq_text_setting(core::wall_page_widgets.row_table_heading, heading);
  // The heading carries the section's name padded to eight characters, the length to which names
  // are cut.
  EXPECT_EQ(heading, "Nagel- und Ankergeometrie B       ");
}

// With an EC 2 design code the first variable load advises new partial factors; the other
// codes show nothing, and neither does the calculation's restore of the loads.
TEST_F(MaskReaders, AChangeOfLoadKindAdvisesNewEc2FactorsOnlyForEc2) {
  const struct {
    int32 code;
    int32 running;
    std::size_t boxes;
  } cases[] = {
      {task::code_ec2_a, 0, 1}, {task::code_ec2_d, 0, 1}, {task::code_din_1045_1, 0, 0}, {task::code_ec2_a, 1, 0}};
  for (const auto& c : cases) {
    task::facing_design_input.design_code = c.code;
    // Both loads start as not variable, so that switching load 2 makes it the first variable one.
    task::line_load_table.load_variable[2] = task::toggle_off;
    task::area_load_table.load_variable[1] = task::toggle_off;
    gui::fill_all_masks(1);
    gm::set_toggle_switch(core::loads_page_widgets.line_load_variable_toggles[2], 1);
    // Emptied after the fill, so that only boxes raised by the read are counted.
    gm::headless::clear_boxes();
    core::program_state.calculation_running = c.running;
    gui::read_load_tables();
    // Reset inside the loop, so that a case with a running calculation does not affect a later
    // one.
    core::program_state.calculation_running = 0;
    // Must stop the test on a wrong count, because the first box is read next.
    ASSERT_EQ(gm::headless::boxes().size(), c.boxes) << c.code << "/" << c.running;
    if (c.boxes == 1) {
      EXPECT_EQ(gm::headless::boxes()[0].title, "Teilsicherheiten EC 2");
    }
  }
}

TEST_F(MaskReaders, RowKindsSwitchOnlyTheHighlightedRow) {
  const int32 table = core::wall_page_widgets.row_table;
  const int32 s = task::wall_section_table.current_section;
  ASSERT_GE(task::wall_section_table.nail_row_count[s], 4);
  // A body length above 0 turns a nail row into an anchor row. It is set in the section's own
  // table for rows 3 and 4, while their cells still have the look of nail rows.
  task::wall_section_table.nail_tables[s][3][task::col_body_length] = 4.0f;
  task::wall_section_table.nail_tables[s][4][task::col_body_length] = 4.0f;
  auto spare = [&](int32 c, int32 r) {
    gm::CellAttributes a;
    gm::enq_cell_attribs(table, c, r, a);
    return a.background == 0xEEEEEE;
  };
  // With a row highlighted, the relayout renews only that row: row 3 gets the anchor look and row
  // 4 does not.
  core::program_state.sketch_state.current_element = 3;
  gui::relayout_input_tables(13);
  EXPECT_TRUE(spare(5, 3));
  EXPECT_FALSE(spare(6, 3));
  EXPECT_FALSE(spare(5, 4));  // not highlighted: keeps its look as a nail row
  // With no row highlighted, the same relayout goes through all rows, so row 4 now gets its anchor
  // look too.
  core::program_state.sketch_state.current_element = 0;
  gui::relayout_input_tables(13);
  EXPECT_TRUE(spare(5, 4));
  EXPECT_FALSE(spare(7, 4));
}

TEST_F(MaskReaders, WithoutLayersOnlyTheLineRowsOfTheListsAreUsable) {
  task::soil_layer_table.layer_count = 0;
  gui::relayout_input_tables(1);
  const core::ListsPageWidgets& w = core::lists_page_widgets;
  auto spare = [](int32 table, int32 c, int32 r) {
    gm::CellAttributes a;
    gm::enq_cell_attribs(table, c, r, a);
    return a.background == 0xEEEEEE;
  };
  EXPECT_TRUE(spare(w.layer_names_table, 1, 1));
  EXPECT_TRUE(spare(w.layer_parameters_table, 4, 20));
  // The first four rows of the polygon table do not belong to layers and stay usable; with a layer
  // count of 0, grey starts at row 5.
  for (int32 r = 1; r <= 4; ++r) EXPECT_FALSE(spare(w.polygon_table, 1, r)) << r;
  // Column 99 shows that the grey reaches far to the right and does not stop at the first columns.
  EXPECT_TRUE(spare(w.polygon_table, 99, 5));
}

}  // namespace
