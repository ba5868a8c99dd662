// The one instance of the task records and the identity constants,
// value-initialised as at program start, with their shared-area resets.
#include "task/task_data.h"

#include "core/area_registry.h"
#include "core/unit_areas.h"

namespace task {

thread_local TaskData task_records{};
PELLISTO_RESET_AREA(task_records);
PELLISTO_UNIT_AREA(task_records);

ProgramIdentity program_identity{};
PELLISTO_RESET_AREA(program_identity);

}  // namespace task
