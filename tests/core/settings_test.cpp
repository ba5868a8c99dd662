// Reading and writing the settings of the key "software\Quarvel": font size,
// screen size, window fitting and saving, colour scheme, RTF commands, mask
// fonts, damaged settings files and the command-line name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;

// Runs the core's settings code against values stored under this key, in a configuration folder
// set through XDG_CONFIG_HOME. For loading, put() stores a text, load_settings() turns it into
// fields of program_state, program_paths and registry_settings, and the test reads those globals;
// saving is checked the other way round with get(). Tests with a table call SetUp() and TearDown()
// for each row, so that no stored value or global reaches the next one. Window tests call
// make_master() first, because the core finds the window through its handle in the widget table.
constexpr char key[] = "software\\Quarvel";

// Every test gets a fresh state, a fresh kit model and a settings folder of its own.
class SettingsTest : public ::testing::Test {
 protected:
  // The table tests also call this by hand for each row. Their missing-value rows depend on it:
  // after a row that stored "-5", the nullptr row must find no FontSize at all and keep the 12 set
  // below.
  void SetUp() override {
    test_support::fresh_state();
    gm::reset_model();
    gm::headless::set_box_echo(false);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    saved_config_ = old != nullptr ? old : "";
    config_ = test_support::fresh_folder("settings");
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    // What the start-up sets before the settings are read.
    core::program_state.font_size = 12;
  }
  void TearDown() override { setenv("XDG_CONFIG_HOME", saved_config_.c_str(), 1); }

  // Status 0 means stored. A failed ASSERT returns from this helper only, so the calling test runs
  // on with the value absent.
  static void put(const std::string& name, const std::string& value) {
    ASSERT_EQ(gino::create_registry_value(0, key, name, 1, value), 0) << name;
  }
  // Trailing blanks are dropped, so a value stored blank compares equal to "". Leading blanks
  // stay, as the checks of " 8" and of winsize need them. The status is ignored here; exists() is
  // the call that tells whether a value is there.
  static std::string get(const std::string& name, int length = 255) {
    std::string text;
    gino::enq_registry_value(0, key, name, text, length);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  static bool exists(const std::string& name) {
    std::string text;
    return gino::enq_registry_value(0, key, name, text, 8) == 0;
  }
  // A master window of the given geometry, known to the widget table.
  static int make_master(int x, int y, int width, int height) {
    const int master = gm::create_master_window(x, y, width, height, "Quarvel Pellisto");
    // Loading and saving take no window argument, so the handle has to be in the table before
    // either is called. The zero left by fresh_state() means that there is no window.
    core::master_window_widgets.master_window = master;
    return master;
  }
  static void geometry(int widget, int& x, int& y, int& width, int& height) {
    gm::enq_widget_prop(widget, x, y, width, height);
  }

  fs::path config_;
  std::string saved_config_;
};

struct FontSizeCase {
  const char* stored;  // nullptr: missing
  int expected;
};

// There are three outcomes. A number from 4 to 32 is taken, a number outside the range gives 8,
// and a text that is no number of one or two characters leaves the 12 from SetUp(). So "40" gives
// 8, but "123" gives 12, because its length rules it out before its value matters.
TEST_F(SettingsTest, FontSizeFromItsTextForm) {
  const FontSizeCase cases[] = {
      {"12", 12},
      {" 8", 8},
      {"8", 8},
      {"40", 8},
      {"3", 8},
      {"-5", 8},
      {nullptr, 12},
      {"4", 4},
      {"32", 32},
      // Not a one- or two-character number: as if missing.
      {"ab", 12},
      {"x", 12},
      {"1x", 12},
      {"- ", 12},
      {"123", 12},
      {"", 12},
  };
  for (const auto& c : cases) {
    SetUp();
    if (c.stored != nullptr) put("FontSize", c.stored);
    core::load_settings();
    EXPECT_EQ(core::program_state.font_size, c.expected) << (c.stored ? c.stored : "(missing)");
    TearDown();
  }
}

TEST_F(SettingsTest, FontSizeOutOfRangeInMemoryBecomesEightWhenLoaded) {
  // Five presses of "verkleinern" from 8 give 3; the next load replaces it by 8.
  core::program_state.font_size = 8;
  // Changing the size applies no lower limit: 8 - 5 = 3, below the 4 that loading still accepts.
  for (int i = 0; i < 5; ++i) core::change_font_size(-1);
  EXPECT_EQ(core::program_state.font_size, 3);
  core::load_settings();
  EXPECT_EQ(core::program_state.font_size, 8);
}

struct ScreenCase {
  const char* stored;
  int width, height;
};

// The stored form is width, a capital X and height. Blanks inside a number are dropped, so " 1 280
// X 9 60" gives 1280 and 960, and a fraction is cut, so 1600.7 gives 1600. If either half is
// unusable, both fall back to the real screen: " X 960" gives 1920 x 1080, not a mix. The small x
// of "1280x960" is not accepted.
TEST_F(SettingsTest, ScreenSizeFromScreenRes) {
  // Without a display the real screen is 1920 x 1080.
  const ScreenCase cases[] = {
      {" 1920 X 1080", 1920, 1080}, {" 1280 X 960", 1280, 960}, {nullptr, 1920, 1080},
      {" 1 280 X 9 60", 1280, 960}, {"1280x960", 1920, 1080},   {" X 960", 1920, 1080},
      {" abc X def", 1920, 1080},   {" 0 X 0", 1920, 1080},     {"garbage", 1920, 1080},
      {" 1600.7 X 900", 1600, 900},
  };
  for (const auto& c : cases) {
    SetUp();
    if (c.stored != nullptr) put("ScreenRes", c.stored);
    core::load_settings();
    EXPECT_EQ(core::registry_settings.screen_width, c.width) << (c.stored ? c.stored : "(missing)");
    EXPECT_EQ(core::registry_settings.screen_height, c.height) << (c.stored ? c.stored : "(missing)");
    TearDown();
  }
}

struct FitCase {
  int width, height, x, y;  // master window size, stored position
  int expect_width, expect_height, expect_x, expect_y;
};

// The two limits treat their edge differently. A width of 1880 leaves 40 pixels and is widened to
// 1920, while 1870 leaves exactly 50 and stays. A height of 1000 is exactly 1080 - 80 and already
// moves the window to y 60, while 999 keeps y 200.
TEST_F(SettingsTest, MasterWindowIsFittedToTheScreen) {
  const FitCase cases[] = {
      // As wide as the screen: x 1.
      {1920, 600, 300, 200, 1920, 600, 1, 200},
      // Within 50 pixels of the screen width: exactly as wide, x 1.
      {1880, 600, 300, 200, 1920, 600, 1, 200},
      {1870, 600, 300, 200, 1870, 600, 300, 200},
      // Height reaching within 80 pixels of the screen height: screen height - 80 at y 60.
      {1025, 1000, 300, 200, 1025, 1000, 300, 60},
      {1025, 1050, 300, 200, 1025, 1000, 300, 60},
      {1025, 999, 300, 200, 1025, 999, 300, 200},
      // A position above 60 is moved down to 60.
      {1025, 646, 76, 20, 1025, 646, 76, 60},
  };
  for (const auto& c : cases) {
    SetUp();
    // The stored resolution fixes the limits, so the expected numbers do not depend on a real
    // display.
    put("ScreenRes", " 1920 X 1080");
    const int master = make_master(76, 153, c.width, c.height);
    // The window itself stands at 76, 153, but the expected positions follow these two fields.
    // Loading thus takes the size from the window and the position from the settings record.
    core::registry_settings.window_x = c.x;
    core::registry_settings.window_y = c.y;
    core::load_settings();
    EXPECT_EQ(core::program_state.window_width, c.expect_width) << c.width << " x " << c.height;
    EXPECT_EQ(core::program_state.window_height, c.expect_height) << c.width << " x " << c.height;
    EXPECT_EQ(core::registry_settings.window_x, c.expect_x) << c.width << " x " << c.height;
    EXPECT_EQ(core::registry_settings.window_y, c.expect_y) << c.width << " x " << c.height;
    // The sketch state holds its own copy of the window size, which has to follow the fitted one.
    EXPECT_EQ(core::program_state.sketch_state.window_width, c.expect_width);
    EXPECT_EQ(core::program_state.sketch_state.window_height, c.expect_height);
    int x, y, w, h;
    // The live window is asked as well, because corrected records alone would not show that it was
    // really moved and resized.
    geometry(master, x, y, w, h);
    EXPECT_EQ(x, c.expect_x);
    EXPECT_EQ(y, c.expect_y);
    EXPECT_EQ(w, c.expect_width);
    EXPECT_EQ(h, c.expect_height);
    TearDown();
  }
}

TEST_F(SettingsTest, LoadingBeforeTheMasterWindowExistsKeepsTheWindowSize) {
  core::program_state.window_width = 1025;
  core::program_state.window_height = 646;
  // The master window handle is zero here, so there is nothing to measure; the sizes must survive
  // instead of being overwritten.
  core::load_settings();
  EXPECT_EQ(core::program_state.window_width, 1025);
  EXPECT_EQ(core::program_state.window_height, 646);
}

TEST_F(SettingsTest, ValuesAreReadWhateverTheCaseOfTheirNamesAndKey) {
  // Three spellings of the key have to reach the same stored values, as in the Windows registry,
  // where case does not matter. On a file system that tells case apart, the store has to see to
  // this itself.
  ASSERT_EQ(gino::create_registry_value(0, "Software\\Quarvel", "fontsize", 1, "10"), 0);
  ASSERT_EQ(gino::create_registry_value(0, "SOFTWARE\\QUARVEL", "PROGROOT", 1, "/opt/pellisto/"), 0);
  put("rtfopen", "soffice %1");
  put("peloroot", "/home/u/aufgaben");
  core::load_settings();
  EXPECT_EQ(core::program_state.font_size, 10);
  EXPECT_EQ(core::program_paths.prog_root, "/opt/pellisto/");
  EXPECT_EQ(core::program_paths.rtf_open_command, "soffice %1");
  EXPECT_EQ(core::program_paths.program_folders[core::folder_pelo], "/home/u/aufgaben");
}

TEST_F(SettingsTest, EveryValueReachesItsField) {
  put("helpRoot", "/h");
  put("dataRoot", "/d");
  put("wordRoot", "/usr/bin/lowriter");
  put("FontFace", "DejaVu Sans");
  put("KovaRoot", "/k");
  put("DruxRoot", "/dr");
  put("VoseRoot", "/v");
  // Stored on purpose although loading does not take it over: the folder stays blank below. Saving
  // leaves this name out too, as the next test shows.
  put("JankRoot", "/never");
  put("RtfPrnt", "lp %1");
  core::load_settings();
  const auto& p = core::program_paths;
  EXPECT_EQ(p.help_root, "/h");
  EXPECT_EQ(p.data_root, "/d");
  EXPECT_EQ(p.word_root, "/usr/bin/lowriter");
  EXPECT_EQ(p.gui_font_face, "DejaVu Sans");
  EXPECT_EQ(p.program_folders[core::folder_kova], "/k");
  EXPECT_EQ(p.program_folders[core::folder_drux], "/dr");
  EXPECT_EQ(p.program_folders[core::folder_vose], "/v");
  EXPECT_EQ(p.program_folders[core::folder_jank], "");
  EXPECT_EQ(p.rtf_print_command, "lp %1");
  // No progRoot was stored, so any text here would have come from another value's name.
  EXPECT_EQ(p.prog_root, "");
}

TEST_F(SettingsTest, SaveWritesTheValuesAndLoadReadsThemBack) {
  // A reference to the global record, so the checks after fresh_state() and the load read the
  // current values and not a copy made before the save.
  auto& p = core::program_paths;
  p.prog_root = "/opt/p/";
  p.gui_font_face = "Liberation Sans";
  p.program_folders[core::folder_kova] = "/tmp/kova";
  p.program_folders[core::folder_jank] = "/tmp/jank";
  p.rtf_open_command = "lowriter %1";
  core::program_state.font_size = 8;
  core::save_settings();
  // The size is stored two characters wide, with a leading blank below 10; the loader accepts this
  // form.
  EXPECT_EQ(get("FontSize"), " 8");
  EXPECT_EQ(get("progRoot", 512), "/opt/p/");
  EXPECT_FALSE(exists("JankRoot"));
  // A blank folder is stored blank, never resolved.
  EXPECT_EQ(get("helpRoot", 512), "");
  // Memory is cleared between saving and loading, so what is found afterwards can only come from
  // the store. The font size is set to 12 for the same reason: the 8 below must have been read.
  test_support::fresh_state();
  core::program_state.font_size = 12;
  core::load_settings();
  EXPECT_EQ(p.prog_root, "/opt/p/");
  EXPECT_EQ(p.gui_font_face, "Liberation Sans");
  EXPECT_EQ(p.program_folders[core::folder_kova], "/tmp/kova");
  EXPECT_EQ(p.rtf_open_command, "lowriter %1");
  EXPECT_EQ(core::program_state.font_size, 8);
}

TEST_F(SettingsTest, SavingMovesTheWindowToTheCorrectedPosition) {
  const int master = make_master(3, 20, 1025, 646);
  core::save_settings();
  // Four right-aligned fields of ten characters: x, y, width and height. The window made at 3, 20
  // is stored at 15, 100 with its size unchanged.
  EXPECT_EQ(get("winsize"), "        15       100      1025       646");
  int x, y, w, h;
  // The window on the screen has to stand where the stored text says, or the next save would start
  // from another position.
  geometry(master, x, y, w, h);
  EXPECT_EQ(x, 15);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(w, 1025);
  EXPECT_EQ(h, 646);
}

TEST_F(SettingsTest, SavingWhileMaximisedLeavesWinsize) {
  const std::string stored = "       100       120      1100       700";
  put("winsize", stored);
  // With wintype at 1 the save passes over winsize. Otherwise the maximised 0, 0, 1920, 1000 would
  // replace the size the window had before.
  ASSERT_EQ(gino::create_registry_value(0, "Software\\Quarvel", "wintype", 1, "1"), 0);
  make_master(0, 0, 1920, 1000);
  core::save_settings();
  EXPECT_EQ(get("winsize"), stored);
}

TEST_F(SettingsTest, SavingWithoutMasterWindowKeepsTheStoredGeometry) {
  const std::string stored = "       100       120      1100       700";
  put("winsize", stored);
  // Without a window there is no geometry to write, and the stored one must not be replaced by
  // zeros.
  core::save_settings();
  EXPECT_EQ(get("winsize"), stored);
}

// Exactly four whole numbers are accepted, separated by any run of blanks, and a position may be
// negative. Three or five numbers, letters and an empty text return false. Formatting pads each
// number to ten characters, which the parser reads back.
TEST_F(SettingsTest, WindowSizeTextForms) {
  int x, y, w, h;
  EXPECT_TRUE(core::parse_window_size("        15       100      1025       646", x, y, w, h));
  EXPECT_EQ(x, 15);
  EXPECT_EQ(h, 646);
  EXPECT_TRUE(core::parse_window_size("-5 0 800 600", x, y, w, h));
  EXPECT_EQ(x, -5);
  EXPECT_FALSE(core::parse_window_size("15 100 1025", x, y, w, h));
  EXPECT_FALSE(core::parse_window_size("15 100 1025 646 7", x, y, w, h));
  EXPECT_FALSE(core::parse_window_size("a b c d", x, y, w, h));
  EXPECT_FALSE(core::parse_window_size("", x, y, w, h));
  EXPECT_EQ(core::format_window_size(1, -2, 300, 40000), "         1        -2       300     40000");
}

TEST_F(SettingsTest, DamagedSettingsFileGivesTheDefaults) {
  const fs::path file = gino::registry_key_file(key);
  // Nothing has been stored in this test yet, so the folder of the settings file may not exist,
  // and opening the file would fail without it.
  fs::create_directories(file.parent_path());
  {
    std::ofstream out(file, std::ios::binary);
    out << "\xff\xfe\x00garbage without equals\n\x80\x81\x82=\xc3\x28\nFontSize\n";
  }
  core::load_settings();
  EXPECT_EQ(core::program_state.font_size, 12);
  EXPECT_EQ(core::program_paths.prog_root, "");
  EXPECT_EQ(core::registry_settings.screen_width, 1920);
  EXPECT_EQ(core::registry_settings.screen_height, 1080);
}

TEST_F(SettingsTest, UnreadableSettingsFileGivesTheDefaults) {
  // A folder where the settings file should be can be neither read nor written.
  fs::create_directories(gino::registry_key_file(key));
  // A path that cannot be read is blanked, so "stale" must vanish. The font size behaves
  // differently and keeps the 12 already in memory.
  core::program_paths.prog_root = "stale";
  core::load_settings();
  EXPECT_EQ(core::program_state.font_size, 12);
  EXPECT_EQ(core::program_paths.prog_root, "");
  EXPECT_EQ(core::registry_settings.screen_width, 1920);
}

struct ColourCase {
  const char* stored;  // nullptr: missing
  int before;
  int expect_scheme;
  const char* expect_stored;
};

// The stored text decides, not the scheme in memory. "1" gives 0 whether the scheme was 1 or 0
// before; "0", "x" and a missing value give 1. The new scheme is then stored, so a missing value
// exists after the first call.
TEST_F(SettingsTest, ColourSchemeFollowsTheStoredValue) {
  const ColourCase cases[] = {
      {"1", 1, 0, "0"},     {"1", 0, 0, "0"},     {"0", 0, 1, "1"},
      {nullptr, 0, 1, "1"}, {nullptr, 1, 1, "1"}, {"x", 1, 1, "1"},
  };
  for (const auto& c : cases) {
    SetUp();
    if (c.stored != nullptr) put("Farben", c.stored);
    core::program_state.colour_scheme = c.before;
    core::toggle_colour_scheme();
    EXPECT_EQ(core::program_state.colour_scheme, c.expect_scheme) << (c.stored ? c.stored : "(missing)");
    EXPECT_EQ(get("Farben", 8), c.expect_stored);
    // One call shows one box. The assertion stops the test before boxes()[0] would read an empty
    // list, and the count of 1 relies on SetUp() having cleared the box of the row before.
    ASSERT_EQ(gm::headless::boxes().size(), 1u);
    EXPECT_EQ(gm::headless::boxes()[0].title, "Farbschema");
    TearDown();
  }
}

TEST_F(SettingsTest, ColourSchemeOfAnUnwritableKeyChangesOnlyInMemory) {
  const fs::path file = gino::registry_key_file(key);
  fs::create_directories(file);
  // With a folder in place of the file, the scheme in memory is what gets switched: 1 gives 0 and
  // 0 gives 1. This differs from a value merely missing under a writable key, where 1 stays 1 in
  // the table above.
  for (int before : {1, 0}) {
    core::program_state.colour_scheme = before;
    core::toggle_colour_scheme();
    EXPECT_EQ(core::program_state.colour_scheme, before == 1 ? 0 : 1);
  }
  // The attempt to store must not have replaced the folder by a file.
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_FALSE(exists("Farben"));
}

TEST_F(SettingsTest, RtfCommandsAreKeptAndStored) {
  EXPECT_EQ(core::store_rtf_open_command("lowriter \"%1\"  "), 0);
  EXPECT_EQ(core::store_rtf_print_command("lp %1"), 0);
  // This check shows that the trailing blanks are cut, since get() would hide them in the stored
  // text. The quotes around %1 belong to the command and stay.
  EXPECT_EQ(core::program_paths.rtf_open_command, "lowriter \"%1\"");
  EXPECT_EQ(core::program_paths.rtf_print_command, "lp %1");
  EXPECT_EQ(get("RtfOpen", 512), "lowriter \"%1\"");
  EXPECT_EQ(get("RtfPrnt", 512), "lp %1");
}

TEST_F(SettingsTest, FontSizeChangeWalksTheLiveWidgets) {
  const int master = make_master(0, 0, 1025, 646);
  const int panel = gm::create_panel(master, 0, 0, 500, 500, 5);
  const int label = gm::create_text_entry(panel, 10, 10, 100, 25, "Projekt ", 255, 19);
  const int field = gm::create_value_entry_real(panel, 10, 40, 60, 25, 0.0f, 8, 2, 0.0f, 0.0f);
  const int freed = gm::create_push_button(panel, 10, 70, 80, 25, "OK");
  const int high = gm::create_toggle_button(panel, 10, 100, 80, 25, "ja", 1);
  for (int w : {label, field, freed, high}) gm::set_font_attribs(w, 10, "Arial");
  // Erasing a widget in the middle leaves a dead handle between live ones. The walk has to pass
  // over it and still reach the toggle button created after it.
  gm::erase_widget(freed);
  ASSERT_FALSE(gm::is_live(freed));
  core::program_paths.gui_font_face = "DejaVu Sans";
  core::program_state.font_size = 12;

  // A change of 0 keeps the size at 12 but still applies size and face to the widgets, which had
  // Arial 10 until now.
  core::change_font_size(0);
  for (int w : {label, field, high}) {
    gm::FontAttributes font;
    gm::enq_font_attribs(w, font);
    EXPECT_EQ(font.size, 12) << w;
    EXPECT_EQ(font.face, "DejaVu Sans") << w;
  }
  // Widgets without a font of their own are left alone; the freed handle stays free.
  gm::FontAttributes none;
  gm::enq_font_attribs(panel, none);
  EXPECT_EQ(none.size, 0);
  EXPECT_FALSE(gm::is_live(freed));

  // The size in memory and the widgets move together: 12 - 1 = 11 in both.
  core::change_font_size(-1);
  EXPECT_EQ(core::program_state.font_size, 11);
  gm::FontAttributes font;
  gm::enq_font_attribs(high, font);
  EXPECT_EQ(font.size, 11);
}

TEST(CommandLineName, PassesUtf8NamesUnchanged) {
  // The old byte table would turn "?" into "Ü", "ß" (0xDF) into "á" and 0xAF into "ß".
  const std::string names[] = {"C:/Aufgaben/Straße ?1.plx", "/home/u/Böschung_Üfer.plx", "plain.plx", ""};
  const char* old_locale = std::getenv("LC_ALL");
  // Copied before the first setenv(), which may invalidate the pointer that getenv() returned.
  const std::string saved = old_locale != nullptr ? old_locale : "";
  // The plain C locale is tried too, because the umlauts must come through even where the locale
  // does not know them.
  for (const char* locale : {"C.UTF-8", "C"}) {
    setenv("LC_ALL", locale, 1);
    for (const auto& name : names) EXPECT_EQ(core::fix_umlauts(name), name) << locale;
  }
  // Bytes the locale cannot decode stay as they came, so the file can still be opened.
  const std::string latin =
      "Stra\xdf"
      "e.plx";
  EXPECT_EQ(core::fix_umlauts(latin), latin);
  // A variable that was unset is removed again and not set to "", as the two are different states
  // for later tests.
  if (old_locale != nullptr)
    setenv("LC_ALL", saved.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

}  // namespace
