// What the block check of the nailed soil body leaves for its picture. Records only.
#pragma once

#include "core/fixed_array.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

// A point that the block check stores for its picture; 0, 0 for every wall section the
// section loop visits.
struct BlockPicturePoint {
  real x;
  real y;
};

extern BlockPicturePoint block_picture_point;

// ---- Stage flags of the block check read by the results report -------------------------------
// Per construction stage 1 when the block check governs the stage: the polygonal table marks it
// "(3", the circle table "*)".
struct BlockStageFlags {
  core::fixed_array<int32, 1, task::max_stages, "block_stage_flag"> flag;
};

extern BlockStageFlags block_stage_flags;

}  // namespace calc
