// The window "Fußzeilen": the task's footer lines as RTF, written into it whenever a task is
// read; shown by the key Ctrl+F.
#include "app/app.h"
#include "app/dialogs/dialog_rows.h"

namespace app {

namespace {

using D = core::DialogWidgets;
using k = dialog_row_kind;

// An empty RTF document; "|" is the kit's line break.
constexpr char empty_document[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang3079{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 MS Sans "
    "Serif;}}|\\viewkind4\\uc1\\pard\\f0\\fs14\\par|}| ";

constexpr DialogWindow window{&D::footers_window, &D::footers_panel, 207, 132, 560, 470, -1, "Fußzeilen", "Gee"};
// clang-format off
constexpr DialogRow rows[] = {
    {.handle = &D::footer_text, .kind = k::rich_text, .parent = &D::footers_panel, .x = 10, .y = 10, .width = 540,
     .height = 440, .text = empty_document, .capacity = 32767},
};
// clang-format on

}  // namespace

void build_footers_dialog() { build_dialog(window, rows); }

}  // namespace app
