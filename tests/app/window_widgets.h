// The widgets of the master window a user can type into, for the sweeps over every entry.
#pragma once

#include "kit/gm.h"
#include "kit/widget_model.h"

namespace app_test {

// The window a widget lies in: a secondary window (the graphic editor's) is a window of its own.
inline int window_of(int handle) {
  for (const gm::Widget* w = gm::find_widget(handle);
       w != nullptr && w->parent != 0 && w->kind != gm::widget_kind::dialogue_box; w = gm::find_widget(handle))
    handle = w->parent;
  return handle;
}

// Whether the widget takes input: neither it nor a parent is hidden or grey.
inline bool takes_input(int handle) {
  for (const gm::Widget* w = gm::find_widget(handle); w != nullptr; w = gm::find_widget(w->parent)) {
    if (w->status == gm::status_hidden || w->status == gm::status_grey) return false;
    if (w->parent == 0) break;
  }
  return true;
}

}  // namespace app_test
