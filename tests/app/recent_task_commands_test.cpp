// Opening a task from the recent-task list, from its window and from the main window's panel:
// the task read and put in front, a modified task offered for saving first, a listed file that
// does not read leaving the open task and its path alone, and the toggles "ganzen Pfad anzeigen".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/data_folders.h"
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

namespace fs = std::filesystem;
using core::program_paths;
using core::program_state;

// The tests call the two open functions directly instead of posting events, so SetUp must build
// the windows and dialogs whose handles those calls pass. The list it leaves mixes two readable
// tasks, a damaged file and a path with no file behind it.
class RecentTaskCommands : public ::testing::Test {
 protected:
  // Also called by hand in the loop over the unreadable files, so it must be able to run
  // repeatedly within one test.
  void SetUp() override {
    test_support::fresh_state();
    gm::initialize_menu();
    gui::build_main_window();
    app::build_results_window();
    app::build_recent_tasks_dialog();
    app::build_footers_dialog();
    gui::build_input_panels();
    app::reset_task_and_read_colour_mode();
    // The list file lies in the shared data folder and would carry entries and the toggle's option
    // over from an earlier test. With the error code, a file that is not there raises no
    // exception.
    std::error_code ec;
    fs::remove(core::shared_data_folder() / "PELOfile.txt", ec);
    folder = test_support::fresh_folder("recent-open");
    first = copy_example("sample.plx", "erste.plx");
    second = copy_example("sample.plx", "zweite.plx");
    broken = (folder / "kaputt.plx").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(broken) << "keine Aufgabe";
    // Only the path is made; no file is ever written there.
    gone = (folder / "weg.plx").string();
    program_state.recent_task_count = 0;
    for (const std::string& p : {second, broken, gone, first}) {
      // add_recent_task is given no path: it takes the one in task_path, which therefore has to be
      // set before each call. The path added last ends up in front.
      program_paths.task_path = p;
      task::add_recent_task(0);
    }
    // The list, newest first: erste, weg, kaputt, zweite.
    program_paths.task_path.clear();
  }
  // copy_file without options throws when the target exists, so the folder has to be empty of
  // these names each time SetUp runs.
  std::string copy_example(const char* from, const char* to) const {
    fs::copy_file(fs::path(PELLISTO_SOURCE_ROOT) / "examples" / from, folder / to);
    return (folder / to).string();
  }
  static std::vector<std::string> listed() {
    std::vector<std::string> paths;
    // The recent list counts from 1, and entry 0 is no path.
    for (int i = 1; i <= program_state.recent_task_count; ++i) paths.push_back(program_paths.recent_tasks[i]);
    return paths;
  }
  // Gives the entry number the open functions expect, or 0 for a path not listed. As 0 means
  // "toggle changed" to those functions, a test must not pass on the result for a missing path.
  static int position(const std::string& path) {
    for (int i = 1; i <= program_state.recent_task_count; ++i)
      if (program_paths.recent_tasks[i] == path) return i;
    return 0;
  }
  // Entry 0 opens no task and only applies the state of the window's toggle.
  static void open_from_window(int entry) {
    const core::MasterWindowWidgets& w = core::master_window_widgets;
    const core::DialogWidgets& d = core::dialog_widgets;
    app::open_recent_task(entry, w.master_window, w.main_tab_box, d.results_text, w.status_bar, d.window_toggle,
                          d.recent_tasks_window);
  }
  // Works like the window's call, but passes the panel's own toggle and has no window to close.
  static void open_from_panel(int entry) {
    const core::MasterWindowWidgets& w = core::master_window_widgets;
    app::open_recent_task_entry(entry, w.master_window, w.main_tab_box, core::dialog_widgets.results_text, w.status_bar,
                                w.recent_task_path_toggle);
  }
  fs::path folder;
  std::string first, second, broken, gone;
};

TEST_F(RecentTaskCommands, AnEntryOfTheWindowOpensItsTaskAndPutsItInFront) {
  const core::DialogWidgets& d = core::dialog_widgets;
  // Drawn first, since otherwise the later check that the window is hidden would prove nothing.
  gm::draw_window(d.recent_tasks_window);
  // Old text in the pane shows that opening a task replaces it, with two blanks and not an empty
  // string.
  gm::set_text_setting(d.results_text, "{\\rtf1 alt}");
  open_from_window(position(second));
  EXPECT_EQ(program_paths.task_path, second);
  EXPECT_EQ(listed().front(), second);
  EXPECT_EQ(position(gone), 0) << "the saved list dropped the vanished file";
  EXPECT_EQ(program_state.data_modified, 0);
  EXPECT_FALSE(gm::find_widget(d.recent_tasks_window)->shown) << "opening an entry closes the window";
  EXPECT_EQ(gm::find_widget(d.results_text)->text, "  ");
  EXPECT_EQ(gm::enq_status_bar_text(core::master_window_widgets.status_bar, 1),
            "Verzeichnis: " + folder.string() + "   Datei: zweite.plx");
  EXPECT_EQ(program_paths.program_folders[core::folder_pelo], folder.string());
  EXPECT_EQ(gm::find_widget(core::master_window_widgets.master_window)->title, "Quarvel Pellisto [" + second + "]");
}

TEST_F(RecentTaskCommands, AModifiedTaskIsOfferedForSavingFirst) {
  open_from_window(position(first));
  program_state.data_modified = 1;
  gm::headless::clear_boxes();
  // The No lets the opening go on without saving the first task.
  gm::headless::answer_message_boxes({gm::answer_no});
  open_from_panel(position(second));
  ASSERT_FALSE(gm::headless::boxes().empty());
  EXPECT_EQ(gm::headless::boxes().front().title, "Daten speichern");
  EXPECT_EQ(program_paths.task_path, second);
  EXPECT_EQ(program_state.data_modified, 0);
}

// file_exists picks the damaged or the vanished file, and also says whether its path is still
// listed afterwards.
struct UnreadableCase {
  const char* what;
  bool from_panel;
  bool file_exists;
};

// A listed file that does not read: its box, and the open task stays with its path and its
// modified state, so that a later save writes the task where it came from; the listed path is
// not put in front (a vanished one leaves the list).
TEST_F(RecentTaskCommands, AListedFileThatDoesNotReadLeavesTheOpenTaskAlone) {
  for (const UnreadableCase& c : {UnreadableCase{"window, damaged", false, true},
                                  {"window, gone", false, false},
                                  {"panel, damaged", true, true},
                                  {"panel, gone", true, false}}) {
    SetUp();
    open_from_window(position(first));
    // A real change in the data, not just the modified flag, so that a reload of the first task
    // from its file would show up in the comparison with the snapshot.
    task::section_value(task::current_wall_section, task::sv_foot_x) += 1.0f;
    task::store_mask_copies();
    program_state.data_modified = 1;
    // The list as the file had it, the vanished file still listed.
    const std::string listed_before[] = {first, gone, broken, second};
    // Opening the first task drops the vanished file from the list, so the four entries are put
    // back by hand. The array counts from 0 and the list from 1: listed_before[1], the vanished
    // file, becomes entry 2 and the damaged one entry 3.
    program_state.recent_task_count = 4;
    for (int i = 1; i <= 4; ++i) program_paths.recent_tasks[i] = listed_before[i - 1];
    const task::TaskData before = task::capture_task_data();
    gm::headless::clear_boxes();
    gm::headless::answer_message_boxes({gm::answer_no});
    const std::string& target = c.file_exists ? broken : gone;
    const int at = position(target);
    // At 1 the target would already be in front, and at 0 the call would only apply the toggle;
    // either way the checks below would say nothing.
    ASSERT_GT(at, 1) << c.what;
    if (c.from_panel) {
      open_from_panel(at);
    } else {
      open_from_window(at);
    }
    EXPECT_EQ(program_paths.task_path, first) << c.what;
    EXPECT_EQ(program_state.data_modified, 1) << c.what;
    EXPECT_TRUE(task::capture_task_data() == before) << c.what;
    EXPECT_EQ(listed().front(), first) << c.what;
    EXPECT_EQ(gm::enq_status_bar_text(core::master_window_widgets.status_bar, 1),
              "Verzeichnis: " + folder.string() + "   Datei: erste.plx")
        << c.what;
    EXPECT_EQ(position(target) != 0, c.file_exists) << c.what;
    EXPECT_GE(gm::headless::boxes().size(), 2u) << c.what << ": the question and the reader's box";
    EXPECT_EQ(gm::find_widget(core::master_window_widgets.master_window)->title, "Quarvel Pellisto [" + first + "]")
        << c.what;
  }
}

TEST_F(RecentTaskCommands, TheTogglesSwitchBothTreesWithoutTouchingTheTask) {
  const core::DialogWidgets& d = core::dialog_widgets;
  open_from_window(position(first));
  program_state.data_modified = 1;
  const int32 undo_entries = core::undo_buffer.entry_count;
  // Option 2 is the toggle off and 1 is on, so starting from 2 makes the 1 expected below a real
  // change.
  program_state.recent_full_path_option = 2;
  gm::set_toggle_switch(d.window_toggle, 1);
  open_from_window(0);
  EXPECT_EQ(program_state.recent_full_path_option, 1);
  EXPECT_EQ(program_state.data_modified, 1) << "the toggle is no task data";
  EXPECT_EQ(core::undo_buffer.entry_count, undo_entries);
  const std::vector<int32> entries = gm::children_of(d.window_tree);
  ASSERT_FALSE(entries.empty());
  // The first task was opened last and heads the list, so the first tree entry must bear its full
  // path.
  EXPECT_EQ(gm::find_widget(entries.front())->title, first);
  // The option is the first line of the list file, so the switch is saved at once.
  std::ifstream in(core::shared_data_folder() / "PELOfile.txt");
  std::string option;
  std::getline(in, option);
  EXPECT_EQ(core::trim(option), "1");

  // The window's toggle leaves the results window; the panel's empties it.
  program_state.results_state = 1;
  gm::set_text_setting(d.results_text, "{\\rtf1 Ergebnisse}");
  // Only the panel's toggle goes off. The window's is still on, so the next call through the
  // window applies 1 again and the panel's call then brings 2.
  gm::set_toggle_switch(core::master_window_widgets.recent_task_path_toggle, 0);
  open_from_window(0);
  EXPECT_EQ(program_state.results_state, 1);
  open_from_panel(0);
  EXPECT_EQ(program_state.recent_full_path_option, 2);
  EXPECT_EQ(program_state.results_state, 0);
  EXPECT_EQ(gm::find_widget(d.results_text)->text, "  ");
  EXPECT_EQ(program_state.data_modified, 1);
}

}  // namespace
