// The undo buffer's entry stack (its record is core/undo_buffer_data.h): groups of
// entries, pushing an entry, emptying. The recorders that read the widgets are in
// gui/undo_recorders.h, the Undo command in app/undo_buffer.h.
#pragma once

#include <string>

#include "core/types.h"

namespace core {

// Entries pushed between these two calls are undone together.
void undo_group_begin();
void undo_group_end();

// Appends one entry (dropped while replaying or while recording is suspended). Kinds 1..7
// are widget kinds; kinds from 11 on are task-data items restored by editor::undo_data_item.
void undo_push(int32 widget, int32 kind, int32 column, int32 row, real value, const std::string& text = "");

// The old value rounded to the decimals a widget shows, half away from zero, in single
// precision: what the user saw before the change.
real undo_rounded_value(real value, int32 decimals);

// Empties the buffer after a task file was read: no entries, no open group, groups
// counted from 0 again; the Undo button greyed.
void empty_undo_buffer();
// Gives up the entries after a save; the group numbering goes on.
void discard_undo_entries();

}  // namespace core
