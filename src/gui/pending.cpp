// Bodies of mask services whose masks are not built yet. Each does the data
// effect its callers rely on, so that the task in memory is complete.
#include "core/program_state.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "task/task.h"
#include "task/task_data.h"

namespace gui {

}  // namespace gui
