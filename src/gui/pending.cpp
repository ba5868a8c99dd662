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

// The readers and fills of the pages "Bemessung" and "Ausgabeumf." are not built yet: their
// records stay as the task holds them, and their widgets show what they were given.
void read_design_mask() {}
void read_output_options() {}
void fill_design_page() {}
void fill_output_page() {}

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

// The handlers of the pages "Bemessung" and "Ausgabeumf." come with their readers: the touched
// widget becomes the active one.
void handle_design_tab(int32 widget, int32 /*kind*/) { core::program_state.active_widget = widget; }
void handle_output_tab(int32 widget, int32 /*kind*/) { core::program_state.active_widget = widget; }

// The row operations of the input tables are not built yet: the table and its count stay as
// they are.
void insert_table_point(int32 /*table*/, int32 /*row_limit*/, int32& /*row_count*/, int32 /*columns*/) {}
void delete_table_point(int32 /*table*/, int32 /*row_limit*/, int32& /*row_count*/, int32 /*columns*/) {}

}  // namespace gui
