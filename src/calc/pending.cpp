// Bodies of calculation services whose subsystem is not built yet; each does
// the least that keeps its callers correct.
#include "calc/calc.h"

namespace calc {

// No circle is searched: the minima and markers stay as the loop started them.
void analyse_slip_circles(int32 /*start_button*/, int32 /*stage*/) {}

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
