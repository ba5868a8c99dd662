// The instances of the settings and of the shared paths, empty at program start.
#include "core/settings_data.h"

#include "core/area_registry.h"

namespace core {

RegistrySettings registry_settings{};
PELLISTO_RESET_AREA(registry_settings);
ProgramPaths program_paths{};
PELLISTO_RESET_AREA(program_paths);

}  // namespace core
