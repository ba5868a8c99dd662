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

// The edit commands are not built yet: the clipboard stays as it is.
void edit_copy(int32& /*block_columns*/, int32& /*block_rows*/) {}
void edit_paste(int32& /*block_columns*/, int32& /*block_rows*/) {}
void get_active_cell() {}

}  // namespace app
