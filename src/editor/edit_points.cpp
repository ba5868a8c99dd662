// The edit points of the view being edited and the editor's fields fitted to that view.
#include <algorithm>

#include "core/program_state.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "graphics/plot_state_data.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace editor {

namespace {

core::SketchState& sketch() { return core::program_state.sketch_state; }

void add_points(int32 count, const task::PointCoords& x, const task::PointCoords& y) {
  graphics::PlotState& p = graphics::plot_state;
  core::SketchState& s = sketch();
  for (int32 i = 1; i <= std::clamp(count, 0, task::max_points); ++i) {
    s.edit_point_count += 1;
    p.edit_points_x[s.edit_point_count] = x[i];
    p.edit_points_y[s.edit_point_count] = y[i];
  }
}

void show_field(int32 i, const std::string& text) {
  const core::GraphicEditorWidgets& w = core::graphic_editor_widgets;
  gm::set_widget_prop(w.value_captions[i], gm::prop_title, text);
  gm::set_text_setting(w.value_captions[i], text);
  gm::set_widget_status(w.value_captions[i], 1);
  gm::set_widget_status(w.value_fields[i], 1);
}

}  // namespace

void collect_edit_points() {
  core::SketchState& s = sketch();
  s.edit_point_count = 0;
  switch (s.graphic_kind) {
    case 1: {
      const int32 k = s.current_element;
      const task::LayerLines& lines = task::layer_lines;
      if (k >= 0 && k <= task::max_layers) add_points(lines.point_count[k], lines.line_x[k], lines.line_y[k]);
      const task::InitialSurface& initial = task::ground_surface_lines.initial_surface;
      if (k == -10) add_points(initial.point_count, initial.x, initial.y);
      break;
    }
    case 2: {
      // The working copy is refreshed from the entered line on every call.
      const task::GroundwaterLines& water = task::groundwater_lines;
      task::GroundwaterWorkLines& work = task::groundwater_work_lines;
      work.point_count[1] = water.point_count;
      work.x[1] = water.x;
      work.y[1] = water.y;
      add_points(water.point_count, water.x, water.y);
      break;
    }
    default:
      break;
  }
  if (s.edit_point_count == 0 && s.graphic_editor_open == 0)
    gm::display_info_box("Graphik interaktiv bearbeiten",
                         "Der Aufruf kann nur dort erfolgen, wo auch Elemente für graphische Darstellungen "
                         "freigegeben werden.");
}

void setup_graphic_editor_fields(int32 kind) {
  const core::GraphicEditorWidgets& w = core::graphic_editor_widgets;
  if (w.editor_window == 0) return;
  gm::set_list_entry(w.subtab_choice, gm::list_empty, 0);
  gm::set_widget_status(w.subtab_caption, -1);
  gm::set_widget_status(w.subtab_choice, -1);
  for (int32 i = 1; i <= core::editor_value_fields; ++i) {
    gm::set_widget_status(w.value_captions[i], -1);
    gm::set_widget_status(w.value_fields[i], -1);
  }
  const core::SketchState& s = sketch();
  if (kind == 1) {
    gm::set_list_entry(w.tab_choice, gm::list_select, 2);
    gm::set_list_entry(w.subtab_choice, gm::list_append, "Anfangs-GOK");
    gm::set_list_entry(w.subtab_choice, gm::list_append, "End-GOK");
    const task::SoilLayerTable& layers = task::soil_layer_table;
    for (int32 l = 1; l <= std::clamp(layers.layer_count, 0, task::max_layers); ++l)
      gm::set_list_entry(w.subtab_choice, gm::list_append, layers.layer_names[l]);
    if (s.current_element == -10) gm::set_list_entry(w.subtab_choice, gm::list_select, 1);
    if (s.current_element >= 0) gm::set_list_entry(w.subtab_choice, gm::list_select, s.current_element + 2);
    gm::set_widget_status(w.subtab_caption, 1);
    gm::set_widget_status(w.subtab_choice, 1);
    show_field(1, "Punkt x(m)");
    show_field(2, "Punkt y(m)");
  } else if (kind == 2) {
    gm::set_list_entry(w.tab_choice, gm::list_select, 3);
    show_field(1, "Punkt x(m)");
    show_field(2, "Punkt y(m)");
  }
}

}  // namespace editor
