// The undo of data items: the task data that the masks, the section and layer operations and the
// graphic editor change without a widget of their own, each restored by its item code, with the
// page and the sketch that show it refreshed.
#include <cmath>
#include <string>

#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "editor/moved_point_items.h"
#include "gui/mask_pages.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/wall_sections.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task.h"
#include "task/task_data.h"

namespace editor {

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

// The wall-section items of the reader: the facing design switched on again (40), the section
// of the next cell (58), a cell of a section's row table (59) and a section value (36..63).
// The page and the sketch follow with the masks' read-back after the undo.
void undo_section_item(int32 kind, int32 column, int32 row, real value) {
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

constexpr int32 item_layer_count = 13;
constexpr int32 item_last_line_count = 14;
constexpr int32 item_layer_caption = 15;
constexpr int32 item_graphic_kind = 16;
constexpr int32 item_outline_x = 20;
constexpr int32 item_outline_y = 21;
constexpr int32 item_row_head_x = 22;
constexpr int32 item_row_head_y = 23;
constexpr int32 item_line_count = 25;
constexpr int32 item_section_inserted = 26;
constexpr int32 item_section_deleted = 27;
constexpr int32 item_section_head_x = 28;
constexpr int32 item_section_foot_y = 31;
constexpr int32 item_table_head_x = 32;
constexpr int32 item_table_head_y = 33;
constexpr int32 item_all_rows_head_x = 34;
constexpr int32 item_all_rows_head_y = 35;
constexpr int32 item_current_section = 41;

int32 whole(real value) { return static_cast<int32>(std::trunc(value)); }

bool layer_line(int32 k) { return k >= 0 && k <= task::max_layers; }

// A point of the section (items 28..31: head x, head y, foot x, foot y) into the section, its
// working copy and its field when it is the current section, so that the read-back keeps it.
void restore_section_point(int32 kind, int32 s, real value) {
  static constexpr int values[] = {task::sv_head_x, task::sv_head_y, task::sv_foot_x, task::sv_foot_y};
  const int n = values[kind - item_section_head_x];
  task::WallSectionTable& t = task::wall_section_table;
  if (!t.section_values.contains(s)) return;
  t.section_values[s][n] = value;
  if (s != t.current_section) return;
  task::section_value(task::current_wall_section, n) = value;
  gm::set_value_setting_real(entry_of_value(n), value);
}

// The section drawn and made current again (the undo of a point edit in another section).
void restore_current_section(real value) {
  task::WallSectionTable& t = task::wall_section_table;
  const int32 s = whole(value);
  if (s < 1 || s > task::max_sections) return;
  core::SketchState& sketch = core::program_state.sketch_state;
  if (s != t.current_section) {
    t.current_section = s;
    task::get_wall_section_data(s, 1);
    gui::set_section_headings(t.section_names[s]);
  }
  sketch.section_drawn = s;
  sketch.current_element = 0;
  sketch.current_subelement = -1;
  pictures::draw_wall_sketch();
  if (core::program_state.sketch_state.graphic_editor_open == 1) refresh_graphic_editor(core::graphic_editor_widgets.editor_frame);
  gino::flush_graphics();
}

}  // namespace

void undo_data_item(int32 widget, int32 kind, int32 column, int32 row, real value) {
  task::SoilLayerTable& soil = task::soil_layer_table;
  task::LayerLines& lines = task::layer_lines;
  task::WallSectionTable& t = task::wall_section_table;
  switch (kind) {
    case item_layer_count:
      soil.layer_count = std::clamp(whole(value), 0, task::max_layers);
      return;
    case item_last_line_count:
      if (layer_line(soil.layer_count)) lines.point_count[soil.layer_count] = std::clamp(whole(value), 0, task::max_points);
      return;
    case item_layer_caption:
      if (widget >= 1 && widget <= task::max_layers)
        gm::set_widget_prop(core::soil_layer_mask_widgets.layer_pages[widget], gm::prop_title,
                            gui::layer_page_caption(widget, soil.layer_names[widget]));
      return;
    case item_graphic_kind:
      core::program_state.sketch_state.graphic_kind = whole(value);
      return;
    case item_outline_x:
    case item_outline_y:
      if (row < 1 || row > calc::max_outline_points) return;
      (kind == item_outline_x ? calc::wall_outline.x[row] : calc::wall_outline.y[row]) = value;
      return;
    case item_row_head_x:
    case item_row_head_y:
      if (row < 1 || row > task::max_rows) return;
      task::current_wall_section.nail_row_table[row][kind == item_row_head_x ? task::col_head_x : task::col_head_y] =
          value;
      return;
    case item_line_count:
      if (layer_line(row)) lines.point_count[row] = std::clamp(whole(value), 0, task::max_points);
      return;
    // The section list and the page are written without recording: they show what is restored.
    case item_section_inserted:
      gui::without_undo_recording([&] { gui::remove_inserted_section(whole(value)); });
      return;
    case item_section_deleted:
      gui::without_undo_recording([&] { gui::restore_deleted_section(whole(value)); });
      return;
    case item_section_head_x:
    case item_section_head_x + 1:
    case item_section_head_x + 2:
    case item_section_foot_y:
      restore_section_point(kind, row, value);
      return;
    case item_table_head_x:
    case item_table_head_y: {
      if (!t.nail_tables.contains(row) || column < 1 || column > task::max_rows) return;
      const int32 c = kind == item_table_head_x ? task::col_head_x : task::col_head_y;
      t.nail_tables[row][column][c] = value;
      if (row == t.current_section) task::current_wall_section.nail_row_table[column][c] = value;
      return;
    }
    case item_all_rows_head_x:
    case item_all_rows_head_y:
      if (row < 1 || row > task::max_all_rows) return;
      task::all_nail_rows.rows[row][kind == item_all_rows_head_x ? task::col_head_x : task::col_head_y] = value;
      return;
    case item_current_section:
      restore_current_section(value);
      return;
    default:
      if (restore_recalculation_point(kind, value)) return;
      undo_section_item(kind, column, row, value);
      return;
  }
}

}  // namespace editor
