// Point edits of the views whose points are single values: the load positions (kind 3, x only),
// the circle of a recalculation (kind 4), the given slip surface (6), the circle grid (9) and the construction stages (18). Each
// point moves its task values and their entries or table cells as recorded sets. These views
// have no insertion or deletion: an insertion moves the selected point, a deletion does nothing.
#include <algorithm>

#include "core/program_state.h"
#include "core/widget_handles.h"
#include "editor/editor_state_data.h"
#include "editor/point_tools.h"
#include "gui/table_grid_helpers.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace editor {

namespace {

void move_circle_centre(real x, real y) {
  const core::ChecksPageWidgets& w = core::checks_page_widgets;
  task::RecalculationInput& r = task::recalculation_input;
  r.circle_x = x;
  r.circle_y = y;
  set_entry_recorded(w.centre_x_field, x);
  set_entry_recorded(w.centre_y_field, y);
}

// Point 1 the kink point; point 2 the end point, which lies on the ground surface: x only.
void move_slip_surface_point(int32 s, real x, real y) {
  const core::ChecksPageWidgets& w = core::checks_page_widgets;
  task::RecalculationInput& r = task::recalculation_input;
  if (s == 1) {
    r.kink_x = x;
    r.kink_y = y;
    set_entry_recorded(w.kink_x_field, x);
    set_entry_recorded(w.kink_y_field, y);
  } else if (s == 2) {
    r.end_x = x;
    set_entry_recorded(w.end_x_field, x);
  }
}

// Point 1 grid corner 1, point 2 grid corner 3.
void move_grid_corner(int32 s, real x, real y) {
  const core::ChecksPageWidgets& w = core::checks_page_widgets;
  task::CircleSearchInput& grid = task::circle_search_input;
  if (s == 1) {
    grid.grid_x[1] = x;
    grid.grid_y[1] = y;
    set_entry_recorded(w.p1_x_field, x);
    set_entry_recorded(w.p1_y_field, y);
  } else if (s == 2) {
    grid.grid_x[3] = x;
    grid.grid_y[3] = y;
    set_entry_recorded(w.p3_x_field, x);
    set_entry_recorded(w.p3_y_field, y);
  }
}

// The level of stage s; the stage table shows it.
void move_stage_level(int32 s, real y) {
  task::ConstructionStageTable& t = task::construction_stage_table;
  if (s < 1 || s > std::min<int32>(t.stage_count, task::max_stages)) return;
  t.stage_level[s] = y;
  const int32 table = core::checks_page_widgets.stage_table;
  gui::set_real_cell_with_undo(table, 1, s, y);
  gm::draw_widget(table);
}

// A load end moved by the mouse beyond the final ground surface: putting it back on the
// surface's first or last x is offered.
void offer_surface_range(real& x) {
  const task::LayerLines& l = task::layer_lines;
  const int32 n = std::clamp<int32>(l.point_count[0], 0, task::max_points);
  if (n < 1 || (x >= l.line_x[0][1] && x <= l.line_x[0][n])) return;
  if (gm::display_message_box("Punkt bearbeiten",
                              "Der Anfangspunkt oder der Endpunkt der Last liegt nicht mehr innerhalb der GOK.|| "
                              "Soll dies korrigiert werden ?",
                              1, 3) != gm::answer_yes)
    return;
  x = std::clamp(x, l.line_x[0][1], l.line_x[0][n]);
  gm::set_value_setting_real(core::graphic_editor_widgets.value_fields[1], x);
}

// The x of the load position the selected point stands for; the y is not used.
void move_load_point(int32 s, real x, int32 mode) {
  if (s < 1 || s > std::min(editor_state.points.count, load_edit_points)) return;
  const int32 position = editor_state.load_position_of_point[s];
  task::LineLoadTable& line = task::line_load_table;
  task::AreaLoadTable& area = task::area_load_table;
  const int32 m = std::clamp<int32>(line.load_count, 0, task::max_line_loads);
  const int32 areas = std::clamp<int32>(area.load_count, 0, task::max_area_loads);
  if (position < 1 || position > m + 2 * areas) return;
  if (mode == edit_move) offer_surface_range(x);
  if (position <= m) {
    line.x[position] = x;
    gui::set_real_cell_with_undo(core::loads_page_widgets.line_load_table, 1, position, x);
    return;
  }
  const int32 j = position - m;
  const int32 a = (j + 1) / 2;
  const int32 column = j - 2 * a + 2;
  (column == 1 ? area.x_start[a] : area.x_end[a]) = x;
  gui::set_real_cell_with_undo(core::loads_page_widgets.area_load_table, column, a, x);
}

}  // namespace

bool edit_value_point(int32 mode, real x, real y) {
  const View view = current_view();
  if (view != View::loads && view != View::recalculation_circle && view != View::given_slip_surface &&
      view != View::circle_grid && view != View::stages)
    return false;
  if (mode == edit_delete) return true;
  const int32 s = editor_state.selected_point;
  if (view == View::recalculation_circle) {
    // The one point is the centre; an armed insertion moves it even with no point selected.
    if (s == 1 || mode == edit_insert) move_circle_centre(x, y);
  } else if (view == View::given_slip_surface) {
    move_slip_surface_point(s, x, y);
  } else if (view == View::loads) {
    move_load_point(s, x, mode);
  } else if (view == View::circle_grid) {
    move_grid_corner(s, x, y);
  } else {
    move_stage_level(s, y);
  }
  return true;
}

}  // namespace editor
