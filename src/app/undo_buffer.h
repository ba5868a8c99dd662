// The undo buffer's services: the recorders through which the mask readers take
// a widget's value into a task variable (recording the old value when it changed),
// groups of entries, pushing data items, emptying, and the Undo command.
#pragma once

#include <string>

#include "core/types.h"

namespace app {

// Recording mode of the recorders: 1 records a change, any other value reads silently.
inline constexpr int32 undo_record = 1;

// Entries pushed between these two calls are undone together.
void undo_group_begin();
void undo_group_end();

// Appends one entry (dropped while replaying or while recording is suspended). Kinds 1..7
// are widget kinds; kinds from 11 on are task-data items restored by undo_data_item.
void undo_push(int32 widget, int32 kind, int32 column, int32 row, real value, const std::string& text = "");

// The old value rounded to the decimals a widget shows, half away from zero, in single
// precision: what the user saw before the change.
real undo_rounded_value(real value, int32 decimals);

// Kind 1: a real cell. A change that only drops digits the cell does not show is taken
// into the value without an entry; the entry holds the old value as shown.
void undo_track_real_cell(int32 grid, int32 column, int32 row, real& value, int32 mode);
// Kind 2: an integer cell (the cell's real value truncated towards zero).
void undo_track_int_cell(int32 grid, int32 column, int32 row, int32& value, int32 mode);
// Kind 3: a text cell into a text of `length` characters (trailing blanks never count).
void undo_track_text_cell(int32 grid, int32 column, int32 row, std::string& text, int32 length, int32 mode);
// Kind 4: a one-line text entry into a text of `length` characters.
void undo_track_text(int32 entry, std::string& text, int32 length, int32 mode);
// Kind 6: a toggle. With convention 1 the task stores 1 on and 2 off, otherwise 1 and 0.
void undo_track_toggle(int32 toggle, int32& value, int32 convention, int32 mode);
// Kind 7: the selected position of a list (column and row of a list embedded in a cell).
void undo_track_list(int32 list, int32 column, int32 row, int32& value, int32 mode);

// Undoes the most recent entry or group, then reads every mask back into the task data.
void undo_last_input();

// Empties the buffer after a task file was read: no entries, no open group, groups
// counted from 0 again; the Undo button greyed.
void empty_undo_buffer();
// Gives up the entries after a save; the group numbering goes on.
void discard_undo_entries();

}  // namespace app
