// Paints a display list of the graphics device (device coordinates, y up, each
// primitive with its own colour) into a rectangle of a Qt painter.
#pragma once

#include <QPainter>
#include <QRectF>

#include "kit/display_list.h"

namespace gm::qt {

QColor qcolour(const gino::Rgb& c);
// Fills target with the list's background and draws its primitives, the list's box mapped onto target.
void paint_display_list(QPainter& painter, const gino::DisplayList& list, const QRectF& target);

}  // namespace gm::qt
