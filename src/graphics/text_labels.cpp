// Texts of the pictures: labels at world points or design-screen positions,
// sized from the picture, with decimal commas made on a copy; and the figures
// built from lines and labels: axes, dimension lines, angle arcs and picture
// titles.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/constants.h"
#include "core/number_edit.h"
#include "core/output_texts.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/text.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/gino_graphics.h"
#include "task/task_data.h"

namespace graphics {
namespace {

// Places text in pictures and draws axes, dimension lines, angle arcs and titles out of lines and
// labels. The figures work in world coordinates, draw with plot_move_to and plot_line_to, and hand
// their texts to draw_text_label. That method turns a world or design position into device
// coordinates, sets size, angle and colour, and shows the text through gino. A world window must
// therefore be in force before a figure is drawn.
constexpr int work_buffer_length = 80;
constexpr int axis_value_length = 15;

bool document_output() { return core::program_state.output_mode == 2; }

std::string without_leading_blanks(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

std::string angle_label(real v) { return core::edit_fixed(v, 5, 1) + " (\u00B0)"; }
std::string axis_value(real v) {
  return core::fit(without_leading_blanks(core::edit_fixed(v, 12, 1)), axis_value_length);
}

int32 chars(const std::string& s) { return core::char_count(s); }

// A label at a world point: mode 2, size class 0, direction as given.
void world_label(real x, real y, const std::string& text, int32 colour, int32 direction) {
  draw_text_label(0, 0, x, y, 2, text, colour, 0, direction, chars(text));
}

real window_width() { return plot_state.world_xmax - plot_state.world_xmin; }
real window_height() { return plot_state.world_ymax - plot_state.world_ymin; }

void line(real x1, real y1, real x2, real y2, int32 colour) {
  plot_move_to(x1, y1);
  plot_line_to(x2, y2, colour);
}

// A slanted end tick of a dimension line at (x, y).
void slanted_tick(real x, real y, real j, int32 colour) { line(x - j / 2, y - j / 2, x + j / 2, y + j / 2, colour); }

// The decade of a range: the integer part of log10, one less when the range holds fewer than 3 units of it.
int decade(real range) {
  // The cast truncates toward zero. A range of 50 keeps exponent 1; 25 holds only 2.5 tens and
  // drops to 0; 0.5 truncates to 0 and drops to -1.
  int e = range > 0.0f ? static_cast<int>(std::log10(range)) : 1;
  if (range / std::pow(10.0f, static_cast<real>(e)) < 3.0f) e -= 1;
  return e;
}

// The whole number of ticks of a quotient, bounded (0 for a quotient that is no number).
int32 tick_count(real quotient, int32 limit) {
  if (!(quotient > 0.0f)) return 0;
  // The bound is tested before the cast, since converting a quotient beyond int32 is undefined.
  return quotient >= static_cast<real>(limit) ? limit : static_cast<int32>(quotient);
}

// The text of an output text record for a label. In document output it is read as the
// document's text, so that a missing output text file ends that output once, not a box per label.
void read_label_text(int32 record, std::string& text, int32& length) {
  if (core::program_state.output_mode == 2 && document_text_reader() != nullptr) {
    document_text_reader()(record, text, length);
  } else {
    core::read_output_text(record, text, length);
  }
}

// The character width and height of a label of the size class, in device units, from the size
// of the picture.
void label_char_size(int32 size_class, real& w, real& h) {
  // The height follows the pixel height up to 15: 300 rows give 300 / 40 * 1.5 = 11.25. Size class
  // 1 keeps it, 2 multiplies by 1.3 and 0 divides by 1.3. The width is taken last so that it
  // follows every change of the height.
  const core::SketchState& s = core::program_state.sketch_state;
  h = static_cast<real>(s.pixel_height) / 40.0f * 1.5f;
  if (s.pixel_height > 400) h = 15.0f;
  if (h > 1.0f) {
    h = std::min(h, 20.0f);
    if (h < 4.0f) h = 6.0f;
  }
  if (h <= 0.0f) h = 6.0f;
  if (size_class == 2) h = h * 1.3f;
  if (size_class == 0) h = h / 1.3f;
  if (document_output()) {
    h = 1.2f * h;
    if (core::program_state.sketch_state.preview_picture == 1) h = h * 0.5f;
    w = 0.8f * h;
  } else {
    h = h / 1.2f;
    w = 0.6f * h;
  }
}

}  // namespace

// Hands out a reference to one static pointer, so a reader is installed by assigning to the
// result. While it is null, read_label_text uses core::read_output_text.
DocumentTextReader& document_text_reader() {
  static DocumentTextReader reader = nullptr;
  return reader;
}

void label_character_size(int32 size_class, real& width, real& height) { label_char_size(size_class, width, height); }

// Works in the 320 design columns that draw_text_label uses on screen. One character is added as a
// gap and the result rounded up: 9 characters 6 wide on a device 640 wide take 10 * 6 * 320 / 640
// = 30 columns. Document output returns px unchanged.
int32 design_column_after_label(int32 px, int32 char_count, int32 size_class) {
  const real device_width = plot_state.device_xmax;
  if (document_output() || !(device_width > 0.0f)) return px;
  real w = 0.0f, h = 0.0f;
  label_char_size(size_class, w, h);
  const real columns = static_cast<real>(char_count + 1) * w * 320.0f / device_width;
  return px + static_cast<int32>(std::ceil(columns));
}

// Mode 2 places the text at the world point x, y; other modes use the design position px, py and
// ignore x and y. A text_length of 0 or less draws nothing, and the result is 1 in every case.
int32 draw_text_label(int32 px, int32 py, real x, real y, int32 mode, const std::string& text, int32 colour,
                      int32 size_class, int32 direction, int32 text_length) {
  const PlotState& p = plot_state;
  const core::SketchState& s = core::program_state.sketch_state;
  const bool document = document_output();
  if (text_length <= 0) return 1;
  // A design position on screen does not depend on the world window, so that label is still drawn
  // when the window is empty; in document output it passes through world coordinates.
  if (p.window_empty == 1 && (mode == 2 || document)) return 1;

  // 1. Position.
  real dx = 0.0f, dy = 0.0f;
  if (mode == 2) {
    dx = document ? world_to_metafile_x(x) : world_to_screen_x(x);
    dy = document ? world_to_metafile_y(y) : world_to_screen_y(y);
  } else if (document) {
    // Design rows count from the top, metafile heights from the bottom, and device_to_world_y
    // makes the turn. Row 35 of 350 at pixel height 1200 becomes pixel 120, nine tenths up the
    // window, and so 1080 in the metafile.
    const real wx = device_to_world_x(scale_design_x(px));
    const real wy = device_to_world_y(scale_design_y(py));
    dx = world_to_metafile_x(wx);
    dy = world_to_metafile_y(wy);
  } else {
    dx = p.device_xmax * static_cast<real>(px) / 320.0f;
    dy = p.device_ymax - p.device_ymax * static_cast<real>(py) / 250.0f;
  }
  gino::move_to_2d(dx, dy);

  // 2. The text, on a copy: the caller's text (often task data) is never changed.
  std::string shown = core::fit(text, text_length);
  shown = core::fit(core::char_substr(shown, 0, core::trimmed_length(shown)), text_length);

  // 3. Character size from the size of the picture.
  real w = 0.0f, h = 0.0f;
  label_char_size(size_class, w, h);
  gino::set_char_size(w, h);

  // 4. Direction; the large form is turned by a quarter.
  real angle = 0.0f;
  if (direction == 2) angle = 90.0f;
  if (direction == 3) angle = 180.0f;
  if (direction == 4) angle = 270.0f;
  if (s.large_picture > 0) angle += 90.0f;
  gino::set_str_angle(angle);

  // 5. Colour, 6. decimal commas, 7. the text.
  set_plot_colour(colour, 1);
  set_plot_colour(colour, 2);
  core::apply_decimal_comma(shown);
  gino::display_str(shown, text_length);
  return 1;
}

int32 draw_text_record_label(int32 px, int32 py, real x, real y, int32 mode, int32 record, int32 colour,
                             int32 size_class, int32 direction) {
  std::string text(work_buffer_length, ' ');
  int32 length = 0;
  read_label_text(record, text, length);
  text = core::fit(core::char_substr(text, 0, std::max<int32>(length, 0)), work_buffer_length);
  return draw_text_label(px, py, x, y, mode, text, colour, size_class, direction, work_buffer_length);
}

// The size of mode picks the axes: 2 draws the x axis, 3 and 4 the y axis, 1 both; -3 and -4 show
// y values with the sign reversed. Steps are fitted to the range first, then the ticks are drawn.
// Bounds and dy are references: equal ends are moved 1 apart and the large form halves dy, both in
// the caller's variables.
void draw_axes_with_scale(int32 mode, real& xa, real& xb, real& ya, real& yb, real& dx, real& dy, int32 colour) {
  const PlotState& p = plot_state;
  const int32 m = mode < 0 ? -mode : mode;
  set_drawing_option(1);
  if (core::program_state.sketch_state.large_picture > 0) dy = dy / 2.0f;
  if (xb == xa) xb = xa + 1.0f;
  if (yb == ya) yb = ya + 1.0f;
  if (!(std::isfinite(xa) && std::isfinite(xb) && std::isfinite(ya) && std::isfinite(yb))) return;
  if (p.window_empty == 1 || !std::isfinite(p.world_xmax - p.world_xmin) || !std::isfinite(p.world_ymax - p.world_ymin))
    return;
  // Every loop below ends after a bounded number of steps, also where single precision
  // cannot add a step any more.
  constexpr int max_steps = 10000;

  // Ticks in x.
  const int ex = decade(xb - xa);
  real sx = std::pow(10.0f, static_cast<real>(ex));
  real x0 = std::trunc(xa / sx) * sx;
  if (x0 < 0.0f) x0 = 0.0f;
  // Doubling and halving aim at 4 to 10 steps. For 0 to 25 the step starts at 1 and doubles to 4,
  // since 25 / 2 is still 12.5; the ticks then run 0, 4, 8 up to 24.
  for (int k = 0; k < max_steps && (xb - xa) / sx >= 10.0f; ++k) sx *= 2.0f;
  for (int k = 0; k < max_steps && (xb - xa) / sx < 4.0f; ++k) sx /= 2.0f;
  for (int k = 0; k < max_steps && (p.world_xmax - p.world_xmin) / sx >= 10.0f; ++k) sx *= 2.0f;
  real x1 = std::trunc(xb / sx) * sx;
  // The last tick passes xb only when more than three quarters of a step is left: with step 4,
  // 27.5 gets a tick at 28, while 25 ends at 24.
  if (std::fabs(x1 - xb) > 0.75f * sx) x1 += sx;

  // Ticks in y.
  const int ey = decade(yb - ya);
  real sy = std::pow(10.0f, static_cast<real>(ey));
  real y0 = std::trunc(ya / sy) * sy;
  for (int k = 0; k < max_steps && (yb - ya) / sy >= 10.0f; ++k) sy *= 2.0f;
  for (int k = 0; k < max_steps && (yb - ya) / sy < 4.0f; ++k) sy /= 2.0f;
  for (int k = 0; k < max_steps && (p.world_ymax - p.world_ymin) / sy >= 10.0f; ++k) sy *= 2.0f;
  real y1 = std::trunc(yb / sy) * sy;
  if (std::fabs(y1 - yb) > 0.75f * sy) y1 += sy;
  // A range reaching further above zero than below starts its ticks at 0: -2 to 10 gets no
  // negative tick, -10 to 2 keeps them.
  if (y0 < 0.0f && std::fabs(y1) > std::fabs(y0)) y0 = 0.0f;
  if (!(std::isfinite(sx) && std::isfinite(sy)) || sx <= 0.0f || sy <= 0.0f) return;
  for (int k = 0; k < max_steps && y0 < ya - sy / 2.0f; ++k) y0 += sy;
  for (int k = 0; k < max_steps && x0 < xa - sx / 2.0f; ++k) x0 += sx;

  const real x_axis = m == 2 ? ya + 2.0f * dy : y0 - dy;
  const real y_axis = (m == 3 || m == 4) ? xa + 2.0f * dx : x0 - dx;

  if (xb > xa && m <= 2) {
    // The axis starts at the first tick kept, so that no line runs to it from a tick passed over.
    bool first = true;
    const int32 n = tick_count((x1 - x0 + sx) / sx, max_steps);
    for (int32 i = 0; i < n; ++i) {
      const real x = x0 + static_cast<real>(i) * sx;
      const bool clear_of_left_edge = x >= p.world_xmin + 2.0f / 3.0f * sx || m != 2 || p.world_xmin < 0.0f;
      if (!(clear_of_left_edge && x + dx <= p.world_xmax)) continue;
      if (first) plot_move_to(x, x_axis - dy);
      first = false;
      // This call draws the axis piece from the previous tick, or on the first pass the tick
      // itself; the next one draws the stroke down from the axis.
      plot_line_to(x, x_axis, colour);
      plot_line_to(x, x_axis - dy, colour);
      const std::string value = axis_value(x);
      const real label_y = m == 2 ? x_axis + dy : p.world_ymin + dy;
      draw_text_label(0, 0, x + dx, label_y, 2, value, colour, 0, 2, axis_value_length);
      // Placing the label moved the gino pen. Back on the axis, the next pass can draw its axis
      // piece from here.
      plot_move_to(x, x_axis);
    }
  }

  if (mode != -2 && yb > ya && m != 2) {
    bool first = true;
    const int32 n = tick_count((y1 - y0 + sy) / sy, max_steps);
    for (int32 i = 0; i < n; ++i) {
      const real y = y0 + static_cast<real>(i) * sy;
      const bool clear_of_lower_edge = y >= p.world_ymin + sy / 3.0f || (m != 3 && m != 4);
      if (!(clear_of_lower_edge && y <= p.world_ymax && y + dy <= p.world_ymax)) continue;
      if (first) plot_move_to(y_axis - dx, y);
      first = false;
      plot_line_to(y_axis, y, colour);
      plot_line_to(y_axis - dx, y, colour);
      // A level below zero keeps its sign.
      const real shown = (mode == -3 || mode == -4) ? 0.0f - y : y;  // no "-0,0"
      const std::string value = axis_value(shown);
      const real length = static_cast<real>(core::trimmed_length(value));
      // The label starts two dx per character left of the tick, so a longer number still ends
      // beside it; modes 3, 4, -3 and -4 use a fixed column near the left edge.
      real lx = y_axis - dx - length * 2.0f * dx;
      real ly = y - dy;
      if (mode == 3 || mode == 4) lx = p.world_xmin + 3.0f * dx;
      if (mode == -3 || mode == -4) {
        lx = p.world_xmin + 3.0f * dx;
        ly = y;
      }
      draw_text_label(0, 0, lx, ly, 2, value, colour, 0, 1, axis_value_length);
      plot_move_to(y_axis, y);
    }
    gino::flush_graphics();
  }

  if (mode == 1) {
    // Mode 1 hands back where the axes lie: xa is the x of the y axis, ya the y of the x axis.
    xa = y_axis;
    ya = x_axis;
  }
}

// Kinds 3 and 4 of either sign draw a vertical dimension at x = pos, kind 5 one parallel to the
// measured line at distance pos, the others a horizontal one at y = pos. Extension lines run from
// the two points past it; j, an eightieth of the window width, sizes ticks and overshoot.
void draw_dimension_line(int32 kind, real x1, real y1, real x2, real y2, real pos, int32 colour,
                         const std::string& text, int32 text_length) {
  const std::string label =
      core::fit(without_leading_blanks(core::fit(text, std::max<int32>(text_length, 0))), work_buffer_length);
  const bool empty = core::trimmed_length(label) == 0;
  const real n = static_cast<real>(text_length);
  const real j = window_width() / 80.0f;
  const int32 k = kind < 0 ? -kind : kind;
  auto put_label = [&](real x, real y, int32 direction) {
    draw_text_label(0, 0, x, y, 2, label, colour, 0, direction, work_buffer_length);
  };

  if (k == 3 || k == 4) {
    real a = 1.0f;
    if (k == 4 || (kind == 3 && pos < x1)) a = -1.0f;
    if (x1 == pos)
      line(pos + j, y1, pos - j, y1, colour);
    else
      line(x1, y1, pos + a * j, y1, colour);
    if (x2 == pos)
      line(pos + j, y2, pos - j, y2, colour);
    else
      line(x2, y2, pos + a * j, y2, colour);
    // The order of the ends matters: with y2 above y1 the line stops j short of both ticks, with
    // y1 above y2 it runs j past them.
    line(pos, y1 + j, pos, y2 - j, colour);
    slanted_tick(pos, y1, j, colour);
    slanted_tick(pos, y2, j, colour);
    if (!empty) {
      const real x = k == 4 ? pos - j * n + j / 2 : pos + j / 2;
      put_label(x, (y1 + y2) / 2 - j / 2, 1);
    }
    return;
  }

  if (k == 5) {
    // atan gives the slope without a direction, so swapping the points keeps the dimension on the
    // same side; for a level line a positive pos puts it below. A vertical line would divide by
    // zero and takes 90 degrees instead.
    const real phi = x2 == x1 ? core::pi / 2.0f : std::atan((y2 - y1) / (x2 - x1));
    const real q = pos < 0.0f ? -j / 2 : j / 2;
    const real sn = std::sin(phi), cs = std::cos(phi);
    line(x1, y1, x1 + (pos + q) * sn, y1 - (pos + q) * cs, colour);
    line(x2, y2, x2 + (pos + q) * sn, y2 - (pos + q) * cs, colour);
    const real ax = x1 + pos * sn + q * cs, ay = y1 - pos * cs + q * sn;
    const real bx = x2 + pos * sn - q * cs, by = y2 - pos * cs - q * sn;
    line(ax, ay, bx, by, colour);
    if (!empty) {
      real y = (ay + by) / 2;
      if (std::fabs(ay - by) < j) y -= j;
      put_label((ax + bx) / 2, y, 1);
    }
    return;
  }

  // Horizontal (kinds 1 and 2, and every kind outside 1..5).
  const real end = k == 2 ? pos + j : pos - j;
  if (y1 == pos)
    line(x1, pos + j, x1, pos - j, colour);
  else
    line(x1, y1, x1, end, colour);
  if (y2 == pos)
    line(x2, pos + j, x2, pos - j, colour);
  else
    line(x2, y2, x2, end, colour);
  line(x1 - j, pos, x2 + j, pos, colour);
  slanted_tick(x1, pos, j, colour);
  slanted_tick(x2, pos, j, colour);
  const real mid = (x1 + x2) / 2;
  if (kind == -1 || kind == -2) {
    put_label(mid + j / 2, pos + j, kind == -1 ? 4 : 2);
  } else {
    // The text is centred by estimate, 0.85 * j per character: 6 characters start 2.55 * j left of
    // the middle.
    const real x = mid - std::floor(n / 2) * j * 0.85f;
    put_label(x, kind == 1 ? pos - 2 * j : pos + j, 1);
  }
}

// The size of d picks the start direction, 1 right, 2 left, 3 up, 4 down; a positive d turns the
// arc counter-clockwise, a negative one clockwise. The arc uses the absolute angle but the second
// leg the signed one, so they end together only when angle and d have the same sign.
void draw_angle_arc(real xc, real yc, real angle, int32 d, real factor) {
  const real r = window_width() / 40.0f;
  const real leg = 1.2f * r;
  const real offset = window_width() / 100.0f;
  const int32 ad = d < 0 ? -d : d;
  real base = 0.0f;
  if (ad == 2) base = core::pi;
  if (ad == 3) base = core::pi / 2.0f;
  if (ad == 4) base = 3.0f * core::pi / 2.0f;
  const real sense = d > 0 ? 1.0f : -1.0f;
  const real step = core::pi / 180.0f;

  line(xc, yc, xc + leg * std::cos(base), yc + leg * std::sin(base), 0);
  // A whole number of degrees keeps its closing point despite single-precision rounding.
  const real sweep = std::fabs(angle) / step + 1.0f + 1e-4f;
  // The 1 added above counts the start point: 30 degrees give 31 points, k from 0 to 30. The bound
  // is applied before the cast, and an angle that is no number draws no arc.
  const int32 points = std::isfinite(sweep) ? static_cast<int32>(std::min(sweep, 100000.0f)) : 0;
  for (int32 k = 0; k < points; ++k) {
    const real phi = base + sense * static_cast<real>(k) * step;
    const real px = xc + r * std::cos(phi), py = yc + r * std::sin(phi);
    if (k == 0)
      plot_move_to(px, py);
    else
      plot_line_to(px, py, 0);
  }
  const real ex = xc + leg * std::cos(base + angle), ey = yc + leg * std::sin(base + angle);
  line(xc, yc, ex, ey, 0);

  real value = angle / core::pi * 180.0f;
  if (ad == 3 || ad == 4) value = -value;
  const std::string text = angle_label(value * factor);
  if (ad == 1)
    world_label(ex, ey, text, 0, 1);
  else if (ad == 2)
    world_label(ex - offset * static_cast<real>(chars(text)), ey, text, 0, 1);
  else if (ad == 3)
    world_label(ex, ey, text, 0, 2);
  else if (ad == 4)
    world_label(xc, yc, text, 0, 2);
}

// Draws the x axis, then the y axis, then the title near the lower left corner. The bounds are
// copied, and set again before the second call, because draw_axes_with_scale may change them.
void draw_picture_title(int32 record, int32 colour) {
  const PlotState& p = plot_state;
  const core::SketchState& s = core::program_state.sketch_state;
  real dx = window_width() / 50.0f;
  real dy = window_height() / 40.0f;
  real xa = p.world_xmin, xb = p.world_xmax, ya = p.world_ymin, yb = p.world_ymax;
  draw_axes_with_scale(2, xa, xb, ya, yb, dx, dy, colour);
  xa = p.world_xmin;
  xb = p.world_xmax;
  ya = p.world_ymin;
  yb = p.world_ymax - window_height() / 6.0f;
  draw_axes_with_scale(3, xa, xb, ya, yb, dx, dy, colour);
  std::string title;
  if (s.large_picture == 1 && s.large_picture_scale != 0) {
    title = "M 1:" + without_leading_blanks(core::edit_integer(s.large_picture_scale, 10));
  } else {
    title = std::string(work_buffer_length, ' ');
    int32 length = 0;
    read_label_text(record, title, length);
  }
  title = core::fit(title, work_buffer_length);
  draw_text_label(0, 0, p.world_xmin + dx / 2, p.world_ymin + dy, 2, title, colour, 1, 1, work_buffer_length);
}

}  // namespace graphics
