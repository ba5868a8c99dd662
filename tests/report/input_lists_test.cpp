// The input lists of the report document: the exact columns of the table lines,
// the ground-surface pages, the stage texts of the loads, the records each
// section writes by its switches, standards and methods, the task left as it
// was, escaped names, and the document of the sample task as a golden file.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/app.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/number_edit.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "input_list_support.h"
#include "kit/headless.h"
#include "kit/sys.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "report/report_flags_data.h"
#include "support/golden.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using report_test::paragraphs;
using report_test::records_used;

// Fixture for tests that call a section's writer directly and read back what it put into the
// document. A test fills the global task tables, runs written() for the paragraphs or records_of()
// for the record numbers, and compares. The state is global, so a test has to set whatever its
// expected line depends on.
class InputListTest : public report_test::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // Flags count from 1. They start at 2, which the tests use as off, so a section appears
    // because the test set its flag to 1 and not because of a leftover.
    for (int f = 1; f <= task::report_flag_count; ++f) task::report_section_flags[f] = 2;
    // The section writers called here take no tree argument, unlike write_rtf_document, so the
    // navigation tree is put into the program state before they run.
    core::program_state.output_navigation.navigation_tree = tree_;
  }
  // Both files opened, the writer run, both closed: the document's paragraphs.
  template <typename F>
  std::vector<std::string> written(F write) {
    // The order matters: the writer needs both files open, and the document is read back after the
    // close, when its text is complete.
    open_both();
    write();
    report::close_document_files();
    return paragraphs(document());
  }
  // Same course as written(), but gives the numbers of the output text records in the order they
  // were written. Call numbered_texts() first: with the ordinary texts nothing in the document
  // tells which record a text came from.
  template <typename F>
  std::vector<int> records_of(F write) {
    open_both();
    write();
    report::close_document_files();
    return records_used(document());
  }
  // A program folder whose output text record n reads "R<n>".
  void numbered_texts() {
    // Record numbers start at 1 and the vector at 0, so texts[0] is "R1" and texts[8077] is
    // "R8078". The size must stay above the highest record the cases name, which is 8078.
    std::vector<std::string> texts(8100);
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = "R" + std::to_string(i + 1);
    own_program_folder(texts, "[====]\n");
  }
  // The sample task, read from a copy in the test's folder.
  void read_sample() {
    // The test works on a copy, so whatever is written beside the task lands in the test's folder
    // and not among the examples. An older copy is replaced.
    std::filesystem::copy_file(std::filesystem::path(PELLISTO_SOURCE_ROOT) / "examples" / "sample.plx",
                               folder_ / "wand1.plx", std::filesystem::copy_options::overwrite_existing);
    core::program_paths.task_path = (folder_ / "wand1.plx").string();
    app::open_task_file();
    // ASSERT_EQ leaves the function with a plain return, so this helper has to stay void.
    ASSERT_EQ(core::program_state.run_status, 0);
  }
};

// Compares whole paragraphs, not parts of them. The leading and inner blanks count, and this is
// what makes the checks below column checks.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// True when the records hold the sequence in its order (other records may stand between).
bool has_sequence(const std::vector<int>& records, const std::vector<int>& sequence) {
  // The search resumes behind the previous hit, so a number listed twice must also be written
  // twice. With records 7005, 7001, 7006 the sequence 7005, 7006 holds, while 7006, 7001 fails. An
  // empty sequence holds for any records.
  auto at = records.begin();
  for (int r : sequence) {
    at = std::find(at, records.end(), r);
    if (at == records.end()) return false;
    ++at;
  }
  return true;
}

// Looks for the record at any place, whatever the order; used for the records that must be absent.
bool has(const std::vector<int>& records, int record) {
  return std::find(records.begin(), records.end(), record) != records.end();
}

// ---- exact lines ------------------------------------------------------------------------------

TEST_F(InputListTest, NailRowLineColumns) {
  // Spring and area of row 1 keep the zero they start with. The expected line therefore shows the
  // spring as 0,0 and stops at column 41, with no area field behind it.
  task::report_section_flags[report::flag_wall_sections] = 1;
  task::wall_section_table.section_count = 1;
  task::wall_section_table.wall_type[1] = task::nail_wall;
  task::wall_section_table.nail_row_count[1] = 2;
  auto& rows = task::wall_section_table.nail_tables[1];
  rows[1][task::col_distance] = 0.85f;
  rows[1][task::col_length] = 4.5f;
  rows[1][task::col_inclination] = 5.0f;
  rows[1][task::col_nail_force] = 15.0f;
  // Row 2 is copied before its spring and area are set, so the two rows differ in these two values
  // alone and the columns before them must come out the same.
  rows[2] = rows[1];
  // Written with one decimal this value needs 11 characters, more than the 8 of its field, so
  // eight asterisks take its place and the area behind it keeps its column.
  rows[2][task::col_spring] = 123456789.0f;
  // An area other than zero lets the line run on by another field of 8, from column 41 to column
  // 49.
  rows[2][task::col_area] = 4.9f;
  const auto lines = written(report::write_input_wall_sections);
  EXPECT_TRUE(contains(lines, "  1  0,85   4,50   5,00   15,00       0,0")) << "A_t and f0,x,k 0 end after column 41";
  EXPECT_TRUE(contains(lines, "  2  0,85   4,50   5,00   15,00  ********     4,9"))
      << "a spring too wide for F8.1 fills its field";
}

// The recalculated circle is listed with its centre and its radius, also when the search's
// radius step is 0 (the radius step belongs to the search, not to the given circle).
TEST_F(InputListTest, RecalculatedCircleLineHasItsRadius) {
  task::report_section_flags[report::flag_verifications] = 1;
  task::slip_surface_options.safety_standard = task::standard_global;
  task::slip_surface_options.method_circles = task::toggle_on;
  task::slip_surface_options.slip_surface_mode = task::recalculate_slip_surfaces;
  task::recalculation_input.circle_x = 12.5f;
  task::recalculation_input.circle_y = 30.25f;
  task::recalculation_input.circle_radius = 17.75f;
  for (const float step : {0.0f, 0.25f}) {
    task::circle_search_input.radius_step = step;
    const auto lines = written(report::write_input_analysis_settings);
    EXPECT_TRUE(contains(lines, "Radius (m)                      17,75")) << "radius step " << step;
  }
}

TEST_F(InputListTest, StageLayerAndGroundwaterLineColumns) {
  task::report_section_flags[report::flag_verifications] = 1;
  task::slip_surface_options.safety_standard = task::standard_global;
  // Tables count from 1, so entry 1 is the first stage, layer and point. The stage and layer
  // values are the same as those the PDF test looks for in the sample task; here their exact
  // columns are checked too.
  task::construction_stage_table.stage_count = 1;
  task::construction_stage_table.stage_level[1] = 32.0f;
  task::construction_stage_table.stage_nail_rows[1] = 3;
  task::soil_layer_table.layer_count = 1;
  task::soil_layer_table.layer_parameters[1][1] = 20.0f;
  task::soil_layer_table.layer_parameters[1][2] = 10.0f;
  task::soil_layer_table.layer_parameters[1][3] = 7.5f;
  task::soil_layer_table.layer_parameters[1][4] = 30.0f;
  task::groundwater_work_lines.point_count[1] = 1;
  task::groundwater_work_lines.x[1][1] = 0.0f;
  task::groundwater_work_lines.y[1][1] = 28.0f;
  // The three writers run one after the other into one document, so their lines can be looked up
  // in a single list.
  const auto lines = written([] {
    report::write_input_analysis_settings();
    report::write_input_soil_layers(1);
    report::write_input_groundwater(1, 1);
  });
  EXPECT_TRUE(contains(lines, "  1      32,00          3            0"));
  EXPECT_TRUE(contains(lines, "   1     20,00   10,00     7,50   30,00"));
  EXPECT_TRUE(contains(lines, "   1          0,00       28,00"));
}

TEST_F(InputListTest, BearingFactorsAndGamELines) {
  task::report_section_flags[report::flag_verifications] = 1;
  task::slip_surface_options.safety_standard = task::standard_ec7_2009;
  task::slip_surface_options.method_one_body = task::toggle_on;
  task::option_switches[task::switch_bearing_check] = 1;
  task::option_switches[task::switch_bearing_method] = task::bearing_partial_on_b_4435;
  // Two of the four printed factors are set here. The two leading 1,00 come from the state the
  // test starts with, so a changed start value would fail this line as well.
  auto& b = task::partial_factor_sets.bearing_partial_factors;
  b.bearing_gamma_phi = 1.3f;
  b.bearing_gamma_c = 1.3f;
  task::partial_factor_sets.polygon2_factor_set[task::stages_state].polygon2_gamma_e_q = 1.5f;
  const auto lines = written(report::write_input_analysis_settings);
  EXPECT_TRUE(contains(lines, "     1,00      1,00      1,30      1,30"));
  EXPECT_TRUE(contains(lines, "   Gam_E (ON B 1997-1-1) veränd.EW         1,50"))
      << "the one-body method prints the Gam_E cells of the two-body set";
}

// The ground-surface page of the sample task: both surfaces and layer 1 side by side.
TEST_F(InputListTest, SampleGroundSurfacePage) {
  read_sample();
  const auto lines = written([] { report::write_input_ground_surface(1); });
  ASSERT_GE(lines.size(), 4u);
  // rfind with start 0 and result 0 is a "begins with" test. Two headings of 23 columns each are
  // compared; the third, the layer's name, comes from the sample file and is left open.
  EXPECT_EQ(lines[0].rfind("End-GOK                Anfangs-GOK            ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].substr(0, 20), "  0     x(m)    y(m)");
  // The rule spans three pairs of 20 columns with two gaps of 3 between them: 3 * 20 + 2 * 3 = 66.
  EXPECT_EQ(lines[2], std::string(66, '-'));
  EXPECT_EQ(lines[3], "        0,00   30,20           0,00   30,20           0,00    0,00");
}

TEST_F(InputListTest, GroundSurfacePagesOfThirtyPointsAndThreeLayers) {
  auto& l = task::layer_lines;
  // Index 0 of the layer lines is the final ground surface and the soil layers start at 1. Filling
  // index 0 to max_points makes the first page as long as it can get.
  l.point_count[0] = task::max_points;
  for (int k = 1; k <= task::max_points; ++k) {
    // x equals the point's number, so a printed row shows which point it belongs to.
    l.line_x[0][k] = static_cast<real>(k);
    l.line_y[0][k] = 10.0f;
  }
  task::ground_surface_lines.initial_surface.point_count = 2;
  task::soil_layer_table.layer_count = 3;
  for (int i = 1; i <= 3; ++i) {
    l.point_count[i] = 2;
    task::soil_layer_table.layer_names[i] = "Schicht " + std::to_string(i);
  }
  // Done by hand rather than through written(), because the page count needs the kind of each
  // document line and not just the paragraph texts.
  open_both();
  report::write_input_ground_surface(1);
  report::close_document_files();
  const auto doc = report_test::document_lines(document());
  std::vector<int> page_lengths;
  int run = 0;
  // Counts the paragraphs up to each 'E' line. An 'E' with no paragraph before it adds no page,
  // and paragraphs behind the last 'E' would not be counted.
  for (const auto& d : doc) {
    if (d.kind == 'P') {
      ++run;
    } else if (d.kind == 'E' && run > 0) {
      page_lengths.push_back(run);
      run = 0;
    }
  }
  // A page has three head lines and as many rows as its longest column: 3 + 30 = 33 for both
  // surfaces with layer 1, and 3 + 2 = 5 for layers 2 and 3.
  EXPECT_EQ(page_lengths, (std::vector<int>{33, 5})) << "30 points: 33 lines; layers 2 and 3 on a second page";
  const auto lines = paragraphs(document());
  EXPECT_EQ(lines[32].substr(0, 20), "       30,00   10,00");
  EXPECT_EQ(lines[33], "Schicht 2              Schicht 3");
}

// ---- the output texts fit their lines ---------------------------------------------------------

// The label of a record (its text before the "#" that hold the place of its values) and its length.
struct TextFit {
  int record;
  int column;       // where the record is read into the line
  int label_limit;  // the last column the label may use (the value or the next text follows)
  int reach;        // the record's text must reach this column (0: no need)
};

TEST_F(InputListTest, OutputTextsFitTheirColumns) {
  const TextFit fits[] = {
      {7006, 1, 26, 44}, {7007, 1, 26, 44}, {7008, 1, 26, 34}, {7009, 1, 26, 34}, {7010, 1, 36, 44}, {7011, 1, 36, 44},
      {1028, 1, 27, 0},  {1029, 1, 27, 0},  {1031, 1, 39, 0},  {1032, 1, 39, 0},  {1618, 4, 39, 0},  {7038, 4, 39, 0},
      {7107, 4, 39, 0},  {3213, 4, 27, 0},  {3214, 4, 27, 0},  {3211, 4, 28, 0},  {3212, 4, 28, 0},  {3218, 4, 28, 0},
      {8046, 1, 28, 0},  {1171, 1, 28, 0},  {7036, 1, 29, 0},  {7180, 1, 29, 0},  {4021, 4, 37, 0},  {4022, 4, 37, 0},
      {4023, 4, 42, 0},  {4024, 4, 42, 0},  {4025, 1, 24, 0},  {4279, 1, 24, 0},  {4013, 1, 24, 0},  {7100, 1, 62, 0},
      {3170, 3, 24, 0},  {3180, 3, 23, 0},  {3121, 4, 24, 0},  {3125, 4, 24, 0},  {3201, 1, 16, 0},
  };
  open_both();
  for (const TextFit& f : fits) {
    // record_text returns the text and sets n to its length. The label is measured without
    // trailing blanks, whereas reach is compared with the full length n.
    std::int32_t n = 0;
    const std::string text = report::record_text(f.record, n);
    // Without a "#" find gives npos and substr keeps the whole text, so a record with no value
    // places counts as label from end to end.
    const std::string label = core::trim_right(text.substr(0, text.find('#')));
    // A label that starts in column c with k characters ends in column c - 1 + k. Record 1618
    // starts in column 4 with limit 39, so its label may have 36 characters: 3 + 36 = 39.
    EXPECT_LE(f.column - 1 + core::char_count(label), f.label_limit) << f.record << " \"" << label << "\"";
    EXPECT_GE(n, f.reach) << f.record;
  }
  // The labels of the capacity rows take " Nägel" or " Anker" after them.
  for (int record : {1028, 1029}) {
    std::int32_t n = 0;
    report::record_text(record, n);
    // The added word takes 6 characters with its blank, which leaves at most 33 for the record if
    // the line is to stay within column 39.
    EXPECT_LE(n + 6, 39) << record;
  }
}

// ---- loads --------------------------------------------------------------------------------------

struct StageCase {
  // Becomes part of the test's name, so GoogleTest needs it to be unique in the list and made of
  // letters, digits and underscores.
  const char* name;
  std::int32_t variable;
  std::int32_t from_stage;
  const char* expected;  // the line's text from column 35
};

class LoadStageTest : public InputListTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(LoadStageTest, StageTextOfALineLoad) {
  const StageCase& c = GetParam();
  // The cases rely on three stages: from_stage 1 means all stages, 2 to 4 stand for stages 1 to 3,
  // 5 for the final state, and 6 is the first value outside, which prints no stage text.
  task::construction_stage_table.stage_count = 3;
  task::line_load_table.load_count = 1;
  task::line_load_table.x[1] = 2.0f;
  task::line_load_table.load[1] = 10.0f;
  // 1 prints "veränd." and 2 "ständig". With 0 the line ends after the load, and the stage text is
  // left out too although from_stage is valid.
  task::line_load_table.load_variable[1] = c.variable;
  task::line_load_table.from_stage[1] = c.from_stage;
  const auto lines = written([] { report::write_input_surface_loads(1, 2, 1); });
  // x and load fill columns 1 to 26. The expected part starts with 8 blanks, which puts its text
  // at column 35.
  EXPECT_TRUE(contains(lines, std::string("         2,00        10,00") + c.expected))
      << ::testing::PrintToString(lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadStageTest,
                         ::testing::Values(StageCase{"all_stages", 1, 1, "        veränd.   alle"},
                                           StageCase{"from_stage_1", 1, 2, "        veränd.   ab BZ  1"},
                                           StageCase{"final_state", 2, 5, "        ständig   Endzust."},
                                           StageCase{"outside", 1, 6, "        veränd."},
                                           StageCase{"flag_0", 0, 1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- records by switches, standards and methods ------------------------------------------------

struct RecordCase {
  const char* name;
  // setup and write are plain function pointers, so the lambdas in the table cannot capture
  // anything; they work on the global task data.
  void (*setup)();
  void (*write)();
  std::vector<int> present;  // in this order
  std::vector<int> absent;
};

class InputListRecordTest : public InputListTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(InputListRecordTest, WritesItsRecords) {
  const RecordCase& c = GetParam();
  // The numbered texts must be in place before records_of() opens the files. The setup changes
  // task data, so its place after this call is free.
  numbered_texts();
  c.setup();
  const std::vector<int> records = records_of(c.write);
  // Other records may stand between the listed ones, so present is a selection and not the full
  // output. What must not turn up has to be named in absent.
  EXPECT_TRUE(has_sequence(records, c.present)) << ::testing::PrintToString(records);
  for (int r : c.absent) EXPECT_FALSE(has(records, r)) << r << " in " << ::testing::PrintToString(records);
  EXPECT_EQ(core::program_state.run_status, 0);
}

// Makes the first count sections nail walls without touching their rows, and makes section 1 the
// current one. A case that needs an anchor wall or rows sets them after this call.
void sections(int count) {
  auto& t = task::wall_section_table;
  t.section_count = count;
  t.current_section = 1;
  for (int s = 1; s <= count; ++s) t.wall_type[s] = task::nail_wall;
}

// Common start of the analysis cases: search mode, one-body and two-body methods on, earth
// pressure and forces off (2). A case calls this first and then overrides single values; called
// last, it would undo them.
void verifications(int standard) {
  task::report_section_flags[report::flag_verifications] = 1;
  task::slip_surface_options.safety_standard = standard;
  task::slip_surface_options.slip_surface_mode = task::search_slip_surfaces;
  task::slip_surface_options.method_one_body = 1;
  task::slip_surface_options.method_two_bodies = 1;
  task::slip_surface_options.minimum_earth_pressure = 1;
  task::slip_surface_options.variable_loads = 2;
  task::option_switches[task::switch_earth_pressure_and_forces] = 2;
  task::circle_search_input.arc_wedges = 1;
}

// Switches the design section on for the given code. on is 1 for a design and 2 for none, and one
// nail wall without rows of its own is set up beside it.
void design(int code, int on) {
  task::report_section_flags[report::flag_design] = 1;
  task::facing_design_input.design_code = code;
  task::facing_design_input.facing_design_on = on;
  sections(1);
}

const RecordCase record_cases[] = {
    // Wall sections.
    {"one_section",
     [] {
       // A single section must do without record 7229, which the cases with two sections expect.
       sections(1);
       task::report_section_flags[report::flag_wall_sections] = 1;
     },
     report::write_input_wall_sections,
     {7005, 7006, 7007, 7008, 7009, 7010, 7011, 7001},
     {7229, 7263, 7264}},
    {"nail_and_anchor_wall",
     [] {
       sections(2);
       task::wall_section_table.wall_type[2] = task::anchor_wall;
       task::wall_section_table.nail_row_count[2] = 2;
       task::wall_section_table.nail_tables[2][1][task::col_body_length] = 3.0f;
       // One body length above zero and one below stand in the same anchor wall; the case expects
       // both 7298 and 7299.
       task::wall_section_table.nail_tables[2][2][task::col_body_length] = -1.0f;
       task::report_section_flags[report::flag_wall_sections] = 1;
     },
     report::write_input_wall_sections,
     {7253, 7229, 7230, 7264, 7298, 7299, 7001},
     {7006, 7263, 7005}},
    {"only_wall_picture",
     [] { task::report_section_flags[report::flag_wall_picture] = 1; },
     report::write_input_wall_sections,
     {7005},
     {7001, 7229}},
    {"neither_switch", [] {}, report::write_input_wall_sections, {7001}, {7005, 7229}},
    // Analysis settings.
    {"global_safety",
     [] {
       verifications(1);
       task::slip_surface_options.optimise_lengths = 1;
       task::slip_surface_options.kink_point_position = 1;
       // Rule 2 goes with records 7192 and 7193. The case two_body_method_only sets rule 1 and
       // expects 7190 and 7191 in their place.
       task::slip_surface_options.safety_rule = 2;
     },
     report::write_input_analysis_settings,
     {1544, 7030, 7020, 7021, 7156, 7157, 7035, 7036, 7192, 7193, 1550, 1579, 1581, 8070, 8078, 7041},
     {7037, 7040, 1028, 7050, 7154}},
    {"standard_4_prints_7025",
     [] {
       verifications(4);
       task::load_case_selections.polygon1_situation[1] = 2;
     },
     report::write_input_analysis_settings,
     {7020, 7025},
     {7024, 7036}},
    {"standard_4_blocks",
     [] {
       verifications(4);
       task::slip_surface_options.method_two_bodies = 2;
       // Index 1 belongs to the block behind 7037 and index 2 to the one behind 7040. Situation s
       // comes out as record 1221 + s, so 2 gives 1223 here and the 3 below gives 1224.
       task::load_case_selections.polygon1_situation[1] = 2;
       task::load_case_selections.polygon1_situation[2] = 3;
     },
     report::write_input_analysis_settings,
     {8070, 7037, 7105, 1223, 1028, 1029, 1618, 1031, 1032, 7038, 7107, 7040, 7105, 1224},
     {8078}},
    {"recalculation_skips_search_lines",
     [] {
       verifications(2);
       // Has to follow verifications(), which sets the search mode. In recalculation the search
       // records 7154, 7035, 7050 and 4016 must stay out.
       task::slip_surface_options.slip_surface_mode = task::recalculate_slip_surfaces;
       task::slip_surface_options.kink_point_position = 2;
     },
     report::write_input_analysis_settings,
     {8078, 7040, 7177, 7178, 7179, 7041, 7180},
     {7154, 7035, 7050, 4016}},
    {"two_body_method_only",
     [] {
       verifications(3);
       // Record 8070 goes with the one-body method and 8078 with the two-body method. Here the
       // first is off, and standard_4_blocks is the counterpart with the second off.
       task::slip_surface_options.method_one_body = 2;
       task::slip_surface_options.safety_rule = 1;
       // Load case n is printed as record 3201 + n: 3 gives 3204 here, and 2 gives 3203 in
       // bearing_method_4.
       task::load_case_selections.polygon2_load_case[1] = 3;
     },
     report::write_input_analysis_settings,
     {7190, 7191, 1550, 1579, 1581, 8078, 7037, 3201, 3204},
     {8070, 7105}},
    {"choice_outside_its_list",
     [] {
       verifications(2);
       task::slip_surface_options.minimum_earth_pressure = 0;
       // The usual choices 1 and 2 from verifications() give records 1550 and 1581. The values 0
       // and 3 lie outside the lists, so no neighbouring record may be printed in their place,
       // while 1579 still stands.
       task::slip_surface_options.variable_loads = 3;
     },
     report::write_input_analysis_settings,
     {1579, 8070},
     {1549, 1550, 1551, 1580, 1581, 1582, 1179}},
    {"no_stages_still_stage_blocks",
     [] { verifications(2); },
     report::write_input_analysis_settings,
     {8070, 7037, 1028, 7040, 8078, 7037, 7106},
     {7031, 7032}},
    // Circles.
    {"recalculated_circle_without_radius",
     [] {
       verifications(2);
       task::slip_surface_options.slip_surface_mode = task::recalculate_slip_surfaces;
       // The number of arc wedges w is printed as record 4005 + w: 3 gives 4008 here, 4 gives 4009
       // in automatic_centres, and the 1 of verifications() gives 4006 in circle_grid_with_stages.
       task::circle_search_input.arc_wedges = 3;
     },
     report::write_input_analysis_settings,
     {7041, 7180, 4005, 4008, 7040},
     {4013, 4016, 4279}},
    {"automatic_centres",
     [] {
       verifications(1);
       // The choice of centres is printed as record 4016 + n, so 2 gives 4018 and the grid's 1
       // gives 4017. The grid records 4020 to 4024 must be missing here.
       task::option_switches[task::switch_circle_centres] = 2;
       task::circle_search_input.lengths_used = 2;
       task::circle_search_input.arc_wedges = 4;
     },
     report::write_input_analysis_settings,
     {7041, 4016, 4018, 4005, 4009, 7069, 7072, 4025, 4279, 4013},
     {4020, 4021, 4022, 4023, 4024}},
    {"circle_grid_with_stages",
     [] {
       verifications(2);
       task::construction_stage_table.stage_count = 2;
       task::option_switches[task::switch_circle_centres] = 1;
     },
     report::write_input_analysis_settings,
     {4016, 4017, 4005, 4006, 4020, 4021, 4022, 4023, 4024, 4279, 7037, 7106, 1028, 1029, 1031, 1032, 7040, 7106},
     {4025}},
    // Block, earth pressure and capacity.
    {"bearing_method_2",
     [] {
       verifications(2);
       task::option_switches[task::switch_bearing_check] = 1;
       // Bearing method m is printed as record 1008 + m: 2 gives 1010, and the cases with 4, 8 and
       // 9 give 1012, 1016 and 1017.
       task::option_switches[task::switch_bearing_method] = 2;
     },
     report::write_input_analysis_settings,
     {1576, 1577, 1010, 7077, 7078},
     {3215, 3211, 3216, 7079}},
    {"bearing_method_4",
     [] {
       verifications(2);
       task::option_switches[task::switch_bearing_check] = 1;
       task::option_switches[task::switch_bearing_method] = 4;
       // With the optimised lengths in use 7079 is expected, where the other bearing and sliding
       // cases expect 7078.
       task::option_switches[task::switch_use_optimised_lengths] = 1;
       task::load_case_selections.bearing_situation = 2;
     },
     report::write_input_analysis_settings,
     {1577, 1012, 7077, 7079, 3215, 3201, 3203, 3216, 3217},
     {3211, 3212, 8046, 3218, 1171}},
    {"bearing_method_8",
     [] {
       verifications(4);
       task::option_switches[task::switch_bearing_check] = 1;
       task::option_switches[task::switch_bearing_method] = 8;
       task::load_case_selections.bearing_situation = 1;
     },
     report::write_input_analysis_settings,
     {1016, 7077, 7078, 3215, 7105, 1222, 3211, 3212, 8046, 3218, 1171},
     {3216}},
    {"sliding_without_bearing",
     [] {
       verifications(2);
       task::option_switches[task::switch_sliding_check] = 1;
       // The sliding check alone is enough to have the method listed (1008 + 9 = 1017), but it
       // does not bring the bearing records 3215 and 3211.
       task::option_switches[task::switch_bearing_method] = 9;
     },
     report::write_input_analysis_settings,
     {1576, 1577, 1017, 7077, 7078},
     {3215, 3211}},
    {"earth_pressure_without_design",
     [] {
       verifications(2);
       task::option_switches[task::switch_earth_pressure_and_forces] = 1;
       task::facing_design_input.facing_design_on = 2;
       task::earth_pressure_options.redistribution = 3;
     },
     report::write_input_analysis_settings,
     {6869, 1028, 1029, 7093, 7094, 7097, 7100},
     {}},
    {"earth_pressure_with_design",
     [] {
       verifications(2);
       task::option_switches[task::switch_earth_pressure_and_forces] = 1;
       task::facing_design_input.facing_design_on = 1;
     },
     report::write_input_analysis_settings,
     {6869, 7093, 7094, 7100},
     {7095}},
    {"capacity_without_stages",
     [] {
       verifications(2);
       task::report_section_flags[report::flag_nail_capacity] = 1;
       task::slip_surface_options.capacity_lengths = 2;
       task::load_case_selections.capacity_situation[2] = 1;
       // Class c is printed as record 4027 + c: 3 gives 4030 here, and class 2 in the short
       // printout gives 4029.
       task::load_case_selections.capacity_class[2] = 3;
     },
     report::write_input_analysis_settings,
     {2574, 3198, 1179, 4030, 1028, 1029, 1028, 1029, 1031, 1032, 7038, 7107, 3214},
     {2573}},
    {"capacity_under_global_safety",
     [] {
       verifications(1);
       // The section's switch is not enough by itself: under standard 1 neither 2573 nor 2574 may
       // appear, while the rest of the settings is written as usual.
       task::report_section_flags[report::flag_nail_capacity] = 1;
     },
     report::write_input_analysis_settings,
     {7041},
     {2573, 2574}},
    // Design data.
    {"design_code_below_4", [] { design(3, 1); }, report::write_input_design_data, {}, {3001, 7252, 3560}},
    {"design_off",
     [] {
       // With the design off, 3042 and 3112 are still expected, while 3001 and 3120, which the
       // cases with a design expect, must be missing.
       design(5, 2);
       task::facing_design_input.concrete_grade[1] = 3;
       task::facing_design_input.steel_grade[1] = 1;
     },
     report::write_input_design_data,
     {7252, 3560, 7249, 3042, 3112},
     {3001, 3120, 3620, 3200}},
    {"on_b_4700_no_plates",
     [] {
       // The design code c is printed as record 3002 + c: 4 gives 3006, and the codes 5, 6 and 7
       // further down give 3007, 3008 and 3009.
       design(4, 1);
       // The punching check is on, but the wall has no nail rows, so the plate records 3620 and
       // 7246 must not appear.
       task::facing_design_input.punching_check = 1;
       task::facing_design_input.reinforcement_layout = 2;
       task::facing_design_input.result_extent = 3;
     },
     report::write_input_design_data,
     {3001, 3002, 3006, 7243, 3120, 3121, 3123, 3125, 3128, 3199, 1028, 1029, 3213, 3214},
     {3620, 7246}},
    {"din_without_size_and_diameter",
     [] {
       design(5, 1);
       task::facing_design_input.din_symmetric = 2;
       task::facing_design_input.din_minimum_mode = 1;
       task::facing_design_input.din_minimum_size = 1;
       task::facing_design_input.din_neutral_axis_limit = 3;
       task::load_case_selections.design_situation_din = 2;
     },
     report::write_input_design_data,
     {3007, 3120, 3121, 3157, 3125, 3160, 3165, 3166, 3171, 3174, 3200, 3201, 3203, 1028},
     {3170, 3180, 3620}},
    {"ec2_plates_of_nails_only",
     [] {
       design(7, 1);
       task::facing_design_input.punching_check = 1;
       task::facing_design_input.nail_plate_shape[1] = 2;
       task::facing_design_input.result_extent = 1;
       // One nail row is enough to bring the plate records. Without it this case would look like
       // on_b_4700_no_plates, which has the same switch on.
       task::wall_section_table.nail_row_count[1] = 1;
     },
     report::write_input_design_data,
     {3009, 3120, 3121, 3125, 3637, 3620, 7246, 7247, 3624, 3720, 3619, 1028},
     {3623}},
    // Short printout.
    {"short_without_two_body_method",
     [] {
       // No section flag is set to 1 here: the short printout writes these records while the flags
       // of the full lists stay at 2.
       sections(1);
       task::slip_surface_options.safety_standard = 2;
       task::slip_surface_options.method_two_bodies = 2;
     },
     [] { report::write_short_input_printout(0); },
     {34, 7196, 7010, 7011, 7017, 7012, 36, 3190, 7200, 7041, 6869},
     {7020, 8070, 8078, 7201}},
    {"short_without_stages",
     [] {
       sections(2);
       task::slip_surface_options.safety_standard = 4;
       task::slip_surface_options.method_one_body = 2;
       task::slip_surface_options.method_two_bodies = 1;
       // There are no stages, so the second index of both tables is the one that shows: 7204 is
       // followed by 1222 for situation 1, and 7205 by 1223 for situation 2.
       task::load_case_selections.polygon1_situation[2] = 1;
       task::load_case_selections.polygon2_situation[2] = 2;
     },
     [] { report::write_short_input_printout(0); },
     {7229, 7200, 7020, 7024, 7204, 1222, 7205, 1223, 7041},
     {8070, 8078, 7025}},
    {"short_with_stages_and_design",
     [] {
       sections(1);
       task::construction_stage_table.stage_count = 2;
       task::slip_surface_options.safety_standard = 2;
       task::slip_surface_options.method_one_body = 1;
       task::slip_surface_options.method_two_bodies = 1;
       task::load_case_selections.polygon1_situation[1] = 1;
       task::load_case_selections.polygon1_class[1] = 2;
       task::report_section_flags[report::flag_design] = 1;
       task::facing_design_input.design_code = 6;
       task::facing_design_input.facing_design_on = 1;
     },
     [] { report::write_short_input_printout(0); },
     {8070, 7201, 1179, 4029, 7204, 8078, 7202, 7205, 7041, 7202, 7205, 6869, 7093, 7094, 7100, 7208, 3002, 3008},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, InputListRecordTest, ::testing::ValuesIn(record_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputListTest, ShortPrintoutPageBreakOnlyAfterTheInputList) {
  for (int after : {0, 1}) {
    SCOPED_TRACE(after);
    open_both();
    report::write_short_input_printout(after);
    report::close_document_files();
    // The search also hits longer control words that begin with \page, so the document's head must
    // hold none of them for the case 0 to pass.
    const bool page = report_test::read_bytes(document()).find("\\page") != std::string::npos;
    EXPECT_EQ(page, after == 1);
  }
}

TEST_F(InputListTest, ShortRowLineColumns) {
  sections(1);
  auto& t = task::wall_section_table;
  t.nail_row_count[1] = 2;
  t.nail_tables[1][1][task::col_distance] = 1.0f;
  t.nail_tables[1][1][task::col_length] = 6.0f;
  t.nail_tables[1][1][task::col_inclination] = 10.0f;
  t.nail_tables[1][1][task::col_nail_force] = 80.0f;
  t.nail_tables[1][1][task::col_spring] = 5000.0f;
  // Row 2 takes over row 1 and then gets the three anchor values, so both lines must end in the
  // same column, 67, with blanks where a value is left out.
  t.nail_tables[1][2] = t.nail_tables[1][1];
  // With a body length the row is listed as an anchor: the nail force of 80 copied from row 1 is
  // not printed, and its 8 columns stay blank in the expected line.
  t.nail_tables[1][2][task::col_body_length] = 4.0f;
  t.nail_tables[1][2][task::col_anchor_force] = 300.0f;
  t.nail_tables[1][2][task::col_prestress] = 200.0f;
  const auto lines = written([] { report::write_short_input_printout(0); });
  EXPECT_TRUE(contains(lines, "  1  1,00   6,00         10,00   80,00                      5000,00"));
  EXPECT_TRUE(contains(lines, "  2  1,00   6,00   4,00  10,00           300,00   200,00    5000,00"));
}

// ---- the task as it was ------------------------------------------------------------------------

TEST_F(InputListTest, TaskAndWallOutlineAsBeforeAndNamesEscaped) {
  read_sample();
  auto& t = task::wall_section_table;
  t.section_count = 3;
  for (int s = 2; s <= 3; ++s) {
    t.section_values[s] = t.section_values[1];
    t.nail_tables[s] = t.nail_tables[1];
    t.nail_row_count[s] = t.nail_row_count[1];
    t.wall_type[s] = t.wall_type[1];
  }
  // Braces and the backslash are RTF's own control characters. Written as they are, they would
  // open or close groups in the document.
  t.section_names[1] = "A{1}\\";
  t.section_names[2] = "Mitte";
  t.section_names[3] = "Ost";
  task::soil_layer_table.layer_names[1] = "Kies {0.5}";
  // Section 2 is loaded, neither the first nor the last, so a report that walks through the
  // sections and does not return to this one would show in the comparison below.
  task::get_wall_section_data(2);
  task::slip_surface_options.method_one_body = 1;
  task::slip_surface_options.method_two_bodies = 1;
  task::recalculation_input.sliding_bodies = 2;
  // A count is put into the outline so that a report which clears or rebuilds it is noticed.
  calc::wall_outline.point_count = 4;
  // With the flags at 1 the writers of the sections run in one report, so the comparison covers
  // their side effects together.
  for (int f = 1; f <= task::report_flag_count; ++f) task::report_section_flags[f] = 1;
  task::report_section_flags[report::flag_short_input] = 1;
  // Copied after the last preparation and right before the report; anything set later would look
  // like a change made by the writer.
  const task::TaskData before = task::task_records;
  const calc::WallOutline outline = calc::wall_outline;

  report::write_rtf_document(1, rich_text_, tree_);
  EXPECT_EQ(core::program_state.run_status, 0);
  EXPECT_TRUE(task::task_records == before) << "the task is left as it was";
  const calc::WallOutline& after = calc::wall_outline;
  EXPECT_TRUE(after.point_count == outline.point_count && after.first_base_index == outline.first_base_index &&
              after.second_base_index == outline.second_base_index && after.x == outline.x && after.y == outline.y);
  EXPECT_EQ(task::recalculation_input.sliding_bodies, 2);

  // The raw bytes are searched here, because the escapes are visible there; paragraphs() below
  // gives the text with the escapes resolved. The bytes are decoded from Windows-1252 first.
  const std::string text = core::decode_cp1252(report_test::read_bytes(document()));
  EXPECT_NE(text.find("A\\{1\\}\\\\"), std::string::npos) << "the name escaped in the wall table";
  EXPECT_NE(text.find("Kies \\{0,5\\}"), std::string::npos) << "the layer name escaped, with its decimal comma";
  const auto lines = paragraphs(document());
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("A{1}\\ ", 0) == 0; }));
  EXPECT_TRUE(report_test::braces_balance(report_test::read_bytes(document())));
}

TEST_F(InputListTest, MissingOutputTextsGiveOneBox) {
  read_sample();
  const auto root = own_program_folder({"", "Eingabedaten"}, "[====]\n");
  // The folder is built complete and then loses its text file, so the missing texts are the one
  // thing that differs from a usable program folder.
  std::filesystem::remove(root / "90" / "kvltexte.rnd");
  for (int f = 1; f <= task::report_flag_count; ++f) task::report_section_flags[f] = 1;
  report::write_rtf_document(1, rich_text_, tree_);
  // Although the sections are switched on, the user gets one message and not one per section. The
  // run ends with status 1 and leaves no document file open.
  EXPECT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(core::program_state.run_status, 1);
  EXPECT_FALSE(report::document_file_open(false));
}

// ---- the document of the sample task ------------------------------------------------------------

class SampleDocumentTest : public InputListTest {
 protected:
  void write_sample_document() {
    read_sample();
    task::report_section_flags[report::flag_short_input] = 1;
    report::write_rtf_document(1, rich_text_, tree_);
    ASSERT_EQ(core::program_state.run_status, 0);
  }
};

TEST_F(SampleDocumentTest, Golden) {
  write_sample_document();
  std::string doc = report_test::read_bytes(document());
  EXPECT_TRUE(report_test::braces_balance(doc));
  // The project title made from the task path holds the temporary folder's name, cut at its front.
  doc = report_test::with_temp_placeholders(doc);
  EXPECT_TRUE(test_support::matches_golden(doc, "report/golden/sample_input_list.rtf"));
}

// LibreOffice opens the document as a user would: converted to PDF, its text holds the rows.
TEST_F(SampleDocumentTest, LibreOfficeConvertsItToPdf) {
  // Without LibreOffice the test is skipped, but once soffice is there a missing pdftotext counts
  // as a failure.
  if (sys::find_program("soffice").empty()) GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
  ASSERT_FALSE(sys::find_program("pdftotext").empty()) << "pdftotext (poppler-utils) is needed";
  write_sample_document();
  const auto out = test_support::fresh_folder("pdf");
  // A fresh profile keeps the conversion apart from the user's settings and from a LibreOffice
  // that is already running, which would otherwise take over the call.
  const auto profile = test_support::fresh_folder("soffice-profile");
  const std::int32_t rc = sys::run_program({"soffice", "-env:UserInstallation=file://" + profile.string(), "--headless",
                                            "--convert-to", "pdf", "--outdir", out.string(), document().string()});
  ASSERT_EQ(rc, 0);
  // soffice names the PDF after its input, so the document's base name must be that of the task
  // copy, wand1.
  const auto pdf = out / "wand1.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  std::string text;
  ASSERT_EQ(sys::run_program_output({"pdftotext", "-layout", pdf.string(), "-"}, text), 0);
  // pdftotext -layout pads with blanks to imitate the page, so runs of blanks are collapsed and
  // the rows are compared by their values and not by columns.
  const std::string flat = report_test::collapsed_blanks(text);
  EXPECT_NE(flat.find(" 1 20,00 10,00 7,50 30,00 "), std::string::npos) << "the layer row";
  EXPECT_NE(flat.find(" 1 32,00 3 0 "), std::string::npos) << "the stage row";
  EXPECT_NE(flat.find("End-GOK Anfangs-GOK Boden"), std::string::npos);
}

}  // namespace
