// The dialog "Daten exportieren" driven as a user drives it: the first action in the dialog
// reaches it from the event loop, the rest its own loop fetches; target and section chosen,
// the file browser answered or cancelled, and the refusals before and after a calculation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/app.h"
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/widget_handles.h"
#include "gui/widget_names.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "support/golden.h"
#include "support/test_env.h"
#include "report/export_files.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using namespace task;
using app::build_export_dialog;
using app::run_export_dialog;
using report::export_file_path;
using report::proposed_export_name;
namespace headless = gm::headless;

// Returns the live record by reference, so a lambda that runs later in the dialog's loop reads the
// handles as they are then.
const core::DialogWidgets& dialog() { return core::dialog_widgets; }

// Each test starts from a calculated, unchanged task with an empty folder and the dialog built but
// hidden. State that the dialog reads when it opens, later steps and browser answers must be set
// before open_and_act, because the dialog's own loop uses them up inside that call.
class ExportDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program state is global, so this reset comes first; everything below builds on it.
    test_support::fresh_state();
    headless::set_box_echo(false);
    app::load_task_defaults(1);
    folder_ = test_support::fresh_folder("export_dialog");
    // Only the path is set, no task file is written. OK is refused while this path is empty.
    core::program_paths.task_path = (folder_ / "wand.plx").string();
    core::master_window_widgets.master_window = gm::create_master_window(0, 0, 1200, 800, "Pellisto");
    build_export_dialog();
    // This pair, a finished calculation and no change since, is what lets OK export; tests of the
    // refusals overwrite it.
    core::program_state.calculation_done = 1;
    core::program_state.data_modified = 0;
  }

  // The export command shows the dialog; the user's first action in it reaches the dialog
  // through the event loop, which hands the widget's handle on.
  void open_and_act(const std::function<void()>& first_action) {
    // Code 0 opens the dialog and takes over the current state, correcting a section number that
    // is out of range.
    run_export_dialog(0);
    first_action();
    const int32 code = gm::action();
    // A failed assertion leaves only this helper, not the calling test, so the checks after the
    // call still run.
    ASSERT_GT(code, 0);
    // A selection arrives as handle plus select offset, while the dialog expects the bare handle:
    // with an offset of 50000, code 50012 is passed on as 12, and a plain 12 stays 12.
    run_export_dialog(code > gm::select_code_offset ? code - gm::select_code_offset : code);
  }

  // The kit records file browsers in the same list as message boxes, so the kind decides what
  // counts as an error.
  std::vector<gm::BoxRecord> errors() const {
    std::vector<gm::BoxRecord> out;
    for (const gm::BoxRecord& b : headless::boxes())
      if (b.kind == gm::box_kind::error) out.push_back(b);
    return out;
  }
  // Looks for the browser's record, not for a written file, and so tells whether the command got
  // past its refusals.
  bool browser_shown() const {
    for (const gm::BoxRecord& b : headless::boxes())
      if (b.kind == gm::box_kind::file_browser) return true;
    return false;
  }

  std::filesystem::path folder_;
};

TEST_F(ExportDialog, BuiltHiddenAsItsTableGivesIt) {
  EXPECT_TRUE(test_support::matches_golden(headless::dump(dialog().export_dialog, gui::widget_name),
                                           "gui/golden/export_dialog.txt"));
  EXPECT_FALSE(gm::find_widget(dialog().export_dialog)->shown);
  // List positions count from 1 and double as target numbers: choosing entry 1 yields
  // export_to_drux, and tests pass export_to_kova as a position. Swapping the entries would
  // therefore swap the targets.
  std::string first, second;
  gm::enq_list_entry(dialog().export_target_list, 1, first);
  gm::enq_list_entry(dialog().export_target_list, 2, second);
  EXPECT_EQ(core::trim_right(first), "Druxon");
  EXPECT_EQ(core::trim_right(second), "Kovalis");
  EXPECT_EQ(gm::enq_list_status(dialog().export_target_list), 1);
}

// The refusal does not depend on the button: Cancel as the first action also brings the box, and
// the dialog is hidden afterwards.
TEST_F(ExportDialog, CancelBeforeACalculationIsRefusedAndClosesTheDialog) {
  core::program_state.calculation_done = 0;
  open_and_act([] { headless::click(dialog().export_cancel_button); });
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].title, "Export-Fehler");
  EXPECT_EQ(errors()[0].text, "Der Datenexport kann nur nach einer Berechnung erfolgen.");
  EXPECT_FALSE(gm::find_widget(dialog().export_dialog)->shown);
  EXPECT_FALSE(browser_shown());
}

struct StateCase {
  const char* what;
  int32 calculation_done;
  // 0 is unchanged, 1 is changed, and -1 is a change for which the event loop has already dropped
  // the old results. Both nonzero values must block the export.
  int32 data_modified;
  bool exported;
};

class ExportDialogStates : public ExportDialog, public ::testing::WithParamInterface<StateCase> {};

// Only results of the input as it stands are exported; the mark is as it was afterwards.
TEST_P(ExportDialogStates, OkExportsOnlyResultsOfTheCurrentInput) {
  const StateCase& c = GetParam();
  core::program_state.calculation_done = c.calculation_done;
  core::program_state.data_modified = c.data_modified;
  // The answer is queued for the refused cases too, so a missing file there comes from the refusal
  // and not from a cancelled browser. The name has no ending; the preselected target adds ".drx".
  headless::answer_file_browser(folder_.string(), "exp");
  open_and_act([] { headless::click(dialog().export_ok_button); });
  EXPECT_EQ(std::filesystem::exists(folder_ / "exp.drx"), c.exported) << c.what;
  EXPECT_EQ(browser_shown(), c.exported) << c.what;
  for (const gm::BoxRecord& b : headless::boxes())
    if (b.kind == gm::box_kind::file_browser) {
      EXPECT_EQ(b.title, "Daten exportieren") << "the task itself is not saved";
    }
  if (!c.exported) {
    ASSERT_EQ(errors().size(), 1u) << c.what;
    EXPECT_EQ(errors()[0].text, "Der Datenexport kann nur nach einer Berechnung erfolgen.");
  }
  EXPECT_EQ(core::program_state.data_modified, c.data_modified) << c.what;
}

// Two of the refused rows still have calculation_done at 1, which shows that a finished run is not
// enough without the check of data_modified.
INSTANTIATE_TEST_SUITE_P(States, ExportDialogStates,
                         ::testing::Values(StateCase{"calculated, unchanged", 1, 0, true},
                                           StateCase{"never calculated", 0, 0, false},
                                           StateCase{"changed after the run (stale results)", 1, -1, false},
                                           StateCase{"changed and marked", 1, 1, false},
                                           StateCase{"results dropped by a change", 0, -1, false}));

TEST_F(ExportDialog, BearingCapacityTargetGreysTheSectionAndTakesTheLastSection) {
  wall_section_table.section_count = 3;
  for (int s = 1; s <= 3; ++s) wall_section_table.section_names[s] = "S " + std::to_string(s);
  // Starting at 2 of 3 sections makes the effect visible: the bearing-capacity choice moves the
  // section to 3, and switching back leaves it at 3 instead of restoring 2.
  export_choices.export_section = 2;
  run_export_dialog(0);
  // Queued steps run after the first action passed to open_and_act, so the order is
  // export_to_kova, then entry 1, then Cancel, which ends the loop.
  headless::add_step([] { headless::choose_list_entry(dialog().export_target_list, 1); });
  headless::add_step([] { headless::click(dialog().export_cancel_button); });
  open_and_act([] { headless::choose_list_entry(dialog().export_target_list, export_to_kova); });
  // Choosing the retaining-structure target again makes label and list selectable and keeps
  // the last section, which the bearing-capacity choice set, until another is chosen.
  EXPECT_EQ(export_choices.export_target, export_to_drux);
  EXPECT_EQ(export_choices.export_section, 3);
  EXPECT_EQ(gm::enq_widget_status(dialog().export_section_label), gm::status_available);
  EXPECT_EQ(gm::enq_widget_status(dialog().export_section_list), gm::status_available);
  EXPECT_TRUE(errors().empty());
}

TEST_F(ExportDialog, ChoosingBearingCapacityGreysLabelAndHidesList) {
  wall_section_table.section_count = 2;
  run_export_dialog(0);
  int32 label = -5, list = -5;
  // The statuses are read inside the loop, after the choice and before Cancel closes the dialog.
  headless::add_step([&] {
    label = gm::enq_widget_status(dialog().export_section_label);
    list = gm::enq_widget_status(dialog().export_section_list);
    headless::click(dialog().export_cancel_button);
  });
  open_and_act([] { headless::choose_list_entry(dialog().export_target_list, export_to_kova); });
  EXPECT_EQ(label, gm::status_grey);
  EXPECT_EQ(list, gm::status_hidden);
  EXPECT_EQ(export_choices.export_section, 2);
}

TEST_F(ExportDialog, SectionChosenThenExportedToTheBrowsersFolder) {
  wall_section_table.section_count = 2;
  wall_section_table.section_names[1] = "Oben";
  wall_section_table.section_names[2] = "Unten";
  const auto target = test_support::fresh_folder("drux_target");
  // OK is queued first but runs second, after the section has been chosen by the first action.
  headless::add_step([] { headless::click(dialog().export_ok_button); });
  // The name already carries the ending in capitals, so nothing is appended and the file keeps
  // this spelling.
  headless::answer_file_browser(target.string(), "EXP.DRX");
  open_and_act([] { headless::choose_list_entry(dialog().export_section_list, 2); });
  EXPECT_EQ(export_choices.export_section, 2);
  EXPECT_EQ(core::program_state.show_extreme, 2);
  EXPECT_TRUE(std::filesystem::exists(target / "EXP.DRX"));
  EXPECT_EQ(core::program_paths.task_path, (folder_ / "wand.plx").string()) << "the task path stays the task's";
  // The folder chosen in the browser is remembered twice, in the program's folder table and in the
  // registry; both must agree.
  EXPECT_EQ(core::program_paths.program_folders[core::folder_drux], target.string());
  std::string stored;
  gino::enq_registry_value(0, "software\\Quarvel", "DruxRoot", stored, 512);
  EXPECT_EQ(core::trim_right(stored), target.string());
  EXPECT_EQ(core::program_state.data_modified, 0);
  EXPECT_EQ(gm::enq_list_status(dialog().export_section_list), 2);
}

// The browser starts in the sibling's last folder, which a cancelled browser hands back.
TEST_F(ExportDialog, CancelledBrowserWritesNothingAndKeepsItsFolder) {
  const auto chosen = test_support::fresh_folder("kova_target");
  core::program_paths.program_folders[core::folder_kova] = chosen.string();
  headless::add_step([] { headless::click(dialog().export_ok_button); });
  // An empty file name stands for Cancel. The folder given with it must not replace the remembered
  // one.
  headless::answer_file_browser("/elsewhere", "");
  open_and_act([] { headless::choose_list_entry(dialog().export_target_list, export_to_kova); });
  EXPECT_TRUE(std::filesystem::is_empty(chosen));
  EXPECT_EQ(core::program_paths.program_folders[core::folder_kova], chosen.string());
  EXPECT_EQ(core::program_paths.task_path, (folder_ / "wand.plx").string());
  EXPECT_TRUE(errors().empty());
}

// SetUp leaves the task calculated and unchanged, so only the missing path can cause this refusal,
// which has its own text.
TEST_F(ExportDialog, WithoutATaskPathOkIsRefused) {
  core::program_paths.task_path.clear();
  open_and_act([] { headless::click(dialog().export_ok_button); });
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].text, "Es muss zuerst eine Aufgabe geöffnet werden.");
  EXPECT_FALSE(browser_shown());
}

TEST_F(ExportDialog, ASectionThatNoLongerExistsIsCorrectedToTheFirst) {
  wall_section_table.section_count = 2;
  // Section 4 of 2 falls back to 1, not to the nearest valid number 2, and opening the dialog is
  // enough to correct it.
  export_choices.export_section = 4;
  run_export_dialog(0);
  EXPECT_EQ(export_choices.export_section, 1);
  EXPECT_EQ(gm::enq_list_status(dialog().export_section_list), 1);
  int32 highest = 0, lowest = 0, selected = 0;
  gm::enq_list_status(dialog().export_section_list, highest, lowest, selected);
  EXPECT_EQ(highest, 2) << "one entry per wall section";
}

TEST_F(ExportDialog, ClosingTheWindowsEndsTheLoopAsCancel) {
  headless::add_step([] { headless::close_window(dialog().export_dialog); });
  open_and_act([] { headless::choose_list_entry(dialog().export_target_list, 1); });
  EXPECT_FALSE(browser_shown());
  EXPECT_FALSE(gm::find_widget(dialog().export_dialog)->shown);
  // With the master window closed the loop ends too (the kit answers -1 from then on).
  headless::add_step([] { gm::close_master_window(); });
  // No further step is queued, so the loop has to take -1 as its end; otherwise this call would
  // not return.
  open_and_act([] { headless::choose_list_entry(dialog().export_target_list, 1); });
  EXPECT_FALSE(browser_shown());
}

TEST(ExportNames, ProposalAndEndingsOfTheExportFile) {
  EXPECT_EQ(proposed_export_name("/Proj/wand.plx", export_to_drux), "/Proj/wand.drx");
  EXPECT_EQ(proposed_export_name("/Proj/wand.plx", export_to_kova), "/Proj/wand.kvl");
  // An ending in capitals is accepted, but mixed case is not: "exp.Drx" becomes "exp.Drx.drx". The
  // other target's ending is kept as part of the name, so "a.drx" becomes "a.drx.kvl". The
  // proposal above differs in that it replaces the task's ending.
  const struct {
    const char* name;
    int32 target;
    const char* file;
  } cases[] = {{"exp", export_to_drux, "exp.drx"},         {"EXP.DRX", export_to_drux, "EXP.DRX"},
               {"exp.Drx", export_to_drux, "exp.Drx.drx"}, {"exp", export_to_kova, "exp.kvl"},
               {"a.KVL", export_to_kova, "a.KVL"},         {"a.drx", export_to_kova, "a.drx.kvl"}};
  for (const auto& c : cases)
    EXPECT_EQ(export_file_path("/Proj", c.name, c.target), (std::filesystem::path("/Proj") / c.file).string())
        << c.name;
}

}  // namespace
