// The nail-force and nail-capacity sections: the steel resistance from A_t in mm2,
// the design load, pull-out resistance and required length, the largest force of a
// row over the stages and the wall sections, the final state shown as "E", a row
// never loaded, the pull-out notes of failing rows, nothing under global safety,
// and the report leaving every result and task value as it was.
#include <gtest/gtest.h>

#include "calc/facing/facing_results_data.h"
#include "calc/slip/slip_results_data.h"
#include "report/capacity_results_data.h"
#include "report/report.h"
#include "report/results_report.h"
#include "result_section_support.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

constexpr int flag_capacity = 25;

class NailForceReportTest : public report_test::ResultSectionTest {
 protected:
  void SetUp() override {
    ResultSectionTest::SetUp();
    // Two wall sections: rows 1 and 2 in section 1, row 3 in section 2; all nails.
    task::WallSectionTable& t = task::wall_section_table;
    t.section_count = 2;
    t.nail_row_count[1] = 2;
    t.nail_row_count[2] = 1;
    t.current_section = 2;
    t.section_values[1][task::sv_wall_thickness] = 0.25f;
    t.section_values[2][task::sv_wall_thickness] = 0.25f;
    task::AllNailRows& all = task::all_nail_rows;
    all.entry_count = 3;
    const int sections[] = {1, 1, 2};
    const int rows[] = {1, 2, 1};
    for (int n = 1; n <= 3; ++n) {
      all.entry_section[n] = sections[n - 1];
      all.entry_row[n] = rows[n - 1];
      all.position[sections[n - 1]][rows[n - 1]] = n;
      all.rows[n][task::col_length] = 6.0f;
      all.input_lengths[n] = 6.0f;
      all.rows[n][task::col_nail_force] = 30.0f;  // pull-out resistance kN/m
    }
    task::construction_stage_table.stage_count = 2;
    task::construction_stage_table.stage_nail_rows[1] = 1;
    task::construction_stage_table.stage_nail_rows[2] = 3;
    task::slip_surface_options.method_one_body = task::toggle_on;
    task::slip_surface_options.method_two_bodies = task::toggle_off;
    task::slip_surface_options.method_circles = task::toggle_off;
    task::slip_surface_options.safety_standard = task::standard_global;
    task::option_switches[task::switch_earth_pressure_and_forces] = task::toggle_off;
    task::option_switches[task::switch_bearing_check] = task::toggle_off;
  }
  // Row force F and safety eta of set 1 in state s.
  static void surface(int s, float eta, std::initializer_list<float> forces) {
    calc::polygonal_stage_results.values[1][s][calc::sq_safety] = eta;
    int n = 1;
    for (float f : forces) calc::polygonal_row_results.row_force[1][s][n++] = f;
  }
  // Capacity under EC 7:2014 (D) with the factors of the final state.
  static void capacity_task() {
    task::slip_surface_options.safety_standard = task::standard_ec7_2014;
    task::slip_surface_options.capacity_check = task::toggle_on;
    task::slip_surface_options.capacity_lengths = 1;
    task::CapacityFactorSet& f = task::partial_factor_sets.capacity_factor_set[task::final_state];
    f = task::CapacityFactorSet{};
    f.capacity_gamma_g_nail = 1.35f;
    f.capacity_gamma_q_nail = 1.5f;
    f.capacity_gamma_nail = 1.4f;
    f.capacity_gamma_steel = 1.15f;
    f.capacity_eta_nail = 1.25f;
    task::partial_factor_sets.capacity_factor_set[task::stages_state] = f;
  }
};

TEST_F(NailForceReportTest, SteelResistanceTakesTheAreaInMm2AndTheDesignLoadThePullOutFactors) {
  capacity_task();
  task::wall_section_table.section_values[1][task::sv_wall_thickness] = 0.3f;
  // A GEWI 32 bar: A = 8.04 cm2 = 804 mm2, f = 500 N/mm2: 804 * 500 / 1000 = 402 kN, / 1.15 = 349.57 kN.
  task::all_nail_rows.rows[1][task::col_area] = 804.0f;
  task::all_nail_rows.rows[1][task::col_proof_stress] = 500.0f;
  calc::nail_force_envelope.second_row_force[1] = 100.0f;
  calc::nail_force_envelope.second_row_force_permanent[1] = 60.0f;
  report::compute_nail_force_results();
  const report::CapacityResults& c = report::capacity_results;
  EXPECT_NEAR(c.second_resistance[1], 349.565f, 0.01f);
  // P_d = 1.35 * 60 + 1.5 * 40 = 141.
  EXPECT_NEAR(c.design_load[1], 141.0f, 1e-3f);
  // R_a = (6 - 0.3 / 2) * 30 / 1.4 = 125.357; too short: L = 0.15 + 141 / (30 / 1.4) = 6.73.
  EXPECT_NEAR(c.first_resistance[1], 125.357f, 1e-3f);
  EXPECT_NEAR(c.required_length[1], 6.73f, 1e-3f);
  EXPECT_NEAR(c.bond_ratio[1], 141.0f / 1.25f, 1e-3f);
  // A row without steel has no steel resistance, and none is shown or checked.
  EXPECT_EQ(c.second_resistance[2], 0.0f);

  task::report_section_flags[flag_capacity] = task::toggle_on;
  const std::string rtf = [&] {
    open_both();
    report::write_report_nail_capacity(1);
    report::close_document_files();
    return report_test::read_bytes(document());
  }();
  // Row 1: P_d, R_a, R_s, P_d / eta, the nail's required length; coloured (P_d > R_a).
  EXPECT_NE(rtf.find("{\\cf6    1N    141,00     125,36     349,57    112,80     6,73"), std::string::npos) << rtf;
  EXPECT_EQ(report_test::run_message_count(21), 1);
}

TEST_F(NailForceReportTest, NoResistanceOfANailShowsAsterisksNotAnInfiniteLength) {
  capacity_task();
  task::all_nail_rows.rows[2][task::col_nail_force] = 0.0f;
  calc::nail_force_envelope.second_row_force[2] = 10.0f;
  report::compute_nail_force_results();
  EXPECT_EQ(report::capacity_results.required_length[2], 0.0f);
  task::report_section_flags[flag_capacity] = task::toggle_on;
  const auto lines = written_by([] { report::write_report_nail_capacity(1); });
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("  2N") != std::string::npos && l.find("******") != std::string::npos;
  }));
  for (const std::string& l : lines) EXPECT_EQ(l.find("nan"), std::string::npos) << l;
}

TEST_F(NailForceReportTest, CapacityWritesNothingUnderGlobalSafety) {
  task::slip_surface_options.capacity_check = task::toggle_on;
  task::report_section_flags[flag_capacity] = task::toggle_on;
  calc::nail_force_envelope.second_row_force[1] = 100.0f;
  report::compute_nail_force_results();
  EXPECT_EQ(report::capacity_results, report::CapacityResults{});
  const auto lines = written_by([] { report::write_report_nail_capacity(1); });
  EXPECT_TRUE(lines.empty());
}

TEST_F(NailForceReportTest, LargestForcePerRowOverStagesAndSections) {
  // Stage 1 (row 1 only), stage 2 (all rows), final state; F / eta.
  surface(1, 2.0f, {40.0f, 99.0f, 99.0f});  // 20 for row 1; rows 2, 3 not yet installed
  surface(2, 1.5f, {15.0f, 30.0f, 45.0f});  // 10, 20, 30
  surface(0, 1.25f, {10.0f, 40.0f, 0.0f});  // 8, 32, 0
  report::compute_nail_force_results();
  const report::NailRowMaxima& x = report::nail_row_maxima;
  EXPECT_NEAR(x.one_body[1], 20.0f, 1e-4f);
  EXPECT_EQ(x.one_body_stage[1], 1);
  EXPECT_NEAR(x.one_body_safety[1], 2.0f, 1e-6f);
  EXPECT_NEAR(x.one_body[2], 32.0f, 1e-4f);
  EXPECT_EQ(x.one_body_stage[2], 0);
  EXPECT_NEAR(x.one_body[3], 30.0f, 1e-4f) << "the row of the second section";
  EXPECT_EQ(x.one_body_stage[3], 2);

  task::report_section_flags[report::flag_max_nail_forces] = task::toggle_on;
  const auto lines = written_by([] { report::write_report_max_nail_forces(1); });
  // Row 2's maximum in the final state: "E" in column 25.
  EXPECT_TRUE(has(lines, "   2N    32,00   1,25   E    32,00")) << testing::PrintToString(lines);
  EXPECT_TRUE(has(lines, "   1N    20,00   2,00   1    20,00")) << testing::PrintToString(lines);
  EXPECT_TRUE(has(lines, "   3N    30,00   1,50   2    30,00")) << testing::PrintToString(lines);
}

TEST_F(NailForceReportTest, RowNeverLoadedAndASafetyOfZeroGiveZerosNotInfinity) {
  surface(0, 0.0f, {10.0f, 0.0f, 0.0f});  // eta 0: no slip surface formed
  surface(1, -100.0f, {10.0f, 0.0f, 0.0f});
  surface(2, 2.0f, {0.0f, 0.0f, 0.0f});
  task::report_section_flags[report::flag_max_nail_forces] = task::toggle_on;
  task::report_section_flags[38] = task::toggle_on;
  report::compute_nail_force_results();
  const auto lines = written_by([] { report::write_report_max_nail_forces(1); });
  EXPECT_TRUE(has(lines, "   1N     0,00   0,00")) << testing::PrintToString(lines);
  for (const std::string& l : lines) {
    EXPECT_EQ(l.find("nan"), std::string::npos) << l;
    EXPECT_EQ(l.find("inf"), std::string::npos) << l;
  }
}

TEST_F(NailForceReportTest, TwoNailRowsAboveTheirPullOutResistance) {
  // Available length 2 m beyond the final surface: R = (2 - 0.125) * 30 = 56.25 kN.
  for (int n = 1; n <= 3; ++n) calc::polygonal_row_results.anchorage_length[1][0][n] = 2.0f;
  surface(0, 1.0f, {60.0f, 10.0f, 70.0f});
  task::report_section_flags[report::flag_max_nail_forces] = task::toggle_on;
  report::compute_nail_force_results();
  open_both();
  report::write_report_max_nail_forces(1);
  report::close_document_files();
  const std::string rtf = report_test::read_bytes(document());
  // The last failing row (3) and its R; both note lines coloured.
  EXPECT_NE(rtf.find("{\\cf6 Nagelreihe  3: Kraft gr"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("56,25 kN"), std::string::npos);
  EXPECT_NE(rtf.find("{\\cf6 Weitere Nagelreihen"), std::string::npos);
  EXPECT_EQ(report_test::run_message_count(21), 1);
}

TEST_F(NailForceReportTest, ResultsEqualWhateverTheSwitchesAndTheReportChangesNothing) {
  capacity_task();
  surface(1, 2.0f, {40.0f, 0.0f, 0.0f});
  surface(0, 1.25f, {10.0f, 40.0f, 5.0f});
  calc::nail_force_envelope.second_row_force[2] = 50.0f;
  calc::nail_force_envelope.row_report_flag[2] = 1;
  task::all_nail_rows.rows[2][task::col_area] = 500.0f;
  task::all_nail_rows.rows[2][task::col_proof_stress] = 500.0f;
  report::compute_nail_force_results();
  const report::CapacityResults off = report::capacity_results;
  const report::NailRowMaxima maxima_off = report::nail_row_maxima;
  for (int f = 1; f <= task::report_flag_count; ++f) task::report_section_flags[f] = task::toggle_on;
  report::compute_nail_force_results();
  EXPECT_EQ(report::capacity_results, off);
  EXPECT_EQ(report::nail_row_maxima, maxima_off);

  const task::TaskData before = task::capture_task_data();
  const calc::PolygonalRowResults rows = calc::polygonal_row_results;
  const calc::NailForceEnvelope envelope = calc::nail_force_envelope;
  open_both();
  report::write_report_max_nail_forces(1);
  report::write_report_nail_capacity(1);
  report::write_report_max_nail_forces(2);
  report::write_report_nail_capacity(2);
  report::close_document_files();
  EXPECT_TRUE(task::capture_task_data() == before);
  EXPECT_TRUE(calc::polygonal_row_results.row_force == rows.row_force);
  EXPECT_EQ(calc::nail_force_envelope.second_row_force, envelope.second_row_force);
  EXPECT_EQ(report::capacity_results, off);
  EXPECT_EQ(report::nail_row_maxima, maxima_off);

  report::clear_nail_force_results();
  EXPECT_EQ(report::capacity_results, report::CapacityResults{});
}

}  // namespace
