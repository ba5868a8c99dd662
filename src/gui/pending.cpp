// Bodies of mask services whose masks are not built yet. Each does the data
// effect its callers rely on, so that the task in memory is complete.
#include "gui/masks.h"

#include "task/task.h"
#include "task/task_data.h"

namespace gui {

void fill_all_masks(int32 /*mode*/) {}

void read_all_masks() {
  using namespace task;
  // The wall mask reader's effect: the working copy goes back into its slot.
  const int32 s = wall_section_table.current_section;
  if (wall_section_table.section_values.contains(s)) {
    for (int n = 1; n <= section_value_count; ++n) {
      wall_section_table.section_values[s][n] = section_value(current_wall_section, n);
    }
    const int32 rows = current_wall_section.current_row_count;
    wall_section_table.nail_row_count[s] = rows;
    for (int32 r = 1; r <= rows; ++r) {
      for (int32 c = 1; c <= row_columns; ++c) {
        wall_section_table.nail_tables[s][r][c] = current_wall_section.nail_row_table[r][c];
      }
    }
  }

  // Line 0 of the layer lines is the final ground surface.
  const Polyline& final_surface = ground_surface_lines.final_surface;
  layer_lines.point_count[0] = final_surface.point_count;
  for (int p = 1; p <= max_points; ++p) {
    layer_lines.line_x[0][p] = final_surface.x[p];
    layer_lines.line_y[0][p] = final_surface.y[p];
  }

  // The groundwater table's reader: the work line follows the entered line.
  groundwater_work_lines.point_count[1] = groundwater_lines.point_count;
  for (int p = 1; p <= max_points; ++p) {
    groundwater_work_lines.x[1][p] = groundwater_lines.x[p];
    groundwater_work_lines.y[1][p] = groundwater_lines.y[p];
  }
  option_switches[switch_groundwater_present] = groundwater_lines.point_count >= 2 ? 1 : 2;
}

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
