// Showing and printing the task's report document: the argument vectors started, by the stored
// commands, the desktop's association (a fake word processor on PATH) and wordRoot; the box
// without a document; the task chosen when none is open, and one that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "kit/headless.h"
#include "kit/sys.h"
#include "session_fixture.h"
#include "task/task_file.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;
using app_test::Session;
using core::program_state;

const std::string doc = "/tmp/Bau grube/\"Ost\";$(touch x).rtf";

struct PrintCase {
  const char* name;
  const char* rtf_command;
  std::string rtf_print;
  const char* association;
  const char* word_root;
  Args expected;
  bool wait;
  bool viewer_notice;
};

class PrintArguments : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintArguments, ArgumentVector) {
  const PrintCase& c = GetParam();
  bool wait = !c.wait, viewer = !c.viewer_notice;
  EXPECT_EQ(app::print_arguments(c.rtf_command, c.rtf_print, c.association, c.word_root, doc, wait, viewer),
            c.expected);
  EXPECT_EQ(wait, c.wait);
  EXPECT_EQ(viewer, c.viewer_notice);
}

const std::string long_prefix(260, 'x');

INSTANTIATE_TEST_SUITE_P(Cases, PrintArguments,
                         ::testing::Values(
                             // The stored print command: the document in place of "%1", always one argument.
                             PrintCase{"stored", "1", "\"/opt/Text Verarb/wp\" /p \"%1\"", "swriter -o \"%1\"", "",
                                       Args{"/opt/Text Verarb/wp", "/p", doc}, false, false},
                             PrintCase{"stored_without_placeholder", "1", "wp -P", "", "", Args{"wp", "-P", doc}, false,
                                       false},
                             // A "%1" beginning after the 255th character is not looked for: the document goes last.
                             PrintCase{"placeholder_too_far", "1", "wp --" + long_prefix + " %1", "", "",
                                       Args{"wp", "--" + long_prefix, "%1", doc}, false, false},
                             PrintCase{"stored_blank", "1", "  ", "swriter -o \"%1\"", "", Args{}, false, false},
                             // The association: a writer prints with "-p" in place of "-o", or "-p" added.
                             PrintCase{"writer_open_option", "0", "", "\"/opt/office/swriter\" -o \"%1\"", "",
                                       Args{"/opt/office/swriter", "-p", doc}, false, false},
                             PrintCase{"writer_without_option", "", "", "libreoffice --writer \"%1\"", "",
                                       Args{"libreoffice", "--writer", "-p", doc}, false, false},
                             // "-o" only as an option of its own: a folder named so is no option.
                             PrintCase{"writer_folder_with_dash_o", "", "", "/opt/lib-office/lowriter \"%1\"", "",
                                       Args{"/opt/lib-office/lowriter", "-p", doc}, false, false},
                             // The viewer cannot print: it opens the document after the notice.
                             PrintCase{"viewer", "0", "", "\"/opt/view/WordView\" /x \"%1\"", "",
                                       Args{"/opt/view/WordView", doc}, false, true},
                             PrintCase{"viewer_in_capitals_is_word", "0", "", "WORDVIEW \"%1\"", "",
                                       Args{"WORDVIEW", doc, "/mFilePrintDefault"}, false, false},
                             PrintCase{"word", "0", "", "/opt/Word/winword /n \"%1\"", "",
                                       Args{"/opt/Word/winword", "/n", doc, "/mFilePrintDefault"}, false, false},
                             // Neither: wordRoot.
                             PrintCase{"word_root_winword", "0", "", "schreiber \"%1\"", "/opt/winword",
                                       Args{"/opt/winword", doc, "/mFilePrintDefault"}, false, false},
                             PrintCase{"word_root_other_waits", "0", "", "", "\"/opt/Ab Schreiber/as\"",
                                       Args{"/opt/Ab Schreiber/as", doc}, true, false},
                             PrintCase{"nothing", "0", "", "", "  ", Args{}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class DocumentCommands : public Session {
 protected:
  // The task and its document in the session's folder, the document counted as existing.
  fs::path open_task_with_document() {
    const fs::path task = copy_task();
    core::program_paths.task_path = task.string();
    std::ofstream(folder_ / "wand1.rtf") << "{\\rtf1 }";
    program_state.results_state = 1;
    return folder_ / "wand1.rtf";
  }
  // The desktop's association of ".rtf": a desktop entry of our own, reported by a fake
  // xdg-mime on PATH, so that the host's own settings play no part.
  void associate_rtf(const std::string& exec) {
    const fs::path apps = sys::data_home() / "applications";
    fs::create_directories(apps);
    std::ofstream(apps / "pellisto-test-writer.desktop")
        << "[Desktop Entry]\nName=Schreiber\nExec=" << exec << "\nType=Application\n";
    std::ofstream(sys::config_home() / "mimeapps.list")
        << "[Default Applications]\napplication/rtf=pellisto-test-writer.desktop;\n";
    const fs::path xdg_mime = programs_ / "xdg-mime";
    std::ofstream(xdg_mime) << "#!/bin/sh\necho pellisto-test-writer.desktop\n";
    fs::permissions(xdg_mime, fs::perms::owner_all);
    store("RtfCommand", "0");
  }
};

struct AssociationCase {
  const char* name;
  const char* program;
  const char* exec_options;
  Args arguments;  // before the document
  Args after;      // after it
  bool viewer_notice;
};

class PrintByAssociation : public DocumentCommands, public ::testing::WithParamInterface<AssociationCase> {};

// The fake word processor named by the association receives the print command's arguments.
TEST_P(PrintByAssociation, StartsTheAssociatedProgram) {
  const AssociationCase& c = GetParam();
  recorder(c.program);
  associate_rtf(std::string(c.program) + " " + c.exec_options + " %U");
  const fs::path document = open_task_with_document();
  app::invoke_print_results();
  Args expected = c.arguments;
  expected.push_back(document.string());
  expected.insert(expected.end(), c.after.begin(), c.after.end());
  EXPECT_EQ(recorded(c.program), expected);
  EXPECT_EQ(box_titled("Drucken mit Wordviewer"), c.viewer_notice);
  if (c.viewer_notice) {
    EXPECT_EQ(gm::headless::boxes().front().title, "Drucken mit Wordviewer") << "the notice comes first";
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, PrintByAssociation,
                         ::testing::Values(AssociationCase{"writer", "swriter", "-o", Args{"-p"}, Args{}, false},
                                           AssociationCase{"viewer", "WordView", "/s", Args{}, Args{}, true},
                                           AssociationCase{"word", "winword", "/n", Args{"/n"},
                                                           Args{"/mFilePrintDefault"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The stored print command, and wordRoot, which opens the document and is waited for.
TEST_F(DocumentCommands, PrintsByTheStoredCommandAndByWordRoot) {
  const fs::path document = open_task_with_document();
  app::invoke_print_results();
  EXPECT_EQ(recorded("drucken"), Args{document.string()});
  EXPECT_EQ(core::program_paths.rtf_print_command, (programs_ / "drucken").string() + " %1");

  associate_rtf("schreiber %U");
  core::program_paths.word_root = recorder("wortwurzel").string();
  app::invoke_print_results();
  EXPECT_EQ(recorded("wortwurzel", false), Args{document.string()}) << "started and waited for";
  EXPECT_TRUE(gm::headless::boxes().empty());
}

// Without a document nothing is started: the box; without a task nothing at all.
TEST_F(DocumentCommands, NoDocumentGivesTheBoxAndNoTaskNothing) {
  app::invoke_print_results();
  EXPECT_TRUE(gm::headless::boxes().empty());
  open_task_with_document();
  program_state.results_state = 0;
  app::invoke_print_results();
  app::invoke_show_results();
  EXPECT_EQ(boxes_titled("Fehler beim Word-Aufruf"), 2u);
  EXPECT_TRUE(recorded("drucken", false).empty());
  EXPECT_TRUE(recorded("oeffnen", false).empty());
}

// Nothing that can print: message 9942 rather than silence.
TEST_F(DocumentCommands, NothingToStartIsReported) {
  program_state.messages_enabled = 1;
  open_task_with_document();
  store("RtfPrnt", "/nicht/vorhanden/wp %1");
  app::invoke_print_results();
  EXPECT_TRUE(box_titled("Textverarbeitung"));
}

// A task path without a folder lies in the last task folder; the document opens beside it.
TEST_F(DocumentCommands, ShowsTheDocumentBesideTheTask) {
  open_task_with_document();
  core::program_paths.program_folders[core::folder_pelo] = folder_.string();
  core::program_paths.task_path = "wand1.plx";
  app::invoke_show_results();
  EXPECT_EQ(core::program_paths.task_path, (folder_ / "wand1.plx").string());
  EXPECT_EQ(recorded("oeffnen"), Args{(folder_ / "wand1.rtf").string()});
}

struct ChosenCase {
  const char* name;
  bool readable;
};

class ShowWithoutTask : public DocumentCommands, public ::testing::WithParamInterface<ChosenCase> {};

// With no task open the task is chosen first; one that cannot be read leaves no task path
// behind, so that no save writes over it.
TEST_P(ShowWithoutTask, ChoosesTheTask) {
  if (GetParam().readable) {
    copy_task();
  } else {
    std::ofstream(folder_ / "wand1.plx", std::ios::binary) << "kein Aufgabenfile";
  }
  gm::headless::answer_file_browser(folder_.string(), "wand1");
  app::invoke_show_results();
  EXPECT_TRUE(box_titled("Angaben und Ergebnisse anzeigen"));
  EXPECT_EQ(core::program_paths.task_path, GetParam().readable ? (folder_ / "wand1.plx").string() : "");
  // A task just read has no document yet.
  EXPECT_EQ(box_titled("Fehler beim Word-Aufruf"), GetParam().readable);
}

INSTANTIATE_TEST_SUITE_P(Files, ShowWithoutTask,
                         ::testing::Values(ChosenCase{"readable", true}, ChosenCase{"unreadable", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
