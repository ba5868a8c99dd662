// Bodies of calculation services whose subsystem is not built yet; each does
// the least that keeps its callers correct.
#include "calc/calc.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "calc/slip/slip_results_data.h"

namespace calc {

// No automatic search yet: the minimum of the circles stays as it is.
void search_circles_automatic(int32 /*start_button*/, int32 /*stage*/) {}

// The critical circle is not evaluated once more yet: the stage keeps the lowest circle of
// its search, or 9999 when there was none.
void evaluate_critical_circle(int32 /*start_button*/, int32 stage) {
  if (stage < 0 || stage > last_result_stage) return;
  const MinimumCircle& m = slip_circle_data.minimum_circle;
  CircleStageRecord& r = circle_stage_results.stages[stage];
  if (m.found != 1) {
    r.safety = 9999.0f;
    return;
  }
  r.safety = m.safety;
  r.centre_x = m.centre_x;
  r.centre_y = m.centre_y;
  r.radius = m.radius;
  r.resisting_moment = m.resisting_moment;
  r.driving_moment = m.driving_moment;
}

// No block check yet: its result blocks stay 0.
void check_external_stability(int32 /*start_button*/) {}

// The records the section keeps for the report are not built yet.
void keep_facing_slip_polygon(int32 /*section*/) {}
void keep_facing_pressure_figure(int32 /*section*/) {}

// The facing beam and its steps are not built yet: their result records stay 0.
void analyse_facing_beam(int32 /*start_button*/, int32 /*section*/, SupportReactions& /*reactions*/,
                         int32& /*load_case_count*/) {}
void check_punching_at_nail_heads(int32 /*section*/, int32 /*load_case_count*/) {}
void collect_nail_row_forces(int32 /*mode*/) {}

}  // namespace calc
