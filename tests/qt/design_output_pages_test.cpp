// The pages "Bemessung" and "Ausgabeumf." filled from a task in the Qt view: each design code's
// grades stand in the lists of the section table and its sub-page is the usable one; with
// PELLISTO_SCREENSHOTS=<folder> a picture of each filled page is written for a person to look at.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTableWidget>
#include <string>

#include "app/app.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "qt/qt_fixture.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using qt_test::MasksQtTest;

class DesignOutputPagesQt : public MasksQtTest {
 protected:
  void SetUp() override {
    MasksQtTest::SetUp();
    app::load_task_defaults(1);
    core::program_paths.task_path = std::string(PELLISTO_SOURCE_ROOT) + "/examples/terrassen.plx";
    app::open_task_file();
  }
  // Brings the pages to the front, outermost first, and writes the window's picture.
  static void shoot(std::initializer_list<int32> pages, const std::string& picture) {
    for (int32 p : pages) gm::set_widget_status(p, gm::status_selected);
    QApplication::processEvents();
    const QString folder = qEnvironmentVariable("PELLISTO_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    gm::qt::widget_of(core::master_window_widgets.master_window)
        ->grab()
        .save(folder + "/filled_" + QString::fromStdString(picture) + ".png");
  }
  // The text a list shows in cell (column, row) of a table.
  static std::string shown_choice(int32 table, int column, int row) {
    auto* t = qobject_cast<QTableWidget*>(gm::qt::widget_of(table));
    if (t == nullptr) return "no table";
    QWidget* holder = t->cellWidget(row - 1, column - 1);
    auto* box = holder == nullptr ? nullptr : holder->findChild<QComboBox*>();
    return box == nullptr ? "no list" : box->currentText().toStdString();
  }
};

TEST_F(DesignOutputPagesQt, EachDesignCodeShowsItsGradesAndItsSubPage) {
  struct Case {
    int32 code;
    const char* concrete_2;
    const char* steel_1;
    const char* picture;
  } cases[] = {{task::code_on_b_4700, "B60 (C 50/60)", "Bst 500", "design_onorm"},
               {task::code_din_1045_1, "C 35/45", "Bst 500", "design_din"},
               {task::code_ec2_a, "C35/45", "BSt 600A", "design_ec2_a"},
               {task::code_ec2_d, "C35/45", "B500A/B", "design_ec2_d"}};
  const core::DesignPageWidgets& d = core::design_page_widgets;
  for (const Case& c : cases) {
    task::option_switches[task::switch_earth_pressure_and_forces] = task::toggle_on;
    task::FacingDesignInput& f = task::facing_design_input;
    f.facing_design_on = task::toggle_on;
    f.design_code = c.code;
    f.punching_check = task::toggle_on;
    f.concrete_grade[1] = 3, f.concrete_grade[2] = 6;
    f.steel_grade[1] = 3, f.steel_grade[2] = 1;
    f.nail_plate_shape[1] = task::plate_rectangle, f.nail_plate_size[1] = 15.0f, f.nail_plate_width[1] = 12.0f;
    f.anchor_plate_shape[2] = task::plate_circle, f.anchor_plate_size[2] = 30.0f;
    gui::fill_all_masks(1);
    gui::read_all_masks();
    shoot({d.design_page, d.basics_subpage}, std::string(c.picture) + "_basics");
    EXPECT_EQ(shown_choice(d.design_section_table, 2, 1), c.steel_1) << c.code;
    EXPECT_EQ(shown_choice(d.design_section_table, 1, 2), c.concrete_2) << c.code;
    const int32 sub = c.code == task::code_on_b_4700    ? d.onorm_subpage
                      : c.code == task::code_din_1045_1 ? d.din_subpage
                                                        : d.ec2_subpage;
    EXPECT_EQ(gm::enq_widget_status(sub), 1) << c.code;
    shoot({d.design_page, sub}, c.picture);
    QWidget* q = gm::qt::widget_of(sub);
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->isVisible()) << c.code;
  }
}

// The short printout's switches and a large earth-pressure picture with its scale, as the task
// holds them after "Kurzausdruck".
TEST_F(DesignOutputPagesQt, TheOutputPageShowsTheTasksSwitchesAndScales) {
  const core::OutputPageWidgets& o = core::output_page_widgets;
  task::report_section_flags[34] = task::toggle_on;
  task::report_graphic_options.large_graphic[7] = task::toggle_on;
  task::report_graphic_options.graphic_scale[7] = 250;
  gui::fill_all_masks(1);
  gui::read_all_masks();
  gui::handle_output_tab(o.short_printout_button, 1);
  shoot({o.output_page}, "output_short_printout");
  auto* input = qobject_cast<QAbstractButton*>(gm::qt::widget_of(o.short_input_toggle));
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(input->isChecked());
  auto* walls = qobject_cast<QAbstractButton*>(gm::qt::widget_of(o.wall_sections_toggle));
  ASSERT_NE(walls, nullptr);
  EXPECT_FALSE(walls->isChecked());
  auto* slices = qobject_cast<QComboBox*>(gm::qt::widget_of(o.slice_values_list));
  ASSERT_NE(slices, nullptr);
  EXPECT_EQ(slices->currentText().toStdString(), "keine");
  // The switches whose looks other pages' rules set look off too.
  for (int32 w : {o.input_design_toggle, o.results_design_toggle, o.nail_capacity_toggle}) {
    auto* box = qobject_cast<QAbstractButton*>(gm::qt::widget_of(w));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked()) << w;
  }
  gui::handle_output_tab(o.long_printout_button, 1);
  shoot({o.output_page}, "output_long_printout");
  EXPECT_TRUE(walls->isChecked());
  EXPECT_FALSE(input->isChecked());
  EXPECT_EQ(slices->currentText().toStdString(), "Bau-u.Endzust.");
  EXPECT_EQ(task::report_graphic_options.graphic_scale[7], 250);
}

}  // namespace
