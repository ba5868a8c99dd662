// The event loop's compare chain: each menu entry and tool-bar button, posted as its callback
// code, reaches its command; the first matching row alone runs; the edit tool bar's states; and
// the common tail after every code, -1 included: the first change after a calculation deletes
// the stale results document.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include "app/app.h"
#include "app/main_program_data.h"
#include "calc/run/run_steps.h"
#include "core/fixed_array.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "session_fixture.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

namespace fs = std::filesystem;
using app_test::Session;
using core::program_state;
using Slot = int32& (*)();

// The widget's code of a kind: own (0), select (+50000) or move (+100000).
void post(int32 handle, int32 offset) { gm::queue_action(handle + offset, gm::ActionState{}); }

// A stand-in for a widget that is not built yet: a tool-bar button or a hidden window.
void build_missing_widgets() {
  core::MasterWindowWidgets& w = core::master_window_widgets;
  core::DialogWidgets& d = core::dialog_widgets;
  const int32 bar = gm::create_tool_bar(w.master_window, "Test");
  for (int32* button :
       {&w.tool_new_task,     &w.tool_modify_task,    &w.tool_recent_tasks, &w.tool_compute_task, &w.tool_save_task,
        &w.tool_save_task_as, &w.tool_delete_task,    &w.tool_export_task,  &w.tool_show_results, &w.tool_print_results,
        &w.tool_word_results, &w.undo_button,         &w.tool_copy,         &w.tool_paste,        &w.tool_clear,
        &w.tool_cut,          &w.tool_parallel_shift, &w.tool_test_input,   &w.tool_graphic_edit, &w.tool_head_lines,
        &w.tool_foot_lines,   &w.tool_font_dialog,    &w.tool_font_larger,  &w.tool_font_smaller, &w.tool_colour_scheme,
        &w.tool_program_help, &w.tool_version_info})
    if (*button == 0) *button = gm::create_tool_bar_button(bar, "test");
  for (int32* window : {&d.recent_tasks_window, &d.parallel_shift_dialog, &d.font_size_dialog, &d.about_box,
                        &d.font_dialog, &d.rtf_command_dialog, &core::graphic_editor_widgets.editor_window})
    if (*window == 0) *window = gm::create_complex_dialogue_box(w.master_window, 0, 0, 200, 100, -1, "Test");
  for (int32* frame : {&w.geometry_frame, &w.graphic_help_frame})
    if (*frame == 0) *frame = gm::create_graphics_frame(w.main_panel, 0, 0, 100, 100, 0.0f, 1.0f, 0.0f, 1.0f);
  if (d.about_ok_button == 0) d.about_ok_button = gm::create_push_button(d.about_box, 10, 10, 50, 20, "OK");
}

bool shown(int32 window) {
  const gm::Widget* widget = gm::find_widget(window);
  return widget != nullptr && widget->shown;
}

#define SLOT(record, member) []() -> int32& { return core::record.member; }

constexpr int32 own = 0;
constexpr int32 select = gm::select_code_offset;

struct ChainCase {
  const char* name;
  Slot widget;
  int32 offset;
  // What the command shows: a box or browser of this title (blank: none expected), a window.
  const char* box;
  Slot window = nullptr;
  // The help topic shown, when the command shows one.
  const char* help_key = nullptr;
  // State the command needs, set before the code is posted.
  void (*prepare)() = nullptr;
};

void with_task_without_document() {
  core::program_paths.task_path = (fs::current_path() / "wand1.plx").string();
  program_state.results_state = 0;
}
void with_task() { core::program_paths.task_path = (fs::current_path() / "wand1.plx").string(); }

class ChainRows : public Session, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainRows, ReachTheirCommand) {
  const ChainCase& c = GetParam();
  bool window_shown = false;
  std::string help_key;
  int font_size = 0;
  int edit_points = 0;
  gm::headless::add_step([&] {
    build_missing_widgets();
    if (c.window != nullptr) gm::remove_window(c.window());
    if (c.prepare != nullptr) c.prepare();
    core::program_paths.last_help_key.clear();
    gm::headless::clear_boxes();
    font_size = program_state.font_size;
    post(c.widget(), c.offset);
  });
  gm::headless::add_step([&] {
    window_shown = c.window != nullptr && shown(c.window());
    help_key = core::program_paths.last_help_key;
    font_size = program_state.font_size - font_size;
    edit_points = program_state.sketch_state.edit_points_shown;
    core::program_paths.task_path.clear();
    program_state.data_modified = 0;
  });
  run();
  if (std::string(c.box) != "") {
    EXPECT_TRUE(box_titled(c.box)) << c.box;
  }
  if (c.window != nullptr) {
    EXPECT_TRUE(window_shown);
  }
  if (c.help_key != nullptr) {
    EXPECT_EQ(help_key, c.help_key);
  }
  if (c.window != nullptr && &c.window() == &core::graphic_editor_widgets.editor_window) {
    EXPECT_EQ(edit_points, 1);
  }
  if (std::string(c.name).starts_with("font_")) {
    EXPECT_EQ(font_size, std::string(c.name) == "font_larger" ? 1 : -1) << "the change of the masks' font size";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ChainRows,
    ::testing::Values(
        ChainCase{"menu_new", SLOT(master_window_widgets, menu_new_task), own, "Neue Aufgabe speichern unter"},
        ChainCase{"tool_new", SLOT(master_window_widgets, tool_new_task), own, "Neue Aufgabe speichern unter"},
        ChainCase{"menu_modify", SLOT(master_window_widgets, menu_modify_task), own, "Aufgabe modifizieren"},
        ChainCase{"tool_modify", SLOT(master_window_widgets, tool_modify_task), own, "Aufgabe modifizieren"},
        ChainCase{"menu_recent", SLOT(master_window_widgets, menu_recent_tasks), own, "",
                  SLOT(dialog_widgets, recent_tasks_window)},
        ChainCase{"tool_recent", SLOT(master_window_widgets, tool_recent_tasks), own, "",
                  SLOT(dialog_widgets, recent_tasks_window)},
        ChainCase{"menu_compute", SLOT(master_window_widgets, menu_compute_task), own, "Aufgabe berechnen"},
        ChainCase{"tool_compute", SLOT(master_window_widgets, tool_compute_task), own, "Aufgabe berechnen"},
        ChainCase{"menu_save", SLOT(master_window_widgets, menu_save_task), own, "Aufgabe speichern"},
        ChainCase{"tool_save", SLOT(master_window_widgets, tool_save_task), own, "Aufgabe speichern"},
        ChainCase{"menu_save_as", SLOT(master_window_widgets, menu_save_task_as), own, "Aufgabe speichern unter ..."},
        ChainCase{"tool_save_as", SLOT(master_window_widgets, tool_save_task_as), own, "Aufgabe speichern unter ..."},
        ChainCase{"menu_delete_task", SLOT(master_window_widgets, menu_delete_task), own, "Daten löschen", nullptr,
                  nullptr, with_task},
        ChainCase{"tool_delete_task", SLOT(master_window_widgets, tool_delete_task), own, "Daten löschen", nullptr,
                  nullptr, with_task},
        ChainCase{"menu_show", SLOT(master_window_widgets, menu_show_results), own, "",
                  SLOT(dialog_widgets, results_window)},
        // The button "erge" offers the input list when there is no document.
        ChainCase{"tool_show", SLOT(master_window_widgets, tool_show_results), select, "Eingabeliste",
                  SLOT(dialog_widgets, results_window)},
        ChainCase{"menu_print", SLOT(master_window_widgets, menu_print_results), own, "Fehler beim Word-Aufruf",
                  nullptr, nullptr, with_task_without_document},
        ChainCase{"tool_print", SLOT(master_window_widgets, tool_print_results), select, "Fehler beim Word-Aufruf",
                  nullptr, nullptr, with_task_without_document},
        ChainCase{"tool_word", SLOT(master_window_widgets, tool_word_results), select,
                  "Angaben und Ergebnisse anzeigen"},
        ChainCase{"menu_parallel_shift", SLOT(master_window_widgets, menu_parallel_shift), own, "",
                  SLOT(dialog_widgets, parallel_shift_dialog)},
        ChainCase{"tool_parallel_shift", SLOT(master_window_widgets, tool_parallel_shift), select, "",
                  SLOT(dialog_widgets, parallel_shift_dialog)},
        ChainCase{"menu_graphic_edit", SLOT(master_window_widgets, menu_graphic_edit), own, "",
                  SLOT(graphic_editor_widgets, editor_window)},
        ChainCase{"tool_graphic_edit", SLOT(master_window_widgets, tool_graphic_edit), select, "",
                  SLOT(graphic_editor_widgets, editor_window)},
        ChainCase{"geometry_frame", SLOT(master_window_widgets, geometry_frame), select, "",
                  SLOT(graphic_editor_widgets, editor_window)},
        ChainCase{"menu_test_input", SLOT(master_window_widgets, menu_test_input), own, "",
                  SLOT(dialog_widgets, results_window)},
        ChainCase{"tool_test_input", SLOT(master_window_widgets, tool_test_input), select, "",
                  SLOT(dialog_widgets, results_window)},
        ChainCase{"menu_rtf_command", SLOT(master_window_widgets, menu_rtf_command), own, "",
                  SLOT(dialog_widgets, rtf_command_dialog), "[HELP RtfAufruf]"},
        ChainCase{"menu_font_size", SLOT(master_window_widgets, menu_font_size), own, "",
                  SLOT(dialog_widgets, font_size_dialog)},
        ChainCase{"menu_head_lines", SLOT(master_window_widgets, menu_head_lines), own, "", nullptr, "[HELP KopfFuss]"},
        ChainCase{"menu_foot_lines", SLOT(master_window_widgets, menu_foot_lines), own, "", nullptr, "[HELP KopfFuss]"},
        ChainCase{"tool_head_lines", SLOT(master_window_widgets, tool_head_lines), select, "", nullptr,
                  "[HELP KopfFuss]"},
        ChainCase{"tool_foot_lines", SLOT(master_window_widgets, tool_foot_lines), select, "", nullptr,
                  "[HELP KopfFuss]"},
        ChainCase{"menu_program_info", SLOT(master_window_widgets, menu_program_info), own, "",
                  SLOT(dialog_widgets, about_box)},
        ChainCase{"tool_version_info", SLOT(master_window_widgets, tool_version_info), select, "",
                  SLOT(dialog_widgets, about_box)},
        ChainCase{"tool_font_dialog", SLOT(master_window_widgets, tool_font_dialog), select, "",
                  SLOT(dialog_widgets, font_dialog)},
        ChainCase{"font_larger", SLOT(master_window_widgets, tool_font_larger), select, ""},
        ChainCase{"font_smaller", SLOT(master_window_widgets, tool_font_smaller), select, ""},
        ChainCase{"tool_colour_scheme", SLOT(master_window_widgets, tool_colour_scheme), select, "Farbschema"}),
    [](const auto& info) { return std::string(info.param.name); });

class EventLoop : public Session {};

// The first matching row alone runs: a code that two rows would take goes to the earlier one.
TEST_F(EventLoop, TheFirstMatchingRowAloneRuns) {
  gm::headless::add_step([] {
    build_missing_widgets();
    core::master_window_widgets.tool_new_task = core::master_window_widgets.menu_modify_task;
    post(core::master_window_widgets.menu_modify_task, own);
  });
  run();
  EXPECT_TRUE(box_titled("Aufgabe modifizieren"));
  EXPECT_FALSE(box_titled("Neue Aufgabe speichern unter"));
}

// Rows of widgets not built yet match nothing: the master window's own code (100000, the move
// code of a handle 0) lays the window out and takes no tool-bar row.
TEST_F(EventLoop, UnbuiltWidgetsMatchNothing) {
  int copy_state = -1;
  gm::headless::add_step([] {
    core::master_window_widgets.tool_copy = 0;
    gm::post_callback(core::master_window_widgets.master_window, 0);
  });
  gm::headless::add_step([&] { copy_state = app::main_program_state.copy_state; });
  run();
  EXPECT_EQ(copy_state, 0);
}

// Ctrl+F shows the window "Fußzeilen", which is built hidden.
TEST_F(EventLoop, CtrlFShowsTheFootersWindow) {
  bool footers_shown = false;
  gm::headless::add_step([] { gm::queue_action(gm::key_code_offset + 6, gm::ActionState{}); });
  gm::headless::add_step([&] { footers_shown = shown(core::dialog_widgets.footers_window); });
  run();
  EXPECT_NE(core::dialog_widgets.footers_window, 0);
  EXPECT_TRUE(footers_shown);
}

// Delete in a table clears the cell the user is in, as "Bearbeiten" > "Löschen" does.
TEST_F(EventLoop, DeleteInATableClearsTheCell) {
  const fs::path task = copy_task();
  const int32 table = core::text_page_widgets.description_table;
  std::string after = "?";
  gm::headless::add_step([&] {
    gm::set_cell_setting(table, 1, 2, std::string("Baugrube Nord"));
  });
  gm::headless::add_step([&] {
    // The cell the user is in, as a click into it leaves it.
    program_state.active_widget = table;
    program_state.active_column = 1;
    program_state.active_row = 2;
  });
  gm::headless::add_step([] { ASSERT_TRUE(gm::headless::press_key(app::key_delete)); });
  gm::headless::add_step([&] { gm::enq_cell_setting_text(table, 1, 2, after); });
  run({task.string()});
  EXPECT_EQ(after.find_first_not_of(' '), std::string::npos) << after;
}

// "Beenden" offers a modified task for saving, as closing the window does, then ends at once.
TEST_F(EventLoop, BeendenAsksForAModifiedTaskAndEnds) {
  const fs::path task = copy_task();
  bool went_on = false;
  gm::headless::add_step([] {
    gm::set_text_setting(core::text_page_widgets.project_title_field, "Vor dem Beenden");
    task::project_text.project_title = "Vor dem Beenden";
    program_state.data_modified = 1;
    post(core::master_window_widgets.menu_exit, own);
  });
  gm::headless::add_step([&] { went_on = true; });
  gm::headless::answer_message_boxes({gm::answer_yes});
  EXPECT_EQ(run({"wand1.plx"}), app::exit_success);
  EXPECT_FALSE(went_on);
  EXPECT_EQ(boxes_titled("Daten speichern"), 1u);
  test_support::fresh_state();
  core::program_paths.task_path = task.string();
  app::open_task_file();
  EXPECT_EQ(task::project_text.project_title, "Vor dem Beenden");
}

// Memory that runs out in a user's action, or an index out of its bounds, ends that action with
// its box: the program goes on with the task as it was, which is then saved whole.
TEST_F(EventLoop, AFailedActionEndsWithItsBoxAndTheTaskIsKept) {
  const struct {
    const char* name;
    void (*fail)();
    const char* text;
    std::size_t times = 1;  // each one told in its box
  } cases[] = {
      {"memory, while the kit waits", [] { throw std::bad_alloc(); }, "Der Speicher reicht"},
      {"memory twice", [] { throw std::bad_alloc(); }, "Der Speicher reicht", 2},
      {"index, while the kit waits", [] { throw core::index_error("rows", 101, 1, 100); }, "Ein interner Feldindex"},
      {"memory, in a calculation",
       [] {
         calc::run_step_listener = [](const std::string&) { throw std::bad_alloc(); };
         app::run_calculation();
         calc::run_step_listener = nullptr;
       },
       "Der Speicher reicht"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::fresh_state();
    const fs::path task = copy_task();
    bool went_on = false;
    gm::headless::add_step([] {
      gm::set_text_setting(core::text_page_widgets.project_title_field, "Vor dem Fehler");
      task::project_text.project_title = "Vor dem Fehler";
      program_state.data_modified = 1;
    });
    for (std::size_t k = 0; k < c.times; ++k) gm::headless::add_step(c.fail);
    gm::headless::add_step([&] {
      went_on = task::project_text.project_title == "Vor dem Fehler" && program_state.data_modified == 1;
      post(core::master_window_widgets.menu_exit, own);
    });
    gm::headless::answer_message_boxes({gm::answer_yes});
    EXPECT_EQ(run({"wand1.plx"}), app::exit_success);
    EXPECT_TRUE(went_on);
    std::size_t told = 0;
    for (const gm::BoxRecord& b : gm::headless::boxes())
      told += b.title == "Programmfehler" && b.text.find(c.text) != std::string::npos ? 1 : 0;
    EXPECT_EQ(told, c.times);
    test_support::fresh_state();
    core::program_paths.task_path = task.string();
    task::read_task_file();
    EXPECT_EQ(task::project_text.project_title, "Vor dem Fehler");
  }
}

// The edit tool bar: the pointer reaching copy or cut takes the cells; the click confirms; the
// next paste uses the block taken then, even after a menu copy changed the block since.
TEST_F(EventLoop, EditToolBarStates) {
  app::MainProgramState& m = app::main_program_state;
  struct Seen {
    int copy, del, cut, columns, rows;
  };
  std::vector<Seen> seen;
  const auto note = [&] {
    seen.push_back({m.copy_state, m.delete_state, m.cut_state, m.clipboard_block[1], m.clipboard_block[2]});
  };
  const core::MasterWindowWidgets& w = core::master_window_widgets;
  gm::headless::add_step([&] {
    build_missing_widgets();
    m.clipboard_block[1] = 3;
    m.clipboard_block[2] = 2;
    post(w.tool_copy, gm::move_code_offset);
  });
  gm::headless::add_step([&] {
    note();  // copied when the pointer arrived
    m.clipboard_block[1] = 1;
    m.clipboard_block[2] = 1;
    post(w.tool_copy, gm::move_code_offset);
  });
  gm::headless::add_step([&] {
    note();  // passing again takes nothing
    post(w.tool_copy, select);
  });
  gm::headless::add_step([&] {
    note();  // confirmed
    post(w.tool_paste, select);
  });
  gm::headless::add_step([&] {
    note();  // pasted with the block taken at the copy; the states back at 0
    post(w.tool_clear, gm::move_code_offset);
  });
  gm::headless::add_step([&] {
    note();
    post(w.tool_cut, gm::move_code_offset);
  });
  gm::headless::add_step([&] {
    note();  // the cut keeps the delete's state
    post(w.tool_cut, select);
  });
  gm::headless::add_step([&] {
    note();
    post(w.tool_clear, select);
  });
  gm::headless::add_step([&] { note(); });
  run();
  const std::vector<std::array<int, 5>> expected = {{1, 0, 0, 3, 2}, {1, 0, 0, 1, 1}, {2, 0, 0, 1, 1}, {0, 0, 0, 3, 2},
                                                    {0, 1, 0, 3, 2}, {0, 1, 1, 3, 2}, {0, 0, 2, 3, 2}, {0, 0, 2, 3, 2}};
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const Seen& s = seen[i];
    EXPECT_EQ((std::array<int, 5>{s.copy, s.del, s.cut, s.columns, s.rows}), expected[i]) << "step " << i + 1;
  }
}

// ---- The stale results --------------------------------------------------------------------

class StaleResults : public Session {
 protected:
  fs::path document() const { return folder_ / "wand1.rtf"; }
  void calculated() const {
    std::ofstream(document()) << "{\\rtf1 }";
    core::program_paths.report_path = document().string();
    program_state.results_state = 1;
  }
};

// The first change deletes the document in the same action, whatever the code; a second change
// neither deletes nor asks again; a change without a document keeps data_modified at 1.
TEST_F(StaleResults, TheFirstChangeAfterARunDeletesTheDocument) {
  struct Seen {
    bool exists;
    int results_state, data_modified;
  };
  std::vector<Seen> seen;
  const auto note = [&] {
    seen.push_back({fs::exists(document()), program_state.results_state, program_state.data_modified});
  };
  gm::headless::add_step([&] {
    calculated();
    program_state.data_modified = 1;
    // A code that no row names.
    gm::queue_action(4242, gm::ActionState{});
  });
  gm::headless::add_step([&] {
    note();
    calculated();
    // A change found at -1 is the same cycle: the new document stays.
    post(core::master_window_widgets.menu_show_results, own);
  });
  gm::headless::add_step([&] {
    note();
    program_state.results_state = 0;
    program_state.data_modified = 1;
    gm::queue_action(4242, gm::ActionState{});
  });
  gm::headless::add_step([&] {
    note();
    calculated();
    program_state.data_modified = 1;
    // A row that is compared and has no handler.
    post(core::master_window_widgets.graphic_help_frame, own);
  });
  gm::headless::add_step([&] {
    note();
    program_state.data_modified = 0;
  });
  run();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FALSE(seen[3].exists);
  EXPECT_EQ(seen[3].data_modified, -1);
  EXPECT_FALSE(seen[0].exists);
  EXPECT_EQ(seen[0].results_state, 0);
  EXPECT_EQ(seen[0].data_modified, -1);
  EXPECT_TRUE(seen[1].exists);
  EXPECT_EQ(seen[1].results_state, 1);
  EXPECT_EQ(seen[1].data_modified, -1);
  EXPECT_EQ(seen[2].data_modified, 1);
  EXPECT_FALSE(box_titled("Fehler beim Datei löschen"));
}

// "erge" after a calculation of an unchanged task: the results window with the calculated
// document, no question, nothing written; the input list is offered only for a modified task.
TEST_F(StaleResults, TheErgeButtonAfterAnUnchangedRunShowsTheResults) {
  const std::string calculated_text = "{\\rtf1 Ergebnisse }";
  bool window_shown = false;
  std::string text;
  gm::headless::add_step([&] {
    build_missing_widgets();
    calculated();
    std::ofstream(document()) << calculated_text;
    program_state.data_modified = 0;
    gm::set_text_setting(core::dialog_widgets.results_text, "Ergebnisse");
    gm::headless::clear_boxes();
    post(core::master_window_widgets.tool_show_results, select);
  });
  gm::headless::add_step([&] {
    window_shown = shown(core::dialog_widgets.results_window);
    gm::enq_text_setting(core::dialog_widgets.results_text, text);
  });
  run();
  EXPECT_TRUE(window_shown);
  EXPECT_FALSE(box_titled("Eingabeliste"));
  EXPECT_EQ(text, "Ergebnisse");
  std::ifstream in(document());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), calculated_text);
  EXPECT_EQ(program_state.results_state, 1);
}

// The tail runs for -1 too, before the program closes.
TEST_F(StaleResults, TheTailRunsForTheClosingCode) {
  gm::headless::add_step([&] {
    calculated();
    program_state.data_modified = 1;
  });
  run();
  EXPECT_FALSE(fs::exists(document()));
  EXPECT_TRUE(box_titled("Daten speichern")) << "the change is still unsaved";
}

// A document that cannot be deleted gives the box once and stays; results_state is 0 after.
TEST_F(StaleResults, ADocumentThatCannotBeDeletedStays) {
  int results_state = -1;
  gm::headless::add_step([&] {
    // Something the program cannot delete in place of the document (a folder with a file in it).
    fs::create_directories(document() / "inhalt");
    core::program_paths.report_path = document().string();
    program_state.results_state = 1;
    program_state.data_modified = 1;
    gm::queue_action(4242, gm::ActionState{});
  });
  gm::headless::add_step([&] {
    results_state = program_state.results_state;
    program_state.data_modified = 1;
    gm::queue_action(4242, gm::ActionState{});
  });
  gm::headless::add_step([] { program_state.data_modified = 0; });
  run();
  EXPECT_EQ(boxes_titled("Fehler beim Datei löschen"), 1u);
  EXPECT_TRUE(fs::exists(document()));
  EXPECT_EQ(results_state, 0);
}

}  // namespace
