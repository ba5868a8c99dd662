// The instance of the block check's work area with its reset to the program-start state.
#include "calc/block/block_check_work_data.h"

#include "core/area_registry.h"

namespace calc {

BlockCheckWork block_check_work{};
PELLISTO_RESET_AREA(block_check_work);

}  // namespace calc
