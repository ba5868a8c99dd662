// The dialog "Rastergenauigkeit": the grid step of the graphic editor's edit points. The
// graphic editor shows it with the current step; it has no cancel button.
#include "app/app.h"
#include "app/dialogs/dialog_rows.h"
#include "editor/editor.h"
#include "graphics/graphics.h"

namespace app {

namespace {

using D = core::DialogWidgets;
using k = dialog_row_kind;

constexpr DialogWindow window{
    &D::grid_step_dialog, &D::grid_step_panel, 146, 208, 310, 150, 2, "Rastergenauigkeit", "rast"};
// clang-format off
constexpr DialogRow rows[] = {
    {.handle = &D::grid_step_inner_panel, .kind = k::panel, .parent = &D::grid_step_panel, .x = 10, .y = 10,
     .width = 290, .height = 130},
    {.handle = &D::grid_step_heading, .kind = k::heading, .parent = &D::grid_step_inner_panel, .x = 10, .y = 3,
     .width = 260, .height = 25, .text = "Rastergenauigkeit vorgeben ", .emphasised = true},
    {.handle = &D::grid_step_label, .kind = k::label, .parent = &D::grid_step_inner_panel, .x = 50, .y = 50,
     .width = 110, .height = 25, .text = "Schrittweite (m) "},
    {.handle = &D::grid_step_entry, .kind = k::value_entry, .parent = &D::grid_step_inner_panel, .x = 170, .y = 50,
     .width = 100, .height = 25, .tool_tip = "Schrittweite für das Raster größer als 0.001",
     .callbacks = plain_callback, .value = 0.001f, .min_value = 0.001f, .max_value = 1000.0f},
    {.handle = &D::grid_step_ok_button, .kind = k::push_button, .parent = &D::grid_step_inner_panel, .x = 170, .y = 90,
     .width = 100, .height = 25, .text = "OK", .tool_tip = "Schrittweite verwenden", .callbacks = select_callback,
     .key = 'O'},
};
// clang-format on

}  // namespace

void build_grid_step_dialog() { build_dialog(window, rows); }

int32 invoke_grid_step_dialog(int32 kind) {
  const D& d = core::dialog_widgets;
  editor::handle_grid_step_dialog(kind, d.grid_step_dialog, d.grid_step_entry);
  return 1;
}

}  // namespace app
