// Builds the outline of the wall body of a wall section into wall_outline.
#pragma once

#include "core/types.h"

namespace calc {

// Points 1..4 of wall_outline from section `section` of the wall section table:
// head and foot on the soil-side face, the foot and head on the excavation side;
// point count 4, base between points 2 and 3. With a construction stage chosen in
// the sketch (its level between the foot and the head) the base lies at that level.
void build_wall_outline(int32 section);

}  // namespace calc
