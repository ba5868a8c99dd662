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
  return true;
}

bool FramePicture::painted_prefix(const gino::DisplayList& list, std::size_t& start) const {
  const std::size_t size = list.items.size();
  if (list.backdrop_moves == backdrop_moves_) {
    // Drawing only appended since.
    start = painted_;
    return painted_ <= size && (painted_ == 0 || mark_of(list.items[painted_ - 1]) == last_painted_);
  }
  // The same backdrop moved to the end: the items before its old place are as painted; those
  // drawn after it follow them now, then the backdrop. Painting over the image from the first one
  // not yet painted (or, where the image stops inside the backdrop, from its old place) gives the
  // list's pixels, since the backdrop paints over whatever lay under it.
  if (list.backdrop_serial != backdrop_serial_ || list.backdrop_count != backdrop_count_ || backdrop_count_ == 0)
    return false;
  const std::size_t old_first = backdrop_first_, old_end = backdrop_first_ + backdrop_count_;
  if (painted_ <= old_first) {
    start = painted_;
  } else if (painted_ >= old_end) {
    start = old_first + (painted_ - old_end);
  } else {
    start = old_first;
  }
  if (start > list.backdrop_first || list.backdrop_first + list.backdrop_count > size) return false;
  // The last item painted, where it is not in the backdrop, stands just before start.
  if (painted_ > 0 && (painted_ <= old_first || painted_ > old_end))
    return mark_of(list.items[start - 1]) == last_painted_;
  return true;
}

void FramePicture::forget() {
  image_ = QImage();
  painted_ = 0;
}

void FramePicture::paint(QPainter& painter, const gino::DisplayList& list, const QSize& size, qreal pixel_ratio) {
  const QRectF target(0, 0, size.width(), size.height());
  if (size.isEmpty()) return;
  std::size_t start = 0;
  if (!still_valid(list, size, pixel_ratio) || !painted_prefix(list, start)) {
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
    start = 0;
  }
  painted_ = start;
  if (painted_ > 0) last_painted_ = mark_of(list.items[painted_ - 1]);
  backdrop_first_ = list.backdrop_first;
  backdrop_count_ = list.backdrop_count;
  backdrop_moves_ = list.backdrop_moves;
  backdrop_serial_ = list.backdrop_serial;
  // Drawing goes on by appending, or by extending the last primitive unless a flush sealed it:
  // every primitive before it is final, but for a backdrop being drawn, whose copy may still go.
  const std::size_t count = list.items.size();
  std::size_t final_items = list.sealed_items >= count ? count : count - 1;
  if (list.backdrop_drawing) final_items = std::min(final_items, list.backdrop_drawing_first);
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
