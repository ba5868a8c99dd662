// The results chapter: the report-line builder, which chapters the output page
// chooses (page break, results chapter, short printout), the loads of the
// earth-pressure evaluations, the wall sections of the facing design, the
// marking of a failed check with its one message, and a failed output.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "calc/earth/earth_pressure_data.h"
#include "calc/slip/slip_results_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "input_list_support.h"
#include "kit/headless.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "report/results_report.h"
#include "task/task_data.h"

namespace {

using report_test::paragraphs;
using report_test::records_used;

// Sets up report switches, task tables and result arrays, runs the results writer against real
// document files, and checks the paragraphs, raw bytes, message boxes, run status and global state
// it leaves behind. The inputs are globals, so the set-up resets the switches before a test turns
// on what it needs. Tests that want to know which chapter was written first install texts that
// name their own record number. Those that look for real headings leave the texts alone. Tests of
// a normal run go through a helper that closes the files before reading them, while the failure
// tests call the writer directly and look at what it left open.
class ResultsReportTest : public report_test::ReportTest {
 protected:
  // The base set-up has to run first, since the lines below override state and use members that
  // come from it.
  void SetUp() override {
    ReportTest::SetUp();
    for (int f = 1; f <= task::report_flag_count; ++f) task::report_section_flags[f] = task::toggle_off;
    // This switch holds a choice, not on/off. It is set after the loop because 1 is its resting
    // value: with 1 and nothing else on, no results chapter is written, while 2 opens one.
    task::report_section_flags[report::flag_slice_values] = 1;
    core::program_state.output_navigation.navigation_tree = tree_;
    task::option_switches[task::switch_earth_pressure_and_forces] = task::toggle_on;
    core::program_paths.viewer_path = preview().string();
    core::program_state.messages_enabled = 1;
  }
  // A program folder whose output text record n reads "R<n>".
  std::filesystem::path numbered_texts() {
    // Records count from 1 and the vector from 0, so element 0 becomes "R1" and element 34 becomes
    // "R35". A number found in the document therefore names the record it came from.
    std::vector<std::string> texts(8100);
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = "R" + std::to_string(i + 1);
    return own_program_folder(texts, "[====]\n");
  }
  // Closing before reading makes sure buffered output has reached the file. Tests that ask whether
  // the writer itself closed its files cannot use this helper, since it would close them first.
  std::vector<std::string> written() {
    open_both();
    report::write_results_report(rich_text_);
    report::close_document_files();
    return paragraphs(document());
  }
};

// ---- the report-line builder ---------------------------------------------------------------

TEST_F(ResultsReportTest, LineBuilderFieldsBlankTheRestAndStopAtColumnEighty) {
  // A reference to the shared buffer, so the builder calls below show up in it without being
  // fetched again.
  std::string& line = core::program_paths.report_line;
  struct Case {
    char kind;
    float value;
    int w, d;
    const char* field;
  };
  // Fixed 123456.7 with two decimals needs nine characters, so a width of 8 gives asterisks. The
  // exponent form of -123.4 with three digits would need ten as "-0.123E+03", so at width 9 the
  // leading zero is dropped. Integers ignore the decimals entry.
  const Case cases[] = {
      {'F', 1.2f, 8, 2, "    1.20"},     {'F', 123456.7f, 8, 2, "********"}, {'E', 123.4f, 10, 4, "0.1234E+03"},
      {'E', -123.4f, 9, 3, "-.123E+03"}, {'I', 42.0f, 3, 0, " 42"},
  };
  for (const Case& c : cases) {
    report::blank_report_line();
    // Filling the line with x makes leftovers visible. A field of width 8 at column 5 must leave
    // four x in front and 68 blanks behind it, which is the 76 less the field size in the
    // expectation.
    report::put_line_text(1, std::string(80, 'x'));
    if (c.kind == 'F') report::put_line_fixed(5, c.value, c.w, c.d);
    if (c.kind == 'E') report::put_line_exponent(5, c.value, c.w, c.d);
    if (c.kind == 'I') report::put_line_integer(5, static_cast<int32>(c.value), c.w);
    EXPECT_EQ(line, "xxxx" + std::string(c.field) + std::string(76 - std::string(c.field).size(), ' ')) << c.field;
  }
  // A field reaching past column 80 is cut there.
  report::blank_report_line();
  // The full field is " 12345.678" in columns 75 to 84. Six columns are left up to 80, so " 12345"
  // remains. Column 75 is index 74 in the check.
  report::put_line_fixed(75, 12345.678f, 10, 3);
  EXPECT_EQ(line.size(), 80u);
  EXPECT_EQ(line.substr(74), " 12345");
}

// The line is edited by characters whether it and the text are ASCII or not: a longer line is
// cut to 80 characters, a short one padded, a text placed at its column and cut at column 80.
TEST_F(ResultsReportTest, LineBuilderCountsCharactersWithAndWithoutUmlauts) {
  std::string& line = core::program_paths.report_line;
  struct Case {
    const char* line;
    int column;
    const char* text;
    const char* expected;  // without the trailing blanks to 80 characters
  };
  const std::string long_ascii(90, 'a');
  // "Größe" with "ß" at column 4 comes out unchanged only if columns are characters: in UTF-8 the
  // fourth byte is the second half of the ö. An empty text leaves the contents as they were, here
  // "Maß".
  const Case cases[] = {
      {"abc", 2, "XY", "aXY"}, {"äbc", 2, "XY", "äXY"},    {"abc", 2, "ÖY", "aÖY"},
      {"", 79, "xyz", ""},     {"Größe", 4, "ß", "Größe"}, {"Maß", 1, "", "Maß"},
  };
  for (const Case& c : cases) {
    line = c.line;
    report::put_line_text(c.column, c.text);
    std::string expected = c.expected;
    // On an empty line a text at column 79 needs 78 blanks in front, and its third letter would
    // fall in column 81 and is cut. The table leaves this expectation empty and it is built here.
    if (std::string(c.line).empty()) expected = std::string(78, ' ') + "xy";
    EXPECT_EQ(line, core::fit(expected, 80)) << c.line << " / " << c.text;
  }
  // The two starts are 90 and 91 characters long, one pure ASCII and one with a two-byte first
  // character, so both ways through the builder have to cut to 80.
  for (const std::string& start : {long_ascii, std::string("ä") + long_ascii}) {
    line = start;
    report::put_line_text(3, "ü");
    // Counted in characters because size() counts bytes: with the two-byte ü in it, a line of 80
    // characters is longer than 80 bytes.
    EXPECT_EQ(core::char_count(line), 80);
    EXPECT_EQ(core::char_substr(line, 2, 1), "ü");
    line = start;
    report::blank_line_from(5);
    // Blanking from column 5 keeps the first four characters, and the cut to 80 applies here too.
    EXPECT_EQ(line, core::fit(core::char_substr(start, 0, 4), 80));
  }
}

// ---- which chapters are written --------------------------------------------------------------

struct SwitchCase {
  const char* name;
  std::vector<int> on;  // switches at 1
  int slice_choice;     // switch 17
  bool page_break_before_results;
  bool results_chapter;
  bool short_chapter;
  bool page_break_before_short;
};

// The parameter interface is mixed in because the fixture already derives from the gtest base;
// TestWithParam would bring in a second one.
class DriverSwitchTest : public ResultsReportTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(DriverSwitchTest, ChaptersAndPageBreaks) {
  const SwitchCase& c = GetParam();
  numbered_texts();
  for (int f : c.on) task::report_section_flags[f] = task::toggle_on;
  task::report_section_flags[report::flag_slice_values] = c.slice_choice;
  const auto lines = written();
  // Stops here on a failed run, as missing chapters or page breaks would then say nothing about
  // the switches.
  ASSERT_EQ(core::program_state.run_status, 0);
  const auto records = records_used(document());
  // Record 3 serves as the mark of the results chapter and record 35 as that of the short
  // printout, which works because the numbered texts are installed.
  const bool results = std::find(records.begin(), records.end(), 3) != records.end();
  const bool short_results = std::find(records.begin(), records.end(), 35) != records.end();
  EXPECT_EQ(results, c.results_chapter);
  EXPECT_EQ(short_results, c.short_chapter);
  const std::size_t breaks = static_cast<std::size_t>(std::count(lines.begin(), lines.end(), "\\page"));
  // The total runs from 0 to 2. With switches 11, 23 and 29 on, both chapters follow earlier
  // output and two breaks are expected; with 29 alone nothing precedes the short printout and none
  // is.
  EXPECT_EQ(breaks, (c.page_break_before_results ? 1u : 0u) + (c.page_break_before_short ? 1u : 0u));
  if (c.page_break_before_results) {
    EXPECT_EQ(lines.front(), "\\page");
  }
  // The preview is loaded and its headings indexed in every case.
  const core::OutputNavigation& nav = core::program_state.output_navigation;
  EXPECT_GE(nav.heading_count, (results ? 1 : 0) + (short_results ? 1 : 0));
  if (!results && !short_results) {
    EXPECT_EQ(nav.heading_count, 0);
  }
  // The heading index counts from 1, so the loop includes heading_count itself.
  for (int i = 1; i <= nav.heading_count; ++i) EXPECT_GE(nav.heading_positions[i], 0) << i;
}

// The last argument turns the case name into the test name, so names must be unique and free of
// blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriverSwitchTest,
    ::testing::Values(SwitchCase{"AllOffButShortResults", {29}, 1, false, false, true, false},
                      SwitchCase{"ShortResultsAfterTheInputPart", {29, 1}, 1, false, false, true, true},
                      SwitchCase{"NoInputPartNoPageBreak", {15}, 1, false, true, false, false},
                      SwitchCase{"SliceValuesAloneOpenTheChapter", {}, 2, false, true, false, false},
                      SwitchCase{"AfterTheShortInputPrintout", {28, 36}, 1, true, true, false, false},
                      SwitchCase{"BothChapters", {11, 23, 29}, 1, true, true, true, true},
                      SwitchCase{"NothingAtAll", {}, 1, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsReportTest, LoadCaseOfTheEarthPressureEvaluations) {
  numbered_texts();
  task::report_section_flags[report::flag_polygonal_table] = task::toggle_on;
  struct Case {
    int32 variable_loads;
    int32 line_variable;
    int32 face_kind;
    int32 expected;
  };
  // The expected selector is 2 when variable_loads is 2, or when the line load and the face load
  // both carry 2. With one of those two alone, as in the first and third rows, it stays 1.
  const Case cases[] = {{1, 1, 2, 1}, {1, 2, 2, 2}, {1, 2, 1, 1}, {2, 1, 1, 2}};
  for (const Case& c : cases) {
    task::slip_surface_options.variable_loads = c.variable_loads;
    task::line_load_table.load_count = 1;
    task::line_load_table.load_variable[1] = c.line_variable;
    task::wall_face_loads.load_count = 1;
    task::wall_face_loads.load_kind[1] = c.face_kind;
    // Neither expected value is 0, so a run that never sets the selector fails instead of passing
    // on the value left by the previous case.
    calc::load_case_selector = 0;
    written();
    EXPECT_EQ(calc::load_case_selector, c.expected) << c.variable_loads << c.line_variable << c.face_kind;
  }
}

TEST_F(ResultsReportTest, FacingDesignOfFiveSectionsLeavesTheCurrentSection) {
  numbered_texts();
  task::report_section_flags[report::flag_facing_design] = task::toggle_on;
  task::wall_section_table.section_count = 5;
  // The report starts at section 1, as the run does before the document.
  task::wall_section_table.current_section = 1;
  // Copied after the last set-up assignment, so a difference can come only from writing the
  // report.
  const task::TaskData before = task::task_records;
  written();
  EXPECT_EQ(core::program_state.run_status, 0);
  EXPECT_TRUE(task::task_records == before);
}

// ---- a failed check --------------------------------------------------------------------------

TEST_F(ResultsReportTest, HighlightMarksTheLineAndRecordsOneMessage) {
  std::string line(67, 'x');
  core::program_state.run_status = 0;
  // Column 67 is index 66. The opening mark replaces the character there, the closing mark goes
  // into the next column, and the 67-character line is padded to 80.
  report::highlight_in_output_line(line, 67);
  ASSERT_EQ(line.size(), 80u);
  EXPECT_EQ(line[66], '\x01');
  EXPECT_EQ(line[67], '\x02');
  std::string last(80, 'y');
  core::program_state.run_status = 1;
  // At column 80 the opening mark takes the last place and the closing mark has no column left, so
  // it is dropped instead of lengthening the line.
  report::highlight_in_output_line(last, 80);
  EXPECT_EQ(last.size(), 80u) << "nothing behind column 80";
  EXPECT_EQ(last[79], '\x01');
  EXPECT_EQ(core::program_state.run_status, 1) << "the status is never lowered";
  // Two lines have been marked by now, yet message 21 is recorded once. The count is checked again
  // after a third.
  EXPECT_EQ(report_test::run_message_count(21), 1);
  EXPECT_EQ(core::program_state.output_mode, 2);
  // The shared line buffer marked in place.
  report::blank_report_line();
  report::highlight_in_output_line(core::program_paths.report_line, 10);
  EXPECT_EQ(core::program_paths.report_line[9], '\x01');
  EXPECT_EQ(report_test::run_message_count(21), 1);
}

// ---- a failed output -----------------------------------------------------------------------

TEST_F(ResultsReportTest, MissingOutputTextsEndTheReportWithOneBox) {
  const auto root = numbered_texts();
  // The folder must be built first and the text file taken out afterwards, so that the writer
  // meets a program folder lacking just this file.
  std::filesystem::remove(root / "90" / "kvltexte.rnd");
  task::report_section_flags[report::flag_polygonal_table] = task::toggle_on;
  task::report_section_flags[report::flag_short_results] = task::toggle_on;
  // Opened and written without the closing helper, so the checks on both document files below show
  // that the writer closed them itself.
  open_both();
  report::write_results_report(rich_text_);
  EXPECT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(core::program_state.run_status, 1);
  EXPECT_FALSE(report::document_file_open(false));
  EXPECT_FALSE(report::document_file_open(true));
}

// A folder where the preview's metafile of picture 1 should be, so that the picture cannot be
// written: a metafile an earlier test of the run wrote there is removed first, and the folder goes
// with the test.
struct BlockedPicture {
  // Initialised before the constructor body runs, which already relies on it.
  const std::filesystem::path path = report::picture_file_path(1);
  BlockedPicture() {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    // A file inside keeps the folder from being deleted by a plain remove, which fails on a
    // non-empty directory. The temporary stream closes at the end of the statement, so clean-up is
    // not held up by an open file.
    std::ofstream(path / "busy") << "x";
  }
  ~BlockedPicture() {
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  // A copy would remove the folder in its own destructor while the first object still needs it in
  // place.
  BlockedPicture(const BlockedPicture&) = delete;
  BlockedPicture& operator=(const BlockedPicture&) = delete;
};

TEST_F(ResultsReportTest, APictureNotWrittenEndsTheReportWithOneBox) {
  task::report_section_flags[report::flag_forces_picture] = task::toggle_on;
  task::report_section_flags[report::flag_short_results] = task::toggle_on;
  task::wall_section_table.section_count = 2;
  // Must exist before the writer runs and stay in scope until the checks are done, since its
  // destructor frees the picture's path again.
  const BlockedPicture blocked;
  open_both();
  report::write_results_report(rich_text_);
  // Fatal on a wrong count, because the next line reads the first box.
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].title, "Fehler mit Datei");
  EXPECT_EQ(core::program_state.run_status, 1);
  EXPECT_FALSE(report::document_file_open(false));
  EXPECT_FALSE(report::document_file_open(true));
  // Searches for the real heading, so this test does not install the numbered texts, under which
  // the heading would read as a record number.
  EXPECT_EQ(report_test::read_bytes(document()).find("Kurzausdruck der Ergebnisse"), std::string::npos)
      << "nothing after the failed picture";
}

TEST_F(ResultsReportTest, AResultPictureNotWrittenEndsTheReportAtOnce) {
  task::report_section_flags[report::flag_final_picture] = task::toggle_on;
  task::report_section_flags[report::flag_circle_picture] = task::toggle_on;
  task::report_section_flags[report::flag_short_results] = task::toggle_on;
  task::slip_surface_options.method_one_body = task::toggle_on;
  task::slip_surface_options.method_two_bodies = task::toggle_off;
  task::slip_surface_options.method_circles = task::toggle_on;
  // Gives the one-body method a safety value in stage 0. The circle picture is switched on as
  // well, so its heading would turn up if the report went on after the failure.
  calc::polygonal_stage_results.values[1][0][calc::sq_safety] = 1.3f;
  const BlockedPicture blocked;
  open_both();
  report::write_results_report(rich_text_);
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(core::program_state.run_status, 1);
  EXPECT_FALSE(report::document_file_open(false));
  EXPECT_FALSE(report::document_file_open(true));
  const std::string rtf = report_test::read_bytes(document());
  EXPECT_EQ(rtf.find("Kritische Gleitkreise"), std::string::npos) << "nothing after the failed picture";
}

// ---- the report changes no value ---------------------------------------------------------------

TEST_F(ResultsReportTest, TaskAndResultsAsBeforeWithEverySectionOn) {
  numbered_texts();
  for (int f = 1; f <= task::report_flag_count; ++f) task::report_section_flags[f] = task::toggle_on;
  // Set after the loop, which has just written the plain on value into this choice switch.
  task::report_section_flags[report::flag_slice_values] = 4;
  task::slip_surface_options.method_one_body = task::toggle_on;
  task::slip_surface_options.method_two_bodies = task::toggle_on;
  task::slip_surface_options.method_circles = task::toggle_on;
  task::slip_surface_options.optimise_lengths = task::toggle_on;
  task::construction_stage_table.stage_count = 1;
  task::all_nail_rows.entry_count = 2;
  // Both polygonal result sets get values in stages 0 and 1, on either side of 1 and with one
  // negative resistance, so the sections have distinct numbers to print and a changed one shows up
  // in the comparison.
  for (int m = 1; m <= 2; ++m) {
    calc::polygonal_stage_results.values[m][0][calc::sq_safety] = 1.2f;
    calc::polygonal_stage_results.values[m][1][calc::sq_safety] = 0.9f;
    calc::polygonal_stage_results.values[m][1][calc::sq_design_resistance] = -3.0f;
    calc::polygonal_row_results.row_force[m][1][1] = 20.0f;
  }
  calc::circle_stage_results.stages[0].safety = 1.1f;
  calc::circle_stage_results.stages[0].radius = 10.0f;
  calc::critical_circle_slices.slots[2].slice_count = 2;
  calc::critical_circle_slices.slots[2].base_angle[1] = 0.3f;
  calc::facing_pressure_results.point_count[1] = 1;
  calc::facing_pressure_results.values[1][1][4] = 2.0f;
  // The polygonal section names the result set it writes: the last one.
  task::recalculation_input.sliding_bodies = 2;
  task::wall_section_table.current_section = 1;
  // These copies are taken once the inputs are complete and before the run; an assignment placed
  // after them would look like a change made by the report.
  const task::TaskData task_before = task::task_records;
  const calc::PolygonalStageResults polygonal_before = calc::polygonal_stage_results;
  const calc::PolygonalRowResults rows_before = calc::polygonal_row_results;
  const calc::CriticalCircleSlices slices_before = calc::critical_circle_slices;
  const calc::FacingPressureResults pressure_before = calc::facing_pressure_results;
  written();
  // Fatal, because unchanged data proves little if the report broke off before reaching its
  // sections.
  ASSERT_EQ(core::program_state.run_status, 0);
  EXPECT_TRUE(task::task_records == task_before);
  EXPECT_TRUE(calc::polygonal_stage_results.values == polygonal_before.values);
  EXPECT_TRUE(calc::polygonal_row_results.row_force == rows_before.row_force);
  EXPECT_TRUE(calc::critical_circle_slices.slots[2].base_angle == slices_before.slots[2].base_angle);
  EXPECT_TRUE(calc::facing_pressure_results.values == pressure_before.values);
  // The body of a document without its prologue: its groups close inside it.
  EXPECT_TRUE(report_test::braces_balance("{" + report_test::read_bytes(document()) + "}"));
}

}  // namespace
