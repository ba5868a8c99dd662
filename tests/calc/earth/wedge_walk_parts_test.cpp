// Parts of the walk of the trial wedges that are set out once or set aside in part, against
// the plain computation from the work record: the merge of a slip line into the envelope
// (old points at, before and beyond its end, not numbers among them, an envelope that
// overflows), and the load sums of a sub-step from the load levels set out for the walk
// (levels met exactly, loads never passed, strips of one level, variable flags beyond the
// tables), and the spreading lines of the loads through the layers traced from one run to the
// next (bodies whose backs end the lines in other layers, a layer line or a friction angle
// changed between runs), and the strips of the area loads merged again only where a load or
// its factor changed, and the section forces of the sub-steps with the wall's loads set out
// once for the walk (loads on the wall, on the body in front of the back, one without a level),
// and the sections that pass over the outline's segments they certainly miss, and the water
// segments passed over beyond the reach of an outline segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calc/earth/earth_pressure.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "support/earth_pressure_fixture.h"
#include "support/polylines.h"
#include "task/task_data.h"

namespace {

std::uint32_t bits(float v) {
  std::uint32_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

struct Point {
  float x, y;
};

// The envelope as the plain merge leaves it: all old points copied aside, the slip line
// written, then each old point beyond its end while there is room.
std::vector<Point> plain_merge(const std::vector<Point>& old, const std::vector<Point>& slip, bool& overflow) {
  std::vector<Point> merged = slip;
  overflow = false;
  for (const Point p : old) {
    if (!(p.x > slip.back().x)) continue;
    if (static_cast<int>(merged.size()) == calc::max_slip_envelope_points) {
      overflow = true;
      break;
    }
    merged.push_back(p);
  }
  return merged;
}

class WedgeWalkParts : public test_support::EarthPressureTest {};

TEST_F(WedgeWalkParts, TheEnvelopeMergeKeepsWhatThePlainMergeKeeps) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> along(9.0f, 40.0f);
  struct Case {
    std::string name;
    std::vector<Point> old, slip;
  };
  std::vector<Case> cases = {
      {"no envelope yet", {}, {{10, 2}, {14, 6}}},
      {"old points at, before and beyond the end, and not numbers",
       {{10, 3}, {14, 6}, {nan, 6}, {13.9f, 6.1f}, {std::nextafter(14.0f, 99.0f), 6}, {20, 7}, {nan, nan}, {12, 8}},
       {{10, 2}, {12, 4}, {14, 6}}},
      {"an end that is not a number keeps none", {{10, 3}, {20, 7}}, {{10, 2}, {nan, 6}}},
      {"a full envelope beyond the end overflows", {}, {{10, 2}, {11, 5}, {12, 6}}},
      {"a full envelope of which the first points give way", {}, {{10, 2}, {10.5f, 5}}},
  };
  for (int j = 0; j < calc::max_slip_envelope_points; ++j) {
    cases[3].old.push_back({12.5f + 0.25f * static_cast<float>(j), 6});
    cases[4].old.push_back({10.0f + 0.01f * static_cast<float>(j), 6});
  }
  for (int n = 0; n < 40; ++n) {
    Case c{"random " + std::to_string(n), {}, {}};
    const int old_count = static_cast<int>(random() % (calc::max_slip_envelope_points + 1));
    for (int j = 0; j < old_count; ++j) c.old.push_back({along(random), along(random)});
    const int slip_count = 1 + static_cast<int>(random() % calc::max_slip_points);
    for (int j = 0; j < slip_count; ++j) c.slip.push_back({along(random), along(random)});
    cases.push_back(c);
  }
  calc::EarthPressureWork& w = calc::earth_pressure_work;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::program_state.run_status = 0;
    w.slip_envelope_count = static_cast<int>(c.old.size());
    for (std::size_t j = 0; j < c.old.size(); ++j) {
      w.slip_envelope_x[static_cast<long>(j) + 1] = c.old[j].x;
      w.slip_envelope_y[static_cast<long>(j) + 1] = c.old[j].y;
    }
    for (std::size_t j = 0; j < c.slip.size(); ++j) {
      w.wedge_slip_x[static_cast<long>(j) + 1] = c.slip[j].x;
      w.wedge_slip_y[static_cast<long>(j) + 1] = c.slip[j].y;
    }
    bool overflow = false;
    const std::vector<Point> expected = plain_merge(c.old, c.slip, overflow);
    calc::merge_slip_envelope(static_cast<int>(c.slip.size()));
    EXPECT_EQ(core::program_state.run_status > 0, overflow);
    ASSERT_EQ(w.slip_envelope_count, static_cast<int>(expected.size()));
    for (std::size_t j = 0; j < expected.size(); ++j) {
      EXPECT_EQ(bits(w.slip_envelope_x[static_cast<long>(j) + 1]), bits(expected[j].x)) << j;
      EXPECT_EQ(bits(w.slip_envelope_y[static_cast<long>(j) + 1]), bits(expected[j].y)) << j;
    }
  }
  core::program_state.run_status = 0;
}

// The sums as a sub-step reads them from the work record and the load tables.
void plain_load_sums(float y, float& q_all, float& q_perm) {
  const calc::EarthPressureWork& w = calc::earth_pressure_work;
  q_all = 0.0f;
  q_perm = 0.0f;
  for (int i = 1; i <= w.line_load_count; ++i) {
    if (!(w.line_load_levels[1][i] >= y && y >= w.line_load_levels[3][i])) continue;
    q_all += w.line_load_intensity[i];
    const bool variable = i <= task::line_load_table.load_count && task::line_load_table.load_variable[i] == 1;
    if (!variable) q_perm += w.line_load_intensity[i];
  }
  for (int i = 1; i <= w.area_load_count; ++i) {
    const float top = w.area_load_levels[1][i];
    const float entry = w.area_load_levels[3][i];
    if (!(top >= y && y >= entry)) continue;
    const float q = top == entry ? w.area_load_intensity[1][i]
                                 : core::interpolate_linear(w.area_load_intensity[1][i], w.area_load_intensity[2][i],
                                                            top, entry, y);
    q_all += q;
    const bool variable = i <= task::area_load_table.load_count && task::area_load_table.load_variable[i] == 1;
    if (!variable) q_perm += q;
  }
}

TEST_F(WedgeWalkParts, TheLoadSumsOfASubStepAreThoseOfTheWorkRecord) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> level(-2.0f, 8.0f);
  std::uniform_real_distribution<float> intensity(-3.0f, 40.0f);
  calc::EarthPressureWork& w = calc::earth_pressure_work;
  for (int n = 0; n < 30; ++n) {
    SCOPED_TRACE(n);
    w.line_load_count = static_cast<int>(random() % (task::max_line_loads + 1));
    w.area_load_count = static_cast<int>(random() % (calc::max_spread_strips + 1));
    // The tables hold fewer loads than the lists: the loads beyond count as permanent.
    task::line_load_table.load_count = static_cast<int>(random() % (task::max_line_loads + 1));
    task::area_load_table.load_count = static_cast<int>(random() % (task::max_area_loads + 1));
    std::vector<float> ys = {nan, 6.0f, 0.0f};
    const auto levels = [&](float& top, float& mid, float& entry) {
      top = level(random);
      entry = top - std::fabs(level(random));
      switch (random() % 5) {
        case 0:
          entry = top;  // a load of one level
          break;
        case 1:
          entry = core::undefined_value;  // never passed: down to the foot
          break;
        case 2:
          top = nan;
          break;
        default:
          break;
      }
      mid = level(random);
      ys.insert(ys.end(), {top, entry, std::nextafter(top, 99.0f), std::nextafter(entry, -99.0f)});
    };
    for (int i = 1; i <= task::max_line_loads; ++i) {
      levels(w.line_load_levels[1][i], w.line_load_levels[2][i], w.line_load_levels[3][i]);
      w.line_load_intensity[i] = std::fabs(intensity(random));
      task::line_load_table.load_variable[i] = 1 + static_cast<int>(random() % 2);
    }
    for (int i = 1; i <= calc::max_spread_strips; ++i) {
      levels(w.area_load_levels[1][i], w.area_load_levels[2][i], w.area_load_levels[3][i]);
      w.area_load_intensity[1][i] = intensity(random);
      w.area_load_intensity[2][i] = random() % 4 == 0 ? w.area_load_intensity[1][i] : intensity(random);
      task::area_load_table.load_variable[i] = 1 + static_cast<int>(random() % 2);
    }
    for (int j = 0; j < 20; ++j) ys.push_back(level(random));
    const calc::WedgeLoadLevels set_out = calc::wedge_load_levels();
    for (const float y : ys) {
      float plain_all = -1.0f, plain_perm = -1.0f, all = -1.0f, perm = -1.0f;
      plain_load_sums(y, plain_all, plain_perm);
      calc::wedge_load_sums_at(set_out, y, all, perm);
      EXPECT_EQ(bits(all), bits(plain_all)) << y;
      EXPECT_EQ(bits(perm), bits(plain_perm)) << y;
    }
  }
}

// Where the spreading line of line load 1 from x on the ground meets the back of the wall in
// wall_outline, traced with the traces kept or not.
struct BackPoint {
  bool found = false;
  std::uint32_t x = 0, y = 0;
  bool operator==(const BackPoint&) const = default;
};

BackPoint spread_to_back(float x, bool kept) {
  calc::copy_task_to_work_data();
  calc::EarthPressureWork& w = calc::earth_pressure_work;
  w.outline_marks.fill(0);
  std::optional<calc::KeptLoadTraces> traces;
  if (kept) traces.emplace();
  calc::find_layer_crossings(1, 2, x);
  for (int j = 1; j <= w.body_outline_count; ++j) {
    if (w.outline_marks[j] == 201) return {true, bits(w.body_outline_x[j]), bits(w.body_outline_y[j])};
  }
  return {};
}

TEST_F(WedgeWalkParts, SpreadingLinesTracedFromRunToRunMeetTheBackWhereTheirOwnTraceDoes) {
  using test_support::set_layer_line;
  task::soil_layer_table.layer_count = 4;
  test_support::set_layer_values(1, 20, 10, 0, 30, 0);
  test_support::set_layer_values(2, 19, 9, 0, 25, 0);
  test_support::set_layer_values(3, 21, 11, 0, 35, 0);
  test_support::set_layer_values(4, 20, 10, 0, 28, 0);
  set_layer_line(0, {{0, 6}, {30, 6}});
  set_layer_line(1, {{0, 4.2f}, {14, 3.9f}, {30, 4.5f}});
  set_layer_line(2, {{0, 2.5f}, {11, 2.2f}, {20, 3.1f}, {30, 2.0f}});
  set_layer_line(3, {{0, 0.8f}, {30, 1.4f}});
  set_layer_line(4, {{0, -5}, {30, -5}});
  const std::vector<float> starts = {10.001f, 12.0f, 15.5f, 20.0f, 27.25f};
  // Backs that end the lines in the first layers and, battered, in deeper ones.
  // Each back is another body's; the second differs from the first in one abscissa only.
  const std::vector<test_support::Points> backs = {
      {{10, 6}, {10, 0}}, {{10, 6}, {12, 0}}, {{10, 6}, {11.5f, -2}}, {{10, 6}, {16, -4}}};
  const auto all_points = [&] {
    std::vector<BackPoint> points;
    for (const test_support::Points& back : backs) {
      test_support::set_wall_outline(back, 0.3f);
      for (const float x : starts) {
        const BackPoint plain = spread_to_back(x, false);
        // Twice with the traces kept: the second, and each on the next back, from the traces.
        EXPECT_EQ(spread_to_back(x, true), plain) << x;
        EXPECT_EQ(spread_to_back(x, true), plain) << x;
        points.push_back(plain);
      }
    }
    return points;
  };
  const std::vector<BackPoint> first = all_points();
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const BackPoint& p) { return p.found; }));
  // A point of a layer line moved, then a friction angle changed: the kept traces of before
  // are not taken, and the lines meet the backs elsewhere.
  set_layer_line(2, {{0, 2.5f}, {11, 2.8f}, {20, 3.1f}, {30, 2.0f}});
  const std::vector<BackPoint> moved = all_points();
  EXPECT_NE(moved, first);
  test_support::set_layer_values(1, 20, 10, 0, 33, 0);
  const std::vector<BackPoint> steeper = all_points();
  EXPECT_NE(steeper, moved);
}

// The strips as the merge of the area loads leaves them.
struct Strips {
  int count = 0;
  std::vector<std::uint32_t> values;
  bool operator==(const Strips&) const = default;
};

Strips merged_strips() {
  calc::merge_line_loads();
  const calc::EarthPressureWork& w = calc::earth_pressure_work;
  Strips strips{w.area_load_count, {}};
  for (int j = 1; j <= 2; ++j) {
    for (int i = 1; i <= calc::max_area_strips; ++i) {
      strips.values.insert(strips.values.end(), {bits(w.area_load_x[j][i]), bits(w.area_load_value[j][i])});
    }
  }
  return strips;
}

TEST_F(WedgeWalkParts, AreaLoadsAreMergedAgainWhereALoadOrItsFactorChanged) {
  task::option_switches[task::switch_area_loads_present] = 1;
  task::AreaLoadTable& t = task::area_load_table;
  // Overlapping, nested and apart; permanent and variable.
  const std::vector<std::array<float, 4>> loads = {
      {11, 25, 10, 10}, {13, 18, 5, 15}, {16, 29, 2.5f, 0}, {26, 28, 7, 7}, {12, 14, 0, 0}};
  t.load_count = static_cast<int>(loads.size());
  for (int k = 1; k <= t.load_count; ++k) {
    const auto& [start, end, q_start, q_end] = loads[static_cast<std::size_t>(k - 1)];
    t.x_start[k] = start;
    t.x_end[k] = end;
    t.load_start[k] = q_start;
    t.load_end[k] = q_end;
    t.load_variable[k] = k % 2 == 0 ? 1 : 2;
  }
  calc::ActivePartialFactors& f = calc::active_partial_factors;
  f.gamma_g_loads = 1.35f;
  f.gamma_q_loads = 1.5f;
  calc::earth_pressure_work.load_flag = 1;
  const Strips first = merged_strips();
  EXPECT_GT(first.count, static_cast<int>(loads.size()));
  EXPECT_EQ(merged_strips(), first);
  // Each change merged afresh, and again after another merge put other strips in its place.
  const auto merged_afresh = [&](const std::function<void()>& change, const std::function<void()>& undo) {
    change();
    const Strips changed = merged_strips();
    undo();
    EXPECT_EQ(merged_strips(), first);
    change();
    EXPECT_EQ(merged_strips(), changed);
    undo();
    return changed;
  };
  EXPECT_NE(merged_afresh([&] { f.gamma_q_loads = 1.3f; }, [&] { f.gamma_q_loads = 1.5f; }), first);
  EXPECT_NE(
      merged_afresh([&] { calc::earth_pressure_work.load_flag = 2; }, [&] { calc::earth_pressure_work.load_flag = 1; }),
      first);
  EXPECT_NE(merged_afresh([&] { t.x_end[3] = std::nextafter(29.0f, 0.0f); }, [&] { t.x_end[3] = 29.0f; }), first);
  // A load without intensity gives no strip, one with it does.
  EXPECT_EQ(merged_afresh([&] { t.load_count = 4; }, [&] { t.load_count = 5; }), first);
  EXPECT_NE(merged_afresh([&] { t.load_start[5] = 3.0f; }, [&] { t.load_start[5] = 0.0f; }), first);
  // A load of zeros at 0 among the loads splits a load across 0; beyond them it is none, though
  // the loads of the merge are the same numbers.
  t.load_count = 1;
  t.x_start[1] = -3.0f;
  t.x_start[2] = t.x_end[2] = t.load_start[2] = t.load_end[2] = 0.0f;
  const Strips one = merged_strips();
  EXPECT_EQ(one.count, 1);
  t.load_count = 2;
  const Strips with_zeros = merged_strips();
  EXPECT_NE(with_zeros, one);
  t.load_count = 1;
  EXPECT_EQ(merged_strips(), one);
}

// The section forces a sub-step stores, and the messages and status it leaves.
std::vector<std::uint32_t> section_of_sub_step(int n) {
  const calc::EarthPressureCaseRecord& c = calc::earth_pressure_cases[calc::earth_pressure_case];
  std::vector<std::uint32_t> out;
  for (const float v : {c.section_force_h[n], c.section_force_v[n], c.section_moment[n], c.thrust_point_x[n],
                        c.step_mid_level[n], c.section_mid_x[n], c.section_width[n]}) {
    out.push_back(bits(v));
  }
  for (const float v : calc::earth_pressure_work.water_force_pair) out.push_back(bits(v));
  out.push_back(static_cast<std::uint32_t>(core::program_state.run_message_list.message_count));
  out.push_back(static_cast<std::uint32_t>(core::program_state.run_status));
  return out;
}

TEST_F(WedgeWalkParts, SubStepsTakeTheWallLoadsSetOutForTheWalk) {
  calc::earth_pressure_case = 1;
  calc::copy_task_to_work_data();
  calc::WallOutline& o = calc::wall_outline;
  o.x[o.point_count + 1] = o.x[1];
  o.y[o.point_count + 1] = o.y[1];
  calc::EarthPressureWork& w = calc::earth_pressure_work;
  // The body's back starts behind the wall's top: the strips between carry on the body.
  w.body_outline_x[1] = 10.5f;
  task::option_switches[task::switch_line_loads_present] = 1;
  task::option_switches[task::switch_area_loads_present] = 1;
  w.line_load_count = 3;
  w.line_load_x[1] = 9.85f;  // on the wall
  w.line_load_x[2] = 14.0f;  // behind it
  w.line_load_x[3] = 9.7f;   // on its front edge
  for (int i = 1; i <= 3; ++i) w.line_load_value[i] = 10.0f * static_cast<float>(i);
  w.area_load_count = 3;
  const float strips[3][4] = {{9.0f, 9.9f, 4, 8}, {10.0f, 10.5f, 6, 6}, {10.2f, 12.0f, 3, 1}};
  for (int i = 1; i <= 3; ++i) {
    w.area_load_x[1][i] = strips[i - 1][0];
    w.area_load_x[2][i] = strips[i - 1][1];
    w.area_load_value[1][i] = strips[i - 1][2];
    w.area_load_value[2][i] = strips[i - 1][3];
  }
  const auto compare_sub_steps = [&](const std::string& what) {
    SCOPED_TRACE(what);
    const calc::WallBodyLoads kept = calc::wall_body_loads();
    const auto water = w.water_force_pair;
    const int messages = core::program_state.run_message_list.message_count;
    const int reported = core::program_state.reported_messages.reported_count;
    const auto fresh = [&] {
      core::program_state.run_status = 0;
      core::program_state.run_message_list.message_count = messages;
      core::program_state.reported_messages.reported_count = reported;
      w.water_force_pair = water;
    };
    int n = 0;
    for (const float y : {6.5f, 5.9f, 3.0f, 0.1f, -0.3f}) {
      ++n;
      fresh();
      calc::wedge_body_forces(n, 10.0f, y, 0.0f, -0.2f, 10.2f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f);
      const std::vector<std::uint32_t> plain = section_of_sub_step(n);
      fresh();
      calc::wedge_body_forces(kept, n, 10.0f, y, 0.0f, -0.2f, 10.2f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f);
      EXPECT_EQ(section_of_sub_step(n), plain) << y;
    }
    return kept;
  };
  EXPECT_EQ(compare_sub_steps("loads on the wall and in front of the back").load_count, 3u);
  // Below the wall's top the section carries the line loads on the wall (10 and 30), the strip
  // on it from the front edge (0.2 m from 7.11 to 8) and those on the body in front of the back
  // (0.5 m of 6 and 0.3 m from 3 to 2.67).
  const auto vertical_force = [&] {
    core::program_state.run_status = 0;
    calc::wedge_body_forces(calc::wall_body_loads(), 1, 10.0f, 3.0f, 0.0f, -0.2f, 10.2f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    return calc::earth_pressure_cases[1].section_force_v[1];
  };
  const float loaded = vertical_force();
  w.line_load_count = 0;
  w.area_load_count = 0;
  const float unloaded = vertical_force();
  EXPECT_NEAR(loaded - unloaded,
              40.0f + 0.2f * (4.0f + 28.0f / 9.0f + 8.0f) / 2.0f + 3.0f + 0.3f * (3.0f + 8.0f / 3.0f) / 2.0f, 1e-3f);
  w.line_load_count = 3;
  w.area_load_count = 3;
  // A line load where the wall has no level ends each sub-step's forces with its message.
  w.line_load_x[2] = nan;
  const calc::WallBodyLoads without_level = compare_sub_steps("a line load without a level");
  ASSERT_EQ(without_level.load_count, 2u);
  EXPECT_FALSE(without_level.loads[1].area);
}

// The sections of the sub-steps pass over the segments of the wall outline they certainly miss:
// the same cuts as the plain sections that test every segment, at levels on the outline's
// corners and within millimetres of them, on horizontal and almost vertical segments, above
// the wall's top and below its foot, and all along vertical segments, at coordinates small and
// large.
TEST_F(WedgeWalkParts, SectionsThatPassOverSegmentsTheyMissCutTheWallAlike) {
  struct Case {
    std::string name;
    std::vector<Point> outline;
  };
  const std::vector<Case> cases = {
      {"vertical back", {{10, 6}, {10, 0}, {9.7f, 0}, {9.7f, 6}}},
      {"inclined back and front", {{10, 6}, {11, 0}, {10.4f, 0}, {9.8f, 6}}},
      {"terraced back and front",
       {{10, 6}, {10, 4}, {10.5f, 4}, {10.5f, 2}, {11, 2}, {11, 0}, {9, 0}, {9, 3}, {9.7f, 3}, {9.7f, 6}}},
      {"back segments almost vertical",
       {{10, 6}, {10.00005f, 3}, {10.00005f, 2.9995f}, {10.0001f, 0}, {9.7f, 0}, {9.70004f, 6}}},
      {"a wall at large coordinates", {{500, 506}, {500.00008f, 500}, {499.7f, 500}, {499.7f, 506}}},
      {"a wall beyond them", {{600, 606}, {600, 500}, {599.7f, 500}, {599.7f, 606}}},
      {"a wall far from the origin", {{2e5f, 2e5f + 6}, {2e5f, 2e5f}, {2e5f - 0.5f, 2e5f}, {2e5f - 0.5f, 2e5f + 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    calc::earth_pressure_case = 1;
    calc::WallOutline& o = calc::wall_outline;
    o.point_count = static_cast<int>(c.outline.size());
    for (int i = 1; i <= o.point_count; ++i) {
      o.x[i] = c.outline[static_cast<std::size_t>(i - 1)].x;
      o.y[i] = c.outline[static_cast<std::size_t>(i - 1)].y;
    }
    o.x[o.point_count + 1] = o.x[1];
    o.y[o.point_count + 1] = o.y[1];
    o.first_base_index = o.point_count - 2;
    o.second_base_index = o.point_count - 1;
    calc::copy_task_to_work_data();
    calc::EarthPressureWork& w = calc::earth_pressure_work;
    const calc::WallBodyLoads kept = calc::wall_body_loads();
    ASSERT_TRUE(kept.pass_far_segments);
    const auto water = w.water_force_pair;
    int n = 0;
    std::vector<float> corners;
    float top = c.outline[0].y, foot = top;
    for (const Point p : c.outline) {
      corners.push_back(p.y);
      top = std::max(top, p.y);
      foot = std::min(foot, p.y);
    }
    corners.push_back(top + 0.5f);
    corners.push_back(foot - 0.3f);
    // And levels all along the wall.
    for (float level = foot + 0.013f; level < top; level += 0.37f) corners.push_back(level);
    for (const float level : corners) {
      for (const float off : {0.0f, 3e-4f, -3e-4f, 6e-4f, -6e-4f, 2e-3f, -2e-3f, 0.02f, -0.02f}) {
        // The section of a sub-step of -0.2 m from y lies 0.1 m below it, less a thousandth of
        // the step.
        const float y = level + off + 0.1f - 0.0002f;
        n = n % 500 + 1;
        core::program_state.run_status = 0;
        w.water_force_pair = water;
        calc::wedge_body_forces(n, 10.0f, y, 0.0f, -0.2f, 10.2f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        const std::vector<std::uint32_t> plain = section_of_sub_step(n);
        core::program_state.run_status = 0;
        w.water_force_pair = water;
        calc::wedge_body_forces(kept, n, 10.0f, y, 0.0f, -0.2f, 10.2f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(section_of_sub_step(n), plain) << level << " " << off;
      }
    }
  }
}

// A water segment whose abscissae lie beyond the reach of an outline segment has no crossing on
// it that the segment test finds: over segments long and short, steep, almost vertical and
// shallow, and water segments rising, falling and vertical, ending near the outline segment's
// box or far from it.
TEST(CrossingBeyondReach, NoCrossingTheSegmentTestFindsIsPassedOver) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const auto pick = [&](std::initializer_list<float> choices) {
    return *(choices.begin() + static_cast<std::ptrdiff_t>(random() % choices.size()));
  };
  int passed_over = 0, found = 0;
  for (int n = 0; n < 200000; ++n) {
    const float x1 = 10.0f + unit(random);
    const float y1 = 5.0f * unit(random);
    const float x2 = x1 + pick({0.0f, 5e-5f, 2e-4f, 0.01f, 0.5f, 3.0f, -0.3f}) * unit(random);
    const float y2 = y1 + pick({0.0f, 0.001f, 1.0f, 10.0f, 20.0f, -15.0f}) * unit(random);
    // The water segment from a little before the outline segment's box to a little beyond it.
    const float reach = pick({0.002f, 0.02f, 0.08f, 0.3f});
    const float from = std::min(x1, x2) - reach * unit(random) + pick({0.0f, 0.05f}) * unit(random);
    const float to =
        pick({1.0f, -1.0f}) * unit(random) < 0.0f ? from : from + pick({0.001f, 0.5f, 3.0f}) * unit(random);
    const float wy1 = std::min(y1, y2) - 2.0f + 9.0f * unit(random);
    const float wy2 = wy1 + pick({0.0f, 1e-5f, 0.5f, -2.0f, 8.0f}) * unit(random);
    for (const bool mirrored : {false, true}) {
      // Mirrored, the water segment lies beyond the outline segment's other side.
      const float a = mirrored ? 2.0f * std::max(x1, x2) - to : from;
      const float b = mirrored ? 2.0f * std::max(x1, x2) - from : to;
      const float slope = (wy2 - wy1) / (b - a);
      float xs = 0.0f, ys = 0.0f;
      int flag = calc::no_crossing;
      calc::intersect_slope_line_segment(a, mirrored ? wy2 : wy1, slope, x1, y1, x2, y2, xs, ys, flag);
      const bool counts = flag == calc::crossing_found && a <= xs && xs <= b;
      const bool beyond = calc::crossing_beyond_reach(a, b, x1, y1, x2, y2);
      if (counts) ++found;
      if (beyond) ++passed_over;
      ASSERT_FALSE(counts && beyond) << x1 << " " << y1 << " " << x2 << " " << y2 << " from " << a << " to " << b;
    }
  }
  // Both kinds are met often.
  EXPECT_GT(found, 20000);
  EXPECT_GT(passed_over, 20000);
  EXPECT_FALSE(calc::crossing_beyond_reach(nan, 1.0f, 0.0f, 0.0f, 0.0f, 5.0f));
  EXPECT_FALSE(calc::crossing_beyond_reach(1.0f, 2.0f, nan, 0.0f, 0.0f, 5.0f));
}

}  // namespace
