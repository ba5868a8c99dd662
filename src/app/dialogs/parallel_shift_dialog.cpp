// The dialog "Parallelverschiebung": the two offsets by which the whole cross-section is moved.
// The entries keep the values of the last use.
#include <vector>

#include "app/app.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "graphics/graphics.h"
#include "gui/main_window.h"
#include "gui/widget_table.h"
#include "kit/gm.h"

namespace app {

namespace {

using D = core::DialogWidgets;
using Record = D;
using gui::DialogRow;
using gui::row_kind;

// Used with both signs for both entries, so each offset may run from -10000 to 10000 and a shift
// can be reversed by entering the opposite values.
constexpr real shift_limit = 10000.0f;

// Built once on the first call. Both buttons are placed on the outer panel and the entries on the
// inner one, so their coordinates are relative to different parents. The entries have no starting
// value of their own in the table, while limits and decimals are the same for x0 and y0.
const std::vector<DialogRow>& dialog_table() {
  static const std::vector<DialogRow> rows =
      gui::dialog_rows({.window = PELLISTO_SLOT(parallel_shift_dialog),
                        .panel = PELLISTO_SLOT(parallel_shift_panel),
                        .geometry = {82, 138, 280, 160},
                        .caption = "Parallelverschiebung",
                        .icon = "para",
                        .frame_style = 2},
                       {
                           {PELLISTO_SLOT(parallel_shift_inner_panel),
                            PELLISTO_SLOT(parallel_shift_panel),
                            {.kind = row_kind::frame, .geometry = {10, 10, 260, 100}}},
                           {PELLISTO_SLOT(parallel_shift_heading),
                            PELLISTO_SLOT(parallel_shift_inner_panel),
                            {.kind = row_kind::heading,
                             .geometry = {20, 3, 220, 25},
                             .caption = "Werte für Parallelverschiebung ",
                             .bold = true}},
                           {PELLISTO_SLOT(shift_x0_label),
                            PELLISTO_SLOT(parallel_shift_inner_panel),
                            {.kind = row_kind::label,
                             .geometry = {40, 30, 50, 25},
                             .caption = "x0 (m) ",
                             .tool_tip = "x-Wert für Parallelverschiebung"}},
                           {PELLISTO_SLOT(shift_x0_entry),
                            PELLISTO_SLOT(parallel_shift_inner_panel),
                            {.kind = row_kind::value_field,
                             .geometry = {90, 30, 100, 25},
                             .tool_tip = "x-Wert für Parallelverschiebung",
                             .decimals = 3,
                             .min_value = -shift_limit,
                             .max_value = shift_limit,
                             .callbacks = gui::plain_select}},
                           {PELLISTO_SLOT(shift_y0_label),
                            PELLISTO_SLOT(parallel_shift_inner_panel),
                            {.kind = row_kind::label, .geometry = {40, 60, 50, 25}, .caption = "y0 (m) "}},
                           {PELLISTO_SLOT(shift_y0_entry),
                            PELLISTO_SLOT(parallel_shift_inner_panel),
                            {.kind = row_kind::value_field,
                             .geometry = {90, 60, 100, 25},
                             .tool_tip = "y-Wert für Parallelverschiebung",
                             .decimals = 3,
                             .min_value = -shift_limit,
                             .max_value = shift_limit,
                             .callbacks = gui::plain_select}},
                           {PELLISTO_SLOT(shift_ok_button),
                            PELLISTO_SLOT(parallel_shift_panel),
                            {.kind = row_kind::push_button,
                             .geometry = {190, 120, 75, 25},
                             .caption = "OK",
                             .tool_tip = "Parallelverschiebung durchführen",
                             .mnemonic = 'O',
                             .callbacks = gui::select}},
                           {PELLISTO_SLOT(shift_cancel_button),
                            PELLISTO_SLOT(parallel_shift_panel),
                            {.kind = row_kind::push_button,
                             .geometry = {10, 120, 100, 25},
                             .caption = "abbrechen",
                             .tool_tip = "keine Parallelverschiebung",
                             .mnemonic = 'a',
                             .callbacks = gui::select}},
                       });
  return rows;
}

// An entry that reported shows the dialog's help; "OK" moves the cross-section by the two
// offsets and hides the dialog; "abbrechen" only hides it.
void handle_parallel_shift_dialog(int32 widget) {
  const D& d = core::dialog_widgets;
  const int32 master = core::master_window_widgets.master_window;
  const int32 help_pane = core::master_window_widgets.help_text;
  // Leaves before the comparisons, so showing the dialog changes nothing, and a widget number of 0
  // can never match a handle that is still 0.
  if (widget == 0) return;
  // An event from an entry does not move anything; the typed values stay in the fields until "OK"
  // reads them.
  if (widget == d.shift_x0_entry || widget == d.shift_y0_entry) {
    gui::show_help_topic(core::program_paths.help_text_path, "[HELP Para]");
    gm::draw_widget(help_pane);
  } else if (widget == d.shift_ok_button) {
    // The zeros serve as the offsets when an entry has no handle: with 2.5 in x0 and no y0 widget,
    // the shift is 2.5 and 0, meaning no movement in y.
    real dx = 0.0f, dy = 0.0f;
    if (d.shift_x0_entry != 0) gm::enq_value_setting(d.shift_x0_entry, dx);
    if (d.shift_y0_entry != 0) gm::enq_value_setting(d.shift_y0_entry, dy);
    // Both offsets go over in one call, before the windows change, so the main window drawn
    // afterwards belongs to the cross-section already moved. The entries are not cleared: a second
    // "OK" in a later use passes the same offsets again, and 2.5 twice makes 5 in all.
    editor::shift_system(dx, dy);
    gm::remove_window(d.parallel_shift_dialog);
    gm::draw_window(master);
  } else if (widget == d.shift_cancel_button) {
    // The typed values are not read and not reset, so an abandoned entry is still there when the
    // dialog is next shown.
    gm::remove_window(d.parallel_shift_dialog);
  }
}

}  // namespace

// Needed before the first event, because the handler recognises entries and buttons by the handles
// stored while building.
void build_parallel_shift_dialog() { gui::build_dialog_table(dialog_table()); }

// Returns 1 whatever the handler did, including for widgets it ignores, so the result does not
// tell whether a shift took place.
int32 invoke_parallel_shift_dialog(int32 widget) {
  handle_parallel_shift_dialog(widget);
  return 1;
}

}  // namespace app
