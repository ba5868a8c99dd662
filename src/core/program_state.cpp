// The one instance of the program's run state, zero at program start.
#include "core/program_state.h"

#include "core/area_registry.h"
#include "core/unit_areas.h"

namespace core {

thread_local constinit ProgramState program_state{};

namespace {
// The main thread takes the state the last unit of a parallel step left but keeps its own
// messages and status: the units' reports and statuses are made again on it, unit by unit.
void take_program_state(void* to, const void* from) {
  ProgramState& main = *static_cast<ProgramState*>(to);
  const RunMessageList messages = main.run_message_list;
  const ReportedMessages reported = main.reported_messages;
  const int32 status = main.run_status;
  main = *static_cast<const ProgramState*>(from);
  main.run_message_list = messages;
  main.reported_messages = reported;
  main.run_status = status;
}
}  // namespace
PELLISTO_RESET_AREA(program_state);
PELLISTO_UNIT_AREA_TAKEN(program_state, take_program_state);

}  // namespace core
