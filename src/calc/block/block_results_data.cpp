// The instances of the block check's results, its base resultants, strip loads, settings
// and picture point, each with its reset.
#include "calc/block/block_results_data.h"

#include "core/area_registry.h"

namespace calc {

BlockPicturePoint block_picture_point{};
PELLISTO_RESET_AREA(block_picture_point);
BlockStageFlags block_stage_flags{};
PELLISTO_RESET_AREA(block_stage_flags);
BlockCheckResults block_check_results{};
PELLISTO_RESET_AREA(block_check_results);
BlockBaseResultants block_base_resultants{};
PELLISTO_RESET_AREA(block_base_resultants);
BlockBackPoint block_back_point{};
PELLISTO_RESET_AREA(block_back_point);
StripLoadList strip_load_list{};
PELLISTO_RESET_AREA(strip_load_list);
BlockCheckSettings block_check_settings{};
PELLISTO_RESET_AREA(block_check_settings);

}  // namespace calc
