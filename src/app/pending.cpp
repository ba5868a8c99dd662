// Bodies of program-frame services whose parts are not built yet.
#include <string>

#include "app/app.h"
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"

namespace app {

// Until the about box is built its version line is handle 0 and keeps nothing; the report
// header then reads core::version_text, the same text.
void set_version_text() { gm::set_text_setting(core::dialog_widgets.version_text_line, core::version_text); }

// The window layout is not built yet: the results window keeps the place it was built at.
void place_output_panel(int32 /*window*/) {}

// The help pane is not built yet: only the key shown last is kept.
void show_help_topic(const std::string& /*help_file*/, const std::string& key) {
  core::program_paths.last_help_key = key;
}

// The windows are laid out by the kit's view until the layout is built.
void layout_main_window(int32 /*mode*/, int32 /*results_window*/, int32 /*results_text*/, int32 /*results_tree*/,
                        int32 /*a*/, int32 /*b*/, int32 /*c*/, int32 /*d*/) {}

// The stored geometry ("winsize"), else the geometry the master window is built with; the
// screen fitting comes with the layout manager.
void read_window_size(int32& x, int32& y, int32& width, int32& height) {
  x = 76;
  y = 153;
  width = 1025;
  height = 646;
  std::string stored;
  if (gino::enq_registry_value(0, core::settings_key, "winsize", stored, 255) == 0) {
    int32 sx = 0, sy = 0, sw = 0, sh = 0;
    if (core::parse_window_size(stored, sx, sy, sw, sh) && sw > 0 && sh > 0) {
      x = sx;
      y = sy;
      width = sw;
      height = sh;
    }
  }
  core::program_state.window_width = width;
  core::program_state.window_height = height;
}

// The window shows at its stored size; maximising comes with the layout manager.
void read_window_type(int32 /*window*/) {}

// The task-dependent widgets are not built yet: nothing is greyed or made available.
void enable_task_widgets() {}
void disable_task_widgets() {}

// The new-version check is not built yet: no notice, nothing ends the program.
void check_for_update(const std::string& /*version_text*/, int32 /*length*/) {}

// The edit commands are not built yet: the clipboard stays as it is.
void edit_copy(int32& /*block_columns*/, int32& /*block_rows*/) {}
void edit_paste(int32& /*block_columns*/, int32& /*block_rows*/) {}
void get_active_cell() {}
void edit_delete() {}
void edit_cut(int32& /*block_columns*/, int32& /*block_rows*/) {}
void edit_copy_cells(int32& /*first_column*/, int32& /*first_row*/, int32& /*block_columns*/, int32& /*block_rows*/) {}
void get_cell_selection(int32& /*first_column*/, int32& /*first_row*/, int32& /*columns*/, int32& /*rows*/) {}
void clear_cell_range(int32 /*first_column*/, int32 /*first_row*/, int32 /*columns*/, int32 /*rows*/) {}

// The documentation page is not opened yet.
void open_documentation(const std::string& /*program_code*/) {}

// The dialogs' handlers are not built yet: an action in a dialog changes nothing.
void invoke_parallel_shift_dialog(int32 /*widget*/) {}
void invoke_font_size_dialog(int32 /*widget*/) {}
void invoke_font_dialog(int32 /*widget*/) {}
void invoke_grid_step_dialog(int32 /*mode*/) {}

// The dialogs and secondary windows besides the results window are not built yet: their handles
// stay 0, which every kit routine accepts.
void build_graphics_window() {}
void build_parallel_shift_dialog() {}
void build_font_size_dialog() {}
void build_about_box() {}
void build_font_dialog() {}
void build_grid_step_dialog() {}
void build_recent_tasks_dialog() {}
void build_footers_dialog() {}
void build_new_version_dialog() {}
void build_rtf_command_dialog() {}

}  // namespace app
