// The forces of the rows cut by the critical circle, from the analysis of a stage to the table of
// the circle section and to the export to the retaining-structure program, under global safety:
// a clay slope with a horizontal anchor and a cut with five horizontal nails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "calc/calc.h"
#include "calc/slip/slip_circles.h"
#include "calc/slip/slip_results_data.h"
#include "core/program_state.h"
#include "export_file_walk.h"
#include "report/export_files.h"
#include "report/report.h"
#include "report/results_report.h"
#include "result_section_support.h"
#include "support/slope_task.h"
#include "task/task_data.h"

namespace {

// A force as the table writes it (F9.2, decimal comma).
std::string f9_2(float value) {
  char text[16];
  std::snprintf(text, sizeof text, "%9.2f", static_cast<double>(value));
  std::string s = text;
  s[s.find('.')] = ',';
  return s;
}

class CircleRowForces : public report_test::ResultSectionTest {
 protected:
  void SetUp() override {
    ResultSectionTest::SetUp();
    task::report_section_flags[report::flag_circle_table] = task::toggle_on;
  }
  // The analysis of the final state's circles on the task in hand, over a grid of centres.
  static void analyse(float x1, float y1, float x3, float y3) {
    task::slip_surface_options.method_circles = task::toggle_on;
    slip_test::set_grid(x1, y1, x3, y3, 8);
    calc::set_circle_parameters(-1);
    calc::analyse_slip_circles(0, 0);
    ASSERT_LE(core::program_state.run_status, 0);
  }
};

// The clay slope (phi 0) with its horizontal anchor of 250 kN, 16 m free and 10 m bonded from
// (17.5, 5): the critical circle cuts the body, and the table shows the share beyond it, the
// force the envelope divides by the safety.
TEST_F(CircleRowForces, TheTableShowsTheAnchorsForceOnTheCriticalCircle) {
  slip_test::set_slope_task({{0, 0}, {10, 0}, {25, 10}, {60, 10}}, 1, -3.0f, {18.0f, 20.0f, 0.0f});
  slip_test::add_row(17.5f, 5.0f, 16.0f, 10.0f, 0.0f, 250.0f, 0.0f);
  task::all_nail_rows.rows[1][task::col_body_length] = 10.0f;
  analyse(6.0f, 10.0f, 22.0f, 26.0f);
  const calc::CircleStageRecord& r = calc::circle_stage_results.stages[0];
  // The body from x = 33.5 to 43.5 at y = 5: the share beyond the circle's crossing.
  const float crossing = r.centre_x + std::sqrt(r.radius * r.radius - (r.centre_y - 5.0f) * (r.centre_y - 5.0f));
  const float force = 250.0f * std::min(43.5f - crossing, 10.0f) / 10.0f;
  ASSERT_GT(force, 1.0f);
  ASSERT_LT(force, 249.0f) << "the circle cuts the body";
  EXPECT_NEAR(calc::circle_row_results.characteristic_force[0][1], force, 0.05f);
  const float shown = calc::circle_row_results.characteristic_force[0][1];
  const auto lines = written_by(report::write_report_circular_slip_surfaces);
  EXPECT_TRUE(has(lines, "   1A     " + f9_2(shown) + "    0,00")) << f9_2(shown);
}

// A cut 8 m high with five horizontal nails of 8 m and 20 kN/m, all in the section's table:
// the export writes each nail with its force on the critical circle (per metre of wall, the
// spacing is 1 m), not with half its capacity (80 kN).
TEST_F(CircleRowForces, TheExportWritesTheNailsForcesOnTheCriticalCircle) {
  slip_test::set_slope_task({{0, 0}, {10, 0}, {11, 8}, {40, 8}}, 1, -5.0f, {19.0f, 5.0f, 30.0f});
  task::WallSectionTable& sections = task::wall_section_table;
  for (const float y : {1.0f, 2.5f, 4.0f, 5.5f, 7.0f}) {
    slip_test::add_row(10.0f + y / 8.0f, y, 8.0f, 0.0f, 20.0f, 0.0f, 0.0f);
    const int32 e = task::all_nail_rows.entry_count;
    sections.nail_tables[1][e] = task::all_nail_rows.rows[e];
  }
  analyse(4.0f, 6.0f, 14.0f, 16.0f);
  task::export_choices.export_section = 1;
  const export_test::DrxFile f = export_test::walk_drx(report::drux_export_bytes());
  ASSERT_TRUE(f.complete);
  ASSERT_EQ(f.rows.size(), 5u);
  int cut = 0;
  for (int32 e = 1; e <= 5; ++e) {
    SCOPED_TRACE(testing::Message() << "nail " << e);
    const float circle = calc::circle_row_results.characteristic_force[0][e];
    EXPECT_NEAR(f.rows[e - 1].h, circle > 0.0f ? -circle : -80.0f, 1e-3f);
    if (circle > 0.0f) ++cut;
  }
  EXPECT_GE(cut, 1) << "the critical circle cuts nails";
}

}  // namespace
