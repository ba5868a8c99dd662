// Services of the calculation that other subsystems call.
#pragma once

#include "core/types.h"

namespace calc {

// Resets the working values of the calculation that a new or opened task
// starts from: the force table of the wall (coordinates 0, flags 2, count 0),
// the point forces on the wall (count 0), the settings of the earth-pressure
// run (0.2, 1.0, 100.0, 0.0 and 1), the two values of the redistribution
// figure (0.5, 1.0), the circle working value (0.25) and the two working
// bearing factors (1.3).
void reset_calculation_working_values();

// Fills the design-situation and consequence-class choice lists of the
// partial-factor masks for a list code 1..9.
void fill_factor_situation_lists(int32 list_code);

}  // namespace calc
