// The graphic editor driven by mouse events in frame coordinates, headless: a ground-surface point
// dragged (snapped) in the task and its table, a click that only selects, a point inserted and
// deleted, the end point that cannot be deleted, "abbrechen" that restores the backup, and one
// Undo restoring each edit bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "calc/geometry/numeric_helpers.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "editor/editor_state_data.h"
#include "editor/point_tools.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "gui/mask_fixture.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/widget_names.h"
#include "pictures/pictures.h"
#include "support/golden.h"
#include "support/test_env.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "kit/gm_input.h"
#include "kit/headless.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using task::TaskData;

constexpr int32 select_offset = 50000;

real cell(int32 table, int32 column, int32 row) {
  real v = 0.0f;
  gm::enq_cell_setting_real(table, column, row, v);
  return v;
}

// The sample task in the masks, the editor open on the final ground surface with a grid step of
// 0.5 m and its world window on the frame.
class GraphicEditor : public test_support::MaskFixture {
 protected:
  void SetUp() override {
    MaskFixture::SetUp();
    editor::build_graphic_edit_dialog();
    app::load_task_defaults(1);
    show_task();
    core::SketchState& s = core::program_state.sketch_state;
    s.editor_frame = core::graphic_editor_widgets.editor_frame;
    s.graphic_kind = 1;
    s.current_element = 0;
    graphics::plot_state.grid_step = 0.5f;
    gm::draw_window(core::graphic_editor_widgets.editor_window);
    s.graphic_editor_open = 1;
    graphics::select_drawing_frame(5, 0);
    graphics::set_world_window(-5.0f, 65.0f, -5.0f, 45.0f);
    editor::handle_graphic_edit_dialog({});
    frame = s.editor_frame;
  }

  // One mouse event at a world position, delivered as the event loop delivers it.
  void mouse(bool (*event)(std::int32_t, float, float), real x, real y) {
    ASSERT_TRUE(event(frame, graphics::world_to_screen_x(x), graphics::world_to_screen_y(y)));
    EXPECT_TRUE(editor::dispatch_graphic_editor(gm::action()));
  }
  void press(real x, real y) { mouse([](std::int32_t f, float px, float py) { return gm::input::mouse_press(f, px, py); }, x, y); }
  void move(real x, real y) { mouse(gm::input::mouse_move, x, y); }
  void release(real x, real y) {
    mouse([](std::int32_t f, float px, float py) { return gm::input::mouse_release(f, px, py); }, x, y);
  }
  // A press held for a second before its release.
  void hold() { editor::editor_state.press_time -= 100; }
  void click_icon(int32 icon) { EXPECT_TRUE(editor::dispatch_graphic_editor(icon + select_offset)); }

  // The sample task changed by `setup`, shown in the masks, and the editor restarted on `kind`
  // with an empty undo buffer.
  void open_view(int32 kind, void (*setup)()) {
    core::SketchState& s = core::program_state.sketch_state;
    app::load_task_defaults(1);
    setup();
    show_task();
    core::undo_buffer.entry_count = 0;
    s.graphic_kind = kind;
    // The stage view is the wall sketch with a stage chosen, as the tab choice leaves it.
    s.current_subelement = kind == 18 ? 1 : 0;
    graphics::set_world_window(-5.0f, 65.0f, -5.0f, 45.0f);
    editor::handle_graphic_edit_dialog({});
  }

  const task::LayerLines& lines() { return task::layer_lines; }
  int32 frame = 0;
};

TEST_F(GraphicEditor, TheEditPointsAreTheFinalSurfacesPoints) {
  ASSERT_GE(lines().point_count[0], 3);
  EXPECT_EQ(editor::editor_state.points.count, lines().point_count[0]);
  EXPECT_EQ(editor::editor_state.points.x[2], lines().line_x[0][2]);
  EXPECT_EQ(gm::enq_widget_status(core::graphic_editor_widgets.value_fields[1]), 1);
}

// Press on point 2, hold, drag and release: the point moves to the snapped release position in
// line 0, the final surface and its table; one Undo restores the task bit for bit, Redo moves
// the point there again, in the task and in its table.
TEST_F(GraphicEditor, ADraggedPointMovesSnappedInTheTaskAndItsTable) {
  const auto before = std::make_unique<TaskData>(task::capture_task_data());
  const real x = lines().line_x[0][2], y = lines().line_y[0][2];
  press(x, y);
  EXPECT_EQ(editor::editor_state.selected_point, 2);
  hold();
  move(x + 0.7f, y - 0.9f);
  EXPECT_EQ(gm::enq_value_setting(core::graphic_editor_widgets.value_fields[1]), calc::snap_to_grid(x + 0.7f));
  release(x + 1.3f, y - 0.6f);
  const real snapped_y = calc::snap_to_grid(y - 0.6f);
  EXPECT_EQ(lines().line_x[0][2], x + 1.5f);
  EXPECT_EQ(lines().line_y[0][2], snapped_y);
  EXPECT_EQ(task::ground_surface_lines.final_surface.x[2], x + 1.5f);
  EXPECT_EQ(cell(core::terrain_page_widgets.final_surface_table, 1, 2), x + 1.5f);
  EXPECT_EQ(cell(core::terrain_page_widgets.final_surface_table, 2, 2), snapped_y);
  EXPECT_EQ(core::program_state.data_modified, 1);
  // The masks read back keep the moved point.
  gui::read_all_masks();
  EXPECT_EQ(lines().line_x[0][2], x + 1.5f);
  const auto moved = std::make_unique<TaskData>(task::capture_task_data());
  app::undo_last_input();
  EXPECT_TRUE(task::capture_task_data() == *before);
  app::redo_last_input();
  EXPECT_TRUE(task::capture_task_data() == *moved);
  EXPECT_EQ(cell(core::terrain_page_widgets.final_surface_table, 1, 2), x + 1.5f);
  EXPECT_EQ(cell(core::terrain_page_widgets.final_surface_table, 2, 2), snapped_y);
  app::undo_last_input();
  EXPECT_TRUE(task::capture_task_data() == *before);
}

// A click shorter than the hold time selects the point and shows it; nothing moves.
TEST_F(GraphicEditor, AShortClickSelectsWithoutMoving) {
  const auto before = std::make_unique<TaskData>(task::capture_task_data());
  const real x = lines().line_x[0][3], y = lines().line_y[0][3];
  press(x, y);
  release(x + 3.0f, y + 3.0f);
  EXPECT_EQ(editor::editor_state.selected_point, 3);
  EXPECT_EQ(gm::enq_value_setting(core::graphic_editor_widgets.value_fields[1]), x);
  EXPECT_TRUE(task::capture_task_data() == *before);
}

// Insert after the selected point, then delete it again; each is one undo step.
TEST_F(GraphicEditor, APointInsertedAndDeleted) {
  const auto before = std::make_unique<TaskData>(task::capture_task_data());
  const int32 n = lines().point_count[0];
  const real x1 = lines().line_x[0][1], y1 = lines().line_y[0][1];
  const real x2 = lines().line_x[0][2];
  press(x1, y1);
  release(x1, y1);
  click_icon(core::graphic_editor_widgets.insert_point_icon);
  const real new_x = 0.5f * (x1 + x2);
  press(new_x, y1 + 0.25f);
  release(new_x, y1 + 0.25f);
  ASSERT_EQ(lines().point_count[0], n + 1);
  EXPECT_EQ(lines().line_x[0][2], calc::snap_to_grid(new_x));
  EXPECT_EQ(lines().line_x[0][3], x2);
  EXPECT_EQ(cell(core::terrain_page_widgets.final_surface_table, 1, n + 1), lines().line_x[0][n + 1]);
  EXPECT_EQ(editor::editor_state.points.count, n + 1);
  const auto inserted = std::make_unique<TaskData>(task::capture_task_data());

  editor::editor_state.selected_point = 2;
  click_icon(core::graphic_editor_widgets.delete_point_icon);
  EXPECT_EQ(lines().point_count[0], n);
  EXPECT_EQ(lines().line_x[0][2], x2);
  app::undo_last_input();
  EXPECT_TRUE(task::capture_task_data() == *inserted);
  app::undo_last_input();
  EXPECT_TRUE(task::capture_task_data() == *before);
}

// The first point cannot be deleted: the box says so and the line stays.
TEST_F(GraphicEditor, TheEndPointsCannotBeDeleted) {
  const auto before = std::make_unique<TaskData>(task::capture_task_data());
  editor::editor_state.selected_point = 1;
  click_icon(core::graphic_editor_widgets.delete_point_icon);
  EXPECT_TRUE(task::capture_task_data() == *before);
  ASSERT_FALSE(gm::headless::boxes().empty());
  EXPECT_EQ(gm::headless::boxes().back().text, "Der Anfangspunkt oder der Endpunkt kann nicht gelöscht werden !");
}

// "abbrechen" answered with yes puts back what the editor found at its start and closes it; the
// undo buffer is emptied. Answered with no, nothing changes and the editor stays usable.
TEST_F(GraphicEditor, CancelRestoresTheBackup) {
  const auto before = std::make_unique<TaskData>(task::capture_task_data());
  const real x = lines().line_x[0][2], y = lines().line_y[0][2];
  press(x, y);
  hold();
  release(x + 2.0f, y + 1.0f);
  ASSERT_NE(lines().line_x[0][2], x);
  const auto moved = std::make_unique<TaskData>(task::capture_task_data());
  gm::headless::answer_message_boxes({gm::answer_no});
  click_icon(core::graphic_editor_widgets.cancel_button);
  EXPECT_TRUE(task::capture_task_data() == *moved);
  EXPECT_EQ(core::program_state.sketch_state.graphic_editor_open, 1);
  gm::headless::answer_message_boxes({gm::answer_yes});
  click_icon(core::graphic_editor_widgets.cancel_button);
  EXPECT_TRUE(task::capture_task_data() == *before);
  EXPECT_EQ(cell(core::terrain_page_widgets.final_surface_table, 1, 2), x);
  EXPECT_EQ(core::program_state.sketch_state.graphic_editor_open, 0);
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
}

// The zoom icons double and halve the zoom; fitting returns it to 1.
TEST_F(GraphicEditor, ZoomInTwiceAndFit) {
  click_icon(core::graphic_editor_widgets.zoom_in_icon);
  click_icon(core::graphic_editor_widgets.zoom_in_icon);
  EXPECT_EQ(graphics::plot_state.zoom_factor, 4.0f);
  click_icon(core::graphic_editor_widgets.fit_icon);
  EXPECT_EQ(graphics::plot_state.zoom_factor, 1.0f);
}

// The views whose points are single values: each point held, dragged and released moves its task
// values (snapped) and their entries or table cells; one Undo restores the task bit for bit. An
// armed insertion moves the selected point, a deletion changes nothing.
struct ValuePointCase {
  const char* name;
  int32 kind;
  void (*setup)();
  int32 point;
  real to_x, to_y;  // the release position
  void (*check)(real x, real y);
};

void recalculation_setup() {
  task::slip_surface_options.slip_surface_mode = task::recalculate_slip_surfaces;
  task::RecalculationInput& r = task::recalculation_input;
  r.sliding_bodies = task::two_sliding_bodies;
  r.kink_x = 20.0f, r.kink_y = 20.0f, r.end_x = 50.0f;
  r.circle_x = 40.0f, r.circle_y = 40.0f;
}
void search_setup() {
  task::slip_surface_options.slip_surface_mode = task::search_slip_surfaces;
  task::option_switches[task::switch_circle_centres] = task::centres_grid;
  task::CircleSearchInput& g = task::circle_search_input;
  g.grid_x[1] = 35.0f, g.grid_y[1] = 35.0f, g.grid_x[3] = 50.0f, g.grid_y[3] = 42.0f;
  task::ConstructionStageTable& t = task::construction_stage_table;
  t.stage_count = 2;
  t.stage_level[1] = 34.0f, t.stage_level[2] = 31.0f;
}
// Line load 1 stands beyond the ground surface and gives no point: point 1 is line load 2.
void loads_setup() {
  task::option_switches[task::switch_line_loads_present] = task::toggle_on;
  task::option_switches[task::switch_area_loads_present] = task::toggle_on;
  task::LineLoadTable& line = task::line_load_table;
  line.load_count = 2;
  line.x[1] = 70.0f, line.x[2] = 45.0f;
  line.load[1] = 10.0f, line.load[2] = 20.0f;
  task::AreaLoadTable& area = task::area_load_table;
  area.load_count = 1;
  area.x_start[1] = 35.0f, area.x_end[1] = 55.0f;
}
real entry(int32 e) { return static_cast<real>(gm::enq_value_setting(e)); }

// The sample's wall section with an anchor body on row 2: its end is the last edit point.
void wall_setup() {
  task::current_wall_section.nail_row_table[2][task::col_body_length] = 3.0f;
  task::wall_section_table.nail_tables[1][2][task::col_body_length] = 3.0f;
}
const task::RowValues& row(int32 r) { return task::current_wall_section.nail_row_table[r]; }
real row_cell(int32 column, int32 r) { return cell(core::wall_page_widgets.row_table, column, r); }
// The end of row r, `beyond` metres further along it.
void row_end(int32 r, real beyond, real& x, real& y) {
  const task::CurrentWallSection& w = task::current_wall_section;
  const real phi = row(r)[task::col_inclination] * core::pi / 180.0f +
                   std::atan((w.head_x - w.foot_x) / (w.head_y - w.foot_y));
  x = row(r)[task::col_head_x] + (row(r)[task::col_length] + beyond) * std::cos(phi);
  y = row(r)[task::col_head_y] - (row(r)[task::col_length] + beyond) * std::sin(phi);
}

const ValuePointCase value_point_cases[] = {
    {"circle centre", 4, recalculation_setup, 1, 42.3f, 37.8f,
     [](real x, real y) {
       EXPECT_EQ(task::recalculation_input.circle_x, x);
       EXPECT_EQ(task::recalculation_input.circle_y, y);
       EXPECT_EQ(entry(core::checks_page_widgets.centre_x_field), x);
       EXPECT_EQ(entry(core::checks_page_widgets.centre_y_field), y);
     }},
    {"kink point", 6, recalculation_setup, 1, 22.2f, 18.4f,
     [](real x, real y) {
       EXPECT_EQ(task::recalculation_input.kink_x, x);
       EXPECT_EQ(task::recalculation_input.kink_y, y);
       EXPECT_EQ(entry(core::checks_page_widgets.kink_y_field), y);
     }},
    {"slip surface end, x only", 6, recalculation_setup, 2, 53.2f, 10.0f,
     [](real x, real) {
       EXPECT_EQ(task::recalculation_input.end_x, x);
       EXPECT_EQ(entry(core::checks_page_widgets.end_x_field), x);
     }},
    {"grid corner 3", 9, search_setup, 2, 47.7f, 44.1f,
     [](real x, real y) {
       EXPECT_EQ(task::circle_search_input.grid_x[3], x);
       EXPECT_EQ(task::circle_search_input.grid_y[3], y);
       EXPECT_EQ(task::circle_search_input.grid_x[1], 35.0f);
       EXPECT_EQ(entry(core::checks_page_widgets.p3_x_field), x);
     }},
    {"line load 2, the first point", 3, loads_setup, 1, 47.3f, 20.0f,
     [](real x, real) {
       EXPECT_EQ(task::line_load_table.x[2], x);
       EXPECT_EQ(task::line_load_table.x[1], 70.0f);
       EXPECT_EQ(cell(core::loads_page_widgets.line_load_table, 1, 2), x);
     }},
    {"area load end", 3, loads_setup, 3, 52.8f, 20.0f,
     [](real x, real) {
       EXPECT_EQ(task::area_load_table.x_end[1], x);
       EXPECT_EQ(task::area_load_table.x_start[1], 35.0f);
       EXPECT_EQ(cell(core::loads_page_widgets.area_load_table, 2, 1), x);
     }},
    {"stage 2 level, y only", 18, search_setup, 2, 10.0f, 32.8f,
     [](real, real y) {
       EXPECT_EQ(task::construction_stage_table.stage_level[2], y);
       EXPECT_EQ(task::construction_stage_table.stage_level[1], 34.0f);
       EXPECT_EQ(cell(core::checks_page_widgets.stage_table, 1, 2), y);
     }},
    // The wall head moves; row 1 keeps its height, its distance from the head changes.
    {"wall head", 8, wall_setup, 1, 33.6f, 36.6f,
     [](real x, real y) {
       EXPECT_EQ(task::current_wall_section.head_x, x);
       EXPECT_EQ(task::current_wall_section.head_y, y);
       EXPECT_EQ(task::wall_section_table.section_values[1][task::sv_head_y], y);
       EXPECT_EQ(entry(core::wall_page_widgets.head_y_field), y);
       EXPECT_NEAR(row(1)[task::col_head_y], 35.170551f, 1e-4f);  // the sample's row 1
       EXPECT_EQ(row_cell(1, 1), row(1)[task::col_distance]);
     }},
    {"wall foot", 8, wall_setup, 2, 31.4f, 29.6f,
     [](real x, real y) {
       EXPECT_EQ(task::current_wall_section.foot_x, x);
       EXPECT_EQ(task::current_wall_section.foot_y, y);
       EXPECT_EQ(task::wall_section_table.section_values[1][task::sv_foot_x], x);
       EXPECT_EQ(entry(core::wall_page_widgets.foot_x_field), x);
     }},
    // The head of row 1 moves on the wall's centre line; the distances of rows 1 and 2 follow.
    {"row 1 head", 8, wall_setup, 3, 40.0f, 34.6f,
     [](real, real y) {
       EXPECT_EQ(row(1)[task::col_head_y], y);
       EXPECT_NEAR(row(2)[task::col_distance], y - row(2)[task::col_head_y], 1e-4f);
       EXPECT_EQ(row_cell(1, 1), row(1)[task::col_distance]);
       EXPECT_EQ(row_cell(1, 2), row(2)[task::col_distance]);
       EXPECT_NEAR(row(1)[task::col_head_x], 33.0f - (36.0f - y) / 6.0f, 0.2f);
       EXPECT_EQ(task::wall_section_table.nail_tables[1][1][task::col_head_y], y);
     }},
    {"row 1 tip", 8, wall_setup, 4, 39.2f, 34.1f,
     [](real x, real y) {
       real ex = 0.0f, ey = 0.0f;
       row_end(1, 0.0f, ex, ey);
       EXPECT_NEAR(ex, x, 1e-3f);
       EXPECT_NEAR(ey, y, 1e-3f);
       EXPECT_EQ(row_cell(2, 1), row(1)[task::col_length]);
       EXPECT_EQ(task::wall_section_table.nail_tables[1][1][task::col_length], row(1)[task::col_length]);
     }},
    {"anchor body end", 8, wall_setup, 0, 44.3f, 31.2f,
     [](real x, real y) {
       real ex = 0.0f, ey = 0.0f;
       row_end(2, 0.0f, ex, ey);
       EXPECT_EQ(row(2)[task::col_body_length], std::hypot(x - ex, y - ey));
       EXPECT_EQ(row_cell(3, 2), row(2)[task::col_body_length]);
     }},
};

TEST_F(GraphicEditor, ValuePointsMoveTheirTaskValuesAndOneUndoRestoresThem) {
  for (const ValuePointCase& c : value_point_cases) {
    SCOPED_TRACE(c.name);
    open_view(c.kind, c.setup);
    ASSERT_GE(editor::editor_state.points.count, c.point);
    const int32 point = c.point > 0 ? c.point : editor::editor_state.points.count;  // 0: the last point
    const auto before = std::make_unique<TaskData>(task::capture_task_data());
    const real px = editor::editor_state.points.x[point];
    const real py = editor::editor_state.points.y[point];
    press(px, py);
    ASSERT_EQ(editor::editor_state.selected_point, point);
    hold();
    release(c.to_x, c.to_y);
    c.check(calc::snap_to_grid(c.to_x), calc::snap_to_grid(c.to_y));
    // The masks read back keep the moved values.
    const auto moved = std::make_unique<TaskData>(task::capture_task_data());
    gui::read_all_masks();
    EXPECT_TRUE(task::capture_task_data() == *moved);
    // A deletion changes nothing in these views.
    click_icon(core::graphic_editor_widgets.delete_point_icon);
    EXPECT_TRUE(task::capture_task_data() == *moved);
    app::undo_last_input();
    EXPECT_TRUE(task::capture_task_data() == *before);
  }
}

// A load end dragged beyond the ground surface is put back on its last x when the question is
// answered with yes, and stays where it was dropped on no.
TEST_F(GraphicEditor, ALoadEndBeyondTheSurfaceIsOfferedItsEnd) {
  core::SketchState& s = core::program_state.sketch_state;
  loads_setup();
  show_task();
  s.graphic_kind = 3;
  editor::handle_graphic_edit_dialog({});
  ASSERT_EQ(editor::editor_state.points.count, 3);
  const int32 n = lines().point_count[0];
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    gm::headless::answer_message_boxes({yes ? gm::answer_yes : gm::answer_no});
    const real px = editor::editor_state.points.x[3], py = editor::editor_state.points.y[3];
    press(px, py);
    hold();
    release(63.2f, py);
    EXPECT_EQ(task::area_load_table.x_end[1], yes ? lines().line_x[0][n] : 63.0f);
    ASSERT_FALSE(gm::headless::boxes().empty());
    EXPECT_EQ(gm::headless::boxes().back().title, "Punkt bearbeiten");
  }
}

// Values typed into fields 3 and 4 go into the load or the radius and their table cell or entry;
// the selected point shows them. One Undo restores each bit for bit.
TEST_F(GraphicEditor, FieldsThreeAndFourTakeTheLoadValuesAndTheRadius) {
  const core::GraphicEditorWidgets& w = core::graphic_editor_widgets;
  struct Case {
    const char* name;
    int32 kind;
    void (*setup)();
    int32 point, field;
    real typed;
    real (*value)();
    real (*shown)();  // the cell or entry the value goes to
  };
  const Case cases[] = {
      {"line load 2", 3, loads_setup, 1, 3, 27.5f, [] { return task::line_load_table.load[2]; },
       [] { return cell(core::loads_page_widgets.line_load_table, 2, 2); }},
      {"area load, left", 3, loads_setup, 2, 3, 12.25f, [] { return task::area_load_table.load_start[1]; },
       [] { return cell(core::loads_page_widgets.area_load_table, 3, 1); }},
      {"area load, right", 3, loads_setup, 3, 4, 8.5f, [] { return task::area_load_table.load_end[1]; },
       [] { return cell(core::loads_page_widgets.area_load_table, 4, 1); }},
      {"radius", 4, recalculation_setup, 1, 3, 14.75f, [] { return task::recalculation_input.circle_radius; },
       [] { return entry(core::checks_page_widgets.radius_field); }},
      {"row 1 length", 8, wall_setup, 4, 3, 6.25f, [] { return row(1)[task::col_length]; },
       [] { return row_cell(2, 1); }},
      {"row 1 inclination", 8, wall_setup, 4, 4, 12.5f, [] { return row(1)[task::col_inclination]; },
       [] { return row_cell(4, 1); }},
      {"anchor body length", 8, wall_setup, 0, 3, 4.75f, [] { return row(2)[task::col_body_length]; },
       [] { return row_cell(3, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_view(c.kind, c.setup);
    ASSERT_GE(editor::editor_state.points.count, c.point);
    const int32 point = c.point > 0 ? c.point : editor::editor_state.points.count;  // 0: the last point
    const auto before = std::make_unique<TaskData>(task::capture_task_data());
    press(editor::editor_state.points.x[point], editor::editor_state.points.y[point]);
    release(editor::editor_state.points.x[point], editor::editor_state.points.y[point]);
    ASSERT_EQ(editor::editor_state.selected_point, point);
    EXPECT_NEAR(entry(w.value_fields[c.field]), c.value(), 0.005f);  // shown at two decimals
    gm::set_value_setting_real(w.value_fields[c.field], c.typed);
    EXPECT_TRUE(editor::dispatch_graphic_editor(w.value_fields[c.field]));
    EXPECT_EQ(c.value(), c.typed);
    EXPECT_EQ(c.shown(), c.typed);
    const auto typed = std::make_unique<TaskData>(task::capture_task_data());
    gui::read_all_masks();
    EXPECT_TRUE(task::capture_task_data() == *typed);
    app::undo_last_input();
    EXPECT_TRUE(task::capture_task_data() == *before);
  }
}

// A wall field typed outside the wall page's limits is refused: the row keeps its value and the
// status bar says why.
TEST_F(GraphicEditor, AWallFieldOutsideItsLimitsIsRefused) {
  const core::GraphicEditorWidgets& w = core::graphic_editor_widgets;
  open_view(8, wall_setup);
  // Head, foot, a head and a tip per row, one anchor-body end.
  ASSERT_EQ(editor::editor_state.points.count, 2 + 2 * task::current_wall_section.current_row_count + 1);
  press(editor::editor_state.points.x[4], editor::editor_state.points.y[4]);
  release(editor::editor_state.points.x[4], editor::editor_state.points.y[4]);
  ASSERT_EQ(editor::editor_state.selected_point, 4);
  EXPECT_EQ(gm::enq_widget_status(w.value_fields[4]), 1);
  const auto before = std::make_unique<TaskData>(task::capture_task_data());
  gm::set_value_setting_real(w.value_fields[4], 60.0f);
  EXPECT_TRUE(editor::dispatch_graphic_editor(w.value_fields[4]));
  EXPECT_TRUE(task::capture_task_data() == *before);
  EXPECT_EQ(entry(w.value_fields[4]), row(1)[task::col_inclination]);
  EXPECT_EQ(gm::enq_status_bar_text(core::master_window_widgets.status_bar, 0), "Wert außerhalb der Grenzen -45 bis 45");
}

// A row tip put on the row's head gives the row no direction: nothing changes (no NaN inclination).
TEST_F(GraphicEditor, ARowTipOnItsHeadChangesNothing) {
  open_view(8, wall_setup);
  const auto before = std::make_unique<TaskData>(task::capture_task_data());
  editor::editor_state.selected_point = 4;
  editor::editor_state.points.x[4] = row(1)[task::col_head_x];
  editor::editor_state.points.y[4] = row(1)[task::col_head_y];
  editor::edit_graphic_point(editor::edit_typed);
  EXPECT_TRUE(task::capture_task_data() == *before);
}

// The circle grid's two corners are its edit points only while the centres are a grid; the
// recalculation views offer "Gleitfläche" and "Gleitkreis".
TEST_F(GraphicEditor, TheValueViewsCollectTheirPoints) {
  core::SketchState& s = core::program_state.sketch_state;
  search_setup();
  s.graphic_kind = 9;
  editor::collect_edit_points();
  EXPECT_EQ(editor::editor_state.points.count, 2);
  task::option_switches[task::switch_circle_centres] = task::centres_automatic;
  editor::collect_edit_points();
  EXPECT_EQ(editor::editor_state.points.count, 0);
  s.graphic_kind = 18;
  editor::collect_edit_points();
  ASSERT_EQ(editor::editor_state.points.count, 2);
  EXPECT_EQ(editor::editor_state.points.y[1], 34.0f);
  recalculation_setup();
  task::recalculation_input.sliding_bodies = 1;
  s.graphic_kind = 6;
  editor::collect_edit_points();
  EXPECT_EQ(editor::editor_state.points.count, 1);
  editor::setup_graphic_editor_fields(4);
  EXPECT_EQ(gm::enq_widget_status(core::graphic_editor_widgets.subtab_choice), 1);
  EXPECT_EQ(gm::enq_widget_status(core::graphic_editor_widgets.value_fields[1]), 1);
}


// The pieces a frame's picture holds: each line drawn on from another counts as its own piece.
std::size_t drawn_pieces(int32 frame) {
  const gino::DisplayList* picture = gm::graphics_frame_picture(frame);
  return picture ? gino::drawn_primitives(*picture).size() : 0;
}

// Zoomed in 30 times, every view draws at most a few times the pieces of its fitted picture at
// every click (hatches, dashes and load arrows are made only near the frame, however far the
// zoomed picture runs beyond it); the zoom stops where single-precision coordinates end.
TEST_F(GraphicEditor, ThirtyZoomClicksDrawBoundedPicturesInEveryView) {
  const struct {
    const char* name;
    int32 kind;
    void (*setup)();
  } views[] = {
      {"terrain", 1, [] {}},
      {"groundwater", 2, [] {}},
      {"loads", 3, loads_setup},
      {"recalculation circle", 4, recalculation_setup},
      {"general", 5, [] {}},
      {"given slip surface", 6, recalculation_setup},
      {"wall", 8, [] {}},
      {"grid", 9, search_setup},
      {"stages", 18, search_setup},
  };
  const core::GraphicEditorWidgets& w = core::graphic_editor_widgets;
  gino::open_gino();  // the screen device, as the start-up opens it
  for (const auto& v : views) {
    SCOPED_TRACE(v.name);
    open_view(v.kind, v.setup);
    click_icon(w.fit_icon);
    const std::size_t fitted = drawn_pieces(frame);
    ASSERT_GT(fitted, 0u);
    for (int32 click = 1; click <= 30; ++click) {
      click_icon(w.zoom_in_icon);
      EXPECT_LE(drawn_pieces(frame), 3 * fitted) << "click " << click;
    }
    EXPECT_EQ(graphics::plot_state.zoom_factor, 4096.0f);
    click_icon(w.fit_icon);
    EXPECT_EQ(graphics::plot_state.zoom_factor, 1.0f);
    EXPECT_EQ(drawn_pieces(frame), fitted);
  }
}

// A choice of the editor's own tab or sub-tab list, as the user makes it.
bool choose(int32 list, int32 entry) {
  return gm::input::choose_list_entry(list, entry) && editor::dispatch_graphic_editor(gm::action());
}
bool in_front(int32 page) { return gm::enq_widget_status(page) == 2; }

// Each tab entry shows its view (the view kept where its condition fails), brings its main page to
// the front and remembers it; the editor restarts with the fields of that view.
TEST_F(GraphicEditor, TheTabChoiceShowsItsViewAndBringsItsPageToTheFront) {
  core::SketchState& s = core::program_state.sketch_state;
  const core::GraphicEditorWidgets& w = core::graphic_editor_widgets;
  const core::ChecksPageWidgets& checks = core::checks_page_widgets;
  struct Case {
    const char* name;
    void (*setup)();
    int32 entry;
    int32 kind;     // the view then
    int32 page;     // the page remembered, 0: the one before
    int32 shown;    // the tab entry the list reads then
  };
  const Case cases[] = {
      {"Wand", [] {}, 1, 8, core::wall_page_widgets.row_table_subpage, 1},
      {"Schichten", [] {}, 2, 1, core::terrain_page_widgets.terrain_page, 2},
      {"Grundwasser", [] {}, 3, 2, core::terrain_page_widgets.surface_subpage, 3},
      {"Nachweise, stages", search_setup, 4, 18, checks.general_subpage, 4},
      {"Nachweise, grid", [] { search_setup(); task::construction_stage_table.stage_count = 0; }, 4, 9,
       checks.circle_subpage, 4},
      {"Nachweise, automatic search",
       [] {
         search_setup();
         task::construction_stage_table.stage_count = 0;
         task::option_switches[task::switch_circle_centres] = task::centres_automatic;
       },
       4, 1, 0, 2},
      {"Nachweise, recalculation", recalculation_setup, 4, 6, checks.recalc_subpage, 4},
      {"Lasten", loads_setup, 5, 3, core::loads_page_widgets.loads_page, 5},
      {"Listen", [] {}, 6, 1, core::lists_page_widgets.lists_page, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_view(1, c.setup);
    editor::editor_state.current_page = -1;
    ASSERT_TRUE(choose(w.tab_choice, c.entry));
    EXPECT_EQ(s.graphic_kind, c.kind);
    EXPECT_EQ(editor::editor_state.current_page, c.page == 0 ? -1 : c.page);
    if (c.page != 0) {
      EXPECT_TRUE(in_front(c.page));
    }
    EXPECT_EQ(gm::enq_list_status(w.tab_choice), c.shown);
    EXPECT_GT(editor::editor_state.points.count, 0);
    if (c.kind == 18) {
      EXPECT_EQ(s.current_subelement, 1);
    }
    if (c.entry == 6) {
      EXPECT_EQ(s.current_element, 0);
    }
  }
}

// Every tab choice takes a new backup: "abbrechen" returns to the state at that choice, and the
// edit made in the view left survives it. The wall head moved in the wall view goes back in the
// section's stored values and rows too, not only in its working copy.
TEST_F(GraphicEditor, CancelAfterATabChoiceReturnsToThatChoice) {
  const core::GraphicEditorWidgets& w = core::graphic_editor_widgets;
  const real x = lines().line_x[0][2], y = lines().line_y[0][2];
  press(x, y);
  hold();
  release(x + 2.0f, y + 1.0f);
  ASSERT_EQ(lines().line_x[0][2], x + 2.0f);
  ASSERT_TRUE(choose(w.tab_choice, 1));
  const auto at_choice = std::make_unique<TaskData>(task::capture_task_data());
  const real hx = editor::editor_state.points.x[1], hy = editor::editor_state.points.y[1];
  press(hx, hy);
  hold();
  release(hx - 1.0f, hy);
  ASSERT_NE(task::current_wall_section.head_x, at_choice->current_wall_section.head_x);
  gm::headless::answer_message_boxes({gm::answer_yes});
  click_icon(w.cancel_button);
  EXPECT_TRUE(task::capture_task_data() == *at_choice);
  EXPECT_EQ(lines().line_x[0][2], x + 2.0f);
}

// A second section like the first, 3 m further in x.
void two_sections_setup() {
  task::WallSectionTable& t = task::wall_section_table;
  t.section_count = 2;
  t.section_names[2] = "Zweiter Abschnitt";
  t.section_values[2] = t.section_values[1];
  t.section_values[2][task::sv_head_x] += 3.0f;
  t.section_values[2][task::sv_foot_x] += 3.0f;
  t.nail_row_count[2] = t.nail_row_count[1];
  t.nail_tables[2] = t.nail_tables[1];
}

// The sub-tab choice: a section of the wall view made current and shown, section 1 for an entry
// beyond the sections; a line of the terrain view; the two views of a search and of a
// recalculation.
TEST_F(GraphicEditor, TheSubTabChoiceChoosesTheSectionLineOrSlipView) {
  core::SketchState& s = core::program_state.sketch_state;
  const core::GraphicEditorWidgets& w = core::graphic_editor_widgets;
  const core::ChecksPageWidgets& checks = core::checks_page_widgets;
  open_view(8, two_sections_setup);
  const real head_1 = task::current_wall_section.head_x;
  ASSERT_TRUE(choose(w.subtab_choice, 2));
  EXPECT_EQ(task::wall_section_table.current_section, 2);
  EXPECT_EQ(task::current_wall_section.head_x, head_1 + 3.0f);
  EXPECT_EQ(entry(core::wall_page_widgets.head_x_field), head_1 + 3.0f);
  EXPECT_EQ(s.section_drawn, 2);
  EXPECT_EQ(editor::editor_state.points.x[1], head_1 + 3.0f);
  EXPECT_TRUE(in_front(core::wall_page_widgets.row_table_subpage));
  std::string heading;
  gm::enq_text_setting(core::wall_page_widgets.row_table_heading, heading);
  EXPECT_EQ(heading, "Nagel- und Ankergeometrie Zweiter ");
  // An entry beyond the sections (the list offered a third one) makes section 1 current.
  gm::set_list_entry(w.subtab_choice, gm::list_append, "dritter");
  ASSERT_TRUE(choose(w.subtab_choice, 3));
  EXPECT_EQ(task::wall_section_table.current_section, 1);
  EXPECT_EQ(task::current_wall_section.head_x, head_1);

  open_view(1, [] {});
  ASSERT_TRUE(choose(w.subtab_choice, 1));
  EXPECT_EQ(s.current_element, -10);
  EXPECT_EQ(editor::editor_state.points.count, task::ground_surface_lines.initial_surface.point_count);
  ASSERT_GE(task::soil_layer_table.layer_count, 1);
  ASSERT_TRUE(choose(w.subtab_choice, 3));
  EXPECT_EQ(s.current_element, 1);
  EXPECT_EQ(editor::editor_state.points.count, lines().point_count[1]);
  EXPECT_TRUE(in_front(core::soil_layer_mask_widgets.layer_pages[1]));
  EXPECT_EQ(editor::editor_state.current_page, core::soil_layer_mask_widgets.layer_pages[1]);

  open_view(18, search_setup);
  ASSERT_TRUE(choose(w.subtab_choice, 2));
  EXPECT_EQ(s.graphic_kind, 9);
  EXPECT_TRUE(in_front(checks.circle_subpage));
  ASSERT_TRUE(choose(w.subtab_choice, 1));
  EXPECT_EQ(s.graphic_kind, 18);
  EXPECT_TRUE(in_front(checks.general_subpage));

  open_view(6, recalculation_setup);
  ASSERT_TRUE(choose(w.subtab_choice, 2));
  EXPECT_EQ(s.graphic_kind, 4);
  EXPECT_EQ(s.current_subelement, 0);
  ASSERT_TRUE(choose(w.subtab_choice, 1));
  EXPECT_EQ(s.graphic_kind, 6);
  EXPECT_TRUE(in_front(checks.recalc_subpage));
}

// A section chosen in the wall page's section list while the editor is open: the editor shows
// that section's points, and "abbrechen" returns to the state at that choice.
TEST_F(GraphicEditor, ASectionChosenOnTheWallPageIsTheEditorsSection) {
  core::SketchState& s = core::program_state.sketch_state;
  open_view(8, two_sections_setup);
  const real head_1 = task::current_wall_section.head_x;
  ASSERT_TRUE(gm::input::click_cell(core::wall_page_widgets.section_table, 1, 2));
  gm::action();
  gui::handle_wall_sections_mask(core::wall_page_widgets.section_table, 0);
  ASSERT_EQ(task::wall_section_table.current_section, 2);
  EXPECT_EQ(editor::editor_state.points.x[1], head_1 + 3.0f);
  EXPECT_EQ(editor::editor_backup.wall_points[1], head_1 + 3.0f);
  EXPECT_EQ(s.graphic_editor_open, 1);
}

// A stage picked in the stage view shows its level and becomes the stage the sketch shows.
TEST_F(GraphicEditor, AStagePickedIsTheStageShown) {
  core::SketchState& s = core::program_state.sketch_state;
  open_view(18, search_setup);
  ASSERT_EQ(editor::editor_state.points.count, 2);
  press(editor::editor_state.points.x[2], editor::editor_state.points.y[2]);
  release(editor::editor_state.points.x[2], editor::editor_state.points.y[2]);
  ASSERT_EQ(editor::editor_state.selected_point, 2);
  EXPECT_EQ(s.current_subelement, 2);
  EXPECT_EQ(entry(core::graphic_editor_widgets.value_fields[2]), 31.0f);
}

// The window as built: every widget of the editor with its geometry, caption and state.
TEST_F(GraphicEditor, TheWindowAsBuilt) {
  test_support::fresh_state();
  gm::initialize_menu();
  gui::build_main_window();
  editor::build_graphic_edit_dialog();
  EXPECT_TRUE(test_support::matches_golden(
      gm::headless::dump(core::graphic_editor_widgets.editor_window, gui::widget_name), "editor/golden/graphic_editor_window.txt"));
}

}  // namespace
