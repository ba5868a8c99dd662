// A task file whose values carry more decimals than the masks show, at the edges the input
// check tests: calculated in memory without masks, by "-c" with the masks built, and after it
// was opened in the program, saved and reopened, always with the same summary line. The masks
// show the values rounded, but what they hold, record and hand on is the stored value.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_program_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "gui/section_geometry.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "kit/sys.h"
#include "report/report_fixture.h"
#include "session_fixture.h"
#include "support/stacked_sections.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

namespace fs = std::filesystem;
using core::program_state;

struct StoredCase {
  const char* name;
  void (*change)();
};

// The wall head 4 mm above the sample's, with the ground point there: within the 0.5 mm the
// check allows only with the head's third decimal.
void head_on_ground_point() {
  task::current_wall_section.head_y = 36.004f;
  task::ground_surface_lines.final_surface.y[4] = 36.004f;
  task::ground_surface_lines.initial_surface.y[4] = 36.004f;
  task::layer_lines.line_y[0][4] = 36.004f;
}

// Groundwater 2 mm below the wall foot, which lies 4 mm above the sample's: rounded, the foot
// would lie below the water.
void water_at_the_foot() {
  task::current_wall_section.foot_y = 30.004f;
  task::option_switches[task::switch_groundwater_present] = task::toggle_on;
  task::GroundwaterLines& water = task::groundwater_lines;
  water.point_count = 2;
  water.x[1] = 0.0f;
  water.y[1] = 30.002f;
  water.x[2] = 60.0f;
  water.y[2] = 30.002f;
  task::groundwater_work_lines.point_count[1] = 2;
  task::groundwater_work_lines.x[1] = water.x;
  task::groundwater_work_lines.y[1] = water.y;
}

// A wall 3 mm thick: rounded to the two decimals shown it would have no thickness. The bearing
// check has no case for the ground so close in front of the block's sole: it is left out.
void thin_wall() {
  task::current_wall_section.wall_thickness = 0.003f;
  task::option_switches[task::switch_bearing_check] = task::toggle_off;
}

class StoredTaskRun : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    folder_ = test_support::fresh_folder("stored");
    here_ = sys::current_directory();
    sys::set_current_directory(folder_);
  }
  void TearDown() override { sys::set_current_directory(here_); }

  static std::string message_numbers() {
    std::string numbers;
    const core::RunMessageList& list = program_state.run_message_list;
    for (int32 i = 1; i <= list.message_count; ++i) numbers += std::to_string(list.message_numbers[i]) + " ";
    return numbers;
  }

  fs::path task_file() const { return folder_ / "wand1.plx"; }

  // The sample with a change, written by the program's own writer.
  void write_case(void (*change)()) {
    core::program_paths.task_path = app_test::example("sample.plx").string();
    task::read_task_file();
    ASSERT_EQ(program_state.run_status, 0);
    change();
    // The rows' head points follow the wall, as on opening the file.
    gui::compute_section_geometry(-1);
    task::store_mask_copies();
    core::program_paths.task_path = task_file().string();
    task::write_task_file();
  }

  // The wall and the lines of the task file, read without masks.
  struct Geometry {
    task::CurrentWallSection wall;
    task::WallSectionTable sections;
    task::GroundSurfaceLines surfaces;
    task::LayerLines lines;
    task::GroundwaterLines water;
  };
  Geometry geometry_in_file() {
    test_support::fresh_state();
    core::program_paths.task_path = task_file().string();
    task::read_task_file();
    EXPECT_EQ(program_state.run_status, 0);
    return {task::current_wall_section, task::wall_section_table, task::ground_surface_lines, task::layer_lines,
            task::groundwater_lines};
  }

  // The summary lines written so far, and the file removed for the next run.
  std::vector<std::string> take_summary() {
    const fs::path summary = folder_ / "peloerge.dat";
    if (!fs::exists(summary)) return {};
    std::vector<std::string> lines = report_test::lines_of(report_test::read_bytes(summary));
    fs::remove(summary);
    return lines;
  }

  // The terrain section of the document written last: its lines from the final ground on.
  std::string ground_section_of_document() const {
    const std::string document = report_test::read_bytes(folder_ / "wand1.rtf");
    const std::size_t from = document.find("Anfangs-GOK");
    const std::size_t to = document.find("[HEAD", from);
    EXPECT_NE(from, std::string::npos);
    return from == std::string::npos ? std::string() : document.substr(from, to - from);
  }

  // Read without masks and calculated as a batch run does it, with section `current` current;
  // or only its input checked and listed ("Test der Eingabedaten").
  void run_in_memory(int32 current, bool test_input_only = false) {
    test_support::fresh_state();
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    core::program_paths.data_root = folder_.string();
    core::program_paths.program_code = "PELO";
    core::program_paths.task_path = task_file().string();
    task::read_task_file();
    EXPECT_EQ(program_state.run_status, 0);
    task::wall_section_table.current_section = current;
    task::get_wall_section_data(current);
    const int32 window = gm::create_master_window(0, 0, 800, 600, "Pellisto");
    const int32 text = gm::create_text_entry(window, 0, 0, 600, 500, "", gm::rich_text_capacity, 1);
    const int32 tree = gm::create_tree_view(window, 600, 0, 200, 500);
    program_state.messages_enabled = 1;
    program_state.calculation_running = 1;
    program_state.batch_run = 1;
    if (test_input_only) {
      app::test_input_data(window, text, tree);
    } else {
      app::perform_calculation(0, window, text, tree);
    }
  }

  // The same with section 1 current, as the file has it: the summary line is written.
  std::vector<std::string> calculate_in_memory() {
    run_in_memory(1);
    EXPECT_LT(program_state.run_status, 1) << "refused in memory: " << message_numbers();
    return take_summary();
  }

  int run_by_command_line() {
    test_support::fresh_state();
    return app_test::run_program({"wand1.plx -c"});
  }

  std::vector<std::string> calculate_by_command_line() {
    EXPECT_EQ(run_by_command_line(), app::exit_success);
    return take_summary();
  }

  // Opened in the program with its masks, saved with "Speichern", the program closed.
  void open_and_save() {
    test_support::fresh_state();
    gm::headless::add_step([] {
      app::invoke_save_task();
      gm::close_master_window();
    });
    EXPECT_EQ(app_test::run_program({"wand1.plx"}), app::exit_success);
  }

  fs::path folder_;
  fs::path here_;
};

class StoredValues : public StoredTaskRun, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValues, CalculateTheSameInMemoryByCommandLineAndAfterSavingAgain) {
  write_case(GetParam().change);
  const Geometry written = geometry_in_file();

  const std::vector<std::string> in_memory = calculate_in_memory();
  ASSERT_EQ(in_memory.size(), 1u);
  EXPECT_EQ(calculate_by_command_line(), in_memory);

  open_and_save();
  // The masks held the stored values: the wall and the lines are saved as they were written.
  const Geometry saved = geometry_in_file();
  EXPECT_TRUE(saved.wall == written.wall);
  EXPECT_TRUE(saved.sections == written.sections);
  EXPECT_TRUE(saved.surfaces == written.surfaces);
  EXPECT_TRUE(saved.lines == written.lines);
  EXPECT_TRUE(saved.water == written.water);
  EXPECT_EQ(calculate_by_command_line(), in_memory);
}

INSTANTIATE_TEST_SUITE_P(Edges, StoredValues,
                         ::testing::Values(StoredCase{"head_on_ground_point", head_on_ground_point},
                                           StoredCase{"water_at_the_foot", water_at_the_foot},
                                           StoredCase{"thin_wall", thin_wall}),
                         [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

// Two stacked sections with the final ground through their joint and a stage on it: calculated
// with the lower section current, as after entering it, with the upper one current, by "-c",
// and after it was opened, saved (the file makes section 1 current) and reopened. The input
// check accepts it each time, and each run ends with the same messages and summary. (The
// facing of such short sections finds no support among its rows, so the run itself stops
// there, the same each time.)
void stacked_with_lower_current() { test_support::make_stacked_sections(2); }

TEST_F(StoredTaskRun, TwoStackedSectionsCheckTheSameWithEitherSectionCurrentAndAfterReopening) {
  write_case(stacked_with_lower_current);
  const auto run = [this](const std::function<void()>& calculate) {
    calculate();
    const std::string numbers = message_numbers();
    for (const char* refused : {" 7079 ", " 7119 ", " 9934 ", " 7100 ", " 9933 ", " 4 "})
      EXPECT_EQ((" " + numbers).find(refused), std::string::npos) << numbers;
    return numbers + "| " + (take_summary().empty() ? "" : "summary");
  };
  const std::string lower_current = run([this] { run_in_memory(2); });
  // The document's input list prints the lines as entered, as "Test der Eingabedaten" does.
  const std::string calculated = ground_section_of_document();
  test_support::fresh_state();
  run_in_memory(2, /*test_input_only=*/true);
  EXPECT_EQ(calculated, ground_section_of_document());
  EXPECT_EQ(run([this] { run_in_memory(1); }), lower_current);
  EXPECT_EQ(run([this] { run_by_command_line(); }), lower_current);
  open_and_save();
  EXPECT_EQ(run([this] { run_by_command_line(); }), lower_current);
}

}  // namespace
