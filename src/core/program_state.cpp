// The one instance of the program's run state, zero at program start.
#include "core/program_state.h"

namespace core {

ProgramState program_state{};

}  // namespace core
