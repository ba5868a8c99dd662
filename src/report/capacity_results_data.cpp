// The capacity results of the nail and anchor rows.
#include "report/capacity_results_data.h"

#include "core/area_registry.h"

namespace report {

CapacityResults capacity_results{};
PELLISTO_RESET_AREA(capacity_results);

}  // namespace report
