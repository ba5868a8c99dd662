// Keeps what derives from the geometry and the nail and anchor values of the current wall
// section consistent after one of them changed, and shows it in the nail table of the wall
// page: the layout itself is calc::update_section_rows (calc/geometry/section_rows.h).
#pragma once

#include "core/types.h"

namespace gui {

// Modes as calc::update_section_rows takes them (-1 whole task, 0 foot/head point,
// 1 thickness, 2 first-row distance, 3 row spacing, ... 20 the table); every cell that
// changed is written with its undo entry, the rows relaid and the table drawn.
void compute_section_geometry(int32 mode);

}  // namespace gui
