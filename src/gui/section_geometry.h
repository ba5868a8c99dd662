// Keeps what derives from the geometry and the nail and anchor values of the
// current wall section consistent after one of them changed: the wall outline,
// the generated rows with their head points, values carried into the rows, row
// lengths aligned to the back face, the section's copy and the list of all rows.
#pragma once

#include "core/types.h"

namespace gui {

// Modes: the code of what changed (-1 whole task, 0 foot/head point, 1 thickness,
// 2 first-row distance, 3 row spacing, 4 lengths, 5 inclinations, 6 bond force,
// 7 back inclination of the nailed body, 8 row distances, 9 back inclination from
// the wall, 10 springs, 12 anchor force, 13 prestress, 14 anchor body length,
// 15 wall point in the graphic editor, 16 row point in the graphic editor, 17 steel
// area, 18 yield strength, 20 the table); every mode ends with the common end.
void compute_section_geometry(int32 mode);

}  // namespace gui
