// The edit points of the view being edited and the editor's fields fitted to that view.
#include <algorithm>
#include <initializer_list>

#include "calc/geometry/levels.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "editor/editor_state_data.h"
#include "editor/point_tools.h"
#include "editor/wall_points.h"
#include "graphics/plot_state_data.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace editor {

namespace {

// Gathers the points that can be edited in the view on show and fits the editor window's lists and
// value fields to that view. collect_edit_points empties editor_state.points and refills it from
// the task data through add_point, so a point's number is simply its place in the order of
// collection. setup_graphic_editor_fields first blanks the sub-tab list and the value fields, then
// brings back what one view needs. In the wall and recalculation views it also reads
// editor_state.selected_point, so the selection has to stand before the fields are set up.
core::SketchState& sketch() { return core::program_state.sketch_state; }

// The count is raised before the write, so points are numbered from 1 and the count is afterwards
// the number of the point just added; add_load_point relies on this.
void add_point(real x, real y) {
  graphics::EditPoints& points = editor_state.points;
  points.count += 1;
  points.x[points.count] = x;
  points.y[points.count] = y;
}

// The clamp makes a negative count add nothing and keeps the loop inside the coordinate table.
// Called on an empty list, table row i becomes edit point i.
void add_points(int32 count, const task::PointCoords& x, const task::PointCoords& y) {
  for (int32 i = 1; i <= std::clamp(count, 0, task::max_points); ++i) add_point(x[i], y[i]);
}

// Each stage at the wall's straight line through head and foot, half a wall thickness in front.
void add_stage_points() {
  const task::CurrentWallSection& w = task::current_wall_section;
  const task::ConstructionStageTable& t = task::construction_stage_table;
  for (int32 i = 1; i <= std::clamp<int32>(t.stage_count, 0, task::max_stages); ++i) {
    // The interpolation takes two values, the two positions they belong to and then the position
    // sought; here the level is the position and x the value. With the head at (0, 10), the foot
    // at (1, 0) and a thickness of 0.2, a stage at level 5 gives x = 0.5 - 0.1 = 0.4.
    const real y = t.stage_level[i];
    add_point(core::interpolate_linear(w.head_x, w.foot_x, w.head_y, w.foot_y, y) - w.wall_thickness / 2.0f, y);
  }
}

// The level of the final ground surface at a load position, -1 when no segment spans it; where
// several segments span it the last one wins.
real load_level(real x) {
  const task::LayerLines& l = task::layer_lines;
  real level = -1.0f;
  for (int32 k = 2; k <= std::clamp<int32>(l.point_count[0], 0, task::max_points); ++k)
    if (l.line_x[0][k - 1] <= x && x <= l.line_x[0][k])
      level = core::interpolate_linear(l.line_y[0][k - 1], l.line_y[0][k], l.line_x[0][k - 1], l.line_x[0][k], x);
  return level;
}

void add_load_point(real x, int32 position) {
  const real level = load_level(x);
  if (level == -1.0f) return;
  add_point(x, level);
  // The count is now the number of the new point. If line load 1 lies beside the surface and line
  // load 2 on it, point 1 is recorded as position 2, and an edit of point 1 can find the right
  // load.
  editor_state.load_position_of_point[editor_state.points.count] = position;
}

void add_load_points() {
  const task::LineLoadTable& line = task::line_load_table;
  const task::AreaLoadTable& area = task::area_load_table;
  // The offset m comes from the table's count even when line loads are switched off, so the
  // numbering of the area loads does not depend on the switch. With m = 3, area load 2 has its
  // start at position 3 + 4 - 1 = 6 and its end at 7.
  const int32 m = std::clamp<int32>(line.load_count, 0, task::max_line_loads);
  if (task::option_switches[task::switch_line_loads_present] == task::toggle_on)
    for (int32 i = 1; i <= m; ++i) add_load_point(line.x[i], i);
  if (task::option_switches[task::switch_area_loads_present] == task::toggle_on) {
    for (int32 a = 1; a <= std::clamp<int32>(area.load_count, 0, task::max_area_loads); ++a) {
      add_load_point(area.x_start[a], m + 2 * a - 1);
      add_load_point(area.x_end[a], m + 2 * a);
    }
  }
}

// Asked by both the collection and the field set-up, so that the grid view has points and fields
// under the same condition.
bool grid_centres() { return task::option_switches[task::switch_circle_centres] == task::centres_grid; }
int32 slip_mode() { return task::slip_surface_options.slip_surface_mode; }

// Status 1 takes back the -1 that setup_graphic_editor_fields gave to the captions and fields, so
// a field not named by the view's branch stays as the blanking left it.
void show_field(int32 i, const std::string& text) {
  const core::GraphicEditorWidgets& w = core::graphic_editor_widgets;
  gm::set_widget_prop(w.value_captions[i], gm::prop_title, text);
  gm::set_text_setting(w.value_captions[i], text);
  gm::set_widget_status(w.value_captions[i], 1);
  gm::set_widget_status(w.value_fields[i], 1);
}

// Tab entry 4 "Nachweise" with its sub-tab entries, one of them selected.
void show_sub_tab_choice(std::initializer_list<const char*> entries, int32 selected) {
  // The entries are appended to a list the caller has already emptied; otherwise the numbers would
  // shift. The selection counts from 1 in the order of the entries given.
  const core::GraphicEditorWidgets& w = core::graphic_editor_widgets;
  gm::set_list_entry(w.tab_choice, gm::list_select, 4);
  for (const char* e : entries) gm::set_list_entry(w.subtab_choice, gm::list_append, e);
  gm::set_list_entry(w.subtab_choice, gm::list_select, selected);
  gm::set_widget_status(w.subtab_caption, 1);
  gm::set_widget_status(w.subtab_choice, 1);
}

// The search mode's views: the stages when there are any, the circle grid when its centres are a
// grid; both entries are offered whenever their condition holds, whichever view is shown.
void setup_search_views(View view) {
  const bool stages = task::construction_stage_table.stage_count > 0;
  const bool grid = grid_centres();
  // A view whose condition fails returns before anything is shown. Past these two returns at least
  // one condition holds, so the last branch below can only mean a grid without stages.
  if (view == View::stages && !stages) return;
  if (view == View::circle_grid && !grid) return;
  if (stages && grid) show_sub_tab_choice({"Bauzustände", "Mittelpunktraster"}, view == View::stages ? 1 : 2);
  else if (stages) show_sub_tab_choice({"Bauzustände"}, 1);
  else show_sub_tab_choice({"Mittelpunktraster"}, 1);
  // The x of a stage follows from the wall line in add_stage_points, so the stage view offers the
  // level alone.
  if (view == View::circle_grid) show_field(1, "Punkt x(m)");
  show_field(2, view == View::stages ? "Kote y(m)" : "Punkt y(m)");
}

// The wall view: the sections to choose from, the coordinates of a wall or row head, or the
// length and inclination of a row's tip, or the length of an anchor body.
void setup_wall_view() {
  const core::GraphicEditorWidgets& w = core::graphic_editor_widgets;
  core::SketchState& s = sketch();
  const task::WallSectionTable& t = task::wall_section_table;
  gm::set_list_entry(w.tab_choice, gm::list_select, 1);
  // Entries are appended in the order of the section numbers, which lets current_section serve
  // directly as the number of the entry to select.
  for (int32 i = 1; i <= std::clamp<int32>(t.section_count, 0, task::max_sections); ++i)
    gm::set_list_entry(w.subtab_choice, gm::list_append, t.section_names[i].substr(0, 8));
  gm::set_list_entry(w.subtab_choice, gm::list_select, t.current_section);
  gm::set_widget_status(w.subtab_caption, 1);
  gm::set_widget_status(w.subtab_choice, 1);
  // The kind of the selected point decides which fields appear: a row's tip is edited by length
  // and inclination, a body end by length, other points by coordinates.
  const WallPoint p = wall_point_of(editor_state.selected_point);
  if (p.kind == WallPoint::row_tip) {
    show_field(3, "Länge (m)");
    show_field(4, "Neigung (°)");
  } else if (p.kind == WallPoint::body_end) {
    show_field(3, "Länge Verpresskörper (m)");
  } else {
    show_field(1, "Punkt x(m)");
    show_field(2, "Punkt y(m)");
  }
  s.section_drawn = t.current_section;
  s.current_element = 0;
  s.current_subelement = -1;
}

}  // namespace

void collect_edit_points() {
  core::SketchState& s = sketch();
  // Only the count is reset. Old coordinates and load positions stay in their slots, and the count
  // alone tells which of them are valid.
  editor_state.points.count = 0;
  switch (current_view()) {
    case View::terrain: {
      // The current element picks the line: 0 is the final surface, 1 to max_layers a layer line,
      // -10 the initial surface. Other values give no points.
      const int32 k = s.current_element;
      const task::LayerLines& lines = task::layer_lines;
      if (k >= 0 && k <= task::max_layers) add_points(lines.point_count[k], lines.line_x[k], lines.line_y[k]);
      const task::InitialSurface& initial = task::ground_surface_lines.initial_surface;
      if (k == -10) add_points(initial.point_count, initial.x, initial.y);
      break;
    }
    case View::groundwater: {
      // The working copy is refreshed from the entered line on every call.
      const task::GroundwaterLines& water = task::groundwater_lines;
      task::GroundwaterWorkLines& work = task::groundwater_work_lines;
      work.point_count[1] = water.point_count;
      work.x[1] = water.x;
      work.y[1] = water.y;
      add_points(water.point_count, water.x, water.y);
      break;
    }
    case View::recalculation_circle:
      add_point(task::recalculation_input.circle_x, task::recalculation_input.circle_y);
      break;
    case View::given_slip_surface: {
      const task::RecalculationInput& r = task::recalculation_input;
      add_point(r.kink_x, r.kink_y);
      // The second point exists only with two sliding bodies. Its y is worked out from its x, not
      // stored, which is why the field set-up offers a y for point 1 only.
      if (r.sliding_bodies == task::two_sliding_bodies) add_point(r.end_x, calc::ground_level_or_last_point(r.end_x));
      break;
    }
    case View::circle_grid:
      if (grid_centres()) {
        const task::CircleSearchInput& grid = task::circle_search_input;
        // Edit points 1 and 2 stand for grid corners 1 and 3, so a point number is not a corner
        // number here.
        add_point(grid.grid_x[1], grid.grid_y[1]);
        add_point(grid.grid_x[3], grid.grid_y[3]);
      }
      break;
    case View::stages:
      add_stage_points();
      break;
    case View::loads:
      add_load_points();
      break;
    case View::wall:
      if (core::program_state.show_extreme == 0) add_wall_points(add_point);
      break;
    default:
      break;
  }
  // With the editor open this runs after each redraw, so the message is kept for the case where
  // the editor is closed.
  if (editor_state.points.count == 0 && s.graphic_editor_open == 0)
    gm::display_info_box("Graphik interaktiv bearbeiten",
                         "Der Aufruf kann nur dort erfolgen, wo auch Elemente für graphische Darstellungen "
                         "freigegeben werden.");
}

void setup_graphic_editor_fields(int32 kind) {
  const core::GraphicEditorWidgets& w = core::graphic_editor_widgets;
  if (w.editor_window == 0) return;
  // Everything is blanked before any branch runs, so a kind without a branch, or one whose
  // condition fails, leaves no list entries or fields of the previous view behind.
  gm::set_list_entry(w.subtab_choice, gm::list_empty, 0);
  gm::set_widget_status(w.subtab_caption, -1);
  gm::set_widget_status(w.subtab_choice, -1);
  for (int32 i = 1; i <= core::editor_value_fields; ++i) {
    gm::set_widget_status(w.value_captions[i], -1);
    gm::set_widget_status(w.value_fields[i], -1);
  }
  core::SketchState& s = sketch();
  const View view = static_cast<View>(kind);
  if (view == View::wall) {
    setup_wall_view();
  } else if (view == View::terrain) {
    gm::set_list_entry(w.tab_choice, gm::list_select, 2);
    gm::set_list_entry(w.subtab_choice, gm::list_append, "Anfangs-GOK");
    gm::set_list_entry(w.subtab_choice, gm::list_append, "End-GOK");
    const task::SoilLayerTable& layers = task::soil_layer_table;
    for (int32 l = 1; l <= std::clamp(layers.layer_count, 0, task::max_layers); ++l)
      gm::set_list_entry(w.subtab_choice, gm::list_append, layers.layer_names[l]);
    if (s.current_element == -10) gm::set_list_entry(w.subtab_choice, gm::list_select, 1);
    // The two surfaces come before the layers in the list, hence the offset: element 0 selects
    // entry 2 "End-GOK", and layer 1 selects entry 3.
    if (s.current_element >= 0) gm::set_list_entry(w.subtab_choice, gm::list_select, s.current_element + 2);
    gm::set_widget_status(w.subtab_caption, 1);
    gm::set_widget_status(w.subtab_choice, 1);
    show_field(1, "Punkt x(m)");
    show_field(2, "Punkt y(m)");
  } else if (view == View::groundwater) {
    gm::set_list_entry(w.tab_choice, gm::list_select, 3);
    show_field(1, "Punkt x(m)");
    show_field(2, "Punkt y(m)");
  } else if (view == View::loads && (task::line_load_table.load_count > 0 || task::area_load_table.load_count > 0)) {
    gm::set_list_entry(w.tab_choice, gm::list_select, 5);
    // Field 2 is left out because the level of a load point is read from the ground surface and
    // cannot be entered.
    show_field(1, "Punkt x(m)");
    show_field(3, "Wert (kN/m,m2)");
    if (task::area_load_table.load_count > 0) show_field(4, "Wert rechts (kN/m2)");
  } else if ((view == View::stages || view == View::circle_grid) && slip_mode() == task::search_slip_surfaces) {
    setup_search_views(view);
  } else if ((view == View::given_slip_surface || view == View::recalculation_circle) &&
             slip_mode() == task::recalculate_slip_surfaces) {
    show_sub_tab_choice({"Gleitfläche", "Gleitkreis"}, view == View::given_slip_surface ? 1 : 2);
    show_field(1, "Punkt x(m)");
    if (editor_state.selected_point == 1) show_field(2, "Punkt y(m)");
    if (view == View::recalculation_circle) show_field(3, "Radius (m)");
  }
}

}  // namespace editor
