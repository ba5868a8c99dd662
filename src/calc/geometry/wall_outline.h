// Builds the outline of the wall body of a wall section into wall_outline, and finds where
// the wall-face loads meet it.
#pragma once

#include "core/types.h"

namespace calc {

// Points 1..4 of wall_outline from section `section` of the wall section table:
// head and foot on the soil-side face, the foot and head on the excavation side;
// point count 4, base between points 2 and 3. With a construction stage chosen in
// the sketch (its level between the foot and the head) the base lies at that level.
void build_wall_outline(int32 section);

// For entry i of wall_face_loads: the x of the wall face (the soil-side face of the wall
// outline, else its back segments) at the entry's top and bottom level. A level that no
// segment spans leaves its result unchanged.
void wall_face_x_at_height(int32 entry, real& x_top, real& x_bottom);

}  // namespace calc
