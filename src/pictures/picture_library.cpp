// The picture library: numbered explanatory drawings in a small record language (colours,
// polygons, lines, rectangles, arrows, texts, circles, highlightable groups), read from the
// file pelo.stg and drawn into the picture frame beside the masks with equal scales.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "core/output_texts.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/gino_graphics.h"
#include "kit/gm_frames.h"
#include "kit/gm_notices.h"
#include "pictures/picture_library.h"
#include "pictures/pictures.h"

namespace pictures {

namespace {

using graphics::plot_state;

constexpr int line_width = 80;
constexpr int max_points = 104;
constexpr int32 picture_colour_index = 20;
constexpr int path_length = 80;
// The most pieces one dashed line is split into (a line across the widened box takes some hundreds).
constexpr int32 max_dash_pieces = 100000;

core::SketchState& sketch() { return core::program_state.sketch_state; }

// The file's lines as the interpreter reads them: 80 columns, shorter lines padded with blanks.
bool read_lines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.resize(line_width, ' ');
    lines.push_back(line);
  }
  return !in.bad();
}

// Columns first..last (1-based) of a line; a field left blank reads as 0, one that is no number
// also as 0 and is noted.
struct Fields {
  const std::string& line;
  bool bad = false;

  std::string column(int first, int last) const { return line.substr(first - 1, last - first + 1); }
  real real_at(int first, int last) {
    const std::string text = core::trim(column(first, last));
    if (text.empty()) return 0.0f;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) {
      bad = true;
      return 0.0f;
    }
    return static_cast<real>(v);
  }
  int32 int_at(int first, int last) {
    const std::string text = core::trim(column(first, last));
    if (text.empty()) return 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0') {
      bad = true;
      return 0;
    }
    return static_cast<int32>(std::clamp<long>(v, -999999, 999999));
  }
};

// One record of a picture with its further lines.
struct Record {
  std::string key;
  std::vector<real> reals;  // the record's real fields in their order
  std::vector<int32> ints;  // its integer fields in their order
  std::vector<real> x, y;   // point lines
  std::string text;         // the text line of a "TEXT" record (UTF-8)
  bool cut = false;         // the file ended inside the record
  bool bad = false;         // a field was no number
  bool unknown = false;     // a key the language does not know
};

bool is_pict(const std::string& line) { return line.compare(0, 4, "PICT") == 0; }

// Reads the record at line i and moves i past it.
Record read_record(const std::vector<std::string>& lines, std::size_t& i) {
  Record r;
  Fields f{lines[i]};
  r.key = lines[i].substr(0, 4);
  ++i;
  auto points = [&](int32 n) {
    for (int32 p = 0; p < n; ++p) {
      if (i >= lines.size() || is_pict(lines[i])) {
        r.cut = true;
        return;
      }
      Fields pf{lines[i]};
      r.x.push_back(pf.real_at(1, 10));
      r.y.push_back(pf.real_at(12, 21));
      r.bad = r.bad || pf.bad;
      ++i;
    }
  };
  if (r.key == "RGBC") {
    r.ints = {f.int_at(6, 8), f.int_at(10, 12), f.int_at(14, 16)};
  } else if (r.key == "POLY" || r.key == "LINE") {
    r.ints = {std::max(0, f.int_at(6, 10)), f.int_at(12, 16)};
    points(r.ints[0]);
  } else if (r.key == "RECT" || r.key == "CIRC") {
    r.reals = {f.real_at(6, 15), f.real_at(17, 26), f.real_at(28, 37), f.real_at(39, 48)};
    r.ints = {f.int_at(50, 54), f.int_at(56, 60)};
  } else if (r.key == "PFEI") {
    r.reals = {f.real_at(6, 15), f.real_at(17, 26), f.real_at(28, 37), f.real_at(39, 48), f.real_at(50, 59)};
    r.ints = {f.int_at(61, 65), f.int_at(67, 71)};
  } else if (r.key == "TEXT") {
    r.reals = {f.real_at(6, 15), f.real_at(17, 26), f.real_at(28, 37)};
    r.ints = {f.int_at(51, 55)};
    if (i >= lines.size() || is_pict(lines[i])) {
      r.cut = true;
    } else {
      r.text = core::trim_right(core::decode_cp1252(lines[i]));
      ++i;
    }
  } else if (r.key == "GRUP") {
    r.ints = {f.int_at(6, 10)};
  } else if (r.key != "PENW" && r.key != "GREN") {
    r.unknown = true;
  }
  r.bad = r.bad || f.bad;
  return r;
}

// Picture coordinates (x 0..100 to the right, y downward) to device coordinates.
real to_device_x(real x) {
  const graphics::PlotState& p = plot_state;
  return p.device_xmin + p.offset_x + (x - p.world_xmin) * p.plot_scale;
}
real to_device_y(real y) {
  const graphics::PlotState& p = plot_state;
  return p.device_ymax - (p.offset_y + (y - p.world_ymin) * p.plot_scale + p.device_ymin);
}

void set_picture_rgb(int32 r, int32 g, int32 b) {
  gino::define_rgb(picture_colour_index, static_cast<float>(r) / 256.0f, static_cast<float>(g) / 256.0f,
                   static_cast<float>(b) / 256.0f);
  gino::set_line_colour(picture_colour_index);
}

void move_picture_pen(real x, real y) {
  plot_state.current_x = to_device_x(x);
  plot_state.current_y = to_device_y(y);
  gino::move_to_2d(plot_state.current_x, plot_state.current_y);
}

void draw_picture_line(real x, real y) {
  plot_state.current_x = to_device_x(x);
  plot_state.current_y = to_device_y(y);
  gino::draw_line_to_2d(plot_state.current_x, plot_state.current_y);
}

// The part [t0, t1] of the line from (x0, y0) to (x1, y1) that meets the device box widened by
// its own size on every side; false when none does. A line far beyond the picture (a damaged
// library) is cut to that box, so its pieces are bounded by the box, never by its length.
bool part_in_box(double x0, double y0, double x1, double y1, double& t0, double& t1) {
  const graphics::PlotState& p = plot_state;
  const double bx0 = std::min(p.device_xmin, p.device_xmax), bx1 = std::max(p.device_xmin, p.device_xmax);
  const double by0 = std::min(p.device_ymin, p.device_ymax), by1 = std::max(p.device_ymin, p.device_ymax);
  const double margin = std::max(bx1 - bx0, by1 - by0);
  return gino::clip_segment(bx0 - margin, bx1 + margin, by0 - margin, by1 + margin, x0, y0, x1, y1, t0, t1);
}

// From the pen to (x, y) in pieces of about 6 pixels, every other piece drawn; only the part
// near the picture's box is split, the sums in double (no length becomes an integer it cannot be).
void draw_picture_dashed_line(real x, real y) {
  const graphics::PlotState& p = plot_state;
  const real x0 = p.current_x, y0 = p.current_y;
  const real x1 = to_device_x(x), y1 = to_device_y(y);
  const int32 pixels = sketch().pixel_width;
  const real c = pixels > 0 ? (p.device_xmax - p.device_xmin) / static_cast<real>(pixels) * 6.0f : 6.0f;
  const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
  const double length = std::hypot(dx, dy);
  double t0 = 0.0, t1 = 1.0;
  if (std::isfinite(length) && part_in_box(x0, y0, x1, y1, t0, t1)) {
    const double segments = c > 0.0f ? std::max(1.0, std::trunc(length / c)) : 1.0;
    if (t0 == 0.0 && t1 == 1.0 && segments < static_cast<double>(max_dash_pieces)) {
      // A line within the box is split in single precision, piece for piece as ever.
      const int32 m = static_cast<int32>(segments);
      for (int32 k = 1; k <= m; k += 2) {
        const real xa = x0 + (x1 - x0) * static_cast<real>(k - 1) / static_cast<real>(m);
        const real ya = y0 + (y1 - y0) * static_cast<real>(k - 1) / static_cast<real>(m);
        const real xb = x0 + (x1 - x0) * static_cast<real>(k) / static_cast<real>(m);
        const real yb = y0 + (y1 - y0) * static_cast<real>(k) / static_cast<real>(m);
        gino::move_to_2d(xa, ya);
        gino::draw_line_to_2d(xb, yb);
      }
    } else {
      // The pieces of the part in the box, measured from where the line enters it; the first
      // piece keeps its place in the pattern where the count is exact.
      const double piece = length / segments;
      const double first = std::floor(t0 * segments);
      const bool drawn_first = !(first < 9.0e15) || std::fmod(first, 2.0) == 0.0;
      const double ax = x0 + dx * t0, ay = y0 + dy * t0;
      const double ux = dx / length, uy = dy / length;
      const double start = first < 9.0e15 ? first * piece - t0 * length : 0.0;  // <= 0: the piece began before the box
      const double span = (t1 - t0) * length;
      const double count = std::ceil((span - start) / piece);
      if (count < static_cast<double>(max_dash_pieces)) {
        for (int32 k = 0; k < static_cast<int32>(count); ++k) {
          if ((k % 2 == 0) != drawn_first) continue;
          const double sa = std::max(0.0, start + k * piece), sb = std::min(span, start + (k + 1) * piece);
          if (!(sa < sb)) continue;
          gino::move_to_2d(static_cast<float>(ax + ux * sa), static_cast<float>(ay + uy * sa));
          gino::draw_line_to_2d(static_cast<float>(ax + ux * sb), static_cast<float>(ay + uy * sb));
        }
      }
    }
  }
  plot_state.current_x = x1;
  plot_state.current_y = y1;
  gino::move_to_2d(x1, y1);
}

void picture_line(real x, real y, int32 style) {
  if (style == 0) {
    draw_picture_line(x, y);
  } else {
    draw_picture_dashed_line(x, y);
  }
}

// The outline always, filled when fill is 1; the pen ends at the first point.
void draw_picture_polygon(const std::vector<real>& x, const std::vector<real>& y, int32 fill) {
  const std::size_t n = std::min(x.size(), y.size());
  if (n == 0) return;
  std::vector<float> dx(n), dy(n);
  for (std::size_t k = 0; k < n; ++k) {
    dx[k] = to_device_x(x[k]);
    dy[k] = to_device_y(y[k]);
  }
  if (fill == 1 && n >= 3) {
    std::vector<float> fy(dy);
    for (float& v : fy) v += 1.0f;
    gino::move_to_2d(dx[0], fy[0]);
    gino::fill_polygon_to_2d_1(0, static_cast<int32>(n), dx.data(), fy.data());
  }
  gino::move_to_2d(dx[0], dy[0]);
  std::vector<float> rx(dx.begin() + 1, dx.end()), ry(dy.begin() + 1, dy.end());
  rx.push_back(dx[0]);
  ry.push_back(dy[0]);
  gino::draw_polyline_to_2d(static_cast<int32>(rx.size()), rx.data(), ry.data());
  gino::move_to_2d(dx[0], dy[0]);
  plot_state.current_x = dx[0];
  plot_state.current_y = dy[0];
}

void draw_picture_text(real x, real y, std::string text, real size) {
  const graphics::PlotState& p = plot_state;
  real h = size * (p.device_xmax - p.device_xmin) * p.plot_scale / 320.0f * 0.5f;
  if (h <= 1.0f) return;
  if (h > 18.0f) h = h * std::log10(180.0f / h);
  // At most 22 device units, and at most 0.9 of the size in picture units: in a frame far wider
  // than the picture's shape the texts keep their place in the drawing and do not grow over it.
  h = std::min({h, 22.0f, 0.9f * size * p.plot_scale});
  core::apply_decimal_comma(text);
  // Characters of half the height each, reaching a quarter of the height below the line: a text
  // that would run past the frame's right, upper or lower edge is drawn smaller, so that it ends
  // at the edge (the size follows the frame's width, the picture's scale its height).
  const std::string shown = core::trim_right(text);
  const auto characters = static_cast<real>(
      std::count_if(shown.begin(), shown.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  const real room = p.device_xmax - to_device_x(x);
  if (characters > 0.0f && characters * h / 2.0f > room) h = 2.0f * room / characters;
  const real line = to_device_y(y);
  h = std::min({h, p.device_ymax - line, 4.0f * (line - p.device_ymin)});
  if (h <= 1.0f) return;
  gino::set_str_angle(0.0f);
  gino::set_char_size(h / 2.0f, h);
  move_picture_pen(x, y);
  gino::display_str(text, line_width);
}

// Draws one record.
void draw_record(const Record& r) {
  if (r.key == "RGBC") {
    set_picture_rgb(r.ints[0], r.ints[1], r.ints[2]);
  } else if (r.key == "POLY") {
    std::vector<real> x(r.x), y(r.y);
    if (x.size() > static_cast<std::size_t>(max_points)) {
      x.resize(max_points);
      y.resize(max_points);
    }
    draw_picture_polygon(x, y, r.ints[1]);
  } else if (r.key == "LINE") {
    for (std::size_t k = 0; k < r.x.size(); ++k) {
      if (k == 0) {
        move_picture_pen(r.x[k], r.y[k]);
      } else {
        picture_line(r.x[k], r.y[k], r.ints[1]);
      }
    }
  } else if (r.key == "RECT") {
    const real x = r.reals[0], y = r.reals[1], w = r.reals[2], h = r.reals[3];
    const std::vector<real> cx{x, x + w, x + w, x}, cy{y, y, y + h, y + h};
    draw_picture_polygon(cx, cy, r.ints[1]);
    move_picture_pen(cx[0], cy[0]);
    for (int k = 1; k < 4; ++k) picture_line(cx[k], cy[k], r.ints[0]);
  } else if (r.key == "PFEI") {
    const real x1 = r.reals[0], y1 = r.reals[1], x2 = r.reals[2], y2 = r.reals[3], s = r.reals[4];
    move_picture_pen(x1, y1);
    picture_line(x2, y2, r.ints[0]);
    const real length = std::hypot(x2 - x1, y2 - y1);
    if (length > 0.0f) {
      const real ux = (x2 - x1) / length, uy = (y2 - y1) / length;
      const std::vector<real> tx{x2, x2 - 2.0f * s * ux + 0.5f * s * uy, x2 - 2.0f * s * ux - 0.5f * s * uy};
      const std::vector<real> ty{y2, y2 - 2.0f * s * uy - 0.5f * s * ux, y2 - 2.0f * s * uy + 0.5f * s * ux};
      draw_picture_polygon(tx, ty, r.ints[1]);
    }
  } else if (r.key == "TEXT") {
    std::string text = r.text;
    int32 length = 0;
    if (r.ints[0] > 0 && core::read_output_text(r.ints[0], text, length)) text = core::trim_right(text);
    draw_picture_text(r.reals[0], r.reals[1], text, r.reals[2]);
  } else if (r.key == "GRUP") {
    if (sketch().last_picture_option == r.ints[0] + 1) {
      set_picture_rgb(255, 0, 0);
    } else {
      set_picture_rgb(0, 0, 0);
    }
  } else if (r.key == "CIRC") {
    const real a = r.reals[0], b = r.reals[1], c = r.reals[2], d = r.reals[3];
    const real xc = a + c / 2.0f, yc = b + d / 2.0f, p = c / 4.0f, q = d / 2.0f;
    std::vector<real> x, y;
    for (int t = 0; t <= 360; t += 5) {
      const double rad = static_cast<double>(t) * std::numbers::pi / 180.0;
      x.push_back(xc + p * static_cast<real>(std::cos(rad)) + q * static_cast<real>(std::sin(rad)));
      y.push_back(yc - p * static_cast<real>(std::sin(rad)) + q * static_cast<real>(std::cos(rad)));
    }
    draw_picture_polygon(x, y, r.ints[1]);
  }
}

// The records from line i to the next picture or the end of the file, drawn into the picture
// frame; the editor's zoomed view is kept around them.
void interpret_picture(const std::vector<std::string>& lines, std::size_t i) {
  // The open graphic editor maps the mouse through the plot state and draws into its frame
  // between its redraws, zoomed or not: a help picture drawn meanwhile leaves both as they were.
  const bool keep_view = sketch().graphic_editor_open == 1;
  const std::int32_t kept_frame = gino::graphics_device.active_frame;
  const graphics::PlotState kept_plot = plot_state;
  const core::SketchState kept_sketch = sketch();
  graphics::set_graphics_frame(sketch().picture_frame, 2);
  graphics::fit_picture_frame();
  while (i < lines.size() && !is_pict(lines[i])) {
    const Record r = read_record(lines, i);
    draw_record(r);
  }
  gino::flush_graphics();
  if (keep_view) {
    plot_state = kept_plot;
    core::SketchState& s = sketch();
    s.pixel_x0 = kept_sketch.pixel_x0;
    s.pixel_y0 = kept_sketch.pixel_y0;
    s.pixel_width = kept_sketch.pixel_width;
    s.pixel_height = kept_sketch.pixel_height;
    if (kept_frame != 0) gm::activate_graphics_frame(kept_frame);
  }
}

// The library's lines; a library that cannot be read shows its box once and draws nothing, so
// that the task in hand is kept (the box comes again once the file was read in between).
bool library_lines(const std::string& path, std::vector<std::string>& lines) {
  if (read_lines(path, lines)) {
    sketch().picture_library_unreadable = 0;
    return true;
  }
  if (sketch().picture_library_unreadable == 0) {
    sketch().picture_library_unreadable = 1;
    gm::display_info_box("Fehler mit Datei", "Die Datei  " + core::trim_right(path) +
                                                 " kann nicht gelesen werden oder ist nicht vorhanden");
  }
  return false;
}

// The line after the "PICT" line of picture `number`, or lines.size() when there is none.
std::size_t find_picture(const std::vector<std::string>& lines, int32 number) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!is_pict(lines[i])) continue;
    Fields f{lines[i]};
    if (f.int_at(6, 10) == number) return i + 1;
  }
  return lines.size();
}

}  // namespace

void draw_picture(int32 frame, const std::string& library, int32 number, int32 selection) {
  core::SketchState& s = sketch();
  s.picture_frame = frame;
  core::program_paths.picture_file = core::char_substr(library, 0, path_length);
  if (number == s.last_picture_number && selection == s.last_picture_option) return;
  s.last_picture_number = number;
  s.last_picture_option = selection;
  std::vector<std::string> lines;
  if (!library_lines(core::program_paths.picture_file, lines)) return;
  std::size_t i = find_picture(lines, number);
  if (i >= lines.size()) return;
  Fields f{lines[i]};
  plot_state.picture_height_ratio = f.real_at(6, 15);
  interpret_picture(lines, i + 1);
}

void redraw_picture() {
  core::SketchState& s = sketch();
  if (s.picture_frame == 0) return;
  gino::define_rgb(0, 1.0f, 1.0f, 1.0f);
  gm::clear_graphics_frame(s.picture_frame);
  graphics::set_graphics_frame(s.picture_frame, 2);
  graphics::fit_picture_frame();
  std::vector<std::string> lines;
  if (!library_lines(core::program_paths.picture_file, lines)) return;
  const std::size_t i = find_picture(lines, s.last_picture_number);
  if (i >= lines.size()) return;
  interpret_picture(lines, i + 1);
}

LibraryContents read_picture_library(const std::string& path) {
  LibraryContents c;
  std::vector<std::string> lines;
  c.readable = read_lines(path, lines);
  LibraryPicture* current = nullptr;
  std::size_t i = 0;
  auto fault = [&](std::size_t line, const std::string& what) {
    c.faults.push_back("line " + std::to_string(line + 1) + ": " + what);
  };
  while (i < lines.size()) {
    if (is_pict(lines[i])) {
      Fields f{lines[i]};
      const int32 number = f.int_at(6, 10);
      if (f.bad) fault(i, "picture number is no number");
      if (c.pictures.contains(number)) fault(i, "picture " + std::to_string(number) + " twice");
      current = &c.pictures[number];
      ++i;
      if (i >= lines.size()) {
        fault(i - 1, "no height-ratio line");
        break;
      }
      Fields rf{lines[i]};
      current->height_ratio = rf.real_at(6, 15);
      if (rf.bad || current->height_ratio <= 0.0f) fault(i, "height ratio is no positive number");
      ++i;
      continue;
    }
    const std::size_t start = i;
    const Record r = read_record(lines, i);
    if (current == nullptr) {
      fault(start, "record before the first picture");
      continue;
    }
    ++current->records;
    if (r.unknown) fault(start, "unknown key \"" + r.key + "\"");
    if (r.bad) fault(start, "a field of " + r.key + " is no number");
    if (r.cut) fault(start, r.key + " cut off");
    if (r.key == "POLY" && r.x.size() > static_cast<std::size_t>(max_points)) fault(start, "polygon of more than 104 points");
    if (r.key == "GRUP") current->groups.insert(r.ints[0]);
  }
  return c;
}

}  // namespace pictures
