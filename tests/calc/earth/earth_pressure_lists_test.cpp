// The factored load lists of the earth-pressure run, the resultant of the stored
// sub-steps, and the small outline and layer helpers of the run.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/earth/earth_pressure.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "support/random_task.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

struct Strip {
  float start, end, q1, q2;
};

class EarthPressureLists : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    task::option_switches[task::switch_line_loads_present] = 1;
    task::option_switches[task::switch_area_loads_present] = 1;
    calc::active_partial_factors.gamma_g_loads = 1.35f;
    calc::active_partial_factors.gamma_q_loads = 1.5f;
    calc::earth_pressure_work.load_flag = 1;
  }

  static void set_area_loads(const std::vector<Strip>& loads, int variable = 2) {
    task::AreaLoadTable& t = task::area_load_table;
    t.load_count = 0;
    for (const Strip& s : loads) {
      ++t.load_count;
      t.x_start[t.load_count] = s.start;
      t.x_end[t.load_count] = s.end;
      t.load_start[t.load_count] = s.q1;
      t.load_end[t.load_count] = s.q2;
      t.load_variable[t.load_count] = variable;
    }
  }

  static std::vector<Strip> strips() {
    const calc::EarthPressureWork& w = calc::earth_pressure_work;
    std::vector<Strip> out;
    for (int i = 1; i <= w.area_load_count; ++i) {
      out.push_back({w.area_load_x[1][i], w.area_load_x[2][i], w.area_load_value[1][i], w.area_load_value[2][i]});
    }
    return out;
  }
};

TEST_F(EarthPressureLists, LineLoadsAtOneAbscissaBecomeOneEntry) {
  task::LineLoadTable& t = task::line_load_table;
  t.load_count = 3;
  const float xs[] = {12, 15, 12}, loads[] = {10, 20, 30};
  const int variable[] = {2, 2, 1};
  for (int i = 1; i <= 3; ++i) {
    t.x[i] = xs[i - 1];
    t.load[i] = loads[i - 1];
    t.load_variable[i] = variable[i - 1];
  }
  calc::merge_line_loads();
  const calc::EarthPressureWork& w = calc::earth_pressure_work;
  ASSERT_EQ(w.line_load_count, 2);
  EXPECT_EQ(w.line_load_x[1], 12.0f);
  EXPECT_FLOAT_EQ(w.line_load_value[1], 10 * 1.35f + 30 * 1.5f);
  EXPECT_EQ(w.line_load_x[2], 15.0f);
  EXPECT_FLOAT_EQ(w.line_load_value[2], 20 * 1.35f);
  // Without variable loads the variable load keeps its place with the value 0.
  calc::earth_pressure_work.load_flag = 2;
  calc::merge_line_loads();
  ASSERT_EQ(w.line_load_count, 2);
  EXPECT_FLOAT_EQ(w.line_load_value[1], 10 * 1.35f);
}

// Loads deleted from a task whose load switches stay on leave no loads of the run before: the lists
// are kept between calculations of one program session.
TEST_F(EarthPressureLists, AnEmptiedLoadTableLeavesNoLoadsOfTheRunBefore) {
  task::LineLoadTable& t = task::line_load_table;
  t.load_count = 1;
  t.x[1] = 12.0f;
  t.load[1] = 10.0f;
  t.load_variable[1] = 2;
  set_area_loads({{0, 4, 5, 5}});
  calc::merge_line_loads();
  const calc::EarthPressureWork& w = calc::earth_pressure_work;
  ASSERT_EQ(w.line_load_count, 1);
  ASSERT_EQ(w.area_load_count, 1);
  t.load_count = 0;
  set_area_loads({});
  calc::merge_line_loads();
  EXPECT_EQ(w.line_load_count, 0);
  EXPECT_EQ(w.area_load_count, 0);
}

TEST_F(EarthPressureLists, AreaLoadsAreSplitIntoStripsThatDoNotOverlap) {
  calc::active_partial_factors.gamma_g_loads = 1.0f;
  struct Case {
    const char* name;
    std::vector<Strip> loads;
    std::vector<Strip> strips;
  };
  const Case cases[] = {
      {"same range", {{0, 10, 5, 5}, {0, 10, 3, 3}}, {{0, 10, 8, 8}}},
      {"one within the other", {{0, 10, 5, 5}, {2, 4, 3, 3}}, {{0, 2, 5, 5}, {2, 4, 8, 8}, {4, 10, 5, 5}}},
      {"overlapping in part", {{0, 6, 5, 5}, {4, 10, 3, 3}}, {{0, 4, 5, 5}, {4, 6, 8, 8}, {6, 10, 3, 3}}},
      {"touching", {{0, 4, 5, 5}, {4, 10, 3, 3}}, {{0, 4, 5, 5}, {4, 10, 3, 3}}},
      {"zero load alone", {{0, 4, 0, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_area_loads(c.loads);
    calc::merge_line_loads();
    const std::vector<Strip> got = strips();
    ASSERT_EQ(got.size(), c.strips.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_FLOAT_EQ(got[i].start, c.strips[i].start) << i;
      EXPECT_FLOAT_EQ(got[i].end, c.strips[i].end) << i;
      EXPECT_FLOAT_EQ(got[i].q1, c.strips[i].q1) << i;
      EXPECT_FLOAT_EQ(got[i].q2, c.strips[i].q2) << i;
    }
  }
}

TEST_F(EarthPressureLists, MoreStripsThanTheSpreadTablesHoldEndTheRun) {
  std::vector<Strip> nested;
  for (int i = 0; i < 30; ++i) nested.push_back({float(i), float(60 - i), 1, 1});
  set_area_loads(nested);
  core::program_state.messages_enabled = 1;
  core::program_state.output_mode = 2;
  calc::merge_line_loads();
  EXPECT_LE(calc::earth_pressure_work.area_load_count, calc::max_spread_strips);
  EXPECT_EQ(core::program_state.run_status, 1);
}

TEST_F(EarthPressureLists, ResultantOfTheStoredSubSteps) {
  calc::wall_outline.x[1] = 10.0f;
  calc::wall_outline.y[1] = 6.0f;
  calc::EarthPressureWork& w = calc::earth_pressure_work;
  w.outline_backup_count = 2;
  w.outline_backup_back_end = 2;
  w.outline_backup_base_end = 2;
  w.outline_backup_x[1] = 10.0f;
  w.outline_backup_y[1] = 6.0f;
  w.outline_backup_x[2] = 10.0f;
  w.outline_backup_y[2] = 0.0f;
  calc::earth_pressure_case = 1;
  calc::EarthPressureCaseRecord& c = calc::earth_pressure_cases[1];
  // No stored sub-step: the resultant 0 at the top of the wall.
  c.step_count = 0;
  calc::restore_outline();
  EXPECT_EQ(c.case_resultant_x, 10.0f);
  EXPECT_EQ(c.case_resultant_y, 6.0f);
  EXPECT_EQ(c.case_resultant_h, 0.0f);
  // Two horizontal forces of 10 and 30 at levels 4 and 2: 40 at level 2.5 on the wall back.
  c.step_count = 2;
  c.step_x[1] = 10.0f;
  c.step_y[1] = 4.0f;
  c.step_force[1] = 10.0f;
  c.step_angle[1] = 0.0f;
  c.step_x[2] = 10.0f;
  c.step_y[2] = 2.0f;
  c.step_force[2] = 30.0f;
  c.step_angle[2] = 0.0f;
  calc::restore_outline();
  EXPECT_FLOAT_EQ(c.case_resultant_h, 40.0f);
  EXPECT_FLOAT_EQ(c.case_resultant_x, 10.0f);
  EXPECT_FLOAT_EQ(c.case_resultant_y, 2.5f);
  // A vertical resultant (Sh = 0) lands on the wall back whatever the sign of Sv.
  for (const float angle : {1.5707963f, -1.5707963f}) {
    c.step_count = 1;
    c.step_angle[1] = angle;
    c.step_force[1] = 10.0f;
    c.step_x[1] = 10.0f;
    calc::restore_outline();
    EXPECT_NEAR(c.case_resultant_x, 10.0f, 1e-4f) << angle;
  }
}

TEST_F(EarthPressureLists, LayerHelpersOnTheOutline) {
  task::soil_layer_table.layer_count = 1;
  task::LayerLines& l = task::layer_lines;
  l.point_count[1] = 3;
  const float lx[] = {0, 10, 20}, ly[] = {0, 10, 10};
  for (int p = 1; p <= 3; ++p) {
    l.line_x[1][p] = lx[p - 1];
    l.line_y[1][p] = ly[p - 1];
  }
  EXPECT_NEAR(calc::layer_boundary_slope_at(1, 5.0f), 0.7853981f, 1e-6f);
  EXPECT_EQ(calc::layer_boundary_slope_at(1, 10.0f), 0.0f);  // the segment right of an inner point
  EXPECT_EQ(calc::layer_boundary_slope_at(1, 20.0f), 0.0f);
  EXPECT_EQ(calc::layer_boundary_slope_at(1, -1.0f), 0.0f);

  calc::EarthPressureWork& w = calc::earth_pressure_work;
  w.body_outline_count = 4;
  w.wall_back_end = 4;
  w.wall_base_end = 4;
  const float px[] = {5, 5, 5.0005f, 5}, py[] = {9, 5, 5.0005f, 2};
  const int marks[] = {0, -1, 1, -1};
  for (int j = 1; j <= 4; ++j) {
    w.body_outline_x[j] = px[j - 1];
    w.body_outline_y[j] = py[j - 1];
    w.outline_marks[j] = marks[j - 1];
    w.outline_wall_friction[j] = float(j);
  }
  EXPECT_EQ(calc::count_outline_points_in_layers(1), 0);
  EXPECT_EQ(calc::count_outline_points_in_layers(4), 1);
  EXPECT_EQ(calc::layer_of_outline_point(2), 1);  // level 5 lies on the line at x 5
  EXPECT_EQ(calc::layer_of_outline_point(4), 0);  // below it
  // Point 2 (mark -1) takes the mark of the coincident point 3, which goes.
  calc::remove_duplicate_outline_points();
  ASSERT_EQ(w.body_outline_count, 3);
  EXPECT_EQ(w.outline_marks[2], 1);
  EXPECT_EQ(w.outline_wall_friction[2], 3.0f);
  EXPECT_EQ(w.body_outline_x[2], 5.0f);
  EXPECT_EQ(w.wall_back_end, 3);

  // The area of a closed square traversed clockwise is negative; a repeated point is dropped.
  const float sx[] = {0, 0, 2, 2, 2, 0}, sy[] = {0, 2, 2, 2, 0, 0};
  for (int j = 1; j <= 6; ++j) {
    w.wedge_work_x[j] = sx[j - 1];
    w.wedge_work_y[j] = sy[j - 1];
  }
  int n = 6;
  float area = 0, cx = -7, cy = -7;
  calc::polyline_area_centroid(n, area, cx, cy);
  EXPECT_EQ(n, 5);
  EXPECT_FLOAT_EQ(area, -4.0f);
  EXPECT_FLOAT_EQ(cx, 1.0f);
  EXPECT_FLOAT_EQ(cy, 1.0f);
}

// A slip piece that ends on a layer line at a kink hands the slope beyond the kink to the
// next, longer slip lines: an end that the rounding of the task's coordinates puts some
// micrometres before the kink counts as the kink, wherever the task lies; an end clearly
// before it keeps the slope it lies on.
TEST_F(EarthPressureLists, ASlipEndAtAKinkTakesTheSlopeBeyondItWhereverTheTaskLies) {
  task::soil_layer_table.layer_count = 1;
  task::LayerLines& l = task::layer_lines;
  const float bench = 0.0f, face = std::atan(5.7f / 0.01f), top = std::atan(0.1f / 2.1f);
  struct Case {
    float before_kink;  // how far the end lies before the kink (m); negative: beyond it
    float slope;
  };
  const Case cases[] = {{0.0f, face},   {1e-5f, face}, {5e-5f, face},  {-1e-5f, face},
                        {5e-4f, bench}, {0.1f, bench}, {-0.005f, face}};
  for (const float offset : {0.0f, 7.5f, 39.56f, 47.06f}) {
    const float lx[] = {offset, offset + 2.89f, offset + 2.9f, offset + 5.0f};
    const float ly[] = {43.5f, 43.5f, 49.2f, 49.3f};
    l.point_count[1] = 4;
    for (int p = 1; p <= 4; ++p) {
      l.line_x[1][p] = lx[p - 1];
      l.line_y[1][p] = ly[p - 1];
    }
    for (const Case& c : cases) {
      EXPECT_NEAR(calc::layer_slope_ahead_at(1, lx[1] - c.before_kink), c.slope, 1e-6f)
          << "offset " << offset << ", " << c.before_kink << " m before the kink";
    }
    // The end of the line has nothing beyond it: the last segment's slope up to it.
    EXPECT_NEAR(calc::layer_slope_ahead_at(1, lx[3] - 1e-5f), top, 1e-6f) << offset;
    EXPECT_NEAR(calc::layer_slope_ahead_at(1, lx[2] + 1.0f), top, 1e-6f) << offset;
  }
}

// A soil body only a float step thick along a slip line (a parallelogram, or the bow-tie of
// two such lines crossing) is weighed where it lies, wherever the task lies: its area is a
// small remainder of products of the task's coordinates, and the moments divided by it put
// the centroid of such a body 0.17 m long some 39 m before it, beyond the groundwater line.
TEST_F(EarthPressureLists, AThinBodyHasItsCentroidOnItselfWhereverTheTaskLies) {
  calc::EarthPressureWork& w = calc::earth_pressure_work;
  struct Case {
    const char* what;
    float x[5], y[5];
  };
  const Case cases[] = {
      {"parallelogram",
       {34.1622124f, 33.9924355f, 33.9924355f, 34.1622124f, 34.1622124f},
       {40.1544456f, 40.1423187f, 40.1423149f, 40.1544418f, 40.1544456f}},
      {"bow-tie",
       {34.1622124f, 34.1622124f, 33.9924355f, 33.9924355f, 34.1622124f},
       {40.1544456f, 40.1544418f, 40.1423187f, 40.1423149f, 40.1544456f}},
  };
  for (const float dx : {-30.0f, -7.5f, 0.0f, 7.5f, 47.06f}) {
    for (const Case& c : cases) {
      double mean_x = 0.0, mean_y = 0.0;
      for (int j = 1; j <= 5; ++j) {
        w.wedge_work_x[j] = c.x[j - 1] + dx;
        w.wedge_work_y[j] = c.y[j - 1];
        if (j < 5) {
          mean_x += w.wedge_work_x[j] / 4.0;
          mean_y += w.wedge_work_y[j] / 4.0;
        }
      }
      int n = 5;
      float area = 0, cx = -7, cy = -7;
      calc::polyline_area_centroid(n, area, cx, cy);
      // The parallelogram's centroid is the mean of its corners; the bow-tie's halves cancel.
      if (area == 0.0f) {
        EXPECT_STREQ(c.what, "bow-tie") << dx;
        EXPECT_EQ(cx, -7.0f) << dx;
        continue;
      }
      EXPECT_STREQ(c.what, "parallelogram") << dx;
      EXPECT_NEAR(std::fabs(area), 0.1697769f * 3.8e-6f, 0.1e-6f) << dx;
      EXPECT_NEAR(cx, mean_x, 1e-4) << c.what << " moved by " << dx;
      EXPECT_NEAR(cy, mean_y, 1e-4) << c.what << " moved by " << dx;
    }
  }
}

// An area load's spreading line passes under the foot of the back in the first layer and is
// traced on through layers that run together along the excavation at 30.2 m and up its
// slope from (25, 30.2): it crosses the rising bottom of a layer without friction 9e-6 m
// beyond that point, the flat bottom below it, and from there rises at 34.5 degrees to the
// vertical back 16 m on. Each crossing rounded to a float in the task's coordinates, to
// 1.9e-6 m below 32 and 3.8e-6 m above, moved the next start and put the load point on the
// back a float step higher moved by (7.5, 12.25). Traced in double, it is one point wherever
// the task lies.
TEST_F(EarthPressureLists, ALoadSpreadThroughSeveralLayersReachesTheBackAtOnePointWhereverTheTaskLies) {
  // Every coordinate on the grid on which the moved task is the same task.
  const auto grid = test_support::on_coordinate_grid;
  struct Offset {
    float dx, dy;
  };
  struct Point {
    float x, y;
  };
  // Line 0 is the ground; lines 1 to 4 the bottoms of the layers, of 24, 0, 24 and 34.5 degrees.
  const std::vector<std::vector<Point>> lines = {
      {{0, 30.2f}, {25, 30.2f}, {37.69f, 43.8f}, {60.69f, 45.4f}},
      {{0, 30.2f}, {25, 30.2f}, {37.5167465f, 43.05f}, {60.69f, 43.05f}},
      {{0, 30.2f}, {25, 30.2f}, {30.4772396f, 36.07f}, {60.69f, 36.07f}},
      {{0, 30.2f}, {25, 30.2f}, {30.3839245f, 35.97f}, {60.69f, 35.97f}},
      {{0, 30.2f}, {25, 30.2f}, {28.3404579f, 33.78f}, {60.69f, 33.78f}},
  };
  const float friction[] = {0.418879032f, 1.74532909e-6f, 0.418879032f, 0.602138579f};
  // The back and the base of the body.
  const Point outline[] = {
      {41.0578804f, 44.0342903f}, {41.0578804f, 40.1465111f}, {41.0078812f, 40.1465111f}, {41.0078812f, 44.0342903f}};
  const float load_start = 52.1f, load_end = 60.0f;
  float x0 = 0.0f, y0 = 0.0f;
  for (const Offset o : {Offset{0, 0}, Offset{7.5f, 0}, Offset{7.5f, 12.25f}, Offset{3.25f, 5.75f}}) {
    SCOPED_TRACE(::testing::Message() << "moved by " << o.dx << ", " << o.dy);
    SetUp();
    task::soil_layer_table.layer_count = 4;
    task::LayerLines& l = task::layer_lines;
    for (int k = 0; k <= 4; ++k) {
      const auto& line = lines[static_cast<std::size_t>(k)];
      l.point_count[k] = static_cast<int>(line.size());
      for (int p = 1; p <= l.point_count[k]; ++p) {
        l.line_x[k][p] = grid(line[static_cast<std::size_t>(p - 1)].x) + o.dx;
        l.line_y[k][p] = grid(line[static_cast<std::size_t>(p - 1)].y) + o.dy;
      }
    }
    calc::EarthPressureWork& w = calc::earth_pressure_work;
    for (int k = 1; k <= 4; ++k) w.layer_friction_angle[k] = friction[k - 1];
    w.body_outline_count = 4;
    w.wall_back_end = 2;
    w.wall_base_end = 3;
    for (int j = 1; j <= 4; ++j) {
      w.body_outline_x[j] = grid(outline[j - 1].x) + o.dx;
      w.body_outline_y[j] = grid(outline[j - 1].y) + o.dy;
      w.outline_marks[j] = j == 1 ? 0 : -1;
    }
    w.area_load_count = 1;
    w.area_load_x[1][1] = grid(load_start) + o.dx;
    w.area_load_x[2][1] = grid(load_end) + o.dx;

    calc::find_layer_crossings(1, 3, w.area_load_x[1][1]);
    ASSERT_EQ(w.body_outline_count, 5);
    ASSERT_EQ(w.outline_marks[2], 301);
    const float x = w.body_outline_x[2] - o.dx, y = w.body_outline_y[2] - o.dy;
    EXPECT_EQ(w.area_load_levels[1][1], w.body_outline_y[2]);
    // The line traced in double meets the back at 41.2362786.
    EXPECT_NEAR(y, 41.2362786f, 2e-6f);
    if (o.dx == 0.0f && o.dy == 0.0f) {
      x0 = x;
      y0 = y;
    }
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0);
  }
}

// A line load's spreading line crosses the bottom of the first layer and runs on at the second
// layer's friction angle to the back; the bottoms of the layers below lie farther back and
// deeper, where it crosses none of them. It meets the back where it does without those layers,
// as the two straight pieces give it, after bottoms it crosses and after ones it passes.
TEST_F(EarthPressureLists, ALoadSpreadPastLayersItDoesNotCrossMeetsTheBackWhereTheLastCrossingLeadsIt) {
  const float degrees = 3.1415925f / 180.0f;
  const float phi[] = {30.0f, 20.0f, 35.0f, 25.0f, 33.0f, 28.0f};
  const float load_x = 14.0f;
  struct Result {
    float x, y;
  };
  const auto spread = [&](int layers) {
    SetUp();
    task::soil_layer_table.layer_count = layers;
    task::LayerLines& l = task::layer_lines;
    const auto set_line = [&](int k, std::vector<std::pair<float, float>> points) {
      l.point_count[k] = static_cast<int>(points.size());
      for (int p = 1; p <= l.point_count[k]; ++p) {
        l.line_x[k][p] = points[static_cast<std::size_t>(p - 1)].first;
        l.line_y[k][p] = points[static_cast<std::size_t>(p - 1)].second;
      }
    };
    set_line(0, {{0, 6}, {30, 6}});
    set_line(1, {{0, 4}, {30, 4}});
    for (int k = 2; k <= layers; ++k)
      set_line(k, {{20, -20.0f - static_cast<float>(k)}, {30, -19.5f - static_cast<float>(k)}});
    calc::EarthPressureWork& w = calc::earth_pressure_work;
    for (int k = 1; k <= layers; ++k) w.layer_friction_angle[k] = phi[k - 1] * degrees;
    w.body_outline_count = 4;
    w.wall_back_end = 2;
    w.wall_base_end = 3;
    const float outline[][2] = {{10, 6}, {10, 0}, {9.7f, 0}, {9.7f, 6}};
    for (int j = 1; j <= 4; ++j) {
      w.body_outline_x[j] = outline[j - 1][0];
      w.body_outline_y[j] = outline[j - 1][1];
      w.outline_marks[j] = j == 1 ? 0 : -1;
    }
    w.line_load_count = 1;
    w.line_load_x[1] = load_x;
    calc::find_layer_crossings(1, 2, load_x);
    EXPECT_EQ(w.body_outline_count, 5) << layers;
    EXPECT_EQ(w.outline_marks[2], 201) << layers;
    return Result{w.body_outline_x[2], w.body_outline_y[2]};
  };
  const double cross_x = load_x - 2.0 / std::tan(static_cast<double>(phi[0] * degrees));
  const double back_y = 4.0 - std::tan(static_cast<double>(phi[1] * degrees)) * (cross_x - 10.0);
  const Result two = spread(2);
  EXPECT_EQ(two.x, 10.0f);
  EXPECT_NEAR(two.y, back_y, 1e-5);
  for (const int layers : {3, 6}) {
    const Result more = spread(layers);
    EXPECT_EQ(more.x, two.x) << layers;
    EXPECT_EQ(more.y, two.y) << layers;
  }
}

}  // namespace
