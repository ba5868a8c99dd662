// The bytes of the task file: framing and items, the minimal file, which
// records the task's contents bring in, a write that cannot be completed, and
// what a save leaves around the task file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "kit/headless.h"
#include "kit/sys.h"
#include "support/test_env.h"
#include "task/framed_records.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"
#include "task_file_test_support.h"

namespace {

namespace fs = std::filesystem;

// The names in a folder, sorted.
std::vector<std::string> files_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

using namespace task;
using namespace task_file_test;

class TaskFileFormat : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

TEST(TaskFileRecords, IntegerRecordIsTwelveBytes) {
  RecordWriter w;
  w.i4_record(3);
  const std::string expected("\x04\x00\x00\x00\x03\x00\x00\x00\x04\x00\x00\x00", 12);
  EXPECT_EQ(w.bytes(), expected);
}

TEST(TaskFileRecords, TextsAreBlankPaddedCp1252AndRealsLittleEndian) {
  RecordWriter w;
  w.begin_record();
  w.text("Größe", 8);
  w.r4(1.0f);
  w.end_record();
  const std::string expected(
      "\x0c\x00\x00\x00Gr\xf6\xdf"
      "e   \x00\x00\x80\x3f\x0c\x00\x00\x00",
      20);
  EXPECT_EQ(w.bytes(), expected);

  RecordReader r(w.bytes());
  ASSERT_TRUE(r.next_record(12));
  EXPECT_EQ(r.text(8), "Größe");
  EXPECT_EQ(r.r4(), 1.0f);
  EXPECT_TRUE(r.at_end());
}

TEST(TaskFileRecords, ReaderRefusesWrongLengthsAndDisagreeingMarkers) {
  RecordWriter w;
  w.i4_record(7);
  std::string bytes = w.bytes();
  RecordReader wrong_length(bytes);
  EXPECT_FALSE(wrong_length.next_record(8));
  bytes[8] = 5;  // trailing marker 5, leading 4
  RecordReader disagreeing(bytes);
  EXPECT_FALSE(disagreeing.next_record(4));
  RecordReader cut(std::string_view(w.bytes()).substr(0, 10));
  EXPECT_FALSE(cut.next_record(4));
}

TEST_F(TaskFileFormat, MinimalTaskGives209RecordsOf4948Bytes) {
  make_minimal_task();
  TaskFileLayout layout;
  const std::string bytes = task_file_bytes(&layout);
  EXPECT_EQ(layout.record_count, 209);
  EXPECT_EQ(bytes.size(), 4948u);
  EXPECT_EQ(record_lengths(bytes).size(), 209u);
  // T1 holds 0 and T3 follows at once.
  EXPECT_EQ(bytes.substr(0, 12), std::string("\x04\0\0\0\0\0\0\0\x04\0\0\0", 12));
  EXPECT_EQ(u32_at(bytes, 12), 80u);
}

TEST_F(TaskFileFormat, FooterCountAbove25WritesTheFirst25Lines) {
  make_minimal_task();
  core::program_state.footer_line_count = 30;
  for (int i = 1; i <= 25; ++i) core::program_paths.footer_lines[i] = "Zeile " + std::to_string(i);
  const std::string bytes = task_file_bytes();
  EXPECT_EQ(u32_at(bytes, 4), 25u);
  const auto lengths = record_lengths(bytes);
  ASSERT_EQ(lengths.size(), 209u + 25u);
  for (int i = 1; i <= 25; ++i) EXPECT_EQ(lengths[static_cast<std::size_t>(i)], 255u);
  EXPECT_EQ(lengths[26], 80u);
  EXPECT_EQ(bytes.substr(record_offset(bytes, 25) + 4, 8), "Zeile 25");
}

// Records beyond the minimal file that one change of the task brings in.
struct ExtraRecordsCase {
  const char* name;
  void (*change)();
  int extra;
};

const ExtraRecordsCase kExtraRecords[] = {
    {"design code 4: T54, T57..T59", [] { facing_design_input.design_code = 4; }, 4},
    {"design code 5: T55..T64", [] { facing_design_input.design_code = 5; }, 10},
    {"design code 6: T54, T57..T64", [] { facing_design_input.design_code = 6; }, 9},
    {"design code 7: T54, T57..T64", [] { facing_design_input.design_code = 7; }, 9},
    {"design code 5 with punching: T102..T105 per section",
     [] {
       facing_design_input.design_code = 5;
       facing_design_input.punching_check = 1;
     },
     14},
    {"line loads on without loads: T21", [] { option_switches[switch_line_loads_present] = 1; }, 1},
    {"two line loads: T21, 2 x T22, 2 x T109",
     [] {
       option_switches[switch_line_loads_present] = 1;
       line_load_table.load_count = 2;
     },
     5},
    {"area loads off with loads in the table", [] { area_load_table.load_count = 3; }, 0},
    {"one area load: T23, T24, T110, T132",
     [] {
       option_switches[switch_area_loads_present] = 1;
       area_load_table.load_count = 1;
     },
     4},
    {"partial factors: T45..T48", [] { slip_surface_options.safety_standard = 2; }, 4},
    {"recalculation: T72, T73, T117", [] { slip_surface_options.slip_surface_mode = 2; }, 3},
    {"layer without points: T16, T17, T19", [] { soil_layer_table.layer_count = 1; }, 3},
    {"two sections of one row each",
     [] {
       wall_section_table.section_count = 2;
       wall_section_table.nail_row_count[1] = 1;
       wall_section_table.nail_row_count[2] = 1;
     },
     // T14, T113 once; per section T97, T116; section 2: T81..T96, T99..T101, T106, T114, T115
     2 + 2 + 2 + 16 + 3 + 1 + 2},
};

class TaskFileExtraRecords : public ::testing::TestWithParam<ExtraRecordsCase> {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

TEST_P(TaskFileExtraRecords, RecordCountFollowsTheContents) {
  make_minimal_task();
  GetParam().change();
  TaskFileLayout layout;
  const std::string bytes = task_file_bytes(&layout);
  EXPECT_EQ(layout.record_count, 209 + GetParam().extra);
  EXPECT_EQ(record_lengths(bytes).size(), static_cast<std::size_t>(layout.record_count));
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskFileExtraRecords, ::testing::ValuesIn(kExtraRecords));

TEST_F(TaskFileFormat, SearchModeStoresZeroBodiesAndSectionOneInTheCoreRecords) {
  make_minimal_task();
  recalculation_input.sliding_bodies = 2;
  wall_section_table.section_count = 3;
  wall_section_table.current_section = 3;
  for (int j = 1; j <= 3; ++j) sv(j, sv_foot_x) = 10.0f * static_cast<real>(j);
  get_wall_section_data(3);

  const std::string bytes = task_file_bytes();
  EXPECT_EQ(recalculation_input.sliding_bodies, 0);
  // T9 is record 27 + 5 (T1, T3, 25 x T4, then T5, T7): the foot of section 1.
  const std::size_t t9 = record_offset(bytes, 29);
  ASSERT_EQ(u32_at(bytes, t9), 16u);
  real foot_x = 0;
  const std::uint32_t raw = u32_at(bytes, t9 + 4);
  std::memcpy(&foot_x, &raw, 4);
  EXPECT_EQ(foot_x, 10.0f);
  // T25's second item is 0.
  const std::size_t t25 = record_offset(bytes, 29 + 6 + 40);
  ASSERT_EQ(u32_at(bytes, t25), 12u);
  EXPECT_EQ(u32_at(bytes, t25 + 8), 0u);
  // The working copy shows the current section again.
  EXPECT_EQ(current_wall_section.foot_x, 30.0f);
  EXPECT_EQ(wall_section_table.current_section, 3);
}

TEST_F(TaskFileFormat, FailedWriteKeepsTheStoredFileAndGoesOn) {
  make_minimal_task();
  const auto path = task_file_path();
  write_bytes(path, "alter Inhalt");
  // A task file without write permission is refused, also for the administrator.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  write_task_file();

  EXPECT_EQ(read_bytes(path), "alter Inhalt");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(files_in(path.parent_path()), std::vector<std::string>{"wand.plx"});
  EXPECT_EQ(core::program_state.run_status, 1);
  const auto& boxes = gm::headless::boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Fehler mit Datei");
  EXPECT_EQ(boxes[0].text, "Die Datei " + path.string() + " kann nicht geöffnet werden oder nicht beschrieben werden");
}

// A task holding a value that is no number is not written: its reader would refuse the file.
// The box names the value, the file on disk and the task in memory stay as they were.
TEST_F(TaskFileFormat, AValueThatIsNoNumberIsNotWritten) {
  app::load_task_defaults(1);
  const auto path = task_file_path();
  write_task_file();
  const std::string stored = read_bytes(path);
  ASSERT_TRUE(task_file_reads(path.string()));
  TaskFileLayout layout;
  task_file_bytes(&layout);
  EXPECT_EQ(layout.first_non_finite_record, 0);

  soil_layer_table.layer_parameters[1][1] = std::numeric_limits<real>::quiet_NaN();
  task_file_bytes(&layout);
  EXPECT_GT(layout.first_non_finite_record, 0);
  const TaskData before = capture_task_data();
  gm::headless::clear_boxes();
  write_task_file();

  EXPECT_EQ(read_bytes(path), stored);
  EXPECT_EQ(files_in(path.parent_path()), std::vector<std::string>{"wand.plx"});
  EXPECT_EQ(core::program_state.run_status, 1);
  EXPECT_TRUE(std::memcmp(&before.soil_layer_table.layer_parameters, &soil_layer_table.layer_parameters,
                          sizeof before.soil_layer_table.layer_parameters) == 0);
  const auto& boxes = gm::headless::boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, gm::box_kind::error);
  EXPECT_EQ(boxes[0].title, "Fehler mit Datei");
  EXPECT_EQ(boxes[0].text, "Die Aufgabe wird nicht gespeichert: Schicht 1, Wichte ist keine gültige Zahl (NaN oder "
                           "unendlich).\nDie Datei " +
                               path.string() + " bleibt unverändert. Bitte geben Sie den Wert neu ein.");
  EXPECT_TRUE(task_file_reads(path.string()));
}

TEST_F(TaskFileFormat, WriteReplacesTheStoredFileWhole) {
  make_minimal_task();
  const auto path = task_file_path();
  write_bytes(path, std::string(10000, 'x'));
  write_task_file();
  EXPECT_EQ(core::program_state.run_status, 0);
  EXPECT_EQ(read_bytes(path).size(), 4948u);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
  EXPECT_TRUE(gm::headless::boxes().empty());
}

// Saving keeps what the user has around the task file: a file of the name the
// new file might take, the file's permission bits, and a symbolic link to it.
TEST_F(TaskFileFormat, SavingKeepsTheUsersFilesPermissionsAndLinks) {
  make_minimal_task();
  const auto path = task_file_path();
  const fs::path folder = path.parent_path();
  write_bytes(path, "alter Inhalt");
  write_bytes(path.string() + ".tmp", "eigene Datei");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  write_task_file();
  EXPECT_EQ(core::program_state.run_status, 0);
  EXPECT_EQ(read_bytes(path).size(), 4948u);
  EXPECT_EQ(read_bytes(path.string() + ".tmp"), "eigene Datei");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(files_in(folder), (std::vector<std::string>{"wand.plx", "wand.plx.tmp"}));

  // Saved through a link, the link stays and the file it names is written.
  const fs::path elsewhere = test_support::fresh_folder("linked");
  const fs::path link = elsewhere / "verweis.plx";
  fs::create_symlink(path, link);
  fs::remove(path.string() + ".tmp");
  write_bytes(path, "alter Inhalt");
  core::program_paths.task_path = link.string();
  write_task_file();
  EXPECT_EQ(core::program_state.run_status, 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read_bytes(path).size(), 4948u);
  EXPECT_EQ(files_in(elsewhere), std::vector<std::string>{"verweis.plx"});
  EXPECT_EQ(files_in(folder), std::vector<std::string>{"wand.plx"});
  EXPECT_TRUE(gm::headless::boxes().empty());
}

// A save that was ended before its rename (a kill, a power cut) leaves its new file beside the
// task. The next save removes those of this host whose process no longer runs, and only those.
TEST_F(TaskFileFormat, SavingRemovesWhatEndedSavesOfThisHostLeft) {
  make_minimal_task();
  const auto path = task_file_path();
  const fs::path folder = path.parent_path();
  write_bytes(path, "alter Inhalt");
  // No process has the number pid_max; process 1 always runs.
  const std::string ended = read_bytes("/proc/sys/kernel/pid_max").substr(0, 20);
  const std::string gone = std::to_string(std::stoll(ended));
  const std::string host = sys::host_name();
  const std::vector<std::string> left = {".wand.plx." + host + "." + gone + ".0.tmp",
                                         ".wand.plx." + host + "." + gone + ".17.tmp"};
  const std::vector<std::string> kept = {
      ".wand.plx." + host + ".1.0.tmp",                 // a save that still runs
      ".wand.plx.anderer-rechner." + gone + ".0.tmp",   // another host's, in a shared folder
      ".andere.plx." + host + "." + gone + ".0.tmp",    // another file's
      ".wand.plx." + host + "." + gone + ".0.tmp.bak",  // not of the writer's form
  };
  for (const auto& name : left) write_bytes(folder / name, "halb");
  for (const auto& name : kept) write_bytes(folder / name, "halb");

  write_task_file();

  EXPECT_EQ(core::program_state.run_status, 0);
  EXPECT_EQ(read_bytes(path).size(), 4948u);
  std::vector<std::string> expected = kept;
  expected.push_back("wand.plx");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files_in(folder), expected);
}

// A link that does not lead to a file cannot be saved through: the save is refused with the box,
// and nothing is written; the links stay as they were.
TEST_F(TaskFileFormat, SavingThroughALinkThatLeadsNowhereIsRefused) {
  const struct {
    const char* name;
    int links;     // l0 -> l1 -> ... -> l<links - 1> -> the last
    bool to_self;  // the last link leads back to l0, else to wand.plx
    bool refused;
  } cases[] = {
      {"a link to itself", 1, true, true},
      {"two links in a loop", 2, true, true},
      {"more links than the system follows", 41, false, true},
      {"as many links as the system follows", 40, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::fresh_state();
    make_minimal_task();
    const fs::path folder = test_support::fresh_folder("linkloop");
    const fs::path file = folder / "wand.plx";
    write_bytes(file, "alter Inhalt");
    std::vector<std::pair<fs::path, fs::path>> links;
    for (int i = 0; i < c.links; ++i) {
      const fs::path next =
          i + 1 < c.links ? fs::path("l" + std::to_string(i + 1)) : (c.to_self ? fs::path("l0") : fs::path("wand.plx"));
      links.emplace_back(folder / ("l" + std::to_string(i)), next);
      fs::create_symlink(next, links.back().first);
    }
    const std::vector<std::string> before = files_in(folder);
    core::program_paths.task_path = links.front().first.string();

    write_task_file();

    EXPECT_EQ(files_in(folder), before);
    for (const auto& [link, next] : links) {
      std::error_code ec;
      EXPECT_EQ(fs::read_symlink(link, ec), next) << link << " is no longer that link";
    }
    const auto& boxes = gm::headless::boxes();
    if (c.refused) {
      EXPECT_EQ(read_bytes(file), "alter Inhalt");
      EXPECT_EQ(core::program_state.run_status, 1);
      EXPECT_EQ(boxes.size(), 1u);
      if (!boxes.empty()) {
        EXPECT_EQ(boxes[0].title, "Fehler mit Datei");
        EXPECT_EQ(boxes[0].text, "Die Datei " + links.front().first.string() +
                                     " kann nicht geöffnet werden oder nicht beschrieben werden");
      }
    } else {
      EXPECT_EQ(read_bytes(file).size(), 4948u);
      EXPECT_EQ(core::program_state.run_status, 0);
      EXPECT_TRUE(boxes.empty());
    }
  }
}

}  // namespace
