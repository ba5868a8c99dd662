// Where the force labels of the force polygons stand: the height and code of the last
// label, carried from one force arrow to the next for the whole run. Records only.
#pragma once

#include "core/types.h"

namespace graphics {

struct ForceLabelState {
  // Height of the last force label, or the reference height a new column of labels starts at.
  real last_label_y;
  // Designation code (signed, as passed) of the last force label.
  real last_label_code;
  // The boxes (world coordinates) of the labels placed in the picture so far, so that the next
  // one is put where none lies.
  static constexpr int32 max_boxes = 40;
  int32 box_count;
  real box_x0[max_boxes], box_x1[max_boxes], box_y0[max_boxes], box_y1[max_boxes];
};

extern ForceLabelState force_label_state;

}  // namespace graphics
