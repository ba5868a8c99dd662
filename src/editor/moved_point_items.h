// The data items by which a move of the cross-section is undone: the points and head points
// that no widget shows (wall outline, row heads, the values of every section), the sketch shown
// before the move, and the points of the slip surfaces to recalculate while their page is
// neither shown nor read.
#pragma once

#include "core/types.h"
#include "core/undo_items.h"

namespace editor {

// Item codes of the moved points: the undo items, named once in core/undo_items.h.
namespace moved_item = core::undo_item;

// Restores a point of the slip surfaces to recalculate (the item of its row of gui::checks_fields);
// false for any other kind. The other items are restored with the rest of the data items.
bool restore_recalculation_point(int32 kind, real value);

}  // namespace editor
