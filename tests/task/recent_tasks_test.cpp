// The recent-task list: its file of 512-column lines, at most 50 entries newest first, the
// entries whose files are gone dropped at a checked save, and what its trees show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/data_folders.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "support/test_env.h"
#include "task/task.h"

namespace {

namespace fs = std::filesystem;
using core::program_paths;
using core::program_state;

// The helpers reach the list from both sides: list and listed work on the entries in memory,
// write_list_file and file_lines on the file. A test can so set up one side and check the other.
class RecentTasks : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    // list_file spells out this same code, so the two have to be changed together.
    program_paths.program_code = "PELO";
    std::error_code ec;
    fs::remove(list_file(), ec);
    folder = test_support::fresh_folder("recent");
  }
  static fs::path list_file() { return core::shared_data_folder() / "PELOfile.txt"; }
  static std::vector<std::string> file_lines() {
    std::ifstream in(list_file());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static void write_list_file(const std::string& text) {
    fs::create_directories(list_file().parent_path());
    std::ofstream(list_file()) << text;
  }
  // A task file that exists.
  std::string existing(const std::string& name) const {
    const fs::path p = folder / name;
    std::ofstream(p) << "x";
    return p.string();
  }
  // Entries count from 1, and reading stops at the count, so old text beyond it does not show.
  static std::vector<std::string> listed() {
    std::vector<std::string> paths;
    for (int i = 1; i <= program_state.recent_task_count; ++i) paths.push_back(program_paths.recent_tasks[i]);
    return paths;
  }
  // Sets the entries in memory only; the file stays as it was until a save.
  static void list(const std::vector<std::string>& paths) {
    program_state.recent_task_count = static_cast<int32>(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) program_paths.recent_tasks[static_cast<int>(i) + 1] = paths[i];
  }
  // The path to add is passed through task_path. With check 0 entries without a file stay in the
  // list, which lets the tests use made-up paths.
  static void add(const std::string& path, int32 check = 0) {
    program_paths.task_path = path;
    task::add_recent_task(check);
  }
  fs::path folder;
};

TEST_F(RecentTasks, TheFileHoldsTheOptionThenOneRightAlignedQuotedPathPerLine) {
  // The slash and 509 letters make 510 characters, and the two quotes bring them to 512, which
  // leaves no column for a blank.
  const std::string longest = "/" + std::string(509, 'p');
  program_state.recent_full_path_option = 2;
  list({"/a/wand 1, alt.plx", longest});
  task::write_recent_task_list(0);
  const std::vector<std::string> lines = file_lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(core::trim(lines[0]), "2");
  EXPECT_EQ(lines[1].size(), 512u);
  EXPECT_TRUE(lines[1].ends_with("\"/a/wand 1, alt.plx\""));
  EXPECT_EQ(core::trim(lines[1]).front(), '"');
  ASSERT_EQ(lines[2].size(), 512u) << "a path of 510 characters fills its line exactly";
  EXPECT_EQ(lines[2].front(), '"');
  EXPECT_EQ(lines[2].back(), '"');

  // Read back as written: blanks, commas and slashes belong to the path.
  list({});
  // Cleared along with the list, so that the 2 expected below can only come from the file.
  program_state.recent_full_path_option = 0;
  task::load_recent_tasks();
  EXPECT_EQ(listed(), (std::vector<std::string>{"/a/wand 1, alt.plx", longest}));
  EXPECT_EQ(program_state.recent_full_path_option, 2);
}

TEST_F(RecentTasks, ReadingKeepsAtMostFiftyAndSurvivesABadFirstLine) {
  std::ostringstream text;
  text << "           1\n";
  // These lines are much shorter than 512 columns, so reading must not depend on the full width.
  for (int i = 1; i <= 60; ++i) text << "    \"/t/task" << i << ".plx\"\n";
  write_list_file(text.str());
  task::load_recent_tasks();
  EXPECT_EQ(program_state.recent_task_count, 50);
  EXPECT_EQ(program_paths.recent_tasks[50], "/t/task50.plx");

  struct BadStart {
    const char* text;
    int32 count;
  };
  // A first line that is no number still counts when it is a quoted path: the second text gives 2
  // entries. The first text opens with an unquoted line and gives only 1.
  for (const BadStart& c :
       {BadStart{"keine Zahl\n\"/a.plx\"\n", 1}, BadStart{"\"/a.plx\"\n\"/b.plx\"\n", 2}, BadStart{"", 0}}) {
    program_state.recent_full_path_option = 2;
    write_list_file(c.text);
    task::load_recent_tasks();
    EXPECT_EQ(program_state.recent_task_count, c.count) << c.text;
    EXPECT_EQ(program_state.recent_full_path_option, 2) << "the option stays: " << c.text;
  }
  fs::remove(list_file());
  task::load_recent_tasks();
  EXPECT_EQ(program_state.recent_task_count, 0) << "no file, an empty list";
}

TEST_F(RecentTasks, AddingMovesAPathToTheFrontOrPushesTheOldestOut) {
  list({"/1.plx", "/2.plx", "/3.plx", "/4.plx", "/5.plx", "/6.plx"});
  // An entry already listed moves: /5 goes from place 5 to place 1, the four before it shift down
  // by one and /6 stays where it is.
  add("/5.plx");
  EXPECT_EQ(listed(), (std::vector<std::string>{"/5.plx", "/1.plx", "/2.plx", "/3.plx", "/4.plx", "/6.plx"}));
  add("/5.PLX");
  EXPECT_EQ(program_state.recent_task_count, 7) << "the comparison is case-sensitive";

  std::vector<std::string> full;
  // A full list. The new path takes place 1 and the others shift down, so /f49 ends at 50 and /f50
  // drops out. The file then has the option line and 50 paths, 51 lines.
  for (int i = 1; i <= 50; ++i) full.push_back("/f" + std::to_string(i) + ".plx");
  list(full);
  add("/new.plx");
  EXPECT_EQ(program_state.recent_task_count, 50);
  EXPECT_EQ(program_paths.recent_tasks[1], "/new.plx");
  EXPECT_EQ(program_paths.recent_tasks[50], "/f49.plx") << "entry 50 fell off";
  EXPECT_EQ(file_lines().size(), 51u) << "the list was saved";
}

TEST_F(RecentTasks, ACheckedSaveDropsTheEntriesWhoseFilesAreGone) {
  // Only these two exist on disk. The checked save keeps them in their order and closes the gaps,
  // leaving two paths and the option line in the file.
  const std::string second = existing("b.plx"), fifth = existing("e.plx");
  list({(folder / "a.plx").string(), second, (folder / "c.plx").string(), (folder / "d.plx").string(), fifth});
  task::write_recent_task_list(1);
  EXPECT_EQ(listed(), (std::vector<std::string>{second, fifth}));
  EXPECT_EQ(file_lines().size(), 3u);

  // A blank task path is inserted and dropped again by the checked save; removing takes it out.
  add("", 1);
  EXPECT_EQ(listed(), (std::vector<std::string>{second, fifth}));
  // The entry to remove is found by the task path, not by its place in the list.
  program_paths.task_path = second;
  task::remove_recent_task();
  EXPECT_EQ(listed(), (std::vector<std::string>{fifth}));
}

}  // namespace
