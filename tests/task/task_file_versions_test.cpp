// Files of older versions: the current file cut after each appended group.
// What the file holds is read; what it lacks comes from the defaults; and an
// old file reads the same whatever task was open before.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/app.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "support/test_env.h"
#include "task/factor_field_map.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"
#include "task_file_test_support.h"

namespace {

using namespace task;
using namespace task_file_test;

constexpr int S = stages_state;
constexpr int F = final_state;

std::filesystem::path fixture_path(int group) {
  char name[32];
  std::snprintf(name, sizeof name, "sample_until_g%02d.plx", group);
  return test_support::fixture(std::string("task/fixtures/") + name);
}

class TaskFileVersions : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

// One fixture per old version: the sample file cut after the core records
// (g00) and after each group up to G17.
TEST_F(TaskFileVersions, FixturesAreTheSampleCutAfterEachGroup) {
  app::load_task_defaults(1);
  TaskFileLayout layout;
  const std::string sample = task_file_bytes(&layout);
  const bool update = std::getenv("PELLISTO_UPDATE_GOLDEN") != nullptr;
  for (int g = 0; g < appended_group_count; ++g) {
    const std::string cut = sample.substr(0, layout.group_end[static_cast<std::size_t>(g)]);
    if (update) write_bytes(fixture_path(g), cut);
    EXPECT_EQ(difference(read_bytes(fixture_path(g)), cut), "same") << fixture_path(g);
  }
  EXPECT_EQ(layout.group_end[appended_group_count], sample.size());
}

// The sample with a value of its own in every appended group, each different
// from what the group's default step would give.
void make_rich_task() {
  app::load_task_defaults(1);
  project_text.project_title = "Altversionen";
  report_graphic_options.large_graphic[8] = 1;
  circle_search_input.radius_step = 0.7f;         // G1
  slip_surface_options.safety_rule = 2;           // G2
  wall_section_table.wall_type[1] = anchor_wall;  // G3 and G7
  sv(1, sv_anchor_length) = 7.0f;                 // G3 (single-section form) and G5
  facing_design_input.min_row_spacing[1] = 0.4f;  // G4
  wall_section_table.section_count = 2;           // G5
  wall_section_table.section_names[2] = "B 2";
  for (int n = 1; n <= section_value_count; ++n) sv(2, n) = sv(1, n);
  sv(2, sv_foot_x) = 40.0f;
  wall_section_table.wall_type[2] = anchor_wall;
  facing_design_input.working_concrete_grade = 2;   // D6 takes it
  facing_design_input.concrete_grade[1] = 3;        // G6
  ground_surface_lines.surfaces_identical = 1;      // G5
  area_load_table.from_stage[1] = 3;                // G9
  slip_surface_options.minimum_earth_pressure = 1;  // G10
  sv(1, sv_nail_area) = 150.0f;                     // G11
  factor(page_capacity, F, pos_eta_nail) = 1.3f;
  report_section_flags[25] = 2;
  area_load_table.load_end[1] = 20.0f;  // G12
  slip_surface_options.capacity_lengths = 2;
  slip_surface_options.method_circles = 2;  // G13
  slip_surface_options.method_one_body = 2;
  slip_surface_options.capacity_check = 2;    // G14
  factor(page_polygon2, S, pos_e_g) = 1.2f;   // G15
  factor(page_design, S, pos_g) = 1.4f;       // G16 (and T58)
  factor(page_circle, S, pos_water) = 1.25f;  // G17
  factor(page_bearing, S, pos_water) = 1.1f;  // G18
  wall_section_table.current_section = 1;
  get_wall_section_data(1);
}

// What a group supplies: the value read when the file holds the group, and
// the value of the defaults otherwise.
struct GroupProbe {
  int group;
  const char* name;
  std::function<double()> value;
  double from_file;
  double by_default;
};

const GroupProbe kProbes[] = {
    {1, "radius step", [] { return circle_search_input.radius_step; }, 0.7f, 0.0},
    {1, "large picture 8", [] { return report_graphic_options.large_graphic[8]; }, 1, 2},
    {2, "safety rule", [] { return slip_surface_options.safety_rule; }, 2, 1},
    {3, "anchor length", [] { return sv(1, sv_anchor_length); }, 7, 0},
    {4, "minimum row spacing", [] { return facing_design_input.min_row_spacing[1]; }, 0.4f, 0},
    {5, "sections", [] { return wall_section_table.section_count; }, 2, 1},
    {5, "surfaces identical", [] { return ground_surface_lines.surfaces_identical; }, 1, 2},
    {6, "concrete grade", [] { return facing_design_input.concrete_grade[1]; }, 3, 2},
    {7, "wall type", [] { return wall_section_table.wall_type[1]; }, 2, 1},
    {8, "final surface y3", [] { return ground_surface_lines.final_surface.y[3]; }, 30.2f, 35.5f},
    {8, "line 0 y3", [] { return layer_lines.line_y[0][3]; }, 30.2f, 35.5f},
    {9, "area load from stage", [] { return area_load_table.from_stage[1]; }, 3, 1},
    {10, "minimum earth pressure", [] { return slip_surface_options.minimum_earth_pressure; }, 1, 2},
    {11, "nail area", [] { return sv(1, sv_nail_area); }, 150, 0},
    {11, "capacity eta nails, final", [] { return factor(page_capacity, F, pos_eta_nail); }, 1.3f, 1.0},
    {11, "report flag 25", [] { return report_section_flags[25]; }, 2, 1},
    {12, "area load at its end", [] { return area_load_table.load_end[1]; }, 20, 10},
    {12, "capacity lengths", [] { return slip_surface_options.capacity_lengths; }, 2, 1},
    {13, "circles", [] { return slip_surface_options.method_circles; }, 2, 1},
    // A search-mode file before the methods group computes both polygonal methods.
    {13, "one sliding body", [] { return slip_surface_options.method_one_body; }, 2, 1},
    {13, "two sliding bodies", [] { return slip_surface_options.method_two_bodies; }, 1, 1},
    {14, "capacity check", [] { return slip_surface_options.capacity_check; }, 2, 1},
    {15, "page 2 effect factor G", [] { return factor(page_polygon2, S, pos_e_g); }, 1.2f, 1.0},
    {16, "earth-pressure factor G", [] { return factor(page_design, S, pos_g); }, 1.4f, 1.35f},
    {16, "earth-pressure factor Q", [] { return factor(page_design, S, pos_q); }, 1.0, 1.5f},
    {17, "page 3 water", [] { return factor(page_circle, S, pos_water); }, 1.25f, 1.0},
    {18, "bearing water", [] { return factor(page_bearing, S, pos_water); }, 1.1f, 1.0},
};

class TaskFileOldVersions : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

// Reads the rich task's file cut after group `last` (0: after the core records).
int32 read_cut(int last, std::string* file = nullptr) {
  make_rich_task();
  TaskFileLayout layout;
  const std::string bytes = task_file_bytes(&layout);
  const std::string cut = bytes.substr(0, layout.group_end[static_cast<std::size_t>(last)]);
  if (file != nullptr) *file = cut;
  task_file_path();
  return app::open_task_bytes(cut, "alt.plx");
}

TEST_P(TaskFileOldVersions, GroupsPresentAreReadAndTheRestDefaulted) {
  const int last = GetParam();
  ASSERT_EQ(read_cut(last), 0);
  for (const GroupProbe& p : kProbes) {
    const double expected = p.group <= last ? p.from_file : p.by_default;
    EXPECT_EQ(static_cast<float>(p.value()), static_cast<float>(expected))
        << p.name << " (group " << p.group << ", file until group " << last << ")";
  }
  if (last < 5) {
    EXPECT_EQ(wall_section_table.section_names[1], "A 1");
    EXPECT_EQ(sv(1, sv_foot_x), 32.0f);
  }
  EXPECT_EQ(wall_section_table.current_section, 1);
  EXPECT_EQ(current_wall_section.foot_x, 32.0f);
}

TEST_P(TaskFileOldVersions, ReadsTheSameWhateverTaskWasOpenBefore) {
  const int last = GetParam();
  std::string cut;
  ASSERT_EQ(read_cut(last, &cut), 0);
  const TaskData first = capture_task_data();

  // A very different task is open when the same file is read again.
  make_rich_task();
  for (int st : {S, F}) {
    for (int pos = pos_g; pos <= pos_eta_nail; ++pos)
      if (real* f = factor_field(partial_factor_sets, page_capacity, st, pos)) *f = 1.7f;
    for (int pos = pos_g; pos <= pos_e_q; ++pos) factor(page_circle, st, pos) = 1.6f;
    selection(page_circle, st, sel_class) = 3;
    selection(page_polygon2, st, sel_situation) = 2;
  }
  slip_surface_options.method_one_body = 2;
  slip_surface_options.method_two_bodies = 2;
  slip_surface_options.required_safety_aux = 3.0f;
  recalculation_input.kink_x = 5.0f;
  circle_search_input.radius_step = 9.0f;
  for (int s = 1; s <= 5; ++s) {
    facing_design_input.nail_plate_size[s] = 0.9f;
    wall_section_table.wall_type[s] = anchor_wall;
  }
  soil_layer_table.layer_extra_parameter[1] = 4.0f;
  soil_layer_table.layer_parameters[5][6] = 2.0f;
  area_load_table.from_stage[40] = 2;
  ground_surface_lines.initial_surface.y_e[30] = 1.0f;
  app::open_task_bytes(cut, "alt.plx");

  EXPECT_TRUE(capture_task_data() == first) << "file until group " << last;
  EXPECT_TRUE(capture_task_data().partial_factor_sets == first.partial_factor_sets);
  EXPECT_TRUE(capture_task_data().slip_surface_options == first.slip_surface_options);
  EXPECT_TRUE(capture_task_data().facing_design_input == first.facing_design_input);
  EXPECT_TRUE(capture_task_data().wall_section_table == first.wall_section_table);
}

// The DIN 1045-1 factors are not stored: a new task has none (0), and every file
// of every version gives them 1.5 and 1.15 under design code 5 and none otherwise.
TEST_P(TaskFileOldVersions, DinFactorsComeFromTheDesignCode) {
  const int last = GetParam();
  app::load_task_defaults(1);
  EXPECT_EQ(partial_factor_sets.din_concrete_factor, 0.0f) << "new task";
  EXPECT_EQ(partial_factor_sets.din_steel_factor, 0.0f) << "new task";
  for (int32 code : {5, 4, 6}) {
    make_rich_task();
    facing_design_input.design_code = code;
    TaskFileLayout layout;
    const std::string bytes = task_file_bytes(&layout);
    // The task open before had factors of its own.
    partial_factor_sets.din_concrete_factor = 1.7f;
    partial_factor_sets.din_steel_factor = 1.2f;
    task_file_path();
    ASSERT_EQ(app::open_task_bytes(bytes.substr(0, layout.group_end[static_cast<std::size_t>(last)]), "alt.plx"), 0);
    EXPECT_EQ(partial_factor_sets.din_concrete_factor, code == 5 ? 1.5f : 0.0f) << "code " << code;
    EXPECT_EQ(partial_factor_sets.din_steel_factor, code == 5 ? 1.15f : 0.0f) << "code " << code;
  }
}

INSTANTIATE_TEST_SUITE_P(UntilGroup, TaskFileOldVersions, ::testing::Range(0, appended_group_count + 1));

TEST_F(TaskFileVersions, FinalSurfaceWithoutPointsEndsTheFile) {
  make_rich_task();
  TaskFileLayout layout;
  std::string bytes = task_file_bytes(&layout);
  // G8 holding 0 points, followed by the rest of the file.
  const std::size_t t107 = layout.group_end[7];
  const std::size_t f = u32_at(bytes, t107 + 4);
  bytes.erase(t107 + 12, f * 16);
  put_u32_at(bytes, t107 + 4, 0);
  task_file_path();
  ASSERT_EQ(app::open_task_bytes(bytes, "alt.plx"), 0);
  EXPECT_EQ(ground_surface_lines.final_surface.point_count, 5);
  EXPECT_EQ(ground_surface_lines.final_surface.y[3], 35.5f);
  EXPECT_EQ(slip_surface_options.minimum_earth_pressure, 2) << "G10 is not read";
  EXPECT_EQ(slip_surface_options.safety_rule, 2) << "G2 is read";
}

TEST_F(TaskFileVersions, DamagedRecordInsideAGroupSelectsTheDefaults) {
  make_rich_task();
  TaskFileLayout layout;
  std::string bytes = task_file_bytes(&layout);
  // The trailing marker of G10's one record disagrees.
  put_u32_at(bytes, layout.group_end[9] + 8, 5);
  task_file_path();
  ASSERT_EQ(app::open_task_bytes(bytes, "alt.plx"), 0);
  EXPECT_EQ(slip_surface_options.minimum_earth_pressure, 2);
  EXPECT_EQ(slip_surface_options.capacity_check, 1);
  EXPECT_EQ(area_load_table.from_stage[1], 3) << "G9 is read";
}

TEST_F(TaskFileVersions, FileCutInsideTheThirdSectionKeepsOneSection) {
  make_rich_task();
  wall_section_table.section_count = 3;
  wall_section_table.section_names[3] = "C 3";
  for (int n = 1; n <= section_value_count; ++n) sv(3, n) = sv(1, n);
  TaskFileLayout layout;
  const std::string bytes = task_file_bytes(&layout);
  // G5: T80, then 16 records per section without rows (sections 1..3 have none
  // beyond the rows of section 1).
  const int rows1 = wall_section_table.nail_row_count[1];
  const std::size_t index_in_group = 1 + 16 + static_cast<std::size_t>(rows1) + 16 + 5;
  std::size_t at = layout.group_end[4];
  for (std::size_t i = 0; i < index_in_group; ++i) at += 8 + u32_at(bytes, at);
  task_file_path();
  ASSERT_EQ(app::open_task_bytes(bytes.substr(0, at + 3), "alt.plx"), 0);
  EXPECT_EQ(wall_section_table.section_count, 1);
  EXPECT_EQ(wall_section_table.section_names[1], "A 1");
  EXPECT_EQ(sv(1, sv_anchor_length), 7.0f) << "section 1 from the working copy with the anchor values of G3";
  EXPECT_EQ(wall_section_table.wall_type[1], 1);
  // The sections read before the end leave nothing in the slots beyond section 1.
  const WallSectionTable& start = program_start_task().wall_section_table;
  for (int s = 2; s <= max_sections; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(wall_section_table.section_names[s], start.section_names[s]);
    EXPECT_EQ(wall_section_table.nail_row_count[s], start.nail_row_count[s]);
    EXPECT_TRUE(wall_section_table.section_values[s] == start.section_values[s]);
    EXPECT_TRUE(wall_section_table.nail_tables[s] == start.nail_tables[s]);
  }
  for (int r = current_wall_section.current_row_count + 1; r <= max_rows; ++r)
    EXPECT_TRUE(wall_section_table.nail_tables[1][r] == start.nail_tables[1][r]) << "row " << r;
}

}  // namespace
