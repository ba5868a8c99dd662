// The dialog "Rastergenauigkeit": the grid step of the graphic editor's edit points. The
// graphic editor shows it with the current step; it has no cancel button.
#include <vector>

#include "app/app.h"
#include "editor/editor.h"
#include "graphics/graphics.h"
#include "gui/widget_table.h"

namespace app {

namespace {

using D = core::DialogWidgets;
using Record = D;
using gui::DialogRow;
using gui::row_kind;

// Built once on the first call and shared by later ones. The entry starts at 0.001, which is also
// its lower limit and the smallest positive step that its three decimals can express; the upper
// limit is 1000. A lower limit above zero keeps a zero or negative step out of the field's range.
const std::vector<DialogRow>& dialog_table() {
  static const std::vector<DialogRow> rows =
      gui::dialog_rows({.window = PELLISTO_SLOT(grid_step_dialog),
                        .panel = PELLISTO_SLOT(grid_step_panel),
                        .geometry = {146, 208, 310, 150},
                        .caption = "Rastergenauigkeit",
                        .icon = "rast",
                        .frame_style = 2},
                       {
                           {PELLISTO_SLOT(grid_step_inner_panel),
                            PELLISTO_SLOT(grid_step_panel),
                            {.kind = row_kind::frame, .geometry = {10, 10, 290, 130}}},
                           {PELLISTO_SLOT(grid_step_heading),
                            PELLISTO_SLOT(grid_step_inner_panel),
                            {.kind = row_kind::heading,
                             .geometry = {10, 3, 260, 25},
                             .caption = "Rastergenauigkeit vorgeben ",
                             .bold = true}},
                           {PELLISTO_SLOT(grid_step_label),
                            PELLISTO_SLOT(grid_step_inner_panel),
                            {.kind = row_kind::label, .geometry = {50, 50, 110, 25}, .caption = "Schrittweite (m) "}},
                           {PELLISTO_SLOT(grid_step_entry),
                            PELLISTO_SLOT(grid_step_inner_panel),
                            {.kind = row_kind::value_field,
                             .geometry = {170, 50, 100, 25},
                             .tool_tip = "Schrittweite für das Raster größer als 0.001",
                             .value = 0.001f,
                             .decimals = 3,
                             .min_value = 0.001f,
                             .max_value = 1000.0f,
                             .callbacks = gui::plain}},
                           {PELLISTO_SLOT(grid_step_ok_button),
                            PELLISTO_SLOT(grid_step_inner_panel),
                            {.kind = row_kind::push_button,
                             .geometry = {170, 90, 100, 25},
                             .caption = "OK",
                             .tool_tip = "Schrittweite verwenden",
                             .mnemonic = 'O',
                             .callbacks = gui::select}},
                       });
  return rows;
}

}  // namespace

// Must run before invoke_grid_step_dialog, which passes on the handles of the window and the entry
// that building stores in core::dialog_widgets.
void build_grid_step_dialog() { gui::build_dialog_table(dialog_table()); }

// Unlike the handlers of the other dialogs, this one decides nothing itself. It forwards the event
// value unchanged, so what happens on showing, on input and on "OK" is settled in the editor.
int32 invoke_grid_step_dialog(int32 kind) {
  const D& d = core::dialog_widgets;
  // The editor receives the window and the entry as arguments and so need not look them up. The
  // handle of the "OK" button is not among them, so a change that depends on which button reported
  // has to start here.
  editor::handle_grid_step_dialog(kind, d.grid_step_dialog, d.grid_step_entry);
  return 1;
}

}  // namespace app
