// Drawing routines of the graphics kit. The screen device draws into the
// active frame's display list, the metafile device into its own picture, which
// flush_graphics completes as a Windows metafile. Colours are captured when drawn.
#include "kit/gino_graphics.h"
#include "kit/unit_log.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <limits>
#include <system_error>
#include <vector>

#include "kit/gm_view.h"
#include "kit/wmf_writer.h"

namespace gino {

GraphicsDevice graphics_device;

namespace {

constexpr double degrees_to_radians = 3.14159265358979323846 / 180.0;
// A user broken line or hatch with more pieces than this is drawn solid: the picture stays
// bounded whatever spacing a caller passes.
constexpr std::size_t max_pieces = 200000;
// The kit's hatch style 1: spacing 10 device units at 45 degrees, single hatch.
constexpr std::array<float, hatch_record_size> kit_hatch_style = {10.0f, 45.0f, 0.0f, 0.0f, 0.0f, 0.0f};

float clamp_component(float v) {
  if (!(v > 0.0f)) return 0.0f;  // also NaN
  return v > 1.0f ? 1.0f : v;
}

void default_palette(GraphicsDevice& g) {
  g.palette.fill(Rgb{0.0f, 0.0f, 0.0f});
  g.palette[0] = Rgb{1.0f, 1.0f, 1.0f};
}

void default_attributes(GraphicsDevice& g) {
  g.line_colour = 1;
  g.line_width = 0.01f;
  g.broken_line = 0;
  g.broken_line_styles.clear();
  g.hatch_styles.clear();
  g.hatch_styles[1] = kit_hatch_style;
  g.pen_x = g.pen_y = 0.0f;
  g.char_width = 6.0f;
  g.char_height = 8.0f;
  g.string_angle = 0.0f;
  g.char_font = 101;
  g.font_weight = 0;
  g.error_mode = 0;
}

GraphicsFrame* screen_frame() {
  GraphicsDevice& g = graphics_device;
  // The device keeps a record only of a live frame: an erased frame's is forgotten with it.
  if (g.active_frame == 0) return nullptr;
  auto it = g.frames.find(g.active_frame);
  return it == g.frames.end() ? nullptr : &it->second;
}

// The display list drawing goes to now, nullptr when no device takes drawing.
DisplayList* target() {
  GraphicsDevice& g = graphics_device;
  switch (g.current) {
    case device_kind::metafile:
      return g.metafile.open ? &g.metafile.picture : nullptr;
    case device_kind::screen: {
      if (g.screen_suspended || g.screen_unseen) return nullptr;
      GraphicsFrame* f = screen_frame();
      return f ? &f->picture : nullptr;
    }
    case device_kind::none:
      break;
  }
  return nullptr;
}

DevicePoint transformed(float x, float y) {
  const Transform2d& t = graphics_device.transform;
  return DevicePoint{static_cast<float>(t.a * x + t.b * y + t.c), static_cast<float>(t.d * x + t.e * y + t.f)};
}

Rgb current_colour() {
  const GraphicsDevice& g = graphics_device;
  if (g.line_colour < 0 || g.line_colour >= palette_size) return Rgb{};
  return g.palette[static_cast<std::size_t>(g.line_colour)];
}

Primitive new_primitive(primitive_kind kind) {
  Primitive p;
  p.kind = kind;
  p.colour = current_colour();
  p.line_width = graphics_device.line_width;
  return p;
}

void append(DisplayList& list, Primitive&& p) {
  list.items.push_back(std::move(p));
  ++list.revision;
}

bool same_bits(const DevicePoint& a, const DevicePoint& b) {
  return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
         std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}

// Appends a line piece of n >= 2 transformed points in the current colour and width. A piece
// that starts on the very point where the list's last line ends, in its colour, style and width,
// extends that line (a picture drawn segment by segment is a few long lines, not a primitive per
// segment); a primitive sealed by a flush is never extended.
void append_line(DisplayList& list, line_style style, const DevicePoint* points, std::size_t n) {
  const Rgb colour = current_colour();
  const float width = graphics_device.line_width;
  if (list.items.size() > list.sealed_items) {
    Primitive& last = list.items.back();
    if ((last.kind == primitive_kind::line || last.kind == primitive_kind::polyline) && last.style == style &&
        last.line_width == width && last.colour == colour && last.points.size() >= 2 &&
        last.points.size() < std::numeric_limits<std::uint32_t>::max() - n && same_bits(last.points.back(), points[0])) {
      last.kind = primitive_kind::polyline;
      last.joins.push_back(static_cast<std::uint32_t>(last.points.size() - 1));
      last.points.insert(last.points.end(), points + 1, points + n);
      ++list.revision;
      return;
    }
  }
  Primitive p = new_primitive(n == 2 ? primitive_kind::line : primitive_kind::polyline);
  p.style = style;
  p.points.assign(points, points + n);
  append(list, std::move(p));
}

// The dash and gap of the current broken line when it is a user style, else nothing.
bool user_dashes(float& dash, float& gap) {
  const GraphicsDevice& g = graphics_device;
  if (g.broken_line < 32) return false;
  auto it = g.broken_line_styles.find(g.broken_line);
  if (it == g.broken_line_styles.end()) return false;
  dash = it->second.values[1];
  gap = it->second.values[2];
  return std::isfinite(dash) && std::isfinite(gap) && dash > 0.0f && gap > 0.0f;
}

line_style kit_style() {
  switch (graphics_device.broken_line) {
    case 1:
      return line_style::dashed;
    case 2:
      return line_style::dotted;
    default:
      return line_style::solid;
  }
}

// The box outside which no generated piece (a dash, a hatch line) is kept: the target's box
// widened by its own size on every side, so that what lies near the box is drawn as ever and
// the pieces of a picture are bounded by its box, however far its lines run beyond it.
struct ClipBox {
  double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
};

ClipBox clip_box(const DisplayList& list) {
  const double x0 = std::min(list.x0, list.x1), x1 = std::max(list.x0, list.x1);
  const double y0 = std::min(list.y0, list.y1), y1 = std::max(list.y0, list.y1);
  const double margin = std::max(x1 - x0, y1 - y0);
  return {x0 - margin, x1 + margin, y0 - margin, y1 + margin};
}

// The part [s0, s1] of segment i of the path (lengths along it, before the transform) inside the
// clip box; false when the segment lies outside.
bool clipped_part(const ClipBox& box, const DevicePoint& p, const DevicePoint& q, double len, double& s0, double& s1) {
  const Transform2d& t = graphics_device.transform;
  const double px = t.a * p.x + t.b * p.y + t.c, py = t.d * p.x + t.e * p.y + t.f;
  const double qx = t.a * q.x + t.b * q.y + t.c, qy = t.d * q.x + t.e * q.y + t.f;
  double t0 = 0.0, t1 = 1.0;
  if (!clip_segment(box.x0, box.x1, box.y0, box.y1, px, py, qx, qy, t0, t1)) return false;
  s0 = t0 <= 0.0 ? 0.0 : t0 * len;
  s1 = t1 >= 1.0 ? len : t1 * len;
  return true;
}

// Draws a path of n device points (before the transform) in the current style. A user broken
// line becomes solid dash pieces, the pattern running on along the whole path; dashes are made
// only within the clip box.
void draw_path(DisplayList& list, const DevicePoint* path, std::size_t n) {
  if (n < 2) return;
  float dash = 0.0f, gap = 0.0f;
  if (user_dashes(dash, gap)) {
    const ClipBox box = clip_box(list);
    const double period = static_cast<double>(dash) + static_cast<double>(gap);
    double total = 0.0;
    for (std::size_t i = 1; i < n; ++i) {
      const double len = std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
      double s0 = 0.0, s1 = 0.0;
      if (len > 0.0 && clipped_part(box, path[i - 1], path[i], len, s0, s1)) total += s1 - s0;
    }
    if (total / period < static_cast<double>(max_pieces)) {
      double phase = 0.0;  // position inside the pattern
      for (std::size_t i = 1; i < n; ++i) {
        const double x0 = path[i - 1].x, y0 = path[i - 1].y;
        const double len = std::hypot(path[i].x - x0, path[i].y - y0);
        if (!(len > 0.0)) continue;
        double s = 0.0, end = len;
        if (!clipped_part(box, path[i - 1], path[i], len, s, end)) {
          if (std::isfinite(len)) phase = std::fmod(phase + len, period);
          continue;
        }
        if (s > 0.0) phase = std::fmod(phase + s, period);
        const double ux = (path[i].x - x0) / len, uy = (path[i].y - y0) / len;
        // The pieces are measured from where the segment enters the box: however long the
        // segment, every step moves on.
        const double bx = x0 + ux * s, by = y0 + uy * s, span = end - s;
        double along = 0.0;
        while (along < span) {
          const double period_left = (phase < dash) ? dash - phase : dash + gap - phase;
          const double step = std::min(period_left, span - along);
          if (phase < dash) {
            const DevicePoint piece[2] = {
                transformed(static_cast<float>(bx + ux * along), static_cast<float>(by + uy * along)),
                transformed(static_cast<float>(bx + ux * (along + step)), static_cast<float>(by + uy * (along + step)))};
            append_line(list, line_style::solid, piece, 2);
          }
          along += step;
          phase += step;
          if (phase >= dash + gap) phase -= dash + gap;
        }
        if (end < len) phase = std::fmod(phase + (len - end), period);
      }
      return;
    }
  }
  if (n == 2) {
    const DevicePoint piece[2] = {transformed(path[0].x, path[0].y), transformed(path[1].x, path[1].y)};
    append_line(list, kit_style(), piece, 2);
    return;
  }
  std::vector<DevicePoint> points;
  points.reserve(n);
  for (std::size_t i = 0; i < n; ++i) points.push_back(transformed(path[i].x, path[i].y));
  append_line(list, kit_style(), points.data(), n);
}

// Hatch lines of a ring at the given angle, spaced `spacing` apart (even-odd inside), made only
// where they meet the clip box of the list drawn into.
void hatch_lines(const DisplayList& list, const std::vector<DevicePoint>& ring, double spacing, double angle_degrees,
                 std::vector<std::pair<DevicePoint, DevicePoint>>& out) {
  const double a = angle_degrees * degrees_to_radians;
  const double ux = std::cos(a), uy = std::sin(a);  // along the hatch lines
  const double vx = -uy, vy = ux;                   // across them
  double tmin = 1e300, tmax = -1e300;
  for (const DevicePoint& p : ring) {
    const double t = p.x * vx + p.y * vy;
    tmin = std::min(tmin, t);
    tmax = std::max(tmax, t);
  }
  if (!(spacing > 0.0) || !std::isfinite(tmin) || !std::isfinite(tmax)) return;
  // The clip box taken back before the device transform: the range across and along the
  // hatch lines that its corners span.
  double smin = -1e300, smax = 1e300;
  const Transform2d& tr = graphics_device.transform;
  const double det = tr.a * tr.e - tr.b * tr.d;
  if (det != 0.0 && std::isfinite(det)) {
    const ClipBox box = clip_box(list);
    double bt0 = 1e300, bt1 = -1e300, bs0 = 1e300, bs1 = -1e300;
    for (const double cx : {box.x0, box.x1}) {
      for (const double cy : {box.y0, box.y1}) {
        const double x = (tr.e * (cx - tr.c) - tr.b * (cy - tr.f)) / det;
        const double y = (-tr.d * (cx - tr.c) + tr.a * (cy - tr.f)) / det;
        bt0 = std::min(bt0, x * vx + y * vy);
        bt1 = std::max(bt1, x * vx + y * vy);
        bs0 = std::min(bs0, x * ux + y * uy);
        bs1 = std::max(bs1, x * ux + y * uy);
      }
    }
    tmin = std::max(tmin, bt0);
    tmax = std::min(tmax, bt1);
    smin = bs0;
    smax = bs1;
    if (tmin > tmax) return;
  }
  // A spacing too fine for the polygon's size gives no hatch rather than an endless one.
  if ((tmax - tmin) / spacing * static_cast<double>(ring.size()) > 100.0 * static_cast<double>(max_pieces)) return;
  std::vector<double> cuts;
  for (double k = std::ceil(tmin / spacing); k * spacing <= tmax; k += 1.0) {
    const double t = k * spacing;
    cuts.clear();
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
      const DevicePoint& p = ring[i];
      const DevicePoint& q = ring[i + 1];
      const double tp = p.x * vx + p.y * vy, tq = q.x * vx + q.y * vy;
      if ((tp <= t && t < tq) || (tq <= t && t < tp)) {
        const double f = (t - tp) / (tq - tp);
        const double x = p.x + f * (q.x - p.x), y = p.y + f * (q.y - p.y);
        cuts.push_back(x * ux + y * uy);
      }
    }
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); i += 2) {
      if (cuts[i + 1] - cuts[i] <= 0.0) continue;
      if (cuts[i + 1] < smin || cuts[i] > smax) continue;  // outside the clip box
      auto point = [&](double s) {
        return DevicePoint{static_cast<float>(s * ux + t * vx), static_cast<float>(s * uy + t * vy)};
      };
      out.emplace_back(point(cuts[i]), point(cuts[i + 1]));
      if (out.size() > max_pieces) return;
    }
  }
}

// The bytes of the metafile last written, kept so that the program need not read back the file
// it has just written; they stand for the file only while the device still says it wrote that
// file's picture of that revision.
struct KeptMetafile {
  std::string file_name;
  std::int64_t revision = -1;
  std::string bytes;
};
KeptMetafile kept_metafile;

void write_metafile() {
  MetafileDevice& m = graphics_device.metafile;
  kept_metafile = KeptMetafile{};
  if (m.file_name.empty()) {
    m.write_status = metafile_write_failed;
    return;
  }
  std::string bytes = encode_wmf(m.picture, static_cast<std::int32_t>(std::lround(m.limit_width)),
                                 static_cast<std::int32_t>(std::lround(m.limit_height)));
  const bool ok = write_wmf_bytes(std::filesystem::path(m.file_name), bytes);
  m.write_status = ok ? metafile_written : metafile_write_failed;
  m.written_revision = m.picture.revision;
  if (ok) kept_metafile = KeptMetafile{m.file_name, m.written_revision, std::move(bytes)};
}

// A picture is flushed after each part drawn, and each write is the whole file: a flush only marks
// the picture, and its file is written once something may look at it or change what it holds (its
// name, its limits, the device, the status, the file). The file then holds the picture as it was
// at the flush, as if written then: the file is encoded from the primitives (drawing only appends
// them) and the limits alone, and neither changes unseen in between.
void write_flushed_metafile() {
  MetafileDevice& m = graphics_device.metafile;
  if (!m.flush_pending) return;
  m.flush_pending = false;
  if (!m.open) return;
  if (m.picture.revision == m.flushed_revision) {
    write_metafile();
    return;
  }
  // Drawn on since the flush: the later primitives wait aside while the flushed picture is written.
  std::vector<Primitive>& items = m.picture.items;
  std::vector<Primitive> later(std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(m.flushed_items)),
                               std::make_move_iterator(items.end()));
  items.resize(m.flushed_items);
  const std::int64_t revision = m.picture.revision;
  m.picture.revision = m.flushed_revision;
  write_metafile();
  m.picture.revision = revision;
  items.insert(items.end(), std::make_move_iterator(later.begin()), std::make_move_iterator(later.end()));
}

}  // namespace

// ---- Start and end ---------------------------------------------------------------------------

void reset_graphics() {
  write_flushed_metafile();
  graphics_device = GraphicsDevice{};
  default_palette(graphics_device);
  default_attributes(graphics_device);
}

void open_gino() {
  GraphicsDevice& g = graphics_device;
  default_palette(g);
  default_attributes(g);
  g.gino_open = true;
  g.current = device_kind::screen;
  g.screen_suspended = false;
  g.transform = Transform2d{};
}

void ogl_win() {
  write_flushed_metafile();
  graphics_device.current = device_kind::screen;
  graphics_device.screen_suspended = false;
}

void close_device() {
  write_flushed_metafile();
  GraphicsDevice& g = graphics_device;
  if (g.current == device_kind::metafile && g.metafile.open &&
      g.metafile.written_revision != g.metafile.picture.revision)
    write_metafile();
  g.metafile.open = false;
  g.current = device_kind::none;
}

void close_gino() {
  close_device();
  graphics_device.gino_open = false;
}

// ---- Colours and line attributes -------------------------------------------------------------

void define_rgb(std::int32_t index, float red, float green, float blue) {
  if (kit::note_in_unit([=] { define_rgb(index, red, green, blue); })) return;
  if (index < 0 || index >= palette_size) return;
  graphics_device.palette[static_cast<std::size_t>(index)] =
      Rgb{clamp_component(red), clamp_component(green), clamp_component(blue)};
}

Rgb enq_rgb(std::int32_t index) {
  if (index < 0 || index >= palette_size) return Rgb{};
  return graphics_device.palette[static_cast<std::size_t>(index)];
}

void set_line_colour(std::int32_t index) {
  if (kit::note_in_unit([=] { set_line_colour(index); })) return;
  graphics_device.line_colour = index;
}

void set_line_width(float width) {
  if (kit::note_in_unit([=] { set_line_width(width); })) return;
  if (std::isfinite(width) && width >= 0.0f) graphics_device.line_width = width;
}

void set_broken_line(std::int32_t style) {
  if (kit::note_in_unit([=] { set_broken_line(style); })) return;
  graphics_device.broken_line = style;
}

void define_broken_line_style(std::int32_t style, float count, float dash, float gap, float offset) {
  if (kit::note_in_unit([=] { define_broken_line_style(style, count, dash, gap, offset); })) return;
  if (style < 32) return;  // styles below 32 are the kit's own
  graphics_device.broken_line_styles[style].values = {count, dash, gap, offset};
}

void enq_hatch_style(std::int32_t style, std::array<float, hatch_record_size>& record) {
  auto it = graphics_device.hatch_styles.find(style);
  if (it == graphics_device.hatch_styles.end()) it = graphics_device.hatch_styles.find(1);
  record = it != graphics_device.hatch_styles.end() ? it->second : kit_hatch_style;
}

void define_hatch_style(std::int32_t style, const std::array<float, hatch_record_size>& record) {
  if (kit::note_in_unit([=] { define_hatch_style(style, record); })) return;
  if (style < 1) return;
  graphics_device.hatch_styles[style] = record;
}

void set_char_font(std::int32_t font) {
  if (kit::note_in_unit([=] { set_char_font(font); })) return;
  graphics_device.char_font = font;
}
void set_font_weight(std::int32_t weight) {
  if (kit::note_in_unit([=] { set_font_weight(weight); })) return;
  graphics_device.font_weight = weight;
}
void set_error_mode(std::int32_t mode) {
  if (kit::note_in_unit([=] { set_error_mode(mode); })) return;
  graphics_device.error_mode = mode;
}

// ---- Drawing ---------------------------------------------------------------------------------

void move_to_2d(float x, float y) {
  if (kit::note_in_unit([=] { move_to_2d(x, y); })) return;
  graphics_device.pen_x = x;
  graphics_device.pen_y = y;
}

void draw_line_to_2d(float x, float y) {
  if (kit::note_in_unit([=] { draw_line_to_2d(x, y); })) return;
  GraphicsDevice& g = graphics_device;
  const DevicePoint path[2] = {{g.pen_x, g.pen_y}, {x, y}};
  move_to_2d(x, y);
  if (DisplayList* list = target()) draw_path(*list, path, 2);
}

void draw_polyline_to_2d(std::int32_t n, const float* x, const float* y) {
  if (n > 0 && x && y && kit::unit_log() != nullptr) {
    std::vector<float> xs(x, x + n), ys(y, y + n);
    kit::note_in_unit([=] { draw_polyline_to_2d(n, xs.data(), ys.data()); });
    return;
  }
  GraphicsDevice& g = graphics_device;
  if (n <= 0 || !x || !y) return;
  std::vector<DevicePoint> path{{g.pen_x, g.pen_y}};
  for (std::int32_t i = 0; i < n; ++i) path.push_back(DevicePoint{x[i], y[i]});
  move_to_2d(x[n - 1], y[n - 1]);
  if (DisplayList* list = target()) draw_path(*list, path.data(), path.size());
}

void fill_polygon_to_2d_1(std::int32_t style, std::int32_t n, const float* x, const float* y) {
  if (n > 0 && x && y && kit::unit_log() != nullptr) {
    std::vector<float> xs(x, x + n), ys(y, y + n);
    kit::note_in_unit([=] { fill_polygon_to_2d_1(style, n, xs.data(), ys.data()); });
    return;
  }
  GraphicsDevice& g = graphics_device;
  if (n <= 0 || !x || !y) return;
  const DevicePoint start{g.pen_x, g.pen_y};
  move_to_2d(x[n - 1], y[n - 1]);
  DisplayList* list = target();
  if (!list) return;
  std::vector<DevicePoint> ring{start};
  for (std::int32_t i = 0; i < n; ++i) ring.push_back(DevicePoint{x[i], y[i]});
  if (!(ring.back() == ring.front())) ring.push_back(ring.front());
  if (ring.size() < 4) return;  // fewer than three corners encloses nothing
  for (const DevicePoint& p : ring)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  if (style == 0) {
    Primitive p = new_primitive(primitive_kind::polygon);
    for (const DevicePoint& q : ring) p.points.push_back(transformed(q.x, q.y));
    append(*list, std::move(p));
    return;
  }
  std::array<float, hatch_record_size> record{};
  enq_hatch_style(style, record);
  std::vector<std::pair<DevicePoint, DevicePoint>> lines;
  hatch_lines(*list, ring, record[0], record[1], lines);
  if (record[5] == 1.0f) hatch_lines(*list, ring, record[0], record[1] + 90.0f, lines);
  for (const auto& [a, b] : lines) {
    const DevicePoint piece[2] = {a, b};
    draw_path(*list, piece, 2);
  }
}

void set_char_size(float width, float height) {
  if (kit::note_in_unit([=] { set_char_size(width, height); })) return;
  if (std::isfinite(width) && width >= 0.0f) graphics_device.char_width = width;
  if (std::isfinite(height) && height > 0.0f) graphics_device.char_height = height;
}

void set_str_angle(float degrees) {
  if (kit::note_in_unit([=] { set_str_angle(degrees); })) return;
  if (std::isfinite(degrees)) graphics_device.string_angle = degrees;
}

void display_str(const std::string& text, std::int32_t n) {
  if (kit::note_in_unit([=] { display_str(text, n); })) return;
  if (n <= 0) return;
  // The first n characters; a zero character ends the text.
  std::size_t end = 0;
  std::int32_t count = 0;
  while (end < text.size() && count < n) {
    const unsigned char c = static_cast<unsigned char>(text[end]);
    if (c == 0) break;
    std::size_t len = 1;
    if (c >= 0xF0)
      len = 4;
    else if (c >= 0xE0)
      len = 3;
    else if (c >= 0xC0)
      len = 2;
    end = std::min(text.size(), end + len);
    ++count;
  }
  std::string shown = text.substr(0, end);
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  if (shown.empty()) return;
  DisplayList* list = target();
  if (!list) return;
  GraphicsDevice& g = graphics_device;
  Primitive p = new_primitive(primitive_kind::text);
  p.points = {transformed(g.pen_x, g.pen_y)};
  p.text = std::move(shown);
  p.char_width = g.char_width;
  p.char_height = g.char_height;
  p.angle = g.string_angle;
  append(*list, std::move(p));
}

void flush_graphics() {
  if (kit::note_in_unit([=] { flush_graphics(); })) return;
  GraphicsDevice& g = graphics_device;
  if (DisplayList* list = target()) list->sealed_items = list->items.size();
  if (g.current == device_kind::metafile) {
    if (g.metafile.open) {
      g.metafile.flush_pending = true;
      g.metafile.flushed_items = g.metafile.picture.items.size();
      g.metafile.flushed_revision = g.metafile.picture.revision;
    }
    return;
  }
  if (g.current == device_kind::screen && !g.screen_suspended) gm::current_view().flush_graphics();
}

namespace {

// The screen frame's picture drawing goes to now, nullptr when drawing goes elsewhere or nowhere.
DisplayList* screen_target() { return graphics_device.current == device_kind::screen ? target() : nullptr; }

// Moves the list's backdrop to its end, over what was drawn since it.
void move_backdrop_to_end(DisplayList& list) {
  std::vector<Primitive>& items = list.items;
  const auto at = [&](std::size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
  std::rotate(at(list.backdrop_first), at(list.backdrop_first + list.backdrop_count), items.end());
  list.backdrop_first = items.size() - list.backdrop_count;
  ++list.backdrop_moves;
}

}  // namespace

std::int64_t new_backdrop_serial() {
  static std::int64_t last = 0;  // for the whole process: a number stands for one backdrop only
  return ++last;
}

void begin_backdrop() {
  if (kit::note_in_unit([] { begin_backdrop(); })) return;
  GraphicsDevice& g = graphics_device;
  g.backdrop_frame = 0;
  DisplayList* list = screen_target();
  if (!list) return;
  // The backdrop's first line must not draw on the last one before it.
  list->sealed_items = list->items.size();
  list->backdrop_drawing = true;
  list->backdrop_drawing_first = list->items.size();
  g.backdrop_frame = g.active_frame;
}

std::int64_t end_backdrop() {
  if (kit::note_in_unit([] { end_backdrop(); })) return 0;
  GraphicsDevice& g = graphics_device;
  DisplayList* list = screen_target();
  const bool begun = g.backdrop_frame != 0 && g.backdrop_frame == g.active_frame;
  g.backdrop_frame = 0;
  if (!list || !begun || !list->backdrop_drawing) return 0;
  list->backdrop_drawing = false;
  std::vector<Primitive>& items = list->items;
  const std::size_t start = list->backdrop_drawing_first;
  list->sealed_items = items.size();
  if (start >= items.size()) return list->backdrop_count > 0 ? list->backdrop_serial : 0;
  const std::size_t count = items.size() - start, first = list->backdrop_first;
  const auto at = [&](std::size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
  if (list->backdrop_count == count && first + count <= start && std::equal(at(start), items.end(), at(first))) {
    // The same again: the copy goes, and the backdrop moves over what was drawn since it.
    items.erase(at(start), items.end());
    move_backdrop_to_end(*list);
  } else {
    list->backdrop_first = start;
    list->backdrop_count = count;
    list->backdrop_serial = new_backdrop_serial();
  }
  list->sealed_items = items.size();
  ++list->revision;
  return list->backdrop_serial;
}

bool raise_backdrop(std::int64_t backdrop) {
  DisplayList* list = kit::unit_log() == nullptr ? screen_target() : nullptr;
  if (!list || backdrop <= 0 || list->backdrop_serial != backdrop || list->backdrop_count == 0 ||
      list->backdrop_drawing || list->backdrop_first + list->backdrop_count > list->items.size())
    return false;
  move_backdrop_to_end(*list);
  list->sealed_items = list->items.size();
  ++list->revision;
  return true;
}

// ---- Metafile device -------------------------------------------------------------------------

void suspend_device() {
  write_flushed_metafile();
  graphics_device.screen_suspended = true;
  if (graphics_device.current == device_kind::screen) graphics_device.current = device_kind::none;
}

void gui_win() {
  write_flushed_metafile();
  GraphicsDevice& g = graphics_device;
  if (g.metafile.open && g.metafile.written_revision != g.metafile.picture.revision) write_metafile();
  g.metafile.open = false;
  g.current = device_kind::screen;
  g.screen_suspended = false;
  g.transform = Transform2d{};
}

void wmf(std::int32_t /*mode*/, std::int32_t width, std::int32_t height) {
  write_flushed_metafile();
  GraphicsDevice& g = graphics_device;
  MetafileDevice& m = g.metafile;
  m.open = true;
  m.file_name.clear();
  m.picture = DisplayList{};
  m.written_revision = -1;
  m.write_status = metafile_not_written;
  m.limit_width = width > 0 ? static_cast<float>(width) : 640.0f;
  m.limit_height = height > 0 ? static_cast<float>(height) : 480.0f;
  m.picture.x1 = m.limit_width;
  m.picture.y1 = m.limit_height;
  g.current = device_kind::metafile;
  g.transform = Transform2d{};
}

std::int32_t remove_file(const std::string& name) {
  write_flushed_metafile();
  if (name == kept_metafile.file_name) kept_metafile = KeptMetafile{};
  std::error_code ec;
  const std::filesystem::path path(name);
  std::filesystem::remove(path, ec);
  return std::filesystem::exists(path, ec) ? 1 : 0;
}

void set_device_file_name(const std::string& name, std::int32_t /*mode*/) {
  write_flushed_metafile();
  std::string trimmed = name;
  while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\0')) trimmed.pop_back();
  graphics_device.metafile.file_name = trimmed;
}

void define_picture_units(float units) {
  if (kit::note_in_unit([=] { define_picture_units(units); })) return;
  if (std::isfinite(units) && units > 0.0f) graphics_device.metafile.picture_units = units;
}

void enq_drawing_limits(float& width, float& height) {
  width = graphics_device.metafile.limit_width;
  height = graphics_device.metafile.limit_height;
}

void set_drawing_limits(float width, float height) {
  if (kit::note_in_unit([=] { set_drawing_limits(width, height); })) return;
  write_flushed_metafile();
  MetafileDevice& m = graphics_device.metafile;
  if (!(std::isfinite(width) && std::isfinite(height) && width > 0.0f && height > 0.0f)) return;
  m.limit_width = width;
  m.limit_height = height;
  m.picture.x1 = width;
  m.picture.y1 = height;
}

void rotate_2d(float degrees) {
  if (kit::note_in_unit([=] { rotate_2d(degrees); })) return;
  const double r = static_cast<double>(degrees) * degrees_to_radians;
  // Exact quarter turns, so a turned page keeps whole coordinates.
  double c = std::cos(r), s = std::sin(r);
  if (std::fabs(c) < 1e-12) c = 0.0;
  if (std::fabs(s) < 1e-12) s = 0.0;
  Transform2d& t = graphics_device.transform;
  const Transform2d old = t;
  t.a = old.a * c + old.b * s;
  t.b = -old.a * s + old.b * c;
  t.d = old.d * c + old.e * s;
  t.e = -old.d * s + old.e * c;
}

void shift_2d(float dx, float dy) {
  if (kit::note_in_unit([=] { shift_2d(dx, dy); })) return;
  Transform2d& t = graphics_device.transform;
  t.c += t.a * dx + t.b * dy;
  t.f += t.d * dx + t.e * dy;
}

// ---- For views and tests ---------------------------------------------------------------------

device_kind current_device() { return graphics_device.current; }
void set_screen_unseen(bool unseen) {
  if (kit::note_in_unit([=] { set_screen_unseen(unseen); })) return;
  graphics_device.screen_unseen = unseen;
}
bool drawing_kept() { return target() != nullptr; }
const DisplayList& metafile_picture() {
  // Split again only when the picture changed, so that what a caller holds of it stays valid.
  static DisplayList drawn;
  static const DisplayList* drawn_from = nullptr;
  const DisplayList& picture = graphics_device.metafile.picture;
  if (drawn_from != &picture || drawn.revision != picture.revision || drawn.x1 != picture.x1 ||
      drawn.y1 != picture.y1 || drawn.sealed_items != picture.sealed_items) {
    drawn.x0 = picture.x0;
    drawn.x1 = picture.x1;
    drawn.y0 = picture.y0;
    drawn.y1 = picture.y1;
    drawn.background = picture.background;
    drawn.revision = picture.revision;
    drawn.sealed_items = picture.sealed_items;
    drawn.items = drawn_primitives(picture);
    drawn_from = &picture;
  }
  return drawn;
}
std::int32_t metafile_write_status() {
  write_flushed_metafile();
  return graphics_device.metafile.write_status;
}

bool clip_segment(double x0, double x1, double y0, double y1, double px, double py, double qx, double qy,
                  double& t0, double& t1) {
  t0 = 0.0;
  t1 = 1.0;
  if (!std::isfinite(px) || !std::isfinite(py) || !std::isfinite(qx) || !std::isfinite(qy)) return false;
  const double dx = qx - px, dy = qy - py;
  const double edges[4][2] = {{-dx, px - x0}, {dx, x1 - px}, {-dy, py - y0}, {dy, y1 - py}};
  for (const auto& [step, room] : edges) {
    if (step == 0.0) {
      if (room < 0.0) return false;
    } else if (step < 0.0) {
      t0 = std::max(t0, room / step);
    } else {
      t1 = std::min(t1, room / step);
    }
  }
  return t0 < t1;
}

std::vector<Primitive> drawn_primitives(const DisplayList& list) {
  std::vector<Primitive> out;
  out.reserve(list.items.size());
  for (const Primitive& p : list.items) {
    if (p.joins.empty()) {
      out.push_back(p);
      continue;
    }
    for_each_drawn_piece(p, [&](std::size_t first, std::size_t count) {
      Primitive piece = p;
      piece.joins.clear();
      piece.kind = count == 2 ? primitive_kind::line : primitive_kind::polyline;
      piece.points.assign(p.points.begin() + static_cast<std::ptrdiff_t>(first),
                          p.points.begin() + static_cast<std::ptrdiff_t>(first + count));
      out.push_back(std::move(piece));
    });
  }
  return out;
}

bool written_metafile_bytes(const std::string& name, std::string& bytes) {
  write_flushed_metafile();
  const MetafileDevice& m = graphics_device.metafile;
  if (name.empty() || name != kept_metafile.file_name || name != m.file_name || m.write_status != metafile_written ||
      m.written_revision != kept_metafile.revision)
    return false;
  bytes = kept_metafile.bytes;
  return true;
}

}  // namespace gino
