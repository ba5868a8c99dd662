// The Undo and Redo commands: the entries of the undo buffer written back into the widgets,
// then the masks read back into the task; what a step held after it given back.
#pragma once

#include <functional>

namespace app {

// Undoes the most recent entry or group, then reads every mask back into the task data. What
// the program held before is kept as a step that redo_last_input gives back.
void undo_last_input();

// "Wiederherstellen": gives back the step undone last, the task as it was before that Undo,
// shown in every mask, with its entries in the undo buffer again. Past the newest step nothing
// changes and the status bar says so.
void redo_last_input();

// The steps are void (a new entry, the buffer emptied, another task): all of them given up,
// the menu entry greyed. The undo buffer's hook.
void give_up_redo_steps();

// Saving is no edit: what is left to redo stays over "Aufgabe speichern" and "Aufgabe speichern
// unter ...". The save's read of the masks may take a change not taken before (a value typed
// last): that is an edit, after which the steps no longer follow; called after that read, this
// gives them up then.
void redo_steps_after_save_read();
// Called once the file is written: the task as the writer leaves it is the one the steps follow.
void redo_steps_after_save_write();
// "Aufgabe speichern unter ...": runs `read_back`, which reads the task back from the file just
// written and shows it. With steps left to redo and a task read that holds the file written,
// the program then goes on as it was before the read (the task records, the masks and the
// readers' copies, the section and the sketch shown), which the steps follow from, and they
// stay; otherwise they are given up, as after any task read.
void keep_redo_steps_over_read_back(const std::function<void()>& read_back);

}  // namespace app
