// The undo buffer: recorders that compare a widget with its task variable and
// push the old value when it changed, the entry stack with its groups and text
// slots, and the Undo command that writes old values back into the widgets.
#include "app/undo_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/program_state.h"
#include "core/text.h"
#include "core/undo_buffer_data.h"
#include "graphics/graphics.h"
#include "gui/masks.h"
#include "kit/gm.h"

namespace app {

namespace {

using core::program_state;
using core::undo_buffer;

constexpr int32 position_factor = 10000;
const char* const full_title = "Undo-Buffer";
const char* const full_text = "Der Undo-Buffer ist voll und wird zurück gesetzt.";

// Recording is armed for a widget in mode 1. A handle of 0 (a widget not built)
// is never armed: an entry for it could not be undone.
bool arm(int32 widget, int32 mode) {
  program_state.focus_widget = mode == undo_record ? widget : 0;
  return mode == undo_record && widget != 0 && widget == program_state.focus_widget;
}

void record_change(int32 widget, int32 kind, int32 column, int32 row, real value, const std::string& text = "") {
  program_state.data_modified = 1;
  undo_push(widget, kind, column, row, value, text);
}

void show_full_notice() { gm::display_message_box(full_title, full_text, 1, 0); }

// Integer part of a stored real (slot numbers, positions, toggle states).
int32 whole(real value) { return static_cast<int32>(std::trunc(value)); }

}  // namespace

void undo_group_begin() {
  undo_buffer.group_open = 1;
  undo_buffer.group_counter += 1;
}

void undo_group_end() { undo_buffer.group_open = 0; }

void undo_push(int32 widget, int32 kind, int32 column, int32 row, real value, const std::string& text) {
  if (undo_buffer.recording_suspended == 1 || undo_buffer.replaying == 1) return;
  undo_buffer.entry_count += 1;
  if (undo_buffer.entry_count == 1) gm::set_widget_status(undo_buffer.undo_button, 1);
  if (undo_buffer.entry_count > core::undo_entry_capacity) {
    show_full_notice();
    undo_buffer.entry_count = 1;
  }
  int32 n = undo_buffer.entry_count;
  const int32 position = row * position_factor + column;
  if (kind == core::undo_kind_real_cell || kind == core::undo_kind_int_cell) {
    undo_buffer.old_value[n] = value;
    undo_buffer.cell_position[n] = position;
  } else if (kind == core::undo_kind_text_cell || kind == core::undo_kind_text_entry) {
    undo_buffer.text_slot_count += 1;
    if (undo_buffer.text_slot_count > core::undo_text_slot_capacity) {
      // The slots start again at 1: every older entry may name a slot that is about to be
      // overwritten, so the whole buffer is given up, as the notice says.
      show_full_notice();
      undo_buffer.text_slot_count = 1;
      undo_buffer.entry_count = 1;
      n = 1;
    }
    undo_buffer.old_value[n] = static_cast<real>(undo_buffer.text_slot_count);
    undo_buffer.cell_position[n] = position;
    undo_buffer.text_slots[undo_buffer.text_slot_count] = core::char_substr(text, 0, core::undo_text_slot_length);
  } else if (kind >= core::undo_kind_value_entry && kind <= core::undo_kind_list) {
    undo_buffer.old_value[n] = value;
    if (kind == core::undo_kind_list && row > 0) undo_buffer.cell_position[n] = position;
  } else {
    undo_buffer.old_value[n] = value;
    undo_buffer.cell_position[n] = position;
    if (kind >= core::undo_first_data_item) program_state.data_modified = 1;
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

void undo_track_real_cell(int32 grid, int32 column, int32 row, real& value, int32 mode) {
  real current = 0.0f;
  gm::enq_cell_setting_real(grid, column, row, current);
  const bool armed = arm(grid, mode);
  if (current != value && armed) {
    gm::CellAttributes attributes;
    gm::enq_cell_attribs(grid, column, row, attributes);
    const real rounded = undo_rounded_value(value, attributes.decimals);
    if (rounded != current) record_change(grid, core::undo_kind_real_cell, column, row, rounded);
  }
  value = current;
}

void undo_track_int_cell(int32 grid, int32 column, int32 row, int32& value, int32 mode) {
  real cell = 0.0f;
  gm::enq_cell_setting_real(grid, column, row, cell);
  const int32 current = whole(cell);
  const bool armed = arm(grid, mode);
  if (current != value && armed) {
    record_change(grid, core::undo_kind_int_cell, column, row, static_cast<real>(value));
  }
  value = current;
}

void undo_track_text_cell(int32 grid, int32 column, int32 row, std::string& text, int32 length, int32 mode) {
  std::string current;
  gm::enq_cell_setting_text(grid, column, row, current, 255);
  const bool armed = arm(grid, mode);
  if (core::trim_right(current) != core::trim_right(text) && armed) {
    record_change(grid, core::undo_kind_text_cell, column, row, 0.0f, text);
  }
  text = core::char_substr(current, 0, length);
}

void undo_track_text(int32 entry, std::string& text, int32 length, int32 mode) {
  std::string current;
  gm::enq_text_setting(entry, current, 255);
  const bool armed = arm(entry, mode);
  if (core::trim_right(current) != core::trim_right(text) && armed) {
    record_change(entry, core::undo_kind_text_entry, 0, 0, 0.0f, text);
  }
  text = core::char_substr(current, 0, length);
}

void undo_track_toggle(int32 toggle, int32& value, int32 convention, int32 mode) {
  const int32 expected = (convention == 1 && value == 2) ? 0 : value;
  int32 current = 0;
  gm::enq_toggle_switch(toggle, current);
  const bool armed = arm(toggle, mode);
  if (current != expected && armed) {
    record_change(toggle, core::undo_kind_toggle, 0, 0, static_cast<real>(value));
  }
  value = (convention == 1 && current == 0) ? 2 : current;
}

void undo_track_list(int32 list, int32 column, int32 row, int32& value, int32 mode) {
  const int32 current = gm::enq_list_status(list);
  const bool armed = arm(list, mode);
  if (current != value && armed) {
    record_change(list, core::undo_kind_list, column, row, static_cast<real>(value));
  }
  value = current;
}

void undo_last_input() {
  int32 last_widget = 0;
  while (undo_buffer.entry_count > 0) {
    const int32 n = undo_buffer.entry_count;
    const int32 widget = undo_buffer.widget[n];
    const int32 kind = undo_buffer.kind[n];
    const real old_value = undo_buffer.old_value[n];
    const int32 column = undo_buffer.cell_position[n] % position_factor;
    const int32 row = undo_buffer.cell_position[n] / position_factor;
    switch (kind) {
      case core::undo_kind_real_cell:
      case core::undo_kind_int_cell:
        gm::set_cell_setting(widget, column, row, old_value);
        gm::draw_widget(widget);
        break;
      case core::undo_kind_text_cell: {
        const int32 slot = whole(old_value);
        undo_buffer.text_slot_count = slot;
        gm::clear_array_cell(widget, column, row);
        if (undo_buffer.text_slots.contains(slot))
          gm::set_cell_setting(widget, column, row, undo_buffer.text_slots[slot]);
        gm::draw_widget(widget);
        break;
      }
      case core::undo_kind_text_entry: {
        const int32 slot = whole(old_value);
        undo_buffer.text_slot_count = slot;
        if (undo_buffer.text_slots.contains(slot)) gm::set_text_setting(widget, undo_buffer.text_slots[slot]);
        gm::draw_widget(widget);
        undo_buffer.text_slot_count = std::max(0, undo_buffer.text_slot_count - 1);
        break;
      }
      case core::undo_kind_value_entry:
        gm::set_value_setting_real(widget, old_value);
        gm::draw_widget(widget);
        break;
      case core::undo_kind_toggle:
        gm::set_toggle_switch(widget, whole(old_value) == 1 ? 1 : 0);
        gm::draw_widget(widget);
        break;
      case core::undo_kind_list:
        gm::set_list_entry(widget, gm::list_select, whole(old_value));
        gm::draw_widget(widget);
        break;
      default:
        if (kind >= core::undo_first_data_item) graphics::undo_data_item(widget, kind, column, row, old_value);
        break;
    }
    if (kind >= core::undo_kind_real_cell && kind <= core::undo_kind_list) last_widget = widget;
    const int32 group = undo_buffer.group[n];
    undo_buffer.kind[n] = 0;
    undo_buffer.entry_count -= 1;
    const int32 next = undo_buffer.entry_count;
    if (next == 0 || group == 0 || undo_buffer.group[next] != group) break;
  }

  const int32 kept_subelement = program_state.sketch_state.current_subelement;
  undo_buffer.replaying = 1;
  try {
    gui::read_all_masks();
  } catch (...) {
    undo_buffer.replaying = 0;
    throw;
  }
  undo_buffer.replaying = 0;
  if (program_state.edited_element_page > 0) gm::set_widget_status(program_state.edited_element_page, 2);
  if (last_widget != 0) gm::draw_widget(last_widget);
  program_state.sketch_state.current_subelement = kept_subelement;
  graphics::redraw_current_graphic();
  gm::set_widget_status(undo_buffer.undo_button, undo_buffer.entry_count > 0 ? 1 : 0);
}

void empty_undo_buffer() {
  undo_buffer.entry_count = 0;
  undo_buffer.group_open = 0;
  undo_buffer.group_counter = 0;
  undo_buffer.group.fill(0);
  gm::set_widget_status(undo_buffer.undo_button, 0);
}

void discard_undo_entries() {
  undo_buffer.entry_count = 0;
  gm::set_widget_status(undo_buffer.undo_button, 0);
}

}  // namespace app
