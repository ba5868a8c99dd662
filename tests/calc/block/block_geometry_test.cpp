// The nailed block: end points of the rows, the resultants on the block base and the
// loads of the bearing model.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/block/block_test_support.h"
#include "calc/geometry/wall_outline_data.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using block_test::deg;

class BlockGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    task::program_identity.pi_value = 3.1415927f;
    // A vertical wall from (0, 10) down to (0, 0).
    task::current_wall_section.head_x = 0.0f;
    task::current_wall_section.head_y = 10.0f;
    task::current_wall_section.foot_x = 0.0f;
    task::current_wall_section.foot_y = 0.0f;
    task::slip_surface_options.slip_surface_mode = 1;
  }

  static void row(int32 r, real head_y, real length, real body, real inclination) {
    auto& v = task::all_nail_rows.rows[r];
    v[task::col_head_x] = 0.0f;
    v[task::col_head_y] = head_y;
    v[task::col_length] = length;
    v[task::col_body_length] = body;
    v[task::col_inclination] = inclination;
  }
};

TEST_F(BlockGeometry, EndPointsOfNailsAndAnchors) {
  row(1, 5.0f, 10.0f, 0.0f, 0.0f);
  real x_face = 0.0f, x_end = 0.0f, y_end = 0.0f, inclination = 0.0f;
  calc::nail_end_point(0.0f, 1, x_face, x_end, y_end, inclination);
  EXPECT_EQ(x_face, 0.0f);
  EXPECT_NEAR(x_end, 10.0f, 1e-5f);
  EXPECT_NEAR(y_end, 5.0f, 1e-5f);
  EXPECT_NEAR(inclination, std::atan(0.5f), 1e-6f);

  // An anchor of 6 m with a body of 4 m at 30 degrees: the middle of the body lies 8 m,
  // its end 10 m from the head.
  row(2, 8.0f, 6.0f, 4.0f, 30.0f);
  calc::nail_end_point(0.0f, 2, x_face, x_end, y_end, inclination);
  EXPECT_NEAR(x_end, 8.0f * std::cos(30.0f * deg), 1e-4f);
  EXPECT_NEAR(y_end, 8.0f - 4.0f, 1e-4f);
  // To the end of the body, which lies above the level: moved down to it along the
  // vertical back plane of the body.
  calc::nail_end_point(0.0f, -2, x_face, x_end, y_end, inclination);
  EXPECT_NEAR(x_end, 10.0f * std::cos(30.0f * deg), 1e-4f);
  EXPECT_EQ(y_end, 0.0f);
  EXPECT_EQ(inclination, 0.0f);
}

TEST_F(BlockGeometry, ABaseSteeperThanTheFrictionMovesDownTheWall) {
  auto& values = task::wall_section_table.section_values[1];
  task::wall_section_table.section_count = 1;
  values[task::sv_head_x] = 0.0f;
  values[task::sv_head_y] = 10.0f;
  values[task::sv_foot_x] = 0.0f;
  values[task::sv_foot_y] = 0.0f;
  values[task::sv_wall_thickness] = 0.2f;
  task::option_switches[task::switch_groundwater_present] = 2;
  task::soil_layer_table.layer_count = 1;
  task::soil_layer_table.layer_parameters[1][1] = 19.0f;
  task::soil_layer_table.layer_parameters[1][4] = 30.0f;
  auto& lines = task::layer_lines;
  lines.point_count[0] = lines.point_count[1] = 3;
  const real xs[3] = {-5.0f, 0.0f, 20.0f};
  for (int32 p = 1; p <= 3; ++p) {
    lines.line_x[0][p] = lines.line_x[1][p] = xs[p - 1];
    lines.line_y[0][p] = 0.0f;
    lines.line_y[1][p] = -20.0f;
  }
  // Base from the foot (0, 0) to K (8, -6): 36.9 degrees, steeper than 30. It is at most 30
  // once y1 <= -6 + 8 tan 30 = -1.381, after 28 steps of 0.05 m: y1 = -1.40. The wedge
  // K (8, -6), W (0, -1.4), the air-side foot (-0.2, 0) has 5.14 m2, 19 * 5.14 = 97.66 kN/m,
  // its centroid at x (8 + 0 - 0.2) / 3 = 2.6.
  real x_w = 0.0f, w_w = 0.0f;
  calc::block_geometry(8.0f, -6.0f, x_w, w_w);
  EXPECT_NEAR(calc::block_base_points.base_x1, 0.0f, 1e-5f);
  EXPECT_NEAR(calc::block_base_points.base_y1, -1.40f, 1e-4f);
  EXPECT_NEAR(w_w, 97.66f, 0.05f);
  EXPECT_NEAR(x_w, 2.6f, 0.01f);
  EXPECT_NEAR(calc::block_check_settings.block_base_friction, 30.0f, 1e-3f);

  // The sums of the soil weighed before it (the body behind the wall) do not count.
  calc::block_check_work.weight_sum = 500.0f;
  calc::block_check_work.weight_moment_sum = 10000.0f;
  calc::block_geometry(8.0f, -6.0f, x_w, w_w);
  EXPECT_NEAR(w_w, 97.66f, 0.05f);
  EXPECT_NEAR(x_w, 2.6f, 0.01f);
}

TEST_F(BlockGeometry, ResultantsOnTheBase) {
  calc::block_base_points = {0.0f, 0.0f, 6.0f, -0.6f, 1.0f};
  // Vertical forces only: facing 50 at x 0, soil 500 at x 3.3: V 550 at x 3.0 on the base
  // line (y = -0.3).
  calc::block_base_resultant(50.0f, 0.0f, 0, 0, 0, 0, 0, 0, 0, 500.0f, 3.3f, 0, 0, 0, 0, 0, 0);
  const calc::BaseForce& p = calc::block_base_resultants.permanent_resultant;
  EXPECT_NEAR(p.v, 550.0f, 1e-3f);
  EXPECT_NEAR(p.h, 0.0f, 1e-6f);
  EXPECT_NEAR(p.x, 3.0f, 1e-4f);
  EXPECT_NEAR(p.y, -0.3f, 1e-4f);

  // A variable force whose line of action misses the base keeps its own point.
  calc::block_base_resultant_variable(-5.0f, 8.0f, 100.0f, 45.0f * deg, 0, 0, 0, 0, 0, 0, 0);
  const calc::BaseForce& q = calc::block_base_resultants.variable_resultant;
  EXPECT_NEAR(q.h, 70.71f, 0.01f);
  EXPECT_EQ(q.x, -5.0f);
  EXPECT_EQ(q.y, 8.0f);
}

TEST_F(BlockGeometry, LoadsInFrontOfTheBlockBecomeStripLoads) {
  calc::block_base_points = {2.0f, 0.0f, 8.0f, 0.0f, 1.0f};
  calc::block_check_settings.block_base_friction = 27.5f;
  task::line_load_table.load_count = 3;
  task::line_load_table.x[1] = 2.0f;  // at the corner: no strip
  task::line_load_table.load[1] = 10.0f;
  task::line_load_table.load_variable[1] = 2;
  task::line_load_table.x[2] = 1.996f;  // 0.004 m in front: a strip 0.008 m wide
  task::line_load_table.load[2] = 8.0f;
  task::line_load_table.load_variable[2] = 2;
  task::line_load_table.x[3] = 0.0f;  // variable: never a strip
  task::line_load_table.load[3] = 8.0f;
  task::line_load_table.load_variable[3] = 1;
  task::area_load_table.load_count = 1;
  task::area_load_table.x_start[1] = 0.0f;
  task::area_load_table.x_end[1] = 4.0f;
  task::area_load_table.load_start[1] = 10.0f;
  task::area_load_table.load_end[1] = 30.0f;
  task::area_load_table.load_variable[1] = 2;
  task::option_switches[task::switch_line_loads_present] = task::toggle_off;
  task::option_switches[task::switch_bearing_check] = task::toggle_on;

  calc::convert_loads_to_strip_loads(2);
  const calc::StripLoadList& list = calc::strip_load_list;
  ASSERT_EQ(list.count, 2);
  EXPECT_NEAR(list.strips[1].x_end - list.strips[1].x_start, 0.008f, 1e-5f);
  EXPECT_NEAR(list.strips[1].value_start, 1000.0f, 0.5f);
  EXPECT_EQ(list.strips[2].x_end, 2.0f);
  EXPECT_NEAR(list.strips[2].value_end, 20.0f, 1e-4f);
  EXPECT_EQ(task::option_switches[task::switch_line_loads_present], task::toggle_on);
  EXPECT_EQ(calc::wall_outline.x[calc::base_friction_slot], 27.5f);

  task::option_switches[task::switch_bearing_check] = task::toggle_off;
  calc::convert_loads_to_strip_loads(12);
  EXPECT_EQ(task::option_switches[task::switch_line_loads_present], task::toggle_off);
  EXPECT_EQ(task::option_switches[task::switch_bearing_check], task::toggle_off);  // switch 11 is kept
}

}  // namespace
