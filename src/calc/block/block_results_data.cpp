// The instances of the block check's picture point and stage flags with their resets.
#include "calc/block/block_results_data.h"

#include "core/area_registry.h"

namespace calc {

BlockPicturePoint block_picture_point{};
PELLISTO_RESET_AREA(block_picture_point);
BlockStageFlags block_stage_flags{};
PELLISTO_RESET_AREA(block_stage_flags);

}  // namespace calc
