// Bodies of the editor's services not built yet (the undo of data items, the graphic
// editor, the parallel shift); each does the least that keeps its callers correct.
#include <string>

#include "core/program_state.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "graphics/plot_state_data.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "task/task.h"
#include "task/task_data.h"

namespace editor {

using graphics::plot_state;

// The restore does the data effect of the wall-section items that the
// masks push (values of a section, a cell of its row table and the section the
// next cell belongs to); the page and the sketch are refreshed by the masks'
// read-back that follows every undo. Nothing is drawn yet.
namespace {

// Section value n restored by item code 36..63 (0: not a section value).
int section_value_of_item(int32 item) {
  switch (item) {
    case 36:
      return task::sv_foot_x;
    case 37:
      return task::sv_foot_y;
    case 38:
      return task::sv_head_x;
    case 39:
      return task::sv_head_y;
    case 42:
      return task::sv_wall_thickness;
    case 43:
      return task::sv_wall_unit_weight;
    case 44:
      return task::sv_first_row_distance;
    case 45:
      return task::sv_row_spacing;
    case 46:
      return task::sv_horizontal_spacing;
    case 47:
      return task::sv_nail_length;
    case 48:
      return task::sv_anchor_length;
    case 49:
      return task::sv_anchor_body_length;
    case 50:
      return task::sv_nail_inclination;
    case 51:
      return task::sv_anchor_inclination;
    case 52:
      return task::sv_bond_limit_force;
    case 53:
      return task::sv_anchor_force;
    case 54:
      return task::sv_prestress_force;
    case 55:
      return task::sv_nail_spring;
    case 56:
      return task::sv_anchor_spring;
    case 57:
      return task::sv_body_back_inclination;
    case 60:
      return task::sv_nail_area;
    case 61:
      return task::sv_anchor_area;
    case 62:
      return task::sv_nail_yield;
    case 63:
      return task::sv_anchor_yield;
    default:
      return 0;
  }
}

// The value entry of the page "Wand" that shows section value n.
int32 entry_of_value(int n) {
  using W = core::WallPageWidgets;
  static constexpr struct {
    int n;
    int32 W::*entry;
  } entries[] = {
      {task::sv_foot_x, &W::foot_x_field},
      {task::sv_foot_y, &W::foot_y_field},
      {task::sv_head_x, &W::head_x_field},
      {task::sv_head_y, &W::head_y_field},
      {task::sv_wall_thickness, &W::thickness_field},
      {task::sv_wall_unit_weight, &W::unit_weight_field},
      {task::sv_first_row_distance, &W::first_row_distance_field},
      {task::sv_row_spacing, &W::row_spacing_field},
      {task::sv_horizontal_spacing, &W::horizontal_spacing_field},
      {task::sv_nail_length, &W::nail_length_field},
      {task::sv_anchor_length, &W::anchor_length_field},
      {task::sv_anchor_body_length, &W::anchor_body_length_field},
      {task::sv_nail_inclination, &W::nail_inclination_field},
      {task::sv_anchor_inclination, &W::anchor_inclination_field},
      {task::sv_bond_limit_force, &W::nail_force_field},
      {task::sv_anchor_force, &W::anchor_force_field},
      {task::sv_prestress_force, &W::prestress_force_field},
      {task::sv_nail_spring, &W::nail_spring_field},
      {task::sv_anchor_spring, &W::anchor_spring_field},
      {task::sv_body_back_inclination, &W::body_inclination_field},
      {task::sv_nail_area, &W::nail_area_field},
      {task::sv_nail_yield, &W::nail_yield_field},
      {task::sv_anchor_area, &W::anchor_area_field},
      {task::sv_anchor_yield, &W::anchor_yield_field},
  };
  for (const auto& e : entries)
    if (e.n == n) return core::wall_page_widgets.*e.entry;
  return 0;
}

}  // namespace

void undo_data_item(int32 /*widget*/, int32 kind, int32 column, int32 row, real value) {
  auto& table = task::wall_section_table;
  auto& sketch = core::program_state.sketch_state;
  if (kind == 40) {
    // The facing design that the earth pressure took with it is switched on again.
    const int32 suspended = core::undo_buffer.recording_suspended;
    core::undo_buffer.recording_suspended = 1;
    task::facing_design_input.facing_design_on = task::toggle_on;
    gm::set_toggle_switch(core::design_page_widgets.design_toggle, 1);
    gui::read_design_mask();
    gui::fill_grade_lists(1);
    gui::update_widget_states(1);
    core::undo_buffer.recording_suspended = suspended;
    return;
  }
  if (kind == 58) {
    sketch.section_drawn = static_cast<int32>(value);
    return;
  }
  if (kind == 59) {
    const int32 s = sketch.section_drawn;
    if (!table.nail_tables.contains(s) || row < 1 || row > task::max_rows || column < 1 || column > task::row_columns) {
      return;
    }
    table.nail_tables[s][row][column] = value;
    if (s == table.current_section) task::current_wall_section.nail_row_table[row][column] = value;
    // The page shows the value again, so that the masks read back after the undo keep it.
    const int32 shown = column <= 8 ? column : column - 2;
    if (s == table.current_section && column != task::col_head_x && column != task::col_head_y)
      gm::set_cell_setting(core::wall_page_widgets.row_table, shown, row, value);
    return;
  }
  const int n = section_value_of_item(kind);
  if (n == 0 || !table.section_values.contains(row)) return;
  table.section_values[row][n] = value;
  if (row == table.current_section) task::section_value(task::current_wall_section, n) = value;
  if (row == table.current_section) gm::set_value_setting_real(entry_of_value(n), value);
}

// The graphic editor is not built yet: its handles stay 0.
void build_graphic_edit_dialog() {}

// The editor's dialog of the grid step: its two actions, the step kept where the editor snaps.
void handle_grid_step_dialog(int32 kind, int32 dialog, int32 entry) {
  if (kind == 1) gm::enq_value_setting(entry, plot_state.grid_step);
  if (kind == 2) gm::remove_window(dialog);
}

// The parallel shift is not built yet: the cross-section stays where it is.
void shift_system(real /*dx*/, real /*dy*/) {}

// The graphic editor is not built yet: opening it changes nothing.
void handle_graphic_edit_dialog(int32 /*code*/) {}

// The graphic editor is not built yet: it has no fields, no edit points and no frame to show.
void setup_graphic_editor_fields(int32 /*kind*/) {}
void collect_edit_points() {}
void refresh_graphic_editor(int32 /*frame*/) {}

}  // namespace editor
