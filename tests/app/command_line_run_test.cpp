// The program run as a user starts it, in the process and without a display: a task named on
// the command line opened, with "-c" calculated and the program ended, with the exit status
// the run earned; "-C", a plain path, a second argument, other endings and the empty name; the
// question on closing a modified task, the key callbacks and an abort of the calculation.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_program_data.h"
#include "core/data_folders.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/widget_handles.h"
#include "gui/widget_names.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "kit/sys.h"
#include "report/report_fixture.h"
#include "session_fixture.h"
#include "support/golden.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

namespace fs = std::filesystem;
using core::program_state;

fs::path example(const char* name) { return fs::path(PELLISTO_SOURCE_ROOT) / "examples" / name; }

// A fresh program in a folder of its own, which is the working directory while it runs.
class CommandLineRun : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    folder_ = test_support::fresh_folder("report");
    here_ = sys::current_directory();
    sys::set_current_directory(folder_);
    fs::remove(core::data_folder() / "PELO.rtf");
  }
  void TearDown() override { sys::set_current_directory(here_); }

  // The sample task with a change, stored as wand1.plx (its bytes into `stored` when given)
  // and calculated with "-c" from a clean state: the exit status, and standard error in `err`.
  int calculate_changed_sample(const std::function<void()>& change, std::string& err, std::string* stored = nullptr) {
    core::program_paths.task_path = example("sample.plx").string();
    app::open_task_file();
    EXPECT_EQ(program_state.run_status, 0);
    change();
    task::store_mask_copies();
    core::program_paths.task_path = (folder_ / "wand1.plx").string();
    task::write_task_file();
    if (stored != nullptr) *stored = report_test::read_bytes(folder_ / "wand1.plx");
    test_support::fresh_state();
    gm::headless::set_box_echo(true);
    ::testing::internal::CaptureStderr();
    const int status = run({"wand1.plx -c"});
    err = ::testing::internal::GetCapturedStderr();
    gm::headless::set_box_echo(false);
    return status;
  }

  // Runs the program with the arguments (the program's name comes first).
  int run(const std::vector<std::string>& arguments) { return app_test::run_program(arguments); }

  // The task file copied into the folder under the name the document's golden files know.
  void copy_task(const fs::path& from, const std::string& name = "wand1.plx") {
    fs::copy_file(from, folder_ / name, fs::copy_options::overwrite_existing);
  }

  std::vector<std::string> files_in_folder() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::size_t summary_lines() const {
    return report_test::lines_of(report_test::read_bytes(folder_ / "peloerge.dat")).size();
  }

  // The document as the results tests keep it: the folder's path and name as placeholders.
  std::string document_with_placeholders() const {
    std::string doc = report_test::read_bytes(folder_ / "wand1.rtf");
    report_test::replace_all(doc, folder_.string(), "$FOLDER");
    report_test::replace_all(doc, folder_.parent_path().filename().string() + "/" + folder_.filename().string(),
                             "$FOLDERNAME");
    return report_test::with_temp_placeholders(doc);
  }

  bool box_titled(const std::string& title) const {
    for (const gm::BoxRecord& b : gm::headless::boxes())
      if (b.title == title) return true;
    return false;
  }

  fs::path folder_;
  fs::path here_;
};

// Colour indices 20 to 26 as the program defines them for its masks (k/255 of full intensity).
void expect_mask_colours() {
  struct Colour {
    int index;
    float red, green, blue;
  };
  const Colour expected[] = {{20, 191, 191, 191}, {21, 0, 0, 160},   {22, 191, 191, 191}, {23, 0, 0, 128},
                             {24, 63, 0, 0},      {25, 128, 63, 63}, {26, 100, 28, 28}};
  for (const Colour& c : expected) {
    const gino::Rgb rgb = gino::enq_rgb(c.index);
    EXPECT_NEAR(rgb.red, c.red / 255.0f, 1e-5f) << c.index;
    EXPECT_NEAR(rgb.green, c.green / 255.0f, 1e-5f) << c.index;
    EXPECT_NEAR(rgb.blue, c.blue / 255.0f, 1e-5f) << c.index;
  }
}

struct ExampleCase {
  const char* file;
  const char* golden;
};

class BatchCalculation : public CommandLineRun, public ::testing::WithParamInterface<ExampleCase> {};

// "-c" inside the one argument: calculated, documented, summarised, ended with success; the
// document, every output switch on, is the one the results tests keep for the task.
TEST_P(BatchCalculation, CalculatesWritesTheDocumentsAndEndsWithSuccess) {
  copy_task(example(GetParam().file));
  core::program_paths.task_path = (folder_ / "wand1.plx").string();
  app::open_task_file();
  ASSERT_EQ(program_state.run_status, 0);
  report_test::switch_every_output_on();
  task::write_task_file();
  test_support::fresh_state();
  EXPECT_EQ(run({"wand1.plx -c"}), app::exit_success);

  EXPECT_TRUE(gm::headless::boxes().empty()) << "first box: " << gm::headless::boxes().front().title;
  EXPECT_EQ(program_state.batch_run, 1);
  EXPECT_EQ(core::program_paths.task_path, (folder_ / "wand1.plx").string());
  const std::string doc = report_test::read_bytes(folder_ / "wand1.rtf");
  EXPECT_TRUE(report_test::braces_balance(doc));
  EXPECT_FALSE(report_test::heading_markers(doc).empty());
  EXPECT_NE(doc.find("Ergebnisse der Berechnung"), std::string::npos);
  EXPECT_TRUE(fs::exists(core::data_folder() / "PELO.rtf"));
  EXPECT_EQ(summary_lines(), 1u);
  EXPECT_TRUE(test_support::matches_golden(document_with_placeholders(), GetParam().golden));
  // The document's pictures drew into metafiles; back on the screen the masks' colours hold.
  expect_mask_colours();
}

INSTANTIATE_TEST_SUITE_P(Examples, BatchCalculation,
                         ::testing::Values(ExampleCase{"sample.plx", "report/golden/sample_results.rtf"},
                                           ExampleCase{"terrassen.plx", "report/golden/terrassen_results.rtf"}),
                         [](const ::testing::TestParamInfo<ExampleCase>& info) {
                           return info.index == 0 ? "sample" : "terraced";
                         });

// A batch run reads its task from the folder it names, but the folder the window's browsers
// start in stays the one the user last chose there.
TEST_F(CommandLineRun, ABatchRunLeavesTheWindowsLastFolder) {
  ASSERT_EQ(gino::create_registry_value(0, core::settings_key, "PeloRoot", 1, "/home/u/aufgaben"), 0);
  copy_task(example("sample.plx"));
  EXPECT_EQ(run({"wand1.plx -c"}), app::exit_success);
  std::string folder;
  gino::enq_registry_value(0, core::settings_key, "PeloRoot", folder, 512);
  EXPECT_EQ(core::trim_right(folder), "/home/u/aufgaben");
  EXPECT_EQ(core::program_paths.program_folders[core::folder_pelo], "/home/u/aufgaben");
  EXPECT_TRUE(fs::exists(folder_ / "wand1.rtf"));
}

// A task the input check refuses: the input document with the errors, the error box on
// standard error, status 1.
TEST_F(CommandLineRun, ATaskTheInputCheckRefusesEndsWithErrors) {
  std::string err;
  const int status = calculate_changed_sample([] { task::current_wall_section.wall_thickness = 0.0f; }, err);

  EXPECT_EQ(status, app::exit_errors);
  EXPECT_NE(err.find("Fehler in den Daten"), std::string::npos) << err;
  const std::string doc = report_test::read_bytes(folder_ / "wand1.rtf");
  EXPECT_TRUE(report_test::braces_balance(doc));
  EXPECT_EQ(doc.find("Ergebnisse der Berechnung"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder_ / "peloerge.dat"));
}

// A task file whose soil has a friction angle of 90 degrees or more (tan phi has no value
// there): refused by the input check like a negative one, with the layer named; the task
// file on disk stays as it was.
TEST_F(CommandLineRun, AFrictionAngleOfNinetyDegreesOrMoreIsRefused) {
  for (const float phi : {90.0f, 1000.0f}) {
    SCOPED_TRACE(phi);
    test_support::fresh_state();
    std::string stored, err;
    const int status =
        calculate_changed_sample([phi] { task::soil_layer_table.layer_parameters[1][4] = phi; }, err, &stored);
    EXPECT_EQ(status, app::exit_errors);
    const std::string doc = report_test::read_bytes(folder_ / "wand1.rtf");
    const std::size_t named = doc.find("Der Reibungswinkel der Schicht  1 ");
    ASSERT_NE(named, std::string::npos);
    EXPECT_NE(doc.find("muss kleiner als 90", named), std::string::npos);
    EXPECT_EQ(doc.find("Ergebnisse der Berechnung"), std::string::npos);
    EXPECT_EQ(report_test::read_bytes(folder_ / "wand1.plx"), stored);
  }
}

// A damaged task with a ground point at x = 3e38: refused by the input check like any task with
// errors, its input document written with its pictures, whose coordinates the sketch's scale
// made infinite or no number; the metafile writer clips or leaves those out (run under the
// sanitizers, converting one to a metafile coordinate fails the test). The task file stays.
TEST_F(CommandLineRun, AGroundPointAt3e38IsRefusedAndTheDocumentsPicturesAreWritten) {
  std::string stored, err;
  const int status =
      calculate_changed_sample([] { task::ground_surface_lines.final_surface.x[2] = 3e38f; }, err, &stored);
  EXPECT_EQ(status, app::exit_errors);
  EXPECT_NE(err.find("Fehler in den Daten"), std::string::npos) << err;
  EXPECT_EQ(err.find("Graphik-Datei"), std::string::npos) << err;
  const std::string doc = report_test::read_bytes(folder_ / "wand1.rtf");
  EXPECT_TRUE(report_test::braces_balance(doc));
  EXPECT_NE(doc.find("\\wmetafile"), std::string::npos) << "the input pictures are in the document";
  EXPECT_EQ(doc.find("Ergebnisse der Berechnung"), std::string::npos);
  EXPECT_EQ(report_test::read_bytes(folder_ / "wand1.plx"), stored);
}

struct UnopenableCase {
  const char* name;
  void (*make)(const fs::path& folder);
  const char* box_title;
};

class UnopenableTask : public CommandLineRun, public ::testing::WithParamInterface<UnopenableCase> {};

// A task that cannot be opened: status 1, the reason in a box, nothing calculated and nothing
// written beside the task (the path is not left behind as an open task either).
TEST_P(UnopenableTask, EndsWithErrorsAndWritesNothing) {
  GetParam().make(folder_);
  const std::vector<std::string> before = files_in_folder();
  EXPECT_EQ(run({"wand1.plx -c"}), app::exit_errors);
  EXPECT_TRUE(box_titled(GetParam().box_title));
  EXPECT_EQ(files_in_folder(), before);
  EXPECT_TRUE(core::program_paths.task_path.empty());
  EXPECT_NE(program_state.calculation_done, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnopenableTask,
    ::testing::Values(UnopenableCase{"missing", [](const fs::path&) {}, "Fehler beim Datei öffenen"},
                      // A folder of that name: nothing the reader could open as a file.
                      UnopenableCase{"unreadable", [](const fs::path& f) { fs::create_directory(f / "wand1.plx"); },
                                     "Fehler beim Datei öffenen"},
                      UnopenableCase{"damaged",
                                     [](const fs::path& f) {
                                       const std::string bytes = report_test::read_bytes(example("sample.plx"));
                                       std::ofstream(f / "wand1.plx", std::ios::binary) << bytes.substr(0, 700);
                                     },
                                     "Fehler mit Datei"}),
    [](const ::testing::TestParamInfo<UnopenableCase>& info) { return info.param.name; });

// "-C": calculated like "-c", and the program stays open in command-line mode; without a
// display it ends once no action is left, with the calculation's status.
TEST_F(CommandLineRun, UpperCaseSwitchCalculatesAndStaysOpen) {
  copy_task(example("sample.plx"));
  bool open_after_run = false;
  gm::headless::add_step([&] { open_after_run = !gm::master_window_closed() && program_state.batch_run == 2; });
  EXPECT_EQ(run({"wand1.plx -C"}), app::exit_success);
  EXPECT_TRUE(open_after_run);
  EXPECT_TRUE(fs::exists(folder_ / "wand1.rtf"));
  EXPECT_EQ(summary_lines(), 1u);
  EXPECT_TRUE(app::main_program_state.command_line_argument.empty());
}

// While a "-C" task calculates, the window is already laid out: the recent-task panel stands
// right of the picture panels, or is hidden, and never over "Aktuelle Geometrie".
TEST_F(CommandLineRun, AnUpperCaseRunCalculatesInTheLaidOutWindow) {
  copy_task(example("sample.plx"));
  bool polled = false, apart = false;
  gm::headless::add_poll_step([&] {
    if (polled) return;
    polled = true;
    const core::MasterWindowWidgets& w = core::master_window_widgets;
    const gm::Widget* recent = gm::find_widget(w.recent_task_panel);
    const gm::Widget* geometry = gm::find_widget(w.geometry_panel);
    ASSERT_NE(recent, nullptr);
    ASSERT_NE(geometry, nullptr);
    apart = recent->status == gm::status_hidden || recent->x >= geometry->x + geometry->width ||
            recent->x + recent->width <= geometry->x;
  });
  EXPECT_EQ(run({"wand1.plx -C"}), app::exit_success);
  EXPECT_TRUE(polled);
  EXPECT_TRUE(apart);
}

struct OpenOnlyCase {
  const char* name;
  std::vector<std::string> arguments;
  bool opened;
  int status;
};

class OpenOnly : public CommandLineRun, public ::testing::WithParamInterface<OpenOnlyCase> {};

// Arguments that only open a task (or try to): nothing is calculated or written, batch_run
// stays 0, and the program ends when the actions are done.
TEST_P(OpenOnly, OpensWithoutCalculating) {
  copy_task(example("sample.plx"));
  const std::vector<std::string> before = files_in_folder();
  EXPECT_EQ(run(GetParam().arguments), GetParam().status);
  EXPECT_EQ(program_state.batch_run, 0);
  EXPECT_EQ(files_in_folder(), before);
  EXPECT_EQ(core::program_paths.task_path.empty(), !GetParam().opened);
  if (GetParam().opened) {
    EXPECT_EQ(core::program_paths.task_path, (folder_ / "wand1.plx").string());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, OpenOnly,
    ::testing::Values(OpenOnlyCase{"plain_path", {"wand1.plx"}, true, app::exit_success},
                      OpenOnlyCase{"switch_as_second_argument", {"wand1.plx", "-c"}, true, app::exit_success},
                      // Another ending belongs to the name, and no such file exists.
                      OpenOnlyCase{"other_ending", {"wand1.plx -x"}, false, app::exit_errors},
                      OpenOnlyCase{"no_argument", {}, false, app::exit_success}),
    [](const ::testing::TestParamInfo<OpenOnlyCase>& info) { return info.param.name; });

TEST_F(CommandLineRun, ASwitchGivenAsSecondArgumentIsNamedOnStandardError) {
  copy_task(example("sample.plx"));
  ::testing::internal::CaptureStderr();
  run({"wand1.plx", "-c"});
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("in das erste Argument"), std::string::npos) << err;
}

// The switch alone names no task: refused with a message rather than opened as a blank name.
TEST_F(CommandLineRun, ASwitchWithoutTaskNameIsRefused) {
  for (const char* argument : {"-c", " -c", "-C"}) {
    test_support::fresh_state();
    EXPECT_EQ(run({argument}), app::exit_errors) << argument;
    EXPECT_TRUE(box_titled("Aufgabe berechnen")) << argument;
    EXPECT_EQ(gm::headless::boxes().size(), 1u) << argument;
    EXPECT_TRUE(core::program_paths.task_path.empty()) << argument;
  }
}

// Pressing the start button while the run polls it aborts the calculation: status 2.
TEST_F(CommandLineRun, AnAbortedBatchCalculationEndsWithTheAbortStatus) {
  copy_task(example("sample.plx"));
  // The first poll finds the start-up's layout callback still queued; the user presses on the next.
  gm::headless::add_poll_step({});
  gm::headless::add_poll_step(
      [] { gm::queue_widget_callback(core::calculation_page_widgets.start_button, gm::action_kind::own); });
  EXPECT_EQ(run({"wand1.plx -c"}), app::exit_abort);
  EXPECT_EQ(program_state.run_status, 1000);
  EXPECT_TRUE(box_titled("Abbruch durch Benutzer"));
}

// Closing the master window with a modified task asks "Daten speichern"; yes saves it.
TEST_F(CommandLineRun, ClosingAModifiedTaskAsksAndSavesOnYes) {
  copy_task(example("sample.plx"));
  gm::headless::add_step([] {
    gm::headless::type_text(core::text_page_widgets.project_title_field, "Geändert");
    program_state.data_modified = 1;
    gm::close_master_window();
  });
  gm::headless::answer_message_boxes({gm::answer_yes});
  EXPECT_EQ(run({"wand1.plx"}), app::exit_success);
  EXPECT_TRUE(box_titled("Daten speichern"));
  EXPECT_EQ(program_state.data_modified, 0);
  test_support::fresh_state();
  core::program_paths.task_path = (folder_ / "wand1.plx").string();
  app::open_task_file();
  EXPECT_EQ(task::project_text.project_title, "Geändert");
}

// The start-up binds the keys to 900000 plus their codes, and the master window to 100000.
TEST_F(CommandLineRun, StartUpDefinesTheKeyAndWindowCallbacks) {
  run({});
  for (int key : {9, 3, 22, 26, 6, 112}) {
    ASSERT_TRUE(gm::widget_model.key_codes.contains(key)) << key;
    EXPECT_EQ(gm::widget_model.key_codes.at(key), 900000 + key);
  }
  EXPECT_EQ(gm::find_widget(core::master_window_widgets.master_window)->codes.own, 100000);
  EXPECT_EQ(gm::find_widget(core::dialog_widgets.results_window)->codes.own, 100001);
  EXPECT_EQ(program_state.masks_ready, 1);
}

}  // namespace

namespace {

// "Beenden" ends the program at once; a modified task is offered for saving first, and the
// answer no ends it without saving.
TEST_F(CommandLineRun, TheMenuEntryBeendenEndsAtOnce) {
  copy_task(example("sample.plx"));
  const std::string stored = report_test::read_bytes(folder_ / "wand1.plx");
  bool went_on = false;
  gm::headless::add_step([] {
    program_state.data_modified = 1;
    task::project_text.project_title = "Nicht gespeichert";
    gm::headless::click(gui::widget_by_name("master_window.menu_exit"));
  });
  gm::headless::add_step([&] { went_on = true; });
  gm::headless::answer_message_boxes({gm::answer_no});
  EXPECT_EQ(run({"wand1.plx"}), app::exit_success);
  EXPECT_FALSE(went_on);
  EXPECT_TRUE(box_titled("Daten speichern"));
  EXPECT_EQ(program_state.data_modified, 1);
  EXPECT_EQ(report_test::read_bytes(folder_ / "wand1.plx"), stored);
}

struct ChosenTaskCase {
  const char* name;
  bool readable;
};

class ComputeWithoutTask : public CommandLineRun, public ::testing::WithParamInterface<ChosenTaskCase> {};

// "Aufgabe berechnen" with no task open asks for one (the page "Rechnen" is greyed then); a chosen
// file that reads is calculated, one that does not leaves no task path behind and calculates nothing.
TEST_P(ComputeWithoutTask, AsksForTheTaskFile) {
  if (GetParam().readable) {
    copy_task(example("sample.plx"));
  } else {
    std::ofstream(folder_ / "wand1.plx", std::ios::binary) << "kein Aufgabenfile";
  }
  gm::headless::answer_file_browser(folder_.string(), "wand1.plx");
  gm::headless::add_step([] { gm::headless::click(gui::widget_by_name("master_window.menu_compute_task")); });
  EXPECT_EQ(run({}), app::exit_success);
  EXPECT_TRUE(box_titled("Aufgabe berechnen"));
  EXPECT_EQ(fs::exists(folder_ / "wand1.rtf"), GetParam().readable);
  EXPECT_EQ(core::program_paths.task_path.empty(), !GetParam().readable);
  EXPECT_EQ(program_state.calculation_done == 1, GetParam().readable);
  // The window is put back whatever the outcome.
  std::string caption;
  gm::enq_widget_prop(core::calculation_page_widgets.start_button, gm::prop_title, caption);
  EXPECT_EQ(caption, "Start Berechnung");
  EXPECT_EQ(gm::enq_status_bar_text(core::master_window_widgets.status_bar, 0), "Bereit");
  EXPECT_EQ(program_state.pause_after_graphics, 2);
}

INSTANTIATE_TEST_SUITE_P(Files, ComputeWithoutTask,
                         ::testing::Values(ChosenTaskCase{"readable", true}, ChosenTaskCase{"unreadable", false}),
                         [](const ::testing::TestParamInfo<ChosenTaskCase>& info) { return info.param.name; });

}  // namespace

namespace {

// The toggle "nach Graphiken unterbrechen" of an open task: on pauses after each picture (1), off
// does not (2).
TEST_F(CommandLineRun, ThePauseToggleSetsThePauseAfterPictures) {
  copy_task(example("sample.plx"));
  std::vector<int> seen;
  const auto toggle = [] { return gui::widget_by_name("calculation_page.pause_toggle"); };
  gm::headless::add_step([&] { gm::headless::set_toggle(toggle(), 1); });
  gm::headless::add_step([&] {
    seen.push_back(program_state.pause_after_graphics);
    gm::headless::set_toggle(toggle(), 0);
  });
  gm::headless::add_step([&] { seen.push_back(program_state.pause_after_graphics); });
  run({"wand1.plx"});
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

}  // namespace

namespace {

// The argument is acted on once: a later master-window callback (a resize) opens nothing again.
TEST_F(CommandLineRun, TheCommandLineTaskRunsOnTheFirstMasterWindowCallbackOnly) {
  gm::headless::add_step([] { gm::post_callback(core::master_window_widgets.master_window, 0, {1}); });
  EXPECT_EQ(run({"fehlt.plx"}), app::exit_errors);
  const auto& boxes = gm::headless::boxes();
  EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                          [](const gm::BoxRecord& b) { return b.title == "Fehler beim Datei öffenen"; }),
            1);
}

}  // namespace
