// The dialog "Schriftgröße": one step smaller or larger for every widget of the masks that has
// a font of its own, stored with the settings.
#include <vector>

#include "app/app.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/widget_table.h"
#include "kit/gm.h"

namespace app {

namespace {

using D = core::DialogWidgets;
using Record = D;
using gui::DialogRow;
using gui::row_kind;

// These are positions in the choice list, counted from 1, and must match the order in which
// build_font_size_dialog appends the entries.
constexpr int32 smaller_entry = 1;
constexpr int32 larger_entry = 2;

// Built once on the first call. The row of font_size_choice holds no entries; they are appended
// after the widget exists.
const std::vector<DialogRow>& dialog_table() {
  static const std::vector<DialogRow> rows = gui::dialog_rows(
      {.window = PELLISTO_SLOT(font_size_dialog),
       .panel = PELLISTO_SLOT(font_size_panel),
       .geometry = {112, 162, 250, 120},
       .caption = "Schriftgröße",
       .icon = "MSML1037",
       .frame_style = 2},
      {
          {PELLISTO_SLOT(font_size_label),
           PELLISTO_SLOT(font_size_panel),
           {.kind = row_kind::label, .geometry = {10, 10, 230, 25}, .caption = "Schriftgröße für Texte der Masken "}},
          {PELLISTO_SLOT(font_size_choice),
           PELLISTO_SLOT(font_size_panel),
           {.kind = row_kind::choice_list,
            .geometry = {80, 40, 100, 100},
            .tool_tip = "größere oder kleinere Schriftgröße wählen",
            .callbacks = gui::select}},
          {PELLISTO_SLOT(font_size_cancel_button),
           PELLISTO_SLOT(font_size_panel),
           {.kind = row_kind::push_button,
            .geometry = {10, 80, 100, 25},
            .caption = "abbrechen",
            .tool_tip = "Schriftgröße beibehalten",
            .mnemonic = 'a',
            .callbacks = gui::select}},
          {PELLISTO_SLOT(font_size_ok_button),
           PELLISTO_SLOT(font_size_panel),
           {.kind = row_kind::push_button,
            .geometry = {160, 80, 75, 25},
            .caption = "OK",
            .tool_tip = "Schriftgröße verändern",
            .mnemonic = 'O',
            .callbacks = gui::select}},
      });
  return rows;
}

// Every live widget that has a font of its own gets the size; the face stays.
void apply_font_size(int32 size) {
  // Goes through all live widgets of the program, not just this dialog's. A size of 0 marks a
  // widget without a font of its own, which is skipped so that it does not acquire one.
  for (const int32 handle : gm::live_handles()) {
    gm::FontAttributes font;
    gm::enq_font_attribs(handle, font);
    if (font.size != 0) gm::set_font_attribs(handle, size);
  }
}

void handle_font_size_dialog(int32 widget) {
  const D& d = core::dialog_widgets;
  // Nothing needs preparing when the dialog is shown, because the list keeps its selection.
  if (widget == 0) return;
  if (widget == d.font_size_choice) {
    gui::show_help_topic(core::program_paths.help_text_path, "[HELP Schr]");
    gm::draw_widget(core::master_window_widgets.help_text);
  } else if (widget == d.font_size_ok_button) {
    // A reference, so the step changes the shared size that later font changes start from.
    int32& size = core::program_state.font_size;
    const int32 chosen = gm::enq_list_status(d.font_size_choice);
    // With size 10, entry 1 gives 9 and entry 2 gives 11. With no selection neither test holds,
    // and the unchanged size is applied again.
    if (chosen == smaller_entry) size -= 1;
    if (chosen == larger_entry) size += 1;
    apply_font_size(size);
    core::apply_window_font();
    gm::remove_window(d.font_size_dialog);
    gm::draw_window(core::master_window_widgets.master_window);
    core::save_settings();
  } else if (widget == d.font_size_cancel_button) {
    // No undo is needed: choosing an entry only shows help, and the size is touched by "OK" alone.
    gm::remove_window(d.font_size_dialog);
  }
}

}  // namespace

void build_font_size_dialog() {
  gui::build_dialog_table(dialog_table());
  // The handle can be read only after the table has been built, as building fills it in.
  const int32 choice = core::dialog_widgets.font_size_choice;
  gm::set_list_entry(choice, gm::list_append, "kleiner");
  gm::set_list_entry(choice, gm::list_append, "größer");
  // Gives "OK" a definite meaning from the start: pressed without a choice, it makes the font one
  // step smaller.
  gm::set_list_entry(choice, gm::list_select, smaller_entry);
}

int32 invoke_font_size_dialog(int32 widget) {
  handle_font_size_dialog(widget);
  return 1;
}

}  // namespace app
