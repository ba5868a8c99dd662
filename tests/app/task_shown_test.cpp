// The task layer reads and defaults the task's records and shows nothing; the commands of the
// program show the task in the masks after it.
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/mask_fixture.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

class TaskShown : public test_support::MaskFixture {
 protected:
  void SetUp() override {
    MaskFixture::SetUp();
    app::load_task_defaults(1);
    show_task();
  }
  static std::string masks() { return gm::headless::dump(core::master_window_widgets.master_window); }
  static real shown(int32 field) {
    real v = -1.0f;
    gm::enq_value_setting(field, v);
    return v;
  }
};

// A read task goes into the records alone: no widget changes and no undo entry is recorded
// until the command shows it, and then it is shown unmodified with an empty undo buffer.
TEST_F(TaskShown, AReadTaskReachesTheMasksOnlyThroughTheCommand) {
  task::current_wall_section.foot_x = 31.5f;
  task::store_mask_copies();
  const std::string bytes = task::task_file_bytes();
  app::load_task_defaults(1);
  show_task();
  const std::string sample_shown = masks();
  const int32 foot = core::wall_page_widgets.foot_x_field;
  ASSERT_EQ(shown(foot), 32.0f);

  ASSERT_EQ(task::read_task_bytes(bytes, "wand.plx"), 0);
  EXPECT_EQ(task::current_wall_section.foot_x, 31.5f);
  EXPECT_EQ(masks(), sample_shown) << "the reader wrote a widget";
  EXPECT_EQ(core::undo_buffer.entry_count, 0);

  core::undo_buffer.entry_count = 3;
  core::program_state.data_modified = 1;
  ASSERT_EQ(app::open_task_bytes(bytes, "wand.plx"), 0);
  EXPECT_EQ(shown(foot), 31.5f);
  EXPECT_EQ(task::current_wall_section.foot_x, 31.5f);
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
  EXPECT_EQ(core::program_state.data_modified, 0);
}

// The footer lines of a task read reach the window "Fußzeilen" through the command too.
TEST_F(TaskShown, TheFooterLinesOfATaskReadReachTheirWindowThroughTheCommand) {
  core::program_state.footer_line_count = 1;
  core::program_paths.footer_lines[1] = "Fuss";
  const std::string bytes = task::task_file_bytes();
  int32& footer = core::dialog_widgets.footer_text;
  footer = gm::create_text_entry(core::master_window_widgets.master_window, 0, 0, 300, 100, "", 2560, 1);
  const auto footer_shown = [&] {
    std::string text;
    gm::enq_text_setting(footer, text);
    return text;
  };
  ASSERT_EQ(task::read_task_bytes(bytes, "wand.plx"), 0);
  EXPECT_EQ(footer_shown().find("Fuss"), std::string::npos);
  ASSERT_EQ(app::open_task_bytes(bytes, "wand.plx"), 0);
  EXPECT_NE(footer_shown().find("Fuss"), std::string::npos);
}

// A file that does not read is shown by neither: the open task stays in the records and masks.
TEST_F(TaskShown, AFileThatDoesNotReadLeavesTheShownTask) {
  const std::string shown_before = masks();
  const task::TaskData before = task::capture_task_data();
  EXPECT_EQ(app::open_task_bytes("kein Aufgabenfile", "kaputt.plx"), 1);
  EXPECT_EQ(masks(), shown_before);
  EXPECT_TRUE(task::capture_task_data() == before);
}

// The defaults show the sample in every mask through the command; the task layer's defaults
// put the sample into the records, whatever the masks show.
TEST_F(TaskShown, TheDefaultsShowTheSampleThroughTheCommand) {
  const int32 foot = core::wall_page_widgets.foot_x_field;
  task::current_wall_section.foot_x = 40.0f;
  show_task();
  ASSERT_EQ(shown(foot), 40.0f);
  task::init_task_defaults(1);
  EXPECT_EQ(task::current_wall_section.foot_x, 32.0f);
  EXPECT_EQ(shown(foot), 40.0f);
  app::load_task_defaults(1);
  EXPECT_EQ(shown(foot), 32.0f);
  EXPECT_EQ(core::program_state.data_modified, 0);
}

}  // namespace
