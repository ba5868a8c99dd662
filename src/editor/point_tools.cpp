// The mouse in the editor's drawing as a state machine (idle, holding a point, panning, insertion
// armed), one function per event, and the point icons and value fields 1 and 2.
#include <chrono>
#include <cmath>

#include "calc/geometry/numeric_helpers.h"
#include "core/program_state.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "editor/editor_state_data.h"
#include "editor/point_tools.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "gui/main_window.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "kit/number_parse.h"
#include "pictures/pictures.h"

namespace editor {

namespace {

using graphics::plot_state;

// A press held shorter than this (hundredths of a second) is a click: it selects, it moves nothing.
constexpr std::int64_t click_time = 35;

core::SketchState& sketch() { return core::program_state.sketch_state; }
const core::GraphicEditorWidgets& widgets() { return core::graphic_editor_widgets; }

std::int64_t now_hundredths() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() / 10;
}

real tolerance_x() { return (plot_state.world_xmax - plot_state.world_xmin) / 300.0f; }
real tolerance_y() { return (plot_state.world_ymax - plot_state.world_ymin) / 200.0f; }

void show_in_fields(real x, real y) {
  gm::set_value_setting_real(widgets().value_fields[1], x);
  gm::set_value_setting_real(widgets().value_fields[2], y);
  gm::draw_widget(widgets().value_fields[1]);
  gm::draw_widget(widgets().value_fields[2]);
}

void show_selected_in_fields() {
  const int32 p = editor_state.selected_point;
  if (p >= 1 && p <= editor_state.points.count)
    show_in_fields(editor_state.points.x[p], editor_state.points.y[p]);
}

void enable_undo_icon() {
  gm::set_widget_status(widgets().undo_icon, 1);
  gm::draw_widget(widgets().undo_icon);
}

// ---- the mouse ---------------------------------------------------------------------------------

// A press picks the last edit point within the tolerance (list order); none starts a pan. With
// the insertion armed the press keeps the selection: the release inserts after it.
void on_press(const EditorEvent& event) {
  EditorState& e = editor_state;
  real x = 0.0f, y = 0.0f;
  mouse_world_position(event, x, y);
  e.press_world_x = x;
  e.press_world_y = y;
  if (e.tool == PointTool::insert_armed) return;
  if (e.timer_running == 0) {
    e.press_time = now_hundredths();
    e.timer_running = 1;
  }
  e.previous_edit_point = editor_state.selected_point;
  editor_state.selected_point = 0;
  for (int32 i = 1; i <= editor_state.points.count; ++i) {
    if (std::fabs(x - editor_state.points.x[i]) < tolerance_x() &&
        std::fabs(y - editor_state.points.y[i]) < tolerance_y()) {
      editor_state.selected_point = i;
      e.grabbed_point_x = editor_state.points.x[i];
      e.grabbed_point_y = editor_state.points.y[i];
      if (e.previous_edit_point == 0) e.previous_edit_point = i;
    }
  }
  e.tool = editor_state.selected_point > 0 ? PointTool::holding : PointTool::panning;
}

// A held point is not moved yet: the fields follow the snapped mouse.
void on_move_holding(const EditorEvent& event) {
  real x = 0.0f, y = 0.0f;
  mouse_world_position(event, x, y);
  show_in_fields(calc::snap_to_grid(x), calc::snap_to_grid(y));
}

// A held point moves to the snapped release position after a press held long enough, when the
// point was already selected or the release lies clearly away from it.
void on_release_holding(const EditorEvent& event) {
  EditorState& e = editor_state;
  const std::int64_t held = now_hundredths() - e.press_time;
  e.timer_running = 0;
  real x = 0.0f, y = 0.0f;
  mouse_world_position(event, x, y);
  const real px = calc::snap_to_grid(x), py = calc::snap_to_grid(y);
  if (held < click_time) {
    show_selected_in_fields();
  } else {
    const real reach = 2.0f * std::sqrt(tolerance_x() * tolerance_x() + tolerance_y() * tolerance_y());
    const bool away = std::hypot(px - e.grabbed_point_x, py - e.grabbed_point_y) > reach;
    if (editor_state.selected_point == e.previous_edit_point || away) edit_graphic_point(edit_move, x, y);
  }
  e.tool = PointTool::idle;
  if (editor_state.selected_point > 0) enable_undo_icon();
}

void on_release_inserting(const EditorEvent& event) {
  EditorState& e = editor_state;
  e.timer_running = 0;
  real x = 0.0f, y = 0.0f;
  mouse_world_position(event, x, y);
  edit_graphic_point(edit_insert, x, y);
  e.tool = PointTool::idle;
  if (editor_state.selected_point > 0) enable_undo_icon();
}

// The picture follows the mouse from the press to the release; no point changes.
void on_release_panning(const EditorEvent& event) {
  EditorState& e = editor_state;
  real x = 0.0f, y = 0.0f;
  mouse_world_position(event, x, y);
  const real dx = x - e.press_world_x, dy = y - e.press_world_y;
  plot_state.world_xmin -= dx, plot_state.world_xmax -= dx;
  plot_state.world_ymin -= dy, plot_state.world_ymax -= dy;
  sketch().view_held = 1;
  e.tool = PointTool::idle;
  pictures::redraw_current_graphic();
  graphics::draw_point_markers(editor_state.points, 0);
}

// ---- icons and fields ----------------------------------------------------------------------------

void on_undo_icon() {
  if (const auto undo = gui::frame_commands().undo_last_input) undo();
  show_selected_in_fields();
  if (core::undo_buffer.entry_count == 0) {
    gm::set_widget_status(widgets().undo_icon, 0);
    gm::draw_widget(widgets().undo_icon);
  }
}

// A typed coordinate of the selected point; the entry gives only numbers its reading took.
void on_typed_coordinate(int field, real& coordinate) {
  const int32 entry = widgets().value_fields[field];
  real value = coordinate;
  gui::undo_track_value(entry, value, gui::undo_record);
  if (!kit::check_number(value).taken()) return;
  coordinate = value;
  edit_graphic_point(edit_typed);
}

}  // namespace

void set_entry_recorded(int32 entry, real value) {
  real shown = 0.0f;
  gui::undo_track_value(entry, shown, 0);
  gm::set_value_setting_real(entry, value);
  gui::undo_track_value(entry, shown, gui::undo_record);
}

void mouse_world_position(const EditorEvent& event, real& x, real& y) {
  const graphics::PlotState& p = plot_state;
  const real scale = p.plot_scale != 0.0f ? p.plot_scale : 1.0f;
  x = (event.x - p.offset_x - p.device_xmin) / scale + p.world_xmin;
  y = (event.y - p.offset_y - p.device_ymin) / scale + p.world_ymin;
}

void refresh_edit_points() {
  core::SketchState& s = sketch();
  collect_edit_points();
  s.view_held = 1;
  pictures::redraw_current_graphic();
  graphics::draw_point_markers(editor_state.points, editor_state.selected_point);
}

bool insert_or_delete_edit_point(const EditorEvent& event) {
  EditorState& e = editor_state;
  core::SketchState& s = sketch();
  const core::GraphicEditorWidgets& w = widgets();
  const bool open = s.graphic_editor_open == 1;
  bool taken = false;
  if (open && event.kind == EventKind::press) {
    on_press(event);
    taken = true;
  } else if (open && event.kind == EventKind::move) {
    if (e.tool == PointTool::holding) on_move_holding(event);
    taken = true;
  } else if (open && event.kind == EventKind::release) {
    if (e.tool == PointTool::holding)
      on_release_holding(event);
    else if (e.tool == PointTool::insert_armed)
      on_release_inserting(event);
    else if (e.tool == PointTool::panning)
      on_release_panning(event);
    taken = true;
  }
  auto is = [&](int32 widget) { return !taken && event.kind == EventKind::widget && event.widget == widget; };
  const int32 selected = editor_state.selected_point;
  const bool has_point = selected >= 1 && selected <= editor_state.points.count;
  if (is(w.undo_icon) && has_point) {
    on_undo_icon();
    taken = true;
  } else if (is(w.value_fields[1]) && has_point) {
    on_typed_coordinate(1, editor_state.points.x[selected]);
    taken = true;
  } else if (is(w.value_fields[2]) && has_point) {
    on_typed_coordinate(2, editor_state.points.y[selected]);
    taken = true;
  } else if (is(w.insert_point_icon)) {
    e.tool = PointTool::insert_armed;
    taken = true;
  } else if (is(w.delete_point_icon) && has_point) {
    enable_undo_icon();
    edit_graphic_point(edit_delete);
    e.tool = PointTool::idle;
    taken = true;
  }
  if (event.kind == EventKind::start || (taken && open)) {
    refresh_edit_points();
    taken = true;
  }
  if (core::undo_buffer.entry_count > 0 && editor_state.selected_point > 0) enable_undo_icon();
  return taken;
}

}  // namespace editor
