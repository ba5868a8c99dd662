// Opening documents and templates in the word processor: the argument vectors
// of the stored command and of the desktop association, a path that holds
// blanks, a quote, ";" and "$(touch x)" kept as one argument, a program
// started for real, and message 9942 when nothing can be started.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "core/data_folders.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "kit/gino_registry.h"
#include "kit/headless.h"
#include "kit/sys.h"
#include "report/report.h"
#include "report_fixture.h"
#include "support/test_env.h"

namespace {

using Args = std::vector<std::string>;

const std::string awkward_path = "/tmp/Bau grube/\"Ost\";$(touch x).rtf";

struct CommandCase {
  const char* name;
  const char* rtf_command;
  const char* rtf_open;
  const char* association;
  std::string path;
  Args expected;
};

class WordProcessorCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(WordProcessorCommandTest, ArgumentVector) {
  const CommandCase& c = GetParam();
  EXPECT_EQ(report::rtf_open_arguments(c.rtf_command, c.rtf_open, c.association, c.path), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WordProcessorCommandTest,
                         ::testing::Values(
                             // The stored command: "%1" replaced inside its argument, the user's quotes only group.
                             CommandCase{"stored_with_quoted_placeholder", "1",
                                         "\"/opt/Text Verarb/wp\" -o \"%1\" --neu", "/usr/bin/schreiber \"%1\"",
                                         awkward_path, Args{"/opt/Text Verarb/wp", "-o", awkward_path, "--neu"}},
                             CommandCase{"stored_program_alone", "1", "wp", "", awkward_path, Args{"wp", awkward_path}},
                             CommandCase{"placeholder_inside_an_option", "1", "wp --datei=%1", "", "/tmp/a b.rtf",
                                         Args{"wp", "--datei=/tmp/a b.rtf"}},
                             // The association, whatever program it names.
                             CommandCase{"association", "0", "wp", "\"/usr/bin/Word Pro\" /n \"%1\"", awkward_path,
                                         Args{"/usr/bin/Word Pro", "/n", awkward_path}},
                             CommandCase{"association_without_placeholder", "", "wp", "swriter -o", awkward_path,
                                         Args{"swriter", "-o", awkward_path}},
                             CommandCase{"no_association_takes_the_stored_command", "0", "wp %1 --x", "  ",
                                         awkward_path, Args{"wp", awkward_path, "--x"}},
                             // Nothing to start.
                             CommandCase{"no_command", "1", "", "/usr/bin/schreiber \"%1\"", awkward_path, Args{}},
                             CommandCase{"no_command_at_all", "0", " ", "", awkward_path, Args{}},
                             CommandCase{"blank_path", "1", "wp", "", "   ", Args{}}),
                         [](const auto& info) { return std::string(info.param.name); });

class WordProcessorTest : public report_test::ReportTest {
 protected:
  void store(const char* name, const std::string& value) {
    ASSERT_EQ(gino::create_registry_value(0, core::settings_key, name, 1, value), 0);
  }
  std::size_t boxes_with(const std::string& title) {
    std::size_t n = 0;
    for (const auto& b : gm::headless::boxes()) n += b.title == title ? 1 : 0;
    return n;
  }
};

// A script started for real receives the path as one argument; nothing of it runs in a shell.
TEST_F(WordProcessorTest, ScriptRecordsItsArguments) {
  core::program_state.output_mode = 0;
  const auto work = test_support::fresh_folder("wp");
  const auto script = work / "wp.sh";
  const auto out = work / "args.txt";
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out.string()
                        << ".tmp\"\n"
                        << "mv \"" << out.string() << ".tmp\" \"" << out.string() << "\"\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  store("RtfCommand", "1");
  store("RtfOpen", script.string() + " --neu %1");
  const auto here = sys::current_directory();
  sys::set_current_directory(work);
  const std::string path = (work / "Bau grube \"Ost\";$(touch x).rtf").string();
  report::open_rtf_file(path);
  for (int i = 0; i < 100 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  sys::set_current_directory(here);
  ASSERT_TRUE(std::filesystem::exists(out)) << "the script did not run";
  EXPECT_EQ(report_test::read_bytes(out), "--neu\n" + path + "\n");
  EXPECT_FALSE(std::filesystem::exists(work / "x")) << "no shell saw the path";
  EXPECT_TRUE(gm::headless::boxes().empty());
  EXPECT_EQ(core::program_paths.rtf_open_command, script.string() + " --neu %1");
}

// Each case on its own: a message number is shown once until the reported messages are reset.
TEST_F(WordProcessorTest, NothingToStartGivesMessage9942) {
  core::program_state.output_mode = 0;
  core::program_state.messages_enabled = 1;
  store("RtfCommand", "1");
  store("RtfOpen", "");
  report::open_rtf_file("/tmp/wand1.rtf");
  EXPECT_EQ(boxes_with("Textverarbeitung"), 1u) << "no command";
  core::program_state.reported_messages.reported_count = 0;
  store("RtfOpen", "wp %1");
  report::open_rtf_file("  ");
  EXPECT_EQ(boxes_with("Textverarbeitung"), 2u) << "blank path";
  core::program_state.reported_messages.reported_count = 0;
  store("RtfOpen", "/nicht/vorhanden/wp %1");
  report::open_rtf_file("/tmp/wand1.rtf");
  EXPECT_EQ(boxes_with("Textverarbeitung"), 3u) << "a program that cannot start";
}

// The templates open as the user's copies, made from the installed ones when missing.
TEST_F(WordProcessorTest, TemplatesOpenAsTheUsersCopies) {
  core::program_state.output_mode = 0;
  const auto work = test_support::fresh_folder("templates");
  const auto script = work / "wp.sh";
  const auto out = work / "args.txt";
  // Written aside and renamed, so the file appears only with its whole content.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"" << out.string() << ".tmp\"\n"
                        << "mv \"" << out.string() << ".tmp\" \"" << out.string() << "\"\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  store("RtfCommand", "1");
  store("RtfOpen", script.string() + " %1");
  report::edit_head_template();
  const auto head = core::shared_data_folder() / "qvlhead.rtf";
  for (int i = 0; i < 100 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(std::filesystem::exists(head));
  EXPECT_TRUE(std::filesystem::exists(core::shared_data_folder() / "qvlfoot.rtf"));
  ASSERT_TRUE(std::filesystem::exists(out));
  EXPECT_EQ(report_test::read_bytes(out), head.string() + "\n");
  EXPECT_TRUE(gm::headless::boxes().empty());
}

}  // namespace
