// The page "Listen" and the task data: its two layer tables filled from the soil layers and
// read back into them and into the layer pages, and the merged polygon table read back into
// the ground surfaces, the groundwater work line and the layer bottoms.
#include <algorithm>
#include <string>

#include "core/program_state.h"
#include "core/text.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/mask_pages.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "task/task_data.h"

namespace gui {

namespace {

// Rows that a full refill blanks in both layer tables, whatever the number of layers.
constexpr int32 lists_rows = 20;
constexpr int parameter_count = 4;
// Slots of the work lines: 1 holds the groundwater, 2 the initial ground surface. The final
// surface is slot 0 of the layer lines instead.
constexpr int32 groundwater_line = 1;
constexpr int32 initial_line = 2;

// The stored count is limited to 0..max_layers, so that the loops from 1 to this count stay within
// the layers; a negative count gives no pass at all.
int32 layer_count() { return std::clamp(task::soil_layer_table.layer_count, 0, task::max_layers); }

}  // namespace

// With flag 0 the rows are blanked first, so rows behind the last layer end up empty. Any other
// flag overwrites the rows of the layers alone and leaves what stands behind them.
void fill_layer_table(int32 flag) {
  const core::ListsPageWidgets& w = core::lists_page_widgets;
  const task::SoilLayerTable& soil = task::soil_layer_table;
  if (flag == 0) {
    for (int32 r = 1; r <= lists_rows; ++r) {
      gm::clear_array_cell(w.layer_names_table, 1, r);
      for (int c = 1; c <= parameter_count; ++c) gm::clear_array_cell(w.layer_parameters_table, c, r);
    }
  }
  for (int32 i = 1; i <= layer_count(); ++i) {
    gm::set_cell_setting(w.layer_names_table, 1, i, soil.layer_names[i]);
    // The cell calls take column before row, the task array layer before parameter: parameter 3 of
    // layer 2 goes to column 3, row 2.
    for (int c = 1; c <= parameter_count; ++c)
      gm::set_cell_setting(w.layer_parameters_table, c, i, soil.layer_parameters[i][c]);
  }
}

void read_layer_names() {
  const core::ListsPageWidgets& w = core::lists_page_widgets;
  task::SoilLayerTable& soil = task::soil_layer_table;
  const core::SoilLayerMaskWidgets& pages = core::soil_layer_mask_widgets;
  for (int32 i = 1; i <= layer_count(); ++i) {
    // One group per layer, so that the table cell and the entry on the layer's page go back
    // together in one Undo.
    core::undo_group_begin();
    std::string text = soil.layer_names[i];
    gui::undo_track_text_cell(w.layer_names_table, 1, i, text, task::layer_name_length, gui::undo_record);
    // Trailing blanks do not count as a change, since an emptied layer's designation is stored as
    // a run of blanks.
    if (core::trim_right(text) != core::trim_right(soil.layer_names[i])) {
      std::string shown;
      // Read without recording to get the entry's old content; the second read, after the write,
      // records the change against it.
      gui::undo_track_text(pages.layer_name_entries[i], shown, task::layer_name_length, 0);
      gm::set_text_setting(pages.layer_name_entries[i], text);
      gui::undo_track_text(pages.layer_name_entries[i], shown, task::layer_name_length, gui::undo_record);
    }
    // Stored only after the comparison above, which needs the old designation.
    soil.layer_names[i] = text;
    core::undo_group_end();
  }
  for (int32 i = 1; i <= layer_count(); ++i)
    gm::set_widget_prop(pages.layer_pages[i], gm::prop_title, layer_page_caption(i, soil.layer_names[i]));
  gm::draw_widget(core::terrain_page_widgets.terrain_tab_box);
  for (int32 i = 1; i <= layer_count(); ++i) {
    for (int c = 1; c <= parameter_count; ++c) {
      core::undo_group_begin();
      real v = soil.layer_parameters[i][c];
      gui::undo_track_real_cell(w.layer_parameters_table, c, i, v, gui::undo_record);
      // An unchanged parameter leaves the entry on the layer's page untouched.
      if (v != soil.layer_parameters[i][c]) {
        const int32 entry = parameter_entry(i, c);
        real shown = 0.0f;
        undo_track_value(entry, shown, 0);
        gm::set_value_setting_real(entry, v);
        undo_track_value(entry, shown, gui::undo_record);
      }
      soil.layer_parameters[i][c] = v;
      core::undo_group_end();
    }
  }
  // A row behind the last layer stays there unread.
  for (const int32 table : {w.layer_names_table, w.layer_parameters_table}) {
    gm::InputContent before;
    // With 3 layers, input in row 4 is handed on as untaken, while row 3 was already read by the
    // loops above.
    if (gm::take_input_before(table, before) && before.row > layer_count()) gui::undo_track_untaken_input(before);
  }
  gm::clear_graphics_frame(core::calculation_page_widgets.calculation_frame);
}

// The table is read into the work lines and the layer lines. The layer bottoms are then in place,
// while both ground surfaces and the groundwater still have to be copied to their own structures
// before the terrain tables are refilled from the task.
void rebuild_layer_polygons() {
  task::GroundwaterWorkLines& work = task::groundwater_work_lines;
  task::LayerLines& lines = task::layer_lines;
  read_table_into_array(core::lists_page_widgets.polygon_table, core::calculation_page_widgets.calculation_frame,
                        {work, lines, layer_count()}, task::option_switches[task::switch_groundwater_present]);
  task::GroundSurfaceLines& g = task::ground_surface_lines;
  g.initial_surface.point_count = work.point_count[initial_line];
  g.final_surface.point_count = lines.point_count[0];
  // All max_points places are copied, not just those within the point count.
  for (int32 p = 1; p <= task::max_points; ++p) {
    g.initial_surface.x[p] = work.x[initial_line][p];
    g.initial_surface.y[p] = work.y[initial_line][p];
    g.final_surface.x[p] = lines.line_x[0][p];
    g.final_surface.y[p] = lines.line_y[0][p];
  }
  // The other masks show the lines just read, so that their readers give them back.
  if (work.point_count[groundwater_line] > 0) {
    task::GroundwaterLines& water = task::groundwater_lines;
    water.point_count = work.point_count[groundwater_line];
    for (int32 p = 1; p <= task::max_points; ++p) {
      water.x[p] = work.x[groundwater_line][p];
      water.y[p] = work.y[groundwater_line][p];
    }
  }
  // Written without undo entries: the change was recorded where it was typed.
  const int32 suspended = core::undo_buffer.recording_suspended;
  core::undo_buffer.recording_suspended = 1;
  fill_terrain_tables(1);
  core::undo_buffer.recording_suspended = suspended;
}

}  // namespace gui
