// The name table of the widget slots that the builders fill so far, and the lookups by handle
// and by name. Runs of slots (the menu separators) are named with their index.
#include "gui/widget_names.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"

namespace gui {

namespace {

// Ties readable names such as "dialogs.font_list" to the variables that hold widget handles, so
// that a widget can be found by name and a handle can be named. The table is built on the first
// lookup from the fixed members of the widget areas, the indexed runs, the lists the pages append
// and the recent task entries. Both lookups and the name listing walk this one table in its order.
// It holds addresses of handles, not handles, so each lookup reads what a slot contains at that
// moment.
struct NamedSlot {
  std::string name;
  // Points into a widget area and does not own it. The address is kept for the rest of the
  // program, so a slot must never be a local variable or an element of a container that can
  // reallocate.
  const int32* slot;
};

// Collects the table in a fixed order: window, text, lists, calculation and dialog members, then
// separators, graphic editor, pages and recent tasks. The order matters where two entries share a
// handle or a name, because the lookups stop at the first match. Nothing here checks for
// duplicates.
std::vector<NamedSlot> make_named_slots() {
  // These have to be references. With a copy of an area, the addresses taken below would point at
  // a local object that is gone when the function returns.
  const core::MasterWindowWidgets& m = core::master_window_widgets;
  const core::CalculationPageWidgets& c = core::calculation_page_widgets;
  const core::TextPageWidgets& t = core::text_page_widgets;
  const core::ListsPageWidgets& l = core::lists_page_widgets;
  const core::DialogWidgets& d = core::dialog_widgets;
  // A name is the area, a dot and the member, which is why "master_window.master_window" and
  // "text_page.text_page" occur. Name and address are written separately in each row, and the
  // compiler cannot notice when they disagree. A renamed member therefore needs its string changed
  // too, and a new member stays unknown to the lookups until it gets a row.
  std::vector<NamedSlot> slots = {
      {"master_window.status_bar", &m.status_bar},
      {"master_window.menu_bar", &m.menu_bar},
      {"master_window.file_menu", &m.file_menu},
      {"master_window.file_pulldown", &m.file_pulldown},
      {"master_window.edit_menu", &m.edit_menu},
      {"master_window.edit_pulldown", &m.edit_pulldown},
      {"master_window.settings_menu", &m.settings_menu},
      {"master_window.settings_pulldown", &m.settings_pulldown},
      {"master_window.help_menu", &m.help_menu},
      {"master_window.help_pulldown", &m.help_pulldown},
      {"master_window.main_panel", &m.main_panel},
      {"master_window.toolbar_1", &m.toolbar_1},
      {"master_window.help_heading", &m.help_heading},
      {"master_window.graphic_help_heading", &m.graphic_help_heading},
      {"master_window.geometry_heading", &m.geometry_heading},
      {"master_window.toolbar_4", &m.toolbar_4},
      {"master_window.toolbar_5", &m.toolbar_5},
      {"master_window.toolbar_7", &m.toolbar_7},
      {"master_window.master_window", &m.master_window},
      {"master_window.undo_button", &m.undo_button},
      {"master_window.geometry_frame", &m.geometry_frame},
      {"master_window.graphic_help_frame", &m.graphic_help_frame},
      {"master_window.help_panel", &m.help_panel},
      {"master_window.help_text", &m.help_text},
      {"master_window.menu_new_task", &m.menu_new_task},
      {"master_window.menu_modify_task", &m.menu_modify_task},
      {"master_window.menu_recent_tasks", &m.menu_recent_tasks},
      {"master_window.menu_compute_task", &m.menu_compute_task},
      {"master_window.menu_save_task", &m.menu_save_task},
      {"master_window.menu_save_task_as", &m.menu_save_task_as},
      {"master_window.menu_delete_task", &m.menu_delete_task},
      {"master_window.menu_export_task", &m.menu_export_task},
      {"master_window.menu_show_results", &m.menu_show_results},
      {"master_window.menu_print_results", &m.menu_print_results},
      {"master_window.menu_exit", &m.menu_exit},
      {"master_window.menu_undo", &m.menu_undo},
      {"master_window.menu_redo", &m.menu_redo},
      {"master_window.menu_copy", &m.menu_copy},
      {"master_window.menu_paste", &m.menu_paste},
      {"master_window.menu_delete", &m.menu_delete},
      {"master_window.menu_cut", &m.menu_cut},
      {"master_window.menu_parallel_shift", &m.menu_parallel_shift},
      {"master_window.menu_graphic_edit", &m.menu_graphic_edit},
      {"master_window.menu_test_input", &m.menu_test_input},
      {"master_window.menu_rtf_command", &m.menu_rtf_command},
      {"master_window.menu_font_size", &m.menu_font_size},
      {"master_window.menu_head_lines", &m.menu_head_lines},
      {"master_window.menu_foot_lines", &m.menu_foot_lines},
      {"master_window.menu_program_help", &m.menu_program_help},
      {"master_window.menu_program_info", &m.menu_program_info},
      {"master_window.tool_new_task", &m.tool_new_task},
      {"master_window.tool_modify_task", &m.tool_modify_task},
      {"master_window.tool_recent_tasks", &m.tool_recent_tasks},
      {"master_window.tool_compute_task", &m.tool_compute_task},
      {"master_window.tool_save_task", &m.tool_save_task},
      {"master_window.tool_save_task_as", &m.tool_save_task_as},
      {"master_window.tool_delete_task", &m.tool_delete_task},
      {"master_window.tool_export_task", &m.tool_export_task},
      {"master_window.tool_show_results", &m.tool_show_results},
      {"master_window.tool_print_results", &m.tool_print_results},
      {"master_window.tool_word_results", &m.tool_word_results},
      {"master_window.main_tab_box", &m.main_tab_box},
      {"master_window.tool_copy", &m.tool_copy},
      {"master_window.tool_paste", &m.tool_paste},
      {"master_window.tool_clear", &m.tool_clear},
      {"master_window.tool_cut", &m.tool_cut},
      {"master_window.tool_parallel_shift", &m.tool_parallel_shift},
      {"master_window.tool_test_input", &m.tool_test_input},
      {"master_window.tool_graphic_edit", &m.tool_graphic_edit},
      {"master_window.tool_head_lines", &m.tool_head_lines},
      {"master_window.tool_foot_lines", &m.tool_foot_lines},
      {"master_window.tool_font_dialog", &m.tool_font_dialog},
      {"master_window.tool_font_larger", &m.tool_font_larger},
      {"master_window.tool_font_smaller", &m.tool_font_smaller},
      {"master_window.tool_colour_scheme", &m.tool_colour_scheme},
      {"master_window.tool_program_help", &m.tool_program_help},
      {"master_window.tool_version_info", &m.tool_version_info},
      {"master_window.graphic_help_panel", &m.graphic_help_panel},
      {"master_window.geometry_panel", &m.geometry_panel},
      {"master_window.recent_task_panel", &m.recent_task_panel},
      {"master_window.recent_task_heading", &m.recent_task_heading},
      {"master_window.recent_task_path_toggle", &m.recent_task_path_toggle},
      {"master_window.recent_task_tree", &m.recent_task_tree},
      {"text_page.project_label", &t.project_label},
      {"text_page.description_heading", &t.description_heading},
      {"text_page.insert_line_button", &t.insert_line_button},
      {"text_page.delete_line_button", &t.delete_line_button},
      {"text_page.project_title_field", &t.project_title_field},
      {"text_page.description_table", &t.description_table},
      {"text_page.text_page", &t.text_page},
      {"text_page.text_frame", &t.text_frame},
      {"lists_page.layer_names_label", &l.layer_names_label},
      {"lists_page.layer_parameters_label", &l.layer_parameters_label},
      {"lists_page.polygons_label", &l.polygons_label},
      {"lists_page.overview_label", &l.overview_label},
      {"lists_page.layer_names_table", &l.layer_names_table},
      {"lists_page.layer_parameters_table", &l.layer_parameters_table},
      {"lists_page.polygon_table", &l.polygon_table},
      {"lists_page.insert_layer_button", &l.insert_layer_button},
      {"lists_page.delete_layer_button", &l.delete_layer_button},
      {"lists_page.lists_frame", &l.lists_frame},
      {"lists_page.lists_page", &l.lists_page},
      {"calculation_page.calculation_panel", &c.calculation_panel},
      {"calculation_page.calculation_page", &c.calculation_page},
      {"calculation_page.calculation_heading", &c.calculation_heading},
      {"calculation_page.calculation_frame", &c.calculation_frame},
      {"calculation_page.start_button", &c.start_button},
      {"calculation_page.pause_toggle", &c.pause_toggle},
      {"dialogs.export_dialog", &d.export_dialog},
      {"dialogs.export_panel", &d.export_panel},
      {"dialogs.export_target_label", &d.export_target_label},
      {"dialogs.export_target_list", &d.export_target_list},
      {"dialogs.export_section_label", &d.export_section_label},
      {"dialogs.export_section_list", &d.export_section_list},
      {"dialogs.export_note", &d.export_note},
      {"dialogs.export_cancel_button", &d.export_cancel_button},
      {"dialogs.export_ok_button", &d.export_ok_button},
      {"dialogs.results_window", &d.results_window},
      {"dialogs.results_panel", &d.results_panel},
      {"dialogs.results_tree_heading", &d.results_tree_heading},
      {"dialogs.results_text_heading", &d.results_text_heading},
      {"dialogs.results_tree", &d.results_tree},
      {"dialogs.results_text", &d.results_text},
      {"dialogs.graphics_window", &d.graphics_window},
      {"dialogs.graphics_window_panel", &d.graphics_window_panel},
      {"dialogs.parallel_shift_dialog", &d.parallel_shift_dialog},
      {"dialogs.parallel_shift_panel", &d.parallel_shift_panel},
      {"dialogs.parallel_shift_inner_panel", &d.parallel_shift_inner_panel},
      {"dialogs.parallel_shift_heading", &d.parallel_shift_heading},
      {"dialogs.shift_x0_label", &d.shift_x0_label},
      {"dialogs.shift_x0_entry", &d.shift_x0_entry},
      {"dialogs.shift_y0_label", &d.shift_y0_label},
      {"dialogs.shift_y0_entry", &d.shift_y0_entry},
      {"dialogs.shift_ok_button", &d.shift_ok_button},
      {"dialogs.shift_cancel_button", &d.shift_cancel_button},
      {"dialogs.font_size_dialog", &d.font_size_dialog},
      {"dialogs.font_size_panel", &d.font_size_panel},
      {"dialogs.font_size_label", &d.font_size_label},
      {"dialogs.font_size_choice", &d.font_size_choice},
      {"dialogs.font_size_cancel_button", &d.font_size_cancel_button},
      {"dialogs.font_size_ok_button", &d.font_size_ok_button},
      {"dialogs.about_box", &d.about_box},
      {"dialogs.about_panel", &d.about_panel},
      {"dialogs.maker_panel", &d.maker_panel},
      {"dialogs.maker_logo", &d.maker_logo},
      {"dialogs.maker_line_1", &d.maker_line_1},
      {"dialogs.maker_line_2", &d.maker_line_2},
      {"dialogs.maker_web_line", &d.maker_web_line},
      {"dialogs.program_panel", &d.program_panel},
      {"dialogs.program_icon", &d.program_icon},
      {"dialogs.program_line", &d.program_line},
      {"dialogs.version_text_line", &d.version_text_line},
      {"dialogs.about_ok_button", &d.about_ok_button},
      {"dialogs.kit_panel", &d.kit_panel},
      {"dialogs.kit_logo", &d.kit_logo},
      {"dialogs.kit_line_1", &d.kit_line_1},
      {"dialogs.kit_line_2", &d.kit_line_2},
      {"dialogs.kit_web_line", &d.kit_web_line},
      {"dialogs.font_dialog", &d.font_dialog},
      {"dialogs.font_panel", &d.font_panel},
      {"dialogs.font_upper_panel", &d.font_upper_panel},
      {"dialogs.font_list", &d.font_list},
      {"dialogs.font_cancel_button", &d.font_cancel_button},
      {"dialogs.font_ok_button", &d.font_ok_button},
      {"dialogs.font_larger_icon", &d.font_larger_icon},
      {"dialogs.font_smaller_icon", &d.font_smaller_icon},
      {"dialogs.font_upper_heading", &d.font_upper_heading},
      {"dialogs.font_sample_panel", &d.font_sample_panel},
      {"dialogs.font_sample_text", &d.font_sample_text},
      {"dialogs.font_sample_value", &d.font_sample_value},
      {"dialogs.font_lower_heading", &d.font_lower_heading},
      {"dialogs.grid_step_dialog", &d.grid_step_dialog},
      {"dialogs.grid_step_panel", &d.grid_step_panel},
      {"dialogs.grid_step_inner_panel", &d.grid_step_inner_panel},
      {"dialogs.grid_step_heading", &d.grid_step_heading},
      {"dialogs.grid_step_label", &d.grid_step_label},
      {"dialogs.grid_step_entry", &d.grid_step_entry},
      {"dialogs.grid_step_ok_button", &d.grid_step_ok_button},
      {"dialogs.recent_tasks_window", &d.recent_tasks_window},
      {"dialogs.recent_tasks_panel", &d.recent_tasks_panel},
      {"dialogs.window_toggle", &d.window_toggle},
      {"dialogs.window_tree", &d.window_tree},
      {"dialogs.footers_window", &d.footers_window},
      {"dialogs.footers_panel", &d.footers_panel},
      {"dialogs.footer_text", &d.footer_text},
      {"dialogs.new_version_dialog", &d.new_version_dialog},
      {"dialogs.new_version_panel", &d.new_version_panel},
      {"dialogs.new_version_heading", &d.new_version_heading},
      {"dialogs.new_version_number_line", &d.new_version_number_line},
      {"dialogs.new_version_download_line", &d.new_version_download_line},
      {"dialogs.new_version_toggle", &d.new_version_toggle},
      {"dialogs.new_version_close_button", &d.new_version_close_button},
      {"dialogs.new_version_info_button", &d.new_version_info_button},
      {"dialogs.new_version_download_button", &d.new_version_download_button},
      {"dialogs.rtf_command_dialog", &d.rtf_command_dialog},
      {"dialogs.rtf_command_panel", &d.rtf_command_panel},
      {"dialogs.rtf_standard_toggle", &d.rtf_standard_toggle},
      {"dialogs.rtf_save_button", &d.rtf_save_button},
      {"dialogs.rtf_close_button", &d.rtf_close_button},
      {"dialogs.rtf_open_label", &d.rtf_open_label},
      {"dialogs.rtf_open_entry", &d.rtf_open_entry},
      {"dialogs.rtf_print_label", &d.rtf_print_label},
      {"dialogs.rtf_print_entry", &d.rtf_print_entry},
  };
  // The separators are counted from 1, and element 0 gets no name. The number in the name is the
  // array index itself: i = 2 gives "master_window.file_separators[2]" for file_separators[2].
  for (int i = 1; i <= 4; ++i)
    slots.push_back({"master_window.file_separators[" + std::to_string(i) + "]", &m.file_separators[i]});
  // The bound is a literal, so a further edit separator would stay without a name until it is
  // raised.
  for (int i = 1; i <= 3; ++i)
    slots.push_back({"master_window.edit_separators[" + std::to_string(i) + "]", &m.edit_separators[i]});
  const core::GraphicEditorWidgets& g = core::graphic_editor_widgets;
  // The rows leave out the common prefix, and the loop adds it: "undo_icon" becomes
  // "graphic_editor.undo_icon". The prefix is made a std::string first because two character
  // pointers cannot be added. The list itself is a temporary that lasts only as long as the loop,
  // which is enough: the name is copied into a new string, and the slot address points into the
  // editor's area, not into the list.
  for (const auto& [name, slot] : std::initializer_list<std::pair<const char*, const int32*>>{
           {"editor_window", &g.editor_window},         {"editor_panel", &g.editor_panel},
           {"tab_caption", &g.tab_caption},             {"tab_choice", &g.tab_choice},
           {"subtab_caption", &g.subtab_caption},       {"subtab_choice", &g.subtab_choice},
           {"undo_icon", &g.undo_icon},                 {"insert_point_icon", &g.insert_point_icon},
           {"delete_point_icon", &g.delete_point_icon}, {"zoom_in_icon", &g.zoom_in_icon},
           {"zoom_out_icon", &g.zoom_out_icon},         {"fit_icon", &g.fit_icon},
           {"show_points_icon", &g.show_points_icon},   {"grid_icon", &g.grid_icon},
           {"cancel_button", &g.cancel_button},         {"apply_button", &g.apply_button},
           {"graphics_panel", &g.graphics_panel},       {"geometry_caption", &g.geometry_caption},
           {"editor_frame", &g.editor_frame}})
    slots.push_back({std::string("graphic_editor.") + name, slot});
  // The caption and the field of one index follow each other in the table: value_captions[1],
  // value_fields[1], value_captions[2] and so on. Both arrays are used from 1 up to and including
  // editor_value_fields, so each needs one element more than that constant.
  for (int i = 1; i <= core::editor_value_fields; ++i) {
    slots.push_back({"graphic_editor.value_captions[" + std::to_string(i) + "]", &g.value_captions[i]});
    slots.push_back({"graphic_editor.value_fields[" + std::to_string(i) + "]", &g.value_fields[i]});
  }
  // The pages add their own slots. NamedSlot is local to this source file, so they fill a list of
  // NamedHandle, which is converted below. No prefix is added in that step, so a page has to
  // supply its names complete.
  std::vector<NamedHandle> page_slots;
  append_wall_page_names(page_slots);
  append_terrain_page_names(page_slots);
  append_loads_page_names(page_slots);
  append_checks_page_names(page_slots);
  append_design_page_names(page_slots);
  append_output_page_names(page_slots);
  append_soil_layer_page_names(page_slots);
  // The loop variable is a non-const reference so that the strings can really be moved; with const
  // the same line would compile and copy them. The names in page_slots are used up afterwards,
  // while the slot addresses are just copied.
  for (NamedHandle& s : page_slots) slots.push_back({std::move(s.name), s.slot});
  const core::RecentTaskTrees& trees = core::program_state.recent_task_trees;
  // Every possible recent task gets its two entries, whether or not it is in use when the table is
  // made. The names therefore do not depend on how many tasks are listed at the first lookup.
  for (int i = 1; i <= core::max_recent_tasks; ++i) {
    slots.push_back({"recent_task_trees.panel_entries[" + std::to_string(i) + "]", &trees.panel_entries[i]});
    slots.push_back({"recent_task_trees.window_entries[" + std::to_string(i) + "]", &trees.window_entries[i]});
  }
  return slots;
}

// The slots are members of areas that live as long as the program, so the names are made once:
// a test that looks up widgets by name at every step otherwise spends most of its time here.
const std::vector<NamedSlot>& named_slots() {
  // Filled at the first call and unchanged after that, so the reference returned stays valid.
  // Widgets created later are still found, because their handles are read through the stored
  // addresses. A slot that a page would append only after this moment is not: the set of names is
  // fixed here.
  static const std::vector<NamedSlot> slots = make_named_slots();
  return slots;
}

}  // namespace

// Searches from the front and returns the first slot that holds the handle now. If two slots hold
// 17, the one earlier in the table gives the name, so looking up the later one by name and its
// handle by this function does not lead back to the same name.
std::string widget_name(int32 handle) {
  // Without this test, 0 would match the first slot that contains 0 and return its name.
  if (handle == 0) return {};
  for (const NamedSlot& s : named_slots())
    if (*s.slot == handle) return s.name;
  // A handle that no slot holds gives the same empty name as handle 0.
  return {};
}

// The whole name is compared exactly, with prefix, index and case:
// "master_window.edit_separators[1]" can match, "edit_separators[1]" cannot.
int32 widget_by_name(const std::string& name) {
  for (const NamedSlot& s : named_slots())
    if (s.name == name) return *s.slot;
  // An unknown name gives 0, but so does a known name whose slot contains 0 at the moment. A
  // caller that must tell the two apart can look for the name in widget_names().
  return 0;
}

// Lists the names in table order, including those whose slots contain 0. The strings are copies,
// so the caller may sort or change the list without touching the table.
std::vector<std::string> widget_names() {
  std::vector<std::string> names;
  for (const NamedSlot& s : named_slots()) names.push_back(s.name);
  return names;
}

}  // namespace gui
