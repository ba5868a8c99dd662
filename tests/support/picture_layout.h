// Layout checks of a drawn picture in device coordinates: the box a text covers, whether a
// primitive lies inside its frame, which texts overlap one another, which a line crosses and
// which a fill drawn later covers.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kit/display_list.h"

namespace test_support {

// A box in device coordinates; empty while x0 > x1.
struct DeviceBox {
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  void take(float x, float y);
  bool empty() const { return x0 > x1; }
};

// A primitive's box: a text by its characters (one character width each, a UTF-8 sequence one
// character, trailing blanks not counted), a quarter of its height below the baseline to its
// height above, turned by its angle; any other primitive by its points.
DeviceBox box_of(const gino::Primitive& p);

// The primitives of `items` that reach more than `slack` beyond the list's box, each named.
std::vector<std::string> outside_frame(const gino::DisplayList& list, const std::vector<gino::Primitive>& items,
                                       float slack = 0.5f);

// One fault of the labels: the text and what meets it.
struct LabelClash {
  std::size_t text = 0;   // index in items
  std::size_t other = 0;  // the other text, the line or the fill
  std::string what;       // "text", "line" or "fill"
};

// Texts whose boxes, shrunk by `shrink` device units on every side, overlap another text's box,
// are crossed by a line or polyline segment, or lie under a filled polygon drawn after them.
// Only the texts for which `checked` is true are looked at (all when it is empty).
std::vector<LabelClash> label_clashes(const std::vector<gino::Primitive>& items, float shrink,
                                      bool (*checked)(const gino::Primitive&) = nullptr);

// A clash as one line of a failure message.
std::string describe(const std::vector<gino::Primitive>& items, const LabelClash& c);

}  // namespace test_support
