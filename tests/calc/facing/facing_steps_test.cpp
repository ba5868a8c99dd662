// The facing steps of a wall section: the beam on the rows' springs under the redistributed
// earth pressure, the design points it hands to the design, the nail-force envelope and the
// punching step with rows of two sections at equal head levels.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/calc.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/facing/facing_design.h"
#include "calc/facing/facing_design_data.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/slip/slip_results_data.h"
#include "core/program_state.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

// A vertical facing from level 30 to 36 (6 m) with rows at 35 and 31, EC 2 (A), C25/30, B500.
void vertical_facing(int32 s, real spring) {
  task::CurrentWallSection& cs = task::current_wall_section;
  cs.foot_x = cs.head_x = 10;
  cs.foot_y = 30;
  cs.head_y = 36;
  cs.wall_thickness = 0.2f;
  cs.horizontal_spacing = 1;
  cs.current_row_count = 2;
  const real levels[] = {35, 31};
  task::AllNailRows& all = task::all_nail_rows;
  for (int32 r = 1; r <= 2; ++r) {
    task::RowValues& row = cs.nail_row_table[r];
    row[task::col_length] = 6;
    row[task::col_spring] = spring;
    row[task::col_head_x] = 10;
    row[task::col_head_y] = levels[r - 1];
    const int32 n = ++all.entry_count;
    all.rows[n] = row;
    all.position[s][r] = n;
    task::wall_section_table.nail_tables[s][r] = row;
  }
  task::wall_section_table.nail_row_count[s] = 2;
  task::wall_section_table.current_section = s;
  task::FacingDesignInput& fd = task::facing_design_input;
  fd.facing_design_on = 1;
  fd.design_code = 6;
  fd.concrete_grade[s] = 4;
  fd.steel_grade[s] = 1;
  fd.cover_air[s] = fd.cover_earth[s] = 0.05f;
  fd.result_extent = 1;
  fd.reinforcement_layout = 1;
  task::earth_pressure_options.redistribution = 1;
  // 120 kN/m of permanent earth pressure, horizontal.
  calc::earth_pressure_cases[1].case_resultant_h = 120;
  calc::earth_pressure_cases[2].case_resultant_h = 120;
}

TEST(FacingBeamStep, RigidRowsCarryTheUniformEarthPressure) {
  test_support::fresh_state();
  vertical_facing(1, 0);
  calc::SupportReactions reactions{};
  int32 k = 0;
  calc::analyse_facing_beam(77, 1, reactions, k);
  ASSERT_LE(core::program_state.run_status, 0);
  EXPECT_EQ(k, 1);
  // 20 kN/m over 6 m on rows 1 m from either end: 60 kN each.
  EXPECT_NEAR(reactions.reactions[1][1], 60.0f, 0.1f);
  EXPECT_NEAR(reactions.reactions[2][1], 60.0f, 0.1f);
  const calc::FacingForceResults& fr = calc::facing_force_results;
  ASSERT_GT(fr.facing_node_count[1], 10);
  EXPECT_FLOAT_EQ(fr.facing_node_level[1][1], 36.0f);
  EXPECT_EQ(fr.facing_load_case_count[1], 1);
  float largest = 0;
  for (int32 n = 1; n <= fr.facing_node_count[1]; ++n) largest = std::max(largest, fr.facing_moment[1][1][n]);
  EXPECT_NEAR(largest, 30.0f, 0.2f);

  // The design points: both heads, then the largest moment, then the end of the list.
  const calc::DesignPointTables::Table& table = calc::design_point_tables.tables[calc::family_ec2];
  const int32 place = 2 * 1 + 1 - 2;
  EXPECT_EQ(table[1][place].nail_row, 1);
  EXPECT_NEAR(table[1][place].depth, 35.0f, 0.01f);
  EXPECT_EQ(table[2][place].nail_row, 2);
  EXPECT_EQ(table[3][place].nail_row, 0);
  EXPECT_NEAR(table[3][place].depth, 33.0f, 0.01f);
  EXPECT_TRUE(table[4][place] == calc::DesignPointRecord{});
  // M_d = -gamma_G M1 at the head of row 1 (M1 = -10 kNm): positive, steel at the earth side.
  const real gamma_g = calc::active_partial_factors.gamma_g_loads;
  EXPECT_NEAR(table[1][place].moment, gamma_g * 10.0f, 0.1f);
  EXPECT_GT(table[1][place].results[2], 0.0f);
  EXPECT_FLOAT_EQ(table[1][place].results[1], 0.0f);
  // Between the rows the moment of the other sign puts the steel at the air side.
  EXPECT_LT(table[3][place].moment, 0.0f);
  EXPECT_GT(table[3][place].results[1], 0.0f);
}

TEST(FacingBeamStep, NoRowLeftReportsAndEnds) {
  test_support::fresh_state();
  vertical_facing(1, 0);
  task::current_wall_section.current_row_count = 0;
  calc::SupportReactions reactions{};
  int32 k = 0;
  calc::analyse_facing_beam(77, 1, reactions, k);
  EXPECT_EQ(core::program_state.run_status, 1);
}

TEST(NailForceEnvelope, SharesBodiesAndKeepsTheFacingForceAsStored) {
  test_support::fresh_state();
  task::all_nail_rows.entry_count = 2;
  task::construction_stage_table.stage_count = 1;
  task::slip_surface_options.method_one_body = 1;
  task::slip_surface_options.method_two_bodies = 2;
  task::slip_surface_options.safety_standard = 1;
  task::recalculation_input.sliding_bodies = 1;
  calc::polygonal_stage_results.values[1][0][calc::sq_total_force] = 90;
  calc::polygonal_stage_results.values[1][0][calc::sq_total_permanent] = 60;
  calc::polygonal_row_results.row_force[1][0][1] = 1;
  calc::polygonal_row_results.row_force[1][0][2] = 2;
  // Stage 1 was not searched: no weights, no total.
  calc::collect_nail_row_forces(1);
  auto& blocks = calc::row_force_maxima.blocks;
  EXPECT_FLOAT_EQ(blocks[calc::rf_polygonal_force][0][1], 30.0f);
  EXPECT_FLOAT_EQ(blocks[calc::rf_polygonal_force][0][2], 60.0f);
  EXPECT_FLOAT_EQ(blocks[calc::rf_polygonal_permanent][0][2], 40.0f);
  EXPECT_FLOAT_EQ(blocks[calc::rf_polygonal_force][1][2], 0.0f);

  task::all_nail_rows.rows[2][task::col_inclination] = 30;
  blocks[calc::rf_facing_force][0][2] = 80;
  blocks[calc::rf_facing_permanent][0][2] = 70;
  calc::collect_nail_row_forces(0);
  const calc::NailForceEnvelope& e = calc::nail_force_envelope;
  EXPECT_FLOAT_EQ(e.largest_row_force[1], 30.0f);
  EXPECT_EQ(e.largest_force_source[1], 1);
  EXPECT_FLOAT_EQ(e.largest_row_force[2], 80.0f);  // not divided by cos 30 degrees again
  EXPECT_EQ(e.largest_force_source[2], 5);
  EXPECT_FALSE(std::isnan(e.second_row_force[1]));

  task::facing_design_input.facing_design_on = 2;
  core::program_state.messages_enabled = 1;
  calc::collect_nail_row_forces(-1);
  EXPECT_FLOAT_EQ(calc::active_partial_factors.gamma_g_loads, 1.35f);
  EXPECT_EQ(core::program_state.run_status, -1);  // 7140
  EXPECT_FLOAT_EQ(e.design_row_force[2], 80.0f);
}

TEST(PunchingStep, RowsOfTwoSectionsAtEqualLevelsTakeTheirOwnForces) {
  test_support::fresh_state();
  vertical_facing(1, 0);
  vertical_facing(2, 0);
  task::facing_design_input.punching_check = 1;
  task::slip_surface_options.safety_standard = 2;
  calc::NailForceEnvelope& e = calc::nail_force_envelope;
  for (int32 n = 1; n <= 4; ++n) {
    e.second_row_force[n] = e.second_row_force_permanent[n] = 10.0f * n;
  }
  task::facing_design_input.nail_plate_shape[2] = 1;
  task::facing_design_input.nail_plate_size[2] = 20;
  calc::check_punching_at_nail_heads(2, 1);
  const real gamma_g = calc::active_partial_factors.gamma_g_loads;
  EXPECT_NEAR(calc::punching_results.values[2][1][1], gamma_g * 30.0f, 1e-3f);
  EXPECT_NEAR(calc::punching_results.values[2][2][1], gamma_g * 40.0f, 1e-3f);
  // One row: twice the distances to the ends of the facing.
  EXPECT_GT(calc::punching_results.values[2][1][7], 0.0f);
}

}  // namespace

namespace {

// A facing whose rows all cross the slip line steeply has no support: the run ends with a
// message that names the section, after one that names each row.
TEST(FacingBeamStep, AllRowsCutNamesTheSectionAndTheRows) {
  test_support::fresh_state();
  core::program_state.messages_enabled = 1;
  core::program_state.calculation_running = 1;
  task::wall_section_table.section_count = 2;
  vertical_facing(2, 0);
  calc::EarthPressureWork& w = calc::earth_pressure_work;
  w.slip_envelope_count = 2;
  w.slip_envelope_x[1] = 12;
  w.slip_envelope_y[1] = 28;
  w.slip_envelope_x[2] = 12.01f;
  w.slip_envelope_y[2] = 40;
  for (const int32 n : {1, 2}) task::all_nail_rows.rows[n][task::col_inclination] = 10;
  calc::SupportReactions reactions{};
  int32 k = 0;
  calc::analyse_facing_beam(77, 2, reactions, k);
  EXPECT_EQ(core::program_state.run_status, 1);
  const core::RunMessageList& list = core::program_state.run_message_list;
  std::vector<std::pair<int32, int32>> messages;
  for (int32 i = 1; i <= list.message_count; ++i)
    messages.emplace_back(list.message_numbers[i], list.message_int_values[i]);
  EXPECT_EQ(messages, (std::vector<std::pair<int32, int32>>{{-7135, 1}, {-7135, 2}, {7136, 2}}));
}

TEST(FacingBeamStep, ARowCrossingTheSlipLineSteeplyIsCut) {
  test_support::fresh_state();
  vertical_facing(1, 0);
  task::all_nail_rows.rows[1][task::col_inclination] = 10;
  calc::EarthPressureWork& w = calc::earth_pressure_work;
  w.slip_envelope_count = 2;
  w.slip_envelope_x[1] = 12;
  w.slip_envelope_y[1] = 28;
  w.slip_envelope_x[2] = 12.01f;
  w.slip_envelope_y[2] = 40;
  calc::nail_geometry_along_facing();
  EXPECT_FLOAT_EQ(calc::row_forces_current.values[1], 1.0f);
  EXPECT_FLOAT_EQ(calc::row_forces_current.values[2], 0.0f);
}

}  // namespace
