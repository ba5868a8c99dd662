// The edit points of the wall-section view: wall head and foot, head and tip of each row, then
// the end of each anchor body in row order.
#pragma once

#include "core/types.h"

namespace editor {

struct WallPoint {
  enum Kind { none, head, foot, row_head, row_tip, body_end } kind = none;
  int32 row = 0;  // the row of a row head, tip or anchor-body end
};

// What edit point p of the wall view stands for.
WallPoint wall_point_of(int32 p);

// The j-th row with an anchor body, 0 when there are fewer.
int32 anchor_body_row(int32 j);

// The view's points of the current section, in list order.
void add_wall_points(void (*add)(real, real));

// A point edit of the wall view at (x, y); false for any other view.
bool edit_wall_point(int32 mode, real x, real y);

// Value fields 3 and 4 of the wall view: the length, inclination or anchor-body length of the
// row of the selected point, typed within the wall page's limits; true when a value was written.
bool write_wall_field(int32 i);
void show_wall_fields();

}  // namespace editor
