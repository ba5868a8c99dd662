// The event loop: the next callback code from the kit, the keyboard codes, the compare chain
// (menu bar, tool bar 1, the tab pages, the graphics frames, tool bars 4, 5 and 7, the dialogs
// and windows; the first row whose code matches runs its handler), then the common tail that
// runs after every action; the code -1 (the master window closed) ends the program after the
// tail has run for it.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <string>

#include "app/app.h"
#include "app/main_program_data.h"
#include "app/undo_buffer.h"
#include "core/fixed_array.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/shared_helpers.h"
#include "core/text.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "graphics/graphics.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "kit/sys.h"
#include "pictures/pictures.h"
#include "report/report.h"
#include "task/task.h"

namespace app {

namespace {

using core::program_state;

// A field index out of its bounds, or memory that runs out: the command ends and the task stays.
constexpr int32 message_index_out_of_range = 9900;
constexpr int32 message_out_of_memory = 9932;

int32& block_columns() { return main_program_state.clipboard_block[1]; }
int32& block_rows() { return main_program_state.clipboard_block[2]; }

// The keyboard codes come first; a match goes on with the chain, which no key code matches.
void dispatch_keys(int32 code) {
  if (code == gm::key_code_offset + key_tabulator) get_active_cell();
  if (code == gm::key_code_offset + key_copy) edit_copy(block_columns(), block_rows());
  if (code == gm::key_code_offset + key_paste) edit_paste(block_columns(), block_rows());
  if (code == gm::key_code_offset + key_footers) gm::draw_window(core::dialog_widgets.footers_window);
  if (code == gm::key_code_offset + key_undo) undo_last_input();
  if (code == gm::key_code_offset + key_redo) redo_last_input();
  // Delete clears the marked cells as "Bearbeiten" > "Löschen" does, as in a spreadsheet.
  if (code == gm::key_code_offset + key_delete) edit_delete();
  if (code == gm::key_code_offset + key_help) gui::show_focused_widget_help();
}

// ---- Handlers of the chain's rows; each gets the handle of the widget whose row matched -----

const core::MasterWindowWidgets& master() { return core::master_window_widgets; }
const core::DialogWidgets& dialogs() { return core::dialog_widgets; }

void show_help(const std::string& key) { gui::show_help_topic(core::program_paths.help_text_path, key); }

void on_new_task(int32) { invoke_new_task(); }
void on_modify_task(int32) { invoke_modify_task(0); }
void on_recent_tasks(int32) {
  gm::draw_window(dialogs().recent_tasks_window);
  load_recent_tasks();
  gui::fill_recent_tasks_tree(2);
}
void on_compute_task(int32) { invoke_compute_task(); }
void on_save_task(int32) { invoke_save_task(); }
void on_save_task_as(int32) { invoke_save_task_as(); }
void on_delete_task(int32) { invoke_delete_task(); }
void on_export_task(int32) { run_export_dialog(0); }

// The results window shows what the task's document holds. A blank pane (a task just opened or
// created) takes the document beside the task file; without one it says how one is made.
void fill_blank_results_pane() {
  const int32 text = dialogs().results_text;
  std::string shown;
  gm::enq_text_setting(text, shown);
  if (!core::is_blank(shown)) return;
  const std::string& task_path = core::program_paths.task_path;
  if (!core::is_blank(task_path)) {
    const std::filesystem::path document = report::document_path_for(core::trim_right(task_path));
    if (sys::file_exists(document)) {
      gm::get_text_from_file(text, document.string());
      return;
    }
  }
  gm::set_text_setting(text,
                       "Zu dieser Aufgabe gibt es noch kein Dokument.\n"
                       "Die Liste der Eingabedaten erstellt \"Test der Eingabedaten\" (Menü \"Bearbeiten\"), "
                       "die Ergebnisse \"Start Berechnung\" auf der Seite \"Rechnen\".");
}

void on_show_results(int32) {
  fill_blank_results_pane();
  place_output_panel(dialogs().results_window);
  gm::draw_window(dialogs().results_window);
}
void on_print_results(int32) { invoke_print_results(); }

// "Beenden" ends the process where it is chosen; a modified task is offered for saving first,
// as on closing the window, so that the changes are not lost unasked.
void on_exit(int32) {
  offer_to_save_modified_task();
  end_process(main_program_state.exit_status);
}

void on_undo(int32) { undo_last_input(); }
void on_redo(int32) { redo_last_input(); }
void on_copy(int32) { edit_copy(block_columns(), block_rows()); }
void on_paste(int32) { edit_paste(block_columns(), block_rows()); }
void on_delete(int32) { edit_delete(); }
void on_cut(int32) { edit_cut(block_columns(), block_rows()); }
void on_parallel_shift(int32) { gm::draw_window(dialogs().parallel_shift_dialog); }

// The graphic editor opens with its edit points shown; its own widgets are the tail's.
void on_graphic_edit(int32) {
  // The wheel turned over the sketch is no click on it.
  gm::ActionState state;
  gm::enq_action_state(state);
  if (state.button == gm::wheel_up_button || state.button == gm::wheel_down_button) return;
  gm::draw_window(core::graphic_editor_widgets.editor_window);
  program_state.sketch_state.edit_points_shown = 1;
  program_state.sketch_state.graphic_editor_open = 1;
  pictures::redraw_current_graphic();
  editor::handle_graphic_edit_dialog({});
}

void on_test_input(int32) {
  app::test_input_data(dialogs().results_window, dialogs().results_text, dialogs().results_tree);
}
void on_rtf_command(int32) {
  show_help("[HELP RtfAufruf]");
  gm::draw_window(dialogs().rtf_command_dialog);
}
void on_font_size(int32) { gm::draw_window(dialogs().font_size_dialog); }
void on_head_lines(int32) {
  show_help("[HELP KopfFuss]");
  report::edit_head_template();
}
void on_foot_lines(int32) {
  show_help("[HELP KopfFuss]");
  report::edit_foot_template();
}
void on_program_help(int32) { gui::open_documentation("Pelo"); }
void on_program_info(int32) { gm::draw_window(dialogs().about_box); }

// The tool-bar button "erge": the results window, then, when no document of the current input
// exists, the offer to write the input list into it.
void on_show_results_button(int32 widget) {
  on_show_results(widget);
  if (program_state.results_state != 0 && program_state.data_modified != 1) return;
  if (gm::display_message_box("Eingabeliste", "Eventuell vorhandene Ergebnisse werden überschrieben", 1, 1) !=
      gm::answer_ok)
    return;
  program_state.output_mode = 2;
  report::write_rtf_document(1, dialogs().results_text, dialogs().results_tree);
  program_state.output_mode = 0;
}
void on_word_button(int32) { invoke_show_results(); }

// The edit tool bar: the move callback (the pointer reaches the button) takes the cells, the
// select callback (the click) completes the command.
void reset_edit_states() {
  MainProgramState& m = main_program_state;
  m.copy_state = 0;
  m.delete_state = 0;
  m.cut_state = 0;
}

void on_copy_button_move(int32) {
  MainProgramState& m = main_program_state;
  if (m.copy_state != 0) return;
  edit_copy(block_columns(), block_rows());
  m.pending_range[3] = block_columns();
  m.pending_range[4] = block_rows();
  m.delete_state = 0;
  m.cut_state = 0;
  m.copy_state = 1;
}

void on_copy_button_select(int32) {
  MainProgramState& m = main_program_state;
  if (m.copy_state != 1) return;
  m.copy_state = 2;
  m.delete_state = 0;
  m.cut_state = 0;
}

// A confirmed tool-bar copy or cut pastes the block taken when the pointer reached its button.
void on_paste_button_select(int32) {
  MainProgramState& m = main_program_state;
  if (m.copy_state == 2 || m.cut_state == 2) {
    block_columns() = m.pending_range[3];
    block_rows() = m.pending_range[4];
  }
  edit_paste(block_columns(), block_rows());
  reset_edit_states();
}

void on_clear_button_move(int32) {
  MainProgramState& m = main_program_state;
  if (m.delete_state != 0) return;
  get_cell_selection(m.pending_range[1], m.pending_range[2], m.pending_range[3], m.pending_range[4]);
  m.delete_state = 1;
  m.copy_state = 0;
  m.cut_state = 0;
}

void on_clear_button_select(int32) {
  MainProgramState& m = main_program_state;
  if (m.delete_state != 1) return;
  clear_cell_range(m.pending_range[1], m.pending_range[2], m.pending_range[3], m.pending_range[4]);
  reset_edit_states();
}

void on_cut_button_move(int32) {
  MainProgramState& m = main_program_state;
  if (m.cut_state != 0) return;
  int32 first_column = 0, first_row = 0;
  edit_copy_cells(first_column, first_row, block_columns(), block_rows());
  m.pending_range[1] = first_column;
  m.pending_range[2] = first_row;
  m.pending_range[3] = block_columns();
  m.pending_range[4] = block_rows();
  m.cut_state = 1;
  m.copy_state = 0;
}

void on_cut_button_select(int32) {
  MainProgramState& m = main_program_state;
  if (m.cut_state != 1) return;
  clear_cell_range(m.pending_range[1], m.pending_range[2], m.pending_range[3], m.pending_range[4]);
  m.cut_state = 2;
  m.copy_state = 0;
  m.delete_state = 0;
}

void on_font_button(int32) {
  gm::draw_window(dialogs().font_dialog);
  invoke_font_dialog(0);
}

// The window's fonts a size larger or smaller; the page "Texte" in front, the window redrawn.
void change_mask_font(int32 step) {
  core::change_font_size(step);
  core::apply_window_font();
  gm::set_widget_status(core::text_page_widgets.text_page, 2);
  gm::draw_widget(master().master_window);
}
void on_font_larger_button(int32) { change_mask_font(+1); }
void on_font_smaller_button(int32) { change_mask_font(-1); }
void on_colour_scheme_button(int32) {
  core::toggle_colour_scheme();
  pictures::redraw_current_graphic();
}

void on_parallel_shift_widget(int32 widget) { invoke_parallel_shift_dialog(widget); }
void on_font_size_widget(int32 widget) { invoke_font_size_dialog(widget); }
void on_about_ok(int32) { gm::remove_window(dialogs().about_box); }
void on_font_widget(int32 widget) { invoke_font_dialog(widget); }
void on_grid_step_entry(int32) { invoke_grid_step_dialog(1); }
void on_grid_step_ok(int32) { invoke_grid_step_dialog(2); }
void on_export_widget(int32 widget) { run_export_dialog(widget); }
void on_recent_window_toggle(int32) { invoke_open_recent_task(0); }

// ---- The chain's rows ---------------------------------------------------------------------

// The codes of a widget that a row compares.
enum chain_code : int32 { own = 1, select = 2, move = 4 };

struct ChainRow {
  // The widget's handle in the widget table (read when the code arrives: 0 until it is built).
  const int32* handle;
  int32 codes;
  // Null for a row that is compared and has no handler.
  void (*action)(int32 widget);
};

constexpr core::MasterWindowWidgets* mw = &core::widget_handles.master_window_widgets;
constexpr core::DialogWidgets* dw = &core::widget_handles.dialog_widgets;

// Menu bar and tool bar 1.
constexpr ChainRow menu_and_tool_bar_1_rows[] = {
    {&mw->menu_new_task, own, on_new_task},
    {&mw->menu_modify_task, own, on_modify_task},
    {&mw->menu_recent_tasks, own, on_recent_tasks},
    {&mw->menu_compute_task, own, on_compute_task},
    {&mw->menu_save_task, own, on_save_task},
    {&mw->menu_save_task_as, own, on_save_task_as},
    {&mw->menu_delete_task, own, on_delete_task},
    {&mw->menu_export_task, own, on_export_task},
    {&mw->menu_show_results, own, on_show_results},
    {&mw->menu_print_results, own, on_print_results},
    {&mw->menu_exit, own, on_exit},
    {&mw->menu_undo, own, on_undo},
    {&mw->menu_redo, own, on_redo},
    {&mw->menu_copy, own, on_copy},
    {&mw->menu_paste, own, on_paste},
    {&mw->menu_delete, own, on_delete},
    {&mw->menu_cut, own, on_cut},
    {&mw->menu_parallel_shift, own, on_parallel_shift},
    {&mw->menu_graphic_edit, own, on_graphic_edit},
    {&mw->menu_test_input, own, on_test_input},
    {&mw->menu_rtf_command, own, on_rtf_command},
    {&mw->menu_font_size, own, on_font_size},
    {&mw->menu_head_lines, own, on_head_lines},
    {&mw->menu_foot_lines, own, on_foot_lines},
    {&mw->menu_program_help, own, on_program_help},
    {&mw->menu_program_info, own, on_program_info},
    // "mstd1001", "mstd1002", "zulver", "bere", "save", "saveu", "fdel", "export", "erge",
    // "mstd1007", "word".
    {&mw->tool_new_task, own, on_new_task},
    {&mw->tool_modify_task, own, on_modify_task},
    {&mw->tool_recent_tasks, own, on_recent_tasks},
    {&mw->tool_compute_task, own, on_compute_task},
    {&mw->tool_save_task, own, on_save_task},
    {&mw->tool_save_task_as, own, on_save_task_as},
    {&mw->tool_delete_task, own, on_delete_task},
    {&mw->tool_export_task, select, on_export_task},
    {&mw->tool_show_results, select, on_show_results_button},
    {&mw->tool_print_results, select, on_print_results},
    {&mw->tool_word_results, select, on_word_button},
};

// The graphics frames, tool bars 4, 5 and 7, the dialogs and windows.
constexpr ChainRow frame_tool_bar_and_dialog_rows[] = {
    {&mw->geometry_frame, own, nullptr},
    {&mw->geometry_frame, select, on_graphic_edit},
    {&mw->graphic_help_frame, own, nullptr},
    // "MSML1091", "mstd1005", "mstd1006", "MSML1086", "mstd1004", "para", "test", "grab".
    {&mw->undo_button, own, on_undo},
    {&mw->tool_copy, select, on_copy_button_select},
    {&mw->tool_copy, move, on_copy_button_move},
    {&mw->tool_paste, select, on_paste_button_select},
    {&mw->tool_clear, select, on_clear_button_select},
    {&mw->tool_clear, move, on_clear_button_move},
    {&mw->tool_cut, select, on_cut_button_select},
    {&mw->tool_cut, move, on_cut_button_move},
    {&mw->tool_parallel_shift, select, on_parallel_shift},
    {&mw->tool_test_input, select, on_test_input},
    {&mw->tool_graphic_edit, select, on_graphic_edit},
    // "kopf", "fuss", "font", "fntp", "fntm", "schf".
    {&mw->tool_head_lines, select, on_head_lines},
    {&mw->tool_foot_lines, select, on_foot_lines},
    {&mw->tool_font_dialog, select, on_font_button},
    {&mw->tool_font_larger, select, on_font_larger_button},
    {&mw->tool_font_smaller, select, on_font_smaller_button},
    {&mw->tool_colour_scheme, select, on_colour_scheme_button},
    // "mstd1008", "MSML1069".
    {&mw->tool_program_help, select, on_program_help},
    {&mw->tool_version_info, select, on_program_info},
    // Dialogs and windows.
    {&dw->shift_x0_entry, own | select, on_parallel_shift_widget},
    {&dw->shift_y0_entry, own | select, on_parallel_shift_widget},
    {&dw->shift_ok_button, select, on_parallel_shift_widget},
    {&dw->shift_cancel_button, select, on_parallel_shift_widget},
    {&dw->font_size_choice, select, on_font_size_widget},
    {&dw->font_size_cancel_button, select, on_font_size_widget},
    {&dw->font_size_ok_button, select, on_font_size_widget},
    {&dw->about_ok_button, select, on_about_ok},
    {&dw->font_list, own | select, on_font_widget},
    {&dw->font_cancel_button, select, on_font_widget},
    {&dw->font_ok_button, select, on_font_widget},
    {&dw->font_larger_icon, select, on_font_widget},
    {&dw->font_smaller_icon, select, on_font_widget},
    {&dw->grid_step_entry, own, on_grid_step_entry},
    {&dw->grid_step_ok_button, select, on_grid_step_ok},
    {&dw->export_target_list, own | select, on_export_widget},
    {&dw->export_cancel_button, own | select, on_export_widget},
    {&dw->export_ok_button, own | select, on_export_widget},
    {&dw->export_section_list, own | select, on_export_widget},
    {&dw->window_toggle, own, on_recent_window_toggle},
};

// Whether the code is one the row compares. A widget not built (handle 0) matches nothing: its
// move code would be the master window's 100000.
bool row_matches(const ChainRow& row, int32 code) {
  const int32 handle = *row.handle;
  if (handle == 0) return false;
  return ((row.codes & own) != 0 && code == handle) ||
         ((row.codes & select) != 0 && code == handle + gm::select_code_offset) ||
         ((row.codes & move) != 0 && code == handle + gm::move_code_offset);
}

// The first matching row runs its handler; true when a row matched.
template <std::size_t n>
bool dispatch_rows(const ChainRow (&rows)[n], int32 code) {
  for (const ChainRow& row : rows) {
    if (!row_matches(row, code)) continue;
    if (row.action != nullptr) row.action(*row.handle);
    return true;
  }
  return false;
}

// The widgets of the master window's tab pages, page after page in the order of the tabs
// ("Texte", "Wand", "Schichten", "Nachweise", "Lasten", "Bemessung", "Ausgabeumf.", "Listen",
// "Rechnen"); each page's dispatcher says whether it took the code.
bool dispatch_tab_pages(int32 code) { return gui::dispatch_page_widgets(code); }

// The chain: the first widget whose code matches runs its handler.
void dispatch_chain(int32 code) {
  if (dispatch_rows(menu_and_tool_bar_1_rows, code)) return;
  if (dispatch_tab_pages(code)) return;
  dispatch_rows(frame_tool_bar_and_dialog_rows, code);
}

// The first change of the input after a calculation: the results document no longer matches
// the input and is deleted; the next changes find data_modified at -1 and leave it alone.
void delete_stale_results() {
  if (program_state.data_modified != 1 || program_state.results_state != 1) return;
  const std::string& report_path = core::program_paths.report_path;
  if (core::trimmed_length(report_path) > 0) {
    const std::filesystem::path document(core::trim_right(report_path));
    // A document that is gone already needs no deleting; one that stays is named.
    if (sys::delete_file(document) == 0 && sys::file_exists(document))
      gm::display_error_box("Fehler beim Datei löschen",
                            "Die Ergebnisdatei ist in Verwendung (vermutlich MS-Word) und kann daher nicht "
                            "beschrieben werden. || Schließen Sie die Anwendung, welche diese Datei verwendet");
  }
  program_state.results_state = 0;
  program_state.data_modified = -1;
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
  pictures::redraw_current_graphic();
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
    scroll_results_to(text, n.heading_positions[k]);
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

// The common tail: the widgets of the layer pages, the graphic editor's widgets, the bearing factors and the load rows, the
// window layouts, the results tree, the recent tasks, the stale results,
// the command-line task and the dialog "Rtf-Datei Aufruf".
void common_tail(int32 code) {
  gui::dispatch_page_tail(code);
  editor::dispatch_graphic_editor(code);
  if (code == master_window_code && window_event() == 1) lay_out_master_window();
  lay_out_results_window(code);
  show_results_heading(code);
  dispatch_recent_tasks(code);
  lay_out_recent_tasks_window(code);
  delete_stale_results();
  run_command_line_task(code);
  handle_rtf_command_dialog();
}

}  // namespace

void report_program_fault(int32 number) {
  // Told every time, also where the same fault was told before and in the midst of a run.
  core::ReportedMessages& told = program_state.reported_messages;
  int32 kept = 0;
  for (int32 i = 1; i <= std::min(told.reported_count, core::max_reported_messages); ++i) {
    if (told.reported_numbers[i] == number) continue;
    ++kept;
    told.reported_numbers[kept] = told.reported_numbers[i];
    told.reported_values[kept] = told.reported_values[i];
  }
  told.reported_count = kept;
  const int32 enabled = program_state.messages_enabled, mode = program_state.output_mode;
  program_state.messages_enabled = 1;
  program_state.output_mode = 0;
  core::report_message(number);
  program_state.messages_enabled = enabled;
  program_state.output_mode = mode;
}

void run_user_action(const std::function<void()>& action) {
  try {
    action();
  } catch (const core::index_error&) {
    report_program_fault(message_index_out_of_range);
  } catch (const std::bad_alloc&) {
    report_program_fault(message_out_of_memory);
  }
}

void run_event_loop() {
  MainProgramState& m = main_program_state;
  for (;;) {
    // A failure while the kit waits for the next code leaves no code to dispatch.
    bool taken = false;
    run_user_action([&m, &taken] {
      gm::action(m.action_code);
      taken = true;
    });
    if (!taken) continue;
    run_user_action([&m] {
      dispatch_keys(m.action_code);
      dispatch_chain(m.action_code);
      common_tail(m.action_code);
    });
    if (m.action_code == gm::closed_code) close_program();
  }
}

}  // namespace app
