// What the section loop keeps of a wall section's earth-pressure run for the report:
// the points, summary values and thrust-line flag of the case with the variable loads.
#include <algorithm>

#include "calc/calc.h"
#include "calc/earth/earth_pressure_data.h"
#include "task/task_data.h"

namespace calc {

void keep_facing_pressure_figure(int32 section) {
  if (section < 1 || section > task::max_sections) return;
  const EarthPressureCaseRecord& c = earth_pressure_cases[2];
  FacingPressureResults& out = facing_pressure_results;
  const int32 n = std::clamp<int32>(c.step_count, 0, max_facing_pressure_points);
  out.point_count[section] = n;
  // Twelve of the fourteen arrays of the case, in their order: all but the variable share of
  // the force and the mid level of the sub-step.
  const StepArray* arrays[facing_pressure_values] = {
      &c.step_x,          &c.step_y,          &c.step_dx,        &c.step_dy,
      &c.step_force,      &c.step_angle,      &c.section_force_h, &c.section_force_v,
      &c.section_moment,  &c.thrust_point_x,  &c.section_mid_x,  &c.section_width};
  for (int32 j = 1; j <= n; ++j)
    for (int p = 1; p <= facing_pressure_values; ++p) out.values[section][j][p] = (*arrays[p - 1])[j];
  out.summary[section][1] = c.case_resultant_x;
  out.summary[section][2] = c.case_resultant_y;
  out.summary[section][3] = c.case_resultant_h;
  out.summary[section][4] = c.case_resultant_v;
  out.thrust_line_flag[section] = c.thrust_line_output;
}

}  // namespace calc
