// The about box "Programminformationen Pellisto": the maker, the program with its version line,
// and the kit the windows are made with. Its version line is the one place that holds the
// program's version: the new-version check and the report header read it back.
#include <vector>

#include "app/app.h"
#include "gui/widget_table.h"
#include "kit/gm.h"

namespace app {

namespace {

using Record = core::DialogWidgets;
using gui::DialogRow;
using gui::row_kind;

// Each row gives its own slot, its parent's slot and its settings, and a frame stands before the
// rows that name it as parent. Positions count from the parent's corner, which is why all three
// icons sit at 10, 20. The frames are stacked with gaps of 10: 10 + 100 = 110, next at 120; 120 +
// 90 = 210, next at 220; 220 + 100 = 320 in a window 330 high. The OK button also ends at 295 + 25
// = 320, so a changed frame height means moving the frames below it and the button.
const std::vector<DialogRow>& dialog_table() {
  static const std::vector<DialogRow> rows = gui::dialog_rows(
      {.window = PELLISTO_SLOT(about_box),
       .panel = PELLISTO_SLOT(about_panel),
       .geometry = {113, 127, 500, 330},
       .caption = "Programminformationen Pellisto",
       .icon = "MSML1069",
       .frame_style = 2},
      {
          {PELLISTO_SLOT(maker_panel),
           PELLISTO_SLOT(about_panel),
           {.kind = row_kind::frame, .geometry = {10, 10, 390, 100}}},
          {PELLISTO_SLOT(maker_logo),
           PELLISTO_SLOT(maker_panel),
           {.kind = row_kind::icon, .geometry = {10, 20, 50, 50}, .icon = "quarvel"}},
          {PELLISTO_SLOT(maker_line_1),
           PELLISTO_SLOT(maker_panel),
           {.kind = row_kind::label, .geometry = {70, 10, 310, 25}, .caption = "Quarvel Software für den Grundbau "}},
          {PELLISTO_SLOT(maker_line_2),
           PELLISTO_SLOT(maker_panel),
           {.kind = row_kind::label, .geometry = {70, 40, 310, 25}, .caption = "Quarvel Ingenieurgesellschaft mbH "}},
          {PELLISTO_SLOT(maker_web_line),
           PELLISTO_SLOT(maker_panel),
           {.kind = row_kind::label,
            .geometry = {70, 70, 270, 25},
            .caption = "www.quarvel.example ",
            .text_words = {0, 12, 7}}},
          {PELLISTO_SLOT(program_panel),
           PELLISTO_SLOT(about_panel),
           {.kind = row_kind::frame, .geometry = {10, 120, 390, 90}}},
          {PELLISTO_SLOT(program_icon),
           PELLISTO_SLOT(program_panel),
           {.kind = row_kind::icon, .geometry = {10, 20, 50, 50}, .icon = "pelo"}},
          {PELLISTO_SLOT(program_line),
           PELLISTO_SLOT(program_panel),
           {.kind = row_kind::label, .geometry = {70, 10, 310, 25}, .caption = "Programm Pellisto "}},
          {PELLISTO_SLOT(version_text_line),
           PELLISTO_SLOT(program_panel),
           {.kind = row_kind::label, .geometry = {70, 40, 310, 25}}},
          {PELLISTO_SLOT(about_ok_button),
           PELLISTO_SLOT(about_panel),
           {.kind = row_kind::push_button,
            .geometry = {415, 295, 75, 25},
            .caption = "OK",
            .tool_tip = "Fenster schließen",
            .mnemonic = 'O',
            .callbacks = gui::select}},
          {PELLISTO_SLOT(kit_panel),
           PELLISTO_SLOT(about_panel),
           {.kind = row_kind::frame, .geometry = {10, 220, 390, 100}}},
          {PELLISTO_SLOT(kit_logo),
           PELLISTO_SLOT(kit_panel),
           {.kind = row_kind::icon, .geometry = {10, 20, 50, 50}, .icon = "Gee"}},
          {PELLISTO_SLOT(kit_line_1),
           PELLISTO_SLOT(kit_panel),
           {.kind = row_kind::label,
            .geometry = {70, 10, 310, 25},
            .caption = "Oberfläche mit GUI-Builder und Software von "}},
          {PELLISTO_SLOT(kit_line_2),
           PELLISTO_SLOT(kit_panel),
           {.kind = row_kind::label, .geometry = {70, 40, 250, 25}, .caption = "Bradly Associates Ltd. "}},
          {PELLISTO_SLOT(kit_web_line),
           PELLISTO_SLOT(kit_panel),
           {.kind = row_kind::label,
            .geometry = {70, 70, 300, 25},
            .caption = "www.bradly.example ",
            .text_words = {0, 12, 7}}},
      });
  // The rows are built on the first call and kept until the program ends, so the returned
  // reference stays valid and later calls get the same table.
  return rows;
}

}  // namespace

// Building the table fills the slots of core::dialog_widgets with the new handles, so it has to
// run before anything that addresses a widget of this box.
void build_about_box() { gui::build_dialog_table(dialog_table()); }

// Needs build_about_box first: the row of version_text_line has no caption, and its text is set
// here through the handle stored in that slot.
void set_version_text() {
  // The text is taken with its stated length, while program_information reads the same
  // version_text without one. The length must therefore be kept in step with the text, or the box
  // and "--version" show different versions.
  gm::set_text_setting(core::dialog_widgets.version_text_line,
                       std::string(core::version_text, core::version_text_length));
}

}  // namespace app
