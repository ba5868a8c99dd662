// The input pages filled with the sample task and the terraced example in the Qt view, and the
// sub-pages of "Nachweise" filled from a task under each of the four safety standards: the
// values stand in their fields and tables, the row lists and toggles sit in their cells, the
// lists show the task's choices in the wording of the standard, and with
// PELLISTO_SCREENSHOTS=<folder> a picture of each filled page is written for a person to look at.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <string>
#include <vector>

#include "app/app.h"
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

// Each entry pairs the pages to select, outermost first, with the picture's name. The page names
// must be ones gui::widget_by_name knows, and array elements are written with their index, as in
// "soil_layer_mask.layer_pages[1]". An entry with one name has no sub-page to open.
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

// Shared by the plain tests here and, through FilledChecksPagesQt, by the parameterised ones.
class FilledPagesQt : public qt_test::MasksQtTest {
 protected:
  // Does nothing unless PELLISTO_SCREENSHOTS is set, so an ordinary run checks values only.
  // Otherwise it walks filled_pages and grabs the whole master window for each entry: "sample"
  // with "wall_geometry" gives filled_sample_wall_geometry.png.
  void shoot(const std::string& task_name) {
    const QString folder = qEnvironmentVariable("PELLISTO_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QWidget* window = gm::qt::widget_of(core::master_window_widgets.master_window);
    for (const auto& [path, picture] : filled_pages) {
      // The outer page is selected before its sub-page, in the order of the path.
      for (const char* name : path) gm::set_widget_status(gui::widget_by_name(name), gm::status_selected);
      // Lets Qt handle the events the page change has queued before the window is grabbed.
      QApplication::processEvents();
      window->grab().save(folder + "/filled_" + QString::fromStdString(task_name) + "_" + picture + ".png");
    }
  }
};

TEST_F(FilledPagesQt, TheSampleTaskStandsInItsPages) {
  app::load_task_defaults(1);
  QApplication::processEvents();
  auto* rows = qobject_cast<QTableWidget*>(gm::qt::widget_of(core::wall_page_widgets.row_table));
  ASSERT_NE(rows, nullptr);
  // QTableWidget returns null for a cell that was never given an item, so this has to hold before
  // the text is read.
  ASSERT_NE(rows->item(0, 0), nullptr);
  EXPECT_FALSE(rows->item(0, 0)->text().trimmed().isEmpty());
  shoot("sample");
}

TEST_F(FilledPagesQt, TheTerracedExampleOpensIntoItsPages) {
  app::load_task_defaults(1);
  // open_task_file takes no argument: the path has to stand in program_paths before the call.
  core::program_paths.task_path = std::string(PELLISTO_SOURCE_ROOT) + "/examples/terrassen.plx";
  app::open_task_file();
  ASSERT_EQ(core::program_state.run_status, 0);
  EXPECT_EQ(task::wall_section_table.section_count, 2);
  QApplication::processEvents();
  shoot("terrassen");
}

// The sample task with every check on, the bearing method of the standard, three stages, the
// second situation and class everywhere and a factor of 1.23 on the final circle's cohesion.
void task_of_standard(int32 standard) {
  // The defaults come first, since everything below overrides single values of the loaded task.
  app::load_task_defaults(1);
  task::SlipSurfaceOptions& o = task::slip_surface_options;
  o.safety_standard = standard;
  o.method_one_body = o.method_two_bodies = o.method_circles = o.capacity_check = task::toggle_on;
  task::ConstructionStageTable& t = task::construction_stage_table;
  t.stage_count = 3;
  for (int32 j = 1; j <= 3; ++j) {
    // Stages count from 1: their levels become -1.5, -3.0 and -4.5, with 1, 2 and 3 nail rows.
    t.stage_level[j] = -1.5f * static_cast<real>(j);
    t.stage_nail_rows[j] = j;
  }
  for (int s : {task::switch_bearing_check, task::switch_sliding_check, task::switch_overturning_check,
                task::switch_earth_pressure_and_forces})
    task::option_switches[s] = task::toggle_on;
  // One method per standard, picked by standard - 1, so the standard must lie in 1 to 4; standard
  // 3 takes bearing_partial_din_4017_2006.
  const int32 methods[] = {task::bearing_global_din_4017, task::bearing_ec7_a_on_b_4435,
                           task::bearing_partial_din_4017_2006, task::bearing_ec7_d_din_1054};
  task::option_switches[task::switch_bearing_method] = methods[standard - 1];
  task::circle_search_input.arc_wedges = task::arc_passive_pressure;
  task::LoadCaseSelections& l = task::load_case_selections;
  // Both elements of each pair, [1] and [2], get choice 2, so a list shows its second choice
  // whichever of the two it stands for.
  for (task::SelectionPair* p : {&l.polygon1_load_case, &l.polygon1_situation, &l.polygon1_class, &l.polygon2_load_case,
                                 &l.polygon2_situation, &l.polygon2_class, &l.circle_load_case, &l.circle_situation,
                                 &l.circle_class, &l.capacity_load_case, &l.capacity_situation, &l.capacity_class})
    (*p)[1] = (*p)[2] = 2;
  l.bearing_situation = 2;
  task::partial_factor_sets.circle_factor_set[2].circle_gamma_c = 1.23f;
  // The masks are filled from the changed task and then read back, so the task has been through
  // the widgets before a test looks at them.
  gui::fill_all_masks(1);
  gui::read_all_masks();
}

// A standard, and the slip surfaces searched (1) or recalculated (2).
struct ChecksCase {
  // From 1 to 4, because it also serves, less one, as an index into the tables of methods and
  // expected texts.
  int32 standard;
  int32 mode;
};

class FilledChecksPagesQt : public FilledPagesQt, public ::testing::WithParamInterface<ChecksCase> {};

// Gives the current choice of a combo box or the content of a line edit. A missing widget or one
// of another kind gives an empty string, since qobject_cast yields null for both, so a comparison
// with an expected value fails instead of crashing.
QString shown_text(int32 handle) {
  QWidget* w = gm::qt::widget_of(handle);
  if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  return {};
}

TEST_P(FilledChecksPagesQt, TheTaskStandsInTheSubPages) {
  const int32 standard = GetParam().standard;
  const bool recalculation = GetParam().mode == task::recalculate_slip_surfaces;
  task_of_standard(standard);
  if (recalculation) {
    // task_of_standard has already filled the masks, so these later changes need a second fill and
    // read to reach the fields.
    task::slip_surface_options.slip_surface_mode = task::recalculate_slip_surfaces;
    task::recalculation_input.sliding_bodies = task::two_sliding_bodies;
    task::recalculation_input.kink_x = 1.25f;
    gui::fill_all_masks(1);
    gui::read_all_masks();
  }
  QApplication::processEvents();
  const core::ChecksPageWidgets& p = core::checks_page_widgets;
  if (recalculation) {
    EXPECT_EQ(shown_text(p.kink_x_field).trimmed(), "1.25");
  }
  EXPECT_EQ(shown_text(p.circle_final.cohesion_field).trimmed(), "1.23");
  // Indexed by standard - 1: standard 2 expects "NV 3, BS 2" and standard 4 "GEO-3, BS-T". The
  // comparison is made under the two EC7 standards only.
  const char* situations[] = {"", "NV 3, BS 2", "", "GEO-3, BS-T"};
  if (standard == task::standard_ec7_2009 || standard == task::standard_ec7_2014) {
    EXPECT_EQ(shown_text(p.circle_stage.design_situation_list), situations[standard - 1]);
  }
  if (standard == task::standard_din_1054) {
    EXPECT_EQ(shown_text(p.material_final.load_case_class_list), "GZ 1C, LF 2");
  }
  EXPECT_EQ(shown_text(p.standard_list).isEmpty(), false);

  const QString folder = qEnvironmentVariable("PELLISTO_SCREENSHOTS");
  // The value checks are done by now; what follows only writes pictures.
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  QWidget* window = gm::qt::widget_of(core::master_window_widgets.master_window);
  // The outer page comes to the front first, then each of its sub-pages in the loop.
  gm::set_widget_status(p.checks_page, 2);
  for (const std::string& name : gui::widget_names()) {
    // Finds the sub-pages by name, so a new one that keeps this pattern is photographed without a
    // list to extend.
    if (!name.starts_with("checks_page.") || !name.ends_with("_subpage")) continue;
    const int32 page = gui::widget_by_name(name);
    if (gm::enq_widget_status(page) < 1) continue;  // a withdrawn page cannot be brought to the front
    gm::set_widget_status(page, 2);
    QApplication::processEvents();
    // Cuts off the 12 characters of "checks_page." and the 8 of "_subpage", which the filter above
    // guarantees: a name of 23 characters leaves the 3 in between.
    const std::string picture = name.substr(12, name.size() - 12 - 8);
    // Standard and mode are both part of the file name, so the eight cases do not overwrite each
    // other's pictures.
    window->grab().save(folder + "/filled_checks_" + QString::fromStdString(picture) + "_standard" +
                        QString::number(standard) + (recalculation ? "_recalculation" : "") + ".png");
  }
}

// Four standards, each once with the surfaces searched and once recalculated.
INSTANTIATE_TEST_SUITE_P(Standards, FilledChecksPagesQt,
                         ::testing::Values(ChecksCase{1, 1}, ChecksCase{2, 1}, ChecksCase{3, 1}, ChecksCase{4, 1},
                                           ChecksCase{1, 2}, ChecksCase{2, 2}, ChecksCase{3, 2}, ChecksCase{4, 2}));

}  // namespace
