// What the calculation and the input check ask of the masks while they run: the point tables
// shown again after the check clipped a line, the circle factors of a stage set as the
// factor panel sets them, the loads taken back from the load tables. The masks live above
// the calculation; the program sets these hooks when it starts (app::install_layer_hooks),
// and each call below does nothing while its hook is not set.
#pragma once

#include "core/types.h"

namespace calc {

struct MaskHooks {
  void (*refill_layer_tables)(int32 layers) = nullptr;
  void (*set_default_factors)(int32 mode, int32 group) = nullptr;
  void (*read_load_tables)() = nullptr;
};

// The hooks in force; set once when the program starts.
MaskHooks& mask_hooks();

// Line 0 and layer lines 1..layers written back into their point tables after a clipping.
void refill_layer_tables(int32 layers);
// The default partial factors of factor panel `mode` (gui::set_default_factors).
void set_default_factors(int32 mode, int32 group);
// The load tables of the loads mask taken back into the task (gui::read_load_tables).
void read_load_tables();

}  // namespace calc
