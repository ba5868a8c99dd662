// The one instance of the program's run state, zero at program start.
#include "core/program_state.h"

#include "core/area_registry.h"
#include "core/unit_areas.h"

namespace core {

thread_local constinit ProgramState program_state{};
PELLISTO_RESET_AREA(program_state);
PELLISTO_UNIT_AREA(program_state);

}  // namespace core
