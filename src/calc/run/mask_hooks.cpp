// The calculation's calls of the masks, each through its hook.
#include "calc/run/mask_hooks.h"

namespace calc {

MaskHooks& mask_hooks() {
  static MaskHooks hooks;
  return hooks;
}

void refill_layer_tables(int32 layers) {
  if (mask_hooks().refill_layer_tables != nullptr) mask_hooks().refill_layer_tables(layers);
}
void set_default_factors(int32 mode, int32 group) {
  if (mask_hooks().set_default_factors != nullptr) mask_hooks().set_default_factors(mode, group);
}
void read_load_tables() {
  if (mask_hooks().read_load_tables != nullptr) mask_hooks().read_load_tables();
}

}  // namespace calc
