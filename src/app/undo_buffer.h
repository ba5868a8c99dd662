// The Undo command: the entries of the undo buffer written back into the widgets, then the
// masks read back into the task.
#pragma once

namespace app {

// Undoes the most recent entry or group, then reads every mask back into the task data.
void undo_last_input();

}  // namespace app
