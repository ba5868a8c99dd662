// Layout checks of a drawn picture in device coordinates.
#include "support/picture_layout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace test_support {

// The bounds start inverted, so the first point sets all four. A box of a single point has x0
// equal to x1 and is not empty.
void DeviceBox::take(float x, float y) {
  x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
}

DeviceBox box_of(const gino::Primitive& p) {
  DeviceBox b;
  if (p.kind != gino::primitive_kind::text) {
    for (const auto& q : p.points) b.take(q.x, q.y);
    return b;
  }
  // A text of blanks alone, or one without a position, gives an empty box, which the checks below
  // skip.
  const std::size_t end = p.text.find_last_not_of(' ');
  if (end == std::string::npos || p.points.empty()) return b;
  // UTF-8 continuation bytes have the top bits 10 and are left out, so a two-byte umlaut counts as
  // one character.
  const auto characters = std::count_if(p.text.begin(), p.text.begin() + static_cast<std::ptrdiff_t>(end + 1),
                                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  const float length = static_cast<float>(characters) * p.char_width;
  const float a = p.angle * 3.14159265f / 180.0f;
  // The four corners are turned about the text's origin and the upright box round them is kept.
  // Five characters 10 wide and 20 high at (100, 50) cover x 100 to 150 and y 45 to 70 at 0
  // degrees, and x 80 to 105 and y 50 to 100 at 90 degrees.
  for (const float along : {0.0f, length})
    for (const float across : {-0.25f * p.char_height, p.char_height})
      b.take(p.points[0].x + along * std::cos(a) - across * std::sin(a),
             p.points[0].y + along * std::sin(a) + across * std::cos(a));
  return b;
}

std::vector<std::string> outside_frame(const gino::DisplayList& list, const std::vector<gino::Primitive>& items,
                                       float slack) {
  std::vector<std::string> out;
  for (const gino::Primitive& p : items) {
    const DeviceBox b = box_of(p);
    if (b.empty()) continue;
    if (b.x0 < list.x0 - slack || b.x1 > list.x1 + slack || b.y0 < list.y0 - slack || b.y1 > list.y1 + slack) {
      std::ostringstream s;
      s << (p.kind == gino::primitive_kind::text ? "\"" + p.text + "\"" : std::string("a line")) << " (" << b.x0
        << ".." << b.x1 << ", " << b.y0 << ".." << b.y1 << ") outside (" << list.x0 << ".." << list.x1 << ", "
        << list.y0 << ".." << list.y1 << ")";
      out.push_back(s.str());
    }
  }
  return out;
}

namespace {

// Whether the segment a-b passes through the open box.
bool segment_meets(const DeviceBox& b, gino::DevicePoint a, gino::DevicePoint e) {
  // t0 to t1 is the part of the segment still inside the box, cut down by the left, right, lower
  // and upper side in turn. For a box from 0 to 10 both ways and a segment from (-5, 5) to (15,
  // 5), the left side raises t0 to 0.25 and the right side lowers t1 to 0.75, so they meet.
  double t0 = 0.0, t1 = 1.0;
  const double dx = e.x - a.x, dy = e.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - b.x0, b.x1 - a.x, a.y - b.y0, b.y1 - a.y};
  for (int k = 0; k < 4; ++k) {
    // A segment parallel to this side has no crossing with it: on the side or beyond it the
    // segment misses the box, otherwise the other sides decide.
    if (p[k] == 0.0) {
      if (q[k] <= 0.0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    // Equality counts as a miss, so a segment that only touches a side or corner is no clash.
    if (t0 >= t1) return false;
  }
  return true;
}

// Counts the edges crossed by a ray to the right; an odd number means inside. Comparing with > at
// both ends counts a vertex shared by two edges once and rules out level edges, so the division is
// never by zero.
bool point_in_polygon(const std::vector<gino::DevicePoint>& ring, float x, float y) {
  bool in = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const auto& a = ring[i];
    const auto& b = ring[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

bool polygon_meets(const DeviceBox& b, const std::vector<gino::DevicePoint>& ring) {
  if (ring.size() < 3) return false;
  for (std::size_t k = 0; k + 1 < ring.size(); ++k)
    if (segment_meets(b, ring[k], ring[k + 1])) return true;
  // A fill that covers the label whole has no edge in its box; the box centre settles that case.
  return point_in_polygon(ring, (b.x0 + b.x1) / 2.0f, (b.y0 + b.y1) / 2.0f);
}

}  // namespace

std::vector<LabelClash> label_clashes(const std::vector<gino::Primitive>& items, float shrink,
                                      bool (*checked)(const gino::Primitive&)) {
  std::vector<LabelClash> out;
  // Boxes share their index with the items; anything that is not a text keeps an empty box. A text
  // narrower than twice `shrink` ends up empty as well and is passed over: 8 wide shrunk by 5 runs
  // from 5 to 3.
  std::vector<DeviceBox> boxes(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind != gino::primitive_kind::text) continue;
    DeviceBox b = box_of(items[i]);
    if (b.empty()) continue;
    b.x0 += shrink, b.x1 -= shrink, b.y0 += shrink, b.y1 -= shrink;
    boxes[i] = b;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    const gino::Primitive& t = items[i];
    if (t.kind != gino::primitive_kind::text || boxes[i].empty()) continue;
    if (checked != nullptr && !checked(t)) continue;
    const DeviceBox& b = boxes[i];
    // Every other item is compared, earlier ones too, so two overlapping texts are reported twice,
    // once from each side, if `checked` admits both.
    for (std::size_t j = 0; j < items.size(); ++j) {
      if (j == i) continue;
      const gino::Primitive& o = items[j];
      bool meets = false;
      std::string what;
      if (o.kind == gino::primitive_kind::text) {
        const DeviceBox& c = boxes[j];
        meets = !c.empty() && c.x0 < b.x1 && b.x0 < c.x1 && c.y0 < b.y1 && b.y0 < c.y1;
        what = "text";
      } else if (o.kind == gino::primitive_kind::polygon) {
        // Items stand in drawing order: a fill before the text is its background, and only a later
        // one can hide it. Lines count in either order.
        meets = j > i && polygon_meets(b, o.points);
        what = "fill";
      } else {
        for (std::size_t k = 0; k + 1 < o.points.size() && !meets; ++k) meets = segment_meets(b, o.points[k], o.points[k + 1]);
        what = "line";
      }
      if (meets) out.push_back({i, j, what});
    }
  }
  return out;
}

// `items` must be the vector the clash was found in, as the clash holds only indices. The text box
// is worked out anew without the shrinking, so it prints larger than the one compared.
std::string describe(const std::vector<gino::Primitive>& items, const LabelClash& c) {
  const gino::Primitive& t = items[c.text];
  const gino::Primitive& o = items[c.other];
  std::ostringstream s;
  const DeviceBox b = box_of(t);
  s << "\"" << t.text << "\" (" << b.x0 << ".." << b.x1 << ", " << b.y0 << ".." << b.y1 << ") meets a " << c.what;
  if (o.kind == gino::primitive_kind::text) {
    s << " \"" << o.text << "\"";
  } else if (!o.points.empty()) {
    const DeviceBox ob = box_of(o);
    s << " (" << ob.x0 << ".." << ob.x1 << ", " << ob.y0 << ".." << ob.y1 << ", colour " << o.colour.red << " "
      << o.colour.green << " " << o.colour.blue << ")";
  }
  return s.str();
}

}  // namespace test_support
