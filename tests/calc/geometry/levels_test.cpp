// Ground and water levels at an abscissa and the position of a point against the
// ground surface: segment ends, ranges, vertical segments and the water-line codes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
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

// A walk from lookup to lookup gives exactly what the plain lookup gives: the same answer
// and the same level bits, at vertices shared by a vertical segment or a repeated point
// (the first segment that holds x), beyond either end, after a step back, for NaN, and on
// lines the walk leaves to the plain scan (not ascending, NaN abscissa, under 2 points).
TEST(PolylineWalk, GivesThePlainLookupAtEveryAbscissaInAnyOrder) {
  const float nan = std::nanf("");
  struct Line {
    const char* name;
    Points points;
  };
  const Line lines[] = {
      {"ascending with vertical segments", {{0, 8}, {0, 10}, {5, 10}, {5, 12}, {10, 12}, {20, 15}, {20, 9}}},
      {"repeated first point", {{0, 0}, {0, 5}, {0, 7}, {3, 7.3f}, {10, 7}}},
      {"uneven slopes", {{-2, 1.1f}, {0.3f, 4.7f}, {0.30001f, 2}, {7.7f, 9.1f}, {13, 0.2f}}},
      {"turning back", {{0, 0}, {10, 5}, {4, 8}, {20, 9}}},
      {"a NaN abscissa", {{0, 0}, {nan, 5}, {10, 8}, {20, 9}}},
      {"one point", {{5, 1}}},
      {"no points", {}},
  };
  std::vector<float> xs = {-1, 0, 0, 2.5f, 5, 5, 7, 10, 15, 20, 20.0001f, 21, 10, 5, 0, -0.0f, nan, 4, 12,
                           4, std::nextafter(5.0f, 0.0f), std::nextafter(5.0f, 9.0f), 0.3f, 0.30001f, 13, -2, 19.9f};
  for (int i = 0; i <= 40; ++i) xs.push_back(-2.5f + 0.61f * static_cast<float>(i % 2 == 0 ? i : 40 - i));
  task::PointCoords px{}, py{};
  for (const Line& line : lines) {
    SCOPED_TRACE(line.name);
    int count = 0;
    px.fill(-99.0f);
    py.fill(-99.0f);
    test_support::set_points(count, px, py, line.points);
    for (int n : {count, count - 1, task::max_points + 3}) {
      calc::PolylineWalk walk;
      calc::start_polyline_walk(walk, n, px, py);
      for (float x : xs) {
        SCOPED_TRACE(x);
        float plain = 77, walked = 77;
        const bool found = calc::polyline_level_at(n, px, py, x, plain);
        EXPECT_EQ(calc::polyline_walk_level_at(walk, x, walked), found);
        EXPECT_EQ(std::memcmp(&plain, &walked, sizeof plain), 0) << plain << " " << walked;
      }
    }
  }
}

}  // namespace
