// The polygonal slip-surface section: the exact stage and final-state rows,
// the limits of the check, the texts of the special values, the result record
// left as it was, the nail-length table and the messages of marked rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calc/block/block_results_data.h"
#include "calc/slip/slip_results_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "report/polygonal_slip_report.h"
#include "report/report.h"
#include "report/results_report.h"
#include "result_section_support.h"
#include "task/task_data.h"

namespace {

using report_test::paragraphs;

class PolygonalReportTest : public report_test::ResultSectionTest {
 protected:
  void SetUp() override {
    ResultSectionTest::SetUp();
    task::report_section_flags[report::flag_polygonal_table] = task::toggle_on;
    task::slip_surface_options.method_one_body = task::toggle_on;
    task::slip_surface_options.method_two_bodies = task::toggle_off;
    task::slip_surface_options.safety_standard = task::standard_global;
    task::slip_surface_options.optimise_lengths = task::toggle_off;
    task::construction_stage_table.stage_count = 1;
    task::construction_stage_table.stage_level[1] = 32.0f;
    task::construction_stage_table.stage_nail_rows[1] = 3;
    task::current_wall_section.foot_y = 30.0f;
    stage(1, 1, 1.35f, 120.5f, 88.25f, 40.0f);
    stage(1, 0, 1.42f, 130.0f, 90.0f, 45.0f);
  }
  // Fills four quantities of one result record in place; the record's other quantities keep their
  // values. The first index is the number of sliding bodies, 1 or 2, and the second the
  // construction stage, where 0 stands for the final state.
  static void stage(int m, int s, float eta, float v0, float v2, float v5) {
    calc::StageRecord& r = calc::polygonal_stage_results.values[m][s];
    r[calc::sq_safety] = eta;
    r[calc::sq_design_resistance] = v0;
    r[calc::sq_required_force] = v2;
    r[calc::sq_total_force] = v5;
  }
  // Writes the section anew on each call and returns its paragraphs. The document file can still
  // be read afterwards, which the tests use to look at the raw RTF.
  std::vector<std::string> written() { return written_by(report::write_report_polygonal_slip_surfaces); }
};

TEST_F(PolygonalReportTest, StageAndFinalRowsInTheirColumns) {
  const auto lines = written();
  // The level, the three nail rows, the safety and two of the forces come straight from set-up.
  // The final-state row shows the wall foot, 30.00, as its level and "alle" in place of a nail
  // count.
  EXPECT_TRUE(has(lines, "  1    32,00  3N       1,35      120,50      88,25")) << lines.size();
  EXPECT_TRUE(starts(lines, "  E    30,00   alle    1,42"));
  EXPECT_EQ(report_test::run_message_count(21), 0);
  EXPECT_EQ(task::recalculation_input.sliding_bodies, 1);
}

TEST_F(PolygonalReportTest, LimitsOfTheCheck) {
  struct Case {
    int32 standard;
    float eta;
    bool highlighted;
  };
  // The required safety of 1.5 set below does not act as the limit: 1.20 passes under standard 1.
  // Under standard 2 the limit lies between 0.99 and 0.996, so a value just short of 1 still
  // passes.
  const Case cases[] = {{1, 1.20f, false}, {1, 0.99f, true}, {2, 0.996f, false}, {2, 0.99f, true}};
  for (const Case& c : cases) {
    // Both counts return to zero for each case; otherwise the message of an earlier case would be
    // counted in a later one.
    core::program_state.reported_messages.reported_count = 0;
    core::program_state.run_message_list.message_count = 0;
    task::slip_surface_options.safety_standard = c.standard;
    task::slip_surface_options.required_safety = 1.5f;
    // Only the final state varies. The stage row keeps its 1.35 from set-up, so a message or a
    // highlighted group comes from the value under test.
    stage(1, 0, c.eta, 130.0f, 90.0f, 45.0f);
    written();
    const std::string rtf = report_test::read_bytes(document());
    EXPECT_EQ(report_test::run_message_count(21), c.highlighted ? 1 : 0) << c.standard << " " << c.eta;
    EXPECT_EQ(rtf.find("{\\cf6 ") != std::string::npos, c.highlighted) << c.standard << " " << c.eta;
  }
}

TEST_F(PolygonalReportTest, TextsOfTheSpecialValues) {
  task::construction_stage_table.stage_count = 2;
  task::construction_stage_table.stage_level[2] = 28.0f;
  // Certain safeties are codes rather than results: in the full form -100 and 0 each replace a
  // stage row by a sentence, and a final value near 20000 does the same for the final state.
  stage(1, 1, -100.0f, 0.0f, 0.0f, 0.0f);
  stage(1, 2, 0.0f, 0.0f, 0.0f, 0.0f);
  stage(1, 0, 19950.0f, 0.0f, 0.0f, 0.0f);
  auto lines = written();
  EXPECT_TRUE(has(lines, "  1    32,00      keine Nägel im Bauzustand"));
  EXPECT_TRUE(has(lines, "  2    28,00      keine Ausbildung von Gleitflächen"));
  EXPECT_TRUE(has(lines, "Es tritt keine Beanspruchung der Nägel durch die Gleitkörper auf."));

  // The short form prints a stage eta 0 and the final eta close to 20000 as rows.
  open_both();
  // One marks object goes through both row calls, and the files must be open before them because
  // these functions write rows only, outside the section writer.
  report::PolygonalMarks marks;
  report::write_polygonal_stage_row(1, 2, report::PolygonalForm::short_form, marks);
  report::write_polygonal_final_state(1, report::PolygonalForm::short_form, marks);
  report::close_document_files();
  lines = paragraphs(document());
  // Highlighted: eta 0 is below the limit.
  EXPECT_TRUE(has(lines, "{\\cf6   2    28,00           0,00(2      0,00       0,00}"));
  EXPECT_TRUE(starts(lines, "  E    30,00")) << lines.size();

  // The nail-length table is switched on here, so its absence below follows from the final state
  // having no usable safety and not from the option.
  task::slip_surface_options.optimise_lengths = task::toggle_on;
  stage(1, 0, 1e11f, 0.0f, 0.0f, 0.0f);
  lines = written();
  EXPECT_TRUE(has(lines, "Es konnten keine Sicherheiten für Gleitflächen berechnet werden."));
  EXPECT_FALSE(starts(lines, "  Reihe")) << "no nail-length table without a safety";
}

TEST_F(PolygonalReportTest, NegativeForcesShownAsZeroAndTheRecordKept) {
  task::slip_surface_options.safety_standard = 2;
  // Under this standard the row shows the reciprocal of the safety: 1 / 1.25 = 0.80. The negative
  // resistance and required force both appear as 0.00 inside a colour group.
  stage(1, 1, 1.25f, -5.0f, -2.0f, -1.0f);
  // A full copy by value taken before writing, so that replacing negatives by zero in the record
  // itself, and not just in the printout, would show up.
  const calc::PolygonalStageResults before = calc::polygonal_stage_results;
  const auto lines = written();
  EXPECT_TRUE(has(lines, "  1    32,00  3N       0,80   {\\cf2      0,00       0,00 }     <0 (1")) << lines.size();
  EXPECT_TRUE(calc::polygonal_stage_results.values[1][1] == before.values[1][1]);
  EXPECT_EQ(calc::polygonal_stage_results.values[1][1][calc::sq_design_resistance], -5.0f);
}

TEST_F(PolygonalReportTest, NailLengthTablePassesOverStagesWithoutDivisor) {
  task::slip_surface_options.optimise_lengths = task::toggle_on;
  task::all_nail_rows.entry_count = 1;
  task::construction_stage_table.stage_count = 2;
  stage(1, 2, 0.0f, 0.0f, 0.0f, 0.0f);  // no divisor: passed over
  // The indices are bodies, stage and nail row. Each force is divided by the safety of its own
  // stage before it is printed or compared.
  calc::PolygonalRowResults& rows = calc::polygonal_row_results;
  rows.row_force[1][0][1] = 71.0f;  // divided by 1.42: 50.00
  rows.row_force[1][1][1] = 81.0f;  // divided by 1.35: 60.00
  // By far the largest force, but its stage has safety 0 and cannot be divided; stage 1 with 60.00
  // must therefore remain the governing one.
  rows.row_force[1][2][1] = 500.0f;
  rows.row_length[1][0][1] = 8.0f;
  rows.row_length[1][1][1] = 7.5f;
  const auto lines = written();
  EXPECT_TRUE(has(lines, "    1N            8,00       50,00       1       60,00       7,50")) << lines.size();
}

TEST_F(PolygonalReportTest, MarkedRowsOfEverySectionRaiseTheirMessage) {
  task::slip_surface_options.method_two_bodies = task::toggle_on;
  // Set-up fills the one-body results only, so the second method needs a final state of its own.
  stage(2, 0, 1.42f, 130.0f, 90.0f, 45.0f);
  task::all_nail_rows.entry_count = 12;
  task::current_wall_section.current_row_count = 4;
  // Row 11 lies beyond the 4 rows of the current section but within the 12 of all sections, so a
  // loop bounded by the current section would miss it.
  calc::polygonal_row_results.row_mark[1][11] = 1.0f;
  calc::polygonal_row_results.row_mark[2][3] = 1.0f;
  written();
  const core::RunMessageList& list = core::program_state.run_message_list;
  bool first = false, second = false;
  // The message list counts from 1. Numbers may be stored with a minus sign, hence the absolute
  // value; the integer stored beside each number is the marked row.
  for (int i = 1; i <= list.message_count; ++i) {
    if (std::abs(list.message_numbers[i]) == 7132 && list.message_int_values[i] == 11) first = true;
    if (std::abs(list.message_numbers[i]) == 7133 && list.message_int_values[i] == 3) second = true;
  }
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
}

TEST_F(PolygonalReportTest, ShortPrintoutCountsTheRowsAndPrintsTheNearlyUnloadedFinalState) {
  stage(1, 0, 19950.0f, 0.0f, 0.0f, 0.0f);
  task::current_wall_section.current_row_count = 3;
  // A body length above zero makes row 3 count as an anchor, which leaves 5 - 1 = 4 nails: "4N
  // 1A".
  task::current_wall_section.nail_row_table[3][task::col_body_length] = 4.0f;
  task::all_nail_rows.entry_count = 5;  // two sections: 4 nails of all rows, 1 anchor here
  open_both();
  report::write_short_results(0);
  report::close_document_files();
  const auto lines = paragraphs(document());
  EXPECT_TRUE(has(lines, "  1    32,00  3N       1,35      120,50      88,25"));
  // The safety fills its whole field, so no blank separates it from the anchor count.
  EXPECT_TRUE(has(lines, "  E    30,00  4N 1A19950,00        0,00       0,00")) << lines.size();
  EXPECT_FALSE(has(lines, "Es tritt keine Beanspruchung der Nägel durch die Gleitkörper auf."));
}

// The force polygon as a list: characteristic values plain, design values with the set's
// final-state factors grouped in braces that close on the line.
TEST_F(PolygonalReportTest, NumericalForcePolygonInCharacteristicAndDesignValues) {
  task::report_section_flags[report::flag_polygonal_table] = task::toggle_off;
  task::report_section_flags[report::flag_force_polygon] = task::toggle_on;
  calc::StageRecord& r = calc::polygonal_stage_results.values[1][0];
  r[calc::sq_body_weight] = 100.0f;
  r[calc::sq_earth_h_permanent] = 10.0f;
  r[calc::sq_earth_v_permanent] = 5.0f;
  r[calc::sq_unit_value] = 1.0f;
  task::current_wall_section.horizontal_spacing = 1.5f;
  // Returns the first line that begins with the label, or an empty string, so a missing line can
  // be told apart from one with a wrong value.
  auto line_with = [](const std::vector<std::string>& lines, const std::string& label) {
    for (const std::string& l : lines)
      if (l.rfind(label, 0) == 0) return l;
    return std::string();
  };
  // Global safety: the weight in columns 46-53; T_k 45 / 1.5 / 1 = 30.
  auto lines = written();
  std::string g1 = line_with(lines, "Gewicht Gleitkörper 1");
  ASSERT_FALSE(g1.empty());
  EXPECT_NE(g1.find("  100,00"), std::string::npos) << g1;
  EXPECT_EQ(g1.find('{'), std::string::npos);
  EXPECT_NE(line_with(lines, "Nagelkraft je m Wand").find("   30,00"), std::string::npos);
  EXPECT_NE(line_with(lines, "Erddruck ständig").find("   10,00     5,00"), std::string::npos);

  // DIN 1054: design values with the factor on permanent actions, 100 x 1.35 = 135, grouped.
  task::slip_surface_options.safety_standard = task::standard_din_1054;
  task::partial_factor_sets.polygon2_factor_set[task::final_state].polygon2_gamma_g = 1.35f;
  lines = written();
  g1 = line_with(lines, "Gewicht Gleitkörper 1");
  ASSERT_FALSE(g1.empty());
  const std::size_t open = g1.find('{'), value = g1.find("135,00"), close = g1.find('}');
  EXPECT_NE(value, std::string::npos) << g1;
  // A search that finds nothing gives the largest possible position. The order test thus fails for
  // a missing opening brace, but a missing closing brace needs its own condition.
  EXPECT_TRUE(open < value && value < close && close != std::string::npos) << g1;
  // The section alone has no enclosing document group, so a pair of braces is put round it for the
  // check.
  EXPECT_TRUE(report_test::braces_balance("{" + report_test::read_bytes(document()) + "}"));
}

// Each label of the force polygon list ends before its value, units included: column 44 stays
// blank, column 45 holds at most the brace of design values, for one and for two bodies.
TEST_F(PolygonalReportTest, ForcePolygonLabelsEndBeforeTheirValues) {
  task::report_section_flags[report::flag_polygonal_table] = task::toggle_off;
  task::report_section_flags[report::flag_force_polygon] = task::toggle_on;
  task::slip_surface_options.method_two_bodies = task::toggle_on;
  task::current_wall_section.horizontal_spacing = 1.5f;
  for (int m = 1; m <= 2; ++m) {
    calc::StageRecord& r = calc::polygonal_stage_results.values[m][0];
    r[calc::sq_unit_value] = 1.0f;
    // Cohesion above its mobilised share: the lines of the mobilised cohesion are written too.
    for (int q : {calc::sq_cohesion_ab, calc::sq_cohesion_bf, calc::sq_cohesion_be}) r[q] = 20.0f;
    for (int q : {calc::sq_mobilised_ab, calc::sq_mobilised_bf, calc::sq_mobilised_be}) r[q] = 10.0f;
  }
  for (int32 standard : {task::standard_global, task::standard_din_1054}) {
    task::slip_surface_options.safety_standard = standard;
    int values = 0;
    for (const std::string& l : written()) {
      std::u32string chars;
      // Columns are counted in code points, since an umlaut takes two bytes in UTF-8 but one
      // column. The call itself moves the position on, so the loop has no step of its own.
      for (std::size_t pos = 0; pos < l.size();) chars.push_back(core::next_code_point(l, pos));
      // A value line: the value's comma in column 51, or the colour group of design values.
      if (chars.size() < 53 || (chars[50] != U',' && l.find("{\\cf2") == std::string::npos)) continue;
      // Indices count from 0 and columns from 1: index 43 is column 44, index 44 is column 45 and
      // index 50 is column 51.
      ++values;
      EXPECT_EQ(chars[43], U' ') << l;
      EXPECT_TRUE(chars[44] == U' ' || chars[44] == U'{') << l;
    }
    // Guards the loop against passing without having checked anything, for instance if the value
    // column moved and the filter above skipped the lines.
    EXPECT_GE(values, 40) << standard;
  }
}

}  // namespace
