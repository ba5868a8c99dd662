// The masks of the ground surfaces and the groundwater line on the page "GOK, GW": their
// fill, their two readers, the derived copies (the second water line and the merged polygon
// table of the page "Listen") and the refill of every point table from the task data.
#include <algorithm>

#include "core/program_state.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/mask_data.h"
#include "gui/mask_pages.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/terrain_fields.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace gui {

namespace {

constexpr int32 relayout_layer_tables = 3;
constexpr int32 relayout_terrain_tables = 4;
constexpr int32 groundwater_line = 1;
constexpr int32 initial_line = 2;

template <class Line>
void copy_points(const Line& from, int32 count, task::PointCoords& x, task::PointCoords& y) {
  for (int32 p = 1; p <= std::clamp(count, 0, task::max_points); ++p) {
    x[p] = from.x[p];
    y[p] = from.y[p];
  }
}

void clear_points(int32 table) {
  for (int32 r = 1; r <= task::max_points; ++r) {
    gm::clear_array_cell(table, 1, r);
    gm::clear_array_cell(table, 2, r);
  }
}

void show_points(int32 table, int32 count, const task::PointCoords& x, const task::PointCoords& y) {
  for (int32 p = 1; p <= std::clamp(count, 0, task::max_points); ++p) {
    gm::set_cell_setting(table, 1, p, x[p]);
    gm::set_cell_setting(table, 2, p, y[p]);
  }
}

}  // namespace

void fill_terrain_masks() {
  const core::TerrainPageWidgets& w = core::terrain_page_widgets;
  const task::GroundSurfaceLines& g = task::ground_surface_lines;
  const int32 identical = g.surfaces_identical;
  if (identical == task::toggle_on || identical == task::toggle_off)
    gm::set_toggle_switch(w.surfaces_identical_toggle, identical == task::toggle_on ? 1 : 0);
  for (const TerrainField& f : terrain_fields) {
    if (f.line == nullptr) continue;
    const PointLine line = f.line();
    clear_points(w.*f.widget);
    show_points(w.*f.widget, *line.count, *line.x, *line.y);
  }
}

void read_ground_surface_table() {
  const core::TerrainPageWidgets& w = core::terrain_page_widgets;
  task::GroundSurfaceLines& g = task::ground_surface_lines;
  task::LayerLines& lines = task::layer_lines;
  core::undo_group_begin();

  int32 identical = g.surfaces_identical;
  gui::undo_track_toggle(w.surfaces_identical_toggle, identical, 1, gui::undo_record);
  if (identical != g.surfaces_identical) {
    // The initial surface copied from the final one is one step with the toggle, which gives
    // the lines back whole (the heights the table does not show as well) with the table's cells.
    record_terrain_lines_change([&] {
      g.surfaces_identical = identical;
      if (identical == task::toggle_on) {
        g.initial_surface.point_count = g.final_surface.point_count;
        copy_points(g.final_surface, g.final_surface.point_count, g.initial_surface.x, g.initial_surface.y);
      }
      write_point_table(w.initial_surface_table, g.initial_surface.point_count, g.initial_surface.x,
                        g.initial_surface.y);
      gm::draw_widget(w.initial_surface_table);
      relayout_input_tables(relayout_terrain_tables);
    });
  }

  g.initial_surface.point_count = read_point_table(w.initial_surface_table, g.initial_surface.point_count,
                                                   g.initial_surface.x, g.initial_surface.y);
  gm::draw_widget(w.initial_surface_table);
  g.final_surface.point_count =
      read_point_table(w.final_surface_table, g.final_surface.point_count, g.final_surface.x, g.final_surface.y);
  gm::draw_widget(w.final_surface_table);

  const int32 count_before = lines.point_count[0];
  lines.point_count[0] = g.final_surface.point_count;
  // The row behind the last point was read as well (empty where the line ends): line 0 takes it,
  // so that a point removed from the table's end does not stay behind the count.
  copy_points(g.final_surface, g.final_surface.point_count + 1, lines.line_x[0], lines.line_y[0]);
  gm::clear_graphics_frame(core::calculation_page_widgets.calculation_frame);
  if (lines.point_count[0] != count_before) relayout_input_tables(relayout_terrain_tables);
  refresh_terrain_copies();
  core::undo_group_end();
}

void read_groundwater_table() {
  const core::TerrainPageWidgets& w = core::terrain_page_widgets;
  task::GroundwaterLines& water = task::groundwater_lines;
  task::GroundwaterWorkLines& work = task::groundwater_work_lines;
  core::undo_group_begin();
  water.point_count = read_point_table(w.groundwater_table, water.point_count, water.x, water.y);
  work.point_count[groundwater_line] = water.point_count;
  copy_points(water, water.point_count, work.x[groundwater_line], work.y[groundwater_line]);
  int32& present = task::option_switches[task::switch_groundwater_present];
  if (water.point_count > 1) present = 1;
  if (water.point_count == 0) present = 2;
  relayout_input_tables(relayout_terrain_tables);
  refresh_terrain_copies();
  core::undo_group_end();
}

void update_terrain_copies(int32 keep) {
  task::GroundwaterWorkLines& work = task::groundwater_work_lines;
  const task::InitialSurface& initial = task::ground_surface_lines.initial_surface;
  work.point_count[initial_line] = initial.point_count;
  for (int32 p = 1; p <= task::max_points; ++p) {
    const bool used = p <= initial.point_count;
    work.x[initial_line][p] = used ? initial.x[p] : 0.0f;
    work.y[initial_line][p] = used ? initial.y[p] : 0.0f;
  }
  if (!masks_active()) return;
  // The merged table is a copy of lines already read: refilling it is no edit of the task, so
  // it records no undo entry and does not mark the task as modified.
  const int32 mode = keep == 1 ? -task::program_identity.program_number : task::program_identity.program_number;
  const int32 modified = core::program_state.data_modified;
  const int32 suspended = core::undo_buffer.recording_suspended;
  core::undo_buffer.recording_suspended = 1;
  fill_merged_polyline_table(core::lists_page_widgets.polygon_table,
                             {work, task::layer_lines, task::soil_layer_table.layer_count}, mode);
  core::undo_buffer.recording_suspended = suspended;
  core::program_state.data_modified = modified;
}

void refresh_terrain_copies() {
  const int32 before = core::program_state.data_modified;
  update_terrain_copies(1);
  if (before == 0 && core::program_state.data_modified == 1) core::program_state.data_modified = 0;
}

void fill_terrain_tables(int32 /*flag*/) {
  const core::TerrainPageWidgets& w = core::terrain_page_widgets;
  for (const TerrainField& f : terrain_fields) {
    if (f.line == nullptr) continue;
    const PointLine line = f.line();
    write_point_table(w.*f.widget, *line.count, *line.x, *line.y);
  }
  const task::LayerLines& lines = task::layer_lines;
  for (int32 k = 1; k <= task::max_layers; ++k) {
    for (int32 p = 1; p <= std::clamp(lines.point_count[k], 0, task::max_points); ++p) {
      layer_table_points.x[k][p] = lines.line_x[k][p];
      layer_table_points.y[k][p] = lines.line_y[k][p];
    }
    write_point_table(core::soil_layer_mask_widgets.layer_bottom_tables[k], lines.point_count[k], lines.line_x[k],
                      lines.line_y[k]);
  }
  relayout_input_tables(relayout_layer_tables);
  relayout_input_tables(relayout_terrain_tables);
}

// Line 0 and every layer line written back into their point tables after the input check
// clipped them, the tables laid out again, the copies and the terrain sketch refreshed.
void refill_layer_tables(int32 layers) {
  auto refill = [](int32 table, int k) {
    for (int32 row = 1; row <= task::max_points; ++row) {
      gm::clear_array_cell(table, 1, row);
      gm::clear_array_cell(table, 2, row);
    }
    const int32 count = std::clamp<int32>(task::layer_lines.point_count[k], 0, task::max_points);
    for (int32 p = 1; p <= count; ++p) {
      gm::set_cell_setting(table, 1, p, task::layer_lines.line_x[k][p]);
      gm::set_cell_setting(table, 2, p, task::layer_lines.line_y[k][p]);
    }
  };
  refill(core::terrain_page_widgets.final_surface_table, 0);
  for (int k = 1; k <= layers; ++k) refill(core::soil_layer_mask_widgets.layer_bottom_tables[k], k);
  relayout_input_tables(relayout_layer_tables);
  update_terrain_copies(0);
  pictures::draw_terrain_sketch();
}

}  // namespace gui
