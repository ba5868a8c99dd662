// The input panels built once at start-up, after the master window: the pages of the soil
// layers in the tab box of "Schichten" and the partial-factor entries of the bearing panel. They
// only create widgets and keep their handles.
#include "gui/main_window.h"
#include "gui/masks.h"

namespace gui {

void build_input_panels() {
  build_soil_layer_pages();
  build_bearing_factor_entries();
}

}  // namespace gui
