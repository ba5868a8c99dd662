// The help pane: every topic of the registry is found in the installed help file and shown with
// the file's preamble, up to the group of the next topic; the rules of the help file (group on the
// marker's line or the line before, the slash sequence, a bracket ending a topic, the last topic
// running to the end); the boxes of a missing file and of a missing key; and the documentation
// page handed to the desktop.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/app.h"
#include "core/data_folders.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;

// The pane's text (the help text entry of the master window).
std::string pane_text() {
  std::string text;
  gm::enq_text_setting(core::master_window_widgets.help_text, text);
  return text;
}

void make_pane() {
  test_support::fresh_state();
  gm::headless::set_box_echo(false);
  const int32 window = gm::create_master_window(0, 0, 800, 600, "Test");
  core::master_window_widgets.help_text =
      gm::create_text_entry(window, 10, 10, 630, 190, std::string(1, '\0'), 255000, 1);
}

fs::path write_help_file(const std::string& name, const std::vector<std::string>& lines) {
  const fs::path path = test_support::fresh_folder("help_" + name) / "pelo.rtf";
  std::ofstream out(path, std::ios::binary);
  for (const std::string& l : lines) out << l << "\r\n";
  return path;
}

// A text of the registry as the help file writes it: \\, { and } escaped, other characters
// than ASCII as \'hh of code page 1252.
std::string rtf_encoded(const std::string& utf8) {
  static const std::pair<char32_t, int> above_latin1[] = {
      {0x20AC, 0x80}, {0x201A, 0x82}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2018, 0x91},
      {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2013, 0x96}, {0x2014, 0x97}};
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t code = c;
    std::size_t length = 1;
    if (c >= 0xF0)
      code = c & 0x07, length = 4;
    else if (c >= 0xE0)
      code = c & 0x0F, length = 3;
    else if (c >= 0xC0)
      code = c & 0x1F, length = 2;
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
    i += length;
    if (code < 0x80) {
      if (code == '\\' || code == '{' || code == '}') out += '\\';
      out += static_cast<char>(code);
      continue;
    }
    int byte = code <= 0xFF ? static_cast<int>(code) : 0;
    for (const auto& [from, to] : above_latin1)
      if (from == code) byte = to;
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\'%02x", byte);
    out += hex;
  }
  return out;
}

// The paragraphs of each topic of the registry, by key.
std::vector<std::pair<std::string, std::vector<std::string>>> registry_texts() {
  std::ifstream in(test_support::fixture("../data/help_topics.tsv"));
  std::vector<std::pair<std::string, std::vector<std::string>>> topics;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream row(line);
    for (std::string f; std::getline(row, f, '\t');) fields.push_back(f);
    if (fields.size() != 4) continue;
    std::vector<std::string> paragraphs;
    std::stringstream text(fields[3]);
    for (std::string p; std::getline(text, p, '|');) paragraphs.push_back(p);
    topics.emplace_back(fields[0], paragraphs);
  }
  return topics;
}

std::vector<std::string> registry_keys() {
  std::ifstream in(test_support::fixture("../data/help_topics.tsv"));
  std::vector<std::string> keys;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    keys.push_back(line.substr(0, line.find('\t')));
  }
  return keys;
}

TEST(HelpTopics, EveryRegisteredKeyShowsItsOwnTopicFromTheInstalledFile) {
  make_pane();
  const std::string file = (test_support::build_data_dir() / "Hilf" / "pelo.rtf").string();
  const std::vector<std::string> keys = registry_keys();
  ASSERT_GT(keys.size(), 100u);
  for (const std::string& key : keys) {
    gui::show_help_topic(file, key);
    const std::string text = pane_text();
    EXPECT_EQ(text.rfind("{\\rtf1\\ansi", 0), 0u) << key;
    EXPECT_NE(text.find("{\\v " + key + "}"), std::string::npos) << key;
    // One topic only: no second marker in the pane.
    EXPECT_EQ(text.find("[HELP", text.find(key) + key.size()), std::string::npos) << key;
    EXPECT_GT(text.size(), 200u) << key;
  }
  EXPECT_TRUE(gm::headless::boxes().empty());
}

// The pane shows every word of a topic: a line of the help file longer than the 512 characters
// the reader takes, or ending in a blank it drops, lost words ("nach jedem Bild an." of the
// calculation's topic read "nach jedemFehler").
TEST(HelpTopics, EveryParagraphOfATopicIsShownWhole) {
  make_pane();
  const std::string file = (test_support::build_data_dir() / "Hilf" / "pelo.rtf").string();
  const auto topics = registry_texts();
  ASSERT_GT(topics.size(), 100u);
  for (const auto& [key, paragraphs] : topics) {
    gui::show_help_topic(file, key);
    const std::string text = pane_text();
    for (const std::string& p : paragraphs)
      EXPECT_NE(text.find("{\\f1\\fs18 " + rtf_encoded(p) + "\\par}"), std::string::npos) << key << ": " << p;
  }
}

const std::vector<std::string> small_file = {
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}",
    "\\pard",
    "{\\v [HELP Erst]}{\\b Erstes Thema\\par}",
    "{\\f0 Text eins\\par}",
    "{\\f0 vor dem Marker",
    "[HELP Zweit] Text zwei\\par}",
    "{\\v [HELP /Seite3 Font]}{\\f0 Schrift\\par}",
    "{\\f0 bis zur Klammer [ hier endet es]}",
    "{\\v [HELP Letzt]}{\\f0 Ende\\par}",
    "}",
};
const std::string preamble = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard";

TEST(HelpTopics, TopicsRunFromTheirGroupToTheGroupOfTheNextBracket) {
  struct Case {
    const char* key;
    std::string topic;
  } cases[] = {
      // The group opens on the marker's line.
      {"[HELP Erst]", "{\\v [HELP Erst]}{\\b Erstes Thema\\par}{\\f0 Text eins\\par}"},
      // The group opens on the line before the marker.
      {"[HELP Zweit]", "{\\f0 vor dem Marker[HELP Zweit] Text zwei\\par}"},
      // A slash sequence inside the marker does not count; a bracket in the text ends the topic.
      {"[HELP Font]", "{\\v [HELP /Seite3 Font]}{\\f0 Schrift\\par}"},
      // The last topic runs to the end of the file.
      {"[HELP Letzt]", "{\\v [HELP Letzt]}{\\f0 Ende\\par}}"},
  };
  const std::string file = write_help_file("small", small_file).string();
  for (const Case& c : cases) {
    make_pane();
    gui::show_help_topic(file, c.key);
    EXPECT_EQ(pane_text(), preamble + c.topic) << c.key;
    EXPECT_TRUE(gm::headless::boxes().empty()) << c.key;
  }
}

TEST(HelpTopics, TheKeyShownLastIsNotReadAgainAndAMissingKeyIsNamed) {
  make_pane();
  const fs::path file = write_help_file("again", small_file);
  gui::show_help_topic(file.string(), "[HELP Erst]");
  const std::string shown = pane_text();
  fs::remove(file);
  // The same key (trailing blanks ignored) does not open the file: no box, the pane unchanged.
  gui::show_help_topic(file.string(), "[HELP Erst]   ");
  EXPECT_TRUE(gm::headless::boxes().empty());
  EXPECT_EQ(pane_text(), shown);
  // Another key tries the file again.
  gui::show_help_topic(file.string(), "[HELP Zweit]");
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].title, "Fehler beim Datei öffenen");
  EXPECT_EQ(gm::headless::boxes()[0].text, "Die Hilfedatei ist nicht vorhanden oder wird gerade verwendet.");
  EXPECT_EQ(pane_text(), shown);

  make_pane();
  const std::string present = write_help_file("missing", small_file).string();
  gui::show_help_topic(present, "[HELP Erst]");
  const std::string before = pane_text();
  gui::show_help_topic(present, "[HELP Fehlt]");
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].title, "Fehler in Hilfedatei");
  EXPECT_EQ(gm::headless::boxes()[0].text, "Der gewünschte Hilfetext [HELP Fehlt] ist nicht verfügbar.");
  EXPECT_EQ(pane_text(), before);
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP Fehlt]");
}

TEST(HelpTopics, TheDocumentationPageBesideTheHelpFolderGoesToTheDesktop) {
  make_pane();
  // A stand-in for the desktop's opener records the page it is given.
  const fs::path bin = test_support::fresh_folder("opener");
  const fs::path record = bin / "opened.txt";
  {
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record.string() << ".tmp' && mv '" << record.string() << ".tmp' '"
           << record.string() << "'\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  core::program_paths.help_root = (test_support::build_data_dir() / "Hilf").string();

  gui::open_documentation("Pelo");

  for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  setenv("PATH", path.c_str(), 1);
  std::ifstream in(record);
  std::stringstream opened;
  opened << in.rdbuf();
  const fs::path page = test_support::build_data_dir() / "Doku" / "Pelo.htm";
  EXPECT_EQ(fs::weakly_canonical(opened.str()), fs::weakly_canonical(page));
  EXPECT_TRUE(fs::exists(page));
}

}  // namespace

// Without an opener on the path, and without the page, the user learns in a box what is missing
// and where the guide lies (or should lie); nothing is started.
TEST(HelpTopics, AGuideThatCannotBeOpenedIsSaidInABoxWithItsPath) {
  struct Case {
    const char* name;
    bool page_installed;
    const char* title;
    const char* names;
  };
  const Case cases[] = {
      {"no opener", true, "Kein Programm für HTML-Seiten", "xdg-open"},
      {"no page", false, "Benutzerhandbuch fehlt", "nicht vorhanden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make_pane();
    const fs::path empty_bin = test_support::fresh_folder("no_opener");
    fs::path help = test_support::build_data_dir() / "Hilf";
    if (!c.page_installed) {
      help = test_support::fresh_folder("no_guide") / "Hilf";
      fs::create_directories(help);
    }
    core::program_paths.help_root = help.string();
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", c.page_installed ? empty_bin.c_str() : path.c_str(), 1);
    gui::open_documentation("Pelo");
    setenv("PATH", path.c_str(), 1);
    ASSERT_EQ(gm::headless::boxes().size(), 1u);
    EXPECT_EQ(gm::headless::boxes()[0].title, c.title);
    const std::string& text = gm::headless::boxes()[0].text;
    EXPECT_NE(text.find(c.names), std::string::npos) << text;
    const std::string page = (core::documentation_folder() / "Pelo.htm").string();
    EXPECT_NE(text.find(page), std::string::npos) << text;
  }
}
