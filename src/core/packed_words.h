// Lists of 32-bit words packed by their runs of equal words, for what is kept in memory
// while a calculation runs and compared or put back word for word later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace core {

// Appends the n words at w to `out`, packed: a run of three or more equal words as its length
// with the top bit set and the word, the words between runs as their number and themselves.
void pack_words(const std::uint32_t* w, std::size_t n, std::vector<std::uint32_t>& out);
// Whether `packed` packs exactly the n words at w.
bool packs_words(const std::vector<std::uint32_t>& packed, const std::uint32_t* w, std::size_t n);
// Appends the words `packed` packs to `out`.
void unpack_words(const std::vector<std::uint32_t>& packed, std::vector<std::uint32_t>& out);

}  // namespace core
