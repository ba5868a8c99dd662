// Services of the editor: what writes the masks from outside a page. The undo of data items,
// the graphic editor and its grid-step dialog, the parallel shift of the cross-section.
#pragma once

#include "core/types.h"
#include "editor/editor_state_data.h"

namespace editor {

// Restores one data item of the undo buffer (kinds from 11 on: the item code) with the column,
// row and value of its entry, and refreshes what shows it; the Undo command reads every mask
// back afterwards. An item code the program does not record changes nothing.
void undo_data_item(int32 widget, int32 kind, int32 column, int32 row, real value);

// Builds the window "Graphik bearbeiten" of the graphic editor, hidden, and sets the hooks
// through which the sketches and the change of page reach the editor (pictures/editor_hooks.h).
void build_graphic_edit_dialog();
// The dialog "Rastergenauigkeit": kind 1 takes the step from its value entry, kind 2 hides it.
void handle_grid_step_dialog(int32 kind, int32 dialog, int32 entry);
// Moves the whole cross-section of the task by dx horizontally and dy vertically (metres).
void shift_system(real dx, real dy);
// The graphic editor's handler: a start when the window is opened, else the mouse in its drawing
// or a widget of its window.
void handle_graphic_edit_dialog(const EditorEvent& event);
// The editor's value fields for the sketch of graphic kind `kind` (each sketch asks for them first).
void setup_graphic_editor_fields(int32 kind);
// The edit points of the sketch just drawn, collected for marking while the editor is open (after
// each redraw of the current sketch).
void collect_edit_points();
// The editor's frame shown again after a change of page while the editor is open.
void refresh_graphic_editor(int32 frame);
// The callbacks of the editor's widgets, as the event loop receives them; false for any other code.
bool dispatch_graphic_editor(int32 code);

}  // namespace editor
