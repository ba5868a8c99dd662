// The main program's own state: the command-line argument it keeps for the first
// master-window callback, the exit status of the process, and the event loop's cells.
#pragma once

#include <string>

#include "core/fixed_array.h"
#include "core/types.h"

namespace app {

// The code the master window reports, and that of the results window.
inline constexpr int32 master_window_code = 100000;
inline constexpr int32 results_window_code = 100001;

// Key callbacks: 900000 plus the key code.
inline constexpr int32 key_tabulator = 9;
inline constexpr int32 key_copy = 3;
inline constexpr int32 key_paste = 22;
inline constexpr int32 key_undo = 26;
inline constexpr int32 key_redo = 25;
inline constexpr int32 key_footers = 6;
// Delete in a table (the view sends it for a table, not while a cell is being typed in).
inline constexpr int32 key_delete = 127;
// F1: the help of the field in focus (the view sends the key code of F1, 112).
inline constexpr int32 key_help = 112;

// The exit status of the process: success or warnings only, errors (input, calculation, a task
// that cannot be opened or read), a user abort.
inline constexpr int32 exit_success = 0;
inline constexpr int32 exit_errors = 1;
inline constexpr int32 exit_abort = 2;

// The length the first command-line argument is kept to.
inline constexpr int command_line_length = 255;

struct MainProgramState {
  // The first command-line argument as received (cut to 255 characters); empty once acted on.
  std::string command_line_argument;
  // What the process returns when it ends: set by the command-line task.
  int32 exit_status;
  // The code of the action being handled.
  int32 action_code;
  // Columns and rows of the block the last copy put into the clipboard cells.
  core::fixed_array<int32, 1, 2, "clipboard_block"> clipboard_block;
  // The edit tool bar: copy 0 idle, 1 copied when the pointer reached the button, 2 the click
  // confirmed it; delete 0 idle, 1 selection captured; cut 0 idle, 1 cells copied and range
  // captured, 2 the click cleared them.
  int32 copy_state;
  int32 delete_state;
  int32 cut_state;
  // First column, first row, columns and rows captured by the tool-bar delete and cut (the
  // tool-bar copy sets columns and rows only).
  core::fixed_array<int32, 1, 4, "pending_range"> pending_range;
};

extern MainProgramState main_program_state;

// Thrown where the program decides to end the process; main_program catches it and returns
// the status, so the end unwinds the loop instead of leaving it from the middle of a call.
struct ProgramEnd {
  int32 status;
};

}  // namespace app
