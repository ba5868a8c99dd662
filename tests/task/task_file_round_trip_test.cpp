// A task with every table at its capacity goes through the file unchanged:
// read(write(task)) is the task and write(read(file)) is the file.
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "gui/section_geometry.h"
#include "support/test_env.h"
#include "task/factor_field_map.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"
#include "task_file_test_support.h"

namespace {

using namespace task;
using namespace task_file_test;

// Builds a test value from its indices, so that a misplaced entry tends to show: value(5, 20, 8)
// is 5 + 0.2 + 2 = 7.2. Filling and checking use the same computation, so the results can be
// compared exactly.
real value(int a, int b, int c = 0) {
  return static_cast<real>(a) + 0.01f * static_cast<real>(b) + 0.25f * static_cast<real>(c);
}

// Every table full, in the form the reader leaves a task.
void make_full_task() {
  // What is not set below keeps the sample's value. What is set must already be as the reader
  // would leave it; a value it normalises would make the second file differ from the first.
  app::load_task_defaults(1);
  core::program_state.footer_line_count = 25;
  // The dash and the euro sign lie outside Latin-1, so these lines also test that such characters
  // survive.
  for (int i = 1; i <= 25; ++i) core::program_paths.footer_lines[i] = "Fußzeile " + std::to_string(i) + " – Ä€";
  project_text.project_title = "Vollständige Aufgabe";
  for (int i = 1; i <= 25; ++i) project_text.description_lines[i] = "Beschreibung " + std::to_string(i);

  InitialSurface& ini = ground_surface_lines.initial_surface;
  Polyline& fin = ground_surface_lines.final_surface;
  ini.point_count = fin.point_count = groundwater_lines.point_count = max_points;
  for (int p = 1; p <= max_points; ++p) {
    // x rises by 2 from point to point, up to 60, so no two neighbouring points coincide; the
    // reader would remove a repeated one and the count of 30 would be lost.
    ini.x[p] = fin.x[p] = groundwater_lines.x[p] = static_cast<real>(2 * p);
    ini.y[p] = value(30, p);
    ini.y_e[p] = value(31, p);
    fin.y[p] = value(29, p);
    groundwater_lines.y[p] = value(20, p);
  }

  WallSectionTable& t = wall_section_table;
  t.section_count = max_sections;
  for (int s = 1; s <= max_sections; ++s) {
    t.section_names[s] = "Abs " + std::to_string(s);
    t.wall_type[s] = s % 2 == 0 ? anchor_wall : nail_wall;
    t.nail_row_count[s] = max_rows;
    for (int n = 1; n <= section_value_count; ++n) sv(s, n) = value(s, n);
    // Has to follow the loop above, which has just filled this entry with its general test value.
    sv(s, sv_head_y) = 36.0f + static_cast<real>(s);
    for (int r = 1; r <= max_rows; ++r)
      for (int c = 1; c <= row_columns; ++c) t.nail_tables[s][r][c] = value(s, r, c);
  }
  // Deliberately not section 1: reading must bring the current section back to 1, as the end of
  // the test checks.
  t.current_section = 2;
  get_wall_section_data(2);

  SoilLayerTable& soil = soil_layer_table;
  soil.layer_count = max_layers;
  for (int k = 1; k <= max_layers; ++k) {
    soil.layer_names[k] = "Schicht " + std::to_string(k);
    for (int p = 1; p <= layer_parameter_count; ++p) soil.layer_parameters[k][p] = value(k, p);
    layer_lines.point_count[k] = max_points;
    for (int p = 1; p <= max_points; ++p) {
      layer_lines.line_x[k][p] = static_cast<real>(2 * p);
      // Each layer lies 1 below the one before, from 24 down to 5, and rises by at most 0.3 along
      // its points, so the lines do not cross.
      layer_lines.line_y[k][p] = value(25 - k, p);
    }
  }

  // Both switches must be on (1). With the area loads off, for one, the reader empties their
  // table.
  option_switches[switch_line_loads_present] = 1;
  option_switches[switch_area_loads_present] = 1;
  line_load_table.load_count = max_line_loads;
  for (int j = 1; j <= max_line_loads; ++j) {
    line_load_table.x[j] = value(j, 1);
    line_load_table.load[j] = value(j, 2);
    line_load_table.load_variable[j] = 1 + j % 2;
    line_load_table.from_stage[j] = 1 + j % 27;
  }
  area_load_table.load_count = max_area_loads;
  for (int j = 1; j <= max_area_loads; ++j) {
    area_load_table.x_start[j] = value(j, 3);
    area_load_table.x_end[j] = value(j, 4);
    area_load_table.load_start[j] = value(j, 5);
    area_load_table.load_end[j] = value(j, 6);
    area_load_table.load_variable[j] = 1 + j % 2;
    // Runs from 2 up to 27 at load 26, starts again at 1 with load 27 and ends at 24 for load 50.
    area_load_table.from_stage[j] = 1 + j % 27;
  }
  construction_stage_table.stage_count = max_stages;
  for (int j = 1; j <= max_stages; ++j) {
    construction_stage_table.stage_level[j] = value(40 - j, j);
    // The remainder keeps the rows between 0 and 20, the capacity of a section: stage 20 has 20
    // rows, stage 21 has 0 and stage 25 has 4.
    construction_stage_table.stage_nail_rows[j] = j % 21;
    construction_stage_table.stage_anchor_rows[j] = (j + 3) % 21;
  }

  SlipSurfaceOptions& opt = slip_surface_options;
  opt.safety_standard = 2;
  opt.safety_rule = 2;
  // Both items must agree, since the writer stores the entered value in both; the pairs for kink
  // position and optimisation below agree for a similar reason, as the reader may take the second
  // item.
  opt.required_safety = opt.required_safety_aux = 1.35f;
  opt.kink_point_position = 1;
  opt.kink_position_aux = 1;
  opt.optimise_lengths = 1;
  opt.optimise_aux = 1;
  opt.method_one_body = 1;
  opt.method_two_bodies = 2;
  opt.method_circles = 1;
  opt.capacity_check = 1;
  opt.capacity_lengths = 2;
  opt.minimum_earth_pressure = 1;
  for (int i = 1; i <= 4; ++i) {
    circle_search_input.grid_x[i] = value(i, 7);
    circle_search_input.grid_y[i] = value(i, 8);
  }
  circle_search_input.grid_divisions_h = 7;
  circle_search_input.grid_divisions_v = 9;
  circle_search_input.radius_step = 0.5f;
  circle_search_input.centre_step = 0.3f;
  circle_search_input.lengths_used = 2;

  // Every factor and selection of the pages a distinct value.
  int n = 0;
  // Not every page has every factor or selection; a null pointer marks a gap and is passed over
  // without using up a number. The factors run 1.01, 1.02 and so on, the selections stay within 1
  // to 3.
  for (int page = page_polygon1; page <= page_capacity; ++page)
    for (int st : {stages_state, final_state}) {
      for (int pos = pos_g; pos <= pos_g_e0; ++pos)
        if (real* f = factor_field(partial_factor_sets, page, st, pos)) *f = 1.0f + 0.01f * static_cast<real>(++n);
      for (int kind = sel_load_case; kind <= sel_class; ++kind)
        if (int32* s = selection_field(load_case_selections, page, st, kind)) *s = 1 + (n + kind) % 3;
    }
  BearingPartialFactors& b = partial_factor_sets.bearing_partial_factors;
  // Must come after the loop. The reader derives the action factor from G and sets the resistance
  // factor to 1, so other values would not come back.
  b.bearing_action_factor = b.bearing_gamma_g;
  b.bearing_resistance_factor = 1.0f;

  FacingDesignInput& d = facing_design_input;
  d.facing_design_on = 1;
  // For this code the DIN choices below are within their ranges and are kept, including the 0 for
  // the minimum size and the 2 for the neutral axis limit.
  d.design_code = 5;
  d.punching_check = 1;
  d.lightweight_concrete = 1;
  d.din_symmetric = 1;
  d.din_minimum_mode = 1;
  d.din_minimum_size = 0;
  d.din_neutral_axis_limit = 2;
  d.din_minimum_value = 0.2f;
  d.bar_diameter = 12.0f;
  d.lightweight_density = 1.8f;
  d.working_concrete_grade = 4;
  d.working_steel_grade = 1;
  d.legacy_cover_earth = 0.04f;
  d.legacy_cover_air = 0.03f;
  d.design_reserved = 7;
  // Each column has its own band of hundredths, such as 0.01 to 0.05 for the earth cover and 0.51
  // to 0.55 for the anchor plate width, so swapped columns are noticed. Shape 2 matters, because
  // round plates lose their width on reading.
  for (int s = 1; s <= max_sections; ++s) {
    d.concrete_grade[s] = s;
    d.steel_grade[s] = 1;
    d.cover_earth[s] = value(0, s);
    d.cover_air[s] = value(0, s + 10);
    d.min_row_spacing[s] = value(1, s);
    d.nail_plate_shape[s] = d.anchor_plate_shape[s] = 2;
    d.nail_plate_size[s] = value(0, 20 + s);
    d.nail_plate_width[s] = value(0, 30 + s);
    d.anchor_plate_size[s] = value(0, 40 + s);
    d.anchor_plate_width[s] = value(0, 50 + s);
  }
  // Alternates 2 and 1; the lines below then set single flags and must follow the loop. Flag 22
  // can stay on only because the facing design is on.
  for (int i = 1; i <= report_flag_count; ++i) report_section_flags[i] = 1 + i % 2;
  report_section_flags[5] = 1;
  report_section_flags[6] = 2;
  report_section_flags[17] = 3;
  report_section_flags[22] = 1;
  report_section_flags.report_flag_0 = 4;
  for (int k = 1; k <= 9; ++k) {
    report_graphic_options.large_graphic[k] = 1 + k % 2;
    report_graphic_options.graphic_scale[k] = 100 * k;
  }
  // Method 5 keeps the phi and c factors filled in above; outside 4 and 5 the reader would replace
  // them with 1.
  option_switches[switch_bearing_method] = 5;
  for (int i : {20, 24, 25}) option_switches[i] = 1;

  // The reader lays out section 1 afresh (head points of its rows from the
  // geometry): in the normal form they already agree with it.
  t.current_section = 1;
  // The geometry is computed on the working copy, so section 1 is loaded for it and section 2 is
  // put back afterwards.
  get_wall_section_data(1);
  gui::compute_section_geometry(-1);
  t.current_section = 2;
  get_wall_section_data(2);
}

class TaskFileRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

TEST_F(TaskFileRoundTrip, FullTaskGoesThroughTheFileUnchanged) {
  make_full_task();
  task_file_path("voll.plx");
  const std::string first = task_file_bytes();

  ASSERT_EQ(app::open_task_bytes(first, "voll.plx"), 0);
  // Captured before the next write, because writing and reading both change which section is the
  // working copy.
  const TaskData task = capture_task_data();
  const std::string second = task_file_bytes();
  EXPECT_EQ(difference(second, first), "same") << "write(read(file)) is the file";

  ASSERT_EQ(app::open_task_bytes(second, "voll.plx"), 0);
  // This compares the results of the first and second reading. The checks that follow compare with
  // the values originally filled in, at the last entry of most tables, where a loop ending too
  // early would show.
  EXPECT_TRUE(capture_task_data() == task) << "read(write(task)) is the task";
  EXPECT_EQ(difference(task_file_bytes(), second), "same");

  // The capacities came through.
  EXPECT_EQ(wall_section_table.section_count, 5);
  EXPECT_EQ(wall_section_table.nail_row_count[5], 20);
  EXPECT_EQ(wall_section_table.nail_tables[5][20][8], value(5, 20, 8));
  // Section 4 is an anchor wall and section 5 a nail wall, so a row of each kind is checked.
  EXPECT_EQ(wall_section_table.nail_tables[4][20][12], value(4, 20, 12));
  EXPECT_EQ(wall_section_table.section_names[5], "Abs 5");
  EXPECT_EQ(sv(3, sv_anchor_yield), value(3, 25));
  EXPECT_EQ(soil_layer_table.layer_count, 20);
  EXPECT_EQ(layer_lines.point_count[20], 30);
  EXPECT_EQ(layer_lines.line_y[20][30], value(5, 30));
  EXPECT_EQ(soil_layer_table.layer_parameters[20][6], value(20, 6));
  EXPECT_EQ(line_load_table.load_count, 20);
  EXPECT_EQ(line_load_table.from_stage[20], 1 + 20 % 27);
  EXPECT_EQ(area_load_table.load_count, 50);
  EXPECT_EQ(area_load_table.load_end[50], value(50, 6));
  EXPECT_EQ(construction_stage_table.stage_count, 25);
  EXPECT_EQ(construction_stage_table.stage_level[25], value(15, 25));
  EXPECT_EQ(core::program_state.footer_line_count, 25);
  EXPECT_EQ(core::program_paths.footer_lines[25], "Fußzeile 25 – Ä€");
  EXPECT_EQ(facing_design_input.anchor_plate_width[5], value(0, 55));
  EXPECT_EQ(ground_surface_lines.initial_surface.y_e[30], value(31, 30));
  EXPECT_EQ(slip_surface_options.required_safety, 1.35f);
  // The working copy is section 1 after reading, section 1 of the table after writing.
  EXPECT_EQ(wall_section_table.current_section, 1);
  // Last row and column of section 1: 1 + 0.2 + 3 = 4.2. Section 2, the working copy before the
  // write, would give 5.2.
  EXPECT_EQ(current_wall_section.nail_row_table[20][12], value(1, 20, 12));
}

}  // namespace
