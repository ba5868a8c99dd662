// The program's own windows in the Qt view: the master window with its menus, status bar and
// the page "Rechnen", and the results window, each built by its builder and shown.
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include "app/app.h"
#include "core/dialog_widgets.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "qt/qt_fixture.h"

namespace {

using qt_test::QtViewTest;

// Runs the program's real window builders against the Qt view and checks the resulting widgets as
// a user would see them. The builders come first, because the checks find each widget by passing a
// handle from the shared core structs to widget_of. The fixture starts every test from a fresh
// model, so each test builds the main window again for itself.
TEST_F(QtViewTest, TheMasterWindowShowsItsMenusStatusBarAndThePageRechnen) {
  gui::build_main_window();
  gm::manage();
  gm::check_callback();
  // qobject_cast gives null for a null pointer or another class, so the assertion after it covers
  // both before the pointer is used.
  auto* window = qobject_cast<QMainWindow*>(gm::qt::widget_of(core::master_window_widgets.master_window));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->width(), 1025);
  EXPECT_EQ(window->height(), 646);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quarvel Pellisto"));
  QStringList menus;
  // Qt marks a menu's shortcut letter with '&' in its text, so "&Datei" compares as "Datei".
  for (QAction* a : window->menuBar()->actions()) menus << a->text().remove('&');
  EXPECT_EQ(menus, (QStringList{"Datei", "Bearbeiten", "Einstellungen", "Hilfe"}));
  auto* tabs = qobject_cast<QTabWidget*>(gm::qt::widget_of(core::master_window_widgets.main_tab_box));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->tabText(0).remove('&'), QStringLiteral("Texte"));
  // Counting from the end keeps this check valid when pages are added in between: with five tabs
  // it reads index 4.
  EXPECT_EQ(tabs->tabText(tabs->count() - 1).remove('&'), QStringLiteral("Rechnen"));
  // A QTabWidget hides the pages that are not current, so the start button's isVisible() check
  // needs its page in front first.
  gm::headless::choose_page(core::master_window_widgets.main_tab_box, core::calculation_page_widgets.calculation_page);
  gm::check_callback();
  auto* start = qobject_cast<QPushButton*>(gm::qt::widget_of(core::calculation_page_widgets.start_button));
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->isVisible());
  EXPECT_EQ(start->text().remove('&'), QStringLiteral("Start Berechnung"));
}

TEST_F(QtViewTest, TheResultsWindowShowsWhenDrawn) {
  gui::build_main_window();
  app::build_results_window();
  gm::manage();
  gm::draw_window(core::dialog_widgets.results_window);
  gm::check_callback();
  QWidget* results = gm::qt::widget_of(core::dialog_widgets.results_window);
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(results->isVisible());
  EXPECT_EQ(results->windowTitle(), QStringLiteral("Angaben und Ergebnisse"));
  // isVisible() is true only when all ancestors are shown too, so these checks must follow the
  // drawing of the window.
  EXPECT_TRUE(gm::qt::widget_of(core::dialog_widgets.results_text)->isVisible());
  EXPECT_TRUE(gm::qt::widget_of(core::dialog_widgets.results_tree)->isVisible());
}

}  // namespace
