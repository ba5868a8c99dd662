// The handlers of the page "Texte": the general text lines taken into the task, each line longer
// than 66 characters (trailing blanks not counted) named in a box and cut in the array; the
// project title taken into the task; then the page's help topic.
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "gui/main_window.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

struct LineCase {
  const char* name;
  std::vector<std::string> lines;  // lines 1, 2, ... of the array
  std::size_t boxes;
  std::vector<std::string> cells;  // the cells afterwards
};

class GeneralText : public ::testing::TestWithParam<LineCase> {};

TEST_P(GeneralText, CutsLongLinesWithABoxEach) {
  test_support::fresh_state();
  gm::headless::set_box_echo(false);
  const int32 window = gm::create_master_window(0, 0, 800, 600, "Test");
  const int32 array = gm::create_text_array(window, 0, 0, 700, 500, 1, 25, 20, 20, "Text", "*1");
  const auto& lines = GetParam().lines;
  for (std::size_t i = 0; i < lines.size(); ++i) gm::set_cell_setting(array, 1, static_cast<int32>(i + 1), lines[i]);

  gui::check_general_text(array, 0, "[HELP AllgemText]", 0, 45);

  std::size_t boxes = 0;
  for (const gm::BoxRecord& b : gm::headless::boxes()) boxes += b.title == "Eingabefehler" ? 1 : 0;
  EXPECT_EQ(boxes, GetParam().boxes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string cell;
    gm::enq_cell_setting_text(array, 1, static_cast<int32>(i + 1), cell, 255);
    EXPECT_EQ(cell, GetParam().cells[i]) << "line " << i + 1;
    // The task keeps the line as read; the next reading takes the cut text.
    EXPECT_EQ(task::project_text.description_lines[static_cast<int>(i + 1)], core::char_substr(lines[i], 0, 80));
  }
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP AllgemText]");
}

const std::string l66(66, 'a');
const std::string l70 = std::string(66, 'b') + "cdef";

// 66 characters of which 33 take two bytes each.
std::string umlaut_line() {
  std::string line(33, 'x');
  for (int i = 0; i < 33; ++i) line += "ä";
  return line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GeneralText,
    ::testing::Values(LineCase{"seventy", {l70}, 1, {std::string(66, 'b')}}, LineCase{"exactly_66", {l66}, 0, {l66}},
                      LineCase{"trailing_blanks_do_not_count", {l66 + "    "}, 0, {l66 + "    "}},
                      LineCase{"three_long_lines",
                               {l70, "kurz", l70, l70},
                               3,
                               {std::string(66, 'b'), "kurz", std::string(66, 'b'), std::string(66, 'b')}},
                      LineCase{"umlauts_count_as_characters", {umlaut_line()}, 0, {umlaut_line()}},
                      LineCase{"umlauts_cut_as_characters", {umlaut_line() + "ü"}, 1, {umlaut_line()}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectTitle, TakenIntoTheTaskWithItsHelp) {
  test_support::fresh_state();
  const int32 window = gm::create_master_window(0, 0, 800, 600, "Test");
  const int32 entry = gm::create_text_entry(window, 0, 0, 300, 20, "Baugrube Ost", 80, gm::text_mode_edit);
  std::string title = "alt";
  gui::handle_project_title(entry, 0, "[HELP ProjText]", 0, 45, title);
  EXPECT_EQ(title, "Baugrube Ost");
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP ProjText]");
}

}  // namespace
