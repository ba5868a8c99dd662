// The picture of a graphics frame in the Qt view: a frame keeps what it painted and paints only
// what was drawn since.
#include "kit/qt/frame_picture.h"

#include <algorithm>
#include <cmath>

namespace gm::qt {

FramePicture::Mark FramePicture::mark_of(const gino::Primitive& p) {
  return Mark{p.kind, p.points.size(), p.points.empty() ? gino::DevicePoint{} : p.points.front(), p.colour};
}

bool FramePicture::still_valid(const gino::DisplayList& list, const QSize& size, qreal pixel_ratio) const {
  if (image_.isNull() || image_.devicePixelRatio() != pixel_ratio) return false;
  const QSize pixels(static_cast<int>(std::lround(size.width() * pixel_ratio)),
                     static_cast<int>(std::lround(size.height() * pixel_ratio)));
  if (image_.size() != pixels) return false;
  if (list.x0 != x0_ || list.x1 != x1_ || list.y0 != y0_ || list.y1 != y1_ || !(list.background == background_))
    return false;
  if (painted_ > list.items.size()) return false;
  return painted_ == 0 || mark_of(list.items[painted_ - 1]) == last_painted_;
}

void FramePicture::forget() {
  image_ = QImage();
  painted_ = 0;
}

void FramePicture::paint(QPainter& painter, const gino::DisplayList& list, const QSize& size, qreal pixel_ratio) {
  const QRectF target(0, 0, size.width(), size.height());
  if (size.isEmpty()) return;
  if (!still_valid(list, size, pixel_ratio)) {
    image_ = QImage(static_cast<int>(std::lround(size.width() * pixel_ratio)),
                    static_cast<int>(std::lround(size.height() * pixel_ratio)), QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(pixel_ratio);
    image_.fill(qcolour(list.background));
    painted_ = 0;
    x0_ = list.x0;
    x1_ = list.x1;
    y0_ = list.y0;
    y1_ = list.y1;
    background_ = list.background;
  }
  // Drawing goes on by appending, or by extending the last primitive unless a flush sealed it:
  // every primitive before it is final.
  const std::size_t count = list.items.size();
  const std::size_t final_items = list.sealed_items >= count ? count : count - 1;
  if (final_items > painted_) {
    QPainter into(&image_);
    paint_primitives(into, list, target, painted_, final_items, tools_);
    painted_ = final_items;
    last_painted_ = mark_of(list.items[painted_ - 1]);
  }
  painter.drawImage(QPointF(0, 0), image_);
  paint_primitives(painter, list, target, painted_, list.items.size(), tools_);
}

}  // namespace gm::qt
