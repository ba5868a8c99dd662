// The new-version check on list files in a temporary data folder: the own line added or brought
// to the running version, the notice shown only for a newer version not declined, the choice
// of the notice kept, the other programs' lines kept whole, and a list that cannot be written
// (the program ends).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_program_data.h"
#include "core/data_folders.h"
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "gui/main_window.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "kit/sys.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;

constexpr char running[] = "Version 8.28.13, 14.12.2025";

// An 80-column line of the installed list: code, version, flag and declined version.
std::string line(const std::string& code, const std::string& version, const std::string& flag,
                 const std::string& declined = "") {
  std::string l = code + "  " + version + "  " + flag + "  " + declined;
  return l + std::string(80 - l.size(), ' ');
}

class VersionCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    core::program_paths.program_code = "PELO";
    gm::initialize_menu();
    gui::build_main_window();
    app::build_new_version_dialog();
    std::error_code ec;
    fs::remove_all(installed(), ec);
    fs::remove_all(available(), ec);
    fs::create_directories(core::shared_data_folder());
  }
  static fs::path installed() { return core::shared_data_folder() / "iversionen.txt"; }
  static fs::path available() { return core::shared_data_folder() / "vversionen.txt"; }
  static void write(const fs::path& path, const std::vector<std::string>& lines) {
    std::ofstream out(path);
    for (const std::string& l : lines) out << l << "\n";
  }
  static std::vector<std::string> lines_of(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  static void offer(const std::string& version) { write(available(), {"KOVA  9.99.99", "PELO  " + version}); }
  // The notice, when it comes, answered by a user: the toggle set or not, then "Fenster Schließen".
  static void answer_notice(bool decline) {
    const core::DialogWidgets& d = core::dialog_widgets;
    if (decline) gm::headless::add_step([&d] { gm::headless::set_toggle(d.new_version_toggle, 1); });
    gm::headless::add_step([&d] { gm::headless::click(d.new_version_close_button); });
  }
  // Whether the check showed the notice (its loop took the user's steps).
  static bool notice_was_shown() { return gm::headless::pending_steps() == 0; }
};

TEST_F(VersionCheck, AFirstStartWritesTheOwnLineAndANewerVersionShowsTheNotice) {
  offer("8.28.14");
  answer_notice(false);
  app::run_version_check(running, true);
  EXPECT_TRUE(notice_was_shown());
  EXPECT_EQ(lines_of(installed()), (std::vector<std::string>{line("PELO", "8.28.13", "1")}));
  EXPECT_FALSE(fs::exists(available())) << "deleted at the end of the check";
  std::string number;
  gm::enq_text_setting(core::dialog_widgets.new_version_number_line, number);
  EXPECT_EQ(number, "Version: 8.28.14");
  EXPECT_FALSE(gm::find_widget(core::dialog_widgets.new_version_dialog)->shown);
}

TEST_F(VersionCheck, AnOlderRecordedVersionIsBroughtToTheRunningOneBeforeComparing) {
  write(installed(), {line("KOVA", "3.01.02", "0", "3 01 05"), line("PELO", "8.28.12", "0", "8 28 14"),
                      line("DRUX", "5.00.00", "1")});
  offer("8.28.13");
  answer_notice(false);
  app::run_version_check(running, true);
  EXPECT_FALSE(notice_was_shown()) << "available equals installed";
  EXPECT_EQ(lines_of(installed()),
            (std::vector<std::string>{line("KOVA", "3.01.02", "0", "3 01 05"), line("PELO", "8.28.13", "1"),
                                      line("DRUX", "5.00.00", "1")}));
  EXPECT_FALSE(fs::exists(available()));
}

struct NoticeCase {
  const char* what;
  std::string own;
  std::string offered;
  bool decline;
  bool shown;
  std::string own_after;
};

TEST_F(VersionCheck, TheNoticeComesForANewerVersionThatWasNotDeclined) {
  const NoticeCase cases[] = {
      {"declined 8.28.14, offered 8.28.14", line("PELO", "8.28.13", "0", "8 28 14"), "8.28.14", false, false,
       line("PELO", "8.28.13", "0", "8 28 14")},
      {"declined 8.28.14, offered 8.28.15, closed", line("PELO", "8.28.13", "0", "8 28 14"), "8.28.15", false, true,
       line("PELO", "8.28.13", "1")},
      {"offered 8.28.15, declined now", line("PELO", "8.28.13", "1"), "8.28.15", true, true,
       line("PELO", "8.28.13", "0", "8 28 15")},
      {"the minor counts a hundred", line("PELO", "8.28.13", "0", "8 09 00"), "8.10.00", true, true,
       line("PELO", "8.28.13", "0", "8 10  0")},
      {"the major counts ten thousand", line("PELO", "8.28.13", "0", "8 99 99"), "9.00.00", false, true,
       line("PELO", "8.28.13", "1")},
      {"an older version on offer", line("PELO", "8.28.13", "1"), "8.27.99", false, false,
       line("PELO", "8.28.13", "1")},
  };
  for (const NoticeCase& c : cases) {
    SetUp();
    write(installed(), {c.own});
    offer(c.offered);
    answer_notice(c.decline);
    app::run_version_check(running, true);
    EXPECT_EQ(notice_was_shown(), c.shown) << c.what;
    EXPECT_EQ(lines_of(installed()), (std::vector<std::string>{c.own_after})) << c.what;
    EXPECT_FALSE(fs::exists(available())) << c.what;
  }
}

// The family's list keeps every line of the other programs, in their order, however many.
TEST_F(VersionCheck, EveryLineOfTheOtherProgramsIsKept) {
  std::vector<std::string> others;
  for (int i = 0; i < 24; ++i)
    others.push_back(line("P" + std::string(i < 10 ? "00" : "0") + std::to_string(i), "1.00.00", "1"));
  std::vector<std::string> lines = others;
  lines.insert(lines.begin() + 21, line("PELO", "8.28.13", "1"));
  write(installed(), lines);
  offer("8.28.15");
  answer_notice(true);
  app::run_version_check(running, true);
  std::vector<std::string> expected = others;
  expected.insert(expected.begin() + 21, line("PELO", "8.28.13", "0", "8 28 15"));
  EXPECT_EQ(lines_of(installed()), expected);
}

// A list of installed versions that cannot be created, appended to or written: its box, then the
// program ends with status 1, before the offered list is deleted. Checked where the own line
// would be added (no list can be made) and where the choice of the notice is kept (the list
// turned into a folder while the notice is open).
TEST_F(VersionCheck, AListThatCannotBeWrittenEndsTheProgramAfterItsBox) {
  struct Case {
    const char* what;
    bool listed;  // the own line is there before the check
  };
  for (const Case c : {Case{"the own line added", false}, Case{"the declined version kept", true}}) {
    SetUp();
    if (c.listed) {
      write(installed(), {line("PELO", "8.28.13", "1")});
      gm::headless::add_step([] {
        fs::remove(installed());
        fs::create_directories(installed());
      });
      answer_notice(true);
    } else {
      fs::create_directories(installed());  // a folder where the list should be
    }
    offer("8.28.14");
    gm::headless::clear_boxes();
    int status = -1;
    try {
      app::run_version_check(running, true);
    } catch (const app::ProgramEnd& end) {
      status = end.status;
    }
    EXPECT_EQ(status, app::exit_errors) << c.what << ": the program ends";
    ASSERT_EQ(gm::headless::boxes().size(), 1u) << c.what;
    EXPECT_EQ(gm::headless::boxes()[0].title, "Fehler mit Datei") << c.what;
    EXPECT_TRUE(gm::headless::boxes()[0].text.starts_with("Die Datei " + installed().string())) << c.what;
    EXPECT_TRUE(gm::headless::boxes()[0].text.ends_with(" nicht ertsellt werden (Fehlende Schreibrechte)")) << c.what;
    EXPECT_TRUE(fs::exists(available())) << c.what << ": the check ended before its last step";
  }
}

TEST_F(VersionCheck, AnOwnLineWhoseNumbersDoNotReadEndsTheCheckAtOnce) {
  write(installed(), {line("PELO", "8.28.13", "x")});
  offer("8.28.14");
  answer_notice(false);
  app::run_version_check(running, true);
  EXPECT_FALSE(notice_was_shown());
  EXPECT_TRUE(fs::exists(available()));
}

// Without a display the version tool still runs and the lists are kept, but the notice's text
// goes to standard error instead of a window.
TEST_F(VersionCheck, TheInstalledVersionToolRunsAndWithoutADisplayNoNoticeIsShown) {
  const fs::path program = test_support::fresh_folder("program");
  fs::create_directories(program / "90");
  const fs::path tool = program / "90" / "versionen";
  std::ofstream(tool) << "#!/bin/sh\nprintf 'PELO  8.28.14\\n' > \"$XDG_DATA_HOME/Quarvel/vversionen.txt\"\n";
  fs::permissions(tool, fs::perms::owner_all);
  core::program_paths.prog_root = program.string();
  answer_notice(false);
  testing::internal::CaptureStderr();
  gm::headless::set_box_echo(true);
  app::check_for_update(running, 80);
  gm::headless::set_box_echo(false);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(notice_was_shown());
  EXPECT_NE(said.find("Neue Programmversion für Programm Pellisto verfügbar: Version: 8.28.14"), std::string::npos)
      << said;
  EXPECT_EQ(lines_of(installed()), (std::vector<std::string>{line("PELO", "8.28.13", "1")}));
  EXPECT_FALSE(fs::exists(available()));

  // No tool installed: nothing on offer, no notice.
  fs::remove(tool);
  app::check_for_update(running, 80);
  EXPECT_FALSE(fs::exists(available()));
}

// The stand-in browser (xdg-open first on PATH) records its arguments, one line per start.
class BrowserButtons : public VersionCheck {
 protected:
  void SetUp() override {
    VersionCheck::SetUp();
    bin_ = test_support::fresh_folder("bin");
    said_ = bin_ / "argumente.txt";
    std::ofstream(bin_ / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" << said_.string() << "\"\n";
    fs::permissions(bin_ / "xdg-open", fs::perms::owner_all);
    path_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (bin_.string() + ":" + path_).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", path_.c_str(), 1); }
  // The addresses the browser was started with, once `count` are written out (it runs on its own).
  std::vector<std::string> addresses(std::size_t count) const {
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i) {
      lines = lines_of(said_);
      if (lines.size() >= count) break;
      sys::sleep_seconds(0.01);
    }
    return lines;
  }
  fs::path bin_, said_;
  std::string path_;
};

// The information button opens the maker's page in the web browser, started from an argument
// vector; closing the notice by its frame ends its loop.
TEST_F(BrowserButtons, TheInformationButtonOpensThePageInTheWebBrowser) {
  const core::DialogWidgets& d = core::dialog_widgets;
  gm::headless::add_step([&d] { gm::headless::click(d.new_version_info_button); });
  gm::headless::add_step([&d] { gm::headless::close_window(d.new_version_dialog); });
  app::run_new_version_dialog("8.28.14");
  EXPECT_EQ(gm::headless::pending_steps(), 0u) << "closing the notice by its frame ends its loop";
  EXPECT_EQ(addresses(1), std::vector<std::string>{"https://www.quarvel.example/Pellisto/Versionen.htm"});
}

// A newer version in a list the test writes: the download button opens the maker's download
// page, shows no box telling to run a downloaded file, downloads nothing, and the program runs
// on: the notice stays until it is closed, and the check ends as for a notice closed.
TEST_F(BrowserButtons, TheDownloadButtonOpensTheDownloadPageAndTheProgramRunsOn) {
  const core::DialogWidgets& d = core::dialog_widgets;
  offer("8.28.14");
  // What earlier tests of the process left in the data folder (documents, pictures) stays.
  auto files_but_the_lists = [] {
    std::vector<fs::path> files;
    for (const fs::directory_entry& f : fs::directory_iterator(core::shared_data_folder()))
      if (f.path().extension() != ".txt") files.push_back(f.path());
    std::sort(files.begin(), files.end());
    return files;
  };
  const std::vector<fs::path> before = files_but_the_lists();
  bool still_shown = false;
  gm::headless::add_step([&d] { ASSERT_TRUE(gm::headless::click(d.new_version_download_button)); });
  gm::headless::add_step([&] {
    still_shown = gm::find_widget(d.new_version_dialog)->shown;
    gm::headless::click(d.new_version_close_button);
  });
  app::run_version_check(running, true);
  EXPECT_TRUE(notice_was_shown());
  EXPECT_TRUE(still_shown) << "the program runs on";
  EXPECT_FALSE(gm::master_window_closed());
  EXPECT_TRUE(gm::headless::boxes().empty()) << gm::headless::boxes().front().title;
  EXPECT_EQ(addresses(1), std::vector<std::string>{"https://www.quarvel.example/DownloadProg.htm"});
  EXPECT_EQ(lines_of(installed()), (std::vector<std::string>{line("PELO", "8.28.13", "1")}));
  EXPECT_FALSE(fs::exists(available()));
  EXPECT_EQ(files_but_the_lists(), before) << "nothing downloaded";
}

}  // namespace
