// The undo recorders: each compares a widget with its task variable, pushes the old value
// when it changed (core/undo_buffer.h) and takes the widget's held value into the variable;
// and the routines through which the handlers push the entries they record themselves.
#include "gui/undo_recorders.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/program_state.h"
#include "core/text.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "kit/gm.h"

namespace gui {

namespace {

using core::program_state;

// Recording is armed for a widget in mode 1. A handle of 0 (a widget not built)
// is never armed: an entry for it could not be undone.
bool arm(int32 widget, int32 mode) {
  // Set on each call, also when nothing changed: a read in another mode resets focus_widget to 0.
  // The recorders therefore call arm before testing for a change and not inside the condition,
  // where && could skip it.
  program_state.focus_widget = mode == undo_record ? widget : 0;
  return mode == undo_record && widget != 0 && widget == program_state.focus_widget;
}

// The recorders' way to push: unlike undo_record_widget alone, it also marks the task modified.
void record_change(int32 widget, int32 kind, int32 column, int32 row, real value, const std::string& text = "") {
  program_state.data_modified = 1;
  undo_record_widget(widget, kind, column, row, value, text);
}

// Integer part of a stored real (toggle states).
int32 whole(real value) { return static_cast<int32>(std::trunc(value)); }

// A cell or an entry that shows nothing: cleared, or a cell of blanks.
bool shows_nothing(const gm::InputContent& c) {
  // The column tells a cell from an entry: an entry with blank text still counts as showing
  // something unless it is cleared. An empty text passes as blanks, since the search finds no
  // character.
  return c.cleared || (c.column > 0 && c.text.find_first_not_of(' ') == std::string::npos);
}

bool same_content(const gm::InputContent& a, const gm::InputContent& b) {
  // Once either side shows nothing, value and text are ignored: two empty cells are equal even if
  // different numbers are left in them.
  if (shows_nothing(a) || shows_nothing(b)) return shows_nothing(a) == shows_nothing(b);
  // The values are compared bit by bit, so a difference in decimals that the rounded text hides
  // still counts as a change.
  return std::memcmp(&a.value, &b.value, sizeof a.value) == 0 && core::trim_right(a.text) == core::trim_right(b.text);
}

}  // namespace

real held_value(int32 entry) { return gm::enq_held_value(entry); }

real held_cell_value(int32 grid, int32 column, int32 row) {
  real value = 0.0f;
  gm::enq_cell_setting_real(grid, column, row, value);
  return value;
}

// The variable must still hold the old value when the entry is pushed, so it is overwritten last,
// and in every mode. The comparison is exact, without a tolerance.
void undo_track_real_cell(int32 grid, int32 column, int32 row, real& value, int32 mode) {
  const real current = held_cell_value(grid, column, row);
  const bool armed = arm(grid, mode);
  if (current != value && armed) record_change(grid, core::undo_kind_real_cell, column, row, value);
  value = current;
}

// Only the whole part is compared: with 3 stored, a cell holding 3.7 gives 3 and no entry, while
// 4.2 gives 4 and records the old 3.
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

// The comparison uses the cell's text before it is cut to the length. If the cell goes on showing
// a longer text than the variable keeps, the next read finds a change again, unless the caller
// writes the cut text back.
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

// With convention 1, a stored 2 is compared as 0. Stored 2 and the toggle now on: 0 against 1
// differs, the entry keeps the 2 and the variable becomes 1. A stored 0 with the toggle off makes
// no entry but becomes 2.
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

// Column and row play no part in reading the list; they only go into the entry.
void undo_track_list(int32 list, int32 column, int32 row, int32& value, int32 mode) {
  const int32 current = gm::enq_list_status(list);
  const bool armed = arm(list, mode);
  if (current != value && armed) {
    record_change(list, core::undo_kind_list, column, row, static_cast<real>(value));
  }
  value = current;
}

// An item has no widget: 0 stands in the handle's place and the item code in that of the kind.
void undo_record_item(int32 item, int32 column, int32 row, real old_value) {
  core::undo_push(0, item, column, row, old_value);
}

// The number travels in the place where widget entries carry their handle.
void undo_record_item_text(int32 item, int32 number, const std::string& text) {
  core::undo_push(number, item, 0, 0, 0.0f, text);
}

void undo_record_widget(int32 widget, int32 kind, int32 column, int32 row, real old_value, const std::string& text) {
  core::undo_push(widget, kind, column, row, old_value, text);
}

// Only pushes: no task variable is written, the task is not marked modified and focus_widget stays
// as it is.
void undo_track_untaken_input(const gm::InputContent& before) {
  const gm::InputContent now = gm::enq_input_content(before.widget, before.column, before.row);
  if (now.widget == 0 || same_content(now, before)) return;
  const int32 w = before.widget;
  switch (before.kind) {
    case gm::widget_kind::value_array:
      // An empty cell gets a kind of its own, because the number alone could not tell it from a
      // cell showing 0.
      core::undo_push(w, shows_nothing(before) ? core::undo_kind_empty_cell : core::undo_kind_real_cell, before.column,
                      before.row, before.value);
      break;
    case gm::widget_kind::text_array:
      core::undo_push(w, core::undo_kind_text_cell, before.column, before.row, 0.0f, before.text);
      break;
    case gm::widget_kind::value_entry:
      core::undo_push(w, before.cleared ? core::undo_kind_cleared_entry : core::undo_kind_value_entry, 0, 0,
                      before.value);
      break;
    case gm::widget_kind::text_entry:
      core::undo_push(w, core::undo_kind_text_entry, 0, 0, 0.0f, before.text);
      break;
    default:
      break;
  }
}

}  // namespace gui
