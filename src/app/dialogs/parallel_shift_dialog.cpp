// The dialog "Parallelverschiebung": the two offsets by which the whole cross-section is moved.
// The entries keep the values of the last use.
#include "app/app.h"
#include "app/dialogs/dialog_rows.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "graphics/graphics.h"
#include "gui/main_window.h"
#include "kit/gm.h"

namespace app {

namespace {

using D = core::DialogWidgets;
using k = dialog_row_kind;

constexpr real shift_limit = 10000.0f;

constexpr DialogWindow window{
    &D::parallel_shift_dialog, &D::parallel_shift_panel, 82, 138, 280, 160, 2, "Parallelverschiebung", "para"};
// clang-format off
constexpr DialogRow rows[] = {
    {.handle = &D::parallel_shift_inner_panel, .kind = k::panel, .parent = &D::parallel_shift_panel, .x = 10, .y = 10,
     .width = 260, .height = 100},
    {.handle = &D::parallel_shift_heading, .kind = k::heading, .parent = &D::parallel_shift_inner_panel, .x = 20,
     .y = 3, .width = 220, .height = 25, .text = "Werte für Parallelverschiebung ", .emphasised = true},
    {.handle = &D::shift_x0_label, .kind = k::label, .parent = &D::parallel_shift_inner_panel, .x = 40, .y = 30,
     .width = 50, .height = 25, .text = "x0 (m) ", .tool_tip = "x-Wert für Parallelverschiebung"},
    {.handle = &D::shift_x0_entry, .kind = k::value_entry, .parent = &D::parallel_shift_inner_panel, .x = 90, .y = 30,
     .width = 100, .height = 25, .tool_tip = "x-Wert für Parallelverschiebung", .callbacks = plain_and_select,
     .min_value = -shift_limit, .max_value = shift_limit},
    {.handle = &D::shift_y0_label, .kind = k::label, .parent = &D::parallel_shift_inner_panel, .x = 40, .y = 60,
     .width = 50, .height = 25, .text = "y0 (m) "},
    {.handle = &D::shift_y0_entry, .kind = k::value_entry, .parent = &D::parallel_shift_inner_panel, .x = 90, .y = 60,
     .width = 100, .height = 25, .tool_tip = "y-Wert für Parallelverschiebung", .callbacks = plain_and_select,
     .min_value = -shift_limit, .max_value = shift_limit},
    {.handle = &D::shift_ok_button, .kind = k::push_button, .parent = &D::parallel_shift_panel, .x = 190, .y = 120,
     .width = 75, .height = 25, .text = "OK", .tool_tip = "Parallelverschiebung durchführen",
     .callbacks = select_callback, .key = 'O'},
    {.handle = &D::shift_cancel_button, .kind = k::push_button, .parent = &D::parallel_shift_panel, .x = 10, .y = 120,
     .width = 100, .height = 25, .text = "abbrechen", .tool_tip = "keine Parallelverschiebung",
     .callbacks = select_callback, .key = 'a'},
};
// clang-format on

// An entry that reported shows the dialog's help; "OK" moves the cross-section by the two
// offsets and hides the dialog; "abbrechen" only hides it.
void handle_parallel_shift_dialog(int32 widget) {
  const D& d = core::dialog_widgets;
  const int32 master = core::master_window_widgets.master_window;
  const int32 help_pane = core::master_window_widgets.help_text;
  if (widget == 0) return;
  if (widget == d.shift_x0_entry || widget == d.shift_y0_entry) {
    gui::show_help_topic(core::program_paths.help_text_path, "[HELP Para]");
    gm::draw_widget(help_pane);
  } else if (widget == d.shift_ok_button) {
    real dx = 0.0f, dy = 0.0f;
    if (d.shift_x0_entry != 0) gm::enq_value_setting(d.shift_x0_entry, dx);
    if (d.shift_y0_entry != 0) gm::enq_value_setting(d.shift_y0_entry, dy);
    editor::shift_system(dx, dy);
    gm::remove_window(d.parallel_shift_dialog);
    gm::draw_window(master);
  } else if (widget == d.shift_cancel_button) {
    gm::remove_window(d.parallel_shift_dialog);
  }
}

}  // namespace

void build_parallel_shift_dialog() { build_dialog(window, rows); }

int32 invoke_parallel_shift_dialog(int32 widget) {
  handle_parallel_shift_dialog(widget);
  return 1;
}

}  // namespace app
