// The pictures of the input list: the wall-section picture beside the wall-section
// tables, the system picture beside the design data and the system picture of the short
// input printout. Each leaves the task and the wall outline as it found them.
#include <algorithm>

#include "calc/geometry/stage_geometry.h"
#include "calc/geometry/wall_outline.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "graphics/graphics.h"
#include "pictures/picture_keepers.h"
#include "pictures/pictures.h"
#include "task/task.h"
#include "task/task_data.h"

namespace pictures {

using namespace graphics;
namespace {

core::SketchState& sketch() { return core::program_state.sketch_state; }
int32 colour_entry(int n) { return sketch().drawing_colours[n]; }
// The clamp keeps every loop and lookup on at least section 1: a stored count of 0 gives 1, and a
// count above the table size gives max_sections.
int32 section_count() { return std::clamp<int32>(task::wall_section_table.section_count, 1, task::max_sections); }
// There is no range check here, so s has to come from 1 to section_count().
real section_value(int32 s, int n) { return task::wall_section_table.section_values[s][n]; }

bool groundwater_present() { return task::option_switches[task::switch_groundwater_present] == task::toggle_on; }

// The arrays are read from index 0, so callers pass begin(), which points at the first point of
// the task's tables counted from 1. Three points give two dashed lines; fewer than two draw
// nothing.
void draw_dashed_points(int32 n, const real* x, const real* y, int32 colour) {
  if (n < 2) return;
  plot_move_to(x[0], y[0]);
  for (int32 p = 1; p < n; ++p) draw_dashed_line(x[p], y[p], 1, colour);
}

// Each pass overwrites the shared wall outline and leaves the last section's in it, so callers
// hold an OutlineKept first.
void draw_every_section_outline() {
  for (int32 s = 1; s <= section_count(); ++s) {
    calc::build_wall_outline(s);
    draw_wall_outline(colour_entry(9), 1);
  }
}

// The twin system pictures of the input list (kind 9) and of the short printout (14).
void draw_system_picture(int32 kind) {
  const OutlineKept outline;
  // The background is the terrain with the layers cut at the excavation.
  const calc::ExcavationCut cut = calc::excavation_cut(calc::unset_point);
  calc::report_uncut_lines(cut);
  const int32 layer_colour = colour_entry(1);
  // The window comes before any other drawing because it sets the world scale. Passing the cut
  // terrain makes the extents and the soil background follow the excavation.
  set_result_picture_window(kind, colour_entry(1), layer_colour, colour_entry(2),
                            {task::all_nail_rows, task_grid_corner(), cut_terrain(cut)});
  const task::InitialSurface& initial = task::ground_surface_lines.initial_surface;
  draw_dashed_points(std::clamp<int32>(initial.point_count, 0, task::max_points), initial.x.begin(), initial.y.begin(),
                     layer_colour);
  const task::LayerLines& l = cut.lines;
  const int32 layers = std::clamp<int32>(task::soil_layer_table.layer_count, 0, task::max_layers);
  for (int32 k = 1; k <= layers; ++k) {
    draw_dashed_points(std::clamp<int32>(l.point_count[k], 0, task::max_points), l.line_x[k].begin(),
                       l.line_y[k].begin(), layer_colour);
  }
  if (groundwater_present()) draw_groundwater(colour_entry(4), cut.water);
  draw_every_section_outline();
  if (task::option_switches[task::switch_line_loads_present] == task::toggle_on ||
      task::option_switches[task::switch_area_loads_present] == task::toggle_on) {
    draw_loads_scaled(2, colour_entry(6), layer_colour);
  }
  // Kind 14 skips this and draws the loads with whatever sketch state is already set.
  if (kind == 9) {
    sketch().current_subelement = -1;
    sketch().section_drawn = 0;
  }
  draw_loads_scaled(-7, colour_entry(2), colour_entry(1));
  if (task::option_switches[task::switch_circle_centres] == task::centres_grid) {
    draw_frame_rectangle(colour_entry(7));
  }
}

}  // namespace

void draw_report_section_sketch() {
  const OutlineKept outline;
  const int32 last = section_count();
  // A temporary slanted outline for fitting the window, as wide as the wall is high. With both
  // heads at x = 0, the head at y = 6 and the foot at y = 0, h is 3 and the points are (3, 6),
  // (-3, 0), (-2.75, 0) and (3.25, 6).
  const real xm = (section_value(1, task::sv_head_x) + section_value(last, task::sv_head_x)) / 2.0f;
  const real h = (section_value(1, task::sv_head_y) - section_value(last, task::sv_foot_y)) / 2.0f;
  calc::WallOutline& o = calc::wall_outline;
  o.point_count = 4;
  o.first_base_index = 2;
  o.second_base_index = 3;
  o.x[1] = xm + h, o.y[1] = section_value(1, task::sv_head_y);
  o.x[2] = xm - h, o.y[2] = section_value(last, task::sv_foot_y);
  o.x[3] = o.x[2] + 0.25f, o.y[3] = o.y[2];
  o.x[4] = o.x[1] + 0.25f, o.y[4] = o.y[1];
  // Must run while the temporary outline is in place: kind 10 raises the top by a fifth of y[1] -
  // y[2], 1.2 for a height of 6, and ends the soil lines at this outline.
  set_result_picture_window(10, colour_entry(1), colour_entry(3), colour_entry(2));
  const int32 layers = std::clamp<int32>(task::soil_layer_table.layer_count, 0, task::max_layers);
  for (int32 k = 0; k <= layers; ++k) draw_layer_line(k, colour_entry(3));
  draw_every_section_outline();
  sketch().current_element = 0;
  draw_loads_scaled(-7, colour_entry(2), colour_entry(6));
  if (groundwater_present()) draw_groundwater(colour_entry(4));
  // The outline holds one section at a time, so it is rebuilt for each section's dimensions.
  for (int32 s = 1; s <= last; ++s) {
    calc::build_wall_outline(s);
    draw_wall_dimensions(colour_entry(1), colour_entry(2), task::wall_section_working_copy(s));
  }
}

// Kind 9 adds a fifth of the height at the top.
void draw_report_system() { draw_system_picture(9); }

// Kind 14 makes room for the nail length labels and adds the soil legend.
void draw_report_result_picture() { draw_system_picture(14); }

}  // namespace pictures
