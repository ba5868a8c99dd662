// The one instance of the slice table of the trial slip circles.
#include "calc/slip/slip_circle_data.h"

#include "core/area_registry.h"
#include "core/unit_areas.h"

namespace calc {

thread_local constinit SlipCircleData slip_circle_data{};
PELLISTO_RESET_AREA(slip_circle_data);

namespace {
// The main thread takes what the last unit of a parallel step left but keeps its own lowest
// circle and counts: each unit's are made again on it, unit by unit (circle_units.cpp).
void take_slip_circle_data(void* to, const void* from) {
  SlipCircleData& main = *static_cast<SlipCircleData*>(to);
  const MinimumCircle minimum = main.minimum_circle;
  const int32 calls = main.call_counter, valid = main.valid_circle_count, failed = main.failed_circle_count;
  main = *static_cast<const SlipCircleData*>(from);
  main.minimum_circle = minimum;
  main.call_counter = calls;
  main.valid_circle_count = valid;
  main.failed_circle_count = failed;
}
}  // namespace
// Written by the circle steps only: the kink points of the polygonal searches do not copy it.
PELLISTO_UNIT_AREA_OF_STEPS(slip_circle_data, take_slip_circle_data, ::core::unit_step_circles);

}  // namespace calc
