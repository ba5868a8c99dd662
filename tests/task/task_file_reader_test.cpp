// Reading task files: the sample task and its stored file, files that cannot
// be read (each leaves the open task as it was), and the reader's
// normalisations and mended rules.
#include <gtest/gtest.h>

#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "app/app.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/segment_slopes_data.h"
#include "calc/geometry/stage_geometry_data.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/slip_circle_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "graphics/plot_state_data.h"
#include "kit/headless.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"
#include "task_file_test_support.h"

namespace {

using namespace task;
using namespace task_file_test;

// Each test in this group starts from the program's fresh state, so no task, path or status left
// by an earlier test reaches it.
class TaskFileReader : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

std::filesystem::path sample_file() { return std::filesystem::path(PELLISTO_SOURCE_ROOT) / "examples" / "sample.plx"; }

TEST_F(TaskFileReader, StoredSampleIsTheSampleTaskAsWritten) {
  app::load_task_defaults(1);
  const std::string bytes = task_file_bytes();
  // The variable counts as set even with an empty value. The stored file is then rewritten before
  // the comparison, which in that run reads back the bytes just written.
  if (std::getenv("PELLISTO_UPDATE_GOLDEN") != nullptr) write_bytes(sample_file(), bytes);
  // The comparison yields a text, "same" for equal contents, so a failure prints what it returned
  // instead of two whole files.
  EXPECT_EQ(difference(read_bytes(sample_file()), bytes), "same")
      << "examples/sample.plx is not the sample task as written";
}

TEST_F(TaskFileReader, SampleTaskAfterWriteAndRead) {
  app::load_task_defaults(1);
  const auto path = task_file_path();
  write_task_file();
  const std::string written = read_bytes(path);

  // Another task is open when the sample is read.
  reset_task_areas();
  // The areas are emptied and filled with a different task, so the sample values checked below can
  // only have come from the file.
  make_minimal_task();
  // These three start away from 0 (1, 1 and 3 entries), so the zeros expected in the table of
  // integers below show that opening a file resets them.
  core::program_state.data_modified = 1;
  core::program_state.calculation_done = 1;
  core::undo_buffer.entry_count = 3;
  app::open_task_file();
  // A failed read ends the test here; the value tables below would only list consequences of it.
  ASSERT_EQ(core::program_state.run_status, 0);

  // Exact comparison is right for these reals: each is stored as its 4 bytes, so 0.85f comes back
  // as the same float as the literal.
  const CurrentWallSection& c = current_wall_section;
  const struct {
    const char* name;
    real value;
    real expected;
  } reals[] = {
      {"foot x", c.foot_x, 32.0f},
      {"foot y", c.foot_y, 30.0f},
      {"head x", c.head_x, 33.0f},
      {"head y", c.head_y, 36.0f},
      {"thickness", c.wall_thickness, 0.25f},
      {"first row", c.first_row_distance, 0.85f},
      {"row spacing", c.row_spacing, 1.1f},
      {"horizontal spacing", c.horizontal_spacing, 1.5f},
      {"nail length", c.nail_length, 4.5f},
      {"nail inclination", c.nail_inclination, 5.0f},
      {"bond", c.bond_limit_force, 15.0f},
      {"initial x3", ground_surface_lines.initial_surface.x[3], 31.91f},
      {"initial y3", ground_surface_lines.initial_surface.y[3], 35.5f},
      {"final y3", ground_surface_lines.final_surface.y[3], 30.2f},
      {"line 0 y3", layer_lines.line_y[0][3], 30.2f},
      {"groundwater y2", groundwater_lines.y[2], 28.0f},
      {"unit weight", soil_layer_table.layer_parameters[1][1], 20.0f},
      {"buoyant", soil_layer_table.layer_parameters[1][2], 10.0f},
      {"cohesion", soil_layer_table.layer_parameters[1][3], 7.5f},
      {"friction", soil_layer_table.layer_parameters[1][4], 30.0f},
      {"layer bottom x2", layer_lines.line_x[1][2], 60.0f},
      {"area load start", area_load_table.x_start[1], 35.0f},
      {"area load end", area_load_table.x_end[1], 60.0f},
      {"area load", area_load_table.load_start[1], 10.0f},
      {"area load at end", area_load_table.load_end[1], 10.0f},
      {"stage level", construction_stage_table.stage_level[1], 32.0f},
      {"pressure reduction", earth_pressure_options.active_pressure_reduction, 0.85f},
  };
  // EXPECT rather than ASSERT lets the loop run to its end, and the name tells which of the rows
  // differ.
  for (const auto& r : reals) EXPECT_EQ(r.value, r.expected) << r.name;

  const struct {
    const char* name;
    int32 value;
    int32 expected;
  } ints[] = {
      {"sections", wall_section_table.section_count, 1},
      {"current section", wall_section_table.current_section, 1},
      {"layers", soil_layer_table.layer_count, 1},
      {"area loads", area_load_table.load_count, 1},
      {"area load variable", area_load_table.load_variable[1], 1},
      {"stages", construction_stage_table.stage_count, 1},
      {"stage rows", construction_stage_table.stage_nail_rows[1], 3},
      {"bearing method", option_switches[switch_bearing_method], 4},
      {"design code", facing_design_input.design_code, 4},
      {"concrete grade", facing_design_input.concrete_grade[1], 5},
      {"steel grade", facing_design_input.steel_grade[1], 1},
      {"groundwater present", option_switches[switch_groundwater_present], 1},
      {"data modified", core::program_state.data_modified, 0},
      {"calculation done", core::program_state.calculation_done, 0},
      {"undo entries", core::undo_buffer.entry_count, 0},
  };
  for (const auto& i : ints) EXPECT_EQ(i.value, i.expected) << i.name;
  EXPECT_EQ(wall_section_table.section_names[1], "A 1");
  EXPECT_EQ(soil_layer_table.layer_names[1], "Boden");
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP AllgemText]");

  // Written again, the file differs only where the reader normalises the
  // sample: switches 24 and 25 become 1, report flag 6 and the large-picture
  // switches 8 and 9 become 2, the unset toggles of both polygonal methods
  // become 1 (the title the reader gave the untitled sample is cleared again).
  project_text.project_title.clear();
  const std::string again = task_file_bytes();
  const auto a = record_lengths(written), b = record_lengths(again);
  // The walk below steps through both files with the lengths of the first, so it needs the same
  // records at the same offsets in both.
  ASSERT_EQ(a, b);
  std::vector<std::string> changed;
  // A record takes its payload plus 8 bytes, a 4-byte length marker on either side. The offset
  // must be moved on before the index, because the step uses the length of the record just
  // compared.
  for (std::size_t i = 0, at = 0; i < a.size(); at += 8 + a[i], ++i) {
    // The whole record is compared, but only the payload is kept: it starts 4 bytes in, behind the
    // leading marker.
    if (written.compare(at, 8 + a[i], again, at, 8 + a[i]) != 0) changed.push_back(again.substr(at + 4, a[i]));
  }
  // The byte counts are given because the payloads contain zero bytes; without them each string
  // would end at its first zero. The order is that of the records in the file, with the low byte
  // of each number first.
  const std::vector<std::string> expected = {
      std::string("\x01\0\0\0", 4),         std::string("\x01\0\0\0", 4),
      std::string("\x02\0\0\0", 4),         std::string("\x02\0\0\0", 4),
      std::string("\x02\0\0\0\0\0\0\0", 8), std::string("\x01\0\0\0\x01\0\0\0\0\0\0\0", 12)};
  EXPECT_EQ(changed, expected);

  // That file is in the reader's normal form: it reads and writes back unchanged.
  ASSERT_EQ(app::open_task_bytes(again, "wand.plx"), 0);
  // The reader has filled in the empty title again, so it has to be cleared before writing or the
  // two files would differ in that record.
  project_text.project_title.clear();
  EXPECT_EQ(difference(task_file_bytes(), again), "same");
}

// ---- files that cannot be read -----------------------------------------------------------

std::string sample_bytes(TaskFileLayout& layout) {
  // The bad-file tests have no set-up of their own and rely on this reset. The call also leaves
  // the sample as the open task, which they then edit, besides returning its bytes and filling the
  // layout.
  test_support::fresh_state();
  app::load_task_defaults(1);
  return task_file_bytes(&layout);
}

// Indices of records in the sample file (no footer lines, 5 surface points, 2 groundwater points).
constexpr std::size_t t5_index = 27;
// A count record is followed by one record per point, so this is 27 + 1 + 5 = 33, and the next two
// come to 37 and 40. The numbers count records from 0 and hold only while the sample keeps these
// counts; a single footer line would move them all by one.
constexpr std::size_t t7_index = t5_index + 1 + 5;
constexpr std::size_t t10_index = t7_index + 1 + 2 + 1;
constexpr std::size_t t13_index = t10_index + 3;

std::size_t t15_index(const std::string& bytes) {
  // The record at t13_index starts with the number of records that follow it. The number is read
  // from the file, 4 bytes in behind the leading marker: with a count of 1 the result is 40 + 1 +
  // 1 = 42.
  return t13_index + 1 + u32_at(bytes, record_offset(bytes, t13_index) + 4);
}

// Offset of the first record of `length` bytes whose first two items are a and b.
std::size_t find_record(const std::string& bytes, std::uint32_t length, std::uint32_t a, std::uint32_t b) {
  // The items are compared as raw 32-bit patterns, so a real is searched for through bits(). The
  // length is tested first, which keeps the two item reads inside the record when the wanted
  // length is 8 or more.
  const auto lengths = record_lengths(bytes);
  for (std::size_t i = 0, at = 0; i < lengths.size(); at += 8 + lengths[i], ++i)
    if (lengths[i] == length && u32_at(bytes, at + 4) == a && u32_at(bytes, at + 8) == b) return at;
  // This marks the test as failed without stopping it. The 0 returned afterwards is the offset of
  // the first record, so the caller still has a position to work with.
  ADD_FAILURE() << "no such record";
  return 0;
}

std::uint32_t bits(real v) {
  std::uint32_t raw = 0;
  // Copying the bytes keeps the pattern, where a cast would convert the value: 1.0f gives
  // 0x3F800000, not 1. The 4 relies on real being a 4-byte type.
  std::memcpy(&raw, &v, 4);
  return raw;
}

// One way for a file not to be readable, with the error box it must lead to. Either make or
// system_file supplies the file; with neither set the path names no file, and the test then
// expects the other wording of the message.
struct BadFileCase {
  const char* name;
  // The file from the sample file's bytes and layout; none for a missing file.
  std::function<std::string(const std::string&, const TaskFileLayout&)> make;
  const char* box_title;
  // A file of the system read instead of one made.
  const char* system_file = nullptr;
};

// Works on its own copy, so the sample bytes stay as they were for the caller. One item is
// overwritten in place, which leaves every other record at its offset.
std::string with_u32(std::string s, std::size_t at, std::uint32_t v) {
  put_u32_at(s, at, v);
  return s;
}

// Offsets are built from the start of a record: +4 is its first item, +6 lies in the middle of
// that item, and +12 is the trailing marker of a record with 8 bytes of payload. A cut 3 bytes
// before core_end leaves the trailing marker of the last core record incomplete. The counts lie
// beyond the tables: 31 points against 30, 21 layers against 20, seven sections against five. An
// appended group starts where the one before it ends, hence group_end[4] + 4 for its first item.
const BadFileCase kBadFiles[] = {
    {"empty", [](const std::string&, const TaskFileLayout&) { return std::string(); }, "Fehler mit Datei"},
    {"cut inside a core record",
     [](const std::string& b, const TaskFileLayout&) { return b.substr(0, record_offset(b, t10_index) + 6); },
     "Fehler mit Datei"},
    {"cut after the header",
     [](const std::string& b, const TaskFileLayout&) { return b.substr(0, record_offset(b, t5_index)); },
     "Fehler mit Datei"},
    {"cut inside the last core record",
     [](const std::string& b, const TaskFileLayout& l) { return b.substr(0, l.core_end - 3); }, "Fehler mit Datei"},
    {"disagreeing length markers in a core record",
     [](const std::string& b, const TaskFileLayout&) { return with_u32(b, record_offset(b, t10_index) + 12, 9); },
     "Fehler mit Datei"},
    {"31 points",
     [](const std::string& b, const TaskFileLayout&) { return with_u32(b, record_offset(b, t5_index) + 4, 31); },
     "Fehler mit Datei"},
    {"21 layers",
     [](const std::string& b, const TaskFileLayout&) { return with_u32(b, record_offset(b, t15_index(b)) + 4, 21); },
     "Fehler mit Datei"},
    {"negative count",
     [](const std::string& b, const TaskFileLayout&) {
       // Read as a signed 32-bit integer this is -1, which a check against the upper limit alone
       // would let through.
       return with_u32(b, record_offset(b, t7_index) + 4, 0xFFFFFFFFu);
     },
     "Fehler mit Datei"},
    {"random bytes",
     [](const std::string&, const TaskFileLayout&) {
       // The seed is fixed and the sequence of this generator is laid down by the C++ standard, so
       // every run reads the same 5000 bytes.
       std::mt19937 gen(1);
       std::string s(5000, '\0');
       for (char& ch : s) ch = static_cast<char>(gen() & 0xFFu);
       return s;
     },
     "Fehler mit Datei"},
    {"seven wall sections in an appended group",
     [](const std::string& b, const TaskFileLayout& l) { return with_u32(b, l.group_end[4] + 4, 7); },
     "Fehler mit Datei"},
    {"design code beyond its list",
     [](const std::string& b, const TaskFileLayout&) { return with_u32(b, find_record(b, 20, 2, 4) + 8, 12); },
     "Fehler mit Datei"},
    {"not a number in a core record",
     [](const std::string& b, const TaskFileLayout&) {
       // A NaN gives false in every ordering comparison, so a range check written as "too small or
       // too large" does not catch it; the reader has to test for it separately.
       return with_u32(b, record_offset(b, t10_index) + 4, bits(std::numeric_limits<real>::quiet_NaN()));
     },
     "Fehler mit Datei"},
    {"infinite real in an appended group",
     [](const std::string& b, const TaskFileLayout& l) {
       // Going back 8 bytes from the end of the group passes the trailing marker (4) and lands on
       // the last 4-byte item before it.
       return with_u32(b, l.group_end[1] - 8, bits(std::numeric_limits<real>::infinity()));
     },
     "Fehler mit Datei"},
    {"missing file", nullptr, "Fehler beim Datei öffenen"},
    // A read that fails (as on a failing disk or a pulled stick), and a file whose size is given as
    // 0 that has no end.
    {"read error", nullptr, "Fehler mit Datei", "/proc/self/mem"},
    {"endless file", nullptr, "Fehler mit Datei", "/proc/self/pagemap"},
};

// Every task and working area, to see that a file that does not read changes none.
struct Areas {
  // The default initialisers copy the global areas, so constructing an Areas is what takes the
  // snapshot. An area added to the program needs a member here and a line in expect_same_areas to
  // be covered.
  TaskData task = capture_task_data();
  ProgramIdentity identity = program_identity;
  core::ProgramState state = core::program_state;
  core::ProgramPaths paths = core::program_paths;
  core::RegistrySettings settings = core::registry_settings;
  core::WidgetHandles handles = core::widget_handles;
  core::UndoBuffer undo = core::undo_buffer;
  calc::ActivePartialFactors active_factors = calc::active_partial_factors;
  calc::WallOutline outline = calc::wall_outline;
  calc::StageGeometry stage = calc::stage_geometry;
  calc::OutlineFootBackup foot = calc::outline_foot_backup;
  calc::SegmentSlopeTables slopes = calc::segment_slope_tables;
  calc::SlipCircleData circle = calc::slip_circle_data;
  graphics::PlotState plot = graphics::plot_state;
  graphics::OutputGraphic output = graphics::output_graphic;
};

template <typename T>
bool same_area(const T& a, const T& b) {
  // Types with their own == use it; the others are compared byte by byte.
  if constexpr (std::equality_comparable<T>) {
    return a == b;
  } else {
    // Guards the byte comparison: a struct holding a std::string but no == stops the build here,
    // where memcmp would have compared buffer addresses instead of text.
    static_assert(std::is_trivially_copyable_v<T>);
    // Bytes are stricter than values: 0.0 and -0.0 count as different, while a NaN equals its own
    // copy.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }
}

// Each area has its own check and label, so a failure names the area that the reader touched.
void expect_same_areas(const Areas& a, const Areas& b) {
  EXPECT_TRUE(same_area(a.task, b.task)) << "task records";
  EXPECT_TRUE(same_area(a.identity, b.identity)) << "program_identity";
  EXPECT_TRUE(same_area(a.state, b.state)) << "program_state";
  EXPECT_TRUE(same_area(a.paths, b.paths)) << "program_paths";
  EXPECT_TRUE(same_area(a.settings, b.settings)) << "registry_settings";
  EXPECT_TRUE(same_area(a.handles, b.handles)) << "widget_handles";
  EXPECT_TRUE(same_area(a.undo, b.undo)) << "undo_buffer";
  EXPECT_TRUE(same_area(a.active_factors, b.active_factors)) << "active_partial_factors";
  EXPECT_TRUE(same_area(a.outline, b.outline)) << "wall_outline";
  EXPECT_TRUE(same_area(a.stage, b.stage)) << "stage_geometry";
  EXPECT_TRUE(same_area(a.foot, b.foot)) << "outline_foot_backup";
  EXPECT_TRUE(same_area(a.slopes, b.slopes)) << "segment_slope_tables";
  EXPECT_TRUE(same_area(a.circle, b.circle)) << "slip_circle_data";
  EXPECT_TRUE(same_area(a.plot, b.plot)) << "plot_state";
  EXPECT_TRUE(same_area(a.output, b.output)) << "output_graphic";
}

class TaskFileBadFiles : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(TaskFileBadFiles, LeaveTheOpenTaskAsItWas) {
  TaskFileLayout layout;
  // This has to come first: it resets the state and opens the sample, so edits made before it
  // would be lost.
  const std::string sample = sample_bytes(layout);
  const auto folder = test_support::fresh_folder("badfile");
  // A system file is read where it stands. Those cases have no make function, so nothing is
  // written to that path.
  const auto path = GetParam().system_file ? std::filesystem::path(GetParam().system_file) : folder / "kaputt.plx";
  if (GetParam().make) write_bytes(path, GetParam().make(sample, layout));

  // The open task: the sample with edits of its own, calculated.
  project_text.project_title = "Offene Aufgabe";
  // The sample's foot x is 32, so 99 would not survive if any part of the sample were taken over
  // or the defaults loaded again.
  current_wall_section.foot_x = 99.0f;
  core::program_state.footer_line_count = 1;
  core::program_paths.footer_lines[1] = "Fußzeile";
  core::program_paths.clipboard_cells[1] = "kopiert";
  core::program_state.data_modified = 1;
  core::program_state.calculation_done = 1;
  // open_task_file takes no argument; the path reaches it through this field, which must also
  // still hold it after the failure.
  core::program_paths.task_path = path.string();
  const TaskData before = capture_task_data();
  // Drops boxes shown earlier, so that the single box expected below is the one from opening the
  // file.
  gm::headless::clear_boxes();
  // Set before the snapshot is taken: program_state is compared as a whole, and a different status
  // beforehand would count as a change.
  core::program_state.run_status = 1;  // the status the failure leaves
  // The snapshot is taken after all edits and directly before the read. Both snapshots live on the
  // heap, since each holds copies of all the tables.
  const auto areas = std::make_unique<Areas>();

  app::open_task_file();

  // The temporary Areas is constructed only now, so it captures the state after the failed read.
  expect_same_areas(*std::make_unique<Areas>(), *areas);
  EXPECT_EQ(core::program_state.run_status, 1);
  EXPECT_TRUE(capture_task_data() == before);
  EXPECT_EQ(project_text.project_title, "Offene Aufgabe");
  EXPECT_EQ(current_wall_section.foot_x, 99.0f);
  EXPECT_EQ(core::program_state.footer_line_count, 1);
  EXPECT_EQ(core::program_paths.footer_lines[1], "Fußzeile");
  EXPECT_EQ(core::program_paths.clipboard_cells[1], "kopiert");
  EXPECT_EQ(core::program_paths.task_path, path.string());
  EXPECT_EQ(core::program_state.data_modified, 1);
  EXPECT_EQ(core::program_state.calculation_done, 1);
  const auto& boxes = gm::headless::boxes();
  // Must be an ASSERT, because boxes[0] below does not exist when no box was shown.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, gm::box_kind::error);
  EXPECT_EQ(boxes[0].title, GetParam().box_title);
  // A file that exists but does not read is named in the message with its full path; for a missing
  // file the text asks for the name again and leaves the path out.
  if (GetParam().make || GetParam().system_file)
    EXPECT_EQ(boxes[0].text, "Die Datei " + path.string() + " kann nicht gelesen werden oder ist nicht vorhanden");
  else
    EXPECT_EQ(boxes[0].text, "Die Datei ist nicht vorhanden.||Geben Sie den Dateinamen nochmals an.");
}

// Every row of the table becomes a test of its own, so a new kind of bad file needs only another
// row.
INSTANTIATE_TEST_SUITE_P(Cases, TaskFileBadFiles, ::testing::ValuesIn(kBadFiles));

// ---- normalisations and mended rules ---------------------------------------------------------

struct NormalisationCase {
  // before_write edits the open sample task in memory, the edited task is written and read back,
  // and check then looks at what the reader has made of it. Fields a case does not set keep the
  // sample's values.
  const char* name;
  std::function<void()> before_write;
  std::function<void()> check;
};

const NormalisationCase kNormalisations[] = {
    {"repeated surface points are removed",
     [] {
       // The points are (0, 5), (0, 5), (3, 4) and (6, 2) with y_e 0 to 3. The second repeats the
       // first and goes, so (3, 4) moves up to place 2 and must bring its y_e of 2 along.
       InitialSurface& ini = ground_surface_lines.initial_surface;
       ini.point_count = 4;
       const real xs[] = {0, 0, 3, 6}, ys[] = {5, 5, 4, 2};
       for (int i = 0; i < 4; ++i) ini.x[i + 1] = xs[i], ini.y[i + 1] = ys[i], ini.y_e[i + 1] = real(i);
     },
     [] {
       const InitialSurface& ini = ground_surface_lines.initial_surface;
       EXPECT_EQ(ini.point_count, 3);
       EXPECT_EQ(ini.x[2], 3.0f);
       EXPECT_EQ(ini.y[2], 4.0f);
       EXPECT_EQ(ini.y_e[2], 2.0f);
       EXPECT_EQ(ini.x[3], 6.0f);
       EXPECT_EQ(ini.y[3], 2.0f);
     }},
    {"large-picture switches 0 become 2",
     [] {
       report_graphic_options.large_graphic[1] = 0;
       report_graphic_options.large_graphic[9] = 0;
     },
     [] {
       EXPECT_EQ(report_graphic_options.large_graphic[1], 2);
       EXPECT_EQ(report_graphic_options.large_graphic[9], 2);
     }},
    {"DIN choices outside their range become 1",
     [] {
       FacingDesignInput& d = facing_design_input;
       // The DIN fields are set for design code 5. Of the four, only the mode's 0 is a permitted
       // value and stays; 2, 7 and 3 are out of range for their fields and fall back to 1.
       d.design_code = 5;
       d.din_symmetric = 2;
       d.din_minimum_mode = 0;
       d.din_minimum_size = 7;
       d.din_neutral_axis_limit = 3;
     },
     [] {
       const FacingDesignInput& d = facing_design_input;
       EXPECT_EQ(d.din_symmetric, 1);
       EXPECT_EQ(d.din_minimum_mode, 0);
       EXPECT_EQ(d.din_minimum_size, 1);
       EXPECT_EQ(d.din_neutral_axis_limit, 1);
     }},
    {"kink position follows its second item 2",
     [] {
       // The second item wins when it is 2, even over a valid 1 in the first. The next case shows
       // the other rule: a first item of 0 is filled from the second.
       slip_surface_options.kink_point_position = 1;
       slip_surface_options.kink_position_aux = 2;
     },
     [] { EXPECT_EQ(slip_surface_options.kink_point_position, 2); }},
    {"kink position 0 takes its second item",
     [] {
       slip_surface_options.kink_point_position = 0;
       slip_surface_options.kink_position_aux = 1;
     },
     [] { EXPECT_EQ(slip_surface_options.kink_point_position, 1); }},
    {"optimisation 0 takes its second item",
     [] {
       slip_surface_options.optimise_lengths = 0;
       slip_surface_options.optimise_aux = 1;
     },
     [] { EXPECT_EQ(slip_surface_options.optimise_lengths, 1); }},
    {"the entered required safety is kept",
     [] {
       slip_surface_options.required_safety = 1.4f;
       // The writer puts the entered value into both items of the record, so this 1.0 does not
       // reach the file. The last test patches it in to cover a file that does hold it.
       slip_surface_options.required_safety_aux = 1.0f;
     },
     [] { EXPECT_EQ(slip_surface_options.required_safety, 1.4f); }},
    {"bearing G 0 becomes 1; phi and c are 1 unless the method is 4 or 5",
     [] {
       BearingPartialFactors& b = partial_factor_sets.bearing_partial_factors;
       b.bearing_gamma_g = 0.0f;
       b.bearing_gamma_phi = 1.3f;
       b.bearing_gamma_c = 1.2f;
       // With method 6 the entered 1.3 and 1.2 are replaced by 1, and the action factor follows G,
       // which itself goes from 0 to 1.
       option_switches[switch_bearing_method] = 6;
     },
     [] {
       const BearingPartialFactors& b = partial_factor_sets.bearing_partial_factors;
       EXPECT_EQ(b.bearing_gamma_g, 1.0f);
       EXPECT_EQ(b.bearing_action_factor, 1.0f);
       EXPECT_EQ(b.bearing_resistance_factor, 1.0f);
       EXPECT_EQ(b.bearing_gamma_phi, 1.0f);
       EXPECT_EQ(b.bearing_gamma_c, 1.0f);
     }},
    {"bearing factor a takes G; method 4 keeps phi and c",
     [] {
       // The method is not set here: the sample's own 4 applies, one of the two under which phi
       // and c are kept.
       BearingPartialFactors& b = partial_factor_sets.bearing_partial_factors;
       b.bearing_gamma_g = 1.35f;
       b.bearing_gamma_phi = 1.3f;
       b.bearing_gamma_c = 1.2f;
     },
     [] {
       const BearingPartialFactors& b = partial_factor_sets.bearing_partial_factors;
       EXPECT_EQ(b.bearing_action_factor, 1.35f);
       EXPECT_EQ(b.bearing_gamma_phi, 1.3f);
       EXPECT_EQ(b.bearing_gamma_c, 1.2f);
     }},
    {"no loads: report flags 5 and 6 off; flag 40 0 becomes 1",
     [] {
       // These switches use 1 for on and 2 for off. Switching the loads off must empty the load
       // table, although the sample has one area load, and take both report sections with it.
       option_switches[switch_area_loads_present] = 2;
       report_section_flags[5] = 1;
       report_section_flags[6] = 1;
       report_section_flags[40] = 0;
     },
     [] {
       EXPECT_EQ(area_load_table.load_count, 0);
       EXPECT_EQ(report_section_flags[5], 2);
       EXPECT_EQ(report_section_flags[6], 2);
       EXPECT_EQ(report_section_flags[40], 1);
     }},
    {"facing design off switches its report off",
     [] {
       facing_design_input.facing_design_on = 2;
       report_section_flags[22] = 1;
     },
     [] { EXPECT_EQ(report_section_flags[22], 2); }},
    {"recalculation mode: no stages, every load from all stages",
     [] {
       // Mode 2 discards the sample's one stage, so start stages of 3 and 2 would point at nothing
       // and are set to 1. Entry 20 is the last of the line load table, which shows that the reset
       // runs to its end.
       slip_surface_options.slip_surface_mode = 2;
       recalculation_input.sliding_bodies = 1;
       slip_surface_options.method_two_bodies = 1;
       area_load_table.from_stage[1] = 3;
       line_load_table.from_stage[20] = 2;
     },
     [] {
       EXPECT_EQ(construction_stage_table.stage_count, 0);
       EXPECT_EQ(area_load_table.from_stage[1], 1);
       EXPECT_EQ(line_load_table.from_stage[20], 1);
       EXPECT_EQ(recalculation_input.sliding_bodies, 1);
     }},
    {"search mode 0 becomes 1; wall type 0 becomes nail wall; switches 20, 24, 25",
     [] {
       slip_surface_options.slip_surface_mode = 0;
       wall_section_table.wall_type[1] = 0;
       option_switches[switch_earth_pressure_and_forces] = 0;
       option_switches[switch_coefficient_mode] = 2;
       // Switch 25 is addressed by number; like 24 it is set to 2 here and must come back as 1.
       option_switches[25] = 2;
     },
     [] {
       EXPECT_EQ(slip_surface_options.slip_surface_mode, 1);
       EXPECT_EQ(wall_section_table.wall_type[1], 1);
       EXPECT_EQ(option_switches[switch_earth_pressure_and_forces], 1);
       EXPECT_EQ(option_switches[switch_coefficient_mode], 1);
       EXPECT_EQ(option_switches[25], 1);
       EXPECT_EQ(pressure_percentages[1], 100.0f);
       EXPECT_EQ(pressure_percentages[2], 0.0f);
     }},
    {"one groundwater point: no groundwater", [] { groundwater_lines.point_count = 1; },
     [] { EXPECT_EQ(option_switches[switch_groundwater_present], 2); }},
    {"plates of every section are read back; round plates lose their width",
     [] {
       FacingDesignInput& d = facing_design_input;
       d.design_code = 6;
       d.punching_check = 2;
       // The sample has one wall section, yet the plates of all five must return. Section 3 alone
       // gets the round shape 1 and so loses its width of 0.2; the anchor width 0.05 occurs only
       // in section 5, so a value from another section would show.
       for (int s = 1; s <= 5; ++s) {
         d.nail_plate_shape[s] = s == 3 ? 1 : 2;
         d.nail_plate_size[s] = 0.1f * static_cast<real>(s);
         d.nail_plate_width[s] = 0.2f;
         d.anchor_plate_shape[s] = 2;
         d.anchor_plate_size[s] = 0.3f;
         d.anchor_plate_width[s] = s == 5 ? 0.05f : 0.01f;
       }
     },
     [] {
       const FacingDesignInput& d = facing_design_input;
       EXPECT_EQ(d.nail_plate_size[5], 0.5f);
       EXPECT_EQ(d.nail_plate_width[4], 0.2f);
       EXPECT_EQ(d.nail_plate_width[3], 0.0f);
       EXPECT_EQ(d.anchor_plate_width[5], 0.05f);
       EXPECT_EQ(d.anchor_plate_shape[2], 2);
     }},
    {"a blank project title is kept when set", [] { project_text.project_title = "Baugrube Nord"; },
     [] { EXPECT_EQ(project_text.project_title, "Baugrube Nord"); }},
};

class TaskFileNormalisations : public ::testing::TestWithParam<NormalisationCase> {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

TEST_P(TaskFileNormalisations, AfterReading) {
  app::load_task_defaults(1);
  GetParam().before_write();
  const std::string bytes = task_file_bytes();
  // The returned path is not used; the call is made for what it sets up before the bytes are
  // opened.
  task_file_path();
  // The check runs only after a successful read, otherwise it would judge the values that
  // before_write has just set.
  ASSERT_EQ(app::open_task_bytes(bytes, "wand.plx"), 0);
  GetParam().check();
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskFileNormalisations, ::testing::ValuesIn(kNormalisations));

TEST_F(TaskFileReader, FooterCount30KeepsTheFirst25Lines) {
  app::load_task_defaults(1);
  core::program_state.footer_line_count = 25;
  for (int i = 1; i <= 25; ++i) core::program_paths.footer_lines[i] = "Zeile " + std::to_string(i);
  project_text.project_title = "Titel";
  std::string bytes = task_file_bytes();
  // Five further footer records after the 25th, and the count 30.
  put_u32_at(bytes, 4, 30);
  RecordWriter extra;
  for (int i = 26; i <= 30; ++i) extra.text_record("Zeile " + std::to_string(i), 255);
  // Record 0 holds the count and records 1 to 25 the lines, so the new ones go in before record
  // 26. The reader has to step over all five, or everything behind them would be read from the
  // wrong records.
  bytes.insert(record_offset(bytes, 26), extra.bytes());

  reset_task_areas();
  // Cleared so that the 25 expected below is set by the reader, not left over from the task
  // written above.
  core::program_state.footer_line_count = 0;
  task_file_path();
  ASSERT_EQ(app::open_task_bytes(bytes, "wand.plx"), 0);
  EXPECT_EQ(core::program_state.footer_line_count, 25);
  EXPECT_EQ(core::program_paths.footer_lines[25], "Zeile 25");
  // The title stands behind the footer lines in the file, so its arrival shows that the surplus
  // records were skipped exactly.
  EXPECT_EQ(project_text.project_title, "Titel");
}

TEST_F(TaskFileReader, RequiredSafetyComesFromTheFirstItemOfItsRecord) {
  app::load_task_defaults(1);
  slip_surface_options.required_safety = 1.3f;
  slip_surface_options.required_safety_aux = 1.0f;
  std::string bytes = task_file_bytes();
  // The writer stores the entered value in both items; an older writer put
  // the aux value 1.0 behind it.
  const std::size_t t33 = find_record(bytes, 8, bits(1.3f), bits(1.3f));
  // Offset 8 is the second item, behind the marker and the first item. The record now reads 1.3,
  // 1.0, and the first must win.
  put_u32_at(bytes, t33 + 8, bits(1.0f));

  task_file_path();
  ASSERT_EQ(app::open_task_bytes(bytes, "wand.plx"), 0);
  EXPECT_EQ(slip_surface_options.required_safety, 1.3f);
}

}  // namespace
