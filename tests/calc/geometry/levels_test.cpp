// Ground and water levels at an abscissa and the position of a point against the
// ground surface: segment ends, ranges, vertical segments and the water-line codes.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "calc/geometry/levels.h"
#include "support/polylines.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using test_support::Points;
using test_support::set_points;

class Levels : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    ground({{0, 10}, {10, 10}, {20, 15}});
  }
  static void ground(const Points& p) {
    set_points(task::layer_lines.point_count[0], task::layer_lines.line_x[0], task::layer_lines.line_y[0], p);
  }
  static void water(int line, const Points& p) {
    auto& w = task::groundwater_work_lines;
    set_points(w.point_count[line], w.x[line], w.y[line], p);
  }
};

TEST_F(Levels, GroundLevelAtAbscissae) {
  struct Case {
    float x;
    int flag;
    float level;  // 77 when left unchanged
  };
  const Case cases[] = {
      {0, 0, 10}, {10, 0, 10}, {15, 0, 12.5f}, {20, 0, 15}, {-0.001f, 1, 77}, {20.001f, 1, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    float level = 77;
    int flag = -1;
    calc::ground_level_at(c.x, level, flag);
    EXPECT_EQ(flag, c.flag);
    EXPECT_FLOAT_EQ(level, c.level);
  }
  ground({{5, 10}});
  float level = 77;
  int flag = -1;
  calc::ground_level_at(5, level, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(level, 77.0f);
}

TEST_F(Levels, VerticalSegmentGivesTheLevelWhereTheLineGoesOn) {
  ground({{0, 8}, {0, 10}, {10, 10}});
  float level = 77;
  int flag = -1;
  calc::ground_level_at(0, level, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(level, 10.0f);  // not the marker -1e11 of an undefined interpolation
  int position = -1;
  calc::position_relative_to_ground(0, 9, position);
  EXPECT_EQ(position, calc::below_ground);
  calc::position_relative_to_ground(0, 10, position);
  EXPECT_EQ(position, calc::on_ground);
}

TEST_F(Levels, PositionRelativeToGround) {
  struct Case {
    float x, y;
    int position;
  };
  const Case cases[] = {
      {5, 10.0f - 0.00005f, 1}, {5, 10.0f - 0.0002f, 2},
      {5, 10.0002f, 0},         {5, 10, 1},
      {15, 12.5f, 1},           {25, 0, 0},  // no ground surface there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    int position = -1;
    calc::position_relative_to_ground(c.x, c.y, position);
    EXPECT_EQ(position, c.position);
  }
}

TEST_F(Levels, WaterLineCodes) {
  struct Case {
    const char* name;
    Points line1, line2;
    int code;
    float level1, level2;  // 77 when not written
  };
  const Case cases[] = {
      {"both lines span x", {{0, 5}, {10, 7}}, {{0, 9}, {10, 9}}, 0, 6, 9},
      {"line 2 without points", {{0, 5}, {10, 7}}, {}, 0, 6, 77},
      {"line 1 does not reach", {{6, 5}, {10, 7}}, {{0, 9}, {10, 9}}, 1, 77, 9},
      {"line 2 of one point", {{0, 5}, {10, 7}}, {{5, 9}}, 2, 6, 77},
      {"neither line gives a level", {{6, 5}, {10, 7}}, {{6, 9}, {10, 9}}, 12, 77, 77},
      {"line 1 of one point, line 2 without points", {{5, 5}}, {}, 1, 77, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    water(1, c.line1);
    water(2, c.line2);
    float l1 = 77, l2 = 77;
    int code = -1;
    calc::water_line_levels_at(5, l1, l2, code);
    EXPECT_EQ(code, c.code);
    EXPECT_FLOAT_EQ(l1, c.level1);
    EXPECT_FLOAT_EQ(l2, c.level2);
  }
}

}  // namespace
