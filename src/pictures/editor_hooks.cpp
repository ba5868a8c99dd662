// The calls of the graphic editor from below it, each through its hook.
#include "pictures/editor_hooks.h"

namespace pictures {

EditorHooks& editor_hooks() {
  static EditorHooks hooks;
  return hooks;
}

void editor_sketch_begins(int32 kind) {
  if (editor_hooks().sketch_begins != nullptr) editor_hooks().sketch_begins(kind);
}

void editor_sketch_redrawn() {
  if (editor_hooks().sketch_redrawn != nullptr) editor_hooks().sketch_redrawn();
}

void editor_page_changed(int32 editor_frame) {
  if (editor_hooks().page_changed != nullptr) editor_hooks().page_changed(editor_frame);
}

}  // namespace pictures
