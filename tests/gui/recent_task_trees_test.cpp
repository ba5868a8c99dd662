// The two recent-task trees: the paths the list holds, whole or shortened, in list order, and
// the main window's panel only when the window is wide enough.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/data_folders.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "support/test_env.h"
#include "task/task.h"

namespace {

namespace fs = std::filesystem;
using core::program_paths;
using core::program_state;

class RecentTaskTrees : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    program_paths.program_code = "PELO";
    std::error_code ec;
    fs::remove(list_file(), ec);
  }
  static fs::path list_file() { return core::shared_data_folder() / "PELOfile.txt"; }
  static void write_list_file(const std::string& text) {
    fs::create_directories(list_file().parent_path());
    std::ofstream(list_file()) << text;
  }
  static void list(const std::vector<std::string>& paths) {
    program_state.recent_task_count = static_cast<int32>(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) program_paths.recent_tasks[static_cast<int>(i) + 1] = paths[i];
  }
};

TEST_F(RecentTaskTrees, ShowWholeOrShortenedPathsInListOrder) {
  gm::initialize_menu();
  const int32 window = gm::create_master_window(0, 0, 800, 600, "w");
  core::RecentTaskTrees& t = program_state.recent_task_trees;
  t.panel_tree = gm::create_tree_view(window, 0, 0, 100, 100);
  t.window_tree = gm::create_tree_view(window, 0, 0, 100, 100);
  t.panel_toggle = gm::create_toggle_button(window, 0, 0, 10, 10, "ganzen Pfad anzeigen", 0);
  t.window_toggle = gm::create_toggle_button(window, 0, 0, 10, 10, "ganzen Pfad anzeigen", 1);
  list({"/Projekte/Hang/wand.plx", "/wand.plx", "wand.plx", "/Hang/wand.plx", "Hang/wand.plx"});
  const auto texts = [](int32 tree) {
    std::vector<std::string> shown;
    for (int32 entry : gm::children_of(tree)) shown.push_back(gm::find_widget(entry)->title);
    return shown;
  };

  program_state.recent_full_path_option = 2;
  gui::fill_recent_tasks_tree(2);
  // Shortened: the task's folder and file name; a path no longer than that stays whole.
  EXPECT_EQ(texts(t.window_tree), (std::vector<std::string>{".../Hang/wand.plx", "/wand.plx", "wand.plx",
                                                             "/Hang/wand.plx", "Hang/wand.plx"}));
  EXPECT_EQ(gm::find_widget(t.window_toggle)->toggle, 0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(gm::find_widget(t.window_entries[i])->codes.own, t.window_entries[i]);

  program_state.recent_full_path_option = 1;
  gui::fill_recent_tasks_tree(2);
  EXPECT_EQ(texts(t.window_tree), (std::vector<std::string>{"/Projekte/Hang/wand.plx", "/wand.plx", "wand.plx",
                                                             "/Hang/wand.plx", "Hang/wand.plx"}));
  EXPECT_EQ(gm::find_widget(t.window_toggle)->toggle, 1);

  // The panel tree stays empty while the window is narrower than 1300 pixels.
  program_state.window_width = 1299;
  write_list_file("2\n\"/a.plx\"\n");
  task::load_recent_tasks();
  gui::refresh_recent_task_panel();
  EXPECT_TRUE(texts(t.panel_tree).empty());
  program_state.window_width = 1300;
  task::load_recent_tasks();
  gui::refresh_recent_task_panel();
  EXPECT_EQ(texts(t.panel_tree), (std::vector<std::string>{"/a.plx"}));
  // A shorter list leaves no entry of the longer one behind, in either tree.
  gui::fill_recent_tasks_tree(2);
  EXPECT_EQ(texts(t.window_tree), (std::vector<std::string>{"/a.plx"}));
}

}  // namespace
