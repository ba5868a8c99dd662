// Lower envelope of two polylines: worked cases, a table of crossing, touching,
// collinear, parallel, vertical and out-of-range lines, the capacity limit, the
// segment arithmetic, and the layer boundaries kept when a combination fails.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "calc/geometry/polyline_combination.h"
#include "core/program_state.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using Points = std::vector<std::pair<float, float>>;

// One polyline in the form the combination routines take it: a point count beside two coordinate
// arrays, with the points at 1 to count. Entry 0 is not used, and the zeros set here keep entries
// beyond the count defined, so whole arrays can be compared.
struct Line {
  int count = 0;
  task::PointCoords x{};
  task::PointCoords y{};
};

// The count is raised before each write, so the first point lands at index 1. An empty list gives
// count 0. Nothing checks the length, so a caller must keep its list within PointCoords.
Line make_line(const Points& points) {
  Line l;
  for (const auto& [x, y] : points) {
    ++l.count;
    l.x[l.count] = x;
    l.y[l.count] = y;
  }
  return l;
}

// The result lists only the points expected at 1 to count; an empty result means that the call
// must set the count to 0.
struct CombinationCase {
  const char* name;
  Points upper;
  Points lower;
  int status;
  Points result;
};

// Where only one line exists the expected level is 0, and where the common range begins or ends
// inside the other line two entries share one x: (5, 0) then (5, 5). In the first case the lower
// line climbs 7 over 5, so it reaches level 10 at x = 5 / 1.4 = 3.5714, and by symmetry again at
// 6.4286.
const CombinationCase cases[] = {
    {"lower line crossing the upper line twice",
     {{0, 10}, {10, 10}},
     {{0, 5}, {5, 12}, {10, 5}},
     0,
     {{0, 5}, {3.5714f, 10}, {5, 10}, {6.4286f, 10}, {10, 5}}},
    {"lower line wholly above: the upper line", {{0, 10}, {10, 10}}, {{0, 12}, {10, 14}}, 0, {{0, 10}, {10, 10}}},
    {"lower line touching the upper line at a point",
     {{0, 10}, {10, 10}},
     {{0, 5}, {5, 10}, {10, 5}},
     0,
     {{0, 5}, {5, 10}, {10, 5}}},
    {"collinear lines", {{0, 10}, {10, 10}}, {{0, 10}, {10, 10}}, 0, {{0, 10}, {10, 10}}},
    {"parallel lines, lower below", {{0, 10}, {10, 20}}, {{0, 5}, {10, 15}}, 0, {{0, 5}, {10, 15}}},
    {"parallel lines, lower above", {{0, 10}, {10, 20}}, {{0, 12}, {10, 22}}, 0, {{0, 10}, {10, 20}}},
    {"lower line inside the upper line's range",
     {{0, 10}, {20, 10}},
     {{5, 5}, {15, 5}},
     0,
     {{0, 0}, {5, 0}, {5, 5}, {15, 5}, {15, 0}, {20, 0}}},
    {"upper line inside the lower line's range",
     {{5, 10}, {15, 10}},
     {{0, 5}, {20, 5}},
     0,
     {{0, 0}, {5, 0}, {5, 5}, {15, 5}, {15, 0}, {20, 0}}},
    {"no step where both lines end together",
     {{2, 10}, {10, 10}},
     {{0, 5}, {10, 5}},
     0,
     {{0, 0}, {2, 0}, {2, 5}, {10, 5}}},
    {"vertical step in the upper line",
     {{0, 10}, {5, 10}, {5, 4}, {10, 4}},
     {{0, 6}, {10, 6}},
     0,
     {{0, 6}, {5, 6}, {5, 4}, {10, 4}}},
    {"vertical step in the lower line",
     {{0, 10}, {10, 10}},
     {{0, 5}, {5, 5}, {5, 12}, {10, 12}},
     0,
     {{0, 5}, {5, 5}, {5, 10}, {10, 10}}},
    {"lines side by side without common range",
     {{0, 10}, {5, 10}},
     {{6, 5}, {10, 5}},
     0,
     {{0, 0}, {5, 0}, {6, 0}, {10, 0}}},
    {"lower point 0.0005 beside an upper point joins its entry",
     {{0, 10}, {5, 10}, {10, 10}},
     {{0, 5}, {5.0005f, 6}, {10, 5}},
     0,
     {{0, 5}, {5, 6}, {10, 5}}},
    {"lower level 0.0005 above counts as equal",
     {{0, 10}, {10, 10}},
     {{0, 5}, {5, 10.0005f}, {10, 5}},
     0,
     {{0, 5}, {5, 10}, {10, 5}}},
    {"coinciding result points leave one",
     {{0, 10}, {10, 10}},
     {{0, 5}, {4, 5}, {4.0005f, 5.0005f}, {4.0008f, 5}, {10, 5}},
     0,
     {{0, 5}, {4, 5}, {10, 5}}},
    {"a level step of zero at the line's start makes no step entry",
     {{0, 10}, {10, 10}},
     {{5, 0}, {10, 3}},
     0,
     {{0, 0}, {5, 0}, {10, 3}}},
    {"upper line empty", {}, {{0, 5}, {10, 5}}, 7104, {}},
    {"lower line empty", {{0, 5}, {10, 5}}, {}, 7104, {}},
};

TEST(ClipBoundaryToUpper, TableOfCases) {
  for (const CombinationCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Line upper = make_line(c.upper);
    const Line lower = make_line(c.lower);
    const Line upper_before = upper;
    const Line lower_before = lower;
    // Starts with a marker point, so the cases with an empty input show that the count is really
    // reset to 0 and not just left alone.
    Line result = make_line({{99, 99}});
    int status = -1;
    calc::clip_boundary_to_upper(upper.count, upper.x, upper.y, lower.count, lower.x, lower.y, result.count, result.x,
                                 result.y, status);
    EXPECT_EQ(status, c.status);
    // Must stop the test on a wrong count, since the loop below would otherwise read past the end
    // of the expected points.
    ASSERT_EQ(result.count, static_cast<int>(c.result.size()));
    for (int p = 1; p <= result.count; ++p) {
      SCOPED_TRACE(p);
      // The tolerance is smaller than the 0.0005 offsets in the table, so a joined point has to
      // take the upper line's 5 and not 5.0005.
      EXPECT_NEAR(result.x[p], c.result[static_cast<std::size_t>(p - 1)].first, 1e-4f);
      EXPECT_NEAR(result.y[p], c.result[static_cast<std::size_t>(p - 1)].second, 1e-4f);
    }
    EXPECT_TRUE(upper.x == upper_before.x && upper.y == upper_before.y);
    EXPECT_TRUE(lower.x == lower_before.x && lower.y == lower_before.y);
  }
}

// Upper points at 0, 2 to 26 and lower points at 1, 3 to 27 share no x and give 28 entries. The
// steps at x = 1 and x = 26, where the common range begins and ends, add two more, which makes 30.
TEST(ClipBoundaryToUpper, ThirtyEntriesFitThirtyTwoDoNot) {
  Points upper;
  Points lower;
  for (int i = 0; i < 14; ++i) {
    upper.push_back({2.0f * i, 10.0f});
    lower.push_back({2.0f * i + 1.0f, 5.0f});
  }
  {
    const Line u = make_line(upper);
    const Line b = make_line(lower);
    Line r;
    int status = -1;
    calc::clip_boundary_to_upper(u.count, u.x, u.y, b.count, b.x, b.y, r.count, r.x, r.y, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(r.count, 30);
    EXPECT_EQ(r.x[1], 0.0f);
    EXPECT_EQ(r.y[1], 0.0f);
    EXPECT_EQ(r.x[30], 27.0f);
    EXPECT_EQ(r.y[30], 0.0f);
  }
  upper.push_back({28.0f, 10.0f});
  lower.clear();
  // The lower line now swings between 15 and 5 and crosses level 10 at even x, where the upper
  // line already has points, so the crossings add no entries. The 15 + 15 points and two steps
  // make 32.
  for (int i = 0; i < 15; ++i) lower.push_back({2.0f * i + 1.0f, i % 2 == 0 ? 15.0f : 5.0f});
  const Line u = make_line(upper);
  const Line b = make_line(lower);
  Line r = make_line({{7, 7}});
  int status = -1;
  calc::clip_boundary_to_upper(u.count, u.x, u.y, b.count, b.x, b.y, r.count, r.x, r.y, status);
  EXPECT_EQ(status, 7101);
  // The result line is not written.
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(r.x[1], 7.0f);
}

// The arguments are the left x with the levels of both lines there, then the right x with both
// levels. Here the first line rises from 0 to 2 and the second falls from 1 to 0 over a width of
// 2, so x = 1 - x / 2 gives 2/3.
TEST(LineIntersection, CrossingNoCrossingAndLevel) {
  float x = 0, y = 99;
  int status = -1;
  calc::line_intersection(0, 0, 1, 2, 2, 0, 0, x, y, status);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(x, 0.666667f, 1e-6f);
  EXPECT_NEAR(y, 0.666667f, 1e-6f);

  x = 5;
  y = 99;
  // Both lines rise by 2 and never meet: the level is set to 0, but x keeps the caller's value.
  calc::line_intersection(0, 0, 1, 2, 2, 3, 0, x, y, status);
  EXPECT_EQ(status, 7121);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(x, 5.0f);

  x = 1.5f;
  // With the selector at 1, x is an input and y is the first line's level there: 1.5, where the
  // second line would give 2.5.
  calc::line_intersection(0, 0, 1, 2, 2, 3, 1, x, y, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(y, 1.5f);

  x = 4;
  y = 99;
  // Both ends at the same x leave no width to intersect over, which ends like the parallel case.
  calc::line_intersection(2, 0, 1, 2, 2, 0, 0, x, y, status);
  EXPECT_EQ(status, 7121);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(x, 4.0f);
}

// A level second line crossed by a sloping one keeps its level exactly at the crossing,
// wherever the lines lie: taken on the sloping line, the crossing of a level boundary at
// 31.34 came out at 31.3400497 and left a short falling piece that the earth pressure over
// clay refused.
TEST(LineIntersection, ALevelLineKeepsItsLevelAtTheCrossing) {
  for (const float dx : {0.0f, 7.5f, 31.9216595f, 1000.25f}) {
    SCOPED_TRACE(dx);
    float x = 0, y = 0;
    int status = -1;
    calc::line_intersection(31.1f + dx, 31.9f, 31.34f, 32.0f + dx, 30.7f, 31.34f, 0, x, y, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(y, 31.34f);
    // The sloping line drops 0.56 of its 1.2 to reach the level, so the crossing lies that
    // fraction of the 0.9 width along. Unlike the level, x gets a tolerance, because floats near
    // 1031 are about 0.00012 apart.
    EXPECT_NEAR(x - dx, 31.1f + 0.56f / 1.2f * 0.9f, 1e-4f);
  }
}

class ClipLayerBoundaries : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }

  static void set_line(int k, const Points& points) {
    const Line l = make_line(points);
    task::layer_lines.point_count[k] = l.count;
    task::layer_lines.line_x[k] = l.x;
    task::layer_lines.line_y[k] = l.y;
  }
};

TEST_F(ClipLayerBoundaries, EachBoundaryGoesUnderTheCorrectedOneAbove) {
  task::soil_layer_table.layer_count = 2;
  set_line(0, {{0, 10}, {10, 10}});
  set_line(1, {{0, 8}, {5, 12}, {10, 8}});
  set_line(2, {{0, 9}, {10, 9}});
  calc::clip_layer_boundaries();
  ASSERT_EQ(task::layer_lines.point_count[1], 5);
  EXPECT_NEAR(task::layer_lines.line_x[1][2], 2.5f, 1e-5f);
  EXPECT_EQ(task::layer_lines.line_y[1][3], 10.0f);
  // Line 2 lies at 9 under the corrected line 1: crossings where line 1 falls below 9.
  const Points expected = {{0, 8}, {1.25f, 9}, {2.5f, 9}, {5, 9}, {7.5f, 9}, {8.75f, 9}, {10, 8}};
  ASSERT_EQ(task::layer_lines.point_count[2], 7);
  for (int p = 1; p <= 7; ++p) {
    EXPECT_NEAR(task::layer_lines.line_x[2][p], expected[static_cast<std::size_t>(p - 1)].first, 1e-5f);
    EXPECT_NEAR(task::layer_lines.line_y[2][p], expected[static_cast<std::size_t>(p - 1)].second, 1e-5f);
  }
  EXPECT_EQ(core::program_state.run_status, 0);
}

TEST_F(ClipLayerBoundaries, FailedOrEmptyCombinationKeepsTheBoundary) {
  task::soil_layer_table.layer_count = 3;
  Points upper;
  Points lower;
  for (int i = 0; i < 15; ++i) {
    upper.push_back({2.0f * i, 10.0f});
    lower.push_back({2.0f * i + 1.0f, i % 2 == 0 ? 15.0f : 5.0f});
  }
  set_line(0, upper);
  set_line(1, lower);  // too many entries: kept, reported
  set_line(2, {});
  set_line(3, {{0, 1}, {30, 1}});  // under an empty line: kept, not reported
  const task::LayerLines before = task::layer_lines;
  calc::clip_layer_boundaries();
  EXPECT_TRUE(task::layer_lines == before);
  const core::ReportedMessages& reported = core::program_state.reported_messages;
  ASSERT_EQ(reported.reported_count, 1);
  EXPECT_EQ(reported.reported_numbers[1], calc::message_boundary_not_clipped);
  EXPECT_EQ(reported.reported_values[1], 1);
  EXPECT_EQ(core::program_state.run_status, 1);
}

}  // namespace
