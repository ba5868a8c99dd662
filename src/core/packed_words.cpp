// Words packed by their runs of equal words.
#include "core/packed_words.h"

#include <algorithm>
#include <cstring>

namespace core {

namespace {

constexpr std::uint32_t run_mark = 0x80000000u;
// A run of two takes two words either way, but packing it could split a stretch and cost another
// head word.
constexpr std::size_t shortest_run = 3;
// The largest count that fits below the mark bit; a longer run or stretch is split over several
// heads.
constexpr std::size_t longest_stretch = run_mark - 1;

}  // namespace

// The words 5 5 5 7 8 become 0x80000003, 5, 2, 7, 8. The source must not lie inside `out`, whose
// storage can move as it grows.
void pack_words(const std::uint32_t* w, std::size_t n, std::vector<std::uint32_t>& out) {
  std::size_t i = 0;
  while (i < n) {
    // The words up to the next run worth packing, and that run.
    std::size_t j = i;
    std::size_t run = 1;
    while (j < n) {
      run = 1;
      while (j + run < n && w[j + run] == w[j] && run < longest_stretch) ++run;
      if (run >= shortest_run) break;
      j += run;
    }
    for (std::size_t from = i; from < j;) {
      const std::size_t count = std::min(j - from, longest_stretch);
      out.push_back(static_cast<std::uint32_t>(count));
      out.insert(out.end(), w + from, w + from + count);
      from += count;
    }
    // At j == n the scan ended without a run worth packing, and the last words already went out
    // with the stretch.
    if (j < n) {
      out.push_back(run_mark | static_cast<std::uint32_t>(run));
      out.push_back(w[j]);
      j += run;
    }
    i = j;
  }
}

bool packs_words(const std::vector<std::uint32_t>& packed, const std::uint32_t* w, std::size_t n) {
  std::size_t at = 0;
  std::size_t i = 0;
  while (i < packed.size()) {
    const std::uint32_t head = packed[i++];
    const std::size_t count = head & ~run_mark;
    // `at` never exceeds n, so the subtraction cannot wrap; this test also keeps the comparisons
    // below inside w.
    if (count > n - at) return false;
    if ((head & run_mark) != 0) {
      if (i == packed.size()) return false;
      const std::uint32_t v = packed[i++];
      for (const std::size_t end = at + count; at < end; ++at) {
        if (w[at] != v) return false;
      }
    } else {
      // The words left in `packed` are checked before memcmp reads them.
      if (count > packed.size() - i || std::memcmp(&packed[i], w + at, count * sizeof *w) != 0) return false;
      i += count;
      at += count;
    }
  }
  // A match that covers only the first words of w is not enough.
  return at == n;
}

// `out` must be another vector than `packed`, since iterators into `packed` are passed to its
// insert.
void unpack_words(const std::vector<std::uint32_t>& packed, std::vector<std::uint32_t>& out) {
  std::size_t i = 0;
  while (i < packed.size()) {
    const std::uint32_t head = packed[i++];
    const std::size_t count = head & ~run_mark;
    if ((head & run_mark) != 0) {
      if (i == packed.size()) return;
      out.insert(out.end(), count, packed[i++]);
    } else {
      // A stretch cut short yields the words that are there.
      const std::size_t available = std::min(count, packed.size() - i);
      out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(i),
                 packed.begin() + static_cast<std::ptrdiff_t>(i + available));
      i += available;
    }
  }
}

}  // namespace core
