// The handler of the designation and parameter fields of the layer pages: the pages read into
// the task, the terrain sketch redrawn without a highlighted layer, and for a selected field
// its help and picture.
#include <string>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "graphics/graphics.h"
#include "gui/main_window.h"
#include "gui/mask_pages.h"
#include "gui/masks.h"
#include "kit/gino_graphics.h"
#include "pictures/pictures.h"

namespace gui {

namespace {

constexpr int parameter_count = 4;

// The help key and picture of a field of a layer page.
struct FieldHelp {
  const char* key;
  int32 picture;
  int32 variant;
};

// The field of layer page k that the widget is, with its help; false for another widget.
bool field_help(int32 widget, int32 layer, FieldHelp& help) {
  if (widget == core::soil_layer_mask_widgets.layer_name_entries[layer]) {
    help = {"[HELP Bez]", 7, 1};
    return true;
  }
  for (int c = 1; c <= parameter_count; ++c) {
    if (widget != parameter_entry(layer, c)) continue;
    help = {"[HELP Kennw]", 9, c};
    return true;
  }
  return false;
}

}  // namespace

void handle_layer_fields(int32 widget, int32 kind) {
  core::ProgramState& ps = core::program_state;
  ps.active_widget = widget;
  read_layer_designations();
  const int32 kept = ps.sketch_state.current_element;
  ps.sketch_state.current_element = -1;
  pictures::draw_terrain_sketch();
  gino::flush_graphics();
  // Every page is examined, so that a field selected on a page other than the highlighted
  // layer's shows its help as well.
  if (kind == 0 && widget != 0) {
    FieldHelp help{};
    for (int32 k = 1; k <= core::soil_layer_page_count; ++k) {
      if (!field_help(widget, k, help)) continue;
      show_help_topic(core::program_paths.help_text_path, help.key);
      pictures::draw_picture(ps.sketch_state.picture_frame, core::program_paths.picture_library_path, help.picture,
                             help.variant);
      break;
    }
  }
  ps.sketch_state.current_element = kept;
}

}  // namespace gui
