// The window "Fußzeilen": the task's footer lines as RTF, written into it whenever a task is
// read; shown by the key Ctrl+F.
#include <vector>

#include "app/app.h"
#include "core/dialog_widgets.h"
#include "gui/widget_table.h"
#include "kit/gm.h"
#include "task/task.h"

namespace app {

namespace {

using Record = core::DialogWidgets;
using gui::DialogRow;
using gui::row_kind;

// An empty RTF document; "|" is the kit's line break.
constexpr char empty_document[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang3079{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 MS Sans "
    "Serif;}}|\\viewkind4\\uc1\\pard\\f0\\fs14\\par|}| ";

const std::vector<DialogRow>& dialog_table() {
  static const std::vector<DialogRow> rows = gui::dialog_rows(
      {.window = PELLISTO_SLOT(footers_window),
       .panel = PELLISTO_SLOT(footers_panel),
       .geometry = {207, 132, 560, 470},
       .caption = "Fußzeilen",
       .icon = "Gee",
       .frame_style = -1},
      {
          {PELLISTO_SLOT(footer_text),
           PELLISTO_SLOT(footers_panel),
           {.kind = row_kind::rich_text, .geometry = {10, 10, 540, 440}, .caption = empty_document, .capacity = 32767}},
      });
  return rows;
}

}  // namespace

void build_footers_dialog() { gui::build_dialog_table(dialog_table()); }

void show_footer_lines() { gm::set_text_setting(core::dialog_widgets.footer_text, task::footer_lines_rtf()); }

}  // namespace app
