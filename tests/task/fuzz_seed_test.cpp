// The seed tasks of the task file reader's fuzzing, kept in tests/fuzz/corpus:
// several wall sections, the recalculation of given slip surfaces and each
// design code with its own records, so that fuzzing starts on those paths.
// Each file is the task as written, and reads back into it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/app.h"
#include "core/program_state.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"
#include "task_file_test_support.h"

namespace {

using namespace task;
using namespace task_file_test;

// Three sections of both kinds, each with rows of its own, and punching plates per section.
void multi_section_task() {
  facing_design_input.design_code = 6;
  facing_design_input.facing_design_on = 1;
  facing_design_input.punching_check = 1;
  WallSectionTable& t = wall_section_table;
  t.section_count = 3;
  const char* names[] = {"", "A 1", "B 2", "C 3"};
  for (int s = 2; s <= 3; ++s) {
    t.section_names[s] = names[s];
    t.section_values[s] = t.section_values[1];
    t.nail_row_count[s] = t.nail_row_count[1] - s + 1;
    for (int r = 1; r <= t.nail_row_count[s]; ++r) t.nail_tables[s][r] = t.nail_tables[1][r];
  }
  sv(2, sv_foot_x) = 40.0f;
  sv(3, sv_foot_x) = 45.0f;
  t.wall_type[1] = nail_wall;
  t.wall_type[2] = anchor_wall;
  t.wall_type[3] = nail_wall;
  sv(2, sv_anchor_length) = 8.0f;
  sv(2, sv_anchor_body_length) = 3.0f;
  for (int r = 1; r <= t.nail_row_count[2]; ++r) t.nail_tables[2][r][col_body_length] = 3.0f;
  for (int s = 1; s <= 3; ++s) {
    FacingDesignInput& d = facing_design_input;
    d.concrete_grade[s] = s;
    d.steel_grade[s] = 1;
    d.cover_earth[s] = d.cover_air[s] = 0.05f;
    d.nail_plate_shape[s] = d.anchor_plate_shape[s] = 2;
    d.nail_plate_size[s] = d.anchor_plate_size[s] = 0.2f;
    d.nail_plate_width[s] = d.anchor_plate_width[s] = 0.15f;
  }
}

// Recalculation of given slip surfaces with two sliding bodies and a given circle.
void recalculation_task() {
  slip_surface_options.slip_surface_mode = 2;
  recalculation_input.sliding_bodies = 2;
  recalculation_input.kink_x = 28.0f;
  recalculation_input.kink_y = 29.0f;
  recalculation_input.end_x = 45.0f;
  recalculation_input.circle_x = 20.0f;
  recalculation_input.circle_y = 45.0f;
  recalculation_input.circle_radius = 18.0f;
  construction_stage_table.stage_count = 0;
  option_switches[switch_line_loads_present] = 1;
  line_load_table.load_count = 1;
  line_load_table.x[1] = 40.0f;
  line_load_table.load[1] = 20.0f;
  line_load_table.load_variable[1] = 1;
  line_load_table.from_stage[1] = 1;
}

// Design code 5 (DIN 1045-1) with its own records, 6 and 7 (EC 2) with theirs;
// the facing design on and punching checked per section.
void design_code_task(int32 code) {
  FacingDesignInput& d = facing_design_input;
  d.design_code = code;
  d.facing_design_on = 1;
  d.punching_check = 1;
  d.concrete_grade[1] = 3;
  d.steel_grade[1] = 1;
  d.nail_plate_shape[1] = 2;
  d.nail_plate_size[1] = 0.2f;
  d.nail_plate_width[1] = 0.2f;
  if (code == 5) {
    d.din_symmetric = 1;
    d.din_minimum_mode = 1;
    d.din_minimum_size = 1;
    d.din_neutral_axis_limit = 2;
    d.din_minimum_value = 1.5f;
    d.bar_diameter = 12.0f;
  } else {
    d.reinforcement_layout = 2;
    d.result_extent = 1;
  }
  load_case_selections.design_situation_din = 1;
}

struct Seed {
  const char* file;
  std::function<void()> make;
  std::function<void()> check;  // what the file reads back as, beyond the whole task
};

const Seed kSeeds[] = {
    {"multi_section.plx", multi_section_task,
     [] {
       EXPECT_EQ(wall_section_table.section_count, 3);
       EXPECT_EQ(wall_section_table.wall_type[2], anchor_wall);
     }},
    {"recalculation.plx", recalculation_task,
     [] {
       EXPECT_EQ(slip_surface_options.slip_surface_mode, 2);
       EXPECT_EQ(recalculation_input.circle_radius, 18.0f);
     }},
    {"design_code_5.plx", [] { design_code_task(5); },
     [] { EXPECT_EQ(partial_factor_sets.din_concrete_factor, 1.5f); }},
    {"design_code_6.plx", [] { design_code_task(6); }, [] { EXPECT_EQ(facing_design_input.design_code, 6); }},
    {"design_code_7.plx", [] { design_code_task(7); }, [] { EXPECT_EQ(facing_design_input.design_code, 7); }},
};

class FuzzSeeds : public ::testing::TestWithParam<Seed> {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

TEST_P(FuzzSeeds, AreTheTasksAsWrittenAndReadBack) {
  const Seed& seed = GetParam();
  app::load_task_defaults(1);
  seed.make();
  get_wall_section_data(1);
  const std::string bytes = task_file_bytes();
  const auto file = test_support::fixture(std::string("fuzz/corpus/") + seed.file);
  if (std::getenv("PELLISTO_UPDATE_GOLDEN") != nullptr) {
    std::filesystem::create_directories(file.parent_path());
    write_bytes(file, bytes);
  }
  EXPECT_EQ(difference(read_bytes(file), bytes), "same") << file;

  task_file_path();
  ASSERT_EQ(app::open_task_bytes(bytes, seed.file), 0);
  seed.check();
  // Read back and written again, the file is in the reader's normal form.
  project_text.project_title.clear();
  const std::string again = task_file_bytes();
  ASSERT_EQ(app::open_task_bytes(again, seed.file), 0);
  project_text.project_title.clear();
  EXPECT_EQ(difference(task_file_bytes(), again), "same");
}

INSTANTIATE_TEST_SUITE_P(Seeds, FuzzSeeds, ::testing::ValuesIn(kSeeds), [](const ::testing::TestParamInfo<Seed>& info) {
  std::string name = info.param.file;
  for (char& c : name)
    if (c == '.') c = '_';
  return name;
});

}  // namespace
