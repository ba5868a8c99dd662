// The handler of the tables of the page "Listen": the touched table read into the task, the
// element of the touched row highlighted in the sketch, its help and picture. The other masks
// show what the merged polygon table gave (its reader writes them), so that their readers give
// the same lines back.
#include <string>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "kit/gino_graphics.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace gui {

namespace {

void show_help(const std::string& key) { show_help_topic(core::program_paths.help_text_path, key); }

void show_picture(int32 number, int32 option) {
  pictures::draw_picture(core::program_state.sketch_state.picture_frame, core::program_paths.picture_library_path,
                         number, option);
}

void draw_terrain() {
  pictures::draw_terrain_sketch();
  gino::flush_graphics();
}

// A row of the merged polygon table: the element highlighted, the sub-element while the sketch
// is drawn, the sketch, help key and picture.
void polygon_row_action(int32 r) {
  core::SketchState& s = core::program_state.sketch_state;
  if (r == 1) {
    s.current_subelement = -3;
    draw_terrain();
    show_help("[HELP UK]");
    show_picture(8, 1);
  } else if (r == 2) {
    s.current_element = -1;
    s.current_subelement = -2;
    pictures::draw_layers_sketch();
    gino::flush_graphics();
    show_help("[HELP GW]");
    show_picture(10, 2);
  } else if (r == 3) {
    s.current_element = 0;
    s.current_subelement = -1;
    draw_terrain();
    show_help("[HELP GOK]");
    show_picture(6, 2);
  } else if (r == 4) {
    s.current_element = -10;
    s.current_subelement = 0;
    draw_terrain();
    show_help("[HELP GOK]");
    show_picture(55, 2);
  } else if (r > 4) {
    s.current_element = r - 4;
    s.current_subelement = r - 4;
    draw_terrain();
    show_help("[HELP UK]");
    show_picture(8, 2);
  }
  s.current_subelement = r - 3;
}

}  // namespace

void handle_layers_tab(int32 widget, int32 /*kind*/) {
  core::ProgramState& ps = core::program_state;
  ps.active_widget = widget;
  const core::ListsPageWidgets& w = core::lists_page_widgets;
  if (widget == 0 || (widget != w.layer_names_table && widget != w.layer_parameters_table && widget != w.polygon_table))
    return;
  store_active_cell();
  ps.active_widget = widget;
  core::SketchState& s = ps.sketch_state;
  if (widget == w.polygon_table) {
    record_terrain_lines_change(rebuild_layer_polygons);
    polygon_row_action(ps.active_row);
    return;
  }
  read_layer_names();
  if (widget == w.layer_names_table) {
    s.current_element = ps.active_row;
    s.current_subelement = ps.active_row;
    draw_terrain();
    show_help("[HELP Bez]");
    show_picture(7, 1);
  } else {
    s.current_element = ps.active_row;
    draw_terrain();
    show_help("[HELP Kennw]");
    show_picture(9, ps.active_column);
  }
}

}  // namespace gui
