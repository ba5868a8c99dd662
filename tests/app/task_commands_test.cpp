// The task commands as a user gives them through the menu "Datei", with scripted browser and
// box answers: new (with and without an open task, the footer template, a modified sample task),
// open with a modified task, save, save as and delete; afterwards the files on disk, the task in
// memory, the window title, the status bar and data_modified.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "core/data_folders.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "gui/widget_names.h"
#include "kit/headless.h"
#include "session_fixture.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

namespace fs = std::filesystem;
using app_test::Session;
using core::program_state;

void click(const char* name) { gm::headless::click(gui::widget_by_name(name)); }
// The command's code posted as the kit would report it, also where the entry is greyed while no
// task is open.
void post(const char* name) { gm::queue_action(gui::widget_by_name(name), gm::ActionState{}); }

// The project title as the user enters it (in the page "Texte", which the save reads back).
void enter_title(const std::string& title) {
  gm::set_text_setting(core::text_page_widgets.project_title_field, title);
  task::project_text.project_title = title;
}

// What the user sees and the program holds after a command, taken while the program runs.
struct Seen {
  std::string task_path;
  std::string title;
  std::string status;
  std::string project_title;
  int data_modified = -99;
  int footer_count = -1;
};

Seen seen_now() {
  return Seen{core::program_paths.task_path,    Session::window_title(),     Session::status_text(),
              task::project_text.project_title, program_state.data_modified, program_state.footer_line_count};
}

std::string title_for(const fs::path& path) { return "Quarvel Pellisto [" + path.string() + "]"; }

// The project title stored in a task file.
std::string stored_title(const fs::path& path) {
  test_support::fresh_state();
  core::program_paths.task_path = path.string();
  app::open_task_file();
  EXPECT_EQ(program_state.run_status, 0) << path;
  return task::project_text.project_title;
}

// The task goes on under the new file, which holds it; the old file stays as it was.
void expect_open_under_new_name(const Seen& seen, const fs::path& copy, const std::string& title,
                                const fs::path& original, const std::string& original_bytes) {
  EXPECT_EQ(seen.task_path, copy.string());
  EXPECT_EQ(seen.title, title_for(copy));
  EXPECT_EQ(seen.project_title, title);
  EXPECT_EQ(seen.data_modified, 0);
  EXPECT_EQ(report_test::read_bytes(original), original_bytes);
  EXPECT_EQ(stored_title(copy), title);
}

const std::string& sample_title() { return task::program_start_task().project_text.project_title; }

class TaskCommands : public Session {};

// ---- Aufgabe neu -------------------------------------------------------------------------

struct FooterCase {
  const char* name;
  int lines;  // -1: the template cannot be read
  int count;
};

class NewTaskFooters : public Session, public ::testing::WithParamInterface<FooterCase> {};

// Without an open task: a new name, the sample task, the footer lines from the template, no file
// written yet. A template that cannot be read is named and the command goes on.
TEST_P(NewTaskFooters, NamesTheSampleTaskAndReadsTheFooterTemplate) {
  ASSERT_TRUE(core::make_shared_data_folder());
  const fs::path footer = core::shared_data_folder() / "qvlfoot.rtf";
  fs::remove_all(footer);
  if (GetParam().lines < 0) {
    fs::create_directories(footer / "kein_file");
  } else {
    std::ofstream out(footer, std::ios::binary);
    for (int i = 1; i <= GetParam().lines; ++i) out << "{\\f1 Fu\xDFzeile " << i << "}\r\n";
  }
  Seen seen;
  std::string first_footer;
  gm::headless::add_step([] { click("master_window.menu_new_task"); });
  gm::headless::add_step([&] {
    seen = seen_now();
    first_footer = core::program_paths.footer_lines[1];
  });
  gm::headless::answer_file_browser(folder_.string(), "neu");
  run();
  const fs::path task = folder_ / "neu.plx";
  EXPECT_EQ(seen.task_path, task.string());
  EXPECT_FALSE(fs::exists(task)) << "the first save writes the new task";
  EXPECT_EQ(seen.title, title_for(task));
  EXPECT_EQ(seen.status, "Verzeichnis: " + folder_.string() + "   Datei: neu");
  EXPECT_EQ(seen.data_modified, 0);
  EXPECT_EQ(seen.project_title, sample_title());
  EXPECT_EQ(box_titled("Fehler mit Datei"), GetParam().lines < 0);
  if (GetParam().lines >= 0) {
    EXPECT_EQ(seen.footer_count, GetParam().count);
  }
  if (GetParam().lines > 0) {
    EXPECT_EQ(first_footer, "{\\f1 Fußzeile 1}");
  }
}

// A new task's polygonal methods are off as their pages show them: ticking "Materialfest."
// runs that method alone.
TEST_F(TaskCommands, ANewTaskRunsOnlyTheMethodsSwitchedOn) {
  task::SlipSurfaceOptions seen{};
  gm::headless::add_step([] { click("master_window.menu_new_task"); });
  gm::headless::add_step([&] { seen = task::slip_surface_options; });
  gm::headless::answer_file_browser(folder_.string(), "neu");
  run();
  EXPECT_EQ(seen.method_one_body, task::toggle_off);
  EXPECT_EQ(seen.method_two_bodies, task::toggle_off);
}

// The undo entries of the task replaced by a new one are given up: an Undo after "Aufgabe neu"
// wrote the old task's value into the new task's masks.
TEST_F(TaskCommands, ANewTaskLeavesNothingToUndo) {
  std::string before, after;
  int32 entries = -1;
  gm::headless::add_step([] {
    const int32 field = core::wall_page_widgets.thickness_field;
    gm::set_value_setting_real(field, gm::enq_value_setting(field) + 0.5f);
    gui::read_all_masks();
  });
  gm::headless::add_step([] { click("master_window.menu_new_task"); });
  gm::headless::add_step([&] {
    entries = core::undo_buffer.entry_count;
    before = task::task_file_bytes();
    app::undo_last_input();
    after = task::task_file_bytes();
  });
  gm::headless::answer_file_browser(folder_.string(), "neu");
  gm::headless::answer_message_boxes({gm::answer_no});
  run();
  EXPECT_EQ(entries, 0);
  EXPECT_TRUE(after == before) << "the Undo changed the new task";
}

INSTANTIATE_TEST_SUITE_P(Templates, NewTaskFooters,
                         ::testing::Values(FooterCase{"three_lines", 3, 3}, FooterCase{"forty_lines", 40, 25},
                                           FooterCase{"unreadable", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cancelled browser creates nothing and leaves the task as it was.
TEST_F(TaskCommands, NewTaskCancelledChangesNothing) {
  Seen seen;
  gm::headless::add_step([] {
    enter_title("Eigene Eingabe");
    click("master_window.menu_new_task");
  });
  gm::headless::add_step([&] { seen = seen_now(); });
  run();
  EXPECT_EQ(seen.task_path, "");
  EXPECT_EQ(seen.project_title, "Eigene Eingabe");
}

// A question's answer and whether the command then did what it asked about.
struct AnswerCase {
  const char* name;
  int answer;
  bool done;
};

const auto answer_yes_and_no =
    ::testing::Values(AnswerCase{"yes", gm::answer_yes, true}, AnswerCase{"no", gm::answer_no, false});

class NewTaskOverModifiedInput : public Session, public ::testing::WithParamInterface<AnswerCase> {};

// Changed input without a task file: the sample task would replace it, so "Daten speichern" is
// asked first; yes saves it under a name of its own.
TEST_P(NewTaskOverModifiedInput, AsksBeforeTheSampleTaskReplacesIt) {
  Seen seen;
  std::string first_line;
  gm::headless::add_step([] {
    enter_title("Geändert");
    task::project_text.description_lines[1] = "Eigene Zeile";
    program_state.data_modified = 1;
    click("master_window.menu_new_task");
  });
  gm::headless::add_step([&] {
    seen = seen_now();
    first_line = task::project_text.description_lines[1];
  });
  gm::headless::answer_file_browser(folder_.string(), "neu");
  gm::headless::answer_file_browser(folder_.string(), "alt");
  gm::headless::answer_message_boxes({GetParam().answer});
  run();
  EXPECT_TRUE(box_titled("Daten speichern"));
  EXPECT_EQ(seen.task_path, (folder_ / "neu.plx").string());
  EXPECT_EQ(first_line, "") << "the sample task's text";
  EXPECT_EQ(seen.data_modified, 0);
  EXPECT_FALSE(fs::exists(folder_ / "neu.plx"));
  ASSERT_EQ(fs::exists(folder_ / "alt.plx"), GetParam().done);
  if (GetParam().done) {
    EXPECT_EQ(stored_title(folder_ / "alt.plx"), "Geändert");
  }
}

// Yes, then the save's browser cancelled: nothing is saved, so the input stays as it was.
TEST_F(TaskCommands, NewTaskKeepsTheInputWhenItsSaveIsCancelled) {
  Seen seen;
  std::string first_line;
  gm::headless::add_step([] {
    task::project_text.description_lines[1] = "Eigene Zeile";
    program_state.data_modified = 1;
    click("master_window.menu_new_task");
  });
  gm::headless::add_step([&] {
    seen = seen_now();
    first_line = task::project_text.description_lines[1];
    program_state.data_modified = 0;
  });
  gm::headless::answer_file_browser(folder_.string(), "neu");
  gm::headless::answer_message_boxes({gm::answer_yes});
  run();
  EXPECT_EQ(seen.task_path, "");
  EXPECT_EQ(first_line, "Eigene Zeile");
  EXPECT_EQ(seen.data_modified, 1);
  EXPECT_TRUE(fs::is_empty(folder_));
}

INSTANTIATE_TEST_SUITE_P(Answers, NewTaskOverModifiedInput, answer_yes_and_no,
                         [](const auto& info) { return std::string(info.param.name); });

// With a task open the command saves that task under the new name; no sample task is loaded.
TEST_F(TaskCommands, NewTaskWithATaskOpenCopiesIt) {
  const fs::path original = copy_task();
  const std::string original_bytes = report_test::read_bytes(original);
  Seen seen;
  gm::headless::add_step([] {
    enter_title("Kopie-Titel");
    click("master_window.menu_new_task");
  });
  gm::headless::add_step([&] { seen = seen_now(); });
  gm::headless::answer_file_browser(folder_.string(), "kopie");
  run({"wand1.plx"});
  expect_open_under_new_name(seen, folder_ / "kopie.plx", "Kopie-Titel", original, original_bytes);
}

// ---- Aufgabe modifizieren with a modified task ---------------------------------------------

struct OpenCase {
  const char* name;
  int answer;
  const char* chosen;  // blank: the browser is cancelled
  int data_modified;
  bool saved;
};

class OpenOverModifiedTask : public Session, public ::testing::WithParamInterface<OpenCase> {};

// "Daten speichern" first; a cancelled browser keeps the task open with its changes still
// counted as unsaved unless they were saved.
TEST_P(OpenOverModifiedTask, AsksAndKeepsTheChangesUnlessSaved) {
  copy_task();
  copy_task("terrassen.plx", "andere.plx");
  Seen seen;
  gm::headless::add_step([] {
    enter_title("Geändert");
    program_state.data_modified = 1;
    click("master_window.menu_modify_task");
  });
  gm::headless::add_step([&] { seen = seen_now(); });
  gm::headless::answer_message_boxes({GetParam().answer});
  gm::headless::answer_file_browser(folder_.string(), GetParam().chosen);
  run({"wand1.plx"});
  EXPECT_TRUE(box_titled("Daten speichern"));
  EXPECT_EQ(seen.data_modified, GetParam().data_modified);
  const bool opened = std::string(GetParam().chosen) != "";
  EXPECT_EQ(seen.task_path, (folder_ / (opened ? "andere.plx" : "wand1.plx")).string());
  EXPECT_EQ(stored_title(folder_ / "wand1.plx") == "Geändert", GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Answers, OpenOverModifiedTask,
                         ::testing::Values(OpenCase{"no_then_cancel", gm::answer_no, "", 1, false},
                                           OpenCase{"yes_then_cancel", gm::answer_yes, "", 0, true},
                                           OpenCase{"no_then_open", gm::answer_no, "andere.plx", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Aufgabe speichern ----------------------------------------------------------------------

// The recent tasks name the files the user saved: a new task is listed once it is saved, not
// when its name is chosen, and a task saved (as before a calculation) comes to the front.
TEST_F(TaskCommands, TheRecentTasksListSavedFilesOnly) {
  const fs::path task = folder_ / "neu.plx";
  const auto listed = [](const fs::path& p) {
    for (int i = 1; i <= program_state.recent_task_count; ++i)
      if (core::trim_right(core::program_paths.recent_tasks[i]) == p.string()) return i;
    return 0;
  };
  int after_new = -1, after_save = -1;
  gm::headless::add_step([] { click("master_window.menu_new_task"); });
  gm::headless::add_step([&] { after_new = listed(task); });
  gm::headless::add_step([] {
    program_state.data_modified = 1;
    post("master_window.menu_save_task");
  });
  gm::headless::add_step([&] {
    after_save = listed(task);
  });
  gm::headless::answer_file_browser(folder_.string(), "neu");
  run();
  ASSERT_TRUE(fs::exists(task));
  EXPECT_EQ(after_new, 0) << "a name never saved is not listed";
  EXPECT_EQ(after_save, 1) << "the saved task is listed first";
}

// The sample task right after start-up has no name: a cancelled browser writes nothing.
TEST_F(TaskCommands, SavingTheUnnamedSampleCancelledWritesNothing) {
  Seen seen;
  gm::headless::add_step([] {
    program_state.data_modified = 1;
    post("master_window.menu_save_task");
  });
  gm::headless::add_step([&] { seen = seen_now(); });
  run();
  EXPECT_TRUE(box_titled("Aufgabe speichern"));
  EXPECT_EQ(seen.task_path, "");
  EXPECT_EQ(seen.data_modified, 1);
  EXPECT_TRUE(fs::is_empty(folder_));
}

struct NameCase {
  const char* typed;
  const char* file;
};

class SaveNames : public Session, public ::testing::WithParamInterface<NameCase> {};

// A name without the extension gets ".plx"; one ending in ".PLX" keeps it.
TEST_P(SaveNames, AppendsTheExtensionUnlessGiven) {
  Seen seen;
  gm::headless::add_step([] {
    program_state.data_modified = 1;
    post("master_window.menu_save_task");
  });
  gm::headless::add_step([&] { seen = seen_now(); });
  gm::headless::answer_file_browser(folder_.string(), GetParam().typed);
  run();
  EXPECT_EQ(seen.task_path, (folder_ / GetParam().file).string());
  EXPECT_EQ(seen.data_modified, 0);
  EXPECT_TRUE(fs::is_regular_file(folder_ / GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Names, SaveNames,
                         ::testing::Values(NameCase{"wand", "wand.plx"}, NameCase{"wand.PLX", "wand.PLX"},
                                           NameCase{"wand.plx", "wand.plx"}, NameCase{"wand.txt", "wand.txt.plx"}),
                         [](const auto& info) { return std::to_string(info.index); });

// A file that cannot be written leaves the changes counted as unsaved, so that closing the
// program still offers to save them.
TEST_F(TaskCommands, ASaveThatIsNotWrittenKeepsTheChangesUnsaved) {
  Seen seen;
  gm::headless::add_step([] {
    program_state.data_modified = 1;
    post("master_window.menu_save_task");
  });
  gm::headless::add_step([&] { seen = seen_now(); });
  // A folder that does not exist holds no file.
  gm::headless::answer_file_browser((folder_ / "fehlt").string(), "wand");
  run();
  EXPECT_TRUE(box_titled("Fehler mit Datei"));
  EXPECT_EQ(seen.data_modified, 1);
  EXPECT_EQ(boxes_titled("Daten speichern"), 1u) << "asked again on closing";
}

// ---- Aufgabe speichern unter ... ------------------------------------------------------------

// Written under the new name and read back from it; the old file stays as it was.
TEST_F(TaskCommands, SaveAsWritesAndReadsBackTheNewFile) {
  const fs::path original = copy_task();
  const std::string original_bytes = report_test::read_bytes(original);
  Seen seen;
  gm::headless::add_step([] {
    enter_title("Neu-Titel");
    program_state.data_modified = 1;
    click("master_window.menu_save_task_as");
  });
  gm::headless::add_step([&] { seen = seen_now(); });
  gm::headless::answer_file_browser(folder_.string(), "kopie");
  run({"wand1.plx"});
  EXPECT_EQ(seen.status, "Verzeichnis: " + folder_.string() + "   Datei: kopie");
  expect_open_under_new_name(seen, folder_ / "kopie.plx", "Neu-Titel", original, original_bytes);
}

struct SaveAsFailureCase {
  const char* name;
  const char* folder;  // below the session's folder
  const char* typed;
  const char* box;  // expected box, or blank for none
};

class SaveAsKeepsTheTask : public Session, public ::testing::WithParamInterface<SaveAsFailureCase> {};

// A cancelled browser, and a name that cannot be written: the task stays open under its old
// name with its input in memory and still counted as changed.
TEST_P(SaveAsKeepsTheTask, UnderItsOldName) {
  const fs::path original = copy_task();
  const std::string original_bytes = report_test::read_bytes(original);
  Seen seen;
  gm::headless::add_step([] {
    enter_title("Neu-Titel");
    program_state.data_modified = 1;
    click("master_window.menu_save_task_as");
  });
  gm::headless::add_step([&] { seen = seen_now(); });
  gm::headless::answer_file_browser((folder_ / GetParam().folder).string(), GetParam().typed);
  run({"wand1.plx"});
  EXPECT_EQ(seen.task_path, original.string());
  EXPECT_EQ(seen.title, title_for(original));
  EXPECT_EQ(seen.project_title, "Neu-Titel");
  EXPECT_EQ(seen.data_modified, 1);
  EXPECT_EQ(report_test::read_bytes(original), original_bytes);
  if (std::string(GetParam().box) != "") {
    EXPECT_TRUE(box_titled(GetParam().box));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveAsKeepsTheTask,
                         ::testing::Values(SaveAsFailureCase{"cancelled", "", "", ""},
                                           // A folder that does not exist holds no file.
                                           SaveAsFailureCase{"not_written", "fehlt", "kopie", "Fehler mit Datei"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Daten löschen --------------------------------------------------------------------------

class DeleteTask : public Session, public ::testing::WithParamInterface<AnswerCase> {};

// Yes deletes the task file and its document and closes the task; its data stay in memory.
TEST_P(DeleteTask, DeletesOnYesOnly) {
  const fs::path task = copy_task();
  std::ofstream(folder_ / "wand1.rtf") << "{\\rtf1 }";
  Seen seen;
  std::string title_before;
  gm::headless::add_step([&] {
    title_before = task::project_text.project_title;
    click("master_window.menu_delete_task");
  });
  gm::headless::add_step([&] { seen = seen_now(); });
  gm::headless::answer_message_boxes({GetParam().answer});
  run({"wand1.plx"});
  EXPECT_TRUE(box_titled("Daten löschen"));
  EXPECT_EQ(fs::exists(task), !GetParam().done);
  EXPECT_EQ(fs::exists(folder_ / "wand1.rtf"), !GetParam().done);
  EXPECT_EQ(seen.task_path, GetParam().done ? "" : task.string());
  EXPECT_EQ(seen.project_title, title_before);
  if (GetParam().done) {
    EXPECT_EQ(seen.status, " ");
    EXPECT_EQ(window_title(), "Quarvel Pellisto") << "the title names no deleted file";
  } else {
    EXPECT_EQ(window_title(), "Quarvel Pellisto [" + task.string() + "]");
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, DeleteTask, answer_yes_and_no,
                         [](const auto& info) { return std::string(info.param.name); });

// A task file that cannot be deleted is named, and the task stays open.
TEST_F(TaskCommands, ATaskFileThatStaysKeepsTheTaskOpen) {
  const fs::path task = copy_task();
  Seen seen;
  gm::headless::add_step([&] {
    // Something the program cannot delete in place of the file (a folder with a file in it).
    fs::remove(task);
    fs::create_directories(task / "inhalt");
    click("master_window.menu_delete_task");
  });
  gm::headless::add_step([&] { seen = seen_now(); });
  gm::headless::answer_message_boxes({gm::answer_yes});
  run({"wand1.plx"});
  EXPECT_TRUE(box_titled("Fehler beim Datei löschen"));
  EXPECT_TRUE(fs::exists(task));
  EXPECT_EQ(seen.task_path, task.string());
}

// With no task open there is nothing to delete and nothing is asked.
TEST_F(TaskCommands, DeletingWithoutTaskAsksNothing) {
  gm::headless::add_step([] { click("master_window.menu_delete_task"); });
  run();
  EXPECT_FALSE(box_titled("Daten löschen"));
}

}  // namespace
