// The Undo and Redo commands: the entries of the undo buffer written back into the widgets,
// then the masks read back into the task; what a step held after it given back.
#pragma once

namespace app {

// Undoes the most recent entry or group, then reads every mask back into the task data. What
// the program held before is kept as a step that redo_last_input gives back.
void undo_last_input();

// "Wiederherstellen": gives back the step undone last, the task as it was before that Undo,
// shown in every mask, with its entries in the undo buffer again. Past the newest step nothing
// changes and the status bar says so.
void redo_last_input();

// The steps are void (a new entry, the buffer emptied or given up, another task): all of them
// given up, the menu entry greyed. The undo buffer's hook.
void give_up_redo_steps();

}  // namespace app
