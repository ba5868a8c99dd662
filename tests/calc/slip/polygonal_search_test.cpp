// The polygonal slip-surface searches with one and two sliding bodies on the sample task
// and on small tasks built for one case each.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/app.h"
#include "calc/calc.h"
#include "calc/geometry/stage_geometry.h"
#include "calc/geometry/wall_outline.h"
#include "calc/run/run_steps.h"
#include "calc/slip/polygonal_slip.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using core::program_state;
using namespace task;

constexpr int32 start = 77;

class PolygonalSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    app::load_task_defaults(1);
    const auto folder = test_support::fresh_folder("polygonal");
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    core::program_paths.task_path = (folder / "wand1.plx").string();
    core::program_paths.data_root = folder.string();
    core::program_paths.program_code = "PELO";
    window_ = gm::create_master_window(0, 0, 800, 600, "Pellisto");
    text_ = gm::create_text_entry(window_, 0, 0, 600, 500, "", gm::rich_text_capacity, 1);
    tree_ = gm::create_tree_view(window_, 600, 0, 200, 500);
  }

  void run() {
    gui::read_all_masks();
    program_state.messages_enabled = 1;
    program_state.calculation_running = 1;
    program_state.reported_messages = {};
    app::perform_calculation(start, window_, text_, tree_);
  }

  // Recalculates the wall with the one-body method alone on the given kink point.
  void recalculate_one_body(real kink_x, real kink_y) {
    slip_surface_options.slip_surface_mode = 2;
    slip_surface_options.method_two_bodies = 2;
    recalculation_input.kink_x = kink_x;
    recalculation_input.kink_y = kink_y;
    run();
  }

  // The numbers of the run's message list, for a failure's explanation.
  static std::string messages() {
    std::string text;
    const core::RunMessageList& list = program_state.run_message_list;
    for (int32 i = 1; i <= list.message_count; ++i) text += std::to_string(list.message_numbers[i]) + " ";
    return text;
  }

  int32 window_ = 0;
  int32 text_ = 0;
  int32 tree_ = 0;
};

bool has_message(int32 number) {
  const core::RunMessageList& list = program_state.run_message_list;
  for (int32 i = 1; i <= list.message_count; ++i) {
    if (std::abs(list.message_numbers[i]) == number) return true;
  }
  return false;
}

real safety(int32 m, int32 k) { return calc::polygonal_stage_results.values[m][k][calc::sq_safety]; }
real quantity(int32 m, int32 k, int q) { return calc::polygonal_stage_results.values[m][k][q]; }

void set_line(Polyline& line, std::initializer_list<std::pair<real, real>> points) {
  line.point_count = 0;
  for (const auto& [x, y] : points) {
    ++line.point_count;
    line.x[line.point_count] = x;
    line.y[line.point_count] = y;
  }
}

// A 5 m vertical nail wall 0.25 m thick and weightless, its foot at (50, 25), in level dry
// ground at y = 30 behind it and at the foot level in front; one soil layer (gamma 20,
// phi 30 degrees, no cohesion) down to y = 20 and `rows` horizontal nails of 6 m with 20 kN
// per metre, from 2.5 m below the head on, 1 m apart; everything moved by (dx, dy). No
// loads, no groundwater, global safety, horizontal spacing 1 m, no construction stages.
void small_wall(int32 rows, real dx = 0.0f, real dy = 0.0f) {
  GroundSurfaceLines& g = ground_surface_lines;
  set_line(g.final_surface,
           {{40.0f + dx, 25.0f + dy}, {49.75f + dx, 25.0f + dy}, {50.0f + dx, 30.0f + dy}, {100.0f + dx, 30.0f + dy}});
  g.initial_surface.point_count = g.final_surface.point_count;
  for (int p = 1; p <= g.final_surface.point_count; ++p) {
    g.initial_surface.x[p] = g.final_surface.x[p];
    g.initial_surface.y[p] = g.final_surface.y[p];
  }
  groundwater_lines.point_count = 0;
  layer_lines.point_count[1] = 2;
  layer_lines.line_x[1][1] = 40.0f + dx;
  layer_lines.line_y[1][1] = 20.0f + dy;
  layer_lines.line_x[1][2] = 100.0f + dx;
  layer_lines.line_y[1][2] = 20.0f + dy;
  soil_layer_table.layer_parameters[1] = {};
  soil_layer_table.layer_parameters[1][1] = 20.0f;
  soil_layer_table.layer_parameters[1][2] = 10.0f;
  soil_layer_table.layer_parameters[1][4] = 30.0f;
  area_load_table.load_count = 0;
  line_load_table.load_count = 0;
  option_switches[switch_area_loads_present] = 2;
  option_switches[switch_line_loads_present] = 2;
  // The failure body of the block's bearing check needs more ground in front of the wall
  // than this small section has (its passive side is some 25 m long); the run checks the
  // slip surfaces only.
  option_switches[switch_bearing_check] = 2;
  construction_stage_table.stage_count = 0;
  slip_surface_options.minimum_earth_pressure = 2;
  recalculation_input.end_x = 60.0f + dx;
  CurrentWallSection& c = current_wall_section;
  c.foot_x = 50.0f + dx;
  c.foot_y = 25.0f + dy;
  c.head_x = 50.0f + dx;
  c.head_y = 30.0f + dy;
  c.wall_thickness = 0.25f;
  c.wall_unit_weight = 0.0f;
  c.horizontal_spacing = 1.0f;
  c.nail_row_table = {};
  c.current_row_count = rows;
  for (int32 r = 1; r <= rows; ++r) {
    RowValues& v = c.nail_row_table[r];
    v[col_distance] = r == 1 ? 2.5f : 1.0f;
    v[col_length] = 6.0f;
    v[col_nail_force] = 20.0f;
    v[col_head_x] = 50.0f + dx;
    v[col_head_y] = 27.5f - static_cast<real>(r - 1) + dy;
  }
  wall_section_table.nail_tables[1] = c.nail_row_table;
  wall_section_table.nail_row_count[1] = rows;
}

// ---- recalculation of one given surface ------------------------------------------------------

// One kink point B = (54, 27.5) on the nail's axis, A the wall foot (50, 25), the back
// plane vertical up to E = (54, 30).
// By hand:
//   alpha = atan(2.5 / 4) = 32.005 degrees; the body wall head - A - B - E is a trapezoid of
//   4 x (5 + 2.5) / 2 = 15 m2, W = 300 kN/m.
//   Coulomb on the 2.5 m back plane with delta = phi = 30 degrees:
//   K_a = cos^2 phi / (cos delta (1 + sqrt(sin(phi + delta) sin phi / cos delta))^2)
//       = 0.75 / (0.86603 x 1.70711^2) = 0.29717; E = 20 x 2.5^2 / 2 x K_a = 18.573 kN/m,
//   H = E cos 30 = 16.085, V = E sin 30 = 9.287, psi = atan(V / H) = 30 degrees.
//   The nail (head 50, end 56) crosses A-B at B: 2 m beyond it, F_k = R_d = 2 x 20 = 40 kN.
//   theta = 0; D = W sin alpha + E cos(alpha - psi) = 159.00 + 18.56 = 177.56;
//   N = (W + V) / cos(alpha - phi) = 309.29 / 0.99939 = 309.48; Y_n = D - N sin phi = 22.82
//   > 0 = C, so Y stays 0; T = H + N sin(alpha - phi) = 16.085 + 10.829 = 26.91 kN = A_d;
//   eta = R_d / A_d = 40 / 26.91 = 1.486.
TEST_F(PolygonalSearch, OneKinkOneRowRecalculatedAgainstTheHandEquilibrium) {
  small_wall(1);
  recalculate_one_body(54.0f, 27.5f);
  EXPECT_LE(program_state.run_status, 0) << messages();
  EXPECT_NEAR(quantity(1, 0, calc::sq_kink_x), 54.0f, 1e-4);
  EXPECT_NEAR(quantity(1, 0, calc::sq_exit_y), 30.0f, 1e-4);
  EXPECT_NEAR(quantity(1, 0, calc::sq_body_weight), 300.0f, 0.5f);
  EXPECT_NEAR(quantity(1, 0, calc::sq_design_resistance), 40.0f, 1e-3);
  EXPECT_NEAR(quantity(1, 0, calc::sq_earth_h_permanent), 16.085f, 0.15f);
  EXPECT_NEAR(quantity(1, 0, calc::sq_earth_v_permanent), 9.287f, 0.1f);
  EXPECT_NEAR(quantity(1, 0, calc::sq_required_force), 26.91f, 0.2f);
  EXPECT_NEAR(safety(1, 0), 1.486f, 0.015f);
  EXPECT_NEAR(safety(1, 0), quantity(1, 0, calc::sq_design_resistance) / quantity(1, 0, calc::sq_required_force), 1e-5);
  EXPECT_EQ(calc::polygonal_row_results.start_row[1][0], 1);
  EXPECT_NEAR(calc::polygonal_row_results.anchorage_length[1][0][1], 2.0f, 1e-4);
}

// A given kink point B = (50.5, 27.5) close behind the wall: the lower plane from the foot
// rises at atan(2.5 / 0.5) = 78.7 degrees, steeper than every trial wedge behind B (at most
// 75 degrees), so no trial is evaluated. The run says so, with the state (0 the final state),
// instead of ending without a result and without a word.
TEST_F(PolygonalSearch, AGivenSurfaceTheWedgeRulesRejectIsNamedInTheMessages) {
  small_wall(1);
  recalculate_one_body(50.5f, 27.5f);
  EXPECT_EQ(safety(1, 0), core::big_value);
  // A warning, with the final state's number.
  const core::RunMessageList& list = program_state.run_message_list;
  int32 found = 0;
  for (int32 i = 1; i <= list.message_count; ++i) {
    if (list.message_numbers[i] == -calc::message_given_plane_steeper) found = i;
  }
  ASSERT_GT(found, 0) << messages();
  EXPECT_EQ(list.message_int_values[found], 0);
  EXPECT_LE(program_state.run_status, 0) << messages();
  // A surface that is evaluated raises nothing of the kind.
  small_wall(1);
  recalculate_one_body(54.0f, 27.5f);
  EXPECT_LT(safety(1, 0), core::big_value);
  EXPECT_FALSE(has_message(calc::message_given_plane_steeper)) << messages();
  EXPECT_FALSE(has_message(calc::message_given_wedge_outside)) << messages();
}

// The wall of a published two-wedge check: a 7.62 m (25 ft) face battered 29.25 degrees from
// the vertical, its foot A at (50, 25) and its head H at (54.26741, 32.62), in level ground at
// the head's level and at the foot's in front; the ground line runs up the facing from 0.1 m in
// front of the foot to the head. One soil of gamma 19.64 (phi 30 degrees, no cohesion) down to
// y = 20, a permanent load of 20 kN/m2 on the ground behind the head; one nail of 6 m (20 kN
// per metre) with its head on the face 1 m above the foot, at the wall's angle below the
// horizontal; a given second plane ends at x = 57.5. Otherwise as the small wall.
void battered_wall() {
  small_wall(1);
  const real head_x = 54.26741f, head_y = 32.62f;
  GroundSurfaceLines& g = ground_surface_lines;
  set_line(g.final_surface, {{40.0f, 25.0f}, {49.9f, 25.0f}, {head_x, head_y}, {100.0f, head_y}});
  g.initial_surface.point_count = g.final_surface.point_count;
  for (int p = 1; p <= g.final_surface.point_count; ++p) {
    g.initial_surface.x[p] = g.final_surface.x[p];
    g.initial_surface.y[p] = g.final_surface.y[p];
  }
  soil_layer_table.layer_parameters[1][1] = 19.64f;
  area_load_table.load_count = 1;
  area_load_table.x_start[1] = head_x;
  area_load_table.x_end[1] = 100.0f;
  area_load_table.load_start[1] = area_load_table.load_end[1] = 20.0f;
  area_load_table.load_variable[1] = 2;
  area_load_table.from_stage[1] = 0;
  option_switches[switch_area_loads_present] = 1;
  CurrentWallSection& c = current_wall_section;
  c.head_x = head_x;
  c.head_y = head_y;
  RowValues& v = c.nail_row_table[1];
  v[col_distance] = head_y - 26.0f;
  v[col_head_x] = 50.0f + (head_x - 50.0f) / (head_y - 25.0f);
  v[col_head_y] = 26.0f;
  wall_section_table.nail_tables[1] = c.nail_row_table;
  recalculation_input.end_x = 57.5f;
}

// Below the batter (x_B < x_H) the vertical back plane from B leaves the soil through the
// face at M, below the exit E on the ground line along the facing, and the body of both
// methods is the triangle A-B-M, weighed as its area by the shoelace formula times gamma.
// Before, the triangles A-B-H and B-E-H were weighed, and B-E-H lies outside the body, mostly
// inside A-B-H already: for B (53.5, 25.24384) 297.2 kN/m instead of 206.4, for B (53.0,
// 25.762) 250.4 instead of 135.4; the extra weight's friction on the flat lower plane held
// the body, and the factors came out too high (for the second kink 5.77 instead of 1.97 with
// one body, 2.39 instead of 1.33 with two; for the first the two bodies needed no nail force
// instead of 10.2 kN).
TEST_F(PolygonalSearch, BelowTheBatterTheBodyOfBothMethodsIsTheTriangleUpToTheFace) {
  struct Kink {
    real x, y;
  };
  for (const Kink& k : {Kink{53.5f, 25.24384f}, Kink{53.0f, 25.762f}}) {
    const double y_m = 25.0 + (k.x - 50.0) * (32.62 - 25.0) / (54.26741 - 50.0);
    const double y_e = 25.0 + (k.x - 49.9) * (32.62 - 25.0) / (54.26741 - 49.9);
    const double area = 0.5 * std::abs(50.0 * (k.y - y_m) + k.x * (y_m - 25.0) + k.x * (25.0 - k.y));
    for (int32 m = 1; m <= 2; ++m) {
      SCOPED_TRACE("kink (" + std::to_string(k.x) + ", " + std::to_string(k.y) + "), method " + std::to_string(m));
      battered_wall();
      slip_surface_options.slip_surface_mode = 2;
      slip_surface_options.method_one_body = m == 1 ? 1 : 2;
      slip_surface_options.method_two_bodies = m == 2 ? 1 : 2;
      recalculation_input.kink_x = k.x;
      recalculation_input.kink_y = k.y;
      run();
      EXPECT_LE(program_state.run_status, 0) << messages();
      ASSERT_LT(safety(m, 0), core::no_result) << messages();
      EXPECT_NEAR(quantity(m, 0, calc::sq_exit_y), y_e, 1e-4);
      EXPECT_NEAR(quantity(m, 0, calc::sq_body_weight), 19.64 * area, 2e-4 * 19.64 * area);
    }
  }
}

// A section without rows (the input check refuses it in a run, so the searches are called
// as the loop calls them): no trial, no surface.
// The second body of a given surface: its plane from B = (54, 27.5) to the given end
// point (55.5, 30) on the ground surface, omega2 = atan(2.5 / 1.5) = 59.036 degrees.
// By hand (no cohesion, phi 30 degrees on every plane, the force comparison, theta = 0):
//   W2 = 1.5 x 2.5 / 2 x 20 = 37.5; N_BF = cos 30 x W2 / cos(omega2 - 60) = 32.481;
//   P = N_BF sin(omega2 - 30) / cos 30 = 18.204;
//   N_AB = (W1 + P sin 30) / cos(alpha - 30) = 309.10 / 0.99939 = 309.29 (W1 = 300 as above);
//   T = P cos 30 + N_AB sin(alpha - 30) = 15.765 + 10.823 = 26.59 = A_d; eta = 40 / 26.59 = 1.504.
TEST_F(PolygonalSearch, RecalculationTakesTheGivenSecondPlane) {
  small_wall(1);
  slip_surface_options.slip_surface_mode = 2;
  slip_surface_options.method_one_body = 2;
  recalculation_input.kink_x = 54.0f;
  recalculation_input.kink_y = 27.5f;
  recalculation_input.end_x = 55.5f;
  run();
  EXPECT_LE(program_state.run_status, 0) << messages();
  EXPECT_NEAR(quantity(2, 0, calc::sq_wedge_end_x), 55.5f, 1e-3);
  EXPECT_NEAR(quantity(2, 0, calc::sq_wedge_end_y), 30.0f, 1e-3);
  // The wedge B - E - F: 1.5 x 2.5 / 2 = 1.875 m2, 37.5 kN/m.
  EXPECT_NEAR(quantity(2, 0, calc::sq_second_weight), 37.5f, 0.1f);
  EXPECT_NEAR(quantity(2, 0, calc::sq_design_resistance), 40.0f, 1e-3);
  EXPECT_NEAR(quantity(2, 0, calc::sq_interface_force), 18.204f, 0.02f);
  EXPECT_NEAR(quantity(2, 0, calc::sq_required_force), 26.59f, 0.03f);
  EXPECT_NEAR(safety(2, 0), 1.504f, 0.003f);
}

TEST_F(PolygonalSearch, WithoutRowsNoSurfaceIsStored) {
  small_wall(0);
  gui::read_all_masks();
  calc::rebuild_all_nail_rows();
  get_wall_section_data(1);
  calc::build_wall_outline(1);
  calc::set_stage_geometry(0);
  for (int32 m = 1; m <= 2; ++m) {
    recalculation_input.sliding_bodies = m;
    if (m == 1) calc::search_slip_one_body(start, 0);
    if (m == 2) calc::search_slip_two_bodies(start, 0);
    EXPECT_LE(program_state.run_status, 0) << messages();
    EXPECT_EQ(safety(m, 0), core::big_value);
    EXPECT_EQ(calc::polygonal_row_results.start_row[m][0], 0);
  }
}

// The same wall anywhere in the plane: the same safety factors.
TEST_F(PolygonalSearch, AMovedTaskGivesTheSameFactors) {
  auto factors = [this](real dx, real dy) {
    test_support::fresh_state();
    app::load_task_defaults(1);
    SetUp();
    small_wall(3, dx, dy);
    run();
    EXPECT_LE(program_state.run_status, 0) << messages();
    return std::pair{safety(1, 0), safety(2, 0)};
  };
  const auto base = factors(0.0f, 0.0f);
  ASSERT_LT(base.first, core::no_result);
  ASSERT_LT(base.second, core::no_result);
  for (const auto& [dx, dy] : {std::pair{100.0f, 50.0f}, std::pair{-30.0f, -20.0f}}) {
    const auto moved = factors(dx, dy);
    EXPECT_NEAR(moved.first, base.first, 1e-4f * base.first) << dx << ", " << dy;
    EXPECT_NEAR(moved.second, base.second, 1e-4f * base.second) << dx << ", " << dy;
  }
}

TEST_F(PolygonalSearch, TheSampleTaskHasAGoverningSurfacePerStageAndFinalState) {
  run();
  EXPECT_LE(program_state.run_status, 0) << messages();
  for (int32 m = 1; m <= 2; ++m) {
    for (int32 k = 0; k <= 1; ++k) {
      EXPECT_LT(safety(m, k), core::no_result) << m << " " << k;
      EXPECT_GT(safety(m, k), 0.0f) << m << " " << k;
      EXPECT_GT(calc::polygonal_row_results.start_row[m][k], 0) << m << " " << k;
    }
  }
}

TEST_F(PolygonalSearch, TheAbortButtonEndsTheRunAndKeepsTheTask) {
  gm::define_callback(start, start);
  for (int i = 0; i < 5; ++i) gm::headless::add_poll_step(nullptr);
  gm::headless::add_poll_step([] { gm::queue_action(start, {}); });
  gui::read_all_masks();
  const TaskData before = capture_task_data();
  run();
  EXPECT_EQ(program_state.run_status, 1000);
  EXPECT_TRUE(capture_task_data() == before);
  // The first search (one body, stage 1) ended inside its trials: nothing was stored.
  EXPECT_EQ(calc::polygonal_row_results.start_row[1][1], 0);
  EXPECT_EQ(safety(1, 1), 0.0f);
  EXPECT_EQ(gm::headless::pending_poll_steps(), 0u);
}

// ---- the nail-length iteration ------------------------------------------------------------

class LengthIteration : public PolygonalSearch {
 protected:
  void SetUp() override {
    PolygonalSearch::SetUp();
    small_wall(3);
    gui::read_all_masks();
    calc::rebuild_all_nail_rows();
    get_wall_section_data(1);
    slip_surface_options.required_safety = 1.5f;
  }
  real length(int32 r) const { return wall_section_table.nail_tables[1][r][col_length]; }
  int32 step(real eta, int32& n) {
    int32 result = -1;
    calc::step_nail_length_iteration(0, eta, n, result);
    return result;
  }
};

TEST_F(LengthIteration, TheFirstStepGrowsForALowFactorButStaysCapped) {
  struct Case {
    real eta;
    real step;
  };
  // 0.25 / eta, at most 1 m.
  for (const Case& c : {Case{1.2f, 0.25f}, Case{0.5f, 0.5f}, Case{0.3f, 0.83333f}, Case{0.01f, 1.0f}}) {
    for (int32 r = 1; r <= 3; ++r) wall_section_table.nail_tables[1][r][col_length] = 6.0f;
    int32 n = 0;
    EXPECT_EQ(step(c.eta, n), calc::iteration_again) << c.eta;
    EXPECT_EQ(n, 1);
    for (int32 r = 1; r <= 3; ++r) EXPECT_NEAR(length(r), 6.0f + c.step, 1e-4) << c.eta;
  }
}

TEST_F(LengthIteration, AFactorAboveTheRequiredOneNeedsNoStep) {
  int32 n = 0;
  EXPECT_EQ(step(calc::largest_shown_safety, n), calc::iteration_stop);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(length(1), 6.0f);
}

TEST_F(LengthIteration, PassingTheRequiredFactorHalvesTheStepAndTurnsIt) {
  int32 n = 0;
  ASSERT_EQ(step(1.0f, n), calc::iteration_again);  // +0.25
  ASSERT_EQ(step(1.4f, n), calc::iteration_again);  // +0.25
  ASSERT_EQ(step(1.7f, n), calc::iteration_again);  // passed: -0.125
  EXPECT_NEAR(length(1), 6.375f, 1e-4);
  ASSERT_EQ(step(1.5f, n), calc::iteration_stop);  // exactly met
}

TEST_F(LengthIteration, LongerRowsThatLowerTheFactorFail) {
  int32 n = 0;
  ASSERT_EQ(step(1.2f, n), calc::iteration_again);
  EXPECT_EQ(step(1.1f, n), calc::iteration_failed);
}

// A factor that rises with every lengthening but far too slowly for the required one (as in
// a task whose stages each took fifty passes): the fifty-first step fails.
TEST_F(LengthIteration, AFactorRisingTooSlowlyFailsAfterFiftySteps) {
  int32 n = 0;
  real eta = 1.2f;
  for (int32 k = 1; k <= 50; ++k) {
    ASSERT_EQ(step(eta, n), calc::iteration_again) << k;
    eta += 0.001f;
  }
  EXPECT_NEAR(length(1), 6.0f + 50 * 0.25f, 1e-3);
  EXPECT_EQ(step(eta, n), calc::iteration_failed);
  EXPECT_EQ(n, 51);
  EXPECT_NEAR(length(1), 6.0f + 50 * 0.25f, 1e-3);  // the failed step changes no row
}

TEST_F(LengthIteration, AnAnchorWallReports7109WhenLongerRowsLowerTheFactor) {
  wall_section_table.wall_type[1] = anchor_wall;
  for (int32 r = 1; r <= 3; ++r) wall_section_table.nail_tables[1][r][col_body_length] = 3.0f;
  program_state.messages_enabled = 1;
  program_state.calculation_running = 1;
  int32 n = 0;
  ASSERT_EQ(step(1.2f, n), calc::iteration_again);
  EXPECT_EQ(step(1.1f, n), calc::iteration_failed);
  EXPECT_TRUE(has_message(calc::message_anchor_iteration_failed));
}

TEST_F(LengthIteration, RowsLongerThanOneAndAHalfFacesAreReported) {
  // The face is 5 m: rows beyond 7.5 m are reported, the iteration goes on.
  for (int32 r = 1; r <= 3; ++r) wall_section_table.nail_tables[1][r][col_length] = 7.4f;
  program_state.messages_enabled = 1;
  program_state.calculation_running = 1;
  int32 n = 0;
  EXPECT_EQ(step(1.0f, n), calc::iteration_again);
  EXPECT_TRUE(has_message(calc::message_nail_too_long));
}

TEST_F(LengthIteration, AnAnchorWallVariesOnlyItsAnchors) {
  wall_section_table.wall_type[1] = anchor_wall;
  wall_section_table.nail_tables[1][2][col_body_length] = 3.0f;
  int32 n = 0;
  EXPECT_EQ(step(1.0f, n), calc::iteration_again);
  EXPECT_EQ(length(1), 6.0f);
  EXPECT_NEAR(length(2), 6.25f, 1e-5);
  EXPECT_EQ(length(3), 6.0f);
}

// In a run: the method whose factor is too low iterates to the required factor, the other
// keeps its lengths; an unreachable factor reports 7092 and keeps the entered lengths, or
// 7153 when a nail end passes the end of the ground surface.
TEST_F(PolygonalSearch, TheLengthIterationReachesTheRequiredFactor) {
  small_wall(3);
  slip_surface_options.optimise_lengths = 1;
  slip_surface_options.required_safety = 4.0f;
  run();
  EXPECT_LE(program_state.run_status, 0) << messages();
  EXPECT_GT(safety(1, 0), 4.0f);  // no iteration needed
  EXPECT_NEAR(safety(2, 0), 4.0f, 0.005f);
  EXPECT_FALSE(has_message(calc::message_length_iteration_failed));
}

TEST_F(PolygonalSearch, AnUnreachableFactorReports7092AndKeepsTheEnteredLengths) {
  small_wall(3);
  slip_surface_options.optimise_lengths = 1;
  slip_surface_options.required_safety = 30.0f;
  run();
  EXPECT_LE(program_state.run_status, 0) << messages();
  EXPECT_TRUE(has_message(calc::message_length_iteration_failed));
  EXPECT_EQ(calc::governing_row_lengths.lengths[1][0][1], 6.0f);
}

TEST_F(PolygonalSearch, ANailEndBeyondTheGroundSurfaceReports7153) {
  small_wall(3);
  ground_surface_lines.final_surface.x[4] = 57.0f;
  ground_surface_lines.initial_surface.x[4] = 57.0f;
  layer_lines.line_x[1][2] = 57.0f;
  slip_surface_options.optimise_lengths = 1;
  slip_surface_options.required_safety = 30.0f;
  run();
  EXPECT_EQ(program_state.run_status, 1);
  EXPECT_TRUE(has_message(calc::message_nail_end_beyond_ground));
}

}  // namespace
