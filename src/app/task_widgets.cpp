// The widgets of the master window that make sense only while a task is open: greyed before a
// task is opened or created and after it is deleted, available again once there is a task; the
// window's title naming the task.
#include "app/app.h"
#include "core/widget_handles.h"
#include "kit/gm.h"
#include "task/task.h"

namespace app {

namespace {

using core::MasterWindowWidgets;
using core::TextPageWidgets;

// The menu entries, tool-bar buttons, headings and tab pages of the master window.
constexpr int32 MasterWindowWidgets::*master_members[] = {
    &MasterWindowWidgets::menu_save_task,     &MasterWindowWidgets::menu_save_task_as,
    &MasterWindowWidgets::menu_export_task,   &MasterWindowWidgets::menu_show_results,
    &MasterWindowWidgets::menu_print_results, &MasterWindowWidgets::menu_parallel_shift,
    &MasterWindowWidgets::menu_graphic_edit,  &MasterWindowWidgets::menu_test_input,
    &MasterWindowWidgets::tool_save_task,     &MasterWindowWidgets::tool_save_task_as,
    &MasterWindowWidgets::tool_delete_task,   &MasterWindowWidgets::tool_parallel_shift,
    &MasterWindowWidgets::tool_export_task,   &MasterWindowWidgets::tool_show_results,
    &MasterWindowWidgets::tool_word_results,  &MasterWindowWidgets::tool_print_results,
    &MasterWindowWidgets::tool_copy,          &MasterWindowWidgets::tool_paste,
    &MasterWindowWidgets::tool_clear,         &MasterWindowWidgets::tool_graphic_edit,
    &MasterWindowWidgets::tool_test_input,    &MasterWindowWidgets::tool_cut,
    &MasterWindowWidgets::geometry_heading,   &MasterWindowWidgets::graphic_help_heading,
    &MasterWindowWidgets::help_heading,
};

// The widgets of the page "Texte" but its text array, which has a state of its own.
constexpr int32 TextPageWidgets::*text_members[] = {
    &TextPageWidgets::description_heading, &TextPageWidgets::insert_line_button,  &TextPageWidgets::delete_line_button,
    &TextPageWidgets::project_label,       &TextPageWidgets::project_title_field,
};

// The nine pages of the main tab box.
void set_tab_pages(int32 status) {
  for (int32 page :
       {core::text_page_widgets.text_page, core::wall_page_widgets.wall_page, core::terrain_page_widgets.terrain_page,
        core::loads_page_widgets.loads_page, core::design_page_widgets.design_page,
        core::checks_page_widgets.checks_page, core::output_page_widgets.output_page,
        core::lists_page_widgets.lists_page, core::calculation_page_widgets.calculation_page})
    gm::set_widget_status(page, status);
}

void set_task_widgets(int32 status, int32 text_array_status) {
  for (auto member : master_members) gm::set_widget_status(core::master_window_widgets.*member, status);
  set_tab_pages(status);
  for (auto member : text_members) gm::set_widget_status(core::text_page_widgets.*member, status);
  gm::set_widget_status(core::text_page_widgets.description_table, text_array_status);
  gm::draw_widget(core::master_window_widgets.main_tab_box);
}

}  // namespace

void disable_task_widgets() { set_task_widgets(gm::status_grey, gm::status_hidden); }

void enable_task_widgets() { set_task_widgets(gm::status_available, gm::status_available); }

void set_main_window_title(const std::string& path, int32 window) {
  gm::set_widget_prop(window, gm::prop_title, task::main_window_title(path));
  gm::draw_window(window);
}

}  // namespace app
