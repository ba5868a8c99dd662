// What a run of the trial wedges keeps of the layer lines (KeptLayerLines) against the lines
// themselves: the segment holding an abscissa, the slopes handed on, the crossing bounds and
// where a slip ray leaves its layer, on rising lines with vertical and zero-length segments,
// lines that fall back or hold a point that is not finite, asked in every order; and the
// groundwater walk the first phase leaves out, from one run to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calc/earth/earth_pressure.h"
#include "calc/geometry/intersections.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "support/earth_pressure_fixture.h"
#include "support/polylines.h"
#include "task/task_data.h"

namespace {

using test_support::Points;
using test_support::set_layer_line;

std::uint32_t bits(float v) {
  std::uint32_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

std::uint64_t bits(double v) {
  std::uint64_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

struct LineCase {
  const char* name;
  Points points;
  bool rises;
};

// Lines 1..: rising with a vertical step and a point given twice, one of the largest size with
// uneven spacing in the task's coordinates, two points only, one falling back, one with a
// point at infinity.
std::vector<LineCase> line_cases() {
  Points long_line;
  float x = 38.57977f;
  for (int p = 0; p < task::max_points; ++p) {
    long_line.emplace_back(x, 48.6431f + 0.37f * static_cast<float>(p % 7) - 0.05f * static_cast<float>(p));
    x += p % 5 == 3 ? 0.0f : 0.013f + 0.61f * static_cast<float>(p % 4);
  }
  return {
      {"rising with a vertical step and a point twice",
       {{0, 6}, {4, 6}, {4, 7.5f}, {7.25f, 8}, {7.25f, 8}, {9.5f, 7}, {30, 7.25f}},
       true},
      {"thirty points", long_line, true},
      {"two points", {{-3.5f, 2}, {41.5f, 2.75f}}, true},
      {"falling back", {{0, 6}, {8, 6}, {6, 6.5f}, {12, 7}, {30, 7}}, false},
      {"a point at infinity", {{0, 6}, {8, 6}, {inf, 6.5f}}, false},
  };
}

// The abscissae asked for: every point and its float neighbours, the middles, beyond both
// ends, and values that are not finite.
std::vector<float> abscissae(const Points& points) {
  std::vector<float> xs = {nan, inf, -inf};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const float x = points[i].first;
    xs.insert(xs.end(), {x, std::nextafter(x, -inf), std::nextafter(x, inf), x - 1e-4f, x + 1e-4f});
    if (i + 1 < points.size()) xs.push_back((x + points[i + 1].first) / 2.0f);
  }
  xs.insert(xs.end(), {points.front().first - 5.0f, points.back().first + 5.0f});
  return xs;
}

struct Answers {
  int segment = 0;
  float slope = 0.0f, ahead = 0.0f;
};

Answers answers(int k, float x) {
  return {calc::layer_segment_holding(k, x), calc::layer_boundary_slope_at(k, x), calc::layer_slope_ahead_at(k, x)};
}

void expect_same(const Answers& kept, const Answers& plain, const std::string& what) {
  EXPECT_EQ(kept.segment, plain.segment) << what;
  EXPECT_EQ(bits(kept.slope), bits(plain.slope)) << what;
  EXPECT_EQ(bits(kept.ahead), bits(plain.ahead)) << what;
}

// The slip line of a wall point at (10, 3) on the back of outline point 2, from layer l0 in the
// given phase, with the lines kept or not: its points, its forces and whether the message that
// the water line is steeper than a slip ray came.
struct SlipLine {
  std::vector<float> x, y;
  float e1, e2, emin1, emin2;
  bool steeper;
};
SlipLine slip_line_from_back(int32 phase, int32 l0, bool kept, real alpha = 0.0f, real wall_friction = 0.0f,
                             real q_all = 0.0f, real q_perm = 0.0f) {
  calc::EarthPressureWork& w = calc::earth_pressure_work;
  core::clear_reported_messages();
  core::program_state.run_message_list.message_count = 0;
  w.wedge_phase = phase;
  w.slip_envelope_count = 0;
  int32 slip_count = 1;
  real x = 10.0f, y = 3.0f;
  w.wedge_slip_x[1] = x;
  w.wedge_slip_y[1] = y;
  real e1 = 0.0f, e2 = 0.0f, emin1 = 0.0f, emin2 = 0.0f;
  int32 clamp_seen = 0;
  std::optional<calc::KeptLayerLines> lines;
  if (kept) lines.emplace();
  calc::wedge_force_polygons(2, l0, slip_count, alpha, x, y, -0.2f, wall_friction, q_all, q_perm, e1, e2, emin1, emin2,
                             clamp_seen);
  SlipLine r{{}, {}, e1, e2, emin1, emin2, false};
  for (int j = 1; j <= slip_count; ++j) {
    r.x.push_back(w.wedge_slip_x[j]);
    r.y.push_back(w.wedge_slip_y[j]);
  }
  const auto& list = core::program_state.run_message_list;
  for (int i = 1; i <= list.message_count; ++i) {
    r.steeper |= std::abs(list.message_numbers[i]) == calc::message_water_steeper_than_slip;
  }
  return r;
}

class KeptLines : public test_support::EarthPressureTest {
 protected:
  // Every line case as layer line 1 and the groundwater line.
  static void set_case(const LineCase& c) {
    set_layer_line(1, c.points);
    task::GroundwaterWorkLines& g = task::groundwater_work_lines;
    test_support::set_points(g.point_count[1], g.x[1], g.y[1], c.points);
  }
};

TEST_F(KeptLines, FindWhatTheLinesGiveInEveryOrder) {
  std::mt19937 shuffle(7);
  for (const float shift : {0.0f, 250.5f}) {
    for (LineCase c : line_cases()) {
      for (auto& [x, y] : c.points) {
        x += shift;
        y += shift / 3.0f;
      }
      SCOPED_TRACE(std::string(c.name) + ", moved by " + std::to_string(shift));
      set_case(c);
      const std::vector<float> xs = abscissae(c.points);
      std::vector<Answers> plain;
      std::vector<int> plain_water;
      for (const float x : xs) {
        plain.push_back(answers(1, x));
        plain_water.push_back(calc::water_segment_holding(x));
      }
      const int n = static_cast<int>(c.points.size());
      std::vector<double> plain_bounds;
      for (int next = 1; next <= n; ++next) {
        plain_bounds.push_back(calc::polyline_crossings_x_bound(next, 1, calc::line_span(task::layer_lines.line_x[1]),
                                                                calc::line_span(task::layer_lines.line_y[1])));
      }
      // Asked rising, falling and at random, each order with lines kept afresh: each search
      // starts where the one before ended.
      std::vector<std::size_t> order(xs.size());
      for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
      for (int pass = 0; pass < 3; ++pass) {
        if (pass == 1) std::reverse(order.begin(), order.end());
        if (pass == 2) std::shuffle(order.begin(), order.end(), shuffle);
        const calc::KeptLayerLines kept;
        EXPECT_EQ(calc::layer_line_rises(1), c.rises);
        for (const std::size_t i : order) {
          const std::string what = "x " + std::to_string(xs[i]) + " (" + std::to_string(bits(xs[i])) + ")";
          expect_same(answers(1, xs[i]), plain[i], what);
          EXPECT_EQ(calc::water_segment_holding(xs[i]), plain_water[i]) << what;
          EXPECT_EQ(calc::layer_line_holds(1, xs[i]), plain[i].segment != 0) << what;
          EXPECT_EQ(calc::water_line_holds(xs[i]), plain_water[i] != 0) << what;
          // Layer line 0, the level ground of 0 to 30, holds every abscissa between its ends.
          const bool ground_holds = xs[i] >= 0.0f && xs[i] <= 30.0f;
          EXPECT_EQ(calc::layer_lines_hold(xs[i]), c.rises && plain[i].segment != 0 && ground_holds) << what;
        }
        for (int next = n; next >= 1; --next) {
          EXPECT_EQ(bits(calc::layer_crossings_x_bound(1, next)),
                    bits(plain_bounds[static_cast<std::size_t>(next - 1)]))
              << next;
        }
      }
    }
  }
}

// Starts on the line, within 0.1 mm of it and beyond, at its points and between them, with
// slopes that run along a segment, cross it steeply or stand vertical.
TEST_F(KeptLines, ASlipRayLeavesItsLayerWhereTheLinesThemselvesSay) {
  struct Start {
    float x, y;
  };
  for (const LineCase& c : line_cases()) {
    SCOPED_TRACE(c.name);
    set_case(c);
    std::vector<Start> starts;
    for (std::size_t i = 0; i + 1 < c.points.size(); ++i) {
      const auto [x1, y1] = c.points[i];
      const auto [x2, y2] = c.points[i + 1];
      if (!std::isfinite(x2)) continue;
      for (const float t : {0.0f, 0.5f, 0.999f}) {
        const float x = x1 + t * (x2 - x1), y = y1 + t * (y2 - y1);
        for (const float off : {0.0f, 5e-5f, -9e-5f, 1.5e-4f, -2.5e-4f, 0.3f, -1.0f}) starts.push_back({x, y + off});
        for (const float off : {5e-5f, -5e-5f, 1.5e-4f, -2.2e-4f}) starts.push_back({x + off, y});
      }
    }
    for (const float m : {0.0f, 0.1823f, 0.5f, 1.732f, -0.7f, 3e4f, inf}) {
      for (const Start s : starts) {
        const std::string what =
            "from " + std::to_string(s.x) + ", " + std::to_string(s.y) + " with slope " + std::to_string(m);
        float plain_x = -1.0f, plain_y = -1.0f;
        const bool plain = calc::slip_ray_top_crossing(1, s.x, s.y, m, plain_x, plain_y);
        float kept_x = -1.0f, kept_y = -1.0f;
        bool kept_found = false;
        {
          const calc::KeptLayerLines kept;
          // Twice: the second takes the bounds kept by the first.
          calc::slip_ray_top_crossing(1, s.x, s.y, m, kept_x, kept_y);
          kept_found = calc::slip_ray_top_crossing(1, s.x, s.y, m, kept_x, kept_y);
        }
        EXPECT_EQ(kept_found, plain) << what;
        EXPECT_EQ(bits(kept_x), bits(plain_x)) << what;
        EXPECT_EQ(bits(kept_y), bits(plain_y)) << what;
      }
    }
  }
}

// In the first phase a piece walks the groundwater line only where a segment of it is steeper
// than the ray: the steepest one kept while the lines are kept is that of the line of the time,
// and a line that turns steep after a level one is walked, and reported where the ray meets it.
TEST_F(KeptLines, TheFirstPhaseReportsAWaterLineSteeperThanTheRay) {
  const float degrees = 3.1415925f / 180.0f;
  calc::EarthPressureWork& w = calc::earth_pressure_work;
  w.layer_friction_angle[1] = 30.0f * degrees;
  task::option_switches[task::switch_groundwater_present] = 1;
  struct Water {
    const char* name;
    Points points;
    bool steeper;
  };
  const Water level{"level", {{0, 1}, {30, 1}}, false};
  const Water steep{"a steep rise the ray meets", {{0, 1}, {10.6f, 1}, {11.2f, 9}}, true};
  const Water away{"a steep rise the ray passes", {{0, 1}, {10.6f, 1}, {10.65f, 1.5f}, {30, 1.5f}}, false};
  for (const bool kept : {false, true}) {
    for (const Water* water : {&level, &steep, &level, &away, &steep, &steep, &away}) {
      SCOPED_TRACE(std::string(water->name) + (kept ? ", lines kept" : ""));
      task::GroundwaterWorkLines& g = task::groundwater_work_lines;
      test_support::set_points(g.point_count[1], g.x[1], g.y[1], water->points);
      const SlipLine line = slip_line_from_back(1, 0, kept);
      ASSERT_LE(core::program_state.run_status, 0);
      EXPECT_NEAR(line.y.back(), 6.0f, 1e-4f);
      EXPECT_EQ(line.steeper, water->steeper);
    }
  }
}

// In the second phase a piece weighs with the groundwater line where the ray crosses it at or
// ahead of its start: where the ray starts above every crossing the line can give and no segment
// is steeper, the walk is left out while the lines are kept. The pieces, their forces and the
// message are those of the walk made, for water below, just below, through and above the starts,
// a steep rise the first piece crosses, and without water; water the ray crosses weighs otherwise.
TEST_F(KeptLines, TheSecondPhaseLeavesOutOnlyWaterNoPieceReads) {
  const float degrees = 3.1415925f / 180.0f;
  calc::EarthPressureWork& w = calc::earth_pressure_work;
  task::soil_layer_table.layer_count = 2;
  test_support::set_layer_values(1, 20, 10, 0, 30, 0);
  test_support::set_layer_values(2, 19, 9, 0, 27.5f, 0);
  w.layer_friction_angle[1] = 30.0f * degrees;
  w.layer_friction_angle[2] = 27.5f * degrees;
  set_layer_line(1, {{0, 4}, {30, 4.5f}});
  set_layer_line(2, {{0, -5}, {30, -5}});
  struct Water {
    const char* name;
    Points points;  // none: no groundwater
    bool steeper;
  };
  const Water waters[] = {
      {"below every start", {{0, 0.5f}, {30, 0.5f}}, false},
      {"a centimetre below the start", {{0, 2.99f}, {30, 2.99f}}, false},
      {"through the start", {{0, 3}, {10, 3}, {30, 3.2f}}, false},
      {"between the start and the layer line", {{0, 3.5f}, {30, 3.5f}}, false},
      {"over the ground", {{0, 7}, {30, 7}}, false},
      {"a steep rise the first piece crosses", {{0, 0}, {10.3f, 0}, {10.5f, 40}, {30, 40}}, true},
      {"none", {}, false},
  };
  const calc::EarthPressureWork before = w;
  const auto line = [&](const Water& water, bool kept) {
    w = before;
    task::option_switches[task::switch_groundwater_present] = water.points.empty() ? 2 : 1;
    task::GroundwaterWorkLines& g = task::groundwater_work_lines;
    test_support::set_points(g.point_count[1], g.x[1], g.y[1],
                             water.points.empty() ? Points{{0, 0}, {30, 0}} : water.points);
    const SlipLine r = slip_line_from_back(0, 1, kept);
    EXPECT_LE(core::program_state.run_status, 0);
    return r;
  };
  std::vector<SlipLine> walked;
  for (const Water& water : waters) {
    SCOPED_TRACE(water.name);
    walked.push_back(line(water, false));
    const SlipLine& plain = walked.back();
    ASSERT_EQ(plain.x.size(), 3u);
    EXPECT_EQ(plain.steeper, water.steeper);
    // Asked twice while the lines are kept: the second time with the level kept from the first.
    for (int twice = 0; twice < 2; ++twice) {
      const SlipLine left_out = line(water, true);
      EXPECT_EQ(left_out.x, plain.x);
      EXPECT_EQ(left_out.y, plain.y);
      EXPECT_EQ(bits(left_out.e1), bits(plain.e1));
      EXPECT_EQ(bits(left_out.e2), bits(plain.e2));
      EXPECT_EQ(bits(left_out.emin1), bits(plain.emin1));
      EXPECT_EQ(bits(left_out.emin2), bits(plain.emin2));
      EXPECT_EQ(left_out.steeper, plain.steeper);
    }
  }
  // Water below the starts weighs as none; water the first piece crosses, or above it, does not.
  EXPECT_EQ(bits(walked[0].e1), bits(walked[6].e1));
  EXPECT_NE(bits(walked[3].e1), bits(walked[0].e1));
  EXPECT_NE(bits(walked[4].e1), bits(walked[3].e1));
}

// A layer line or a groundwater line that begins behind the wall back holds no level at the
// sub-steps: the run ends with its message, whether the levels are read (minimum earth
// pressure) or only checked.
TEST_F(KeptLines, ALineThatDoesNotReachTheBackEndsTheRun) {
  struct Case {
    const char* name;
    bool water;
    int message;
  };
  for (const Case c : {Case{"layer line", false, calc::message_layer_line_level},
                       Case{"groundwater line", true, calc::message_water_line_level}}) {
    for (const bool minimum : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (minimum ? ", minimum earth pressure" : ""));
      SetUp();
      task::soil_layer_table.layer_count = 2;
      test_support::set_layer_values(2, 19, 9, 10, 27.5f, 0);
      set_layer_line(1, {{0, 3}, {30, 3}});
      set_layer_line(2, {{c.water ? 0.0f : 10.5f, -5}, {30, -5}});
      if (c.water) {
        task::option_switches[task::switch_groundwater_present] = 1;
        task::GroundwaterWorkLines& g = task::groundwater_work_lines;
        test_support::set_points(g.point_count[1], g.x[1], g.y[1], {{10.5f, -2}, {30, -2}});
      }
      calc::pressure_figure.minimum_pressure_active = minimum ? 1 : 0;
      run(-1);
      EXPECT_EQ(core::program_state.run_status, 1);
      const auto& list = core::program_state.run_message_list;
      ASSERT_GE(list.message_count, 1);
      EXPECT_EQ(list.message_numbers[list.message_count], c.message);
      if (!c.water) {
        EXPECT_EQ(list.message_int_values[list.message_count], 2);
      }
    }
  }
}

// What one run keeps is not taken by the next, whose lines differ: each run of a sequence gives
// the forces and the messages of that run on its own.
TEST_F(KeptLines, EachRunTakesItsOwnLines) {
  struct Water {
    const char* name;
    Points points;
    bool steeper;  // a segment the slip rays cross is steeper than they are
  };
  const Water waters[] = {
      {"level", {{0, 3}, {30, 3}}, false},
      {"a steep rise the rays cross", {{0, 1}, {10.6f, 1}, {11.2f, 9}}, true},
      {"gently rising", {{0, 2}, {10.5f, 2.2f}, {30, 3}}, false},
  };
  struct Result {
    float h, v;
    bool steeper;
  };
  const auto run_with = [&](const Water& water) {
    SetUp();
    task::soil_layer_table.layer_count = 2;
    test_support::set_layer_values(2, 19, 9, 0, 27.5f, 0);
    set_layer_line(1, {{0, 4}, {10.2f, 4}, {12, 4.6f}, {30, 4.6f}});
    set_layer_line(2, {{0, -5}, {30, -5}});
    task::option_switches[task::switch_groundwater_present] = 1;
    task::GroundwaterWorkLines& g = task::groundwater_work_lines;
    test_support::set_points(g.point_count[1], g.x[1], g.y[1], water.points);
    const calc::EarthPressureCaseRecord& r = run(-1);
    EXPECT_LE(core::program_state.run_status, 0) << water.name;
    bool steeper = false;
    const auto& list = core::program_state.run_message_list;
    for (int i = 1; i <= list.message_count; ++i) {
      steeper |= std::abs(list.message_numbers[i]) == calc::message_water_steeper_than_slip;
    }
    return Result{r.case_resultant_h, r.case_resultant_v, steeper};
  };
  std::vector<Result> alone;
  for (const Water& water : waters) alone.push_back(run_with(water));
  for (std::size_t i = 0; i < std::size(waters); ++i) {
    EXPECT_EQ(alone[i].steeper, waters[i].steeper) << waters[i].name;
  }
  EXPECT_NE(alone[0].h, alone[1].h);
  // In turn, each after another one: the same as alone.
  for (const std::size_t i : {2u, 0u, 1u, 0u, 2u, 1u}) {
    const Result again = run_with(waters[i]);
    EXPECT_EQ(bits(again.h), bits(alone[i].h)) << waters[i].name;
    EXPECT_EQ(bits(again.v), bits(alone[i].v)) << waters[i].name;
    EXPECT_EQ(again.steeper, alone[i].steeper) << waters[i].name;
  }
}

// Runs that follow one another without a fresh start, the layer lines changed between them by a
// millimetre, by one step of a float, through a line the rays cross near its end, or by the
// layer count alone: each gives what it gives after a fresh start, though the slip rays start
// from the same points of the same back at the same angles as in the runs before, whose
// crossings with the lines are kept.
TEST_F(KeptLines, RaysUnderOtherLinesTakeNothingOfTheRunsBefore) {
  struct Lines {
    const char* name;
    Points line1;
    int32 layer_count;
  };
  const Points base{{0, 4}, {10.2f, 4}, {12, 4.6f}, {30, 4.6f}};
  Points ulp = base;
  ulp[1].second = std::nextafter(4.0f, 5.0f);
  const Lines cases[] = {
      {"as entered", base, 3},
      {"a point a millimetre further", {{0, 4}, {10.2f, 4}, {12.001f, 4.6f}, {30, 4.6f}}, 3},
      {"a level one step of a float higher", ulp, 3},
      {"a kink nearer the back", {{0, 4}, {10.05f, 4}, {12, 4.6f}, {30, 4.6f}}, 3},
      {"one layer less", base, 2},
  };
  const auto set_lines = [&](const Lines& c) {
    task::soil_layer_table.layer_count = c.layer_count;
    test_support::set_layer_values(2, 19, 9, 0, 27.5f, 0);
    test_support::set_layer_values(3, 21, 11, 0, 35.0f, 0);
    set_layer_line(1, c.line1);
    set_layer_line(2, {{0, 1.5f}, {10.4f, 1.5f}, {30, 0.5f}});
    set_layer_line(3, {{0, -5}, {30, -5}});
  };
  const auto result = [&] {
    const calc::EarthPressureCaseRecord& r = run(-1);
    EXPECT_LE(core::program_state.run_status, 0);
    return std::pair{bits(r.case_resultant_h), bits(r.case_resultant_v)};
  };
  std::vector<std::pair<std::uint32_t, std::uint32_t>> fresh;
  for (const Lines& c : cases) {
    SetUp();
    set_lines(c);
    fresh.push_back(result());
  }
  for (std::size_t i = 1; i < std::size(cases); ++i) EXPECT_NE(fresh[i], fresh[0]) << cases[i].name;
  SetUp();
  for (const std::size_t i : {0u, 1u, 0u, 2u, 0u, 3u, 3u, 0u, 4u, 0u, 4u, 1u, 2u}) {
    set_lines(cases[i]);
    EXPECT_EQ(result(), fresh[i]) << cases[i].name;
  }
}

// The start of a slip ray on its top line, asked while one run keeps the lines for starts that
// move as the sub-steps do, down toward the line, through it and along it, by steps from metres
// to a fraction of the tolerance, and far away again, with rays that cross the line and rays that
// run along a segment (whose crossing is not at the start): each the answer of the lines
// themselves, though a start far from the line leaves a square about it in which no start lies
// on it.
TEST_F(KeptLines, ARayStartsOnItsTopLineWhereverTheStartsBefore) {
  struct Start {
    float x, y;
  };
  for (const LineCase& c : line_cases()) {
    SCOPED_TRACE(c.name);
    set_case(c);
    for (std::size_t i = 0; i + 1 < c.points.size(); ++i) {
      const auto [x1, y1] = c.points[i];
      const auto [x2, y2] = c.points[i + 1];
      if (!std::isfinite(x2)) continue;
      std::vector<Start> starts;
      const float x = (x1 + x2) / 2.0f, y = (y1 + y2) / 2.0f;
      for (const float off : {2.0f, 1.0f, 0.3f, 0.1f, 0.01f, 1e-3f, 3e-4f, 2.1e-4f, 1.9e-4f, 1.2e-4f, 8e-5f, 5e-5f,
                              0.0f, -5e-5f, -1.5e-4f, -3e-4f, -0.2f, -1.5f}) {
        starts.push_back({x, y + off});
      }
      // Along the segment, 0.15 mm above it, and back up from its first point.
      for (const float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        starts.push_back({x1 + t * (x2 - x1), y1 + t * (y2 - y1) + 1.5e-4f});
      }
      for (const float off : {0.6f, 0.2f, 2.5e-4f, 1e-4f}) starts.push_back({x1 - off, y1 + off});
      const float along = x2 != x1 ? (y2 - y1) / (x2 - x1) : 0.0f;
      for (const float m : {0.1823f, 1.732f, -0.7f, 0.0f, along}) {
        std::vector<float> plain_x, plain_y;
        std::vector<bool> plain;
        for (const Start s : starts) {
          float xt = -1.0f, yt = -1.0f;
          plain.push_back(calc::slip_ray_top_crossing(1, s.x, s.y, m, xt, yt));
          plain_x.push_back(xt);
          plain_y.push_back(yt);
        }
        const calc::KeptLayerLines kept;
        for (std::size_t j = 0; j < starts.size(); ++j) {
          const std::string what = "from " + std::to_string(starts[j].x) + ", " + std::to_string(starts[j].y) +
                                   " with slope " + std::to_string(m);
          float xt = -1.0f, yt = -1.0f;
          EXPECT_EQ(calc::slip_ray_top_crossing(1, starts[j].x, starts[j].y, m, xt, yt), plain[j]) << what;
          EXPECT_EQ(bits(xt), bits(plain_x[j])) << what;
          EXPECT_EQ(bits(yt), bits(plain_y[j])) << what;
        }
      }
    }
  }
}

// The factors of a slip line's force polygons are those of its own angles, whatever slip lines
// were computed before: each slip line of two layers, from a wall back of various inclinations
// and wall frictions, under bottom lines and ground of various slopes at the wall, gives in any
// order, the lines kept or not, what it gives computed first. A change in any of these changes
// the forces (the load on the ground as well).
TEST_F(KeptLines, ThePiecesOfASlipLineTakeTheFactorsOfTheirOwnAngles) {
  const float degrees = 3.1415925f / 180.0f;
  calc::EarthPressureWork& w = calc::earth_pressure_work;
  struct Case {
    const char* name;
    float alpha, wall_friction;
    Points bottom, ground;
  };
  const Points level_bottom = {{0, 4}, {30, 4}}, rising_bottom = {{0, 4}, {10, 4}, {30, 7}};
  // Rising at the wall, level where the ray crosses it: the piece is not computed again.
  const Points bump_bottom = {{0, 4}, {10, 4}, {10.2f, 4.05f}, {10.4f, 4}, {30, 4}};
  const Points level_ground = {{0, 6}, {30, 6}}, rising_ground = {{0, 6}, {10, 6}, {30, 9}};
  const std::vector<Case> cases = {
      {"a vertical back", 0.0f, 0.0f, level_bottom, level_ground},
      {"wall friction", 0.0f, 0.2f, level_bottom, level_ground},
      {"a back leaning back", 0.12f, 0.2f, level_bottom, level_ground},
      {"a back leaning forward", -0.15f, 0.0f, level_bottom, level_ground},
      {"a rising bottom line", 0.0f, 0.0f, rising_bottom, level_ground},
      {"a bottom line rising at the wall", 0.0f, 0.0f, bump_bottom, level_ground},
      {"rising ground", 0.0f, 0.0f, level_bottom, rising_ground},
      {"both rising, wall friction", 0.12f, 0.2f, rising_bottom, rising_ground},
  };
  const auto set_up = [&] {
    SetUp();
    task::soil_layer_table.layer_count = 2;
    test_support::set_layer_values(1, 20, 10, 4, 30, 0);
    test_support::set_layer_values(2, 19, 9, 6, 27.5f, 0);
    w.layer_friction_angle[1] = 30.0f * degrees;
    w.layer_friction_angle[2] = 27.5f * degrees;
    set_layer_line(2, {{0, -5}, {30, -5}});
  };
  const auto line = [&](const Case& c, bool kept) {
    set_layer_line(0, c.ground);
    set_layer_line(1, c.bottom);
    const SlipLine r = slip_line_from_back(0, 1, kept, c.alpha, c.wall_friction, 10.0f, 4.0f);
    EXPECT_LE(core::program_state.run_status, 0) << c.name;
    return r;
  };
  const auto expect_same = [](const SlipLine& a, const SlipLine& b, const std::string& what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(bits(a.e1), bits(b.e1)) << what;
    EXPECT_EQ(bits(a.e2), bits(b.e2)) << what;
    EXPECT_EQ(bits(a.emin1), bits(b.emin1)) << what;
    EXPECT_EQ(bits(a.emin2), bits(b.emin2)) << what;
  };
  std::vector<SlipLine> first;
  for (const Case& c : cases) {
    set_up();
    const calc::EarthPressureWork before = w;
    first.push_back(line(c, false));
    ASSERT_GE(first.back().x.size(), 3u) << c.name;
    w = before;
  }
  for (std::size_t i = 1; i < cases.size(); ++i) EXPECT_NE(bits(first[i].e1), bits(first[0].e1)) << cases[i].name;
  EXPECT_NE(bits(first[7].e1), bits(first[2].e1));
  for (const bool kept : {false, true}) {
    set_up();
    const calc::EarthPressureWork before = w;
    for (const std::size_t i : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 7u, 2u, 5u, 0u, 6u, 4u, 1u, 3u}) {
      w = before;
      expect_same(line(cases[i], kept), first[i], std::string(cases[i].name) + (kept ? ", lines kept" : ""));
    }
  }
}

}  // namespace
