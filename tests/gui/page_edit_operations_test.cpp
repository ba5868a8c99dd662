// The editing operations of the pages beyond the row buttons: description lines inserted and
// deleted, soil layers inserted, deleted and given the polygon of the layer above (on a layer
// page and on "Listen"), the layer course led through the wall, and the wall sections chosen,
// inserted and deleted; each with the boxes that refuse it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "kit/gm_input.h"
#include "kit/headless.h"
#include "mask_fixture.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using test_support::MaskFixture;

// The text comes back as the grid holds it, padding blanks included, so callers that compare
// against a short text pass it through trimmed().
std::string cell_text(int32 table, int32 column, int32 row) {
  std::string text;
  gm::enq_cell_setting_text(table, column, row, text);
  return text;
}

// Strips blanks at the end only; a leading blank stays. "A neu   " has its last other character at
// index 4, so the first 5 characters are kept. A text of nothing but blanks gives npos and becomes
// the empty string, which makes a blanked cell compare equal to an empty one.
std::string trimmed(const std::string& text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// Counts single entries, not Undo steps: one grouped operation can leave several entries that one
// Undo takes back together.
int32 entries() { return core::undo_buffer.entry_count; }

// Titles in the order the boxes were recorded. Comparing the whole vector also fails on a surplus
// box, so tests clear the record just before the operation they examine.
std::vector<std::string> box_titles() {
  std::vector<std::string> titles;
  for (const gm::BoxRecord& b : gm::headless::boxes()) titles.push_back(b.title);
  return titles;
}

// A click into a cell, as the kit reports it to the page's handler.
void click(int32 table, int32 column, int32 row) {
  // The queue is emptied first so that reports left from filling the masks cannot be taken for
  // this click.
  gm::flush_callback_queue();
  // A fatal assertion in a helper leaves the helper alone; the calling test runs on after a failed
  // click.
  ASSERT_TRUE(gm::input::click_cell(table, column, row));
  gm::action();
}

// ---- description lines ---------------------------------------------------------------------

struct LineCase {
  // Becomes part of the test's name, so it has to be unique in the suite and made of letters,
  // digits and underscores.
  const char* name;
  bool insert;
  int32 current;                    // the grid's current line (0: none reported)
  std::vector<std::string> lines;   // lines 1.. before (line 25 given as the last element when 25)
  std::vector<std::string> after;   // lines 1.. after
  int32 changed_lines;              // undo entries
  bool box;
};

class TextLines : public MaskFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(TextLines, MoveInTheGridAndTheTaskAndUndoInOneStep) {
  const LineCase& c = GetParam();
  app::load_task_defaults(1);
  show_task();
  const int32 grid = core::text_page_widgets.description_table;
  auto& lines = task::project_text.description_lines;
  // All 25 lines are blanked before the case's text goes in, so nothing of the default task's
  // description is left to shift or to be counted as a change.
  for (int32 i = 1; i <= 25; ++i) gm::set_cell_setting(grid, 1, i, std::string(80, ' '));
  for (std::size_t i = 0; i < c.lines.size(); ++i) gm::set_cell_setting(grid, 1, static_cast<int32>(i + 1), c.lines[i]);
  if (c.box) gm::set_cell_setting(grid, 1, 25, std::string("Zeile 25"));
  // The current line is what the operation works on, as the calls below pass no line number.
  gm::set_active_cell(grid, 1, c.current);
  // Filling the grid is preparation; counters and boxes start from zero here so that the checks
  // see the operation alone.
  core::undo_buffer.entry_count = 0;
  core::program_state.data_modified = 0;
  gm::headless::clear_boxes();
  // The grid's state before the operation, kept because the Undo at the end is compared with all
  // 25 lines and not just those named in the case.
  std::vector<std::string> shown_before;
  for (int32 i = 1; i <= 25; ++i) shown_before.push_back(cell_text(grid, 1, i));

  c.insert ? gui::insert_text_line(grid, lines) : gui::delete_text_line(grid, lines);

  EXPECT_EQ(box_titles(), c.box ? std::vector<std::string>{"Eingabefehler"} : std::vector<std::string>{});
  for (std::size_t i = 0; i < c.after.size(); ++i) {
    EXPECT_EQ(trimmed(cell_text(grid, 1, static_cast<int32>(i + 1))), c.after[i]) << "line " << i + 1;
    EXPECT_EQ(trimmed(lines[static_cast<int32>(i + 1)]), c.after[i]) << "line " << i + 1;
  }
  EXPECT_EQ(entries(), c.changed_lines);
  // A refused or empty operation must not mark the task as modified.
  EXPECT_EQ(core::program_state.data_modified, c.changed_lines > 0 ? 1 : 0);
  int32 column = 0, row = 0;
  gm::enq_active_cell(grid, column, row);
  EXPECT_EQ(row, std::max(c.current, 1));
  // Without an entry there is no step to take back, so the Undo part applies to changing cases
  // only.
  if (c.changed_lines == 0) return;
  app::undo_last_input();
  for (int32 i = 1; i <= 25; ++i) EXPECT_EQ(trimmed(cell_text(grid, 1, i)), trimmed(shown_before[i - 1])) << i;
}

const std::vector<std::string> abc = {"A", "B", "C"};

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLines,
    ::testing::Values(LineCase{"insert_before_line_2", true, 2, abc, {"A", "", "B", "C"}, 3, false},
                      LineCase{"delete_line_2", false, 2, abc, {"A", "C", ""}, 2, false},
                      LineCase{"insert_at_blank_line_25", true, 25, abc, {"A", "B", "C"}, 0, false},
                      LineCase{"line_25_holds_text", true, 2, abc, {"A", "B", "C"}, 0, true},
                      LineCase{"no_current_line_inserts_before_line_1", true, 0, abc, {"", "A", "B", "C"}, 4, false},
                      LineCase{"no_current_line_deletes_line_1", false, 0, abc, {"B", "C", ""}, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- soil layers -----------------------------------------------------------------------------

class SoilLayers : public MaskFixture {
 protected:
  // n layers: layer k named "Schicht k", its bottom two points at y = 30 - k, parameters 18 + k ...
  static void layers(int32 n) {
    app::load_task_defaults(1);
    auto& soil = task::soil_layer_table;
    auto& l = task::layer_lines;
    soil.layer_count = n;
    // Runs to max_layers and not to n, so slots behind the last layer are emptied and a shorter
    // table keeps nothing of the defaults. Index 0 is left alone; the test of the course in the
    // wall fills it itself.
    for (int32 k = 1; k <= task::max_layers; ++k) {
      const bool used = k <= n;
      soil.layer_names[k] = used ? "Schicht " + std::to_string(k) : std::string(80, ' ');
      // Layer 1 gets 20, 21, 22, 23 and layer 2 gets 21, 22, 23, 24.
      for (int c = 1; c <= 4; ++c) soil.layer_parameters[k][c] = used ? 18.0f + static_cast<real>(k) + c : 0.0f;
      l.point_count[k] = used ? 2 : 0;
      for (int32 p = 1; p <= task::max_points; ++p) {
        // A used layer is a level line from x = 0 to x = 60; the unused points are zeroed.
        l.line_x[k][p] = used && p <= 2 ? (p == 1 ? 0.0f : 60.0f) : 0.0f;
        l.line_y[k][p] = used && p <= 2 ? 30.0f - static_cast<real>(k) : 0.0f;
      }
    }
    // Comes after the arrays are filled, since the masks must show these layers before an
    // operation or a read-back uses them.
    show_task();
  }
  // Untrimmed on purpose: the caption of a page without a layer is its number with a leading
  // blank, such as " 3".
  static std::string caption(int32 k) {
    gm::WidgetInfo info;
    gm::enq_widget_info(core::soil_layer_mask_widgets.layer_pages[k], info);
    return info.text;
  }
  // The height identifies a layer after a move: 27 is the former layer 3 wherever it now stands,
  // because the line was laid at 30 - k.
  static real bottom_y(int32 k) { return task::layer_lines.line_y[k][1]; }
};

TEST_F(SoilLayers, InsertOnPage3Of5MovesLayers3To5OnePlaceBack) {
  layers(5);
  gui::insert_layer(3);
  EXPECT_EQ(task::soil_layer_table.layer_count, 6);
  EXPECT_EQ(bottom_y(3), 27.0f);  // layer 3 stays as it was
  // Slot 4 now holds the former layer 3 (30 - 3 = 27), slot 5 the former 4 and slot 6 the former
  // 5. Slot 3 also keeps its line, so the inserted layer starts as a double.
  for (int32 k = 4; k <= 6; ++k) {
    EXPECT_EQ(bottom_y(k), 30.0f - static_cast<real>(k - 1)) << k;
    EXPECT_EQ(trimmed(task::soil_layer_table.layer_names[k]), "Schicht " + std::to_string(k - 1)) << k;
    EXPECT_EQ(caption(k), "Schicht " + std::to_string(k - 1)) << k;
    real y = 0.0f;
    // Column 2 of the bottom table holds y, column 1 holds x; row 1 is the first point.
    gm::enq_cell_setting_real(core::soil_layer_mask_widgets.layer_bottom_tables[k], 2, 1, y);
    EXPECT_EQ(y, bottom_y(k)) << k;
  }
  EXPECT_EQ(core::program_state.data_modified, 1);
  // The masks read back keep it.
  const task::TaskData after = task::capture_task_data();
  // Reading writes the task from the masks, so a page that still showed its old layer would undo
  // the shift here.
  gui::read_all_masks();
  EXPECT_EQ(task::layer_lines, after.layer_lines);
  EXPECT_EQ(task::soil_layer_table.layer_count, 6);
}

TEST_F(SoilLayers, DeleteOnPage2Of3EmptiesPage3) {
  layers(3);
  gui::delete_layer(2);
  EXPECT_EQ(task::soil_layer_table.layer_count, 2);
  EXPECT_EQ(bottom_y(2), 27.0f);
  EXPECT_EQ(trimmed(task::soil_layer_table.layer_names[2]), "Schicht 3");
  EXPECT_EQ(task::layer_lines.point_count[3], 0);
  EXPECT_EQ(caption(3), " 3");
  EXPECT_EQ(trimmed(cell_text(core::soil_layer_mask_widgets.layer_bottom_tables[3], 1, 1)), "");
  // If the emptied page 3 still held points or a name, reading it could bring the deleted layer
  // back.
  gui::read_all_masks();
  EXPECT_EQ(task::soil_layer_table.layer_count, 2);
  EXPECT_EQ(task::layer_lines.point_count[3], 0);
}

TEST_F(SoilLayers, DeletingTheOnlyLayerLeavesNone) {
  layers(1);
  gui::delete_layer(1);
  // A task without layers is allowed, unlike the wall sections, of which the last one cannot be
  // deleted.
  EXPECT_EQ(task::soil_layer_table.layer_count, 0);
  EXPECT_EQ(task::layer_lines.point_count[1], 0);
}

// The limits refuse with their boxes; a page behind the last layer deletes nothing (it would
// empty the last layer of the task).
TEST_F(SoilLayers, LimitsAndPagesWithoutALayerChangeNothing) {
  // Page 4 is a valid place to insert, so the refusal comes from the count of 20 layers.
  layers(20);
  gm::headless::clear_boxes();
  gui::insert_layer(4);
  EXPECT_EQ(box_titles(), std::vector<std::string>{"Fehler beim Schicht einfügen"});
  EXPECT_EQ(task::soil_layer_table.layer_count, 20);
  layers(0);
  gm::headless::clear_boxes();
  gui::delete_layer(1);
  EXPECT_EQ(box_titles(), std::vector<std::string>{"Fehler beim Schicht löschen"});
  layers(3);
  const task::TaskData before = task::capture_task_data();
  // Page 5 has no layer when there are 3. The whole task is compared, because a wrong deletion
  // could shift or empty any slot.
  gui::delete_layer(5);
  EXPECT_TRUE(task::capture_task_data() == before);
  EXPECT_EQ(entries(), 0);
}

TEST_F(SoilLayers, CopyingThePolygonOnPage1TakesTheFinalSurface) {
  layers(2);
  const int32 table = core::soil_layer_mask_widgets.layer_bottom_tables[1];
  // The table of layer 1 holds more rows than the surface has points.
  auto& l = task::layer_lines;
  // Eight points at x = 7 to 56, so that surplus rows exist which the copy must clear.
  l.point_count[1] = 8;
  for (int32 p = 1; p <= 8; ++p) {
    l.line_x[1][p] = static_cast<real>(p * 7);
    l.line_y[1][p] = 29.0f;
  }
  show_task();
  // The argument is the layer copied from, one less than the page. Page 1 therefore passes 0,
  // which stands for the final surface and not for a layer.
  gui::copy_previous_layer_polygon(0);
  const task::Polyline& g = task::ground_surface_lines.final_surface;
  // Fatal, since the loop below takes its bounds from the surface and would compare unrelated
  // points if the counts differed.
  ASSERT_EQ(l.point_count[1], g.point_count);
  for (int32 p = 1; p <= g.point_count; ++p) {
    EXPECT_EQ(l.line_x[1][p], g.x[p]);
    EXPECT_EQ(l.line_y[1][p], g.y[p]);
  }
  // Rows behind the copied points must be blank in the grid, or the old points would be read back
  // as part of the line.
  for (int32 p = g.point_count + 1; p <= 30; ++p) EXPECT_EQ(trimmed(cell_text(table, 1, p)), "") << p;
  EXPECT_GT(entries(), 0);
}

// "Listen": the buttons act on a layer picked in its tables only, else their box.
TEST_F(SoilLayers, TheListsButtonsActOnTheLayerPickedThere) {
  layers(3);
  const core::ListsPageWidgets& w = core::lists_page_widgets;
  // A row picked in another page's table names no layer here.
  core::program_state.sketch_state.current_element = 2;
  // The row number 2 would fit a layer here; what makes the button refuse is that the active
  // widget belongs to another page.
  core::program_state.active_widget = core::wall_page_widgets.row_table;
  gm::headless::clear_boxes();
  gui::delete_layer_at_click();
  EXPECT_EQ(box_titles(), std::vector<std::string>{"Fehler beim Schicht löschen"});
  EXPECT_EQ(task::soil_layer_table.layer_count, 3);

  // Two steps are needed: the click makes the table the active widget, and the handler then takes
  // over the row as the current element.
  click(w.layer_names_table, 1, 2);
  gui::handle_layers_tab(w.layer_names_table, 0);
  EXPECT_EQ(core::program_state.sketch_state.current_element, 2);
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP Bez]");
  gui::delete_layer_at_click();
  EXPECT_EQ(task::soil_layer_table.layer_count, 2);
  EXPECT_EQ(trimmed(cell_text(w.layer_names_table, 1, 1)), "Schicht 1");
  EXPECT_EQ(trimmed(cell_text(w.layer_names_table, 1, 2)), "Schicht 3");
  EXPECT_EQ(trimmed(cell_text(w.layer_names_table, 1, 3)), "");

  // The row gives the layer and the column the picture option, so column 3 of row 1 leaves option
  // 3 and layer 1 current.
  click(w.layer_parameters_table, 3, 1);
  gui::handle_layers_tab(w.layer_parameters_table, 0);
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP Kennw]");
  EXPECT_EQ(core::program_state.sketch_state.last_picture_option, 3);
  gui::insert_layer_at_click();
  EXPECT_EQ(task::soil_layer_table.layer_count, 3);
  // Layer 1 was inserted at its own place, so its name now also stands in row 2.
  EXPECT_EQ(trimmed(cell_text(w.layer_names_table, 1, 2)), "Schicht 1");
}

// ---- the layer course in the wall ------------------------------------------------------------

TEST_F(SoilLayers, TheCourseInTheWallFollowsTheWallLine) {
  layers(1);
  auto& t = task::wall_section_table;
  t.section_count = 1;
  auto& v = t.section_values[1];
  v[task::sv_foot_x] = 32.0f;
  v[task::sv_foot_y] = 30.0f;
  v[task::sv_head_x] = 33.0f;
  v[task::sv_head_y] = 36.0f;
  v[task::sv_wall_thickness] = 0.25f;
  auto& l = task::layer_lines;
  const real gx[] = {0.0f, 31.91f, 33.0f, 60.0f}, gy[] = {30.2f, 30.2f, 36.0f, 40.0f};
  l.point_count[0] = 4;
  for (int32 p = 1; p <= 4; ++p) {
    l.line_x[0][p] = gx[p - 1];
    l.line_y[0][p] = gy[p - 1];
  }
  // One point in front of the wall and one behind its head, which is what the operation needs to
  // lead the line through.
  l.point_count[1] = 2;
  l.line_x[1][1] = 0.0f;
  l.line_y[1][1] = 31.0f;
  l.line_x[1][2] = 60.0f;
  l.line_y[1][2] = 35.0f;
  gui::generate_layer_course_in_wall(1);
  ASSERT_EQ(l.point_count[1], 4);
  EXPECT_EQ(l.line_x[1][1], 0.0f);
  // The line keeps height 31 up to the wall. The wall leans 1 in 6, so at y = 31 it stands at 32 +
  // 1/6 = 32.1667, and the new point lies 0.005 in front of that.
  EXPECT_NEAR(l.line_x[1][2], 32.1617f, 1e-4f);
  EXPECT_EQ(l.line_y[1][2], 31.0f);
  // Behind the wall the line has the height of its next point, 35; the wall line is there at 32 +
  // 5/6 = 32.8333.
  EXPECT_NEAR(l.line_x[1][3], 32.8333f, 1e-4f);
  EXPECT_EQ(l.line_y[1][3], 35.0f);
  EXPECT_EQ(l.line_x[1][4], 60.0f);
  // Twice gives the same line.
  const task::LayerLines once = l;
  // A second run must replace the two points in the wall and not add two more.
  gui::generate_layer_course_in_wall(1);
  EXPECT_EQ(l, once);
  // A line without a point behind the wall head is left alone, with no undo entry.
  core::undo_buffer.entry_count = 0;
  // The last point moves from 60 to 32.5, in front of the wall head at 33, so no point is left
  // behind it.
  l.line_x[1][4] = 32.5f;
  const task::LayerLines short_line = l;
  gui::generate_layer_course_in_wall(1);
  EXPECT_EQ(l, short_line);
  EXPECT_EQ(entries(), 0);
}

// ---- wall sections ---------------------------------------------------------------------------

class WallSections : public MaskFixture {
 protected:
  // The tests below rely on exactly two sections, so the count is checked here; a failure leaves
  // this helper but not the calling test.
  static void open_terraced() {
    core::program_paths.task_path = (std::filesystem::path(PELLISTO_SOURCE_ROOT) / "examples" / "terrassen.plx").string();
    // Set to 0 before opening, so that a 0 afterwards speaks for this opening and not for an
    // earlier one.
    core::program_state.run_status = 0;
    app::open_task_file();
    ASSERT_EQ(core::program_state.run_status, 0);
    ASSERT_EQ(task::wall_section_table.section_count, 2);
  }
  // The handler's second argument is 0 for a click into a table cell and 1 for a button or a
  // field, as press() passes it.
  static void choose(int32 row) {
    const int32 table = core::wall_page_widgets.section_table;
    click(table, 1, row);
    gui::handle_wall_sections_mask(table, 0);
  }
  static std::string heading() {
    std::string text;
    gm::enq_text_setting(core::wall_page_widgets.wall_geometry_heading, text);
    return text;
  }
  static void press(int32 button) { gui::handle_wall_sections_mask(button, 1); }
};

TEST_F(WallSections, TheSecondSectionOfTheTerracedExampleIsChosenAndEdited) {
  open_terraced();
  const auto& t = task::wall_section_table;
  const task::WallSectionTable before = t;
  choose(2);
  EXPECT_EQ(t.current_section, 2);
  std::string name = t.section_names[2];
  // The heading shows the name at a fixed width of 8 characters, so it is padded or cut to that
  // before comparing.
  name.resize(8, ' ');
  EXPECT_EQ(heading(), "Wandgeometrie " + name);
  real shown = 0.0f;
  gm::enq_value_setting(core::wall_page_widgets.thickness_field, shown);
  EXPECT_EQ(shown, t.section_values[2][task::sv_wall_thickness]);
  // An edit of the page reaches section 2, and the task the calculation takes.
  ASSERT_TRUE(gm::input::type_value(core::wall_page_widgets.thickness_field, 0.45f));
  // Typing alone changes the field; the handler has to be told of it, as the kit would do in the
  // running program.
  gui::handle_wall_sections_mask(core::wall_page_widgets.thickness_field, 1);
  gui::read_all_masks_and_text();
  EXPECT_EQ(t.section_values[2][task::sv_wall_thickness], 0.45f);
  EXPECT_EQ(t.section_values[1], before.section_values[1]);
  EXPECT_EQ(core::program_state.data_modified, 1);
  // Back to section 1: its values on the page, section 2 kept.
  choose(1);
  // Choosing a section refills the page. Were the page stored under the wrong section on the way,
  // either this value or the 0.45 of section 2 would be lost.
  gm::enq_value_setting(core::wall_page_widgets.thickness_field, shown);
  EXPECT_EQ(shown, before.section_values[1][task::sv_wall_thickness]);
  EXPECT_EQ(t.section_values[2][task::sv_wall_thickness], 0.45f);
}

TEST_F(WallSections, InsertAtTheCurrentSectionCopiesItUnderTheNameANeu) {
  open_terraced();
  const task::WallSectionTable before = task::wall_section_table;
  const auto& t = task::wall_section_table;
  choose(2);
  press(core::wall_page_widgets.insert_section_button);
  ASSERT_EQ(t.section_count, 3);
  // The current number stays 2 and so now means the new section, while the one it was copied from
  // has moved to 3.
  EXPECT_EQ(t.current_section, 2);
  EXPECT_EQ(trimmed(t.section_names[2]), "A neu");
  EXPECT_EQ(t.section_values[2], before.section_values[2]);
  EXPECT_EQ(t.section_names[3], before.section_names[2]);
  EXPECT_EQ(t.section_values[3], before.section_values[2]);
  EXPECT_EQ(t.nail_row_count[3], before.nail_row_count[2]);
  EXPECT_EQ(t.section_values[1], before.section_values[1]);
  EXPECT_EQ(trimmed(cell_text(core::wall_page_widgets.section_table, 1, 2)), "A neu");
  EXPECT_EQ(heading(), "Wandgeometrie A neu   ");
  // The page shows the current section, so reading it back must write to section 2 and leave the
  // moved section 3 as it is.
  gui::read_all_masks();
  EXPECT_EQ(t.section_count, 3);
  EXPECT_EQ(t.section_values[3], before.section_values[2]);
}

TEST_F(WallSections, DeleteTheCurrentSectionKeepsItBehindTheLast) {
  open_terraced();
  // Each section's design data go with it.
  task::facing_design_input.cover_earth[1] = 0.03f;
  // Two different covers, so that the checks can tell which section's design data ended up where.
  task::facing_design_input.cover_earth[2] = 0.05f;
  show_task();
  const task::WallSectionTable before = task::wall_section_table;
  const auto& t = task::wall_section_table;
  choose(1);
  press(core::wall_page_widgets.delete_section_button);
  ASSERT_EQ(t.section_count, 1);
  // The number stays 1 but now names the former section 2, which has moved up; the page must show
  // that section's values.
  EXPECT_EQ(t.current_section, 1);
  EXPECT_EQ(t.section_names[1], before.section_names[2]);
  EXPECT_EQ(t.section_values[1], before.section_values[2]);
  EXPECT_EQ(t.section_values[2], before.section_values[1]);  // kept behind the last section
  EXPECT_EQ(trimmed(cell_text(core::wall_page_widgets.section_table, 1, 2)), "");
  EXPECT_EQ(gm::enq_list_status(core::wall_page_widgets.wall_type_lists[2]), 0)
      << "the row without a section shows no wall type";
  real shown = 0.0f;
  gm::enq_value_setting(core::wall_page_widgets.foot_y_field, shown);
  EXPECT_EQ(shown, before.section_values[2][task::sv_foot_y]);
  EXPECT_EQ(task::facing_design_input.cover_earth[1], 0.05f);
  // The design data change places in the same way as the section values, so the two stay matched
  // by index.
  EXPECT_EQ(task::facing_design_input.cover_earth[2], 0.03f);
  gui::read_all_masks();
  EXPECT_EQ(t.section_count, 1);
  EXPECT_EQ(t.section_values[1], before.section_values[2]);
  EXPECT_EQ(task::facing_design_input.cover_earth[1], 0.05f);
}

// The limits: a sixth section, the only section, a row behind the last section; and a click into
// row 7 of the row table does not choose which section is deleted.
TEST_F(WallSections, TheBoxesRefuseAndChangeNothing) {
  open_terraced();
  const auto& t = task::wall_section_table;
  choose(2);
  // Two sections of the example and three insertions make 5, the most the table takes.
  for (int i = 0; i < 3; ++i) press(core::wall_page_widgets.insert_section_button);
  ASSERT_EQ(t.section_count, 5);
  gm::headless::clear_boxes();
  // A copy, while t is a reference to the live table; comparing the two shows whether the refused
  // press altered anything.
  const task::WallSectionTable five = t;
  press(core::wall_page_widgets.insert_section_button);
  EXPECT_EQ(box_titles(), std::vector<std::string>{"Anzahl der Wandabschnitte"});
  EXPECT_TRUE(t == five);

  // Opening the example again brings the count back from 5 to 2.
  open_terraced();
  click(core::wall_page_widgets.row_table, 1, 7);
  gui::handle_wall_sections_mask(core::wall_page_widgets.row_table, 0);
  press(core::wall_page_widgets.delete_section_button);
  EXPECT_EQ(t.section_count, 1);  // the current section 1 was deleted, not a row 7
  gm::headless::clear_boxes();
  const task::WallSectionTable one = t;
  press(core::wall_page_widgets.delete_section_button);
  EXPECT_EQ(box_titles(), std::vector<std::string>{"Anzahl der Wandabschnitte"});
  EXPECT_TRUE(t == one);
}

}  // namespace

// ---- one Undo of each operation ----------------------------------------------------------------

namespace {

// An operation on a task, then one Undo: the task file written after the Undo is the file
// written before the operation, bit for bit, and the masks read back change nothing more.
struct UndoCase {
  const char* name;
  // Sets up the task and shows it. The test drops the undo entries it causes, so it may use any
  // editing call.
  void (*prepare)();
  // Must change the task file and leave exactly one Undo step. Both members are plain function
  // pointers, so a lambda used here cannot capture.
  void (*operate)();
};

void open_example(const char* file) {
  core::program_paths.task_path = (std::filesystem::path(PELLISTO_SOURCE_ROOT) / "examples" / file).string();
  core::program_state.run_status = 0;
  app::open_task_file();
}

// Five layers of the sample's kind, the task shown.
void five_layers() {
  app::load_task_defaults(1);
  auto& soil = task::soil_layer_table;
  auto& l = task::layer_lines;
  soil.layer_count = 5;
  for (int32 k = 1; k <= 5; ++k) {
    soil.layer_names[k] = "Schicht " + std::to_string(k);
    for (int c = 1; c <= 4; ++c) soil.layer_parameters[k][c] = 18.0f + static_cast<real>(k) + c;
    // Odd layers get 3 points and even ones 2, so moving a layer by one place also changes the
    // point counts that Undo has to restore.
    l.point_count[k] = 2 + k % 2;
    for (int32 p = 1; p <= l.point_count[k]; ++p) {
      l.line_x[k][p] = 30.0f * static_cast<real>(p - 1);
      // The line falls by 0.25 from point to point: layer 1 has 28.75, 28.5 and 28.25.
      l.line_y[k][p] = 30.0f - static_cast<real>(k) - 0.25f * static_cast<real>(p);
    }
  }
  // Passing the task once through the masks first means that a value the masks would alter is
  // already altered before the test takes its reference bytes.
  gui::fill_all_masks(1);
  gui::read_all_masks();
}

void choose_section(int32 row) {
  const int32 table = core::wall_page_widgets.section_table;
  click(table, 1, row);
  gui::handle_wall_sections_mask(table, 0);
  // Choosing the section is preparation, so its entries are dropped and the one Undo belongs to
  // the operation that follows.
  core::undo_buffer.entry_count = 0;
}

class OneUndo : public MaskFixture, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(OneUndo, GivesBackTheTaskBitForBit) {
  GetParam().prepare();
  core::undo_buffer.entry_count = 0;
  core::program_state.data_modified = 0;
  const std::string before = task::task_file_bytes();
  GetParam().operate();
  // Fatal, because after an operation without effect the comparison following the Undo would hold
  // without proving anything.
  ASSERT_FALSE(task::task_file_bytes() == before) << "the operation changed nothing";
  EXPECT_EQ(core::program_state.data_modified, 1);
  app::undo_last_input();
  // Anything left here would mean that the operation was recorded in more than one group.
  EXPECT_EQ(core::undo_buffer.entry_count, 0) << "more than one step";
  EXPECT_TRUE(task::task_file_bytes() == before);
  const std::string undone = task::task_file_bytes();
  gui::fill_all_masks(1);
  gui::read_all_masks();
  EXPECT_TRUE(task::task_file_bytes() == undone);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, OneUndo,
    ::testing::Values(
        UndoCase{"insert_layer_3_of_5", five_layers, [] { gui::insert_layer(3); }},
        UndoCase{"insert_layer_behind_the_last", five_layers, [] { gui::insert_layer(5); }},
        UndoCase{"delete_layer_2_of_5", five_layers, [] { gui::delete_layer(2); }},
        UndoCase{"delete_the_last_layer", five_layers, [] { gui::delete_layer(5); }},
        UndoCase{"copy_polygon_of_layer_2", five_layers, [] { gui::copy_previous_layer_polygon(2); }},
        UndoCase{"layer_course_in_the_wall",
                 [] {
                   // The sample with a layer bottom across the wall: a point in front of it and
                   // one behind its head.
                   open_example("sample.plx");
                   // Heights are taken from the sample's own wall, 1 above the foot in front and 1
                   // below the head behind, so both lie between foot and head as long as the wall
                   // is higher than 1.
                   const auto& v = task::wall_section_table.section_values[1];
                   const int32 table = core::soil_layer_mask_widgets.layer_bottom_tables[1];
                   gm::set_cell_setting(table, 1, 1, 0.0f);
                   gm::set_cell_setting(table, 2, 1, v[task::sv_foot_y] + 1.0f);
                   gm::set_cell_setting(table, 1, 2, v[task::sv_head_x] + 20.0f);
                   gm::set_cell_setting(table, 2, 2, v[task::sv_head_y] - 1.0f);
                   // Clears the remaining rows so that the line consists of the two points just
                   // set.
                   for (int32 p = 3; p <= 30; ++p) {
                     gm::clear_array_cell(table, 1, p);
                     gm::clear_array_cell(table, 2, p);
                   }
                   // The cells were set directly, so the task learns of the line only by this
                   // reading.
                   gui::read_layer_bottom_table(table, 1);
                 },
                 [] { gui::generate_layer_course_in_wall(1); }},
        UndoCase{"insert_section_of_the_terraced_example", [] { open_example("terrassen.plx"); },
                 [] {
                   choose_section(2);
                   gui::handle_wall_sections_mask(core::wall_page_widgets.insert_section_button, 1);
                 }},
        UndoCase{"delete_section_1_of_the_terraced_example", [] { open_example("terrassen.plx"); },
                 [] {
                   choose_section(1);
                   gui::handle_wall_sections_mask(core::wall_page_widgets.delete_section_button, 1);
                 }},
        UndoCase{"delete_the_last_section_of_the_terraced_example", [] { open_example("terrassen.plx"); },
                 [] {
                   // No section stands behind this one to move up, so the current section itself
                   // has to change, and Undo must bring it back.
                   choose_section(2);
                   gui::handle_wall_sections_mask(core::wall_page_widgets.delete_section_button, 1);
                 }},
        UndoCase{"insert_then_delete_a_section", [] { open_example("sample.plx"); },
                 [] {
                   choose_section(1);
                   gui::handle_wall_sections_mask(core::wall_page_widgets.insert_section_button, 1);
                   // Takes back the first insertion; the second must then record a complete step
                   // of its own in a buffer that has already been used.
                   app::undo_last_input();
                   gui::handle_wall_sections_mask(core::wall_page_widgets.insert_section_button, 1);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// The current section's item, pushed by a point edit in another section: Undo makes that section current again, shows
// it on the page and draws the whole section in the sketch.
TEST_F(WallSections, TheSectionOfAPointEditBecomesCurrentAgain) {
  open_terraced();
  choose(2);
  core::undo_buffer.entry_count = 0;
  core::undo_group_begin();
  // The value 1 is the section to return to, recorded while section 2 is current. The group around
  // it makes the lone item one Undo step.
  gui::undo_record_item(core::undo_item::current_section, 0, 0, 1.0f);
  core::undo_group_end();
  app::undo_last_input();
  const auto& t = task::wall_section_table;
  EXPECT_EQ(t.current_section, 1);
  std::string name = t.section_names[1];
  name.resize(8, ' ');
  EXPECT_EQ(heading(), "Wandgeometrie " + name);
  // The current section is also held as a separate record, which Undo has to refill from section 1
  // along with the number.
  EXPECT_EQ(task::current_wall_section.foot_y, t.section_values[1][task::sv_foot_y]);
  EXPECT_EQ(core::program_state.sketch_state.section_drawn, 1);
  EXPECT_EQ(core::program_state.sketch_state.current_element, 0);
}

}  // namespace
