// Bodies of calculation services whose subsystem is not built yet; each does
// the least that keeps its callers correct.
#include "calc/calc.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "calc/slip/slip_results_data.h"

namespace calc {

// No block check yet: its result blocks stay 0.
void check_external_stability(int32 /*start_button*/) {}

// The records the section keeps for the report are not built yet.
void keep_facing_slip_polygon(int32 /*section*/) {}
void keep_facing_pressure_figure(int32 /*section*/) {}

}  // namespace calc
