// The Undo command: the old values of the most recent entry or group written back into
// their widgets (data items through the editor), then every mask read back.
#include "app/undo_buffer.h"

#include <algorithm>
#include <cmath>

#include "core/program_state.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "pictures/pictures.h"

namespace app {

namespace {

using core::program_state;
using core::undo_buffer;

constexpr int32 position_factor = 10000;
const char* const nothing_to_undo = "Keine Eingabe mehr, die rückgängig gemacht werden kann.";

// Integer part of a stored real (slot numbers, toggle states).
int32 whole(real value) { return static_cast<int32>(std::trunc(value)); }

}  // namespace

void undo_last_input() {
  // Past the oldest entry nothing is read back, so that nothing changes; the status bar says so.
  if (undo_buffer.entry_count <= 0) {
    gm::set_status_bar_text(core::master_window_widgets.status_bar, 0, nothing_to_undo);
    gm::set_widget_status(undo_buffer.undo_button, 0);
    return;
  }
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
      case core::undo_kind_empty_cell:
        gm::clear_array_cell(widget, column, row);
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
        if (kind >= core::undo_first_data_item) editor::undo_data_item(widget, kind, column, row, old_value);
        break;
    }
    if (kind >= core::undo_kind_real_cell && kind <= core::undo_kind_empty_cell) last_widget = widget;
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
  pictures::redraw_current_graphic();
  gm::set_widget_status(undo_buffer.undo_button, undo_buffer.entry_count > 0 ? 1 : 0);
}

}  // namespace app
