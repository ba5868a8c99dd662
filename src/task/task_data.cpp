// The one instance of the task records and the identity constants,
// value-initialised as at program start, with their shared-area resets.
#include "task/task_data.h"

#include "core/area_registry.h"
#include "core/unit_areas.h"

namespace task {

thread_local TaskData task_records{};
PELLISTO_RESET_AREA(task_records);

namespace {
// A unit writes only the records reached through references of each thread (task_data.h) and
// reads the others from the main thread's: those alone are copied into a worker and back.
void assign_unit_records(void* to, const void* from) {
  TaskData& t = *static_cast<TaskData*>(to);
  const TaskData& f = *static_cast<const TaskData*>(from);
  t.current_wall_section = f.current_wall_section;
  t.all_nail_rows = f.all_nail_rows;
  t.soil_layer_table = f.soil_layer_table;
  t.option_switches = f.option_switches;
  t.facing_design_input = f.facing_design_input;
  t.report_section_flags = f.report_section_flags;
}
}  // namespace
PELLISTO_UNIT_AREA_PARTS(task_records, assign_unit_records);

ProgramIdentity program_identity{};
PELLISTO_RESET_AREA(program_identity);

}  // namespace task
