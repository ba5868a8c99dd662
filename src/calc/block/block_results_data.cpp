// The instance of the block check's picture point with its reset.
#include "calc/block/block_results_data.h"

#include "core/area_registry.h"

namespace calc {

BlockPicturePoint block_picture_point{};
PELLISTO_RESET_AREA(block_picture_point);

}  // namespace calc
