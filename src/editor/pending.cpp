// Bodies of the editor's services not built yet (the graphic editor); each does the least that
// keeps its callers correct.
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

// The graphic editor is not built yet: its handles stay 0.
void build_graphic_edit_dialog() {}

// The editor's dialog of the grid step: its two actions, the step kept where the editor snaps.
void handle_grid_step_dialog(int32 kind, int32 dialog, int32 entry) {
  if (kind == 1) gm::enq_value_setting(entry, plot_state.grid_step);
  if (kind == 2) gm::remove_window(dialog);
}

// The graphic editor is not built yet: opening it changes nothing.
void handle_graphic_edit_dialog(int32 /*code*/) {}

// The graphic editor is not built yet: it has no fields, no edit points and no frame to show.
void setup_graphic_editor_fields(int32 /*kind*/) {}
void collect_edit_points() {}
void refresh_graphic_editor(int32 /*frame*/) {}

}  // namespace editor
