// The dialog "Font-Auswahl": the face of the masks' font chosen from the installed fonts, the
// size stepped, both tried on a sample before "OK" applies them to every mask and stores them.
#include <string>
#include <vector>

#include "app/app.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/text.h"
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

// List mode given to font_list. The dialog appends no entries itself, so the functions below work
// with whatever the list holds and must cope with an empty one.
constexpr int32 installed_fonts = 4;
// Lies inside the range 0 to 1000 of font_sample_value and has a decimal part, so the sample shows
// digits and a decimal mark in the chosen font.
constexpr real sample_number = 32.5f;

// The rows are built on the first call and kept in a static, so the returned reference stays valid
// and later calls give the same vector. Each panel's row stands before the rows placed on it.
const std::vector<DialogRow>& dialog_table() {
  static const std::vector<DialogRow> rows = gui::dialog_rows(
      {.window = PELLISTO_SLOT(font_dialog),
       .panel = PELLISTO_SLOT(font_panel),
       .geometry = {87, 137, 290, 290},
       .caption = "Font-Auswahl",
       .icon = "font",
       .frame_style = 2},
      {
          {PELLISTO_SLOT(font_upper_panel),
           PELLISTO_SLOT(font_panel),
           {.kind = row_kind::frame, .geometry = {10, 10, 270, 170}}},
          {PELLISTO_SLOT(font_list),
           PELLISTO_SLOT(font_upper_panel),
           {.kind = row_kind::choice_list,
            .geometry = {10, 80, 250, 200},
            .tool_tip = "Schriftart aus Menü wählen",
            .list_mode = installed_fonts,
            .callbacks = gui::plain_select}},
          {PELLISTO_SLOT(font_cancel_button),
           PELLISTO_SLOT(font_upper_panel),
           {.kind = row_kind::push_button,
            .geometry = {10, 120, 110, 25},
            .caption = "abbrechen",
            .tool_tip = "Schriftart beibehalten",
            .mnemonic = 'a',
            .callbacks = gui::select}},
          {PELLISTO_SLOT(font_ok_button),
           PELLISTO_SLOT(font_upper_panel),
           {.kind = row_kind::push_button,
            .geometry = {180, 120, 75, 25},
            .caption = "OK",
            .tool_tip = "Schriftart ändern",
            .mnemonic = 'O',
            .callbacks = gui::select}},
          {PELLISTO_SLOT(font_larger_icon),
           PELLISTO_SLOT(font_upper_panel),
           {.kind = row_kind::icon,
            .geometry = {180, 40, 30, 30},
            .tool_tip = "Schriftgröße erhöhen",
            .icon = "fntp",
            .callbacks = gui::select}},
          {PELLISTO_SLOT(font_smaller_icon),
           PELLISTO_SLOT(font_upper_panel),
           {.kind = row_kind::icon,
            .geometry = {220, 40, 30, 30},
            .tool_tip = "Schriftgröße verkleinern",
            .icon = "fntm",
            .callbacks = gui::select}},
          {PELLISTO_SLOT(font_upper_heading),
           PELLISTO_SLOT(font_upper_panel),
           {.kind = row_kind::heading, .geometry = {20, 3, 220, 25}, .caption = "Auswahl eines Fonts ", .bold = true}},
          {PELLISTO_SLOT(font_sample_panel),
           PELLISTO_SLOT(font_panel),
           {.kind = row_kind::frame, .geometry = {10, 190, 270, 90}}},
          {PELLISTO_SLOT(font_sample_text),
           PELLISTO_SLOT(font_sample_panel),
           {.kind = row_kind::label, .geometry = {20, 40, 130, 25}, .caption = "Beispieltext "}},
          {PELLISTO_SLOT(font_sample_value),
           PELLISTO_SLOT(font_sample_panel),
           {.kind = row_kind::value_field,
            .geometry = {180, 40, 70, 25},
            .decimals = 3,
            .min_value = 0.0f,
            .max_value = 1000.0f}},
          {PELLISTO_SLOT(font_lower_heading),
           PELLISTO_SLOT(font_sample_panel),
           {.kind = row_kind::heading, .geometry = {20, 3, 220, 25}, .caption = "Gewählter Font ", .bold = true}},
      });
  return rows;
}

// The text of the selected font, or blank when none is selected.
std::string selected_face() {
  // Stays empty when nothing is selected, which take_selected_face relies on to tell "no choice"
  // from a face.
  std::string face;
  const int32 list = core::dialog_widgets.font_list;
  const int32 selected = gm::enq_list_status(list);
  // Entries count from 1 here; a status of 0 means no selection and must not be used as an entry
  // number.
  if (selected > 0) gm::enq_list_entry(list, selected, face, core::font_face_length);
  return core::trim_right(face);
}

// The face of the selected font into gui_font_face; with none selected the face stays.
void take_selected_face() {
  // Writes straight into the shared settings data, so even trying a face on the sample changes
  // gui_font_face before "OK" is pressed.
  const std::string face = selected_face();
  if (!face.empty()) core::program_paths.gui_font_face = face;
}

// Just shown: the current face is selected, unless an entry is selected from an earlier use.
void preselect_current_face() {
  const int32 list = core::dialog_widgets.font_list;
  const std::string face = core::trim_right(core::program_paths.gui_font_face);
  int32 highest = 0, lowest = 0, selected = 0;
  // This form of the call also gives the range of entry numbers, which the search below runs
  // through.
  gm::enq_list_status(list, highest, lowest, selected);
  if (selected != 0) return;
  // The test i > 0 covers an empty list: with lowest and highest both 0 the range test alone would
  // let the loop run once and ask for entry 0.
  for (int32 i = lowest; i <= highest && i > 0; ++i) {
    std::string entry;
    gm::enq_list_entry(list, i, entry, core::font_face_length);
    // Both sides are trimmed on the right, so padding does not prevent a match: a stored "Arial
    // " finds the entry "Arial". Without a match nothing is selected, and the stored face then
    // survives "OK".
    if (core::trim_right(entry) == face) {
      gm::set_list_entry(list, gm::list_select, i);
      return;
    }
  }
}

// The chosen face and size tried on the sample text and number.
void show_sample() {
  const D& d = core::dialog_widgets;
  // Must come before the loop, which reads the face from gui_font_face and not from the list.
  take_selected_face();
  gm::set_value_setting_real(d.font_sample_value, sample_number);
  // Each sample widget gets two calls: the first carries the size alone, the second the face with
  // 0 in the place of the size.
  for (const int32 sample : {d.font_sample_text, d.font_sample_value}) {
    gm::set_font_attribs(sample, core::program_state.font_size);
    gm::set_font_attribs(sample, 0, core::program_paths.gui_font_face);
  }
  // Redrawn only after both widgets have their new font, so the panel shows face and size
  // together.
  gm::draw_widget(d.font_sample_panel);
  gui::show_help_topic(core::program_paths.help_text_path, "[HELP Font]");
  gm::draw_widget(core::master_window_widgets.help_text);
}

// Widget 0 stands for the dialog having just been shown; other values are compared with the
// handles of the dialog's widgets, and a handle that matches none is ignored.
void handle_font_dialog(int32 widget) {
  const D& d = core::dialog_widgets;
  if (widget == 0) {
    preselect_current_face();
  } else if (widget == d.font_list || widget == d.font_larger_icon || widget == d.font_smaller_icon) {
    // The step goes into the shared size at once: from 10, two clicks on the larger icon give 12,
    // each followed by a new sample. A click in the list passes both tests and leaves the size
    // alone.
    if (widget == d.font_larger_icon) core::program_state.font_size += 1;
    if (widget == d.font_smaller_icon) core::program_state.font_size -= 1;
    show_sample();
  } else if (widget == d.font_ok_button) {
    // Read again here because "OK" can be pressed without any earlier event from the list, for
    // example right after the preselection.
    take_selected_face();
    // The icons have already changed font_size, so no further step is passed.
    core::change_font_size(0);
    core::apply_window_font();
    gm::remove_window(d.font_dialog);
    gm::draw_window(core::master_window_widgets.master_window);
    // Comes last, when face and size have both been settled and applied.
    core::save_settings();
  } else if (widget == d.font_cancel_button) {
    // Face and size stay changed in memory; the next font change or settings save takes them.
    gm::remove_window(d.font_dialog);
  }
}

}  // namespace

// Has to run before the dialog is used, since the handler compares against the widget handles that
// building puts into core::dialog_widgets.
void build_font_dialog() { gui::build_dialog_table(dialog_table()); }

int32 invoke_font_dialog(int32 widget) {
  handle_font_dialog(widget);
  return 1;
}

}  // namespace app
