// The one instance of the program's run state, zero at program start.
#include "core/program_state.h"

#include "core/area_registry.h"

namespace core {

ProgramState program_state{};
PELLISTO_RESET_AREA(program_state);

}  // namespace core
