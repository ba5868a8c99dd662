// Bodies of mask services whose masks are not built yet. Each does the data
// effect its callers rely on, so that the task in memory is complete.
#include "app/app.h"
#include "core/program_state.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "task/task.h"
#include "task/task_data.h"

namespace gui {

// The help pane, the picture library and the sketches are not shown yet: a change of page
// shows nothing.
void handle_main_tab_change() {}

// The line helpers of the masks are not built yet: the lines stay as they are.
void insert_text_line(int32 /*text_grid*/, DescriptionLines& /*lines*/) {}
void delete_text_line(int32 /*text_grid*/, DescriptionLines& /*lines*/) {}

// The help, picture and sketch of the page "Listen" are not shown yet: the data effect of its
// tables' handler, the widget kept and its table read into the task.
void handle_layers_tab(int32 widget, int32 /*kind*/) {
  core::program_state.active_widget = widget;
  const core::ListsPageWidgets& w = core::lists_page_widgets;
  if (widget == 0 || (widget != w.layer_names_table && widget != w.layer_parameters_table && widget != w.polygon_table))
    return;
  store_active_cell();
  if (widget == w.polygon_table) {
    rebuild_layer_polygons();
  } else {
    read_layer_names();
  }
}
// The layer operations of the page "Listen" come with the layer pages' handlers.
void insert_layer_at_click() {}
void delete_layer_at_click() {}

// The section and row operations of the page "Wand", its help, pictures and sketch are not
// built yet: its four buttons change nothing; every other action takes the page back into the
// task, so that the task follows the widgets after each callback.
void handle_wall_sections_mask(int32 widget, int32 /*kind*/) {
  core::program_state.active_widget = widget;
  const core::WallPageWidgets& w = core::wall_page_widgets;
  if (widget == 0) return;
  if (widget == w.section_table || widget == w.row_table) {
    store_active_cell();
    core::program_state.active_widget = widget;
  }
  for (int32 button : {w.insert_section_button, w.delete_section_button, w.insert_row_button, w.delete_row_button})
    if (widget == button) return;
  read_wall_section_mask();
}

// The row operations of the point tables are not built yet: the tables and counts stay.
void insert_table_point(int32 /*table*/, int32 /*row_limit*/, int32& /*row_count*/, int32 /*columns*/) {}
void delete_table_point(int32 /*table*/, int32 /*row_limit*/, int32& /*row_count*/, int32 /*columns*/) {}

// The layer operations of the layer pages are not built yet: the layers stay as they are.
void copy_previous_layer_polygon(int32 /*previous_layer*/) {}
void generate_layer_course_in_wall(int32 /*layer*/) {}
void insert_layer(int32 /*layer*/) {}
void delete_layer(int32 /*layer*/) {}

}  // namespace gui
