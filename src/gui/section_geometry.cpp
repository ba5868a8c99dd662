// The wall-section geometry shown in the masks: the rows of the current section laid out in
// calc/geometry/section_rows.h, and every nail-table cell that changed written with undo
// recording, so that the nail table of the wall page and the task data agree.
#include "gui/section_geometry.h"

#include "calc/geometry/section_rows.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace gui {

namespace {

// The mode whose distances follow moved row heads: the old distance of row 1 is an item.
constexpr int32 mode_row_point = 16;
// Mask codes of the table relayout.
constexpr int32 relayout_rows = 2;
constexpr int32 relayout_row_colours = 13;

// The nail table column that shows a column of the row table (0: not shown).
int32 table_column(int32 column) {
  if (column >= task::col_distance && column <= task::col_spring) return column;
  if (column == task::col_area) return 9;
  if (column == task::col_proof_stress) return 10;
  return 0;
}

int32 row_table() { return core::wall_page_widgets.row_table; }

// The changed cells into the nail table, each with its undo entry; a dropped row's distance
// cell shows 0 without one.
void show_cells(const calc::SectionRowsChanges& changes) {
  for (const calc::RowCellChange& cell : changes.cells) {
    const int32 shown = table_column(cell.column);
    if (shown == 0) continue;
    switch (cell.change) {
      case calc::row_cell_change::set:
        set_real_cell_with_undo(row_table(), shown, cell.row, cell.value);
        break;
      case calc::row_cell_change::cleared:
        clear_real_cell_with_undo(row_table(), shown, cell.row);
        break;
      case calc::row_cell_change::dropped:
        gm::set_cell_setting(row_table(), shown, cell.row, cell.value);
        break;
    }
  }
}

// The back inclination taken from the wall into its entry, with its undo entry.
void show_back_inclination(real value) {
  const int32 entry = core::wall_page_widgets.body_inclination_field;
  real shown = 0.0f;
  undo_track_value(entry, shown, 0);
  gm::set_value_setting_real(entry, value);
  undo_track_value(entry, shown, gui::undo_record);
}

}  // namespace

void compute_section_geometry(int32 mode) {
  task::CurrentWallSection& w = task::current_wall_section;
  if (mode == mode_row_point && w.current_row_count >= 1) {
    undo_record_item(core::undo_item::row_cell, task::col_distance, 1, w.nail_row_table[1][task::col_distance]);
    undo_record_item(core::undo_item::cell_section, 0, 0, static_cast<real>(task::wall_section_table.current_section));
  }
  const calc::SectionRowsChanges changes = calc::update_section_rows(w, mode);
  show_cells(changes);
  if (changes.rows_laid_out) relayout_input_tables(relayout_rows);
  if (changes.back_inclination_from_wall) show_back_inclination(w.body_back_inclination);
  relayout_input_tables(relayout_row_colours);
  gm::draw_widget(row_table());
}

}  // namespace gui
