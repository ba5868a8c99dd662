// The instances of the block check's work area and base points with their resets to the
// program-start state.
#include "calc/block/block_check_work_data.h"

#include "core/area_registry.h"
#include "core/unit_areas.h"

namespace calc {

thread_local constinit BlockCheckWork block_check_work{};
PELLISTO_RESET_AREA(block_check_work);
PELLISTO_UNIT_AREA(block_check_work);
thread_local constinit BlockBasePoints block_base_points{};
PELLISTO_RESET_AREA(block_base_points);
PELLISTO_UNIT_AREA(block_base_points);

}  // namespace calc
