// The window "Aufgaben zuletzt verwendet": the recent-task tree and its toggle "ganzen Pfad
// anzeigen". The recent-task list fills the tree and handles its entries and the toggle.
#include "app/app.h"
#include "app/dialogs/dialog_rows.h"

namespace app {

namespace {

using D = core::DialogWidgets;
using k = dialog_row_kind;

constexpr DialogWindow window{
    &D::recent_tasks_window, &D::recent_tasks_panel, 50, 220, 700, 600, -1, "Aufgaben zuletzt verwendet", "zulver"};
// clang-format off
constexpr DialogRow rows[] = {
    {.handle = &D::window_toggle, .kind = k::toggle_button, .parent = &D::recent_tasks_panel, .x = 20, .y = 10,
     .width = 300, .height = 25, .text = "ganzen Pfad anzeigen",
     .tool_tip = "Auswahl, ob der vollständig Pfad zur Aufgabe angezeigt wird", .callbacks = plain_callback},
    {.handle = &D::window_tree, .kind = k::tree_view, .parent = &D::recent_tasks_panel, .x = 20, .y = 40, .width = 660,
     .height = 540},
};
// clang-format on

}  // namespace

void build_recent_tasks_dialog() { build_dialog(window, rows); }

}  // namespace app
