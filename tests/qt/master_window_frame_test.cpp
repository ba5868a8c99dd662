// The master window's frame in the Qt view: shown with its tool bars and icons, its panels where
// the model puts them, its tab box switching pages both ways, and a screenshot of each of the
// frame's pages written to the build folder (screenshots/) for a person to look at.
#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "kit/sys.h"
#include "qt/qt_fixture.h"

namespace {

using core::master_window_widgets;
using qt_test::QtViewTest;

std::filesystem::path screenshot_folder() {
  const std::filesystem::path folder = sys::executable_path().parent_path().parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  return folder;
}

void settle() {
  gm::check_callback();
  QApplication::processEvents();
}

class MasterWindowInQt : public QtViewTest {
 protected:
  void SetUp() override {
    QtViewTest::SetUp();
    gui::build_main_window();
    gm::manage();
    settle();
    window_ = qobject_cast<QMainWindow*>(gm::qt::widget_of(master_window_widgets.master_window));
    tabs_ = qobject_cast<QTabWidget*>(gm::qt::widget_of(master_window_widgets.main_tab_box));
  }
  QMainWindow* window_ = nullptr;
  QTabWidget* tabs_ = nullptr;
};

// The frame's panels and frames stand where the model puts them.
TEST_F(MasterWindowInQt, PanelsStandWhereTheModelPutsThem) {
  ASSERT_NE(window_, nullptr);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(window_->size(), QSize(1025, 646));
  const core::MasterWindowWidgets& w = master_window_widgets;
  for (int h : {w.main_tab_box, w.help_panel, w.help_heading, w.graphic_help_panel, w.graphic_help_frame,
                w.graphic_help_heading, w.geometry_panel, w.geometry_frame, w.geometry_heading}) {
    const gm::Widget* m = gm::find_widget(h);
    QWidget* q = gm::qt::widget_of(h);
    ASSERT_NE(q, nullptr) << h;
    EXPECT_EQ(q->geometry(), QRect(m->x, m->y, m->width, m->height)) << h;
    EXPECT_TRUE(q->isVisible()) << h;
  }
}

// The application names its installed menu entry, so that a desktop shell matches the master
// window to the entry (its name and icon in the task bar): data/desktop holds the entry's template
// by that name.
TEST_F(MasterWindowInQt, TheApplicationNamesItsMenuEntry) {
  const std::string name = QGuiApplication::desktopFileName().toStdString();
  EXPECT_EQ(name, "pellisto");
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(PELLISTO_SOURCE_ROOT) / "data" / "desktop" /
                                      (name + ".desktop.in")));
}

// Four tool bars of 11, 8, 6 and 2 buttons, every button with an icon.
TEST_F(MasterWindowInQt, ToolBarsShowTheirIcons) {
  ASSERT_NE(window_, nullptr);
  const QList<QToolBar*> bars = window_->findChildren<QToolBar*>();
  ASSERT_EQ(bars.size(), 4);
  QList<int> counts;
  for (QToolBar* bar : bars) {
    int buttons = 0;
    for (QToolButton* b : bar->findChildren<QToolButton*>()) {
      if (b->property("gm_handle").toInt() <= 0) continue;  // the bar's own extension button
      ++buttons;
      EXPECT_FALSE(b->icon().isNull()) << b->toolTip().toStdString();
    }
    counts << buttons;
  }
  EXPECT_EQ(counts, (QList<int>{11, 8, 6, 2}));
}

// A page chosen by a user comes to the front in the model; one the program brings to the front
// shows in the view. Each of the frame's pages is photographed.
TEST_F(MasterWindowInQt, TheTabBoxSwitchesPagesAndEachPageIsPhotographed) {
  ASSERT_NE(tabs_, nullptr);
  ASSERT_NE(window_, nullptr);
  const int rechnen = tabs_->indexOf(gm::qt::widget_of(core::calculation_page_widgets.calculation_page));
  tabs_->setCurrentIndex(rechnen);
  settle();
  EXPECT_EQ(gm::enq_tab_page(master_window_widgets.main_tab_box), core::calculation_page_widgets.calculation_page);

  struct Shot {
    int page;
    const char* file;
  };
  for (const Shot& shot : {Shot{core::text_page_widgets.text_page, "master_window_texte.png"},
                           Shot{core::lists_page_widgets.lists_page, "master_window_listen.png"},
                           Shot{core::calculation_page_widgets.calculation_page, "master_window_rechnen.png"}}) {
    gm::set_widget_status(shot.page, gm::status_selected);
    settle();
    EXPECT_EQ(tabs_->currentWidget(), gm::qt::widget_of(shot.page)) << shot.file;
    const std::filesystem::path file = screenshot_folder() / shot.file;
    EXPECT_TRUE(window_->grab().save(QString::fromStdString(file.string()))) << file;
  }
}

// Without a task the greyed widgets show greyed; the frame is photographed in that state too.
TEST_F(MasterWindowInQt, TaskDependentWidgetsShowGreyed) {
  app::disable_task_widgets();
  settle();
  EXPECT_FALSE(gm::qt::widget_of(master_window_widgets.tool_save_task)->isEnabled());
  EXPECT_TRUE(gm::qt::widget_of(master_window_widgets.tool_new_task)->isEnabled());
  EXPECT_FALSE(tabs_->isTabEnabled(tabs_->indexOf(gm::qt::widget_of(core::text_page_widgets.text_page))));
  EXPECT_TRUE(
      window_->grab().save(QString::fromStdString((screenshot_folder() / "master_window_no_task.png").string())));
  app::enable_task_widgets();
  settle();
  EXPECT_TRUE(gm::qt::widget_of(master_window_widgets.tool_save_task)->isEnabled());
}

// A larger window laid out anew: the help pane, the pictures and the page "Texte" stretch, and
// the view shows them where the model has them.
TEST_F(MasterWindowInQt, AResizedWindowIsLaidOutAnew) {
  const core::MasterWindowWidgets& w = master_window_widgets;
  const core::TextPageWidgets& t = core::text_page_widgets;
  const int m = w.master_window;
  gm::set_widget_prop(m, gm::prop_width, 1280);
  gm::set_widget_prop(m, gm::prop_height, 900);
  app::layout_main_window(3, m, w.main_tab_box, t.text_frame, t.description_table, t.insert_line_button,
                          t.delete_line_button, 0);
  app::layout_main_window(1, m, w.geometry_panel, w.geometry_frame, w.graphic_help_panel, w.graphic_help_frame, 0, 0);
  app::layout_main_window(2, m, w.help_panel, 0, 0, 0, 0, 0);
  gm::draw_widget(m);
  settle();
  EXPECT_EQ(window_->size(), QSize(1280, 900));
  for (int h : {w.main_tab_box, w.help_panel, w.geometry_panel, w.graphic_help_frame, t.text_frame, t.description_table,
                t.insert_line_button}) {
    const gm::Widget* model = gm::find_widget(h);
    EXPECT_EQ(gm::qt::widget_of(h)->geometry(), QRect(model->x, model->y, model->width, model->height)) << h;
  }
  EXPECT_TRUE(
      window_->grab().save(QString::fromStdString((screenshot_folder() / "master_window_1280x900.png").string())));
}

struct WindowSize {
  int width, height;
  int font_size;  // the GUI font; 0 for the one the geometry was drawn for
};

// At every window size the layout allows, and with a larger GUI font, the help pane, both picture
// panels and their frames end inside the window's central area, above the status bar: the rules
// had the window's bars at 53 pixels, and at 1600 x 1000 the input sketch ran under the status bar.
TEST_F(MasterWindowInQt, ThePanelsEndAboveTheStatusBarAtEverySize) {
  ASSERT_NE(window_, nullptr);
  const core::MasterWindowWidgets& w = master_window_widgets;
  const core::TextPageWidgets& t = core::text_page_widgets;
  const int m = w.master_window;
  const QFont kept_font = QApplication::font();
  const std::vector<WindowSize> sizes = {{1025, 646, 0}, {1025, 700, 0}, {1280, 900, 0}, {1600, 1000, 0},
                                         {1920, 1080, 0}, {1600, 1000, 12}, {1300, 760, 14}};
  for (const WindowSize& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " font " +
                 std::to_string(size.font_size));
    if (size.font_size > 0) gm::set_layout_font(size.font_size, "");
    gm::set_widget_prop(m, gm::prop_width, size.width);
    gm::set_widget_prop(m, gm::prop_height, size.height);
    // Laid out twice, as after the window's resize: the second time with the bars measured.
    for (int pass = 0; pass < 2; ++pass) {
      app::layout_main_window(3, m, w.main_tab_box, t.text_frame, t.description_table, t.insert_line_button,
                              t.delete_line_button, 0);
      app::layout_main_window(1, m, w.geometry_panel, w.geometry_frame, w.graphic_help_panel, w.graphic_help_frame,
                              0, 0);
      app::layout_main_window(2, m, w.help_panel, 0, 0, 0, 0, 0);
      gm::draw_widget(m);
      settle();
    }
    const QRect room = window_->centralWidget()->geometry();
    const int status_top = window_->statusBar()->geometry().top();
    ASSERT_GT(room.height(), 0);
    for (int h : {w.help_panel, w.geometry_panel, w.geometry_frame, w.graphic_help_panel, w.graphic_help_frame,
                  w.main_tab_box}) {
      SCOPED_TRACE(h);
      QWidget* q = gm::qt::widget_of(h);
      ASSERT_NE(q, nullptr);
      const QRect extent(q->mapTo(window_, QPoint(0, 0)), q->size());
      EXPECT_TRUE(room.contains(extent)) << "extent " << extent.top() << ".." << extent.bottom() << ", room "
                                         << room.top() << ".." << room.bottom();
      EXPECT_LT(extent.bottom(), status_top);
      EXPECT_GT(extent.height(), 0);
    }
    // The picture panels share the room: nothing stays unused below them beyond a margin.
    const QWidget* lowest = gm::qt::widget_of(w.graphic_help_panel);
    EXPECT_GT(lowest->mapTo(window_, QPoint(0, lowest->height())).y(), room.bottom() - 20);
  }
  QApplication::setFont(kept_font);
}

// The window keeps what the window manager and the user made of it when the program redraws it
// with a new title (a task opened): it was moved and sized back to the model's first geometry,
// which drew a maximised window's status bar above its bottom with stale pixels below.
TEST_F(MasterWindowInQt, TheWindowKeepsItsPlaceWhenItsTitleChanges) {
  const int m = master_window_widgets.master_window;
  window_->move(300, 200);  // as the user moves it
  settle();
  const QPoint moved = window_->pos();
  gm::set_widget_prop(m, gm::prop_title, std::string("Quarvel Pellisto [/tmp/neu1.plx]"));
  gm::draw_window(m);
  settle();
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Quarvel Pellisto [/tmp/neu1.plx]"));
  EXPECT_EQ(window_->pos(), moved);
  // Maximised, it stays so, at the window manager's geometry.
  gm::set_widget_prop(m, gm::prop_display_state, 4);
  gm::draw_window(m);
  settle();
  ASSERT_TRUE(window_->isMaximized());
  const QRect maximised = window_->geometry();
  gm::set_widget_prop(m, gm::prop_title, std::string("Quarvel Pellisto [/tmp/neu2.plx]"));
  gm::draw_window(m);
  settle();
  EXPECT_TRUE(window_->isMaximized());
  EXPECT_EQ(window_->geometry(), maximised);
}

}  // namespace
