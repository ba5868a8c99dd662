// The RTF writers: paragraph forms, headings with markers and tree entries,
// value-kind letters, text blocks, table heads, escaping of task text and the
// split of long lines.
#include <gtest/gtest.h>

#include "report_fixture.h"

namespace {

using core::program_state;
using report_test::lines_of;
using report_test::read_bytes;

// Records 1..9 for the writers; record 7 and 8 form a table head.
const std::vector<std::string> writer_texts = {
    "Kapitel eins",
    "Abschnitt zwei",
    "Unterpunkt drei",
    "Marke vier",
    "Wert {\\b 1.5} m",
    "",
    std::string("  ") + std::string(58, 'a'),    // columns 3 to 60
    std::string("    ") + std::string(68, 'b'),  // columns 5 to 72
    "",
};

// Every test starts with a fresh program folder holding the numbered texts above and with the
// document and preview files open. A record number passed to a writer picks a text counted from 1,
// so 2 stands for "Abschnitt zwei".
class RtfWritersTest : public report_test::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // The message file holds its end line alone, as these tests look up no run message.
    own_program_folder(writer_texts, "[====]\n");
    // The tree handle has to be set before the first heading, because a chapter heading writes
    // nothing while it is 0.
    program_state.output_navigation.navigation_tree = tree_;
    open_both();
  }
  // Closing the files first puts all output on disk before it is read back. A test therefore calls
  // this once, after its last writer.
  std::vector<std::string> document_lines() {
    report::close_document_files();
    return lines_of(read_bytes(document()));
  }
};

// The number after the text is the count of characters to write, and its sign picks the colour.
// With 15, "Wandhöhe 8.50 m und mehr" is cut after the "m", where the two-byte ö counts as one
// character; with -12 only "Warnung hier" remains, in \cf6.
TEST_F(RtfWritersTest, ParagraphForms) {
  report::write_rtf_paragraph("Wandhöhe 8.50 m und mehr", 15);
  report::write_rtf_paragraph("Warnung hier und dort", -12);
  report::write_rtf_small_paragraph("klein 1.5", 9);
  report::write_rtf_paragraph("Wert {\\b 12}", 12);
  report::write_rtf_empty_paragraph();
  const auto lines = document_lines();
  ASSERT_EQ(lines.size(), 5u);
  // The document is stored in code page 1252, so the line is decoded before it is compared with
  // the UTF-8 literal. The decimal point has become a comma.
  EXPECT_EQ(core::decode_cp1252(lines[0]), "\\par {\\f2\\fs22 Wandhöhe 8,50 m}");
  EXPECT_EQ(lines[1], "\\par {\\f2\\fs22\\cf6 Warnung hier}");
  EXPECT_EQ(lines[2], "\\par {\\f2\\fs18 klein 1.5}") << "small paragraphs keep the point";
  // Braces in this writer's text are markup, not characters: the opening one becomes " {\cf2 " and
  // the closing one " }", which explains the double space after "Wert".
  EXPECT_EQ(lines[3], "\\par {\\f2\\fs22 Wert  {\\cf2 \\b 12 }}");
  EXPECT_EQ(lines[4], "{\\f2\\fs22  \\par}");
}

// The sequence mixes heading levels, signs and modes, since the paragraph control words depend on
// what was written before. A blank paragraph stands ahead of each heading after the chapter.
// Section mode 0 leaves out the closing \par, so the \par of the following blank paragraph ends
// that heading. A negative section record switches the colour from \cf2 to \cf6.
TEST_F(RtfWritersTest, HeadingsCarryMarkersAndTreeEntries) {
  report::write_rtf_chapter_heading(1);
  report::write_rtf_section_heading(2, 1);
  report::write_rtf_subheading(3);
  report::write_rtf_paragraph("nach Unterpunkt", 15);
  report::write_rtf_paragraph("danach", 6);
  report::write_rtf_subheading(-3);
  report::write_rtf_section_heading(2, 0);
  report::write_rtf_section_heading(-2, -1);
  report::write_rtf_label_line(4);
  report::write_rtf_paragraph("nach Marke", 10);

  const core::OutputNavigation& nav = program_state.output_navigation;
  // Three sub-level calls and three section or chapter calls would be seven with the label line,
  // which gets neither a number nor a marker.
  EXPECT_EQ(nav.heading_count, 6);
  const auto lines = document_lines();
  // Each heading's paragraph, and the empty ones after it, keep with the next paragraph; the first
  // text after a heading starts its paragraph without the keep.
  const std::vector<std::string> expected = {
      "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright\\keepn",
      "{\\b0\\v\\f2\\fs26\\cf11 [HEAD001]}",
      "{\\b\\f1\\fs28\\uldb\\cf2 Kapitel eins\\par }",
      "{\\f2\\fs22  \\par}",
      "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright\\keepn",
      "{\\b0\\v\\f2\\fs26\\cf11 [HEAD002]}",
      "{\\b0\\f1\\ul\\fs24\\cf2 Abschnitt zwei}\\par",
      "{\\f2\\fs22  \\par}",
      "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright\\keepn",
      "{\\b0\\v\\f2\\fs22\\cf11 [HEAD003]}",
      "{\\f1\\fs24\\cf2 Unterpunkt drei\\par }",
      "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright",
      "{\\f2\\fs22 nach Unterpunkt}",
      "\\par {\\f2\\fs22 danach}",
      "{\\f2\\fs22  \\par}",
      "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright\\keepn",
      "{\\b0\\v\\f2\\fs22\\cf11 [HEAD004]}",
      "{\\f1\\fs24\\cf2 Unterpunkt drei\\par }",
      "{\\f2\\fs22  \\par}",
      "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright\\keepn",
      "{\\b0\\v\\f2\\fs26\\cf11 [HEAD005]}",
      "{\\b0\\f1\\ul\\fs24\\cf2 Abschnitt zwei}",
      "{\\f2\\fs22  \\par}",
      "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright\\keepn",
      "{\\b0\\v\\f2\\fs26\\cf11 [HEAD006]}",
      "{\\b0\\f1\\ul\\fs24\\cf6 Abschnitt zwei}\\par",
      "{\\f2\\fs22  \\par}",
      "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright\\keepn",
      "{\\b0\\fs22\\cf2 Marke vier\\par }",
      "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright",
      "{\\f2\\fs22 nach Marke}",
  };
  EXPECT_EQ(lines, expected);

  // The tree: chapter below the tree, sections below the chapter, sub-heading below the section;
  // the negative sub-heading has no entry.
  const auto chapters = gm::children_of(tree_);
  ASSERT_EQ(chapters.size(), 1u);
  // heading_entries is indexed by heading number, the same number as in the [HEADnnn] marker, so
  // slot 1 belongs to the chapter.
  EXPECT_EQ(nav.heading_entries[1], chapters[0]);
  // The three children are headings 2, 5 and 6; the section modes 1, 0 and -1 all make an entry.
  EXPECT_EQ(gm::children_of(chapters[0]).size(), 3u);
  EXPECT_EQ(gm::children_of(nav.heading_entries[2]), std::vector<std::int32_t>{nav.heading_entries[3]});
  // Heading 4 is the negative sub-heading: it uses up a number and a marker, yet its slot stays 0.
  EXPECT_EQ(nav.heading_entries[4], 0);
}

TEST_F(RtfWritersTest, ChapterHeadingWithoutTreeWritesNothing) {
  program_state.output_navigation.navigation_tree = 0;
  report::write_rtf_chapter_heading(1);
  EXPECT_TRUE(document_lines().empty());
  // The number must not advance either, or later markers would start with a gap.
  EXPECT_EQ(program_state.output_navigation.heading_count, 0);
}

TEST_F(RtfWritersTest, ValueKindLetterGoesToTheNextHeadingOnly) {
  // With standard 2 the letters are in use; the call returns the letter now in force, not the one
  // passed in.
  task::slip_surface_options.safety_standard = 2;
  EXPECT_EQ(report::set_value_kind_marker('d'), 'd');
  EXPECT_EQ(report::set_value_kind_marker('x'), 'd') << "another letter leaves it";
  // The chapter heading does not use up the letter: the first section after it still shows (d),
  // and the second one has none.
  report::write_rtf_chapter_heading(1);
  report::write_rtf_section_heading(2, 1);
  report::write_rtf_section_heading(2, 1);
  report::set_value_kind_marker('k');
  report::write_rtf_label_line(4);

  task::slip_surface_options.safety_standard = 1;
  EXPECT_EQ(report::set_value_kind_marker('d'), ' ') << "global safety factors: no letter";
  report::write_rtf_subheading(3);

  const auto lines = document_lines();
  EXPECT_EQ(lines[6], "{\\b0\\f1\\ul\\fs24\\cf2 Abschnitt zwei (d) }\\par");
  EXPECT_EQ(lines[10], "{\\b0\\f1\\ul\\fs24\\cf2 Abschnitt zwei}\\par");
  EXPECT_EQ(lines[13], "{\\b0\\fs22\\cf2 Marke vier (k)\\par }");
  EXPECT_EQ(lines[17], "{\\f1\\fs24\\cf2 Unterpunkt drei\\par }");
  std::string entry;
  gm::enq_text_setting(program_state.output_navigation.heading_entries[2], entry);
  // The tree entry carries the letter as well, and slot 2 is the first of the two sections.
  EXPECT_EQ(core::trim_right(entry), "Abschnitt zwei (d)");
}

TEST_F(RtfWritersTest, TextBlocks) {
  std::vector<std::string> lines(25);
  report::write_rtf_text_block(2, lines);
  // Only the third of 25 lines has text. The two blank ones before it are kept as empty
  // paragraphs, while the 22 after it are dropped.
  lines[2] = "Hang {steil} mit C:\\Daten, 1.5 m";
  report::write_rtf_text_block(-2, lines);
  const auto out = document_lines();
  // Four lines come from the heading with its blank paragraph and marker, four from the paragraph
  // start and the three text lines, and one from the closing blank paragraph.
  ASSERT_EQ(out.size(), 9u) << "an all-blank block writes nothing, not even its heading";
  EXPECT_EQ(out[3], "{\\b0\\f1\\ul\\fs24\\cf2 Abschnitt zwei}") << "negative record: mode 0";
  EXPECT_EQ(out[4], "\\par\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright")
      << "the first line ends the open heading, kept with it, and starts without the keep";
  EXPECT_EQ(out[5], "{\\f2\\fs22 }");
  EXPECT_EQ(out[6], "\\par {\\f2\\fs22 }");
  EXPECT_EQ(out[7], "\\par {\\f2\\fs22 Hang \\{steil\\} mit C:\\\\Daten, 1,5 m}") << "task text escaped, no markup";
  EXPECT_EQ(out[8], "{\\f2\\fs22  \\par}");
}

TEST_F(RtfWritersTest, TableHeadEndsWithDashesUnderItsWidth) {
  // The second argument is the number of records in the head, and a negative record number selects
  // the small type, \fs18 instead of \fs22.
  report::write_rtf_table_header(7, 2);
  report::write_rtf_table_header(-7, 1);
  report::write_rtf_paragraph("erste Zeile", 11);
  const auto all = document_lines();
  // The head's lines keep with the next, up to the first line of the table.
  std::vector<std::string> out;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].find("{\\f2") == std::string::npos) continue;
    out.push_back(all[i]);
    // The size is taken after the push, so it is the ordinal of the current line: the first five
    // are head lines and need a following \keepn, the sixth is table text and must not have one.
    const bool kept = i + 1 < all.size() && all[i + 1] == "\\keepn";
    EXPECT_EQ(kept, out.size() <= 5u) << all[i];
  }
  ASSERT_EQ(out.size(), 6u);
  // The two head lines together span columns 3 to 72, hence 70 dashes after two blanks. The
  // one-line head below spans 3 to 60, hence 58.
  EXPECT_EQ(out[2], "{\\f2\\fs22   " + std::string(70, '-') + "}");
  EXPECT_EQ(out[3], "{\\f2\\fs18   " + std::string(58, 'a') + "}");
  EXPECT_EQ(out[4], "{\\f2\\fs18   " + std::string(58, '-') + "}");
  EXPECT_EQ(out[5], "{\\f2\\fs22 erste Zeile}");
}

TEST_F(RtfWritersTest, BlankParagraphsAfterALargePicture) {
  // The skip count affects the document alone: two of the three blank paragraphs are left out
  // there, while the preview receives all three.
  program_state.document_blank_skip = 2;
  for (int i = 0; i < 3; ++i) report::write_rtf_empty_paragraph();
  report::close_document_files();
  EXPECT_EQ(lines_of(read_bytes(document())).size(), 1u);
  EXPECT_EQ(lines_of(read_bytes(preview())).size(), 3u);
}

TEST_F(RtfWritersTest, MarkersNumberEveryHeadingUpToTheStore) {
  report::write_rtf_chapter_heading(1);
  // With the chapter this makes 511 headings, 11 more than the 500 that get a number.
  for (int i = 0; i < 510; ++i) report::write_rtf_section_heading(2, 1);
  EXPECT_EQ(program_state.output_navigation.heading_count, 500);
  report::close_document_files();
  const std::string doc = read_bytes(document());
  const auto markers = report_test::heading_markers(doc);
  ASSERT_EQ(markers.size(), 500u) << "headings beyond the store have no marker";
  // Markers must run from 1 without gaps or repeats, in document order.
  for (int i = 0; i < 500; ++i) ASSERT_EQ(markers[static_cast<std::size_t>(i)], i + 1);
  EXPECT_NE(doc.find("[HEAD012]"), std::string::npos);
  EXPECT_EQ(report_test::count_of(doc, "Abschnitt zwei}\\par"), 510u) << "every heading is written";
}

TEST(RtfEscaping, TaskTextIsSafe) {
  EXPECT_EQ(report::rtf_escaped("a\\b{c}"), "a\\\\b\\{c\\}");
  EXPECT_EQ(report::rtf_escaped("Tab\there"), "Tab here");
  // Characters outside ASCII pass through unchanged here; they are encoded only when a line is
  // written.
  EXPECT_EQ(report::rtf_escaped("Größe €"), "Größe €");
}

TEST_F(RtfWritersTest, LongLinesSplitBetweenTokens) {
  // Escaped braces, a Greek letter and a character beyond the basic plane, long enough to split.
  std::string text;
  for (int i = 0; i < 40; ++i) text += "{x}\\Ω𝄞ä ";
  // The length is given in characters, not bytes: each repeat has 8, so 320 in all.
  report::write_rtf_task_paragraph(text, core::char_count(text));
  const auto lines = document_lines();
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  std::vector<std::size_t> breaks;
  for (const std::string& l : lines) {
    EXPECT_LE(l.size(), 256u);
    joined += l;
    // Each entry is the offset in the joined text at which a line ended. The last is the end of
    // the text, not a break, and is removed below.
    breaks.push_back(joined.size());
  }
  breaks.pop_back();
  std::string expected_body;
  // Ω is U+03A9, decimal 937. The clef U+1D11E needs the surrogates D834 and DD1E, written as
  // signed 16-bit numbers: 55348 - 65536 = -10188 and 56606 - 65536 = -8930. The ä exists in code
  // page 1252 and stays a single byte.
  for (int i = 0; i < 40; ++i) expected_body += "\\{x\\}\\\\\\u937?\\u-10188?\\u-8930?\xE4 ";
  EXPECT_EQ(joined, "\\par {\\f2\\fs22 " + core::trim_right(expected_body) + "}");
  // No break inside a control word, symbol or Unicode escape with its substitute.
  const std::regex token(R"(\\u-?[0-9]+\?|\\[a-z]+-?[0-9]* ?|\\[^a-z])");
  for (auto it = std::sregex_iterator(joined.begin(), joined.end(), token); it != std::sregex_iterator(); ++it) {
    const std::size_t from = static_cast<std::size_t>(it->position());
    const std::size_t to = from + static_cast<std::size_t>(it->length());
    // A break exactly at either end of a token is allowed, so both comparisons are strict.
    for (std::size_t b : breaks) EXPECT_FALSE(b > from && b < to) << "break at " << b << " inside " << it->str();
  }
}

}  // namespace
