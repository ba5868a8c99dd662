// The task through the masks and back: every example task and task file of the tests and
// random tasks, filled into the widgets and read back, also after every editing operation. The first read rounds value entries to
// their shown decimals; from then on a fill and read change nothing, bit for bit, record no undo
// entry and leave the task unmodified. Without the windows the masks leave the task alone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "gui/widget_names.h"
#include "kit/gm.h"
#include "mask_fixture.h"
#include "support/random_task.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using test_support::MaskFixture;

// Every task file of the examples and of the tests.
std::vector<std::filesystem::path> task_files() {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path root = PELLISTO_SOURCE_ROOT;
  for (const char* folder : {"examples", "tests"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
      if (entry.path().extension() == ".plx") files.push_back(entry.path());
  }
  return files;
}

// One more fill and read must leave the task as it is: no change, no entry, no mark.
void expect_stable(const std::string& where) {
  const task::TaskData before = task::capture_task_data();
  core::program_state.data_modified = 0;
  const int32 entries = core::undo_buffer.entry_count;
  gui::fill_all_masks(1);
  gui::read_all_masks();
  EXPECT_TRUE(task::capture_task_data() == before) << where << ": a second fill and read changed the task";
  EXPECT_EQ(core::undo_buffer.entry_count, entries) << where;
  EXPECT_EQ(core::program_state.data_modified, 0) << where;
}

// The undo entries, for a failure's text.
std::string entries_text() {
  std::string out;
  const core::UndoBuffer& u = core::undo_buffer;
  for (int n = 1; n <= u.entry_count && n <= 12; ++n)
    out += "\n  " + gui::widget_name(u.widget[n]) + " kind " + std::to_string(u.kind[n]) + " at " +
           std::to_string(u.cell_position[n]) + " old " + std::to_string(u.old_value[n]);
  return out;
}

class MaskRoundTrip : public MaskFixture {};

TEST_F(MaskRoundTrip, EveryTaskFileOpensIntoTheMasksAndReadsBackUnchanged) {
  const std::vector<std::filesystem::path> files = task_files();
  ASSERT_GE(files.size(), 2u);
  for (const std::filesystem::path& file : files) {
    app::load_task_defaults(1);
    core::program_state.run_status = 0;
    core::program_paths.task_path = file.string();
    app::open_task_file();
    if (core::program_state.run_status != 0) continue;  // a damaged file of the fuzz corpus
    EXPECT_EQ(core::undo_buffer.entry_count, 0) << file;
    EXPECT_EQ(core::program_state.data_modified, 0) << file;
    expect_stable(file.filename().string());
  }
}

TEST_F(MaskRoundTrip, TheSampleTaskIsWhatItsMasksShow) {
  app::load_task_defaults(1);
  expect_stable("sample");
  // The sample's values pass their fields unrounded.
  const task::TaskData sample = task::compute_program_start_task();
  EXPECT_EQ(task::ground_surface_lines, sample.ground_surface_lines);
  EXPECT_EQ(task::soil_layer_table.layer_count, sample.soil_layer_table.layer_count);
  EXPECT_EQ(task::line_load_table, sample.line_load_table);
  EXPECT_EQ(task::area_load_table, sample.area_load_table);
  EXPECT_EQ(task::current_wall_section.foot_x, sample.current_wall_section.foot_x);
}

// The masks show values rounded but hold them whole: a fill and a read give back the task.
TEST_F(MaskRoundTrip, RandomTasksKeepTheirStoredDecimalsThroughTheMasks) {
  for (std::uint32_t seed : {3u, 17u, 101u, 2024u, 77777u}) {
    app::load_task_defaults(1);
    test_support::generate_random_task(seed);
    // Values with more decimals than their fields show, set behind the masks' back.
    task::current_wall_section.wall_thickness = 0.23456f;
    task::soil_layer_table.layer_parameters[1][3] = 4.56789f;
    const task::TaskData entered = task::capture_task_data();
    core::program_state.data_modified = 0;
    core::undo_buffer.entry_count = 0;
    gui::fill_all_masks(1);
    gui::read_all_masks();
    const std::string where = "seed " + std::to_string(seed);
    EXPECT_EQ(core::undo_buffer.entry_count, 0) << where << entries_text();
    EXPECT_EQ(core::program_state.data_modified, 0) << where;
    EXPECT_EQ(task::current_wall_section.wall_thickness, 0.23456f) << where;
    EXPECT_EQ(task::soil_layer_table.layer_parameters[1][3], 4.56789f) << where;
    // Nothing that the widgets show exactly moved.
    EXPECT_EQ(task::ground_surface_lines, entered.ground_surface_lines) << where;
    EXPECT_EQ(task::groundwater_lines, entered.groundwater_lines) << where;
    // The loads as shown: rows below the count were empty in the tables.
    EXPECT_EQ(task::line_load_table.load_count, entered.line_load_table.load_count) << where;
    for (int r = 1; r <= entered.line_load_table.load_count; ++r) {
      EXPECT_EQ(task::line_load_table.x[r], entered.line_load_table.x[r]) << where;
      EXPECT_EQ(task::line_load_table.load[r], entered.line_load_table.load[r]) << where;
      EXPECT_EQ(task::line_load_table.load_variable[r], entered.line_load_table.load_variable[r]) << where;
      EXPECT_EQ(task::line_load_table.from_stage[r], entered.line_load_table.from_stage[r]) << where;
    }
    EXPECT_EQ(task::area_load_table.load_count, entered.area_load_table.load_count) << where;
    for (int r = 1; r <= entered.area_load_table.load_count; ++r) {
      EXPECT_EQ(task::area_load_table.x_start[r], entered.area_load_table.x_start[r]) << where;
      EXPECT_EQ(task::area_load_table.load_end[r], entered.area_load_table.load_end[r]) << where;
      EXPECT_EQ(task::area_load_table.load_variable[r], entered.area_load_table.load_variable[r]) << where;
      EXPECT_EQ(task::area_load_table.from_stage[r], entered.area_load_table.from_stage[r]) << where;
    }
    EXPECT_EQ(task::construction_stage_table, entered.construction_stage_table) << where;
    EXPECT_EQ(task::wall_section_table.section_names, entered.wall_section_table.section_names) << where;
    for (int k = 1; k <= task::max_layers; ++k) {
      EXPECT_EQ(task::layer_lines.point_count[k], entered.layer_lines.point_count[k]) << where << " layer " << k;
      for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(task::soil_layer_table.layer_parameters[k][c], entered.soil_layer_table.layer_parameters[k][c])
            << where << " layer " << k << " parameter " << c;
    }
    expect_stable(where);
  }
}

// After every editing operation of the pages, and after its Undo, the masks show the task: a
// further fill and read change nothing, record nothing and leave the task unmodified.
TEST_F(MaskRoundTrip, EveryEditingOperationLeavesTheMasksShowingTheTask) {
  const struct {
    const char* name;
    void (*operate)();
  } operations[] = {
      {"point inserted", [] {
         gm::set_active_cell(core::terrain_page_widgets.final_surface_table, 1, 2);
         gui::dispatch_page_widgets(core::terrain_page_widgets.final_insert_point_button);
       }},
      {"point deleted", [] {
         gm::set_active_cell(core::terrain_page_widgets.final_surface_table, 1, 3);
         gui::dispatch_page_widgets(core::terrain_page_widgets.final_delete_point_button);
       }},
      {"stage inserted", [] {
         gm::set_active_cell(core::checks_page_widgets.stage_table, 1, 1);
         gui::handle_methods_tab(core::checks_page_widgets.insert_stage_button, 1);
       }},
      {"stage deleted", [] {
         gm::set_active_cell(core::checks_page_widgets.stage_table, 1, 1);
         gui::handle_methods_tab(core::checks_page_widgets.delete_stage_button, 1);
       }},
      {"row inserted", [] {
         gm::set_active_cell(core::wall_page_widgets.row_table, 1, 2);
         gui::handle_wall_sections_mask(core::wall_page_widgets.insert_row_button, 0);
       }},
      {"row deleted", [] {
         gm::set_active_cell(core::wall_page_widgets.row_table, 1, 1);
         gui::handle_wall_sections_mask(core::wall_page_widgets.delete_row_button, 0);
       }},
      {"layer inserted", [] { gui::insert_layer(1); }},
      {"layer deleted", [] { gui::delete_layer(1); }},
      {"section inserted", [] { gui::handle_wall_sections_mask(core::wall_page_widgets.insert_section_button, 1); }},
      {"section deleted", [] { gui::handle_wall_sections_mask(core::wall_page_widgets.delete_section_button, 1); }},
      {"line inserted", [] {
         gui::insert_text_line(core::text_page_widgets.description_table, task::project_text.description_lines);
       }},
  };
  for (const auto& o : operations) {
    app::load_task_defaults(1);
    core::undo_buffer.entry_count = 0;
    core::program_state.data_modified = 0;
    o.operate();
    expect_stable(std::string(o.name));
    app::undo_last_input();
    expect_stable(std::string(o.name) + ", undone");
  }
}

// Without the windows the task data stay as they are: the calculation and report tests run on
// the records they set.
TEST(MasksWithoutWindows, LeaveTheTaskDataAsTheyAre) {
  test_support::fresh_state();
  app::load_task_defaults(1);
  EXPECT_EQ(core::program_state.masks_ready, 0);
  task::soil_layer_table.layer_parameters[1][1] = 19.12345f;
  task::line_load_table.x[1] = 3.14159f;
  gui::fill_all_masks(1);
  gui::read_all_masks();
  EXPECT_EQ(task::soil_layer_table.layer_parameters[1][1], 19.12345f);
  EXPECT_EQ(task::line_load_table.x[1], 3.14159f);
}

}  // namespace
