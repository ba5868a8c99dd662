// Paints a display list of the graphics device (device coordinates, y up, each
// primitive with its own colour) into a rectangle of a Qt painter.
#pragma once

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "kit/display_list.h"

namespace gm::qt {

QColor qcolour(const gino::Rgb& c);
// Draws a text from the left end of its baseline at `at` (pixels), turned by angle degrees
// counter-clockwise. height is the character height and width the average character width in
// pixels, as the kit and its metafiles give them; the text is stretched to that width (0 keeps
// the font's own proportions).
void draw_kit_text(QPainter& painter, const QPointF& at, const QString& text, QFont font, double height, double width,
                   double angle, const QColor& colour);

// The pens, brushes and fonts of a picture, each made once for its colour, style, width or size
// and kept for every primitive that uses it.
class PaintTools {
 public:
  const QPen& line_pen(const QColor& colour, gino::line_style style, float line_width);
  const QBrush& brush(const QColor& colour);
  // The kit's font at a pixel height and its average character width.
  const QFont& font(int pixel_height, double& natural_width);

 private:
  struct SizedFont {
    QFont font;
    double natural_width = 0.0;
  };
  std::unordered_map<std::uint64_t, QPen> pens_;
  std::unordered_map<QRgb, QBrush> brushes_;
  std::unordered_map<int, SizedFont> fonts_;
};

// Draws the primitives first..last-1 of the list, its box mapped onto target; nothing is filled.
void paint_primitives(QPainter& painter, const gino::DisplayList& list, const QRectF& target, std::size_t first,
                      std::size_t last, PaintTools& tools);
// Fills target with the list's background and draws its primitives, the list's box mapped onto target.
void paint_display_list(QPainter& painter, const gino::DisplayList& list, const QRectF& target);

}  // namespace gm::qt
