// The one instance of the slice table of the trial slip circles.
#include "calc/slip/slip_circle_data.h"

#include "core/area_registry.h"

namespace calc {

SlipCircleData slip_circle_data{};
PELLISTO_RESET_AREA(slip_circle_data);

}  // namespace calc
