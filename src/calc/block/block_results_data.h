// What the block check of the nailed soil body leaves for its picture. Records only.
#pragma once

#include "core/types.h"

namespace calc {

// A point that the block check stores for its picture; 0, 0 for every wall section the
// section loop visits.
struct BlockPicturePoint {
  real x;
  real y;
};

extern BlockPicturePoint block_picture_point;

}  // namespace calc
