// The circular slip-surface section: the circle rows in their columns, the
// limits of eta and of the utilisation, "------" for a large eta, a text for a
// state without a circle, the minimum marker and the row forces.
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/slip/slip_results_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "report/report.h"
#include "report/results_report.h"
#include "result_section_support.h"
#include "task/task_data.h"

namespace {

using report_test::paragraphs;

// Runs the circle writers on hand-filled result records instead of an analysis, so each expected
// line follows from the numbers set here. SetUp gives a valid task with one construction stage and
// the final state; a test then overwrites only the stage records, slices or options it is about.
class CircleReportTest : public report_test::ResultSectionTest {
 protected:
  void SetUp() override {
    ResultSectionTest::SetUp();
    task::report_section_flags[report::flag_circle_table] = task::toggle_on;
    task::slip_surface_options.method_circles = task::toggle_on;
    task::slip_surface_options.safety_standard = task::standard_global;
    task::slip_surface_options.safety_definition = 1;
    task::construction_stage_table.stage_count = 1;
    // Index 0 holds the final state, printed as "E", and index 1 the first construction stage.
    // With 1.3 against 1.5 the final state is the minimum; a test that needs it elsewhere must
    // change these values.
    circle(1, 1.5f);
    circle(0, 1.3f);
  }
  static void circle(int s, float eta) {
    calc::CircleStageRecord& c = calc::circle_stage_results.stages[s];
    c.centre_x = 2.5f;
    c.centre_y = 40.0f;
    c.radius = 12.0f;
    c.safety = eta;
    c.driving_moment = 123.4f;
    // A negative resisting moment is expected in the table as 0,0000E+00, not with its sign.
    c.resisting_moment = -5.0f;
    // This pair of wedge states is what the rows show as "P-" behind eta.
    c.passive_wedge_state = 2;
    c.active_wedge_state = 1;
  }
  std::vector<std::string> written() { return written_by(report::write_report_circular_slip_surfaces); }
};

TEST_F(CircleReportTest, RowsInTheirColumnsWithTheMinimumMarker) {
  const auto lines = written();
  EXPECT_TRUE(has(lines, "       1    2,50   40,00 0,1234E+03 0,0000E+00   12,00   1,50 P-")) << lines.size();
  EXPECT_TRUE(has(lines, "MinEta E    2,50   40,00 0,1234E+03 0,0000E+00   12,00   1,30 P-"));
}

TEST_F(CircleReportTest, LimitsLargeEtaAndStatesWithoutACircle) {
  struct Case {
    int32 definition;
    float eta;
    bool highlighted;
    const char* shown;
  };
  // The limit is tested on the unrounded value: 0.999 prints as 1,00 and is still reported, while
  // exactly 1.0 is not. Definition 2 prints the reciprocal, so 0.99 appears as 1 / 0.99 = 1,01. A
  // circle with eta 150 exists, but its value gives way to dashes.
  const Case cases[] = {{1, 1.0f, false, "1,00"},
                        {1, 0.999f, true, "1,00"},
                        {2, 1.0f, false, "1,00"},
                        {2, 0.99f, true, "1,01"},
                        {1, 150.0f, false, "------"}};
  for (const Case& c : cases) {
    // Both counters go back to zero for each case, so that message 21 from an earlier case neither
    // adds to the count nor hides a new one.
    core::program_state.reported_messages.reported_count = 0;
    core::program_state.run_message_list.message_count = 0;
    task::slip_surface_options.safety_definition = c.definition;
    circle(0, c.eta);
    const auto lines = written();
    EXPECT_EQ(report_test::run_message_count(21), c.highlighted ? 1 : 0) << c.definition << " " << c.eta;
    const std::string rtf = report_test::read_bytes(document());
    // Eta fills six characters behind the radius: "1,00" needs two more blanks in front, "------"
    // fills the field by itself.
    EXPECT_NE(rtf.find(std::string("12,00 ") + (std::string(c.shown).size() < 6 ? "  " : "") + c.shown),
              std::string::npos)
        << c.definition << " " << c.eta;
  }
  // Both values stand for a state without a circle, unlike the 150 above: the row carries a text
  // and no dashed eta.
  for (float none : {1e11f, 9999.0f}) {
    circle(0, none);
    const auto lines = written();
    EXPECT_TRUE(has(lines, "       E kein Gleitkreis ermittelt")) << none;
    EXPECT_EQ(report_test::read_bytes(document()).find("------ "), std::string::npos) << none;
  }
}

TEST_F(CircleReportTest, RowForcesOfTheFinalStateAndTheLargestStage) {
  task::all_nail_rows.entry_count = 2;
  // The body length turns row 2 into an anchor, "2A"; row 1 is given none and prints as a nail,
  // "1N".
  task::all_nail_rows.rows[2][task::col_body_length] = 3.0f;
  calc::circle_row_results.characteristic_force[0][1] = 45.5f;
  calc::circle_row_results.second_value[0][1] = 0.75f;
  // Stage 1 exceeds the final state, 50.25 against 45.5, so row 1 also names that stage with its
  // force and second value.
  calc::circle_row_results.characteristic_force[1][1] = 50.25f;
  calc::circle_row_results.second_value[1][1] = 0.8f;
  const auto lines = written();
  EXPECT_TRUE(has(lines, "   1N         45,50    0,75         1      50,25    0,80")) << lines.size();
  EXPECT_TRUE(has(lines, "   2A          0,00    0,00"));
}

TEST_F(CircleReportTest, SliceValuesOfTheChosenCircles) {
  task::construction_stage_table.stage_count = 2;
  circle(2, 1.1f);  // the smallest eta lies in stage 2
  // Both slots get the same slice, so counting the identical printed rows gives the number of
  // circles written.
  for (int slot = 1; slot <= 2; ++slot) {
    calc::StoredCircleSlices& c = calc::critical_circle_slices.slots[slot];
    c.slice_count = 1;
    c.centre_x = 2.5f;
    c.centre_y = 40.0f;
    c.radius = 12.25f;
    c.weight[1] = 123.4f;
    c.load[1] = 0.0f;
    c.water_force[1] = -1.5f;
    // Stored in radians and printed in degrees: 0.5 * 180 / pi = 28,65.
    c.base_angle[1] = 0.5f;
    c.centre_x_of_slice[1] = 3.0f;
    c.base_level[1] = 30.0f;
  }
  // A copy by value, to show afterwards that the writer converts the angle for printing only and
  // leaves the stored radians alone.
  const calc::CriticalCircleSlices before = calc::critical_circle_slices;
  struct Case {
    int32 choice;
    std::size_t circles;
  };
  for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{4, 2}}) {
    task::report_section_flags[report::flag_slice_values] = c.choice;
    const auto lines = written_by(report::write_report_circle_slice_values);
    const std::string row = "  1     3,00    30,00  0,123E+03  0,000E+00  -.150E+01   28,65";
    EXPECT_EQ(static_cast<std::size_t>(std::count(lines.begin(), lines.end(), row)), c.circles) << c.choice;
    if (c.circles > 0) {
      EXPECT_TRUE(has(lines, "Kreis xM, yM, R (m)   2,50   40,00                      12,250"));
    }
  }
  // The document is read after the last pass, choice 4, which writes both circles; stage 2 with
  // eta 1.1 must be named in a heading.
  const std::string rtf = report_test::read_bytes(document());
  EXPECT_NE(rtf.find("Kritischer Gleitkreis im Bauzustand 2"), std::string::npos);
  EXPECT_TRUE(calc::critical_circle_slices.slots[1].base_angle[1] == before.slots[1].base_angle[1]);
  // The minimum in the final state: choice 2 writes nothing.
  circle(2, 1.5f);
  circle(0, 1.0f);
  task::report_section_flags[report::flag_slice_values] = 2;
  EXPECT_TRUE(written_by(report::write_report_circle_slice_values).empty());
}

}  // namespace
