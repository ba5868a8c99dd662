// The panel "Zuletzt verwendet" of the main window: the recent-task tree with its toggle
// "ganzen Pfad anzeigen". Built with the input panels; the recent-task list fills the tree.
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "kit/gm.h"

namespace gui {

namespace {

constexpr int32 group_panel = 5;
constexpr int32 toggle_type = 7;
constexpr int32 heading_colour = 146;
constexpr int32 bold = 1;

}  // namespace

void build_recent_task_panel() {
  core::MasterWindowWidgets& w = core::master_window_widgets;
  w.recent_task_panel = gm::create_panel(w.main_panel, 670, 20, 210, 290, group_panel);
  w.recent_task_heading = gm::create_text_entry(w.recent_task_panel, 20, 3, 150, 25, "Zuletzt verwendet ", 255,
                                                gm::text_mode_label, {0, 12, heading_colour});
  gm::set_font_attribs(w.recent_task_heading, 0, "", bold);
  w.recent_task_path_toggle =
      gm::create_toggle_button(w.recent_task_panel, 20, 30, 180, 25, "ganzen Pfad anzeigen", 0, toggle_type,
                               "Auswahl, ob der ganze Pfad zur Eingabedatei angezeigt wird");
  gm::define_callback(w.recent_task_path_toggle, w.recent_task_path_toggle);
  w.recent_task_tree = gm::create_tree_view(w.recent_task_panel, 10, 60, 190, 260);

  const core::DialogWidgets& d = core::dialog_widgets;
  core::RecentTaskTrees& trees = core::program_state.recent_task_trees;
  trees.panel_toggle = w.recent_task_path_toggle;
  trees.window_toggle = d.window_toggle;
  trees.panel_tree = w.recent_task_tree;
  trees.window_tree = d.window_tree;
  trees.recent_entry_count = 0;
  gm::define_callback(d.recent_tasks_window, d.recent_tasks_window);
}

}  // namespace gui
