// The notice "Neue Programmversion": shown by the new-version check when a newer version is
// listed, served by a loop of its own until it is closed. Its information button opens the
// maker's page about the new version in the web browser, its download button the maker's
// download page. The program downloads and runs nothing itself (code fetched from the network is
// never run unchecked), so the download does not end the program either: the user installs the
// new version from that page.
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_program_data.h"
#include "core/program_state.h"
#include "gui/widget_table.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"

namespace app {

namespace {

using D = core::DialogWidgets;
using Record = D;
using gui::DialogRow;
using gui::row_kind;

// The maker's page about the changes of this program, and the one to download it from (the
// address the notice names).
constexpr char version_page_address[] = "https://www.quarvel.example/Pellisto/Versionen.htm";
constexpr char download_page_address[] = "https://www.quarvel.example/DownloadProg.htm";

const std::vector<DialogRow>& dialog_table() {
  static const std::vector<DialogRow> rows =
      gui::dialog_rows({.window = PELLISTO_SLOT(new_version_dialog),
                        .panel = PELLISTO_SLOT(new_version_panel),
                        .geometry = {257, 305, 530, 240},
                        .caption = "Neue Programmversion",
                        .icon = "quarvel",
                        .frame_style = 1,
                        .panel_width = 490},
                       {
                           {PELLISTO_SLOT(new_version_heading),
                            PELLISTO_SLOT(new_version_panel),
                            {.kind = row_kind::heading,
                             .geometry = {20, 20, 480, 25},
                             .caption = "Neue Programmversion für Programm Pellisto verfügbar: ",
                             .bold = true}},
                           {PELLISTO_SLOT(new_version_number_line),
                            PELLISTO_SLOT(new_version_panel),
                            {.kind = row_kind::label,
                             .geometry = {170, 50, 130, 25},
                             .caption = "Version  7.xx.yy ",
                             .bold = true,
                             .text_words = {0, 12, 7}}},
                           {PELLISTO_SLOT(new_version_download_line),
                            PELLISTO_SLOT(new_version_panel),
                            {.kind = row_kind::label,
                             .geometry = {20, 80, 500, 25},
                             .caption = "Die neue Version ist auf www.quarvel.example/DownloadProg.htm verfügbar. "}},
                           {PELLISTO_SLOT(new_version_toggle),
                            PELLISTO_SLOT(new_version_panel),
                            {.kind = row_kind::toggle,
                             .geometry = {20, 120, 440, 25},
                             .caption = "Diese Nachricht für obige Programmversion nicht mehr anzeigen.",
                             .callbacks = gui::plain}},
                           {PELLISTO_SLOT(new_version_close_button),
                            PELLISTO_SLOT(new_version_panel),
                            {.kind = row_kind::push_button,
                             .geometry = {340, 200, 140, 25},
                             .caption = "Fenster Schließen",
                             .callbacks = gui::plain}},
                           {PELLISTO_SLOT(new_version_info_button),
                            PELLISTO_SLOT(new_version_panel),
                            {.kind = row_kind::push_button,
                             .geometry = {20, 160, 250, 25},
                             .caption = "Informationen zur Programmversion",
                             .callbacks = gui::plain}},
                           {PELLISTO_SLOT(new_version_download_button),
                            PELLISTO_SLOT(new_version_panel),
                            {.kind = row_kind::push_button,
                             .geometry = {20, 200, 250, 25},
                             .caption = "Download neue Programmversion",
                             .callbacks = gui::plain}},
                       });
  return rows;
}

}  // namespace

void build_new_version_dialog() {
  gui::build_dialog_table(dialog_table());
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
