// The facing section design by EC 2 and the punching checks against hand-worked values, the
// options of the EC 2 design and the status texts of the reports.
#include <gtest/gtest.h>

#include <string>

#include "calc/facing/facing_beam_data.h"
#include "calc/facing/facing_design.h"
#include "calc/facing/facing_design_data.h"
#include "calc/factors/partial_factors_data.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

// These tests fix the bending design of a facing section, the punching checks and the status texts
// to hand-worked numbers. ec2_setup loads a 100 by 20 cm slab section with 5 cm cover into the
// shared global state, and the other tests then change single inputs. The order matters: the state
// is cleared first, grades and partial factors are set next, and the design strengths are derived
// from them after that. A test that changes a grade therefore has to derive the materials again.
// Areas are in cm2, moments in kNm and section sizes in cm.
void ec2_setup(int code) {
  test_support::fresh_state();
  task::facing_design_input.design_code = code;
  task::facing_design_input.working_concrete_grade = 4;  // C25/30
  task::facing_design_input.working_steel_grade = 1;     // B500
  calc::active_partial_factors.gamma_c_concrete = 1.5f;
  calc::active_partial_factors.gamma_s_steel = 1.15f;
  calc::set_materials_ec2(1);
  calc::FacingBeamModel& bm = calc::facing_beam_model;
  bm.beam_section_count = 1;
  bm.section_length[1] = 6;
  bm.shape[1] = calc::shape_slab;
  bm.width[1] = 100;
  bm.thickness[1] = 20;
  bm.cover_air[1] = bm.cover_earth[1] = 5;
}

struct Ec2Case {
  int code;
  float mu;
  float as;
  float as_min;
};

class Ec2Design : public ::testing::TestWithParam<Ec2Case> {};

// The design strength is stored as a negative number in kN/m2, hence the sign change and the
// division by 1000 to N/mm2. With d = 20 - 5 = 15 cm and fcd = 25 / 1.5 = 16.67, mu is 30e6 /
// (1000 * 150 * 150 * 16.67) = 0.0800.
TEST_P(Ec2Design, PositiveMomentOfThirtyKnm) {
  const Ec2Case c = GetParam();
  ec2_setup(c.code);
  const float fcd = -calc::design_material_values.fcd / 1000.0f;
  EXPECT_NEAR(30e6f / (1000.0f * 150.0f * 150.0f * fcd), c.mu, 1e-4f);
  // The outputs start at -1, which no area can be, so a value the design leaves unwritten fails
  // the checks, the expected zero of the unused face included.
  float as1 = -1, as2 = -1, as_min = -1, as_max = -1;
  calc::design_section_ec2(30, 0, 20, 100, 5, 5, as1, as2, as_min, as_max);
  EXPECT_NEAR(as2, c.as, 0.005f);
  EXPECT_FLOAT_EQ(as1, 0.0f);
  EXPECT_NEAR(as_min, c.as_min, 0.005f);
  // The negative moment gives the same areas on the other face.
  float bs1 = -1, bs2 = -1;
  calc::design_section_ec2(-30, 0, 20, 100, 5, 5, bs1, bs2, as_min, as_max);
  EXPECT_FLOAT_EQ(bs1, as2);
  EXPECT_FLOAT_EQ(bs2, 0.0f);
}

// The two codes differ in fcd: code 7 gives mu = 0.0941 = 0.0800 / 0.85, so its design strength is
// 0.85 times that of code 6.
INSTANTIATE_TEST_SUITE_P(Annexes, Ec2Design,
                         ::testing::Values(Ec2Case{6, 0.0800f, 4.81f, 2.03f}, Ec2Case{7, 0.0941f, 4.85f, 2.72f}));

TEST(Ec2Design, ZeroMomentAndCompressionSteelAboveTheLimit) {
  ec2_setup(6);
  float as1 = -1, as2 = -1, as_min = 0, as_max = 0;
  calc::design_section_ec2(0, 0, 20, 100, 5, 5, as1, as2, as_min, as_max);
  EXPECT_FLOAT_EQ(as1, 0.0f);
  EXPECT_FLOAT_EQ(as2, 0.0f);
  // The upper limit of 80 cm2 is 4 % of the 100 by 20 cm section.
  EXPECT_NEAR(as_max, 80.0f, 1e-4f);
  // mu = 0.4 > 0.371: compression steel and the tension steel of omega_lim.
  const float m = 0.4f * 1000 * 150 * 150 * (25.0f / 1.5f) / 1e6f;
  calc::design_section_ec2(m, 0, 20, 100, 5, 5, as1, as2, as_min, as_max);
  const float fyd = 500.0f / 1.15f;
  // Here m is 150 kNm and the limit 0.371 stands for 139.1 kNm. The remaining 10.9 kNm goes to a
  // steel couple with a lever arm of 15 - 5 = 10 cm, which takes about 2.50 cm2 on each face. The
  // tension face adds the 28.7 cm2 belonging to omega = 0.499.
  const float compression = (m * 1e6f - 0.371f * 1000 * 150 * 150 * (25.0f / 1.5f)) / (100 * fyd) / 100;
  EXPECT_NEAR(as1, compression, 1e-3f);
  EXPECT_NEAR(as2, 0.499f * (25.0f / 1.5f) / fyd * 1000 * 150 / 100 + compression, 1e-3f);
}

TEST(Ec2Design, OptionsKeepOrRaiseTheAreasAndMakeThemSymmetric) {
  ec2_setup(6);
  struct Case {
    int extent, layout;
    float m, as1, as2;
  } cases[] = {
      {1, 1, 30, 0.0f, 4.81f},   // without the minimum the designed areas stay
      {2, 1, 10, 0.0f, 2.03f},   // with it an area in use is raised to the minimum
      {1, 2, 30, 4.81f, 4.81f},  // symmetric
  };
  for (const Case& c : cases) {
    task::facing_design_input.result_extent = c.extent;
    task::facing_design_input.reinforcement_layout = c.layout;
    // The cases share one place in the tables, so the marker is cleared before each of them and a
    // case does not start from the point stored by the one before.
    calc::design_point_tables.last_valid = 0;
    float as1 = -1, as2 = -1, as_min = 0, as_max = 0;
    int status = -1;
    calc::design_point_ec2(2, 3.0f, 1, 0, c.m, as1, as2, as_min, as_max, status);
    EXPECT_NEAR(as1, c.as1, 0.005f) << c.extent << c.layout;
    // In the second case the tension area is lifted to 2.03 while the face without a designed area
    // stays at 0, so the minimum is not given to both faces.
    EXPECT_NEAR(as2, c.as2, 0.005f) << c.extent << c.layout;
    EXPECT_EQ(status, 0);
  }
}

// Code 5 borrows the EC 2 setup under code 6, because ec2_setup derives EC 2 materials; the real
// code is put back afterwards. The covers set here are in metres, unlike the 5 cm of the beam
// model. Both strengths are overwritten last, so a test wanting another fck must set it after this
// call.
void punching_setup(int code) {
  ec2_setup(code == 5 ? 6 : code);
  task::facing_design_input.design_code = code;
  task::facing_design_input.cover_air[1] = 0.05f;
  task::facing_design_input.cover_earth[1] = 0.05f;
  task::wall_section_table.current_section = 1;
  calc::design_material_values.fck = -25000;
  calc::design_material_values.fyk = 500000;
}

TEST(Punching, DinCircularPlate) {
  punching_setup(5);
  const calc::PunchingDin r = calc::check_punching_din(20, 0, 1, 20, 5, 1.5f, 1.5f, 1.5f, 100, 7.5f);
  // The control perimeter lies 1.5 d = 22.5 cm outside the 20 cm plate, a circle 65 cm across and
  // 2042 mm round.
  EXPECT_NEAR(3.1415925f * (20 + 45) * 10, 2042.0f, 0.5f);
  EXPECT_NEAR(r.v_rd_ct, 199.0f, 0.1f);
  // Half the earth pressure inside the perimeter relieves the head: 100 kN over 1.5 by 1.5 m on
  // 0.332 m2 gives 14.7 kN, half of it 7.4 kN. The remaining 92.6 kN is raised by 1.05 to about
  // 97.3 kN.
  EXPECT_NEAR(r.v_ed, 1.05f * (100 - 0.5f * 3.1415925f * 0.65f * 0.65f / 4 * 100 / (1.5f * 1.5f)), 0.01f);
  EXPECT_GE(r.as_used, 7.5f);
  EXPECT_EQ(r.status, 0);
}

TEST(Punching, Ec2AustrianAnnexCircularPlate) {
  punching_setup(6);
  const calc::PunchingEc2 r = calc::check_punching_ec2(20, 0, 1, 20, 5, 1.5f, 1.5f, 1.5f, 100, 7.5f);
  EXPECT_NEAR(r.v_rd_c, 210.0f, 0.1f);
  EXPECT_NEAR(r.v_rd_max, 424.1f, 0.1f);
  // 7.5 cm2 per metre on d = 15 cm is 7.5 / (100 * 15) = 0.005.
  EXPECT_NEAR(r.rho, 0.005f, 1e-6f);
  EXPECT_EQ(r.status, 0);
}

// The flexural reinforcement counts in the punching resistance with a ratio of at most 0.02,
// in DIN 1045-1 also at most 0.40 fcd / fyd (fcd = 0.85 fck / 1.5, fyd = 500 / 1.15).
// EC 2, C45/55, a square plate of 45 cm, d = 22 cm: 3 % of steel would give 1207.6 kN, the
// 2 % it may count give 1054.9 kN.
TEST(Punching, TheReinforcementRatioCountsAtMostItsLimit) {
  // Turns a ratio into cm2 per metre of width: 0.03 with d = 22 cm gives 66 cm2.
  const auto as_for = [](float rho, float d) { return rho * 100.0f * d; };
  punching_setup(6);
  calc::design_material_values.fck = -45000;
  const auto ec2 = [&](float rho) {
    return calc::check_punching_ec2(45, 45, 1, 27, 5, 3, 3, 3, 100, as_for(rho, 22)).v_rd_c;
  };
  EXPECT_NEAR(ec2(0.03f), 1054.9f, 0.1f);
  EXPECT_NEAR(ec2(0.02f), 1054.9f, 0.1f);
  EXPECT_LT(ec2(0.01f), ec2(0.02f));
  // The ratio reported is the one present, 0.03, although the resistance counts 0.02 of it.
  EXPECT_NEAR(calc::check_punching_ec2(45, 45, 1, 27, 5, 3, 3, 3, 100, as_for(0.03f, 22)).rho, 0.03f, 1e-6f);

  struct DinCase {
    float fck;    // N/mm2
    float limit;  // the ratio counted
  };
  // For fck = 25 the strength term governs with 0.40 * 14.17 / 434.8 = 0.0130; for fck = 50 it
  // would be 0.0261, so 0.02 governs.
  for (const DinCase c : {DinCase{25, 0.40f * 0.85f * 25 / 1.5f / (500 / 1.15f)}, DinCase{50, 0.02f}}) {
    SCOPED_TRACE(c.fck);
    punching_setup(5);
    calc::design_material_values.fck = -c.fck * 1000;
    const auto din = [&](float rho) {
      return calc::check_punching_din(30, 30, 1, 25, 5, 3, 3, 3, 100, as_for(rho, 20)).v_rd_ct;
    };
    EXPECT_NEAR(din(0.03f), din(c.limit), 1e-3f * din(c.limit));
    // A ratio just below the limit must still lower the resistance; otherwise a cap set too low
    // would pass the check above.
    EXPECT_LT(din(0.9f * c.limit), din(c.limit));
  }
}

// The status packs several findings into one number, so the checks pick out the digits they need:
// the ten-thousands hold the overlap code and the last three digits are 100 when the load exceeds
// the resistance.
TEST(Punching, PlateOutsideTheRulesAndHeadsTooClose) {
  punching_setup(6);
  // 1 mm wider than 3.5 times the thickness.
  EXPECT_EQ(calc::check_punching_ec2(70.1f, 0, 1, 20, 5, 1.5f, 1.5f, 1.5f, 100, 7.5f).status, 1);
  EXPECT_EQ(calc::check_punching_din(70.1f, 0, 1, 20, 5, 1.5f, 1.5f, 1.5f, 100, 7.5f).status, 1);
  // Heads 0.5 m apart inside the control perimeter: overlap code 2.
  EXPECT_EQ(calc::check_punching_ec2(20, 0, 1, 20, 5, 1.5f, 1.5f, 0.5f, 100, 7.5f).status / 10000, 2);
  // A design load above the resistance.
  EXPECT_EQ(calc::check_punching_ec2(20, 0, 1, 20, 5, 1.5f, 1.5f, 1.5f, 400, 7.5f).status % 1000, 100);
}

// A status is read as 10000 times the component, plus 100 times the error, plus a warning: 11300
// is component 1 with error 13. An error without a text still counts as written but leaves the
// string empty.
TEST(DesignStatusText, BendingErrorThirteen) {
  test_support::fresh_state();
  int written = 0;
  std::string din, onorm;
  calc::din_design_status_text(10000 + 1300, written, din);
  EXPECT_EQ(written, 1);
  EXPECT_NE(din.find("Querschnittsart"), std::string::npos) << din;  // record 7546
  calc::onorm_design_status_text(10000 + 1300, written, onorm);
  EXPECT_EQ(written, 1);
  EXPECT_EQ(onorm, din);                                    // record 7573 says the same
  calc::din_design_status_text(10000 + 500, written, din);  // an error without a text
  EXPECT_EQ(written, 1);
  EXPECT_TRUE(din.empty());
  calc::din_design_status_text(30000 + 100, written, din);  // not a DIN component
  EXPECT_EQ(written, 0);
  calc::din_design_status_text(10000 + 1, written, din);  // a warning only
  EXPECT_EQ(written, 0);
}

}  // namespace

namespace {

// Expects the materials to be set already and returns the first area of the result. The error
// digits alone must be zero, so a warning in the last two digits is accepted.
real din_area_of_strip(float width_cm, float moment) {
  calc::FacingBeamModel& bm = calc::facing_beam_model;
  bm.width[1] = width_cm;
  calc::design_point_tables.last_valid = 0;
  real results[7] = {};
  int status = -1;
  calc::design_point_din(2, 3.0f, 1, 0, moment, results, status);
  EXPECT_LT(status / 100 % 100, 1) << status;  // no error
  return results[1];
}

TEST(DinDesign, SlabStripAreasGrowWithTheWidthAndAZeroMomentIsDesigned) {
  ec2_setup(5);
  task::facing_design_input.din_symmetric = 1;
  task::facing_design_input.din_minimum_mode = 1;
  calc::set_materials_din(1);
  EXPECT_NEAR(calc::design_material_values.fcd, -0.85f * 25000 / 1.5f, 0.1f);
  const real one = din_area_of_strip(100, 20);
  EXPECT_GT(one, 3.0f);
  // Width and moment both grow by 1.5, so the moment per metre stays at 20 kNm and the area must
  // grow by exactly that factor.
  EXPECT_NEAR(din_area_of_strip(150, 30), 1.5f * one, 1e-3f);
  EXPECT_GE(din_area_of_strip(100, 0), 0.0f);
}

TEST(DinDesign, HighStrengthGradesTakeGammaCPrimeEveryTime) {
  ec2_setup(5);
  task::facing_design_input.working_concrete_grade = 12;  // C70/85
  // Above C50/60 gamma_c is enlarged: 1.5 / (1.1 - 70 / 500) = 1.5625, giving fcd = 38080 kN/m2.
  // The second pass would come out lower if the enlarged factor were kept and enlarged again.
  for (int i = 0; i < 2; ++i) {
    calc::set_materials_din(1);
    EXPECT_NEAR(calc::design_material_values.fcd, -0.85f * 70000 / (1.5f / (1.1f - 70.0f / 500.0f)), 1.0f);
  }
}

}  // namespace

namespace {

TEST(OnormDesign, DesignedAreasOrTheAreasAfterTheRules) {
  ec2_setup(4);
  task::facing_design_input.working_concrete_grade = 3;
  task::facing_design_input.working_steel_grade = 3;
  calc::set_materials_onorm(1);
  EXPECT_FLOAT_EQ(calc::design_material_values.fcd, -15000.0f);
  EXPECT_FLOAT_EQ(calc::design_material_values.fyd, 435000.0f);
  real designed[7] = {}, ruled[7] = {};
  int status = -1;
  task::facing_design_input.result_extent = 1;
  calc::design_point_onorm(2, 3.0f, 1, 0, 5, designed, status);
  EXPECT_EQ(status / 100 % 100, 0) << status;
  // The same point is designed twice, first for the bare areas and then with the rules applied;
  // the rules may leave an area as it is but not reduce it.
  task::facing_design_input.result_extent = 2;
  calc::design_point_tables.last_valid = 0;
  calc::design_point_onorm(2, 3.0f, 1, 0, 5, ruled, status);
  EXPECT_GT(designed[1], 0.0f);
  EXPECT_GE(ruled[1], designed[1]);
  // The minimum reported is the rule area where it exceeds the designed one.
  EXPECT_EQ(designed[2], ruled[1] > designed[1] ? ruled[1] : designed[2]);
}

}  // namespace
