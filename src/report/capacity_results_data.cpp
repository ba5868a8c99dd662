// The capacity results and the largest row forces of the nail and anchor rows.
#include "report/capacity_results_data.h"

#include "core/area_registry.h"

namespace report {

CapacityResults capacity_results{};
PELLISTO_RESET_AREA(capacity_results);
NailRowMaxima nail_row_maxima{};
PELLISTO_RESET_AREA(nail_row_maxima);

}  // namespace report
