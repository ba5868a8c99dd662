// The one instance of the factors in force, neutral at program start.
#include "calc/factors/partial_factors_data.h"

#include "core/area_registry.h"
#include "core/unit_areas.h"

namespace calc {

thread_local constinit ActivePartialFactors active_partial_factors{};
PELLISTO_RESET_AREA(active_partial_factors);
PELLISTO_UNIT_AREA(active_partial_factors);

}  // namespace calc
