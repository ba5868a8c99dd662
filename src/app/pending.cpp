// Bodies of program-frame services whose parts are not built yet.
#include <string>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace app {

// The help pane is not built yet: only the key shown last is kept.
void show_help_topic(const std::string& /*help_file*/, const std::string& key) {
  core::program_paths.last_help_key = key;
}

// The new-version check is not built yet: no notice, nothing ends the program.
void check_for_update(const std::string& /*version_text*/, int32 /*length*/) {}

// The edit commands are not built yet: the clipboard stays as it is.
void edit_copy(int32& /*block_columns*/, int32& /*block_rows*/) {}
void edit_paste(int32& /*block_columns*/, int32& /*block_rows*/) {}
void get_active_cell() {}

// The dialogs and secondary windows besides the results window are not built yet: their handles
// stay 0, which every kit routine accepts.
void build_graphics_window() {}
void build_parallel_shift_dialog() {}
void build_font_size_dialog() {}
void build_about_box() {}
void build_font_dialog() {}
void build_grid_step_dialog() {}
void build_recent_tasks_dialog() {}
void build_footers_dialog() {}
void build_new_version_dialog() {}
void build_rtf_command_dialog() {}

// The texts' adapters are not built yet: the description lines and the project title are taken
// into the task with undo recording, without the check of the line length, the help and the picture.
void invoke_check_general_text() {
  const core::TextPageWidgets& p = core::text_page_widgets;
  for (int32 row = 1; row <= task::max_description_lines; ++row)
    undo_track_text_cell(p.description_table, 1, row, task::project_text.description_lines[row],
                         task::description_line_length, 1);
}
void invoke_project_title_handler() {
  const core::TextPageWidgets& p = core::text_page_widgets;
  undo_track_text(p.project_title_field, task::project_text.project_title, task::project_title_length, 1);
}

// The recent-task list is not built yet: its trees have no entries, so nothing is opened.
void invoke_open_recent_task_entry(int32 /*entry*/) {}
void invoke_open_recent_task(int32 /*entry*/) {}

// The dialog "Rtf-Datei Aufruf" is not built yet: none of its codes arrives.
void handle_rtf_command_dialog(int32 /*action_code*/) {}

}  // namespace app
