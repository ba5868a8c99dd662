// Runs wmf2svg on a metafile and parses metafile records for the tests.
#include "wmf_reader_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

// Spawns the external converter and waits for its exit code, then hands tests the SVG text it
// wrote. Separately decodes a metafile's bytes into header words and records, and counts matching
// tags in SVG text. No state is kept between calls.
extern char** environ;

namespace wmf_test {

namespace {

// Yields the exit code, or -1 when the spawn or wait fails or a signal ended the child. The argv
// pointers borrow the strings in args, which must outlive the spawn.
int run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool reader_available() {
  const int rc = run({"wmf2svg", "--version"});
  // 127 is what a spawned child exits with when the program could not be executed.
  return rc >= 0 && rc != 127;
}

std::string svg_of(const std::filesystem::path& wmf) {
  const std::filesystem::path svg = std::filesystem::path(wmf).replace_extension(".svg");
  std::error_code ec;
  // A leftover SVG from an earlier run must not pass for this run's output.
  std::filesystem::remove(svg, ec);
  if (run({"wmf2svg", "-o", svg.string(), wmf.string()}) != 0) return {};
  std::ifstream in(svg, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool parse(const std::string& bytes, std::vector<std::uint16_t>& header, std::vector<Record>& records) {
  header.clear();
  records.clear();
  if (bytes.size() % 2 != 0 || bytes.size() < 18) return false;
  std::vector<std::uint16_t> words(bytes.size() / 2);
  for (std::size_t i = 0; i < words.size(); ++i)
    words[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                          (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  header.assign(words.begin(), words.begin() + 9);
  std::size_t pos = 9;
  while (pos + 3 <= words.size()) {
    const std::uint32_t size = words[pos] | (static_cast<std::uint32_t>(words[pos + 1]) << 16);
    // The size counts 16-bit words including the three of size and function, so 5 leaves two
    // parameters; a size of 0 would never advance pos.
    if (size < 3 || pos + size > words.size()) return false;
    Record r;
    r.function = words[pos + 2];
    r.params.assign(words.begin() + static_cast<long>(pos) + 3, words.begin() + static_cast<long>(pos + size));
    records.push_back(r);
    pos += size;
    // Function 0 ends the list, and words after it make the parse fail.
    if (r.function == 0) return pos == words.size();
  }
  return false;
}

int svg_count(const std::string& svg, const std::string& element, const std::string& style) {
  int count = 0;
  for (std::size_t pos = svg.find(element); pos != std::string::npos; pos = svg.find(element, pos + 1)) {
    const std::size_t end = svg.find('>', pos);
    if (end == std::string::npos) break;
    const std::string tag = svg.substr(pos, end - pos);
    // The closing ; or quote keeps "stroke:red" from matching a longer value that starts the same.
    if (tag.find(style + ";") != std::string::npos || tag.find(style + "\"") != std::string::npos) ++count;
  }
  return count;
}

}  // namespace wmf_test
