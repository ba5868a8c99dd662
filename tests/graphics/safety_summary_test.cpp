// The safety summary: its line of exactly 100 columns in peloerge.dat, values or
// utilisations in their columns, checks without a result left blank, one line per run
// however often the picture is redrawn, and a summary file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/block/block_results_data.h"
#include "calc/facing/facing_design_data.h"
#include "calc/facing/facing_results_data.h"
#include "calc/slip/slip_results_data.h"
#include "core/program_state.h"
#include "graphics/graphics.h"
#include "pictures/pictures.h"
#include "report/capacity_results_data.h"
#include "support/graphics_fixture.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

// The summary is written to peloerge.dat in the working directory, so each test works in a fresh
// folder of its own and reads the file back from there.
class SafetySummary : public test_support::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    folder_ = test_support::fresh_folder("summary");
    // The working directory belongs to the whole process. It is kept here and restored in
    // TearDown, which also runs after a failed assertion, so that later tests find their relative
    // paths.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    frame_ = graphics_frame(400, 300);
    core::program_state.sketch_state.calculation_frame = frame_;
  }
  void TearDown() override { std::filesystem::current_path(previous_); }
  // Read in binary mode, so a carriage return would stay in the line and count as a column. A file
  // that does not exist gives no lines.
  std::vector<std::string> lines() const {
    std::ifstream in(folder_ / "peloerge.dat", std::ios::binary);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  // The text must not be longer than 100 characters; the unsigned difference would wrap round
  // otherwise.
  static std::string padded(const std::string& s) { return s + std::string(100 - s.size(), ' '); }
  std::filesystem::path folder_, previous_;
};

TEST_F(SafetySummary, LinesOfExactlyOneHundredColumns) {
  struct Case {
    const char* what;
    int32 standard;
    real one_body, two_bodies, circle, capacity;
    int32 circles_on, capacity_on;
    std::string line;
  };
  const std::string blank9(9, ' ');
  // Values are right-aligned in fields of 9 with a blank between them, so the slip-surface methods
  // start at columns 1, 11 and 21. The capacity starts at column 71, after 9 + 61 characters.
  // 1234567.50 needs 10 places and fills its field with asterisks. In the two switch columns 1 is
  // on and 2 is off.
  const Case cases[] = {
      {"one body, global", 1, 1.35f, 0, 0, 0, 2, 2, padded("     1.35")},
      {"one body, partial", 2, 1.25f, 0, 0, 0, 2, 2, padded("     0.80")},
      {"no result", 1, 9999.0f, 0, 0, 0, 2, 2, padded("")},
      {"no minimum found", 1, 1e11f, 0, 0, 0, 2, 2, padded("")},
      {"two bodies and a circle", 1, 1.5f, 1.4f, 1.3f, 0, 1, 2, padded("     1.50      1.40      1.30")},
      {"circle without result", 1, 1.5f, 0, 0, 0, 1, 2, padded("     1.50")},
      {"capacity", 2, 2.0f, 0, 0, 123.4f, 2, 1, padded("     0.50" + std::string(61, ' ') + "   123.40")},
      {"capacity too wide", 2, 2.0f, 0, 0, 1234567.5f, 2, 1, padded("     0.50" + std::string(61, ' ') + "*********")},
  };
  for (const Case& c : cases) {
    // The file is removed and the picture kind reset, so that each case counts as a new run and
    // leaves exactly one line.
    std::filesystem::remove(folder_ / "peloerge.dat");
    core::program_state.sketch_state.graphic_kind = 0;
    auto& o = task::slip_surface_options;
    o.safety_standard = c.standard;
    o.method_one_body = task::toggle_on;
    o.method_two_bodies = c.two_bodies > 0 ? task::toggle_on : task::toggle_off;
    o.capacity_check = c.capacity_on;
    task::option_switches[14] = c.circles_on;
    // Index 0 is the final state; the first index separates one body from two bodies.
    calc::polygonal_stage_results.values[1][0][calc::sq_safety] = c.one_body;
    calc::polygonal_stage_results.values[2][0][calc::sq_safety] = c.two_bodies;
    calc::circle_stage_results.stages[0].safety = c.circle;
    task::all_nail_rows.entry_count = 1;
    report::capacity_results.design_load[1] = c.capacity;
    pictures::draw_safety_summary();
    const auto written = lines();
    // Fatal, because the checks below read the first line.
    ASSERT_EQ(written.size(), 1u) << c.what;
    EXPECT_EQ(written[0].size(), 100u) << c.what;
    EXPECT_EQ(written[0], c.line) << c.what;
  }
}

// The bearing value is in columns 31 to 39 and the sliding value in columns 41 to 49. The bearing
// method decides how the value is formed, and a load case 6 standing alone gives none.
TEST_F(SafetySummary, BlockCheckColumnsByBearingMethod) {
  struct Case {
    const char* what;
    int32 method;
    int32 valid_1, valid_6;
    real factor, t, n, resistance, design_resistance, sliding;
    std::string line;
  };
  const std::string to30(30, ' ');
  // Method 4 gives sqrt(30² + 40²) / 100 = 0.50 and method 6 gives 40 / 50 = 0.80. A zero action
  // or a zero resistance leaves the field blank, so no 0.00 appears that would read as a check
  // well met.
  const Case cases[] = {
      {"method 2, load case 1", 2, 1, 0, 2.5f, 0, 0, 0, 0, 0, padded(to30 + "     2.50")},
      // The report says the check was not performed: blank, as for a check that is off.
      {"method 2, load case 6 only", 2, 0, 1, 2.5f, 0, 0, 0, 0, 0, padded("")},
      {"method 6, load case 6 only", 6, 0, 1, 0, 30, 40, 100, 50, 0, padded("")},
      {"method 2, no case", 2, 0, 0, 2.5f, 0, 0, 0, 0, 0, padded("")},
      {"method 1, factor above 1e6", 1, 1, 0, 1e11f, 0, 0, 0, 0, 0, padded("")},
      {"method 4, resultant over the first resistance", 4, 1, 0, 0, 30, 40, 100, 20, 0, padded(to30 + "     0.50")},
      {"method 6, normal over the second resistance", 6, 1, 0, 0, 30, 40, 100, 50, 0, padded(to30 + "     0.80")},
      {"method 6, no action", 6, 1, 0, 0, 0, 0, 100, 50, 0, padded("")},
      {"method 6, no resistance", 6, 1, 0, 0, 30, 40, 100, 0, 0, padded("")},
      {"sliding", 2, 1, 0, 2.5f, 12, 0, 0, 0, 1.75f, padded(to30 + "     2.50      1.75")},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(folder_ / "peloerge.dat");
    core::program_state.sketch_state.graphic_kind = 0;
    task::option_switches[task::switch_bearing_check] = task::toggle_on;
    task::option_switches[task::switch_sliding_check] = c.sliding > 0 ? task::toggle_on : task::toggle_off;
    task::option_switches[task::switch_bearing_method] = c.method;
    auto& records = calc::block_check_results.records;
    records[1] = {};
    records[6] = {};
    // The values go to record 1 if it is valid and to record 6 otherwise. With neither valid they
    // are still stored, which shows that the flag decides and not the number.
    calc::BlockCheckRecord& r = records[c.valid_1 == 1 ? 1 : 6];
    records[1].valid_flag = c.valid_1;
    records[6].valid_flag = c.valid_6;
    r.governing_ratio = c.factor;
    r.design_check_t = c.t;
    r.design_check_n = c.n;
    r.resistance = c.resistance;
    r.design_resistance = c.design_resistance;
    r.sliding_ratio = c.sliding;
    pictures::draw_safety_summary();
    const auto written = lines();
    ASSERT_EQ(written.size(), 1u) << c.what;
    EXPECT_EQ(written[0], c.line) << c.what;
  }
}

// The design value is in columns 51 to 59. It is the largest area over both results of the points:
// 4.5 and 2.0 in the first, 6.25 in the second.
TEST_F(SafetySummary, FacingDesignValueOverAllSections) {
  task::facing_design_input.design_code = task::code_ec2_a;
  task::wall_section_table.section_count = 2;
  calc::facing_force_results.facing_load_case_count[1] = 1;
  calc::facing_force_results.facing_load_case_count[2] = 1;
  // Section 1 has no design points; section 2 (place 3) has two.
  auto& table = calc::design_point_tables.tables[calc::family_ec2];
  table[1][3].in_use = 1;
  table[1][3].results[1] = 4.5f;
  table[1][3].results[2] = 2.0f;
  table[2][3].in_use = 1;
  table[2][3].results[2] = 6.25f;
  pictures::draw_safety_summary();
  auto written = lines();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0], padded(std::string(50, ' ') + "     6.25"));

  // Without design values the column stays blank.
  std::filesystem::remove(folder_ / "peloerge.dat");
  core::program_state.sketch_state.graphic_kind = 0;
  // Only the first point is cleared; the second is still in use with 6.25. The blank column
  // expected below therefore means that the points are read up to the first one not in use.
  table[1][3] = {};
  pictures::draw_safety_summary();
  written = lines();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0], padded(""));
}

// The first drawing leaves the picture kind at 11, and a call that finds this kind is a redraw and
// appends nothing. Any change to how the kind is set affects the number of lines in the file.
TEST_F(SafetySummary, ARunAndTwoRedrawsAppendOneLine) {
  task::slip_surface_options.method_one_body = task::toggle_on;
  calc::polygonal_stage_results.values[1][0][calc::sq_safety] = 1.35f;
  pictures::draw_safety_summary();
  pictures::draw_safety_summary();
  pictures::draw_safety_summary();
  EXPECT_EQ(lines().size(), 1u);
  EXPECT_EQ(core::program_state.sketch_state.graphic_kind, 11);
  // Another kind in between makes the next call count as a new run, which appends its line to the
  // existing file.
  core::program_state.sketch_state.graphic_kind = 8;  // the next run draws its pictures first
  pictures::draw_safety_summary();
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(SafetySummary, AnUnwritableSummaryFileIsReported) {
  // A directory of the same name keeps the file from being opened for writing, whatever rights the
  // user has.
  std::filesystem::create_directory(folder_ / "peloerge.dat");
  core::program_state.output_mode = 2;
  core::program_state.messages_enabled = 1;  // as in a calculation run
  pictures::draw_safety_summary();
  EXPECT_EQ(core::program_state.run_status, 1);
  bool listed = false;
  const auto& list = core::program_state.run_message_list;
  // Messages are numbered from 1 up to the count. The whole list is searched, so other messages
  // may stand before or after this one.
  for (int i = 1; i <= list.message_count; ++i) listed = listed || list.message_numbers[i] == 9943;
  EXPECT_TRUE(listed) << "message 9943 recorded";
}

}  // namespace
