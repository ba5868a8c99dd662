// Bodies of calculation services whose subsystem is not built yet; each does
// the least that keeps its callers correct.
#include "calc/calc.h"

namespace calc {

// The working areas it resets do not exist yet; nothing reads them.
void reset_calculation_working_values() {}

}  // namespace calc
