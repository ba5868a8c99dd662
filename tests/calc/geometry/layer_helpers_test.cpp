// The layer at a point, the resultant of two forces, the segment slope tables and
// the water pressure on a stretch against its closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/segment_slopes_data.h"
#include "core/program_state.h"
#include "support/polylines.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using test_support::Points;
using test_support::set_points;

// Polylines, layer counts and option switches go into the shared task tables first, because the
// calc functions read their geometry from there and not from arguments. Results come back through
// reference arguments or, for the slopes, through a shared table that the tests read after the
// call. Outputs are often preset to odd values such as 77 or 55, so a check can tell a written
// result from one left alone. Expected values are worked out by hand, and tolerances are used
// where the arithmetic rounds.
void set_layer_line(int k, const Points& p) {
  set_points(task::layer_lines.point_count[k], task::layer_lines.line_x[k], task::layer_lines.line_y[k], p);
}

class LayerHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    task::soil_layer_table.layer_count = 2;
    set_layer_line(0, {{0, 10}, {20, 10}});
    set_layer_line(1, {{0, 5}, {20, 5}});
    set_layer_line(2, {{0, 0}, {20, 0}});
  }
};

TEST_F(LayerHelpers, LayerAtPoint) {
  struct Case {
    const char* name;
    float x, y;
    int layer;  // 77 when not written
    int flag;
  };
  // A point on an intermediate bottom belongs to the layer beneath it, while the last bottom still
  // counts as part of the last layer. Both end abscissae are inside the range. Flag 1 leaves the
  // layer unwritten, whereas flag 2 writes 0.
  const Case cases[] = {
      {"above the ground surface", 10, 12, 1, 0},    {"in layer 1", 10, 7, 1, 0},
      {"on an intermediate bottom", 10, 5, 2, 0},    {"on the last bottom", 10, 0, 2, 0},
      {"below the last bottom", 10, -1, 0, 2},       {"at the first abscissa", 0, 7, 1, 0},
      {"at the last abscissa", 20, 3, 2, 0},         {"right of the ground line", 20.01f, 3, 77, 1},
      {"left of the ground line", -0.01f, 3, 77, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int layer = 77, flag = -1;
    calc::layer_at_point(c.x, c.y, layer, flag);
    EXPECT_EQ(layer, c.layer);
    EXPECT_EQ(flag, c.flag);
  }
  // Without layers, even a point below the ground line gets the result for a point below the last
  // bottom.
  task::soil_layer_table.layer_count = 0;
  int layer = 77, flag = -1;
  calc::layer_at_point(10, 7, layer, flag);
  EXPECT_EQ(flag, 2);
  EXPECT_EQ(layer, 0);
}

TEST_F(LayerHelpers, BoundaryThatDoesNotReachTheAbscissaDoesNotCountThere) {
  set_layer_line(1, {{0, 5}, {10, 5}});
  int first = 0, again = 0, flag = -1;
  calc::layer_at_point(15, 6, first, flag);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(flag, 0);
  int other = 0;
  calc::layer_at_point(5, 2, other, flag);  // a call where line 1 has a level
  calc::layer_at_point(15, 6, again, flag);
  EXPECT_EQ(again, first);
}

struct ForceCase {
  const char* name;
  float x1, y1, h1, v1, x2, y2, h2, v2;
  int mode;
  // Mode 1 takes xr as the given abscissa and mode 2 takes yr as the given level; with a zero
  // force, both are overwritten by the other force's point.
  float xr_in, yr_in;
  float xr, yr, hr, vr;
};

// For parallel forces the point is a weighted mean: vertical forces 10 at x = 1 and 30 at x = 3
// give (10 + 90) / 40 = 2.5. A horizontal resultant never reaches another level, so mode 2 answers
// with an abscissa of size 9990000, its sign opposite to that of H. Opposite forces that cancel
// give zeros throughout.
const ForceCase force_cases[] = {
    {"crossing lines", 0, 0, 1, 1, 2, 0, 1, -1, 0, 0, 0, 1, 1, 2, 0},
    {"crossing lines, level at a given abscissa", 0, 0, 1, 1, 2, 0, 1, -1, 1, 5, 9, 5, 1, 2, 0},
    {"horizontal resultant at a level, pointing in +x", 0, 0, 1, 1, 2, 0, 1, -1, 2, 5, 3, -9990000, 3, 2, 0},
    {"horizontal resultant at a level, pointing in -x", 0, 0, -1, -1, 2, 0, -1, 1, 2, 5, 3, 9990000, 3, -2, 0},
    {"force 2 zero, mode 0", 1, 2, 3, 4, 7, 8, 0, 0, 0, 9, 9, 1, 2, 3, 4},
    {"force 2 zero, mode 1 overwrites the abscissa", 1, 2, 3, 4, 7, 8, 0, 0, 1, 9, 9, 1, 2, 3, 4},
    {"force 1 zero, mode 2 overwrites the level", 1, 2, 0, 0, 7, 8, 3, 4, 2, 9, 9, 7, 8, 3, 4},
    {"force 2 vertical", 0, 0, 1, 1, 3, 0, 0, 2, 0, 0, 0, 3, 3, 1, 3},
    {"force 1 vertical", 3, 0, 0, 2, 0, 0, 1, 1, 0, 0, 0, 3, 3, 1, 3},
    {"parallel vertical forces", 1, 0, 0, 10, 3, 0, 0, 30, 0, 0, 0, 2.5f, 0, 0, 40},
    {"opposite vertical forces", 1, 0, 0, 10, 3, 0, 0, -10, 0, 0, 0, 0, 0, 0, 0},
    {"nearly vertical force, its H dropped", 1, 0, 5e-5f, 10, 3, 0, 0, 30, 0, 0, 0, 2.5f, 0, 0, 40},
    {"opposite horizontal forces", 0, 1, 5, 0, 0, 3, -5, 0, 0, 0, 0, 0, 0, 0, 0},
    {"parallel horizontal forces", 0, 1, 1, 0, 0, 4, 2, 0, 0, 0, 0, 0, 3, 3, 0},
    {"parallel inclined forces", 0, 0, 1, 1, 0, 2, 2, 2, 0, 0, 0, 0, 1.333333f, 3, 3},
};

TEST(CombineTwoForces, TableOfCases) {
  for (const ForceCase& c : force_cases) {
    SCOPED_TRACE(c.name);
    float xr = c.xr_in, yr = c.yr_in, hr = 77, vr = 77;
    calc::combine_two_forces(c.x1, c.y1, c.h1, c.v1, c.x2, c.y2, c.h2, c.v2, c.mode, xr, yr, hr, vr);
    // Neighbouring floats near 9990000 are 1 apart, so for the far abscissa this tolerance demands
    // the exact value.
    EXPECT_NEAR(xr, c.xr, 1e-5f);
    EXPECT_NEAR(yr, c.yr, 1e-5f);
    EXPECT_NEAR(hr, c.hr, 1e-5f);
    EXPECT_NEAR(vr, c.vr, 1e-5f);
  }
}

TEST(CombineTwoForces, NeverNaN) {
  // Dividing an ordinary number by the smallest denormal overflows to infinity, from which a later
  // subtraction or product with zero could make NaN.
  const float tiny = std::numeric_limits<float>::denorm_min();
  float xr = 0, yr = 0, hr = 0, vr = 0;
  calc::combine_two_forces(0, 0, 1e-5f, 1, 2, 0, tiny, 1, 0, xr, yr, hr, vr);
  EXPECT_TRUE(std::isfinite(xr) && std::isfinite(yr) && std::isfinite(hr) && std::isfinite(vr));
  // The two lines are almost parallel, and mode 1 reads the xr left by the call above as its
  // abscissa.
  calc::combine_two_forces(0, 0, 1, 1, 2, 0, 1, 1.0000001f, 1, xr, yr, hr, vr);
  EXPECT_TRUE(std::isfinite(xr) && std::isfinite(yr));
}

TEST_F(LayerHelpers, SlopeTablesKeepInfinityForVerticalSegments) {
  const float inf = std::numeric_limits<float>::infinity();
  task::soil_layer_table.layer_count = 1;
  // Entry i describes the segment that ends at point i, counted from 1, so six points fill entries
  // 2 to 6. Entry 5 runs from (5, 5) to (10, 0): slope -1, intercept 5 + 5 = 10.
  set_layer_line(1, {{0, 0}, {0, 5}, {5, 5}, {5, 5}, {10, 0}, {10, -3}});
  calc::layer_boundary_slopes();
  const auto& t = calc::segment_slope_tables;
  EXPECT_EQ(t.layer_segment_slopes[1][2], inf);
  // Computing the intercept as level minus slope times x would multiply infinity by 0 and give
  // NaN.
  EXPECT_EQ(t.layer_segment_intercepts[1][2], 5.0f);  // a vertical line at x = 0
  EXPECT_EQ(t.layer_segment_slopes[1][3], 0.0f);
  EXPECT_EQ(t.layer_segment_intercepts[1][3], 5.0f);
  EXPECT_EQ(t.layer_segment_slopes[1][4], 0.0f);  // a segment of no length counts as horizontal
  EXPECT_EQ(t.layer_segment_intercepts[1][4], 5.0f);
  EXPECT_EQ(t.layer_segment_slopes[1][5], -1.0f);
  EXPECT_EQ(t.layer_segment_intercepts[1][5], 10.0f);
  EXPECT_EQ(t.layer_segment_slopes[1][6], -inf);
  EXPECT_FALSE(std::isnan(t.layer_segment_intercepts[1][6]));
  EXPECT_EQ(t.layer_segment_slopes[0][2], 0.0f);
  EXPECT_EQ(t.layer_segment_intercepts[0][2], 10.0f);
  EXPECT_EQ(t.layer_segment_slopes[1][1], 0.0f);  // entry 1 is never written
}

TEST_F(LayerHelpers, WaterSlopesOnlyWithGroundwater) {
  auto& w = task::groundwater_work_lines;
  set_points(w.point_count[1], w.x[1], w.y[1], {{0, 4}, {10, 6}});
  task::option_switches[task::switch_groundwater_present] = 2;
  // The marker must survive the call with the switch at 2; only the value 1 lets the table be
  // filled, here with (6 - 4) / 10 = 0.2.
  calc::segment_slope_tables.water_segment_slopes[2] = 77;
  calc::water_line_slopes();
  EXPECT_EQ(calc::segment_slope_tables.water_segment_slopes[2], 77.0f);
  task::option_switches[task::switch_groundwater_present] = 1;
  calc::water_line_slopes();
  EXPECT_FLOAT_EQ(calc::segment_slope_tables.water_segment_slopes[2], 0.2f);
  EXPECT_FLOAT_EQ(calc::segment_slope_tables.water_segment_intercepts[2], 4.0f);
}

class WaterPressure : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    auto& w = task::groundwater_work_lines;
    // The pressures in the table grow by 10 per unit of depth below this level: an end at y = 4 is
    // 6 deep and carries 60.
    set_points(w.point_count[1], w.x[1], w.y[1], {{0, 10}, {20, 10}});
    task::option_switches[task::switch_groundwater_present] = 1;
  }
};

struct WaterCase {
  const char* name;
  float xa, ya, xb, yb;
  // Expected: the ends after a cut, the pressures, the resultant and its point
  // (the closed form of a trapezoidal pressure; 55 where the point is not written).
  float xa_out, ya_out, xb_out, yb_out, pa, pb, h, v, xr, yr;
};

// The resultant is W times the direction from A to B turned a quarter turn anticlockwise, (0.8,
// 0.6) becoming (-0.6, 0.8). Swapping the ends therefore reverses both components, as the two
// inclined cases show.
const WaterCase water_cases[] = {
    // L = 5, u = (0.8, 0.6), W = (60 + 30) / 2 * 5 = 225 at e = 5 (60 + 60) / 270 from A.
    {"both ends under water", 2, 4, 6, 7, 2, 4, 6, 7, 60, 30, -135, 180, 3.777778f, 5.333333f},
    // A vertical stretch cut at the water level: W = 60 / 2 * 6 at e = 2 from A.
    {"vertical stretch, upper end dry", 0, 4, 0, 14, 0, 4, 0, 10, 60, 0, -180, 0, 0, 6},
    // Cut at (4, 10): L = sqrt(8), W = 10 L, e = L / 3.
    {"inclined stretch, upper end dry", 2, 8, 6, 12, 2, 8, 4, 10, 20, 0, -20, 20, 2.666667f, 8.666667f},
    {"lower end dry, A moved", 6, 12, 2, 8, 4, 10, 2, 8, 0, 20, 20, -20, 2.666667f, 8.666667f},
    {"both ends dry", 2, 11, 6, 12, 2, 11, 6, 12, 0, 0, 0, 0, 55, 55},
    {"both ends at the water level", 2, 10, 6, 10, 2, 10, 6, 10, 0, 0, 0, 0, 55, 55},
    {"a point stretch under water", 3, 4, 3, 4, 3, 4, 3, 4, 0, 0, 0, 0, 55, 55},
};

TEST_F(WaterPressure, AgainstTheClosedForm) {
  for (const WaterCase& c : water_cases) {
    SCOPED_TRACE(c.name);
    // The ends are passed by reference and a dry end may be moved to the water level, so each case
    // works on copies.
    float xa = c.xa, ya = c.ya, xb = c.xb, yb = c.yb;
    float pa = 77, pb = 77, xr = 55, yr = 55, h = 77, v = 77;
    calc::water_pressure_between_points(xa, ya, xb, yb, pa, pb, xr, yr, h, v);
    EXPECT_NEAR(xa, c.xa_out, 1e-5f);
    EXPECT_NEAR(ya, c.ya_out, 1e-5f);
    EXPECT_NEAR(xb, c.xb_out, 1e-5f);
    EXPECT_NEAR(yb, c.yb_out, 1e-5f);
    EXPECT_NEAR(pa, c.pa, 1e-4f);
    EXPECT_NEAR(pb, c.pb, 1e-4f);
    EXPECT_NEAR(h, c.h, 1e-3f);
    EXPECT_NEAR(v, c.v, 1e-3f);
    EXPECT_NEAR(xr, c.xr, 1e-5f);
    EXPECT_NEAR(yr, c.yr, 1e-5f);
  }
  // Dry and zero-length stretches are ordinary results and must not raise the run status.
  EXPECT_EQ(core::program_state.run_status, 0);
}

TEST_F(WaterPressure, GroundwaterNotReachingAnEndIsAnError) {
  // B lies beyond the water line's end at x = 20. A alone would be 6 deep, yet its pressure must
  // also come back as 0, and B must stay where it was.
  float xa = 5, ya = 4, xb = 25, yb = 4;
  float pa = 77, pb = 77, xr = 55, yr = 55, h = 77, v = 77;
  calc::water_pressure_between_points(xa, ya, xb, yb, pa, pb, xr, yr, h, v);
  EXPECT_EQ(core::program_state.run_status, 1);
  EXPECT_EQ(core::program_state.reported_messages.reported_numbers[1], calc::message_water_line_missing);
  EXPECT_EQ(pa, 0.0f);
  EXPECT_EQ(pb, 0.0f);
  EXPECT_EQ(h, 0.0f);
  EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(xb, 25.0f);
}

}  // namespace
