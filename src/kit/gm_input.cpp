// A user's input as it reaches the widget model: the model changes as the
// user's action would and the widget's code is queued. Every view feeds its
// input through these routines; the tests call them as a user would act.
#include "kit/gm_input.h"

#include <string>

#include "kit/gm.h"
#include "kit/number_parse.h"

namespace gm::input {

namespace {

// A widget takes input when it and every parent are neither hidden nor grey.
Widget* takes_input(std::int32_t handle) {
  Widget* w = find_widget_for_update(handle);
  if (w == nullptr) return nullptr;
  for (std::int32_t h = handle; h != 0;) {
    const Widget* p = find_widget(h);
    if (p == nullptr) break;
    if (p->status == status_hidden || p->status == status_grey) return nullptr;
    h = p->parent;
  }
  return w;
}

Widget* takes_input(std::int32_t handle, widget_kind kind) {
  Widget* w = takes_input(handle);
  return w != nullptr && w->kind == kind ? w : nullptr;
}

bool is_array(const Widget& w) { return w.kind == widget_kind::value_array || w.kind == widget_kind::text_array; }

bool queue_own(std::int32_t widget, ActionState state = {}) {
  queue_widget_callback(widget, action_kind::own, state);
  return true;
}

// The status bar of the window a widget lies in; else the master window's; 0 when there is none.
std::int32_t status_bar_of(std::int32_t handle) {
  std::int32_t window = handle;
  for (const Widget* w = find_widget(window); w != nullptr && w->parent != 0; w = find_widget(window)) window = w->parent;
  std::int32_t master_bar = 0;
  for (std::size_t h = 1; h < widget_model.widgets.size(); ++h) {
    const Widget& bar = widget_model.widgets[h];
    if (bar.kind != widget_kind::status_bar) continue;
    if (bar.parent == window) return static_cast<std::int32_t>(h);
    const Widget* parent = find_widget(bar.parent);
    if (master_bar == 0 && parent != nullptr && parent->kind == widget_kind::master_window)
      master_bar = static_cast<std::int32_t>(h);
  }
  return master_bar;
}

// A refused number: the widget keeps its value, nothing is queued, pane 0 of the status bar says why.
bool refuse(std::int32_t widget, const kit::ReadNumber& read, float minimum, float maximum) {
  const std::int32_t bar = status_bar_of(widget);
  if (bar == 0) return false;
  WidgetModel& m = widget_model;
  const std::string shown = enq_status_bar_text(bar, 0);
  if (m.refusal_bar != bar || shown != m.refusal_line) m.refusal_covered = shown;
  m.refusal_bar = bar;
  m.refusal_line = kit::refusal_text(read, minimum, maximum);
  set_status_bar_text(bar, 0, m.refusal_line);
  return false;
}

// A number taken: a refusal line still shown gives way to the text it covered.
void taken() {
  WidgetModel& m = widget_model;
  if (m.refusal_bar == 0) return;
  if (enq_status_bar_text(m.refusal_bar, 0) == m.refusal_line) set_status_bar_text(m.refusal_bar, 0, m.refusal_covered);
  m.refusal_bar = 0;
  m.refusal_line.clear();
  m.refusal_covered.clear();
}

bool take_value(std::int32_t entry, const kit::ReadNumber& read, const Widget& w) {
  if (!read.taken()) return refuse(entry, read, w.min_value, w.max_value);
  taken();
  keep_input_before(entry, 0, 0);
  set_value_setting_real(entry, read.value);
  if (Widget* typed = find_widget_for_update(entry)) typed->typed = true;
  return queue_own(entry);
}

}  // namespace

bool type_value(std::int32_t entry, float value) {
  Widget* w = takes_input(entry, widget_kind::value_entry);
  if (w == nullptr) return false;
  return take_value(entry, kit::check_number(value, w->min_value, w->max_value), *w);
}

bool type_value(std::int32_t entry, const std::string& text) {
  Widget* w = takes_input(entry, widget_kind::value_entry);
  if (w == nullptr) return false;
  return take_value(entry, kit::read_number(text, w->min_value, w->max_value), *w);
}

bool type_text(std::int32_t entry, const std::string& text) {
  Widget* w = takes_input(entry, widget_kind::text_entry);
  if (w == nullptr || w->mode == text_mode_label) return false;
  keep_input_before(entry, 0, 0);
  set_text_setting(entry, text);
  return queue_own(entry);
}

bool focus(std::int32_t widget) {
  const Widget* w = takes_input(widget);
  // The select code of a push button or a tool-bar button is its click: the focus a window gives
  // its only button when it shows, or the tab key walking the tool bar, must not press it (a
  // tool-bar button's select code runs its command: paste, clear, export, print).
  if (w == nullptr || w->kind == widget_kind::push_button || w->kind == widget_kind::tool_bar_button) return false;
  set_active_widget(widget);
  queue_widget_callback(widget, action_kind::select);
  return true;
}

bool click(std::int32_t widget) {
  if (takes_input(widget) == nullptr) return false;
  if (!queue_widget_callback(widget, action_kind::own)) queue_widget_callback(widget, action_kind::select);
  return true;
}

bool set_toggle(std::int32_t toggle, std::int32_t state) {
  if (takes_input(toggle, widget_kind::toggle_button) == nullptr) return false;
  set_toggle_switch(toggle, state);
  return queue_own(toggle);
}

bool choose_list_entry(std::int32_t list, std::int32_t position) {
  Widget* w = takes_input(list, widget_kind::combo_box);
  if (w == nullptr || position < 1 || position > static_cast<std::int32_t>(w->entries.size())) return false;
  set_list_entry(list, list_select, position);
  return queue_own(list);
}

bool choose_page(std::int32_t tab_box, std::int32_t page) {
  if (takes_input(tab_box, widget_kind::tab_box) == nullptr) return false;
  const Widget* p = find_widget(page);
  if (p == nullptr || p->kind != widget_kind::tab_page || p->parent != tab_box) return false;
  if (p->status == status_hidden || p->status == status_grey) return false;
  set_widget_status(page, status_selected);
  ActionState state;
  state.value = page;
  return queue_own(tab_box, state);
}

namespace {
bool cell_in_range(const Widget& w, std::int32_t column, std::int32_t row) {
  return column >= 1 && row >= 1 && column <= w.columns && row <= w.rows;
}

// The cell clicked or moved to is selected alone: a block marked before is no longer marked.
void unmark_cells(Widget& w) { w.mark_column = w.mark_row = w.mark_columns = w.mark_rows = 0; }
}  // namespace

bool click_cell(std::int32_t table, std::int32_t column, std::int32_t row) {
  Widget* w = takes_input(table);
  if (w == nullptr || !is_array(*w) || !cell_in_range(*w, column, row)) return false;
  unmark_cells(*w);
  ActionState state;
  state.column = column;
  state.row = row;
  if (!queue_widget_callback(table, action_kind::select, state)) queue_widget_callback(table, action_kind::own, state);
  return true;
}

namespace {
bool queue_change(std::int32_t table, std::int32_t column, std::int32_t row) {
  ActionState state;
  state.column = column;
  state.row = row;
  if (!queue_widget_callback(table, action_kind::change, state)) queue_widget_callback(table, action_kind::own, state);
  return true;
}
}  // namespace

namespace {
// A number for a value cell: taken into it, or refused with the cell's limits.
bool take_cell_value(std::int32_t table, std::int32_t column, std::int32_t row, const kit::ReadNumber& read,
                     const CellAttributes& a) {
  if (!read.taken()) return refuse(table, read, a.min_value, a.max_value);
  taken();
  keep_input_before(table, column, row);
  set_cell_setting(table, column, row, read.value);
  return queue_change(table, column, row);
}

// The cell of a live table that takes input, with its attributes; nullptr when it takes none.
Widget* editable_cell(std::int32_t table, std::int32_t column, std::int32_t row, CellAttributes& a) {
  Widget* w = takes_input(table);
  if (w == nullptr || !is_array(*w) || !cell_in_range(*w, column, row)) return nullptr;
  enq_cell_attribs(table, column, row, a);
  return a.editable == 0 ? nullptr : w;
}
}  // namespace

bool edit_cell(std::int32_t table, std::int32_t column, std::int32_t row, float value) {
  CellAttributes a;
  if (editable_cell(table, column, row, a) == nullptr) return false;
  return take_cell_value(table, column, row, kit::check_number(value, a.min_value, a.max_value), a);
}

bool edit_cell(std::int32_t table, std::int32_t column, std::int32_t row, const std::string& text) {
  CellAttributes a;
  const Widget* w = editable_cell(table, column, row, a);
  if (w == nullptr) return false;
  if (w->kind == widget_kind::value_array) {
    const kit::ReadNumber read = kit::read_number(text, a.min_value, a.max_value);
    if (read.reading == kit::number_reading::empty) {
      taken();
      keep_input_before(table, column, row);
      clear_array_cell(table, column, row);
      return queue_change(table, column, row);
    }
    return take_cell_value(table, column, row, read, a);
  }
  keep_input_before(table, column, row);
  set_cell_setting(table, column, row, text);
  return queue_change(table, column, row);
}

bool move_to_cell(std::int32_t table, std::int32_t column, std::int32_t row) {
  Widget* w = takes_input(table);
  if (w == nullptr || !is_array(*w) || !cell_in_range(*w, column, row)) return false;
  unmark_cells(*w);
  w->current_column = column;
  w->current_row = row;
  widget_model.last_table = table;
  return true;
}

bool mark_cells(std::int32_t table, std::int32_t first_column, std::int32_t first_row, std::int32_t columns,
                std::int32_t rows) {
  Widget* w = takes_input(table);
  if (w == nullptr || !is_array(*w)) return false;
  if (columns <= 0 || rows <= 0) {
    unmark_cells(*w);
    return true;
  }
  if (!cell_in_range(*w, first_column, first_row) ||
      !cell_in_range(*w, first_column + columns - 1, first_row + rows - 1))
    return false;
  w->mark_column = first_column;
  w->mark_row = first_row;
  w->mark_columns = columns;
  w->mark_rows = rows;
  return true;
}

bool enter_widget(std::int32_t widget) {
  if (takes_input(widget) == nullptr) return false;
  queue_widget_callback(widget, action_kind::move);
  return true;
}

namespace {
bool mouse(std::int32_t frame, float x, float y, std::int32_t button, action_kind kind) {
  if (takes_input(frame, widget_kind::graphics_frame) == nullptr) return false;
  ActionState state;
  state.x = x;
  state.y = y;
  state.button = button;
  queue_widget_callback(frame, kind, state);
  return true;
}
}  // namespace

bool mouse_press(std::int32_t frame, float x, float y, std::int32_t button) {
  return mouse(frame, x, y, button, action_kind::select);
}
bool mouse_release(std::int32_t frame, float x, float y, std::int32_t button) {
  return mouse(frame, x, y, button, action_kind::own);
}
bool mouse_move(std::int32_t frame, float x, float y) { return mouse(frame, x, y, 0, action_kind::move); }

bool press_key(std::int32_t key) { return queue_key_callback(key); }

bool resize_window(std::int32_t window, std::int32_t width, std::int32_t height) {
  Widget* w = find_widget_for_update(window);
  if (w == nullptr || (w->kind != widget_kind::master_window && w->kind != widget_kind::dialogue_box)) return false;
  w->width = width;
  w->height = height;
  ActionState state;
  state.value = 1;
  return queue_own(window, state);
}

bool change_window_state(std::int32_t window, std::int32_t display_state) {
  Widget* w = find_widget_for_update(window);
  if (w == nullptr || (w->kind != widget_kind::master_window && w->kind != widget_kind::dialogue_box)) return false;
  if (display_state != 1 && display_state != 3) return false;
  w->display_state = display_state;
  return true;
}

bool close_window(std::int32_t window) {
  Widget* w = find_widget_for_update(window);
  if (w == nullptr) return false;
  if (w->kind == widget_kind::master_window) {
    close_master_window();
    return true;
  }
  if (w->kind != widget_kind::dialogue_box) return false;
  remove_window(window);
  ActionState state;
  state.value = 2;
  return queue_own(window, state);
}

}  // namespace gm::input
