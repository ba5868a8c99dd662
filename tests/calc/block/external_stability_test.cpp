// The bearing-capacity checks of the block base and the external-stability driver: a
// resultant outside the base or far behind its middle, the restore at the end of a check,
// the ground slope of method 9, the row lengths of the check and the driver on the sample
// task.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/block/block_test_support.h"
#include "calc/block/external_stability.h"
#include "calc/calc.h"
#include "calc/geometry/stage_geometry.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "graphics/graphics.h"
#include "gui/masks.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "support/block_methods.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using core::program_state;

using block_test::has_message;
using block_test::set_line;

std::string messages() {
  std::string text;
  const core::RunMessageList& list = program_state.run_message_list;
  for (int32 i = 1; i <= list.message_count; ++i) text += std::to_string(list.message_numbers[i]) + " ";
  return text;
}

class BlockCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    app::load_task_defaults(1);
    const auto folder = test_support::fresh_folder("block_check");
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    core::program_paths.data_root = folder.string();
    core::program_paths.task_path = (folder / "wand1.plx").string();
    core::program_paths.program_code = "PELO";
    program_state.messages_enabled = 1;
    program_state.calculation_running = 1;
    program_state.output_mode = 2;
    program_state.run_status = 0;
    program_state.run_message_list = {};
    program_state.reported_messages = {};
  }

  // One soil layer (gamma 20, gamma' 10, c 0, phi 30) below a level ground at y 0 from
  // x -60 to 40, a base from x 0 to x 6 at y -2 and a vertical permanent resultant of 500 kN/m at x.
  static void small_block(real x) {
    block_test::one_soil_layer();
    // The ground reaches far enough in front of the base for the failure body (l_E 26 m).
    set_line(0, {{-60.0f, 0.0f}, {40.0f, 0.0f}});
    set_line(1, {{-60.0f, -30.0f}, {40.0f, -30.0f}});
    task::groundwater_work_lines = {};
    calc::block_base_points = {0.0f, -2.0f, 6.0f, -2.0f, 1.0f};
    calc::block_base_resultants = {};
    calc::block_base_resultants.permanent_resultant = {x, -2.0f, 0.0f, 500.0f};
    for (int32 r = 1; r <= calc::block_result_records; ++r) {
      calc::block_check_results.records[r] = {};
      calc::block_check_results.records[r].governing_ratio = core::big_value;
    }
    task::option_switches[task::switch_bearing_check] = task::toggle_on;
  }

  static void check(int32 method) {
    task::option_switches[task::switch_bearing_method] = method;
    if (method == task::bearing_ec7_a_on_b_1997)
      calc::check_bearing_capacity_method9(0);
    else
      calc::check_bearing_capacity(0);
  }
};

// A resultant outside the base, or so far behind its middle that no case is evaluated,
// is a check that is not satisfied: a ratio of 0 and class 3 in record 1, a warning, and
// the run goes on.
TEST_F(BlockCheck, AResultantOutsideTheBaseIsNotSatisfiedWithAWarning) {
  struct Case {
    real x;
    int32 message;
  };
  const std::vector<Case> cases = {
      {7.0f, calc::message_resultant_beyond_third},   // behind the base
      {5.5f, calc::message_resultant_beyond_third},   // on the base, beyond b/3 behind its middle
      {-1.0f, calc::message_resultant_outside_base},  // in front of the base
  };
  for (int32 method = 1; method <= 9; ++method) {
    for (const Case& c : cases) {
      SCOPED_TRACE("method " + std::to_string(method) + " x " + std::to_string(c.x));
      SetUp();
      small_block(c.x);
      check(method);
      const calc::BlockCheckRecord& r = calc::block_check_results.records[calc::record_all_loads];
      EXPECT_EQ(r.valid_flag, 1);
      EXPECT_EQ(r.governing_ratio, 0.0f);
      EXPECT_EQ(r.eccentricity_class, 3.0f);
      EXPECT_TRUE(has_message(c.message)) << messages();
      EXPECT_EQ(program_state.run_status, -1) << messages();
    }
  }
}

TEST_F(BlockCheck, ACallLeavesTheCornersTheGroundAndTheUnitWeightsAsTheTaskHasThem) {
  small_block(3.0f);
  // A corner above the ground is moved below it for the check only.
  calc::block_base_points.base_y1 = 0.5f;
  task::partial_factor_sets.bearing_partial_factors.bearing_resistance_factor = 1.25f;
  const task::LayerLines ground = task::layer_lines;
  for (int32 method :
       {task::bearing_partial_on_b_4435, task::bearing_partial_on_b_4435, task::bearing_ec7_a_on_b_1997}) {
    check(method);
    EXPECT_LE(program_state.run_status, 0) << messages();
    EXPECT_EQ(task::soil_layer_table.layer_parameters[1][1], 20.0f);
    EXPECT_EQ(task::soil_layer_table.layer_parameters[1][2], 10.0f);
    EXPECT_EQ(calc::block_base_points.base_y1, 0.5f);
    EXPECT_EQ(calc::block_base_points.base_x2, 6.0f);
    EXPECT_TRUE(task::layer_lines == ground);
  }
}

TEST_F(BlockCheck, TheGroundSlopeOfMethod9) {
  struct Case {
    const char* name;
    std::vector<std::pair<real, real>> ground;
    real x_from;
    real beta;  // rad
  };
  const std::vector<Case> cases = {
      {"level ground", {{-20.0f, 0.0f}, {40.0f, 0.0f}}, -8.0f, 0.0f},
      {"slope 1:5", {{-20.0f, -4.0f}, {0.0f, 0.0f}, {40.0f, 0.0f}}, -8.0f, 0.1973956f},
      // 45 degrees above the friction angle of 30: half a degree below it.
      {"slope 1:1", {{-10.0f, -10.0f}, {0.0f, 0.0f}, {40.0f, 0.0f}}, -8.0f, 0.5148721f},
      {"zone start at the base", {{-20.0f, -4.0f}, {0.0f, 0.0f}, {40.0f, 0.0f}}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    small_block(3.0f);
    calc::block_base_points.base_y1 = -0.5f;
    task::LayerLines& l = task::layer_lines;
    l.point_count[0] = 0;
    for (const auto& [x, y] : c.ground) {
      ++l.point_count[0];
      l.line_x[0][l.point_count[0]] = x;
      l.line_y[0][l.point_count[0]] = y;
    }
    real beta = 0.0f;
    calc::max_ground_slope_angle(c.x_from, beta);
    EXPECT_NEAR(beta, c.beta, 2e-6f);
    EXPECT_EQ(calc::block_check_work.surface_break_flag, 0);
    EXPECT_LE(program_state.run_status, 0);
  }
}

// Method 9 on a terrain that ends 18 m in front of the base, past the fan (13 m) and short
// of the exit point (l_E 26 m), moved so that it ends left of x = 0, at it and right of it:
// no exit point was ever found, so the body leaves the terrain everywhere (an exit kept at
// x = 0 made the check pass where the terrain starts at the origin and fail elsewhere).
TEST_F(BlockCheck, AMethod9BodyBeyondTheTerrainFailsWhereverTheTaskLies) {
  for (const real dx : {0.0f, 18.0f, 18.5f, 37.25f}) {
    SCOPED_TRACE("moved by " + std::to_string(dx));
    SetUp();
    small_block(3.0f + dx);
    set_line(0, {{-18.0f + dx, 0.0f}, {40.0f + dx, 0.0f}});
    task::LayerLines& l = task::layer_lines;
    l.line_x[1][1] = -18.0f + dx;
    l.line_x[1][2] = 40.0f + dx;
    calc::block_base_points.base_x1 += dx;
    calc::block_base_points.base_x2 += dx;
    check(task::bearing_ec7_a_on_b_1997);
    EXPECT_TRUE(has_message(calc::message_exit_beyond_footing_line)) << messages();
    EXPECT_EQ(program_state.run_message_list.message_count, 1) << messages();
    EXPECT_EQ(calc::block_check_results.records[calc::record_all_loads].valid_flag, 0);
  }
}

TEST_F(BlockCheck, TheRowsTakeTheOptimisedLengthsOfTheFinalState) {
  struct Case {
    int32 use, one, two;
    real one_length, two_length;
    bool replaced;
    real length;
  };
  const int32 on = task::toggle_on, off = task::toggle_off;
  const std::vector<Case> cases = {
      {on, on, off, 7.0f, 9.0f, true, 7.0f},   {on, off, on, 7.0f, 9.0f, true, 9.0f},
      {on, on, on, 7.0f, 9.0f, true, 9.0f},     // raised to the two-body length
      {on, on, on, 7.0f, 5.0f, true, 7.0f},     // not lowered to it
      {on, off, off, 7.0f, 9.0f, false, 0.0f},  // no polygonal method: the entered lengths
      {off, on, on, 7.0f, 9.0f, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.use) + std::to_string(c.one) + std::to_string(c.two));
    task::all_nail_rows.entry_count = 1;
    task::option_switches[task::switch_use_optimised_lengths] = c.use;
    task::slip_surface_options.method_one_body = c.one;
    task::slip_surface_options.method_two_bodies = c.two;
    calc::governing_row_lengths.lengths[1][0][1] = c.one_length;
    calc::governing_row_lengths.lengths[2][0][1] = c.two_length;
    calc::CheckLengthChoice choice;
    calc::optimised_check_lengths(choice);
    EXPECT_EQ(choice.replaced, c.replaced);
    if (c.replaced) {
      EXPECT_EQ(choice.lengths[1], c.length);
    }
  }
}

// Each candidate back plane is checked afresh; the lowest result over the candidates
// governs, not the last one.
TEST_F(BlockCheck, TheGoverningBackPlaneHasTheLowestResult) {
  struct Candidate {
    real x, y, ratio;
  };
  const std::vector<Candidate> candidates = {
      {20.0f, 5.0f, 1.8f}, {18.0f, 5.0f, 1.2f}, {16.0f, 5.0f, 1.5f}, {14.0f, 5.0f, 1.2f}};
  calc::GoverningCandidate best;
  for (const Candidate& c : candidates) {
    small_block(3.0f);
    calc::block_check_results.records[1].valid_flag = 1;
    calc::block_check_results.records[1].governing_ratio = c.ratio;
    calc::block_back_point = {c.x, c.y, 1};
    best.offer(calc::candidate_result(true));
  }
  best.put_back();
  EXPECT_EQ(calc::block_check_results.records[1].governing_ratio, 1.2f);
  EXPECT_EQ(calc::block_back_point.x, 18.0f);  // the first of two equal results

  // A candidate that is not satisfied (ratio 0) governs whatever the others give.
  calc::block_check_results.records[3].valid_flag = 1;
  calc::block_check_results.records[3].governing_ratio = 0.0f;
  EXPECT_EQ(calc::candidate_result(true), 0.0f);
  // Without the bearing check the sliding ratio decides; class 3 is not satisfied.
  calc::block_check_results.records[3] = {};
  calc::block_check_results.records[1].sliding_ratio = 1.4f;
  EXPECT_EQ(calc::candidate_result(false), 1.4f);
  calc::block_check_results.records[1].eccentricity_class = 3.0f;
  EXPECT_EQ(calc::candidate_result(false), 0.0f);
  calc::block_check_results.records[1].valid_flag = 0;
  EXPECT_EQ(calc::candidate_result(true), core::big_value);
}

// The driver on the final state of the sample task, called as the calculation calls it.
class ExternalStability : public BlockCheck {
 protected:
  void SetUp() override {
    BlockCheck::SetUp();
    window_ = gm::create_master_window(0, 0, 800, 600, "Pellisto");
    text_ = gm::create_text_entry(window_, 0, 0, 600, 500, "", gm::rich_text_capacity, 1);
    tree_ = gm::create_tree_view(window_, 600, 0, 200, 500);
  }

  void run() {
    gui::read_all_masks();
    program_state.reported_messages = {};
    app::perform_calculation(77, window_, text_, tree_);
  }

  // The calculation with every back-plane candidate's result heard: it succeeds with a back
  // point, and the governing back plane is the one with the lowest result over the candidates
  // (`bearing`: the results of the bearing check, else of sliding). False when fewer than two
  // candidates were heard.
  bool run_over_candidates(bool bearing) {
    std::vector<real> candidates;
    calc::block_candidate_listener = [&](int32, real result) { candidates.push_back(result); };
    run();
    calc::block_candidate_listener = nullptr;
    EXPECT_LE(program_state.run_status, 0) << messages();
    EXPECT_EQ(calc::block_back_point.present, 1);
    if (candidates.size() < 2) {
      ADD_FAILURE() << candidates.size() << " candidates";
      return false;
    }
    EXPECT_EQ(calc::candidate_result(bearing), *std::min_element(candidates.begin(), candidates.end()));
    return true;
  }

  int32 window_ = 0;
  int32 text_ = 0;
  int32 tree_ = 0;
};

// Every method on the sample task (one test per method, so that each stays well inside the
// time a test may take under the sanitizer).
class SampleTaskMethod : public ExternalStability,
                         public ::testing::WithParamInterface<test_support::BlockMethodCase> {};

TEST_P(SampleTaskMethod, RunsTheBlockCheck) {
  const test_support::BlockMethodCase c = GetParam();
  test_support::select_block_method(c);
  ASSERT_TRUE(run_over_candidates(c.method != 7));
  // The base ends at the end of the last anchor body, behind the wall foot.
  EXPECT_GT(calc::block_base_points.base_x2, calc::block_base_points.base_x1);
  if (c.method == 7) return;
  // The governing back plane holds a finite, positive result with a resistance.
  const calc::BlockCheckRecord& r = calc::block_check_results.records[calc::record_all_loads];
  EXPECT_EQ(r.valid_flag, 1);
  EXPECT_TRUE(std::isfinite(r.governing_ratio));
  EXPECT_GT(r.governing_ratio, 0.0f);
  EXPECT_LT(r.governing_ratio, core::big_value);
  EXPECT_GT(r.design_resistance, 0.0f);
  EXPECT_GE(r.failure_line_count, 2);
}

INSTANTIATE_TEST_SUITE_P(EveryMethod, SampleTaskMethod, ::testing::ValuesIn(test_support::every_block_method()),
                         test_support::block_method_name);

// The final state of the sample task, as far as the candidates need it.
void sample_final_state() {
  task::get_wall_section_data(task::wall_section_table.section_count);
  calc::set_stage_geometry(0);
}

TEST_F(ExternalStability, SlidingOnlyRunsTheCheckOnEveryCandidate) {
  task::option_switches[task::switch_bearing_check] = task::toggle_off;
  task::option_switches[task::switch_sliding_check] = task::toggle_on;
  task::option_switches[task::switch_overturning_check] = task::toggle_off;
  ASSERT_TRUE(run_over_candidates(false));
  EXPECT_GT(calc::block_base_points.base_x2, calc::block_base_points.base_x1);
  // The sliding results of the governing back plane are there.
  const calc::BlockCheckRecord& r = calc::block_check_results.records[calc::record_all_loads];
  EXPECT_EQ(r.valid_flag, 1);
  EXPECT_GT(r.sliding_ratio, 0.0f);
  EXPECT_EQ(r.eccentricity_class, 1.0f);
  // Sliding and overturning stay switched on for the report.
  EXPECT_EQ(task::option_switches[task::switch_sliding_check], task::toggle_on);
}

TEST_F(ExternalStability, TheCandidatesIncludeThePointAboveTheBaseCorner) {
  sample_final_state();
  calc::BackPlaneCandidates list;
  const int32 n = calc::collect_back_plane_candidates(20.0f, -5.0f, list);
  ASSERT_GE(n, 1);
  ASSERT_LE(n, calc::max_back_plane_candidates);
  bool above = false;
  for (int32 i = 1; i <= n; ++i) above = above || list.x[i] == 20.0f;
  EXPECT_TRUE(above);
}

// The block check draws its pictures into the calculation frame when there is one; the
// results are the same, bit for bit, as in a run without a frame.
TEST_F(ExternalStability, HeadlessAndDrawnRunsGiveTheSameResults) {
  task::option_switches[task::switch_bearing_method] = task::bearing_partial_din_4017_2006;
  task::slip_surface_options.safety_standard = 3;
  task::LoadCaseSelections& sel = task::load_case_selections;
  sel.capacity_load_case.fill(1);
  sel.capacity_situation.fill(1);
  sel.capacity_class.fill(1);
  sel.bearing_situation = 1;
  const task::TaskData entered = task::task_records;
  run();
  const calc::BlockCheckRecord headless = calc::block_check_results.records[calc::record_all_loads];
  const calc::BlockBackPoint headless_back = calc::block_back_point;
  ASSERT_EQ(headless.valid_flag, 1) << messages();

  task::task_records = entered;
  gino::open_gino();
  graphics::init_graphics();
  const int32 frame = gm::create_graphics_frame(window_, 0, 0, 400, 300, 0, 1000, 0, 750);
  program_state.sketch_state.calculation_frame = frame;
  run();
  EXPECT_FALSE(gm::graphics_frame_picture(frame)->items.empty());
  const calc::BlockCheckRecord& drawn = calc::block_check_results.records[calc::record_all_loads];
  EXPECT_EQ(drawn.governing_ratio, headless.governing_ratio);
  EXPECT_EQ(drawn.design_resistance, headless.design_resistance);
  EXPECT_EQ(drawn.resistance, headless.resistance);
  EXPECT_EQ(drawn.failure_length, headless.failure_length);
  EXPECT_EQ(drawn.failure_line_count, headless.failure_line_count);
  for (int32 j = 1; j <= calc::failure_line_points; ++j) {
    EXPECT_EQ(drawn.failure_line_x[j], headless.failure_line_x[j]);
    EXPECT_EQ(drawn.failure_line_y[j], headless.failure_line_y[j]);
  }
  EXPECT_EQ(drawn.eff_width, headless.eff_width);
  EXPECT_EQ(drawn.sliding_ratio, headless.sliding_ratio);
  EXPECT_EQ(calc::block_back_point.x, headless_back.x);
  EXPECT_EQ(calc::block_back_point.y, headless_back.y);
}

}  // namespace
