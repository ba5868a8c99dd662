// Saving is no edit: a step undone before "Aufgabe speichern" or "Aufgabe speichern unter ..." can
// be redone after it, "Wiederherstellen" stays available, and the Redo gives the task of before
// the Undo byte for byte (the task file as saving writes it); an Undo after the Redo gives the
// saved task back. A save that finds a change still to be read (a value typed and not yet
// taken) saves an edit, and then nothing is left to redo.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_program_data.h"
#include "core/program_state.h"
#include "core/text.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "kit/gm.h"
#include "kit/gm_input.h"
#include "kit/headless.h"
#include "session_fixture.h"
#include "support/task_file_difference.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using app_test::Session;

const core::MasterWindowWidgets& menu() { return core::master_window_widgets; }

// The wall's thickness a few centimetres thicker, typed into its field.
void type_thickness() {
  const int32 field = core::wall_page_widgets.thickness_field;
  ASSERT_TRUE(gm::input::type_value(field, gm::enq_value_setting(field) + 0.05f));
}

// The length of the first nail row, typed into its cell.
void type_row_length() {
  const int32 table = core::wall_page_widgets.row_table;
  real length = 0.0f;
  gm::enq_cell_setting_real(table, 2, 1, length);
  ASSERT_TRUE(gm::input::click_cell(table, 2, 1));
  ASSERT_TRUE(gm::input::edit_cell(table, 2, 1, length + 0.5f));
}

// A nail row inserted before the second one.
void insert_row() {
  ASSERT_TRUE(gm::input::click_cell(core::wall_page_widgets.row_table, 1, 2));
  ASSERT_TRUE(gm::headless::click(core::wall_page_widgets.insert_row_button));
}

// The second section chosen in the section list.
void choose_second_section() { ASSERT_TRUE(gm::input::click_cell(core::wall_page_widgets.section_table, 1, 2)); }

struct SaveCase {
  const char* name;
  const char* example;
  bool second_section;            // the edits made on the second section
  std::vector<void (*)()> edits;  // each one step; all of them undone before the save
  bool save_as;
};

class SaveKeepsRedo : public Session, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveKeepsRedo, TheStepsUndoneBeforeTheSaveAreRedoneAfterIt) {
  const SaveCase& c = GetParam();
  const std::filesystem::path path = copy_task(c.example);
  std::vector<std::string> after;  // the file after each edit
  std::string before_edits;
  std::string saved;
  std::vector<std::string> redone;
  int32 redo_status_after_save = -1;
  int32 entries_after_save = -1;
  int32 section_after_save = -1;
  std::string undone_again;

  if (c.second_section) gm::headless::add_step(choose_second_section);
  gm::headless::add_step([&] { before_edits = task::task_file_bytes(); });
  for (void (*edit)() : c.edits) {
    gm::headless::add_step(edit);
    gm::headless::add_step([&] { after.push_back(task::task_file_bytes()); });
  }
  for (std::size_t k = 0; k < c.edits.size(); ++k)
    gm::headless::add_step([] { gm::headless::click(menu().menu_undo); });
  gm::headless::add_step([&] {
    saved = task::task_file_bytes();
    if (c.save_as) gm::headless::answer_file_browser(folder_.string(), "kopie");
    gm::headless::click(c.save_as ? menu().menu_save_task_as : menu().menu_save_task);
  });
  gm::headless::add_step([&] {
    redo_status_after_save = gm::enq_widget_status(menu().menu_redo);
    entries_after_save = core::undo_buffer.entry_count;
    section_after_save = task::wall_section_table.current_section;
  });
  for (std::size_t k = 0; k < c.edits.size(); ++k) {
    gm::headless::add_step([] { gm::headless::click(menu().menu_redo); });
    gm::headless::add_step([&] { redone.push_back(task::task_file_bytes()); });
  }
  // Undone again to the saved task: the entries the Redo put back take the steps back.
  for (std::size_t k = 0; k < c.edits.size(); ++k)
    gm::headless::add_step([] { gm::headless::click(menu().menu_undo); });
  gm::headless::add_step([&] { undone_again = task::task_file_bytes(); });
  run({path.string()});

  ASSERT_EQ(after.size(), c.edits.size());
  for (std::size_t k = 0; k < after.size(); ++k) ASSERT_NE(after[k], k == 0 ? before_edits : after[k - 1]) << k;
  EXPECT_EQ(test_support::task_file_difference(saved, before_edits), "same");
  const std::filesystem::path file = c.save_as ? folder_ / "kopie.plx" : path;
  EXPECT_EQ(test_support::task_file_difference(report_test::read_bytes(file), saved), "same")
      << "the file holds the task saved";
  EXPECT_EQ(entries_after_save, 0) << "the save gives up the entries";
  ASSERT_EQ(redone.size(), after.size());
  EXPECT_EQ(redo_status_after_save, gm::status_available);
  EXPECT_EQ(section_after_save, c.second_section ? 2 : 1) << "the section shown stays";
  for (std::size_t k = 0; k < redone.size(); ++k)
    EXPECT_EQ(test_support::task_file_difference(redone[k], after[k]), "same") << "redo " << k + 1;
  EXPECT_EQ(test_support::task_file_difference(undone_again, saved), "same");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveKeepsRedo,
    ::testing::Values(SaveCase{"sample_value_save", "sample.plx", false, {type_thickness}, false},
                      SaveCase{"sample_value_save_as", "sample.plx", false, {type_thickness}, true},
                      SaveCase{"sample_three_steps_save", "sample.plx", false,
                               {type_thickness, type_row_length, insert_row}, false},
                      SaveCase{"sample_three_steps_save_as", "sample.plx", false,
                               {type_thickness, type_row_length, insert_row}, true},
                      SaveCase{"terraces_second_section_save", "terrassen.plx", true,
                               {type_row_length, insert_row}, false},
                      SaveCase{"terraces_save_as", "terrassen.plx", false, {type_row_length, insert_row}, true},
                      SaveCase{"terraces_second_section_save_as", "terrassen.plx", true,
                               {type_row_length, insert_row}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A task that reads back from its new file otherwise than it was written (a blank project title
// takes the name of the file's folders) is the task read: nothing is left to redo, and a Redo
// changes nothing.
TEST_F(SaveKeepsRedo, ATaskReadBackOtherwiseLeavesNothingToRedo) {
  const std::filesystem::path path = copy_task();
  int32 redo_status = -1;
  std::string title;
  std::string read_back;
  std::string redone;
  gm::headless::add_step([] { ASSERT_TRUE(gm::input::type_text(core::text_page_widgets.project_title_field, "")); });
  gm::headless::add_step(type_thickness);
  gm::headless::add_step([] { gm::headless::click(menu().menu_undo); });
  gm::headless::add_step([&] {
    gm::headless::answer_file_browser(folder_.string(), "kopie");
    gm::headless::click(menu().menu_save_task_as);
  });
  gm::headless::add_step([&] {
    redo_status = gm::enq_widget_status(menu().menu_redo);
    title = task::project_text.project_title;
    read_back = task::task_file_bytes();
    // The entry greyed, Ctrl+Y.
    ASSERT_TRUE(gm::input::press_key(app::key_redo));
  });
  std::string status;
  gm::headless::add_step([&] {
    redone = task::task_file_bytes();
    status = gm::enq_status_bar_text(core::master_window_widgets.status_bar, 0);
  });
  run({path.string()});
  EXPECT_FALSE(core::is_blank(title)) << "the title the reader gives";
  EXPECT_EQ(redo_status, gm::status_grey);
  EXPECT_EQ(test_support::task_file_difference(redone, read_back), "same");
  EXPECT_EQ(status, "Keine Eingabe mehr, die wiederhergestellt werden kann.");
}

}  // namespace
