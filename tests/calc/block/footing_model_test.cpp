// The footing model below the block base: the footing line in front of an embedded base
// on level terrain and in front of a slope crest, the crest's equivalent slope of the
// first phase with the restore of the ground, and the helpers (layer under a point,
// segment insertion with its capacity).
#include <gtest/gtest.h>

#include <cmath>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_test_support.h"
#include "calc/geometry/layer_helpers.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using calc::block_check_work;
using core::program_state;

using block_test::deg;
using block_test::has_message;
using block_test::set_line;

class FootingModel : public ::testing::Test {
 protected:
  void SetUp() override {
    block_test::start_check(true);
    block_test::one_dry_layer();
    task::option_switches[task::switch_bearing_method] = task::bearing_partial_din_4017_2006;
    // One vertical wall 0.2 m thick from its foot (0, -1) to its head (0, 8).
    task::WallSectionTable& t = task::wall_section_table;
    t.section_count = 1;
    t.current_section = 1;
    t.section_values[1][task::sv_foot_x] = 0.0f;
    t.section_values[1][task::sv_foot_y] = -1.0f;
    t.section_values[1][task::sv_head_x] = 0.0f;
    t.section_values[1][task::sv_head_y] = 8.0f;
    t.section_values[1][task::sv_wall_thickness] = 0.2f;
    task::current_wall_section.foot_x = 0.0f;
    task::current_wall_section.foot_y = -1.0f;
    // The base from 0 to 6 at y -1 with a centric vertical resultant.
    block_test::centric_base_work(-1.0f);
    calc::BlockCheckWork& w = block_check_work;
    w.eff_width = w.eff_area = 6.0f;
    w.phase_index = 1;
  }

  static void save_ground() {
    calc::BlockCheckWork& w = block_check_work;
    const task::LayerLines& l = task::layer_lines;
    w.saved_surface_count = l.point_count[0];
    for (int32 j = 1; j <= l.point_count[0]; ++j) {
      w.saved_surface_x[j] = l.line_x[0][j];
      w.saved_surface_y[j] = l.line_y[0][j];
    }
  }
};

// Level terrain at y 0 in front of a base 1 m deep: the wall's air face (x -0.2) meets
// the ground left of the base's corner, so the footing line runs from the corner (0, -1)
// to the first ground point; no point lies lower than the corner: no crest.
TEST_F(FootingModel, LevelTerrainInFrontOfTheFooting) {
  set_line(0, {{-40, 0}, {40, 0}});
  calc::layer_boundary_slopes();
  calc::CheckSurfaceLine line{};
  calc::footing_surface_line(line);
  ASSERT_EQ(program_state.run_status, 0);
  const calc::BlockCheckWork& w = block_check_work;
  EXPECT_EQ(w.front_ground_level, 0.0f);
  ASSERT_EQ(w.footing_line_count, 2);
  EXPECT_EQ(w.footing_line_x[1], -40.0f);
  EXPECT_EQ(w.footing_line_y[1], 0.0f);
  EXPECT_EQ(w.footing_line_x[2], 0.0f);
  EXPECT_EQ(w.footing_line_y[2], -1.0f);
  // The check line: the ground point, the corner and the ground behind lowered to it.
  ASSERT_EQ(line.count, 3);
  EXPECT_EQ(line.y[3], -1.0f);

  calc::layering_below_base(line);
  EXPECT_EQ(program_state.run_status, 0);
  EXPECT_EQ(w.surface_break_flag, 0);
  // The body: E on the horizontal through A (the ground lies higher), beta 0.
  EXPECT_EQ(w.ground_slope, 0.0f);
  EXPECT_NEAR(w.failure_extent[3], -1.0f, 1e-5f);
  EXPECT_NEAR(w.failure_extent[4], 20.0f, 1e-3f);  // q = 20 * 1
}

// A slope in front of the footing: ground -4 up to x -15, rising at atan(4/11) = 19.98
// deg to the crest (-4, 0), level behind it. The footing line keeps the terrain; its
// first point lower than the corner (y -1) is point 2, so the crest is point 3 at x -4;
// the exit point lies far left of it: the equivalent slope of phase 1.
//   a = 0 - (-4) = 4, d = 0 - (-1) = 1, h = d + 0.8 a tan(19.98) = 1 + 3.2 * 0.363636
//   = 2.163636; the segment from (-4 + 0.8, 0) to (0, -1 + h) = (0, 1.163636) enters the
//   ground line, which behind the corner lies at 1.163636.
TEST_F(FootingModel, SlopeCrestInFrontOfTheFooting) {
  set_line(0, {{-40, -4}, {-15, -4}, {-4, 0}, {40, 0}});
  calc::layer_boundary_slopes();
  save_ground();
  calc::CheckSurfaceLine line{};
  calc::footing_surface_line(line);
  ASSERT_EQ(program_state.run_status, 0);
  calc::BlockCheckWork& w = block_check_work;
  ASSERT_EQ(w.footing_line_count, 4);
  EXPECT_EQ(w.footing_line_x[3], -4.0f);
  EXPECT_EQ(w.footing_line_y[3], 0.0f);
  EXPECT_EQ(w.footing_line_y[4], -1.0f);

  calc::layering_below_base(line);
  ASSERT_EQ(program_state.run_status, -1) << "1048 is a warning";
  EXPECT_TRUE(has_message(calc::message_several_sloping_segments));
  EXPECT_EQ(w.crest_index, 3);
  EXPECT_EQ(w.surface_break_x, -4.0f);
  EXPECT_EQ(w.surface_break_flag, 1);
  EXPECT_LT(w.failure_extent[2], -4.0f);

  calc::layering_below_base_by_phase(line);
  ASSERT_LE(program_state.run_status, 0);
  EXPECT_NEAR(w.surface_break_value, std::atan(4.0f / 11.0f), 1e-6f);
  const task::LayerLines& l = task::layer_lines;
  bool segment_end = false;
  for (int32 j = 1; j <= l.point_count[0]; ++j) {
    if (l.line_x[0][j] == 0.0f) segment_end = std::abs(l.line_y[0][j] - 1.163636f) < 1e-4f;
    if (l.line_x[0][j] > 0.0f) {
      EXPECT_NEAR(l.line_y[0][j], 1.163636f, 1e-4f);
    }
  }
  EXPECT_TRUE(segment_end);
  EXPECT_EQ(w.phase_polylines[2].count, l.point_count[0]);
  // The footing line ends at the corner again, lowered by h.
  EXPECT_EQ(w.footing_line_x[w.footing_line_count], 0.0f);
  EXPECT_NEAR(w.footing_line_y[w.footing_line_count], -1.0f, 1e-5f);

  calc::store_bearing_surface_line();
  ASSERT_EQ(l.point_count[0], 4);
  EXPECT_EQ(l.line_y[0][4], 0.0f);
}

TEST_F(FootingModel, LayerUnderAPointAndSegmentInsertion) {
  set_line(0, {{-40, 0}, {40, 0}});
  // Below the bottom of the last layer the last layer is taken; above the ground none.
  struct Case {
    real y;
    int32 layer, status;
  } cases[] = {{-10, 1, 0}, {-35, 1, 0}, {5, 0, 1}};
  for (const Case& c : cases) {
    program_state.run_status = 0;
    real x = 0.0f, y = c.y;
    int32 layer = 0;
    calc::layer_at_level(x, y, layer);
    EXPECT_EQ(layer, c.layer) << c.y;
    EXPECT_EQ(program_state.run_status, c.status) << c.y;
  }
  program_state.run_status = 0;
  // A full ground line (30 points) takes no further point.
  task::LayerLines& l = task::layer_lines;
  l.point_count[0] = task::max_points;
  for (int32 j = 1; j <= task::max_points; ++j) {
    l.line_x[0][j] = static_cast<real>(j);
    l.line_y[0][j] = 0.0f;
  }
  calc::CheckSurfaceLine line{};
  calc::insert_segment_into_polyline(0, line.count, line.x, line.y, 2.5f, 0.0f, 2.7f, 1.0f);
  EXPECT_EQ(program_state.run_status, 1);
  EXPECT_TRUE(has_message(calc::message_ground_line_full));
  EXPECT_EQ(l.point_count[0], task::max_points);
  // In a given polyline the points between the two new ones go.
  program_state.run_status = 0;
  line.count = 4;
  const real xs[] = {0, 1, 2, 3}, ys[] = {0, 0, 0, 0};
  for (int32 j = 1; j <= 4; ++j) {
    line.x[j] = xs[j - 1];
    line.y[j] = ys[j - 1];
  }
  calc::insert_segment_into_polyline(99, line.count, line.x, line.y, 0.5f, -1.0f, 2.5f, 2.0f);
  ASSERT_EQ(line.count, 4);
  // (0.5, -1) takes the higher level 0 of the point before it.
  EXPECT_EQ(line.x[2], 0.5f);
  EXPECT_EQ(line.y[2], 0.0f);
  EXPECT_EQ(line.x[3], 2.5f);
  EXPECT_EQ(line.y[3], 2.0f);
}

}  // namespace
