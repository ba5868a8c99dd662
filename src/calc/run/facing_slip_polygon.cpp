// What the section loop keeps of the slip line of a wall section's earth-pressure run for the
// earth-pressure picture: the slip envelope of the run with the variable loads and the ends of
// the trial wedges on the ground of both cases.
#include <algorithm>

#include "calc/calc.h"
#include "calc/earth/earth_pressure_data.h"
#include "core/messages.h"
#include "task/task_data.h"

namespace calc {

namespace {

// More envelope points than the section keeps: the picture shows the first ones.
constexpr int32 message_slip_polygon_capacity = 9945;

}  // namespace

void keep_facing_slip_polygon(int32 section) {
  if (section < 1 || section > task::max_sections) return;
  const EarthPressureWork& w = earth_pressure_work;
  FacingPressureResults& out = facing_pressure_results;
  // The envelope was formed by the last run, the one of case 2.
  constexpr int32 limit = std::min(max_kept_slip_points, max_slip_envelope_points);
  int32 n = std::max<int32>(w.slip_envelope_count, 0);
  if (n > limit) {
    core::report_message_with_int(message_slip_polygon_capacity, limit);
    n = limit;
  }
  FacingPressureResults::SlipPolygon& x = out.slip_polygon_x[section];
  FacingPressureResults::SlipPolygon& y = out.slip_polygon_y[section];
  x.fill(0.0f);
  y.fill(0.0f);
  out.slip_polygon_count[section] = n;
  for (int32 j = 1; j <= n; ++j) {
    x[j] = w.slip_envelope_x[j];
    y[j] = w.slip_envelope_y[j];
  }
  // Where the trial wedges end on the ground: permanent loads only, then with all loads.
  for (int32 e = 1; e <= 2; ++e) {
    x[n + e] = earth_pressure_cases[e].case_wedge_end_x;
    y[n + e] = earth_pressure_cases[e].case_wedge_end_y;
  }
}

}  // namespace calc
