// The soil layer pages in the task data: the fill of the 20 pages with their captions, the
// reader of their designations and parameters, and the reader of each bottom table.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/program_state.h"
#include "core/text.h"
#include "core/undo_buffer.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "gui/mask_data.h"
#include "gui/mask_pages.h"
#include "gui/layer_fields.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "task/task_data.h"

namespace gui {

namespace {

constexpr int32 relayout_lists_page = 1;
constexpr int32 relayout_layer_tables = 3;
void set_caption(int32 layer) {
  const int32 page = core::soil_layer_mask_widgets.layer_pages[layer];
  gm::set_widget_prop(page, gm::prop_title, layer_page_caption(layer, task::soil_layer_table.layer_names[layer]));
}

}  // namespace

std::string two_digits(int32 number) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d", number);
  return text;
}

std::string layer_page_caption(int32 layer, const std::string& name) {
  if (name.empty() || name[0] == ' ' || name[0] == '\0') return two_digits(layer);
  return core::trim_right(name);
}

int32 parameter_entry(int32 layer, int c) { return layer_field_entry(layer_fields[c], layer); }

void fill_layer_pages() {
  const core::SoilLayerMaskWidgets& w = core::soil_layer_mask_widgets;
  const task::SoilLayerTable& soil = task::soil_layer_table;
  const task::LayerLines& lines = task::layer_lines;
  for (int32 k = 1; k <= task::max_layers; ++k) {
    const int32 count = std::clamp(lines.point_count[k], 0, task::max_points);
    for (int32 p = 1; p <= count; ++p) {
      layer_table_points.x[k][p] = lines.line_x[k][p];
      layer_table_points.y[k][p] = lines.line_y[k][p];
    }
    const int32 table = w.layer_bottom_tables[k];
    for (int32 r = 1; r <= layer_table_rows; ++r) {
      gm::clear_array_cell(table, 1, r);
      gm::clear_array_cell(table, 2, r);
    }
    for (int32 p = 1; p <= count; ++p) {
      gm::set_cell_setting(table, 1, p, layer_table_points.x[k][p]);
      gm::set_cell_setting(table, 2, p, layer_table_points.y[k][p]);
    }
    // A page without a bottom line shows its fields empty.
    for (const LayerField& f : layer_fields) {
      const int32 entry = layer_field_entry(f, k);
      if (f.parameter == 0) {
        gm::set_text_setting(entry, count > 0 ? soil.layer_names[k] : std::string(task::layer_name_length, ' '));
      } else if (count > 0) {
        gm::set_value_setting_real(entry, soil.layer_parameters[k][f.parameter]);
      } else {
        gm::clear_value_entry(entry);
      }
    }
  }
  for (int32 k = 1; k <= task::max_layers; ++k) set_caption(k);
}

void read_layer_designations() {
  task::SoilLayerTable& soil = task::soil_layer_table;
  const core::ListsPageWidgets& lists = core::lists_page_widgets;
  for (int32 k = 1; k <= task::max_layers; ++k) {
    const bool line = task::layer_lines.point_count[k] > 0;
    // Only the layers 1..layer_count have a row on "Listen".
    const bool listed = k <= soil.layer_count;
    // Each field one step; the page "Listen" shows a copy: the change is recorded at the entry,
    // and the undo's read of the masks writes the copy again. The page of a layer without a
    // bottom line shows its fields empty, whatever the layer holds (typed on "Listen"): a field
    // is read there only when typed, and its copy on "Listen" is recorded too, which the undo's
    // read takes back. Behind the last layer a page shows what its layer holds.
    for (const LayerField& f : layer_fields) {
      const int32 entry = layer_field_entry(f, k);
      gm::InputContent typed;
      if (!gm::take_input_before(entry, typed) && !line && listed) continue;
      core::undo_group_begin();
      if (f.undo_kind == core::undo_kind_text_entry) {
        const std::string before = soil.layer_names[k];
        gui::undo_track_text(entry, soil.layer_names[k], task::layer_name_length, gui::undo_record);
        set_caption(k);
        if (line && listed) gm::set_cell_setting(lists.layer_names_table, 1, k, soil.layer_names[k]);
        if (!line && listed) set_text_cell_with_undo(lists.layer_names_table, 1, k, soil.layer_names[k]);
        core::undo_group_end();
        if (core::trim_right(before) != core::trim_right(soil.layer_names[k]))
          gm::draw_widget(core::master_window_widgets.main_tab_box);
      } else {
        real& value = soil.layer_parameters[k][f.parameter];
        undo_track_value(entry, value, gui::undo_record);
        if (line && listed) gm::set_cell_setting(lists.layer_parameters_table, f.parameter, k, value);
        if (!line && listed) set_real_cell_with_undo(lists.layer_parameters_table, f.parameter, k, value);
        core::undo_group_end();
      }
    }
  }
}

void read_layer_bottom_table(int32 table, int32 layer) {
  if (layer < 1 || layer > task::max_layers) return;
  task::LayerLines& lines = task::layer_lines;
  core::undo_group_begin();
  const int32 before = lines.point_count[layer];
  const int32 count = read_point_table(table, before, layer_table_points.x[layer], layer_table_points.y[layer]);
  lines.point_count[layer] = count;
  for (int32 p = 1; p <= count; ++p) {
    lines.line_x[layer][p] = layer_table_points.x[layer][p];
    lines.line_y[layer][p] = layer_table_points.y[layer][p];
  }
  // A line typed on the page of a layer beyond the last makes it the last; the count is part of
  // the same step, so that Undo takes the added layers away with the line.
  int32& layer_count = task::soil_layer_table.layer_count;
  if (count > 0 && layer > layer_count) {
    undo_record_item(core::undo_item::layer_count, 0, 0, static_cast<real>(layer_count));
    layer_count = layer;
  }
  gm::clear_graphics_frame(core::calculation_page_widgets.calculation_frame);
  if (count != before) relayout_input_tables(relayout_layer_tables);
  refresh_terrain_copies();
  core::undo_group_end();
  relayout_input_tables(relayout_lists_page);
}

}  // namespace gui
