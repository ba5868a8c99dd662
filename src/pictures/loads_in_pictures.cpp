// One family of loads drawn into the current picture, scaled so that the largest load of
// the family takes a fixed share of the picture height: the strip loads of the bearing
// model, the line and area loads on the ground surface, the forces of the force table, and
// the nail and anchor rows of all wall sections as bars.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/block/block_results_data.h"
#include "calc/earth/earth_pressure_data.h"
#include "core/constants.h"
#include "core/number_edit.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/text.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace pictures {

using namespace graphics;
namespace {

constexpr int32 selected_colour = 12;
// A load below this magnitude is not drawn.
constexpr real least_load = 0.0005f;

// The level of the final ground surface at x on its first segment that contains x.
bool ground_level(real x, real& y) {
  const task::LayerLines& l = task::layer_lines;
  const int32 count = std::min<int32>(l.point_count[0], task::max_points);
  for (int32 j = 2; j <= count; ++j) {
    if (l.line_x[0][j - 1] <= x && x <= l.line_x[0][j]) {
      y = core::interpolate_linear(l.line_y[0][j - 1], l.line_y[0][j], l.line_x[0][j - 1], l.line_x[0][j], x);
      return true;
    }
  }
  return false;
}

// Whether the force table's forces are in force for the pictures (option switch 8).
bool force_table_on() { return task::option_switches[task::switch_nail_forces_present] == task::toggle_on; }

int32 force_count() { return std::clamp<int32>(calc::nail_load_arrays.nail_force_count, 0, calc::max_wall_forces); }

// The point forces stand at the head of the force table; the entries after them are nails
// and anchors that an analysis appended.
int32 point_force_count() { return std::clamp<int32>(calc::nail_load_arrays.point_force_count, 0, force_count()); }

real force_magnitude(int32 k) {
  const calc::NailLoadArrays& f = calc::nail_load_arrays;
  return std::sqrt(f.nail_force_hv[1][k] * f.nail_force_hv[1][k] + f.nail_force_hv[2][k] * f.nail_force_hv[2][k]);
}

// The colour of a load: variable ones one colour further, or 0 when variable loads are
// not taken into account; the selected one in colour 12.
int32 load_colour_of(int32 load_colour, int32 variable, bool selected) {
  if (selected) return selected_colour;
  if (variable != 1) return load_colour;
  return task::slip_surface_options.variable_loads == task::toggle_off ? 0 : load_colour + 1;
}

void draw_surface_loads(int32 load_colour, real spacing, real height) {
  const task::LineLoadTable& lines = task::line_load_table;
  const task::AreaLoadTable& areas = task::area_load_table;
  const bool line_loads = task::option_switches[task::switch_line_loads_present] != task::toggle_off;
  const bool area_loads = task::option_switches[task::switch_area_loads_present] != task::toggle_off;
  const int32 line_count = std::clamp<int32>(lines.load_count, 0, task::max_line_loads);
  const int32 area_count = std::clamp<int32>(areas.load_count, 0, task::max_area_loads);
  real largest = 0.0f;
  if (task::option_switches[task::switch_line_loads_present] == task::toggle_on) {
    for (int32 k = 1; k <= line_count; ++k) largest = std::max(largest, lines.load[k]);
  }
  if (task::option_switches[task::switch_area_loads_present] == task::toggle_on) {
    for (int32 k = 1; k <= area_count; ++k) largest = std::max({largest, areas.load_start[k], areas.load_end[k]});
  }
  // The point forces share the scale of the surface loads; they are drawn with the force table.
  if (force_table_on()) {
    for (int32 k = 1; k <= point_force_count(); ++k) largest = std::max(largest, force_magnitude(k));
  }
  const real scale = largest > 0.0f ? 0.125f * height / largest : 0.0f;
  const int32 selected = core::program_state.sketch_state.current_element;
  if (line_loads) {
    for (int32 k = 1; k <= line_count; ++k) {
      const real value = lines.load[k];
      if (std::fabs(value) < least_load) continue;
      real y = 0.0f;
      if (!ground_level(lines.x[k], y)) continue;
      const int32 c = load_colour_of(load_colour, lines.load_variable[k], selected == k);
      draw_loads(selected == k ? 1 : -1, lines.x[k], y, lines.x[k], y, value, value, 0.0f, spacing, scale, c);
    }
  }
  if (area_loads) {
    for (int32 k = 1; k <= area_count; ++k) {
      if (std::fabs(areas.load_start[k]) < least_load && std::fabs(areas.load_end[k]) < least_load) continue;
      real ya = 0.0f, yb = 0.0f;
      if (!ground_level(areas.x_start[k], ya) || !ground_level(areas.x_end[k], yb)) continue;
      const bool is_selected = selected == line_count + k;
      const int32 c = load_colour_of(load_colour, areas.load_variable[k], is_selected);
      draw_loads(is_selected ? 1 : -1, areas.x_start[k], ya, areas.x_end[k], yb, areas.load_start[k], areas.load_end[k],
                 0.0f, spacing, scale, c);
    }
  }
}

// The strip loads of the bearing model on the ground surface, each labelled; the surface
// is drawn through all its points. No line-load switch holds them back: the nail forces
// at the block base are strips too.
void draw_strip_loads(int32 load_colour, int32 surface_colour, real spacing, real height) {
  const task::LayerLines& l = task::layer_lines;
  const int32 points = std::min<int32>(l.point_count[0], task::max_points);
  if (points >= 1) plot_move_to(l.line_x[0][1], l.line_y[0][1]);
  for (int32 j = 1; j <= points; ++j) plot_line_to(l.line_x[0][j], l.line_y[0][j], surface_colour);
  const calc::StripLoadList& list = calc::strip_load_list;
  const int32 count = std::clamp<int32>(list.count, 0, calc::max_strip_loads);
  real largest = 0.0f;
  for (int32 k = 1; k <= count; ++k)
    largest = std::max({largest, list.strips[k].value_start, list.strips[k].value_end});
  const real scale = largest > 0.0f ? height / 10.0f / largest : 0.0f;
  for (int32 k = 1; k <= count; ++k) {
    const calc::StripLoad& strip = list.strips[k];
    real ya = 0.0f, yb = 0.0f;
    if (!ground_level(strip.x_start, ya) || !ground_level(strip.x_end, yb)) continue;
    draw_loads(1, strip.x_start, ya, strip.x_end, yb, strip.value_start, strip.value_end, 0.0f, spacing, scale,
               load_colour);
  }
}

// The forces of the force table as arrows onto their points, scaled so that the largest takes a
// quarter of the picture height: the point forces, then the nails and anchors, each with its
// body behind the point (two strokes at its end) or, without length, its head plate. Only the
// selected force is labelled with its components.
void draw_force_table(int32 load_colour, real spacing, real height) {
  const calc::NailLoadArrays& f = calc::nail_load_arrays;
  const core::SketchState& s = core::program_state.sketch_state;
  const int32 count = force_count();
  const int32 points = point_force_count();
  real largest = 0.0f;
  for (int32 k = 1; k <= count; ++k) largest = std::max(largest, force_magnitude(k));
  const real scale = largest > 0.0f ? 0.25f * height / largest : 0.0f;
  for (int32 k = 1; k <= count; ++k) {
    const bool point_force = k <= points;
    // A point force is selected by its number among the point forces, a nail or anchor by
    // the number of point forces and its own: with the point forces first both are k.
    const bool selected = s.current_element == k;
    const int32 c = point_force ? load_colour_of(load_colour, f.nail_force_variable[k], selected)
                                : (selected ? selected_colour : load_colour);
    const real fx = f.nail_force_hv[1][k], fy = f.nail_force_hv[2][k];
    const real sx = f.nail_force_x[k], sy = f.nail_force_y[k];
    const real ex = sx + scale * fx, ey = sy + scale * fy;
    if (std::hypot(ex - sx, ey - sy) == 0.0f) continue;
    plot_move_to(sx, sy);
    plot_line_to(ex, ey, c);
    const real dx = (sx - ex) / 10.0f, dy = (sy - ey) / 10.0f;
    plot_move_to(sx - dx + 0.5f * dy, sy - dy - 0.5f * dx);
    plot_line_to(sx, sy, c);
    plot_line_to(sx - dx - 0.5f * dy, sy - dy + 0.5f * dx, c);
    if (c == selected_colour) {
      const std::string text = core::trim(core::edit_fixed(fx, 10, 2)) + "/" + core::trim(core::edit_fixed(fy, 10, 2));
      const real length = static_cast<real>(core::trimmed_length(text));
      draw_text_label(0, 0, ex - length * spacing / 1.5f, ey + 0.5f * spacing, 2, text,
                      s.current_subelement == 10 ? s.drawing_colours[2] : selected_colour, 0, 1, 30);
    }
    if (point_force) continue;
    const real magnitude = force_magnitude(k);
    const real ux = fx / magnitude, uy = fy / magnitude;
    const real length = f.nail_force_length[k];
    const real bx = sx - length * ux, by = sy - length * uy;
    plot_move_to(sx, sy);
    plot_line_to(bx, by, c);
    if (length > 0.1f) {
      const real t1x = bx - 0.125f * uy + 0.5f * ux, t1y = by + 0.125f * ux + 0.5f * uy;
      const real t2x = bx + 0.125f * uy + 0.5f * ux, t2y = by - 0.125f * ux + 0.5f * uy;
      plot_move_to(t1x, t1y);
      plot_line_to(t1x - ux, t1y - uy, c);
      plot_move_to(t2x, t2y);
      plot_line_to(t2x - ux, t2y - uy, c);
    } else {
      const real q = f.nail_force_plate_size[k];
      const real phi = std::atan(-fx / fy);
      const real qx = q * std::cos(phi), qy = -q * std::sin(phi);
      PlotState& p = plot_state;
      p.polygon_x[1] = bx - 0.125f * uy, p.polygon_y[1] = by + 0.125f * ux;
      p.polygon_x[2] = p.polygon_x[1] + qx, p.polygon_y[2] = p.polygon_y[1] + qy;
      p.polygon_x[3] = bx + 0.125f * uy + qx, p.polygon_y[3] = by - 0.125f * ux + qy;
      p.polygon_x[4] = bx + 0.125f * uy, p.polygon_y[4] = by - 0.125f * ux;
      plot_polygon(4, c, c, 1);
    }
  }
}

void draw_nail_rows(const task::AllNailRows& all, int32 kind, int32 load_colour, real spacing) {
  const task::ConstructionStageTable& stages = task::construction_stage_table;
  const core::SketchState& s = core::program_state.sketch_state;
  const int32 k = s.current_subelement;
  const bool stage_shown = k > 0 && k <= stages.stage_count && stages.stage_level.contains(k);
  const int32 count = std::clamp<int32>(all.entry_count, 0, task::max_all_rows);
  for (int32 r = count; r >= 1; --r) {
    const task::RowValues& row = all.rows[r];
    if (k > 0) {
      if (!stage_shown) continue;
      if (r > stages.stage_nail_rows[k] + stages.stage_anchor_rows[k]) continue;
      if (row[10] < stages.stage_level[k]) continue;
    }
    int32 nails = 0, anchors = 0;
    if (k != 0) {
      for (int32 q = 1; q <= r; ++q) {
        if (all.rows[q][3] == 0.0f) ++nails;
        if (all.rows[q][3] > 0.0f) ++anchors;
      }
    }
    int32 c = load_colour;
    if (s.current_element == r) c = selected_colour;
    if (stage_shown && s.section_drawn == 0 && nails <= stages.stage_nail_rows[k] &&
        anchors <= stages.stage_anchor_rows[k]) {
      c = selected_colour;
    }
    if (kind == -7) c = 0;

    const NailBar bar = nail_bar(all, r);
    plot_move_to(bar.x[0], bar.y[0]);
    for (std::size_t q = 1; q < bar.x.size(); ++q) plot_line_to(bar.x[q], bar.y[q], c);
    const real px = bar.x[0], py = bar.y[0];
    const real body = row[3];
    const real p2x = body > 0.0f ? bar.x[3] : bar.x[1], p2y = body > 0.0f ? bar.y[3] : bar.y[1];
    if (k <= 0) continue;
    const int32 mode = core::program_state.show_extreme;
    if (mode == 0 || mode == 2) {
      draw_text_label(0, 0, px - 4.0f * spacing, py, 2, core::edit_integer(r, 2), load_colour, 0, 1, 2);
    } else if (mode > 0) {
      if (body > 0.0f) {
        draw_text_label(0, 0, p2x, p2y, 2, core::edit_integer(anchors, 2), load_colour, 0, 1, 2);
      } else {
        draw_text_label(0, 0, px - 4.0f * spacing, py, 2, core::edit_integer(nails, 2), load_colour, 0, 1, 2);
      }
    }
  }
}

}  // namespace

NailBar nail_bar(const task::AllNailRows& rows, int32 r) {
  const task::RowValues& row = rows.rows[r];
  const int32 section = rows.entry_section[r];
  real beta = 0.0f;
  if (task::wall_section_table.section_values.contains(section)) {
    const auto& v = task::wall_section_table.section_values[section];
    const real height = v[task::sv_head_y] - v[task::sv_foot_y];
    if (height != 0.0f) beta = std::atan((v[task::sv_head_x] - v[task::sv_foot_x]) / height);
  }
  const real theta = row[4] * core::pi / 180.0f + beta;
  const real cos_t = std::cos(theta), sin_t = std::sin(theta);
  const real px = row[9], py = row[10];
  const real ex = px + row[2] * cos_t, ey = py - row[2] * sin_t;
  NailBar bar{{px, ex}, {py, ey}};
  const real body = row[3];
  if (body > 0.0f) {
    const real w = body / 30.0f;
    const real p1x = ex + w * sin_t, p1y = ey + w * cos_t;
    const real p2x = p1x + body * cos_t, p2y = p1y - body * sin_t;
    const real p3x = p2x - 2.0f * w * sin_t, p3y = p2y - 2.0f * w * cos_t;
    const real p4x = p3x - body * cos_t, p4y = p3y + body * sin_t;
    bar.x.insert(bar.x.end(), {p1x, p2x, p3x, p4x, ex});
    bar.y.insert(bar.y.end(), {p1y, p2y, p3y, p4y, ey});
  }
  return bar;
}

void draw_loads_scaled(int32 kind, int32 load_colour, int32 surface_colour, const task::AllNailRows& rows) {
  const PlotState& p = plot_state;
  const int32 family = std::abs(kind);
  const real width = p.world_xmax - p.world_xmin;
  const real height = p.world_ymax - p.world_ymin;
  const real spacing = width / (family == 5 || family == 7 ? 80.0f : 60.0f);
  // A window without width or height has no scale: nothing is drawn.
  if (!(spacing > 0.0f) || !(height > 0.0f)) return;
  if (kind == 1) {
    draw_strip_loads(load_colour, surface_colour, spacing, height);
  } else if (kind == 2) {
    if (task::option_switches[task::switch_line_loads_present] == task::toggle_off &&
        task::option_switches[task::switch_area_loads_present] == task::toggle_off) {
      return;
    }
    draw_surface_loads(load_colour, spacing, height);
  } else if (kind == 5) {
    if (!force_table_on()) return;
    draw_force_table(load_colour, spacing, height);
  } else if (family == 7) {
    draw_nail_rows(rows, kind, load_colour, spacing);
  }
}

}  // namespace pictures
