// System services: programs started from an argument vector with and without
// waiting, files, the clock and the desktop's association of an ending.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "kit/gino_registry.h"
#include "kit/sys.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;

TEST(Programs, RunWaitsAndReturnsTheExitCode) {
  EXPECT_EQ(sys::run_program({"/bin/true"}), 0);
  EXPECT_EQ(sys::run_program({"/bin/sh", "-c", "exit 3"}), 3);
  EXPECT_EQ(sys::run_program({"true"}), 0);  // found on PATH
  EXPECT_EQ(sys::run_program({"/nicht/vorhanden"}), -1);
  EXPECT_EQ(sys::run_program({}), -1);
  EXPECT_EQ(gino::execute_sys_command({"/bin/sh", "-c", "exit 4"}, 1), 4);
}

TEST(Programs, AnArgumentWithBlanksAndQuotesArrivesAsOneArgument) {
  auto dir = test_support::fresh_folder("args");
  const std::string awkward = "Datei mit \"Anführung\" und ; $(rm -rf x) `y`.rtf";
  std::string out;
  // printf prints each argument on its own line: the count of lines is the count of arguments.
  EXPECT_EQ(sys::run_program_output({"printf", "[%s]\\n", awkward, "zwei"}, out), 0);
  EXPECT_EQ(out, "[" + awkward + "]\n[zwei]\n");
  std::vector<std::string> argv = sys::expand_command("\"/usr/bin/my writer\" --view \"%1\"", "/tmp/a b/c.rtf");
  EXPECT_EQ(argv, (std::vector<std::string>{"/usr/bin/my writer", "--view", "/tmp/a b/c.rtf"}));
  EXPECT_EQ(sys::expand_command("abiword", "/tmp/x y.rtf"), (std::vector<std::string>{"abiword", "/tmp/x y.rtf"}));
}

TEST(Programs, StartReturnsAtOnceAndTheProgramRuns) {
  auto dir = test_support::fresh_folder("start");
  fs::path mark = dir / "gestartet mit Blank";
  auto before = std::chrono::steady_clock::now();
  ASSERT_TRUE(sys::start_program({"/bin/sh", "-c", "sleep 0.3; : > \"$1\"", "sh", mark.string()}));
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(250));
  for (int i = 0; i < 100 && !sys::file_exists(mark); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(sys::file_exists(mark));
  EXPECT_FALSE(sys::start_program({"/nicht/vorhanden"}));
  EXPECT_EQ(gino::execute_sys_command({"/nicht/vorhanden"}, 0), -1);
  EXPECT_EQ(gino::execute_sys_command({"/bin/true"}, -1), 0);
}

TEST(Files, ExistenceSizeAndDeletionCount) {
  auto dir = test_support::fresh_folder("files");
  fs::path f = dir / "a.rtf";
  EXPECT_FALSE(sys::file_exists(f));
  EXPECT_EQ(sys::file_size(f), -1);
  EXPECT_EQ(sys::delete_file(f), 0);
  ASSERT_TRUE(sys::write_file_atomically(f, "12345"));
  EXPECT_TRUE(sys::file_exists(f));
  EXPECT_EQ(sys::file_size(f), 5);
  EXPECT_TRUE(sys::can_write_file(f));
  EXPECT_EQ(sys::delete_file(f), 1);
  EXPECT_EQ(sys::delete_file(dir), 0);  // never a folder
  ASSERT_TRUE(sys::write_file_atomically(f, "x"));
  EXPECT_FALSE(sys::write_file_atomically(f / "below a file", "x"));
  EXPECT_EQ(sys::file_size(f), 1);
}

// A scratch file is written in place: a longer old file is cut to the new bytes, no new file is
// left beside it, and what may not be written (a read-only file, a folder, a FIFO, a missing
// folder) is refused and stays as it was.
TEST(Files, ScratchFileIsWrittenInPlaceAndRefusesWhatMayNotBeWritten) {
  auto dir = test_support::fresh_folder("scratch");
  const fs::path f = dir / "PELO.wmf";
  ASSERT_TRUE(sys::write_scratch_file(f, "a longer old picture"));
  ASSERT_TRUE(sys::write_scratch_file(f, "new"));
  std::string back;
  ASSERT_TRUE(sys::read_file(f, back));
  EXPECT_EQ(back, "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  const fs::path read_only = dir / "fest.wmf";
  std::ofstream(read_only) << "kept";
  fs::permissions(read_only, fs::perms::owner_read);
  const fs::path fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& p : {read_only, dir, fifo, dir / "missing" / "a.wmf"}) {
    SCOPED_TRACE(p.string());
    EXPECT_FALSE(sys::write_scratch_file(p, "x"));
  }
  ASSERT_TRUE(sys::read_file(read_only, back));
  EXPECT_EQ(back, "kept");
}

// Whole files are read by read() calls whose errors are checked, up to a bound that holds also for
// the files of /proc, whose size the file system gives as 0.
TEST(Files, WholeFileReadIsBoundedAndItsErrorsChecked) {
  auto dir = test_support::fresh_folder("whole");
  ASSERT_TRUE(sys::write_file_atomically(dir / "f.txt", "12345"));
  using sys::ReadResult;
  const struct {
    const char* name;
    fs::path path;
    std::size_t limit;
    ReadResult result;
  } cases[] = {
      {"a file of the bound", dir / "f.txt", 5, ReadResult::read},
      {"a file beyond the bound", dir / "f.txt", 4, ReadResult::too_large},
      {"a file of size 0 with text", "/proc/self/status", sys::largest_whole_file, ReadResult::read},
      {"the same beyond the bound", "/proc/self/status", 16, ReadResult::too_large},
      {"a file of size 0 without end", "/proc/self/pagemap", std::size_t{1} << 20, ReadResult::too_large},
      {"a read that fails", "/proc/self/mem", sys::largest_whole_file, ReadResult::read_error},
      {"a missing file", dir / "fehlt.txt", sys::largest_whole_file, ReadResult::not_opened},
      {"a folder", dir, sys::largest_whole_file, ReadResult::not_opened},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = "alt";
    EXPECT_EQ(sys::read_file_bounded(c.path, c.limit, bytes), c.result);
    if (c.result != ReadResult::read) {
      EXPECT_TRUE(bytes.empty());
    }
  }
  std::string bytes;
  ASSERT_EQ(sys::read_file_bounded("/proc/self/status", sys::largest_whole_file, bytes), ReadResult::read);
  EXPECT_EQ(bytes.rfind("Name:", 0), 0u);
  EXPECT_NE(bytes.find("\nPid:"), std::string::npos);

  // read_file gives false for a failing read, as for a missing file.
  EXPECT_TRUE(sys::read_file(dir / "f.txt", bytes));
  EXPECT_EQ(bytes, "12345");
  EXPECT_FALSE(sys::read_file("/proc/self/mem", bytes));
  EXPECT_TRUE(bytes.empty());
}

// Records are read from the file the path names at each read, though the file stays open between
// reads: one changed in place is read as it now is, one replaced or removed is not read from the
// old file, and switching between files reads each.
TEST(Files, RecordReadsFollowTheFileThePathNames) {
  auto dir = test_support::fresh_folder("records");
  const fs::path f = dir / "texte.rnd", other = dir / "andere.rnd";
  auto record = [](const fs::path& p, std::uint64_t at, std::size_t size) {
    char buf[8] = {};
    const std::int64_t got = sys::read_file_at(p, at, buf, size);
    return got < 0 ? std::string("fehlt") : std::string(buf, static_cast<std::size_t>(got));
  };
  ASSERT_TRUE(sys::write_file_atomically(f, "AAAABBBB"));
  ASSERT_TRUE(sys::write_file_atomically(other, "xxxxyyyy"));
  EXPECT_EQ(record(f, 4, 4), "BBBB");
  EXPECT_EQ(record(f, 6, 4), "BB") << "short at the end";
  EXPECT_EQ(record(f, 0, 0), "") << "a read of nothing from a file that is there";
  {
    std::fstream in_place(f, std::ios::in | std::ios::out | std::ios::binary);
    in_place.seekp(4);
    in_place << "CCCC";
  }
  EXPECT_EQ(record(f, 4, 4), "CCCC") << "changed in place";
  ASSERT_TRUE(sys::write_file_atomically(f, "DDDDEEEE"));  // a new file renamed over the old
  EXPECT_EQ(record(f, 4, 4), "EEEE") << "replaced";
  EXPECT_EQ(record(other, 0, 4), "xxxx");
  EXPECT_EQ(record(f, 0, 4), "DDDD") << "back to the first file";
  fs::remove(f);
  EXPECT_EQ(record(f, 0, 4), "fehlt") << "removed";
  EXPECT_EQ(record(f, 0, 0), "fehlt") << "removed, nothing to read";
  ASSERT_TRUE(sys::write_file_atomically(f, "FFFF"));
  EXPECT_EQ(record(f, 0, 4), "FFFF") << "written anew";
  EXPECT_EQ(record(dir, 0, 4), "") << "a folder opens but reads nothing";
  EXPECT_EQ(record(f, 0, 4), "FFFF");
}

TEST(Clock, IsMonotonicInSecondsAndHundredths) {
  double s0 = sys::clock_seconds();
  std::int64_t h0 = sys::clock_hundredths();
  sys::sleep_seconds(0.05);
  EXPECT_GE(sys::clock_seconds() - s0, 0.045);
  EXPECT_GE(sys::clock_hundredths() - h0, 4);
}

// A desktop entry's Exec value read by the freedesktop desktop-entry rules: the file is always
// exactly one argument, and an entry that would hand it to a shell inside a quoted script is refused.
TEST(Desktop, ExecValuesBecomeArgumentVectorsWithTheFileAsOneArgument) {
  const std::string file = "/tmp/Mein \"Bericht\" $(rm -rf ~) `x`; 100%1.rtf";
  const struct {
    const char* exec;               // as the desktop file holds it
    std::vector<std::string> argv;  // empty: refused
  } cases[] = {
      {"writer %f", {"writer", file}},
      {"/usr/bin/schreiber --norestore %U", {"/usr/bin/schreiber", "--norestore", file}},
      {"writer", {"writer", file}},
      {"\"/opt/mein schreiber/bin/w\" --view %u", {"/opt/mein schreiber/bin/w", "--view", file}},
      {"w --datei=%f", {"w", "--datei=" + file}},
      {"w \"--titel=Zwei Wörter\" %F", {"w", "--titel=Zwei Wörter", file}},
      // The string escapes first (\\\\ is \\, \\s a blank), then the escapes of the quotes.
      {"w \"a\\\\\\\\b \\\\$HOME \\\\`c\\\\`\" %f", {"w", "a\\b $HOME `c`", file}},
      {"w a\\sb %f", {"w", "a", "b", file}},
      {"w %%f \"100%%\" %f", {"w", "%f", "100%", file}},
      {"w %i %c %k %f", {"w", file}},
      {"w \"\" %f", {"w", "", file}},
      // Refused: a field code inside quotes, an unclosed quote, a "%1" of the entry's own text
      // (it would be taken for the file), an argument with a quote.
      {"sh -c \"writer %f\"", {}},
      {"sh -c \"writer %U\" sh", {}},
      {"sh -c \"writer %%1\"", {}},
      {"sh -c writer\\s%%1", {}},
      {"w %%1 %f", {}},
      {"w \"offen %f", {}},
      {"w \"sag \\\\\"ja\\\\\"\" %f", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exec);
    const std::string command = sys::desktop_exec_command(c.exec);
    if (c.argv.empty()) {
      EXPECT_EQ(command, "");
    } else {
      EXPECT_EQ(sys::expand_command(command, file), c.argv) << command;
    }
  }
}

TEST(Desktop, FoldersScreenAndAssociation) {
  EXPECT_EQ(sys::config_home(), fs::path(std::getenv("XDG_CONFIG_HOME")));
  EXPECT_EQ(sys::data_home(), fs::path(std::getenv("XDG_DATA_HOME")));
  std::int32_t w = 0, h = 0;
  sys::screen_size(w, h);
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(h, 1080);
  EXPECT_FALSE(sys::display_available());  // the test main removes the display

  // An association from a desktop file of our own: its file code becomes "%1".
  fs::path apps = fs::path(std::getenv("XDG_DATA_HOME")) / "applications";
  fs::create_directories(apps);
  std::ofstream(apps / "pellisto-test-writer.desktop")
      << "[Desktop Entry]\nName=Schreiber\nExec=/usr/bin/schreiber --norestore %U\nType=Application\n";
  std::ofstream(sys::config_home() / "mimeapps.list")
      << "[Default Applications]\napplication/rtf=pellisto-test-writer.desktop;\n";
  std::string command;
  gino::get_file_association("rtf", command, 0);
  if (sys::find_program("xdg-mime").empty()) {
    EXPECT_EQ(command, "/usr/bin/schreiber --norestore \"%1\"");
  } else {
    // xdg-mime may answer from the desktop's own settings; it never gives a shell line.
    SUCCEED();
  }
  // No default application for RTF: an installed application whose desktop file lists the type
  // (a hidden one does not count), the system's folders left out of the search.
  std::ofstream(sys::config_home() / "mimeapps.list") << "[Default Applications]\ntext/plain=keiner.desktop;\n";
  std::ofstream(apps / "a-hidden-writer.desktop")
      << "[Desktop Entry]\nExec=/usr/bin/versteckt %f\nMimeType=application/rtf;\nHidden=true\n";
  std::ofstream(apps / "b-office.desktop")
      << "[Desktop Entry]\nName=Büro\nExec=/usr/bin/buero --writer %U\nMimeType=text/plain;application/rtf;\n";
  const std::string system_folders = std::getenv("XDG_DATA_DIRS") != nullptr ? std::getenv("XDG_DATA_DIRS") : "";
  const fs::path no_system = fs::path(std::getenv("XDG_DATA_HOME")) / "kein-system";
  fs::create_directories(no_system);
  const auto association_without_system_folders = [&](std::int32_t length) {
    setenv("XDG_DATA_DIRS", no_system.c_str(), 1);
    gino::get_file_association("rtf", command, length);
    if (system_folders.empty())
      unsetenv("XDG_DATA_DIRS");
    else
      setenv("XDG_DATA_DIRS", system_folders.c_str(), 1);
  };
  association_without_system_folders(0);
  if (sys::find_program("xdg-mime").empty()) {
    EXPECT_EQ(command, "/usr/bin/buero --writer \"%1\"");
  }
  // With none listing it, nothing: the caller shows its error box.
  fs::remove(apps / "b-office.desktop");
  association_without_system_folders(8);
  if (sys::find_program("xdg-mime").empty()) {
    EXPECT_EQ(command, std::string(8, ' '));
  }
  std::string padded;
  gino::get_file_association("keine-endung-xyz", padded, 8);
  EXPECT_EQ(padded, std::string(8, ' '));
}

}  // namespace
