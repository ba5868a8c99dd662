// The facing's earth pressure with its own settings and the task put back afterwards,
// the forces of the facing supports appended to the wall forces, and the start values
// of the earth-pressure settings.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/calc.h"
#include "calc/earth/earth_pressure.h"
#include "calc/facing/facing_results_data.h"
#include "calc/slip/slip_results_data.h"
#include "core/program_state.h"
#include "support/earth_pressure_fixture.h"
#include "task/task_data.h"

namespace {

// The dry layer of the earth-pressure tests with cohesion and wall friction, which the
// facing leaves out, and the wall as the current section with its rows 1.5 m apart.
class FacingEarthPressure : public test_support::EarthPressureTest {
 protected:
  // The base setup runs first, because its ground and run state are what the lines below override.
  // Settings that the facing run is expected to change get recognisable values here, so the tests
  // can tell a restored task from one left altered.
  void SetUp() override {
    EarthPressureTest::SetUp();
    task::wall_section_table.current_section = 1;
    test_support::set_layer_values(1, 20, 10, 5, 30, 20);
    task::CurrentWallSection& cs = task::current_wall_section;
    cs.head_x = 10;
    cs.head_y = 6;
    cs.foot_x = 10;
    cs.foot_y = 0;
    cs.wall_thickness = 0.3f;
    cs.horizontal_spacing = 1.5f;
    task::option_switches[task::switch_coefficient_mode] = 4;
    task::slip_surface_options.safety_standard = 1;
    task::slip_surface_options.variable_loads = 2;
    task::earth_pressure_options.redistribution = 1;
    task::earth_pressure_options.active_pressure_reduction = 0.85f;
    calc::reset_calculation_working_values();
    // Set after the reset, which would bring it back to 0. Being neither 0 nor 100, the 7 shows
    // later that the user's value was put back and not merely a start value.
    calc::pressure_figure.cohesion_wedge_percent = 7.0f;
  }
};

// SetUp has already changed one of these settings, so the reset is called again and has to undo
// that 7 as well.
TEST_F(FacingEarthPressure, StartValuesOfTheEarthPressureSettings) {
  calc::reset_calculation_working_values();
  const calc::PressureFigure& f = calc::pressure_figure;
  EXPECT_EQ(f.wall_step_length, 0.2f);
  EXPECT_EQ(f.slip_angle_factor, 1.0f);
  EXPECT_EQ(f.wedge_percent, 100.0f);
  EXPECT_EQ(f.cohesion_wedge_percent, 0.0f);
  EXPECT_EQ(f.minimum_pressure_active, 1);
  EXPECT_EQ(f.figure_start_values[1], 0.5f);
  EXPECT_EQ(f.figure_start_values[2], 1.0f);
  EXPECT_EQ(calc::nail_load_arrays.nail_force_count, 0);
  // An entry far into the array is read too, so a reset that filled only the first entries would
  // fail here.
  EXPECT_EQ(calc::nail_load_arrays.nail_force_kind[100], 2);
  EXPECT_EQ(calc::nail_load_arrays.nail_force_variable[1], 2);
}

TEST_F(FacingEarthPressure, FacingRunsWithoutCohesionAndWallFrictionAndPutsTheTaskBack) {
  core::program_state.run_status = 0;
  calc::compute_facing_earth_pressure(0, 0.0f);
  // A status above 0 means the run failed. The test stops here then, since the case records would
  // hold no usable result.
  ASSERT_LE(core::program_state.run_status, 0);
  // K gamma H^2 / 2 = 120 kN/m with the reduction 0.85, spread uniformly over the facing.
  for (int c = 1; c <= 2; ++c) {
    SCOPED_TRACE(c);
    const calc::EarthPressureCaseRecord& r = calc::earth_pressure_cases[c];
    EXPECT_NEAR(r.case_resultant_h, 102.0f, 1.02f);
    EXPECT_NEAR(r.case_resultant_v, 0.0f, 1e-3f);
    // A triangular pressure would give the step near the wall's middle a much smaller force than
    // one near its foot; equal forces show the redistribution took effect.
    EXPECT_NEAR(r.step_force[r.step_count / 2], r.step_force[r.step_count - 1], 1e-3f);
  }
  // The 5 and 20 are the cohesion and wall friction from SetUp, which must survive a run that
  // calculates without them.
  EXPECT_EQ(task::soil_layer_table.layer_parameters[1][3], 5.0f);
  EXPECT_EQ(task::soil_layer_table.layer_parameters[1][5], 20.0f);
  EXPECT_EQ(task::option_switches[task::switch_pressure_redistribution], 2);
  EXPECT_EQ(task::option_switches[task::switch_coefficient_mode], 4);
  EXPECT_EQ(task::slip_surface_options.variable_loads, 2);
  EXPECT_EQ(calc::pressure_figure.cohesion_wedge_percent, 7.0f);
  EXPECT_EQ(calc::pressure_figure.wedge_percent, 100.0f);
  EXPECT_EQ(calc::pressure_figure.figure_count, 2);
}

// The surcharge covers the ground from 0 to 30 and is marked variable, so the two cases must
// differ by exactly its share.
TEST_F(FacingEarthPressure, VariableSurchargeAddsItsShareToCaseTwoOnly) {
  task::option_switches[task::switch_area_loads_present] = 1;
  task::AreaLoadTable& a = task::area_load_table;
  a.load_count = 1;
  a.x_start[1] = 0.0f;
  a.x_end[1] = 30.0f;
  a.load_start[1] = 10.0f;
  a.load_end[1] = 10.0f;
  a.load_variable[1] = 1;
  task::slip_surface_options.variable_loads = 1;
  core::program_state.run_status = 0;
  calc::compute_facing_earth_pressure(0, 0.0f);
  ASSERT_LE(core::program_state.run_status, 0);
  // Case 1: the soil weight only (0.85 x 120); case 2 adds K q H = 20 kN/m.
  EXPECT_NEAR(calc::earth_pressure_cases[1].case_resultant_h, 102.0f, 1.02f);
  // With K = 1/3 the surcharge gives 10 x 6 / 3 = 20 kN/m on top of 102. The 0.85 does not apply
  // to it: a reduced share of 17 would give 119, outside the tolerance.
  EXPECT_NEAR(calc::earth_pressure_cases[2].case_resultant_h, 122.0f, 1.22f);
  EXPECT_EQ(task::slip_surface_options.variable_loads, 1);
}

// Reactions are indexed by support, then by case. Support 1 carries 30 in case 1 and 40 in case 2,
// and both must arrive at row 2.
TEST_F(FacingEarthPressure, SupportReactionsBecomeWallForcesThroughTheRowsThatHaveSupports) {
  task::CurrentWallSection& cs = task::current_wall_section;
  cs.current_row_count = 2;
  for (int r = 1; r <= 2; ++r) {
    cs.nail_row_table[r][task::col_body_length] = 0.0f;
    cs.nail_row_table[r][task::col_inclination] = 10.0f;
    cs.nail_row_table[r][task::col_head_x] = 10.0f;
    cs.nail_row_table[r][task::col_head_y] = r == 1 ? 5.0f : 3.0f;
    task::all_nail_rows.position[1][r] = r;
  }
  task::all_nail_rows.entry_count = 2;
  task::slip_surface_options.method_one_body = 1;
  task::slip_surface_options.method_two_bodies = 2;
  calc::governing_row_lengths.lengths[1][0][2] = 8.0f;
  // Row 1 is cut at the slip envelope: row 2 rests on the first support.
  calc::row_forces_current.values[1] = 1.0f;
  calc::SupportReactions reactions{};
  reactions.reactions[1][1] = 30.0f;
  reactions.reactions[1][2] = 40.0f;
  // A decoy for the second support: if row 2 took the support with its own number, the horizontal
  // force would be 99 / 1.5 = 66 in size.
  reactions.reactions[2][2] = 99.0f;
  int cases = 2;
  core::program_state.run_status = 0;
  calc::facing_internal_forces(0, 1, reactions, cases);
  ASSERT_LE(core::program_state.run_status, 0);
  const calc::NailLoadArrays& nl = calc::nail_load_arrays;
  EXPECT_EQ(nl.nail_force_count, 0);  // put back; the appended entry stays in place
  EXPECT_EQ(nl.nail_force_nail_count, 1);
  EXPECT_EQ(nl.nail_force_anchor_count, 0);
  EXPECT_EQ(nl.nail_force_y[1], 3.0f);
  // Reaction 40 over the spacing of 1.5 m gives 26.667 per metre, entered as negative; the
  // vertical part is that times tan 10 degrees, about 4.702.
  EXPECT_NEAR(nl.nail_force_hv[1][1], -26.6667f, 1e-3f);
  EXPECT_NEAR(nl.nail_force_hv[2][1], 4.7019f, 1e-3f);
  EXPECT_EQ(nl.nail_force_kind[1], 2);
  EXPECT_EQ(nl.nail_force_variable[1], 2);
  // The governing length of 8 less 0.15 cos 10 degrees, where 0.15 is half the wall thickness: 8 -
  // 0.1477 = 7.8523.
  EXPECT_NEAR(nl.nail_force_length[1], 7.8523f, 1e-3f);
  // Forces along the inclined row, per support and not per metre: 40 / cos 10 degrees = 40.617 for
  // case 2, and 30 / cos 10 degrees = 30.463 for the permanent case 1.
  EXPECT_NEAR(calc::row_force_maxima.blocks[calc::rf_facing_force][0][2], 40.6171f, 1e-3f);
  EXPECT_NEAR(calc::row_force_maxima.blocks[calc::rf_facing_permanent][0][2], 30.4628f, 1e-3f);
  EXPECT_EQ(calc::row_force_maxima.blocks[calc::rf_facing_force][0][1], 0.0f);
  EXPECT_EQ(task::option_switches[task::switch_nail_forces_present], 2);
  EXPECT_EQ(calc::earth_pressure_cases[2].thrust_line_output, 1);
}

// All reactions are zero and the wall has no weight. The missing thrust line is reported by a
// message and an output flag of 2, while the run status stays free of error.
TEST_F(FacingEarthPressure, WeightlessWallWithLevelRowsHasNoThrustLine) {
  task::current_wall_section.wall_unit_weight = 0.0f;
  calc::SupportReactions reactions{};
  int cases = 1;
  core::program_state.run_status = 0;
  calc::facing_internal_forces(0, 1, reactions, cases);
  EXPECT_LE(core::program_state.run_status, 0);
  EXPECT_EQ(calc::earth_pressure_cases[2].thrust_line_output, 2);
  bool reported = false;
  const auto& list = core::program_state.run_message_list;
  // Messages are counted from 1, and the sign of the number is ignored in the comparison.
  for (int i = 1; i <= list.message_count; ++i) reported |= std::abs(list.message_numbers[i]) == 7003;
  EXPECT_TRUE(reported);
}

}  // namespace
