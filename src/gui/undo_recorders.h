// The undo recorders through which the mask readers take a widget's value into a task
// variable, recording the old value when it changed, and the routines through which a handler
// records what it changes itself. A value entry or cell shows its value rounded to its
// decimals but holds it whole: the readers, the recorders and the clipboard take the held
// value, so a task keeps the numbers it was stored with until the user types.
#pragma once

#include <string>

#include "core/types.h"
#include "kit/widget_model.h"

namespace gui {

// Recording mode of the recorders: 1 records a change, any other value reads silently.
inline constexpr int32 undo_record = 1;

// The value a value entry holds, and a real cell's, with all its decimals (0 when cleared).
real held_value(int32 entry);
real held_cell_value(int32 grid, int32 column, int32 row);

// Kind 1: a real cell; the entry holds the old value whole.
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

// The entries a handler records itself: every entry outside core is pushed by these and the
// recorders above. Each is pushed as given (dropped while replaying or while recording is
// suspended); marking the task modified is the caller's.
// A task-data item (a code of core::undo_item) with the old value its undo restores
// (editor::undo_data_item), `column` and `row` as the item names them.
void undo_record_item(int32 item, int32 column, int32 row, real old_value);
// An item that keeps a number and a text: the layer and the caption its page showed.
void undo_record_item_text(int32 item, int32 number, const std::string& text);
// A widget's old value as the recorder of its kind (core::undo_kind_*) takes it, for a widget
// a command or a reaction set rather than the user.
void undo_record_widget(int32 widget, int32 kind, int32 column, int32 row, real old_value,
                        const std::string& text = "");
// The user's last input into a widget that its reader leaves where it does not take it (a point
// table's row behind the line's end, a row of "Listen" behind the last layer): recorded with
// what the widget showed before (gm::take_input_before) when it shows something else now, so
// that an Undo takes it back before it undoes the steps made earlier, which could make it count.
void undo_track_untaken_input(const gm::InputContent& before);

}  // namespace gui
