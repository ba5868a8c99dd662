// The dialog "Rtf-Datei Aufruf": RTF documents opened and printed by the word processor the
// desktop associates with them (toggle on), or by two commands of the user's own, in which
// "%1" stands for the document (toggle off). The choice and the commands live in the settings.
#include <string>

#include "app/app.h"
#include "app/dialogs/dialog_rows.h"
#include "app/main_program_data.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"

namespace app {

namespace {

using D = core::DialogWidgets;
using k = dialog_row_kind;

constexpr DialogWindow window{
    &D::rtf_command_dialog, &D::rtf_command_panel, 127, 234, 957, 170, 6, "Rtf-Datei Aufruf", "word"};
// clang-format off
constexpr DialogRow rows[] = {
    {.handle = &D::rtf_standard_toggle, .kind = k::toggle_button, .parent = &D::rtf_command_panel, .x = 10, .y = 10,
     .width = 740, .height = 25, .text = "Standard-Aufruf mit installiertem Programm (wie z.B. Word)",
     .callbacks = plain_callback, .value = 1.0f},
    {.handle = &D::rtf_save_button, .kind = k::push_button, .parent = &D::rtf_command_panel, .x = 460, .y = 10,
     .width = 100, .height = 25, .text = "speichern", .tool_tip = "Einstellungen abspeichern",
     .callbacks = select_callback, .key = 'e'},
    {.handle = &D::rtf_close_button, .kind = k::push_button, .parent = &D::rtf_command_panel, .x = 580, .y = 10,
     .width = 100, .height = 25, .text = "beenden", .tool_tip = "Fenster schließen (ohne speichern)",
     .callbacks = select_callback, .key = 'e'},
    {.handle = &D::rtf_open_label, .kind = k::label, .parent = &D::rtf_command_panel, .x = 10, .y = 40, .width = 290,
     .height = 25, .text = "Befehl zum Öffnen der Rtf-Datei ", .inactive = true},
    {.handle = &D::rtf_open_entry, .kind = k::text_entry, .parent = &D::rtf_command_panel, .x = 10, .y = 70,
     .width = 940, .height = 25, .text = " ", .callbacks = plain_and_select, .inactive = true},
    {.handle = &D::rtf_print_label, .kind = k::label, .parent = &D::rtf_command_panel, .x = 10, .y = 100, .width = 290,
     .height = 25, .text = "Befehl zum Drucken der Rtf-Datei ", .inactive = true},
    {.handle = &D::rtf_print_entry, .kind = k::text_entry, .parent = &D::rtf_command_panel, .x = 10, .y = 130,
     .width = 940, .height = 25, .text = " ", .callbacks = plain_and_select, .inactive = true},
};
// clang-format on

constexpr int32 text_value = 1;

void write_rtf_choice(const char* choice) {
  gino::create_registry_value(0, core::settings_key, "RtfCommand", text_value, choice);
}

// The two labels and the two entries available (1) or not (0).
void set_command_fields_status(int32 status) {
  const D& d = core::dialog_widgets;
  for (const int32 h : {d.rtf_open_label, d.rtf_open_entry, d.rtf_print_label, d.rtf_print_entry})
    gm::set_widget_status(h, status);
}

// The stored commands into memory and into the two entries.
void show_stored_commands() {
  const D& d = core::dialog_widgets;
  core::program_paths.rtf_open_command = core::read_setting_text("RtfOpen");
  core::program_paths.rtf_print_command = core::read_setting_text("RtfPrnt");
  gm::set_text_setting(d.rtf_open_entry, core::program_paths.rtf_open_command);
  gm::set_text_setting(d.rtf_print_entry, core::program_paths.rtf_print_command);
}

bool reported(int32 code, int32 widget) { return widget != 0 && code == widget; }
bool selected(int32 code, int32 widget) { return widget != 0 && code == widget + gm::select_code_offset; }

}  // namespace

void build_rtf_command_dialog() { build_dialog(window, rows); }

void fill_rtf_command_dialog() {
  const D& d = core::dialog_widgets;
  const std::string choice = core::read_setting_text("RtfCommand");
  if (choice.starts_with('0')) gm::set_toggle_switch(d.rtf_standard_toggle, 1);
  if (choice.starts_with('1')) gm::set_toggle_switch(d.rtf_standard_toggle, 0);
  show_stored_commands();
  set_command_fields_status(choice.starts_with('0') ? gm::status_grey : gm::status_available);
  gm::draw_widget(d.rtf_open_entry);
  gm::draw_widget(d.rtf_print_entry);
}

void handle_rtf_command_dialog() {
  const D& d = core::dialog_widgets;
  const int32 code = main_program_state.action_code;
  if (reported(code, d.rtf_standard_toggle)) {
    int32 state = 0;
    gm::enq_toggle_switch(d.rtf_standard_toggle, state);
    if (state == 1) {
      set_command_fields_status(gm::status_grey);
      write_rtf_choice("0");
    } else {
      show_stored_commands();
      set_command_fields_status(gm::status_available);
      gm::draw_widget(d.rtf_open_entry);
      gm::draw_widget(d.rtf_print_entry);
      write_rtf_choice("1");
    }
  }
  if (reported(code, d.rtf_open_entry) || selected(code, d.rtf_open_entry))
    core::store_rtf_open_command(d.rtf_open_entry);
  if (reported(code, d.rtf_print_entry) || selected(code, d.rtf_print_entry))
    core::store_rtf_print_command(d.rtf_print_entry);
  if (selected(code, d.rtf_save_button)) {
    core::store_rtf_open_command(d.rtf_open_entry);
    core::store_rtf_print_command(d.rtf_print_entry);
  }
  if (selected(code, d.rtf_close_button)) gm::remove_window(d.rtf_command_dialog);
}

}  // namespace app
