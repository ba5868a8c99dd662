// The store of the widget model: the one instance of the model and the read-only
// look-up of a widget by its handle. Widget-free: the graphics frames and the
// views look a widget up here; creating, changing and reading widgets is the
// menu kit's (kit/gm.h).
#pragma once

#include <cstdint>

#include "kit/widget_model.h"

namespace gm {

// The widget's record, nullptr for 0 or a freed handle. For views, the graphics frames and tests.
const Widget* find_widget(std::int32_t handle);

}  // namespace gm
