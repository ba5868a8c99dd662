// What the section loop keeps of the slip line of a wall section's earth-pressure run: the slip
// envelope of the last run and the ends of the trial wedges of both cases, in the section's own
// slots; an envelope beyond what a section keeps is cut with a warning, never read beside it.
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "app/app.h"
#include "calc/calc.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/run/run_steps.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

// An envelope of n points: point j at (10 + j, 20 + j / 10); wedge ends (13.5, 21) and (14, 21.5).
void set_envelope(int n) {
  calc::EarthPressureWork& w = calc::earth_pressure_work;
  w.slip_envelope_count = n;
  for (int j = 1; j <= calc::max_slip_envelope_points; ++j) {
    w.slip_envelope_x[j] = 10.0f + static_cast<float>(j);
    w.slip_envelope_y[j] = 20.0f + static_cast<float>(j) / 10.0f;
  }
  calc::earth_pressure_cases[1].case_wedge_end_x = 13.5f;
  calc::earth_pressure_cases[1].case_wedge_end_y = 21.0f;
  calc::earth_pressure_cases[2].case_wedge_end_x = 14.0f;
  calc::earth_pressure_cases[2].case_wedge_end_y = 21.5f;
}

bool message_listed(int number) {
  const core::RunMessageList& list = core::program_state.run_message_list;
  for (int i = 1; i <= list.message_count; ++i)
    if (std::abs(list.message_numbers[i]) == number) return true;
  return false;
}

TEST(FacingSlipPolygon, EnvelopeAndBothWedgeEndsInTheSectionsSlots) {
  struct Case {
    int envelope;  // slip_envelope_count of the run
    int kept;      // points kept
    bool warned;
  };
  const int full = calc::max_slip_envelope_points;
  const Case cases[] = {{0, 0, false}, {1, 1, false}, {3, 3, false}, {full, full, false}, {full + 1, full, true}};
  for (const Case& c : cases) {
    test_support::fresh_state();
    core::program_state.messages_enabled = 1;
    core::program_state.output_mode = 2;
    set_envelope(c.envelope);
    // Slots of an earlier, longer polygon are cleared.
    calc::facing_pressure_results.slip_polygon_x[2].fill(99.0f);
    calc::keep_facing_slip_polygon(2);
    const calc::FacingPressureResults& r = calc::facing_pressure_results;
    EXPECT_EQ(r.slip_polygon_count[2], c.kept) << c.envelope;
    EXPECT_EQ(r.slip_polygon_count[1], 0) << c.envelope;
    for (int j = 1; j <= c.kept; ++j) {
      EXPECT_EQ(r.slip_polygon_x[2][j], 10.0f + static_cast<float>(j)) << c.envelope << " point " << j;
      EXPECT_EQ(r.slip_polygon_y[2][j], 20.0f + static_cast<float>(j) / 10.0f) << c.envelope << " point " << j;
    }
    EXPECT_EQ(r.slip_polygon_x[2][c.kept + 1], 13.5f) << c.envelope;
    EXPECT_EQ(r.slip_polygon_y[2][c.kept + 1], 21.0f) << c.envelope;
    EXPECT_EQ(r.slip_polygon_x[2][c.kept + 2], 14.0f) << c.envelope;
    EXPECT_EQ(r.slip_polygon_y[2][c.kept + 2], 21.5f) << c.envelope;
    if (c.kept + 3 <= calc::max_kept_slip_points + 2) {
      EXPECT_EQ(r.slip_polygon_x[2][c.kept + 3], 0.0f) << c.envelope;
    }
    EXPECT_EQ(message_listed(9945), c.warned) << c.envelope;
    // A cut polygon is a warning: the run goes on.
    EXPECT_LE(core::program_state.run_status, 0) << c.envelope;
  }
}

// What the earth-pressure run of a section left when the loop kept it: the envelope and both
// wedge ends, as the facing beam step that follows the keeping step finds them.
struct RunPolygon {
  int section = 0;
  std::vector<float> x, y;
};

class FacingSlipPolygonRun : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    app::load_task_defaults(1);  // the sample task, as examples/sample.plx holds it
    const auto folder = test_support::fresh_folder("slip-polygon");
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    core::program_paths.task_path = (folder / "wand1.plx").string();
    core::program_paths.data_root = folder.string();
    core::program_paths.program_code = "PELO";
    gm::create_master_window(0, 0, 800, 600, "Pellisto");
  }
  void TearDown() override { calc::run_step_listener = nullptr; }

  std::vector<RunPolygon> run() {
    gui::read_all_masks();
    core::program_state.messages_enabled = 1;
    core::program_state.calculation_running = 1;
    std::vector<RunPolygon> seen;
    calc::run_step_listener = [&seen](const std::string& step) {
      if (step.rfind("analyse_facing_beam(", 0) != 0) return;
      const calc::EarthPressureWork& w = calc::earth_pressure_work;
      RunPolygon p;
      p.section = std::stoi(step.substr(step.find(',') + 1));
      for (int j = 1; j <= w.slip_envelope_count; ++j)
        p.x.push_back(w.slip_envelope_x[j]), p.y.push_back(w.slip_envelope_y[j]);
      for (int e = 1; e <= 2; ++e) {
        p.x.push_back(calc::earth_pressure_cases[e].case_wedge_end_x);
        p.y.push_back(calc::earth_pressure_cases[e].case_wedge_end_y);
      }
      seen.push_back(p);
    };
    calc::calculate_all_sections(77);
    calc::run_step_listener = nullptr;
    return seen;
  }
};

TEST_F(FacingSlipPolygonRun, SampleTaskKeepsTheEnvelopeOfEachSectionsRun) {
  const std::vector<RunPolygon> seen = run();
  EXPECT_LE(core::program_state.run_status, 0);
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(task::wall_section_table.section_count));
  const calc::FacingPressureResults& r = calc::facing_pressure_results;
  for (const RunPolygon& p : seen) {
    const int n = r.slip_polygon_count[p.section];
    // A slip line from the wall up to the ground: at least two points.
    EXPECT_GE(n, 2) << p.section;
    ASSERT_EQ(static_cast<std::size_t>(n + 2), p.x.size()) << p.section;
    for (int j = 1; j <= n + 2; ++j) {
      EXPECT_EQ(r.slip_polygon_x[p.section][j], p.x[static_cast<std::size_t>(j - 1)]) << p.section << " " << j;
      EXPECT_EQ(r.slip_polygon_y[p.section][j], p.y[static_cast<std::size_t>(j - 1)]) << p.section << " " << j;
    }
    // The wedges end on the ground behind the top of the wall.
    EXPECT_GT(r.slip_polygon_x[p.section][n + 1], task::wall_section_table.section_values[p.section][task::sv_head_x]);
  }
}

TEST_F(FacingSlipPolygonRun, WithoutTheEarthPressureOnTheFacingNothingIsKept) {
  task::option_switches[task::switch_earth_pressure_and_forces] = task::toggle_off;
  const std::vector<RunPolygon> seen = run();
  EXPECT_TRUE(seen.empty());
  for (int s = 1; s <= task::max_sections; ++s) {
    EXPECT_EQ(calc::facing_pressure_results.slip_polygon_count[s], 0) << s;
    EXPECT_EQ(calc::facing_pressure_results.slip_polygon_x[s][1], 0.0f) << s;
  }
}

}  // namespace
