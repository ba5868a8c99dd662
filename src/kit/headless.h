// Driving the kit without windows: scripted answers for message boxes and file
// browsers, the record of every box shown, and simulated user input that changes
// the model and queues the callback codes exactly as the windows would.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/widget_model.h"

namespace gm {

// Forgets every widget, queued action, key callback, script, recorded box and frame picture (the
// graphics state as at program start); handles start again at 1 and the headless view is
// installed. The echo switch is kept.
void reset_model();

}  // namespace gm

namespace gm::headless {

// ---- Boxes -------------------------------------------------------------------------------
// Answers for the next message boxes, used in order (4 OK, 6 yes, 7 no, 2 cancel). Without a
// scripted answer a box takes the answer that changes nothing: 4 for an OK box, 7 (no) for a
// yes/no box, 2 (cancel) for a yes/no/cancel box.
void answer_message_boxes(const std::vector<std::int32_t>& answers);
// The next file browser returns this folder and name (a blank name means cancelled). Without a
// scripted answer a browser returns a blank name.
void answer_file_browser(const std::string& folder, const std::string& name);
// Every box shown since the last reset or clear, in order (in any view; a long session keeps the
// last 1000 at least).
const std::vector<BoxRecord>& boxes();
void clear_boxes();
// Whether boxes write their title and text to standard error (on by default, as in a run
// without a display; tests switch it off).
void set_box_echo(bool on);
bool box_echo();

// ---- Scripted user steps ---------------------------------------------------------------------
// A step runs when action() finds the queue empty; it typically simulates input below. Steps run
// in order, one per empty queue. With no step left action() returns -1.
void add_step(std::function<void()> step);
std::size_t pending_steps();
// A step for a poll without waiting: each call of check_callback runs the next poll step first (an
// empty step means the user does nothing during that poll). So a test can press the abort button
// after a given number of polls of a running calculation.
void add_poll_step(std::function<void()> step);
std::size_t pending_poll_steps();

// ---- Simulated input -----------------------------------------------------------------------
// Each routine changes the model as the user's action would and queues the widget's code for
// it (when the widget defines one). A windowed view turns its users' input into the same calls,
// so both views change the model alike. A widget that is not live, hidden (-1) or grey (0), or
// inside a hidden or grey parent, takes no input: the routine returns false and queues nothing.

// Types a value into a value entry and commits it (own code). A value outside the entry's limits
// is refused: the entry keeps its value, nothing is queued, false is returned.
bool type_value(std::int32_t entry, float value);
// Types a text into a text entry and commits it (own code); cut to the entry's capacity.
bool type_text(std::int32_t entry, const std::string& text);
// Focus or click into an entry or list (select code).
bool focus(std::int32_t widget);
// Clicks a push button, menu entry, tool-bar button, icon, tree entry, label or panel: queues
// its own code, or its select code when it has no own code.
bool click(std::int32_t widget);
// Switches a toggle to state (1 on, 0 off) and queues its own code.
bool set_toggle(std::int32_t toggle, std::int32_t state);
// Chooses entry position (1-based) of a list and queues its own code.
bool choose_list_entry(std::int32_t list, std::int32_t position);
// Brings a page of a tab box to the front and queues the tab box's own code with the page in
// action-state word 1.
bool choose_page(std::int32_t tab_box, std::int32_t page);
// Clicks a cell: it becomes the table's current cell; queues the select code with column and row.
bool click_cell(std::int32_t table, std::int32_t column, std::int32_t row);
// Edits a cell (a value or a text) and queues the table's change code with column and row. A
// value outside the cell's limits (when it has any) is refused.
bool edit_cell(std::int32_t table, std::int32_t column, std::int32_t row, float value);
bool edit_cell(std::int32_t table, std::int32_t column, std::int32_t row, const std::string& text);
// Marks a block of cells (read by enq_array_cells); queues nothing.
bool mark_cells(std::int32_t table, std::int32_t first_column, std::int32_t first_row, std::int32_t columns,
                std::int32_t rows);
// The pointer enters a widget (move code).
bool enter_widget(std::int32_t widget);
// Mouse in a graphics frame, at frame coordinates (y up): press (select code), release (own
// code), movement (move code).
bool mouse_press(std::int32_t frame, float x, float y, std::int32_t button = 1);
bool mouse_release(std::int32_t frame, float x, float y, std::int32_t button = 1);
bool mouse_move(std::int32_t frame, float x, float y);
// A key with a key callback (900000 + key as the program defined it).
bool press_key(std::int32_t key);
// A window is resized (own code, action-state word 1 = 1) to the given size.
bool resize_window(std::int32_t window, std::int32_t width, std::int32_t height);
// A window is closed: the master window queues -1 (and action() keeps returning -1); another
// window is hidden and queues its own code with action-state word 1 = 2.
bool close_window(std::int32_t window);

}  // namespace gm::headless
