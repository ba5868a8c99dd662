// Golden files: comparison, the update switch and the report of a difference.
#include "support/golden.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/test_env.h"

namespace test_support {

namespace {

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as empty,
// which is why the caller tests for a missing golden file first.
std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the file is flushed and closed by the time the function returns.
void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Only the exact value "1" counts; unset, "0" or "true" all leave the comparison on.
bool update_requested() {
  const char* value = std::getenv("PELLISTO_UPDATE_GOLDEN");
  return value != nullptr && std::string(value) == "1";
}

// Line number (1-based) and text of the line around byte `at`.
std::string line_at(const std::string& bytes, std::size_t at, int& number) {
  const std::size_t begin = at == 0 ? 0 : bytes.rfind('\n', at - 1);
  const std::size_t start = begin == std::string::npos || at == 0 ? 0 : begin + 1;
  std::size_t end = bytes.find('\n', at);
  if (end == std::string::npos) end = bytes.size();
  number = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(start), '\n'));
  return bytes.substr(start, std::min<std::size_t>(end - start, 200));
}

}  // namespace

::testing::AssertionResult matches_golden(const std::string& written, const std::string& relative) {
  const std::filesystem::path golden = fixture(relative);
  // The test run's temporary folder differs from run to run: it stands as "$TEMP".
  std::string bytes = written;
  const std::string temp = temp_root().string();
  // An empty folder name must be kept out of the loop: it would be found at every position and the
  // replacing would not end.
  for (std::size_t at = bytes.find(temp); !temp.empty() && at != std::string::npos; at = bytes.find(temp, at))
    bytes.replace(at, temp.size(), "$TEMP");
  // The folder is replaced before this point, so the golden file gets "$TEMP" too and later runs
  // can match it. In update mode nothing is compared.
  if (update_requested()) {
    write_bytes(golden, bytes);
    return ::testing::AssertionSuccess() << "golden file written: " << golden;
  }
  // The bytes written now, for a diff (kept with PELLISTO_KEEP_TEST_FILES=1).
  const std::filesystem::path actual = temp_root() / "golden" / relative;
  if (!std::filesystem::exists(golden)) {
    write_bytes(actual, bytes);
    return ::testing::AssertionFailure() << "no golden file " << golden
                                         << "; run the test with PELLISTO_UPDATE_GOLDEN=1 to write it";
  }
  const std::string expected = file_bytes(golden);
  if (expected == bytes) return ::testing::AssertionSuccess();
  write_bytes(actual, bytes);
  // When one text is the beginning of the other, `at` stops at the shorter length, and the sizes
  // in the message tell the two apart.
  std::size_t at = 0;
  while (at < expected.size() && at < bytes.size() && expected[at] == bytes[at]) ++at;
  int line = 0;
  // Both calls set `line`, to the same number, because all bytes before `at` are equal.
  const std::string want = line_at(expected, std::min(at, expected.size()), line);
  const std::string got = line_at(bytes, std::min(at, bytes.size()), line);
  return ::testing::AssertionFailure()
         << golden.filename() << " differs from byte " << at << " on (line " << line << "), sizes " << expected.size()
         << " and " << bytes.size() << ":\n  golden: " << want << "\n  now:    " << got << "\nthe new bytes are in "
         << actual << "; if the change is meant, run with PELLISTO_UPDATE_GOLDEN=1 and review the diff";
}

}  // namespace test_support
