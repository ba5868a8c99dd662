// Display lists onto a Qt painter: the box (x0..x1, y0..y1, y up) is mapped onto
// the target rectangle (y down); line widths in kit units (0.01 the thinnest).
#include "kit/qt/display_list_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace gm::qt {

QColor qcolour(const gino::Rgb& c) {
  auto byte = [](float v) { return std::clamp(static_cast<int>(std::lround(v * 255.0f)), 0, 255); };
  return QColor(byte(c.red), byte(c.green), byte(c.blue));
}

void draw_kit_text(QPainter& painter, const QPointF& at, const QString& text, QFont font, double height, double width,
                   double angle, const QColor& colour) {
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(height))));
  const double natural = QFontMetricsF(font).averageCharWidth();
  const double stretch = width > 0.0 && natural > 0.0 ? width / natural : 1.0;
  painter.save();
  painter.setFont(font);
  painter.setPen(colour);
  painter.translate(at);
  if (angle != 0.0) painter.rotate(-angle);
  painter.scale(stretch, 1.0);
  painter.drawText(QPointF(0, 0), text);
  painter.restore();
}

void paint_display_list(QPainter& painter, const gino::DisplayList& list, const QRectF& target) {
  painter.save();
  painter.setClipRect(target);
  painter.fillRect(target, qcolour(list.background));
  const double w = list.x1 - list.x0;
  const double h = list.y1 - list.y0;
  const double sx = w != 0 ? target.width() / w : 1.0;
  const double sy = h != 0 ? target.height() / h : 1.0;
  auto map = [&](const gino::DevicePoint& p) {
    return QPointF(target.left() + (p.x - list.x0) * sx, target.bottom() - (p.y - list.y0) * sy);
  };
  for (const gino::Primitive& p : list.items) {
    const QColor colour = qcolour(p.colour);
    switch (p.kind) {
      case gino::primitive_kind::line:
      case gino::primitive_kind::polyline: {
        if (p.points.size() < 2) break;
        QPolygonF poly;
        for (const auto& pt : p.points) poly << map(pt);
        QPen pen(colour);
        pen.setWidthF(std::max(1.0, std::lround(p.line_width * 100.0f) * 0.5));
        if (p.style == gino::line_style::dashed) pen.setStyle(Qt::DashLine);
        if (p.style == gino::line_style::dotted) pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(poly);
        break;
      }
      case gino::primitive_kind::polygon: {
        if (p.points.size() < 3) break;
        QPolygonF poly;
        for (const auto& pt : p.points) poly << map(pt);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(poly, Qt::OddEvenFill);
        break;
      }
      case gino::primitive_kind::text: {
        if (p.points.empty() || p.text.empty()) break;
        draw_kit_text(painter, map(p.points[0]), QString::fromStdString(p.text), QFont(QStringLiteral("Arial")),
                      p.char_height * std::abs(sy), p.char_width * std::abs(sx), p.angle, colour);
        break;
      }
    }
  }
  painter.restore();
}

}  // namespace gm::qt
