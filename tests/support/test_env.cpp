// Temporary folders for a test run and the clean-state reset.
#include "support/test_env.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace test_support {

namespace {
// Empty until prepare_environment has run. The deleting functions check for that, since with an
// empty root the folder names would be relative to the working directory.
std::filesystem::path g_root;
int g_folder_counter = 0;
}  // namespace

void prepare_environment() {
  // mkdtemp replaces the six X in place, so the pattern has to be a writable string and holds the
  // real folder name afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "pellisto-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  g_root = pattern;
  std::filesystem::create_directories(g_root / "config");
  std::filesystem::create_directories(g_root / "data");
  setenv("XDG_CONFIG_HOME", (g_root / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (g_root / "data").c_str(), 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
}

void remove_environment() {
  // With an error code remove_all reports a failure here instead of throwing at the end of the
  // run.
  std::error_code ec;
  if (!g_root.empty() && std::getenv("PELLISTO_KEEP_TEST_FILES") == nullptr) std::filesystem::remove_all(g_root, ec);
}

void empty_folders() {
  if (g_root.empty()) return;
  for (const char* sub : {"config", "data", "work"}) std::filesystem::remove_all(g_root / sub);
  std::filesystem::create_directories(g_root / "config");
  std::filesystem::create_directories(g_root / "data");
  g_folder_counter = 0;
}

std::filesystem::path temp_root() { return g_root; }

std::filesystem::path fresh_folder(const std::string& name) {
  // The counter keeps two folders of the same name apart: "recent" gives recent-1, then recent-2.
  auto dir = g_root / "work" / (name + "-" + std::to_string(++g_folder_counter));
  std::filesystem::create_directories(dir);
  return dir;
}

std::filesystem::path build_data_dir() { return PELLISTO_BUILD_DATA_DIR; }

std::filesystem::path fixture(const std::string& relative) {
  return std::filesystem::path(PELLISTO_TEST_SOURCE_DIR) / relative;
}

}  // namespace test_support
