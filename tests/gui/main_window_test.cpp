// The master window's frame with the page "Rechnen", and the results window: their layout as
// golden dumps, the menus' entries and separators, and the names of the widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "core/dialog_widgets.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/widget_names.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "support/golden.h"
#include "support/test_env.h"

namespace {

// Checks the built windows in three ways: as text dumps compared with golden files, by walking the
// widget tree from the menu bar, and by looking widgets up by name. SetUp builds the master window
// anew before each test, while the results window is built only by the test that needs it. The
// handles come from the records in core, so a test compares those records with what the toolkit
// holds. The dumps take gui::widget_name as their naming function, which ties the golden files to
// the widget names as well as to the layout.
std::string named_dump(int handle) { return gm::headless::dump(handle, gui::widget_name); }

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handles and the toolkit's state are global, so they are reset before the menu system and
    // the window are set up.
    test_support::fresh_state();
    gm::initialize_menu();
    gui::build_main_window();
  }
};

TEST_F(MainWindow, LayoutIsTheGoldenDump) {
  EXPECT_TRUE(test_support::matches_golden(named_dump(core::master_window_widgets.master_window),
                                           "gui/golden/master_window.txt"));
}

TEST_F(MainWindow, ResultsWindowLayoutIsTheGoldenDump) {
  app::build_results_window();
  EXPECT_TRUE(
      test_support::matches_golden(named_dump(core::dialog_widgets.results_window), "gui/golden/results_window.txt"));
  EXPECT_FALSE(gm::find_widget(core::dialog_widgets.results_window)->shown) << "built hidden";
}

struct MenuCase {
  const char* menu;
  int entries;
  int separators;
};

// Each menu's entries and separators; every entry reports its own handle.
TEST_F(MainWindow, MenusHoldTheirEntriesAndSeparators) {
  // The rows stand in the order of the menu bar, since row i is compared with the bar's item i; a
  // new menu needs its row at the same place.
  const std::vector<MenuCase> cases = {
      {"Datei", 11, 4}, {"Bearbeiten", 9, 3}, {"Einstellungen", 4, 0}, {"Hilfe", 2, 0}};
  const std::vector<int> bar_items = gm::children_of(core::master_window_widgets.menu_bar);
  // Must stop the test on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(bar_items.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const gm::Widget* item = gm::find_widget(bar_items[i]);
    EXPECT_EQ(item->title, cases[i].menu);
    const std::vector<int> pulldown = gm::children_of(bar_items[i]);
    // A menu's entries hang one level deeper, below its single pulldown, whose handle is read
    // next.
    ASSERT_EQ(pulldown.size(), 1u) << cases[i].menu;
    int entries = 0, separators = 0;
    for (int h : gm::children_of(pulldown[0])) {
      const gm::Widget* w = gm::find_widget(h);
      if (w->kind == gm::widget_kind::menu_separator) ++separators;
      if (w->kind == gm::widget_kind::menu_entry) {
        ++entries;
        EXPECT_EQ(w->codes.own, h) << w->title;
      }
    }
    EXPECT_EQ(entries, cases[i].entries) << cases[i].menu;
    EXPECT_EQ(separators, cases[i].separators) << cases[i].menu;
  }
  EXPECT_EQ(gm::find_widget(core::master_window_widgets.menu_graphic_edit)->tool_tip, "\tGraphik bearbeiten");
}

// Names and handles map both ways; the toggle starts off, the frame reports nothing.
TEST_F(MainWindow, WidgetsAreFoundByName) {
  const int start = gui::widget_by_name("calculation_page.start_button");
  // An unknown name gives 0, as checked below; without this stop, a missing name and an unset
  // handle would compare equal as 0.
  ASSERT_NE(start, 0);
  EXPECT_EQ(start, core::calculation_page_widgets.start_button);
  EXPECT_EQ(gui::widget_name(start), "calculation_page.start_button");
  // The number in brackets is the array index itself, 3 in both the handle and the name.
  EXPECT_EQ(gui::widget_name(core::master_window_widgets.file_separators[3]), "master_window.file_separators[3]");
  EXPECT_EQ(gui::widget_by_name("no_such.widget"), 0);
  EXPECT_EQ(gui::widget_name(0), "");
  const int toggle = gui::widget_by_name("calculation_page.pause_toggle");
  EXPECT_EQ(gm::find_widget(toggle)->toggle, 0);
  EXPECT_EQ(gm::find_widget(gui::widget_by_name("calculation_page.calculation_frame"))->codes.own, 0);
}

}  // namespace
