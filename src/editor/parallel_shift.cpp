// The parallel shift: the whole cross-section of the task moved by one vector, in the task data
// and in the masks, as one undo group that one Undo takes back.
#include <algorithm>

#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "core/undo_buffer.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "editor/moved_point_items.h"
#include "editor/point_tools.h"
#include "gui/mask_data.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace editor {

namespace {

// A task value moved by d and shown in its value entry as a recorded set.
void move_entry(int32 entry, real& value, real d) {
  value += d;
  set_entry_recorded(entry, value);
}

// A task value moved by d, its old value pushed as data item `kind` first.
void move_item(int32 kind, int32 column, int32 row, real& value, real d) {
  gui::undo_record_item(kind, column, row, value);
  value += d;
}

// Rows 1..count of a point table shown again from the line's points, each cell a recorded set.
void show_points(int32 table, int32 count, const task::PointCoords& x, const task::PointCoords& y) {
  for (int32 p = 1; p <= std::clamp(count, 0, task::max_points); ++p) {
    gui::set_real_cell_with_undo(table, 1, p, x[p]);
    gui::set_real_cell_with_undo(table, 2, p, y[p]);
  }
}

void move_points(int32 count, task::PointCoords& x, task::PointCoords& y, real dx, real dy) {
  for (int32 p = 1; p <= std::clamp(count, 0, task::max_points); ++p) {
    x[p] += dx;
    y[p] += dy;
  }
}

// The current section's foot and head with their fields on the page "Wand".
void move_current_section(real dx, real dy) {
  const core::WallPageWidgets& w = core::wall_page_widgets;
  task::CurrentWallSection& c = task::current_wall_section;
  move_entry(w.head_x_field, c.head_x, dx);
  move_entry(w.head_y_field, c.head_y, dy);
  move_entry(w.foot_x_field, c.foot_x, dx);
  move_entry(w.foot_y_field, c.foot_y, dy);
}

void move_wall_outline(real dx, real dy) {
  for (int32 p = 1; p <= 4; ++p) {
    move_item(moved_item::outline_x, 0, p, calc::wall_outline.x[p], dx);
    move_item(moved_item::outline_y, 0, p, calc::wall_outline.y[p], dy);
  }
}

// Foot and head of every section and the head points of its rows; then every entry of the list
// of all rows.
void move_sections(real dx, real dy) {
  task::WallSectionTable& t = task::wall_section_table;
  for (int32 s = 1; s <= std::clamp(t.section_count, 0, task::max_sections); ++s) {
    auto& v = t.section_values[s];
    move_item(moved_item::section_head_x, 0, s, v[task::sv_head_x], dx);
    move_item(moved_item::section_head_y, 0, s, v[task::sv_head_y], dy);
    move_item(moved_item::section_foot_x, 0, s, v[task::sv_foot_x], dx);
    move_item(moved_item::section_foot_y, 0, s, v[task::sv_foot_y], dy);
    for (int32 r = 1; r <= std::clamp(t.nail_row_count[s], 0, task::max_rows); ++r) {
      move_item(moved_item::section_row_head_x, r, s, t.nail_tables[s][r][task::col_head_x], dx);
      move_item(moved_item::section_row_head_y, r, s, t.nail_tables[s][r][task::col_head_y], dy);
    }
  }
  task::AllNailRows& all = task::all_nail_rows;
  for (int32 i = 1; i <= std::clamp(all.entry_count, 0, task::max_all_rows); ++i) {
    move_item(moved_item::all_rows_head_x, 0, i, all.rows[i][task::col_head_x], dx);
    move_item(moved_item::all_rows_head_y, 0, i, all.rows[i][task::col_head_y], dy);
  }
}

// Both ground surfaces (line 0 of the layer lines follows the final one) and their tables.
void move_surfaces(real dx, real dy) {
  const core::TerrainPageWidgets& w = core::terrain_page_widgets;
  task::InitialSurface& initial = task::ground_surface_lines.initial_surface;
  move_points(initial.point_count, initial.x, initial.y, dx, dy);
  show_points(w.initial_surface_table, initial.point_count, initial.x, initial.y);
  task::Polyline& final_surface = task::ground_surface_lines.final_surface;
  task::LayerLines& lines = task::layer_lines;
  move_points(lines.point_count[0], lines.line_x[0], lines.line_y[0], dx, dy);
  move_points(final_surface.point_count, final_surface.x, final_surface.y, dx, dy);
  show_points(w.final_surface_table, final_surface.point_count, final_surface.x, final_surface.y);
}

// The groundwater line: the working copy moved, and the entered line takes the moved working
// copy, as its table then shows it. (Moving the entered line on its own and then overwriting it
// would leave the table showing points the task does not hold.)
void move_groundwater(real dx, real dy) {
  task::GroundwaterLines& water = task::groundwater_lines;
  task::GroundwaterWorkLines& work = task::groundwater_work_lines;
  constexpr int32 water_line = 1;
  move_points(work.point_count[water_line], work.x[water_line], work.y[water_line], dx, dy);
  for (int32 p = 1; p <= std::clamp(water.point_count, 0, task::max_points); ++p) {
    water.x[p] = work.x[water_line][p];
    water.y[p] = work.y[water_line][p];
  }
  show_points(core::terrain_page_widgets.groundwater_table, water.point_count, water.x, water.y);
}

// Layer bottoms 1..20 with points, the masks' copy of each and its bottom table.
void move_layers(real dx, real dy) {
  task::LayerLines& lines = task::layer_lines;
  gui::LayerTablePoints& shown = gui::layer_table_points;
  for (int32 k = 1; k <= task::max_layers; ++k) {
    const int32 count = std::clamp(lines.point_count[k], 0, task::max_points);
    if (count == 0) continue;
    move_points(count, lines.line_x[k], lines.line_y[k], dx, dy);
    for (int32 p = 1; p <= count; ++p) {
      shown.x[k][p] = lines.line_x[k][p];
      shown.y[k][p] = lines.line_y[k][p];
    }
    show_points(core::soil_layer_mask_widgets.layer_bottom_tables[k], count, lines.line_x[k], lines.line_y[k]);
  }
}

// The loads move along x only; their values stay.
void move_loads(real dx) {
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  task::LineLoadTable& line = task::line_load_table;
  for (int32 i = 1; i <= std::clamp(line.load_count, 0, task::max_line_loads); ++i) {
    line.x[i] += dx;
    gui::set_real_cell_with_undo(w.line_load_table, 1, i, line.x[i]);
  }
  task::AreaLoadTable& area = task::area_load_table;
  for (int32 i = 1; i <= std::clamp(area.load_count, 0, task::max_area_loads); ++i) {
    area.x_start[i] += dx;
    area.x_end[i] += dx;
    gui::set_real_cell_with_undo(w.area_load_table, 1, i, area.x_start[i]);
    gui::set_real_cell_with_undo(w.area_load_table, 2, i, area.x_end[i]);
  }
}

void move_current_rows(real dx, real dy) {
  task::CurrentWallSection& c = task::current_wall_section;
  for (int32 r = 1; r <= std::clamp(c.current_row_count, 0, task::max_rows); ++r) {
    move_item(moved_item::row_head_x, 0, r, c.nail_row_table[r][task::col_head_x], dx);
    move_item(moved_item::row_head_y, 0, r, c.nail_row_table[r][task::col_head_y], dy);
  }
}

// The stage levels move along y only.
void move_stages(real dy) {
  task::ConstructionStageTable& t = task::construction_stage_table;
  for (int32 i = 1; i <= std::clamp(t.stage_count, 0, task::max_stages); ++i) {
    t.stage_level[i] += dy;
    gui::set_real_cell_with_undo(core::checks_page_widgets.stage_table, 1, i, t.stage_level[i]);
  }
}

// Corners 1 and 3 of the circle grid, and the slip surfaces to recalculate (the radius stays).
void move_slip_inputs(real dx, real dy) {
  const core::ChecksPageWidgets& w = core::checks_page_widgets;
  task::CircleSearchInput& grid = task::circle_search_input;
  move_entry(w.p1_x_field, grid.grid_x[1], dx);
  move_entry(w.p1_y_field, grid.grid_y[1], dy);
  move_entry(w.p3_x_field, grid.grid_x[3], dx);
  move_entry(w.p3_y_field, grid.grid_y[3], dy);
  task::RecalculationInput& r = task::recalculation_input;
  if (task::slip_surface_options.slip_surface_mode != task::recalculate_slip_surfaces) {
    // The search mode neither shows nor reads the page "Nachrechnen": the points are data items,
    // so that Undo restores them where no entry would.
    move_item(moved_item::recalc_kink_x, 0, 0, r.kink_x, dx);
    move_item(moved_item::recalc_kink_y, 0, 0, r.kink_y, dy);
    move_item(moved_item::recalc_end_x, 0, 0, r.end_x, dx);
    move_item(moved_item::recalc_centre_x, 0, 0, r.circle_x, dx);
    move_item(moved_item::recalc_centre_y, 0, 0, r.circle_y, dy);
    return;
  }
  move_entry(w.kink_x_field, r.kink_x, dx);
  move_entry(w.kink_y_field, r.kink_y, dy);
  move_entry(w.end_x_field, r.end_x, dx);
  move_entry(w.centre_x_field, r.circle_x, dx);
  move_entry(w.centre_y_field, r.circle_y, dy);
}

}  // namespace

void shift_system(real dx, real dy) {
  core::undo_group_begin();
  move_current_section(dx, dy);
  move_wall_outline(dx, dy);
  move_sections(dx, dy);
  move_surfaces(dx, dy);
  move_groundwater(dx, dy);
  move_layers(dx, dy);
  move_loads(dx);
  move_current_rows(dx, dy);
  move_stages(dy);
  move_slip_inputs(dx, dy);
  gui::update_terrain_copies(1);
  if (dx != 0.0f || dy != 0.0f) core::program_state.data_modified = 1;
  gui::undo_record_item(moved_item::graphic_kind, 0, 0,
                        static_cast<real>(core::program_state.sketch_state.graphic_kind));
  core::undo_group_end();
}

}  // namespace editor
