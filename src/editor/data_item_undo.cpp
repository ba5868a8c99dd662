// The undo of data items: the task data that the masks, the section and layer operations and the
// graphic editor change without a widget of their own, each restored by its item code, with the
// page and the sketch that show it refreshed.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>

#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "core/undo_buffer_data.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "editor/moved_point_items.h"
#include "gui/design_fields.h"
#include "gui/load_fields.h"
#include "gui/mask_pages.h"
#include "gui/methods_fields.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/wall_fields.h"
#include "gui/wall_sections.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task.h"
#include "task/task_data.h"

namespace editor {

namespace {

// The section value an item restores, by its row of the wall page's fields (0: no section value).
int section_value_of_item(int32 item) {
  for (const gui::WallField& f : gui::wall_fields)
    if (f.item == item) return f.value;
  return 0;
}

// The value entry of the page "Wand" that shows section value n.
int32 entry_of_value(int n) {
  for (const gui::WallField& f : gui::wall_fields)
    if (f.value == n) return core::wall_page_widgets.*f.entry;
  return 0;
}

// The section of the row cells an Undo restores next: the cell_section item, pushed after the
// cells of its group and so undone before them. It is kept apart from the section the sketches
// draw: an Undo leaves that as it was, so that the working copy stays the current section's when
// the cells were another's.
int32 cells_section = 0;

// The wall-section items of the reader: the facing design switched on again, the section of the
// next cell, a cell of a section's row table and a section value (an item of the wall fields).
// The page and the sketch follow with the masks' read-back after the undo.
void undo_section_item(int32 kind, int32 column, int32 row, real value) {
  auto& table = task::wall_section_table;
  if (kind == core::undo_item::facing_design_on) {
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
  if (kind == core::undo_item::cell_section) {
    cells_section = static_cast<int32>(value);
    return;
  }
  if (kind == core::undo_item::row_cell) {
    const int32 s = cells_section;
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

namespace item = core::undo_item;

constexpr int32 relayout_row_table = 2;

int32 whole(real value) { return static_cast<int32>(std::trunc(value)); }

bool layer_line(int32 k) { return k >= 0 && k <= task::max_layers; }

// A point of the section (items section_head_x to section_foot_y) into the section, its
// working copy and its field when it is the current section, so that the read-back keeps it.
void restore_section_point(int32 kind, int32 s, real value) {
  static constexpr int values[] = {task::sv_head_x, task::sv_head_y, task::sv_foot_x, task::sv_foot_y};
  const int n = values[kind - item::section_head_x];
  task::WallSectionTable& t = task::wall_section_table;
  if (!t.section_values.contains(s)) return;
  t.section_values[s][n] = value;
  if (s != t.current_section) return;
  task::section_value(task::current_wall_section, n) = value;
  gm::set_value_setting_real(entry_of_value(n), value);
}

// The row count of section s; for the current section its working rows taken from the section's
// rows, which the cells undone before restored, and its table on the page shown again from
// them, so that the read-back keeps them and no row below the count shows anything.
void restore_row_count(int32 s, real value) {
  task::WallSectionTable& t = task::wall_section_table;
  if (!t.nail_row_count.contains(s)) return;
  const int32 count = std::clamp(whole(value), 0, task::max_rows);
  t.nail_row_count[s] = count;
  if (s != t.current_section) return;
  // The section's own rows, below the count as well: saving the task loads the working copy
  // from section 1 first and gives back only the current section's used rows.
  task::CurrentWallSection& c = task::current_wall_section;
  c.current_row_count = count;
  for (int32 r = 1; r <= task::max_rows; ++r) c.nail_row_table[r] = t.nail_tables[s][r];
  const int32 table = core::wall_page_widgets.row_table;
  static constexpr int32 shown[task::shown_row_columns] = {1, 2, 3, 4, 5, 6, 7, 8, task::col_area,
                                                          task::col_proof_stress};
  for (int32 r = 1; r <= task::max_rows; ++r) {
    for (int32 k = 1; k <= task::shown_row_columns; ++k) {
      if (r <= count) {
        gm::set_cell_setting(table, k, r, c.nail_row_table[r][shown[k - 1]]);
      } else {
        gm::clear_array_cell(table, k, r);
      }
    }
  }
  gui::relayout_input_tables(relayout_row_table);
  gm::draw_widget(table);
}

// The section drawn and made current again (the undo of a point edit in another section).
void restore_current_section(real value) {
  task::WallSectionTable& t = task::wall_section_table;
  const int32 s = whole(value);
  if (s < 1 || s > task::max_sections) return;
  core::SketchState& sketch = core::program_state.sketch_state;
  if (s != t.current_section) {
    t.current_section = s;
    gui::show_section_in_page(s);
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
    case item::layer_count:
      soil.layer_count = std::clamp(whole(value), 0, task::max_layers);
      return;
    case item::last_line_count:
      if (layer_line(soil.layer_count)) lines.point_count[soil.layer_count] = std::clamp(whole(value), 0, task::max_points);
      return;
    case item::layer_caption:
      if (widget >= 1 && widget <= task::max_layers)
        gm::set_widget_prop(core::soil_layer_mask_widgets.layer_pages[widget], gm::prop_title,
                            gui::layer_page_caption(widget, soil.layer_names[widget]));
      return;
    case item::graphic_kind:
      core::program_state.sketch_state.graphic_kind = whole(value);
      return;
    case item::outline_x:
    case item::outline_y:
      if (row < 1 || row > calc::max_outline_points) return;
      (kind == item::outline_x ? calc::wall_outline.x[row] : calc::wall_outline.y[row]) = value;
      return;
    case item::row_head_x:
    case item::row_head_y:
      if (row < 1 || row > task::max_rows) return;
      task::current_wall_section.nail_row_table[row][kind == item::row_head_x ? task::col_head_x : task::col_head_y] =
          value;
      return;
    case item::line_count:
      if (layer_line(row)) lines.point_count[row] = std::clamp(whole(value), 0, task::max_points);
      return;
    // The section list and the page are written without recording: they show what is restored.
    case item::section_inserted:
      gui::without_undo_recording([&] { gui::remove_inserted_section(whole(value)); });
      return;
    case item::section_deleted:
      gui::without_undo_recording([&] { gui::restore_deleted_section(whole(value)); });
      return;
    case item::section_head_x:
    case item::section_head_y:
    case item::section_foot_x:
    case item::section_foot_y:
      restore_section_point(kind, row, value);
      return;
    case item::section_row_head_x:
    case item::section_row_head_y: {
      if (!t.nail_tables.contains(row) || column < 1 || column > task::max_rows) return;
      const int32 c = kind == item::section_row_head_x ? task::col_head_x : task::col_head_y;
      t.nail_tables[row][column][c] = value;
      if (row == t.current_section) task::current_wall_section.nail_row_table[column][c] = value;
      return;
    }
    case item::all_rows_head_x:
    case item::all_rows_head_y:
      if (row < 1 || row > task::max_all_rows) return;
      task::all_nail_rows.rows[row][kind == item::all_rows_head_x ? task::col_head_x : task::col_head_y] = value;
      return;
    case item::current_section:
      restore_current_section(value);
      return;
    case item::section_row_count:
      restore_row_count(row, value);
      return;
    case item::terrain_lines:
      gui::restore_terrain_lines(whole(value));
      return;
    case item::report_section_flag:
      if (row >= 1 && row <= task::report_flag_count) task::report_section_flags[row] = whole(value);
      return;
    case item::load_variable:
    case item::load_from_stage: {
      for (const gui::LoadTableField& t : gui::load_fields) {
        if (t.undo_table != column || row < 1 || row > t.rows) continue;
        (kind == item::load_variable ? t.variable(row) : t.from_stage(row)) = whole(value);
      }
      return;
    }
    case item::design_choice: {
      if (column < 0 || static_cast<std::size_t>(column) >= std::size(gui::design_fields)) return;
      const gui::DesignField& f = gui::design_fields[column];
      if (f.choice == nullptr || (f.column == 0 ? row != 0 : row < 1 || row > task::max_sections)) return;
      f.choice(row) = whole(value);
      return;
    }
    case item::design_factor:
      if (row < 1 || static_cast<std::size_t>(row) > std::size(gui::design_factors_without_entry)) return;
      task::partial_factor_sets.design_factor_set.*gui::design_factors_without_entry[row - 1] = value;
      return;
    case item::checks_switch_unset: {
      if (column < 0 || static_cast<std::size_t>(column) >= std::size(gui::checks_fields)) return;
      const gui::ChecksField& f = gui::checks_fields[column];
      if (f.code != nullptr && row >= 0 && row <= 2) f.code(row) = whole(value);
      return;
    }
    case item::kink_position_kept:
      task::slip_surface_options.kink_position_aux = whole(value);
      return;
    default:
      if (restore_recalculation_point(kind, value)) return;
      undo_section_item(kind, column, row, value);
      return;
  }
}

}  // namespace editor
