// The frames of the sketches and result pictures: the sketch window with its scale axes
// and caption, the window, title, background and legend of every report and result
// picture by its kind, and the cross-section the calculation redraws while it runs.
#include <algorithm>
#include <cmath>
#include <string>

#include "calc/geometry/wall_outline.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/number_edit.h"
#include "core/output_texts.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/text.h"
#include "graphics/graphics.h"
#include "pictures/picture_keepers.h"
#include "graphics/plot_state_data.h"
#include "kit/gino_graphics.h"
#include "pictures/pictures.h"
#include "task/task.h"
#include "task/task_data.h"

namespace pictures {

using namespace graphics;
namespace {

constexpr int32 text_length = 80;

core::SketchState& sketch() { return core::program_state.sketch_state; }
int32 colour_entry(int n) { return sketch().drawing_colours[n]; }

real section_value(int32 s, int n) {
  const auto& v = task::wall_section_table.section_values;
  return v.contains(s) ? v[s][n] : 0.0f;
}
int32 last_section() { return std::clamp<int32>(task::wall_section_table.section_count, 1, task::max_sections); }

std::string output_text(int32 record) {
  std::string text;
  int32 length = 0;
  core::read_output_text(record, text, length);
  return text;
}

// The scale caption: "M 1:" (or record 8) and the fixed scale of a large picture, else
// the given record.
std::string scale_caption(int32 record, const std::string& prefix) {
  const core::SketchState& s = sketch();
  if (s.large_picture == 1 && s.large_picture_scale != 0) {
    return prefix + core::trim(core::edit_integer(s.large_picture_scale, 10));
  }
  return output_text(record);
}

bool frame_is_large() {
  const core::SketchState& s = sketch();
  return static_cast<real>(s.pixel_width) > 0.75f * static_cast<real>(s.window_width) ||
         static_cast<real>(s.pixel_height) > 0.75f * static_cast<real>(s.window_height);
}

// Picture kinds of set_result_picture_window: extents mode and title record.
int32 extents_mode(int32 kind) {
  switch (kind) {
    case 1:
    case 2:
    case -2:
    case 9:
    case 14:
      return -11;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 10:
    case 11:
    case 12:
    case 13:
      return -12;
    default:
      return -1;
  }
}

int32 title_record(int32 kind) {
  const int32 bodies = task::recalculation_input.sliding_bodies;
  switch (kind) {
    case 1:
    case 9:
    case 14:
      return 9;
    case 2:
      return task::slip_surface_options.safety_definition == 1   ? 4026
             : task::slip_surface_options.safety_definition == 2 ? 4027
                                                                 : 9;
    case -2:
      return 7219;
    case 3:
      return 1583;
    case 4:
      return 1584;
    case 5:
      return 1585;
    case 6:
      return 1586;
    case 7:
      return 1191;
    case 10:
      return 7001;
    case 11:
      return bodies == 1 ? 7286 : bodies == 2 ? 7288 : 9;
    case 12:
      return bodies == 1 ? 7285 : bodies == 2 ? 7287 : 9;
    case 13:
      return 7104;
    default:
      return 0;
  }
}

// The crossing of segment a-b with segment c-d nearest to a (as a share t of a-b).
bool segment_crossing(real ax, real ay, real bx, real by, real cx, real cy, real dx, real dy, real& t) {
  const real rx = bx - ax, ry = by - ay, sx = dx - cx, sy = dy - cy;
  const real denominator = rx * sy - ry * sx;
  if (denominator == 0.0f) return false;
  const real u = ((cx - ax) * ry - (cy - ay) * rx) / denominator;
  const real v = ((cx - ax) * sy - (cy - ay) * sx) / denominator;
  if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) return false;
  t = v;
  return true;
}

bool is_outline_point(real x, real y) {
  const calc::WallOutline& o = calc::wall_outline;
  const int32 n = std::clamp<int32>(o.point_count, 0, calc::max_outline_points);
  for (int32 i = 1; i <= n; ++i)
    if (o.x[i] == x && o.y[i] == y) return true;
  return false;
}

// Where the segment from (ax, ay) to (bx, by) first meets the wall outline (share of the
// segment); false when it does not.
bool meets_wall(real ax, real ay, real bx, real by, real& t) {
  const calc::WallOutline& o = calc::wall_outline;
  const int32 n = std::clamp<int32>(o.point_count, 0, calc::max_outline_points);
  bool found = false;
  t = 2.0f;
  for (int32 i = 1; i <= n && n >= 2; ++i) {
    const int32 j = i == n ? 1 : i + 1;
    real share = 0.0f;
    if (segment_crossing(ax, ay, bx, by, o.x[i], o.y[i], o.x[j], o.y[j], share) && share > 0.0f && share < t) {
      t = share;
      found = true;
    }
  }
  return found;
}

// One polyline drawn from `first` towards `last` (step +1 or -1) up to the wall;
// true when it reached its end without meeting the wall.
bool line_up_to_wall(const real* x, const real* y, int32 first, int32 last, int32 step, int32 colour) {
  plot_move_to(x[first], y[first]);
  for (int32 j = first + step; step > 0 ? j <= last : j >= last; j += step) {
    const int32 i = j - step;
    if (is_outline_point(x[i], y[i]) && j != first + step) return false;
    real t = 0.0f;
    if (meets_wall(x[i], y[i], x[j], y[j], t)) {
      plot_line_to(x[i] + t * (x[j] - x[i]), y[i] + t * (y[j] - y[i]), colour);
      return false;
    }
    plot_line_to(x[j], y[j], colour);
  }
  return true;
}

// The ground surface and the layer bottoms, each ending at the wall and continued
// behind it from its last point backwards.
void lines_up_to_wall(int32 colour, const task::LayerLines& l) {
  const int32 layers = std::clamp<int32>(task::soil_layer_table.layer_count, 0, task::max_layers);
  for (int32 k = 0; k <= layers; ++k) {
    const int32 n = std::clamp<int32>(l.point_count[k], 0, task::max_points);
    if (n < 2) continue;
    const real* x = l.line_x[k].begin() - 1;
    const real* y = l.line_y[k].begin() - 1;
    if (!line_up_to_wall(x, y, 1, n, 1, colour)) line_up_to_wall(x, y, n, 1, -1, colour);
  }
}

void soil_legend(int32 colour) {
  const PlotState& p = plot_state;
  const real dx = (p.world_xmax - p.world_xmin) / 80.0f;
  const real dy = (p.world_ymax - p.world_ymin) / 40.0f;
  const real x0 = p.world_xmin + 12.0f * dx;
  real y = p.world_ymax - 3.5f * dy;
  draw_text_label(0, 0, x0, y, 2, output_text(7199), colour, 1, 1, text_length);
  const task::SoilLayerTable& layers = task::soil_layer_table;
  const int32 count = std::clamp<int32>(layers.layer_count, 0, task::max_layers);
  const core::SketchState& s = sketch();
  for (int32 l = 1; l <= count; ++l) {
    y -= dy;
    const auto& v = layers.layer_parameters[l];
    draw_text_label(0, 0, x0, y, 2, core::edit_fixed(v[1], 6, 2), colour, 1, 1, 6);
    draw_text_label(0, 0, x0 + 5.0f * dx, y, 2, core::edit_fixed(v[2], 6, 2), colour, 1, 1, 6);
    draw_text_label(0, 0, x0 + 11.0f * dx, y, 2, core::edit_fixed(v[3], 9, 2), colour, 1, 1, 9);
    draw_text_label(0, 0, x0 + 19.0f * dx, y, 2, core::edit_fixed(v[4], 6, 2), colour, 1, 1, 6);
    const int32 fill = s.colour_output == 1 || s.preview_picture == 1 ? l + 20 : l + 60;
    plot_state.polygon_x[1] = x0 - 4.0f * dx, plot_state.polygon_y[1] = y;
    plot_state.polygon_x[2] = x0 - dx, plot_state.polygon_y[2] = y;
    plot_state.polygon_x[3] = x0 - dx, plot_state.polygon_y[3] = y + dy;
    plot_state.polygon_x[4] = x0 - 4.0f * dx, plot_state.polygon_y[4] = y + dy;
    plot_polygon(4, fill, fill, 1);
  }
}

}  // namespace

void set_sketch_window(real& xmin, real xmax, real& ymin, real& ymax, int32 caption_record, int32 colour) {
  if (ymin > ymax) std::swap(ymin, ymax);
  const bool large = frame_is_large();
  const real x_divisor = large ? 16.0f : 8.0f;
  const real y_divisor = large ? 8.0f : 4.0f;
  xmin = xmin - (xmax - xmin) / x_divisor;
  ymin = ymin - (ymax - ymin) / y_divisor;
  set_world_window(xmin, xmax, ymin, ymax);
  const PlotState& p = plot_state;
  if (p.window_empty == 1) return;
  real dx = (p.world_xmax - p.world_xmin) / 50.0f;
  real dy = (p.world_ymax - p.world_ymin) / 40.0f;
  real xa = p.world_xmin, xb = p.world_xmax, ya = p.world_ymin, yb = p.world_ymax;
  // The x axis stands above the caption, which takes the lowest line of the picture.
  if (core::program_state.output_mode != 2 && p.plot_scale > 0.0f) {
    real w = 0.0f, h = 0.0f;
    label_character_size(1, w, h);
    ya += 1.25f * h / p.plot_scale;
  }
  real ddx = dx, ddy = dy;
  draw_axes_with_scale(2, xa, xb, ya, yb, ddx, ddy, colour);
  xa = p.world_xmin, xb = p.world_xmax, ya = p.world_ymin;
  yb = p.world_ymax - (p.world_ymax - p.world_ymin) / 6.0f;
  ddx = dx, ddy = dy;
  draw_axes_with_scale(3, xa, xb, ya, yb, ddx, ddy, colour);
  draw_sketch_caption(caption_record, colour);
}

void draw_sketch_caption(int32 caption_record, int32 colour) {
  const PlotState& p = plot_state;
  const real dx = (p.world_xmax - p.world_xmin) / 50.0f;
  const real dy = (p.world_ymax - p.world_ymin) / 40.0f;
  draw_text_label(0, 0, p.world_xmin + dx / 2.0f, p.world_ymin + dy, 2, scale_caption(caption_record, "M 1:"), colour,
                  1, 1, text_length);
}

namespace {

// The lowest level the rows reach, their anchor bodies and the bars of their forces with them
// (a twentieth of the length across); the wall's head when there is no row.
real lowest_row_reach(const task::AllNailRows& all) {
  const int32 rows = std::clamp<int32>(all.entry_count, 0, task::max_all_rows);
  real lowest = section_value(1, task::sv_head_y);
  for (int32 r = 1; r <= rows; ++r) {
    const task::RowValues& row = all.rows[r];
    const int32 s = std::clamp<int32>(all.entry_section[r], 1, task::max_sections);
    const real dy = section_value(s, task::sv_head_y) - section_value(s, task::sv_foot_y);
    const real face = dy != 0.0f ? std::atan((section_value(s, task::sv_head_x) - section_value(s, task::sv_foot_x)) / dy)
                                 : 0.0f;
    const real theta = face + row[task::col_inclination] * core::pi / 180.0f;
    const real reach = std::max(row[task::col_length], 0.0f) + std::max(row[task::col_body_length], 0.0f);
    lowest = std::min(lowest, row[task::col_head_y] - reach * std::sin(theta) - reach / 20.0f);
  }
  return lowest;
}

}  // namespace

namespace {

// Widens the box so that every nail and anchor bar of all sections ends inside the window with
// its length label (" 9,00 (m)", nine characters of size class 0) behind its end. The label's
// share of the window's width is its width in device units over the device's; the window takes
// an eighth of the box's width on the left and then a tenth of its width on either side
// (fit_world_window), so the box reaches past the last end only where the margin on the right is
// narrower than the label. Below, the box reaches the lowest end where that lies lower than the
// margins reach (an eighth of the height).
void widen_for_row_labels(const task::AllNailRows& all, real xmin, real& xmax, real& ymin, real ymax) {
  const int32 rows = std::clamp<int32>(all.entry_count, 0, task::max_all_rows);
  if (rows == 0) return;
  real end = xmin, lowest = ymin;
  for (int32 r = 1; r <= rows; ++r) {
    const NailBar bar = nail_bar(all, r);
    for (const real x : bar.x) end = std::max(end, x);
    for (const real y : bar.y) lowest = std::min(lowest, y);
  }
  real w = 0.0f, h = 0.0f;
  graphics::label_character_size(0, w, h);
  const PlotState& p = plot_state;
  const real device_width = core::program_state.output_mode == 2 ? static_cast<real>(sketch().pixel_width)
                                                                   : p.device_xmax - p.device_xmin;
  const real share = device_width > 0.0f ? 9.0f * w / device_width : 0.0f;
  const real c = 1.125f * (1.2f * share - 0.1f);
  xmax = std::max(xmax, c > 0.0f && c < 0.5f ? (end - c * xmin) / (1.0f - c) : end);
  if (lowest < ymin - (ymax - ymin) / 8.0f) ymin = lowest;
}

}  // namespace

PictureContent task_picture_content() { return {task::all_nail_rows, task_grid_corner(), task_terrain()}; }

void set_result_picture_window(int32 kind, int32 title_colour, int32 line_colour, int32 axis_colour,
                               const PictureContent& content) {
  const calc::WallOutline& o = calc::wall_outline;
  const PlotState& p = plot_state;
  core::SketchState& s = sketch();
  real xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  if (kind == 8) {
    // The caller has set the window of the picture.
    xmin = p.world_xmin, xmax = p.world_xmax, ymin = p.world_ymin, ymax = p.world_ymax;
  } else {
    wall_drawing_extents(extents_mode(kind), xmin, xmax, ymin, ymax, content.grid_corner, content.terrain.lines);
    const GridCorner& g = content.grid_corner;
    if (kind == 2 || kind == -2) {
      xmax = std::max(xmax, g.x);
      const real c = std::max(ymax, g.y);
      ymax = g.y < c + (c - ymin) / 10.0f ? c + (c - ymin) / 10.0f : c;
    }
    const bool outline = o.point_count >= 2 && o.first_base_index >= 1 && o.second_base_index <= o.point_count &&
                         o.first_base_index <= o.point_count;
    const real y1 = o.y[1];
    const real xb = outline ? o.x[o.first_base_index] : 0.0f;
    const real yb = outline ? o.y[o.first_base_index] : 0.0f;
    const real xc = outline ? o.x[o.second_base_index] : 0.0f;
    const real yc = outline ? o.y[o.second_base_index] : 0.0f;
    if (outline) {
      if (kind == 3) {
        ymax += (y1 - yb) / 3.0f;
        if ((xmax - xmin) / (ymax - ymin) < 2.0f) xmin -= (xmax - xmin) / 2.0f;
      } else if (kind == 4) {
        const real d = y1 - yb;
        xmax += d, ymin -= d, xmin -= d;
      } else if (kind == 5) {
        const real t = (y1 - yb) / 3.0f;
        ymin -= t, ymax += t, xmax += xb - xc;
      } else if (kind == 6) {
        xmax += xb - xc, ymin -= y1 - yb, xmin -= xb - xc;
      } else if (kind == 7) {
        ymin = yc - 2.0f * (xb - xc);
        xmin = xc - 5.0f * (xb - xc);
      }
    }
    if (kind == 9) ymax += (ymax - ymin) / 5.0f;
    if (kind == 10 || kind == 14) {
      const task::CurrentWallSection& w = task::current_wall_section;
      const int32 rows = std::clamp<int32>(w.current_row_count, 0, task::max_rows);
      for (int32 r = 1; r <= rows; ++r) xmax = std::max(xmax, 1.25f * w.nail_row_table[r][2] + w.nail_row_table[r][9]);
      widen_for_row_labels(content.rows, xmin, xmax, ymin, ymax);
      if (o.point_count >= 2) ymax += (y1 - o.y[2]) / 5.0f;
    }
    if (kind >= 11 && kind <= 13) {
      const task::AllNailRows& all = content.rows;
      const int32 rows = std::clamp<int32>(all.entry_count, 0, task::max_all_rows);
      for (int32 r = 1; r <= rows; ++r)
        xmax = std::max(xmax, 1.25f * (all.rows[r][2] + all.rows[r][3]) + all.rows[r][9]);
      const real lowest_row_end = lowest_row_reach(all);
      const calc::PictureExtents& e = calc::picture_extents;
      // An unset slip extent point (0, 0) widens nothing.
      const bool extent_set = e.slip_extent_x != 0.0f || e.slip_extent_y != 0.0f;
      if (extent_set) xmax = std::max(xmax, e.slip_extent_x);
      const int32 last = last_section();
      // The wall's foot, or lower where a row with its bar reaches below it.
      ymin = std::min(section_value(last, task::sv_foot_y), lowest_row_end);
      ymax = extent_set ? std::max(y1, e.slip_extent_y) : y1;
      const real height = section_value(last, task::sv_head_y) - section_value(last, task::sv_foot_y);
      const real d = task::wall_section_table.section_count > 1 ? 1.0f : 3.0f;
      xmin = std::min(xmin,
                      section_value(last, task::sv_foot_x) - section_value(last, task::sv_wall_thickness) - height / d);
    }
    const real a = frame_is_large() ? 16.0f : 8.0f;
    const real width = xmax - xmin, height = ymax - ymin;
    xmin -= width / a;
    ymin -= height / (a / 2.0f);
    if (kind == 14) ymax += ymax / 20.0f;
    fit_world_window(xmin, xmax, ymin, ymax);
    // On screen the frame's scale follows the window now in force.
    if (core::program_state.output_mode == 0 && p.window_empty != 1) fit_picture_frame();
  }
  if (p.window_empty == 1) return;
  const int32 record = title_record(kind);
  if (record != 0 && kind != 8) {
    draw_text_record_label(s.large_picture == 1 ? 20 : 10, 20, 0, 0, 1, record, title_colour, 2, 1);
  }
  if (kind <= 2 || kind == 9 || kind == 14) {
    s.current_element = -1;
    draw_soil_layers(line_colour, axis_colour, content.rows, content.terrain);
  } else {
    lines_up_to_wall(line_colour, content.terrain.lines);
  }
  const real width = xmax - xmin, height = ymax - ymin;
  real xa = xmin, xb = xmax, ya = ymin, yb = ymax, dx = width / 80.0f, dy = height / 40.0f;
  draw_axes_with_scale(2, xa, xb, ya, yb, dx, dy, axis_colour);
  xa = xmin, xb = xmax, ya = ymin, yb = ymax - height / 5.0f, dx = width / 80.0f, dy = height / 40.0f;
  draw_axes_with_scale(3, xa, xb, ya, yb, dx, dy, axis_colour);
  const real wx = p.world_xmax - p.world_xmin, wy = p.world_ymax - p.world_ymin;
  draw_text_label(0, 0, p.world_xmin + wx / 80.0f, p.world_ymin + wy / 40.0f, 2,
                  scale_caption(7, core::trim_right(output_text(8))), axis_colour, 1, 1, text_length);
  if (kind == 14) soil_legend(axis_colour);
}

void draw_system_during_calculation(int32 iteration) {
  core::SketchState& s = sketch();
  s.graphic_kind = 8;
  const task::CurrentWallSection& w = task::current_wall_section;
  real xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  wall_drawing_extents(13, xmin, xmax, ymin, ymax);
  if (xmin > xmax && ymin > ymax) return;
  const int32 rows = std::clamp<int32>(w.current_row_count, 0, task::max_rows);
  for (int32 r = 1; r <= rows; ++r) {
    xmax = std::max(xmax, w.nail_row_table[r][9] + w.nail_row_table[r][2] + w.nail_row_table[r][3]);
  }
  if (iteration == -1) select_drawing_frame(6, 0);
  set_sketch_window(xmin, xmax, ymin, ymax, 7, colour_entry(2));
  if (plot_state.window_empty == 1) return;
  const int32 bodies = task::recalculation_input.sliding_bodies;
  const int32 heading = bodies == 1 ? 8070 : bodies == 2 ? 8078 : 7;
  draw_text_record_label(10, 20, 0, 0, 1, heading, colour_entry(1), 2, 1);
  if (iteration > 0) {
    const std::string literal = "Längeniteration    (max.50)";
    const std::string text =
        core::char_substr(literal, 0, 16) + core::edit_integer(iteration, 2) + core::char_substr(literal, 18);
    draw_text_label(60, 40, 0, 0, 1, text, colour_entry(1), 1, 1, core::char_count(text));
  }
  draw_layer_line(0, iteration == -1 ? 4 : colour_entry(3));
  const int32 layers = std::clamp<int32>(task::soil_layer_table.layer_count, 0, task::max_layers);
  for (int32 k = 1; k <= layers; ++k) draw_layer_line(k, colour_entry(3));
  if (iteration == -1) {
    const task::InitialSurface& initial = task::ground_surface_lines.initial_surface;
    const int32 n = std::clamp<int32>(initial.point_count, 0, task::max_points);
    if (n >= 2) plot_move_to(initial.x[1], initial.y[1]);
    for (int32 p = 2; p <= n; ++p) draw_dashed_line(initial.x[p], initial.y[p], 1, 15);
  }
  const int32 subelement = s.current_subelement;
  s.current_subelement = 0;
  draw_groundwater(colour_entry(4));
  s.current_subelement = subelement;

  const int32 current = task::wall_section_table.current_section;
  {
    // The sections above the current one, each with the rows listed as its section table holds
    // them; the outline is put back after.
    const OutlineKept outline;
    task::AllNailRows rows = task::all_nail_rows;
    for (int32 section = 1; section < current && section <= task::max_sections; ++section) {
      calc::build_wall_outline(section);
      draw_wall_outline(colour_entry(9), 1);
      task::refresh_listed_rows(rows, section);
      s.section_drawn = -section;
      draw_loads_scaled(7, colour_entry(2), colour_entry(6), rows);
    }
  }
  s.section_drawn = 0;
  draw_wall_outline(colour_entry(9), 1);
  gino::flush_graphics();
  s.section_drawn = -current;
  draw_loads_scaled(7, colour_entry(2), colour_entry(6));
  gino::flush_graphics();

  if (s.current_subelement != 0) {
    const task::ConstructionStageTable& st = task::construction_stage_table;
    const real t = w.wall_thickness;
    const int32 stages = std::clamp<int32>(st.stage_count, 0, task::max_stages);
    for (int32 i = 1; i <= stages; ++i) {
      const real level = st.stage_level[i];
      for (int32 section = 1; section <= last_section(); ++section) {
        const real fy = section_value(section, task::sv_foot_y), hy = section_value(section, task::sv_head_y);
        if (!(fy <= level && hy >= level) || fy == hy) continue;
        const real x = core::interpolate_linear(section_value(section, task::sv_foot_x),
                                                section_value(section, task::sv_head_x), fy, hy, level);
        plot_move_to(x - 2.0f * t, level);
        draw_dashed_line(x + t, level, 1, i == s.current_subelement ? 4 : colour_entry(2));
      }
    }
  }
  if (task::option_switches[task::switch_line_loads_present] == task::toggle_on ||
      task::option_switches[task::switch_area_loads_present] == task::toggle_on) {
    draw_loads_scaled(2, colour_entry(6), colour_entry(3));
  }
  gino::flush_graphics();
}

void reset_graphics_zoom(int32 frame) {
  set_graphics_zoom(0, frame);
  redraw_current_graphic();
}

}  // namespace pictures
