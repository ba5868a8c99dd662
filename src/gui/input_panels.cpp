// The input panels built once at start-up, after the master window: the pages of the soil
// layers in the tab box of "Schichten", the partial-factor entries of the bearing panel and the
// recent-task panel. They only create widgets and keep their handles.
#include "gui/main_window.h"
#include "gui/masks.h"

namespace gui {

void build_input_panels() {
  build_soil_layer_pages();
  build_bearing_factor_entries();
  build_recent_task_panel();
}

}  // namespace gui
