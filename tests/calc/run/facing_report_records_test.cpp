// What the section loop keeps of a wall section's earth pressure for the report: twelve
// of the fourteen arrays of the case with the variable loads, its resultant and the
// thrust-line flag, in the section's own slots.
#include <gtest/gtest.h>

#include "calc/calc.h"
#include "calc/earth/earth_pressure_data.h"
#include "support/test_env.h"

namespace {

TEST(FacingReportRecords, CaseTwoPointsResultantAndFlagInTheSectionsSlots) {
  test_support::fresh_state();
  calc::EarthPressureCaseRecord& c = calc::earth_pressure_cases[2];
  c.step_count = 2;
  for (int j = 1; j <= 2; ++j) {
    // Array k holds 100 k + j, so each value names the array it came from.
    calc::StepArray* arrays[] = {&c.step_x,         &c.step_y,          &c.step_dx,         &c.step_dy,
                                 &c.step_force,     &c.step_force_variable, &c.step_angle,  &c.section_force_h,
                                 &c.section_force_v, &c.section_moment, &c.thrust_point_x, &c.step_mid_level,
                                 &c.section_mid_x,  &c.section_width};
    for (int k = 1; k <= 14; ++k) (*arrays[k - 1])[j] = static_cast<float>(100 * k + j);
  }
  c.case_resultant_x = 1.5f, c.case_resultant_y = 2.5f, c.case_resultant_h = -30.0f, c.case_resultant_v = 12.0f;
  c.thrust_line_output = 1;
  calc::earth_pressure_cases[1].step_count = 7;  // the permanent case is not taken

  calc::keep_facing_pressure_figure(2);
  const calc::FacingPressureResults& r = calc::facing_pressure_results;
  EXPECT_EQ(r.point_count[2], 2);
  EXPECT_EQ(r.point_count[1], 0);
  // P1..P12 from arrays 1-5, 7-11, 13 and 14.
  const int from[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14};
  for (int j = 1; j <= 2; ++j)
    for (int p = 1; p <= 12; ++p) EXPECT_EQ(r.values[2][j][p], 100.0f * from[p - 1] + j) << "P" << p << " point " << j;
  EXPECT_EQ(r.summary[2][1], 1.5f);
  EXPECT_EQ(r.summary[2][2], 2.5f);
  EXPECT_EQ(r.summary[2][3], -30.0f);
  EXPECT_EQ(r.summary[2][4], 12.0f);
  EXPECT_EQ(r.thrust_line_flag[2], 1);
}

}  // namespace
