// The prologue from the templates: the authored templates make the start of a
// valid document; a head template as a word processor saves it is filtered
// line by line; a missing template abandons the output.
#include <gtest/gtest.h>

#include "core/dialog_widgets.h"
#include "report_fixture.h"

namespace {

using core::program_state;
using report_test::count_of;
using report_test::lines_of;
using report_test::read_bytes;

// Both files are open before each test body runs, so a test can write the prologue at once. The
// title carries braces, a backslash and an umlaut, so that every document written with it also
// exercises the RTF escaping.
class ReportPrologueTest : public report_test::ReportTest {
 protected:
  void SetUp() override {
    // Must come first: it sets folder_, from which open_both() builds the paths of both files.
    ReportTest::SetUp();
    task::project_text.project_title = "Haus {Nord} \\ Süd";
    open_both();
  }
};

TEST_F(ReportPrologueTest, AuthoredTemplatesStartAValidDocument) {
  ASSERT_TRUE(report::write_report_header("", task::project_text.project_title));
  ASSERT_TRUE(report::finish_rtf_document());
  const std::string doc = read_bytes(document());
  EXPECT_EQ(doc, read_bytes(preview()));
  // rfind from position 0 can match only at the very start, so this is a prefix check.
  EXPECT_EQ(doc.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
  EXPECT_EQ(count_of(doc, "{\\fonttbl"), 1u) << "the head's and foot's tables are removed";
  EXPECT_EQ(count_of(doc, "{\\colortbl"), 1u);
  EXPECT_NE(doc.find("\nProgramm: Pellisto V 8.28.13\n"), std::string::npos);
  // The literal is split after \xFC because the d behind it would be read as a further hex digit.
  // Braces and backslash come out escaped, and ü as the single byte FC.
  EXPECT_NE(doc.find("\nProjekt:  Haus \\{Nord\\} \\\\ S\xFC"
                     "d\n"),
            std::string::npos);
  EXPECT_NE(doc.find("\nDatei:  " + core::program_paths.task_path + "\n"), std::string::npos);
  EXPECT_EQ(count_of(doc, "\\viewkind4"), 1u) << "the head keeps its word";
  EXPECT_EQ(count_of(doc, "\\viewkind1"), 1u) << "the foot's digit becomes 1";
  // A dollar sign left over would be an unreplaced placeholder. The task path is printed too, so
  // it must hold none either.
  EXPECT_EQ(doc.find('$'), std::string::npos);
  EXPECT_TRUE(report_test::braces_balance(doc));
  // The base set-up deleted these five from the shared folder, so finding them shows that writing
  // the header put them back.
  for (const char* name : {"qvlhdr1.txt", "qvlhead.rtf", "qvlhdr2.txt", "qvlfoot.rtf", "qvlhdr3.txt"})
    EXPECT_TRUE(std::filesystem::exists(core::shared_data_folder() / name)) << name;
}

TEST_F(ReportPrologueTest, UserEditedHeadTemplateIsFilteredAndKept) {
  std::filesystem::create_directories(core::shared_data_folder());
  const std::string long_text(1500, 'L');
  const std::string head =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial;}\r\n"
      "{\\f1\\fnil\\fcharset0 Times New Roman;}}\r\n"
      "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
      "{\\stylesheet{ Normal;}{\\s1 heading 1;}}\r\n"
      "{\\*\\generator Riched20 10.0.19041;}\\viewkind4\\uc1 \r\n"
      "\\pard\\cf1\\f0\\fs20 Kopf: $Programm (Stand)\\par\r\n"
      "{\\f1 $Program}{\\f1 m}\\par\r\n"
      "$Projekt und $Datei\\par\r\n"
      "\\pard " +
      long_text +
      "\\par\r\n"
      "}\r\n";
  const auto head_path = core::shared_data_folder() / "qvlhead.rtf";
  // The temporary stream closes at the end of this statement, so the template is complete on disk
  // before the header is written.
  std::ofstream(head_path, std::ios::binary) << head;

  ASSERT_TRUE(report::write_report_header("", task::project_text.project_title));
  ASSERT_TRUE(report::finish_rtf_document());
  EXPECT_EQ(read_bytes(head_path), head) << "the user's template is never replaced";

  // Lines are split at \n only; a carriage return left in the output would stay on its line and
  // fail the exact comparison below.
  const auto lines = lines_of(read_bytes(document()));
  const auto first = std::find(lines.begin(), lines.end(), "{\\header");
  ASSERT_NE(first, lines.end());
  // A placeholder's text gets a line of its own, and the blank before it goes: "Kopf: $Programm
  // (Stand)" becomes three lines. $Program and m, split over two groups, still count as one
  // placeholder. Only the first placeholder of a line is replaced, so $Datei stays behind
  // $Projekt.
  const std::vector<std::string> expected = {
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031",
      "",  // behind the font table
      "",  // behind the colour table; the style sheet leaves no line
      "{\\*\\generator Riched20 10.0.19041;}\\viewkind4\\uc1",
      "\\pard\\cf1\\f0\\fs20 Kopf:",
      "Programm: Pellisto V 8.28.13",
      " (Stand)\\par",
      "{\\f1",
      "Programm: Pellisto V 8.28.13",
      "}\\par",
      "Projekt:  Haus \\{Nord\\} \\\\ S\xFC"
      "d",
      " und $Datei\\par",
      "\\pard " + long_text + "\\par",
      "}",
  };
  // The extra 1 is the "{\header" line itself; without this check the range below could run past
  // the end.
  ASSERT_GE(static_cast<std::size_t>(lines.end() - first), expected.size() + 1);
  EXPECT_EQ(std::vector<std::string>(first + 1, first + 1 + static_cast<long>(expected.size())), expected);
  EXPECT_TRUE(report_test::braces_balance(read_bytes(document())));
}

TEST_F(ReportPrologueTest, MissingTemplateAbandonsTheOutput) {
  const auto root = own_program_folder({}, "[====]\n");
  // The base set-up already removed the shared copy, so now neither folder holds the foot
  // template.
  std::filesystem::remove(root / "qvlfoot.rtf");
  // Starts at a value other than the expected 1, so the check below proves that the failure set
  // it.
  program_state.run_status = -1;
  EXPECT_FALSE(report::write_report_header("", "Titel"));
  // Fatal, because the next checks index the first box.
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].title, "Dateifehler");
  EXPECT_EQ(gm::headless::boxes()[0].text, "Die Datei für die Fußzeilen wurde nicht gefunden: " +
                                               (core::shared_data_folder() / "qvlfoot.rtf").string());
  EXPECT_EQ(program_state.run_status, 1);
  EXPECT_FALSE(report::document_file_open(false));
  EXPECT_FALSE(report::document_file_open(true));
  EXPECT_NE(read_bytes(document()).find("Programm: Pellisto"), std::string::npos) << "what was written stays";
}

// The version number is cut from the text the about box shows; a blank one gives the program's own.
TEST_F(ReportPrologueTest, VersionNumberIsCutFromTheVersionText) {
  struct Case {
    const char* version_text;
    const char* program_line;
  };
  // "Version 9.01.02, 01.01.2030" yields 9.01.02: the word in front and everything from the comma
  // on are dropped.
  for (const Case& c : {Case{"Version 9.01.02, 01.01.2030", "\nProgramm: Pellisto V 9.01.02\n"},
                        Case{"   ", "\nProgramm: Pellisto V 8.28.13\n"}}) {
    SCOPED_TRACE(c.version_text);
    // The set-up left both files open, so they are closed before being opened anew.
    report::close_document_files();
    open_both();
    ASSERT_TRUE(report::write_report_header(c.version_text, "Titel"));
    report::close_document_files();
    EXPECT_NE(read_bytes(document()).find(c.program_line), std::string::npos);
  }
}

// The document takes the version from the about box's line, through the hook the program sets.
TEST_F(ReportPrologueTest, DocumentTakesTheVersionOfTheAboutBox) {
  report::close_document_files();
  core::dialog_widgets.version_text_line =
      gm::create_text_entry(window_, 0, 0, 100, 20, "Version 9.01.02, 01.01.2030", 80, 19);
  report::write_rtf_document(1, rich_text_, tree_);
  EXPECT_NE(read_bytes(document()).find("\nProgramm: Pellisto V 9.01.02\n"), std::string::npos);
}

}  // namespace
