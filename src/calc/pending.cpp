// Bodies of calculation services whose subsystem is not built yet; each does
// the least that keeps its callers correct.
#include "calc/calc.h"

namespace calc {

// The working areas it resets do not exist yet; nothing reads them.
void reset_calculation_working_values() {}

// The choice lists live in the masks, which are not built yet.
void fill_factor_situation_lists(int32 /*list_code*/) {}

}  // namespace calc
