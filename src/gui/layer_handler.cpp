// The handler of the designation and parameter fields of the layer pages: the pages read into
// the task, the terrain sketch redrawn without a highlighted layer, and for a selected field
// its help and picture.
#include <string>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "graphics/graphics.h"
#include "gui/layer_fields.h"
#include "gui/main_window.h"
#include "gui/mask_pages.h"
#include "gui/masks.h"
#include "kit/gino_graphics.h"
#include "pictures/pictures.h"

namespace gui {

namespace {

// The field of layer page k that the widget is; nullptr for another widget.
const LayerField* layer_field(int32 widget, int32 layer) {
  for (const LayerField& f : layer_fields)
    if (widget == layer_field_entry(f, layer)) return &f;
  return nullptr;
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
    for (int32 k = 1; k <= core::soil_layer_page_count; ++k) {
      const LayerField* f = layer_field(widget, k);
      if (f == nullptr) continue;
      show_help_topic(core::program_paths.help_text_path, f->help);
      pictures::draw_picture(ps.sketch_state.picture_frame, core::program_paths.picture_library_path, f->picture,
                             f->picture_variant);
      break;
    }
  }
  ps.sketch_state.current_element = kept;
}

}  // namespace gui
