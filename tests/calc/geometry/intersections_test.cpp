// Crossings of lines with segments and polylines: the cases of both families,
// degenerate and vertical segments, walks in both directions, and two polylines.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "calc/geometry/intersections.h"
#include "support/test_env.h"

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float unset = 12345.0f;  // marks a result the routine did not write

enum class fam { line, slope_line, both };

struct SegmentCase {
  const char* name;
  fam family;
  float x0, y0, m, x1, y1, x2, y2;
  int flag;
  float xs, ys;  // unset: not written
};

const SegmentCase segment_cases[] = {
    {"crossing", fam::both, 0, 0, 1, 0, 1, 2, 0, 1, 0.666667f, 0.666667f},
    {"crossing outside the segment", fam::both, 0, 0, 1, 2, 0, 3, -1, 0, 1.0f, 1.0f},
    {"touching an end point", fam::both, 0, 1, -1, 1, 0, 2, 2, 1, 1.0f, 0.0f},
    {"horizontal line through an end point", fam::both, 5, 2, 0, 0, 0, 2, 2, 1, 2.0f, 2.0f},
    {"horizontal line beside the segment", fam::both, 5, 3, 0, 0, 0, 2, 2, 0, 3.0f, 3.0f},
    {"collinear, same slope", fam::both, 7, 7, 1, 0, 0, 2, 2, 2, 7.0f, unset},
    {"parallel, same slope", fam::both, 7, 0, 1, 0, 0, 2, 2, 2, 7.0f, unset},
    {"slopes differ by less than 1e-4", fam::both, 0, 1, 1.00005f, 0, 0, 2, 2, 0, unset, unset},
    {"degenerate segment", fam::both, 0, 0, 1, 1, 1, 1.00005f, 1, 0, unset, unset},
    {"vertical segment", fam::both, 0, 0, 1, 1, -5, 1, 5, 1, 1.0f, 1.0f},
    {"vertical segment missed", fam::both, 0, 0, 1, 1, 2, 1, 5, 0, 1.0f, 1.0f},
    {"vertical mark of the line family", fam::line, 1, 9, 1.5707963f, 0, 0, 2, 2, 1, 1.0f, 1.0f},
    {"vertical mark is a slope for the other family", fam::slope_line, 1, 0, 1.5707963f, 0, 4, 4, 0, 1, 2.166953f,
     1.833044f},
    {"steep slope is vertical for the slope-line family", fam::slope_line, 1, 9, 20000.0f, 0, 0, 2, 2, 1, 1.0f, 1.0f},
    {"plus infinity is vertical", fam::both, 1, 9, inf, 0, 0, 2, 2, 1, 1.0f, 1.0f},
    {"minus infinity is vertical", fam::both, 1, 9, -inf, 0, 0, 2, 2, 1, 1.0f, 1.0f},
    {"vertical line beside the segment", fam::both, 3, 9, inf, 0, 0, 2, 2, 0, 3.0f, 3.0f},
    {"vertical line along a vertical segment", fam::both, 1, 9, inf, 1, 0, 1, 2, 2, 1.0f, unset},
    {"horizontal segment keeps its level", fam::both, 0, 0, 2, -1, 3, 4, 3, 1, 1.5f, 3.0f},
};

void run(fam f, const SegmentCase& c, float& xs, float& ys, int& flag) {
  xs = unset;
  ys = unset;
  flag = -1;
  if (f == fam::line) {
    calc::intersect_line_segment(c.x0, c.y0, c.m, c.x1, c.y1, c.x2, c.y2, xs, ys, flag);
  } else {
    calc::intersect_slope_line_segment(c.x0, c.y0, c.m, c.x1, c.y1, c.x2, c.y2, xs, ys, flag);
  }
}

TEST(LineSegment, TableOfCases) {
  for (const SegmentCase& c : segment_cases) {
    for (fam f : {fam::line, fam::slope_line}) {
      if (c.family != fam::both && c.family != f) continue;
      SCOPED_TRACE(std::string(c.name) + (f == fam::line ? " (line)" : " (slope line)"));
      float xs, ys;
      int flag;
      run(f, c, xs, ys, flag);
      EXPECT_EQ(flag, c.flag);
      if (c.xs == unset) {
        EXPECT_EQ(xs, unset);
      } else {
        EXPECT_NEAR(xs, c.xs, 1e-4f);
      }
      if (c.ys == unset) {
        EXPECT_EQ(ys, unset);
      } else {
        EXPECT_NEAR(ys, c.ys, 1e-4f);
      }
      EXPECT_FALSE(std::isnan(xs) || std::isnan(ys));
    }
  }
}

// A zigzag: (0,0) (2,2) (4,0) (6,2) (8,0).
const std::vector<float> zig_x = {0, 2, 4, 6, 8};
const std::vector<float> zig_y = {0, 2, 0, 2, 0};

// A ground line running up a battered wall face meets the wall back at its top point at a
// shallow angle. The crossing is that point, wherever the task lies; worked in the task's
// coordinates it came up to a millimetre down the back and a layer was found to cross twice.
TEST(LineSegment, ShallowCrossingAtASharedVertexStaysThereWhereverTheTaskLies) {
  for (const float dx : {0.0f, 7.5f, 3.25f, -0.125f}) {
    for (const float dy : {0.0f, 12.25f, 5.75f}) {
      SCOPED_TRACE(::testing::Message() << "moved by " << dx << ", " << dy);
      const float ax = 38.29f + dx, ay = 43.0f + dy, bx = 39.48f + dx, by = 46.8f + dy;
      const float m = (ay - by) / (ax - bx);
      float xs = unset, ys = unset;
      int32 flag = -1;
      calc::intersect_slope_line_segment(ax, ay, m, bx, by, 39.20053f + dx, 45.9f + dy, xs, ys, flag);
      EXPECT_EQ(flag, calc::crossing_found);
      EXPECT_NEAR(xs, bx, 5e-5f);
      EXPECT_NEAR(ys, by, 5e-5f);
    }
  }
}

TEST(LinePolyline, ForwardWalkFindsTheFirstSegment) {
  int from = 1, to = 5, flag = -1;
  float xs = 0, ys = 0;
  calc::intersect_line_polyline(0, 1, 0, from, to, zig_x, zig_y, xs, ys, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, 2);
  EXPECT_FLOAT_EQ(xs, 1.0f);
  EXPECT_FLOAT_EQ(ys, 1.0f);
}

TEST(LinePolyline, BackwardWalkFindsTheCrossingNearestItsStart) {
  int from = 5, to = 1, flag = -1;
  float xs = 0, ys = 0;
  calc::intersect_slope_line_polyline(0, 1, 0, from, to, zig_x, zig_y, xs, ys, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(from, 5);
  EXPECT_EQ(to, 4);
  EXPECT_FLOAT_EQ(xs, 7.0f);
}

TEST(LinePolyline, NoCrossingLeavesTheIndexPair) {
  for (auto [from0, to0] : {std::pair{1, 5}, std::pair{3, 3}, std::pair{5, 2}}) {
    int from = from0, to = to0, flag = 1;
    float xs = 0, ys = 0;
    calc::intersect_line_polyline(0, 10, 0, from, to, zig_x, zig_y, xs, ys, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(from, from0);
    EXPECT_EQ(to, to0);
  }
}

TEST(LinePolyline, ParallelSegmentIsPassedOver) {
  // The line y = x + 0 runs along the first segment (flag 2) and crosses the second.
  int from = 1, to = 5, flag = -1;
  float xs = 0, ys = 0;
  calc::intersect_line_polyline(0, 0, 1, from, to, zig_x, zig_y, xs, ys, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(from, 2);
  EXPECT_EQ(to, 3);
  EXPECT_FLOAT_EQ(xs, 2.0f);
}

TEST(LinePolyline, PointNumberBeyondTheArrayThrows) {
  int from = 1, to = 7, flag = 0;
  float xs = 0, ys = 0;
  EXPECT_THROW(calc::intersect_line_polyline(0, 10, 0, from, to, zig_x, zig_y, xs, ys, flag), core::index_error);
}

TEST(Polylines, CrossingOfTwoPolylines) {
  // A: a falling line from (0,3) to (8,-1); crosses the zigzag first on its second segment.
  const std::vector<float> ax = {0, 8};
  const std::vector<float> ay = {3, -1};
  for (bool slope_family : {true, false}) {
    int b_from = 1, b_to = 5, a_from = 1, a_to = 2, flag = -1;
    float xs = 0, ys = 0;
    if (slope_family) {
      calc::intersect_polylines(b_from, b_to, zig_x, zig_y, a_from, a_to, ax, ay, xs, ys, flag);
    } else {
      calc::find_polyline_crossing(b_from, b_to, zig_x, zig_y, a_from, a_to, ax, ay, xs, ys, flag);
    }
    EXPECT_EQ(flag, 1);
    EXPECT_NEAR(xs, 2.0f, 1e-5f);
    EXPECT_NEAR(ys, 2.0f, 1e-5f);
    EXPECT_EQ(b_from, 1);
    EXPECT_EQ(b_to, 2);
    EXPECT_EQ(a_from, 1);
    EXPECT_EQ(a_to, 2);
  }
}

TEST(Polylines, CrossingBeyondTheASegmentSearchesFurtherAlongB) {
  // A is the horizontal segment (6.5,1)-(7.5,1); its line meets the zigzag at x = 1, 3
  // and 5 outside A before it meets the fourth segment at x = 7, inside A.
  const std::vector<float> ax = {6.5f, 7.5f};
  const std::vector<float> ay = {1, 1};
  int b_from = 1, b_to = 5, a_from = 1, a_to = 2, flag = -1;
  float xs = 0, ys = 0;
  calc::intersect_polylines(b_from, b_to, zig_x, zig_y, a_from, a_to, ax, ay, xs, ys, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(b_from, 4);
  EXPECT_EQ(b_to, 5);
  EXPECT_FLOAT_EQ(xs, 7.0f);
  EXPECT_FLOAT_EQ(ys, 1.0f);
}

TEST(Polylines, VerticalASegmentIsFoundInBothWalkingDirections) {
  const std::vector<float> ax = {3, 3};
  for (auto [top, bottom] : {std::pair{5.0f, -5.0f}, std::pair{-5.0f, 5.0f}}) {
    const std::vector<float> ay = {top, bottom};
    for (bool slope_family : {true, false}) {
      int b_from = 1, b_to = 5, a_from = 1, a_to = 2, flag = -1;
      float xs = 0, ys = 0;
      if (slope_family) {
        calc::intersect_polylines(b_from, b_to, zig_x, zig_y, a_from, a_to, ax, ay, xs, ys, flag);
      } else {
        calc::find_polyline_crossing(b_from, b_to, zig_x, zig_y, a_from, a_to, ax, ay, xs, ys, flag);
      }
      EXPECT_EQ(flag, 1);
      EXPECT_FLOAT_EQ(xs, 3.0f);
      EXPECT_FLOAT_EQ(ys, 1.0f);
      EXPECT_EQ(b_from, 2);
    }
  }
}

TEST(Polylines, NoCrossingLeavesBothIndexPairs) {
  const std::vector<float> ax = {0, 8, 8};
  const std::vector<float> ay = {5, 5, 4};
  int b_from = 1, b_to = 5, a_from = 1, a_to = 3, flag = 1;
  float xs = 0, ys = 0;
  calc::intersect_polylines(b_from, b_to, zig_x, zig_y, a_from, a_to, ax, ay, xs, ys, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(b_from, 1);
  EXPECT_EQ(b_to, 5);
  EXPECT_EQ(a_from, 1);
  EXPECT_EQ(a_to, 3);
}

TEST(Polylines, ShortASegmentIsSkipped) {
  const std::vector<float> ax = {1, 1.00005f};
  const std::vector<float> ay = {1, 1};
  int b_from = 1, b_to = 5, a_from = 1, a_to = 2, flag = -1;
  float xs = 0, ys = 0;
  calc::find_polyline_crossing(b_from, b_to, zig_x, zig_y, a_from, a_to, ax, ay, xs, ys, flag);
  EXPECT_EQ(flag, 0);
}

// The walk that reads only a found crossing leaves out the segments of A far from all of B.
// Near the ends of B, where a crossing is still on B or on A by the tolerances of the test,
// it finds what the walk of every segment finds.
TEST(Polylines, ACrossingNearTheEndsOfBothLinesIsFoundByEitherWalk) {
  const std::vector<float> bx = {0, 4, 10};
  const std::vector<float> by = {0, 0.5f, 0};
  int found = 0;
  for (const float dx : {0.0f, 0.0004f, 0.00049f, 0.0006f, 0.001f, -0.0004f}) {
    for (const float y_end : {-1.0f, 0.0f, 0.00005f, 0.00009f, 0.0002f}) {
      for (const bool downwards : {false, true}) {
        SCOPED_TRACE(std::to_string(dx) + " " + std::to_string(y_end) + (downwards ? " down" : " up"));
        // A: a segment ending near the end of B at (10, 0), then a step away from it.
        const std::vector<float> ax = {10 + dx + 3, 10 + dx, 10 + dx};
        const std::vector<float> ay = {4, 1, y_end};
        const int a_first = downwards ? 1 : 3;
        const int a_last = downwards ? 3 : 1;
        int b_from = 1, b_to = 3, a_from = a_first, a_to = a_last, flag = -1;
        float xs = 0, ys = 0;
        calc::intersect_polylines(b_from, b_to, bx, by, a_from, a_to, ax, ay, xs, ys, flag);
        int b_from2 = 1, b_to2 = 3, a_from2 = a_first, a_to2 = a_last, flag2 = -1;
        float xs2 = 0, ys2 = 0;
        calc::find_polylines_crossing(b_from2, b_to2, bx, by, a_from2, a_to2, ax, ay, xs2, ys2, flag2);
        ASSERT_EQ(flag2, flag);
        if (flag != 1) continue;
        ++found;
        EXPECT_EQ(xs2, xs);
        EXPECT_EQ(ys2, ys);
        EXPECT_EQ(b_from2, b_from);
        EXPECT_EQ(b_to2, b_to);
        EXPECT_EQ(a_from2, a_from);
        EXPECT_EQ(a_to2, a_to);
      }
    }
  }
  EXPECT_GT(found, 10);
}

// The walk of every segment from `from` to `to` with the plain segment test.
int every_segment(bool slope_family, float x0, float y0, float m, int& from, int& to, const std::vector<float>& x,
                  const std::vector<float>& y, float& xs, float& ys) {
  const int step = from < to ? 1 : -1;
  for (int i = from; i != to; i += step) {
    const auto k = static_cast<std::size_t>(i - 1);
    const auto l = static_cast<std::size_t>(i + step - 1);
    int flag = -1;
    if (slope_family) {
      calc::intersect_slope_line_segment(x0, y0, m, x[k], y[k], x[l], y[l], xs, ys, flag);
    } else {
      calc::intersect_line_segment(x0, y0, m, x[k], y[k], x[l], y[l], xs, ys, flag);
    }
    if (flag == calc::crossing_found) {
      from = i;
      to = i + step;
      return flag;
    }
  }
  return calc::no_crossing;
}

// The walk passes over a run of vertical segments (a wall back) at once where the line meets
// their abscissa clearly off the run: what it finds, or leaves without a crossing, is what a
// test of every segment in walking order finds. The starts lie below, beside, on and just
// beyond the ends of the run's segments, the slopes in both families' vertical ranges too.
TEST(LinePolyline, RunOfVerticalSegmentsGivesWhatEverySegmentGives) {
  const float X = 34.2686f;
  // Point 1 leaves the run; points 2 to 7 are the back, short and long segments; point 8 leaves it.
  const std::vector<float> px = {X + 2.0f, X, X, X, X, X, X, X - 0.5f};
  const std::vector<float> py = {46.0f, 45.1f, 44.2f, 44.199f, 43.445f, 43.1794f, 40.0f, 39.5f};
  const int n = static_cast<int>(px.size());
  int found = 0;
  int compared = 0;
  for (const float dy : {-4.0f, -0.3f, -0.05f, -0.006f, -0.0006f, 0.0f, 0.0004f, 0.002f}) {
    for (const float y_end : {39.5f, 40.0f, 43.1794f, 43.445f, 44.199f, 45.1f}) {
      for (const float dx : {0.0f, 0.00003f, -0.002f, 0.3f}) {
        for (const float m : {0.816365f, 2.18201f, -1.3f, 0.0f, 1.5707963f, 7000.0f, 30000.0f, inf}) {
          for (const bool up : {true, false}) {
            for (const bool slope_family : {true, false}) {
              const float x0 = X + dx;
              const float y0 = y_end + dy;
              const int first = up ? n : 1;
              const int last = up ? 1 : n;
              SCOPED_TRACE(std::to_string(y0) + " " + std::to_string(dx) + " " + std::to_string(m) +
                           (up ? " up" : " down") + (slope_family ? " slope line" : " line"));
              // Every segment in walking order.
              int want_from = first, want_to = last;
              float want_xs = unset, want_ys = unset;
              const int want_flag =
                  every_segment(slope_family, x0, y0, m, want_from, want_to, px, py, want_xs, want_ys);
              int from = first, to = last, flag = -1;
              float xs = unset, ys = unset;
              if (slope_family) {
                calc::intersect_slope_line_polyline(x0, y0, m, from, to, px, py, xs, ys, flag);
              } else {
                calc::intersect_line_polyline(x0, y0, m, from, to, px, py, xs, ys, flag);
              }
              ASSERT_EQ(flag, want_flag);
              EXPECT_EQ(from, want_from);
              EXPECT_EQ(to, want_to);
              EXPECT_EQ(xs, want_xs);
              EXPECT_EQ(ys, want_ys);
              ++compared;
              if (!slope_family) continue;
              int from2 = first, to2 = last, flag2 = -1;
              float xs2 = unset, ys2 = unset;
              calc::find_slope_line_polyline_crossing(x0, y0, m, from2, to2, px, py, xs2, ys2, flag2);
              ASSERT_EQ(flag2, want_flag);
              EXPECT_EQ(from2, want_from);
              EXPECT_EQ(to2, want_to);
              EXPECT_EQ(xs2, flag2 == calc::crossing_found ? want_xs : unset);
              EXPECT_EQ(ys2, flag2 == calc::crossing_found ? want_ys : unset);
              if (flag2 == calc::crossing_found) ++found;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(found, 100);
  EXPECT_GT(compared, 1000);
}

// A crossing found between a segment's ends is on it by the test of distances, which is taken
// only where the rounding could decide it: the flag is what that test gives for the returned
// point, for crossings inside, at and just beyond the ends, far from the origin and near it.
TEST(LineSegment, FlagIsTheDistanceTestOfTheReturnedPoint) {
  std::uint32_t seed = 12345u;
  const auto uniform = [&seed](float low, float high) {
    seed = seed * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<float>(seed >> 8) / 16777216.0f;
  };
  int on = 0, off = 0;
  for (int n = 0; n < 20000; ++n) {
    const float origin = n % 4 == 0 ? 0.0f : uniform(-150.0f, 150.0f);
    const float x1 = origin + uniform(-5.0f, 5.0f), y1 = origin + uniform(-5.0f, 5.0f);
    const float ex = (n % 2 == 0 ? 1.0f : -1.0f) * uniform(0.01f, 40.0f), ey = uniform(-30.0f, 30.0f);
    const float x2 = x1 + ex, y2 = y1 + ey;
    const float m = (n % 3 == 0 ? -1.0f : 1.0f) * uniform(0.05f, 60.0f);
    if (std::fabs((y2 - y1) / (x2 - x1) - m) < 0.01f) continue;
    // The line through a point at parameter t along the segment, mostly near its ends.
    const float t = n % 5 == 0 ? uniform(-0.5f, 1.5f) : (n % 2 == 0 ? 0.0f : 1.0f) + uniform(-0.001f, 0.001f);
    const float x0 = x1 + t * ex + uniform(-3.0f, 3.0f);
    const float shift = n % 7 == 0 ? uniform(-0.01f, 0.01f) : 0.0f;
    const float y0 = y1 + t * ey + m * (x0 - (x1 + t * ex)) + shift;
    float xs = 0.0f, ys = 0.0f;
    int flag = -1;
    calc::intersect_slope_line_segment(x0, y0, m, x1, y1, x2, y2, xs, ys, flag);
    const float length = std::sqrt(ex * ex + ey * ey);
    const float d1 = std::sqrt((xs - x1) * (xs - x1) + (ys - y1) * (ys - y1));
    const float d2 = std::sqrt((xs - x2) * (xs - x2) + (ys - y2) * (ys - y2));
    const int want = std::fabs(length - d1 - d2) < 0.001f ? 1 : 0;
    ASSERT_EQ(flag, want) << n << ": " << x0 << " " << y0 << " " << m << " | " << x1 << " " << y1 << " " << x2 << " "
                          << y2;
    (flag == 1 ? on : off) += 1;
  }
  EXPECT_GT(on, 2000);
  EXPECT_GT(off, 2000);
}

}  // namespace

namespace {

// Polylines on a coarse grid, so that lines through grid points cross them at their points,
// run along their segments and touch them, with vertical and horizontal segments and runs of
// them; shifted far from the origin too. Each walk, in both directions and both families, and
// each crossing of two of them, is compared with a test of every segment in walking order.
struct Grid {
  std::uint32_t seed;
  float next(int values) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>((seed >> 8) % static_cast<std::uint32_t>(values));
  }
};

std::vector<float> grid_line(Grid& g, float offset, int n, std::vector<float>& y) {
  std::vector<float> x(static_cast<std::size_t>(n));
  y.assign(static_cast<std::size_t>(n), 0.0f);
  for (std::size_t p = 0; p < x.size(); ++p) {
    const bool repeat = p > 0 && g.next(3) == 0;  // a vertical or horizontal segment
    const bool vertical = g.next(2) == 0;
    x[p] = repeat && vertical ? x[p - 1] : offset + 0.5f * g.next(9);
    y[p] = repeat && !vertical ? y[p - 1] : offset + 0.5f * g.next(9);
  }
  return x;
}

int walk_of_family(bool slope_family, float x0, float y0, float m, int& from, int& to, const std::vector<float>& x,
                   const std::vector<float>& y, float& xs, float& ys) {
  int flag = -1;
  if (slope_family) {
    calc::intersect_slope_line_polyline(x0, y0, m, from, to, x, y, xs, ys, flag);
  } else {
    calc::intersect_line_polyline(x0, y0, m, from, to, x, y, xs, ys, flag);
  }
  return flag;
}

TEST(LinePolyline, WalksOnAGridGiveWhatEverySegmentGives) {
  Grid g{2024u};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  int found = 0;
  for (int line = 0; line < 300; ++line) {
    const float offset = line % 3 == 0 ? 34.2686f : (line % 3 == 1 ? 0.0f : -1507.25f);
    std::vector<float> y;
    const std::vector<float> x = grid_line(g, offset, 2 + line % 9, y);
    const int n = static_cast<int>(x.size());
    for (int start = 0; start < 12; ++start) {
      const float x0 = offset + 0.5f * g.next(9) + (start % 4 == 3 ? 0.0004f : 0.0f);
      const float y0 = offset + 0.5f * g.next(9);
      const auto k = static_cast<std::size_t>(g.next(n - 1));
      const float along = (y[k + 1] - y[k]) / (x[k + 1] - x[k]);  // collinear or parallel to a segment
      for (const float m :
           {along, 0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -2.0f, 1.5707963f, 7000.0f, 30000.0f, inf, -inf, nan}) {
        for (const bool up : {true, false}) {
          for (const bool slope_family : {true, false}) {
            SCOPED_TRACE(std::to_string(line) + " " + std::to_string(start) + " " + std::to_string(m) +
                         (up ? " up" : " down") + (slope_family ? " slope line" : " line"));
            const int first = up ? n : 1;
            const int last = up ? 1 : n;
            int want_from = first, want_to = last;
            float want_xs = unset, want_ys = unset;
            const int want = every_segment(slope_family, x0, y0, m, want_from, want_to, x, y, want_xs, want_ys);
            int from = first, to = last;
            float xs = unset, ys = unset;
            ASSERT_EQ(walk_of_family(slope_family, x0, y0, m, from, to, x, y, xs, ys), want);
            ASSERT_EQ(from, want_from);
            ASSERT_EQ(to, want_to);
            // Bit for bit, not-a-number included.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(xs), std::bit_cast<std::uint32_t>(want_xs));
            ASSERT_EQ(std::bit_cast<std::uint32_t>(ys), std::bit_cast<std::uint32_t>(want_ys));
            if (want == calc::crossing_found) ++found;
            if (!slope_family) continue;
            int from2 = first, to2 = last, flag2 = -1;
            float xs2 = unset, ys2 = unset;
            calc::find_slope_line_polyline_crossing(x0, y0, m, from2, to2, x, y, xs2, ys2, flag2);
            ASSERT_EQ(flag2, want);
            ASSERT_EQ(from2, want_from);
            ASSERT_EQ(to2, want_to);
            ASSERT_EQ(std::bit_cast<std::uint32_t>(xs2), std::bit_cast<std::uint32_t>(want ? want_xs : unset));
            ASSERT_EQ(std::bit_cast<std::uint32_t>(ys2), std::bit_cast<std::uint32_t>(want ? want_ys : unset));
          }
        }
      }
    }
  }
  EXPECT_GT(found, 10000);
}

// The first crossing of two polylines by the plain tests: each segment of A with a length
// (the slope of a vertical one infinite) walks B with every segment tested, behind each
// crossing beyond the A segment again, and takes the first crossing on A by the distances.
int every_segment_of_both(bool slope_family, int& b_from, int& b_to, const std::vector<float>& bx,
                          const std::vector<float>& by, int& a_from, int& a_to, const std::vector<float>& ax,
                          const std::vector<float>& ay, float& xs, float& ys) {
  const int step = a_from < a_to ? 1 : -1;
  const int b_from0 = b_from, b_to0 = b_to;
  for (int i = a_from; i != a_to; i += step) {
    const float xa = ax[static_cast<std::size_t>(i - 1)], ya = ay[static_cast<std::size_t>(i - 1)];
    const float xb = ax[static_cast<std::size_t>(i + step - 1)], yb = ay[static_cast<std::size_t>(i + step - 1)];
    const float length = std::sqrt((xb - xa) * (xb - xa) + (yb - ya) * (yb - ya));
    if (length < 1e-4f) continue;
    const float m = (ya - yb) / (xa - xb);
    int from = b_from0, to = b_to0;
    while (every_segment(slope_family, xa, ya, m, from, to, bx, by, xs, ys) == calc::crossing_found) {
      const float d1 = std::sqrt((xs - xa) * (xs - xa) + (ys - ya) * (ys - ya));
      const float d2 = std::sqrt((xs - xb) * (xs - xb) + (ys - yb) * (ys - yb));
      if (std::fabs(length - d1 - d2) < 1e-4f) {
        b_from = from;
        b_to = to;
        a_from = i;
        a_to = i + step;
        return calc::crossing_found;
      }
      from = to;
      to = b_to0;
      if (from == to) break;
    }
  }
  return calc::no_crossing;
}

TEST(Polylines, CrossingsOnAGridGiveWhatEverySegmentGives) {
  Grid g{77u};
  int found = 0;
  for (int pair = 0; pair < 1500; ++pair) {
    const float offset = pair % 3 == 0 ? 34.2686f : (pair % 3 == 1 ? 0.0f : -1507.25f);
    std::vector<float> ay, by;
    const std::vector<float> ax = grid_line(g, offset, 2 + pair % 5, ay);
    const std::vector<float> bx = grid_line(g, offset, 2 + pair % 7, by);
    const int na = static_cast<int>(ax.size()), nb = static_cast<int>(bx.size());
    for (const bool a_up : {true, false}) {
      for (const bool b_up : {true, false}) {
        SCOPED_TRACE(std::to_string(pair) + (a_up ? " A up" : " A down") + (b_up ? " B up" : " B down"));
        const int a_first = a_up ? na : 1, a_last = a_up ? 1 : na;
        const int b_first = b_up ? nb : 1, b_last = b_up ? 1 : nb;
        int wb_from = b_first, wb_to = b_last, wa_from = a_first, wa_to = a_last;
        float want_xs = unset, want_ys = unset;
        const int want = every_segment_of_both(true, wb_from, wb_to, bx, by, wa_from, wa_to, ax, ay, want_xs, want_ys);
        for (const bool found_only : {false, true}) {
          int b_from = b_first, b_to = b_last, a_from = a_first, a_to = a_last, flag = -1;
          float xs = unset, ys = unset;
          if (found_only) {
            calc::find_polylines_crossing(b_from, b_to, bx, by, a_from, a_to, ax, ay, xs, ys, flag);
          } else {
            calc::intersect_polylines(b_from, b_to, bx, by, a_from, a_to, ax, ay, xs, ys, flag);
          }
          ASSERT_EQ(flag, want);
          EXPECT_EQ(b_from, want ? wb_from : b_first);
          EXPECT_EQ(b_to, want ? wb_to : b_last);
          EXPECT_EQ(a_from, wa_from);
          EXPECT_EQ(a_to, wa_to);
          if (want != calc::crossing_found && found_only) {
            EXPECT_EQ(xs, unset);
            EXPECT_EQ(ys, unset);
          } else {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(xs), std::bit_cast<std::uint32_t>(want_xs));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(ys), std::bit_cast<std::uint32_t>(want_ys));
          }
        }
        if (want == calc::crossing_found) ++found;
      }
    }
  }
  EXPECT_GT(found, 1000);
}

}  // namespace

namespace {

// A run of vertical segments is passed over where the line meets its abscissa clearly off the
// run by the reach of its longest segment. The runs mix short and long segments, the long one
// next to the start or far from it; the starts lie below the run's first point by distances
// about the reach of its short and of its long segments, and the run holds a point that is not
// finite. Each walk gives what a test of every segment gives.
TEST(LinePolyline, RunOfVerticalSegmentsIsPassedOverByItsLongestSegment) {
  const float X = 12.375f;
  const float inf_level = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Run {
    const char* name;
    std::vector<float> y;  // levels of the run's points from the start's end
  };
  const std::vector<Run> runs = {
      {"short segments, a long one far from the start", {10.0f, 10.02f, 10.05f, 10.06f, 16.0f}},
      {"a long segment next to the start", {10.0f, 14.0f, 14.01f, 14.03f}},
      {"even steps", {10.0f, 10.5f, 11.0f, 11.5f, 12.0f, 12.5f}},
      {"a step back down", {10.0f, 10.4f, 10.1f, 13.0f}},
      {"a level at infinity", {10.0f, 10.3f, inf_level, 11.0f}},
      {"a level not a number", {10.0f, 10.3f, nan, 11.0f}},
  };
  int compared = 0, found = 0;
  for (const Run& r : runs) {
    // Point 1 leaves the run sideways; then the run from its top down to the start's end.
    std::vector<float> px = {X + 1.0f};
    std::vector<float> py = {r.y.back() + 0.5f};
    for (auto p = r.y.rbegin(); p != r.y.rend(); ++p) {
      px.push_back(X);
      py.push_back(*p);
    }
    const int n = static_cast<int>(px.size());
    for (const float below : {0.0f, 0.0005f, 0.001f, 0.003f, 0.006f, 0.01f, 0.02f, 0.04f, 0.07f, 0.2f}) {
      for (const float m : {0.0f, 0.7f, 1.9f, -2.5f}) {
        for (const float dx : {0.0f, 0.25f}) {
          SCOPED_TRACE(std::string(r.name) + " below " + std::to_string(below) + " m " + std::to_string(m) + " dx " +
                       std::to_string(dx));
          // The line meets the run's abscissa `below` under its lowest point.
          const float x0 = X + dx;
          const float y0 = r.y.front() - below + m * dx;
          int want_from = n, want_to = 1;
          float want_xs = unset, want_ys = unset;
          const int want = every_segment(true, x0, y0, m, want_from, want_to, px, py, want_xs, want_ys);
          for (const bool found_only : {false, true}) {
            int from = n, to = 1, flag = -1;
            float xs = unset, ys = unset;
            if (!found_only) {
              flag = walk_of_family(true, x0, y0, m, from, to, px, py, xs, ys);
            } else {
              calc::find_slope_line_polyline_crossing(x0, y0, m, from, to, px, py, xs, ys, flag);
            }
            ASSERT_EQ(flag, want) << (found_only ? "found only" : "as tested");
            EXPECT_EQ(from, want_from);
            EXPECT_EQ(to, want_to);
            const bool written = !found_only || want == calc::crossing_found;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(xs), std::bit_cast<std::uint32_t>(written ? want_xs : unset));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(ys), std::bit_cast<std::uint32_t>(written ? want_ys : unset));
          }
          ++compared;
          if (want == calc::crossing_found) ++found;
        }
      }
    }
  }
  EXPECT_GT(found, 20);
  EXPECT_GT(compared, 400);
}

// Without a crossing, the search that leaves the crossing as tested leaves it as the walks of
// A's last segment with a length wrote it, and where they wrote only one coordinate or none,
// as the walks of the segments before did: B parallel to the last segment, B of one point, the
// last segment of A too short, a crossing of the last segment's line beyond it, a point of B
// not finite. Each is what the walks of every segment leave.
TEST(Polylines, AMissedSearchLeavesTheCrossingAsTheWalksOfEverySegmentDo) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<float> ax, ay, bx, by;
    int b_first, b_last;
  };
  const std::vector<Case> cases = {
      {"B parallel to A's last segment", {0, 1, 2}, {5, 6, 6}, {0, 4, 8}, {0, 0, 0}, 1, 3},
      {"B along A's last segment's line", {0, 1, 5}, {5, 6, 1}, {8, 9, 10}, {-2, -3, -4}, 1, 3},
      {"B of one point", {0, 1, 2}, {5, 6, 7}, {0, 4, 8}, {0, 1, 0}, 2, 2},
      {"A's last segment too short", {0, 3, 3.00002f}, {5, 4, 4}, {0, 4, 8}, {0, 1, 0}, 1, 3},
      {"a crossing beyond A's last segment", {0, 1, 2}, {5, 6, 6.5f}, {0, 4, 8, 9}, {0, 1, 0, 9}, 1, 4},
      {"a vertical last segment", {0, 1, 1}, {5, 6, 7}, {0, 4, 8}, {0, 1, 0}, 3, 1},
      {"a point of B not a number", {0, 1, 2}, {5, 6, 7}, {0, 4, nan, 9}, {0, 1, 0, 1}, 1, 4},
      {"B vertical, A's last segment too", {0, 2, 2}, {5, 6, 8}, {4, 4, 4}, {0, 1, 2}, 1, 3},
      {"a crossing on A's first segment", {0, 8, 9}, {3, -1, 5}, {0, 2, 4, 6, 8}, {0, 2, 0, 2, 0}, 1, 5},
  };
  for (const Case& c : cases) {
    for (const bool a_up : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (a_up ? " A up" : " A down"));
      const int na = static_cast<int>(c.ax.size());
      const int a_first = a_up ? na : 1, a_last = a_up ? 1 : na;
      int wb_from = c.b_first, wb_to = c.b_last, wa_from = a_first, wa_to = a_last;
      float want_xs = unset, want_ys = unset;
      const int want =
          every_segment_of_both(true, wb_from, wb_to, c.bx, c.by, wa_from, wa_to, c.ax, c.ay, want_xs, want_ys);
      int b_from = c.b_first, b_to = c.b_last, a_from = a_first, a_to = a_last, flag = -1;
      float xs = unset, ys = unset;
      calc::intersect_polylines(b_from, b_to, c.bx, c.by, a_from, a_to, c.ax, c.ay, xs, ys, flag);
      ASSERT_EQ(flag, want);
      EXPECT_EQ(b_from, want ? wb_from : c.b_first);
      EXPECT_EQ(b_to, want ? wb_to : c.b_last);
      EXPECT_EQ(a_from, wa_from);
      EXPECT_EQ(a_to, wa_to);
      EXPECT_EQ(std::bit_cast<std::uint32_t>(xs), std::bit_cast<std::uint32_t>(want_xs));
      EXPECT_EQ(std::bit_cast<std::uint32_t>(ys), std::bit_cast<std::uint32_t>(want_ys));
    }
  }
}

}  // namespace

namespace {

// The abscissa and level bounds of the crossings on a stretch of a polyline: no crossing a walk
// finds on those segments lies beyond or above them, from a start beside the stretch or through
// one of its points, whichever way first and last are given; they are infinite where a point of
// the stretch is not finite or lies outside the arrays.
TEST(PolylineBound, NoCrossingOfTheStretchLiesBeyondIt) {
  Grid g{31u};
  int found = 0;
  for (int line = 0; line < 200; ++line) {
    const float offset = line % 2 == 0 ? 0.0f : 734.125f;
    std::vector<float> y;
    const std::vector<float> x = grid_line(g, offset, 2 + line % 8, y);
    const int n = static_cast<int>(x.size());
    const int first = 1 + static_cast<int>(g.next(n - 1));
    const int last = first + 1 + static_cast<int>(g.next(n - first));
    const double bound = calc::polyline_crossings_x_bound(last, first, x, y);
    ASSERT_EQ(bound, calc::polyline_crossings_x_bound(first, last, x, y));
    const double level_bound = calc::polyline_crossings_y_bound(last, first, x, y);
    ASSERT_EQ(level_bound, calc::polyline_crossings_y_bound(first, last, x, y));
    for (int start = 0; start < 20; ++start) {
      const float x0 = offset + 0.5f * g.next(9), y0 = offset + 0.5f * g.next(9);
      const float m = 0.25f * (static_cast<float>(g.next(17)) - 8.0f);
      // The ray from the start, and the one with its slope through a point of the stretch.
      const auto p = static_cast<std::size_t>(first - 1 + static_cast<int>(g.next(last - first + 1)));
      for (const auto& [xr, yr] : {std::pair{x0, y0}, std::pair{x[p], y[p]}}) {
        int from = last, to = first, flag = -1;
        float xs = 0.0f, ys = 0.0f;
        calc::find_slope_line_polyline_crossing(xr, yr, m, from, to, x, y, xs, ys, flag);
        if (flag != calc::crossing_found) continue;
        ++found;
        EXPECT_LE(double{xs}, bound) << line << " " << start;
        EXPECT_LE(double{ys}, level_bound) << line << " " << start;
      }
    }
  }
  EXPECT_GT(found, 500);
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<float> x, y;
    int first, last;
    bool bounded;
  };
  const std::vector<Case> cases = {
      {"finite", {0, 4, 2}, {1, 3, 0}, 1, 3, true},
      {"a point outside the stretch not finite", {0, 4, nan}, {1, 3, 0}, 1, 2, true},
      {"an abscissa not a number", {0, nan, 2}, {1, 3, 0}, 1, 3, false},
      {"a level at infinity", {0, 4, 2}, {1, -inf, 0}, 3, 1, false},
      {"an abscissa at infinity", {inf, 4, 2}, {1, 3, 0}, 1, 3, false},
      {"a point beyond the arrays", {0, 4, 2}, {1, 3, 0}, 2, 4, false},
      {"point 0", {0, 4, 2}, {1, 3, 0}, 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double bound = calc::polyline_crossings_x_bound(c.first, c.last, c.x, c.y);
    const double level_bound = calc::polyline_crossings_y_bound(c.first, c.last, c.x, c.y);
    EXPECT_EQ(std::isinf(bound), !c.bounded);
    EXPECT_EQ(std::isinf(level_bound), !c.bounded);
    if (c.bounded) {
      EXPECT_GE(bound, 4.0);
      EXPECT_LT(bound, 4.1);
      EXPECT_GE(level_bound, 3.0);
      EXPECT_LT(level_bound, 3.1);
    }
  }
}

// Vertical segments, as the segment test takes them (less than 1e-4 across), give their crossings
// at an end's abscissa: a stretch of them alone is bounded by their largest abscissa, which a
// crossing at a run's foot reaches; one segment that is not vertical widens the bound again. Rays
// of every kind of line, through the points and between them, find no crossing beyond it.
TEST(PolylineBound, AVerticalStretchIsBoundedByItsOwnAbscissa) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::vector<float> x, y;
    double bound_low, bound_high;  // where the bound lies
  };
  const float near = 10.0f + 5e-5f;
  const std::vector<Case> cases = {
      {"an upright run", {10, 10, 10}, {6, 4.5f, 3}, 10.0, 10.0},
      {"an upright run in the task's coordinates", {261.5f, 261.5f}, {123.7f, 117.7f}, 261.5, 261.5},
      {"nearly upright pieces", {10, near, 10}, {6, 4.5f, 3}, double{near}, double{near}},
      {"an upright run under a bench", {12, 10, 10, 10}, {6, 6, 4.5f, 3}, 12.0, 12.1},
      {"a piece leaning back under an upright one", {10, 10, 9.5f}, {6, 4.5f, 3}, 10.0, 10.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.x.size());
    const double bound = calc::polyline_crossings_x_bound(1, n, c.x, c.y);
    EXPECT_EQ(bound, calc::polyline_crossings_x_bound(n, 1, c.x, c.y));
    EXPECT_GE(bound, c.bound_low);
    EXPECT_LE(bound, c.bound_high);
    for (int p = 0; p < n; ++p) {
      for (const float dy : {-2.0f, -0.5f, 0.0f, 0.75f, 3.0f}) {
        for (const float dx : {-1.0f, 0.0f, 2.0f}) {
          const float x0 = c.x[static_cast<std::size_t>(p)] + dx, y0 = c.y[static_cast<std::size_t>(p)] + dy;
          for (const float m : {0.0f, 0.5f, -0.5f, 1.0f, 2.0f, 30000.0f, inf}) {
            for (const bool up : {true, false}) {
              int from = up ? n : 1, to = up ? 1 : n, flag = -1;
              float xs = 0.0f, ys = 0.0f;
              calc::find_slope_line_polyline_crossing(x0, y0, m, from, to, c.x, c.y, xs, ys, flag);
              if (flag == calc::crossing_found) {
                EXPECT_LE(double{xs}, bound) << p << " " << dx << " " << dy << " " << m;
              }
            }
          }
        }
      }
    }
  }
  // A ray through the foot of an upright run meets it there, at the bound itself.
  const std::vector<float> x = {10, 10, 10}, y = {6, 4.5f, 3};
  int from = 3, to = 1, flag = -1;
  float xs = 0.0f, ys = 0.0f;
  calc::find_slope_line_polyline_crossing(10.0f, 3.0f, 0.7f, from, to, x, y, xs, ys, flag);
  ASSERT_EQ(flag, calc::crossing_found);
  EXPECT_EQ(double{xs}, calc::polyline_crossings_x_bound(1, 3, x, y));
  // A sloped piece under an upright one is met a third of a millimetre beyond its end, which the
  // on-segment test still takes: the bound lies beyond that.
  const std::vector<float> bx = {4, 4, 0}, by = {6, 2, 0};
  from = 3;
  to = 1;
  calc::find_slope_line_polyline_crossing(4.0003f, 2.00015f, 1.0f, from, to, bx, by, xs, ys, flag);
  ASSERT_EQ(flag, calc::crossing_found);
  EXPECT_EQ(from, 3);
  EXPECT_GT(xs, 4.0f);
  EXPECT_LE(double{xs}, calc::polyline_crossings_x_bound(1, 3, bx, by));
}

}  // namespace

namespace {

// Walks along polylines that hold what their tests pass over or decide at the margin: repeated
// points, a point or a coordinate that is not finite, vertical steps and runs, collinear and
// nearly parallel pieces, points just off the line by about the margin of the side test, and a
// long line far beside the ray before the crossing. Rays go through a point, along a piece, and
// at the slopes of both families' vertical ranges. Each walk, both ways, as tested and with the
// crossing read only where found, gives bit for bit what a test of every segment gives.
TEST(LinePolyline, HardCasesGiveWhatEverySegmentGives) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Line {
    const char* name;
    std::vector<float> x, y;
  };
  // A long line of small steps far below a rising ray, then a piece that it crosses.
  std::vector<float> long_x, long_y;
  for (int p = 0; p < 40; ++p) {
    long_x.push_back(20.0f + 0.25f * static_cast<float>(p));
    long_y.push_back(p % 2 == 0 ? -3.0f : -3.004f);
  }
  long_x.push_back(31.0f);
  long_y.push_back(9.0f);
  const std::vector<Line> lines = {
      {"repeated points", {0, 1, 1, 1, 3, 3, 5}, {0, 1, 1, 1, 2, 2, 0}},
      {"a point not a number", {0, 1, 2, 3, 4}, {0, 1, nan, 1, 0}},
      {"an abscissa not a number", {0, 1, nan, 3, 4}, {0, 1, 2, 1, 0}},
      {"a level at infinity", {0, 1, 2, 3, 4}, {0, 1, inf, 1, 0}},
      {"an abscissa at infinity", {0, 1, 2, inf, 4}, {0, 1, 2, 1, 0}},
      {"vertical steps of an excavation", {0, 2, 2, 4, 4, 4, 7}, {3, 3, 1, 1, 0.5f, -2, -2}},
      {"collinear pieces", {0, 1, 2, 3, 5}, {0, 1, 2, 3, 0}},
      {"a piece nearly parallel", {0, 4, 8, 9}, {0, 4.0002f, 8.0003f, 7}},
      {"points about the side margin off the line", {0, 1, 2, 3, 4, 5}, {0.01f, 1.0101f, 1.99f, 3.0099f, 4.012f, 5}},
      {"a long line far beside the ray", long_x, long_y},
      {"far from the origin", {1507.25f, 1508.5f, 1509.75f, 1511.0f}, {-602.5f, -601.25f, -602.5f, -601.0f}},
  };
  struct Ray {
    float x0, y0;
  };
  const std::vector<Ray> starts = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {2, 0}, {20, -2}, {25, 0}, {1509.75f, -602.5f}};
  int found = 0, compared = 0;
  for (const Line& l : lines) {
    const int n = static_cast<int>(l.x.size());
    for (const Ray& r : starts) {
      for (const float m : {1.0f, -1.0f, 0.0f, 0.5f, 1.00005f, 2.0f, 1.5707963f, 7000.0f, 30000.0f, inf, nan}) {
        for (const bool up : {true, false}) {
          for (const bool slope_family : {true, false}) {
            SCOPED_TRACE(std::string(l.name) + " from " + std::to_string(r.x0) + ", " + std::to_string(r.y0) + " m " +
                         std::to_string(m) + (up ? " up" : " down") + (slope_family ? " slope line" : " line"));
            const int first = up ? n : 1;
            const int last = up ? 1 : n;
            int want_from = first, want_to = last;
            float want_xs = unset, want_ys = unset;
            const int want = every_segment(slope_family, r.x0, r.y0, m, want_from, want_to, l.x, l.y, want_xs, want_ys);
            int from = first, to = last;
            float xs = unset, ys = unset;
            ASSERT_EQ(walk_of_family(slope_family, r.x0, r.y0, m, from, to, l.x, l.y, xs, ys), want);
            EXPECT_EQ(from, want_from);
            EXPECT_EQ(to, want_to);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(xs), std::bit_cast<std::uint32_t>(want_xs));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(ys), std::bit_cast<std::uint32_t>(want_ys));
            ++compared;
            if (want == calc::crossing_found) ++found;
            if (!slope_family) continue;
            int from2 = first, to2 = last, flag2 = -1;
            float xs2 = unset, ys2 = unset;
            calc::find_slope_line_polyline_crossing(r.x0, r.y0, m, from2, to2, l.x, l.y, xs2, ys2, flag2);
            ASSERT_EQ(flag2, want);
            EXPECT_EQ(from2, want_from);
            EXPECT_EQ(to2, want_to);
            const bool written = want == calc::crossing_found;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(xs2), std::bit_cast<std::uint32_t>(written ? want_xs : unset));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(ys2), std::bit_cast<std::uint32_t>(written ? want_ys : unset));
          }
        }
      }
    }
  }
  EXPECT_GT(found, 300);
  EXPECT_GT(compared, 3000);
}

// A slope line clear of a stretch of points (of one or two segments; a longer one is left to the
// walk): where it is said to be, no segment of the stretch has a crossing, tested one by one, and
// the walk along it finds none and leaves its index pair and the crossing as they were. Rays through the points shifted
// by offsets from a micrometre to metres, of slopes that run along a segment, cross it steeply, stand nearly vertical
// or are horizontal (never clear), on lines with vertical runs, repeated points, points that fall back, points not
// finite and points far from the origin.
TEST(ClearOfPoints, ALineClearOfAStretchCrossesNoneOfItsSegments) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Line {
    const char* name;
    std::vector<float> x, y;
  };
  const std::vector<Line> lines = {
      {"one segment", {0, 3}, {0, 1.5f}},
      {"a slip line and the ground", {10, 12.5f, 30}, {3, 6, 6}},
      {"vertical steps of an excavation", {0, 2, 2, 4, 4, 4, 7}, {3, 3, 1, 1, 0.5f, -2, -2}},
      {"repeated points", {0, 1, 1, 1, 3, 3, 5}, {0, 1, 1, 1, 2, 2, 0}},
      {"falling back", {0, 8, 6, 12, 30}, {6, 6, 6.5f, 7, 7}},
      {"a level not a number", {0, 1, 2, 3}, {0, 1, nan, 1}},
      {"an abscissa at infinity", {0, 1, inf, 3}, {0, 1, 2, 1}},
      {"far from the origin", {25007.25f, 25008.5f, 25009.75f, 25011.0f}, {-602.5f, -601.25f, -602.5f, -601.0f}},
  };
  int clear = 0, compared = 0;
  for (const Line& l : lines) {
    const int n = static_cast<int>(l.x.size());
    for (const float m : {0.5f, 1.2f, -0.7f, 1.00005f, 3.5f, 150.0f, 999.0f, 0.0f, 4000.0f, -inf, nan}) {
      for (int through = 0; through < n; ++through) {
        for (const float offset : {1e-6f, 1e-4f, 6e-4f, 0.002f, 0.012f, 0.05f, 0.3f, 2.0f, 40.0f}) {
          for (const float side : {1.0f, -1.0f}) {
            const float x0 = l.x[static_cast<std::size_t>(through)];
            const float y0 = l.y[static_cast<std::size_t>(through)] + side * offset;
            // Every stretch of one and two segments, walked either way.
            for (int stretch = 0; stretch < 4 * (n - 1); ++stretch) {
              const int low = 1 + stretch / 4;
              const int high = std::min(n, low + 1 + stretch % 2);
              const bool up = stretch % 4 >= 2;
              const int first = up ? high : low;
              const int last = up ? low : high;
              if (!calc::slope_line_clear_of_points(x0, y0, m, first, last, l.x, l.y)) continue;
              SCOPED_TRACE(std::string(l.name) + " from " + std::to_string(x0) + ", " + std::to_string(y0) + " m " +
                           std::to_string(m));
              ++clear;
              int from = first, to = last;
              float xs = unset, ys = unset;
              EXPECT_NE(every_segment(true, x0, y0, m, from, to, l.x, l.y, xs, ys), calc::crossing_found);
              from = first;
              to = last;
              xs = unset;
              ys = unset;
              int flag = -1;
              calc::find_slope_line_polyline_crossing(x0, y0, m, from, to, l.x, l.y, xs, ys, flag);
              EXPECT_EQ(flag, calc::no_crossing);
              EXPECT_EQ(from, first);
              EXPECT_EQ(to, last);
              EXPECT_EQ(xs, unset);
              EXPECT_EQ(ys, unset);
            }
            ++compared;
          }
        }
      }
    }
  }
  EXPECT_GT(clear, 200);
  EXPECT_GT(compared, 2000);
  // Near a point, a line is not clear; nor without a slope, a horizontal or vertical one, or
  // with points beyond the arrays.
  struct Case {
    const char* name;
    float x0, y0, m;
    int first, last;
    bool clear;
  };
  const std::vector<float> x = {10, 12.5f, 30, 31}, y = {3, 6, 6, 6};
  const std::vector<Case> cases = {
      {"a parallel line a decimetre above", 10, 3.1f, 1.2f, 1, 2, true},
      {"a parallel line a millimetre above", 10, 3.001f, 1.2f, 1, 2, false},
      {"through a point", 12.5f, 6, 0.3f, 3, 1, false},
      {"across the stretch", 11, 0, 3, 1, 3, false},
      {"horizontal", 0, 10, 0, 1, 3, false},
      {"vertical", 0, 10, inf, 1, 3, false},
      {"not a number", 0, 10, nan, 1, 3, false},
      {"a start not a number", nan, 10, 1, 1, 3, false},
      {"a point beyond the arrays", 10, 3.1f, 1.2f, 1, 4, false},
      {"two segments far below", 10, 30, 1.2f, 1, 3, true},
      {"more than two segments", 10, 30, 1.2f, 1, 4, false},
      {"point 0", 10, 3.1f, 1.2f, 0, 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calc::slope_line_clear_of_points(c.x0, c.y0, c.m, c.first, c.last, x, y), c.clear) << c.name;
  }
}

}  // namespace
