/*
 * Walks both byte strings in step and stops at the first four-byte word that differs. A record is
 * taken as a length word, its data and a closing word, with the length read from the first string.
 */
#include "support/task_file_difference.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace test_support {

std::string task_file_difference(const std::string& a, const std::string& b) {
  if (a == b) return "same";
  std::size_t offset = 0;
  int record = 0;
  while (offset + 4 <= a.size() && offset + 4 <= b.size()) {
    ++record;
    std::int32_t length = 0;
    std::memcpy(&length, a.data() + offset, 4);
    // A length of 8 gives 16 bytes, words 0 to 3. A negative length counts as 0, so the walk still
    // moves on by 8.
    const std::size_t end = offset + 8 + static_cast<std::size_t>(std::max(length, 0));
    for (std::size_t at = offset; at < end && at + 4 <= a.size() && at + 4 <= b.size(); at += 4) {
      if (std::memcmp(a.data() + at, b.data() + at, 4) == 0) continue;
      float fa = 0.0f, fb = 0.0f;
      std::int32_t ia = 0, ib = 0;
      std::memcpy(&fa, a.data() + at, 4);
      std::memcpy(&fb, b.data() + at, 4);
      std::memcpy(&ia, a.data() + at, 4);
      std::memcpy(&ib, b.data() + at, 4);
      return "record " + std::to_string(record) + " word " + std::to_string((at - offset) / 4) + ": " +
             std::to_string(fa) + " (" + std::to_string(ia) + ") against " + std::to_string(fb) + " (" +
             std::to_string(ib) + ")";
    }
    offset = end;
  }
  return "lengths " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

}  // namespace test_support
