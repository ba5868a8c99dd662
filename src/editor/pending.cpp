// Bodies of the editor's services not built yet; each does the least that keeps its callers
// correct. The grid-step dialog's handler is built and waits here for the editor's grid tool.
#include <string>

#include "core/program_state.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "graphics/plot_state_data.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "task/task.h"
#include "task/task_data.h"

namespace editor {

using graphics::plot_state;

// The editor's dialog of the grid step: its two actions, the step kept where the editor snaps.
void handle_grid_step_dialog(int32 kind, int32 dialog, int32 entry) {
  if (kind == 1) gm::enq_value_setting(entry, plot_state.grid_step);
  if (kind == 2) gm::remove_window(dialog);
}

}  // namespace editor
