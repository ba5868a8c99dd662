// The input pages filled with the sample task and the terraced example in the Qt view: the
// values stand in their fields and tables, the row lists and toggles sit in their cells, and
// with PELLISTO_SCREENSHOTS=<folder> a picture of each filled page is written for a person to
// look at.
#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/widget_names.h"
#include "kit/gino_graphics.h"
#include "qt/qt_fixture.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

const std::vector<std::pair<std::vector<const char*>, const char*>> filled_pages = {
    {{"wall_page.wall_page", "wall_page.geometry_subpage"}, "wall_geometry"},
    {{"wall_page.wall_page", "wall_page.definition_subpage"}, "wall_definition"},
    {{"wall_page.wall_page", "wall_page.row_table_subpage"}, "wall_row_table"},
    {{"terrain_page.terrain_page", "terrain_page.surface_subpage"}, "terrain_surface"},
    {{"terrain_page.terrain_page", "soil_layer_mask.layer_pages[1]"}, "soil_layer_1"},
    {{"terrain_page.terrain_page", "soil_layer_mask.layer_pages[2]"}, "soil_layer_2"},
    {{"loads_page.loads_page"}, "loads"},
    {{"lists_page.lists_page"}, "lists"},
};

class FilledPagesQt : public qt_test::MasksQtTest {
 protected:
  void shoot(const std::string& task_name) {
    const QString folder = qEnvironmentVariable("PELLISTO_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QWidget* window = gm::qt::widget_of(core::master_window_widgets.master_window);
    for (const auto& [path, picture] : filled_pages) {
      for (const char* name : path) gm::set_widget_status(gui::widget_by_name(name), gm::status_selected);
      QApplication::processEvents();
      window->grab().save(folder + "/filled_" + QString::fromStdString(task_name) + "_" + picture + ".png");
    }
  }
};

TEST_F(FilledPagesQt, TheSampleTaskStandsInItsPages) {
  task::init_task_defaults(1);
  QApplication::processEvents();
  auto* rows = qobject_cast<QTableWidget*>(gm::qt::widget_of(core::wall_page_widgets.row_table));
  ASSERT_NE(rows, nullptr);
  ASSERT_NE(rows->item(0, 0), nullptr);
  EXPECT_FALSE(rows->item(0, 0)->text().trimmed().isEmpty());
  shoot("sample");
}

TEST_F(FilledPagesQt, TheTerracedExampleOpensIntoItsPages) {
  task::init_task_defaults(1);
  core::program_paths.task_path = std::string(PELLISTO_SOURCE_ROOT) + "/examples/terrassen.plx";
  task::read_task_file();
  ASSERT_EQ(core::program_state.run_status, 0);
  EXPECT_EQ(task::wall_section_table.section_count, 2);
  QApplication::processEvents();
  shoot("terrassen");
}

}  // namespace
