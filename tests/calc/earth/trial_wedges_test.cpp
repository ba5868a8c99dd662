// The active earth pressure by trial wedges on a wall in one dry layer against
// Coulomb's closed form, the sub-steps along the wall back, repeat runs, the
// redistribution figures, the messages of layer and groundwater crossings, and where a
// slip ray leaves its layer through the top line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "calc/earth/earth_pressure.h"
#include "calc/geometry/intersections.h"
#include "core/area_registry.h"
#include "core/program_state.h"
#include "support/earth_pressure_fixture.h"
#include "support/random_task.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using test_support::Points;
using test_support::set_layer_line;
using test_support::set_wall_outline;

class TrialWedges : public test_support::EarthPressureTest {
 protected:
  static void add_surcharge(float q) {
    task::option_switches[task::switch_area_loads_present] = 1;
    task::area_load_table.load_count = 1;
    task::area_load_table.x_start[1] = 0.0f;
    task::area_load_table.x_end[1] = 30.0f;
    task::area_load_table.load_start[1] = q;
    task::area_load_table.load_end[1] = q;
    task::area_load_table.load_variable[1] = 2;
  }

  static bool reported(int number) {
    const auto& list = core::program_state.run_message_list;
    for (int i = 1; i <= list.message_count; ++i) {
      if (std::abs(list.message_numbers[i]) == number) return true;
    }
    return false;
  }
};

TEST_F(TrialWedges, CriticalAngleOfCoulombWedge) {
  struct Case {
    float phi_deg, theta_deg;
  };
  for (const Case c : {Case{30, 60}, Case{35, 62.5f}}) {
    float delta = 0.0f, theta = 0.0f;
    calc::critical_wedge_angle(c.phi_deg / 180.0f * 3.1415925f, delta, 0.0f, 0.0f, theta);
    EXPECT_NEAR(theta * 180.0f / 3.1415925f, c.theta_deg, 1e-3f) << c.phi_deg;
  }
  float delta = 70.0f / 180.0f * 3.1415925f, theta = 0.0f;
  calc::critical_wedge_angle(65.0f / 180.0f * 3.1415925f, delta, 0.0f, 0.0f, theta);
  EXPECT_NEAR(delta * 180.0f / 3.1415925f, 59.9f, 1e-3f);
  task::option_switches[task::switch_earth_pressure_rules] = 3;
  theta = 7.0f;
  calc::critical_wedge_angle(0.5f, delta, 0.0f, 0.0f, theta);
  EXPECT_EQ(theta, 7.0f);
}

// The angles already found are kept under their inputs: each input changed between two calls
// gives the angle a first call gives for it, and the first inputs again their own angle.
TEST_F(TrialWedges, CriticalAngleFollowsEachInputBetweenCalls) {
  struct Inputs {
    float phi, delta, beta, alpha;
  };
  const auto fresh_angle = [](const Inputs& in) {
    core::reset_all_areas();
    float delta = in.delta, theta = 0.0f;
    calc::critical_wedge_angle(in.phi, delta, in.beta, in.alpha, theta);
    return theta;
  };
  const Inputs first{0.55f, 0.3f, 0.1f, 0.05f};
  const float first_angle = fresh_angle(first);
  for (const Inputs changed : {Inputs{0.6f, 0.3f, 0.1f, 0.05f}, Inputs{0.55f, 0.25f, 0.1f, 0.05f},
                               Inputs{0.55f, 0.3f, -0.1f, 0.05f}, Inputs{0.55f, 0.3f, 0.1f, -0.05f}}) {
    const float changed_angle = fresh_angle(changed);
    ASSERT_NE(changed_angle, first_angle);
    core::reset_all_areas();
    for (const auto& [in, angle] :
         {std::pair{first, first_angle}, std::pair{changed, changed_angle}, std::pair{first, first_angle}}) {
      float delta = in.delta, theta = 0.0f;
      calc::critical_wedge_angle(in.phi, delta, in.beta, in.alpha, theta);
      EXPECT_EQ(theta, angle) << in.phi << " " << in.delta << " " << in.beta << " " << in.alpha;
    }
  }
}

TEST_F(TrialWedges, ResultantOnVerticalWallInLevelGroundMatchesCoulomb) {
  struct Case {
    const char* name;
    float delta_deg;
    float surcharge;
    float resultant, horizontal;
  };
  const Case cases[] = {
      {"no wall friction", 0.0f, 0.0f, 120.0f, 120.0f},
      {"wall friction 20 degrees", 20.0f, 0.0f, 107.0f, 100.6f},
      {"surcharge 10 kN/m2", 0.0f, 10.0f, 140.0f, 140.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    task::soil_layer_table.layer_parameters[1][5] = c.delta_deg;
    if (c.surcharge > 0.0f) add_surcharge(c.surcharge);
    const calc::EarthPressureCaseRecord& r = run(-1);
    ASSERT_LE(core::program_state.run_status, 0);
    const float total = std::hypot(r.case_resultant_h, r.case_resultant_v);
    EXPECT_NEAR(total, c.resultant, 0.01f * c.resultant);
    EXPECT_NEAR(r.case_resultant_h, c.horizontal, 0.01f * c.horizontal);
    EXPECT_NEAR(std::atan2(r.case_resultant_v, r.case_resultant_h) * 180.0f / 3.1415925f, c.delta_deg, 0.1f);
    // The resultant acts on the wall back, at a third of the height without surcharge.
    EXPECT_NEAR(r.case_resultant_x, 10.0f, 1e-3f);
    if (c.surcharge == 0.0f) {
      EXPECT_NEAR(r.case_resultant_y, 2.0f, 0.05f);
    }
    EXPECT_EQ(r.step_count, 30);
  }
}

TEST_F(TrialWedges, InclinedWallAndSlopingGroundMatchCoulomb) {
  // Wall back leaning 9.46 degrees (foot 1 m into the soil): K = 0.4024, E = 144.9 kN/m
  // normal to the back, H = E cos(alpha) = 142.9 kN/m.
  set_wall_outline({{10, 6}, {11, 0}}, 0.3f);
  const calc::EarthPressureCaseRecord& inclined = run(-1);
  ASSERT_LE(core::program_state.run_status, 0);
  EXPECT_NEAR(std::hypot(inclined.case_resultant_h, inclined.case_resultant_v), 144.9f, 1.45f);
  EXPECT_NEAR(inclined.case_resultant_h, 142.9f, 1.43f);
  // Ground rising at 10 degrees behind a vertical wall: K = 0.3737, E = 134.5 kN/m.
  SetUp();
  set_layer_line(0, {{0, 6}, {10, 6}, {30, 6 + 20 * std::tan(10.0f / 180.0f * 3.1415925f)}});
  const calc::EarthPressureCaseRecord& sloped = run(-1);
  ASSERT_LE(core::program_state.run_status, 0);
  EXPECT_NEAR(sloped.case_resultant_h, 134.5f, 1.35f);
  // A surcharge of 10 kN/m2 on it adds K q H = 22.4 kN/m.
  add_surcharge(10.0f);
  const calc::EarthPressureCaseRecord& loaded = run(-1);
  ASSERT_LE(core::program_state.run_status, 0);
  EXPECT_NEAR(loaded.case_resultant_h, 156.9f, 1.57f);
}

// An angle brought inside the friction angle keeps its sign and stays there when brought
// in again, also in a layer whose friction angle is below the 0.001 rad margin (a clay
// layer at the smallest angle): there it had flipped sign on every sub-step.
TEST(AngleInsideFriction, KeepsTheSignAndIsLeftByASecondCall) {
  struct Case {
    float angle, phi, expected;
  };
  const Case cases[] = {{0.7f, 0.5f, 0.499f},    {-0.7f, 0.5f, -0.499f}, {0.5f, 0.5f, 0.499f}, {-0.0087f, 1e-5f, -0.0f},
                        {0.00099f, 1e-5f, 0.0f}, {-1e-5f, 1e-5f, -0.0f}, {0.3f, 0.001f, 0.0f}};
  for (const Case& c : cases) {
    const float once = calc::angle_inside_friction(c.angle, c.phi);
    EXPECT_FLOAT_EQ(once, c.expected) << c.angle << " in " << c.phi;
    EXPECT_LT(std::fabs(once), c.phi) << c.angle << " in " << c.phi;
    EXPECT_FALSE(std::signbit(once) != std::signbit(c.angle)) << c.angle << " in " << c.phi;
    const float twice = std::fabs(once) >= c.phi ? calc::angle_inside_friction(once, c.phi) : once;
    EXPECT_EQ(twice, once) << c.angle << " in " << c.phi;
  }
}

TEST_F(TrialWedges, SegmentLengthGivesTheNumberOfSubSteps) {
  struct Case {
    float height;
    int steps;
    float step_dy;
  };
  for (const Case c : {Case{0.25f, 1, -0.25f}, Case{0.3f, 2, -0.15f}}) {
    SetUp();
    set_layer_line(0, {{0, c.height}, {30, c.height}});
    set_wall_outline({{10, c.height}, {10, 0}}, 0.3f);
    const calc::EarthPressureCaseRecord& r = run(-1);
    ASSERT_LE(core::program_state.run_status, 0);
    EXPECT_EQ(r.step_count, c.steps) << c.height;
    EXPECT_NEAR(r.step_dy[1], c.step_dy, 1e-6f);
  }
}

TEST_F(TrialWedges, RepeatedRunsGiveIdenticalResults) {
  task::soil_layer_table.layer_parameters[1][5] = 20.0f;
  add_surcharge(10.0f);
  const calc::EarthPressureCaseRecord first = run(-1);
  // Another task in between.
  task::soil_layer_table.layer_parameters[1][4] = 35.0f;
  run(-1);
  task::soil_layer_table.layer_parameters[1][4] = 30.0f;
  const calc::EarthPressureCaseRecord second = run(-1);
  EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0);
}

TEST_F(TrialWedges, SlopeWarningsComeWithEveryCalculation) {
  // Ground rising at 35 degrees behind the wall, steeper than the friction angle. A wall
  // back of one segment gets the warning of the trial wedges; one of two segments the
  // warning at its foot, which stands for both (the run counts them together).
  struct Case {
    const char* name;
    Points back;
    int warning;
    int status;
  };
  const Case cases[] = {
      {"one segment", {{10, 6}, {10, 0}}, calc::message_top_slope_limited, -1},
      {"two segments", {{10, 6}, {10, 3}, {10, 0}}, calc::message_steep_boundary_warning, 0},
  };
  for (const Case& c : cases) {
    for (int calculation = 1; calculation <= 2; ++calculation) {
      SCOPED_TRACE(std::string(c.name) + ", calculation " + std::to_string(calculation));
      SetUp();
      set_wall_outline(c.back, 0.3f);
      set_layer_line(0, {{0, 6}, {10, 6}, {30, 6 + 20 * std::tan(35.0f / 180.0f * 3.1415925f)}});
      if (calculation == 2) run(-1);  // a run before does not keep the warning away
      core::program_state.run_message_list = core::RunMessageList{};
      core::program_state.reported_messages = core::ReportedMessages{};
      run(-1);
      EXPECT_EQ(core::program_state.run_status, c.status);
      EXPECT_TRUE(reported(c.warning));
    }
  }
}

TEST_F(TrialWedges, EveryRedistributionFigureKeepsTheHorizontalSum) {
  struct Case {
    const char* name;
    int count;
    float levels[3];
    float factors[3];
  };
  const Case cases[] = {
      {"uniform", 2, {6, 0, 0}, {1, 1, 0}},
      {"trapezoid 1:2", 2, {6, 0, 0}, {1, 2, 0}},
      {"triangle", 2, {6, 0, 0}, {0, 1, 0}},
      {"triangle and rectangle", 3, {6, 4.5f, 0}, {0, 1, 1}},
      // A figure without area above the foot leaves the distribution of the wedges.
      {"below the foot", 2, {-1, -2, 0}, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    task::option_switches[task::switch_pressure_redistribution] = 1;
    calc::PressureFigure& f = calc::pressure_figure;
    f.figure_count = c.count;
    for (int i = 1; i <= c.count; ++i) {
      f.figure_level[i] = c.levels[i - 1];
      f.figure_factor[i] = c.factors[i - 1];
    }
    const calc::EarthPressureCaseRecord& r = run(-1);
    ASSERT_LE(core::program_state.run_status, 0);
    EXPECT_NEAR(r.case_resultant_h, 120.0f, 0.6f);
    // The stored forces follow the figure: near the top of a triangle they vanish.
    if (c.factors[0] == 0.0f) {
      EXPECT_LT(r.step_force[1], 0.5f);
    }
  }
}

TEST_F(TrialWedges, LayerBoundaryCrossingTheWallBackTwiceIsAnError) {
  set_wall_outline({{10, 6}, {13, 3}, {10, 0}}, 0.3f);
  set_layer_line(1, {{0, -58}, {30, 92}});
  run(-1);
  EXPECT_EQ(core::program_state.run_status, 1);
  EXPECT_TRUE(reported(calc::message_layer_crosses_twice));
}

// The ground and two layer bottoms run up a battered face to the top of the wall back and
// meet the back there at 0.1 degrees. Each boundary crosses the back at its top point
// wherever the task lies; cut with the rounded slope, the first came out a float step above
// the top where the task lay low, and the next ones slid a millimetre down the back, where
// the ground seemed to cross it a second time.
TEST_F(TrialWedges, BoundariesThroughTheTopOfTheWallBackCrossItThereWhereverTheTaskLies) {
  // Every coordinate on the grid on which the moved task is the same task.
  const auto grid = test_support::on_coordinate_grid;
  struct Offset {
    float dx, dy;
  };
  for (const Offset o :
       {Offset{0, 0}, Offset{0, 12.25f}, Offset{7.5f, 0}, Offset{7.5f, 12.25f}, Offset{3.25f, 5.75f}, Offset{20, 30}}) {
    SCOPED_TRACE(::testing::Message() << "moved by " << o.dx << ", " << o.dy);
    SetUp();
    const auto at = [&](float x, float y) { return std::pair{grid(x) + o.dx, grid(y) + o.dy}; };
    const auto top = at(42.55f, 52.8f);
    const auto face = at(42.1f, 47.3f);
    task::soil_layer_table.layer_count = 3;
    test_support::set_layer_values(2, 19, 9, 0, 32.5f, 0);
    test_support::set_layer_values(3, 21, 11, 0, 35, 0);
    set_wall_outline({top, at(42.11f, 47.3f)}, 0.3f);
    set_layer_line(0, {at(0, 47.3f), face, top, at(66.55f, 57.4f)});
    set_layer_line(1, {at(0, 47.3f), face, top, at(63.0542831f, 56.73f), at(66.55f, 56.73f)});
    set_layer_line(2, {at(0, 47.3f), face, top, at(49.9065323f, 54.21f), at(66.55f, 54.21f)});
    set_layer_line(3, {at(0, 40.61f), at(66.55f, 40.61f)});
    run(-1);
    EXPECT_FALSE(reported(calc::message_layer_crosses_twice));
    EXPECT_LE(core::program_state.run_status, 0);
    // The bottoms of layers 1 and 2 are marked on the back at its top.
    const calc::EarthPressureWork& w = calc::earth_pressure_work;
    for (int mark = 1; mark <= 2; ++mark) {
      int found = 0;
      for (int j = 1; j <= w.wall_back_end; ++j) {
        if (w.outline_marks[j] != mark) continue;
        ++found;
        EXPECT_EQ(w.body_outline_x[j], top.first) << mark;
        EXPECT_EQ(w.body_outline_y[j], top.second) << mark;
      }
      EXPECT_EQ(found, 1) << mark;
    }
  }
}

TEST_F(TrialWedges, GroundwaterCrossingTheOutlineOnceIsAnError) {
  task::option_switches[task::switch_groundwater_present] = 1;
  task::groundwater_work_lines.point_count[1] = 2;
  task::groundwater_work_lines.x[1][1] = 0.0f;
  task::groundwater_work_lines.y[1][1] = 3.0f;
  task::groundwater_work_lines.x[1][2] = 9.85f;
  task::groundwater_work_lines.y[1][2] = 3.0f;
  run(-1);
  EXPECT_EQ(core::program_state.run_status, 1);
  EXPECT_TRUE(reported(calc::message_water_crossings));
  // The groundwater line of the run is not shifted.
  EXPECT_EQ(task::groundwater_work_lines.x[1][2], 9.85f);
}

// A slip ray that starts on its layer's top line and runs almost along it (slopes 0.1823 and
// 0.1818) leaves the layer at its start wherever the task lies: the computed crossing lies
// some millimetres to either side by the rounding of the start. A start 1 mm below the line
// meets it about 2 m ahead.
TEST_F(TrialWedges, ASlipRayStartingOnTheTopLineLeavesThereWhereverTheTaskLies) {
  const float m = 0.182330415f;
  struct Offset {
    float dx, dy;
  };
  for (const Offset o : {Offset{0, 0}, Offset{7.5f, 0}, Offset{7.5f, 12.25f}, Offset{3.25f, 5.75f}, Offset{0, 12.25f},
                         Offset{-4.25f, 6.5f}, Offset{11.0f, 0.5f}}) {
    SCOPED_TRACE(std::to_string(o.dx) + ", " + std::to_string(o.dy));
    const float x1 = 34.77f + o.dx, y1 = 38.4f + o.dy, x2 = 48.41f + o.dx, y2 = 40.88f + o.dy;
    set_layer_line(1, {{20.0f + o.dx, 30.2f + o.dy}, {x1, y1}, {x2, y2}, {60.0f + o.dx, y2}});
    for (const float along : {6.974133f, 6.9f, 7.05f, 3.1f}) {
      const float x = x1 + along;
      const float y = y1 + (x - x1) * (y2 - y1) / (x2 - x1);
      float xt = 0.0f, yt = 0.0f;
      ASSERT_TRUE(calc::slip_ray_top_crossing(1, x, y, m, xt, yt)) << along;
      EXPECT_EQ(xt, x) << along;
      EXPECT_EQ(yt, y) << along;
      ASSERT_TRUE(calc::slip_ray_top_crossing(1, x, y - 0.001f, m, xt, yt)) << along;
      EXPECT_NEAR(xt - x, 1.95f, 0.02f) << along;
    }
  }
}

// The slopes of the slip rays are kept under their angles: runs with the search's trial factors
// on the wedge angles, one after the other and again, give what each gives in a fresh state.
TEST_F(TrialWedges, RunsWithOtherWedgeAnglesGiveTheirOwnForces) {
  const auto force = [](float factor) {
    calc::pressure_figure.slip_angle_factor = factor;
    const calc::EarthPressureCaseRecord& r = run(-1);
    EXPECT_LE(core::program_state.run_status, 0);
    return std::pair{r.case_resultant_h, r.case_wedge_end_x};
  };
  std::vector<float> factors;
  std::vector<std::pair<float, float>> fresh;
  for (int i = 0; i < 11; ++i) {
    factors.push_back(0.75f + 0.05f * static_cast<float>(i));
    SetUp();
    fresh.push_back(force(factors.back()));
  }
  ASSERT_NE(fresh.front(), fresh.back());
  SetUp();
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < factors.size(); ++i) EXPECT_EQ(force(factors[i]), fresh[i]) << factors[i];
  }
}

// A slip ray leaves its layer where it first meets the top line ahead of its start, unless the
// line comes back ahead of it later in the walk: a part of the line behind the start ends the
// walk only where all of what is left lies behind, as a flat line does, not an overhang.
TEST_F(TrialWedges, ASlipRayLeavesAtTheLastCrossingAheadOfItsStart) {
  struct Case {
    const char* name;
    test_support::Points line;
    float x, y, m;
    float xt, yt;
  };
  const Case cases[] = {
      {"flat line", {{0, 10}, {10, 10}, {20, 10}}, 12, 5, 1, 17, 10},
      {"flat line, a kink just behind the start", {{0, 10}, {11.999f, 10}, {20, 10}}, 12, 5, 1, 17, 10},
      {"overhang back ahead of the start", {{40, 20}, {5, 20}, {5, 10}, {30, 10}}, 12, 5, 1, 27, 20},
      {"step behind the start, then flat", {{0, 30}, {5, 30}, {5, 10}, {30, 10}}, 12, 5, 1, 17, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_layer_line(1, c.line);
    float xt = 0.0f, yt = 0.0f;
    ASSERT_TRUE(calc::slip_ray_top_crossing(1, c.x, c.y, c.m, xt, yt));
    EXPECT_FLOAT_EQ(xt, c.xt);
    EXPECT_FLOAT_EQ(yt, c.yt);
  }
}

// The same wall moved by an offset: the sub-steps lie at the same depths below its top, to
// the rounding of one coordinate, and the resultant is the same. Walked in float, each
// sub-step's point took the rounding of its step alike and drifted from the wall top by
// some hundredths of a millimetre over the wall, which moved the resultant by some 1e-5.
TEST_F(TrialWedges, SubStepsLieAtTheSameDepthsWhereverTheWallLies) {
  const auto on_wall = [this](float ox, float oy) -> calc::EarthPressureCaseRecord {
    SetUp();
    calc::pressure_figure.wall_step_length = 0.05f;
    set_layer_line(0, {{ox, oy + 6}, {ox + 30, oy + 6}});
    set_layer_line(1, {{ox, oy - 5}, {ox + 30, oy - 5}});
    set_wall_outline({{ox + 10, oy + 6}, {ox + 10, oy}}, 0.3f);
    return run(-1);
  };
  const calc::EarthPressureCaseRecord at_origin = on_wall(0.0f, 0.0f);
  ASSERT_LE(core::program_state.run_status, 0);
  ASSERT_EQ(at_origin.step_count, 120);
  struct Offset {
    float x, y;
  };
  for (const Offset o : {Offset{0.0f, 12.25f}, Offset{7.5f, 12.25f}, Offset{3.25f, 5.75f}, Offset{41.5f, 70.3f},
                         Offset{250.5f, 117.7f}}) {
    SCOPED_TRACE(std::to_string(o.x) + ", " + std::to_string(o.y));
    const calc::EarthPressureCaseRecord& moved = on_wall(o.x, o.y);
    ASSERT_LE(core::program_state.run_status, 0);
    ASSERT_EQ(moved.step_count, at_origin.step_count);
    // The spacing of floats at the wall top, moved.
    const float top = o.y + 6.0f;
    const float ulp = std::nextafter(top, 2.0f * top) - top;
    int off_depth = 0;
    for (int j = moved.step_count; j >= 1; --j) {
      if (std::fabs(moved.step_y[j] - o.y - at_origin.step_y[j]) > ulp) off_depth = j;
    }
    EXPECT_EQ(off_depth, 0) << "the first sub-step off its depth, by "
                            << (off_depth > 0 ? moved.step_y[off_depth] - o.y - at_origin.step_y[off_depth] : 0.0f);
    EXPECT_NEAR(moved.case_resultant_h, at_origin.case_resultant_h, 2e-6f * at_origin.case_resultant_h);
  }
}

// A layer line 1 cm above the foot of the wall back leaves a last segment of 1 cm, whose
// length, the difference of two levels of the task, is a float step shorter or longer than
// 1 cm as the wall lies: it was skipped as too short where the rounding made it shorter,
// and the wedge from the foot of the back, which ends the slip envelope, was left out.
TEST_F(TrialWedges, ALastBackSegmentOfOneCentimetreTakesASubStepWhereverTheWallLies) {
  struct Offset {
    float x, y;
  };
  for (const Offset o :
       {Offset{0.0f, 0.0f}, Offset{7.5f, 12.25f}, Offset{0.0f, 0.5f}, Offset{3.25f, 3.25f}, Offset{7.5f, 43.35f}}) {
    SCOPED_TRACE(std::to_string(o.x) + ", " + std::to_string(o.y));
    SetUp();
    task::soil_layer_table.layer_count = 2;
    test_support::set_layer_values(2, 20, 10, 0, 35, 0);
    set_layer_line(0, {{o.x, o.y + 6}, {o.x + 30, o.y + 6}});
    set_layer_line(1, {{o.x, o.y + 0.01f}, {o.x + 30, o.y + 0.01f}});
    set_layer_line(2, {{o.x, o.y - 5}, {o.x + 30, o.y - 5}});
    set_wall_outline({{o.x + 10, o.y + 6}, {o.x + 10, o.y}}, 0.3f);
    const calc::EarthPressureCaseRecord& r = run(-1);
    ASSERT_LE(core::program_state.run_status, 0);
    // 30 sub-steps down to the layer line and one below it.
    EXPECT_EQ(r.step_count, 31);
  }
}

// A slip line that follows the envelope meets the ground where an earlier slip line of the
// envelope ended on it: at a shallow angle, the rounding of that end put the crossing up to
// tenths of a millimetre along the envelope, differently wherever the task lies, and the
// ends of the following slip lines drifted. A crossing away from the envelope's points is
// where the lines cross.
TEST_F(TrialWedges, AnEnvelopeMeetsTheGroundAtTheEndOfAnEarlierSlipLine) {
  // Ground rising at 0.186, the earlier slip line's last piece at 0.206: 1.1 degrees apart.
  const double ground = 0.186, slip = 0.206;
  struct Offset {
    float x, y;
  };
  for (const Offset o : {Offset{0.0f, 0.0f}, Offset{7.5f, 0.0f}, Offset{0.0f, 12.25f}, Offset{3.25f, 5.75f},
                         Offset{41.5f, 70.3f}, Offset{250.5f, 117.7f}}) {
    SCOPED_TRACE(std::to_string(o.x) + ", " + std::to_string(o.y));
    SetUp();
    set_layer_line(0, {{o.x, o.y}, {o.x + 60.0f, static_cast<float>(o.y + 60.0 * ground)}});
    calc::EarthPressureWork& w = calc::earth_pressure_work;
    w.wedge_follows_envelope = 1;
    // Wall point, the earlier slip line's kink 0.43 m below the ground and its end on it.
    const double kink_x = 5.0, kink_y = 0.5;
    const double end_x = kink_x + (kink_y - ground * kink_x) / (ground - slip);
    w.slip_envelope_count = 3;
    w.slip_envelope_x[1] = o.x + 1.0f;
    w.slip_envelope_y[1] = o.y - 2.0f;
    w.slip_envelope_x[2] = static_cast<float>(o.x + kink_x);
    w.slip_envelope_y[2] = static_cast<float>(o.y + kink_y);
    w.slip_envelope_x[3] = static_cast<float>(o.x + end_x);
    w.slip_envelope_y[3] = static_cast<float>(o.y + ground * end_x);
    calc::envelope_crossing_at_layer_top(0);
    EXPECT_EQ(w.wedge_layer_end_x[0], w.slip_envelope_x[3]);
    EXPECT_EQ(w.wedge_layer_end_y[0], w.slip_envelope_y[3]);

    // The envelope rises through the ground between its points at 45 degrees.
    w.slip_envelope_x[3] = static_cast<float>(o.x + kink_x + 3.0);
    w.slip_envelope_y[3] = static_cast<float>(o.y + kink_y + 3.0);
    calc::envelope_crossing_at_layer_top(0);
    const double cross_x = kink_x + (ground * kink_x - kink_y) / (1.0 - ground);
    EXPECT_NEAR(w.wedge_layer_end_x[0], o.x + cross_x, 1e-4);
    EXPECT_NEAR(w.wedge_layer_end_y[0], o.y + ground * cross_x, 1e-4);
  }
}

// A slip ray of layer 2 meets the top of its layer a float step to 200 micrometres before the end of an
// earlier slip line on that top, whose piece below runs 0.9 degrees flatter and whose piece
// above, through the ground layer, runs as this ray will there. The ray's crossing with that
// upper piece drawn back, within half a millimetre of it, counted as on it and at the layer's
// top: the piece ended at the ray's own crossing, and the ray of the ground layer, beside the
// earlier line's upper piece, met the end of its lower piece and went on to the layer above
// the ground, of which there is none. The wedge lost its piece through the ground layer and
// 57 % of its weight up to 70 micrometres before the end (at 70, by the rounding, only moved
// by 7.5, 12.25). Further off the ray meets the lower piece and follows it to its end. Either
// way the line ends on the ground with the same force.
TEST_F(TrialWedges, ASlipRayMeetingTheEndOfAnEarlierSlipLineOnItsTopGoesOnToTheGround) {
  const float degrees = 3.1415925f / 180.0f;
  const float phi_ground = 20.0f * degrees, phi_below = 35.0f * degrees;
  real delta = 0.0f, ground_angle = 0.0f, below_angle = 0.0f;
  calc::critical_wedge_angle(phi_ground, delta, 0.0f, 0.0f, ground_angle);
  calc::critical_wedge_angle(phi_below, delta, 0.0f, 0.0f, below_angle);
  const double lower_angle = below_angle - 0.016;
  const double start_y = 0.5, top = 2.0, ground = 4.0;
  const double cross_x = 10.0 + (top - start_y) / std::tan(static_cast<double>(below_angle));
  struct Offset {
    float x, y;
  };
  float first_e = 0.0f;
  for (const double before_end : {4e-6, 1e-5, 3e-5, 7e-5, 1e-4, 2e-4}) {
    for (const Offset o : {Offset{0.0f, 0.0f}, Offset{7.5f, 12.25f}, Offset{3.25f, 5.75f}, Offset{41.5f, 70.3f}}) {
      SCOPED_TRACE(std::to_string(before_end) + " m before the end, moved by " + std::to_string(o.x) + ", " +
                   std::to_string(o.y));
      SetUp();
      task::soil_layer_table.layer_count = 2;
      test_support::set_layer_values(1, 20, 10, 0, 20, 0);
      test_support::set_layer_values(2, 20, 10, 0, 35, 0);
      set_layer_line(0, {{o.x, static_cast<float>(o.y + ground)}, {o.x + 30, static_cast<float>(o.y + ground)}});
      set_layer_line(1, {{o.x, static_cast<float>(o.y + top)}, {o.x + 30, static_cast<float>(o.y + top)}});
      set_layer_line(2, {{o.x, o.y - 5}, {o.x + 30, o.y - 5}});
      calc::EarthPressureWork& w = calc::earth_pressure_work;
      w.layer_friction_angle[1] = phi_ground;
      w.layer_friction_angle[2] = phi_below;
      w.wedge_phase = 0;
      // The earlier slip line: from the wall, its end on the top of layer 2, the ground.
      const double end_x = cross_x + before_end;
      const double wall_y = top - (end_x - 10.0) * std::tan(lower_angle);
      const double rise = (ground - top) / std::tan(static_cast<double>(ground_angle));
      w.slip_envelope_count = 3;
      w.slip_envelope_x[1] = o.x + 10.0f;
      w.slip_envelope_y[1] = static_cast<float>(o.y + wall_y);
      w.slip_envelope_x[2] = static_cast<float>(o.x + end_x);
      w.slip_envelope_y[2] = static_cast<float>(o.y + top);
      w.slip_envelope_x[3] = static_cast<float>(o.x + end_x + rise);
      w.slip_envelope_y[3] = static_cast<float>(o.y + ground);

      int32 slip_count = 1;
      real x = o.x + 10.0f, y = static_cast<float>(o.y + start_y), alpha = 0.0f, wall_friction = 0.0f;
      w.wedge_slip_x[1] = x;
      w.wedge_slip_y[1] = y;
      real e1 = 0.0f, e2 = 0.0f, emin1 = 0.0f, emin2 = 0.0f;
      int32 clamp_seen = 0;
      calc::wedge_force_polygons(2, 1, slip_count, alpha, x, y, -0.2f, wall_friction, 0.0f, 0.0f, e1, e2, emin1, emin2,
                                 clamp_seen);
      ASSERT_LE(core::program_state.run_status, 0);
      EXPECT_NEAR(w.wedge_slip_y[slip_count], o.y + ground, 1e-4);
      if (first_e == 0.0f) first_e = e1;
      EXPECT_NEAR(e1, first_e, 5e-4f * first_e);
    }
  }
}

// A layer that thins out along the ground is entered 0.8 mm below its top, and the envelope
// runs on inside it, 1.9 mrad steeper than the top, to the end of an earlier slip line on
// that top. With that end rounded 20 micrometres below the top, the crossing of the two
// lies 10 mm behind the end, beyond the envelope; the layer ends at the envelope's end all
// the same, and an envelope point half a millimetre off the top is no end.
TEST_F(TrialWedges, AnEnvelopeLeavesAThinLayerWhereItEndsOnTheLayersTop) {
  const double top = 0.164288, start_x = 6.7, end_x = 7.142;
  struct Offset {
    float x, y;
  };
  for (const Offset o : {Offset{0.0f, 0.0f}, Offset{7.5f, 0.0f}, Offset{7.5f, 12.25f}, Offset{3.25f, 5.75f},
                         Offset{38.57977f, 48.6431f}}) {
    SCOPED_TRACE(std::to_string(o.x) + ", " + std::to_string(o.y));
    for (const double below_end : {2e-5, 5e-4}) {
      SetUp();
      set_layer_line(0, {{o.x, o.y}, {o.x + 30.0f, static_cast<float>(o.y + 30.0 * top)}});
      calc::EarthPressureWork& w = calc::earth_pressure_work;
      w.wedge_follows_envelope = 1;
      w.slip_envelope_count = 3;
      w.slip_envelope_x[1] = o.x + 1.0f;
      w.slip_envelope_y[1] = o.y - 2.0f;
      w.slip_envelope_x[2] = static_cast<float>(o.x + start_x);
      w.slip_envelope_y[2] = static_cast<float>(o.y + top * start_x - 0.00082);
      w.slip_envelope_x[3] = static_cast<float>(o.x + end_x);
      w.slip_envelope_y[3] = static_cast<float>(o.y + top * end_x - below_end);
      w.wedge_layer_end_x[0] = 1e10f;
      w.wedge_layer_end_y[0] = 1e10f;
      const bool ended =
          calc::envelope_crossing_at_layer_top(0) || calc::envelope_point_on_layer_top(0, w.slip_envelope_x[2]);
      if (below_end < 1e-4) {
        EXPECT_TRUE(ended);
        EXPECT_NEAR(w.wedge_layer_end_x[0], w.slip_envelope_x[3], 1e-3f);
        EXPECT_NEAR(w.wedge_layer_end_y[0], w.slip_envelope_y[3], 1e-3f);
      } else {
        EXPECT_FALSE(ended);
      }
    }
  }
}

// Layer lines 1 to 4 run along the rising ground from x 32.48 until each turns level, so
// the slip lines from the lower wall back in layers 5 and 6 reach the ground where layers
// 1 to 4 have no thickness, and a lower slip line that meets an upper one follows it
// there. Moved up, the layer tops along it were crossed some micrometres behind its end:
// that slip line skipped them and the ground, carried no share of the line load, and the
// case with the variable loads fell by 1.3 %.
TEST_F(TrialWedges, ASlipLineAlongAnUpperOneCarriesTheLoadWhereLayersRunAlongTheGround) {
  const Points back = {{32.84f, 33.5057526f}, {32.84f, 30.7830925f}};
  const std::vector<Points> lines = {
      {{0, 30.09f}, {31.7802067f, 30.09f}, {32.48f, 33.4f}, {48.48f, 38.1f}},
      {{0, 30.09f}, {31.7802067f, 30.09f}, {32.48f, 33.4f}, {46.7778587f, 37.6f}, {48.48f, 37.6f}},
      {{0, 30.09f}, {31.7802067f, 30.09f}, {32.48f, 33.4f}, {41.1267967f, 35.94f}, {48.48f, 35.94f}},
      {{0, 30.09f}, {31.7802067f, 30.09f}, {32.48f, 33.4f}, {36.5310593f, 34.59f}, {48.48f, 34.59f}},
      {{0, 30.09f}, {31.7802067f, 30.09f}, {32.48f, 33.4f}, {35.4076462f, 34.26f}, {48.48f, 34.26f}},
      {{0, 30.09f}, {31.7802067f, 30.09f}, {32.300293f, 32.55f}, {32.48f, 32.55f}, {48.48f, 32.55f}},
      {{0, 30.09f}, {31.7802067f, 30.09f}, {31.8394032f, 30.37f}, {32.48f, 30.37f}, {48.48f, 30.37f}},
  };
  const float phi[] = {25.5f, 35.5f, 36.5f, 33.0f, 29.5f, 36.5f};
  struct Offset {
    float dx, dy;
  };
  const Offset offsets[] = {{0, 0}, {0, 5.75f}, {0, 12.25f}, {7.5f, 0}, {7.5f, 12.25f}, {3.25f, 5.75f}};
  float first_h = 0.0f, first_v = 0.0f;
  for (const Offset& o : offsets) {
    SCOPED_TRACE("moved by " + std::to_string(o.dx) + ", " + std::to_string(o.dy));
    SetUp();
    task::soil_layer_table.layer_count = 6;
    for (int j = 1; j <= 6; ++j) test_support::set_layer_values(j, 20, 10, 0, phi[j - 1], phi[j - 1]);
    auto moved = [&](const Points& points) {
      Points out;
      for (const auto& [x, y] : points) out.emplace_back(x + o.dx, y + o.dy);
      return out;
    };
    for (int k = 0; k <= 6; ++k) set_layer_line(k, moved(lines[static_cast<std::size_t>(k)]));
    set_wall_outline(moved(back), 0.05f);
    calc::pressure_figure.wall_step_length = 0.1f;
    calc::pressure_figure.slip_angle_factor = 1.05f;
    task::option_switches[task::switch_line_loads_present] = 1;
    task::line_load_table.load_count = 1;
    task::line_load_table.x[1] = 34.8f + o.dx;
    task::line_load_table.load[1] = 30.11f;
    task::line_load_table.load_variable[1] = 1;
    task::slip_surface_options.variable_loads = 1;
    const calc::EarthPressureCaseRecord& r = run(-2);
    ASSERT_LE(core::program_state.run_status, 0);
    if (o.dx == 0 && o.dy == 0) {
      first_h = r.case_resultant_h;
      first_v = r.case_resultant_v;
    }
    EXPECT_NEAR(r.case_resultant_h, first_h, 1e-4f * first_h);
    EXPECT_NEAR(r.case_resultant_v, first_v, 1e-4f * std::fabs(first_v));
  }
}

// A load's spread line meets a wall back leaning 1 in 12 11.8 mm above its foot, and the
// load point splits off a last piece of the back with a single sub-step. Its inclination
// was taken from the rounded load point: a float step of the point over 12 mm turned the
// piece by some 1e-4 rad wherever the wall lay, the wedge from the foot ended tenths of a
// millimetre elsewhere on the ground, and the load it carries changed with it.
TEST_F(TrialWedges, TheWedgeFromTheFootOfABackSplitForALoadEndsAlikeWhereverTheWallLies) {
  // The spread line descends at the friction angle to the back 11.8 mm above the foot.
  const double lean = 1.0 / 12.0, above_foot = 0.0118;
  const double meet_x = 10.5 - lean * above_foot;
  const double load_x = meet_x + (6.0 - above_foot) / std::tan(30.0 / 180.0 * 3.14159265358979);
  struct Offset {
    float x, y;
  };
  for (const bool line_load : {false, true}) {
    float first_end = 0.0f;
    for (const Offset o : {Offset{0.0f, 0.0f}, Offset{7.5f, 0.0f}, Offset{0.0f, 12.25f}, Offset{3.25f, 5.75f},
                           Offset{7.5f, 12.25f}, Offset{41.5f, 70.3f}, Offset{250.5f, 117.7f}}) {
      SCOPED_TRACE(std::string(line_load ? "line load" : "area load") + " moved by " + std::to_string(o.x) + ", " +
                   std::to_string(o.y));
      SetUp();
      set_layer_line(0, {{o.x, o.y + 6}, {o.x + 60, o.y + 6}});
      set_layer_line(1, {{o.x, o.y - 5}, {o.x + 60, o.y - 5}});
      set_wall_outline({{o.x + 10, o.y + 6}, {o.x + 10.5f, o.y}}, 0.3f);
      const float x = static_cast<float>(o.x + load_x);
      if (line_load) {
        task::option_switches[task::switch_line_loads_present] = 1;
        task::line_load_table.load_count = 1;
        task::line_load_table.x[1] = x;
        task::line_load_table.load[1] = 30.0f;
        task::line_load_table.load_variable[1] = 2;
      } else {
        task::option_switches[task::switch_area_loads_present] = 1;
        task::area_load_table.load_count = 1;
        task::area_load_table.x_start[1] = x;
        task::area_load_table.x_end[1] = o.x + 40.0f;
        task::area_load_table.load_start[1] = 20.0f;
        task::area_load_table.load_end[1] = 20.0f;
        task::area_load_table.load_variable[1] = 2;
      }
      const calc::EarthPressureCaseRecord& r = run(-1);
      ASSERT_LE(core::program_state.run_status, 0);
      const float end = r.case_wedge_end_x - o.x;
      if (o.x == 0.0f && o.y == 0.0f) first_end = end;
      // Within a float step of the farthest end's abscissa.
      EXPECT_NEAR(end, first_end, 5e-5f);
    }
  }
}

// A piece that starts at or beyond the bound of the back above its wall point walks no crossing
// with it: the slip lines from backs that overhang, lean back or stand upright, through three
// layers, are the same with the bound as with every walk made.
TEST_F(TrialWedges, ASlipLineFromBelowABackAboveItIsTheSameWithTheBacksBound) {
  const float degrees = 3.1415925f / 180.0f;
  struct Back {
    const char* name;
    Points points;  // from the top down; the wall point lies on the last segment
    bool meets;     // the line from a quarter of the segment down ends on the back above
  };
  const Back backs[] = {
      {"overhanging", {{13, 6}, {10, 3}, {10, 0}}, true},
      {"leaning back", {{11, 6}, {10.5f, 3}, {10, 0}}, false},
      {"upright", {{10, 6}, {10, 4.5f}, {10, 3}, {10, 0}}, false},
      {"upright under a bench", {{12, 6}, {10, 6}, {10, 3}, {10, 0}}, false},
      {"upright above a piece leaning back", {{10, 6}, {10, 3}, {9.5f, 0}}, false},
      {"leaning back in the task's coordinates", {{261.5f, 123.7f}, {261, 120.7f}, {260.5f, 117.7f}}, false},
  };
  for (const Back& b : backs) {
    SCOPED_TRACE(b.name);
    SetUp();
    const float ox = b.points.back().first - 10.0f, oy = b.points.back().second;
    task::soil_layer_table.layer_count = 3;
    const float phi[] = {30.0f, 25.0f, 35.0f};
    for (int j = 1; j <= 3; ++j) test_support::set_layer_values(j, 20, 10, 0, phi[j - 1], 0);
    set_layer_line(0, {{ox, oy + 6}, {ox + 40, oy + 6}});
    set_layer_line(1, {{ox, oy + 4}, {ox + 40, oy + 4.5f}});
    set_layer_line(2, {{ox, oy + 2.5f}, {ox + 40, oy + 2.5f}});
    set_layer_line(3, {{ox, oy - 5}, {ox + 40, oy - 5}});
    calc::EarthPressureWork& w = calc::earth_pressure_work;
    for (int j = 1; j <= 3; ++j) w.layer_friction_angle[j] = phi[j - 1] * degrees;
    const int k = static_cast<int>(b.points.size());
    w.body_outline_count = k;
    w.wall_back_end = k;
    for (int j = 1; j <= k; ++j) {
      w.body_outline_x[j] = b.points[static_cast<std::size_t>(j - 1)].first;
      w.body_outline_y[j] = b.points[static_cast<std::size_t>(j - 1)].second;
    }
    w.wedge_phase = 0;
    const double bound = calc::polyline_crossings_x_bound(1, k - 1, calc::outline_x_span(), calc::outline_y_span());
    for (const float t : {0.0f, 0.25f, 0.5f, 0.9f}) {
      const auto [xa, ya] = b.points[static_cast<std::size_t>(k - 2)];
      const auto [xb, yb] = b.points[static_cast<std::size_t>(k - 1)];
      const float x0 = xa + t * (xb - xa), y0 = ya + t * (yb - ya);
      const int l0 = y0 < oy + 2.5f ? 2 : 1;
      const calc::EarthPressureWork before = w;
      struct Line {
        int32 count;
        std::vector<real> x, y;
        real e1, e2, end_x;
        int32 kind;
      };
      const auto line = [&](double back_bound) {
        w = before;
        int32 slip_count = 1;
        real x = x0, y = y0, alpha = 0.0f, wall_friction = 0.0f;
        w.wedge_slip_x[1] = x;
        w.wedge_slip_y[1] = y;
        real e1 = 0.0f, e2 = 0.0f, emin1 = 0.0f, emin2 = 0.0f;
        int32 clamp_seen = 0;
        calc::wedge_force_polygons(k, l0, slip_count, alpha, x, y, -0.2f, wall_friction, 0.0f, 0.0f, e1, e2, emin1,
                                   emin2, clamp_seen, back_bound);
        Line r{slip_count, {}, {}, e1, e2, w.wedge_end_x, w.wedge_end_kind};
        for (int j = 1; j <= slip_count; ++j) {
          r.x.push_back(w.wedge_slip_x[j]);
          r.y.push_back(w.wedge_slip_y[j]);
        }
        return r;
      };
      const Line walked = line(std::numeric_limits<double>::infinity());
      ASSERT_LE(core::program_state.run_status, 0);
      const Line bounded = line(bound);
      EXPECT_GE(walked.count, 3) << t;
      if (t == 0.25f) {
        // On the overhang, where y - 3 = x - 10.
        const float last_x = walked.x.back() - ox, last_y = walked.y.back() - oy;
        EXPECT_EQ(std::fabs((last_y - 3.0f) - (last_x - 10.0f)) < 1e-4f, b.meets);
      }
      EXPECT_EQ(bounded.count, walked.count) << t;
      EXPECT_EQ(bounded.x, walked.x) << t;
      EXPECT_EQ(bounded.y, walked.y) << t;
      EXPECT_EQ(bounded.e1, walked.e1) << t;
      EXPECT_EQ(bounded.e2, walked.e2) << t;
      EXPECT_EQ(bounded.end_x, walked.end_x) << t;
      EXPECT_EQ(bounded.kind, walked.kind) << t;
    }
  }
}

// More arguments than the kept values have places: some share a place, and each still gets its own
// arc tangent, asked for in order and again the other way round.
TEST(KeptArcTangent, ArgumentsSharingAPlaceGiveTheirOwnValues) {
  test_support::fresh_state();
  std::vector<real> arguments;
  for (int k = 0; k < 600; ++k) arguments.push_back(-3.0f + 0.01f * static_cast<real>(k));
  for (real a : arguments) EXPECT_EQ(calc::kept_arc_tangent(a), std::atan(a)) << a;
  for (auto a = arguments.rbegin(); a != arguments.rend(); ++a)
    EXPECT_EQ(calc::kept_arc_tangent(*a), std::atan(*a)) << *a;
}

}  // namespace

namespace {

// The earth force of each sub-step leans by the wall friction that its wedge leaves: where the
// wedge from below a layer boundary passes an upper layer of less friction, the force polygons
// limit the wall friction to that layer's friction from that sub-step on.
TEST_F(TrialWedges, EachSubStepTakesTheWallFrictionItsWedgeLeaves) {
  struct Case {
    const char* name;
    float upper_phi, upper_delta, lower_phi, lower_delta;
    int minimum_pressure;
    float upper_angle, lower_angle;  // degrees
  };
  const Case cases[] = {
      {"wall friction within both layers", 30, 15, 35, 25, 0, 15, 25},
      {"lower wall friction above the upper friction", 20, 15, 35, 25, 0, 15, 20},
      {"the same with the minimum earth pressure", 20, 15, 35, 25, 1, 15, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    task::soil_layer_table.layer_count = 2;
    test_support::set_layer_values(1, 20, 10, 0, c.upper_phi, c.upper_delta);
    test_support::set_layer_values(2, 20, 10, 0, c.lower_phi, c.lower_delta);
    set_layer_line(1, {{0, 3}, {30, 3}});
    set_layer_line(2, {{0, -5}, {30, -5}});
    calc::pressure_figure.minimum_pressure_active = c.minimum_pressure;
    const calc::EarthPressureCaseRecord& r = run(-1);
    ASSERT_LE(core::program_state.run_status, 0);
    ASSERT_EQ(r.step_count, 30);
    for (int n = 1; n <= r.step_count; ++n) {
      const float expected = r.step_y[n] > 3.0f ? c.upper_angle : c.lower_angle;
      EXPECT_NEAR(r.step_angle[n] * 180.0f / 3.1415925f, expected, 0.01f) << r.step_y[n];
    }
  }
}

}  // namespace
