// The helpers that the masks share for tables and value entries: the looks of usable and
// spare rows, the active cell, the toggle status by its state, the value-entry recorder,
// writing cells with undo recording, and the two halves of the merged polygon table of the
// page "Listen".
#pragma once

#include "core/types.h"
#include "core/undo_buffer_data.h"
#include "task/task_data.h"

namespace gui {

// True while the input masks exist: fills and reads act only then.
bool masks_active();

// The used rows and one free row below them usable, the rows below that grey; with a single
// row (> 0) only that row is made usable and only the row below the free one greyed.
void set_table_rows_active(int32 table, int32 row_limit, int32 used_rows, int32 columns, int32 single_row);
// The usable look (white, black text) and the spare look (light grey) of one cell.
void activate_table_cell(int32 table, int32 column, int32 row);
void grey_table_cell(int32 table, int32 column, int32 row);
void clear_table_cell(int32 table, int32 column, int32 row);
// Keeps the widget and cell of the kit's last action in `active_widget`, `active_row`, `active_column`.
void store_active_cell();
// With flag 1: status 2 for a toggle that is on, 1 for one that is off.
void set_status_from_toggle(int32 toggle, int32 flag);

// Places a widget in a table cell through the cell's attribute record (0 removes it).
void embed_in_cell(int32 table, int32 column, int32 row, int32 widget);

// Reads the value entry's held value into `field`; with flag 1 a change marks the task
// modified and records the old value whole (undo kind 5).
void undo_track_value(int32 entry, real& field, int32 flag);
// The same for a whole number (a count, a scale): the held value cut towards zero, recorded
// with flag 1; an entry that holds a fraction is set to the whole number the task takes, so
// that it shows and holds the number used and a second read changes nothing.
void undo_track_count(int32 entry, int32& field, int32 flag);

// One cell as it is shown: its exact value and whether it is empty.
struct ShownCell {
  real value = 0.0f;
  bool empty = true;
};
ShownCell read_shown_cell(int32 table, int32 column, int32 row);
// The undo entry of a cell a command changed since `before`, with the exact value it held:
// emptied again when it showed nothing, an integer cell (shown without decimals) with the old
// value cut to an integer, else a real cell, or a real cell whatever it shows with `as_real`.
// Nothing when it shows the same.
void record_cell_change(int32 table, int32 column, int32 row, const ShownCell& before, bool as_real = false);

// Writes a value into a cell of a value array; a change of the held value marks
// the task modified and is recorded for undo (kind 1).
void set_real_cell_with_undo(int32 table, int32 column, int32 row, real value);

// Empties a cell the same way: a cell that showed something is recorded for undo.
void clear_real_cell_with_undo(int32 table, int32 column, int32 row);

// Writes a text into a cell of a text array; a change is recorded for undo (kind 3).
void set_text_cell_with_undo(int32 table, int32 column, int32 row, const std::string& text);

// Reads a point table (x in column 1, y in column 2): the line ends at its first row whose two
// cells are empty; rows below it are neither read nor changed. A point at x = 0 is a point like
// any other, so no edit of a row cuts the line; a repeated or backward x is left to the input
// check, which names the line and the point. Every cell goes through the real-cell recorder; the
// rows below the line's previous count showed nothing and are compared with empty cells, so that
// a row there holding anything (a 0 too) is a new point and recorded whatever the task held.
// Returns the point count.
int32 read_point_table(int32 table, int32 old_count, task::PointCoords& x, task::PointCoords& y);
// Reads a real cell into `value` with recording; a cell of a row the fill left empty (shown
// false) is compared with an empty cell, whatever the task held there.
void read_real_cell(int32 table, int32 column, int32 row, real& value, bool shown);
// Writes points 1 to count into a point table with undo recording and empties columns 1 and 2
// of the rows below it the same way (30 rows).
void write_point_table(int32 table, int32 count, const task::PointCoords& x, const task::PointCoords& y);

// The lines the merged polygon table shows: the groundwater work line, the initial-surface
// work line and the layer lines 0 to `layer_count`.
struct MergedLines {
  task::GroundwaterWorkLines& work_lines;
  task::LayerLines& layer_lines;
  int32 layer_count;
};

// Fills the merged polygon table from the lines; a positive mode clears every cell first, a
// negative one keeps the cells.
void fill_merged_polyline_table(int32 table, const MergedLines& lines, int32 mode);
// Reads the merged polygon table back into the lines (within 30 points each), then refills the
// terrain tables and clears the graphics frame.
void read_table_into_array(int32 table, int32 frame, const MergedLines& lines, int32& groundwater_present);

// Shows a toggle field of the task (1 on, 2 off); any other value leaves the toggle as it is.
void show_toggle_field(int32 toggle, int32 field);
// Selects the position a list field holds. A position outside the list's entries is brought
// into them first (below 1 the first entry, beyond the last the last) and the task marked
// modified, so that no list reads back a position it does not offer.
void show_list_field(int32 list, int32& field);

// Runs `action` with the undo recorders silent (a table re-read after its rows were shifted, a
// fill that writes what was already recorded), then puts their previous state back.
template <class Action>
void without_undo_recording(Action action) {
  int32& suspended = core::undo_buffer.recording_suspended;
  const int32 before = suspended;
  suspended = 1;
  action();
  suspended = before;
}

}  // namespace gui
