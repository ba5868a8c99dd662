// The calculation run and its section and stage loop: the steps called, in order, for the
// sample task and for two sections with two construction stages; the task in memory after
// runs with errors; the document of a refused task; the loads of each stage; the reset of the
// result records; the status after a failed document; the section and the lengths of the
// circles and the block check without a polygonal method.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app.h"
#include "calc/calc.h"
#include "calc/facing/facing_results_data.h"
#include "calc/geometry/wall_outline.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/run/run_steps.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/fixed_array.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "report/report.h"
#include "support/rtf_groups.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using core::program_state;
using namespace task;
using Steps = std::vector<std::string>;

constexpr int32 start = 77;  // the start button's handle as the run passes it on

// The sample task saved in a fresh folder, the results window, and what the task command
// does before it starts a run: masks read back, messages on, the run marked, no numbers
// reported yet.
class CalculationRun : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    app::load_task_defaults(1);
    const auto folder = test_support::fresh_folder("run");
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    core::program_paths.task_path = (folder / "wand1.plx").string();
    core::program_paths.data_root = folder.string();
    core::program_paths.program_code = "PELO";
    window_ = gm::create_master_window(0, 0, 800, 600, "Pellisto");
    text_ = gm::create_text_entry(window_, 0, 0, 600, 500, "", gm::rich_text_capacity, 1);
    tree_ = gm::create_tree_view(window_, 600, 0, 200, 500);
  }
  void TearDown() override { calc::run_step_listener = nullptr; }

  void prepare_run() {
    gui::read_all_masks();
    program_state.messages_enabled = 1;
    program_state.calculation_running = 1;
    program_state.reported_messages = {};
  }

  // Runs the calculation and returns the steps it called.
  Steps run() {
    prepare_run();
    Steps steps;
    calc::run_step_listener = [&steps](const std::string& s) { steps.push_back(s); };
    app::perform_calculation(start, window_, text_, tree_);
    calc::run_step_listener = nullptr;
    return steps;
  }

  int32 window_ = 0;
  int32 text_ = 0;
  int32 tree_ = 0;
};

// ---- the steps in order -------------------------------------------------------------------------

// Stage 1 searched, then the final state, for result set m (its search named).
Steps polygonal_steps_of_sample(const std::string& search) {
  return {"get_wall_section_data(1)",
          "build_wall_outline(1)",
          "activate_stage_loads(1)",
          "set_stage_geometry(1)",
          search + "(77,1)",
          "draw_system_during_calculation(0)",
          "set_stage_geometry(-1)",
          "set_stage_geometry(0)",
          "activate_stage_loads(0)",
          search + "(77,0)",
          "collect_nail_row_forces(1)",
          "set_stage_geometry(-1)"};
}

TEST_F(CalculationRun, TheSampleTaskCallsEveryStepInOrder) {
  const Steps steps = run();
  EXPECT_EQ(program_state.run_status, 0);

  Steps expected = {"check_input_data(0)", "calculate_all_sections(77)"};
  auto append = [&expected](const Steps& more) { expected.insert(expected.end(), more.begin(), more.end()); };
  append(polygonal_steps_of_sample("search_slip_one_body"));
  // The circles run once, after the first method (the sample switches neither method off).
  append({"set_earth_resistance_factor_in_force()", "set_circle_factor_defaults(1,0)", "activate_stage_loads(1)",
          "get_wall_section_data(1)", "build_wall_outline(1)", "set_stage_geometry(1)", "set_stage_geometry(-1)",
          "set_circle_factor_defaults(2,0)", "set_stage_geometry(0)", "activate_stage_loads(0)", "set_stage_geometry(-1)"});
  append(polygonal_steps_of_sample("search_slip_two_bodies"));
  append({"set_stage_geometry(0)", "activate_stage_loads(0)", "check_external_stability(77)"});
  append({"build_wall_outline(1)", "get_wall_section_data(1)", "activate_stage_loads(0)",
          "compute_facing_earth_pressure(77)", "keep_facing_slip_polygon(1)", "analyse_facing_beam(77,1)",
          "facing_internal_forces(77,1)", "keep_facing_pressure_figure(1)", "collect_nail_row_forces(0)",
          "collect_nail_row_forces(-1)", "set_stage_geometry(-1)", "check_punching_at_nail_heads(1,2)",
          "restore_entered_loads()"});
  append({"write_rtf_document(2)", "write_results_report(" + std::to_string(text_) + ")",
          "write_run_messages_report(" + std::to_string(text_) + ",5,4)",
          "place_output_panel(" + std::to_string(window_) + ")", "draw_window(" + std::to_string(window_) + ")",
          "draw_result_legend()", "layout_main_window(7)"});
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(program_state.results_state, 1);
  EXPECT_EQ(program_state.calculation_done, 1);
}

// Section 2 of the sample's wall, lower (head at 33 m), and two stages: stage 1 at 34 m
// without nail rows lies in section 1 only, stage 2 at 31 m in both.
void two_sections_two_stages() {
  WallSectionTable& t = wall_section_table;
  t.section_count = 2;
  t.section_names[2] = "A 2";
  t.wall_type[2] = nail_wall;
  t.section_values[2] = t.section_values[1];
  t.section_values[2][sv_head_y] = 33.0f;
  t.nail_row_count[2] = t.nail_row_count[1];
  t.nail_tables[2] = t.nail_tables[1];
  ConstructionStageTable& st = construction_stage_table;
  st.stage_count = 2;
  st.stage_level[1] = 34.0f;
  st.stage_nail_rows[1] = 0;
  st.stage_level[2] = 31.0f;
  st.stage_nail_rows[2] = 3;
  slip_surface_options.method_one_body = 1;
  slip_surface_options.method_two_bodies = 1;
  slip_surface_options.method_circles = 1;
  circle_search_input.lengths_used = 1;
  area_load_table.from_stage[1] = 1;
}

Steps loop_steps_of_two_sections(const std::string& search) {
  return {"get_wall_section_data(1)", "build_wall_outline(1)", "activate_stage_loads(1)",
          "set_stage_geometry(1)",  // no rows in stage 1: no search
          "set_stage_geometry(-1)", "activate_stage_loads(2)", "set_stage_geometry(2)", search + "(77,2)",
          "draw_system_during_calculation(0)", "set_stage_geometry(-1)",
          // Section 2: stage 1 lies above its head; the final state only with the last section.
          "get_wall_section_data(2)", "build_wall_outline(2)", "activate_stage_loads(1)", "activate_stage_loads(2)",
          "set_stage_geometry(2)", search + "(77,2)", "draw_system_during_calculation(0)", "set_stage_geometry(-1)",
          "set_stage_geometry(0)", "activate_stage_loads(0)", search + "(77,0)", "collect_nail_row_forces(1)",
          "set_stage_geometry(-1)"};
}

// k: the facing load cases of the section (2 when the variable loads reach its facing).
Steps facing_steps(int32 s, int32 k = 2) {
  const std::string n = std::to_string(s);
  return {"build_wall_outline(" + n + ")",
          "get_wall_section_data(" + n + ")",
          "activate_stage_loads(0)",
          "compute_facing_earth_pressure(77)",
          "keep_facing_slip_polygon(" + n + ")",
          "analyse_facing_beam(77," + n + ")",
          "facing_internal_forces(77," + n + ")",
          "keep_facing_pressure_figure(" + n + ")",
          "collect_nail_row_forces(0)",
          "collect_nail_row_forces(-1)",
          "set_stage_geometry(-1)",
          "check_punching_at_nail_heads(" + n + "," + std::to_string(k) + ")"};
}

TEST_F(CalculationRun, TwoSectionsAndTwoStagesCallTheLoopStepsInOrder) {
  two_sections_two_stages();
  prepare_run();
  Steps steps;
  calc::run_step_listener = [&steps](const std::string& s) { steps.push_back(s); };
  calc::calculate_all_sections(start);
  // The design envelope warns (7140) that the facing design is off; the searches may warn too
  // (7087, the cohesion of a trial that does not settle). No step fails.
  EXPECT_EQ(program_state.run_status, -1);

  Steps expected = loop_steps_of_two_sections("search_slip_one_body");
  const Steps second = loop_steps_of_two_sections("search_slip_two_bodies");
  expected.insert(expected.end(), second.begin(), second.end());
  // Both methods on: the circles after result set 2; stage 1 with section 1, stage 2 with the
  // last section holding its level.
  const Steps circles = {"set_earth_resistance_factor_in_force()",
                         "set_circle_factor_defaults(1,0)",
                         "activate_stage_loads(1)",
                         "get_wall_section_data(1)",
                         "build_wall_outline(1)",
                         "set_stage_geometry(1)",
                         "analyse_slip_circles(77,1)",
                         "set_stage_geometry(-1)",
                         "set_circle_factor_defaults(1,0)",
                         "activate_stage_loads(2)",
                         "get_wall_section_data(2)",
                         "build_wall_outline(2)",
                         "set_stage_geometry(2)",
                         "analyse_slip_circles(77,2)",
                         "set_stage_geometry(-1)",
                         "set_circle_factor_defaults(2,0)",
                         "set_stage_geometry(0)",
                         "activate_stage_loads(0)",
                         "analyse_slip_circles(77,0)",
                         "set_stage_geometry(-1)",
                         "set_stage_geometry(0)",
                         "activate_stage_loads(0)",
                         "check_external_stability(77)"};
  expected.insert(expected.end(), circles.begin(), circles.end());
  for (int32 s = 1; s <= 2; ++s) {
    // The variable area load reaches the facing of section 2 as well: its spreading line passes
    // above the section's head, 3 m below the ground, and the load acts from the head down.
    const Steps f = facing_steps(s);
    expected.insert(expected.end(), f.begin(), f.end());
  }
  expected.push_back("restore_entered_loads()");
  EXPECT_EQ(steps, expected);

  // The stage without rows carries -100 for both result sets; the critical circles of this
  // run's automatic searches fill the slots of the stages and of the final state.
  EXPECT_EQ(calc::polygonal_stage_results.values[1][1][calc::sq_safety], -100.0f);
  EXPECT_EQ(calc::polygonal_stage_results.values[2][1][calc::sq_safety], -100.0f);
  EXPECT_LT(calc::critical_circle_slices.slots[1].safety, 1e11f);
  EXPECT_GE(calc::critical_circle_slices.slots[1].stage_code, 1);
  EXPECT_LE(calc::critical_circle_slices.slots[1].stage_code, 2);
  EXPECT_LT(calc::critical_circle_slices.slots[2].safety, 1e11f);
  EXPECT_EQ(calc::critical_circle_slices.slots[2].stage_code, 11);
}

TEST_F(CalculationRun, RecalculationSearchesTheLastSectionsFinalStateAndItsCircles) {
  two_sections_two_stages();
  slip_surface_options.slip_surface_mode = 2;
  slip_surface_options.method_two_bodies = 2;
  prepare_run();
  Steps steps;
  calc::run_step_listener = [&steps](const std::string& s) {
    if (s.find("search") == 0 || s.find("analyse_slip") == 0) steps.push_back(s);
  };
  calc::calculate_all_sections(start);
  EXPECT_EQ(steps, (Steps{"search_slip_one_body(77,0)", "analyse_slip_circles(77,0)"}));
  EXPECT_EQ(construction_stage_table.stage_count, 0);
  EXPECT_EQ(slip_surface_options.optimise_lengths, 2);
}

struct MethodCase {
  int32 one_body;
  int32 two_bodies;
  Steps searches_and_circles;
};

TEST_F(CalculationRun, TheCirclesRunOnceAfterTheLastMethodThatIsOn) {
  const std::string circles = "set_earth_resistance_factor_in_force()";
  const MethodCase cases[] = {
      {1, 2, {"search_slip_one_body(77,1)", "search_slip_one_body(77,0)", circles}},
      {2, 1, {"search_slip_two_bodies(77,1)", "search_slip_two_bodies(77,0)", circles}},
      {1,
       1,
       {"search_slip_one_body(77,1)", "search_slip_one_body(77,0)", "search_slip_two_bodies(77,1)",
        "search_slip_two_bodies(77,0)", circles}},
      {2, 2, {circles}},
  };
  for (const MethodCase& c : cases) {
    SCOPED_TRACE("methods " + std::to_string(c.one_body) + ", " + std::to_string(c.two_bodies));
    test_support::fresh_state();
    app::load_task_defaults(1);
    slip_surface_options.method_one_body = c.one_body;
    slip_surface_options.method_two_bodies = c.two_bodies;
    prepare_run();
    Steps steps;
    calc::run_step_listener = [&](const std::string& s) {
      if (s.find("search_slip") == 0 || s == circles) steps.push_back(s);
    };
    calc::calculate_all_sections(start);
    EXPECT_EQ(steps, c.searches_and_circles);
  }
}

TEST_F(CalculationRun, WithoutStagesTheFinalStateIsSearchedForEverySection) {
  two_sections_two_stages();
  construction_stage_table.stage_count = 0;
  slip_surface_options.method_two_bodies = 2;
  prepare_run();
  Steps steps;
  calc::run_step_listener = [&steps](const std::string& s) {
    if (s.find("search_slip") == 0 || s.find("get_wall_section_data") == 0) steps.push_back(s);
  };
  calc::calculate_all_sections(start);
  const Steps expected = {"get_wall_section_data(1)", "search_slip_one_body(77,0)", "get_wall_section_data(2)",
                          "search_slip_one_body(77,0)",
                          // the facing steps of both sections
                          "get_wall_section_data(1)", "get_wall_section_data(2)"};
  EXPECT_EQ(steps, expected);
}

// With neither polygonal method the loop searches no section, yet the circles' final state
// and the block check work on the last section, with its data and its outline, as after a
// method: section 2, whose head lies at 33 m, not section 1 or an outline never built.
TEST_F(CalculationRun, WithoutAPolygonalMethodTheLastSectionIsSetUpForTheCirclesAndTheBlock) {
  two_sections_two_stages();
  construction_stage_table.stage_count = 0;
  slip_surface_options.method_one_body = toggle_off;
  slip_surface_options.method_two_bodies = toggle_off;
  option_switches[switch_earth_pressure_and_forces] = toggle_off;
  prepare_run();
  Steps steps;
  Steps sections;
  calc::run_step_listener = [&](const std::string& s) {
    steps.push_back(s);
    if (s.find("analyse_slip_circles") == 0 || s.find("check_external_stability") == 0) {
      sections.push_back(s + ": section " + std::to_string(wall_section_table.current_section) + ", head " +
                         std::to_string(current_wall_section.head_y) + ", outline head " +
                         std::to_string(calc::wall_outline.y[1]));
    }
  };
  calc::calculate_all_sections(start);
  const Steps expected = {"get_wall_section_data(2)",
                          "build_wall_outline(2)",
                          "set_earth_resistance_factor_in_force()",
                          "set_circle_factor_defaults(2,0)",
                          "set_stage_geometry(0)",
                          "activate_stage_loads(0)",
                          "analyse_slip_circles(77,0)",
                          "set_stage_geometry(-1)",
                          "set_stage_geometry(0)",
                          "activate_stage_loads(0)",
                          "check_external_stability(77)",
                          "collect_nail_row_forces(0)",
                          "collect_nail_row_forces(-1)",
                          "restore_entered_loads()"};
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(sections, (Steps{"analyse_slip_circles(77,0): section 2, head 33.000000, outline head 33.000000",
                             "check_external_stability(77): section 2, head 33.000000, outline head 33.000000"}));
}

// ---- the task after every outcome ---------------------------------------------------------------

// What a run changes on its way, all in one task: optimised lengths, partial safety factors
// (required safety 1.0), the circle factors reset to their defaults, and loads of later
// stages at 1e-4.
void task_the_run_changes() {
  slip_surface_options.method_one_body = 1;
  slip_surface_options.method_two_bodies = 2;
  slip_surface_options.method_circles = 1;
  slip_surface_options.optimise_lengths = 1;
  slip_surface_options.required_safety = 1.4f;
  circle_search_input.lengths_used = 3;
  partial_factor_sets.circle_factor_set[1].circle_gamma_phi = 1.7f;
  partial_factor_sets.circle_factor_set[2].circle_gamma_c = 1.9f;
  area_load_table.from_stage[1] = 3;  // "Endzust." of the single stage: 1e-4 in stage 1
  // A grid of circle centres above the ground.
  option_switches[switch_circle_centres] = 1;
  circle_search_input.grid_x[1] = 35.0f;
  circle_search_input.grid_y[1] = 40.0f;
  circle_search_input.grid_x[3] = 45.0f;
  circle_search_input.grid_y[3] = 50.0f;
  circle_search_input.grid_divisions_h = 2;
  circle_search_input.grid_divisions_v = 2;
  circle_search_input.centre_step = 0.5f;
}

TEST_F(CalculationRun, TheTaskIsAsBeforeAfterASuccessfulRun) {
  task_the_run_changes();
  prepare_run();
  const TaskData before = capture_task_data();
  real stage_load = 0.0f;
  real stage_circle_factor = 0.0f;
  prepare_run();
  calc::run_step_listener = [&](const std::string& s) {
    if (s == "search_slip_one_body(77,1)") stage_load = area_load_table.load_start[1];
    if (s == "analyse_slip_circles(77,1)") {
      stage_circle_factor = partial_factor_sets.circle_factor_set[1].circle_gamma_phi;
    }
  };
  app::perform_calculation(start, window_, text_, tree_);
  // On its way the run gave the load of the final state 1e-4 in stage 1 and the circles
  // their default factors.
  EXPECT_EQ(stage_load, core::not_installed_value);
  EXPECT_NE(stage_circle_factor, 1.7f);
  EXPECT_LE(program_state.run_status, 0);
  EXPECT_TRUE(capture_task_data() == before);
  EXPECT_EQ(program_state.data_modified, 0);
}

TEST_F(CalculationRun, TheTaskIsAsBeforeAfterAnInputError) {
  task_the_run_changes();
  wall_section_table.wall_type[1] = 3;  // message 7108
  prepare_run();
  const TaskData before = capture_task_data();
  const Steps steps = run();
  EXPECT_GT(program_state.run_status, 0);
  EXPECT_EQ(steps.front(), "check_input_data(0)");
  EXPECT_EQ(steps.at(1), "write_rtf_document(3)");
  EXPECT_TRUE(capture_task_data() == before);
  EXPECT_EQ(program_state.results_state, 0);
  EXPECT_EQ(program_state.batch_run, 0);
  ASSERT_FALSE(gm::headless::boxes().empty());
  EXPECT_EQ(gm::headless::boxes().front().title, "Fehler in den Daten");
}

// The document of a task the input check refuses is whole: the check's messages, then the
// input list with its pictures, closed. No picture of an earlier document is at hand to
// stand in for one this document fails to draw.
TEST_F(CalculationRun, ARefusedTaskGetsAWholeDocumentWithItsPictures) {
  wall_section_table.wall_type[1] = 3;  // message 7108
  for (int32 target : {1, 2}) std::filesystem::remove(report::picture_file_path(target));
  const Steps steps = run();
  ASSERT_EQ(steps.at(1), "write_rtf_document(3)");
  EXPECT_GT(program_state.run_status, 0);
  EXPECT_EQ(program_state.output_mode, 0);
  const std::filesystem::path path = report::document_path_for(core::program_paths.task_path);
  EXPECT_EQ(test_support::rtf_group_fault(path), "");
  std::ifstream in(path, std::ios::binary);
  const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto message = doc.find("Nagelwand oder eine Ankerwand");
  const auto list = doc.find("Eingabedaten");
  ASSERT_NE(message, std::string::npos);
  ASSERT_NE(list, std::string::npos);
  EXPECT_LT(message, list);
  EXPECT_NE(doc.find("\\wmetafile8"), std::string::npos) << "the input list's pictures are embedded";
  const auto& boxes = gm::headless::boxes();
  ASSERT_EQ(boxes.size(), 1u) << "last box: " << (boxes.empty() ? "" : boxes.back().title);
  EXPECT_EQ(boxes.front().title, "Fehler in den Daten");
}

// A step that reports an error, stood in for by raising the status just before the step
// runs; the loads of the stage are kept as the step sees them.
TEST_F(CalculationRun, TheTaskIsAsBeforeAfterACalculationError) {
  task_the_run_changes();
  prepare_run();
  const TaskData before = capture_task_data();
  real load_at_the_error = 0.0f;
  calc::run_step_listener = [&](const std::string& s) {
    if (s != "search_slip_one_body(77,1)") return;
    load_at_the_error = area_load_table.load_start[1];
    core::raise_run_status(1);
  };
  app::perform_calculation(start, window_, text_, tree_);
  EXPECT_EQ(load_at_the_error, core::not_installed_value);
  EXPECT_EQ(program_state.run_status, 1);
  EXPECT_TRUE(capture_task_data() == before);
  EXPECT_EQ(program_state.results_state, 0);
  ASSERT_FALSE(gm::headless::boxes().empty());
  EXPECT_EQ(gm::headless::boxes().back().title, "Fehler in den Daten");
}

TEST_F(CalculationRun, AnAbortShowsOnlyItsBoxAndKeepsTheTask) {
  task_the_run_changes();
  prepare_run();
  const TaskData before = capture_task_data();
  Steps steps;
  calc::run_step_listener = [&steps](const std::string& s) {
    steps.push_back(s);
    if (s == "search_slip_one_body(77,0)") core::raise_run_status(1000);
  };
  app::perform_calculation(start, window_, text_, tree_);
  EXPECT_EQ(program_state.run_status, 1000);
  EXPECT_TRUE(capture_task_data() == before);
  EXPECT_EQ(program_state.results_state, 1);
  EXPECT_EQ(program_state.calculation_done, 1);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "write_rtf_document(2)"), 0);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "draw_result_legend()"), 0);
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes().front().title, "Abbruch durch Benutzer");
}

// Where the loop stops after a step leaves an error: the steps after it that still run.
struct StopCase {
  const char* step;
  int32 status;
  Steps last_steps;  // the end of the recording
};

TEST_F(CalculationRun, TheLoopEndsAfterEveryStepThatLeavesAnError) {
  const StopCase cases[] = {
      {"search_slip_one_body(77,1)", 1, {"search_slip_one_body(77,1)", "restore_entered_loads()"}},
      // A stage whose geometry could not be set up is not searched.
      {"set_stage_geometry(1)", 1, {"activate_stage_loads(1)", "set_stage_geometry(1)", "restore_entered_loads()"}},
      {"set_stage_geometry(0)",
       1,
       {"activate_stage_loads(1)", "set_stage_geometry(1)", "search_slip_one_body(77,1)",
        "draw_system_during_calculation(0)", "set_stage_geometry(-1)", "set_stage_geometry(0)", "restore_entered_loads()"}},
      {"search_slip_two_bodies(77,0)",
       1000,
       {"search_slip_two_bodies(77,0)", "collect_nail_row_forces(1)", "restore_entered_loads()"}},
      {"analyse_slip_circles(77,1)", 1, {"analyse_slip_circles(77,1)", "restore_entered_loads()"}},
      {"check_external_stability(77)", 1, {"check_external_stability(77)", "restore_entered_loads()"}},
      // An error of the facing steps ends the loop at once; the earth pressure's error keeps
      // the beam from running on a partial record.
      {"compute_facing_earth_pressure(77)", 1, {"activate_stage_loads(0)", "compute_facing_earth_pressure(77)"}},
      {"analyse_facing_beam(77,1)", 1, {"keep_facing_slip_polygon(1)", "analyse_facing_beam(77,1)"}},
      {"facing_internal_forces(77,1)", 1, {"analyse_facing_beam(77,1)", "facing_internal_forces(77,1)"}},
      {"check_punching_at_nail_heads(1,2)", 1, {"set_stage_geometry(-1)", "check_punching_at_nail_heads(1,2)"}},
      // Warnings never end the loop.
      {"search_slip_one_body(77,1)", -1, {"check_punching_at_nail_heads(1,2)", "restore_entered_loads()"}},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " with status " + std::to_string(c.status));
    test_support::fresh_state();
    app::load_task_defaults(1);
    slip_surface_options.method_circles = 1;
    prepare_run();
    Steps steps;
    calc::run_step_listener = [&](const std::string& s) {
      steps.push_back(s);
      if (s == c.step) core::raise_run_status(c.status);
    };
    calc::calculate_all_sections(start);
    EXPECT_EQ(program_state.run_status, c.status);
    ASSERT_GE(steps.size(), c.last_steps.size());
    EXPECT_EQ(Steps(steps.end() - static_cast<long>(c.last_steps.size()), steps.end()), c.last_steps);
  }
}

TEST_F(CalculationRun, AnIndexOutOfItsBoundsEndsTheRunWithMessage9900AndKeepsTheTask) {
  task_the_run_changes();
  prepare_run();
  const TaskData before = capture_task_data();
  calc::run_step_listener = [](const std::string& s) {
    if (s == "set_circle_factor_defaults(2,0)") throw core::index_error("rows", 101, 1, 100);
  };
  app::perform_calculation(start, window_, text_, tree_);
  EXPECT_EQ(program_state.run_status, 1);
  EXPECT_TRUE(capture_task_data() == before);
  ASSERT_FALSE(gm::headless::boxes().empty());
  EXPECT_EQ(gm::headless::boxes().back().title, "Programmfehler");
  EXPECT_FALSE(report::document_file_open(false));
}

// A fault while the document is written, inside a group of its own: the document still ends
// whole (groups closed, the messages chapter with the fault), so a word processor opens it and
// says what went wrong.
TEST_F(CalculationRun, AFaultDuringTheDocumentOutputStillEndsTheDocumentWithItsMessage) {
  for (const char* step : {"write_results_report(", "write_run_messages_report("}) {
    prepare_run();
    calc::run_step_listener = [step](const std::string& s) {
      if (s.rfind(step, 0) != 0) return;
      report::write_both_files("{\\b {\\i");
      throw core::index_error("rows", 101, 1, 100);
    };
    app::perform_calculation(start, window_, text_, tree_);
    calc::run_step_listener = nullptr;
    EXPECT_EQ(program_state.run_status, 1) << step;
    EXPECT_FALSE(report::document_file_open(false)) << step;
    const std::filesystem::path path = report::document_path_for(core::program_paths.task_path);
    EXPECT_EQ(test_support::rtf_group_fault(path), "") << step;
    std::ifstream in(path, std::ios::binary);
    const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(doc.find("Eingabedaten"), std::string::npos) << step;
    EXPECT_NE(doc.find("Ein interner Feldindex"), std::string::npos) << step;
    EXPECT_EQ(doc.back() == '\n' ? doc[doc.size() - 2] : doc.back(), '}') << step;
  }
}

TEST_F(CalculationRun, TheCommandRunsWithTheStartButtonAndTheResultsWindow) {
  core::calculation_page_widgets.start_button = start;
  core::dialog_widgets.results_window = window_;
  core::dialog_widgets.results_text = text_;
  core::dialog_widgets.results_tree = tree_;
  prepare_run();
  Steps steps;
  calc::run_step_listener = [&steps](const std::string& s) { steps.push_back(s); };
  app::run_calculation();
  EXPECT_EQ(steps.at(1), "calculate_all_sections(77)");
  EXPECT_EQ(steps.back(), "layout_main_window(7)");
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "write_results_report(" + std::to_string(text_) + ")"), 1);
}

TEST_F(CalculationRun, AFailedInputDocumentKeepsStatusOneAndClosesTheFiles) {
  core::program_paths.task_path.clear();  // an unsaved task has no document
  program_state.results_state = 0;
  const Steps steps = run();
  EXPECT_EQ(program_state.run_status, 1);
  EXPECT_EQ(program_state.results_state, 0);
  EXPECT_EQ(program_state.calculation_done, 1);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "write_results_report(" + std::to_string(text_) + ")"), 0);
  EXPECT_EQ(steps.back(), "layout_main_window(7)");
}

TEST_F(CalculationRun, TheWallFaceAbscissaeOfTheLoadsOutlastTheRun) {
  option_switches[switch_wall_face_loads_present] = 1;
  wall_face_loads.load_count = 1;
  wall_face_loads.load_kind[1] = 2;
  wall_face_loads.top_height[1] = 33.0f;
  wall_face_loads.bottom_height[1] = 31.5f;
  wall_face_loads.top_load[1] = 5.0f;
  wall_face_loads.bottom_load[1] = 5.0f;
  calc::build_wall_outline(1);  // head (33, 36), foot (32, 30)
  run();
  EXPECT_LE(program_state.run_status, 0);
  EXPECT_FLOAT_EQ(wall_face_loads.top_x[1], 32.5f);
  EXPECT_FLOAT_EQ(wall_face_loads.bottom_x[1], 32.25f);
}

// ---- loads of each stage ----------------------------------------------------------------------

struct LoadCase {
  int32 code;             // from_stage: 1 "für alle", k+1 "ab BZ k", 5 "Endzust." of 3 stages
  bool acts_in_stage[4];  // stages 0 (final state), 1, 2, 3
};

TEST_F(CalculationRun, EachStageGivesTheLoadsOfLaterStagesTheInactiveValue) {
  const LoadCase cases[] = {
      {1, {true, true, true, true}},   {2, {true, true, true, true}},    {3, {true, false, true, true}},
      {4, {true, false, false, true}}, {5, {true, false, false, false}}, {6, {false, false, false, false}},
  };
  construction_stage_table.stage_count = 3;
  option_switches[switch_line_loads_present] = 1;
  option_switches[switch_area_loads_present] = 1;
  line_load_table.load_count = 6;
  area_load_table.load_count = 6;
  for (int32 i = 1; i <= 6; ++i) {
    line_load_table.x[i] = 40.0f;
    line_load_table.load[i] = 10.0f * static_cast<real>(i);
    line_load_table.load_variable[i] = 1;
    line_load_table.from_stage[i] = cases[i - 1].code;
    area_load_table.x_start[i] = 35.0f;
    area_load_table.x_end[i] = 60.0f;
    area_load_table.load_start[i] = 5.0f;
    area_load_table.load_end[i] = 6.0f;
    area_load_table.from_stage[i] = cases[i - 1].code;
  }
  prepare_run();
  // Kept as the loop keeps them when it opens.
  calc::keep_entered_loads();
  const LineLoadTable line_entered = line_load_table;
  const AreaLoadTable area_entered = area_load_table;
  for (int32 k : {1, 3, 2, 0}) {
    calc::activate_stage_loads(k);
    for (int32 i = 1; i <= 6; ++i) {
      const bool acts = cases[i - 1].acts_in_stage[k];
      SCOPED_TRACE("stage " + std::to_string(k) + ", code " + std::to_string(cases[i - 1].code));
      EXPECT_EQ(line_load_table.load[i], acts ? 10.0f * static_cast<real>(i) : 1e-4f);
      EXPECT_EQ(area_load_table.load_start[i], acts ? 5.0f : 1e-4f);
      EXPECT_EQ(area_load_table.load_end[i], acts ? 6.0f : 1e-4f);
    }
  }
  // The exit of the loop puts every load back as entered: a loop starts from the entered loads,
  // as a run does, and activates the stages' loads on its way.
  line_load_table = line_entered;
  area_load_table = area_entered;
  calc::calculate_all_sections(start);
  EXPECT_TRUE(line_load_table == line_entered);
  EXPECT_TRUE(area_load_table == area_entered);
}

TEST_F(CalculationRun, TheFinalStateGetsTheEnteredVariableFlagsBack) {
  // A line load in front of the wall acts permanently in the stage, variable again in the
  // final state.
  option_switches[switch_line_loads_present] = 1;
  line_load_table.load_count = 1;
  line_load_table.x[1] = 10.0f;
  line_load_table.load[1] = 20.0f;
  line_load_table.load_variable[1] = 1;
  line_load_table.from_stage[1] = 1;
  prepare_run();
  std::vector<int32> flags;
  calc::run_step_listener = [&flags](const std::string& s) {
    if (s == "search_slip_one_body(77,1)" || s == "search_slip_one_body(77,0)") {
      flags.push_back(line_load_table.load_variable[1]);
    }
  };
  calc::calculate_all_sections(start);
  EXPECT_EQ(flags, (std::vector<int32>{2, 1}));
}

// ---- the results reset ------------------------------------------------------------------------

TEST_F(CalculationRun, ClearingAResultSetKeepsTheOtherSetAndThreeQuantities) {
  for (int32 m = 1; m <= 2; ++m) {
    for (int q = 0; q <= calc::last_stage_quantity; ++q) calc::polygonal_stage_results.values[m][4][q] = 3.0f;
    calc::polygonal_row_results.row_force[m][4][7] = 2.0f;
    calc::governing_row_lengths.lengths[m][0][7] = 6.0f;
  }
  calc::polygonal_row_results.design_row_force[3][2][5] = 8.0f;
  calc::circle_stage_results.stages[3].safety = 1.2f;
  calc::row_force_maxima.blocks[8][0][1] = 4.0f;
  calc::row_force_maxima.blocks[9][0][1] = 5.0f;
  calc::nail_force_envelope.facing_weight = 7.0f;
  calc::nail_force_envelope.largest_row_force[1] = 9.0f;
  calc::punching_results.values[2][3][9] = 1.0f;

  recalculation_input.sliding_bodies = 1;
  calc::clear_result_set();
  for (int q = 0; q <= calc::last_stage_quantity; ++q) {
    const bool kept = q == 1 || q == 3 || q == 8;
    EXPECT_EQ(calc::polygonal_stage_results.values[1][4][q], kept ? 3.0f : 0.0f) << "quantity " << q;
    EXPECT_EQ(calc::polygonal_stage_results.values[2][4][q], 3.0f) << "quantity " << q;
  }
  EXPECT_EQ(calc::polygonal_row_results.row_force[1][4][7], 0.0f);
  EXPECT_EQ(calc::polygonal_row_results.row_force[2][4][7], 2.0f);
  EXPECT_EQ(calc::governing_row_lengths.lengths[1][0][7], 0.0f);
  EXPECT_EQ(calc::governing_row_lengths.lengths[2][0][7], 6.0f);
  EXPECT_EQ(calc::polygonal_row_results.design_row_force[3][2][5], 0.0f);
  EXPECT_EQ(calc::circle_stage_results.stages[3].safety, 0.0f);
  EXPECT_EQ(calc::row_force_maxima.blocks[8][0][1], 0.0f);
  EXPECT_EQ(calc::row_force_maxima.blocks[9][0][1], 5.0f);
  EXPECT_EQ(calc::nail_force_envelope.facing_weight, 0.0f);
  EXPECT_EQ(calc::nail_force_envelope.largest_row_force[1], 9.0f);
  EXPECT_EQ(calc::punching_results.values[2][3][9], 0.0f);
}

// ---- nail lengths ---------------------------------------------------------------------------

TEST_F(CalculationRun, WithoutAPolygonalMethodTheCirclesUseTheEnteredLengths) {
  slip_surface_options.method_one_body = 2;
  slip_surface_options.method_two_bodies = 2;
  slip_surface_options.method_circles = 1;
  slip_surface_options.optimise_lengths = 1;
  for (int32 lengths_used : {2, 3}) {
    circle_search_input.lengths_used = lengths_used;
    prepare_run();
    const real entered = wall_section_table.nail_tables[1][1][col_length];
    ASSERT_GT(entered, 0.0f);
    std::vector<real> lengths;
    calc::run_step_listener = [&lengths](const std::string& s) {
      if (s.find("analyse_slip_circles") == 0) lengths.push_back(all_nail_rows.rows[1][col_length]);
    };
    calc::calculate_all_sections(start);
    EXPECT_EQ(lengths, (std::vector<real>{entered, entered})) << "lengths_used " << lengths_used;
  }
}

TEST_F(CalculationRun, OptimisedLengthsOfTheLastStageGoToTheFinalState) {
  slip_surface_options.method_one_body = 1;
  slip_surface_options.method_two_bodies = 2;
  slip_surface_options.optimise_lengths = 1;
  prepare_run();
  const real entered = wall_section_table.nail_tables[1][1][col_length];
  std::vector<real> final_lengths;
  calc::run_step_listener = [&final_lengths](const std::string& s) {
    // As an iteration of stage 1 would: row 1 lengthened by 1.5 m in the section's table
    // and in the list of all rows; the search (whose factor needs no iteration) keeps it.
    if (s == "search_slip_one_body(77,1)") calc::set_entry_length(1, all_nail_rows.rows[1][col_length] + 1.5f);
    if (s == "search_slip_one_body(77,0)") {
      final_lengths.push_back(all_nail_rows.rows[1][col_length]);
      final_lengths.push_back(wall_section_table.nail_tables[1][1][col_length]);
    }
  };
  calc::calculate_all_sections(start);
  EXPECT_EQ(calc::governing_row_lengths.lengths[1][1][1], entered + 1.5f);
  EXPECT_EQ(final_lengths, (std::vector<real>{entered + 1.5f, entered + 1.5f}));
}

}  // namespace
