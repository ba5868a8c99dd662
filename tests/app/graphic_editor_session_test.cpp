// The graphic editor in a program session, driven through the kit's input as the window view
// delivers it: its zoom icons and the mouse wheel act in every view, and a load dragged in the
// load view moves in the task, its table and its picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/widget_handles.h"
#include "editor/editor_state_data.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "kit/gm_input.h"
#include "kit/headless.h"
#include "session_fixture.h"
#include "task/task_data.h"

namespace {

using app_test::Session;

class EditorSession : public Session {};

// In every view of the editor the zoom icons and the wheel (buttons 4 and 5 over the picture)
// zoom; the wheel over the main window's sketch opens no editor.
TEST_F(EditorSession, TheZoomIconsAndTheWheelActInEveryView) {
  copy_task();
  const core::GraphicEditorWidgets& w = core::graphic_editor_widgets;
  std::vector<real> zooms;
  bool opened_by_wheel = true;
  gm::headless::add_step([&] {
    ASSERT_TRUE(gm::input::mouse_press(core::master_window_widgets.geometry_frame, 100.0f, 100.0f,
                                       gm::wheel_up_button));
  });
  gm::headless::add_step([&] {
    opened_by_wheel = core::program_state.sketch_state.graphic_editor_open == 1;
    gm::input::click(core::master_window_widgets.tool_graphic_edit);
  });
  // Wand, Schichten, Grundwasser, Nachweise, Lasten: each chosen, zoomed by icon and wheel.
  for (const int32 view : {1, 2, 3, 4, 5}) {
    gm::headless::add_step([&w, view] { ASSERT_TRUE(gm::input::choose_list_entry(w.tab_choice, view)); });
    gm::headless::add_step([&w] { ASSERT_TRUE(gm::input::click(w.zoom_in_icon)); });
    gm::headless::add_step([&] {
      zooms.push_back(graphics::plot_state.zoom_factor);
      ASSERT_TRUE(gm::input::mouse_press(w.editor_frame, 200.0f, 200.0f, gm::wheel_up_button));
    });
    gm::headless::add_step([&] {
      zooms.push_back(graphics::plot_state.zoom_factor);
      ASSERT_TRUE(gm::input::mouse_press(w.editor_frame, 200.0f, 200.0f, gm::wheel_down_button));
    });
    gm::headless::add_step([&] {
      zooms.push_back(graphics::plot_state.zoom_factor);
      ASSERT_TRUE(gm::input::click(w.fit_icon));
    });
    gm::headless::add_step([&] { zooms.push_back(graphics::plot_state.zoom_factor); });
  }
  gm::headless::add_step([] { gm::input::click(core::master_window_widgets.menu_exit); });
  gm::headless::answer_message_boxes({gm::answer_no});
  run({"wand1.plx"});
  EXPECT_FALSE(opened_by_wheel);
  const std::vector<real> each_view = {2.0f, 4.0f, 2.0f, 1.0f};
  ASSERT_EQ(zooms.size(), 5 * each_view.size());
  for (std::size_t i = 0; i < zooms.size(); ++i) EXPECT_EQ(zooms[i], each_view[i % each_view.size()]) << i;
}

// The load view of the sample (one area load from 35 m): its start pressed where the picture
// shows it, held and dragged 5 m on. The press shows the editor's help with its picture and
// gives the window's first list the focus; the load still moves in the task, its table and its
// picture, and the value field shows its value.
TEST_F(EditorSession, ADraggedLoadMovesInTheTaskItsTableAndItsPicture) {
  copy_task();
  const core::GraphicEditorWidgets& w = core::graphic_editor_widgets;
  struct {
    float press_x = 0.0f, press_y = 0.0f, to_x = 0.0f, to_y = 0.0f;
    real start = 0.0f, shown_value = -1.0f, value = 0.0f, cell = 0.0f, point = 0.0f, drawn = 0.0f;
  } seen;
  gm::headless::add_step([] {
    gm::input::choose_page(core::master_window_widgets.main_tab_box, core::loads_page_widgets.loads_page);
  });
  gm::headless::add_step([] { gm::input::click(core::master_window_widgets.tool_graphic_edit); });
  gm::headless::add_step([&] {
    // Where the user sees the load's start and where the drag ends, as the picture shows them.
    ASSERT_GE(editor::editor_state.points.count, 1);
    seen.start = task::area_load_table.x_start[1];
    seen.value = task::area_load_table.load_start[1];
    const real y = editor::editor_state.points.y[1];
    seen.press_x = graphics::world_to_screen_x(editor::editor_state.points.x[1]);
    seen.press_y = graphics::world_to_screen_y(y);
    seen.to_x = graphics::world_to_screen_x(seen.start + 5.0f);
    seen.to_y = graphics::world_to_screen_y(y);
    ASSERT_TRUE(gm::input::mouse_press(w.editor_frame, seen.press_x, seen.press_y));
  });
  // The press activates the editor's window, whose focus goes to its first list.
  gm::headless::add_step([&] { ASSERT_TRUE(gm::input::focus(w.tab_choice)); });
  gm::headless::add_step([&] {
    editor::editor_state.press_time -= 100;  // held for a second
    ASSERT_TRUE(gm::input::mouse_move(w.editor_frame, seen.to_x, seen.to_y));
  });
  gm::headless::add_step([&] { ASSERT_TRUE(gm::input::mouse_release(w.editor_frame, seen.to_x, seen.to_y)); });
  gm::headless::add_step([&] { seen.shown_value = static_cast<real>(gm::enq_value_setting(w.value_fields[3])); });
  gm::headless::add_step([&] { gm::input::click(w.apply_button); });
  gm::headless::add_step([&] {
    gm::enq_cell_setting_real(core::loads_page_widgets.area_load_table, 1, 1, seen.cell);
    seen.point = task::area_load_table.x_start[1];
    seen.drawn = editor::editor_state.points.x[1];
    gm::input::click(core::master_window_widgets.menu_exit);
  });
  gm::headless::answer_message_boxes({gm::answer_no});
  run({"wand1.plx"});
  EXPECT_NE(seen.value, 0.0f);
  EXPECT_EQ(seen.shown_value, seen.value);
  EXPECT_EQ(seen.point, seen.start + 5.0f);
  EXPECT_EQ(seen.cell, seen.start + 5.0f);
  EXPECT_EQ(seen.drawn, seen.start + 5.0f);
}

}  // namespace
