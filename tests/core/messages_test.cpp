// Numbered messages: lookup in a message file, boxes by output mode, the run's
// message list with its limit of 100, duplicates, the run status and the
// placeholders of the message texts.
#include "core/messages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "kit/headless.h"
#include "support/test_env.h"

namespace {

using core::program_state;

// A message file in a fresh program folder; progRoot points at it.
class MessagesTest : public ::testing::Test {
 protected:
  // fresh_state has to come first, because it puts program_paths and program_state back to their
  // start values and would undo the settings made below it. Output mode 2 records a message found
  // in the file without a box; tests that want to see boxes switch to mode 0.
  void SetUp() override {
    test_support::fresh_state();
    root_ = test_support::fresh_folder("messages");
    std::filesystem::create_directories(root_ / "90");
    core::program_paths.prog_root = root_.string() + "/";
    program_state.messages_enabled = 1;
    program_state.output_mode = 2;
    write_file(standard_file(true));
  }

  // A record is a number line, a line with the kind, a title line and then text lines up to the
  // next number line or the end line. The heading before [0010] belongs to no record and must be
  // skipped. Record 0070 stands last, after 0080, so that without the end line it is the one
  // closed by the end of the file.
  static std::string standard_file(bool with_end_line) {
    std::string f =
        "Kopfzeile der Datei\n"
        "[0010]\nFehler\nFehlertitel\nErste Zeile\n\nDritte Zeile   \n"
        "[0020]\nWarnung\nWarntitel\nBreite $(F5.2) m\n"
        "[0030]\nFehler oder Warnung\nBeides\nText\n"
        "[0040]\nHinweis\nWeder noch\nText\n"
        "[0050]\nFehler\nWerte\nZeile $(I2) und $(F4.1)\nNur $(I3)\n"
        "[0060]\nWarnung\nGanzzahl\nAnzahl $(I2)\n"
        "[0080]\nFehler\nPunkt\nBei x = $(F6.2), y = $(F6.2) im Abschnitt $(I2)\nAbschnitt $(I2) Reihe $(F3.0)\n"
        "[0070]\nFehler\nLetzter Eintrag\nSchlusszeile\n";
    if (with_end_line) f += "[====]\n";
    return f;
  }

  // Replaces the whole message file. The text is written in UTF-8 here but stored in code page
  // 1252, and binary mode keeps the line ends as given. The stream closes on return, so the
  // content is complete before a message is looked up.
  void write_file(const std::string& utf8) {
    std::ofstream out(root_ / "90" / "KvlError.txt", std::ios::binary | std::ios::trunc);
    out << core::encode_cp1252(utf8);
  }

  // The list counts from 1 up to and including message_count. Warnings appear with a negative
  // number, errors with a positive one.
  static std::vector<int> list_numbers() {
    std::vector<int> out;
    for (int i = 1; i <= program_state.run_message_list.message_count; ++i)
      out.push_back(program_state.run_message_list.message_numbers[i]);
    return out;
  }

  std::filesystem::path root_;
};

// One row of the status table: the state before a single report and what that report must leave
// behind.
struct StatusCase {
  const char* name;
  int number;
  int output_mode;
  int prior_status;
  int expected_status;
  int expected_entry;     // the signed number recorded
  const char* box_title;  // the one box shown, or "" for none
};

// Deriving from MessagesTest gives each row its own fresh state and message file.
class MessageStatusTest : public MessagesTest, public ::testing::WithParamInterface<StatusCase> {};

// Mode and prior status are set after SetUp, overriding its values. The list must hold exactly one
// entry, so a report that raises no status is still recorded.
TEST_P(MessageStatusTest, RaisesTheStatusAndRecordsTheEntry) {
  const StatusCase& c = GetParam();
  program_state.output_mode = c.output_mode;
  program_state.run_status = c.prior_status;
  core::report_message(c.number);
  EXPECT_EQ(program_state.run_status, c.expected_status);
  EXPECT_EQ(list_numbers(), std::vector<int>{c.expected_entry});
  const auto& boxes = gm::headless::boxes();
  if (*c.box_title == '\0') {
    EXPECT_TRUE(boxes.empty());
  } else {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, c.box_title);
  }
}

// The status only rises in rank: a warning after status 7 leaves 7 but still records -20. A kind
// line with both words counts as a warning, one with neither as an error. A number that is not in
// the file shows its box even in mode 2, unlike one that is found. The names become part of the
// test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, MessageStatusTest,
                         ::testing::Values(StatusCase{"ErrorFromSuccess", 10, 2, 0, 1, 10, ""},
                                           StatusCase{"ErrorShownInteractively", 10, 0, 0, 1, 10, "Fehlertitel"},
                                           StatusCase{"WarningFromSuccess", 20, 2, 0, -1, -20, ""},
                                           StatusCase{"WarningShownInteractively", 20, 0, 0, -1, -20, "Warntitel"},
                                           StatusCase{"ErrorAfterWarning", 10, 2, -1, 1, 10, ""},
                                           StatusCase{"WarningKeepsError", 20, 2, 1, 1, -20, ""},
                                           StatusCase{"WarningKeepsHigherError", 20, 0, 7, 7, -20, "Warntitel"},
                                           StatusCase{"WarningKeepsAbort", 20, 2, 1000, 1000, -20, ""},
                                           StatusCase{"ErrorKeepsAbort", 10, 0, 1000, 1000, 10, "Fehlertitel"},
                                           StatusCase{"BothWordsIsWarning", 30, 2, 0, -1, -30, ""},
                                           StatusCase{"NeitherWordIsError", 40, 2, 0, 1, 40, ""},
                                           StatusCase{"UnknownIsError", 77, 2, 0, 1, 77, "Fehler in Fehlerdatei"},
                                           StatusCase{"UnknownAfterWarning", 77, 0, -1, 1, 77, "Fehler in Fehlerdatei"},
                                           StatusCase{"UnknownKeepsAbort", 77, 2, 1000, 1000, 77,
                                                      "Fehler in Fehlerdatei"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The number is padded to four digits as in the file, so 77 reads 0077.
TEST_F(MessagesTest, UnknownNumberBoxNamesTheNumber) {
  core::report_message(77);
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].kind, gm::box_kind::error);
  EXPECT_EQ(gm::headless::boxes()[0].text, "Unbekannte Fehlernummer. (0077)");
}

// The rank is not the numeric order: -1 outranks 0, so a plain maximum would lose a warning, as
// max(0, -1) is 0. Among positive values the larger one stays, and 1000 stands above the errors.
TEST(StatusRanks, OrderIsSuccessWarningErrorAbort) {
  EXPECT_EQ(core::raised_status(0, -1), -1);
  EXPECT_EQ(core::raised_status(-1, 0), -1);
  EXPECT_EQ(core::raised_status(-1, 1), 1);
  EXPECT_EQ(core::raised_status(1, -1), 1);
  EXPECT_EQ(core::raised_status(5, 1), 5);
  EXPECT_EQ(core::raised_status(999, 1000), 1000);
  EXPECT_EQ(core::raised_status(1000, 1), 1000);
}

TEST_F(MessagesTest, InteractiveBoxesFollowKindAndCalculation) {
  program_state.output_mode = 0;
  core::report_message(10);
  core::report_message(20);
  ASSERT_EQ(gm::headless::boxes().size(), 2u);
  EXPECT_EQ(gm::headless::boxes()[0].kind, gm::box_kind::error);
  EXPECT_EQ(gm::headless::boxes()[0].title, "Fehlertitel");
  // Each text line is followed by a bar, so the empty second line gives two bars in a row. The
  // blanks at the end of the third line in the file are gone.
  EXPECT_EQ(gm::headless::boxes()[0].text, "Erste Zeile||Dritte Zeile|");
  EXPECT_EQ(gm::headless::boxes()[1].kind, gm::box_kind::warning) << "a warning is no error and no mere note";
  EXPECT_EQ(gm::headless::boxes()[1].text, "Breite $(F5.2) m|") << "report_message leaves placeholders";

  // During a calculation a warning is recorded without a box; an error still shows one.
  gm::headless::clear_boxes();
  program_state.calculation_running = 1;
  core::report_message(60);
  EXPECT_TRUE(gm::headless::boxes().empty());
  // Clearing the boxes does not touch the list, so the entries from before the calculation are
  // still there, and the status stays at the 1 raised by message 10.
  EXPECT_EQ(list_numbers(), (std::vector<int>{10, -20, -60}));
  EXPECT_EQ(program_state.run_status, 1);
}

// Whether a message was handled before is decided by its number, together with its value where it
// has one.
TEST_F(MessagesTest, SameNumberIsHandledOnceUntilReset) {
  program_state.output_mode = 0;
  core::report_message(10);
  core::report_message(10);
  EXPECT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(list_numbers(), std::vector<int>{10});

  // With an integer: each pair of number and value once.
  core::report_message_with_int(60, 3);
  core::report_message_with_int(60, 4);
  core::report_message_with_int(60, 3);
  // The third call repeats the pair 60 and 3 and is ignored, so two entries of -60 remain. Message
  // 10 holds entry 1, which is why the values 3 and 4 are found at 2 and 3.
  EXPECT_EQ(list_numbers(), (std::vector<int>{10, -60, -60}));
  EXPECT_EQ(program_state.run_message_list.message_int_values[2], 3);
  EXPECT_EQ(program_state.run_message_list.message_int_values[3], 4);
  EXPECT_EQ(gm::headless::boxes().size(), 3u);
  EXPECT_EQ(gm::headless::boxes()[2].text, "Anzahl  4   |");

  // This forgets only which messages were handled. The run's list keeps its entries, so 10 then
  // stands in it twice.
  program_state.reported_messages.reported_count = 0;
  core::report_message(10);
  EXPECT_EQ(list_numbers(), (std::vector<int>{10, -60, -60, 10}));
}

TEST_F(MessagesTest, DisabledMessagesOnlyCountAsHandled) {
  program_state.messages_enabled = 0;
  // With the file gone, any attempt to read it would bring up a box and raise the status; neither
  // happening shows that the disabled path does not need the file.
  std::filesystem::remove(root_ / "90" / "KvlError.txt");
  core::report_message(10);
  EXPECT_TRUE(gm::headless::boxes().empty());
  EXPECT_EQ(program_state.run_message_list.message_count, 0);
  EXPECT_EQ(program_state.run_status, 0);
  program_state.messages_enabled = 1;
  write_file(standard_file(true));
  core::report_message(10);
  EXPECT_EQ(program_state.run_message_list.message_count, 0) << "handled until the next reset";
}

// The 101 numbers run from 101 to 201 and must all differ, because a repeated number would be
// ignored and never reach the limit.
TEST_F(MessagesTest, ListHoldsOneHundredThenTheStatusIsAnError) {
  // 100 different warnings, then the 101st.
  std::string f;
  for (int n = 1; n <= 101; ++n) {
    char head[16];
    std::snprintf(head, sizeof head, "[%04d]\n", 100 + n);
    f += std::string(head) + "Warnung\nW\nText\n";
  }
  write_file(f + "[====]\n");
  for (int n = 1; n <= 100; ++n) core::report_message(100 + n);
  EXPECT_EQ(program_state.run_message_list.message_count, 100);
  EXPECT_EQ(program_state.run_status, -1);
  EXPECT_TRUE(gm::headless::boxes().empty());

  core::report_message(201);
  EXPECT_EQ(program_state.run_message_list.message_count, 100) << "the 101st entry is dropped";
  EXPECT_EQ(program_state.run_status, 1) << "a full list counts as an error";
  // Output mode is still 2, so the box about the full list appears even where the warnings
  // themselves have none.
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].title, "Fehlermeldung, Hinweise");
  EXPECT_EQ(gm::headless::boxes()[0].text, "Es treten mehr als 100 Fehler auf.");
}

// The recorded value kind tells which values belong to an entry: 2 is a real alone, 3 an integer
// with a real. A value that was not given is stored as 0.
TEST_F(MessagesTest, ValuesGoIntoThePlaceholders) {
  program_state.output_mode = 0;
  core::report_message_with_real(20, 1.5f);
  core::report_message_with_values(50, 7, 2.26f);
  ASSERT_EQ(gm::headless::boxes().size(), 2u);
  EXPECT_EQ(gm::headless::boxes()[0].text, "Breite  1.50   m|");
  // Each line starts again with the integer; the blanks of a placeholder stay.
  EXPECT_EQ(gm::headless::boxes()[1].text, "Zeile  7    und  2.3   |Nur  7   |");
  const core::RunMessageList& list = program_state.run_message_list;
  EXPECT_EQ(list.message_value_kinds[1], 2);
  EXPECT_FLOAT_EQ(list.message_real_values[1], 1.5f);
  EXPECT_EQ(list.message_int_values[1], 0);
  EXPECT_EQ(list.message_value_kinds[2], 3);
  EXPECT_EQ(list.message_int_values[2], 7);
}

// An integer and two reals: "I" takes the integer and "F" the reals in turn, in each line, whatever
// their order; each set of number and values is handled once, each recorded with its values.
TEST_F(MessagesTest, AnIntegerAndTwoRealsGoByTheirDescriptors) {
  program_state.output_mode = 0;
  core::report_message_with_int_and_reals(80, 2, 32.5f, 28.0f);
  core::report_message_with_int_and_reals(80, 2, 32.5f, 28.0f);
  core::report_message_with_int_and_reals(80, 2, 32.5f, 32.0f);
  core::report_message_with_int_and_reals(80, 1, 32.5f, 28.0f);
  // The second call repeats the first and is dropped. The third differs only in its second real
  // and the fourth only in its integer, and each of these counts as a new set, which makes three
  // boxes.
  ASSERT_EQ(gm::headless::boxes().size(), 3u);
  // The second line starts again with the first real: 32.5 in F3.0 comes out as 32, without a
  // decimal point.
  EXPECT_EQ(gm::headless::boxes()[0].text, "Bei x =  32.50 , y =  28.00  im Abschnitt  2   |Abschnitt  2    Reihe  32    |");
  const core::RunMessageList& list = program_state.run_message_list;
  ASSERT_EQ(list.message_count, 3);
  for (int32 i = 1; i <= 3; ++i) EXPECT_EQ(list.message_value_kinds[i], 4);
  EXPECT_EQ(list.message_int_values[3], 1);
  EXPECT_FLOAT_EQ(list.message_real_values[2], 32.5f);
  EXPECT_FLOAT_EQ(list.message_second_real_values[2], 32.0f);
  EXPECT_FLOAT_EQ(list.message_second_real_values[1], 28.0f);
  // After the reset each set is handled again.
  core::clear_reported_messages();
  core::report_message_with_int_and_reals(80, 2, 32.5f, 28.0f);
  // list is a reference to the live state, so it shows the new entry, added behind the three that
  // the reset left in place.
  EXPECT_EQ(list.message_count, 4);
}

// A placeholder is overwritten in place, so the line keeps its length: one blank, the value
// without leading blanks, then blanks up to the old width. $(I2) takes five characters, so 42
// becomes a blank, 42 and two blanks. A value too wide for its field gives asterisks, as 123 does
// in I2. Kind 0 and an unknown letter such as X leave only blanks, and a dollar sign without a
// bracket is ordinary text.
TEST(MessagePlaceholders, EditDescriptors) {
  struct Case {
    const char* line;
    int kind;
    int int_value;
    float real_value;
    const char* expected;
  } cases[] = {
      {"Breite $(F5.2) m", 2, 0, 1.5f, "Breite  1.50   m"},
      {"Zeile $(I2) und $(F4.1)", 3, 7, 2.26f, "Zeile  7    und  2.3"},
      {"Wert $(I2)!", 1, 123, 0.0f, "Wert  **  !"},
      {"Wert $(F3.2)", 2, 0, 0.5f, "Wert  .50 "},
      {"Wert $(F5.2)", 2, 0, -0.5f, "Wert  -0.50"},
      {"Ohne $(I3) Wert", 0, 5, 0.0f, "Ohne       Wert"},
      {"Kosten 5 $ pro m", 1, 5, 0.0f, "Kosten 5 $ pro m"},
      {"Falsch $(X4) hier", 1, 5, 0.0f, "Falsch       hier"},
      {"Größe $(I2) m", 1, 42, 0.0f, "Größe  42   m"},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    core::expand_message_placeholders(line, core::char_count(line), c.kind, c.int_value, c.real_value);
    // Both sides are trimmed because the expected texts do not spell out all the blanks left at
    // the end.
    EXPECT_EQ(core::trim_right(line), core::trim_right(c.expected)) << c.line;
  }
  // Only the first `length` characters are scanned.
  std::string line = "A $(I2) B $(I2)";
  // The first 8 characters end just before the B, so the second placeholder lies outside and stays
  // as it is.
  core::expand_message_placeholders(line, 8, 1, 9, 0.0f);
  EXPECT_EQ(line, "A  9    B $(I2)");
}

// [12] is not taken as a number line, so its record cannot be found even though the number 12 is
// asked for.
TEST_F(MessagesTest, NumberLineNeedsFourDigits) {
  write_file("[12]\nFehler\nT\nText\n[0013]\nFehler\nT\nText\n[====]\n");
  core::report_message(12);
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].text, "Unbekannte Fehlernummer. (0012)");
}

// The end of the file must close a record just as the end line does, or the last message would be
// lost.
TEST_F(MessagesTest, LastRecordWithoutEndLineIsComplete) {
  write_file(standard_file(false));
  program_state.output_mode = 0;
  core::report_message(70);
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].title, "Letzter Eintrag");
  EXPECT_EQ(gm::headless::boxes()[0].text, "Schlusszeile|");
  EXPECT_EQ(list_numbers(), std::vector<int>{70});
}

// Message 20 would be a warning, but when the file cannot be read the status becomes an error, and
// the box appears although the mode is 2.
TEST_F(MessagesTest, MissingFileIsReportedAndCountsAsError) {
  std::filesystem::remove(root_ / "90" / "KvlError.txt");
  core::report_message(20);
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].title, "Fehler mit Datei");
  EXPECT_EQ(gm::headless::boxes()[0].text, "Die Datei  " + (root_ / "90" / "KvlError.txt").string() +
                                               " kann nicht gelesen werden oder ist nicht vorhanden");
  EXPECT_EQ(program_state.run_status, 1);
}

// A line is cut to 255 characters, so with its bar the first takes 256. The twenty lines of 200
// add 201 each, 4276 in all, and the whole text is cut to 2000.
TEST_F(MessagesTest, LongLinesAndTextsAreCut) {
  std::string f = "[0010]\nFehler\nT\n" + std::string(300, 'x') + "\n";
  for (int i = 0; i < 20; ++i) f += std::string(200, 'y') + "\n";
  write_file(f + "[====]\n");
  program_state.output_mode = 0;
  core::report_message(10);
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  const std::string& text = gm::headless::boxes()[0].text;
  EXPECT_EQ(text.substr(0, 256), std::string(255, 'x') + "|");
  EXPECT_EQ(core::char_count(text), 2000);
}

// Reads the file from the build's data folder, not one written by the fixture.
TEST(InstalledMessageFile, HoldsTheRegisteredNumbersAndEndLine) {
  std::ifstream in(test_support::build_data_dir() / "90" / "KvlError.txt", std::ios::binary);
  ASSERT_TRUE(in);
  // The extra brackets around the first iterator keep this from being parsed as a function
  // declaration.
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("[9900]"), std::string::npos);
  EXPECT_NE(all.rfind("[====]"), std::string::npos);
  // The end line must follow record 9900. The two npos checks above are needed, since npos is the
  // largest value and a missing end line would pass this comparison.
  EXPECT_GT(all.rfind("[====]"), all.rfind("[9900]"));
}

}  // namespace
