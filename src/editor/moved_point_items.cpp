// Restore of the points of the slip surfaces to recalculate that a move of the cross-section
// pushes as data items: each is the value of the field of "Nachrechnen" that names its item.
#include "editor/moved_point_items.h"

#include "gui/methods_fields.h"

namespace editor {

bool restore_recalculation_point(int32 kind, real value) {
  if (kind == 0) return false;
  for (const gui::ChecksField& f : gui::checks_fields) {
    if (f.item != kind) continue;
    f.value(0) = value;
    return true;
  }
  return false;
}

}  // namespace editor
