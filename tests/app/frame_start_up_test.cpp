// The frame through the whole program: the start-up greys the task-dependent widgets and opens
// the window as stored; the common tail lays the results window out on its code (dropping the
// callbacks waiting then) and scrolls the results view to a heading chosen in its tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "support/test_env.h"

namespace {

using core::master_window_widgets;
using core::program_state;

class FrameStartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    std::filesystem::remove(gino::registry_key_file(core::settings_key));
  }
  int run() {
    std::string name = "pellisto";
    char* argv[] = {name.data(), nullptr};
    return app::main_program(1, argv);
  }
};

// Without a task the widgets that need one are grey (the text array set apart), the window
// opens maximised without a stored type, and the posted resize lays it out once.
TEST_F(FrameStartUp, WithoutATaskTheTaskWidgetsAreGrey) {
  int save = -9, text_array = -9, new_task = -9, display_state = 0, tab_box_height = 0;
  gm::headless::add_step([&] {
    save = gm::enq_widget_status(master_window_widgets.menu_save_task);
    text_array = gm::enq_widget_status(core::text_page_widgets.description_table);
    new_task = gm::enq_widget_status(master_window_widgets.tool_new_task);
    gm::enq_widget_prop(master_window_widgets.master_window, gm::prop_display_state, display_state);
    gm::enq_widget_prop(master_window_widgets.main_tab_box, gm::prop_height, tab_box_height);
  });
  run();
  EXPECT_EQ(save, gm::status_grey);
  EXPECT_EQ(text_array, gm::status_hidden);
  EXPECT_EQ(new_task, gm::status_available);
  EXPECT_EQ(display_state, 3);
  EXPECT_GT(tab_box_height, 0);
  std::string wintype;
  gino::enq_registry_value(0, core::settings_key, "wintype", wintype, 1);
  EXPECT_EQ(wintype, "1") << "the maximised window's type kept by the layout";
}

// The results window's code lays it out and drops what waits in the queue: the "Beenden" queued
// behind it never ends the program.
TEST_F(FrameStartUp, TheResultsWindowIsLaidOutOnItsCode) {
  int text_height = 0;
  bool ended_by_exit = true;
  gm::headless::add_step([] {
    const core::DialogWidgets& d = core::dialog_widgets;
    gm::set_widget_prop(d.results_window, gm::prop_height, 800);
    gm::post_callback(d.results_window, 0);
    gm::headless::click(master_window_widgets.menu_exit);
  });
  gm::headless::add_step([&] {
    gm::enq_widget_prop(core::dialog_widgets.results_text, gm::prop_height, text_height);
    ended_by_exit = false;
  });
  run();
  EXPECT_EQ(text_height, 800 - 40);
  EXPECT_FALSE(ended_by_exit);
}

// A heading of the results tree: the document is loaded again and the caret put at the heading.
TEST_F(FrameStartUp, AHeadingOfTheResultsTreeScrollsTheViewToIt) {
  const std::filesystem::path document = test_support::fresh_folder("tail") / "vorschau.rtf";
  std::ofstream(document) << "{\\rtf1\\ansi Kapitel eins\\par Kapitel zwei\\par}";
  int from = -1, to = -1;
  std::string shown;
  gm::headless::add_step([&] {
    core::OutputNavigation& n = program_state.output_navigation;
    const int entry = gm::create_tree_entry(core::dialog_widgets.results_tree, -2, "Kapitel zwei");
    n.heading_count = 1;
    n.heading_entries[1] = entry;
    n.heading_positions[1] = 13;
    core::program_paths.viewer_path = document.string();
    gm::queue_action(entry, gm::ActionState{});
  });
  gm::headless::add_step([&] {
    gm::enq_selected_text_range(core::dialog_widgets.results_text, from, to);
    gm::enq_text_setting(core::dialog_widgets.results_text, shown);
  });
  run();
  EXPECT_EQ(from, 13);
  EXPECT_EQ(to, 13);
  EXPECT_NE(shown.find("Kapitel zwei"), std::string::npos);
}

}  // namespace
