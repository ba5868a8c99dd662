// What a graphics frame of the Qt view has painted of its display list: an image kept between
// paints and extended by the primitives drawn since the last one, so that a paint during a
// calculation costs what was drawn since, not the whole picture again. Where the list's backdrop
// moved to its end since, the image is brought up by painting what came after the backdrop, then
// the backdrop once: the copies it stands for would have painted the same pixels.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <cstddef>
#include <cstdint>

#include "kit/display_list.h"
#include "kit/qt/display_list_painter.h"

namespace gm::qt {

class FramePicture {
 public:
  // Paints the list over (0, 0, size) in logical pixels at the given device pixel ratio: the kept
  // image, brought up to the list, and the last primitive, which later drawing may still extend.
  void paint(QPainter& painter, const gino::DisplayList& list, const QSize& size, qreal pixel_ratio);
  // The list was cleared: the next paint starts from its background.
  void forget();

 private:
  // What identifies the last primitive in the image, to see that the list still begins with it.
  struct Mark {
    gino::primitive_kind kind = gino::primitive_kind::line;
    std::size_t points = 0;
    gino::DevicePoint first;
    gino::Rgb colour;
    friend bool operator==(const Mark&, const Mark&) = default;
  };
  static Mark mark_of(const gino::Primitive& p);
  bool still_valid(const gino::DisplayList& list, const QSize& size, qreal pixel_ratio) const;
  // Where painting goes on in the list: the image shows its items before that index, as far as
  // painting the rest over it shows the list; false when the image must be begun anew.
  bool painted_prefix(const gino::DisplayList& list, std::size_t& start) const;

  QImage image_;
  std::size_t painted_ = 0;  // the primitives in the image: the first painted_ of the list
  Mark last_painted_;
  // The list's backdrop when the image was last painted.
  std::size_t backdrop_first_ = 0;
  std::size_t backdrop_count_ = 0;
  std::int64_t backdrop_moves_ = 0;
  std::int64_t backdrop_serial_ = 0;
  float x0_ = 0.0f, x1_ = 0.0f, y0_ = 0.0f, y1_ = 0.0f;  // the list's box when the image was begun
  gino::Rgb background_;
  PaintTools tools_;
};

}  // namespace gm::qt
