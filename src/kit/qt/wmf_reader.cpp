// Reader of the metafile subset the kit writes: the header, then records of
// 16-bit words (size in words, function, parameters); objects live in a table
// whose lowest free slot a new pen, brush or font takes.
#include "kit/qt/wmf_reader.h"

#include <QFont>
#include <QPolygonF>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "kit/qt/display_list_painter.h"
#include "kit/text.h"

namespace gm::qt {
namespace {

// Turns the bytes of a metafile into painter calls. parse splits the bytes into Records;
// wmf_extent searches that list for the window, draw_wmf plays it on a painter, and wmf_image runs
// draw_wmf on a white image. Player must take the records in file order, because one record
// changes the state that later ones use: the window, the object table, the current pen, brush and
// font, the text colour and the pen position. Logical coordinates go through map, which scales the
// window onto the target rectangle.
constexpr std::uint32_t placeable_key = 0x9AC6CDD7u;

enum : std::uint16_t {
  meta_eof = 0x0000,
  meta_selectobject = 0x012D,
  meta_deleteobject = 0x01F0,
  meta_settextcolor = 0x0209,
  meta_setwindoworg = 0x020B,
  meta_setwindowext = 0x020C,
  meta_lineto = 0x0213,
  meta_moveto = 0x0214,
  meta_createpenindirect = 0x02FA,
  meta_createfontindirect = 0x02FB,
  meta_createbrushindirect = 0x02FC,
  meta_polygon = 0x0324,
  meta_polyline = 0x0325,
  meta_intersectcliprect = 0x0416,
  meta_rectangle = 0x041B,
  meta_textout = 0x0521,
  meta_exttextout = 0x0A32,
};

// params holds what follows the three leading words (two of size, one of function), so a record of
// size 5 has two parameters.
struct Record {
  std::uint16_t function = 0;
  std::vector<std::uint16_t> params;
};

// Low byte first: the bytes D7 CD give 0xCDD7. The casts to unsigned char keep bytes above 0x7F
// from being sign-extended. The caller must make sure that offset + 1 is inside b.
std::uint16_t word_at(const std::string& b, std::size_t offset) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[offset]) |
                                    (static_cast<unsigned char>(b[offset + 1]) << 8));
}

// The records of a metafile, up to the end record or the first damaged one.
bool parse(const std::string& bytes, std::vector<Record>& records) {
  std::size_t pos = 0;
  if (bytes.size() >= 22) {
    std::uint32_t key = word_at(bytes, 0) | (static_cast<std::uint32_t>(word_at(bytes, 2)) << 16);
    // The optional leading header is 22 bytes long; without its key the standard header is
    // expected at byte 0.
    if (key == placeable_key) pos = 22;
  }
  if (bytes.size() < pos + 18) return false;
  const std::uint16_t type = word_at(bytes, pos);
  const std::uint16_t header_words = word_at(bytes, pos + 2);
  // Nine words are the 18 bytes that pos moves on by below.
  if ((type != 1 && type != 2) || header_words != 9) return false;
  pos += 18;
  while (pos + 6 <= bytes.size()) {
    const std::uint32_t size = word_at(bytes, pos) | (static_cast<std::uint32_t>(word_at(bytes, pos + 2)) << 16);
    // A size below 3 could not even cover the record's own head, and a size of 0 would keep pos in
    // place for ever. Breaking here still returns true, so the records already read are used.
    if (size < 3 || pos + static_cast<std::size_t>(size) * 2 > bytes.size()) break;
    Record r;
    r.function = word_at(bytes, pos + 4);
    for (std::uint32_t i = 3; i < size; ++i) r.params.push_back(word_at(bytes, pos + i * 2));
    pos += static_cast<std::size_t>(size) * 2;
    if (r.function == meta_eof) break;
    records.push_back(std::move(r));
  }
  return true;
}

// Coordinates are signed: 0xFFF6 becomes -10.
std::int16_t s16(std::uint16_t w) { return static_cast<std::int16_t>(w); }

// Red is the low byte of the first word, green its high byte, blue the low byte of the second:
// 0x80FF and 0x0040 give (255, 128, 64).
QColor colour_of(std::uint16_t low, std::uint16_t high) { return QColor(low & 0xFF, (low >> 8) & 0xFF, high & 0xFF); }

struct PenObject {
  std::uint16_t style = 0;
  int width = 1;
  QColor colour;
};
struct BrushObject {
  std::uint16_t style = 0;
  QColor colour;
};
struct FontObject {
  int height = 12;
  int width = 0;       // average character width; 0 the face's own
  int escapement = 0;  // tenths of a degree, counter-clockwise
  int weight = 400;
  bool italic = false, underline = false;
  QString face;
};
using Object = std::variant<std::monostate, PenObject, BrushObject, FontObject>;

// Keeps a reference to the painter, which must outlive it. The current pen, brush and font are
// copies, not links into objects_.
class Player {
 public:
  Player(QPainter& painter, const QRectF& target) : painter_(painter), target_(target) {}

  void play(const std::vector<Record>& records) {
    for (const Record& r : records) step(r);
  }

 private:
  // Example: with org_x_ 100, ext_w_ 1000 and a target 200 wide, x = 600 lands (600 - 100) * 0.2 =
  // 100 right of the target's left edge. An extent of 0 means none is set yet and gives scale 1,
  // which also avoids dividing by zero. A negative extent mirrors the axis.
  QPointF map(std::int16_t x, std::int16_t y) const {
    const double sx = ext_w_ != 0 ? target_.width() / ext_w_ : 1.0;
    const double sy = ext_h_ != 0 ? target_.height() / ext_h_ : 1.0;
    return {target_.left() + (x - org_x_) * sx, target_.top() + (y - org_y_) * sy};
  }
  double scale_y() const { return ext_h_ != 0 ? target_.height() / ext_h_ : 1.0; }
  double scale_x() const { return ext_w_ != 0 ? target_.width() / ext_w_ : 1.0; }

  // The slot index is the handle that later select and delete records use, so the search must
  // start at the front: after slot 1 of three is deleted, the next object becomes 1 again.
  void store(Object o) {
    for (auto& slot : objects_)
      if (std::holds_alternative<std::monostate>(slot)) {
        slot = std::move(o);
        return;
      }
    objects_.push_back(std::move(o));
  }

  QPolygonF points(const std::vector<std::uint16_t>& p) const {
    QPolygonF poly;
    if (p.empty()) return poly;
    // The count in p[0] is capped by the words present: a count of 5 with seven words in p gives
    // (7 - 1) / 2 = 3 points.
    const std::size_t n = std::min<std::size_t>(p[0], (p.size() - 1) / 2);
    for (std::size_t i = 0; i < n; ++i) poly << map(s16(p[1 + 2 * i]), s16(p[2 + 2 * i]));
    return poly;
  }

  QPen qpen() const {
    if (pen_.style == 5) return Qt::NoPen;  // PS_NULL
    QPen pen(pen_.colour);
    // The width scales with the drawing but stays at least 1, so thin lines survive a small
    // target: width 3 at scale 0.1 would be 0.3 and is drawn as 1.
    pen.setWidthF(std::max(1.0, pen_.width * scale_x()));
    if (pen_.style == 1) pen.setStyle(Qt::DashLine);
    if (pen_.style == 2) pen.setStyle(Qt::DotLine);
    return pen;
  }
  QBrush qbrush() const { return brush_.style == 1 ? QBrush(Qt::NoBrush) : QBrush(brush_.colour); }

  // The height may be negative in the record, so its absolute value is used. The escapement is
  // divided by ten to give degrees: 900 becomes 90.
  void text(std::int16_t x, std::int16_t y, const std::string& raw) {
    const QString s = QString::fromStdString(kit::decode_cp1252(raw));
    QFont f(font_.face.isEmpty() ? QStringLiteral("Arial") : font_.face);
    f.setBold(font_.weight >= 600);
    f.setItalic(font_.italic);
    f.setUnderline(font_.underline);
    draw_kit_text(painter_, map(x, y), s, f, std::abs(font_.height) * scale_y(), font_.width * std::abs(scale_x()),
                  font_.escapement / 10.0, text_colour_);
  }

  // Unpacks two characters per word, low byte first: 0x4241, 0x0043 with count 3 give "ABC". A
  // count larger than the parameters hold ends early at the last word.
  static std::string bytes_of(const std::vector<std::uint16_t>& p, std::size_t first, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t w = first + i / 2;
      if (w >= p.size()) break;
      out.push_back(static_cast<char>(i % 2 == 0 ? (p[w] & 0xFF) : (p[w] >> 8)));
    }
    return out;
  }

  // Parameters stand in reverse order, y before x: a line to (30, 40) arrives as p[0] = 40, p[1] =
  // 30, and a rectangle as bottom, right, top, left. Point lists are the exception, with x first.
  // parse lets short records through, so has() must come before reads of p.
  void step(const Record& r) {
    const auto& p = r.params;
    auto has = [&](std::size_t n) { return p.size() >= n; };
    switch (r.function) {
      case meta_setwindoworg:
        if (has(2)) org_y_ = s16(p[0]), org_x_ = s16(p[1]);
        break;
      case meta_setwindowext:
        if (has(2)) ext_h_ = s16(p[0]), ext_w_ = s16(p[1]);
        break;
      case meta_createpenindirect:
        if (has(5))
          store(PenObject{p[0], s16(p[1]), colour_of(p[3], p[4])});
        else
          store(std::monostate{});
        break;
      case meta_createbrushindirect:
        if (has(3))
          store(BrushObject{p[0], colour_of(p[1], p[2])});
        else
          store(std::monostate{});
        break;
      case meta_createfontindirect: {
        FontObject f;
        if (has(9)) {
          f.height = s16(p[0]);
          f.width = std::abs(s16(p[1]));
          f.escapement = s16(p[2]);
          f.weight = s16(p[4]);
          // One word carries two flags, italic in the low byte and underline in the high byte.
          f.italic = (p[5] & 0xFF) != 0;
          f.underline = (p[5] >> 8) != 0;
          std::string face = bytes_of(p, 9, 2 * (p.size() - 9));
          // The name ends at its first NUL; without one, find returns npos and the whole string is
          // kept. An empty name makes text() fall back to Arial.
          face = face.substr(0, face.find('\0'));
          f.face = QString::fromStdString(kit::decode_cp1252(face));
        }
        store(f);
        break;
      }
      case meta_selectobject:
        // The index comes from the file, hence the bounds check. An empty slot matches none of the
        // three types and leaves the current tools as they are.
        if (has(1) && p[0] < objects_.size()) {
          const Object& o = objects_[p[0]];
          if (auto* pen = std::get_if<PenObject>(&o)) pen_ = *pen;
          if (auto* brush = std::get_if<BrushObject>(&o)) brush_ = *brush;
          if (auto* font = std::get_if<FontObject>(&o)) font_ = *font;
        }
        break;
      case meta_deleteobject:
        // The slot is emptied, not erased, so the indices of the other objects stay valid. A tool
        // already selected keeps working, being a copy.
        if (has(1) && p[0] < objects_.size()) objects_[p[0]] = std::monostate{};
        break;
      case meta_settextcolor:
        if (has(2)) text_colour_ = colour_of(p[0], p[1]);
        break;
      case meta_moveto:
        // The position is stored already mapped, so a later change of the window does not move it.
        if (has(2)) pen_at_ = map(s16(p[1]), s16(p[0]));
        break;
      case meta_lineto:
        if (has(2)) {
          QPointF to = map(s16(p[1]), s16(p[0]));
          painter_.setPen(qpen());
          painter_.drawLine(pen_at_, to);
          pen_at_ = to;
        }
        break;
      case meta_polyline: {
        QPolygonF poly = points(p);
        if (poly.size() >= 2) {
          painter_.setPen(qpen());
          painter_.setBrush(Qt::NoBrush);
          painter_.drawPolyline(poly);
        }
        break;
      }
      case meta_polygon: {
        QPolygonF poly = points(p);
        if (poly.size() >= 3) {
          painter_.setPen(qpen());
          painter_.setBrush(qbrush());
          painter_.drawPolygon(poly, Qt::OddEvenFill);
        }
        break;
      }
      case meta_intersectcliprect:
        if (has(4)) {
          const QRectF clip(map(s16(p[3]), s16(p[2])), map(s16(p[1]), s16(p[0])));
          // Intersecting can only narrow the clip, so drawing stays inside the target set by
          // draw_wmf. The corners are normalized because a mirrored axis swaps them.
          painter_.setClipRect(clip.normalized(), Qt::IntersectClip);
        }
        break;
      case meta_rectangle:
        if (has(4)) {
          painter_.setPen(qpen());
          painter_.setBrush(qbrush());
          painter_.drawRect(QRectF(map(s16(p[3]), s16(p[2])), map(s16(p[1]), s16(p[0]))));
        }
        break;
      case meta_exttextout:
        if (has(4)) {
          const std::size_t count = p[2];
          // The rectangle takes four words, which moves the text from word 4 to word 8.
          const std::size_t first = (p[3] & 0x0006) != 0 ? 8 : 4;  // opaque or clipped: a rectangle follows
          text(s16(p[1]), s16(p[0]), bytes_of(p, first, count));
        }
        break;
      case meta_textout:
        if (has(1)) {
          const std::size_t count = p[0];
          const std::size_t words = (count + 1) / 2;
          // The text is padded to whole words and the position follows it: count 5 takes words 1
          // to 3, y is p[4], x is p[5], and p needs at least 6 words.
          if (p.size() >= 1 + words + 2) text(s16(p[2 + words]), s16(p[1 + words]), bytes_of(p, 1, count));
        }
        break;
      default:
        break;
    }
  }

  QPainter& painter_;
  QRectF target_;
  int org_x_ = 0, org_y_ = 0, ext_w_ = 0, ext_h_ = 0;
  std::vector<Object> objects_;
  // These defaults apply until a select record replaces them.
  PenObject pen_{0, 1, Qt::black};
  BrushObject brush_{0, Qt::white};
  FontObject font_;
  QColor text_colour_ = Qt::black;
  QPointF pen_at_;
};

}  // namespace

// Each extent record is paired with the last origin before it, and the last such pair wins. When
// none is found, window is left unchanged.
bool wmf_extent(const std::string& bytes, QRectF& window) {
  std::vector<Record> records;
  if (!parse(bytes, records)) return false;
  bool found = false;
  double ox = 0, oy = 0;
  for (const Record& r : records) {
    if (r.function == meta_setwindoworg && r.params.size() >= 2) oy = s16(r.params[0]), ox = s16(r.params[1]);
    if (r.function == meta_setwindowext && r.params.size() >= 2) {
      window = QRectF(ox, oy, s16(r.params[1]), s16(r.params[0]));
      found = true;
    }
  }
  return found;
}

// Parsing comes before the painter is touched, so a false return leaves it unchanged. save and
// restore confine the clip, pen and brush changes of the records to this call.
bool draw_wmf(QPainter& painter, const std::string& bytes, const QRectF& target) {
  std::vector<Record> records;
  if (!parse(bytes, records)) return false;
  painter.save();
  painter.setClipRect(target);
  painter.setRenderHint(QPainter::Antialiasing, false);
  Player(painter, target).play(records);
  painter.restore();
  return true;
}

QImage wmf_image(const std::string& bytes, int width, int height) {
  // Sizes below 1 are raised to 1, since a QImage without pixels could not be painted on. Bytes
  // that are no metafile leave the image plain white.
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  draw_wmf(painter, bytes, QRectF(0, 0, image.width(), image.height()));
  return image;
}

}  // namespace gm::qt
