// The edit commands: copy, cut, paste and delete on the widget worked in last (a value or text
// array, a text entry, a value entry), through the program's own clipboard, which carries a
// number as its cell or entry holds it (all its decimals, not the rounded one shown). A pasted
// number is read as a typed one, with the limits of its cell or entry; a block that does not fit, or a
// text that is no admissible number, is refused whole with a message: nothing is written. Each
// command records the cells and entries it changes and then lets the masks take them, so that
// it is one undo step.
#include <charconv>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/undo_buffer.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "kit/number_parse.h"
#include "kit/widget_model.h"

namespace app {

namespace {

// The block does not fit the target table from the active cell on.
constexpr int32 message_paste_does_not_fit = 9995;
// A text of the block is no admissible number for its target cell or entry.
constexpr int32 message_paste_not_a_number = 9996;
// A marked block of more cells than the clipboard holds.
constexpr int32 message_block_too_large = 9997;

constexpr int32 paste_limit = 100;
constexpr int32 text_length = 80;

core::ProgramState& state() { return core::program_state; }
auto& clipboard() { return core::program_paths.clipboard_cells; }

int32 widget_type(int32 widget) {
  gm::WidgetInfo info;
  gm::enq_widget_info(widget, info);
  return info.type;
}

bool is_array_type(int32 type) { return type == gm::type_value_array || type == gm::type_text_array; }

// A real value in free numeric form: the shortest text that reads back as the same value.
std::string free_form(real value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The marked block of an array into the clipboard; false (nothing copied) for a block larger
// than the clipboard.
bool copy_block(int32 table, int32& first_column, int32& first_row, int32& columns, int32& rows) {
  int32 c0 = 0, r0 = 0, nc = 0, nr = 0;
  gm::enq_array_cells(table, c0, r0, nc, nr);
  if (nc * nr > core::clipboard_cell_count) {
    gui::show_refusal_box(message_block_too_large);
    return false;
  }
  std::vector<std::string> texts;
  gm::enq_text_array_1(table, c0, r0, nc, nr, texts);
  // A filled cell of a value array is copied with the value it holds, not as it is shown
  // rounded, so that a paste within the program changes no value the user did not type.
  const bool values = widget_type(table) == gm::type_value_array;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int32 c = c0 + static_cast<int32>(i) / nr;
    const int32 r = r0 + static_cast<int32>(i) % nr;
    std::string& copied = texts[i];
    if (values && !core::is_blank(copied)) copied = free_form(gui::held_cell_value(table, c, r));
    clipboard()[static_cast<int32>(i + 1)] = core::char_substr(copied, 0, text_length);
  }
  first_column = c0;
  first_row = r0;
  columns = nc;
  rows = nr;
  return true;
}

// Copies from the active widget; true when something was copied.
bool copy_active(int32& columns, int32& rows) {
  const int32 widget = state().active_widget;
  if (widget == 0) return false;
  const int32 type = widget_type(widget);
  if (is_array_type(type)) {
    int32 c0 = 0, r0 = 0;
    return copy_block(widget, c0, r0, columns, rows);
  }
  if (type == gm::type_text_entry) {
    std::string text;
    gm::enq_text_setting(widget, text);
    clipboard()[1] = core::char_substr(text, 0, text_length);
  } else if (type == gm::type_value_entry) {
    clipboard()[1] = free_form(gui::held_value(widget));
  } else {
    return false;
  }
  columns = 1;
  rows = 1;
  return true;
}

// One cell written (a text) or emptied (no text) with its change recorded against what it
// showed, so that Undo shows it again.
void write_cell_with_undo(int32 table, int32 type, int32 column, int32 row, const std::string* text) {
  if (type == gm::type_value_array) {
    // Recorded with the exact value it showed: the one the task held.
    const gui::ShownCell before = gui::read_shown_cell(table, column, row);
    if (text == nullptr || core::is_blank(*text)) {
      gm::clear_array_cell(table, column, row);
    } else {
      gm::set_text_array_1(table, column, row, 1, 1, {*text});
    }
    gui::record_cell_change(table, column, row, before);
  } else {
    std::string shown;
    gui::undo_track_text_cell(table, column, row, shown, 255, 0);
    if (text == nullptr) {
      gm::clear_array_cell(table, column, row);
    } else {
      gm::set_text_array_1(table, column, row, 1, 1, {*text});
    }
    gui::undo_track_text_cell(table, column, row, shown, 255, gui::undo_record);
  }
}

void clear_block(int32 table, int32 first_column, int32 first_row, int32 columns, int32 rows) {
  const int32 type = widget_type(table);
  for (int32 c = first_column; c < first_column + columns; ++c)
    for (int32 r = first_row; r < first_row + rows; ++r) write_cell_with_undo(table, type, c, r, nullptr);
}

void set_entry_text_with_undo(int32 entry, const std::string& text) {
  std::string shown;
  gui::undo_track_text(entry, shown, 255, 0);
  gm::set_text_setting(entry, text);
  gui::undo_track_text(entry, shown, 255, gui::undo_record);
}

// The masks take the widgets the command changed; the command recorded its changes itself, so
// that the whole command is one undo step, and the readers record nothing more.
void read_back() { gui::without_undo_recording(gui::read_all_masks); }

// The block of `columns` x `rows` texts checked against the array from the active cell on:
// it must lie within the array, and into a value array every text must be empty (a cell
// emptied) or a number its cell takes.
bool block_fits(int32 table, int32 type, int32 columns, int32 rows) {
  const int32 c0 = state().active_column, r0 = state().active_row;
  int32 table_columns = 0, table_rows = 0;
  gm::enq_array_size(table, table_columns, table_rows);
  if (c0 < 1 || r0 < 1 || c0 + columns - 1 > table_columns || r0 + rows - 1 > table_rows) {
    gui::show_refusal_box(message_paste_does_not_fit);
    return false;
  }
  if (type != gm::type_value_array) return true;
  int32 i = 1;
  for (int32 c = c0; c < c0 + columns; ++c)
    for (int32 r = r0; r < r0 + rows; ++r, ++i) {
      const std::string& text = clipboard()[i];
      if (core::is_blank(text)) continue;
      gm::CellAttributes attributes;
      gm::enq_cell_attribs(table, c, r, attributes);
      if (!kit::read_number(text, attributes.min_value, attributes.max_value).taken()) {
        gui::show_refusal_box(message_paste_not_a_number);
        return false;
      }
    }
  return true;
}

void paste_block(int32 table, int32 type, int32 columns, int32 rows) {
  if (columns < 1 || rows < 1) return;
  if (columns > paste_limit || rows > paste_limit) {
    gm::display_error_box("Fehler beim Copy/Paste", "Maximal 100x100 Felder können bearbeitet werden");
    return;
  }
  if (columns * rows > core::clipboard_cell_count) {
    gui::show_refusal_box(message_block_too_large);
    return;
  }
  if (!block_fits(table, type, columns, rows)) return;
  // Column by column, as the block was copied. The kit keeps each target cell's attributes, its
  // decimals and numeric attribute among them.
  int32 i = 1;
  for (int32 c = state().active_column; c < state().active_column + columns; ++c)
    for (int32 r = state().active_row; r < state().active_row + rows; ++r, ++i) {
      const std::string text = core::trim_right(clipboard()[i]);
      write_cell_with_undo(table, type, c, r, &text);
    }
}

}  // namespace

void edit_copy(int32& block_columns, int32& block_rows) { copy_active(block_columns, block_rows); }

void edit_copy_cells(int32& first_column, int32& first_row, int32& block_columns, int32& block_rows) {
  const int32 widget = state().active_widget;
  if (widget == 0 || !is_array_type(widget_type(widget))) return;
  copy_block(widget, first_column, first_row, block_columns, block_rows);
}

void edit_cut(int32& block_columns, int32& block_rows) {
  const int32 widget = state().active_widget;
  if (widget == 0) return;
  const int32 type = widget_type(widget);
  core::undo_group_begin();
  if (is_array_type(type)) {
    int32 c0 = 0, r0 = 0;
    if (copy_block(widget, c0, r0, block_columns, block_rows)) clear_block(widget, c0, r0, block_columns, block_rows);
  } else if (copy_active(block_columns, block_rows) && type == gm::type_text_entry) {
    set_entry_text_with_undo(widget, " ");
  }
  core::undo_group_end();
  read_back();
  gm::draw_widget(widget);
}

void edit_paste(int32& block_columns, int32& block_rows) {
  const int32 widget = state().active_widget;
  if (widget == 0) return;
  gm::set_active_widget(widget);
  const int32 type = widget_type(widget);
  core::undo_group_begin();
  if (is_array_type(type)) {
    paste_block(widget, type, block_columns, block_rows);
  } else if (type == gm::type_text_entry) {
    set_entry_text_with_undo(widget, clipboard()[1]);
  } else if (type == gm::type_value_entry) {
    float minimum = 0.0f, maximum = 0.0f;
    gm::enq_value_limits(widget, minimum, maximum);
    const kit::ReadNumber read = kit::read_number(clipboard()[1], minimum, maximum);
    if (read.taken()) {
      real shown = 0.0f;
      gui::undo_track_value(widget, shown, 0);
      gm::set_value_setting_real(widget, read.value);
      gui::undo_track_value(widget, shown, gui::undo_record);
    } else {
      gui::show_refusal_box(message_paste_not_a_number);
    }
  }
  core::undo_group_end();
  // The pasted values reach the task at once, as a typed value does.
  read_back();
  gm::draw_widget(widget);
}

// Clears a block of the active value array (none: 0 columns), or the active text entry with the
// clipboard's first text; then the masks take it.
void clear_active(int32 first_column, int32 first_row, int32 columns, int32 rows) {
  const int32 widget = state().active_widget;
  const int32 type = widget == 0 ? 0 : widget_type(widget);
  core::undo_group_begin();
  if (type == gm::type_value_array) clear_block(widget, first_column, first_row, columns, rows);
  if (type == gm::type_text_entry) {
    clipboard()[1] = "";
    set_entry_text_with_undo(widget, "");
  }
  core::undo_group_end();
  read_back();
  if (widget != 0) gm::draw_widget(widget);
}

void edit_delete() {
  const int32 widget = state().active_widget;
  int32 c0 = 0, r0 = 0, nc = 0, nr = 0;
  if (widget != 0 && widget_type(widget) == gm::type_value_array) gm::enq_array_cells(widget, c0, r0, nc, nr);
  clear_active(c0, r0, nc, nr);
}

void clear_cell_range(int32 first_column, int32 first_row, int32 columns, int32 rows) {
  clear_active(first_column, first_row, columns, rows);
}

void get_cell_selection(int32& first_column, int32& first_row, int32& columns, int32& rows) {
  const int32 widget = state().active_widget;
  if (widget == 0 || widget_type(widget) != gm::type_value_array) return;
  gm::enq_array_cells(widget, first_column, first_row, columns, rows);
}

}  // namespace app
