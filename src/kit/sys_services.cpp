// System services on Linux: files, folders, programs started from an argument
// vector (fork and exec, never a shell), the monotonic clock, the desktop's
// file associations and the screen size.
#include "kit/sys.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "kit/text.h"

namespace sys {

namespace fs = std::filesystem;

// ---- Files -------------------------------------------------------------------------------------

bool file_exists(const fs::path& path) {
  std::error_code ec;
  return !path.empty() && fs::exists(path, ec);
}

std::int64_t file_size(const fs::path& path) {
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(path, ec)) return -1;
  auto size = fs::file_size(path, ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}

std::int32_t delete_file(const fs::path& path) {
  std::error_code ec;
  if (path.empty() || fs::is_directory(path, ec)) return 0;
  return fs::remove(path, ec) ? 1 : 0;
}

bool can_write_file(const fs::path& path) {
  std::error_code ec;
  bool existed = fs::exists(path, ec);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  if (!existed) fs::remove(path, ec);
  return true;
}

namespace {

// Symbolic links lead to the file they name; a link is never replaced by a file. The system
// follows at most this many links in a path.
constexpr int largest_link_chain = 40;

// The file at the end of the chain of links that starts at `path` (the path itself when it is no
// link; a missing file at the end is fine). False when the chain does not end in as many links as
// the system follows (a loop) or a link cannot be read.
bool link_target(const fs::path& path, fs::path& target) {
  fs::path p = path;
  for (int hop = 0;; ++hop) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = p;
      return true;
    }
    if (hop == largest_link_chain) return false;
    std::error_code ec;
    const fs::path next = fs::read_symlink(p, ec);
    if (ec) return false;
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
}

bool write_all(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

fs::path folder_of(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// The start of the names of the new files written for `target`: ".<name>.<host>.", followed by
// "<process>.<n>.tmp". The name is cut so that the whole stays within the file system's limit of
// 255 bytes.
std::string temp_prefix(const fs::path& target) {
  return "." + target.filename().string().substr(0, 150) + "." + host_name() + ".";
}

// A new file beside `target` under a name no other file has; -1 when none can be made.
int create_unique_temp(const fs::path& target, fs::path& temp) {
  const std::string stem = temp_prefix(target) + std::to_string(::getpid()) + ".";
  for (int n = 0; n < 1000; ++n) {
    temp = folder_of(target) / (stem + std::to_string(n) + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The process of a new file's name after its prefix ("<process>.<n>.tmp"); 0 for another name.
pid_t temp_process(const std::string& rest) {
  std::size_t i = 0;
  long long pid = 0;
  while (i < rest.size() && i < 10 && rest[i] >= '0' && rest[i] <= '9') pid = pid * 10 + (rest[i++] - '0');
  if (i == 0 || i >= rest.size() || rest[i] != '.' || pid > std::numeric_limits<pid_t>::max()) return 0;
  const std::size_t n = ++i;
  while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') ++i;
  if (i == n || rest.compare(i, std::string::npos, ".tmp") != 0) return 0;
  return static_cast<pid_t>(pid);
}

// Removes the new files that earlier writes of `target` on this host left when their process
// was ended before the rename. Those of a process that still runs, and those of other hosts (a
// shared folder), are kept.
void remove_leftover_temps(const fs::path& target) {
  const std::string prefix = temp_prefix(target);
  std::error_code ec;
  for (fs::directory_iterator it(folder_of(target), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const pid_t pid = temp_process(name.substr(prefix.size()));
    if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

void sync_folder(const fs::path& file) {
  const int fd = ::open(folder_of(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string host_name() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) name[0] = '\0';
  // Only characters that are harmless in a file name, and not too many of them.
  std::string host;
  for (const char* c = name; *c != '\0' && host.size() < 64; ++c) {
    const bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') || *c == '-' ||
                       *c == '_' || *c == '.';
    host += plain ? *c : '_';
  }
  return host.empty() ? std::string("localhost") : host;
}

bool write_file_atomically(const fs::path& path, const std::string& bytes) {
  fs::path target;
  if (path.empty() || !link_target(path, target)) return false;
  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed) {
    // A file that may not be written is not replaced either; a file without any
    // write permission counts as read-only also for the administrator.
    if (!S_ISREG(old.st_mode)) return false;
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 || (old.st_mode & 0222) == 0) return false;
  }

  remove_leftover_temps(target);
  fs::path temp;
  const int fd = create_unique_temp(target, temp);
  if (fd < 0) return false;
  bool ok = write_all(fd, bytes);
  // The new file keeps the permission bits of the one it replaces.
  if (ok && existed && ::fchmod(fd, old.st_mode & 07777) != 0) ok = false;
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false;
  std::error_code ec;
  if (!ok) {
    fs::remove(temp, ec);
    return false;
  }
  sync_folder(target);
  return true;
}

bool write_scratch_file(const fs::path& path, const std::string& bytes) {
  if (path.empty()) return false;
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) {
    // As for an atomic write: only a regular file that may be written, by the administrator too.
    if (!S_ISREG(old.st_mode)) return false;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 || (old.st_mode & 0222) == 0) return false;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return false;
  bool ok = write_all(fd, bytes);
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    std::error_code ec;
    fs::remove(path, ec);
  }
  return ok;
}

ReadResult read_file_bounded(const fs::path& path, std::size_t limit, std::string& bytes) {
  bytes.clear();
  if (path.empty()) return ReadResult::not_opened;
  // Without waiting: a FIFO opened for reading would wait for a writer; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return ReadResult::not_opened;
  ReadResult result = ReadResult::read;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    result = ReadResult::not_opened;
  } else if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > limit) {
    result = ReadResult::too_large;
  } else {
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    // A multiple of 8 bytes: some files of /proc take only reads of whole 8-byte entries.
    char buffer[65536];
    while (true) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result = ReadResult::read_error;
        break;
      }
      if (n == 0) break;
      if (static_cast<std::size_t>(n) > limit - bytes.size()) {
        result = ReadResult::too_large;
        break;
      }
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (result != ReadResult::read) std::string().swap(bytes);
  return result;
}

bool read_file(const fs::path& path, std::string& bytes) {
  return read_file_bounded(path, largest_whole_file, bytes) == ReadResult::read;
}

namespace {

// The file of fixed-length records last read, kept open: the program reads its text records one at
// a time, hundreds in a run, and opening the file (or looking up its path) costs more than the read.
// The descriptor stands for the path while the file still has a name: one changed in place is read
// as it now is, one removed or replaced by another (renamed over it) is opened afresh.
struct KeptRecordFile {
  std::mutex lock;
  std::string path;
  int fd = -1;
};
KeptRecordFile kept_record_file;

void forget_record_file(KeptRecordFile& k) {
  if (k.fd >= 0) ::close(k.fd);
  k.fd = -1;
  k.path.clear();
}

}  // namespace

std::int64_t read_file_at(const fs::path& path, std::uint64_t offset, char* out, std::size_t size) {
  if (path.empty()) return -1;
  KeptRecordFile& k = kept_record_file;
  const std::lock_guard<std::mutex> guard(k.lock);
  struct stat held {};
  const bool kept = k.fd >= 0 && k.path == path.native() && ::fstat(k.fd, &held) == 0 && held.st_nlink > 0;
  int fd = k.fd;
  if (!kept) {
    forget_record_file(k);
    // Without waiting: a FIFO opened for reading would wait for a writer.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
  }
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, out + got, size - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (!kept) {
    // Only a regular file is kept; anything else is closed at once, as it always was.
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
      k.fd = fd;
      k.path = path.native();
    } else {
      ::close(fd);
    }
  }
  return static_cast<std::int64_t>(got);
}

// ---- Folders -----------------------------------------------------------------------------------

fs::path current_directory() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  return ec ? fs::path() : p;
}

bool set_current_directory(const fs::path& path) {
  std::error_code ec;
  fs::current_path(path, ec);
  return !ec;
}

namespace {
fs::path home() {
  const char* h = std::getenv("HOME");
  return h != nullptr && *h != '\0' ? fs::path(h) : fs::path("/tmp");
}
fs::path env_folder(const char* name, const fs::path& fallback) {
  const char* v = std::getenv(name);
  // The XDG rules take only absolute paths.
  if (v != nullptr && *v == '/') return fs::path(v);
  return fallback;
}
}  // namespace

fs::path config_home() { return env_folder("XDG_CONFIG_HOME", home() / ".config"); }
fs::path data_home() { return env_folder("XDG_DATA_HOME", home() / ".local" / "share"); }

std::vector<fs::path> data_dirs() {
  std::vector<fs::path> out{data_home()};
  const char* v = std::getenv("XDG_DATA_DIRS");
  std::string dirs = v != nullptr && *v != '\0' ? v : "/usr/local/share:/usr/share";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t colon = dirs.find(':', start);
    std::string d = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!d.empty() && d[0] == '/') out.emplace_back(d);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return out;
}

fs::path executable_path() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : p;
}

// ---- Programs ----------------------------------------------------------------------------------

std::string find_program(const std::string& name) {
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : "";
  const char* v = std::getenv("PATH");
  std::string path = v != nullptr ? v : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t colon = path.find(':', start);
    std::string dir = path.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (dir.empty()) dir = ".";
    std::string candidate = dir + "/" + name;
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return "";
}

namespace {

// The argument vector as the exec calls take it; built before any fork.
struct ExecArgs {
  std::string program;
  std::vector<std::string> args;
  std::vector<char*> pointers;
  explicit ExecArgs(const std::vector<std::string>& argv) : args(argv) {
    if (!args.empty()) program = find_program(args[0]);
    for (std::string& a : args) pointers.push_back(a.data());
    pointers.push_back(nullptr);
  }
  bool usable() const { return !program.empty(); }
};

std::int32_t exit_code_of(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

std::int32_t wait_for(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return exit_code_of(status);
}

}  // namespace

bool start_program(const std::vector<std::string>& argv) {
  ExecArgs e(argv);
  if (!e.usable()) return false;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (child == 0) {
    // The middle process starts the program and ends at once, so the program is not our child
    // and leaves no zombie behind. Only async-signal-safe calls from here on.
    ::close(fds[0]);
    pid_t grandchild = ::fork();
    if (grandchild < 0) {
      int err = errno;
      ssize_t ignored = ::write(fds[1], &err, sizeof err);
      (void)ignored;
      ::_exit(1);
    }
    if (grandchild == 0) {
      ::setsid();
      ::execve(e.program.c_str(), e.pointers.data(), environ);
      int err = errno;
      ssize_t ignored = ::write(fds[1], &err, sizeof err);
      (void)ignored;
      ::_exit(127);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  wait_for(child);
  int err = 0;
  ssize_t n;
  do {
    n = ::read(fds[0], &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  ::close(fds[0]);
  return n == 0;  // the pipe closed on a successful exec without a word
}

std::int32_t run_program(const std::vector<std::string>& argv) {
  ExecArgs e(argv);
  if (!e.usable()) return -1;
  pid_t pid = 0;
  if (::posix_spawn(&pid, e.program.c_str(), nullptr, nullptr, e.pointers.data(), environ) != 0) return -1;
  return wait_for(pid);
}

std::int32_t run_program_output(const std::vector<std::string>& argv, std::string& output) {
  output.clear();
  ExecArgs e(argv);
  if (!e.usable()) return -1;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, e.program.c_str(), &actions, nullptr, e.pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return -1;
  }
  char buffer[4096];
  while (true) {
    ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  return wait_for(pid);
}

std::vector<std::string> split_command_line(const std::string& command) {
  std::vector<std::string> out;
  std::string current;
  bool in_quotes = false, have = false;
  for (char c : command) {
    if (c == '"') {
      in_quotes = !in_quotes;
      have = true;
    } else if ((c == ' ' || c == '\t') && !in_quotes) {
      if (have) out.push_back(current);
      current.clear();
      have = false;
    } else {
      current += c;
      have = true;
    }
  }
  if (have) out.push_back(current);
  return out;
}

std::vector<std::string> expand_command(const std::string& command, const std::string& path) {
  std::vector<std::string> argv = split_command_line(command);
  bool replaced = false;
  for (std::string& a : argv) {
    std::size_t pos = a.find("%1");
    if (pos == std::string::npos) continue;
    a.replace(pos, 2, path);
    replaced = true;
  }
  if (!replaced && !argv.empty()) argv.push_back(path);
  return argv;
}

// ---- Clock -------------------------------------------------------------------------------------

namespace {
const std::chrono::steady_clock::time_point g_clock_start = std::chrono::steady_clock::now();
}

double clock_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_clock_start).count();
}

std::int64_t clock_hundredths() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_clock_start)
             .count() /
         10;
}

void sleep_seconds(double seconds) {
  if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// ---- Desktop -----------------------------------------------------------------------------------

bool display_available() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d != nullptr && *d != '\0') || (w != nullptr && *w != '\0');
}

void screen_size(std::int32_t& width, std::int32_t& height) {
  width = 1920;
  height = 1080;
}

namespace {

// The MIME type of an ending from the shared MIME database, with a few known ones as fallback.
std::string mime_type_of(const std::string& ending) {
  std::string best;
  int best_weight = -1;
  std::string glob = "*." + ending;
  for (const fs::path& dir : data_dirs()) {
    std::ifstream in(dir / "mime" / "globs2");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::size_t c1 = line.find(':');
      std::size_t c2 = c1 == std::string::npos ? c1 : line.find(':', c1 + 1);
      if (c2 == std::string::npos) continue;
      std::string pattern = line.substr(c2 + 1);
      std::size_t c3 = pattern.find(':');
      if (c3 != std::string::npos) pattern.resize(c3);
      if (!kit::equals_ignoring_case(pattern, glob)) continue;
      int weight = std::atoi(line.substr(0, c1).c_str());
      if (weight > best_weight) {
        best_weight = weight;
        best = line.substr(c1 + 1, c2 - c1 - 1);
      }
    }
    if (!best.empty()) return best;
  }
  if (ending == "rtf") return "application/rtf";
  if (ending == "htm" || ending == "html") return "text/html";
  if (ending == "pdf") return "application/pdf";
  if (ending == "txt") return "text/plain";
  return "";
}

// The desktop file id of the default application from the mimeapps.list files.
std::string default_from_mimeapps(const std::string& mime) {
  std::vector<fs::path> lists{config_home() / "mimeapps.list"};
  for (const fs::path& d : data_dirs()) lists.push_back(d / "applications" / "mimeapps.list");
  for (const fs::path& file : lists) {
    std::ifstream in(file);
    std::string line;
    bool in_defaults = false;
    while (std::getline(in, line)) {
      if (!line.empty() && line[0] == '[') {
        in_defaults = line.rfind("[Default Applications]", 0) == 0;
        continue;
      }
      if (!in_defaults || line.rfind(mime + "=", 0) != 0) continue;
      std::string ids = line.substr(mime.size() + 1);
      std::size_t semi = ids.find(';');
      return kit::trim(ids.substr(0, semi));
    }
  }
  return "";
}

// Whether a ';'-separated list of a desktop entry holds the item.
bool listed(const std::string& list, const std::string& item) {
  std::size_t start = 0;
  while (start < list.size()) {
    const std::size_t semi = list.find(';', start);
    if (kit::trim(list.substr(start, semi == std::string::npos ? std::string::npos : semi - start)) == item) return true;
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  return false;
}

// For a type without a default application, the freedesktop fallback: an installed application
// whose desktop file lists the type, the folders in their order of precedence and in each the
// files by name. A hidden entry (Hidden=true) is not installed.
std::string application_listing(const std::string& mime) {
  for (const fs::path& d : data_dirs()) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (const fs::directory_entry& f : fs::directory_iterator(d / "applications", ec))
      if (f.path().extension() == ".desktop") files.push_back(f.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::ifstream in(file);
      std::string line;
      bool in_entry = false, lists_type = false, hidden = false;
      while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') {
          in_entry = line.rfind("[Desktop Entry]", 0) == 0;
          continue;
        }
        if (!in_entry) continue;
        if (line.rfind("MimeType=", 0) == 0) lists_type = listed(line.substr(9), mime);
        if (line.rfind("Hidden=", 0) == 0) hidden = kit::trim(line.substr(7)) == "true";
      }
      if (lists_type && !hidden) return file.filename().string();
    }
  }
  return "";
}

// The Exec line of a desktop file as a command line (desktop_exec_command).
std::string exec_of(const std::string& desktop_id) {
  for (const fs::path& d : data_dirs()) {
    std::ifstream in(d / "applications" / desktop_id);
    if (!in) continue;
    std::string line;
    bool in_entry = false;
    while (std::getline(in, line)) {
      if (!line.empty() && line[0] == '[') {
        in_entry = line.rfind("[Desktop Entry]", 0) == 0;
        continue;
      }
      if (in_entry && line.rfind("Exec=", 0) == 0) return desktop_exec_command(line.substr(5));
    }
  }
  return "";
}

// The escapes of every string value of a desktop entry: \s, \n, \t, \r and \\. They are undone
// before the quoting of Exec, so another backslash stays for the quoting rules.
std::string unescape_desktop_string(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char next = value[i] == '\\' && i + 1 < value.size() ? value[i + 1] : '\0';
    char plain = '\0';
    switch (next) {
      case 's':
        plain = ' ';
        break;
      case 'n':
        plain = '\n';
        break;
      case 't':
        plain = '\t';
        break;
      case 'r':
        plain = '\r';
        break;
      case '\\':
        plain = '\\';
        break;
      default:
        break;
    }
    if (plain == '\0') {
      out += value[i];
    } else {
      out += plain;
      ++i;
    }
  }
  return out;
}

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// One argument of an Exec line: its text, and where the file goes into it.
struct ExecArgument {
  std::string text;
  std::size_t file_at = std::string::npos;
};

// The arguments of an Exec value whose string escapes are undone: separated by blanks, a double-
// quoted part with the escapes \" \` \$ \\ and no field code, %% a percent sign, the first file
// code the file's place, the other codes nothing. Nothing for a field code inside quotes or an
// unclosed quote.
std::optional<std::vector<ExecArgument>> exec_arguments(const std::string& exec) {
  std::vector<ExecArgument> args;
  ExecArgument current;
  bool have = false, file_seen = false;
  std::size_t i = 0;
  while (i < exec.size()) {
    const char c = exec[i];
    const char next = i + 1 < exec.size() ? exec[i + 1] : '\0';
    if (c == ' ' || c == '\t') {
      if (have) args.push_back(current);
      current = ExecArgument{};
      have = false;
      ++i;
    } else if (c == '"') {
      have = true;
      for (++i;; ++i) {
        if (i >= exec.size()) return std::nullopt;
        const char q = exec[i];
        const char after = i + 1 < exec.size() ? exec[i + 1] : '\0';
        if (q == '"') break;
        if (q == '\\' && after != '\0' && std::strchr("\"`$\\", after) != nullptr) {
          current.text += after;
          ++i;
        } else if (q == '%' && after == '%') {
          current.text += '%';
          ++i;
        } else if (q == '%' && is_ascii_letter(after)) {
          return std::nullopt;
        } else {
          current.text += q;
        }
      }
      ++i;
    } else if (c == '%' && (next == '%' || is_ascii_letter(next))) {
      if (next == '%') {
        current.text += '%';
        have = true;
      } else if (std::strchr("fFuU", next) != nullptr && !file_seen) {
        current.file_at = current.text.size();
        file_seen = have = true;
      }
      // %i, %c, %k, a second file code and the deprecated codes give nothing.
      i += 2;
    } else {
      current.text += c;
      have = true;
      ++i;
    }
  }
  if (have) args.push_back(current);
  return args;
}

}  // namespace

std::string desktop_exec_command(const std::string& exec) {
  const auto args = exec_arguments(unescape_desktop_string(exec));
  if (!args || args->empty()) return "";
  // split_command_line takes double quotes only for grouping, and expand_command puts the file
  // in place of the first "%1" of each argument.
  std::string out;
  bool file_placed = false;
  for (const ExecArgument& a : *args) {
    std::string word = a.text;
    if (a.file_at != std::string::npos) word.insert(a.file_at, "%1");
    if (word.find('"') != std::string::npos || word.find("%1") != a.file_at) return "";
    file_placed = file_placed || a.file_at != std::string::npos;
    const bool quoted =
        word.empty() || a.file_at != std::string::npos || word.find_first_of(" \t") != std::string::npos;
    if (!out.empty()) out += ' ';
    out += quoted ? "\"" + word + "\"" : word;
  }
  if (!file_placed) out += " \"%1\"";
  return out;
}

std::string file_association(const std::string& ending) {
  std::string e = kit::to_lower_ascii(kit::trim(ending));
  while (!e.empty() && e[0] == '.') e.erase(0, 1);
  if (e.empty()) return "";
  std::string mime = mime_type_of(e);
  if (mime.empty()) return "";
  std::string id;
  if (!find_program("xdg-mime").empty()) {
    std::string out;
    if (run_program_output({"xdg-mime", "query", "default", mime}, out) == 0) id = kit::trim(out);
    std::size_t nl = id.find('\n');
    if (nl != std::string::npos) id = kit::trim(id.substr(0, nl));
  }
  if (id.empty()) id = default_from_mimeapps(mime);
  if (id.empty()) id = application_listing(mime);
  if (id.empty() || id.find('/') != std::string::npos) return "";
  return exec_of(id);
}

}  // namespace sys
