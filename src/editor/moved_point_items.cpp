// Restore of the points of the slip surfaces to recalculate that a move of the cross-section
// pushes as data items.
#include "editor/moved_point_items.h"

#include "task/task_data.h"

namespace editor {

bool restore_recalculation_point(int32 kind, real value) {
  task::RecalculationInput& r = task::recalculation_input;
  real* target = nullptr;
  switch (kind) {
    case moved_item::recalc_kink_x:
      target = &r.kink_x;
      break;
    case moved_item::recalc_kink_y:
      target = &r.kink_y;
      break;
    case moved_item::recalc_end_x:
      target = &r.end_x;
      break;
    case moved_item::recalc_centre_x:
      target = &r.circle_x;
      break;
    case moved_item::recalc_centre_y:
      target = &r.circle_y;
      break;
    default:
      return false;
  }
  *target = value;
  return true;
}

}  // namespace editor
