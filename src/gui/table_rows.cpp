// Rows inserted and deleted in the value tables of the masks, directly in the widgets: a row
// before the table's current row (a copy of it), the current row deleted, and the nail table's
// row deleted with its distance handed to the row below. Every cell whose shown value the move
// changed is recorded for undo in one group; the caller reads the table back afterwards.
#include <string>
#include <vector>

#include "core/number_edit.h"
#include "core/program_state.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace gui {

namespace {

using Cell = ShownCell;

using Rows = std::vector<std::vector<Cell>>;

Cell read_cell(int32 table, int32 column, int32 row) { return read_shown_cell(table, column, row); }

void write_cell(int32 table, int32 column, int32 row, const Cell& cell) {
  if (cell.empty) {
    gm::clear_array_cell(table, column, row);
  } else {
    gm::set_cell_setting(table, column, row, cell.value);
  }
}

// Rows first..last of the table, columns 1..columns; row index i - first.
Rows read_rows(int32 table, int32 first, int32 last, int32 columns) {
  Rows rows;
  for (int32 r = first; r <= last; ++r) {
    std::vector<Cell> row;
    for (int32 c = 1; c <= columns; ++c) row.push_back(read_cell(table, c, r));
    rows.push_back(row);
  }
  return rows;
}

// The cells of rows first..last recorded against what they showed before the move (`before`
// row i is table row first + i; rows past its end showed nothing).
void record_rows(int32 table, int32 first, int32 last, int32 columns, const Rows& before, bool as_real) {
  // Within a caller's group the entries join it: the caller's whole operation is one step.
  const bool own_group = core::undo_buffer.group_open == 0;
  if (own_group) core::undo_group_begin();
  for (int32 r = first; r <= last; ++r) {
    const std::size_t i = static_cast<std::size_t>(r - first);
    for (int32 c = 1; c <= columns; ++c)
      record_cell_change(table, c, r, i < before.size() ? before[i][static_cast<std::size_t>(c - 1)] : Cell{}, as_real);
  }
  if (own_group) core::undo_group_end();
}

// The current cell of the table itself: a push button under the table acts on the row the user
// last chose in that table, never on a row of another table.
void current_cell(int32 table, int32& column, int32& row) { gm::enq_active_cell(table, column, row); }

// Deletes row r of rows r..n: the rows below move up, the cells of rows r..row_limit are emptied
// and rows r..n-1 written again; `carry_distance` adds the deleted row's first column to the row
// that takes its place.
void delete_row(int32 table, int32 row_limit, int32& row_count, int32 columns, bool carry_distance) {
  int32 c = 0, r = 0;
  current_cell(table, c, r);
  const int32 n = row_count;
  // No row chosen, or one below the used rows: nothing to delete.
  if (r < 1 || r > n) return;
  if (c < 1) c = 1;
  gm::set_active_cell(table, c, row_limit);
  const Rows before = read_rows(table, r, n, columns);
  Rows after(before.begin() + 1, before.end());
  if (carry_distance && !after.empty()) {
    Cell& moved = after.front().front();
    moved.value += before.front().front().value;
    moved.empty = moved.empty && before.front().front().empty;
  }
  row_count = n - 1;
  for (int32 row = r; row <= row_limit; ++row)
    for (int32 col = 1; col <= columns; ++col) gm::clear_array_cell(table, col, row);
  for (std::size_t i = 0; i < after.size(); ++i)
    for (int32 col = 1; col <= columns; ++col)
      write_cell(table, col, r + static_cast<int32>(i), after[i][static_cast<std::size_t>(col - 1)]);
  gm::draw_widget(table);
  record_rows(table, r, n, columns, before, carry_distance);
  gm::draw_widget(table);
  gm::set_active_cell(table, c, r);
  core::program_state.data_modified = 1;
}

}  // namespace

void insert_table_point(int32 table, int32 row_limit, int32& row_count, int32 columns) {
  int32 c = 0, r = 0;
  current_cell(table, c, r);
  if (r < 1) r = 1;
  if (c < 1) c = 1;
  const int32 n = row_count;
  if (n >= row_limit) {
    gm::display_error_box("Eingabefehler", "Die Zeile" + core::edit_integer(row_limit, 3) +
                                               " wird verwendet, daher kann keine weitere eingefügt werden");
    return;
  }
  const Rows before = read_rows(table, r, n, columns);
  row_count = n + 1;
  // Row r keeps what it shows: the new row is a copy of the row that was current.
  for (std::size_t i = 0; i < before.size(); ++i)
    for (int32 col = 1; col <= columns; ++col)
      write_cell(table, col, r + 1 + static_cast<int32>(i), before[i][static_cast<std::size_t>(col - 1)]);
  record_rows(table, r, n + 1, columns, before, false);
  gm::draw_widget(table);
  gm::set_active_cell(table, c, 1);
  gm::set_active_cell(table, c, r);
  core::program_state.data_modified = 1;
}

void delete_table_point(int32 table, int32 row_limit, int32& row_count, int32 columns) {
  delete_row(table, row_limit, row_count, columns, false);
}

void delete_nail_row() {
  delete_row(core::wall_page_widgets.row_table, task::max_rows, task::current_wall_section.current_row_count,
             task::shown_row_columns, true);
}

}  // namespace gui
