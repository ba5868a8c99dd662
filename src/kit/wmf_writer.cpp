// Windows-metafile writer: a header of 9 words, then records of 16-bit words
// (size in words, function, parameters). Pens, brushes and fonts are created
// when a primitive needs another one and deleted when replaced.
#include "kit/wmf_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <system_error>
#include <vector>

#include "kit/gino_graphics.h"
#include "kit/sys.h"
#include "kit/text.h"

namespace gino {
namespace {

// Record functions.
constexpr std::uint16_t meta_eof = 0x0000;
constexpr std::uint16_t meta_setbkmode = 0x0102;
constexpr std::uint16_t meta_setmapmode = 0x0103;
constexpr std::uint16_t meta_setpolyfillmode = 0x0106;
constexpr std::uint16_t meta_settextalign = 0x012E;
constexpr std::uint16_t meta_selectobject = 0x012D;
constexpr std::uint16_t meta_deleteobject = 0x01F0;
constexpr std::uint16_t meta_settextcolor = 0x0209;
constexpr std::uint16_t meta_setwindoworg = 0x020B;
constexpr std::uint16_t meta_setwindowext = 0x020C;
constexpr std::uint16_t meta_setviewportext = 0x020E;
constexpr std::uint16_t meta_intersectcliprect = 0x0416;
constexpr std::uint16_t meta_createpenindirect = 0x02FA;
constexpr std::uint16_t meta_createfontindirect = 0x02FB;
constexpr std::uint16_t meta_createbrushindirect = 0x02FC;
constexpr std::uint16_t meta_polygon = 0x0324;
constexpr std::uint16_t meta_polyline = 0x0325;
constexpr std::uint16_t meta_exttextout = 0x0A32;

constexpr std::uint16_t mm_anisotropic = 8;
constexpr std::uint16_t bk_transparent = 1;
constexpr std::uint16_t fill_alternate = 1;
constexpr std::uint16_t ta_left_baseline = 24;
constexpr std::uint16_t ps_solid = 0, ps_dash = 1, ps_dot = 2;
constexpr std::uint16_t bs_solid = 0;
constexpr std::uint16_t fw_normal = 400;
constexpr std::uint8_t ansi_charset = 0;
constexpr std::uint8_t variable_pitch_swiss = 0x22;
constexpr const char* font_face = "Arial";

std::uint32_t colour_ref(const Rgb& c) {
  auto byte = [](float v) {
    if (!(v > 0.0f)) return 0u;
    if (v >= 1.0f) return 255u;
    return static_cast<unsigned>(std::lround(v * 255.0f));
  };
  return byte(c.red) | (byte(c.green) << 8) | (byte(c.blue) << 16);
}

// A metafile coordinate is a 16-bit integer. Lines and polygons are clipped to this box before
// they are written, texts outside it left out: the picture's own clip rectangle (its frame)
// lies far inside, so what a reader shows is the same as unclipped, and a point that is no
// number (a damaged task's coordinate of 3e38 run through the picture's scale) is never
// converted to an integer.
constexpr double coord_min = -32768.0;
constexpr double coord_max = 32767.0;

// A point in metafile coordinates (y down), before rounding.
struct MetaPoint {
  double x = 0.0;
  double y = 0.0;
};

bool inside(const MetaPoint& p) {
  return p.x >= coord_min && p.x <= coord_max && p.y >= coord_min && p.y <= coord_max;
}

bool finite(const MetaPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

std::uint16_t coord(double v) {
  const double r = std::isnan(v) ? 0.0 : std::clamp(std::round(v), coord_min, coord_max);
  return static_cast<std::uint16_t>(static_cast<std::int16_t>(r));
}

// Where the segment a-b meets the side x = bound (along_x) or y = bound: that coordinate is
// the bound, the other one is interpolated from the end nearer the side, so that a far end of
// 3e38 does not swamp it.
MetaPoint on_side(bool along_x, double bound, const MetaPoint& a, const MetaPoint& b) {
  auto across = [along_x](const MetaPoint& p) { return along_x ? p.x : p.y; };
  auto along = [along_x](const MetaPoint& p) { return along_x ? p.y : p.x; };
  const bool from_a = std::abs(bound - across(a)) <= std::abs(bound - across(b));
  const MetaPoint& near = from_a ? a : b;
  const MetaPoint& far = from_a ? b : a;
  const double other = along(near) + (bound - across(near)) / (across(far) - across(near)) * (along(far) - along(near));
  const double kept = std::clamp(other, coord_min, coord_max);
  return along_x ? MetaPoint{bound, kept} : MetaPoint{kept, bound};
}

// Beyond this distance from the box's centre an end of a segment is first brought nearer.
constexpr double far_out = 1048576.0;

bool lies_far_out(const MetaPoint& p) { return std::max(std::abs(p.x), std::abs(p.y)) > far_out; }

// An end far out (3e38) moved along its segment to four times that distance from a point `from`
// of the segment that is not, still beyond the box.
void bring_nearer(MetaPoint& end, const MetaPoint& from) {
  if (!lies_far_out(end)) return;
  const double scale = 4.0 * far_out / std::max(std::abs(end.x - from.x), std::abs(end.y - from.y));
  end = MetaPoint{from.x + (end.x - from.x) * scale, from.y + (end.y - from.y) * scale};
}

// The part of the segment a-b inside the coordinate box (Liang-Barsky), each end that lies
// outside moved onto the side it crosses and marked cut; false when no part lies inside or a
// point is not finite.
bool clip_to_box(MetaPoint& a, MetaPoint& b, bool& a_cut, bool& b_cut) {
  a_cut = b_cut = false;
  if (!finite(a) || !finite(b)) return false;
  // Ends far out are first brought nearer, so that the part inside is resolved as exactly as
  // between near ends, where the segment's parameter could not tell it from no part at all:
  // one far end toward the other end; both toward the segment's point nearest the box's centre
  // (the float coordinates of two far ends hold that point only roughly, an axis-parallel
  // line exactly), none when even that point is far out.
  if (lies_far_out(a) && lies_far_out(b)) {
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    const double t = length2 > 0.0 ? std::clamp(-(a.x * dx + a.y * dy) / length2, 0.0, 1.0) : 0.0;
    const MetaPoint nearest{a.x + t * dx, a.y + t * dy};
    if (lies_far_out(nearest)) return false;
    bring_nearer(a, nearest);
    bring_nearer(b, nearest);
  } else {
    bring_nearer(a, b);
    bring_nearer(b, a);
  }
  struct Edge {
    double step, room;
    bool along_x;
    double bound;
  };
  const double dx = b.x - a.x, dy = b.y - a.y;
  const Edge edges[] = {{-dx, a.x - coord_min, true, coord_min},
                        {dx, coord_max - a.x, true, coord_max},
                        {-dy, a.y - coord_min, false, coord_min},
                        {dy, coord_max - a.y, false, coord_max}};
  double t0 = 0.0, t1 = 1.0;
  const Edge* enters = nullptr;
  const Edge* leaves = nullptr;
  for (const Edge& e : edges) {
    if (e.step == 0.0) {
      if (e.room < 0.0) return false;
      continue;
    }
    const double t = e.room / e.step;
    if (e.step < 0.0 && t > t0) {
      t0 = t;
      enters = &e;
    } else if (e.step > 0.0 && t < t1) {
      t1 = t;
      leaves = &e;
    }
  }
  if (t0 >= t1) return false;
  const MetaPoint from = a, to = b;
  if (enters != nullptr) a = on_side(enters->along_x, enters->bound, from, to);
  if (leaves != nullptr) b = on_side(leaves->along_x, leaves->bound, from, to);
  a_cut = enters != nullptr;
  b_cut = leaves != nullptr;
  return true;
}

// The ring clipped to the coordinate box, one side after the other (Sutherland-Hodgman: the
// box is convex, so a ring of any shape keeps its inside). Empty when a point is not finite.
std::vector<MetaPoint> clipped_ring(std::vector<MetaPoint> ring) {
  if (!std::all_of(ring.begin(), ring.end(), finite)) return {};
  struct Side {
    bool along_x;
    double bound;
    bool below;  // inside lies below the bound
  };
  constexpr Side sides[] = {
      {true, coord_min, false}, {true, coord_max, true}, {false, coord_min, false}, {false, coord_max, true}};
  for (const Side& side : sides) {
    auto in = [&side](const MetaPoint& p) {
      const double v = side.along_x ? p.x : p.y;
      return side.below ? v <= side.bound : v >= side.bound;
    };
    std::vector<MetaPoint> out;
    out.reserve(ring.size() + 2);
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const MetaPoint& a = ring[i];
      const MetaPoint& b = ring[(i + 1) % ring.size()];
      if (in(a)) out.push_back(a);
      if (in(a) != in(b)) out.push_back(on_side(side.along_x, side.bound, a, b));
    }
    ring = std::move(out);
  }
  return ring;
}

struct PenKey {
  std::uint16_t style;
  std::int16_t width;
  std::uint32_t colour;
  friend bool operator==(const PenKey&, const PenKey&) = default;
};

struct FontKey {
  std::int16_t height;
  std::int16_t width;
  std::int16_t escapement;
  friend bool operator==(const FontKey&, const FontKey&) = default;
};

class Encoder {
 public:
  Encoder(std::int32_t width, std::int32_t height, std::size_t items) : height_(height) {
    // Room for a short record per item; longer ones grow the body as needed.
    body_.reserve(64 + 16 * items);
    record(meta_setmapmode, {mm_anisotropic});
    record(meta_setwindoworg, {0, 0});
    record(meta_setwindowext, {coord(height), coord(width)});
    // A reader that does not know the document's size takes the viewport as the picture's size;
    // the same extent keeps its aspect ratio.
    record(meta_setviewportext, {coord(height), coord(width)});
    // The picture clips to its frame: what a picture draws beyond it (slip lines, loads far
    // off) stays off the page in every reader. Bottom, right, top, left.
    record(meta_intersectcliprect, {coord(height), coord(width), 0, 0});
    record(meta_setbkmode, {bk_transparent});
    record(meta_setpolyfillmode, {fill_alternate});
    record(meta_settextalign, {ta_left_baseline});
  }

  void add(const Primitive& p) {
    switch (p.kind) {
      case primitive_kind::line:
      case primitive_kind::polyline: {
        if (p.points.size() < 2) return;
        // A line drawn on from the one before is written as the records of its pieces, each
        // piece as the runs of it inside the coordinate box.
        std::vector<std::vector<MetaPoint>> runs;
        for_each_drawn_piece(p, [&](std::size_t first, std::size_t count) {
          add_clipped_runs(p.points.data() + first, count, runs);
        });
        if (runs.empty()) return;
        select_pen(pen_for(p));
        for (const std::vector<MetaPoint>& run : runs) points_record(meta_polyline, run);
        break;
      }
      case primitive_kind::polygon: {
        if (p.points.size() < 3) return;
        std::vector<MetaPoint> ring;
        ring.reserve(p.points.size());
        for (const DevicePoint& d : p.points) ring.push_back(meta_point(d));
        if (!std::all_of(ring.begin(), ring.end(), inside)) ring = clipped_ring(std::move(ring));
        if (ring.size() < 3) return;
        select_pen(PenKey{ps_solid, 1, colour_ref(p.colour)});
        select_brush(colour_ref(p.colour));
        points_record(meta_polygon, ring);
        break;
      }
      case primitive_kind::text:
        add_text(p);
        break;
    }
  }

  std::string finish() {
    record(meta_eof, {});
    std::vector<std::uint16_t> header(9);
    const std::uint32_t total = static_cast<std::uint32_t>(body_.size() + header.size());
    header[0] = 1;  // memory metafile
    header[1] = 9;  // header size in words
    header[2] = 0x0300;
    header[3] = static_cast<std::uint16_t>(total & 0xFFFF);
    header[4] = static_cast<std::uint16_t>(total >> 16);
    header[5] = static_cast<std::uint16_t>(std::max<std::size_t>(slots_.size(), 1));
    header[6] = static_cast<std::uint16_t>(max_record_ & 0xFFFF);
    header[7] = static_cast<std::uint16_t>(max_record_ >> 16);
    header[8] = 0;
    // The words little-endian, written in place; a little-endian processor holds them so.
    std::string out(static_cast<std::size_t>(total) * 2, '\0');
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(out.data(), header.data(), 2 * header.size());
      std::memcpy(out.data() + 2 * header.size(), body_.data(), 2 * body_.size());
    } else {
      std::size_t at = 0;
      auto put = [&out, &at](std::uint16_t w) {
        out[at++] = static_cast<char>(w & 0xFF);
        out[at++] = static_cast<char>(w >> 8);
      };
      for (auto w : header) put(w);
      for (auto w : body_) put(w);
    }
    return out;
  }

 private:
  // The head of a record of `count` parameters; the caller appends the parameters.
  void begin_record(std::uint16_t function, std::size_t count) {
    const std::uint32_t size = static_cast<std::uint32_t>(3 + count);
    body_.push_back(static_cast<std::uint16_t>(size & 0xFFFF));
    body_.push_back(static_cast<std::uint16_t>(size >> 16));
    body_.push_back(function);
    max_record_ = std::max(max_record_, size);
  }

  void record(std::uint16_t function, std::initializer_list<std::uint16_t> params) {
    begin_record(function, params.size());
    body_.insert(body_.end(), params.begin(), params.end());
  }

  void record(std::uint16_t function, const std::vector<std::uint16_t>& params) {
    begin_record(function, params.size());
    body_.insert(body_.end(), params.begin(), params.end());
  }

  // A page point (y up) in metafile coordinates (y down from the top of the extent).
  MetaPoint meta_point(const DevicePoint& p) const {
    return MetaPoint{static_cast<double>(p.x), static_cast<double>(height_) - static_cast<double>(p.y)};
  }

  // The runs of a path inside the coordinate box, appended to runs: a segment that leaves the
  // box ends a run, one that comes back begins the next; a segment with a point that is no
  // number is left out.
  void add_clipped_runs(const DevicePoint* points, std::size_t count,
                        std::vector<std::vector<MetaPoint>>& runs) const {
    bool open = false;  // the last run ends where the next segment begins
    for (std::size_t i = 1; i < count; ++i) {
      MetaPoint a = meta_point(points[i - 1]), b = meta_point(points[i]);
      bool a_cut = false, b_cut = false;
      if (!clip_to_box(a, b, a_cut, b_cut)) {
        open = false;
        continue;
      }
      if (!open || a_cut) runs.push_back({a});
      runs.back().push_back(b);
      open = !b_cut;
    }
  }

  // A record of points, more than a record holds written as several, each beginning where
  // the one before ended (a polygon is cut at the limit, as ever).
  void points_record(std::uint16_t function, const std::vector<MetaPoint>& points) {
    constexpr std::size_t most = 16000;
    std::size_t first = 0;
    do {
      const std::size_t n = std::min(points.size() - first, most);
      begin_record(function, 1 + 2 * n);
      body_.push_back(static_cast<std::uint16_t>(n));
      for (std::size_t i = first; i < first + n; ++i) {
        body_.push_back(coord(points[i].x));
        body_.push_back(coord(points[i].y));
      }
      first += n - 1;
    } while (function == meta_polyline && first + 1 < points.size());
  }

  static PenKey pen_for(const Primitive& p) {
    std::uint16_t style = ps_solid;
    if (p.style == line_style::dashed) style = ps_dash;
    if (p.style == line_style::dotted) style = ps_dot;
    // Kit widths are in hundredths of a unit: 0.01, the thinnest line, is one unit.
    const long w = std::lround(p.line_width * 100.0f);
    return PenKey{style, static_cast<std::int16_t>(std::clamp<long>(w, 1, 100)), colour_ref(p.colour)};
  }

  // Object table: the lowest free slot takes a new object.
  std::uint16_t create(std::uint16_t function, const std::vector<std::uint16_t>& params) {
    record(function, params);
    return take_slot();
  }
  std::uint16_t create(std::uint16_t function, std::initializer_list<std::uint16_t> params) {
    record(function, params);
    return take_slot();
  }

  std::uint16_t take_slot() {
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (!slots_[i]) {
        slots_[i] = true;
        return static_cast<std::uint16_t>(i);
      }
    slots_.push_back(true);
    return static_cast<std::uint16_t>(slots_.size() - 1);
  }

  void release(std::optional<std::uint16_t>& slot) {
    if (!slot) return;
    record(meta_deleteobject, {*slot});
    slots_[*slot] = false;
    slot.reset();
  }

  void select_pen(const PenKey& key) {
    if (pen_ && pen_key_ == key) return;
    const std::uint16_t slot = create(meta_createpenindirect, {key.style, static_cast<std::uint16_t>(key.width), 0,
                                                               static_cast<std::uint16_t>(key.colour & 0xFFFF),
                                                               static_cast<std::uint16_t>(key.colour >> 16)});
    record(meta_selectobject, {slot});
    release(pen_);
    pen_ = slot;
    pen_key_ = key;
  }

  void select_brush(std::uint32_t colour) {
    if (brush_ && brush_colour_ == colour) return;
    const std::uint16_t slot = create(meta_createbrushindirect, {bs_solid, static_cast<std::uint16_t>(colour & 0xFFFF),
                                                                 static_cast<std::uint16_t>(colour >> 16), 0});
    record(meta_selectobject, {slot});
    release(brush_);
    brush_ = slot;
    brush_colour_ = colour;
  }

  void select_font(const FontKey& key) {
    if (font_ && font_key_ == key) return;
    std::vector<std::uint16_t> params;
    params.push_back(static_cast<std::uint16_t>(key.height));
    params.push_back(static_cast<std::uint16_t>(key.width));
    params.push_back(static_cast<std::uint16_t>(key.escapement));
    params.push_back(static_cast<std::uint16_t>(key.escapement));  // orientation
    params.push_back(fw_normal);
    params.push_back(0);                                                            // italic, underline
    params.push_back(static_cast<std::uint16_t>(0 | (ansi_charset << 8)));          // strike-out, charset
    params.push_back(0);                                                            // output and clip precision
    params.push_back(static_cast<std::uint16_t>(0 | (variable_pitch_swiss << 8)));  // quality, pitch and family
    std::array<char, 32> face{};
    std::copy_n(font_face, std::char_traits<char>::length(font_face), face.begin());
    for (std::size_t i = 0; i < face.size(); i += 2)
      params.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(face[i]) |
                                                  (static_cast<unsigned char>(face[i + 1]) << 8)));
    const std::uint16_t slot = create(meta_createfontindirect, params);
    record(meta_selectobject, {slot});
    release(font_);
    font_ = slot;
    font_key_ = key;
  }

  void add_text(const Primitive& p) {
    if (p.points.empty()) return;
    // A text whose anchor lies outside the coordinate box lies far off the picture's frame.
    const MetaPoint anchor = meta_point(p.points[0]);
    if (!inside(anchor)) return;
    std::string bytes = kit::encode_cp1252(p.text);
    if (bytes.empty()) return;
    if (bytes.size() > 8000) bytes.resize(8000);
    const std::uint32_t colour = colour_ref(p.colour);
    if (!text_colour_ || *text_colour_ != colour) {
      record(meta_settextcolor,
             {static_cast<std::uint16_t>(colour & 0xFFFF), static_cast<std::uint16_t>(colour >> 16)});
      text_colour_ = colour;
    }
    double angle = std::fmod(static_cast<double>(p.angle), 360.0);
    if (angle < 0) angle += 360.0;
    const long tenths = std::lround(angle * 10.0) % 3600;
    const long h = std::max(1L, std::lround(p.char_height));
    const long w = std::max(0L, std::lround(p.char_width));
    select_font(FontKey{static_cast<std::int16_t>(-std::min(h, 32000L)), static_cast<std::int16_t>(std::min(w, 32000L)),
                        static_cast<std::int16_t>(tenths)});
    const std::uint16_t count = static_cast<std::uint16_t>(bytes.size());
    if (bytes.size() % 2) bytes.push_back('\0');
    begin_record(meta_exttextout, 4 + bytes.size() / 2);
    body_.push_back(coord(anchor.y));
    body_.push_back(coord(anchor.x));
    body_.push_back(count);
    body_.push_back(0);  // no clipping or opaque rectangle
    for (std::size_t i = 0; i < bytes.size(); i += 2)
      body_.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }

  std::int32_t height_;
  std::vector<std::uint16_t> body_;
  std::uint32_t max_record_ = 3;
  std::vector<bool> slots_;
  std::optional<std::uint16_t> pen_, brush_, font_;
  PenKey pen_key_{};
  std::uint32_t brush_colour_ = 0;
  FontKey font_key_{};
  std::optional<std::uint32_t> text_colour_;
};

}  // namespace

std::string encode_wmf(const DisplayList& picture, std::int32_t width, std::int32_t height) {
  Encoder encoder(width, height, picture.items.size());
  for (const Primitive& p : picture.items) encoder.add(p);
  return encoder.finish();
}

bool write_wmf(const std::filesystem::path& path, const DisplayList& picture, std::int32_t width, std::int32_t height) {
  return write_wmf_bytes(path, encode_wmf(picture, width, height));
}

bool write_wmf_bytes(const std::filesystem::path& path, const std::string& bytes) {
  if (sys::write_scratch_file(path, bytes)) return true;
  std::error_code ec;
  std::filesystem::remove(path, ec);  // never leave an earlier picture in its place
  return false;
}

}  // namespace gino
