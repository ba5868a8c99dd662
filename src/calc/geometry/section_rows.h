// The rows of the current wall section kept consistent with its geometry and its row
// definition values: the outline, the rows laid out from the row spacing, their head points,
// the definition values carried into the rows, the lengths aligned to the back face, and the
// copies of the rows in the section table and in the list of all rows. Records in, records
// out: the masks show what changed (gui/section_geometry.h).
#pragma once

#include "calc/geometry/section_rows_data.h"
#include "core/types.h"
#include "task/task_data.h"

namespace calc {

// Modes: the code of what changed (-1 whole task, 0 foot or head point, 1 thickness, 2 first
// row distance, 3 row spacing, 4 lengths, 5 inclinations, 6 bond force, 7 back inclination of
// the nailed body, 8 row distances, 9 back inclination from the wall, 10 springs, 12 anchor
// force, 13 prestress, 14 anchor body length, 15 wall point in the graphic editor, 16 row
// point in the graphic editor, 17 steel area, 18 yield strength, 20 the table).
//
// A change of the wall's foot or head (mode 0) lays the rows out again from the first-row
// distance and the row spacing, down to the new foot: the rows that still lie on the wall keep
// their values as typed, the rows added below take the definition values, the rows below the
// foot are cleared. A change of the thickness (mode 1) moves the row heads and keeps every row's
// values; a section without rows (none with a distance) has them laid out in both. The rows
// are laid out again from the definition values when one of those changes (modes 2 and 3).
// `wall_outline` is written by modes -1, 0 and 1.
SectionRowsChanges update_section_rows(task::CurrentWallSection& section, int32 mode);

// The rows of the current section into its slot of the section table, and the list of all
// rows with its positions rebuilt from every section.
void store_section_rows(const task::CurrentWallSection& section);

}  // namespace calc
