// Bodies of calculation services whose subsystem is not built yet; each does
// the least that keeps its callers correct.
#include "calc/calc.h"

namespace calc {

// The slip polygon of the earth-pressure run is not kept yet: the run leaves no count with
// its scratch polygon, and no report section or picture reads it.
void keep_facing_slip_polygon(int32 /*section*/) {}

}  // namespace calc
