// The instances of the settings and of the shared paths, empty at program start.
#include "core/settings_data.h"

namespace core {

RegistrySettings registry_settings{};
ProgramPaths program_paths{};

}  // namespace core
