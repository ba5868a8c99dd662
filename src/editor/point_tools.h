// The editor's mouse tools and point edits, one function per event; the dialog handler of the
// window "Graphik bearbeiten" passes every event through them.
#pragma once

#include "core/types.h"
#include "editor/editor_state_data.h"

namespace editor {

// Modes of a point edit.
inline constexpr int32 edit_typed = 0;    // the selected edit point's coordinates as typed
inline constexpr int32 edit_move = 1;     // the selected point to the mouse position
inline constexpr int32 edit_insert = 2;   // a new point after the selected one, at the mouse
inline constexpr int32 edit_delete = -2;  // the selected point removed

// The mouse, the point icons and value fields 1 and 2; true when one of them took the event (a
// start always: its edit points are collected and marked).
bool insert_or_delete_edit_point(const EditorEvent& event);

// One point edit on the task data and the masks, by the view shown (graphic_kind); a move and an
// insert take the point to the mouse position (mouse_x, mouse_y in world metres) snapped.
void edit_graphic_point(int32 mode, real mouse_x = 0.0f, real mouse_y = 0.0f);

// The mouse position of an event in the editor's drawing, in world metres.
void mouse_world_position(const EditorEvent& event, real& x, real& y);

// A value entry set to a new value as a recorded set: the old value it showed is one undo entry
// when the shown value changes.
void set_entry_recorded(int32 entry, real value);

// A point edit of the views whose points are single values (3 loads, 4 circle of a recalculation, 6 given
// slip surface, 9 circle grid, 18 construction stages) at the snapped position (x, y); false for
// any other view.
bool edit_value_point(int32 mode, real x, real y);

// Value fields 3 and 4 (i) taken into the task for the selected point; false when the view has no
// value there. The values of the selected point shown in them.
bool write_value_field(int32 i);
void show_value_fields();

// A value field read into `value` and into a table cell or a second value entry, each change a
// recorded set; the table or entry is drawn.
void copy_field_to_table_cell(int32 field, real& value, int32 table, int32 row, int32 column);
void copy_field_to_value_entry(int32 field, real& value, int32 entry);

// The view shown (the kind of the sketch drawn), and a new view to be shown.
View current_view();
void show_view(View view);

// The tab or sub-tab choice (the widget that called back) taken: the view it names, its main
// page brought to the front, the fields set up and the sketch fitted and redrawn. False for any
// other widget.
bool choose_view(int32 widget);

// The edit points collected anew and marked on the sketch redrawn.
void refresh_edit_points();

}  // namespace editor
