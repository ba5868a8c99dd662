// The event loop: the next callback code from the kit, the keyboard codes, the compare chain
// of the commands built so far, then the common tail that runs after every action; the code -1
// (the master window closed) ends the program after the tail has run for it.
#include <algorithm>

#include "app/app.h"
#include "app/main_program_data.h"
#include "app/undo_buffer.h"
#include "core/fixed_array.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "graphics/graphics.h"
#include "gui/main_window.h"
#include "kit/gm.h"

namespace app {

namespace {

// A field index out of its bounds: the command ends and the task stays.
constexpr int32 message_index_out_of_range = 9900;
// A caret position behind the end of any document.
constexpr int32 end_of_text = 2000000;

int32& block_columns() { return main_program_state.clipboard_block[1]; }
int32& block_rows() { return main_program_state.clipboard_block[2]; }

// The keyboard codes come first; a match goes on with the chain, which no key code matches.
void dispatch_keys(int32 code) {
  if (code == gm::key_code_offset + key_tabulator) get_active_cell();
  if (code == gm::key_code_offset + key_copy) edit_copy(block_columns(), block_rows());
  if (code == gm::key_code_offset + key_paste) edit_paste(block_columns(), block_rows());
  if (code == gm::key_code_offset + key_footers) gm::draw_widget(core::dialog_widgets.footers_window);
  if (code == gm::key_code_offset + key_undo) undo_last_input();
}

// The chain: the first widget whose code matches runs its handler.
void dispatch_chain(int32 code) {
  const core::MasterWindowWidgets& w = core::master_window_widgets;
  if (code == w.menu_modify_task) {
    invoke_modify_task(0);
  } else if (code == w.menu_compute_task) {
    invoke_compute_task();
  } else if (code == w.menu_save_task) {
    invoke_save_task();
  } else if (code == w.menu_exit) {
    end_process(main_program_state.exit_status);
  } else if (code == w.menu_undo) {
    undo_last_input();
  } else if (code == w.menu_copy) {
    edit_copy(block_columns(), block_rows());
  } else if (code == w.menu_paste) {
    edit_paste(block_columns(), block_rows());
  } else {
    gui::dispatch_calculation_page(code);
  }
}

// The whole master window laid out for its actual size.
void lay_out_master_window() {
  const core::MasterWindowWidgets& w = core::master_window_widgets;
  const core::TextPageWidgets& text = core::text_page_widgets;
  const core::WallPageWidgets& wall = core::wall_page_widgets;
  const core::TerrainPageWidgets& terrain = core::terrain_page_widgets;
  const core::SoilLayerMaskWidgets& layers = core::soil_layer_mask_widgets;
  const core::ListsPageWidgets& lists = core::lists_page_widgets;
  const core::CalculationPageWidgets& calc = core::calculation_page_widgets;
  const core::LoadsPageWidgets& loads = core::loads_page_widgets;
  const core::GraphicEditorWidgets& editor = core::graphic_editor_widgets;
  const int32 m = w.master_window;
  layout_main_window(3, m, w.main_tab_box, text.text_frame, text.description_table, text.insert_line_button,
                     text.delete_line_button, 0);
  layout_main_window(4, m, wall.wall_tab_box, wall.row_table_frame, wall.row_table, 0, 0, 0);
  layout_main_window(4, m, terrain.terrain_tab_box, terrain.surfaces_frame, terrain.initial_surface_table,
                     terrain.initial_insert_point_button, terrain.initial_delete_point_button, 0);
  layout_main_window(4, m, terrain.terrain_tab_box, terrain.surfaces_frame, terrain.final_surface_table,
                     terrain.final_insert_point_button, terrain.final_delete_point_button, 0);
  layout_main_window(4, m, -terrain.terrain_tab_box, terrain.groundwater_frame, terrain.groundwater_table,
                     terrain.groundwater_insert_point_button, terrain.groundwater_delete_point_button, 0);
  for (int i = 1; i <= core::soil_layer_page_count; ++i)
    layout_main_window(4, m, -terrain.terrain_tab_box, layers.layer_pages[i], layers.layer_bottom_tables[i],
                       layers.layer_insert_point_buttons[i], layers.layer_delete_point_buttons[i], 0);
  layout_main_window(5, m, -lists.lists_page, lists.lists_frame, lists.polygon_table, 0, 0, 0);
  layout_main_window(1, m, w.geometry_panel, w.geometry_frame, w.graphic_help_panel, w.graphic_help_frame,
                     editor.editor_window, 0);
  layout_main_window(8, editor.editor_window, editor.graphics_panel, editor.editor_frame, editor.cancel_button,
                     editor.apply_button, 0, 0);
  layout_main_window(21, m, w.recent_task_panel, w.recent_task_heading, w.recent_task_tree, 0, 0, 0);
  layout_main_window(2, m, w.help_panel, w.help_text, 0, 0, 0, 0);
  layout_main_window(5, m, -lists.lists_page, lists.lists_frame, lists.polygon_table, 0, 0, 0);
  layout_main_window(6, m, -calc.calculation_page, calc.calculation_panel, calc.calculation_frame, 0, 0, 0);
  layout_main_window(11, m, -loads.line_load_frame, loads.line_load_table, loads.area_load_frame, loads.area_load_table,
                     0, 0);
  graphics::redraw_current_graphic();
  gm::draw_widget(m);
}

// The first word of the action state: 1 when the window that reported is to be laid out anew.
int32 window_event() {
  gm::ActionState state;
  gm::enq_action_state(state);
  return gm::action_state_word(state, 1);
}

// Every action of the results window lays it out; the callbacks waiting then are dropped.
void lay_out_results_window(int32 code) {
  if (code != results_window_code) return;
  const core::DialogWidgets& d = core::dialog_widgets;
  layout_main_window(7, d.results_window, d.results_text, d.results_tree, 0, 0, 0, 0);
  gm::flush_callback_queue();
}

// A heading of the results tree: the document reloaded and scrolled to the heading's marker.
void show_results_heading(int32 code) {
  const core::OutputNavigation& n = core::program_state.output_navigation;
  const int32 text = core::dialog_widgets.results_text;
  for (int32 k = 1; k <= std::min(n.heading_count, core::max_headings); ++k) {
    if (n.heading_entries[k] == 0 || code != n.heading_entries[k]) continue;
    gm::get_text_from_file(text, core::program_paths.viewer_path, 512);
    gm::set_selected_text_range(text, end_of_text, end_of_text);
    gm::set_selected_text_range(text, n.heading_positions[k], n.heading_positions[k]);
  }
}

// The entries of the two recent-task trees and the panel's toggle, with the count as it was
// before any of them opened a task.
void dispatch_recent_tasks(int32 code) {
  const core::RecentTaskTrees& trees = core::program_state.recent_task_trees;
  const int32 count = std::min(trees.recent_entry_count, core::max_recent_tasks);
  for (int32 k = 1; k <= count; ++k)
    if (trees.panel_entries[k] != 0 && code == trees.panel_entries[k]) invoke_open_recent_task_entry(k);
  if (trees.panel_toggle != 0 && code == trees.panel_toggle) invoke_open_recent_task_entry(0);
  for (int32 k = 1; k <= count; ++k)
    if (trees.window_entries[k] != 0 && code == trees.window_entries[k]) invoke_open_recent_task(k);
}

void lay_out_recent_tasks_window(int32 code) {
  const core::DialogWidgets& d = core::dialog_widgets;
  if (d.recent_tasks_window == 0 || code != d.recent_tasks_window) return;
  if (window_event() == 1) layout_main_window(22, d.recent_tasks_window, d.window_tree, 0, 0, 0, 0, 0);
}

// The common tail: the window layouts, the results tree, the recent tasks, the command-line
// task and the dialog "Rtf-Datei Aufruf".
void common_tail(int32 code) {
  if (code == master_window_code && window_event() == 1) lay_out_master_window();
  lay_out_results_window(code);
  show_results_heading(code);
  dispatch_recent_tasks(code);
  lay_out_recent_tasks_window(code);
  run_command_line_task(code);
  handle_rtf_command_dialog(code);
}

}  // namespace

void run_event_loop() {
  MainProgramState& m = main_program_state;
  for (;;) {
    gm::action(m.action_code);
    try {
      dispatch_keys(m.action_code);
      dispatch_chain(m.action_code);
      common_tail(m.action_code);
    } catch (const core::index_error&) {
      core::report_message(message_index_out_of_range);
    }
    if (m.action_code == gm::closed_code) close_program();
  }
}

}  // namespace app
