// Bodies of the pictures' services not built yet (the sketches beside the masks, the redraw
// of the graphic shown last); each does the least that keeps its callers correct.
#include "core/program_state.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace pictures {

// The sketches are not drawn yet; the graphic kind is what callers read back.
void draw_general_sketch() { core::program_state.sketch_state.graphic_kind = 5; }

// The sketches of the methods, the given slip surface and the wall are not drawn yet; the
// graphic kind is what callers read back.
void draw_methods_sketch() {
  const bool recalculation = task::slip_surface_options.slip_surface_mode == task::recalculate_slip_surfaces;
  core::program_state.sketch_state.graphic_kind = recalculation ? 4 : 9;
}
void draw_given_slip_surface_sketch() { core::program_state.sketch_state.graphic_kind = 6; }
void draw_wall_sketch() {
  core::program_state.sketch_state.graphic_kind = core::program_state.sketch_state.current_subelement > 0 ? 18 : 8;
}

// The sketches are not drawn yet; nothing reads what the terrain sketch would draw.
void draw_terrain_sketch() {}
void draw_layers_sketch() {}
void draw_loads_sketch() {}

void redraw_current_graphic() {}

}  // namespace pictures
