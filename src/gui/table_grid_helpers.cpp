// Cell and value-entry writes of the masks that record their change for undo.
#include "gui/table_grid_helpers.h"

#include "app/undo_buffer.h"
#include "core/program_state.h"
#include "core/undo_buffer_data.h"
#include "kit/gm.h"

namespace gui {

void undo_track_value(int32 entry, real& field, int32 flag) {
  const real current = gm::enq_value_setting(entry);
  core::program_state.focus_widget = flag == app::undo_record ? entry : 0;
  if (current != field && flag == app::undo_record && entry != 0) {
    const real rounded = app::undo_rounded_value(field, gm::enq_value_decimals(entry));
    if (rounded != current) {
      core::program_state.data_modified = 1;
      app::undo_push(entry, core::undo_kind_value_entry, 0, 0, rounded);
    }
  }
  field = current;
}

void set_real_cell_with_undo(int32 table, int32 column, int32 row, real value) {
  real shown = 0.0f;
  app::undo_track_real_cell(table, column, row, shown, 0);
  gm::set_cell_setting(table, column, row, value);
  app::undo_track_real_cell(table, column, row, shown, app::undo_record);
}

void clear_real_cell_with_undo(int32 table, int32 column, int32 row) {
  real shown = 0.0f;
  app::undo_track_real_cell(table, column, row, shown, 0);
  gm::clear_array_cell(table, column, row);
  app::undo_track_real_cell(table, column, row, shown, app::undo_record);
}

}  // namespace gui
