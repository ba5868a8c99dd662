// The dialog "Font-Auswahl": the face of the masks' font chosen from the installed fonts, the
// size stepped, both tried on a sample before "OK" applies them to every mask and stores them.
#include <string>

#include "app/app.h"
#include "app/dialogs/dialog_rows.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "kit/gm.h"

namespace app {

namespace {

using D = core::DialogWidgets;
using k = dialog_row_kind;

constexpr int32 installed_fonts = 4;
constexpr real sample_number = 32.5f;

constexpr DialogWindow window{&D::font_dialog, &D::font_panel, 87, 137, 290, 290, 2, "Font-Auswahl", "font"};
// clang-format off
constexpr DialogRow rows[] = {
    {.handle = &D::font_upper_panel, .kind = k::panel, .parent = &D::font_panel, .x = 10, .y = 10, .width = 270,
     .height = 170},
    {.handle = &D::font_list, .kind = k::combo_box, .parent = &D::font_upper_panel, .x = 10, .y = 80, .width = 250,
     .height = 200, .tool_tip = "Schriftart aus Menü wählen", .callbacks = plain_and_select,
     .list_kind = installed_fonts},
    {.handle = &D::font_cancel_button, .kind = k::push_button, .parent = &D::font_upper_panel, .x = 10, .y = 120,
     .width = 110, .height = 25, .text = "abbrechen", .tool_tip = "Schriftart beibehalten",
     .callbacks = select_callback, .key = 'a'},
    {.handle = &D::font_ok_button, .kind = k::push_button, .parent = &D::font_upper_panel, .x = 180, .y = 120,
     .width = 75, .height = 25, .text = "OK", .tool_tip = "Schriftart ändern", .callbacks = select_callback,
     .key = 'O'},
    {.handle = &D::font_larger_icon, .kind = k::icon_button, .parent = &D::font_upper_panel, .x = 180, .y = 40,
     .width = 30, .height = 30, .text = "fntp", .tool_tip = "Schriftgröße erhöhen", .callbacks = select_callback},
    {.handle = &D::font_smaller_icon, .kind = k::icon_button, .parent = &D::font_upper_panel, .x = 220, .y = 40,
     .width = 30, .height = 30, .text = "fntm", .tool_tip = "Schriftgröße verkleinern", .callbacks = select_callback},
    {.handle = &D::font_upper_heading, .kind = k::heading, .parent = &D::font_upper_panel, .x = 20, .y = 3,
     .width = 220, .height = 25, .text = "Auswahl eines Fonts ", .emphasised = true},
    {.handle = &D::font_sample_panel, .kind = k::panel, .parent = &D::font_panel, .x = 10, .y = 190, .width = 270,
     .height = 90},
    {.handle = &D::font_sample_text, .kind = k::label, .parent = &D::font_sample_panel, .x = 20, .y = 40, .width = 130,
     .height = 25, .text = "Beispieltext "},
    {.handle = &D::font_sample_value, .kind = k::value_entry, .parent = &D::font_sample_panel, .x = 180, .y = 40,
     .width = 70, .height = 25, .min_value = 0.0f, .max_value = 1000.0f},
    {.handle = &D::font_lower_heading, .kind = k::heading, .parent = &D::font_sample_panel, .x = 20, .y = 3,
     .width = 220, .height = 25, .text = "Gewählter Font ", .emphasised = true},
};
// clang-format on

// The text of the selected font, or blank when none is selected.
std::string selected_face() {
  std::string face;
  const int32 list = core::dialog_widgets.font_list;
  const int32 selected = gm::enq_list_status(list);
  if (selected > 0) gm::enq_list_entry(list, selected, face, core::font_face_length);
  return core::trim_right(face);
}

// The face of the selected font into gui_font_face; with none selected the face stays.
void take_selected_face() {
  const std::string face = selected_face();
  if (!face.empty()) core::program_paths.gui_font_face = face;
}

// Just shown: the current face is selected, unless an entry is selected from an earlier use.
void preselect_current_face() {
  const int32 list = core::dialog_widgets.font_list;
  const std::string face = core::trim_right(core::program_paths.gui_font_face);
  int32 highest = 0, lowest = 0, selected = 0;
  gm::enq_list_status(list, highest, lowest, selected);
  if (selected != 0) return;
  for (int32 i = lowest; i <= highest && i > 0; ++i) {
    std::string entry;
    gm::enq_list_entry(list, i, entry, core::font_face_length);
    if (core::trim_right(entry) == face) {
      gm::set_list_entry(list, gm::list_select, i);
      return;
    }
  }
}

// The chosen face and size tried on the sample text and number.
void show_sample() {
  const D& d = core::dialog_widgets;
  take_selected_face();
  gm::set_value_setting_real(d.font_sample_value, sample_number);
  for (const int32 sample : {d.font_sample_text, d.font_sample_value}) {
    gm::set_font_attribs(sample, core::program_state.font_size);
    gm::set_font_attribs(sample, 0, core::program_paths.gui_font_face);
  }
  gm::draw_widget(d.font_sample_panel);
  gui::show_help_topic(core::program_paths.help_text_path, "[HELP Font]");
  gm::draw_widget(core::master_window_widgets.help_text);
}

void handle_font_dialog(int32 widget) {
  const D& d = core::dialog_widgets;
  if (widget == 0) {
    preselect_current_face();
  } else if (widget == d.font_list || widget == d.font_larger_icon || widget == d.font_smaller_icon) {
    if (widget == d.font_larger_icon) core::program_state.font_size += 1;
    if (widget == d.font_smaller_icon) core::program_state.font_size -= 1;
    show_sample();
  } else if (widget == d.font_ok_button) {
    take_selected_face();
    core::change_font_size(d.graphics_window_panel, 0);
    gm::remove_window(d.font_dialog);
    gm::draw_window(core::master_window_widgets.master_window);
    core::save_settings();
  } else if (widget == d.font_cancel_button) {
    // Face and size stay changed in memory; the next font change or settings save takes them.
    gm::remove_window(d.font_dialog);
  }
}

}  // namespace

void build_font_dialog() { build_dialog(window, rows); }

int32 invoke_font_dialog(int32 widget) {
  handle_font_dialog(widget);
  return 1;
}

}  // namespace app
