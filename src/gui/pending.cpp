// Bodies of mask services whose masks are not built yet. Each does the data
// effect its callers rely on, so that the task in memory is complete.
#include "app/app.h"
#include "core/area_registry.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "kit/gm.h"
#include "task/task.h"
#include "task/task_data.h"

namespace gui {

namespace {

// What the two load grids of the loads mask hold until the mask is built: the
// loads as last filled into the mask or entered (with no masks, the task data
// are what the user entered). The calculation puts the loads back from here.
struct LoadMaskContents {
  task::LineLoadTable line_loads;
  task::AreaLoadTable area_loads;
};
LoadMaskContents load_mask_contents{};
PELLISTO_RESET_AREA(load_mask_contents);

void show_loads_in_mask() {
  load_mask_contents.line_loads = task::line_load_table;
  load_mask_contents.area_loads = task::area_load_table;
}

}  // namespace

void fill_all_masks(int32 /*mode*/) {
  show_loads_in_mask();
  fill_text_page();
  app::fill_rtf_command_dialog();
}

// The masks' readers' effect on the task data beyond the values they show.
void read_all_masks() {
  show_loads_in_mask();
  task::store_mask_copies();
}

void clear_layer_list_copies() {}

// The choice lists belong to masks that are not built yet.
void fill_choice_lists() {}

void read_all_masks_and_text() {
  read_all_masks();
  read_text_page(0);
}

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

// The data effect of reading the load grids: every load back to what the mask holds.
void read_load_tables() {
  task::line_load_table = load_mask_contents.line_loads;
  task::area_load_table = load_mask_contents.area_loads;
}

// The looks of table cells and the toggle status by the switch, as the masks' table helpers
// give them: usable cells white with black text, spare cells light grey; a cell's attributes
// are written only when something changes.
namespace {
constexpr int32 usable_background = 0xFFFFFF;
constexpr int32 spare_colour = 0xEEEEEE;
constexpr int32 usable_text = 0;

// Gives a cell a look, writing its attributes only when one of them changes.
void give_cell_look(int32 table, int32 column, int32 row, int32 foreground, int32 background) {
  if (table <= 0) return;
  gm::CellAttributes a;
  gm::enq_cell_attribs(table, column, row, a);
  if (a.marking == 0 && a.foreground == foreground && a.background == background) return;
  a.marking = 0;
  a.foreground = foreground;
  a.background = background;
  gm::set_cell_attribs(table, column, row, a);
}
}  // namespace

void activate_table_cell(int32 table, int32 column, int32 row) {
  give_cell_look(table, column, row, usable_text, usable_background);
}

void grey_table_cell(int32 table, int32 column, int32 row) {
  give_cell_look(table, column, row, spare_colour, spare_colour);
}

void set_status_from_toggle(int32 toggle, int32 flag) {
  if (flag != 1) return;
  int32 on = 0;
  gm::enq_toggle_switch(toggle, on);
  gm::set_widget_status(toggle, on == 1 ? 2 : 1);
}

// The help pane, the picture library and the sketches are not shown yet: a change of page
// shows nothing.
void handle_main_tab_change() {}

// The line helpers of the masks are not built yet: the lines stay as they are.
void insert_text_line(int32 /*text_grid*/, DescriptionLines& /*lines*/) {}
void delete_text_line(int32 /*text_grid*/, DescriptionLines& /*lines*/) {}

// The page "Listen" is not filled yet: its tables hold nothing that is taken into the task.
void handle_layers_tab(int32 /*widget*/, int32 /*kind*/) {}
void insert_layer_at_click() {}
void delete_layer_at_click() {}

}  // namespace gui
