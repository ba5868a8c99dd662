// The dialog "Schriftgröße": one step smaller or larger for every widget of the masks that has
// a font of its own, stored with the settings.
#include "app/app.h"
#include "app/dialogs/dialog_rows.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "kit/gm.h"

namespace app {

namespace {

using D = core::DialogWidgets;
using k = dialog_row_kind;

constexpr int32 smaller_entry = 1;
constexpr int32 larger_entry = 2;

constexpr DialogWindow window{&D::font_size_dialog, &D::font_size_panel, 112, 162, 250, 120, 2,
                              "Schriftgröße",       "MSML1037"};
// clang-format off
constexpr DialogRow rows[] = {
    {.handle = &D::font_size_label, .kind = k::label, .parent = &D::font_size_panel, .x = 10, .y = 10, .width = 230,
     .height = 25, .text = "Schriftgröße für Texte der Masken "},
    {.handle = &D::font_size_choice, .kind = k::combo_box, .parent = &D::font_size_panel, .x = 80, .y = 40,
     .width = 100, .height = 100, .tool_tip = "größere oder kleinere Schriftgröße wählen",
     .callbacks = select_callback},
    {.handle = &D::font_size_cancel_button, .kind = k::push_button, .parent = &D::font_size_panel, .x = 10, .y = 80,
     .width = 100, .height = 25, .text = "abbrechen", .tool_tip = "Schriftgröße beibehalten",
     .callbacks = select_callback, .key = 'a'},
    {.handle = &D::font_size_ok_button, .kind = k::push_button, .parent = &D::font_size_panel, .x = 160, .y = 80,
     .width = 75, .height = 25, .text = "OK", .tool_tip = "Schriftgröße verändern", .callbacks = select_callback,
     .key = 'O'},
};
// clang-format on

// Every live widget that has a font of its own gets the size; the face stays.
void apply_font_size(int32 size) {
  for (const int32 handle : gm::live_handles()) {
    gm::FontAttributes font;
    gm::enq_font_attribs(handle, font);
    if (font.size != 0) gm::set_font_attribs(handle, size);
  }
}

void handle_font_size_dialog(int32 widget) {
  const D& d = core::dialog_widgets;
  if (widget == 0) return;
  if (widget == d.font_size_choice) {
    gui::show_help_topic(core::program_paths.help_text_path, "[HELP Schr]");
    gm::draw_widget(core::master_window_widgets.help_text);
  } else if (widget == d.font_size_ok_button) {
    int32& size = core::program_state.font_size;
    const int32 chosen = gm::enq_list_status(d.font_size_choice);
    if (chosen == smaller_entry) size -= 1;
    if (chosen == larger_entry) size += 1;
    apply_font_size(size);
    gm::remove_window(d.font_size_dialog);
    gm::draw_window(core::master_window_widgets.master_window);
    core::save_settings();
  } else if (widget == d.font_size_cancel_button) {
    gm::remove_window(d.font_size_dialog);
  }
}

}  // namespace

void build_font_size_dialog() {
  build_dialog(window, rows);
  const int32 choice = core::dialog_widgets.font_size_choice;
  gm::set_list_entry(choice, gm::list_append, "kleiner");
  gm::set_list_entry(choice, gm::list_append, "größer");
  gm::set_list_entry(choice, gm::list_select, smaller_entry);
}

int32 invoke_font_size_dialog(int32 widget) {
  handle_font_size_dialog(widget);
  return 1;
}

}  // namespace app
