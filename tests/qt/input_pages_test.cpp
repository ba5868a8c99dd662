// The input pages in the Qt view: each page and sub-page brought to the front of its tab box
// shows its widgets, every caption fits its widget at the mask font, and with
// PELLISTO_SCREENSHOTS=<folder> a picture of the master window is written per page, for a person
// to look at.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <string>
#include <vector>

#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/widget_names.h"
#include "gui/widget_table.h"
#include "kit/gino_graphics.h"
#include "qt/qt_fixture.h"

namespace {

using qt_test::QtViewTest;

struct ShownPage {
  std::vector<const char*> path;  // the pages to bring to the front, outermost first
  const char* picture;
};

const std::vector<ShownPage> shown_pages = {
    {{"wall_page.wall_page", "wall_page.geometry_subpage"}, "wall_geometry"},
    {{"wall_page.wall_page", "wall_page.definition_subpage"}, "wall_definition"},
    {{"wall_page.wall_page", "wall_page.row_table_subpage"}, "wall_row_table"},
    {{"terrain_page.terrain_page", "terrain_page.surface_subpage"}, "terrain_surface"},
    {{"terrain_page.terrain_page", "soil_layer_mask.layer_pages[1]"}, "soil_layer_1"},
    {{"terrain_page.terrain_page", "soil_layer_mask.layer_pages[12]"}, "soil_layer_12"},
    {{"checks_page.checks_page", "checks_page.general_subpage"}, "checks_general"},
    {{"checks_page.checks_page", "checks_page.material_subpage"}, "checks_material_strength"},
    {{"checks_page.checks_page", "checks_page.pullout_subpage"}, "checks_pullout"},
    {{"checks_page.checks_page", "checks_page.circle_subpage"}, "checks_circles"},
    {{"checks_page.checks_page", "checks_page.recalc_subpage"}, "checks_recalculation"},
    {{"checks_page.checks_page", "checks_page.bearing_subpage"}, "checks_bearing"},
    {{"checks_page.checks_page", "checks_page.capacity_subpage"}, "checks_capacity"},
    {{"loads_page.loads_page"}, "loads"},
    {{"design_page.design_page", "design_page.basics_subpage"}, "design_basics"},
    {{"design_page.design_page", "design_page.onorm_subpage"}, "design_onorm"},
    {{"design_page.design_page", "design_page.din_subpage"}, "design_din"},
    {{"design_page.design_page", "design_page.ec2_subpage"}, "design_ec2"},
    {{"output_page.output_page"}, "output"},
};

// The width a caption needs in its widget: the text at the widget's font, and for check boxes
// and buttons their box or frame.
int needed_width(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w))
    return QFontMetrics(label->font()).horizontalAdvance(label->text().trimmed());
  if (auto* box = qobject_cast<QCheckBox*>(w)) return box->text().isEmpty() ? 0 : box->sizeHint().width();
  if (auto* button = qobject_cast<QPushButton*>(w))
    return QFontMetrics(button->font()).horizontalAdvance(button->text().remove('&')) + 6;
  return 0;
}

class InputPagesQt : public QtViewTest {
 protected:
  void SetUp() override {
    QtViewTest::SetUp();
    gino::define_rgb(146, 0.0f, 0.0f, 0.6275f);  // the dark blue of the headings, as at start-up
    gui::build_main_window();
    gui::build_input_panels();
    gm::manage();
    gm::check_callback();
  }
};

TEST_F(InputPagesQt, EveryPageShowsItsWidgetsWithTheirCaptionsInFull) {
  const QString folder = qEnvironmentVariable("PELLISTO_SCREENSHOTS");
  if (!folder.isEmpty()) QDir().mkpath(folder);
  QWidget* window = gm::qt::widget_of(core::master_window_widgets.master_window);
  for (const ShownPage& page : shown_pages) {
    for (const char* name : page.path) gm::set_widget_status(gui::widget_by_name(name), gm::status_selected);
    QApplication::processEvents();
    const int shown = gui::widget_by_name(page.path.back());
    QWidget* q = gm::qt::widget_of(shown);
    ASSERT_NE(q, nullptr) << page.picture;
    EXPECT_TRUE(q->isVisible()) << page.picture;
    for (QWidget* child : q->findChildren<QWidget*>()) {
      if (!child->isVisible()) continue;
      const int need = needed_width(child);
      EXPECT_LE(need, child->width()) << page.picture << ": caption cut in \"" << child->objectName().toStdString()
                                      << "\" " << child->property("text").toString().toStdString();
    }
    if (!folder.isEmpty()) window->grab().save(folder + "/" + page.picture + ".png");
  }
}

}  // namespace
