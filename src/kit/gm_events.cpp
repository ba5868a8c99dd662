// The event source (a queue of callback codes with their action states), the
// file browser, which goes through the view, and the mouse input of graphics frames.
#include <cmath>
#include <string>
#include <vector>

#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "kit/gm_view.h"
#include "kit/headless_view.h"

namespace gm {

namespace {

Widget* live(std::int32_t handle) { return find_widget_for_update(handle); }

// The kinds whose actions carry a cell; enq_action_state and queue_widget_callback both branch on
// this.
bool is_array_kind(widget_kind k) { return k == widget_kind::value_array || k == widget_kind::text_array; }

}  // namespace

// ---- Event source ------------------------------------------------------------------------------

std::int32_t action() {
  WidgetModel& m = widget_model;
  while (m.queue.empty()) {
    // The closed flag is tested only once the queue is empty, so codes still waiting are delivered
    // first; after that each call returns closed_code without waiting. A wait may return true with
    // nothing queued, as when a headless step only changes the model, hence the loop.
    if (m.master_closed || !current_view().wait_for_action()) {
      // Without this reset, enq_action_state would still report the previous action beside
      // closed_code.
      m.last_state = ActionState{};
      return closed_code;
    }
  }
  // Copied out because pop_front destroys the element that front refers to.
  QueuedAction next = m.queue.front();
  m.queue.pop_front();
  m.last_state = next.state;
  return next.code;
}

std::int32_t action(std::int32_t& cell) {
  cell = action();
  return cell;
}

std::int32_t check_callback(std::int32_t /*widget*/) {
  // The view gets its chance to queue input before the test; a code found stays queued for
  // action() to take. The headless view runs at most one poll step per call.
  current_view().process_pending();
  return widget_model.queue.empty() ? 0 : 1;
}

void post_callback(std::int32_t widget, std::int32_t kind, const std::vector<std::int32_t>& values) {
  // Posting only reads the widget: unlike queue_widget_callback it moves no current cell and
  // leaves last_table alone.
  const Widget* w = find_widget(widget);
  if (w == nullptr) return;
  std::int32_t code = 0;
  switch (kind) {
    case 0:
      code = w->codes.own;
      break;
    case 1:
      code = w->codes.select;
      break;
    case 2:
      code = w->codes.move;
      break;
    case 3:
      code = w->codes.change;
      break;
    default:
      return;
  }
  ActionState state;
  state.widget = widget;
  state.kind = action_kind::posted;
  // Only the first value travels, as action-state word 1; further values are ignored.
  if (!values.empty()) state.value = values[0];
  queue_action(code, state);
}

// last_state survives the flush, and so does master_closed: a flushed closed_code is still
// returned by the next action().
void flush_callback_queue() { widget_model.queue.clear(); }

void enq_action_state(ActionState& state) {
  state = widget_model.last_state;
  // After an action outside a table (a push button), the cell is the current cell of the table
  // acted on last.
  if (state.column == 0 && state.row == 0 && !is_array_kind(kind_of(state.widget))) {
    // Only the caller's copy is filled in; last_state keeps its zeros. For example, after an edit
    // at column 2, row 3 and then a button push, the button's state reports 2 and 3, provided the
    // current cell has not moved since.
    enq_active_cell(widget_model.last_table, state.column, state.row);
  }
}

std::int32_t action_state_word(const ActionState& s, int n) {
  switch (n) {
    case 1:
      return s.value;
    case 2:
      return s.widget;
    case 3:
      return static_cast<std::int32_t>(s.kind);
    case 4:
      return s.key;
    case 5:
      return s.button;
    case 6:
      // Rounds to the nearest whole number, halves away from zero: 2.5 reads as 3 and -2.5 as -3.
      // Reading a position and writing it back therefore loses its fraction.
      return static_cast<std::int32_t>(std::lround(s.x));
    case 7:
      return static_cast<std::int32_t>(std::lround(s.y));
    case 8:
      return s.column;
    case 9:
      return s.row;
    default:
      return 0;
  }
}

void set_action_state_word(ActionState& s, int n, std::int32_t value) {
  switch (n) {
    case 1:
      s.value = value;
      break;
    case 2:
      s.widget = value;
      break;
    case 3:
      s.kind = static_cast<action_kind>(value);
      break;
    case 4:
      s.key = value;
      break;
    case 5:
      s.button = value;
      break;
    case 6:
      s.x = static_cast<float>(value);
      break;
    case 7:
      s.y = static_cast<float>(value);
      break;
    case 8:
      s.column = value;
      break;
    case 9:
      s.row = value;
      break;
    default:
      break;
  }
}

void queue_action(std::int32_t code, const ActionState& state) {
  // Code 0 means that no callback is defined, so callers may pass a widget's code unchecked.
  if (code == 0) return;
  widget_model.queue.push_back(QueuedAction{code, state});
}

bool queue_widget_callback(std::int32_t widget, action_kind kind, ActionState state) {
  Widget* w = live(widget);
  if (w == nullptr) return false;
  std::int32_t code = 0;
  switch (kind) {
    case action_kind::own:
      code = w->codes.own;
      break;
    case action_kind::select:
      code = w->codes.select;
      break;
    case action_kind::move:
      code = w->codes.move;
      break;
    case action_kind::change:
      code = w->codes.change;
      break;
    default:
      return false;
  }
  // Cells count from 1, so a state left at column 0, row 0 changes nothing here. This runs before
  // the code is tested: a click moves the current cell even in a table that defines no code for
  // it.
  if (is_array_kind(w->kind) && state.column >= 1 && state.row >= 1 && state.column <= w->columns &&
      state.row <= w->rows) {
    w->current_column = state.column;
    w->current_row = state.row;
    widget_model.last_table = widget;
  }
  // False lets the caller try another code, as click_cell does with select and then own.
  if (code == 0) return false;
  state.widget = widget;
  state.kind = kind;
  queue_action(code, state);
  return true;
}

bool queue_key_callback(std::int32_t key) {
  // A lookup with find adds no entry for a key that has no callback.
  auto it = widget_model.key_codes.find(key);
  if (it == widget_model.key_codes.end()) return false;
  ActionState state;
  state.kind = action_kind::key;
  state.key = key;
  queue_action(it->second, state);
  return true;
}

bool master_window_closed() { return widget_model.master_closed; }

void close_master_window() {
  // Closing again must not queue a second closed_code.
  if (widget_model.master_closed) return;
  widget_model.master_closed = true;
  for (std::int32_t h : live_handles())
    if (Widget* w = live(h); w->kind == widget_kind::master_window) w->shown = false;
  // Joins the end of the queue, behind codes already waiting, with an empty state that names no
  // widget.
  widget_model.queue.push_back(QueuedAction{closed_code, ActionState{}});
}

// ---- File browser ----------------------------------------------------------------------------

void file_browser(std::string& name, std::string& folder, const std::string& filter, std::int32_t mode,
                  const std::string& title) {
  FileBrowserRequest request{name, folder, filter, mode, title};
  std::string out_name = name, out_folder = folder;
  current_view().file_browser(request, out_name, out_folder);
  BoxRecord box;
  box.kind = box_kind::file_browser;
  box.title = title;
  box.text = filter;
  box.buttons = mode;
  bool cancelled = out_name.find_first_not_of(' ') == std::string::npos;
  box.answer = cancelled ? answer_cancel : answer_ok;
  record_box(box);
  if (cancelled) {
    name.clear();
    return;
  }
  name = out_name;
  folder = out_folder;
}

// ---- Mouse input in a graphics frame ---------------------------------------------------------

bool deliver_frame_mouse(std::int32_t frame, action_kind kind, float pixel_x, float pixel_y, std::int32_t button) {
  if (graphics_frame_picture(frame) == nullptr) return false;
  if (kind != action_kind::own && kind != action_kind::select && kind != action_kind::move) return false;
  ActionState state;
  frame_position_of_pixel(frame, pixel_x, pixel_y, state.x, state.y);
  state.button = kind == action_kind::move ? 0 : button;
  return queue_widget_callback(frame, kind, state);
}

}  // namespace gm
