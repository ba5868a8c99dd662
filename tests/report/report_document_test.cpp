// The report document: both files framed and closed, headings, labels, a table
// head, escaped task text and an embedded picture, read back by unrtf and by
// our own checks of the groups and the heading markers.
#include <gtest/gtest.h>

#include "app/app.h"
#include "kit/sys.h"
#include "report_fixture.h"
#include "support/golden.h"
#include "task/task.h"

namespace {

using core::program_state;
using report_test::count_of;
using report_test::read_bytes;

// Writes whole report documents and reads them back, both as raw RTF and through the external
// program unrtf. The first argument of the writer selects the kind of output: kinds 1 and 3 are
// completed in one call, while kind 2 leaves the document and its preview copy open so that
// sections can be added until the finishing call closes them. The finished preview is loaded into
// the results window, where heading positions and the selection are set. The failure tests remove
// a file or spoil a path and check that the output stops with run status 1 and both files closed.
class ReportDocumentTest : public report_test::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // The sections are switched off with 2, so a test that sets flag 1 to 1 gets the input list
    // and little else. The title holds braces and a backslash, the characters that RTF reserves
    // for itself.
    for (int f = 1; f <= task::report_flag_count; ++f) task::report_section_flags[f] = 2;
    task::project_text.project_title = "Baugrube {Ost} \\ Abschnitt";
  }
  // unrtf's plain text of a file; fails the test when unrtf reports an error. unrtf runs in a
  // folder of its own, where it leaves the pictures it found (pict001.wmf, ...).
  std::string unrtf_text(const std::filesystem::path& path, std::filesystem::path* pictures = nullptr) {
    // The non-fatal form of the check is needed here, because GoogleTest's fatal assertions work
    // only in functions that return void.
    EXPECT_FALSE(sys::find_program("unrtf").empty()) << "unrtf (Debian package unrtf) is needed";
    const auto work = test_support::fresh_folder("unrtf");
    const auto here = sys::current_directory();
    // The working folder belongs to the whole process, so it is changed only around the run and
    // put back before the result is checked.
    sys::set_current_directory(work);
    std::string out;
    const std::int32_t rc = sys::run_program_output({"unrtf", "--text", path.string()}, out);
    sys::set_current_directory(here);
    EXPECT_EQ(rc, 0) << "unrtf failed on " << path;
    if (pictures != nullptr) *pictures = work;
    return out;
  }
};

TEST_F(ReportDocumentTest, FullDocumentReadsBackWhole) {
  task::report_section_flags[1] = 1;
  task::slip_surface_options.safety_standard = 2;
  task::project_text.description_lines[1] = "Hang {steil} mit C:\\Daten\\Boden";
  // The closing brace comes first. Left unescaped it would end a group too early although the
  // numbers of opening and closing braces still agree.
  task::project_text.description_lines[3] = "Zweite Zeile mit } und {";
  std::filesystem::create_directories(core::shared_data_folder());
  // Both picture files must exist before the embedding calls below; a missing one would end the
  // output.
  for (int target : {1, 2})
    std::ofstream(report::picture_file_path(target), std::ios::binary) << report_test::small_metafile();

  report::write_rtf_document(2, rich_text_, tree_);
  ASSERT_TRUE(report::document_file_open(false)) << "kind 2 leaves both files open";
  report::write_rtf_section_heading(6, 1);
  report::write_rtf_subheading(5);
  report::write_rtf_label_line(4);
  report::write_rtf_table_header(20, 2);
  report::write_rtf_task_paragraph("Name: {Wand} A\\B", 16);
  // Target 1 writes to the preview copy and target 2 to the document, so both calls together give
  // each file exactly one picture.
  report::embed_wmf_picture(1);
  report::embed_wmf_picture(2);
  report::write_rtf_empty_paragraph();
  // Finishing closes both files; only then can they be loaded and read back whole.
  ASSERT_TRUE(report::finish_rtf_document());
  report::load_preview_into_results(rich_text_);
  EXPECT_EQ(program_state.run_status, 0);

  for (const auto& path : {document(), preview()}) {
    SCOPED_TRACE(path.string());
    const std::string rtf = read_bytes(path);
    EXPECT_TRUE(report_test::braces_balance(rtf));
    std::filesystem::path pictures;
    const std::string text = unrtf_text(path, &pictures);
    // unrtf turns the hexadecimal lines back into bytes, so an equal file shows that no digit was
    // lost or added at the line breaks.
    EXPECT_EQ(read_bytes(pictures / "pict001.wmf"), report_test::small_metafile()) << "the picture reads back whole";
    for (const char* part :
         {"Eingabedaten", "Projektbeschreibung", "Hang {steil} mit C:\\Daten\\Boden", "Zweite Zeile mit } und {",
          "Warnungen und Hinweise", "Fehlermeldungen", "Name: {Wand} A\\B", "Teilsicherheitsbeiwerten"}) {
      EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(count_of(rtf, "\\wmetafile8"), 1u);
  }

  // Markers HEAD001..HEADnnn in order, one per heading of the section tree.
  const core::OutputNavigation& nav = program_state.output_navigation;
  const std::string doc = read_bytes(document());
  const auto markers = report_test::heading_markers(doc);
  // Chapter 2, text block 6, the wall sections' sub-heading 7001, section 6, sub-heading 5; a label
  // has none.
  ASSERT_EQ(nav.heading_count, 5);
  // Gives 1, 2, 3, 4, 5: the numbers run without gaps or repeats, and the preview copy must carry
  // the same ones.
  std::vector<int> expected(5);
  for (int i = 0; i < 5; ++i) expected[static_cast<std::size_t>(i)] = i + 1;
  EXPECT_EQ(markers, expected);
  EXPECT_EQ(report_test::heading_markers(read_bytes(preview())), expected);
  EXPECT_EQ(gm::children_of(tree_).size(), 1u);
  for (int i = 1; i <= 5; ++i) {
    // Every heading has to be found in the loaded text, and each lies strictly behind the one
    // before it, so two headings cannot share a position.
    EXPECT_GE(nav.heading_positions[i], 0) << i;
    if (i > 1) {
      EXPECT_GT(nav.heading_positions[i], nav.heading_positions[i - 1]) << i;
    }
  }
  // Starting at -1 means that an inquiry that sets nothing cannot match the first heading's
  // position, which was just checked to be at least 0.
  std::int32_t from = -1;
  std::int32_t to = -1;
  gm::enq_selected_text_range(rich_text_, from, to);
  EXPECT_EQ(from, nav.heading_positions[1]);
  EXPECT_EQ(task::soil_layer_table.layer_names[0], "GOK");
  EXPECT_EQ(program_state.results_state, 1);
  // Compares the whole document byte by byte, so a deliberate change of wording or layout also
  // needs the stored file to be renewed.
  EXPECT_TRUE(test_support::matches_golden(read_bytes(document()), "report/golden/full_document.rtf"));
}

TEST_F(ReportDocumentTest, NoInputListGivesPrologueAndClosingBrace) {
  report::write_rtf_document(1, rich_text_, tree_);
  EXPECT_FALSE(report::document_file_open(false));
  EXPECT_FALSE(report::document_file_open(true));
  const std::string doc = read_bytes(document());
  // Without pictures or added sections both files receive the same text, so they can be compared
  // directly.
  EXPECT_EQ(doc, read_bytes(preview()));
  EXPECT_EQ(doc.find("Eingabedaten"), std::string::npos);
  EXPECT_EQ(doc.substr(doc.size() - 2), "}\n");
  EXPECT_TRUE(report_test::braces_balance(doc));
  EXPECT_EQ(program_state.output_navigation.heading_count, 0);
  const std::string text = unrtf_text(document());
  EXPECT_EQ(text.find("Eingabedaten"), std::string::npos);
}

TEST_F(ReportDocumentTest, InputErrorsComeBeforeTheInputList) {
  task::report_section_flags[1] = 1;
  program_state.run_message_list.message_count = 1;
  // The number is looked up as a text: 9900 gives the bold title "Programmfehler" checked below.
  // The list counts from 1.
  program_state.run_message_list.message_numbers[1] = 9900;
  program_state.run_status = 1;
  report::write_rtf_document(3, rich_text_, tree_);
  const std::string doc = read_bytes(document());
  const auto errors = doc.find("Fehlermeldungen");
  const auto list = doc.find("Eingabedaten");
  // Both positions are asserted before they are compared: a text that is not found has the largest
  // possible position, so a missing input list would pass the comparison.
  ASSERT_NE(errors, std::string::npos);
  ASSERT_NE(list, std::string::npos);
  EXPECT_LT(errors, list);
  EXPECT_NE(doc.find("{\\b Programmfehler}"), std::string::npos);
  EXPECT_EQ(program_state.run_status, 1);
  EXPECT_TRUE(report_test::braces_balance(doc));
}

TEST_F(ReportDocumentTest, WrittenTwiceGivesTheSameFilesAndTree) {
  task::report_section_flags[1] = 1;
  report::write_rtf_document(1, rich_text_, tree_);
  const std::string first = read_bytes(document());
  report::write_rtf_document(1, rich_text_, tree_);
  EXPECT_EQ(read_bytes(document()), first);
  // The second run has to empty the tree first; otherwise it would hold two top entries while the
  // files still agreed.
  EXPECT_EQ(gm::children_of(tree_).size(), 1u) << "no entries of the earlier document";
}

TEST(DocumentPath, EndingIsReplaced) {
  // The ending .plx is replaced whatever its case, and the case of the name is kept. Another
  // ending stays and .rtf is added, so x.rtf becomes x.rtf.rtf; an empty path stays empty, as for
  // a task not yet saved.
  EXPECT_EQ(report::document_path_for("/a/wand1.plx"), std::filesystem::path("/a/wand1.rtf"));
  EXPECT_EQ(report::document_path_for("/a/WAND1.PLX"), std::filesystem::path("/a/WAND1.rtf"));
  EXPECT_EQ(report::document_path_for("/a/wand1"), std::filesystem::path("/a/wand1.rtf"));
  EXPECT_EQ(report::document_path_for("/a/x.rtf"), std::filesystem::path("/a/x.rtf.rtf"));
  EXPECT_EQ(report::document_path_for(""), std::filesystem::path());
}

// The failures that have a numbered message: an unsaved task, a preview copy that cannot be
// created (dataRoot names a file). In document output (mode 2) the message is recorded, else shown.
struct NumberedFailure {
  // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  // Both the expected message and the switch that selects which failure is staged: 9940 clears the
  // task path, and the other number spoils the data root.
  int number;
  std::int32_t output_mode;
  const char* title;
  // Only the beginning of the box text is compared, since more lines may follow it.
  const char* first_line;
};

class NumberedFailureTest : public ReportDocumentTest, public ::testing::WithParamInterface<NumberedFailure> {};

TEST_P(NumberedFailureTest, EndsTheOutputWithItsMessage) {
  const NumberedFailure& f = GetParam();
  program_state.output_mode = f.output_mode;
  program_state.messages_enabled = 1;
  if (f.number == 9940) {
    core::program_paths.task_path.clear();
  } else {
    // A plain file stands where a folder is expected, so nothing can be created beneath it. Unlike
    // withdrawn write permission, this also fails for the superuser.
    std::ofstream(folder_ / "kein_ordner") << "x";
    core::program_paths.data_root = (folder_ / "kein_ordner").string();
  }
  report::write_rtf_document(1, rich_text_, tree_);
  EXPECT_EQ(program_state.run_status, 1);
  EXPECT_FALSE(report::document_file_open(false));
  EXPECT_FALSE(report::document_file_open(true));
  EXPECT_FALSE(std::filesystem::exists(preview()));
  // A completed run leaves 1 here, so 0 shows that nothing was loaded into the results window.
  EXPECT_EQ(program_state.results_state, 0);
  const core::RunMessageList& list = program_state.run_message_list;
  // The message enters the list in both modes; the mode decides only whether a box appears as
  // well.
  ASSERT_EQ(list.message_count, 1);
  EXPECT_EQ(list.message_numbers[1], f.number);
  if (f.output_mode == 2) {
    EXPECT_TRUE(gm::headless::boxes().empty()) << "recorded, not shown";
  } else {
    ASSERT_EQ(gm::headless::boxes().size(), 1u);
    EXPECT_EQ(gm::headless::boxes()[0].title, f.title);
    EXPECT_EQ(gm::headless::boxes()[0].text.rfind(f.first_line, 0), 0u) << gm::headless::boxes()[0].text;
  }
}

constexpr const char* unsaved_title = "Angaben und Ergebnisse";
constexpr const char* unsaved_line = "Die Aufgabe ist noch nicht gespeichert.";
constexpr const char* preview_title = "Fehler beim Datei öffnen";
constexpr const char* preview_line = "Die Vorschau-Datei des Dokuments kann nicht angelegt werden.";

INSTANTIATE_TEST_SUITE_P(Cases, NumberedFailureTest,
                         ::testing::Values(NumberedFailure{"unsaved_recorded", 9940, 2, unsaved_title, unsaved_line},
                                           NumberedFailure{"unsaved_shown", 9940, 0, unsaved_title, unsaved_line},
                                           NumberedFailure{"preview_recorded", 9941, 2, preview_title, preview_line},
                                           NumberedFailure{"preview_shown", 9941, 0, preview_title, preview_line}),
                         [](const ::testing::TestParamInfo<NumberedFailure>& info) { return info.param.name; });

TEST_F(ReportDocumentTest, DocumentThatCannotBeWritten) {
  // The folder "fehlt" is never created, so the document cannot be opened for writing although the
  // task path itself is filled.
  core::program_paths.task_path = (folder_ / "fehlt" / "wand1.plx").string();
  program_state.run_status = -1;
  report::write_rtf_document(1, rich_text_, tree_);
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].title, "Fehler beim Datei öffenen");
  EXPECT_EQ(gm::headless::boxes()[0].text, "Die Word-Datei " + (folder_ / "fehlt" / "wand1.rtf").string() +
                                               " mit den Angaben und Ergebnissen kann nicht beschrieben werden. "
                                               "Sie wird möglicherweise gerade bearbeitet.");
  EXPECT_EQ(program_state.run_status, 1);
  EXPECT_FALSE(std::filesystem::exists(preview())) << "the preview copy is untouched";
}

TEST_F(ReportDocumentTest, MissingTemplateEndsOnlyTheOutput) {
  // The test works in a program folder of its own, so that removing the header file leaves the
  // data of other tests alone.
  const auto root = own_program_folder({}, "[====]\n");
  std::filesystem::remove(root / "qvlhdr2.txt");
  // The input list is requested, so its absence at the end shows that the output stopped at the
  // missing header.
  task::report_section_flags[1] = 1;
  report::write_rtf_document(1, rich_text_, tree_);
  EXPECT_EQ(program_state.run_status, 1);
  EXPECT_FALSE(report::document_file_open(false));
  EXPECT_FALSE(report::document_file_open(true));
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].text,
            "Folgende Header-Datei wurde nicht gefunden: " + (core::shared_data_folder() / "qvlhdr2.txt").string());
  EXPECT_EQ(read_bytes(document()).find("Eingabedaten"), std::string::npos) << "nothing after the failure";
}

// A file of the program folder that goes missing: the output text file or the message file.
struct MissingFileCase {
  const char* name;
  // The kind of output passed to the document writer; it decides which texts are needed first and
  // so where the missing file is noticed.
  std::int32_t kind;
  const char* file;
};

class MissingFileTest : public ReportDocumentTest, public ::testing::WithParamInterface<MissingFileCase> {};

// The output ends at the first text it cannot read: one box, run status 1, both files closed,
// the document neither completed nor loaded, and the next document is whole again.
TEST_P(MissingFileTest, EndsTheOutputOnce) {
  const MissingFileCase& c = GetParam();
  const auto root = own_program_folder({"", "Eingabedaten", "", "Fehlermeldungen", "Warnungen", "Projekt"},
                                       "[0012]\nWarnung\nBreite\nZu schmal\n[0040]\nFehler\nAbbruch\nErste\n[====]\n");
  const std::filesystem::path missing = root / "90" / c.file;
  // The content is kept in memory so that the same file can be put back for the second document.
  const std::string kept = read_bytes(missing);
  std::filesystem::remove(missing);
  task::report_section_flags[1] = 1;
  task::slip_surface_options.safety_standard = 2;
  task::project_text.description_lines[1] = "Baugrube";
  core::RunMessageList& list = program_state.run_message_list;
  // One negative and two positive numbers, matching sections 0012 and 0040 of the message file.
  // Several texts would each fail to be read, yet only one box may appear.
  list.message_count = 3;
  list.message_numbers[1] = -12;
  list.message_numbers[2] = 40;
  list.message_numbers[3] = 40;
  list.message_int_values[3] = 2;

  report::write_rtf_document(c.kind, rich_text_, tree_);
  ASSERT_EQ(gm::headless::boxes().size(), 1u) << "one box, not one per text";
  const std::string box = gm::headless::boxes()[0].text;
  EXPECT_NE(box.find(c.file), std::string::npos) << box;
  EXPECT_EQ(program_state.run_status, 1);
  EXPECT_FALSE(report::document_file_open(false));
  EXPECT_FALSE(report::document_file_open(true));
  const std::string doc = read_bytes(document());
  // Ending the output closes the files but does not write the closing brace, so a broken-off
  // document can be recognised by its groups.
  EXPECT_FALSE(report_test::braces_balance(doc)) << "not completed";
  std::string shown;
  gm::enq_text_setting(rich_text_, shown);
  EXPECT_EQ(shown, "") << "a half-written document is not loaded";

  // The kind-2 caller's close and the next document find the output ended, not broken.
  EXPECT_FALSE(report::finish_rtf_document());
  // Finishing an output that has already ended returns false and must not raise a second box.
  EXPECT_EQ(gm::headless::boxes().size(), 1u);
  std::ofstream(missing, std::ios::binary) << kept;
  // The status is reset by hand, so that the value checked after the second document comes from
  // that run.
  program_state.run_status = 0;
  // Kind 2 would leave the files open for further sections, so kind 1 takes its place to obtain a
  // complete document in one call. Kind 3 still ends with status 1, because it reports the listed
  // errors.
  report::write_rtf_document(c.kind == 2 ? 1 : c.kind, rich_text_, tree_);
  EXPECT_EQ(program_state.run_status, c.kind == 3 ? 1 : 0);
  EXPECT_TRUE(report_test::braces_balance(read_bytes(document())));
  EXPECT_NE(read_bytes(document()).find("Eingabedaten"), std::string::npos);
}

// The output texts are missing once for each kind. The message file is taken away only under kind
// 3, which writes the error messages ahead of the input list.
INSTANTIATE_TEST_SUITE_P(Cases, MissingFileTest,
                         ::testing::Values(MissingFileCase{"texts_input_list", 1, "kvltexte.rnd"},
                                           MissingFileCase{"texts_before_results", 2, "kvltexte.rnd"},
                                           MissingFileCase{"texts_input_errors", 3, "kvltexte.rnd"},
                                           MissingFileCase{"messages_input_errors", 3, "KvlError.txt"}),
                         [](const ::testing::TestParamInfo<MissingFileCase>& info) { return info.param.name; });

// "Test der Eingabedaten" on the sample task: the findings of the full check come before the
// input list (each found anew, whatever was handled before), the results window is shown, and
// the program is back on the screen. A task without errors gets the input list alone.
class TestInputDataTest : public ReportDocumentTest {
 protected:
  void SetUp() override {
    ReportDocumentTest::SetUp();
    // The sample task is loaded before the paths and flags are set, so the values below are the
    // ones the run sees, whatever the loading changes.
    app::load_task_defaults(1);
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    core::program_paths.task_path = (folder_ / "wand1.plx").string();
    core::program_paths.data_root = folder_.string();
    for (int f = 1; f <= task::report_flag_count; ++f) task::report_section_flags[f] = 2;
    task::report_section_flags[1] = 1;
    results_window_ = gm::create_complex_dialogue_box(window_, 20, 129, 1009, 657, -1, "Angaben und Ergebnisse");
    // A run before left its findings handled and its list and status behind.
    core::ReportedMessages& handled = program_state.reported_messages;
    // Message 7005 with value 1 is the very finding the next test provokes. If it still counted as
    // handled, the check would pass over it and the document would lack its error.
    handled.reported_count = 1;
    handled.reported_numbers[1] = 7005;
    handled.reported_values[1] = 1;
    program_state.run_message_list.message_count = 1;
    program_state.run_message_list.message_numbers[1] = 9900;
    // Neither 0 nor 1, so each test can tell that the run has set the status itself.
    program_state.run_status = 1000;
    program_state.messages_enabled = 0;
  }
  // Looks the window up afresh on each call, so the answer follows the run. The window has to
  // exist, because the result of the lookup is used without a test.
  bool results_shown() const { return gm::find_widget(results_window_)->shown; }
  std::int32_t results_window_ = 0;
};

TEST_F(TestInputDataTest, FindingsComeBeforeTheInputListAndTheWindowIsShown) {
  task::current_wall_section.wall_thickness = 0.0f;  // message 7005, row 1
  // The window must start hidden, or the later check that it is shown would prove nothing.
  ASSERT_FALSE(results_shown());
  app::test_input_data(results_window_, rich_text_, tree_);
  EXPECT_EQ(program_state.output_mode, 0);
  EXPECT_EQ(program_state.run_status, 1);
  EXPECT_TRUE(gm::headless::boxes().empty()) << "the findings are recorded, not shown";
  EXPECT_TRUE(results_shown());
  EXPECT_FALSE(report::document_file_open(false));
  EXPECT_FALSE(report::document_file_open(true));
  const std::string doc = read_bytes(document());
  EXPECT_EQ(doc, read_bytes(preview()));
  EXPECT_TRUE(report_test::braces_balance(doc));
  const auto errors = doc.find("Fehlermeldungen");
  const auto list = doc.find("Eingabedaten");
  ASSERT_NE(errors, std::string::npos);
  ASSERT_NE(list, std::string::npos);
  EXPECT_LT(errors, list);
  // This text belongs to message 9900, which set-up left in the list; finding it would mean that
  // old entries were carried over.
  EXPECT_EQ(doc.find("Programmfehler"), std::string::npos) << "the list of the run before is emptied";
  std::string shown;
  gm::enq_text_setting(rich_text_, shown);
  EXPECT_NE(shown.find("Eingabedaten"), std::string::npos) << "the document is loaded";
}

TEST_F(TestInputDataTest, ATaskWithoutErrorsGetsTheInputListAlone) {
  task::area_load_table.from_stage[1] = 1;  // the sample task's load in all stages: no finding
  task::report_section_flags[25] = 2;
  app::test_input_data(results_window_, rich_text_, tree_);
  // Set-up left status 1000 and one message behind, so both zeros show that the run clears them
  // even when it finds nothing.
  EXPECT_EQ(program_state.run_status, 0);
  EXPECT_EQ(program_state.run_message_list.message_count, 0);
  EXPECT_EQ(program_state.output_mode, 0);
  EXPECT_TRUE(results_shown());
  const std::string doc = read_bytes(document());
  EXPECT_EQ(doc.find("Fehlermeldungen"), std::string::npos);
  EXPECT_EQ(doc.find("Warnungen"), std::string::npos);
  EXPECT_NE(doc.find("Eingabedaten"), std::string::npos);
  EXPECT_TRUE(report_test::braces_balance(doc));
}

}  // namespace
