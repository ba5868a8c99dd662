// The output text file's records and the text helpers of the report writers:
// substring test, decimal commas and the colour markup.
#include "core/output_texts.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "kit/headless.h"
#include "support/test_env.h"

namespace {

using core::program_state;

// Gives each test an empty 90 folder. A test that needs the text file writes it itself, so one
// that does not has the missing-file case.
class OutputTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    root_ = test_support::fresh_folder("texts");
    std::filesystem::create_directories(root_ / "90");
    core::program_paths.prog_root = root_.string() + "/";
  }
  // Records have no line ends and are found by position alone: record n starts at byte (n - 1) *
  // 80. Each text is padded to 80 characters before it is encoded, because in code page 1252 a
  // character is one byte, while an umlaut in UTF-8 takes two.
  void write_records(const std::vector<std::string>& texts) {
    std::string bytes;
    for (const std::string& t : texts) bytes += core::encode_cp1252(core::fit(t, 80));
    std::ofstream(root_ / "90" / "kvltexte.rnd", std::ios::binary) << bytes;
  }
  std::filesystem::path root_;
};

TEST_F(OutputTextsTest, ReadsRecordsByNumber) {
  write_records({"Erster Text", "", "  Wandhöhe {\\b h}"});
  std::string text;
  // A start value that no record can give shows that the length is really set.
  int32 length = -5;
  EXPECT_TRUE(core::read_output_text(1, text, length));
  EXPECT_EQ(text, core::fit("Erster Text", 80));
  EXPECT_EQ(length, 11);
  core::read_output_text(2, text, length);
  EXPECT_EQ(length, 0) << "an all-blank record";
  // The sign of the number is ignored, so -3 reads record 3. Its length of 17 includes the two
  // leading blanks and the markup but not the padding.
  core::read_output_text(-3, text, length);
  EXPECT_EQ(core::trim_right(text), "  Wandhöhe {\\b h}");
  EXPECT_EQ(length, 17) << "characters, not bytes";
  // A record behind the end is no error: the text is 80 blanks, and neither a box nor a status
  // follows.
  core::read_output_text(9, text, length);
  EXPECT_EQ(text, std::string(80, ' ')) << "beyond the end: blanks";
  EXPECT_EQ(length, 0);
  EXPECT_TRUE(gm::headless::boxes().empty());
  EXPECT_EQ(program_state.run_status, 0);
}

// The file ends five bytes into record 2. The inner block closes the stream, so those bytes are on
// disk before the record is read. Record 0 also succeeds and gives blanks.
TEST_F(OutputTextsTest, AShortLastRecordAndRecordZeroReadAsBlanks) {
  write_records({"Erster Text"});
  std::filesystem::resize_file(root_ / "90" / "kvltexte.rnd", 80 + 5);
  std::string text;
  int32 length = -1;
  {
    std::fstream f(root_ / "90" / "kvltexte.rnd", std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(80);
    f << "Kurz\xE4";
  }
  EXPECT_TRUE(core::read_output_text(2, text, length));
  EXPECT_EQ(text, core::fit("Kurzä", 80)) << "the missing bytes are blanks";
  EXPECT_EQ(length, 5);
  EXPECT_TRUE(core::read_output_text(0, text, length));
  EXPECT_EQ(text, std::string(80, ' '));
  EXPECT_EQ(length, 0);
  EXPECT_TRUE(gm::headless::boxes().empty());
}

// On failure the caller's text and length stay untouched, so the return value must be checked
// before they are used. The status rises from the warning -1 to 1 but does not replace an abort.
TEST_F(OutputTextsTest, MissingFileLeavesTextAndRaisesStatus) {
  std::string text = "alt";
  int32 length = 3;
  program_state.run_status = -1;
  EXPECT_FALSE(core::read_output_text(1, text, length));
  EXPECT_EQ(text, "alt");
  EXPECT_EQ(length, 3);
  EXPECT_EQ(program_state.run_status, 1);
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].title, "Fehler beim Datei öffenen");
  EXPECT_EQ(gm::headless::boxes()[0].text, "Die Datei kvltexte.rnd konnte nicht gefunden werden.");

  program_state.run_status = 1000;
  core::read_output_text(1, text, length);
  EXPECT_EQ(program_state.run_status, 1000) << "an abort stays";
}

TEST(OutputTextHelpers, ContainsText) {
  EXPECT_TRUE(core::contains_text("ABC", "BC"));
  EXPECT_FALSE(core::contains_text("AB", "ABC"));
  EXPECT_TRUE(core::contains_text("AB", "AB"));
  EXPECT_TRUE(core::contains_text("Fehler oder Warnung", "Warnung"));
}

// A point between digits becomes a comma, while one that ends the text stays, as in a layer
// number. A point followed by a blank can go either way: it changes in "12. b" but not in "Stufe
// 12. und 1.5", so a change to the rule has to keep both cases.
TEST(OutputTextHelpers, DecimalComma) {
  const std::pair<const char*, const char*> cases[] = {
      {"l = 12.50 m", "l = 12,50 m"},
      {"Schicht 3.", "Schicht 3."},
      {"a 1.5 und 12. b", "a 1,5 und 12, b"},
      {"Stufe 12. und 1.5", "Stufe 12. und 1,5"},
      {"1.", "1."},
      {"Wert {\\b 1.5} und 3.}", "Wert {\\b 1,5} und 3,}"},
      {"Höhe 1.5 m", "Höhe 1,5 m"},
      {"z.B. 2.5", "z.B. 2,5"},
  };
  for (const auto& [in, out] : cases) {
    std::string s = in;
    core::apply_decimal_comma(s);
    EXPECT_EQ(s, out) << in;
  }
}

// count is how many characters of the input are used: with 7, "abc {x} weg" loses its last word. A
// group inside the text gets colour 2, a group that opens the text stays as it is, and the bytes 1
// and 2 enclose a passage in colour 6. A group left open is closed at the end.
TEST(OutputTextHelpers, ColourMarkup) {
  struct Case {
    std::string in;
    int count;
    std::string out;
  } cases[] = {
      {"Wert {\\b 12}", 12, "Wert  {\\cf2 \\b 12 }"},        {"{\\b Titel}", 10, "{\\b Titel}"},
      {"Wert {\\b offen", 14, "Wert  {\\cf2 \\b offen}"},    {"\x01Wort\x02 Rest", 11, "{\\cf6  Wort} Rest"},
      {"\x01Wort ohne Ende", 15, "{\\cf6  Wort ohne Ende}"}, {"abc {x} weg", 7, "abc  {\\cf2 x }"},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    core::apply_colour_markup(s, c.count);
    EXPECT_EQ(core::trim_right(s), c.out) << c.in;
  }
  // Many groups grow the text far beyond its input without any limit.
  std::string many = "ab";
  for (int i = 0; i < 300; ++i) many += "{x}";
  core::apply_colour_markup(many, core::char_count(many));
  // Each {x} grows from 3 to 10 characters, so the text of 902 becomes 3002.
  EXPECT_EQ(core::char_count(many), 2 + 300 * (2 + 6 + 1 + 1));
}

// A size that is no multiple of 80 would mean a record of the wrong length, and every record after
// it would be read shifted.
TEST(InstalledOutputTexts, RecordsAreEightyBytes) {
  const auto path = test_support::build_data_dir() / "90" / "kvltexte.rnd";
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path) % 80, 0u);
  test_support::fresh_state();
  std::string text;
  int32 length = 0;
  core::read_output_text(2, text, length);
  EXPECT_EQ(core::trim_right(text), "Eingabedaten");
}

// Table heads give the unit of the values below them: the slip-surface forces are per nail
// strip (kN), a nail's bond per metre (kN/m), the plates in cm, the facing forces per strip.
TEST(InstalledOutputTexts, TableHeadsGiveTheUnitsOfTheirValues) {
  // refused is a unit that must not occur anywhere in the record; nullptr leaves that check out.
  struct Case {
    int32 record;
    const char* head;
    const char* refused;
  };
  const Case cases[] = {
      {7055, "         (m)                           (kN)        (kN)", "kN/m"},
      {7057, "         (m)                           (kN)        (kN)      (kN)", "kN/m"},
      {7013, "      (m)    (m)    (m)    (°)  (kN/m)     (kN)     (kN)     (kN/m)", nullptr},
      {7266, "      (m)    (m)    (°)  (kN/m)    (kN/m)   (mm2)     (N/mm2)", nullptr},
      {7247, "                     d,h (cm) b (cm)             d,h (cm) b (cm)", "(m)"},
      {7168, "    (m)       (kNm)         (kN)     (kN)", "/m"},
  };
  test_support::fresh_state();
  for (const Case& c : cases) {
    std::string text;
    int32 length = 0;
    core::read_output_text(c.record, text, length);
    // The heads are compared with their inner blanks, since these keep each unit above its column;
    // only the padding at the end is ignored.
    EXPECT_EQ(core::trim_right(text), c.head) << c.record;
    if (c.refused != nullptr) {
      EXPECT_EQ(text.find(c.refused), std::string::npos) << c.record;
    }
  }
}

}  // namespace
