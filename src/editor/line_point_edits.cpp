// Point edits of the views whose points are lines: the ground surfaces and layer bottoms (kind 1)
// and the groundwater line (kind 2). The line changes in the task, its table with recording.
#include <algorithm>
#include <string>

#include "calc/geometry/numeric_helpers.h"
#include "core/program_state.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "editor/point_tools.h"
#include "editor/wall_points.h"
#include "gui/mask_data.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace editor {

namespace {

constexpr int32 initial_surface_element = -10;
constexpr const char* title = "Punkt bearbeiten";
constexpr const char* end_point_refusal = "Der Anfangspunkt oder der Endpunkt kann nicht gelöscht werden !";

core::SketchState& sketch() { return core::program_state.sketch_state; }

// The line being edited: its count and points, the copies that follow it, and its table.
struct EditedLine {
  int32* count = nullptr;
  task::PointCoords* x = nullptr;
  task::PointCoords* y = nullptr;
  int32 table = 0;
  int32 layer = -1;  // a layer bottom: its table's copy follows; 0 the final ground surface
  bool groundwater = false;
};

EditedLine edited_line() {
  EditedLine l;
  const core::SketchState& s = sketch();
  if (current_view() == View::groundwater) {
    task::GroundwaterLines& water = task::groundwater_lines;
    l.count = &water.point_count, l.x = &water.x, l.y = &water.y;
    l.table = core::terrain_page_widgets.groundwater_table;
    l.groundwater = true;
    return l;
  }
  if (current_view() != View::terrain) return l;
  const int32 k = s.current_element;
  if (k == initial_surface_element) {
    task::InitialSurface& initial = task::ground_surface_lines.initial_surface;
    l.count = &initial.point_count, l.x = &initial.x, l.y = &initial.y;
    l.table = core::terrain_page_widgets.initial_surface_table;
  } else if (k >= 0 && k <= task::max_layers) {
    task::LayerLines& lines = task::layer_lines;
    l.count = &lines.point_count[k], l.x = &lines.line_x[k], l.y = &lines.line_y[k];
    l.table = k == 0 ? core::terrain_page_widgets.final_surface_table : core::soil_layer_mask_widgets.layer_bottom_tables[k];
    l.layer = k;
  }
  return l;
}

// The copies that follow the edited line: the final ground surface's record beside line 0, the
// layer table's copy, the groundwater working line.
void update_copies(const EditedLine& l) {
  const int32 n = std::clamp(*l.count, 0, task::max_points);
  if (l.layer == 0) {
    task::Polyline& f = task::ground_surface_lines.final_surface;
    f.point_count = n, f.x = *l.x, f.y = *l.y;
  } else if (l.layer > 0) {
    for (int32 p = 1; p <= n; ++p) {
      gui::layer_table_points.x[l.layer][p] = (*l.x)[p];
      gui::layer_table_points.y[l.layer][p] = (*l.y)[p];
    }
  }
  if (l.groundwater) {
    task::GroundwaterWorkLines& work = task::groundwater_work_lines;
    work.point_count[1] = n, work.x[1] = *l.x, work.y[1] = *l.y;
  }
}

// The line's table shown anew with recording: rows 1..n + 1 cleared, rows 1..n filled.
void refresh_table(const EditedLine& l) {
  const int32 n = std::clamp(*l.count, 0, task::max_points);
  for (int32 p = 1; p <= std::min(n + 1, task::max_points); ++p) {
    gui::clear_real_cell_with_undo(l.table, 1, p);
    gui::clear_real_cell_with_undo(l.table, 2, p);
  }
  for (int32 p = 1; p <= n; ++p) {
    gui::set_real_cell_with_undo(l.table, 1, p, (*l.x)[p]);
    gui::set_real_cell_with_undo(l.table, 2, p, (*l.y)[p]);
  }
  gm::draw_widget(l.table);
}

// A first or last point moved by the mouse: the x of the ground surface's end is offered. The
// final ground surface itself is that end and is not asked.
void offer_surface_end(const EditedLine& l, int32 s, real& x) {
  if (l.layer == 0) return;
  const task::LayerLines& lines = task::layer_lines;
  const int32 ground = lines.point_count[0];
  if (ground < 1) return;
  const std::string what = l.groundwater ? "der GW-Linie" : "der bearbeiteten Schichtgrenze";
  const std::string text = "Der Anfangspunkt oder der Endpunkt " + what +
                           " hat nicht mehr || die x-Koordinate des Anfangspunktes oder des Endpunktes der GOK.|| "
                           "Soll dies korrigiert werden ?";
  if (gm::display_message_box(title, text, 1, 3) != gm::answer_yes) return;
  x = s == 1 ? lines.line_x[0][1] : lines.line_x[0][ground];
  gm::set_value_setting_real(core::graphic_editor_widgets.value_fields[1], x);
}

void move_point(const EditedLine& l, int32 s, real x, real y, int32 mode) {
  const int32 n = *l.count;
  if (s < 1 || s > n) return;
  if ((s == 1 || s == n) && (mode == edit_move || mode == edit_insert)) offer_surface_end(l, s, x);
  (*l.x)[s] = x;
  (*l.y)[s] = y;
}

// A line holds at most 30 points: an insertion into a full line changes nothing.
bool insert_point(const EditedLine& l, int32 s, real x, real y) {
  int32& n = *l.count;
  if (n >= task::max_points || s < 0 || s > n) return false;
  for (int32 p = n; p > s; --p) {
    (*l.x)[p + 1] = (*l.x)[p];
    (*l.y)[p + 1] = (*l.y)[p];
  }
  n += 1;
  editor_state.selected_point = s + 1;
  move_point(l, s + 1, x, y, edit_insert);
  return true;
}

bool delete_point(const EditedLine& l, int32 s) {
  int32& n = *l.count;
  if (s < 1 || s > n) return false;
  if (s == 1 || s == n) {
    gm::display_message_box(title, end_point_refusal, 3, 0);
    return false;
  }
  for (int32 p = s; p < n; ++p) {
    (*l.x)[p] = (*l.x)[p + 1];
    (*l.y)[p] = (*l.y)[p + 1];
  }
  (*l.x)[n] = 0.0f;
  (*l.y)[n] = 0.0f;
  n -= 1;
  editor_state.selected_point = 0;
  return true;
}

}  // namespace

void edit_graphic_point(int32 mode, real mouse_x, real mouse_y) {
  real x = 0.0f, y = 0.0f;
  if (mode == edit_move || mode == edit_insert) {
    x = calc::snap_to_grid(mouse_x);
    y = calc::snap_to_grid(mouse_y);
  } else if (mode == edit_typed) {
    if (editor_state.selected_point < 1 || editor_state.selected_point > editor_state.points.count) return;
    x = editor_state.points.x[editor_state.selected_point];
    y = editor_state.points.y[editor_state.selected_point];
  }
  if (mode != edit_delete) {
    gm::set_value_setting_real(core::graphic_editor_widgets.value_fields[1], x);
    gm::set_value_setting_real(core::graphic_editor_widgets.value_fields[2], y);
  }
  if (edit_wall_point(mode, x, y) || edit_value_point(mode, x, y)) return;
  const EditedLine l = edited_line();
  if (l.count == nullptr) return;
  bool changed = false;
  if (mode == edit_insert) {
    changed = insert_point(l, editor_state.selected_point, x, y);
  } else if (mode == edit_delete) {
    changed = delete_point(l, editor_state.selected_point);
  } else {
    changed = editor_state.selected_point >= 1 && editor_state.selected_point <= *l.count;
    move_point(l, editor_state.selected_point, x, y, mode);
  }
  if (!changed) return;
  update_copies(l);
  refresh_table(l);
  if (l.groundwater) gui::relayout_input_tables(4);
  gui::update_terrain_copies(1);
}

}  // namespace editor
