// The master window: the window itself, its status bar with three panes, the menu bar with
// the menus "Datei", "Bearbeiten", "Einstellungen" and "Hilfe", the four tool bars, the main
// panel with the main tab box and its pages, the help panel and the two picture panels at the
// right. Built once, hidden, in the order the event loop's codes and the layout rely on.
#include "gui/main_window.h"

#include <string>
#include <vector>

#include "core/widget_handles.h"
#include "gui/widget_builders.h"
#include "kit/gm.h"

namespace gui {

namespace {

using core::MasterWindowWidgets;

// One line of a pull-down menu: an entry (with the member its handle goes into) or a separator.
struct MenuLine {
  // Decides how the whole line is read. build_menus tests it before anything else, so a separator
  // may leave its other fields null, and a real entry must have a caption.
  const char* caption;  // nullptr: a separator
  // 0 stands for an entry without a mnemonic, as with "Kopfzeilen".
  char mnemonic;
  const char* tool_tip;
  // Pointer to member rather than an address, so the constant table can name a slot before any
  // record is at hand. It is null for separators and must be set for entries, since build_menus
  // writes through it unchecked.
  int32 MasterWindowWidgets::*handle;
};

// One title of the menu bar with its lines. Two handles are kept: `menu` for the title in the bar
// and `pulldown` for the menu opened beneath it, which is the parent of the lines.
struct Menu {
  const char* caption;
  char mnemonic;
  int32 MasterWindowWidgets::*menu;
  int32 MasterWindowWidgets::*pulldown;
  std::vector<MenuLine> lines;
};

// Has the type int32, so the choice between it and a line's char in build_menus yields an int32 as
// well.
constexpr int32 no_mnemonic = 0;

// The table is a function-local static, built on the first call and shared afterwards, so both
// passes of build_menus walk the same lines. The order of the lines is the order of creation, and
// it also numbers the separators: moving or adding one shifts the slots of those after it in the
// same menu.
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
        {"Wiederherstellen Strg/Y", 'W', "Rückgängig gemachte Eingabe wiederherstellen", &W::menu_redo},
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
  // `index` counts from 1 within one menu: "Datei" asks for 1 to 4, "Bearbeiten" for 1 to 3. The
  // menu is recognised by its member pointer, not by its caption, so a caption can be changed
  // freely. The contains() test comes before the subscript and keeps an index without a slot from
  // being used.
  if (menu == &MasterWindowWidgets::file_menu && w.file_separators.contains(index)) return &w.file_separators[index];
  if (menu == &MasterWindowWidgets::edit_menu && w.edit_separators.contains(index)) return &w.edit_separators[index];
  // Reached for the other menus and for an index without a slot. The separator is still created
  // then, only its handle is not kept.
  return nullptr;
}

// Works in two passes over the table: the first creates the widgets and stores their handles, the
// second reads those handles back to define the callbacks. Needs w.master_window to be set
// already.
void build_menus(MasterWindowWidgets& w) {
  w.menu_bar = gm::create_menu_bar(w.master_window);
  for (const Menu& menu : menus()) {
    w.*menu.menu = gm::create_menu_entry(w.menu_bar, menu.caption, menu.mnemonic);
    // The title's handle, stored one line earlier, is the parent here, so the two statements
    // cannot be swapped.
    w.*menu.pulldown = gm::create_pulldown_menu(w.*menu.menu);
    // Starts again at 0 for each menu, so the numbering of separators is per menu.
    int separators = 0;
    for (const MenuLine& line : menu.lines) {
      if (line.caption == nullptr) {
        const int32 separator = gm::create_menu_separator(w.*menu.pulldown);
        // Incremented before use, which makes the first separator number 1. In "Datei" the line
        // after "Aufgabe berechnen" gets 1 and the one after "Aufgabe löschen" gets 2.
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

// One button of a tool bar: its icon resource, tool tip, handle member and the codes it reports.
struct ToolButton {
  // A resource name, not a file name; define_icon_resources binds such names and therefore runs
  // before the first bar is built.
  const char* icon;
  const char* tool_tip;
  int32 MasterWindowWidgets::*handle;
  // The button reports its bare handle, as a menu entry does.
  bool plain;
  // The button reports its handle plus gm::select_code_offset, so the receiver of the codes must
  // compare with that sum and not with the bare handle.
  bool select;
  // Independent of `select`: a button with both set, such as "mstd1005", has two callbacks with
  // two different codes.
  bool move;
};

// `bar` names the member for the bar's own handle, and the buttons are created from left to right
// in the order of the vector's elements, each with that bar as parent.
struct ToolBar {
  const char* title;
  int32 MasterWindowWidgets::*bar;
  std::vector<ToolButton> buttons;
};

constexpr int32 docking = 1;
constexpr int32 button_size = 25;
constexpr int32 icon_kind = 7;

// Tool bar 1 is built right after the menus; tool bars 4, 5 and 7 after the pages.
const ToolBar& first_tool_bar() {
  using W = MasterWindowWidgets;
  // The first seven buttons, up to "fdel", report the plain code; the last four, from "export" on,
  // report the select code. Changing a flag here changes the code that arrives, so its handler
  // must change with it.
  static const ToolBar bar = {
      "ToolBar 1",
      &W::toolbar_1,
      {{"mstd1001", "Neue Aufgabe anlegen", &W::tool_new_task, true, false, false},
       {"mstd1002", "Vorhandene Aufgabe modifizieren", &W::tool_modify_task, true, false, false},
       {"zulver", "Zuletzt verwendete Aufgaben", &W::tool_recent_tasks, true, false, false},
       {"bere", "Aufgabe berechnen", &W::tool_compute_task, true, false, false},
       {"save", "Aufgabe speichern", &W::tool_save_task, true, false, false},
       {"saveu", "Aufgabe unter neuem Namen speichern", &W::tool_save_task_as, true, false, false},
       {"fdel", "Aktuelle Aufgabe löschen", &W::tool_delete_task, true, false, false},
       {"export", "Aufgabe exportieren", &W::tool_export_task, false, true, false},
       {"erge", "Angaben und Ergebnisse anzeigen", &W::tool_show_results, false, true, false},
       {"mstd1007", "Angaben und Ergebnisse drucken", &W::tool_print_results, false, true, false},
       {"word", "MS Word aufrufen, Angaben und Ergebnisse anzeigen", &W::tool_word_results, false, true, false}}};
  return bar;
}

const std::vector<ToolBar>& later_tool_bars() {
  using W = MasterWindowWidgets;
  // Undo is the one button here with the plain code; the others report the select code. Copy,
  // clear and cut, which work on marked entries, report the move code in addition.
  static const std::vector<ToolBar> bars = {
      {"ToolBar 4",
       &W::toolbar_4,
       {{"MSML1091", "Undo der letzten Eingabe", &W::undo_button, true, false, false},
        {"mstd1005", "Markierte Angaben kopieren", &W::tool_copy, false, true, true},
        {"mstd1006", "Von der Zwischenablage einfügen", &W::tool_paste, false, true, false},
        {"MSML1086", "Markierungen löschen", &W::tool_clear, false, true, true},
        {"mstd1004", "Markierungen ausschneiden", &W::tool_cut, false, true, true},
        {"para", "Geometrie parallel verschieben", &W::tool_parallel_shift, false, true, false},
        {"test", "Eingabedaten auf Fehler prüfen", &W::tool_test_input, false, true, false},
        {"grab", "Graphik bearbeiten", &W::tool_graphic_edit, false, true, false}}},
      {"ToolBar 5",
       &W::toolbar_5,
       {{"kopf", "Kopfzeilen bearbeiten", &W::tool_head_lines, false, true, false},
        {"fuss", "Fußzeilen bearbeiten", &W::tool_foot_lines, false, true, false},
        {"font", "Font für Masken auswählen", &W::tool_font_dialog, false, true, false},
        {"fntp", "Schriften in den Masken vergrößern", &W::tool_font_larger, false, true, false},
        {"fntm", "Schriften in den Masken verkleinern", &W::tool_font_smaller, false, true, false},
        {"schf", "Schichtfarben intensiv oder transparent", &W::tool_colour_scheme, false, true, false}}},
      {"ToolBar 7",
       &W::toolbar_7,
       {{"mstd1008", "Hilfe zum Programm", &W::tool_program_help, false, true, false},
        {"MSML1069", "Information zur Versionsnummer", &W::tool_version_info, false, true, false}}},
  };
  return bars;
}

// Creates the bar in the master window, not in the main panel, then its buttons. The bar's handle
// is stored first because each button needs it as parent.
void build_tool_bar(MasterWindowWidgets& w, const ToolBar& bar) {
  w.*bar.bar = gm::create_tool_bar(w.master_window, bar.title, docking, button_size);
  for (const ToolButton& b : bar.buttons) {
    const int32 h = gm::create_tool_bar_button(w.*bar.bar, b.icon, icon_kind, b.tool_tip);
    w.*b.handle = h;
    // Three separate tests rather than a chain, so the flags can be combined. A button with none
    // of them set would be created but would report nothing.
    if (b.plain) gm::define_callback(h, h);
    if (b.select) gm::define_select_callback(h, h + gm::select_code_offset);
    if (b.move) gm::define_move_callback(h, h + gm::move_code_offset);
  }
}

// The two picture panels at the right, each with a graphics frame in the world box 0..1000 by 0..750.
constexpr int32 picture_panel_width = 340;
// Also fixes the vertical layout: the upper panel starts at 20 and ends at 310, which leaves 10
// before the lower one at 320.
constexpr int32 picture_panel_height = 290;

// Position and size are relative to the panel: 10 + 320 leaves 10 of the width of 340, and 30 +
// 250 leaves 10 of the height of 290. The 30 at the top make room for the heading, which starts at
// 3 and is 25 high. A change of the panel constants has to be carried over here by hand.
int32 create_picture_frame(int32 panel) {
  return gm::create_graphics_frame(panel, 10, 30, 320, 250, 0.0f, 1000.0f, 0.0f, 750.0f, 0);
}

// The help panel, the panel of the input sketch and the panel of the current geometry.
void build_side_panels(MasterWindowWidgets& w) {
  // Sits under the main tab box with the same left edge and width: the box ends at 480, the panel
  // runs from 490 to 610.
  w.help_panel = gm::create_panel(w.main_panel, 10, 490, 650, 120, 5);
  w.help_heading = create_bold_heading(w.help_panel, 20, 3, 390, 25, "Hilfe zur gewählten Eingabe ");

  // The left edge 670 is the tab box's 10 + 650 plus a gap of 10. The lower edge, 320 + 290 = 610,
  // is level with that of the help panel.
  w.graphic_help_panel = gm::create_panel(w.main_panel, 670, 320, picture_panel_width, picture_panel_height, 5);
  w.graphic_help_frame = create_picture_frame(w.graphic_help_panel);
  gm::define_callback(w.graphic_help_frame, w.graphic_help_frame);
  w.graphic_help_heading = create_bold_heading(w.graphic_help_panel, 20, 3, 300, 25, "Graphische Hilfe zur Eingabe ");

  w.geometry_panel = gm::create_panel(w.main_panel, 670, 20, picture_panel_width, picture_panel_height, 5);
  w.geometry_frame = create_picture_frame(w.geometry_panel);
  gm::define_callback(w.geometry_frame, w.geometry_frame);
  // Only the geometry frame has a select callback besides the plain one; the frame of the input
  // sketch reports just its handle.
  gm::define_select_callback(w.geometry_frame, w.geometry_frame + gm::select_code_offset);
  w.geometry_heading = create_bold_heading(w.geometry_panel, 20, 3, 220, 25, "Aktuelle Geometrie ");
}

}  // namespace

// Fills core::master_window_widgets from the top down, parents before children, since each
// creation call takes a handle stored by an earlier one. A second call would overwrite the stored
// handles with those of new widgets.
void build_main_window() {
  define_icon_resources();
  MasterWindowWidgets& w = core::master_window_widgets;
  w.master_window = gm::create_master_window(76, 153, 1025, 646, core::untitled_window_title, "angl", 4, -1, 1, 1);
  w.status_bar = gm::create_status_bar(w.master_window, {300, 1800, 1900});
  // Panes are numbered from 0, in the order of the three values given to create_status_bar.
  gm::set_status_bar_text(w.status_bar, 0, "Bereit");
  gm::set_status_bar_text(w.status_bar, 1, "");
  gm::set_status_bar_text(w.status_bar, 2, "");
  build_menus(w);
  // Has the size of the master window, 1025 by 646, and is the parent of the tab box and the side
  // panels, whose coordinates count from its corner.
  w.main_panel = gm::create_panel(w.master_window, 0, 0, 1025, 646, 0);
  build_tool_bar(w, first_tool_bar());

  // The main tab box; its own code is also that of every change of page.
  w.main_tab_box = gm::create_tab_dialogue_box(w.main_panel, 10, 0, 650, 480);
  gm::define_callback(w.main_tab_box, w.main_tab_box);
  // From here on each page builder gets the tab box's handle as parent, so the box must exist
  // first.
  build_text_page(w.main_tab_box);
  build_wall_page(w.main_tab_box);
  build_terrain_page(w.main_tab_box);
  build_checks_page(w.main_tab_box);
  build_loads_page(w.main_tab_box);
  build_design_page(w.main_tab_box);
  build_output_page(w.main_tab_box);
  build_lists_page(w.main_tab_box);
  build_calculation_page(w.main_tab_box);

  // These panels hang on the main panel and not on the tab box, so they belong to none of its
  // pages.
  build_side_panels(w);
  for (const ToolBar& bar : later_tool_bars()) build_tool_bar(w, bar);
}

}  // namespace gui
