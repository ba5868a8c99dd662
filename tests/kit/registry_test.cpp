// The registry as settings files: blank padding, names and keys without regard
// to case, awkward texts, failing writes and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "kit/gino_registry.h"
#include "kit/sys.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& p) {
  std::string s;
  sys::read_file(p, s);
  return s;
}

// Points the configuration folder at a fresh folder for one test, and back afterwards.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    saved = std::getenv("XDG_CONFIG_HOME");
    config = test_support::fresh_folder("config");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  }
  void TearDown() override { setenv("XDG_CONFIG_HOME", saved.c_str(), 1); }
  std::string saved;
  fs::path config;
};

TEST_F(Registry, KeyBecomesOneLowerCaseFilePerKey) {
  EXPECT_EQ(gino::registry_key_file("software\\Quarvel"), config / "pellisto" / "software" / "quarvel.conf");
  EXPECT_EQ(gino::registry_key_file("Software\\Quarvel"), gino::registry_key_file("software\\quarvel"));
  EXPECT_EQ(gino::registry_key_file("software\\Quarvel    "), gino::registry_key_file("software\\quarvel"));
  // Nothing but "\" separates: no way out of the folder.
  EXPECT_EQ(gino::registry_key_file("software\\..\\a/b"), config / "pellisto" / "software" / "%2e." / "a%2fb.conf");
}

TEST_F(Registry, MissingValueIsAllBlanksAndAValueIsPaddedAndCut) {
  std::string text = "old";
  EXPECT_EQ(gino::enq_registry_value(0, "software\\Quarvel", "rtfOpen", text, 10), 1);
  EXPECT_EQ(text, std::string(10, ' '));
  ASSERT_EQ(gino::create_registry_value(0, "software\\Quarvel", "wintype", 1, "1"), 0);
  EXPECT_EQ(gino::enq_registry_value(0, "software\\Quarvel", "wintype", text, 5), 0);
  EXPECT_EQ(text, "1    ");
  ASSERT_EQ(gino::create_registry_value(0, "software\\Quarvel", "progRoot", 1, "/opt/päll/"), 0);
  gino::enq_registry_value(0, "software\\Quarvel", "progRoot", text, 7);
  EXPECT_EQ(text, "/opt/pä");  // cut in characters, not bytes
}

TEST_F(Registry, NamesAndKeysMatchWithoutRegardToCase) {
  ASSERT_EQ(gino::create_registry_value(0, "software\\Quarvel", "RtfOpen", 1, "swriter \"%1\""), 0);
  std::string text;
  EXPECT_EQ(gino::enq_registry_value(0, "Software\\Quarvel", "rtfopen", text, 12), 0);
  EXPECT_EQ(text, "swriter \"%1\"");
  // Writing under another spelling replaces the value: one line per name.
  ASSERT_EQ(gino::create_registry_value(0, "SOFTWARE\\quarvel", "RTFOPEN", 1, "abiword"), 0);
  gino::enq_registry_value(0, "software\\Quarvel", "RtfOpen", text, 7);
  EXPECT_EQ(text, "abiword");
  std::string file = read_all(gino::registry_key_file("software\\Quarvel"));
  EXPECT_EQ(file, "RTFOPEN=abiword\n");
}

TEST_F(Registry, AwkwardTextsRoundTrip) {
  const std::string texts[] = {
      "C:\\Programme\\Word\\winword.exe \"%1\"",
      "zwei\nZeilen\r\nund\tTab",
      "a=b=c",
      "  führende und folgende Blanks  ",
      "\\n ist kein Zeilenende",
      std::string("roh\x81\xff", 5),
      "",
  };
  int i = 0;
  for (const std::string& t : texts) {
    SCOPED_TRACE(i);
    std::string name = "wert" + std::to_string(i++);
    ASSERT_EQ(gino::create_registry_value(0, "software\\Quarvel", name, 1, t), 0);
    std::string back;
    EXPECT_EQ(gino::enq_registry_value(0, "software\\Quarvel", name, back, -1), 0);
    EXPECT_EQ(back, t);
  }
  // The other values survive every rewrite.
  std::string back;
  gino::enq_registry_value(0, "software\\Quarvel", "wert0", back, -1);
  EXPECT_EQ(back, texts[0]);
}

TEST_F(Registry, UnwritableLocationReturnsNonZeroAndKeepsTheOldFile) {
  ASSERT_EQ(gino::create_registry_value(0, "software\\Quarvel", "colour", 1, "1"), 0);
  // A file where the key's folder should be: nothing can be written below it.
  { std::ofstream(config / "pellisto" / "blocked") << "x"; }
  EXPECT_NE(gino::create_registry_value(0, "blocked\\Quarvel", "colour", 1, "2"), 0);
  // The settings file itself replaced by a folder cannot be renamed over.
  fs::path file = gino::registry_key_file("software\\Other");
  fs::create_directories(file / "inside");
  EXPECT_NE(gino::create_registry_value(0, "software\\Other", "colour", 1, "2"), 0);
  std::string text;
  EXPECT_EQ(gino::enq_registry_value(0, "software\\Quarvel", "colour", text, 1), 0);
  EXPECT_EQ(text, "1");
}

TEST_F(Registry, GarbageFileReadsAsDefaultsAndIsKeptAside) {
  fs::path file = gino::registry_key_file("software\\Quarvel");
  fs::create_directories(file.parent_path());
  const char raw[] = "\x00\x01\xfe\xff binary\n\xc3(=x\nkein Gleichheitszeichen\nwintype=0\n";
  const std::string garbage(raw, sizeof raw - 1);
  {
    std::ofstream out(file, std::ios::binary);
    out << garbage;
  }
  std::string text;
  EXPECT_EQ(gino::enq_registry_value(0, "software\\Quarvel", "rtfOpen", text, 4), 1);
  EXPECT_EQ(text, "    ");
  ASSERT_EQ(gino::create_registry_value(0, "software\\Quarvel", "colour", 1, "2"), 0);
  fs::path bad = file;
  bad += ".bad";
  EXPECT_EQ(read_all(bad), garbage);                   // the damaged file is kept for a person to look at
  EXPECT_EQ(read_all(file), "wintype=0\ncolour=2\n");  // only good lines carried over
}

// Several values of a key written at once leave the file that writing them one by one leaves:
// a value replaces the first line of its name (in any spelling) and drops the later ones, a new
// name goes to the end, and a later value of the same name wins.
TEST_F(Registry, SeveralValuesAtOnceGiveTheFileOfOneByOne) {
  struct Case {
    const char* name;
    std::string before;
    std::vector<std::pair<std::string, std::string>> values;
  };
  const Case cases[] = {
      {"no file yet", "", {{"progRoot", "/opt/p/"}, {"FontSize", "12"}}},
      {"replaced and added", "FontSize=10\nwinsize=1 2 3 4\n", {{"fontsize", "12"}, {"RtfOpen", "swriter"}}},
      {"duplicates dropped", "a=1\nb=2\nA=3\n", {{"a", "9"}}},
      {"the later value wins", "winsize=0\n", {{"winsize", "15 100 800 600"}, {"WINSIZE", "20 120 800 600"}}},
      {"a damaged file", "kein Wert\nx=1\n", {{"x", "2"}, {"y", "3"}}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path one = gino::registry_key_file("software\\One");
    const fs::path all = gino::registry_key_file("software\\All");
    fs::create_directories(one.parent_path());
    for (const fs::path& f : {one, all}) {
      fs::remove(f);
      if (!c.before.empty()) std::ofstream(f, std::ios::binary) << c.before;
    }
    for (const auto& [name, text] : c.values)
      ASSERT_EQ(gino::create_registry_value(0, "software\\One", name, 1, text), 0);
    ASSERT_EQ(gino::create_registry_values(0, "software\\All", c.values), 0);
    EXPECT_EQ(read_all(all), read_all(one));
  }
  // A blank name writes nothing at all.
  EXPECT_EQ(gino::create_registry_values(0, "software\\All", {{"z", "1"}, {"  ", "2"}}), 2);
  std::string text;
  EXPECT_EQ(gino::enq_registry_value(0, "software\\All", "z", text, 1), 1);
}

TEST(TrueLength, CountsCharactersUpToTheLastSignificantOne) {
  EXPECT_EQ(gino::true_len(""), 0);
  EXPECT_EQ(gino::true_len("   "), 0);
  EXPECT_EQ(gino::true_len("Wand  "), 4);
  EXPECT_EQ(gino::true_len(std::string("Öl\0\0 ", 6)), 2);
  EXPECT_EQ(gino::true_len(" a b "), 4);
}

}  // namespace
