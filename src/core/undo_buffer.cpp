// The undo buffer's entry stack: groups of entries, pushing an entry with its text slot,
// the old value as a widget showed it, emptying after a read and giving up after a save; the
// entries of the step an Undo takes back and their return by a Redo. Every new entry and the
// emptying tell the Redo command that its steps are void; a save changes no input, and what
// was undone before it can still be redone.
#include "core/undo_buffer.h"

#include <algorithm>
#include <cmath>

#include "core/program_state.h"
#include "core/text.h"
#include "core/undo_buffer_data.h"
#include "kit/gm_notices.h"

namespace core {

namespace {

constexpr int32 position_factor = 10000;
const char* const full_title = "Undo-Buffer";
const char* const full_text = "Der Undo-Buffer ist voll und wird zurück gesetzt.";

void show_full_notice() { gm::display_message_box(full_title, full_text, 1, 0); }

void give_up_redo_steps() {
  if (undo_hooks().give_up_redo_steps != nullptr) undo_hooks().give_up_redo_steps();
}

void set_undo_button_status(int32 status) {
  if (undo_hooks().set_undo_button_status != nullptr) undo_hooks().set_undo_button_status(status);
}

}  // namespace

UndoHooks& undo_hooks() {
  static UndoHooks hooks;
  return hooks;
}

void undo_group_begin() {
  undo_buffer.group_open = 1;
  undo_buffer.group_counter += 1;
}

void undo_group_end() { undo_buffer.group_open = 0; }

void undo_push(int32 widget, int32 kind, int32 column, int32 row, real value, const std::string& text) {
  if (undo_buffer.recording_suspended == 1 || undo_buffer.replaying == 1) return;
  give_up_redo_steps();
  undo_buffer.entry_count += 1;
  if (undo_buffer.entry_count == 1) set_undo_button_status(1);
  if (undo_buffer.entry_count > undo_entry_capacity) {
    show_full_notice();
    undo_buffer.entry_count = 1;
  }
  int32 n = undo_buffer.entry_count;
  const int32 position = row * position_factor + column;
  if (kind == undo_kind_real_cell || kind == undo_kind_int_cell || kind == undo_kind_empty_cell) {
    undo_buffer.old_value[n] = value;
    undo_buffer.cell_position[n] = position;
  } else if (kind == undo_kind_text_cell || kind == undo_kind_text_entry) {
    undo_buffer.text_slot_count += 1;
    if (undo_buffer.text_slot_count > undo_text_slot_capacity) {
      // The slots start again at 1: every older entry may name a slot that is about to be
      // overwritten, so the whole buffer is given up, as the notice says.
      show_full_notice();
      undo_buffer.text_slot_count = 1;
      undo_buffer.entry_count = 1;
      n = 1;
    }
    undo_buffer.old_value[n] = static_cast<real>(undo_buffer.text_slot_count);
    undo_buffer.cell_position[n] = position;
    undo_buffer.text_slots[undo_buffer.text_slot_count] = char_substr(text, 0, undo_text_slot_length);
  } else if (kind >= undo_kind_value_entry && kind <= undo_kind_list) {
    undo_buffer.old_value[n] = value;
    if (kind == undo_kind_list && row > 0) undo_buffer.cell_position[n] = position;
  } else {
    undo_buffer.old_value[n] = value;
    undo_buffer.cell_position[n] = position;
    if (kind >= undo_first_data_item) program_state.data_modified = 1;
  }
  undo_buffer.kind[n] = kind;
  undo_buffer.widget[n] = widget;
  undo_buffer.group[n] = undo_buffer.group_open == 1 ? undo_buffer.group_counter : 0;
}

real undo_rounded_value(real value, int32 decimals) {
  real factor = 1.0f;
  for (int32 i = 0; i < decimals; ++i) factor *= 10.0f;
  const real sign = value < 0.0f ? -1.0f : 1.0f;
  const real scaled = value * factor + 0.5f * sign;
  return std::trunc(scaled) / factor;
}

void empty_undo_buffer() {
  undo_buffer.entry_count = 0;
  undo_buffer.group_open = 0;
  undo_buffer.group_counter = 0;
  undo_buffer.group.fill(0);
  set_undo_button_status(0);
  give_up_redo_steps();
}

void discard_undo_entries() {
  undo_buffer.entry_count = 0;
  set_undo_button_status(0);
}

int32 undo_step_first_entry() {
  int32 first = undo_buffer.entry_count;
  if (first <= 0) return 0;
  const int32 group = undo_buffer.group[first];
  while (group != 0 && first > 1 && undo_buffer.group[first - 1] == group) first -= 1;
  return first;
}

std::vector<UndoEntry> undo_entries_from(int32 first) {
  std::vector<UndoEntry> entries;
  for (int32 n = std::max(first, 1); n <= undo_buffer.entry_count; ++n)
    entries.push_back({undo_buffer.widget[n], undo_buffer.kind[n], undo_buffer.cell_position[n], undo_buffer.group[n],
                       undo_buffer.old_value[n]});
  return entries;
}

void undo_put_back(const std::vector<UndoEntry>& entries, int32 text_slot_count) {
  for (const UndoEntry& e : entries) {
    const int32 n = undo_buffer.entry_count + 1;
    undo_buffer.widget[n] = e.widget;
    undo_buffer.kind[n] = e.kind;
    undo_buffer.cell_position[n] = e.cell_position;
    undo_buffer.group[n] = e.group;
    undo_buffer.old_value[n] = e.old_value;
    undo_buffer.entry_count = n;
  }
  undo_buffer.text_slot_count = text_slot_count;
  if (undo_buffer.entry_count > 0) set_undo_button_status(1);
}

}  // namespace core
