// Resets of the core's shared areas: each area is value-initialised again.
#include "core/state_reset.h"

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"

namespace core {

void reset_program_state() { program_state = ProgramState{}; }

void reset_settings() {
  registry_settings = RegistrySettings{};
  program_paths = ProgramPaths{};
}

void reset_widget_handles() { widget_handles = WidgetHandles{}; }

}  // namespace core
