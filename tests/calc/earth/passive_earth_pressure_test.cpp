// The earth resistance by coefficients: the passive coefficients against their
// formulas, the slip line through layers and kinks, and the summed resistance with
// its point of application against the closed form of a single layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "calc/calc.h"
#include "calc/earth/earth_pressure.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/earth/passive_earth_pressure.h"
#include "core/area_registry.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "support/earth_pressure_fixture.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using core::program_state;
using test_support::Points;
using test_support::set_layer_line;

// gamma (the buoyant gamma 10 less), cohesion, phi (degrees), wall friction (degrees).
void set_layer(int k, float gamma, float cohesion, float phi, float delta) {
  test_support::set_layer_values(k, gamma, gamma - 10.0f, cohesion, phi, delta);
}

float rad(float degrees) { return degrees * core::deg_to_rad; }

// Signed numbers of the run's message list (+ error, - warning).
std::vector<int32> messages() {
  std::vector<int32> out;
  for (int32 i = 1; i <= program_state.run_message_list.message_count; ++i) {
    out.push_back(program_state.run_message_list.message_numbers[i]);
  }
  return out;
}

bool has(int32 signed_number) {
  const std::vector<int32> list = messages();
  return std::find(list.begin(), list.end(), signed_number) != list.end();
}

class PassiveEarthPressure : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    core::reset_all_areas();
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    program_state.messages_enabled = 1;
    program_state.output_mode = 2;
    program_state.run_status = 0;
    task::option_switches[task::switch_groundwater_present] = 2;
    task::option_switches[task::switch_line_loads_present] = 2;
    task::option_switches[task::switch_area_loads_present] = 2;
    task::option_switches[task::switch_coefficient_mode] = 2;
    task::slip_surface_options.safety_standard = 1;
    calc::earth_resistance_factor_in_force = 1.0f;
    single_layer(30.0f, 0.0f, 0.0f);
  }

  // Level ground at 10 over one layer down to 0; the start point (50, 4) lies 6 m deep.
  static void single_layer(float phi, float delta, float cohesion) {
    task::soil_layer_table.layer_count = 1;
    set_layer_line(0, {{0, 10}, {100, 10}});
    set_layer_line(1, {{0, 0}, {100, 0}});
    set_layer(1, 20.0f, cohesion, phi, delta);
    start_at(50.0f, 4.0f);
  }

  static void start_at(float x, float y) {
    calc::coefficient_pressure_call.start_x = x;
    calc::coefficient_pressure_call.start_y = y;
  }

  // The block check's virtual wall: base point 3 at the start point, point 4 above it at the ground.
  static void virtual_wall() {
    calc::EarthPressureWork& w = calc::earth_pressure_work;
    w.body_outline_count = 4;
    w.wall_base_end = 3;
    w.body_outline_x[3] = 50.0f;
    w.body_outline_y[3] = 4.0f;
    w.body_outline_x[4] = 50.0f;
    w.body_outline_y[4] = 10.0f;
  }

  static Points slip_line() {
    const calc::CoefficientPressureCall& c = calc::coefficient_pressure_call;
    Points p;
    for (int32 i = 1; i <= c.slip_point_count; ++i) p.emplace_back(c.slip_x[i], c.slip_y[i]);
    return p;
  }

  static void expect_line(const Points& expected) {
    const Points got = slip_line();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_NEAR(got[i].first, expected[i].first, 2e-3);
      EXPECT_NEAR(got[i].second, expected[i].second, 2e-3);
    }
  }
};

// ---- coefficients -----------------------------------------------------------------------

TEST_F(PassiveEarthPressure, CoefficientsFollowTheirFormulas) {
  struct Case {
    float phi, delta, alpha, beta;  // degrees
    int32 kind;
    double kpg, kpc, kpq;
  };
  // Hand values (s = sin phi, t = tan phi, angles in radians):
  //  Kpg = (1+s)/(1-s) (1+0.53 delta)^(0.26+5.96 phi) i_beta i_alpha,
  //  Kpc = ((1+s)/(1-s) - 1)/t (1+1.33 delta)^(0.08+2.37 phi) i_beta e^(-2 alpha t)/cos alpha,
  //  Kpq kind 1 the closed form with m1 = asin(sin delta/s), m2 = asin(sin beta/s), kind 2 the fit.
  const Case cases[] = {
      // phi 30, all else 0: Kpg = 1.5/0.5 = 3, Kpc = 2/tan 30 = 2 sqrt 3 = 3.46410, Kpq = 3.
      {30, 0, 0, 0, 1, 3.0, 3.46410, 3.0},
      {30, 0, 0, 0, 2, 3.0, 3.46410, 3.0},
      // phi 30, delta 15, ground rising 10: Kpg = 3 * 1.13875^3.3807 * 1.06109^4.68737 = 6.14601,
      // Kpc = 3.46410 * 1.34823^1.32092 * e^(2 * 0.17453 * 0.57735) = 6.28795,
      // Kpq kind 1 (m1 = 31.17 deg, m2 = 20.31 deg) = 5.75046, kind 2 = 5.79194.
      {30, 15, 0, 10, 1, 6.14601, 6.28795, 5.75046},
      {30, 15, 0, 10, 2, 6.14601, 6.28795, 5.79194},
      // Negative wall friction and ground falling away from the wall.
      {30, -10, 0, -10, 1, 1.45732, 2.12779, 1.50605},
      {30, -10, 0, -10, 2, 1.45732, 2.12779, 1.48371},
      {32.5f, 20, 0, -5, 1, 5.09607, 5.78264, 4.78474},
      // phi 50 is capped at 0.7853 rad, beta 25 stays inside it.
      {50, 20, 0, 25, 1, 35.53007, 24.21891, 28.68288},
      {50, 20, 0, 25, 2, 35.53007, 24.21891, 26.05261},
      // Inclined wall: alpha -10 raises, alpha +10 lowers; Kpg kind 1 takes 2910 - 1958 phi,
      // kind 2 2910 + 1958 phi.
      {30, 0, -10, 0, 1, 3.75227, 4.30293, 3.72644},
      {30, 0, 10, 0, 1, 2.38856, 2.87551, 2.49026},
      {30, 0, 10, 0, 2, 1.86403, 2.87551, 2.49026},
      // A clay layer (the input check's 0.0001 deg) is evaluated at 1e-5 rad: Kpg = Kpq = 1.00002,
      // Kpc = 2 (1 + s)/(1 - s)/(t (1 + s)) ~ 2.00002.
      {0.0001f, 0, 0, 0, 1, 1.00002, 2.00002, 1.00002},
      {0.0001f, 0, 0, 0, 2, 1.00002, 2.00002, 1.00002},
  };
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(n);
    float kpg = -1, kpc = -1, kpq = -1;
    calc::passive_coefficient_weight(1, c.kind, rad(c.phi), rad(c.delta), rad(c.alpha), rad(c.beta), kpg);
    calc::passive_coefficient_cohesion(1, c.kind, rad(c.phi), rad(c.delta), rad(c.alpha), rad(c.beta), kpc);
    calc::passive_coefficient_surcharge(1, c.kind, rad(c.phi), rad(c.delta), rad(c.alpha), rad(c.beta), kpq);
    EXPECT_NEAR(kpg, c.kpg, 2e-5 * c.kpg);
    EXPECT_NEAR(kpc, c.kpc, 2e-5 * c.kpc);
    EXPECT_NEAR(kpq, c.kpq, 2e-5 * c.kpq);
  }
}

TEST_F(PassiveEarthPressure, CoefficientsStayFiniteAtZeroFrictionAndKeepKForOtherMethods) {
  float kpc = -1, kpq = -1;
  calc::passive_coefficient_cohesion(1, 1, 0.0f, 0.0f, 0.0f, 0.1f, kpc);
  calc::passive_coefficient_surcharge(1, 1, 0.0f, -0.2f, 0.0f, -0.1f, kpq);
  EXPECT_TRUE(std::isfinite(kpc));
  EXPECT_TRUE(std::isfinite(kpq));
  EXPECT_NEAR(kpc, 2.0, 1e-3);
  float k = 7.0f;
  calc::passive_coefficient_weight(2, 1, 0.5f, 0.0f, 0.0f, 0.0f, k);
  calc::passive_coefficient_cohesion(0, 1, 0.5f, 0.0f, 0.0f, 0.0f, k);
  calc::passive_coefficient_surcharge(1, 3, 0.5f, 0.0f, 0.0f, 0.0f, k);
  EXPECT_EQ(k, 7.0f);
}

TEST_F(PassiveEarthPressure, SlipAngleIsFortyFiveMinusHalfPhiOnLevelGround) {
  float beta = 0.0f;
  EXPECT_NEAR(calc::passive_slip_angle(rad(30), beta), rad(30), 1e-6);
  EXPECT_NEAR(calc::passive_slip_angle(rad(20), beta), rad(35), 1e-6);
  // A terrain steeper than phi is taken as phi.
  float steep = rad(40);
  float at_phi = rad(30);
  EXPECT_EQ(calc::passive_slip_angle(rad(30), steep), calc::passive_slip_angle(rad(30), at_phi));
  EXPECT_FLOAT_EQ(steep, rad(30));
  float zero_phi = 0.0f;
  EXPECT_NEAR(calc::passive_slip_angle(0.0f, zero_phi), core::pi / 4.0f, 1e-4);
}

// ---- slip line --------------------------------------------------------------------------

TEST_F(PassiveEarthPressure, LayeredSlipLineBendsAtEachBoundary) {
  // Layer 1 (phi 20) from 10 down to 7, layer 2 (phi 30) down to 0; start (50, 4) in layer 2.
  // Layer 2: theta = 45 - 15 = 30 deg, up to level 7 at x = 50 - 3/tan 30 = 44.80385;
  // layer 1: theta = 45 - 10 = 35 deg, up to the ground at 44.80385 - 3/tan 35 = 40.51940.
  task::soil_layer_table.layer_count = 2;
  set_layer_line(1, {{0, 7}, {100, 7}});
  set_layer_line(2, {{0, 0}, {100, 0}});
  set_layer(1, 18.0f, 0.0f, 20.0f, 0.0f);
  set_layer(2, 20.0f, 0.0f, 30.0f, 0.0f);
  calc::passive_slip_line(3, 1);
  EXPECT_EQ(calc::coefficient_pressure_call.passive_switch, calc::slip_line_on_ground);
  expect_line({{50, 4}, {44.80385f, 7}, {40.51940f, 10}});
}

TEST_F(PassiveEarthPressure, SlipLineKinksAtAGroundPointAndTakesTheSlopeLeftOfIt) {
  // Ground rising to the left of x = 40 with slope 1:10 (beta = atan 0.1 = 5.7106 deg).
  // Up to x = 40 at 30 deg: y = 4 + 10 tan 30 = 9.77350. Left of it
  // theta = atan(T + sqrt(T (T + cot 30))) - 30 deg with T = tan(35.7106 deg): 33.95470 deg,
  // meeting y = 14 - 0.1 x at x = 39.60496, y = 10.03950.
  set_layer_line(0, {{0, 14}, {40, 10}, {100, 10}});
  calc::passive_slip_line(3, 1);
  EXPECT_EQ(calc::coefficient_pressure_call.passive_switch, calc::slip_line_on_ground);
  expect_line({{50, 4}, {40, 9.77350f}, {39.60496f, 10.03950f}});
}

TEST_F(PassiveEarthPressure, SlipLineFollowsABoundaryThatRisesMoreSteeply) {
  // The bottom of layer 1 rises from (40, 3) to (33, 15) at 59.7 deg, steeper than the
  // slip line of 30 deg: the line meets it at x = 34.04232, y = 13.21317, follows it to
  // its upper point (33, 15) and goes on at 30 deg to the ground at 33 - 5/tan 30 = 24.33975.
  task::soil_layer_table.layer_count = 2;
  set_layer_line(0, {{0, 20}, {100, 20}});
  set_layer_line(1, {{0, 15}, {33, 15}, {40, 3}, {100, 3}});
  set_layer_line(2, {{0, 0}, {100, 0}});
  set_layer(1, 20.0f, 0.0f, 30.0f, 0.0f);
  set_layer(2, 20.0f, 0.0f, 30.0f, 0.0f);
  calc::passive_slip_line(3, 1);
  EXPECT_EQ(calc::coefficient_pressure_call.passive_switch, calc::slip_line_on_ground);
  expect_line({{50, 4}, {34.04232f, 13.21317f}, {33, 15}, {24.33975f, 20}});
}

TEST_F(PassiveEarthPressure, StartPointsWithoutEarthResistance) {
  struct Case {
    const char* name;
    float x, y, phi;
    int32 expected_switch;
  };
  const Case cases[] = {
      {"on the ground surface", 50, 10, 30, calc::no_earth_resistance},
      {"above the ground surface", 50, 11, 30, calc::no_earth_resistance},
      {"friction angle 60.5 deg", 50, 4, 60.5f, calc::no_earth_resistance},
      {"friction angle 60 deg is traced", 50, 4, 60, calc::slip_line_on_ground},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    single_layer(c.phi, 0.0f, 0.0f);
    start_at(c.x, c.y);
    calc::passive_slip_line(3, 1);
    EXPECT_EQ(calc::coefficient_pressure_call.passive_switch, c.expected_switch);
  }
  EXPECT_EQ(program_state.run_status, 0);
}

TEST_F(PassiveEarthPressure, StartBelowTheLayersIsAWarningAndClearsTheOldLine) {
  calc::earth_pressure_by_coefficients(3, 1);
  ASSERT_EQ(calc::coefficient_pressure_call.passive_switch, calc::slip_line_on_ground);
  const float old_force = calc::coefficient_pressure_call.passive_force_h;
  start_at(50.0f, -1.0f);
  calc::earth_pressure_by_coefficients(3, 1);
  EXPECT_EQ(calc::coefficient_pressure_call.passive_switch, calc::no_earth_resistance);
  EXPECT_TRUE(has(-2001));
  EXPECT_EQ(program_state.run_status, -1);
  EXPECT_EQ(calc::coefficient_pressure_call.passive_force_h, old_force);  // not recomputed
}

TEST_F(PassiveEarthPressure, SlipLineLeavingTheGroundSurfaceOnTheLeftStopsShort) {
  // The ground ends at x = 45, before the 30 deg line reaches it (at 39.6).
  set_layer_line(0, {{45, 10}, {100, 10}});
  set_layer_line(1, {{45, 0}, {100, 0}});
  calc::earth_pressure_by_coefficients(3, 1);
  EXPECT_NE(calc::coefficient_pressure_call.passive_switch, calc::slip_line_on_ground);
  EXPECT_EQ(calc::coefficient_pressure_call.passive_force_h, 0.0f);
}

TEST_F(PassiveEarthPressure, APointOnALayersFlatBottomStaysInTheLayerWhereverTheTaskLies) {
  // Layer 4 has a flat bottom at 29.45; its top rises from (25, 30.2) to the right, and left of
  // x = 25 the layers above it are thin or empty under level ground at 30.2. A line coming up
  // through the layers below meets that bottom and, at the flattest slip angle, goes on to the
  // point beside the top's left end. That point lies on the bottom (a micrometre above it for
  // the first start, below it for the second, where that point lies right of the line's last
  // one), and the rounding of the task's coordinates puts it exactly on it at one offset and not
  // at another. On the bottom the line has not left the layer: it rises on to the ground, or it
  // stops short of it, the same wherever the task lies.
  const Points lines[] = {
      {{0, 30.2f}, {25, 30.2f}, {30.021092f, 32.719997f}, {32.497334f, 32.719997f}, {32.97f, 34.2f}, {52.97f, 38.9f}},
      {{0, 30.2f}, {25, 30.2f}, {30.021092f, 32.719997f}, {32.497334f, 32.719997f}, {32.918903f, 34.04f}, {52.97f, 34.04f}},
      {{0, 30.2f}, {25, 30.2f}, {29.742142f, 32.579998f}, {52.97f, 32.579998f}},
      {{0, 30.2f}, {25, 30.2f}, {27.052273f, 31.23f}, {52.97f, 31.23f}},
      {{0, 29.449999f}, {52.97f, 29.449999f}},
      {{0, 29.31f}, {52.97f, 29.31f}},
      {{0, 27.34f}, {52.97f, 27.34f}},
  };
  const float phi[] = {27.122118f, 26.196095f, 0.000087f, 27.122118f, 27.586508f, 23.896486f};
  struct Start {
    float x, y;
    int32 expected_switch;
  };
  const Start starts[] = {{27.354353f, 27.944202f, calc::slip_line_on_ground},
                          {27.113533f, 28.085392f, calc::slip_line_short_of_ground}};
  const Points offsets{{0, 0}, {0, 12.25f}, {7.5f, 12.25f}, {3.25f, 5.75f}, {-20, -10}, {400, 300}};
  task::soil_layer_table.layer_count = 6;
  for (int k = 1; k <= 6; ++k) set_layer(k, 20.0f, 0.0f, phi[k - 1], 0.0f);
  for (const Start& start : starts) {
    SCOPED_TRACE(start.y);
    Points first;
    for (const auto& [dx, dy] : offsets) {
      SCOPED_TRACE(dy);
      for (int k = 0; k <= 6; ++k) {
        Points moved;
        for (const auto& [x, y] : lines[k]) moved.emplace_back(x + dx, y + dy);
        set_layer_line(k, moved);
      }
      start_at(start.x + dx, start.y + dy);
      calc::passive_slip_line(3, 1);
      ASSERT_EQ(calc::coefficient_pressure_call.passive_switch, start.expected_switch);
      if (start.expected_switch != calc::slip_line_on_ground) continue;
      Points line = slip_line();
      for (auto& [x, y] : line) {
        x -= dx;
        y -= dy;
      }
      if (first.empty()) first = line;
      ASSERT_EQ(line.size(), first.size());
      EXPECT_NEAR(line.back().first, first.back().first, 1e-3);
      EXPECT_NEAR(line.back().second, 30.2f, 1e-3);
    }
  }
}

TEST_F(PassiveEarthPressure, ALineThroughWhereLayersPinchOutLeavesUpwardsWhereverTheTaskLies) {
  // Layers 1 and 2 pinch out against the ground rising from (25, 30.2): the bottom of layer 1
  // follows the ground up to 32.76 and that of layer 2 up to 30.43. A line from inside layer 2
  // runs along its bottom at the flattest slip angle to where the bottom leaves the ground, and
  // meets the ground, the bottom of layer 1 and the bottom of layer 2 at one point; its
  // crossings with the lines above and below lie within a float step of each other, to the one
  // side or the other as the task lies. Through that point the line leaves upwards, onto the
  // ground, wherever the task lies.
  const Points lines[] = {
      {{0, 30.1999969f}, {25, 30.1999969f}, {31.9100037f, 33.0326691f}, {32.7084923f, 33.3600006f},
       {32.8435669f, 33.3600006f}, {33.0500031f, 33.5f}, {52.0500031f, 35.3000031f}},
      {{0, 30.1999969f}, {25, 30.1999969f}, {31.2448425f, 32.7599945f}, {52.0500031f, 32.7599945f}},
      {{0, 30.1999969f}, {25, 30.1999969f}, {25.5610504f, 30.4299927f}, {52.0500031f, 30.4299927f}},
      {{0, 30.1999969f}, {25, 30.1999969f}, {25.0975971f, 30.2400055f}, {52.0500031f, 30.2400055f}},
      {{0, 27.7899933f}, {52.0500031f, 27.7899933f}},
  };
  const float phi[] = {34.0f, 23.5f, 39.5f, 0.0001f};
  const float cohesion[] = {6.5f, 0.0f, 7.5f, 27.0f};
  const float gamma[] = {16.0f, 19.5f, 23.0f, 22.0f};
  const Points offsets{{0, 0}, {7.5f, 0}, {7.5f, 12.25f}, {3.25f, 5.75f}, {0, 12.25f}};
  task::soil_layer_table.layer_count = 4;
  for (int k = 1; k <= 4; ++k) set_layer(k, gamma[k - 1], cohesion[k - 1], phi[k - 1], 0.0f);
  for (const auto& [dx, dy] : offsets) {
    SCOPED_TRACE(testing::Message() << dx << ", " << dy);
    for (int k = 0; k <= 4; ++k) {
      Points moved;
      for (const auto& [x, y] : lines[k]) moved.emplace_back(x + dx, y + dy);
      set_layer_line(k, moved);
    }
    start_at(29.6999969f + dx, 31.0065308f + dy);
    calc::passive_slip_line(3, 1);
    EXPECT_EQ(calc::coefficient_pressure_call.passive_switch, calc::slip_line_on_ground);
  }
}

TEST_F(PassiveEarthPressure, SlipLineOfMoreThanTwentyPointsStopsShortOfTheGround) {
  // A level ground with a point every 0.4 m between x = 39 and 50: every point is a kink
  // of the line, which would need more than the 20 points the record holds.
  Points ground{{0, 10}};
  for (int i = 0; i < 27; ++i) ground.emplace_back(39.2f + 0.4f * static_cast<float>(i), 10.0f);
  ground.emplace_back(100, 10);
  set_layer_line(0, ground);
  calc::earth_pressure_by_coefficients(3, 1);
  const calc::CoefficientPressureCall& r = calc::coefficient_pressure_call;
  EXPECT_EQ(r.passive_switch, calc::slip_line_short_of_ground);
  EXPECT_EQ(r.slip_point_count, calc::max_coefficient_slip_points);
  EXPECT_EQ(r.passive_force_h, 0.0f);
  EXPECT_EQ(program_state.run_status, 0);
}

// ---- earth resistance -------------------------------------------------------------------

TEST_F(PassiveEarthPressure, SingleLayerGivesTheClosedFormAndItsPoint) {
  struct Case {
    float delta;
    float factor;
    int32 mode;
    double h, v, level;
  };
  // H = 6, gamma 20, phi 30: P_h = 1/2 q cos(delta) Kpg gamma H^2.
  //  delta 0: Kpg = 3, P_h = 0.5 * 3 * 20 * 36 = 1080.
  //  delta 20 deg, q = 0.8: Kpg = 3 * 1.18500^3.38087 = 5.32529,
  //   P_h = 0.4 * 720 * 0.9396926 * 5.32529 = 1441.20, P_v = 0.4 * 720 * 0.3420201 * 5.32529 = 524.55.
  // Point: strip i carries a share (i - 0.5); mode 1 puts it at Y0 + H (1 - 2665/4000) = Y0 + 0.33375 H
  // = 6.0025, mode 3 at Y0 + H 2665/8000 = Y0 + 0.333125 H = 5.99875.
  const Case cases[] = {
      {0, 1.0f, 1, 1080.0, 0.0, 6.0025},
      {0, 1.0f, 3, 1080.0, 0.0, 5.99875},
      {20, 0.8f, 1, 1441.20, 524.55, 6.0025},
      {20, 0.8f, 3, 1441.20, 524.55, 5.99875},
  };
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(n);
    single_layer(30.0f, c.delta, 0.0f);
    virtual_wall();
    calc::earth_resistance_factor_in_force = c.factor;
    calc::earth_pressure_by_coefficients(c.mode, 1);
    const calc::CoefficientPressureCall& r = calc::coefficient_pressure_call;
    ASSERT_EQ(r.passive_switch, calc::slip_line_on_ground);
    EXPECT_NEAR(r.passive_force_h, c.h, 2e-4 * c.h);
    EXPECT_NEAR(r.passive_force_v, c.v, 0.1);
    EXPECT_FLOAT_EQ(r.force_point_x, 50.0f);
    EXPECT_NEAR(r.force_point_y, c.level, 1e-3);
  }
  EXPECT_EQ(program_state.run_status, 0);
}

TEST_F(PassiveEarthPressure, SummationKeepsAWarningOfEarlierSteps) {
  program_state.run_status = -1;
  calc::earth_pressure_by_coefficients(3, 1);
  EXPECT_NEAR(calc::coefficient_pressure_call.passive_force_h, 1080.0, 0.2);
  EXPECT_EQ(program_state.run_status, -1);
}

TEST_F(PassiveEarthPressure, ClayLayerGivesFiniteWeightAndCohesionParts) {
  // phi 0.0001 deg is taken as 1e-5 rad: Kpg ~ 1, Kpc ~ 2, theta ~ 45 deg.
  // P_h = 1/2 * 20 * 36 * 1 + 2 * 10 * 6 = 360 + 120 = 480.
  single_layer(0.0001f, 0.0f, 10.0f);
  calc::earth_pressure_by_coefficients(3, 1);
  const calc::CoefficientPressureCall& r = calc::coefficient_pressure_call;
  ASSERT_EQ(r.passive_switch, calc::slip_line_on_ground);
  EXPECT_NEAR(r.slip_x[r.slip_point_count], 44.0f, 1e-2);  // 45 deg up from (50, 4)
  EXPECT_TRUE(std::isfinite(r.passive_force_h));
  EXPECT_NEAR(r.passive_force_h, 480.0, 0.1);
}

TEST_F(PassiveEarthPressure, OnlyPermanentLoadsAddToTheResistance) {
  // Slip line from x = 39.60770 to 50 (20 strips of 0.519615 m); Kpq = 3, H = 6: a load part
  // is load * 3 * 6 * 0.05 = 0.9 * load.
  //  - permanent area load 10 over the whole line: 20 strips * 9 = 180 (= Kpq q H);
  //  - a variable area load and a variable line load: nothing;
  //  - permanent line load 10 on the border of strips 10 and 11 (x = 44.80385): once, 9;
  //  - permanent area load 0 -> 10 from 41.80 to 41.90, inside strip 5 (41.68616 .. 42.20577):
  //    taken at the strip middle 41.94596, extrapolated 14.596, adding 0.9 * 14.596 = 13.136.
  task::option_switches[task::switch_area_loads_present] = 1;
  task::option_switches[task::switch_line_loads_present] = 1;
  task::AreaLoadTable& a = task::area_load_table;
  a.load_count = 3;
  a.x_start[1] = 0;
  a.x_end[1] = 100;
  a.load_start[1] = a.load_end[1] = 10;
  a.load_variable[1] = 2;
  a.x_start[2] = 0;
  a.x_end[2] = 100;
  a.load_start[2] = a.load_end[2] = 50;
  a.load_variable[2] = 1;
  a.x_start[3] = 41.80f;
  a.x_end[3] = 41.90f;
  a.load_start[3] = 0;
  a.load_end[3] = 10;
  a.load_variable[3] = 2;
  task::LineLoadTable& l = task::line_load_table;
  l.load_count = 2;
  l.x[1] = 44.80385f;
  l.load[1] = 10;
  l.load_variable[1] = 2;
  l.x[2] = 45.0f;
  l.load[2] = 100;
  l.load_variable[2] = 1;
  calc::earth_pressure_by_coefficients(3, 1);
  EXPECT_NEAR(calc::coefficient_pressure_call.passive_force_h, 1080.0 + 180.0 + 9.0 + 13.136, 0.05);
}

TEST_F(PassiveEarthPressure, StripsBeyondTheLinesAreErrors) {
  calc::passive_slip_line(3, 1);
  ASSERT_EQ(calc::coefficient_pressure_call.passive_switch, calc::slip_line_on_ground);
  calc::coefficient_pressure_call.passive_force_h = 77.0f;
  struct Case {
    const char* name;
    int32 message;
  };
  // A layer bottom that starts right of the slip line's far end; a groundwater line that
  // does not reach it; a slip line of one point.
  const Case cases[] = {{"boundary", 2008}, {"groundwater", 2009}, {"slip line", 2010}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program_state.run_status = 0;
    set_layer_line(1, {{0, 0}, {100, 0}});
    task::option_switches[task::switch_groundwater_present] = 2;
    const int32 count = calc::coefficient_pressure_call.slip_point_count;
    if (c.message == 2008) set_layer_line(1, {{42, 0}, {100, 0}});
    if (c.message == 2009) {
      task::option_switches[task::switch_groundwater_present] = 1;
      task::groundwater_work_lines.point_count[1] = 2;
      task::groundwater_work_lines.x[1][1] = 45;
      task::groundwater_work_lines.y[1][1] = 2;
      task::groundwater_work_lines.x[1][2] = 100;
      task::groundwater_work_lines.y[1][2] = 2;
    }
    if (c.message == 2010) calc::coefficient_pressure_call.slip_point_count = 1;
    calc::passive_earth_pressure(3);
    calc::coefficient_pressure_call.slip_point_count = count;
    EXPECT_TRUE(has(c.message));
    EXPECT_EQ(program_state.run_status, 1);
    EXPECT_EQ(calc::coefficient_pressure_call.passive_force_h, 77.0f);
  }
}

TEST_F(PassiveEarthPressure, GroundwaterUsesTheBuoyantWeightBelowIt) {
  // Water at level 7 over the whole width: above it gamma 20, below it 10. With Kpg = 3
  // the stress grows by 20 per m down to 3 m depth and by 10 below: the force is
  // 3 * (1/2 * 20 * 36 - 1/2 * 10 * 9) = 3 * (360 - 45) = 945.
  task::option_switches[task::switch_groundwater_present] = 1;
  task::GroundwaterWorkLines& w = task::groundwater_work_lines;
  w.point_count[1] = 2;
  w.x[1][1] = 0;
  w.y[1][1] = 7;
  w.x[1][2] = 100;
  w.y[1][2] = 7;
  calc::earth_pressure_by_coefficients(3, 1);
  EXPECT_NEAR(calc::coefficient_pressure_call.passive_force_h, 945.0, 0.1);
}

// The friction floors of the passive coefficients (double) and of the wedges (float) are two
// objects, each with its value where it is read from memory: under one name they were one
// symbol, and an instrumented build read the wedges' float out of the double's low half,
// -1.4e-33, and layers without friction were computed at phi = 0.
TEST(FrictionFloors, ThePassiveAndTheWedgeFloorAreSeparateObjectsWithTheirOwnValues) {
  const double& passive = calc::smallest_passive_friction_angle;
  const real& wedges = calc::smallest_friction_angle;
  EXPECT_EQ(passive, 1e-5);
  EXPECT_EQ(wedges, 1e-5f);
  EXPECT_NE(static_cast<const void*>(&passive), static_cast<const void*>(&wedges));
}

}  // namespace
