// The row and geometry routines shared by the polygonal searches, and the equilibrium of
// the two-body mechanism.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/app.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/polygon_search_pass.h"
#include "calc/slip/polygonal_slip.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using namespace task;

class PolygonRoutines : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    app::load_task_defaults(1);
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    core::program_state.messages_enabled = 1;
    core::program_state.calculation_running = 1;
  }
  // Entries with the given anchor body lengths, all in section 1.
  static void rows_with_body_lengths(std::initializer_list<real> lengths) {
    AllNailRows& all = all_nail_rows;
    all.entry_count = 0;
    for (real la : lengths) {
      ++all.entry_count;
      all.rows[all.entry_count] = {};
      all.rows[all.entry_count][col_body_length] = la;
      all.entry_section[all.entry_count] = 1;
    }
  }
};

TEST_F(PolygonRoutines, ARowExistsInAStageWhenTheStageInstallsItsKindUpToIt) {
  rows_with_body_lengths({0.0f, 0.0f, 3.0f, 0.0f, 3.0f, -1.0f});
  construction_stage_table.stage_nail_rows[1] = 2;
  construction_stage_table.stage_anchor_rows[1] = 1;
  const int32 expected[] = {1, 1, 1, 0, 0, 0};
  for (int32 r = 1; r <= 6; ++r) {
    int32 active = -1;
    calc::nail_row_active_in_stage(r, 1, active);
    EXPECT_EQ(active, expected[r - 1]) << r;
  }
  // The final state: the rows of the sections up to the current one.
  wall_section_table.section_count = 2;
  wall_section_table.nail_row_count[1] = 4;
  wall_section_table.nail_row_count[2] = 2;
  wall_section_table.current_section = 1;
  EXPECT_TRUE(calc::row_active_in_stage(4, 0));
  EXPECT_FALSE(calc::row_active_in_stage(5, 0));
  wall_section_table.current_section = 2;
  EXPECT_TRUE(calc::row_active_in_stage(6, 0));
}

TEST_F(PolygonRoutines, TheExitOfAVerticalPlaneIsAboveTheKinkAndAMissingOneIsReported) {
  // The sample's ground rises from (33, 36) to (60, 40): at x = 46.5 it lies at 38.
  current_wall_section.body_back_inclination = 0.0f;
  for (int32 mode : {1, 2}) {
    real x_e = 0.0f, y_e = 0.0f;
    EXPECT_TRUE(calc::slip_line_ground_exit(1, mode, 46.5f, 31.0f, x_e, y_e));
    EXPECT_FLOAT_EQ(x_e, 46.5f);
    EXPECT_NEAR(y_e, 38.0f, 1e-4);
  }
  EXPECT_EQ(report_section_flags[19], 1);
  real x_e = 1.0f, y_e = 2.0f;
  EXPECT_FALSE(calc::slip_line_ground_exit(1, 1, 70.0f, 31.0f, x_e, y_e));
  EXPECT_EQ(y_e, 2.0f);
  EXPECT_EQ(report_section_flags[19], 2);
  EXPECT_EQ(report_section_flags[33], 2);
  EXPECT_EQ(core::program_state.run_message_list.message_numbers[1], -calc::message_no_ground_exit);
}

TEST_F(PolygonRoutines, AKinkPointThatNoRowCrossesLeavesNoRowToEvaluate) {
  get_wall_section_data(1);
  // Just behind the sample's wall foot (32, 30): the line reaches no row before the kink.
  recalculation_input.kink_x = 32.2f;
  recalculation_input.kink_y = 30.5f;
  int32 found = -1;
  real x_b = 7.0f, y_b = 8.0f, alpha = 0.5f;
  calc::find_first_cut_nail_row(1, found, x_b, y_b, alpha);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(x_b, 7.0f);
  EXPECT_EQ(alpha, 0.5f);
}

// The kink points raised towards the row above: their number follows the spacing of the row
// heads as written, whatever rounding the levels of the task carry where it lies.
TEST(PolygonKinkPoints, TheNumberOfRaisedPointsDoesNotDependOnWhereTheRowsLie) {
  const struct {
    real spacing;
    int32 points;
  } cases[] = {{0.25f, 2}, {0.3f, 2}, {0.45f, 2}, {0.5f, 3}, {0.6f, 3}, {0.7f, 4}, {0.9f, 5}, {1.1f, 5}, {3.0f, 5}};
  const real levels[] = {0.0f, 6.15f, 18.4f, 30.5194f, 42.7244f, 57.35f, 99.95f};
  for (const auto& c : cases) {
    for (real lower : levels) {
      for (real shift : {0.0f, 12.25f, 5.75f}) {
        const real below = lower + shift;
        const real above = below + c.spacing;
        EXPECT_EQ(calc::kink_point_count(above - below), c.points)
            << "rows " << c.spacing << " m apart, the lower at " << below;
      }
    }
  }
}

// A nail row anchored 4 cm behind a slip line: its anchorage is the reach less the distance
// of the cut from the head, the same wherever the task lies. As the end less the cut in
// coordinates of the task it took the rounding of both, 4 micrometres (1e-4 of it) where
// they lay beyond x = 64, and a factor of safety of 0.0022 on that row moved as much.
TEST_F(PolygonRoutines, TheAnchorageBehindASlipLineDoesNotMoveWithTheTask) {
  struct Offset {
    real dx, dy;
  };
  const Offset offsets[] = {{0, 0}, {7.5f, 0}, {0, 12.25f}, {30.0f, 25.5f}, {-20.0f, -6.5f}, {3.25f, 5.75f}};
  real first = 0.0f;
  for (const Offset& o : offsets) {
    SCOPED_TRACE(std::to_string(o.dx) + ", " + std::to_string(o.dy));
    rows_with_body_lengths({0.0f});
    RowValues& row = all_nail_rows.rows[1];
    row[col_head_x] = 38.0f + o.dx;
    row[col_head_y] = 44.5f + o.dy;
    row[col_length] = 4.39f;
    row[col_inclination] = 16.0f;
    row[col_nail_force] = 36.0f;
    wall_section_table.current_section = 1;
    wall_section_table.nail_row_count[1] = 1;
    current_wall_section.head_x = current_wall_section.foot_x = 38.0f + o.dx;
    current_wall_section.head_y = 45.0f + o.dy;
    current_wall_section.foot_y = 30.0f + o.dy;
    // The line from (40.75, 42.25) to (58.125, 55) cuts the row 4 cm before its end.
    calc::PolygonTrialRows rows{};
    calc::nail_forces_along_slip_line(0, 40.75f + o.dx, 42.25f + o.dy, 58.125f + o.dx, 55.0f + o.dy, 2, 0.63f, rows);
    EXPECT_NEAR(rows.anchorage[1], 0.04f, 0.005f);
    if (o.dx == 0 && o.dy == 0) first = rows.anchorage[1];
    EXPECT_NEAR(rows.anchorage[1], first, 2e-7f);
    EXPECT_FLOAT_EQ(rows.force[1], 36.0f * rows.anchorage[1]);
  }
}

// The kink points raised towards the row above lie on their levels, the point on the row's
// axis raised by steps of a fifth of the spacing, each within half a float step: added up
// step by step in the task's coordinates, the fifth drifted by two float steps some 44 m
// up, and the two-body factor of safety of a kink 0.54 m above the foot by 6e-5.
TEST_F(PolygonRoutines, RaisedKinkPointsLieOnTheirLevelsWhereverTheTaskLies) {
  struct Offset {
    real dx, dy;
  };
  const Offset offsets[] = {{0, 0}, {7.5f, 0}, {0, 12.25f}, {3.25f, 5.75f}, {30.0f, 25.5f}};
  for (const Offset& o : offsets) {
    SCOPED_TRACE(std::to_string(o.dx) + ", " + std::to_string(o.dy));
    rows_with_body_lengths({0.0f, 0.0f});
    for (int32 r = 1; r <= 2; ++r) {
      RowValues& row = all_nail_rows.rows[r];
      row[col_head_x] = 32.5243f + o.dx;
      row[col_head_y] = (r == 1 ? 33.0275f : 31.9275f) + o.dy;
      row[col_length] = 6.0f;
      row[col_inclination] = 20.0f;
    }
    wall_section_table.current_section = 1;
    slip_surface_options.slip_surface_mode = 1;
    slip_surface_options.kink_point_position = 1;
    current_wall_section.head_x = current_wall_section.foot_x = 32.5243f + o.dx;
    current_wall_section.head_y = 34.0f + o.dy;
    current_wall_section.foot_y = 30.99f + o.dy;
    current_wall_section.body_back_inclination = 0.0f;
    calc::polygon_search_state = {};
    calc::SearchPass pass{};
    pass.x_a = current_wall_section.foot_x;
    pass.y_a = current_wall_section.foot_y;
    pass.two_bodies = true;

    const RowValues& row = all_nail_rows.rows[2];
    const double raise = (static_cast<double>(all_nail_rows.rows[1][col_head_y]) - row[col_head_y]) / 5.0;
    const double tan_theta = std::tan(static_cast<double>(calc::row_direction(2)));
    int32 count = 0;
    calc::walk_kink_points(pass, 2, [&](real x_b, real y_b, real, int32) {
      const int32 j = count++ % 5;
      const double level = row[col_head_y] - tan_theta * (static_cast<double>(x_b) - row[col_head_x]) + j * raise;
      const double half_step = 0.5 * (std::nextafter(y_b, 1e9f) - y_b);
      if (j > 0) {
        EXPECT_LE(std::abs(y_b - level), half_step + 1e-7) << "point " << j + 1 << " at x " << x_b;
      }
      return calc::KinkStep::go_on;
    });
    EXPECT_EQ(count, 20);  // four positions above the foot, five points each
  }
}

// The kink positions along a row lie a tenth of its length apart from the wall head, each
// within half a float step, and a position that meets the row's end is the end: added up step
// by step in the task's coordinates they drifted, and a horizontal row got its end once or
// twice as the task lay.
TEST_F(PolygonRoutines, KinkPositionsAlongARowLieAtTheirStepsWhereverTheTaskLies) {
  struct Case {
    real inclination;
    int32 positions;  // the steps before the end, and the end
  };
  const real offsets[][2] = {{0, 0}, {7.5f, 0}, {0, 12.25f}, {3.25f, 5.75f}, {30.0f, 25.5f}, {117.3f, 61.7f}};
  for (const Case& c : {Case{20.0f, 10}, Case{0.0f, 10}}) {
    for (const auto& o : offsets) {
      SCOPED_TRACE(std::to_string(c.inclination) + " degrees at " + std::to_string(o[0]) + ", " + std::to_string(o[1]));
      rows_with_body_lengths({0.0f});
      RowValues& row = all_nail_rows.rows[1];
      row[col_head_x] = 32.5243f + o[0];
      row[col_head_y] = 33.0275f + o[1];
      row[col_length] = 6.3f;
      row[col_inclination] = c.inclination;
      wall_section_table.current_section = 1;
      slip_surface_options.slip_surface_mode = 1;
      slip_surface_options.kink_point_position = 1;
      current_wall_section.head_x = current_wall_section.foot_x = row[col_head_x];
      current_wall_section.head_y = 34.0f + o[1];
      current_wall_section.foot_y = 28.0f + o[1];
      current_wall_section.body_back_inclination = 0.0f;
      calc::polygon_search_state = {};
      calc::SearchPass pass{};
      pass.x_a = current_wall_section.foot_x;
      pass.y_a = current_wall_section.foot_y;
      real x_end = 0.0f, y_end = 0.0f;
      calc::row_end_point(1, x_end, y_end);
      const double step = static_cast<double>(row[col_length] / 10.0f);
      std::vector<real> xs;
      calc::walk_kink_points(pass, 1, [&](real x_b, real, real, int32) {
        xs.push_back(x_b);
        return calc::KinkStep::go_on;
      });
      ASSERT_EQ(static_cast<int32>(xs.size()), c.positions);
      EXPECT_EQ(xs.back(), x_end);
      for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
        const double exact = current_wall_section.head_x + static_cast<double>(k + 1) * step;
        const double half_step = 0.5 * (std::nextafter(xs[k], 1e9f) - xs[k]);
        EXPECT_LE(std::abs(xs[k] - exact), half_step) << "position " << k + 1;
      }
    }
  }
}

// A 7.62 m face battered 29.25 degrees, foot A (50, 25), head H (54.26741, 32.62), one soil
// (gamma 19.64, gamma' 10) and a level groundwater at y = 32; a kink B (53.5, 25.24384) below
// the batter with its vertical back plane ending on the face at E (53.5, 31.2497), under the
// water. The body A-B-E weighs 19.64 x 10.5102 = 206.42 kN/m, and the water acts on its face
// A-E, its back plane E-B and its lower plane B-A: a closed boundary all under water, whose
// horizontal force is none. Before, the face was taken up to the head, and the water on E-H,
// outside the body, held it with 2.81 kN/m towards the slope.
TEST_F(PolygonRoutines, TheBodyBelowTheBatterAndTheWaterOnItEndWhereTheBackPlaneMeetsTheFace) {
  CurrentWallSection& c = current_wall_section;
  c.foot_x = 50.0f;
  c.foot_y = 25.0f;
  c.head_x = 54.26741f;
  c.head_y = 32.62f;
  c.body_back_inclination = 0.0f;
  LayerLines& lines = layer_lines;
  lines.point_count[0] = 4;
  const real ground_x[] = {40.0f, 50.0f, 54.26741f, 100.0f}, ground_y[] = {25.0f, 25.0f, 32.62f, 32.62f};
  for (int32 p = 1; p <= 4; ++p) {
    lines.line_x[0][p] = ground_x[p - 1];
    lines.line_y[0][p] = ground_y[p - 1];
  }
  lines.point_count[1] = 2;
  lines.line_x[1][1] = 40.0f;
  lines.line_x[1][2] = 100.0f;
  lines.line_y[1][1] = lines.line_y[1][2] = 10.0f;
  soil_layer_table.layer_count = 1;
  soil_layer_table.layer_parameters[1] = {};
  soil_layer_table.layer_parameters[1][1] = 19.64f;
  soil_layer_table.layer_parameters[1][2] = 10.0f;
  soil_layer_table.layer_parameters[1][4] = 30.0f;
  GroundwaterWorkLines& g = groundwater_work_lines;
  g.point_count[1] = 2;
  g.x[1][1] = 40.0f;
  g.x[1][2] = 100.0f;
  g.y[1][1] = g.y[1][2] = 32.0f;
  option_switches[switch_groundwater_present] = 1;
  rows_with_body_lengths({});
  wall_section_table.current_section = 1;
  slip_surface_options.slip_surface_mode = 2;
  calc::SearchPass pass{};
  pass.x_a = 50.0f;
  pass.y_a = 25.0f;
  pass.two_bodies = true;
  calc::FrontBody body{};
  const real x_b = 53.5f, y_b = 25.24384f;
  ASSERT_EQ(calc::front_body(pass, x_b, y_b, std::atan2(y_b - 25.0f, x_b - 50.0f), 1, 1, body),
            calc::BodyOutcome::evaluate);
  EXPECT_NEAR(body.y_e, 31.2497f, 1e-4);
  // Above the water 19.64, below it 10: the triangle's part above y = 32 is none.
  const double y_e = 25.0 + 3.5 * 7.62 / 4.26741;
  const double area = 0.5 * std::abs(50.0 * (y_b - y_e) + x_b * (y_e - 25.0) + x_b * (25.0 - y_b));
  EXPECT_NEAR(body.weight, 10.0 * area, 2e-4 * 10.0 * area) << "all under water";
  EXPECT_NEAR(body.water, 0.0f, 0.01f);
}

TEST_F(PolygonRoutines, ARestoreGivesBackEverySavedValue) {
  get_wall_section_data(1);
  const CurrentWallSection section = current_wall_section;
  const AllNailRows rows = all_nail_rows;
  const calc::WallOutline outline = calc::wall_outline;
  calc::save_varied_input();
  current_wall_section.nail_row_table[1][col_length] = 99.0f;
  current_wall_section.foot_x = -3.0f;
  all_nail_rows.rows[1][col_length] = 99.0f;
  calc::wall_outline.x[2] = 77.0f;
  calc::wall_outline.point_count = 9;
  calc::restore_varied_input();
  EXPECT_TRUE(current_wall_section == section);
  EXPECT_TRUE(all_nail_rows == rows);
  EXPECT_EQ(calc::wall_outline.x[2], outline.x[2]);
  EXPECT_EQ(calc::wall_outline.point_count, outline.point_count);
}

// Without friction and cohesion the wedge pushes the interface with W2 tan(omega2) and the
// front body needs T = W1 tan(alpha) + W2 tan(omega2) (theta = 0, 1 m spacing):
// 100 x 0.5 + 50 x 2 = 150 kN.
TEST_F(PolygonRoutines, TheTwoBodyEquilibriumWithoutStrength) {
  current_wall_section.horizontal_spacing = 1.0f;
  slip_surface_options.safety_standard = 1;
  slip_surface_options.safety_rule = 1;
  calc::TwoBodyLoads loads{};
  loads.w1 = 100.0f;
  loads.alpha = std::atan(0.5f);
  loads.w2 = 50.0f;
  loads.omega2 = std::atan(2.0f);
  calc::TwoBodyResult r{};
  calc::two_body_equilibrium(0, 0.0f, loads, 1.0f, r);
  EXPECT_NEAR(r.p, 100.0f, 1e-3);
  EXPECT_NEAR(r.total, 150.0f, 1e-3);
  EXPECT_NEAR(r.required, 150.0f, 1e-3);
  // The strength factor scales nothing that is 0.
  calc::two_body_equilibrium(0, 0.0f, loads, 0.5f, r);
  EXPECT_NEAR(r.required, 150.0f, 1e-3);
}

// A wedge whose design reaction would turn negative loses its cohesions step by step: with
// the force comparison the caller's values are given back, with the Fellenius rule they
// stay reduced for the next step.
TEST_F(PolygonRoutines, TheWedgeCohesionsShrinkWhereItsReactionTurnsNegative) {
  current_wall_section.horizontal_spacing = 1.0f;
  slip_surface_options.safety_standard = 1;
  calc::TwoBodyLoads loads{};
  loads.w1 = 100.0f;
  loads.alpha = std::atan(0.5f);
  loads.w2 = 10.0f;
  loads.omega2 = 70.0f * core::pi / 180.0f;
  loads.c_bf = 500.0f;
  loads.c_be = 200.0f;
  calc::TwoBodyResult r{};
  slip_surface_options.safety_rule = 1;
  calc::two_body_equilibrium(0, 0.0f, loads, 1.0f, r);
  EXPECT_LT(r.y_bf, 500.0f);
  EXPECT_LT(r.y_be, 200.0f);
  EXPECT_EQ(loads.c_bf, 500.0f);
  EXPECT_EQ(loads.c_be, 200.0f);
  slip_surface_options.safety_rule = 2;
  calc::two_body_equilibrium(0, 0.0f, loads, 1.0f, r);
  EXPECT_FLOAT_EQ(loads.c_bf, r.y_bf);
  EXPECT_FLOAT_EQ(loads.c_be, r.y_be);
  EXPECT_LT(loads.c_bf, 500.0f);
}

}  // namespace
