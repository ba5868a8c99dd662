// The master window: the window itself, its status bar with three panes, the menu bar with
// the menus "Datei", "Bearbeiten", "Einstellungen" and "Hilfe", the main panel and the main
// tab box with its pages (those built so far).
#include "gui/main_window.h"

#include <string>
#include <vector>

#include "core/widget_handles.h"
#include "kit/gm.h"

namespace gui {

namespace {

using core::MasterWindowWidgets;

// One line of a pull-down menu: an entry (with the member its handle goes into) or a separator.
struct MenuLine {
  const char* caption;  // nullptr: a separator
  char mnemonic;
  const char* tool_tip;
  int32 MasterWindowWidgets::*handle;
};

struct Menu {
  const char* caption;
  char mnemonic;
  int32 MasterWindowWidgets::*menu;
  int32 MasterWindowWidgets::*pulldown;
  std::vector<MenuLine> lines;
};

constexpr int32 no_mnemonic = 0;

const std::vector<Menu>& menus() {
  using W = MasterWindowWidgets;
  static const std::vector<Menu> table = {
      {"Datei",
       'D',
       &W::file_menu,
       &W::file_pulldown,
       {{"Aufgabe neu", 'n', "Neue Aufgabe anlegen", &W::menu_new_task},
        {"Aufgabe modifizieren", 'm', "Vorhandene Aufgabe modifizieren", &W::menu_modify_task},
        {"Zuletzt verwendete Aufgaben", 0, "Zuletzt verwendete Aufgaben", &W::menu_recent_tasks},
        {"Aufgabe berechnen", 'r', "Aufgabe berechnen", &W::menu_compute_task},
        {nullptr, 0, nullptr, nullptr},
        {"Aufgabe speichern", 's', "Aufgabe speichern", &W::menu_save_task},
        {"Aufgabe speichern unter ...", 'u', "Aufgabe unter neuem Namen speichern", &W::menu_save_task_as},
        {"Aufgabe löschen", 0, "Aktuelle Aufgabe löschen", &W::menu_delete_task},
        {nullptr, 0, nullptr, nullptr},
        {"Aufgabe exportieren", 'e', "Aufgabe exportieren", &W::menu_export_task},
        {nullptr, 0, nullptr, nullptr},
        {"Eingaben/Ergebnisse anzeigen", 'z', "Angaben und Ergebnisse anzeigen", &W::menu_show_results},
        {"Eingaben/Ergebnisse drucken", 'd', "Angaben und Ergebnisse drucken", &W::menu_print_results},
        {nullptr, 0, nullptr, nullptr},
        {"Beenden", 'B', "", &W::menu_exit}}},
      {"Bearbeiten",
       'B',
       &W::edit_menu,
       &W::edit_pulldown,
       {{"UNdo Strg/Z", 'U', "letzte Eingabe rückgängig machen", &W::menu_undo},
        {"Kopieren Strg/C", 'K', "Markierte Angaben kopieren", &W::menu_copy},
        {"Einfügen Strg/V", 'E', "Von der Zwischenablage einfügen", &W::menu_paste},
        {"Löschen", 'L', "Markierungen löschen", &W::menu_delete},
        {"Ausschneiden", 'A', "Markierungen ausschneiden", &W::menu_cut},
        {nullptr, 0, nullptr, nullptr},
        {"Paralellverschieben", 'P', "Geometrie parallel verschieben", &W::menu_parallel_shift},
        {nullptr, 0, nullptr, nullptr},
        {"Graphik bearbeiten", 'G', "\tGraphik bearbeiten", &W::menu_graphic_edit},
        {nullptr, 0, nullptr, nullptr},
        {"Test der Eingabedaten", 'T', "Eingabedaten auf Fehler prüfen", &W::menu_test_input}}},
      {"Einstellungen",
       'E',
       &W::settings_menu,
       &W::settings_pulldown,
       {{"Rtf-Datei Aufruf", 0, "Aufruf für Rtf-Dateien explizit angeben", &W::menu_rtf_command},
        {"Schriftgröße", 'S', "Schriftgröße und Font ändern", &W::menu_font_size},
        {"Kopfzeilen", 0, "Kopfzeilen im Ausdruck definieren", &W::menu_head_lines},
        {"Fußzeilen", 'F', "", &W::menu_foot_lines}}},
      {"Hilfe",
       'H',
       &W::help_menu,
       &W::help_pulldown,
       {{"Hilfe zum Programm", 'P', "Hilfe zum Programm", &W::menu_program_help},
        {"ProgrammInfo", 'I', "Info zur Programmversion", &W::menu_program_info}}},
  };
  return table;
}

// The separators of a menu go into the record's separator slots in menu order.
int32* separator_slot(MasterWindowWidgets& w, int32 MasterWindowWidgets::*menu, int index) {
  if (menu == &MasterWindowWidgets::file_menu && w.file_separators.contains(index)) return &w.file_separators[index];
  if (menu == &MasterWindowWidgets::edit_menu && w.edit_separators.contains(index)) return &w.edit_separators[index];
  return nullptr;
}

void build_menus(MasterWindowWidgets& w) {
  w.menu_bar = gm::create_menu_bar(w.master_window);
  for (const Menu& menu : menus()) {
    w.*menu.menu = gm::create_menu_entry(w.menu_bar, menu.caption, menu.mnemonic);
    w.*menu.pulldown = gm::create_pulldown_menu(w.*menu.menu);
    int separators = 0;
    for (const MenuLine& line : menu.lines) {
      if (line.caption == nullptr) {
        const int32 separator = gm::create_menu_separator(w.*menu.pulldown);
        if (int32* slot = separator_slot(w, menu.menu, ++separators)) *slot = separator;
        continue;
      }
      w.*line.handle = gm::create_menu_entry(w.*menu.pulldown, line.caption,
                                             line.mnemonic == 0 ? no_mnemonic : line.mnemonic, line.tool_tip);
    }
  }
  // Every entry reports its own handle.
  for (const Menu& menu : menus())
    for (const MenuLine& line : menu.lines)
      if (line.caption != nullptr) gm::define_callback(w.*line.handle, w.*line.handle);
}

}  // namespace

void build_main_window() {
  MasterWindowWidgets& w = core::master_window_widgets;
  w.master_window = gm::create_master_window(76, 153, 1025, 646, "Quarvel Pellisto", "angl", 4, -1, 1, 1);
  w.status_bar = gm::create_status_bar(w.master_window, {300, 1800, 1900});
  gm::set_status_bar_text(w.status_bar, 0, "Bereit");
  gm::set_status_bar_text(w.status_bar, 1, "");
  gm::set_status_bar_text(w.status_bar, 2, "");
  build_menus(w);
  w.main_panel = gm::create_panel(w.master_window, 0, 0, 1025, 646, 0);

  // The main tab box; its own code is also that of every change of page.
  w.main_tab_box = gm::create_tab_dialogue_box(w.main_panel, 10, 0, 650, 480);
  gm::define_callback(w.main_tab_box, w.main_tab_box);
  build_wall_page(w.main_tab_box);
  build_terrain_page(w.main_tab_box);
  build_checks_page(w.main_tab_box);
  build_loads_page(w.main_tab_box);
  build_design_page(w.main_tab_box);
  build_output_page(w.main_tab_box);
  build_calculation_page(w.main_tab_box);
}

}  // namespace gui
