// Services of the graphics that the Undo command calls: the restore of a task-data
// item (undo entries of kinds above 10) and the redraw of the current sketch.
#pragma once

#include "core/types.h"

namespace graphics {

// Restores one data item of the undo buffer: item `kind` with its column, row and value.
void undo_data_item(int32 widget, int32 kind, int32 column, int32 row, real value);

// Redraws the sketch or picture shown last.
void redraw_current_graphic();

}  // namespace graphics
