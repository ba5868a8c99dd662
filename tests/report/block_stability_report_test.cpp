// The block-stability section: the forces on the base, the factor table, the
// bearing, sliding and overturning lines with their columns and marks, the
// picture's passes and legend, the choice of what the section writes, and the
// results and shared areas left as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/slip/slip_results_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "report/block_stability_report.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "report/report_flags_data.h"
#include "report/results_report.h"
#include "result_section_support.h"
#include "task/task_data.h"

namespace {

using report_test::run_message_count;

// The text as shown: the colour groups of the paragraph writer taken out, columns kept (a brace
// and a mark each leave a blank in their column).
std::string shown(const std::string& paragraph) {
  // Both ends of a group are removed by one pattern: "{\cf2  28,65}" becomes " 28,65". The
  // expression is static, so it is built once and not for every paragraph.
  static const std::regex groups(R"(\{\\cf[0-9]+ |\})");
  return std::regex_replace(paragraph, groups, "");
}

// Columns a..b (1-based) of a shown line.
std::string columns(const std::string& paragraph, int a, int b) {
  // The groups have to go before the cut, since their characters would shift the columns. Columns
  // 44 to 65 become start 43 and length 22. The cut counts characters rather than bytes, which
  // matters for umlauts.
  const std::string s = shown(paragraph);
  return core::char_substr(s, static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
}

// Colour 6 is the mark of a check not met; the braces around values use colour 2 and do not count.
// An empty paragraph is not highlighted, so a line that is absent reads like one without a mark.
bool highlighted(const std::string& paragraph) { return paragraph.find("{\\cf6 ") != std::string::npos; }

// Base state for the tests below: method 5, the bearing check alone switched on, and record 1 as
// the one valid result with ratio 1.5. A test changes from there just what it is about, through
// the helpers, and reads back the paragraphs that the report functions wrote.
class BlockReportTest : public report_test::ResultSectionTest {
 protected:
  void SetUp() override {
    ResultSectionTest::SetUp();
    task::report_section_flags[report::flag_block_stability] = task::toggle_on;
    task::report_section_flags[report::flag_bearing_factors] = task::toggle_on;
    task::slip_surface_options.safety_standard = task::standard_global;
    task::slip_surface_options.variable_loads = task::toggle_on;
    checks(task::toggle_on, task::toggle_off, task::toggle_off);
    method(task::bearing_partial_din_4017_1979);
    // With 1e11 in the other records, record 2 is not below the 1.5 of record 1, so lines for the
    // later phase appear only where a test lowers its ratio. Records count from 1.
    for (int r = 1; r <= calc::block_result_records; ++r) rec(r).governing_ratio = 1e11f;
    calc::BlockCheckRecord& r1 = rec(1);
    r1.valid_flag = 1;
    r1.case_count = 1;
    r1.governing_ratio = 1.5f;
    r1.eccentricity_class = 1.0f;
    r1.eccentricity = 0.1f;
  }
  // Returns the live record of the shared results and not a copy, so an assignment through it is
  // what the report reads next.
  static calc::BlockCheckRecord& rec(int r) { return calc::block_check_results.records[r]; }
  static void method(int m) { task::option_switches[task::switch_bearing_method] = m; }
  static void checks(int bearing, int sliding, int overturning) {
    task::option_switches[task::switch_bearing_check] = bearing;
    task::option_switches[task::switch_sliding_check] = sliding;
    task::option_switches[task::switch_overturning_check] = overturning;
  }
  // The first paragraph whose shown text starts with the head (empty when none).
  static std::string line_of(const std::vector<std::string>& lines, const std::string& head) {
    // Compares the text without its colour groups but returns the paragraph with them, so the
    // result can be passed to both columns() and highlighted().
    for (const std::string& l : lines)
      if (shown(l).rfind(head, 0) == 0) return l;
    return {};
  }
  static int count_of(const std::vector<std::string>& lines, const std::string& head) {
    int n = 0;
    for (const std::string& l : lines) n += shown(l).rfind(head, 0) == 0 ? 1 : 0;
    return n;
  }
  // Both counts are reset: a message number that was already reported is not counted a second
  // time, so a loop that expects a message in several rounds would otherwise see just the first.
  void clear_messages() {
    core::program_state.reported_messages.reported_count = 0;
    core::program_state.run_message_list.message_count = 0;
  }
};

// ---- forces on the base --------------------------------------------------------------------------

TEST_F(BlockReportTest, SafetyTableChoosesItsRecordAndNeedsTheBearingCheck) {
  // Without the bearing check the table writes nothing and still returns a record, 1, for its
  // caller to go on with.
  int32 c = 0;
  checks(task::toggle_off, task::toggle_on, task::toggle_off);
  EXPECT_TRUE(written_by([&] { c = report::write_block_safety_table(1, ' '); }).empty());
  EXPECT_EQ(c, 1);

  checks(task::toggle_on, task::toggle_off, task::toggle_off);
  rec(1).valid_flag = 0;
  rec(6).valid_flag = 1;
  // The two resultants differ in both forces, so the expected 40,00 and 300,00 can come only from
  // the design values and not from the characteristic 30 and 250.
  rec(6).design_check = {2.0f, 1.0f, 40.0f, 300.0f};
  rec(6).char_check = {2.0f, 1.0f, 30.0f, 250.0f};
  const auto lines = written_by([&] { c = report::write_block_safety_table(1, ' '); });
  EXPECT_EQ(c, 6);
  // Method 5: H and V of the design resultant as F9.2 at 45 and 57, "{" at 44.
  const std::string force = line_of(lines, "Resultierende H, V (kN/m)");
  EXPECT_EQ(columns(force, 44, 65), "     40,00      300,00");
  EXPECT_EQ(line_of(lines, "Resultierende in der Blocksohle"), "Resultierende in der Blocksohle (d)");
}

TEST_F(BlockReportTest, FarSideEccentricityBeyondItsLimitOnly) {
  // Limit: 2|e| > (eff_left_x - x of E) / 2 = (3 - 1) / 2 = 1.
  calc::BlockCheckRecord& r = rec(1);
  r.eff_left_x = 3.0f;
  r.failure_extent[1] = 1.0f;
  // 0.8 would pass the limit by its amount, 2 * 0.8 = 1.6, but lies on the positive side; -0.5
  // gives exactly 1.0, which is not above the limit.
  for (float e : {0.8f, -0.5f}) {
    r.eccentricity = e;
    written_by([] { report::write_block_safety_table(1, ' '); });
    EXPECT_EQ(run_message_count(7112), 0) << e;
  }
  // 2 * 0.6 = 1.2 is above 1 and the sign is negative, so the message is due. Writing the table
  // twice must still record it once.
  r.eccentricity = -0.6f;
  written_by([] {
    report::write_block_safety_table(1, ' ');
    report::write_block_safety_table(1, ' ');
  });
  EXPECT_EQ(run_message_count(7112), 1);
}

TEST_F(BlockReportTest, EarthResistanceOfMethod8AndTheSuffixes) {
  method(task::bearing_ec7_d_din_1054);
  calc::earth_resistance_factor_in_force = 0.5f;
  task::option_switches[task::switch_coefficient_mode] = 2;
  task::partial_factor_sets.bearing_partial_factors.bearing_gamma_g = 1.3f;
  // Only design values are stored for the earth resistance. The table shows characteristic ones
  // under the heading with (k) and gets them by dividing by the partial factor, so 13 and 6.5 must
  // not appear as they stand.
  rec(1).earth_res_design = {0.0f, 0.0f, 13.0f, 6.5f};
  calc::block_check_settings.earth_resistance_inclined = 1;
  auto lines = written_by([] { report::write_block_safety_table(1, ' '); });
  // 13.0 / 1.3 = 10.000 and 6.5 / 1.3 = 5.000, no brace for method 8.
  const std::string force = line_of(lines, "Erdwiderstand H, V");
  EXPECT_EQ(columns(force, 45, 53), "   10,000");
  EXPECT_EQ(columns(force, 57, 65), "    5,000");
  EXPECT_EQ(columns(force, 44, 44), " ");
  EXPECT_TRUE(report_test::ResultSectionTest::has(lines, "Erdwiderstand vor der Blocksohle (k)"));
  EXPECT_TRUE(report_test::ResultSectionTest::has(lines, "Resultierende in der Blocksohle (d)"));

  // Under this standard the headings are looked up without (k) and (d), even though the call
  // passes a letter.
  task::slip_surface_options.safety_standard = task::standard_ec7_2014;
  lines = written_by([] { report::write_block_safety_table(1, 'k'); });
  EXPECT_TRUE(report_test::ResultSectionTest::has(lines, "Erdwiderstand vor der Blocksohle"));
  EXPECT_TRUE(report_test::ResultSectionTest::has(lines, "Resultierende in der Blocksohle"));
}

// ---- factor table ----------------------------------------------------------------------------------

struct FactorCase {
  // The name becomes the last part of the test's name, so it must differ from case to case and may
  // hold only letters, digits and underscores.
  const char* name;
  int method;
  float alpha, beta, delta, delta_c;  // radians
  float phi_lo, phi_hi;               // degrees
  int rows;                           // table rows (methods 1 and 3)
  bool inclination_line;
  bool braces;
};

// Joins the state of the block fixture with a parameter, so each case starts from the same valid
// record 1 and sets its own method and angles.
class FactorTableTest : public BlockReportTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(FactorTableTest, RowsAndLines) {
  const FactorCase& f = GetParam();
  method(f.method);
  calc::BlockCheckRecord& r = rec(1);
  r.base_inclination = f.alpha, r.ground_slope = f.beta;
  r.load_inclination = f.delta, r.load_inclination_c = f.delta_c;
  r.mean_phi = 0.5f;
  // Four pairs of lower and upper corner values; the first three are fixed at 0 and 5 and the last
  // is the friction angle of the case. The record counts them from 1, the local array from 0,
  // hence the shift in the loop.
  const float corners[8] = {0, 5, 0, 5, 0, 5, f.phi_lo, f.phi_hi};
  for (int i = 1; i <= 8; ++i) r.factor_corners[i] = corners[i - 1];
  for (int i = 0; i < calc::corner_triple_count; ++i) r.corner_triples[i] = 10.0f + static_cast<float>(i);
  const auto lines = written_by([] { report::write_bearing_factor_table(1, 1, ' '); });
  int rows = 0;
  // A row is recognised by a number with two decimals in columns 1 to 6, such as "  0,00".
  // Counting stops at the interpolated line, so that nothing from there on is taken for a corner
  // row.
  for (const std::string& l : lines) {
    if (shown(l).rfind("Interpolierte", 0) == 0) break;
    rows += std::regex_match(columns(l, 1, 6), std::regex(R"( *[0-9]+,[0-9]{2})")) ? 1 : 0;
  }
  // The row count is compared for methods 1 and 3 alone; the cases of the other methods carry a 0
  // that is not looked at.
  if (f.method == 1 || f.method == 3) {
    EXPECT_EQ(rows, f.rows);
  }
  EXPECT_EQ(count_of(lines, "            Neigungsbeiwerte"), f.inclination_line ? 1 : 0);
  // Method 4: |phi| = 28.65 degrees in braces at 29 and 38.
  const bool braced = std::any_of(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.find("{\\cf2  28,65") != std::string::npos; });
  EXPECT_EQ(braced, f.braces);
}

// Corner values that coincide must not repeat a row. Method 1 gives one row with no inclination
// and equal friction angles, four with an inclined load and 30 and 32.5 degrees; method 3 without
// inclination but with two friction angles gives two. With a negative load inclination method 4
// still writes its inclination line, in braces, while method 5 writes it for a positive one only.
INSTANTIATE_TEST_SUITE_P(
    Cases, FactorTableTest,
    ::testing::Values(FactorCase{"method1_delta0_equal_phi", 1, 0, 0, 0, 0, 30, 30, 1, false, false},
                      FactorCase{"method1_delta_two_phi", 1, 0.1f, 0, 0.1f, 0.1f, 30, 32.5f, 4, false, false},
                      FactorCase{"method3_all_zero", 3, 0, 0, 0, 0, 30, 32.5f, 2, false, false},
                      FactorCase{"method4_negative_delta", 4, 0, 0, -0.1f, -0.1f, 30, 30, 0, true, true},
                      FactorCase{"method2_negative_delta", 2, 0, 0, -0.1f, -0.1f, 30, 30, 0, false, false},
                      FactorCase{"method5_negative_delta", 5, 0, 0, -0.1f, -0.1f, 30, 30, 0, false, false},
                      FactorCase{"method5_positive_delta", 5, 0, 0, 0.1f, 0.1f, 30, 30, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockReportTest, FactorTableNeedsItsSwitchAndShowsTheCornerFactors) {
  // The first argument is the switch of the table; 2 means off and nothing is written, although
  // the record is valid.
  EXPECT_TRUE(written_by([] { report::write_bearing_factor_table(2, 1, ' '); }).empty());
  method(task::bearing_global_din_4017);
  calc::BlockCheckRecord& r = rec(1);
  // The triples are stored as three blocks of 16 corners, one corner for each combination of four
  // pairs. Index 0, 16 and 32 are therefore the same corner in the three blocks. The table does
  // not keep the stored order: the value from 32 stands in the middle column and the one from 16
  // in the last.
  r.corner_triples[0] = 5.0f, r.corner_triples[16] = 14.835f, r.corner_triples[32] = 6.4f;
  const auto lines = written_by([] { report::write_bearing_factor_table(1, 1, ' '); });
  // N_b, N_d, N_c of corner (1, 1, 1, 1) by the column rule: 39, 48, 57.
  const std::string row = line_of(lines, "  0,00");
  EXPECT_EQ(columns(row, 39, 63), "  5,000    6,400   14,835");
}

// ---- bearing lines ---------------------------------------------------------------------------------

TEST_F(BlockReportTest, UtilisationColumnsAndMarks) {
  struct Case {
    float n, r;
    const char* shown;
    bool marked;
  };
  // N / R: 425/500 = 0.85; 500/500 = 1.00 not above 1.0; 505/500 = 1.01; R = 0: no quotient.
  const Case cases[] = {
      {425, 500, "0,85", false}, {500, 500, "1,00", false}, {505, 500, "1,01", true}, {100, 0, "*****", true}};
  for (const Case& c : cases) {
    clear_messages();
    rec(1).design_check_n = c.n;
    rec(1).design_resistance = c.r;
    // 7 is neither of the two answers, so the check on the flag also proves that the call sets it
    // to 0 when the utilisation is met, instead of leaving it alone.
    int32 flag = 7;
    const auto lines = written_by([&] { report::write_bearing_case_details(1, ' ', ' ', flag); });
    const std::string l = line_of(lines, "Ausnutzung N / R");
    // The field is five columns wide and right-aligned: a value of four characters such as "0,85"
    // has a blank in front, while the five stars for a missing quotient fill it.
    EXPECT_EQ(columns(l, 40, 44), std::string(c.shown).size() == 4 ? std::string(" ") + c.shown : c.shown) << c.n;
    EXPECT_EQ(highlighted(l), c.marked) << c.n;
    EXPECT_EQ(flag, c.marked ? 1 : 0) << c.n;
    EXPECT_EQ(run_message_count(21), c.marked ? 1 : 0) << c.n;
  }
}

TEST_F(BlockReportTest, GlobalSafetyMarks) {
  method(task::bearing_global_din_4017);
  // Here the ratio is a safety, so the mark is due below 1 and not above it, as for the
  // utilisation. A value that is not a number compares false with everything and still has to be
  // marked, not passed as met.
  const std::pair<float, bool> cases[] = {{0.99f, true}, {1.0f, false}, {std::nanf(""), true}};
  for (const auto& [eta, marked] : cases) {
    rec(1).governing_ratio = eta;
    int32 flag = 0;
    const auto lines = written_by([&] { report::write_bearing_case_details(1, ' ', ' ', flag); });
    EXPECT_EQ(highlighted(line_of(lines, "Grundbruchsicherheit Eta")), marked) << eta;
    EXPECT_EQ(flag, marked ? 1 : 0) << eta;
  }
}

TEST_F(BlockReportTest, LaterPhaseLineOnlyClearlyBelow) {
  method(task::bearing_ec7_a_on_b_4435);
  // Record 2 holds the result of a later phase. Its line depends on the governing ratios: 1.495
  // against 1.5 is too close, 1.0 is clearly below. The line itself then shows N / R of record 2
  // and not its governing ratio.
  calc::BlockCheckRecord& r2 = rec(2);
  r2.phase_index = 4;
  r2.design_check_n = 300.0f;
  r2.design_resistance = 400.0f;  // holds the cosine of its inclination already
  r2.load_inclination_c = 0.3f;
  rec(1).design_check_n = 100.0f;
  rec(1).design_resistance = 400.0f;
  rec(1).governing_ratio = 1.5f;
  r2.governing_ratio = 1.495f;  // 0.005 below: no line
  int32 flag = 0;
  auto lines = written_by([&] { report::write_bearing_case_details(1, ' ', ' ', flag); });
  EXPECT_TRUE(line_of(lines, "Ausnutzung N / R der").empty());
  r2.governing_ratio = 1.0f;
  lines = written_by([&] { report::write_bearing_case_details(1, ' ', ' ', flag); });
  // 300 / 400 = 0.75 (not 300 / (400 cos 0.3) = 0.785).
  EXPECT_EQ(columns(line_of(lines, "Ausnutzung N / R der"), 40, 44), " 0,75");
}

TEST_F(BlockReportTest, SoilLineOfMethod4InBraces) {
  method(task::bearing_partial_on_b_4435);
  // Three different values make a swapped column visible. The friction angle is stored in radians
  // and shown in degrees, as 28,65 in a field that ends at column 61.
  rec(1).mean_gamma = 19.5f, rec(1).mean_c = 5.0f, rec(1).mean_phi = 0.5f;
  int32 flag = 0;
  const auto lines = written_by([&] { report::write_bearing_case_details(1, ' ', ' ', flag); });
  const std::string soil = line_of(lines, "Wichte(kN/m3)");
  // 0.5 rad = 28.65 degrees.
  EXPECT_EQ(columns(soil, 15, 19), "19,50");
  EXPECT_EQ(columns(soil, 34, 40), "   5,00");
  EXPECT_EQ(columns(soil, 57, 61), "28,65");
  EXPECT_NE(soil.find("{\\cf2 "), std::string::npos);
  EXPECT_FALSE(line_of(lines, "Sohlwiderstand d (kN/m2)").empty());
}

// ---- sliding and overturning -------------------------------------------------------------------------

TEST_F(BlockReportTest, GlobalSlidingSafety) {
  method(task::bearing_global_din_4017);
  // A driving force along the base is needed for any sliding value; with 0 the section writes a
  // note in its place, as the next test shows.
  rec(1).design_check_t = 10.0f;
  const std::pair<float, const char*> cases[] = {{150.0f, ">100,00"}, {0.95f, " 0,95"}, {std::nanf(""), "*****"}};
  for (const auto& [eta, text] : cases) {
    rec(1).sliding_ratio = eta;
    int32 flag = 0;
    const auto lines = written_by([&] { report::write_sliding_overturning_lines(1, 2, ' ', ' ', flag); });
    const std::string l = line_of(lines, "Gleiten ");
    EXPECT_EQ(columns(l, 20, 19 + static_cast<int>(std::string(text).size())), text) << eta;
    // The condition only separates the three cases of this test: 150 is not marked, 0.95 and the
    // value that is not a number are.
    EXPECT_EQ(highlighted(l), eta < 100.0f || std::isnan(eta)) << eta;
    EXPECT_EQ(flag, highlighted(l) ? 1 : 0) << eta;
  }
}

TEST_F(BlockReportTest, NoDrivingForceAndMethod8Plane) {
  method(task::bearing_ec7_d_din_1054);
  // The record still has no force along the base, so the two sentences that say no sliding check
  // is needed take the place of the numbers.
  int32 flag = 0;
  auto lines = written_by([&] { report::write_sliding_overturning_lines(1, 2, ' ', ' ', flag); });
  EXPECT_FALSE(line_of(lines, "Die Resultierende hat keine Komponente").empty());
  EXPECT_FALSE(line_of(lines, "ein Nachweis gegen Gleiten").empty());

  rec(1).design_check_t = 10.0f;
  rec(1).sliding_resistance = 50.0f;
  rec(1).sliding_ratio = 0.2f;
  // With both ends of the base at the same height the base is itself horizontal, and a further
  // line for the horizontal plane would say nothing new. Lowering one end to 4 makes the base
  // inclined and brings that line in.
  calc::block_base_points.base_y1 = 5.0f, calc::block_base_points.base_y2 = 5.0f;
  lines = written_by([&] { report::write_sliding_overturning_lines(1, 2, ' ', ' ', flag); });
  EXPECT_EQ(columns(line_of(lines, "Gleitwiderstand Rd"), 34, 44), "      50,00");
  EXPECT_TRUE(line_of(lines, "Gleiten in der waagrechten").empty());
  calc::block_base_points.base_y2 = 4.0f;
  lines = written_by([&] { report::write_sliding_overturning_lines(1, 2, ' ', ' ', flag); });
  EXPECT_FALSE(line_of(lines, "Gleiten in der waagrechten").empty());
  EXPECT_EQ(flag, 0);
}

TEST_F(BlockReportTest, EccentricityMarksByClassAndVariableLoads) {
  method(task::bearing_global_din_4017);
  struct Case {
    float e, cls;
    int variable;
    const char* text;
    bool marked;
  };
  // In class 2 the mark depends on the loads: with variable loads the position is accepted,
  // without them it is marked. Class 3 is marked even with variable loads, unless the eccentricity
  // is negative, which the text then states as (e < 0).
  const Case cases[] = {{0.3f, 2, task::toggle_on, "Resultierende in der 2.\u00a0Kernweite", false},
                        {0.3f, 2, task::toggle_off, "Resultierende in der 2.\u00a0Kernweite", true},
                        {0.5f, 3, task::toggle_on, "Resultierende außerhalb der 2.\u00a0Kernweite", true},
                        {-0.5f, 3, task::toggle_off, "Resultierende außerh. der 2.\u00a0Kernweite (e < 0)", false}};
  for (const Case& c : cases) {
    rec(1).eccentricity = c.e;
    rec(1).eccentricity_class = c.cls;
    task::slip_surface_options.variable_loads = c.variable;
    int32 flag = 0;
    const auto lines = written_by([&] { report::write_sliding_overturning_lines(2, 1, ' ', ' ', flag); });
    const std::string l = line_of(lines, "Kippen");
    // The width is counted in characters, because the sharp s and the non-breaking space take more
    // than one byte each and the byte length would reach beyond the text.
    EXPECT_EQ(columns(l, 20, 19 + static_cast<int>(core::char_count(c.text))), c.text) << c.e;
    EXPECT_EQ(highlighted(l), c.marked) << c.e << " " << c.cls;
    EXPECT_EQ(flag, 0) << "overturning marks leave the flag";
  }
}

TEST_F(BlockReportTest, Method9TwoCasesInSituation3) {
  method(task::bearing_ec7_a_on_b_1997);
  // With two load cases the second one is read from record 3 and not from record 2, which holds
  // the later phase in other tests. Each case can bring its own note, so the count goes from 1 to
  // 2 once the eccentricity of record 3 turns positive.
  calc::block_check_work.case_count = 2;
  task::load_case_selections.bearing_situation = 3;
  // Record 1: 1/0.9 = 1.11 > 1.005 and e > 0: the note; record 3: e < 0: none.
  rec(1).governing_ratio = 0.9f, rec(1).eccentricity = 0.2f, rec(1).eccentricity_class = 1.0f;
  rec(3).governing_ratio = 0.9f, rec(3).eccentricity = -0.2f, rec(3).eccentricity_class = 1.0f;
  int32 flag = 0;
  auto lines = written_by([&] { report::write_sliding_overturning_lines(2, 1, ' ', ' ', flag); });
  EXPECT_EQ(count_of(lines, "Die Ausmitte der Resultierenden"), 1);
  EXPECT_EQ(columns(line_of(lines, "Ausmitte e (m), alle"), 32, 38), " 0,200,");
  rec(3).eccentricity = 0.2f;
  lines = written_by([&] { report::write_sliding_overturning_lines(2, 1, ' ', ' ', flag); });
  EXPECT_EQ(count_of(lines, "Die Ausmitte der Resultierenden"), 2);
}

// ---- the section -------------------------------------------------------------------------------------

struct SectionCase {
  // The name is used as the test's name, with the same limits as for the factor cases. The
  // switches take 1 for on and 2 for off.
  const char* name;
  int block_switch, factor_switch;
  int bearing, sliding, overturning;
  int record;  // 1, or 6 when only record 6 holds a result
  // 1 puts the resultant in front of the base, -1 behind it and 0 leaves it within. For 1 and -1
  // the section keeps its heading but writes one sentence instead of the forces and the sliding
  // lines.
  int outside;
  // The texts begin with the letter of the paragraph's kind, so that "SGleiten" asks for the
  // sub-heading and is not satisfied by a value line that starts with the same word.
  std::vector<const char*> present, absent;
};

class SectionTest : public BlockReportTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionTest, WritesWhatItsSwitchesChoose) {
  const SectionCase& s = GetParam();
  task::report_section_flags[report::flag_block_stability] = s.block_switch;
  task::report_section_flags[report::flag_bearing_factors] = s.factor_switch;
  checks(s.bearing, s.sliding, s.overturning);
  // Gives the sliding check a driving force and a resistance, so that the cases with sliding
  // switched on have numbers to write and do not fall back to the note.
  rec(1).design_check_t = 10.0f;
  rec(1).sliding_resistance = 50.0f;
  // Record 6 stands in when record 1 has no valid result. The forces, sliding and overturning are
  // still written then, but no factors, soil values or failure figure.
  if (s.record == 6) {
    rec(1).valid_flag = 0;
    rec(6).valid_flag = 1;
  }
  calc::block_check_work.outside_flag = s.outside;
  std::vector<std::string> lines;
  std::vector<report_test::DocumentLine> all;
  // The files have to be closed before they are read back, because the lines are taken from the
  // document on disk.
  open_both();
  report::write_report_block_stability();
  report::close_document_files();
  // Puts the kind in front of the text and removes the colour groups, which gives the form in
  // which the cases state their texts.
  for (const auto& l : report_test::document_lines(document())) lines.push_back(l.kind + shown(l.text));
  auto found = [&](const char* t) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(t) != std::string::npos; });
  };
  for (const char* t : s.present) EXPECT_TRUE(found(t)) << t << "\n" << ::testing::PrintToString(lines);
  for (const char* t : s.absent) EXPECT_FALSE(found(t)) << t << "\n" << ::testing::PrintToString(lines);
}

// Texts: H the section heading, S a sub-heading; the factor table, bearing, sliding, overturning lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, SectionTest,
    ::testing::Values(
        SectionCase{"all_on",
                    1,
                    1,
                    1,
                    1,
                    1,
                    1,
                    0,
                    {"HÄußere Standsicherheit", "SKräfte in der Blocksohle", "STragfähigkeitsbeiwerte",
                     "SBodenkennwerte", "SGleiten", "SKippen"},
                    {}},
        SectionCase{"overturning_without_factor_switch",
                    1,
                    2,
                    1,
                    1,
                    1,
                    1,
                    0,
                    {"SKippen", "SGleiten"},
                    {"STragfähigkeitsbeiwerte"}},
        SectionCase{"block_switch_off", 2, 1, 1, 1, 1, 1, 0, {}, {"HÄußere", "SKräfte", "SGleiten", "SKippen"}},
        SectionCase{"sliding_only",
                    1,
                    1,
                    2,
                    1,
                    2,
                    1,
                    0,
                    {"HÄußere", "SGleiten"},
                    {"SKräfte", "STragfähigkeitsbeiwerte", "SBodenkennwerte", "SKippen", "SBruchfigur"}},
        SectionCase{"only_record_6",
                    1,
                    1,
                    1,
                    1,
                    1,
                    6,
                    0,
                    {"HÄußere", "SKräfte", "PDie Resultierende liegt hinter der Sohlmitte", "SGleiten", "SKippen"},
                    {"STragfähigkeitsbeiwerte", "SBodenkennwerte", "SBruchfigur"}},
        SectionCase{"outside_front",
                    1,
                    1,
                    1,
                    1,
                    1,
                    1,
                    1,
                    {"HÄußere", "PDie Resultierende liegt vor der Blocksohle"},
                    {"SKräfte", "SGleiten", "SBruchfigur"}},
        SectionCase{"outside_back",
                    1,
                    1,
                    1,
                    1,
                    1,
                    1,
                    -1,
                    {"HÄußere", "PDie Resultierende liegt hinter der Blocksohle"},
                    {"SKräfte", "SGleiten"}},
        SectionCase{"all_checks_off", 1, 1, 2, 2, 2, 1, 0, {}, {"HÄußere", "SKräfte"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockReportTest, MessagesOfTheSection) {
  // 1075: improved without a valid result.
  rec(1).valid_flag = 0;
  // An improved result with no valid record behind it gives 1075 even with the three checks
  // switched off, so the message does not depend on a check being written.
  rec(1).improved_flag = 1;
  checks(task::toggle_off, task::toggle_off, task::toggle_off);
  written_by(report::write_report_block_stability);
  EXPECT_EQ(run_message_count(1075), 1);
  EXPECT_LT(core::program_state.run_status, 1) << "a warning";

  // 7134: once per row the shown result does not count, after a check not met.
  clear_messages();
  rec(1).valid_flag = 1;
  checks(task::toggle_on, task::toggle_off, task::toggle_off);
  // Of the four rows, 2 and 4 carry a force in the record, so two messages are due. They follow
  // only a check that is not met: 600 / 500 = 1.2. With 400 / 500 = 0.8 further down the same rows
  // stay silent.
  task::all_nail_rows.entry_count = 4;
  rec(1).row_forces[2] = 1.0f;
  rec(1).row_forces[4] = 1.0f;
  rec(1).design_check_n = 600.0f;
  rec(1).design_resistance = 500.0f;
  written_by(report::write_report_block_stability);
  EXPECT_EQ(run_message_count(7134), 2);
  const core::RunMessageList& list = core::program_state.run_message_list;
  int rows_named = 0;
  // The list counts from 1 and stores a warning under its negative number; an error would stand
  // there as 7134 and not be counted.
  for (int i = 1; i <= list.message_count; ++i) rows_named += list.message_numbers[i] == -7134 ? 1 : 0;
  EXPECT_EQ(rows_named, 2) << "recorded as warnings";
  // Met: no message.
  clear_messages();
  rec(1).design_check_n = 400.0f;
  written_by(report::write_report_block_stability);
  EXPECT_EQ(run_message_count(7134), 0);
}

TEST_F(BlockReportTest, NoValueKindLetterLeftForTheNextSection) {
  // The overturning heading that would take the last letter is not written.
  task::slip_surface_options.safety_standard = task::standard_ec7_2014;
  // The letter of the value kind is handed to the headings through a shared variable. With
  // overturning off, the heading that would use the last one is missing, so the section has to
  // empty the variable itself or the letter would turn up in the next section.
  checks(task::toggle_on, task::toggle_on, task::toggle_off);
  rec(1).design_check_t = 10.0f;
  written_by(report::write_report_block_stability);
  EXPECT_TRUE(core::program_paths.value_kind_letter.empty());
}

TEST_F(BlockReportTest, OptimisedLengthsOfTheRows) {
  // Optimised lengths in use: the final state's of the methods that are on, the larger of both;
  // without either method the rows keep their lengths.
  task::slip_surface_options.optimise_lengths = task::toggle_on;
  task::option_switches[task::switch_use_optimised_lengths] = task::toggle_on;
  task::all_nail_rows.entry_count = 2;
  // First index the method, with one or two bodies, second the state, 0 being the final one, third
  // the nail row. Neither method has the larger length in both rows, so the case with both
  // switched on must choose per row: 7.5 from the second method and 9 from the first.
  auto& l = calc::governing_row_lengths.lengths;
  l[1][0][1] = 7.0f, l[1][0][2] = 9.0f, l[2][0][1] = 7.5f, l[2][0][2] = 8.5f;
  struct Case {
    int one, two;
    float first, second;
  };
  const Case cases[] = {{2, 2, 6.0f, 8.0f}, {1, 2, 7.0f, 9.0f}, {2, 1, 7.5f, 8.5f}, {1, 1, 7.5f, 9.0f}};
  for (const Case& c : cases) {
    auto& rows = task::all_nail_rows.rows;
    // The section writes the chosen lengths into the rows, so they are set back to 6 and 8 in each
    // round. Otherwise the case without a method would depend on the order of the table.
    rows[1][task::col_length] = 6.0f, rows[2][task::col_length] = 8.0f;
    task::slip_surface_options.method_one_body = c.one;
    task::slip_surface_options.method_two_bodies = c.two;
    written_by(report::write_report_block_stability);
    EXPECT_EQ(rows[1][task::col_length], c.first) << c.one << c.two;
    EXPECT_EQ(rows[2][task::col_length], c.second) << c.one << c.two;
  }
}

TEST_F(BlockReportTest, SectionChangesNoResult) {
  // A check that is not met, two failure lines and the picture switched on take the section
  // through its marking and its drawing, the parts that work with shared areas. The values that
  // should survive are copied or set to known numbers before the call.
  rec(1).design_check_n = 600.0f;
  rec(1).design_resistance = 500.0f;
  rec(1).failure_line_count = 2;
  task::report_section_flags[report::flag_block_picture] = 1;
  task::layer_lines.point_count[0] = 2;
  task::layer_lines.line_x[0][1] = 0.0f, task::layer_lines.line_y[0][1] = 10.0f;
  task::layer_lines.line_x[0][2] = 20.0f, task::layer_lines.line_y[0][2] = 10.0f;
  task::ground_surface_lines.initial_surface.point_count = 3;
  task::option_switches[5] = 2;
  calc::block_base_resultants.permanent_resultant_work = {1.0f, 2.0f, 3.0f, 4.0f};
  const calc::BlockCheckResults results = calc::block_check_results;
  const task::LayerLines layers = task::layer_lines;
  const core::SketchState before = core::program_state.sketch_state;
  const auto lines = written_by(report::write_report_block_stability);
  // The byte comparison covers the whole block of results, so a field added to the record later is
  // included without a change here.
  EXPECT_EQ(std::memcmp(&calc::block_check_results, &results, sizeof results), 0);
  EXPECT_TRUE(task::layer_lines == layers);
  EXPECT_EQ(task::option_switches[5], 2);
  EXPECT_EQ(calc::block_base_resultants.permanent_resultant_work.h, 3.0f);
  const core::SketchState& s = core::program_state.sketch_state;
  EXPECT_EQ(s.colour_output, before.colour_output);
  EXPECT_EQ(s.large_picture, before.large_picture);
  EXPECT_EQ(s.large_picture_scale, before.large_picture_scale);
  EXPECT_EQ(s.current_element, before.current_element);
  // Proves that a picture was really drawn into both files; without it the unchanged settings
  // above would say nothing about the drawing.
  EXPECT_NE(report_test::read_bytes(document()).find("\\wmetafile8"), std::string::npos);
  EXPECT_NE(report_test::read_bytes(preview()).find("\\wmetafile8"), std::string::npos);
}

// ---- picture -------------------------------------------------------------------------------------------

TEST_F(BlockReportTest, PictureFollowsItsOwnLargeSwitch) {
  // The block picture is the sixth report picture; the seventh is the earth pressure's.
  task::report_section_flags[report::flag_block_picture] = 1;
  task::ground_surface_lines.initial_surface.point_count = 3;
  struct Case {
    int32 block_large, pressure_large;
    bool drawn_large;
  };
  // The two switches are always set against each other, so reading the wrong index would turn both
  // expectations round.
  for (const Case c : {Case{1, 2, true}, Case{2, 1, false}}) {
    task::report_graphic_options.large_graphic[6] = c.block_large;
    task::report_graphic_options.large_graphic[7] = c.pressure_large;
    const auto lines = written_by(report::write_report_block_stability);
    const auto l = report_test::document_lines(document());
    ASSERT_GE(l.size(), 2u);
    // A picture on a full page of its own is followed by no empty paragraphs in the document.
    const bool trailing_empty = l[l.size() - 1].kind == 'E' && l[l.size() - 2].kind == 'E';
    EXPECT_EQ(trailing_empty, !c.drawn_large) << "block switch " << c.block_large;
  }
}

TEST_F(BlockReportTest, PictureHeadingPassesAndSettings) {
  open_both();
  // With 2 as its first argument the call leaves the document without a single line, the heading
  // included.
  report::draw_block_report_picture(2, 2, 0, 1, ' ');
  report::close_document_files();
  EXPECT_TRUE(report_test::document_lines(document()).empty());

  auto& s = core::program_state.sketch_state;
  task::slip_surface_options.safety_standard = task::standard_ec7_2014;
  // The settings at the end of the test are compared with fixed values: colour output 1, no large
  // picture and scale 0 have to be back after the call, although it drew with colour switched off
  // and the scale 250.
  task::report_section_flags[report::flag_colour_pictures] = 2;
  open_both();
  report::draw_block_report_picture(3, 1, 250, 1, 'd');
  report::close_document_files();
  // After the large picture of the document the two empty paragraphs go into the preview only.
  for (const auto& path : {document(), preview()}) {
    const auto l = report_test::document_lines(path);
    ASSERT_GE(l.size(), 2u);
    EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const report_test::DocumentLine& d) {
      return d.kind == 'S' && d.text == "Bruchfigur des Grundbruchnachweises (d)";
    }));
    if (path == preview()) {
      EXPECT_EQ(l[l.size() - 1].kind, 'E');
      EXPECT_EQ(l[l.size() - 2].kind, 'E');
    }
    const std::string rtf = report_test::read_bytes(path);
    // The first and the last place found are the same only when the text occurs once, or not at
    // all; the next line rules out the second possibility.
    EXPECT_EQ(rtf.find("\\wmetafile8"), rtf.rfind("\\wmetafile8")) << "one picture in each file";
    EXPECT_NE(rtf.find("\\wmetafile8"), std::string::npos);
  }
  EXPECT_EQ(s.colour_output, 1);
  EXPECT_EQ(s.large_picture, 0);
  EXPECT_EQ(s.large_picture_scale, 0);
}

TEST_F(BlockReportTest, OverlayOnlyWhenRecord2IsClearlyBelow) {
  // The pass leaves the shown resultant in the work area: record 2's after its overlay. Line 0
  // stays the final ground line though the initial surface differs, so that the document pass
  // draws the ground the preview pass drew.
  rec(1).design_check = {1.0f, 2.0f, 10.0f, 100.0f};
  rec(2).design_check = {3.0f, 4.0f, 20.0f, 200.0f};
  rec(2).case_count = 1;
  task::ground_surface_lines.initial_surface.point_count = 2;
  task::ground_surface_lines.initial_surface.x[2] = 30.0f;
  calc::block_base_resultants.permanent_resultant_work = {5.0f, 6.0f, 7.0f, 8.0f};
  const task::LayerLines layers = task::layer_lines;
  // The ratio is compared with the 1.5 of record 1. 1.495 is too close for an overlay, 1.4 is
  // clearly below and leaves the 20 of record 2 in the work area, and 0 is not taken as a result
  // although it is the smallest.
  const std::pair<float, float> cases[] = {{1.495f, 10.0f}, {1.4f, 20.0f}, {0.0f, 10.0f}};
  for (const auto& [ratio2, shown_h] : cases) {
    rec(2).governing_ratio = ratio2;
    report::draw_block_case_picture(1);
    EXPECT_EQ(calc::block_check_work.design_check.h, shown_h) << ratio2;
    // The pass may use the work area of the permanent resultant while drawing, but the 7 set
    // before has to be there afterwards, in every round.
    EXPECT_EQ(calc::block_base_resultants.permanent_resultant_work.h, 7.0f) << ratio2;
    EXPECT_TRUE(task::layer_lines == layers) << ratio2;
  }
}

TEST_F(BlockReportTest, LegendOfTheScale) {
  auto& s = core::program_state.sketch_state;
  open_both();
  // The ratio is named only for a large picture with a scale of its own. A large picture without
  // one, and a normal picture even with 250 still set, get the bar in metres.
  s.large_picture = 1, s.large_picture_scale = 0;
  EXPECT_EQ(report::block_picture_legend(), "Maßstab [m]");
  s.large_picture_scale = 250;
  EXPECT_EQ(report::block_picture_legend(), "M 1:250");
  s.large_picture = 0;
  EXPECT_EQ(report::block_picture_legend(), "Maßstab [m]");
}

// ---- texts -----------------------------------------------------------------------------------------------

TEST_F(BlockReportTest, LabelsEndBeforeTheirValues) {
  // record, the column it is read into, the last column its label may use.
  const int fits[][3] = {
      {1071, 1, 44},  {1072, 1, 43},  {1082, 1, 43},  {1284, 1, 44},  {1084, 1, 14},  {1085, 24, 33}, {1086, 46, 56},
      {1087, 22, 32}, {1088, 44, 55}, {1091, 1, 43},  {1092, 1, 43},  {1094, 1, 33},  {1095, 1, 33},  {1096, 1, 33},
      {1097, 1, 33},  {1192, 1, 33},  {1107, 1, 39},  {1217, 1, 39},  {1108, 1, 34},  {1109, 1, 34},  {1110, 1, 34},
      {1216, 1, 34},  {1160, 13, 38}, {1161, 13, 38}, {1162, 13, 38}, {1163, 13, 38}, {1118, 1, 19},  {1185, 1, 29},
      {1186, 1, 29},  {1121, 1, 33},  {1122, 1, 33},  {1123, 1, 33},  {1124, 1, 34},  {1187, 1, 44},  {1188, 1, 44},
      {1225, 1, 34},  {1226, 1, 34},  {1169, 1, 34},  {1267, 1, 31},  {1268, 1, 31},
  };
  open_both();
  // A label read into column 24 with 33 as its limit may have 10 characters: 24 - 1 + 10 = 33. One
  // more would run into the value printed behind it. The test for more than 0 catches a record
  // that is missing or empty, which would otherwise fit anywhere.
  for (const auto& f : fits) {
    int32 n = 0;
    report::record_text(f[0], n);
    EXPECT_GT(n, 0) << f[0];
    EXPECT_LE(f[1] - 1 + n, f[2]) << f[0];
  }
  // Texts of whole lines and headings fit the 80 columns with their suffix or mark.
  for (int r : {1070, 1080, 1090, 1280, 1281, 1282, 1291, 1218, 1219, 1138, 1139}) {
    int32 n = 0;
    report::record_text(r, n);
    EXPECT_GT(n, 0) << r;
    EXPECT_LE(n + 4, 80) << r;
  }
}

// ---- the short printout's block lines ----------------------------------------------------------------

TEST_F(BlockReportTest, ShortBlockNeedsItsSwitchAndACheck) {
  // The short block needs two things, its section switch and at least one check that is on. The
  // first two calls take away one of them at a time; the last one keeps overturning alone and must
  // not write a bearing line.
  checks(task::toggle_off, task::toggle_off, task::toggle_off);
  EXPECT_TRUE(written_by([] { report::write_short_block_stability(); }).empty());
  checks(task::toggle_on, task::toggle_on, task::toggle_on);
  task::report_section_flags[report::flag_block_stability] = task::toggle_off;
  EXPECT_TRUE(written_by([] { report::write_short_block_stability(); }).empty());
  task::report_section_flags[report::flag_block_stability] = task::toggle_on;
  checks(task::toggle_off, task::toggle_off, task::toggle_on);
  const auto lines = written_by([] { report::write_short_block_stability(); });
  EXPECT_FALSE(lines.empty());
  EXPECT_TRUE(line_of(lines, "Grundbruchsicherheit").empty());
  EXPECT_FALSE(line_of(lines, "Kippen").empty());
}

TEST_F(BlockReportTest, ShortBlockWithoutABodyMarksItsThreeLines) {
  // Only record 6 is valid, so there is no failure body to give a safety for. Three marked
  // sentences replace the bearing line, yet message 21 is recorded once and not once per sentence.
  rec(1).valid_flag = 0;
  rec(6).valid_flag = 1;
  const auto lines = written_by([] { report::write_short_block_stability(); });
  for (const char* head : {"Die Resultierende liegt hinter", "Der Grundbruchnachweis ist", "Bitte prüfen Sie"})
    EXPECT_TRUE(highlighted(line_of(lines, head))) << head;
  EXPECT_TRUE(line_of(lines, "Grundbruchsicherheit Eta").empty());
  EXPECT_EQ(run_message_count(21), 1);
}

TEST_F(BlockReportTest, ShortBlockBearingLines) {
  struct Case {
    int method;
    float n, t, r, eta;
    const char* head;
    int from, to;
    const char* shown;
    bool marked;
  };
  // Methods 1-3: eta as F10.2 in 54-63, marked below 1; methods 4-9: N / R as F5.2 in 59-63, marked
  // above 1. Method 4: hypot(300, 400) = 500 against R: 500 / 400 = 1.25. Method 5: 425 / 500 = 0.85,
  // 505 / 500 = 1.01, R = 0: no quotient.
  const Case cases[] = {
      {task::bearing_global_din_4017, 0, 0, 0, 0.99f, "Grundbruchsicherheit Eta", 54, 63, "      0,99", true},
      {task::bearing_global_din_4017, 0, 0, 0, 1.0f, "Grundbruchsicherheit Eta", 54, 63, "      1,00", false},
      {task::bearing_global_din_4017, 0, 0, 0, std::nanf(""), "Grundbruchsicherheit Eta", 54, 63, "**********", true},
      {task::bearing_partial_on_b_4435, 400, 300, 400, 1.5f, "Ausnutzung Grundbruch", 59, 63, " 1,25", true},
      {task::bearing_partial_din_4017_1979, 425, 0, 500, 1.5f, "Ausnutzung Grundbruch", 59, 63, " 0,85", false},
      {task::bearing_partial_din_4017_1979, 505, 0, 500, 1.5f, "Ausnutzung Grundbruch", 59, 63, " 1,01", true},
      {task::bearing_ec7_a_on_b_1997, 100, 0, 0, 1.5f, "Ausnutzung Grundbruch", 59, 63, "*****", true},
  };
  for (const Case& c : cases) {
    // Message 21 is expected in several rounds, so the lists have to be emptied before each.
    clear_messages();
    method(c.method);
    calc::BlockCheckRecord& r = rec(1);
    r.governing_ratio = c.eta;
    r.design_check_n = c.n;
    r.design_check_t = c.t;
    // Both resistances get the same value, so a row does not depend on which of the two fields its
    // method divides by.
    r.resistance = c.r;
    r.design_resistance = c.r;
    const auto lines = written_by([] { report::write_short_block_stability(); });
    const std::string l = line_of(lines, c.head);
    EXPECT_EQ(columns(l, c.from, c.to), c.shown) << c.method << " " << c.n;
    // The column right behind the value is left out, as the end of a mark may leave a blank there;
    // from the next one on the line has to be empty up to column 80.
    EXPECT_EQ(columns(l, c.to + 2, 80), "") << c.method;
    EXPECT_EQ(highlighted(l), c.marked) << c.method << " " << c.n;
    EXPECT_EQ(run_message_count(21), c.marked ? 1 : 0) << c.method << " " << c.n;
  }
}

TEST_F(BlockReportTest, ShortBlockSecondCaseOnlyClearlyBelow) {
  rec(2).phase_index = 4;
  // 1.5 - 1.494 = 0.006 > 0.005: shown; 1.5 - 1.496 = 0.004: not; a later phase without embedment: not.
  const std::tuple<float, int, int> cases[] = {{1.494f, 4, 1}, {1.496f, 4, 0}, {1.0f, 3, 0}};
  // The third case is far below 1.5 and still gives no line, because its phase 3 is one without
  // embedment; the ratio alone does not decide.
  for (const auto& [eta2, phase, n] : cases) {
    rec(2).governing_ratio = eta2;
    rec(2).phase_index = phase;
    method(task::bearing_global_din_4017);
    auto lines = written_by([] { report::write_short_block_stability(); });
    EXPECT_EQ(count_of(lines, "Grundbruchsicherheit Eta der späteren"), n) << eta2;
    if (n == 1) {
      EXPECT_EQ(columns(line_of(lines, "Grundbruchsicherheit Eta der späteren"), 54, 63), "      1,49");
    }
    // Methods 4-9: the second case's N / R: 600 / 500 = 1.20, marked.
    method(task::bearing_partial_din_4017_1979);
    // The utilisation of record 1 is 100 / 500 = 0.2 and would not be marked, so the marked 1,20
    // must come from record 2. Whether the line appears is still decided by the governing ratios
    // set above.
    rec(1).design_check_n = 100.0f, rec(1).design_resistance = 500.0f;
    rec(2).design_check_n = 600.0f, rec(2).design_resistance = 500.0f;
    lines = written_by([] { report::write_short_block_stability(); });
    const std::string l = line_of(lines, "Ausnutzung Grundbruch N / R der späteren");
    EXPECT_EQ(l.empty() ? 0 : 1, n) << eta2;
    if (n == 1) {
      EXPECT_EQ(columns(l, 59, 63), " 1,20");
      EXPECT_TRUE(highlighted(l));
    }
  }
}

TEST_F(BlockReportTest, ShortBlockSlidingLines) {
  checks(task::toggle_off, task::toggle_on, task::toggle_off);
  rec(1).design_check_t = 10.0f;
  struct Case {
    int method;
    float ratio, second, resistance;
    const char* head;
    int from;
    const char* shown;
    bool marked;
  };
  // Methods differ in what the ratio means. For the global method and method 4 it is a safety,
  // marked below 1; for methods 5, 8 and 9 it is a utilisation, marked above 1. The second ratio
  // has a line of its own, with (2) in the label. A negative resistance gives no usable quotient,
  // so a sentence without a mark takes its place.
  const Case cases[] = {
      {task::bearing_global_din_4017, 150.0f, 0, 1, "Gleiten ", 59, ">100,00", false},
      {task::bearing_global_din_4017, 0.95f, 0, 1, "Gleiten ", 59, " 0,95", true},
      {task::bearing_global_din_4017, std::nanf(""), 0, 1, "Gleiten ", 59, "*****", true},
      {task::bearing_partial_on_b_4435, 2.0f, 0.5f, 1, "Gleitsicherheit (2)", 59, " 0,50", true},
      {task::bearing_partial_din_4017_1979, 1.2f, 0, 1, "Ausnutzung Gleiten ", 54, "      1,20", true},
      {task::bearing_ec7_d_din_1054, 0.8f, 0, 1, "Ausnutzung Gleiten ", 54, "      0,80", false},
      {task::bearing_ec7_d_din_1054, 0.8f, 0, -1, "Der Gleitwiderstand ist negativ", 1, "Der", false},
      {task::bearing_ec7_a_on_b_1997, 0.8f, 1.1f, 1, "Ausnutzung Gleiten (2)", 59, " 1,10", true},
      {task::bearing_ec7_a_on_b_1997, 0.8f, 1.1f, -1, "Der Gleitwiderstand ist negativ", 1, "Der", false},
  };
  for (const Case& c : cases) {
    method(c.method);
    rec(1).sliding_ratio = c.ratio;
    rec(1).second_sliding_ratio = c.second;
    rec(1).sliding_resistance = c.resistance;
    const auto lines = written_by([] { report::write_short_block_stability(); });
    const std::string l = line_of(lines, c.head);
    // The shown texts hold plain ASCII only, so their byte length is also their width in columns.
    const int w = static_cast<int>(std::string(c.shown).size());
    EXPECT_EQ(columns(l, c.from, c.from + w - 1), c.shown) << c.method << " " << c.ratio;
    EXPECT_EQ(highlighted(l), c.marked) << c.method << " " << c.ratio;
    if (c.resistance < 0) {
      EXPECT_EQ(count_of(lines, "Ausnutzung Gleiten"), 0) << "the note alone";
    }
  }
  // No driving force along the base: no sliding lines.
  method(task::bearing_global_din_4017);
  // Taking away the force along the base removes the sliding lines altogether; the short block
  // does not write the sentences that the full section has for this case.
  rec(1).design_check_t = 0.0f;
  EXPECT_TRUE(line_of(written_by([] { report::write_short_block_stability(); }), "Gleiten").empty());
}

TEST_F(BlockReportTest, ShortBlockOverturningLines) {
  checks(task::toggle_off, task::toggle_off, task::toggle_on);
  method(task::bearing_global_din_4017);
  struct Case {
    float e, cls;
    int variable;
    const char* text;
    bool marked;
  };
  // The same rules for class and loads as in the full section, plus a negative eccentricity inside
  // the core. That last case leaves -0.25 in record 1, and the check after the loop reads it, so
  // it has to stay at the end of the table.
  const Case cases[] = {{0.3f, 2, task::toggle_on, "Resultierende in der 2.\u00a0Kernweite", false},
                        {0.3f, 2, task::toggle_off, "Resultierende in der 2.\u00a0Kernweite", true},
                        {0.5f, 3, task::toggle_on, "Resultierende außerhalb der 2.\u00a0Kernweite", true},
                        {-0.25f, 1, task::toggle_off, "Resultierende im Kern (e < 0)", false}};
  for (const Case& c : cases) {
    rec(1).eccentricity = c.e;
    rec(1).eccentricity_class = c.cls;
    task::slip_surface_options.variable_loads = c.variable;
    const auto lines = written_by([] { report::write_short_block_stability(); });
    const std::string l = line_of(lines, "Kippen");
    EXPECT_EQ(columns(l, 20, 19 + static_cast<int>(core::char_count(c.text))), c.text) << c.e;
    EXPECT_EQ(highlighted(l), c.marked) << c.e << " " << c.cls;
  }
  // A blank between "Kippen" and a negative value ("Kippen-0,250" read as one word).
  EXPECT_EQ(columns(line_of(written_by([] { report::write_short_block_stability(); }), "Kippen"), 1, 13), "Kippen -0,250");

  // Method 8: the moments when the resultant acts above the base (1.2 marked at 46), else three lines.
  method(task::bearing_ec7_d_din_1054);
  rec(1).eccentricity_class = 1.0f;
  // The moments are written when the resultant acts above the base: 6 is above the base height of
  // 5. With y = 5 further down it acts in the base itself and sentences replace the moments. The
  // ratio is 120 / 100 = 1.2 and above 1, so it is marked.
  rec(1).char_check.y = 6.0f;
  calc::block_base_points.base_y1 = 5.0f;
  rec(1).destabilising_moment = 120.0f, rec(1).stabilising_moment = 100.0f, rec(1).moment_ratio = 1.2f;
  auto lines = written_by([] { report::write_short_block_stability(); });
  EXPECT_EQ(columns(line_of(lines, "kippendes Moment"), 35, 44), "    120,00");
  const std::string u = line_of(lines, "Ausnutzung");
  EXPECT_EQ(columns(u, 35, 44), "      1,20");
  EXPECT_TRUE(highlighted(u));
  rec(1).char_check.y = 5.0f;
  lines = written_by([] { report::write_short_block_stability(); });
  EXPECT_TRUE(line_of(lines, "kippendes Moment").empty());
  EXPECT_FALSE(line_of(lines, "ein Nachweis gegen Kippen").empty());

  // Method 9, one case, situation 3: 1/0.9 = 1.11 > 1.005 with e > 0: the marked note.
  method(task::bearing_ec7_a_on_b_1997);
  // With a single load case the label speaks of the permanent loads; with two cases the full
  // section has a label for all loads as well. The eccentricity class stays 1 from the part above,
  // so the marked note comes from the ratio and the positive sign.
  calc::block_check_work.case_count = 1;
  task::load_case_selections.bearing_situation = 3;
  rec(1).governing_ratio = 0.9f, rec(1).eccentricity = 0.2f;
  lines = written_by([] { report::write_short_block_stability(); });
  EXPECT_EQ(columns(line_of(lines, "Ausmitte e (m), ständige"), 32, 38), " 0,200,");
  EXPECT_TRUE(highlighted(line_of(lines, "Die Ausmitte der Resultierenden")));
}

TEST_F(BlockReportTest, ShortBlockChangesNoResultAndItsLabelsFit) {
  checks(task::toggle_on, task::toggle_on, task::toggle_on);
  method(task::bearing_ec7_d_din_1054);
  rec(1).design_check_t = 10.0f;
  const calc::BlockCheckResults before = calc::block_check_results;
  written_by([] { report::write_short_block_stability(); });
  // Compared record by record and not as one block, so that a failure names the record that was
  // changed.
  for (int r = 1; r <= calc::block_result_records; ++r) {
    EXPECT_EQ(std::memcmp(&before.records[r], &calc::block_check_results.records[r], sizeof(calc::BlockCheckRecord)), 0)
        << r;
  }
  // record, the last column its label may use.
  const int fits[][2] = {{7210, 58}, {7211, 58}, {7212, 53}, {7213, 53}, {7214, 53}, {7216, 58},
                         {7217, 58}, {1118, 58}, {1185, 58}, {1186, 58}, {7209, 76}};
  // The limits follow from where the values begin: 58 for a value in columns 59 to 63, 53 for one
  // that starts at 54. A label of exactly that length is still allowed.
  for (const auto& f : fits) {
    int32 n = 0;
    report::record_text(f[0], n);
    EXPECT_GT(n, 0) << f[0];
    EXPECT_LE(n, f[1]) << f[0];
  }
}

}  // namespace
