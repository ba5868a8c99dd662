// The shared records of the core start at zero, and their arrays keep their bounds.
#include <gtest/gtest.h>

#include <cstring>

#include "core/dialog_widgets.h"
#include "core/fixed_array.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "support/test_env.h"

namespace {

// Puts non-zero values into the core's global records, calls test_support::fresh_state() and
// checks that they are zero or blank again. The tests share these globals, so each one that relies
// on the starting state resets it itself instead of depending on the order of the tests. The
// bounds test indexes just outside the arrays and expects core::index_error. The version test
// reads constants only and needs no reset.
TEST(ProgramState, EveryFieldIsZeroAtProgramStart) {
  // The fields are made non-zero first, so the zeros checked below come from fresh_state() and not
  // from memory nobody had touched.
  core::program_state.run_status = 1000;
  core::program_state.sketch_state.drawing_colours[9] = 16;
  core::program_state.output_navigation.heading_positions[500] = 7;
  core::program_state.run_message_list.message_real_values[100] = 1.5f;
  core::program_state.recent_task_trees.window_entries[50] = 3;
  test_support::fresh_state();

  const core::ProgramState& s = core::program_state;
  EXPECT_EQ(s.run_status, 0);
  EXPECT_EQ(s.data_modified, 0);
  EXPECT_EQ(s.results_state, 0);
  EXPECT_EQ(s.batch_run, 0);
  EXPECT_EQ(s.masks_ready, 0);
  EXPECT_EQ(s.output_mode, 0);
  EXPECT_EQ(s.font_size, 0);
  EXPECT_EQ(s.messages_enabled, 0);
  // The whole record, sub-records included, is zero bytes (it holds integers and reals only).
  static const core::ProgramState zero{};
  // The byte comparison also covers fields that no line here names. It is stricter than ==: a real
  // holding -0.0f would fail it although it equals 0.
  EXPECT_EQ(std::memcmp(&s, &zero, sizeof zero), 0);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(s.sketch_state.drawing_colours[i], 0);
  EXPECT_EQ(s.output_navigation.heading_positions[500], 0);
  EXPECT_EQ(s.run_message_list.message_real_values[100], 0.0f);
  EXPECT_EQ(s.recent_task_trees.window_entries[50], 0);
}

TEST(ProgramState, ArraysKeepTheirBounds) {
  test_support::fresh_state();
  auto& list = core::program_state.run_message_list;
  // The list counts from 1, so index 0 is out of range just as 101 is.
  EXPECT_THROW(list.message_numbers[0], core::index_error);
  EXPECT_THROW(list.message_numbers[101], core::index_error);
  EXPECT_THROW(core::program_state.output_navigation.heading_entries[501], core::index_error);
  EXPECT_THROW(core::program_state.recent_task_trees.panel_entries[51], core::index_error);
  EXPECT_THROW(core::program_state.sketch_state.drawing_colours[10], core::index_error);
  EXPECT_THROW(core::program_paths.recent_tasks[51], core::index_error);
  EXPECT_THROW(core::program_paths.program_folders[14], core::index_error);
  EXPECT_THROW(core::loads_page_widgets.area_load_stage_lists[51], core::index_error);
  EXPECT_THROW(core::soil_layer_mask_widgets.layer_pages[0], core::index_error);
  EXPECT_NO_THROW(core::soil_layer_mask_widgets.layer_pages[20]);
}

TEST(WidgetHandles, AreZeroUntilWindowsAreBuiltAndNamedGroupsShareTheTable) {
  // Written through the named group and read through widget_handles below: a group that were a
  // copy would leave the table at zero.
  core::dialog_widgets.version_text_line = 17;
  core::master_window_widgets.master_window = 1;
  core::soil_layer_mask_widgets.layer_bottom_tables[20] = 44;
  EXPECT_EQ(core::widget_handles.dialog_widgets.version_text_line, 17);
  EXPECT_EQ(core::widget_handles.soil_layer_mask_widgets.layer_bottom_tables[20], 44);
  test_support::fresh_state();
  EXPECT_EQ(core::dialog_widgets.version_text_line, 0);
  EXPECT_EQ(core::master_window_widgets.master_window, 0);
  EXPECT_EQ(core::soil_layer_mask_widgets.layer_bottom_tables[20], 0);
  static const core::WidgetHandles zero{};
  EXPECT_EQ(std::memcmp(&core::widget_handles, &zero, sizeof zero), 0);
}

TEST(Settings, PathsAreBlankAtProgramStart) {
  core::program_paths.prog_root = "/opt/x";
  core::program_paths.clipboard_cells[200] = "z";
  core::registry_settings.screen_width = 1920;
  test_support::fresh_state();
  EXPECT_TRUE(core::program_paths.prog_root.empty());
  EXPECT_TRUE(core::program_paths.clipboard_cells[200].empty());
  EXPECT_EQ(core::registry_settings.screen_width, 0);
}

TEST(VersionText, HasTheLengthTheAboutBoxShows) {
  // The length is a separate constant, so a new version text needs the constant and the literal
  // below changed with it.
  EXPECT_EQ(std::strlen(core::version_text), static_cast<std::size_t>(core::version_text_length));
  EXPECT_STREQ(core::version_text, "Version 8.28.13, 14.12.2025");
}

}  // namespace
