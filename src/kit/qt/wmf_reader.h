// Our reader of the Windows-metafile subset the kit's writer produces (pens,
// brushes, fonts with escapement, polylines, polygons, texts on a logical
// extent), drawing a metafile into a rectangle of a Qt painter.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <string>

namespace gm::qt {

// The logical extent (window origin and extent) a metafile sets; false when the bytes are no
// metafile or set no extent.
bool wmf_extent(const std::string& bytes, QRectF& window);
// Draws the metafile scaled onto target. Unknown records are skipped; a damaged metafile draws
// what comes before the damage. False when the bytes are no metafile.
bool draw_wmf(QPainter& painter, const std::string& bytes, const QRectF& target);
// The metafile as an image of width x height pixels on white.
QImage wmf_image(const std::string& bytes, int width, int height);

}  // namespace gm::qt
