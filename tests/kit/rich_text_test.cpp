// Rich-text entries: loading RTF, hidden text that the search finds, and found
// positions that count hidden characters.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kit/gm.h"
#include "kit/rtf_reduction.h"
#include "kit/text.h"
#include "support/test_env.h"

namespace {

class RichText : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    window = gm::create_master_window(0, 0, 800, 600, "Angaben und Ergebnisse");
    view = gm::create_text_entry(window, 0, 0, 600, 500, "", gm::rich_text_capacity, 1);
  }
  std::int32_t window = 0, view = 0;
};

TEST_F(RichText, FindTextCountsHiddenCharactersInThePosition) {
  // "Eingabe" hidden marker, then shown text: the position of the second marker counts both.
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
      "{\\v HEAD001}Eingabe\\par {\\v HEAD002}Ergebnisse\\par}";
  gm::RichText text = gm::reduce_rtf(rtf);
  gm::set_rich_text(view, text);
  EXPECT_EQ(gm::find_text(view, 1, "HEAD001", 7), 0);
  EXPECT_EQ(gm::find_text(view, 1, "HEAD002", 7), 15);  // 7 hidden + "Eingabe" + paragraph end
  EXPECT_EQ(gm::find_text(view, 1, "Ergebnisse"), 22);
  EXPECT_EQ(gm::find_text(view, 1, "HEAD003"), -1);
  std::string shown;
  gm::enq_text_setting(view, shown);
  EXPECT_EQ(shown, "Eingabe\nErgebnisse\n");  // hidden text is not shown
}

TEST_F(RichText, ReductionHandlesEscapesCodePagesAndDestinations) {
  const std::string rtf =
      "{\\rtf1\\ansi\\deff0{\\*\\generator x;}{\\info{\\title Titel}}"
      "Stra\\'dfe \\{1\\}\\tab Ma\\u223?e {\\b fett}\\line"
      "{\\pict\\wmetafile8 0102ff}\\v versteckt\\v0  sichtbar\\plain}";
  gm::RichText text = gm::reduce_rtf(rtf);
  EXPECT_EQ(gm::full_text(text), "Straße {1}\tMaße fett\nversteckt sichtbar");
  EXPECT_EQ(gm::shown_text(text), "Straße {1}\tMaße fett\n sichtbar");
}

// Text runs taken at once: the characters a "\\uN" still owes are dropped by characters (not
// bytes) and not within a skipped destination, a group's end cancels them, and the run keeps
// the hidden flag of its group.
TEST_F(RichText, TextRunsDropTheFallbackCharactersAndKeepTheirGroupsFlag) {
  struct Case {
    const char* rtf;
    const char* full;
    const char* shown;
  };
  const Case cases[] = {
      {"{\\rtf1 \\uc2\\u8364 äöü Rest}", "€ü Rest", "€ü Rest"},
      {"{\\rtf1 \\u8364\\'80x}", "€x", "€x"},
      {"{\\rtf1 \\uc3\\u8364 a}b}", "€b", "€b"},
      {"{\\rtf1 \\u8364{\\*\\x Ä}yz}", "€yz", "€yz"},
      {"{\\rtf1 Größe {\\v verstéckt\\par}sichtbar}", "Größe verstéckt\nsichtbar", "Größe sichtbar"},
      {"{\\rtf1 a\r\nb{\\fonttbl Arial;}c\\v0 d}", "abcd", "abcd"},
  };
  for (const Case& c : cases) {
    const gm::RichText text = gm::reduce_rtf(c.rtf);
    EXPECT_EQ(gm::full_text(text), c.full) << c.rtf;
    EXPECT_EQ(gm::shown_text(text), c.shown) << c.rtf;
    EXPECT_EQ(text.hidden.size(), text.chars.size()) << c.rtf;
  }
}

// The search skips ahead by the window's last character: it must still find the first place of
// every needle, also with repeated and non-Latin-1 characters, as a plain search does.
TEST_F(RichText, FindTextFindsTheFirstPlaceLikeAPlainSearch) {
  gm::set_text_setting(view, "xx€€a€ ab€a€a€ HEAD01HEAD012 aaab ЖЖЖж");
  const std::u32string chars = gm::find_widget(view)->rich.chars;
  ASSERT_FALSE(chars.empty());
  for (const char* needle :
       {"€a€", "a€a€", "€€", "HEAD012", "HEAD01H", "aab", "ЖЖж", "Жж", "x", "ж", "ЖЖЖЖ", "b€a", "zz", "ab€a€a€ HEAD"}) {
    std::u32string wanted;
    const std::string utf8 = needle;
    for (std::size_t pos = 0; pos < utf8.size();) wanted.push_back(kit::next_code_point(utf8, pos));
    const std::size_t plain = chars.find(wanted);
    EXPECT_EQ(gm::find_text(view, 1, needle), plain == std::u32string::npos ? -1 : static_cast<std::int32_t>(plain))
        << needle;
  }
}

// Several texts searched in one pass give each the first place a plain search finds: texts that
// share a start, one inside another, repeated ones, the empty one, non-Latin-1 starts.
TEST_F(RichText, FindFirstTextsFindsEachLikeAPlainSearch) {
  gm::set_text_setting(view, "HEAD002 xx HEAD001 HEAD0010 ЖЖж€€a HEAD002");
  const std::u32string chars = gm::find_widget(view)->rich.chars;
  const std::vector<std::string> needles = {"HEAD001", "HEAD002", "HEAD003", "HEAD0010", "HEAD", "Жж", "ж",  "€a",
                                            "",        "HEAD002", "x",       "xxx",      "0",    "a",  "ЖЖЖ"};
  const std::vector<std::int32_t> found = gm::find_first_texts(view, needles);
  ASSERT_EQ(found.size(), needles.size());
  for (std::size_t i = 0; i < needles.size(); ++i) {
    EXPECT_EQ(found[i], gm::find_text(view, 1, needles[i])) << needles[i];
    std::u32string wanted;
    for (std::size_t pos = 0; pos < needles[i].size();) wanted.push_back(kit::next_code_point(needles[i], pos));
    const std::size_t plain = wanted.empty() ? std::u32string::npos : chars.find(wanted);
    EXPECT_EQ(found[i], plain == std::u32string::npos ? -1 : static_cast<std::int32_t>(plain)) << needles[i];
  }
  EXPECT_EQ(gm::find_first_texts(0, {"HEAD001"}), std::vector<std::int32_t>{-1}) << "no entry";
}

TEST_F(RichText, AnRtfTextSetByTheProgramIsShownWithoutItsControlWords) {
  gm::set_text_setting(view,
                       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans "
                       "Serif;}}|{\\colortbl ;\\red0\\green0\\blue0;}|\\viewkind4\\uc1\\pard\\cf1\\f0\\fs20\\par|}| ");
  EXPECT_EQ(gm::shown_text(gm::find_widget(view)->rich), "\n ");
  gm::set_text_setting(view, "{\\rtf1 Fußzeile {\\v HEAD001}Größe\\par}");
  EXPECT_EQ(gm::find_text(view, 1, "Größe"), 16);
  gm::set_text_setting(view, "  ");
  EXPECT_EQ(gm::find_text(view, 1, "Größe"), -1);
}

TEST_F(RichText, LoadingAFileAndMovingTheSelection) {
  auto dir = test_support::fresh_folder("rtf");
  {
    std::ofstream out(dir / "pelo.rtf", std::ios::binary);
    out << "{\\rtf1 {\\v [HELP AllgemText]}Allgemeines zur Eingabe\\par}";
  }
  EXPECT_EQ(gm::get_text_from_file(view, (dir / "pelo.rtf").string()), 1);
  EXPECT_EQ(gm::find_text(view, 1, "Allgemeines"), 17);
  gm::set_selected_text_range(view, 2000000, 2000000);
  std::int32_t from = 0, to = 0;
  gm::enq_selected_text_range(view, from, to);
  EXPECT_EQ(from, 41);  // the end
  EXPECT_EQ(gm::get_text_from_file(view, (dir / "fehlt.rtf").string()), 0);
  EXPECT_EQ(gm::find_text(view, 1, "Allgemeines"), 17);  // a failed load keeps the text
  // So does a file whose reading fails.
  std::filesystem::create_symlink("/proc/self/mem", dir / "lesefehler.rtf");
  EXPECT_EQ(gm::get_text_from_file(view, (dir / "lesefehler.rtf").string()), 0);
  EXPECT_EQ(gm::find_text(view, 1, "Allgemeines"), 17);
}

}  // namespace
