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
};

extern ForceLabelState force_label_state;

}  // namespace graphics
