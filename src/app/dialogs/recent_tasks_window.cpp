// The window "Aufgaben zuletzt verwendet": the recent-task tree and its toggle "ganzen Pfad
// anzeigen". The recent-task list fills the tree and handles its entries and the toggle.
#include <vector>

#include "app/app.h"
#include "gui/widget_table.h"

namespace app {

namespace {

using Record = core::DialogWidgets;
using gui::DialogRow;
using gui::row_kind;

const std::vector<DialogRow>& dialog_table() {
  static const std::vector<DialogRow> rows =
      gui::dialog_rows({.window = PELLISTO_SLOT(recent_tasks_window),
                        .panel = PELLISTO_SLOT(recent_tasks_panel),
                        .geometry = {50, 220, 700, 600},
                        .caption = "Aufgaben zuletzt verwendet",
                        .icon = "zulver",
                        .frame_style = -1},
                       {
                           {PELLISTO_SLOT(window_toggle),
                            PELLISTO_SLOT(recent_tasks_panel),
                            {.kind = row_kind::toggle,
                             .geometry = {20, 10, 300, 25},
                             .caption = "ganzen Pfad anzeigen",
                             .tool_tip = "Auswahl, ob der vollständig Pfad zur Aufgabe angezeigt wird",
                             .callbacks = gui::plain}},
                           {PELLISTO_SLOT(window_tree),
                            PELLISTO_SLOT(recent_tasks_panel),
                            {.kind = row_kind::tree_view, .geometry = {20, 40, 660, 540}}},
                       });
  return rows;
}

}  // namespace

void build_recent_tasks_dialog() { gui::build_dialog_table(dialog_table()); }

}  // namespace app
