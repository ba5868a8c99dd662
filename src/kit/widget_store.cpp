// The store of the widget model: its one instance and the look-up by handle.
#include "kit/widget_store.h"

namespace gm {

WidgetModel widget_model;

const Widget* find_widget(std::int32_t handle) {
  if (handle <= 0 || handle >= static_cast<std::int32_t>(widget_model.widgets.size())) return nullptr;
  const Widget& w = widget_model.widgets[static_cast<std::size_t>(handle)];
  return w.kind == widget_kind::none ? nullptr : &w;
}

}  // namespace gm
