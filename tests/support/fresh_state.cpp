// Resets every shared area and the kit model to the state at program start:
// the shared areas through their one registered reset, the kit by its own, and the
// layers' hooks set as the program sets them.
#include "app/app.h"
#include "core/area_registry.h"
#include "kit/headless.h"
#include "support/test_env.h"

namespace test_support {

void fresh_state() {
  gm::reset_model();
  gm::headless::set_box_echo(false);
  core::reset_all_areas();
  app::install_layer_hooks();
}

}  // namespace test_support
