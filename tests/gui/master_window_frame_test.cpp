// The frame of the master window: every handle slot of its records filled once with a live
// handle, the menus' entries with their letters, the four tool bars with their icons and codes,
// the pages "Texte", "Listen" and "Rechnen" as golden dumps, the page "Texte" filled and read
// back, and the task-dependent widgets greyed and made available.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/widget_names.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "support/golden.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using core::master_window_widgets;

std::string named_dump(int handle) { return gm::headless::dump(handle, gui::widget_name); }

class MasterWindowFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    gm::initialize_menu();
    gui::build_main_window();
  }
};

// The slots the frame does not fill: the help text view (made by the start-up) and the recent-task
// panel (built with the input panels).
const std::set<std::string> filled_later = {
    "master_window.help_text",           "master_window.recent_task_panel",
    "master_window.recent_task_heading", "master_window.recent_task_path_toggle",
    "master_window.recent_task_tree",
};

bool slot_of_the_frame(const std::string& name) {
  for (const char* record : {"master_window.", "text_page.", "lists_page.", "calculation_page."})
    if (name.rfind(record, 0) == 0) return !filled_later.contains(name);
  return false;
}

// Each slot holds its own live handle below 50000, and the frame's widgets all have one.
TEST_F(MasterWindowFrame, EveryHandleSlotIsFilledOnceWithALiveHandle) {
  std::map<int, std::string> seen;
  for (const std::string& name : gui::widget_names()) {
    if (!slot_of_the_frame(name)) continue;
    const int handle = gui::widget_by_name(name);
    EXPECT_GT(handle, 0) << name;
    EXPECT_LT(handle, 50000) << name;
    EXPECT_TRUE(gm::is_live(handle)) << name;
    const auto [at, fresh] = seen.emplace(handle, name);
    EXPECT_TRUE(fresh) << name << " holds the handle of " << at->second;
  }
  // Every widget of the window is in a slot of some record (none is built without one).
  std::set<int> named;
  for (const std::string& name : gui::widget_names()) named.insert(gui::widget_by_name(name));
  std::vector<int> unnamed;
  for (int h : gm::live_handles())
    if (!named.contains(h)) unnamed.push_back(h);
  EXPECT_TRUE(unnamed.empty()) << unnamed.size() << " widgets without a slot, the first " << unnamed.front();
}

struct MenuEntryCase {
  const char* caption;
  char letter;  // 0: none
};

// The 25 entries in menu order with their letters, and the 7 separators.
TEST_F(MasterWindowFrame, MenuEntriesCarryTheirLetters) {
  const std::vector<MenuEntryCase> cases = {
      {"Aufgabe neu", 'n'},
      {"Aufgabe modifizieren", 'm'},
      {"Zuletzt verwendete Aufgaben", 0},
      {"Aufgabe berechnen", 'r'},
      {"Aufgabe speichern", 's'},
      {"Aufgabe speichern unter ...", 'u'},
      {"Aufgabe löschen", 0},
      {"Aufgabe exportieren", 'e'},
      {"Eingaben/Ergebnisse anzeigen", 'z'},
      {"Eingaben/Ergebnisse drucken", 'd'},
      {"Beenden", 'B'},
      {"UNdo Strg/Z", 'U'},
      {"Wiederherstellen Strg/Y", 'W'},
      {"Kopieren Strg/C", 'K'},
      {"Einfügen Strg/V", 'E'},
      {"Löschen", 'L'},
      {"Ausschneiden", 'A'},
      {"Paralellverschieben", 'P'},
      {"Graphik bearbeiten", 'G'},
      {"Test der Eingabedaten", 'T'},
      {"Rtf-Datei Aufruf", 0},
      {"Schriftgröße", 'S'},
      {"Kopfzeilen", 0},
      {"Fußzeilen", 'F'},
      {"Hilfe zum Programm", 'P'},
      {"ProgrammInfo", 'I'},
  };
  std::vector<const gm::Widget*> entries;
  int separators = 0;
  for (int item : gm::children_of(master_window_widgets.menu_bar))
    for (int pulldown : gm::children_of(item))
      for (int h : gm::children_of(pulldown)) {
        const gm::Widget* w = gm::find_widget(h);
        if (w->kind == gm::widget_kind::menu_separator) ++separators;
        if (w->kind == gm::widget_kind::menu_entry) entries.push_back(w);
      }
  EXPECT_EQ(separators, 7);
  ASSERT_EQ(entries.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(entries[i]->title, cases[i].caption);
    EXPECT_EQ(entries[i]->mnemonic, cases[i].letter) << cases[i].caption;
  }
  const std::vector<std::pair<const char*, char>> menu_letters = {
      {"Datei", 'D'}, {"Bearbeiten", 'B'}, {"Einstellungen", 'E'}, {"Hilfe", 'H'}};
  const std::vector<int> items = gm::children_of(master_window_widgets.menu_bar);
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(gm::find_widget(items[i])->mnemonic, menu_letters[i].second);
}

struct ButtonCase {
  const char* icon;
  const char* codes;  // as the dump writes them
};

struct ToolBarCase {
  const char* title;
  std::vector<ButtonCase> buttons;
};

// Each button's icon and the codes it reports; the buttons of tool bars 4 (but the undo
// button), 5 and 7 and the last four of tool bar 1 report their select code only.
TEST_F(MasterWindowFrame, ToolBarsHoldTheirButtonsInOrder) {
  const std::vector<ToolBarCase> cases = {
      {"ToolBar 1",
       {{"mstd1001", "own"},
        {"mstd1002", "own"},
        {"zulver", "own"},
        {"bere", "own"},
        {"save", "own"},
        {"saveu", "own"},
        {"fdel", "own"},
        {"export", "select"},
        {"erge", "select"},
        {"mstd1007", "select"},
        {"word", "select"}}},
      {"ToolBar 4",
       {{"MSML1091", "own"},
        {"mstd1005", "select,move"},
        {"mstd1006", "select"},
        {"MSML1086", "select,move"},
        {"mstd1004", "select,move"},
        {"para", "select"},
        {"test", "select"},
        {"grab", "select"}}},
      {"ToolBar 5",
       {{"kopf", "select"},
        {"fuss", "select"},
        {"font", "select"},
        {"fntp", "select"},
        {"fntm", "select"},
        {"schf", "select"}}},
      {"ToolBar 7", {{"mstd1008", "select"}, {"MSML1069", "select"}}},
  };
  std::vector<int> bars;
  for (int h : gm::children_of(master_window_widgets.master_window))
    if (gm::kind_of(h) == gm::widget_kind::tool_bar) bars.push_back(h);
  ASSERT_EQ(bars.size(), cases.size());
  for (std::size_t b = 0; b < cases.size(); ++b) {
    const gm::Widget* bar = gm::find_widget(bars[b]);
    EXPECT_EQ(bar->title, cases[b].title);
    EXPECT_EQ(bar->button_size, 25);
    const std::vector<int> buttons = gm::children_of(bars[b]);
    ASSERT_EQ(buttons.size(), cases[b].buttons.size()) << cases[b].title;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const gm::Widget* w = gm::find_widget(buttons[i]);
      const ButtonCase& c = cases[b].buttons[i];
      EXPECT_EQ(w->icon, c.icon);
      std::string codes;
      const auto add = [&](const char* what, int code, int offset) {
        if (code == 0) return;
        EXPECT_EQ(code, buttons[i] + offset) << c.icon << " " << what;
        codes += std::string(codes.empty() ? "" : ",") + what;
      };
      add("own", w->codes.own, 0);
      add("select", w->codes.select, gm::select_code_offset);
      add("move", w->codes.move, gm::move_code_offset);
      EXPECT_EQ(codes, c.codes) << c.icon;
    }
  }
  EXPECT_EQ(gui::widget_by_name("master_window.undo_button"), gm::children_of(bars[1]).front());
}

// Every icon resource stands for a theme icon or for one of the program's SVG files, which exists.
TEST_F(MasterWindowFrame, EveryIconResolves) {
  for (int h : gm::live_handles()) {
    const gm::Widget* w = gm::find_widget(h);
    if (w->icon.empty()) continue;
    const std::string source = gm::icon_resource(w->icon);
    EXPECT_NE(source, w->icon) << w->icon << " is not in the icon table";
    if (source.find('/') != std::string::npos) {
      EXPECT_TRUE(std::filesystem::exists(source)) << source;
      EXPECT_EQ(std::filesystem::path(source).filename(), w->icon + ".svg");
    }
  }
  EXPECT_EQ(gm::icon_resource("mstd1001"), "document-new");
}

struct PageCase {
  const char* page;
  const char* golden;
};

TEST_F(MasterWindowFrame, PagesAreTheirGoldenDumps) {
  const std::vector<PageCase> cases = {
      {"text_page.text_page", "gui/golden/text_page.txt"},
      {"lists_page.lists_page", "gui/golden/lists_page.txt"},
      {"calculation_page.calculation_page", "gui/golden/calculation_page.txt"},
  };
  for (const PageCase& c : cases)
    EXPECT_TRUE(test_support::matches_golden(named_dump(gui::widget_by_name(c.page)), c.golden)) << c.page;
  // Texte first, Rechnen last.
  const std::vector<int> pages = gm::children_of(master_window_widgets.main_tab_box);
  EXPECT_EQ(pages.front(), core::text_page_widgets.text_page);
  EXPECT_EQ(pages.back(), core::calculation_page_widgets.calculation_page);
}

// The title field takes 60 characters although the task holds 80.
TEST_F(MasterWindowFrame, TheTitleFieldRefusesASixtyFirstCharacter) {
  const int title = core::text_page_widgets.project_title_field;
  gm::headless::type_text(title, std::string(61, 'x'));
  std::string shown;
  gm::enq_text_setting(title, shown);
  EXPECT_EQ(shown, std::string(60, 'x'));
}

// Filling shows the task's texts; reading a changed line back records one undo entry.
TEST_F(MasterWindowFrame, ThePageTexteShowsAndTakesBackTheTexts) {
  task::project_text.project_title = "Baugrube Nord";
  task::project_text.description_lines[1] = "Erste Zeile";
  task::project_text.description_lines[25] = "Letzte Zeile";
  gui::fill_text_page();
  const core::TextPageWidgets& p = core::text_page_widgets;
  std::string text;
  gm::enq_cell_setting_text(p.description_table, 1, 25, text);
  EXPECT_EQ(text, "Letzte Zeile");
  gui::read_text_page(1);
  EXPECT_EQ(core::undo_buffer.entry_count, 0) << "nothing changed";
  gm::headless::edit_cell(p.description_table, 1, 2, "Zweite Zeile");
  gui::read_text_page(1);
  EXPECT_EQ(task::project_text.description_lines[2], "Zweite Zeile");
  EXPECT_EQ(task::project_text.project_title, "Baugrube Nord");
  EXPECT_EQ(core::undo_buffer.entry_count, 1);
}

// Without a task the widgets that need one are grey and the text array is set apart; a task
// makes them available, twice as once.
TEST_F(MasterWindowFrame, TaskDependentWidgetsAreGreyWithoutATask) {
  const std::vector<std::string> dependent = {
      "master_window.menu_save_task",      "master_window.menu_save_task_as",
      "master_window.menu_export_task",    "master_window.menu_show_results",
      "master_window.menu_print_results",  "master_window.menu_parallel_shift",
      "master_window.menu_graphic_edit",   "master_window.menu_test_input",
      "master_window.tool_save_task",      "master_window.tool_save_task_as",
      "master_window.tool_delete_task",    "master_window.tool_parallel_shift",
      "master_window.tool_export_task",    "master_window.tool_show_results",
      "master_window.tool_word_results",   "master_window.tool_print_results",
      "master_window.tool_copy",           "master_window.tool_paste",
      "master_window.tool_clear",          "master_window.tool_graphic_edit",
      "master_window.tool_test_input",     "master_window.tool_cut",
      "master_window.geometry_heading",    "master_window.graphic_help_heading",
      "master_window.help_heading",        "text_page.text_page",
      "text_page.description_heading",     "text_page.insert_line_button",
      "text_page.delete_line_button",      "text_page.project_label",
      "text_page.project_title_field",     "lists_page.lists_page",
      "calculation_page.calculation_page",
  };
  const std::vector<std::string> always = {
      "master_window.menu_new_task",     "master_window.menu_modify_task",  "master_window.menu_recent_tasks",
      "master_window.menu_compute_task", "master_window.menu_delete_task",  "master_window.menu_exit",
      "master_window.menu_undo",         "master_window.menu_font_size",    "master_window.tool_new_task",
      "master_window.tool_modify_task",  "master_window.tool_recent_tasks", "master_window.tool_compute_task",
      "master_window.undo_button",       "master_window.tool_font_larger",  "master_window.tool_version_info",
  };
  const auto status = [](const std::string& name) { return gm::enq_widget_status(gui::widget_by_name(name)); };
  const int table = core::text_page_widgets.description_table;
  app::disable_task_widgets();
  for (const std::string& name : dependent) EXPECT_EQ(status(name), gm::status_grey) << name;
  EXPECT_EQ(gm::enq_widget_status(table), gm::status_hidden);
  for (const std::string& name : always) EXPECT_EQ(status(name), gm::status_available) << name;

  app::enable_task_widgets();
  app::enable_task_widgets();
  for (const std::string& name : dependent) EXPECT_EQ(status(name), gm::status_available) << name;
  EXPECT_EQ(gm::enq_widget_status(table), gm::status_available);

  app::disable_task_widgets();
  for (const std::string& name : dependent) EXPECT_EQ(status(name), gm::status_grey) << name;
  EXPECT_EQ(gm::enq_widget_status(table), gm::status_hidden);
}

// The page codes reach their handlers; a code of another widget is left to the others.
TEST_F(MasterWindowFrame, PageDispatchersTakeTheirOwnCodes) {
  const core::TextPageWidgets& t = core::text_page_widgets;
  const core::ListsPageWidgets& l = core::lists_page_widgets;
  for (int code : {master_window_widgets.main_tab_box, t.insert_line_button, t.delete_line_button,
                   t.project_title_field, t.project_title_field + gm::select_code_offset, t.description_table,
                   t.description_table + gm::select_code_offset})
    EXPECT_TRUE(gui::dispatch_text_page(code)) << code;
  for (int code : {l.layer_names_table, l.layer_parameters_table + gm::select_code_offset,
                   l.polygon_table + gm::change_code_offset, l.insert_layer_button + gm::select_code_offset,
                   l.delete_layer_button + gm::select_code_offset})
    EXPECT_TRUE(gui::dispatch_lists_page(code)) << code;
  // The layer buttons report their select code only; the frame of "Rechnen" nothing.
  EXPECT_FALSE(gui::dispatch_lists_page(l.insert_layer_button));
  EXPECT_FALSE(gui::dispatch_text_page(core::calculation_page_widgets.start_button));
  EXPECT_FALSE(gui::dispatch_lists_page(core::calculation_page_widgets.start_button));
  // The title's own code takes the field into the task.
  gm::headless::type_text(t.project_title_field, "Hang Süd");
  gui::dispatch_text_page(t.project_title_field);
  EXPECT_EQ(task::project_text.project_title, "Hang Süd");
}

}  // namespace

// The whole master window: the frame, its tool bars and all nine pages with their sub-pages.
TEST_F(MasterWindowFrame, TheWholeWindowHasItsSixHundredAndSeventySevenWidgets) {
  EXPECT_EQ(gm::live_handles().size(), 677u);
}
