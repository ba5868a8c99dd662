// A bearing check that the run switches off: the sample with its ground beginning 12 m in front
// of the wall, so that the failure body in front of the block base (a passive wedge of some
// 13.5 m) reaches no ground line. The check reports 1026, an error of the run: the document is
// the list of the input with the run's messages, and the user gets one box, the run's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/text.h"
#include "kit/headless.h"
#include "report_fixture.h"
#include "support/polylines.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using namespace task;
using test_support::Point;

class BearingSwitchedOff : public report_test::ReportTest {
 protected:
  // The sample, its ground, layer boundary and groundwater from x = 20 on.
  static void sample_with_short_ground() {
    app::load_task_defaults(1);
    const std::vector<Point> final_surface{{20.0f, 30.2f}, {31.91f, 30.2f}, {33.0f, 36.0f}, {60.0f, 40.0f}};
    const std::vector<Point> initial{{20.0f, 30.2f}, {21.0f, 30.2f}, {31.91f, 35.5f}, {33.0f, 36.0f}, {60.0f, 40.0f}};
    GroundSurfaceLines& g = ground_surface_lines;
    test_support::set_polyline(g.final_surface.x, g.final_surface.y, g.final_surface.point_count, final_surface);
    test_support::set_polyline(g.initial_surface.x, g.initial_surface.y, g.initial_surface.point_count, initial);
    g.initial_surface.y_e = g.initial_surface.y;
    test_support::set_polyline(layer_lines.line_x[0], layer_lines.line_y[0], layer_lines.point_count[0], final_surface);
    layer_lines.line_x[1][1] = 20.0f;
    groundwater_lines.x[1] = 20.0f;
    construction_stage_table.stage_count = 0;
  }

  std::string calculated_document() {
    std::ofstream(folder_ / "wand1.plx", std::ios::binary) << task_file_bytes();
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    app::open_task_file();
    EXPECT_EQ(core::program_state.run_status, 0);
    gm::headless::clear_boxes();
    core::program_state.messages_enabled = 1;
    core::program_state.calculation_running = 1;
    core::program_state.run_status = 0;
    app::perform_calculation(77, window_, rich_text_, tree_);
    return core::decode_cp1252(report_test::read_bytes(document()));
  }
};

TEST_F(BearingSwitchedOff, TheRunEndsWithItsErrorsInTheListAndOneBox) {
  sample_with_short_ground();
  const std::string doc = calculated_document();
  EXPECT_EQ(report_test::run_message_count(1026), 1);
  EXPECT_EQ(core::program_state.run_status, 1);
  const auto& boxes = gm::headless::boxes();
  ASSERT_EQ(boxes.size(), 1u) << "first box: " << boxes.front().title;
  EXPECT_EQ(boxes.front().title, "Fehler in den Daten");
  EXPECT_EQ(core::program_state.held_error_boxes.hold, 0);
  EXPECT_EQ(core::program_state.held_error_boxes.count, 0);
  // The document names the failure among its errors ahead of the input list, and holds no results.
  const std::size_t message = doc.find("Der Bruchkörper vor der Blocksohle erreicht die Geländelinie nicht");
  const std::size_t errors = doc.find("Fehlermeldungen");
  const std::size_t inputs = doc.find("Eingabedaten");
  ASSERT_NE(message, std::string::npos);
  ASSERT_NE(errors, std::string::npos);
  ASSERT_NE(inputs, std::string::npos);
  EXPECT_LT(errors, message);
  EXPECT_LT(message, inputs);
  EXPECT_EQ(doc.find("Ergebnisse der Berechnung"), std::string::npos);
  EXPECT_TRUE(report_test::braces_balance(report_test::read_bytes(document())));
}

// The same ground over the whole width: the check is made, no box, the results are written.
TEST_F(BearingSwitchedOff, TheSampleGroundGivesTheResultsWithoutABox) {
  app::load_task_defaults(1);
  construction_stage_table.stage_count = 0;
  const std::string doc = calculated_document();
  EXPECT_EQ(report_test::run_message_count(1026), 0);
  EXPECT_LE(core::program_state.run_status, 0);
  EXPECT_TRUE(gm::headless::boxes().empty()) << gm::headless::boxes().front().title;
  EXPECT_NE(doc.find("Ergebnisse der Berechnung"), std::string::npos);
}

}  // namespace
