// Display lists onto a Qt painter: the box (x0..x1, y0..y1, y up) is mapped onto
// the target rectangle (y down); line widths in kit units (0.01 the thinnest).
#include "kit/qt/display_list_painter.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "kit/gino_graphics.h"

namespace gm::qt {

namespace {

// A text already in its font, stretched from the font's average character width to `width`.
void draw_text_in_font(QPainter& painter, const QPointF& at, const QString& text, const QFont& font,
                       double natural_width, double width, double angle, const QPen& pen) {
  const double stretch = width > 0.0 && natural_width > 0.0 ? width / natural_width : 1.0;
  painter.save();
  painter.setFont(font);
  painter.setPen(pen);
  painter.translate(at);
  if (angle != 0.0) painter.rotate(-angle);
  painter.scale(stretch, 1.0);
  painter.drawText(QPointF(0, 0), text);
  painter.restore();
}

int pixel_height_of(double height) { return std::max(1, static_cast<int>(std::lround(height))); }

}  // namespace

QColor qcolour(const gino::Rgb& c) {
  auto byte = [](float v) { return std::clamp(static_cast<int>(std::lround(v * 255.0f)), 0, 255); };
  return QColor(byte(c.red), byte(c.green), byte(c.blue));
}

void draw_kit_text(QPainter& painter, const QPointF& at, const QString& text, QFont font, double height, double width,
                   double angle, const QColor& colour) {
  font.setPixelSize(pixel_height_of(height));
  draw_text_in_font(painter, at, text, font, QFontMetricsF(font).averageCharWidth(), width, angle, QPen(colour));
}

const QPen& PaintTools::line_pen(const QColor& colour, gino::line_style style, float line_width) {
  // Half pixels per hundredth of a kit unit, at least one pixel.
  const long halves = std::max(2L, std::lround(line_width * 100.0f));
  const std::uint64_t key = static_cast<std::uint64_t>(colour.rgb() & 0xFFFFFFu) |
                            (static_cast<std::uint64_t>(style) & 0xFFu) << 24 |
                            static_cast<std::uint64_t>(std::min(halves, 0xFFFFFFL)) << 32;
  auto [it, made] = pens_.try_emplace(key);
  if (made) {
    QPen& pen = it->second;
    pen.setColor(colour);
    pen.setWidthF(static_cast<double>(halves) * 0.5);
    if (style == gino::line_style::dashed) pen.setStyle(Qt::DashLine);
    if (style == gino::line_style::dotted) pen.setStyle(Qt::DotLine);
  }
  return it->second;
}

const QBrush& PaintTools::brush(const QColor& colour) {
  auto [it, made] = brushes_.try_emplace(colour.rgb());
  if (made) it->second = QBrush(colour);
  return it->second;
}

const QFont& PaintTools::font(int pixel_height, double& natural_width) {
  auto [it, made] = fonts_.try_emplace(pixel_height);
  if (made) {
    it->second.font = QFont(QStringLiteral("Arial"));
    it->second.font.setPixelSize(pixel_height);
    it->second.natural_width = QFontMetricsF(it->second.font).averageCharWidth();
  }
  natural_width = it->second.natural_width;
  return it->second.font;
}

void paint_primitives(QPainter& painter, const gino::DisplayList& list, const QRectF& target, std::size_t first,
                      std::size_t last, PaintTools& tools) {
  last = std::min(last, list.items.size());
  if (first >= last) return;
  painter.save();
  painter.setClipRect(target);
  const double w = list.x1 - list.x0;
  const double h = list.y1 - list.y0;
  const double sx = w != 0 ? target.width() / w : 1.0;
  const double sy = h != 0 ? target.height() / h : 1.0;
  auto map = [&](const gino::DevicePoint& p) {
    return QPointF(target.left() + (p.x - list.x0) * sx, target.bottom() - (p.y - list.y0) * sy);
  };
  // Consecutive primitives mostly share colour, style and width: the pen (or brush) is looked up
  // and set only when one of them changes. Texts set their own pen and restore the state.
  QPolygonF poly;
  const gino::Primitive* styled = nullptr;  // the last line or polygon the painter's state was set for
  QColor colour;
  auto filled = [](const gino::Primitive& p) { return p.kind == gino::primitive_kind::polygon; };
  for (std::size_t i = first; i < last; ++i) {
    const gino::Primitive& p = list.items[i];
    const bool text = p.kind == gino::primitive_kind::text;
    const bool restyle = text || styled == nullptr || filled(*styled) != filled(p) || !(styled->colour == p.colour) ||
                         styled->style != p.style || styled->line_width != p.line_width;
    if (restyle) colour = qcolour(p.colour);
    if (restyle && !text) styled = &p;
    switch (p.kind) {
      case gino::primitive_kind::line:
      case gino::primitive_kind::polyline: {
        if (restyle) painter.setPen(tools.line_pen(colour, p.style, p.line_width));
        if (p.points.size() < 2) break;
        if (p.joins.empty() || p.style == gino::line_style::solid) {
          poly.clear();
          for (const auto& pt : p.points) poly << map(pt);
          painter.drawPolyline(poly);
          break;
        }
        // A broken line drawn on piece by piece: each piece starts its dashes anew, as drawn.
        gino::for_each_drawn_piece(p, [&](std::size_t from, std::size_t count) {
          poly.clear();
          for (std::size_t k = from; k < from + count; ++k) poly << map(p.points[k]);
          painter.drawPolyline(poly);
        });
        break;
      }
      case gino::primitive_kind::polygon: {
        if (restyle) {
          painter.setPen(Qt::NoPen);
          painter.setBrush(tools.brush(colour));
        }
        if (p.points.size() < 3) break;
        poly.clear();
        for (const auto& pt : p.points) poly << map(pt);
        painter.drawPolygon(poly, Qt::OddEvenFill);
        break;
      }
      case gino::primitive_kind::text: {
        if (p.points.empty() || p.text.empty()) break;
        double natural = 0.0;
        const QFont& font = tools.font(pixel_height_of(p.char_height * std::abs(sy)), natural);
        // The text sets its own pen inside save and restore, so the state stays as it was.
        draw_text_in_font(painter, map(p.points[0]), QString::fromStdString(p.text), font, natural,
                          p.char_width * std::abs(sx), p.angle, tools.line_pen(colour, gino::line_style::solid, 0.0f));
        break;
      }
    }
  }
  painter.restore();
}

void paint_display_list(QPainter& painter, const gino::DisplayList& list, const QRectF& target) {
  painter.save();
  painter.setClipRect(target);
  painter.fillRect(target, qcolour(list.background));
  painter.restore();
  PaintTools tools;
  paint_primitives(painter, list, target, 0, list.items.size(), tools);
}

}  // namespace gm::qt
