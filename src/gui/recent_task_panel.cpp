// The panel "Zuletzt verwendet" of the main window: the recent-task tree with its toggle
// "ganzen Pfad anzeigen". Built with the input panels; the recent-task list fills the tree, and
// the tree of the window "Aufgaben zuletzt verwendet".
#include <string>
#include <vector>

#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "task/task.h"

namespace gui {

namespace {

constexpr int32 group_panel = 5;
constexpr int32 toggle_type = 7;
constexpr int32 heading_colour = 146;
constexpr int32 bold = 1;
constexpr int32 append_last = -2;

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

void fill_recent_tasks_tree(int32 which) {
  core::ProgramState& state = core::program_state;
  core::RecentTaskTrees& t = state.recent_task_trees;
  const bool panel = which == 1;
  const auto entry = [&](int32 i) -> int32& { return panel ? t.panel_entries[i] : t.window_entries[i]; };
  const int32 tree = panel ? t.panel_tree : t.window_tree;
  const int32 toggle = panel ? t.panel_toggle : t.window_toggle;
  // Every entry of this tree goes, also those of a longer list shown before: one count serves
  // both trees, so it need not be this tree's.
  if (gm::kind_of(tree) == gm::widget_kind::tree_view)
    for (const int32 child : gm::children_of(tree)) gm::erase_widget(child);
  for (int32 i = 1; i <= core::max_recent_tasks; ++i) entry(i) = 0;
  t.recent_entry_count = 0;
  const std::vector<std::string> texts = task::shown_recent_tasks();
  for (int32 i = 1; i <= static_cast<int32>(texts.size()); ++i) {
    ++t.recent_entry_count;
    const int32 created = gm::create_tree_entry(tree, append_last, texts[static_cast<std::size_t>(i - 1)]);
    entry(i) = created;
    gm::define_callback(created, created);
  }
  if (state.recent_full_path_option == core::recent_whole_paths) gm::set_toggle_switch(toggle, 1);
  if (state.recent_full_path_option == core::recent_short_paths) gm::set_toggle_switch(toggle, 0);
}

void refresh_recent_task_panel() {
  if (core::program_state.window_width >= core::recent_panel_width) fill_recent_tasks_tree(1);
}

}  // namespace gui
