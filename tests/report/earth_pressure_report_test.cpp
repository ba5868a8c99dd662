// The earth-pressure and facing-force sections: the pressure lines with and
// without a thrust line, the core class, points without pressure, the summary
// lines, the moment curve shown, the section heading before the pictures and
// the short table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/earth/earth_pressure_data.h"
#include "calc/facing/facing_results_data.h"
#include "report/report.h"
#include "report/results_report.h"
#include "result_section_support.h"
#include "task/task_data.h"

namespace {

class EarthPressureReportTest : public report_test::ResultSectionTest {
 protected:
  void SetUp() override {
    ResultSectionTest::SetUp();
    task::wall_section_table.section_count = 1;
    task::wall_section_table.section_names[1] = "Nord";
    calc::FacingPressureResults& r = calc::facing_pressure_results;
    r.point_count[1] = 2;
    // P1..P12 of a point: x, y, -, P4, P5, angle, P7, P8, P9, P10, P11, width.
    r.values[1][1] = point({1.0f, 30.0f, 0.0f, -2.0f, 10.0f, 0.5f, 3.25f, 4.5f, 7.0f, 0.5f, 0.25f, 1.5f});
    r.values[1][2] = point({1.0f, 29.0f, 0.0f, 0.0f, 10.0f, 0.5f, 3.25f, 4.5f, 7.0f, 0.5f, 0.25f, 1.5f});
    for (int i = 1; i <= 4; ++i) r.summary[1][i] = 10.0f * static_cast<float>(i);
    r.thrust_line_flag[1] = 1;
  }
  static calc::FacingPressureResults::Point point(std::initializer_list<float> v) {
    calc::FacingPressureResults::Point p{};
    int i = 1;
    for (float x : v) p[i++] = x;
    return p;
  }
};

TEST_F(EarthPressureReportTest, PressureLinesWithAndWithoutTheThrustLine) {
  task::report_section_flags[report::flag_earth_pressure] = task::toggle_on;
  auto lines = written_by(report::write_report_earth_pressure);
  // a = |0.5 - 0.25| = 0.25 = b/6: class 6; the point with P4 = 0 gives no line.
  const std::string with = "   1,00   30,00    5,00  28,65    3,25     4,50    0,50     7,00 6";
  EXPECT_TRUE(has(lines, with)) << lines.size();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("   1,00", 0) == 0; }),
            1);
  // S1, S2 the point of the resultant, S3, S4 its components, in columns 40-47 and 50-57.
  EXPECT_TRUE(has(lines, "Angriffspunkt an der Wand x, y (m)        10,00     20,00"));
  EXPECT_TRUE(has(lines, "Resultierende Rh, Rv (kN/m)               30,00     40,00"));
  calc::facing_pressure_results.thrust_line_flag[1] = 2;
  lines = written_by(report::write_report_earth_pressure);
  EXPECT_TRUE(has(lines, with.substr(0, 47)));
}

// A section force H of -100 kN/m or less, as below a strong nail row, stays apart from the angle
// before it; a large V keeps its blank too.
TEST_F(EarthPressureReportTest, LargeSectionForcesStayApartFromTheirNeighbours) {
  task::report_section_flags[report::flag_earth_pressure] = task::toggle_on;
  auto& p = calc::facing_pressure_results.values[1][1];
  p[6] = -0.7f;  // -40,11 degrees
  p[7] = -213.25f;
  p[8] = -1213.5f;
  const auto lines = written_by(report::write_report_earth_pressure);
  EXPECT_TRUE(starts(lines, "   1,00   30,00    5,00 -40,11 -213,25 -1213,50    0,50"));
}

TEST_F(EarthPressureReportTest, FacingForcesShowTheFirstCombinationReversedWithoutVariableLoads) {
  task::report_section_flags[report::flag_facing_forces] = task::toggle_on;
  auto& v = task::wall_section_table.section_values[1];
  v[task::sv_head_y] = 10.0f;
  v[task::sv_foot_y] = 7.0f;
  calc::FacingForceResults& f = calc::facing_force_results;
  f.facing_node_count[1] = 3;
  for (int k = 1; k <= 3; ++k) {
    f.facing_node_level[1][k] = 11.0f - 1.0f * k;
    f.facing_moment[1][1][k] = 2.5f * k;
    f.facing_shear[1][1][k] = 1.0f;
    f.facing_shear[2][1][k] = -1.0f;
  }
  task::wall_section_table.nail_row_count[1] = 0;
  const auto lines = written_by(report::write_report_facing_forces);
  EXPECT_TRUE(has(lines, "   0,00       -2,50         1,00    -1,00"));
  EXPECT_TRUE(has(lines, "   2,00       -7,50         1,00    -1,00"));
  EXPECT_FALSE(starts(lines, "   1,00")) << "a point away from the rows is passed over";
}

// The lines stand at the head, at each nail row and at the foot, the depth measured along the
// facing from its top node: a facing leaning 3 in 4 stretches each metre of level to 1,25 m.
TEST_F(EarthPressureReportTest, FacingForcesHaveALineAtEachNailRowByDepthAlongTheFacing) {
  task::report_section_flags[report::flag_facing_forces] = task::toggle_on;
  struct Case {
    const char* what;
    real head_x;
    std::vector<real> row_levels;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"vertical, two rows",
       0.0f,
       {9.2f, 7.6f},
       {"   0,00       -1,00", "   0,80       -3,00", "   2,40       -7,00", "   4,00      -11,00"}},
      {"leaning 3 in 4, two rows",
       3.0f,
       {9.2f, 7.6f},
       {"   0,00       -1,00", "   1,00       -3,00", "   3,00       -7,00", "   5,00      -11,00"}},
      {"a row between two nodes is no line", 0.0f, {9.3f}, {"   0,00       -1,00", "   4,00      -11,00"}},
  };
  for (const Case& c : cases) {
    auto& v = task::wall_section_table.section_values[1];
    v[task::sv_head_x] = c.head_x;
    v[task::sv_head_y] = 10.0f;
    v[task::sv_foot_x] = 0.0f;
    v[task::sv_foot_y] = 6.0f;
    calc::FacingForceResults& f = calc::facing_force_results;
    f = {};
    f.facing_node_count[1] = 11;
    for (int k = 1; k <= 11; ++k) {
      f.facing_node_level[1][k] = 10.0f - 0.4f * static_cast<real>(k - 1);
      f.facing_moment[1][1][k] = static_cast<real>(k);
    }
    task::wall_section_table.nail_row_count[1] = static_cast<int32>(c.row_levels.size());
    for (std::size_t r = 0; r < c.row_levels.size(); ++r)
      task::wall_section_table.nail_tables[1][static_cast<int32>(r) + 1][task::col_head_y] = c.row_levels[r];
    const auto lines = written_by(report::write_report_facing_forces);
    std::vector<std::string> values;
    for (const std::string& l : lines)
      if (l.size() >= 19 && l[4] == ',') values.push_back(l.substr(0, 19));
    EXPECT_EQ(values, c.lines) << c.what;
  }
}

TEST_F(EarthPressureReportTest, PicturesAloneStillGetTheSectionHeading) {
  task::report_section_flags[report::flag_forces_picture] = task::toggle_on;
  open_both();
  report::write_report_facing_forces();
  report::close_document_files();
  EXPECT_NE(report_test::read_bytes(document()).find("Schnittkr"), std::string::npos);
}

TEST_F(EarthPressureReportTest, ShortTableOfTheSections) {
  const auto lines = written_by(report::write_short_earth_pressure);
  EXPECT_TRUE(has(lines, " Nord          10,00     20,00       30,00     40,00")) << lines.size();
  EXPECT_TRUE(has(lines, "Abschnitt        Angriffspunkt         Resultierende"));
}

}  // namespace
