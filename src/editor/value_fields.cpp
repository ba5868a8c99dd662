// Value fields 3 and 4 of the editor: the values of the selected point that are not coordinates
// (the load values of the load view, the circle radius of a recalculation), shown and taken into
// the task with their table cell or entry as recorded sets.
#include <algorithm>

#include "core/program_state.h"
#include "core/widget_handles.h"
#include "editor/editor_state_data.h"
#include "editor/point_tools.h"
#include "editor/wall_points.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace editor {

namespace {

const core::GraphicEditorWidgets& widgets() { return core::graphic_editor_widgets; }

// The load the selected edit point stands for: a line load or an area load.
struct SelectedLoad {
  int32 line = 0;  // the line load, 0 for an area load
  int32 area = 0;  // the area load, 0 for a line load
};

// False when the load view shows no load at the selected point.
bool selected_load(SelectedLoad& load) {
  const int32 p = editor_state.selected_point;
  if (current_view() != View::loads || p < 1 || p > std::min(editor_state.points.count, load_edit_points)) return false;
  const int32 position = editor_state.load_position_of_point[p];
  const int32 m = std::clamp<int32>(task::line_load_table.load_count, 0, task::max_line_loads);
  const int32 areas = std::clamp<int32>(task::area_load_table.load_count, 0, task::max_area_loads);
  if (position < 1 || position > m + 2 * areas) return false;
  if (position <= m) load.line = position;
  else load.area = (position - m + 1) / 2;
  return true;
}

void show_caption(int32 i, const char* text) {
  gm::set_widget_prop(widgets().value_captions[i], gm::prop_title, text);
  gm::set_text_setting(widgets().value_captions[i], text);
  gm::draw_widget(widgets().value_captions[i]);
}

}  // namespace

void copy_field_to_table_cell(int32 field, real& value, int32 table, int32 row, int32 column) {
  gui::undo_track_value(field, value, gui::undo_record);
  gui::set_real_cell_with_undo(table, column, row, value);
  gm::draw_widget(table);
}

void copy_field_to_value_entry(int32 field, real& value, int32 entry) {
  gui::undo_track_value(field, value, gui::undo_record);
  set_entry_recorded(entry, value);
  gm::draw_widget(entry);
}

bool write_value_field(int32 i) {
  const int32 field = widgets().value_fields[i];
  if (current_view() == View::wall) return write_wall_field(i);
  if (current_view() == View::recalculation_circle && i == 3) {
    copy_field_to_value_entry(field, task::recalculation_input.circle_radius, core::checks_page_widgets.radius_field);
    return true;
  }
  SelectedLoad load;
  if (!selected_load(load)) return false;
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  if (load.line > 0 && i == 3) {
    copy_field_to_table_cell(field, task::line_load_table.load[load.line], w.line_load_table, load.line, 2);
  } else if (load.area > 0) {
    // Field 3 the value at the start (left, column 3), field 4 the value at the end (right, column 4).
    task::AreaLoadTable& area = task::area_load_table;
    if (i == 3) copy_field_to_table_cell(field, area.load_start[load.area], w.area_load_table, load.area, 3);
    else copy_field_to_table_cell(field, area.load_end[load.area], w.area_load_table, load.area, 4);
  } else {
    return false;
  }
  return true;
}

void show_value_fields() {
  const core::GraphicEditorWidgets& w = widgets();
  if (current_view() == View::wall) {
    show_wall_fields();
    return;
  }
  if (current_view() == View::recalculation_circle && editor_state.selected_point > 0) {
    gm::set_value_setting_real(w.value_fields[3], task::recalculation_input.circle_radius);
    return;
  }
  SelectedLoad load;
  if (!selected_load(load)) return;
  if (load.line > 0) {
    show_caption(3, "Wert (kN/m,m2)");
    gm::set_value_setting_real(w.value_fields[3], task::line_load_table.load[load.line]);
    gm::draw_widget(core::loads_page_widgets.line_load_table);
    return;
  }
  show_caption(3, "Wert links (kN/m2)");
  show_caption(4, "Wert rechts (kN/m2)");
  gm::set_value_setting_real(w.value_fields[3], task::area_load_table.load_start[load.area]);
  gm::set_value_setting_real(w.value_fields[4], task::area_load_table.load_end[load.area]);
  gm::draw_widget(core::loads_page_widgets.area_load_table);
}

}  // namespace editor
