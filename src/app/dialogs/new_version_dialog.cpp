// The notice "Neue Programmversion": shown by the new-version check when a newer version is
// listed, served by a loop of its own until it is closed. Its information button opens the
// maker's page about the new version in the web browser, its download button the maker's
// download page. The program downloads and runs nothing itself (code fetched from the network is
// never run unchecked), so the download does not end the program either: the user installs the
// new version from that page.
#include <string>
#include <vector>

#include "app/app.h"
#include "app/dialogs/dialog_rows.h"
#include "app/main_program_data.h"
#include "core/program_state.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"

namespace app {

namespace {

using D = core::DialogWidgets;
using k = dialog_row_kind;

// The maker's page about the changes of this program, and the one to download it from (the
// address the notice names).
constexpr char version_page_address[] = "https://www.quarvel.example/Pellisto/Versionen.htm";
constexpr char download_page_address[] = "https://www.quarvel.example/DownloadProg.htm";

constexpr DialogWindow window{.handle = &D::new_version_dialog,
                              .base_panel = &D::new_version_panel,
                              .x = 257,
                              .y = 305,
                              .width = 530,
                              .height = 240,
                              .frame = 1,
                              .title = "Neue Programmversion",
                              .icon = "quarvel",
                              .base_width = 490};
// clang-format off
constexpr DialogRow rows[] = {
    {.handle = &D::new_version_heading, .kind = k::heading, .parent = &D::new_version_panel, .x = 20, .y = 20,
     .width = 480, .height = 25, .text = "Neue Programmversion für Programm Pellisto verfügbar: ", .emphasised = true},
    {.handle = &D::new_version_number_line, .kind = k::label, .parent = &D::new_version_panel, .x = 170, .y = 50,
     .width = 130, .height = 25, .text = "Version  7.xx.yy ", .colour = address_colour, .emphasised = true},
    {.handle = &D::new_version_download_line, .kind = k::label, .parent = &D::new_version_panel, .x = 20, .y = 80,
     .width = 500, .height = 25, .text = "Die neue Version ist auf www.quarvel.example/DownloadProg.htm verfügbar. "},
    {.handle = &D::new_version_toggle, .kind = k::toggle_button, .parent = &D::new_version_panel, .x = 20, .y = 120,
     .width = 440, .height = 25, .text = "Diese Nachricht für obige Programmversion nicht mehr anzeigen.",
     .callbacks = plain_callback},
    {.handle = &D::new_version_close_button, .kind = k::push_button, .parent = &D::new_version_panel, .x = 340,
     .y = 200, .width = 140, .height = 25, .text = "Fenster Schließen", .callbacks = plain_callback},
    {.handle = &D::new_version_info_button, .kind = k::push_button, .parent = &D::new_version_panel, .x = 20, .y = 160,
     .width = 250, .height = 25, .text = "Informationen zur Programmversion", .callbacks = plain_callback},
    {.handle = &D::new_version_download_button, .kind = k::push_button, .parent = &D::new_version_panel, .x = 20,
     .y = 200, .width = 250, .height = 25, .text = "Download neue Programmversion", .callbacks = plain_callback},
};
// clang-format on

}  // namespace

void build_new_version_dialog() {
  build_dialog(window, rows);
  // Closing the notice by its frame ends its loop as "Fenster Schließen" does.
  const int32 notice = core::dialog_widgets.new_version_dialog;
  gm::define_callback(notice, notice);
}

std::string new_version_notice_text(const std::string& available) {
  const D& d = core::dialog_widgets;
  std::string heading, download;
  gm::enq_text_setting(d.new_version_heading, heading);
  gm::enq_text_setting(d.new_version_download_line, download);
  return heading + "Version: " + available + "||" + download;
}

void run_new_version_dialog(const std::string& available) {
  const D& d = core::dialog_widgets;
  int32& code = main_program_state.action_code;
  gm::draw_window(d.new_version_dialog);
  gm::set_text_setting(d.new_version_number_line, "Version: " + available);
  for (;;) {
    gm::action(code);
    if (code == gm::closed_code || code == d.new_version_close_button || code == d.new_version_dialog) break;
    if (code == d.new_version_toggle) {
      int32 state = 0;
      gm::enq_toggle_switch(d.new_version_toggle, state);
      core::program_state.remind_flag = state == 1 ? 1 : 0;
    } else if (code == d.new_version_info_button) {
      gino::execute_sys_command({"xdg-open", version_page_address}, 0);
    } else if (code == d.new_version_download_button) {
      gino::execute_sys_command({"xdg-open", download_page_address}, 0);
    }
  }
  gm::remove_window(d.new_version_dialog);
}

}  // namespace app
