// Paints a display list of the graphics device (device coordinates, y up, each
// primitive with its own colour) into a rectangle of a Qt painter.
#pragma once

#include <QPainter>
#include <QRectF>

#include "kit/display_list.h"

namespace gm::qt {

QColor qcolour(const gino::Rgb& c);
// Draws a text from the left end of its baseline at `at` (pixels), turned by angle degrees
// counter-clockwise. height is the character height and width the average character width in
// pixels, as the kit and its metafiles give them; the text is stretched to that width (0 keeps
// the font's own proportions).
void draw_kit_text(QPainter& painter, const QPointF& at, const QString& text, QFont font, double height, double width,
                   double angle, const QColor& colour);
// Fills target with the list's background and draws its primitives, the list's box mapped onto target.
void paint_display_list(QPainter& painter, const gino::DisplayList& list, const QRectF& target);

}  // namespace gm::qt
