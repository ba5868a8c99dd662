// Bodies of mask services whose masks are not built yet. Each does the data
// effect its callers rely on, so that the task in memory is complete.
#include "gui/masks.h"

#include "task/task.h"
#include "task/task_data.h"

namespace gui {

void fill_all_masks(int32 /*mode*/) {}

// The masks' readers' effect on the task data beyond the values they show.
void read_all_masks() { task::store_mask_copies(); }

void clear_layer_list_copies() {}

// The sketches' copies do not exist yet; the work line is what the calculations read.
void update_terrain_copies(int32 /*mode*/) {
  using namespace task;
  const InitialSurface& initial = ground_surface_lines.initial_surface;
  groundwater_work_lines.point_count[2] = initial.point_count;
  for (int p = 1; p <= max_points; ++p) {
    groundwater_work_lines.x[2][p] = initial.x[p];
    groundwater_work_lines.y[2][p] = initial.y[p];
  }
}

// The load masks' lists hold no task data.
void fill_stage_choice_lists(int32 /*mode*/) {}

// The relayout only changes how table rows look, so nothing is needed before
// the masks exist.
void relayout_input_tables(int32 /*mask*/) {}

}  // namespace gui
