// The window title, the footer lines as RTF and the project name from the
// folders of the task path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "support/test_env.h"
#include "task/task.h"

namespace {

using namespace task;

// The tests write the global core::program_paths and core::program_state, so the fixture calls
// fresh_state before each one.
class WindowTexts : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

// The result drops the first folder and the file name and joins the folders between with "/":
// /A/B/t.plx gives "B", while /Job1/wand.plx has nothing left and gives an empty name. A title of
// blanks counts as empty; any other title stays as it is. Doubled slashes and "." parts add no
// folder.
TEST_F(WindowTexts, ProjectNameFromTheTaskFolders) {
  const struct {
    const char* path;
    const char* title;
    const char* expected;
  } cases[] = {
      {"/Projekte/Kunde/Baugrube1/wand.plx", "", "Kunde/Baugrube1"},
      {"/A/B/t.plx", "", "B"},
      {"/Job1/wand.plx", "", ""},
      {"/Projekte/Kunde/Baugrube1/wand.plx", "   ", "Kunde/Baugrube1"},
      {"/Projekte/Kunde/Baugrube1/wand.plx", "Stützwand Nord", "Stützwand Nord"},
      {"/Projekte//Kunde/./Baugrube1/wand.plx", "", "Kunde/Baugrube1"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    core::program_paths.task_path = c.path;
    // default_project_name changes its argument in place, so each case needs a string of its own.
    std::string title = c.title;
    default_project_name(title);
    EXPECT_EQ(title, c.expected) << c.path;
  }
}

TEST_F(WindowTexts, ProjectNameOfARelativePathStartsFromTheWorkingFolder) {
  const std::filesystem::path folder = test_support::fresh_folder("projektname") / "Kunde" / "Baugrube1";
  std::filesystem::create_directories(folder);
  const std::filesystem::path before = std::filesystem::current_path();
  // With Kunde as working folder, the relative task path resolves to the file inside `folder`.
  std::filesystem::current_path(folder.parent_path());
  core::program_paths.task_path = "Baugrube1/wand.plx";
  std::string title;
  default_project_name(title);
  // The working folder belongs to the whole process, so it is restored before any check can fail.
  std::filesystem::current_path(before);

  // The folders below the first one, up to the task's own folder.
  std::filesystem::path full = folder / "wand.plx";
  std::filesystem::path expected;
  int i = 0;
  for (const auto& part : full.relative_path()) {
    // Part 0 is the first folder below the root.
    if (i >= 1 && part != full.filename()) expected /= part;
    ++i;
  }
  EXPECT_EQ(title, expected.string());
  EXPECT_EQ(title.substr(title.size() - 15), "Kunde/Baugrube1");
}

TEST_F(WindowTexts, ProjectNameIsCutToTheTitleLength) {
  core::program_paths.task_path = "/p/" + std::string(50, 'a') + "/" + std::string(50, 'b') + "/t.plx";
  std::string title;
  default_project_name(title);
  // 50 + 1 + 29 = 80 characters remain, the separator included.
  EXPECT_EQ(title, std::string(50, 'a') + "/" + std::string(29, 'b'));
}

TEST_F(WindowTexts, WindowTitleNamesTheTask) {
  const struct {
    std::string path;
    std::string expected;
  } cases[] = {
      {"/x/wand.plx", "Quarvel Pellisto [/x/wand.plx]"},
      {"/x/wand.plx   ", "Quarvel Pellisto [/x/wand.plx]"},
      {"", "Quarvel Pellisto []"},
      {std::string(300, 'p'), "Quarvel Pellisto [" + std::string(237, 'p')},
  };
  // Trailing blanks of the path are dropped. The long path shows the limit of 255 characters: 18
  // for the lead-in plus 237 of the path, which leaves no room for the closing bracket.
  for (const auto& c : cases) {
    EXPECT_EQ(main_window_title(c.path), c.expected);
  }
}

TEST_F(WindowTexts, FooterLinesAreValidRtf) {
  core::program_state.footer_line_count = 0;
  EXPECT_EQ(footer_lines_rtf(), "{\\rtf1 }");

  core::program_state.footer_line_count = 2;
  core::program_paths.footer_lines[1] = "Büro {A}\\B   ";
  core::program_paths.footer_lines[2] = "Zeile 2";
  // Each line becomes a group ending in \par. Its trailing blanks go, braces and backslashes are
  // escaped, and ü becomes the hex escape \'fc.
  EXPECT_EQ(footer_lines_rtf(), "{\\rtf1 {B\\'fcro \\{A\\}\\\\B\\par }{Zeile 2\\par }}");
}

TEST_F(WindowTexts, FooterLinesShowTheirFirst112Or119Characters) {
  core::program_state.footer_line_count = 30;  // more than the task can hold: 25 are shown
  // Each line holds 112 + 143 = 255 characters, so the change from a to b shows where the first
  // line is cut.
  for (int i = 1; i <= 25; ++i) core::program_paths.footer_lines[i] = std::string(112, 'a') + std::string(143, 'b');
  const std::string rtf = footer_lines_rtf();
  const std::string first = "{" + std::string(112, 'a') + "\\par }";
  const std::string further = "{" + std::string(112, 'a') + std::string(7, 'b') + "\\par }";
  std::string expected = "{\\rtf1 " + first;
  for (int i = 2; i <= 25; ++i) expected += further;
  expected += "}";
  EXPECT_EQ(rtf, expected);
}

}  // namespace
