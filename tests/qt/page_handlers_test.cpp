// The page handlers in the Qt view: a click on "Verlauf für End-GOK in der Wand erzeugen", a
// point typed below a layer's bottom polygon and a line load typed into its table, each taken
// through the compare chain and the common tail, and an inserted point undone and redone; the
// tables show the task afterwards, and with
// PELLISTO_SCREENSHOTS=<folder> a picture of each page is written for a person to look at.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QAction>
#include <QTableWidget>
#include <QTest>
#include <string>
#include <vector>

#include <cmath>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "core/program_state.h"
#include "core/text.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/widget_names.h"
#include "kit/gino_graphics.h"
#include "qt/qt_fixture.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

class PageHandlersQt : public qt_test::MasksQtTest {
 protected:
  void SetUp() override {
    MasksQtTest::SetUp();
    app::load_task_defaults(1);
    QApplication::processEvents();
  }
  // The action the kit reports for a widget, through the chain and the tail.
  static void act(int32 code) {
    gui::dispatch_page_widgets(code);
    gui::dispatch_page_tail(code);
    QApplication::processEvents();
  }
  static void shoot(std::initializer_list<const char*> path, const char* picture) {
    for (const char* name : path) gm::set_widget_status(gui::widget_by_name(name), gm::status_selected);
    QApplication::processEvents();
    const QString folder = qEnvironmentVariable("PELLISTO_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    gm::qt::widget_of(core::master_window_widgets.master_window)->grab().save(folder + "/handlers_" + picture + ".png");
  }
  static QString cell(int32 table, int row, int column) {
    auto* t = qobject_cast<QTableWidget*>(gm::qt::widget_of(table));
    if (t == nullptr || t->item(row - 1, column - 1) == nullptr) return {};
    return t->item(row - 1, column - 1)->text().trimmed();
  }
};

TEST_F(PageHandlersQt, TheFinalSurfaceLedThroughTheWall) {
  const int32 table = core::terrain_page_widgets.final_surface_table;
  const int32 before = task::ground_surface_lines.final_surface.point_count;
  act(core::terrain_page_widgets.course_in_wall_button);
  const task::Polyline& s = task::ground_surface_lines.final_surface;
  ASSERT_GT(s.point_count, 0);
  EXPECT_NE(s.point_count, 0) << before;
  for (int32 p = 1; p <= s.point_count; ++p)
    EXPECT_EQ(cell(table, p, 1).toFloat(), std::round(s.x[p] * 100.0f) / 100.0f) << p;
  EXPECT_TRUE(cell(table, s.point_count + 1, 1).isEmpty());
  shoot({"terrain_page.terrain_page", "terrain_page.surface_subpage"}, "course_in_wall");
}

TEST_F(PageHandlersQt, APointTypedBelowTheLastLayersPolygon) {
  const int layer = 20;
  const int32 table = core::soil_layer_mask_widgets.layer_bottom_tables[layer];
  gm::set_cell_setting(table, 1, 1, 0.0f);
  gm::set_cell_setting(table, 2, 1, 12.0f);
  gm::set_cell_setting(table, 1, 2, 45.0f);
  gm::set_cell_setting(table, 2, 2, 11.5f);
  act(table + gm::change_code_offset);
  EXPECT_EQ(task::layer_lines.point_count[layer], 2);
  gm::set_text_setting(core::soil_layer_mask_widgets.layer_name_entries[layer], "Fels");
  act(core::soil_layer_mask_widgets.layer_name_entries[layer]);
  EXPECT_EQ(core::trim_right(task::soil_layer_table.layer_names[layer]), "Fels");
  shoot({"terrain_page.terrain_page", "soil_layer_mask.layer_pages[20]"}, "layer_20");
}

TEST_F(PageHandlersQt, ALineLoadTypedIntoItsTable) {
  const int32 table = core::loads_page_widgets.line_load_table;
  gm::set_cell_setting(table, 1, 1, 8.0f);
  gm::set_cell_setting(table, 2, 1, 15.0f);
  act(table + gm::change_code_offset);
  EXPECT_EQ(task::line_load_table.load_count, 1);
  EXPECT_EQ(task::line_load_table.load[1], 15.0f);
  shoot({"loads_page.loads_page"}, "line_load");
  // "Last einfügen" on it: the load is held by rows 1 and 2, each with its toggle and list.
  gm::set_toggle_switch(core::loads_page_widgets.line_load_variable_toggles[1], 1);
  act(core::loads_page_widgets.line_load_variable_toggles[1]);
  gm::set_active_cell(table, 1, 1);
  act(core::loads_page_widgets.insert_line_load_button + gm::select_code_offset);
  EXPECT_EQ(task::line_load_table.load_count, 2);
  EXPECT_EQ(cell(table, 2, 2), "15.00");
  EXPECT_EQ(task::line_load_table.load_variable[2], task::toggle_on);
  shoot({"loads_page.loads_page"}, "line_load_inserted");
}

// "Last einfügen" and "Last löschen" clicked as a user clicks, the focus coming from the table:
// each click acts once. One load and one insert give two rows; a delete on row 2 of three leaves
// two, and row 1 stays in sight.
TEST_F(PageHandlersQt, EachClickOnALoadRowButtonActsOnce) {
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  const int32 table = w.line_load_table;
  gm::set_widget_status(w.loads_page, gm::status_selected);
  QWidget* window = gm::qt::widget_of(core::master_window_widgets.master_window);
  window->show();
  QApplication::setActiveWindow(window);
  gm::set_cell_setting(table, 1, 1, 8.0f);
  gm::set_cell_setting(table, 2, 1, 15.0f);
  act(table + gm::change_code_offset);
  ASSERT_EQ(task::line_load_table.load_count, 1);
  // Every code the click queued, through the chain and the tail.
  auto click = [&](int32 button, int row) {
    gm::set_active_cell(table, 1, row);
    auto* t = qobject_cast<QTableWidget*>(gm::qt::widget_of(table));
    t->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    gm::flush_callback_queue();
    QTest::mouseClick(gm::qt::widget_of(button), Qt::LeftButton);
    int codes = 0;
    while (gm::check_callback() != 0) {
      act(gm::action());
      ++codes;
    }
    return codes;
  };
  EXPECT_EQ(click(w.insert_line_load_button, 1), 1);
  EXPECT_EQ(task::line_load_table.load_count, 2);
  EXPECT_EQ(click(w.insert_line_load_button, 1), 1);
  EXPECT_EQ(task::line_load_table.load_count, 3);
  EXPECT_EQ(click(w.delete_line_load_button, 2), 1);
  EXPECT_EQ(task::line_load_table.load_count, 2);
  EXPECT_EQ(cell(table, 1, 2), "15.00");
  EXPECT_EQ(cell(table, 2, 2), "15.00");
  auto* t = qobject_cast<QTableWidget*>(gm::qt::widget_of(table));
  EXPECT_EQ(t->rowAt(0), 0) << "row 1 scrolled out of sight";
  window->hide();
}

// Undo and Redo in the Qt view: the table shows the inserted point again, cell for cell, and the
// menu entry "Wiederherstellen" is usable only while there is a step to redo.
TEST_F(PageHandlersQt, RedoShowsTheStepAgainAndItsMenuEntryFollows) {
  const core::TerrainPageWidgets& w = core::terrain_page_widgets;
  const int32 table = w.final_surface_table;
  QAction* redo = gm::qt::action_of(core::master_window_widgets.menu_redo);
  ASSERT_NE(redo, nullptr);
  EXPECT_FALSE(redo->isEnabled());
  auto shown = [&] {
    std::vector<QString> cells;
    for (int row = 1; row <= task::ground_surface_lines.final_surface.point_count + 1; ++row)
      for (int column = 1; column <= 2; ++column) cells.push_back(cell(table, row, column));
    return cells;
  };
  const std::vector<QString> before = shown();
  gm::set_active_cell(table, 1, 2);
  act(w.final_insert_point_button);
  gui::read_all_masks();
  QApplication::processEvents();
  const std::vector<QString> after = shown();
  ASSERT_NE(after, before);
  app::undo_last_input();
  QApplication::processEvents();
  EXPECT_EQ(shown(), before);
  EXPECT_TRUE(redo->isEnabled());
  app::redo_last_input();
  QApplication::processEvents();
  EXPECT_EQ(shown(), after);
  EXPECT_FALSE(redo->isEnabled());
}

}  // namespace
