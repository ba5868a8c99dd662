// Resets every shared area and the kit model to the state at program start.
// Each subsystem's reset is called here as the subsystem is added.
#include "support/test_env.h"

namespace test_support {

void fresh_state() {
}

}  // namespace test_support
