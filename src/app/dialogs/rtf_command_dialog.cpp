// The dialog "Rtf-Datei Aufruf": RTF documents opened and printed by the word processor the
// desktop associates with them (toggle on), or by two commands of the user's own, in which
// "%1" stands for the document (toggle off). The choice and the commands live in the settings.
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_program_data.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "gui/widget_table.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"

namespace app {

namespace {

using D = core::DialogWidgets;
using Record = D;
using gui::DialogRow;
using gui::row_kind;

// A command as its entry holds it.
std::string entry_text(int32 entry) {
  // The enquiry fills this local through a reference, with core::path_length passed along, and the
  // text goes back by value, so a caller can hand it straight to a store function.
  std::string text;
  gm::enq_text_setting(entry, text, core::path_length);
  return text;
}

// The static rows are put together on the first call, and later calls return the same vector. Both
// labels and both entries start inactive because the toggle starts at state 1, the standard call,
// in which the user's own commands play no part.
const std::vector<DialogRow>& dialog_table() {
  static const std::vector<DialogRow> rows =
      gui::dialog_rows({.window = PELLISTO_SLOT(rtf_command_dialog),
                        .panel = PELLISTO_SLOT(rtf_command_panel),
                        .geometry = {127, 234, 957, 170},
                        .caption = "Rtf-Datei Aufruf",
                        .icon = "word",
                        .frame_style = 6},
                       {
                           {PELLISTO_SLOT(rtf_standard_toggle),
                            PELLISTO_SLOT(rtf_command_panel),
                            {.kind = row_kind::toggle,
                             .geometry = {10, 10, 740, 25},
                             .caption = "Standard-Aufruf mit installiertem Programm (wie z.B. Word)",
                             .state = 1,
                             .callbacks = gui::plain}},
                           {PELLISTO_SLOT(rtf_save_button),
                            PELLISTO_SLOT(rtf_command_panel),
                            {.kind = row_kind::push_button,
                             .geometry = {460, 10, 100, 25},
                             .caption = "speichern",
                             .tool_tip = "Einstellungen abspeichern",
                             .mnemonic = 'e',
                             .callbacks = gui::select}},
                           {PELLISTO_SLOT(rtf_close_button),
                            PELLISTO_SLOT(rtf_command_panel),
                            {.kind = row_kind::push_button,
                             .geometry = {580, 10, 100, 25},
                             .caption = "beenden",
                             .tool_tip = "Fenster schließen (ohne speichern)",
                             .mnemonic = 'e',
                             .callbacks = gui::select}},
                           {PELLISTO_SLOT(rtf_open_label),
                            PELLISTO_SLOT(rtf_command_panel),
                            {.kind = row_kind::label,
                             .geometry = {10, 40, 290, 25},
                             .caption = "Befehl zum Öffnen der Rtf-Datei ",
                             .inactive = true}},
                           {PELLISTO_SLOT(rtf_open_entry),
                            PELLISTO_SLOT(rtf_command_panel),
                            {.kind = row_kind::text_field,
                             .geometry = {10, 70, 940, 25},
                             .caption = " ",
                             .capacity = gui::command_text_capacity,
                             .inactive = true,
                             .callbacks = gui::plain_select}},
                           {PELLISTO_SLOT(rtf_print_label),
                            PELLISTO_SLOT(rtf_command_panel),
                            {.kind = row_kind::label,
                             .geometry = {10, 100, 290, 25},
                             .caption = "Befehl zum Drucken der Rtf-Datei ",
                             .inactive = true}},
                           {PELLISTO_SLOT(rtf_print_entry),
                            PELLISTO_SLOT(rtf_command_panel),
                            {.kind = row_kind::text_field,
                             .geometry = {10, 130, 940, 25},
                             .caption = " ",
                             .capacity = gui::command_text_capacity,
                             .inactive = true,
                             .callbacks = gui::plain_select}},
                       });
  return rows;
}

// The value type handed to the registry call. The choice is kept as text, "0" or "1", so readers
// test its first character.
constexpr int32 text_value = 1;

// The stored choice runs opposite to the toggle: "0" means toggle on (standard program), "1" means
// toggle off (own commands). print_arguments takes the user's print command only when the text
// begins with '1', so an empty choice counts as standard there.
void write_rtf_choice(const char* choice) {
  gino::create_registry_value(0, core::settings_key, "RtfCommand", text_value, choice);
}

// The two labels and the two entries available (1) or not (0).
void set_command_fields_status(int32 status) {
  // The handles are read at the time of the call, so the dialog must have been built before.
  const D& d = core::dialog_widgets;
  for (const int32 h : {d.rtf_open_label, d.rtf_open_entry, d.rtf_print_label, d.rtf_print_entry})
    gm::set_widget_status(h, status);
}

// The stored commands into memory and into the two entries.
void show_stored_commands() {
  // Memory is refreshed first and the entries are then filled from it, so both show the same text.
  // Anything typed in an entry but not yet stored is replaced.
  const D& d = core::dialog_widgets;
  core::program_paths.rtf_open_command = core::read_setting_text("RtfOpen");
  core::program_paths.rtf_print_command = core::read_setting_text("RtfPrnt");
  gm::set_text_setting(d.rtf_open_entry, core::program_paths.rtf_open_command);
  gm::set_text_setting(d.rtf_print_entry, core::program_paths.rtf_print_command);
}

// A widget reports either its bare handle or, for a selection, its handle plus select_code_offset.
// The test against 0 keeps a widget without a handle from matching an action code of 0, or of the
// bare offset in the second test.
bool reported(int32 code, int32 widget) { return widget != 0 && code == widget; }
bool selected(int32 code, int32 widget) { return widget != 0 && code == widget + gm::select_code_offset; }

}  // namespace

// Has to run before the two functions below, which work on the widget handles named in the table.
void build_rtf_command_dialog() { gui::build_dialog_table(dialog_table()); }

void fill_rtf_command_dialog() {
  const D& d = core::dialog_widgets;
  const std::string choice = core::read_setting_text("RtfCommand");
  // Stored "0" sets the toggle to 1 and stored "1" sets it to 0. A missing or different choice
  // leaves the toggle as it stands.
  if (choice.starts_with('0')) gm::set_toggle_switch(d.rtf_standard_toggle, 1);
  if (choice.starts_with('1')) gm::set_toggle_switch(d.rtf_standard_toggle, 0);
  show_stored_commands();
  set_command_fields_status(choice.starts_with('0') ? gm::status_grey : gm::status_available);
  // Drawn last, when the text and the status of both entries are already set.
  gm::draw_widget(d.rtf_open_entry);
  gm::draw_widget(d.rtf_print_entry);
}

// Tests one action code against the dialog's widgets in turn; a code belonging to none of them
// changes nothing.
void handle_rtf_command_dialog() {
  const D& d = core::dialog_widgets;
  const int32 code = main_program_state.action_code;
  if (reported(code, d.rtf_standard_toggle)) {
    int32 state = 0;
    gm::enq_toggle_switch(d.rtf_standard_toggle, state);
    // The choice is written as soon as the toggle changes, without waiting for the save button.
    if (state == 1) {
      set_command_fields_status(gm::status_grey);
      write_rtf_choice("0");
    } else {
      // The stored commands are loaded before the fields become available, so editing starts from
      // what the settings hold.
      show_stored_commands();
      set_command_fields_status(gm::status_available);
      gm::draw_widget(d.rtf_open_entry);
      gm::draw_widget(d.rtf_print_entry);
      write_rtf_choice("1");
    }
  }
  // The entries are set up with plain_select callbacks, so both the bare code and the selection
  // code lead to storing the text.
  if (reported(code, d.rtf_open_entry) || selected(code, d.rtf_open_entry))
    core::store_rtf_open_command(entry_text(d.rtf_open_entry));
  if (reported(code, d.rtf_print_entry) || selected(code, d.rtf_print_entry))
    core::store_rtf_print_command(entry_text(d.rtf_print_entry));
  // Saving stores both commands, whichever entry was worked in last. The choice is not written
  // here because the toggle branch has already done so.
  if (selected(code, d.rtf_save_button)) {
    core::store_rtf_open_command(entry_text(d.rtf_open_entry));
    core::store_rtf_print_command(entry_text(d.rtf_print_entry));
  }
  // Nothing is rolled back on closing: a choice written by an earlier toggle event stays in the
  // settings.
  if (selected(code, d.rtf_close_button)) gm::remove_window(d.rtf_command_dialog);
}

}  // namespace app
