// A user's input as it reaches the widget model. Each routine changes the model
// as the user's action would and queues the widget's code for it (when the
// widget defines one); the Qt view turns its users' input into these calls.
#pragma once

#include <cstdint>
#include <string>

namespace gm::input {

// A widget that is not live, hidden (-1) or grey (0), or inside a hidden or grey parent, takes no
// input: the routine returns false and queues nothing.

// Types a value into a value entry and commits it (own code). The text is read as
// kit::read_number reads it (kit/number_parse.h); a value it refuses, or one outside the entry's
// limits, is refused: the entry keeps its value, nothing is queued, false is returned, and pane 0
// of the status bar (of the entry's window, else the master window's) says why until the next
// number is taken.
bool type_value(std::int32_t entry, float value);
bool type_value(std::int32_t entry, const std::string& text);
// Types a text into a text entry and commits it (own code); cut to the entry's capacity.
bool type_text(std::int32_t entry, const std::string& text);
// Focus or click into an entry or list (select code); a push button taking the focus queues nothing.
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
// Clicks a cell: it becomes the table's current cell, selected alone (a marked block is given
// up); queues the select code with column and row.
bool click_cell(std::int32_t table, std::int32_t column, std::int32_t row);
// Edits a cell (a value or a text) and queues the table's change code with column and row. A
// value cell reads its text as type_value does and refuses what it refuses, or a value outside
// the cell's limits (when it has any), in the same way; a blank text empties it.
bool edit_cell(std::int32_t table, std::int32_t column, std::int32_t row, float value);
bool edit_cell(std::int32_t table, std::int32_t column, std::int32_t row, const std::string& text);
// Moves a table's current cell, as Tab, Return or an arrow key does (read by enq_active_cell),
// selected alone (a marked block is given up); queues nothing: the next edit or click reports
// the cell.
bool move_to_cell(std::int32_t table, std::int32_t column, std::int32_t row);
// Marks a block of cells (read by enq_array_cells; none marked, no column or row: the current
// cell is the selection); queues nothing.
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
// The window manager maximised a window or restored it (display state 3 or 1): the model takes
// the state, so that a later redraw does not maximise a window the user restored. Queues nothing.
bool change_window_state(std::int32_t window, std::int32_t display_state);
// A window is closed: the master window queues -1 (and action() keeps returning -1); another
// window is hidden and queues its own code with action-state word 1 = 2.
bool close_window(std::int32_t window);

}  // namespace gm::input
