// Words packed by their runs come back as they were, and a packed list matches only the words
// it packs: a word changed inside a run or between runs, one more or one less, is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/packed_words.h"

namespace {

using Words = std::vector<std::uint32_t>;

Words packed(const Words& w) {
  Words p;
  core::pack_words(w.data(), w.size(), p);
  return p;
}

TEST(PackedWords, ComeBackAsTheyWereAndMatchOnlyThemselves) {
  const std::uint32_t nan_mark = 0x7fa1ce55u;
  const struct {
    const char* name;
    Words words;
  } cases[] = {
      {"none", {}},
      {"one", {7}},
      {"two equal", {7, 7}},
      {"three equal", {7, 7, 7}},
      {"a run between others", {1, 2, 5, 5, 5, 5, 3}},
      {"runs at both ends", {0, 0, 0, 0, 9, 8, 0x80000000u, 0x80000000u, 0x80000000u}},
      {"pairs only", {4, 4, 6, 6, 4, 4}},
      {"the top bit set", {0x80000003u, 0xffffffffu, 0x80000003u}},
      {"long run", Words(1000, nan_mark)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Words p = packed(c.words);
    Words back;
    core::unpack_words(p, back);
    EXPECT_EQ(back, c.words);
    EXPECT_TRUE(core::packs_words(p, c.words.data(), c.words.size()));
    // Each word changed in one bit, one word more and one less.
    for (std::size_t i = 0; i < c.words.size(); ++i) {
      Words changed = c.words;
      changed[i] ^= 1u;
      EXPECT_FALSE(core::packs_words(p, changed.data(), changed.size())) << "word " << i;
    }
    Words longer = c.words;
    longer.push_back(longer.empty() ? 0 : longer.back());
    EXPECT_FALSE(core::packs_words(p, longer.data(), longer.size()));
    if (!c.words.empty()) {
      EXPECT_FALSE(core::packs_words(p, c.words.data(), c.words.size() - 1));
    }
  }
  // Runs take little room.
  EXPECT_EQ(packed(Words(1000, nan_mark)).size(), 2u);
}

}  // namespace
