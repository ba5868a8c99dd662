// Driving the kit without windows: scripted answers for message boxes and file
// browsers, the record of every box shown, and scripted user steps; the user's
// input itself is the model's (kit/gm_input.h), named here for the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/gm_input.h"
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

// ---- Dump --------------------------------------------------------------------------------
// The subtree of a widget as text, one line per widget in creation order, indented by depth:
// kind, name (from name_of, "-" when it gives none), geometry, caption, value, status, limits,
// tool tip and the callbacks defined. Golden files of the windows are made from it.
std::string dump(std::int32_t root, const std::function<std::string(std::int32_t)>& name_of = {});

// ---- Simulated input -----------------------------------------------------------------------
// A test acts as a user with the model's own input routines (kit/gm_input.h), which the Qt view
// uses for its users' input as well, so both views change the model alike.
using input::choose_list_entry;
using input::choose_page;
using input::click;
using input::click_cell;
using input::close_window;
using input::edit_cell;
using input::enter_widget;
using input::focus;
using input::mark_cells;
using input::mouse_move;
using input::mouse_press;
using input::mouse_release;
using input::press_key;
using input::resize_window;
using input::change_window_state;
using input::set_toggle;
using input::type_text;
using input::type_value;

}  // namespace gm::headless
