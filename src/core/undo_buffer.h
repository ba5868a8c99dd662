// The undo buffer's entry stack (its record is core/undo_buffer_data.h): groups of
// entries, pushing an entry, emptying, the entries of the step an Undo takes back and
// their return by a Redo. The recorders that read the widgets are in gui/undo_recorders.h,
// the Undo and Redo commands in app/undo_buffer.h.
#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "core/undo_buffer_data.h"

namespace core {

// Entries pushed between these two calls are undone together.
void undo_group_begin();
void undo_group_end();

// Appends one entry (dropped while replaying or while recording is suspended); an entry
// appended gives up the steps undone before it. Kinds 1..7 are widget kinds; kinds from 11 on
// are task-data items restored by editor::undo_data_item.
void undo_push(int32 widget, int32 kind, int32 column, int32 row, real value, const std::string& text = "");

// The old value rounded to the decimals a widget shows, half away from zero, in single
// precision: what the user saw before the change.
real undo_rounded_value(real value, int32 decimals);

// Empties the buffer after a task file was read: no entries, no open group, groups
// counted from 0 again; the Undo button greyed; nothing left to redo.
void empty_undo_buffer();
// Gives up the entries after a save; the group numbering goes on, and what was undone before
// the save is left to redo (its steps bring their entries back).
void discard_undo_entries();

// The first entry of the step that an Undo takes back next: the most recent entry and the
// entries before it of the same group (an entry outside a group is a step of its own); 0
// when the buffer is empty.
int32 undo_step_first_entry();
// The entries first..entry_count, oldest first.
std::vector<UndoEntry> undo_entries_from(int32 first);
// Puts the entries of a step back on top of the buffer as they were, with the text-slot count
// they left: no new entry, so nothing is given up. The Undo button becomes available.
void undo_put_back(const std::vector<UndoEntry>& entries, int32 text_slot_count);

// What the buffer tells the program. The command that gives undone steps back
// ("Wiederherstellen"): those steps follow on from the entries undone last, so a new entry and
// an emptied buffer make them void; entries given up after a save do not (the save changed no
// input). The Undo button: available (status 1) when the buffer holds an entry, grey (0) when it
// is emptied. The program sets the hooks when it starts (app::install_layer_hooks); while one
// is not set nothing is told.
struct UndoHooks {
  void (*give_up_redo_steps)() = nullptr;
  void (*set_undo_button_status)(int32 status) = nullptr;
};
UndoHooks& undo_hooks();

}  // namespace core
