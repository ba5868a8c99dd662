// The undo buffer: a stack of old values recorded by the mask readers before
// they overwrite task data, with the text slots of recorded texts. Records only;
// the recorders are in gui/undo_recorders.h, the Undo and Redo commands in app/undo_buffer.h.
#pragma once

#include <string>

#include "core/fixed_array.h"
#include "core/types.h"

namespace core {

inline constexpr int undo_entry_capacity = 10000;
inline constexpr int undo_text_slot_capacity = 1000;
inline constexpr int undo_text_slot_length = 80;

// Kinds of undo entries; kinds from undo_first_data_item on are task-data items.
inline constexpr int32 undo_kind_real_cell = 1;
inline constexpr int32 undo_kind_int_cell = 2;
inline constexpr int32 undo_kind_text_cell = 3;
inline constexpr int32 undo_kind_text_entry = 4;
inline constexpr int32 undo_kind_value_entry = 5;
inline constexpr int32 undo_kind_toggle = 6;
inline constexpr int32 undo_kind_list = 7;
// A grid cell that showed nothing: its undo empties it again (a row moved into the free row
// below a table must not come back as a shown 0).
inline constexpr int32 undo_kind_empty_cell = 8;
// A value entry that showed nothing: its undo clears it again.
inline constexpr int32 undo_kind_cleared_entry = 9;
inline constexpr int32 undo_first_data_item = 11;

// One entry as the buffer holds it: what an Undo takes back and a Redo puts back.
struct UndoEntry {
  int32 widget;
  int32 kind;
  int32 cell_position;
  int32 group;
  real old_value;
  friend bool operator==(const UndoEntry&, const UndoEntry&) = default;
};

struct UndoBuffer {
  // Entries in use, 0..10000; entry entry_count is the most recent.
  int32 entry_count;
  // Value to restore; for kinds 3 and 4 the number of the text slot holding the old text.
  fixed_array<real, 1, undo_entry_capacity, "undo_old_value"> old_value;
  // row * 10000 + column of the recorded cell (kinds 1..3, 7 with a row, data items).
  fixed_array<int32, 1, undo_entry_capacity, "undo_cell_position"> cell_position;
  // Widget handle; for data items the item number.
  fixed_array<int32, 1, undo_entry_capacity, "undo_widget"> widget;
  // Entry kind; 0 once the entry was undone.
  fixed_array<int32, 1, undo_entry_capacity, "undo_kind"> kind;
  // Group number, 0 for an entry pushed outside a group.
  fixed_array<int32, 1, undo_entry_capacity, "undo_group"> group;
  // Number of the group opened last.
  int32 group_counter;
  // 1 between undo_group_begin and undo_group_end.
  int32 group_open;
  // Text slots in use, 0..1000, and the old texts (their first 80 characters).
  int32 text_slot_count;
  fixed_array<std::string, 1, undo_text_slot_capacity, "undo_text_slots"> text_slots;
  // Handle of the tool-bar button "Undo der letzten Eingabe" (status 1 while entries exist).
  int32 undo_button;
  // 1 while the Undo command reads the masks back; nothing is recorded then.
  int32 replaying;
  // 1 while a caller re-reads a mask it has just refilled; nothing is recorded then.
  int32 recording_suspended;
  friend bool operator==(const UndoBuffer&, const UndoBuffer&) = default;
};

extern UndoBuffer undo_buffer;

}  // namespace core
