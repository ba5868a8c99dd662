// Bodies of program-frame services whose parts are not built yet.
#include "app/app.h"
#include "core/dialog_widgets.h"
#include "core/settings_data.h"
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

}  // namespace app
