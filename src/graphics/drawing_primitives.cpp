// Drawing primitives in world coordinates (lines, broken lines, polygons solid
// or hatched, rectangles, circles), the program's colour numbers with their
// document twins, the soil-layer colours, and small helpers of the drawing code.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/constants.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/text.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/gino_graphics.h"

namespace graphics {
namespace {

// Draws lines, polygons, rectangles and circles given in world coordinates through the gino
// library, and maps program colour numbers to the library's colour indices. The drawing functions
// share a current point in plot_state, which they still update when the world window is empty.
// Points are converted to screen or metafile units just before each library call. Rectangles and
// circles write their corners into the shared vertex buffer, counted from 1, and plot_polygon
// reads them from there, so filling that buffer must directly precede the polygon call.
bool document_output() { return core::program_state.output_mode == 2; }

// Nothing is drawn into a world window without width or height.
bool suppressed() { return plot_state.window_empty == 1; }

real device_x(real x) { return document_output() ? world_to_metafile_x(x) : world_to_screen_x(x); }
real device_y(real y) { return document_output() ? world_to_metafile_y(y) : world_to_screen_y(y); }

// The basic palette 1..16 of init_graphics, for the text colour index 18.
constexpr std::array<std::array<real, 3>, 16> basic_rgb = {{
    {0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.75f},
    {0.0f, 0.75f, 0.0f},
    {0.0f, 0.75f, 0.75f},
    {0.75f, 0.0f, 0.0f},
    {0.75f, 0.0f, 0.75f},
    {0.6f, 0.35f, 0.0f},
    {0.75f, 0.75f, 0.75f},
    {0.5f, 0.5f, 0.5f},
    {0.0f, 0.0f, 1.0f},
    {0.0f, 1.0f, 0.0f},
    {0.0f, 1.0f, 1.0f},
    {1.0f, 0.0f, 0.0f},
    {1.0f, 0.0f, 1.0f},
    {1.0f, 1.0f, 0.0f},
    {1.0f, 1.0f, 1.0f},
}};

constexpr int32 hatch_style_index = 32;

}  // namespace

// Only records the point; the library's pen moves when a line is drawn.
int32 plot_move_to(real x, real y) {
  plot_state.current_x = x;
  plot_state.current_y = y;
  return 1;
}

// The current point advances even when drawing is suppressed, so a chain of lines stays connected.
// The library's pen is set anew for each segment, because other calls may have moved it.
int32 plot_line_to(real x, real y, int32 colour) {
  const real x0 = plot_state.current_x, y0 = plot_state.current_y;
  plot_move_to(x, y);
  if (suppressed()) return 1;
  set_plot_colour(colour, 1);
  gino::move_to_2d(device_x(x0), device_y(y0));
  gino::draw_line_to_2d(device_x(x), device_y(y));
  return 1;
}

void draw_dashed_line(real x, real y, int32 style, int32 colour) {
  const real x0 = plot_state.current_x, y0 = plot_state.current_y;
  plot_move_to(x, y);
  if (x0 == x && y0 == y) return;
  if (suppressed()) return;
  set_plot_colour(colour, 1);
  if (style == 1) gino::set_broken_line(1);
  if (style == 2) gino::set_broken_line(2);
  gino::move_to_2d(device_x(x0), device_y(y0));
  gino::draw_line_to_2d(device_x(x), device_y(y));
  // The broken style is library state and would carry over to later lines.
  gino::set_broken_line(0);
}

int32 plot_polygon(int32 n, int32 outline_colour, int32 fill_colour, int32 fill_mode) {
  // The vertex buffers hold 1000 vertices; a larger count is cut to them.
  n = std::min(n, max_polygon_vertices);
  if (n < 1) return 1;
  PlotState& p = plot_state;
  // The current point ends at vertex 1 here too, as after a drawn polygon.
  if (suppressed()) {
    plot_move_to(p.polygon_x[1], p.polygon_y[1]);
    return 1;
  }
  const real x1 = device_x(p.polygon_x[1]);
  const real y1 = device_y(p.polygon_y[1]);
  std::vector<real> bx, by;  // vertices 2..n, then the closing vertex 1
  bx.reserve(static_cast<std::size_t>(n));
  by.reserve(static_cast<std::size_t>(n));
  // For n = 4 this yields three points. The outline draws those three and closes itself; the fill
  // copies get vertex 1 appended and so hold n points.
  for (int32 i = 2; i <= n; ++i) {
    bx.push_back(device_x(p.polygon_x[i]));
    by.push_back(device_y(p.polygon_y[i]));
  }
  gino::move_to_2d(x1, y1);
  set_plot_colour(fill_colour, 1);
  if (fill_mode > 0) {
    // On screen the fill is raised by one device unit (vertex 1 stays), the outline is not.
    const real lift = document_output() ? 0.0f : 1.0f;
    std::vector<real> fx = bx, fy = by;
    // Must run before vertex 1 is appended, otherwise the closing point would be raised as well.
    for (real& v : fy) v += lift;
    fx.push_back(x1);
    fy.push_back(y1);
    if (fill_mode == 1) {
      if (n > 1) gino::fill_polygon_to_2d_1(0, n, fx.data(), fy.data());
    } else {
      const real s = static_cast<real>(fill_mode);
      // The style is redefined for each hatched polygon because the spacing may differ: fill_mode
      // 4 gives lengths 8 and 4 here and 4 in the hatch record.
      gino::define_broken_line_style(hatch_style_index, 1.0f, 2.0f * s, s, 0.0f);
      gino::set_broken_line(hatch_style_index);
      std::array<float, gino::hatch_record_size> record{};
      // Starting from style 1 keeps its values in the record entries that are not overwritten
      // below.
      gino::enq_hatch_style(1, record);
      record[0] = s;
      record[5] = 0.0f;
      gino::define_hatch_style(hatch_style_index, record);
      gino::fill_polygon_to_2d_1(hatch_style_index, n, fx.data(), fy.data());
      gino::set_broken_line(0);
    }
  }
  // A negative colour means no outline. The pen returns to vertex 1 first, since the fill has used
  // it.
  if (outline_colour >= 0) {
    set_plot_colour(outline_colour, 1);
    gino::move_to_2d(x1, y1);
    if (n > 1) gino::draw_polyline_to_2d(n - 1, bx.data(), by.data());
    gino::draw_line_to_2d(x1, y1);
  }
  plot_move_to(p.polygon_x[1], p.polygon_y[1]);
  return 1;
}

// Overwrites vertices 1 to 4 of the shared buffer, starting at the upper right corner. With a
// fill, plot_polygon draws the outline again on top, as the fill would cover part of the first
// one.
void plot_rectangle(real x, real y, real hw, real hh, int32 outline_colour, int32 fill_colour, int32 fill_mode) {
  PlotState& p = plot_state;
  p.polygon_x[1] = x + hw;
  p.polygon_y[1] = y + hh;
  p.polygon_x[2] = x - hw;
  p.polygon_y[2] = y + hh;
  p.polygon_x[3] = x - hw;
  p.polygon_y[3] = y - hh;
  p.polygon_x[4] = x + hw;
  p.polygon_y[4] = y - hh;
  plot_move_to(p.polygon_x[1], p.polygon_y[1]);
  for (int i : {2, 3, 4, 1}) plot_line_to(p.polygon_x[i], p.polygon_y[i], outline_colour);
  if (fill_mode != 0) plot_polygon(4, outline_colour, fill_colour, fill_mode);
}

// Vertex k lies at 5k degrees, so k = 72 falls back on the starting point and closes the circle.
// Overwrites the first 72 shared vertices.
void draw_circle(real xc, real yc, real r, int32 outline_colour, int32 fill_colour, int32 fill_mode) {
  PlotState& p = plot_state;
  plot_move_to(xc + r, yc);
  for (int32 k = 1; k <= 72; ++k) {
    const real angle = static_cast<real>(5 * k) * core::pi / 180.0f;
    p.polygon_x[k] = xc + r * std::cos(angle);
    p.polygon_y[k] = yc + r * std::sin(angle);
    plot_line_to(p.polygon_x[k], p.polygon_y[k], outline_colour);
  }
  if (fill_mode != 0) plot_polygon(72, outline_colour, fill_colour, fill_mode);
}

// The screen index is c + 1, and -14 counts as 14. The document rules below run in order, later
// ones overriding earlier ones.
void set_plot_colour(int32 c, int32 kind) {
  int32 index = c == -14 ? 15 : c + 1;
  if (document_output()) {
    // Bright colours become their darker twins: 12 gives index 13, then 5.
    if (c >= 9 && c <= 14) index -= 8;
    if (c == 15) index = 1;
    if (c == 16) index = 16;
    if (core::program_state.sketch_state.colour_output != 1 && c != 7 && c != 8) index = 1;
    // Layer colours escape the black-only rule above. Colour 21 is index 22 on screen, the strong
    // tone of layer 1, but 42 in a document, its light tone.
    if (c >= 21 && c <= 41) index = c + 21;
    if (c >= 60 && c <= 101) index = c + 1;
  }
  if (kind == 2) {
    // Any other index leaves 18 with its previous definition.
    if (index >= 1 && index <= 16) {
      const auto& rgb = basic_rgb[static_cast<std::size_t>(index - 1)];
      gino::define_rgb(18, rgb[0], rgb[1], rgb[2]);
    }
    gino::set_line_colour(18);
  } else {
    gino::set_line_colour(index);
  }
}

void define_layer_colours(int32 n, const real* friction_angles, const real* cohesions) {
  if (!friction_angles || !cohesions) return;
  // More layers would run into the next set: layer 20 uses indices 41, 61 and 81.
  n = std::min(n, 20);
  const bool intensive = core::program_state.colour_scheme != 0;
  for (int32 i = 1; i <= n; ++i) {
    const real phi = std::min(friction_angles[i - 1], 50.0f);
    const real k = std::min(cohesions[i - 1], 80.0f);
    real strong_r = std::min(1.0f, (1.6f * k + 128.0f) / 255.0f);
    real strong_g = 0.5f;
    real strong_b = std::min(1.0f, (3.2f * (phi - 15.0f) + 32.0f) / 255.0f);
    real light_r = (0.925f * k + 218.0f) / 255.0f;
    real light_g = 0.85f;
    real light_b = std::min(1.0f, (3.2f * (phi - 15.0f) + 96.0f) / 255.0f);
    if (intensive) {
      real b = 0.0f, a = 0.0f;
      // For n = 5, b is 7.5 and a runs 11, 9, 7, 5, 3: layers 1 and 2 mix green and blue, layers 3
      // to 5 red and green.
      if (n >= 3) {
        b = 1.5f * static_cast<real>(n);
        a = static_cast<real>(3 * n - 2 * i - n / 2);
      } else if (n == 2) {
        b = 10.0f / 3.0f;
        a = static_cast<real>(8 - 3 * i);
      } else {
        b = 0.4f;
        a = 0.55f;
      }
      real red = 0.0f, green = 0.0f, blue = 0.0f;
      if (a <= b) {
        red = core::interpolate_linear(255.0f, 0.0f, 1.0f, b, a) / 256.0f;
        green = core::interpolate_linear(0.0f, 255.0f, 1.0f, b, a) / 256.0f;
      } else {
        green = core::interpolate_linear(255.0f, 0.0f, b, 2.0f * b, a) / 256.0f;
        blue = core::interpolate_linear(0.0f, 255.0f, b, 2.0f * b, a) / 256.0f;
      }
      strong_r = light_r = red;
      strong_g = light_g = green;
      strong_b = light_b = blue;
    }
    gino::define_rgb(21 + i, strong_r, strong_g, strong_b);
    gino::define_rgb(41 + i, light_r, light_g, light_b);
    gino::define_rgb(61 + i, 0.85f, 0.85f, 0.85f);
  }
}

// Marker size follows the world window, so it looks the same at any zoom: a 40 m wide window gives
// a half width of 0.1 m. Overwrites the shared vertices and the current point.
void draw_point_markers(const EditPoints& points, int32 selected) {
  const PlotState& p = plot_state;
  const real dx = (p.world_xmax - p.world_xmin) / 400.0f;
  const real dy = (p.world_ymax - p.world_ymin) / 300.0f;
  const int32 count = std::min(points.count, max_edit_points);
  for (int32 i = 1; i <= count; ++i) plot_rectangle(points.x[i], points.y[i], dx, dy, 14, 14, 1);
  if (selected >= 1 && selected <= count) plot_rectangle(points.x[selected], points.y[selected], dx, dy, 11, 11, 1);
  gino::flush_graphics();
}

void swap_reals(real& a, real& b) { std::swap(a, b); }

// Signed: positive for counter-clockwise corners. (0,0), (2,0), (0,2) gives 2.
real triangle_area(real x1, real x2, real x3, real y1, real y2, real y3) {
  return 0.5f * (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2));
}

// Counts characters, not bytes, and copies each code point whole. With n = 4, "a b c" becomes
// "ab", two blanks, then the untouched "c".
void remove_blanks(std::string& text, int32 n) {
  if (n <= 0) return;
  const std::string head = core::fit(text, n);
  std::string kept;
  for (std::size_t pos = 0; pos < head.size();) {
    const std::size_t start = pos;
    core::next_code_point(head, pos);
    if (head[start] != ' ') kept.append(head, start, pos - start);
  }
  text = core::fit(kept, n) + core::char_substr(text, n);
}

}  // namespace graphics
