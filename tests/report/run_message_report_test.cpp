// The chapters of the run's warnings and errors: each message once, its values
// in the placeholders, the status after the report, and the empty list.
#include <gtest/gtest.h>

#include "report_fixture.h"

namespace {

using core::program_state;
using report_test::count_of;
using report_test::lines_of;
using report_test::read_bytes;

// Each block gives the number, the kind, the title and then the text lines, up to the next
// bracketed line. The placeholders name the format of the value: I2 takes the integer and F6.2 the
// reals.
const char* const message_file =
    "[0012]\nWarnung\nBreite zu klein\nBreite $(I2) m\n"
    "[0040]\nFehler\nAbbruch\nErste\n\nDritte\n"
    "[0079]\nFehler\nPunkt fehlt\nKein Punkt in x = $(F6.2) m, y = $(F6.2) m im Abschnitt $(I2)\n"
    "[====]\n";

// Records 4 and 5 of the program folder are the chapter titles, so the tests pass 5 for the
// warnings and 4 for the errors.
class RunMessageReportTest : public report_test::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    own_program_folder({"", "", "", "Fehlermeldungen", "Warnungen"}, message_file);
    program_state.output_navigation.navigation_tree = tree_;
    open_both();
  }
  // Appends entries as a run would leave them. The count is raised before storing because the
  // parallel arrays are used from index 1. Value kind 1 means one integer, and a negative number
  // marks a warning.
  void record(std::initializer_list<std::pair<int, int>> entries) {
    core::RunMessageList& list = program_state.run_message_list;
    for (const auto& [number, value] : entries) {
      ++list.message_count;
      list.message_numbers[list.message_count] = number;
      list.message_value_kinds[list.message_count] = 1;
      list.message_int_values[list.message_count] = value;
    }
  }
  std::string written() {
    report::close_document_files();
    return read_bytes(document());
  }
};

TEST_F(RunMessageReportTest, EachMessageOnceWarningsFirst) {
  // The error stands between two equal warnings, so the test covers both the dropped repeat and
  // the reordering by kind.
  record({{-12, 3}, {40, 0}, {-12, 3}});
  // These two values are set wrong on purpose, to show that the report resets the count and
  // switches messages on again.
  program_state.reported_messages.reported_count = 7;
  program_state.messages_enabled = 0;
  report::write_run_messages_report(rich_text_, 5, 4);
  // One error among the entries is enough for status 1.
  EXPECT_EQ(program_state.run_status, 1);
  EXPECT_EQ(program_state.reported_messages.reported_count, 0);
  EXPECT_EQ(program_state.messages_enabled, 1);
  EXPECT_EQ(program_state.run_message_list.message_numbers[3], 0) << "the repeat is cleared";
  const std::string doc = written();
  EXPECT_EQ(count_of(doc, "{\\b Breite zu klein}"), 1u);
  // The value is padded to the width of its placeholder: $(I2) has five characters, so 3 becomes "
  // 3" and three blanks.
  EXPECT_EQ(count_of(doc, "Breite  3    m"), 1u);
  const auto warnings = doc.find("Warnungen\\par }");
  const auto errors = doc.find("Fehlermeldungen\\par }");
  ASSERT_NE(warnings, std::string::npos);
  ASSERT_NE(errors, std::string::npos);
  EXPECT_LT(warnings, errors);
  EXPECT_NE(doc.find("\\par {\\f2\\fs22 Erste}\n\\par {\\f2\\fs22 }\n\\par {\\f2\\fs22 Dritte}\n"), std::string::npos)
      << "an empty text line is an empty paragraph";
  // One heading for each of the two chapters; the message titles are bold text and are not
  // counted.
  EXPECT_EQ(program_state.output_navigation.heading_count, 2);
}

TEST_F(RunMessageReportTest, SameWarningWithTwoValues) {
  // The number alone does not make a repeat: the values differ, so both warnings are written.
  record({{-12, 3}, {-12, 4}});
  program_state.run_status = -1;
  report::write_run_messages_report(rich_text_, 5, 4);
  EXPECT_EQ(program_state.run_status, 0) << "warnings alone leave 0 after the report";
  const std::string doc = written();
  EXPECT_EQ(count_of(doc, "Breite  3    m"), 1u);
  EXPECT_EQ(count_of(doc, "Breite  4    m"), 1u);
  // Without errors their chapter is left out completely, title included.
  EXPECT_EQ(doc.find("Fehlermeldungen"), std::string::npos);
}

// An entry with an integer and two reals counts once for each set of values: the same section
// with another point is another message.
TEST_F(RunMessageReportTest, AnEntryWithTwoRealsIsRepeatedOnlyWithTheSameValues) {
  core::RunMessageList& list = program_state.run_message_list;
  const struct {
    int32 section;
    real x;
    // The second entry repeats the first in all three values. The third differs in its point and
    // the fourth only in its section, which leaves three messages.
    real y;
  } entries[] = {{2, 32.5f, 32.0f}, {2, 32.5f, 32.0f}, {2, 33.0f, 36.0f}, {1, 32.5f, 32.0f}};
  for (const auto& e : entries) {
    ++list.message_count;
    list.message_numbers[list.message_count] = 79;
    // Kind 4 stands for one integer and two reals, so all three value arrays have to be filled at
    // the same index.
    list.message_value_kinds[list.message_count] = 4;
    list.message_int_values[list.message_count] = e.section;
    list.message_real_values[list.message_count] = e.x;
    list.message_second_real_values[list.message_count] = e.y;
  }
  report::write_run_messages_report(rich_text_, 5, 4);
  const std::string doc = written();
  EXPECT_EQ(count_of(doc, "{\\b Punkt fehlt}"), 3u);
  // The integer was stored first but appears last: values go to placeholders by type, and only the
  // reals follow each other in order. $(F6.2) is seven characters wide, so " 32,50" gets one blank
  // after it.
  EXPECT_EQ(count_of(doc, "Kein Punkt in x =  32,50  m, y =  32,00  m im Abschnitt  2"), 1u);
  EXPECT_EQ(count_of(doc, "Kein Punkt in x =  33,00  m, y =  36,00  m im Abschnitt  2"), 1u);
  EXPECT_EQ(count_of(doc, "Kein Punkt in x =  32,50  m, y =  32,00  m im Abschnitt  1"), 1u);
}

TEST_F(RunMessageReportTest, UserAbortSurvivesTheReport) {
  record({{-12, 3}});
  // A warning alone would leave 0, but 1000 must be kept so that the abort can still be seen after
  // the report.
  program_state.run_status = 1000;
  report::write_run_messages_report(rich_text_, 5, 4);
  EXPECT_EQ(program_state.run_status, 1000);
}

TEST_F(RunMessageReportTest, EmptyListWritesNothing) {
  program_state.run_status = 1000;
  report::write_run_messages_report(rich_text_, 5, 4);
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(program_state.output_navigation.heading_count, 0);
  // With no entries the status is left as it was.
  EXPECT_EQ(program_state.run_status, 1000);
}

TEST_F(RunMessageReportTest, UnknownNumberStaysVisible) {
  // The message file has no block 77, so the lookup fails, which raises the one box checked below.
  record({{77, 0}});
  report::write_run_messages_report(rich_text_, 5, 4);
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].title, "Fehler in Fehlerdatei");
  EXPECT_EQ(gm::headless::boxes()[0].text, "Fehlerdatei nicht vorhanden.");
  // The report goes on after the box and writes a substitute text with the number in four digits.
  // The positive number still counts as an error.
  EXPECT_NE(written().find("Unbekannte Fehlernummer. (0077)"), std::string::npos);
  EXPECT_EQ(program_state.run_status, 1);
}

TEST_F(RunMessageReportTest, ValuelessEntryShowsBlankPlaceholders) {
  record({{-12, 0}});
  // Overrides the kind that record() has just stored. Kind 0 means no value, so the stored 0 must
  // not be printed.
  program_state.run_message_list.message_value_kinds[1] = 0;
  report::write_run_messages_report(rich_text_, 5, 4);
  const auto lines = lines_of(written());
  // The five characters of $(I2) turn into blanks, which with the blank on either side makes seven
  // between "Breite" and "m".
  EXPECT_NE(std::find(lines.begin(), lines.end(), "\\par {\\f2\\fs22 Breite       m}"), lines.end());
}

}  // namespace
