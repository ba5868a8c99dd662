// The facing-design and punching sections: the DIN punching check not met with its
// markers and coloured note, the EC 2 overlap marker behind the areas, the design
// entries labelled by their row (the point of the largest moment as "min M"), a
// library error shown as its text without areas, the EC 2 area columns, and the
// short EC 2 table ending at a section without design points.
#include <gtest/gtest.h>

#include "calc/facing/facing_design_data.h"
#include "calc/facing/facing_results_data.h"
#include "report/report.h"
#include "report/results_report.h"
#include "result_section_support.h"
#include "task/task_data.h"

namespace {

class FacingDesignReportTest : public report_test::ResultSectionTest {
 protected:
  void SetUp() override {
    ResultSectionTest::SetUp();
    task::WallSectionTable& t = task::wall_section_table;
    t.section_count = 1;
    t.section_names[1] = "Nord";
    t.nail_row_count[1] = 2;
    t.section_values[1][task::sv_horizontal_spacing] = 1.5f;
    task::all_nail_rows.entry_count = 2;
    for (int r = 1; r <= 2; ++r) {
      task::all_nail_rows.position[1][r] = r;
      task::all_nail_rows.entry_section[r] = 1;
      task::all_nail_rows.entry_row[r] = r;
    }
    task::FacingDesignInput& fd = task::facing_design_input;
    fd.facing_design_on = task::toggle_on;
    fd.punching_check = task::toggle_on;
    task::report_section_flags[report::flag_facing_design] = task::toggle_on;
    task::slip_surface_options.safety_standard = task::standard_ec7_2014;
  }
  static calc::PunchingResults::Slots& slots(int r) { return calc::punching_results.values[1][r]; }
  static void punching(int r, float f, float v_ed, float v_rd_max, float v_ed_red, float v_rd, float area, float rho,
                       int status) {
    calc::PunchingResults::Slots& v = slots(r);
    v[1] = f;
    v[3] = rho;
    v[4] = v_ed;
    v[5] = v_rd_max;
    v[6] = v_ed_red;
    v[7] = v_rd;
    v[8] = area;
    v[9] = static_cast<float>(status);
  }
  std::string punching_rtf() {
    open_both();
    report::write_report_punching(1);
    report::close_document_files();
    return report_test::read_bytes(document());
  }
  // Entry i of section 1, case 1.
  static calc::DesignPointRecord& entry(int family, int i) { return calc::design_point_tables.tables[family][i][1]; }
};

TEST_F(FacingDesignReportTest, DinPunchingNotMetMarksTheRowAndColoursTheNote) {
  task::facing_design_input.design_code = task::code_din_1045_1;
  // Row 1: V_Ed 120 > V_Rd,ct 100 with error 1 (status 100); row 2 met.
  punching(1, 80.0f, 120.0f, 0.0f, 0.0f, 100.0f, 4.52f, 0.0035f, 100);
  punching(2, 50.0f, 60.0f, 0.0f, 0.0f, 100.0f, 3.0f, 0.002f, 0);
  const std::string rtf = punching_rtf();
  //                    2-3 row, 4 letter, 7-13 F, 16-22 V_Ed, 23 ">", 24-30 V_Rd,ct, 31 "*", 33-39 As, 41-47 rho %
  EXPECT_NE(rtf.find("  1N     80,0    120,0>  100,0*    4,52    0,35"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("  2N     50,0     60,0   100,0     3,00    0,20"), std::string::npos);
  EXPECT_NE(rtf.find("{\\cf6 * Durchstanznachweis nicht erf"), std::string::npos);
  EXPECT_EQ(report_test::run_message_count(21), 1);
}

TEST_F(FacingDesignReportTest, Ec2OverlapMarkerStandsBehindTheAreas) {
  task::facing_design_input.design_code = task::code_ec2_d;
  // Overlap code 2 (status 20000): "#" in column 66, note 3719 coloured; the 1,4 V_Rd,c field keeps its digits.
  punching(1, 80.0f, 90.0f, 300.0f, 70.0f, 100.0f, 140.0f, 0.0f, 20000);
  punching(2, 50.0f, -5.0f, 300.0f, -6.0f, 100.0f, 140.0f, 0.0f, 0);
  const auto lines = written_by([] { report::write_report_punching(1); });
  EXPECT_TRUE(has(lines, "  1N     80,0     90,0   300,0     70,0   100,0   140,00         #")) << testing::PrintToString(lines);
  // Negative shear forces are shown as 0,01.
  EXPECT_TRUE(has(lines, "  2N     50,0      0,0   300,0      0,0   100,0   140,00")) << testing::PrintToString(lines);
  const std::string rtf = report_test::read_bytes(document());
  EXPECT_NE(rtf.find("{\\cf6 # Kritische Rundschnitte"), std::string::npos);
}

TEST_F(FacingDesignReportTest, DinEntriesAreLabelledByTheirRowAndALibraryErrorShowsItsText) {
  task::facing_design_input.design_code = task::code_din_1045_1;
  // Entries as the design driver keeps them: row 2 before row 1 is possible; then the largest moment.
  calc::DesignPointRecord& a = entry(calc::family_din, 1);
  a.in_use = 1;
  a.nail_row = 2;
  a.moment = 12.5f;
  a.results = {};
  a.results[1] = 0.0f;   // As1
  a.results[2] = 3.35f;  // As2
  a.results[3] = 0.05f;  // x
  a.results[4] = 0.12f;  // z
  a.results[5] = 0.02f;  // depth of the resultant
  a.results[6] = 104.0f;
  calc::DesignPointRecord& b = entry(calc::family_din, 2);
  b = a;
  b.nail_row = 1;
  b.design_status = 10000 + 100 * 13;  // bending error 13
  calc::DesignPointRecord& c = entry(calc::family_din, 3);
  c = a;
  c.nail_row = 0;
  c.moment = -20.0f;
  const auto lines = written_by([] { report::write_report_facing_design(1, task::toggle_on, 0.0f, 0.0f); });
  EXPECT_TRUE(has(lines, "   2N        12,50   0,120  0,050  0,020      104,00          3,35")) << testing::PrintToString(lines);
  // A design that failed: the text from column 20, no areas.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("   1N        12,50 ", 0) == 0 && l.find("3,35") == std::string::npos && l.size() > 25;
  }));
  EXPECT_TRUE(has(lines, "min M       -20,00   0,120  0,050  0,020      104,00   0,00   3,35")) << testing::PrintToString(lines);
}

TEST_F(FacingDesignReportTest, Ec2AreasAndTheShortTableEndingAtASectionWithoutPoints) {
  task::facing_design_input.design_code = task::code_ec2_d;
  calc::DesignPointRecord& a = entry(calc::family_ec2, 1);
  a.in_use = 1;
  a.nail_row = 1;
  a.moment = 8.0f;
  a.results[1] = 1.1f;  // As1
  a.results[2] = 2.2f;  // As2
  a.results[3] = 3.3f;  // As,min
  a.results[5] = 5.5f;  // As,max
  auto lines = written_by([] { report::write_report_facing_design(1, task::toggle_on, 0.0f, 0.0f); });
  // As,min 24-30, As,max 32-38, As1 40-46, As2 48-54.
  EXPECT_TRUE(has(lines, "   1N         8,00        3,30    5,50    1,10    2,20")) << testing::PrintToString(lines);

  task::wall_section_table.section_count = 2;
  task::wall_section_table.section_names[2] = "Süd";
  lines = written_by([] { report::write_short_facing_design(0, task::toggle_on); });
  EXPECT_TRUE(has(lines, "Nord      1N     1,50        8,00     3,30    5,50    1,10    2,20")) << testing::PrintToString(lines);
  EXPECT_TRUE(has(lines, "Für diesen Wandabschnitt liegen keine Bemessungspunkte vor.")) << testing::PrintToString(lines);
}

TEST_F(FacingDesignReportTest, NothingWithoutTheDesignOrItsSwitch) {
  task::facing_design_input.design_code = task::code_din_1045_1;
  punching(1, 80.0f, 120.0f, 0.0f, 0.0f, 100.0f, 4.52f, 0.0035f, 100);
  task::report_section_flags[report::flag_facing_design] = task::toggle_off;
  EXPECT_TRUE(written_by([] { report::write_report_punching(1); }).empty());
  EXPECT_TRUE(written_by([] { report::write_report_facing_design(1, task::toggle_off, 0.0f, 0.0f); }).empty());
  task::report_section_flags[report::flag_facing_design] = task::toggle_on;
  task::facing_design_input.punching_check = task::toggle_off;
  EXPECT_TRUE(written_by([] { report::write_report_punching(1); }).empty());
}

}  // namespace
