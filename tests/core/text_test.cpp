// Character counting, padding and the CP1252 codec.
#include <gtest/gtest.h>

#include "core/text.h"

namespace {

// Checks the text helpers, which count UTF-8 characters and not bytes, and the conversion to and
// from CP1252. fit() cuts or pads to an exact width, while pad_right() only pads and leaves a
// longer text whole. encode_cp1252() puts "?" for what it cannot hold and reports this through its
// flag.
TEST(Text, CountsCharactersNotBytes) {
  EXPECT_EQ(core::char_count("Gößweinstein"), 12);
  EXPECT_EQ(core::fit("Böschung", 4), "Bösc");
  EXPECT_EQ(core::fit("äö", 4), "äö  ");
  EXPECT_EQ(core::char_count(core::fit("Füße", 8)), 8);
  EXPECT_EQ(core::char_substr("Mäßig", 1, 3), "äßi");
  EXPECT_EQ(core::pad_right("abc", 2), "abc");
}

// The run ends at the first byte with its high bit set, within or after a block of eight, or at the end.
TEST(Text, AsciiRunEndsAtTheFirstByteBeyondAscii) {
  const struct {
    std::string text;
    // Both are byte offsets. The letter ä takes two bytes, so the run behind it starts at 2 and
    // ends at 12, while a start at 0 gives an empty run.
    std::size_t from, end;
  } cases[] = {
      {"", 0, 0},
      {"abc", 0, 3},
      {"abc", 3, 3},
      {"äbc", 0, 0},
      {"abcdefgh", 0, 8},
      {"abcdefgä", 0, 7},
      {"abcdefghä", 0, 8},
      {"abcdefghijklmnoä", 2, 15},
      {"äabcdefghij", 2, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(core::ascii_run_end(c.text, c.from), c.end);
  }
}

TEST(Text, TrimDropsBlanksAndZeroCharacters) {
  // The explicit size keeps the zero character in the string.
  EXPECT_EQ(core::trim_right(std::string("ab\0  ", 5)), "ab");
  EXPECT_EQ(core::trim("  a b  "), "a b");
  EXPECT_TRUE(core::is_blank(std::string("  \0", 3)));
  EXPECT_FALSE(core::is_blank(" x"));
}

TEST(Cp1252, GermanTextRoundTrips) {
  const std::string utf8 = "Bodenschicht für Nägel, Öffnung Ü ß ° € „x“ – …";
  bool ok = false;
  const std::string bytes = core::encode_cp1252(utf8, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(static_cast<unsigned char>(core::encode_cp1252("ß")[0]), 0xDF);
  EXPECT_EQ(static_cast<unsigned char>(core::encode_cp1252("€")[0]), 0x80);
  EXPECT_EQ(core::decode_cp1252(bytes), utf8);
}

TEST(Cp1252, EveryByteRoundTripsIncludingUndefinedOnes) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  bool ok = false;
  // Decoding must give each of the 256 bytes a character of its own, or encoding could not restore
  // them all.
  EXPECT_EQ(core::encode_cp1252(core::decode_cp1252(all), &ok), all);
  EXPECT_TRUE(ok);
}

TEST(Cp1252, RefusesWhatItCannotHold) {
  bool ok = true;
  // The three bytes of one character give a single "?". The literal is split because b is a hex
  // digit and would be read into the escape before it.
  EXPECT_EQ(core::encode_cp1252("a\xE2\x88\x9A"
                                "b",
                                &ok),
            "a?b");  // square root sign
  EXPECT_FALSE(ok);
  EXPECT_FALSE(core::fits_cp1252("\xCE\xB1"));  // Greek alpha
  EXPECT_FALSE(core::fits_cp1252("\xFF"));      // invalid UTF-8
  EXPECT_TRUE(core::fits_cp1252("Straße"));
}

}  // namespace
