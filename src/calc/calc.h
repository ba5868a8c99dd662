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

// Refills the design-situation lists of the partial-factor pages with the
// wording of a standard or bearing method, selects the stored choices and
// captions the consequence-class labels; list code 1 or 2 the polygonal and
// circle pages (EC 7 (A), EC 7 (D)), 3 or 4 the bearing page (methods 7 and 9,
// method 8), 5 or 6 the page "Tragfähigkeit". Other codes refill nothing; the
// lists and the page "Nachweise" are redrawn for every code.
void fill_factor_situation_lists(int32 list_code);

// Writes the proposed bearing-capacity factors of a bearing method (1..9) for
// the given load case or design situation into the mask fields.
void set_bearing_factor_defaults(int32 bearing_method, int32 situation);

// Checks the task input for plausibility and reports every finding as a
// numbered message (which sets run_status); mends a few inputs in place.
// mode 0 checks everything; 1..6 the page being left (1 wall sections,
// 2 terrain, groundwater and layers, 3 loads, 4 design, 5 verifications,
// 6 output), whose widget gets status 2 when an error was found.
void check_input_data(int32 mode, int32 page_widget);

// ---- Earth resistance by coefficients -------------------------------------------------
// Traces the passive slip line from the start point of coefficient_pressure_call (mode 1
// the bearing check of the block, 3 the passive wedge of a slip circle), draws it in the
// colour given and, when it reaches the ground surface, sums the earth resistance along
// it into the record.
void earth_pressure_by_coefficients(int32 mode, int32 colour);

}  // namespace calc
