// The group structure of a written RTF document.
#include "support/rtf_groups.h"

#include <fstream>
#include <iterator>

namespace test_support {

// Tracks the brace depth over the raw bytes in one pass and returns the first fault found as text,
// or an empty string when the groups balance.
std::string rtf_group_fault(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "the document " + path.string() + " was not written";
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  long depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      // Steps over the byte after a backslash, so an escaped brace leaves the depth unchanged.
      ++i;
    } else if (text[i] == '{') {
      ++depth;
    } else if (text[i] == '}' && --depth < 0) {
      return "the document closes a group it did not open at byte " + std::to_string(i);
    }
  }
  if (text.empty() || text[0] != '{') return "the document does not start with a group";
  return depth == 0 ? "" : "the document leaves " + std::to_string(depth) + " groups open";
}

}  // namespace test_support
