// Bodies of graphics services whose Parts are not built yet; each does the
// least that keeps its callers correct.
#include <string>

#include "core/program_state.h"
#include "graphics/graphics.h"

namespace graphics {

// The picture library is not read yet; nothing is drawn.
void draw_picture(int32 /*frame*/, const std::string& /*library*/, int32 /*number*/, int32 /*option*/) {}

// The sketches are not drawn yet; the graphic kind is what callers read back.
void draw_general_sketch() { core::program_state.sketch_state.graphic_kind = 5; }

// The sketches are not drawn yet; nothing reads what the terrain sketch would draw.
void draw_terrain_sketch() {}

}  // namespace graphics
