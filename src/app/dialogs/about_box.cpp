// The about box "Programminformationen Pellisto": the maker, the program with its version line,
// and the kit the windows are made with. Its version line is the one place that holds the
// program's version: the new-version check and the report header read it back.
#include "app/app.h"
#include "app/dialogs/dialog_rows.h"
#include "kit/gm.h"

namespace app {

namespace {

using D = core::DialogWidgets;
using k = dialog_row_kind;

constexpr DialogWindow window{&D::about_box, &D::about_panel, 113, 127, 500, 330, 2, "Programminformationen Pellisto",
                              "MSML1069"};
// clang-format off
constexpr DialogRow rows[] = {
    {.handle = &D::maker_panel, .kind = k::panel, .parent = &D::about_panel, .x = 10, .y = 10, .width = 390,
     .height = 100},
    {.handle = &D::maker_logo, .kind = k::icon, .parent = &D::maker_panel, .x = 10, .y = 20, .width = 50, .height = 50,
     .text = "quarvel"},
    {.handle = &D::maker_line_1, .kind = k::label, .parent = &D::maker_panel, .x = 70, .y = 10, .width = 310,
     .height = 25, .text = "Quarvel Software für den Grundbau "},
    {.handle = &D::maker_line_2, .kind = k::label, .parent = &D::maker_panel, .x = 70, .y = 40, .width = 310,
     .height = 25, .text = "Quarvel Ingenieurgesellschaft mbH "},
    {.handle = &D::maker_web_line, .kind = k::label, .parent = &D::maker_panel, .x = 70, .y = 70, .width = 270,
     .height = 25, .text = "www.quarvel.example ", .colour = address_colour},
    {.handle = &D::program_panel, .kind = k::panel, .parent = &D::about_panel, .x = 10, .y = 120, .width = 390,
     .height = 90},
    {.handle = &D::program_icon, .kind = k::icon, .parent = &D::program_panel, .x = 10, .y = 20, .width = 50,
     .height = 50, .text = "pelo"},
    {.handle = &D::program_line, .kind = k::label, .parent = &D::program_panel, .x = 70, .y = 10, .width = 310,
     .height = 25, .text = "Programm Pellisto "},
    {.handle = &D::version_text_line, .kind = k::label, .parent = &D::program_panel, .x = 70, .y = 40, .width = 310,
     .height = 25},
    {.handle = &D::about_ok_button, .kind = k::push_button, .parent = &D::about_panel, .x = 415, .y = 295, .width = 75,
     .height = 25, .text = "OK", .tool_tip = "Fenster schließen", .callbacks = select_callback, .key = 'O'},
    {.handle = &D::kit_panel, .kind = k::panel, .parent = &D::about_panel, .x = 10, .y = 220, .width = 390,
     .height = 100},
    {.handle = &D::kit_logo, .kind = k::icon, .parent = &D::kit_panel, .x = 10, .y = 20, .width = 50, .height = 50,
     .text = "Gee"},
    {.handle = &D::kit_line_1, .kind = k::label, .parent = &D::kit_panel, .x = 70, .y = 10, .width = 310, .height = 25,
     .text = "Oberfläche mit GUI-Builder und Software von "},
    {.handle = &D::kit_line_2, .kind = k::label, .parent = &D::kit_panel, .x = 70, .y = 40, .width = 250, .height = 25,
     .text = "Bradly Associates Ltd. "},
    {.handle = &D::kit_web_line, .kind = k::label, .parent = &D::kit_panel, .x = 70, .y = 70, .width = 300,
     .height = 25, .text = "www.bradly.example ", .colour = address_colour},
};
// clang-format on

}  // namespace

void build_about_box() { build_dialog(window, rows); }

void set_version_text() {
  gm::set_text_setting(core::dialog_widgets.version_text_line,
                       std::string(core::version_text, core::version_text_length));
}

}  // namespace app
