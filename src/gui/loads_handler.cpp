// The handler of the page "Lasten": every action on its tables, buttons and row toggles reads
// both load tables into the task; a table shows its help, picture and the loads sketch with the
// touched load highlighted, and the buttons insert or delete a load row.
#include "app/app.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "graphics/graphics.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "kit/gino_graphics.h"
#include "task/task_data.h"

namespace gui {

namespace {

void show_table_help(const char* key, int32 picture) {
  core::ProgramState& ps = core::program_state;
  app::show_help_topic(core::program_paths.help_text_path, key);
  graphics::draw_picture(ps.sketch_state.picture_frame, core::program_paths.picture_library_path, picture,
                         ps.active_column);
}

// The loads sketch with load `element` highlighted (the area loads follow the line loads).
void loads_sketch(int32 element) {
  core::program_state.sketch_state.current_element = element;
  graphics::draw_loads_sketch();
  gino::flush_graphics();
}

// A row operation, then the tables read back without undo entries for the rows it moved.
void row_operation(void (*operation)(), int32 first_element) {
  operation();
  int32& suspended = core::undo_buffer.recording_suspended;
  const int32 before = suspended;
  suspended = 1;
  read_load_tables();
  suspended = before;
  loads_sketch(first_element + core::program_state.active_row);
}

}  // namespace

void handle_loads_tab(int32 widget, int32 /*kind*/) {
  core::ProgramState& ps = core::program_state;
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  ps.active_widget = widget;
  if (widget == 0) return;
  if (widget == w.line_load_table || widget == w.area_load_table) {
    store_active_cell();
    ps.active_widget = widget;
  }
  read_load_tables();
  const int32 line_count = task::line_load_table.load_count;
  if (widget == w.line_load_table) {
    show_table_help("[HELP LiLa]", 11);
    loads_sketch(ps.active_row);
  } else if (widget == w.insert_line_load_button) {
    if (line_count > 0) row_operation(insert_line_load_row, 0);
  } else if (widget == w.delete_line_load_button) {
    if (line_count > 0) row_operation(delete_line_load_row, 0);
  } else if (widget == w.area_load_table) {
    show_table_help("[HELP FlLa]", 13);
    loads_sketch(ps.active_row + line_count);
  } else if (widget == w.insert_area_load_button) {
    if (task::area_load_table.load_count > 0) row_operation(insert_area_load_row, line_count);
  } else if (widget == w.delete_area_load_button) {
    if (task::area_load_table.load_count > 0) row_operation(delete_area_load_row, line_count);
  }
}

}  // namespace gui
