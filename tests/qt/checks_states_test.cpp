// The sub-pages of "Nachweise" in the Qt view with the enabling rules applied under each of the
// four safety standards: what the rules leave shown does not overlap, and with
// PELLISTO_SCREENSHOTS=<folder> a picture of the master window is written per standard and
// sub-page, for a person to look at.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <string>
#include <vector>

#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/widget_names.h"
#include "kit/gino_graphics.h"
#include "qt/qt_fixture.h"
#include "task/task_data.h"

namespace {

using qt_test::QtViewTest;

const std::vector<std::pair<const char*, const char*>> sub_pages = {
    {"checks_page.general_subpage", "general"},      {"checks_page.material_subpage", "material_strength"},
    {"checks_page.pullout_subpage", "pullout"},      {"checks_page.circle_subpage", "circles"},
    {"checks_page.recalc_subpage", "recalculation"}, {"checks_page.bearing_subpage", "bearing"},
    {"checks_page.capacity_subpage", "capacity"},
};

// A task that uses every check, with the bearing method of the standard.
void task_of_standard(int32 standard) {
  task::SlipSurfaceOptions& o = task::slip_surface_options;
  o.safety_standard = standard;
  o.slip_surface_mode = task::search_slip_surfaces;
  o.method_one_body = o.method_two_bodies = o.method_circles = o.capacity_check = o.optimise_lengths = task::toggle_on;
  task::construction_stage_table.stage_count = 2;
  task::wall_section_table.section_count = 1;
  for (int s : {task::switch_bearing_check, task::switch_sliding_check, task::switch_overturning_check,
                task::switch_earth_pressure_and_forces})
    task::option_switches[s] = task::toggle_on;
  const int32 methods[] = {task::bearing_global_on_b_4432, task::bearing_ec7_a_on_b_4435,
                           task::bearing_partial_din_4017_2006, task::bearing_ec7_d_din_1054};
  task::option_switches[task::switch_bearing_method] = methods[standard - 1];
  task::option_switches[task::switch_circle_centres] = task::centres_grid;
  task::circle_search_input.arc_wedges = task::arc_passive_pressure;
  task::facing_design_input.facing_design_on = task::toggle_off;
}

// The name of the widget slot a Qt widget shows, for the failure text.
std::string name_of(QWidget* q) {
  for (const std::string& name : gui::widget_names())
    if (gm::qt::widget_of(gui::widget_by_name(name)) == q) return name;
  return "?";
}

bool shown_on_screen(QWidget* w, QWidget* page) {
  for (QWidget* p = w; p != nullptr && p != page; p = p->parentWidget())
    if (!p->isVisible()) return false;
  return w->isVisible();
}

class ChecksStatesQt : public QtViewTest, public ::testing::WithParamInterface<int32> {
 protected:
  void SetUp() override {
    QtViewTest::SetUp();
    gino::define_rgb(146, 0.0f, 0.0f, 0.6275f);
    gui::build_main_window();
    gui::build_input_panels();
    gm::manage();
    gm::check_callback();
  }
};

// What a widget covers: a label its text, any other widget its rectangle.
QRect covered(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) {
    QRect r = w->geometry();
    r.setWidth(QFontMetrics(label->font()).horizontalAdvance(label->text().trimmed()));
    return r;
  }
  return w->geometry();
}

// Two usable widgets of one panel never lie over each other, nor do two lists (under global
// safety both factor lists of a frame of "kreisf.Gleitfl." do not apply), and a list in use
// lies above a greyed list in its place.
TEST_P(ChecksStatesQt, UsableWidgetsOfAPanelLieApartAndOnTop) {
  const int32 standard = GetParam();
  task_of_standard(standard);
  gui::update_widget_states(0);
  const QString folder = qEnvironmentVariable("PELLISTO_SCREENSHOTS");
  if (!folder.isEmpty()) QDir().mkpath(folder);
  QWidget* window = gm::qt::widget_of(core::master_window_widgets.master_window);
  gm::set_widget_status(core::checks_page_widgets.checks_page, 2);
  for (const auto& [name, picture] : sub_pages) {
    const int32 page = gui::widget_by_name(name);
    if (gm::enq_widget_status(page) < 1) continue;  // a withdrawn page cannot be brought to the front
    gm::set_widget_status(page, 2);
    QApplication::processEvents();
    QWidget* q = gm::qt::widget_of(page);
    ASSERT_NE(q, nullptr) << picture;
    for (QWidget* panel : q->findChildren<QWidget*>()) {
      std::vector<QWidget*> shown;  // in stacking order, the topmost last
      for (QObject* o : panel->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w != nullptr && !w->isWindow() && shown_on_screen(w, q)) shown.push_back(w);
      }
      for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
          QWidget* below = shown[i];
          QWidget* above = shown[j];
          if (!covered(below).intersects(covered(above))) continue;
          const std::string where = "standard " + std::to_string(standard) + ", " + picture + ": " + name_of(below) +
                                    " and " + name_of(above);
          if (below->isEnabled() && above->isEnabled()) ADD_FAILURE() << where << " lie over each other";
          if (qobject_cast<QComboBox*>(below) != nullptr && qobject_cast<QComboBox*>(above) != nullptr)
            ADD_FAILURE() << where << ": two lists drawn over each other";
          if (qobject_cast<QComboBox*>(below) != nullptr && below->isEnabled() && !above->isEnabled())
            ADD_FAILURE() << where << ": the list in use lies under a greyed one";
        }
      }
    }
    if (!folder.isEmpty())
      window->grab().save(folder + "/checks_" + picture + "_standard" + QString::number(standard) + ".png");
  }
}

INSTANTIATE_TEST_SUITE_P(Standards, ChecksStatesQt, ::testing::Values(1, 2, 3, 4));

}  // namespace
