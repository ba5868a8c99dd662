// The handler of the page "GOK, GW" and of the bottom tables of the layer pages: the touched
// table or toggle read into the task, its help, picture and sketch; and the button that leads
// the final ground surface through the wall of every section.
#include <cmath>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/shared_helpers.h"
#include "core/undo_buffer.h"
#include "core/widget_handles.h"
#include "graphics/graphics.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/terrain_fields.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace gui {

namespace {

constexpr int32 relayout_terrain_tables = 4;
constexpr int32 surface_columns = 3;

struct Point {
  real x;
  real y;
};

void show_help(const char* key) { show_help_topic(core::program_paths.help_text_path, key); }

void show_picture(int32 number, int32 variant) {
  pictures::draw_picture(core::program_state.sketch_state.picture_frame, core::program_paths.picture_library_path,
                         number, variant);
}

// The sketch of the terrain with element `element` highlighted and no single section.
void terrain_sketch(int32 element) {
  core::SketchState& s = core::program_state.sketch_state;
  s.current_element = element;
  s.section_drawn = 0;
  pictures::draw_terrain_sketch();
  gino::flush_graphics();
}

real section_value(int32 section, task::SectionValue value) {
  return task::wall_section_table.section_values[section][value];
}

// The final surface with the wall's front led through every section from its foot to its
// head: the points between the wall's foot and the head of the top section are replaced by two
// points per section. False, with the surface unchanged, where no usable course results.
bool course_through_wall(std::vector<Point>& points) {
  const task::WallSectionTable& walls = task::wall_section_table;
  const task::LayerLines& lines = task::layer_lines;
  const int32 n = lines.point_count[0];
  const int32 sections = walls.section_count;
  for (int32 s = 1; s <= sections; ++s)
    if (section_value(s, task::sv_head_y) == section_value(s, task::sv_foot_y)) return false;
  const real foot_x = section_value(sections, task::sv_foot_x);
  const real thickness = section_value(sections, task::sv_wall_thickness);
  const real a = std::atan((section_value(sections, task::sv_head_x) - foot_x) /
                           (section_value(sections, task::sv_head_y) - section_value(sections, task::sv_foot_y)));
  const real front_x = foot_x - thickness / std::cos(a);
  const real head_x = section_value(1, task::sv_head_x);
  int32 last_before = 0;
  int32 first_after = 0;
  for (int32 p = 1; p <= n; ++p) {
    if (lines.line_x[0][p] < front_x) last_before = p;
    if (first_after == 0 && lines.line_x[0][p] > head_x) first_after = p;
  }
  points.clear();
  for (int32 p = 1; p <= last_before; ++p) points.push_back({lines.line_x[0][p], lines.line_y[0][p]});
  for (int32 s = sections; s >= 1; --s) {
    const real t = section_value(s, task::sv_wall_thickness);
    const real y = section_value(s, task::sv_foot_y) + t / 4.0f;
    const real x_wall =
        core::interpolate_linear(section_value(s, task::sv_head_x), section_value(s, task::sv_foot_x),
                                 section_value(s, task::sv_head_y), section_value(s, task::sv_foot_y), y);
    // Above a joint of stacked sections the point inside the upper wall lies left of the lower
    // section's head, where the course already is: it is left out, so that x keeps rising.
    const real x = x_wall - t / 2.0f;
    if (points.empty() || x > points.back().x) points.push_back({x, y});
    points.push_back({section_value(s, task::sv_head_x), section_value(s, task::sv_head_y)});
  }
  // Without a point beyond the head of the top section the course ends at that head.
  if (first_after > 0)
    for (int32 p = first_after; p <= n; ++p) points.push_back({lines.line_x[0][p], lines.line_y[0][p]});
  return static_cast<int32>(points.size()) <= task::max_points;
}

// The button "Verlauf für End-GOK in der Wand erzeugen": the final surface and its table take
// the course through the wall, each changed cell recorded in one undo group.
void generate_surface_course_in_wall() {
  std::vector<Point> points;
  if (!course_through_wall(points)) {
    gm::display_error_box("Eingabefehler",
                          "Der Verlauf der End-GOK in der Wand kann nicht erzeugt werden: ein Wandabschnitt hat Fuß- "
                          "und Kopfpunkt in gleicher Höhe, oder die End-GOK hätte mehr als 30 Punkte.");
    return;
  }
  const int32 table = core::terrain_page_widgets.final_surface_table;
  task::Polyline& final_surface = task::ground_surface_lines.final_surface;
  task::LayerLines& lines = task::layer_lines;
  core::undo_group_begin();
  const int32 count = static_cast<int32>(points.size());
  for (int32 p = 1; p <= task::max_points; ++p) {
    final_surface.x[p] = p <= count ? points[p - 1].x : 0.0f;
    final_surface.y[p] = p <= count ? points[p - 1].y : 0.0f;
    lines.line_x[0][p] = final_surface.x[p];
    lines.line_y[0][p] = final_surface.y[p];
  }
  final_surface.point_count = count;
  lines.point_count[0] = count;
  write_point_table(table, count, final_surface.x, final_surface.y);
  for (int32 row = count + 1; row <= task::max_points; ++row) gm::clear_array_cell(table, surface_columns, row);
  core::undo_group_end();
}

}  // namespace

void handle_terrain_tab(int32 widget, int32 /*kind*/) {
  store_active_cell();
  core::ProgramState& ps = core::program_state;
  ps.active_widget = widget;
  const core::TerrainPageWidgets& w = core::terrain_page_widgets;
  const int32 column = ps.active_column;
  const int32 by_column = column == 1 || column == 2 ? column : 0;
  if (widget == 0) return;
  if (widget == w.course_in_wall_button) {
    if (task::layer_lines.point_count[0] > 0) generate_surface_course_in_wall();
    read_ground_surface_table();
    terrain_sketch(0);
    relayout_input_tables(relayout_terrain_tables);
    gm::draw_widget(w.final_surface_table);
    return;
  }
  for (const TerrainField& f : terrain_fields) {
    if (widget != w.*f.widget) continue;
    f.read();
    show_help(f.help);
    if (f.picture_variant == picture_any_column) {
      show_picture(f.picture, column);
    } else if (f.picture_variant != picture_by_column) {
      show_picture(f.picture, f.picture_variant);
    } else if (by_column != 0) {
      show_picture(f.picture, by_column);
    }
    if (f.layers_sketch) {
      ps.sketch_state.section_drawn = 0;
      ps.sketch_state.current_element = f.sketch_element;
      pictures::draw_layers_sketch();
      gino::flush_graphics();
    } else {
      terrain_sketch(f.sketch_element);
    }
    return;
  }
  const core::SoilLayerMaskWidgets& layers = core::soil_layer_mask_widgets;
  for (int32 k = 1; k <= core::soil_layer_page_count; ++k) {
    if (widget != layers.layer_bottom_tables[k]) continue;
    read_layer_bottom_table(widget, k);
    show_help("[HELP UK]");
    show_picture(8, column);
    terrain_sketch(k);
    break;
  }
}

}  // namespace gui
