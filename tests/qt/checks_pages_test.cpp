// The seven sub-pages of "Nachweise" in the Qt view: each brought to the front shows its frames
// and widgets, and its picture is written to screenshots/ in the test's working folder for a
// person to look at.
#include <QDir>
#include <QTabWidget>
#include <string>
#include <vector>

#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "qt/qt_fixture.h"

namespace {

using qt_test::QtViewTest;

struct SubPage {
  const char* file;
  int core::ChecksPageWidgets::*page;
  int core::ChecksPageWidgets::*widget;  // one widget that must be visible on it
};

TEST_F(QtViewTest, EverySubPageOfTheChecksShowsItsWidgets) {
  using P = core::ChecksPageWidgets;
  gui::build_main_window();
  gui::build_input_panels();
  gm::manage();
  gm::check_callback();
  const core::ChecksPageWidgets& p = core::checks_page_widgets;
  const std::vector<SubPage> pages = {
      {"nachweise_allgem.png", &P::general_subpage, &P::stage_table},
      {"nachweise_materialfest.png", &P::material_subpage, &P::material_method_toggle},
      {"nachweise_herausziehw.png", &P::pullout_subpage, &P::pullout_method_toggle},
      {"nachweise_kreisf_gleitfl.png", &P::circle_subpage, &P::radius_step_field},
      {"nachweise_nachrechnen.png", &P::recalc_subpage, &P::recalc_note},
      {"nachweise_grundbr_erddr.png", &P::bearing_subpage, &P::sliding_resistance_factor_entry},
      {"nachweise_tragfaehigkeit.png", &P::capacity_subpage, &P::capacity_lengths_list},
  };
  QDir().mkpath("screenshots");
  gm::set_widget_status(p.checks_page, gm::status_selected);
  for (const SubPage& page : pages) {
    gm::set_widget_status(p.*page.page, gm::status_selected);
    gm::qt::sync();
    QWidget* shown = gm::qt::widget_of(p.*page.page);
    ASSERT_NE(shown, nullptr) << page.file;
    EXPECT_TRUE(shown->isVisible()) << page.file;
    EXPECT_TRUE(gm::qt::widget_of(p.*page.widget)->isVisible()) << page.file;
    auto* tabs = qobject_cast<QTabWidget*>(gm::qt::widget_of(p.checks_tab_box));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentWidget(), shown) << page.file;
    const QImage image = gm::qt::widget_of(core::master_window_widgets.master_window)->grab().toImage();
    EXPECT_TRUE(image.save(QStringLiteral("screenshots/") + page.file)) << page.file;
  }
}

}  // namespace
