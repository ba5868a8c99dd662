// Writing and reading table cells and value entries of the masks with undo
// recording, so that a change of what a widget shows becomes one undo entry.
#pragma once

#include "core/types.h"

namespace gui {

// The usable look (white, black text) and the spare look (light grey) of one cell.
void activate_table_cell(int32 table, int32 column, int32 row);
void grey_table_cell(int32 table, int32 column, int32 row);
// With flag 1: status 2 for a toggle that is on, 1 for one that is off.
void set_status_from_toggle(int32 toggle, int32 flag);

// Reads a value entry into `field`; with flag 1 a change beyond the entry's shown
// decimals marks the task modified and records the old value as shown (undo kind 5).
void undo_track_value(int32 entry, real& field, int32 flag);

// Writes a value into a cell of a value array; a change of the shown value marks
// the task modified and is recorded for undo (kind 1).
void set_real_cell_with_undo(int32 table, int32 column, int32 row, real value);

// Empties a cell the same way: a cell that showed something is recorded for undo.
void clear_real_cell_with_undo(int32 table, int32 column, int32 row);

}  // namespace gui
