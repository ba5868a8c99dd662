// Crack control of both libraries: the tables of limit bar diameters and spacings, the cracked steel
// stress of a slab, the raising of the reinforcement, the mirrored section and the error codes.
#include <gtest/gtest.h>

#include <cmath>

#include "crack_tables.h"
#include "rcdesign.h"
#include "rcdesign/rcdesign_cases.h"
#include "support/test_env.h"

namespace {

using namespace rcdesign_test;

class Crack : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

// A slab 0.30 m thick with 8 cm2/m at the bottom (d 0.25 m), concrete modulus 30 000 N/mm2.
crack_input_din din_crack(const Section& s, int width_class, int flags, float moment) {
  crack_input_din in{};
  in.crack_width_class = width_class;
  in.check_flags = flags;
  in.fct_eff = 2600.0f;
  in.ec_modulus = 3.0e7f;
  in.section = &s.record;
  in.cover_top = 0.05f;
  in.cover_bottom = 0.05f;
  in.as_bottom_given = 0.0008f;
  in.arc_angle = 360;
  in.moment = moment;
  return in;
}

crack_input_onorm onorm_crack(const Section& s, int width_class, float moment) {
  crack_input_onorm in{};
  in.crack_width_class = width_class;
  in.fyd = fyd_500;
  in.ec_modulus = 3.0e7f;
  in.section = &s.record;
  in.cover_top = 0.05f;
  in.cover_bottom = 0.05f;
  in.as_bottom_given = 0.0008f;
  in.arc_angle = 360;
  in.link_angle = 1.5708f;
  in.strut_angle = 0.7854f;
  in.moment = moment;
  return in;
}

TEST_F(Crack, DinTablesOfLimitDiameterAndSpacing) {
  struct Case {
    int width_class;
    double sigma, diameter, spacing;
  };
  const Case cases[] = {
      {1, 200000, 0.028, 0.250}, {1, 150000, 0.042, 0.300}, {2, 220000, 0.0305, 0.275}, {1, 450000, 0.005, -1},
      {1, 460000, -1, -1},       {2, 360000, 0.011, 0.100}, {0, 300000, 0.008, -1},     {0, 280000, 0.009, 0.050},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sigma);
    EXPECT_NEAR(rcdesign::din_limit_bar_diameter(c.width_class, c.sigma), c.diameter, 1e-9);
    const double spacing = rcdesign::din_max_bar_spacing(c.width_class, c.sigma);
    if (c.spacing < 0)
      EXPECT_LT(spacing, 0);
    else
      EXPECT_NEAR(spacing, c.spacing, 1e-9);
  }
}

TEST_F(Crack, OnormTableOfLimitDiameters) {
  struct Case {
    int width_class;
    double rho, sigma, diameter;
  };
  const Case cases[] = {
      {0, 0.75, 200000, 0.0325},  // 38 and 27 mm in the rows 180 and 220, then 32.5 mm
      {0, 1.0, 150000, 0.042},    // below the first row: the first row
      {0, 3.0, 180000, 0.064},    // beyond the last column: the last column
      {1, 2.5, 300000, 0.005},   {0, 0.25, 380000, 0.006}, {0, 0.2, 200000, -1},  // below the first column
      {0, 1.0, 400000, -1},                                                       // above the last row
      {1, 1.0, 320000, -1},      {2, 1.0, 200000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rho);
    const double d = rcdesign::onorm_limit_bar_diameter(c.width_class, c.rho, c.sigma);
    if (c.diameter < 0)
      EXPECT_LT(d, 0);
    else
      EXPECT_NEAR(d, c.diameter, 1e-9);
  }
  EXPECT_NEAR(rcdesign::onorm_max_link_spacing(1, 0, 1, 40, 1.5708, 0.7854), 0.30, 1e-9);  // sigma_w 36
  EXPECT_NEAR(rcdesign::onorm_max_link_spacing(1, 0, 1, 125000 / 0.9, 1.5708, 0.7854), 0.125, 1e-6);
  EXPECT_EQ(rcdesign::onorm_max_link_spacing(1, 0, 1, 300000, 1.5708, 0.7854), 0.0);
}

TEST_F(Crack, DinUncrackedSlabNeedsNoCheck) {
  Section slab(1, {0.30f});
  crack_input_din in = din_crack(slab, 1, 3, 10.0f);
  crack_output_din out{};
  rc_status status{};
  ASSERT_EQ(Rissnachweis_DIN_NEU(&in, &out, &status), 0);
  EXPECT_EQ(status.component, 5);
  EXPECT_EQ(status.warning_code, 2);
  EXPECT_EQ(out.limit_bar_diameter, 0.1f);
  EXPECT_EQ(out.max_bar_spacing, 0.3f);
  EXPECT_EQ(out.crack_neutral_axis_depth, 999.99f);
}

TEST_F(Crack, DinCrackedSlab) {
  // State II: x = 0.04658 m, sigma_s = M / ((d - x/3) As) = 266.6 N/mm2; wk 0.3: ds* 15.68 mm, s 166.8 mm.
  Section slab(1, {0.30f});
  crack_input_din in = din_crack(slab, 1, 3, 50.0f);
  crack_output_din out{};
  rc_status status{};
  ASSERT_EQ(Rissnachweis_DIN_NEU(&in, &out, &status), 0);
  EXPECT_EQ(status.warning_code, 1);
  EXPECT_NEAR(out.crack_neutral_axis_depth, 0.046581, 2e-5);
  EXPECT_NEAR(out.max_bar_spacing, 0.16681, 2e-4);
  // As,min = A_ct fct_eff k kc / sigma_s with A_ct 0.15, k 0.8, kc 0.4; ds = max(.., ds* fct_eff / 3000).
  EXPECT_NEAR(out.as_min_crack, 4.682e-4, 0.005e-4);
  EXPECT_NEAR(out.limit_bar_diameter, 0.013590, 2e-5);
  EXPECT_EQ(out.as_bottom_added, 0.0f);

  // The same slab under the negative moment with the reinforcement at the top.
  crack_input_din mirrored = din_crack(slab, 1, 3, -50.0f);
  mirrored.as_bottom_given = 0;
  mirrored.as_top_given = 0.0008f;
  crack_output_din mout{};
  ASSERT_EQ(Rissnachweis_DIN_NEU(&mirrored, &mout, &status), 0);
  EXPECT_NEAR(mout.crack_neutral_axis_depth, 0.30 - 0.046581, 2e-5);
  EXPECT_FLOAT_EQ(mout.limit_bar_diameter, out.limit_bar_diameter);
  EXPECT_EQ(mirrored.moment, -50.0f);
  EXPECT_EQ(mirrored.as_top_given, 0.0008f);
}

TEST_F(Crack, DinRaisesTheReinforcementUntilTheSpacingIsAdmissible) {
  // wk 0.2, spacing only: 320 N/mm2 is not admissible; three raises of 5 % of 10 cm2/m (the least base)
  // bring sigma_s to 270 N/mm2.
  Section slab(1, {0.30f});
  crack_input_din in = din_crack(slab, 0, 2, 60.0f);
  crack_output_din out{};
  rc_status status{};
  ASSERT_EQ(Rissnachweis_DIN_NEU(&in, &out, &status), 0);
  EXPECT_EQ(status.warning_code, 4);
  EXPECT_NEAR(out.as_bottom_added, 0.00015, 1e-9);
  EXPECT_EQ(out.as_top_added, 0.0f);
  EXPECT_NEAR(out.max_bar_spacing, 0.06151, 0.0002);
}

TEST_F(Crack, OnormCrackedSlab) {
  // rho = As / (b (h - x)) = 0.316 %, sigma_s 266.6 N/mm2: ds_lim 11.16 mm, times (h - x) / 5 / c_min = 1.014.
  Section slab(1, {0.30f});
  crack_input_onorm in = onorm_crack(slab, 0, 50.0f);
  crack_output_onorm out{};
  rc_status status{};
  ASSERT_EQ(Rissnachweis_ONORM(&in, &out, &status), 0);
  EXPECT_EQ(status.component, 3);
  EXPECT_EQ(status.warning_code, 1);
  EXPECT_NEAR(out.limit_bar_diameter, 0.011315, 2e-5);
  EXPECT_NEAR(out.crack_neutral_axis_depth, 0.046581, 2e-5);
  EXPECT_EQ(out.max_link_spacing, 999.99f);

  // Link check: needed when link_value_1 exceeds 1.25 link_value_2.
  crack_input_onorm links = onorm_crack(slab, 0, 50.0f);
  links.link_spacing_check = 1;
  links.link_value_1 = 1.0f;
  links.link_value_2 = 0.0f;
  links.link_value_3 = 1.0f;
  links.fyd = 40.0f;
  ASSERT_EQ(Rissnachweis_ONORM(&links, &out, &status), 0);
  EXPECT_EQ(status.warning_code, 1 | 0x10);
  EXPECT_NEAR(out.max_link_spacing, 0.30, 1e-7);
  links.link_value_2 = 1.0f;
  ASSERT_EQ(Rissnachweis_ONORM(&links, &out, &status), 0);
  EXPECT_EQ(status.warning_code, 1 | 8);
}

TEST_F(Crack, OnormTensionCarriedByTheBarsAlone) {
  // T-section, N = 200 kN acting 0.15 m below the centroid (0.2036 m), above the bars' centroid: both bars in
  // tension, no compression zone. The top bar carries 200 (0.55 - 0.3536) / 0.5 = 78.6 kN: 157 N/mm2;
  // rho = 15 cm2 / Ac 0.315 m2 = 0.476 %: 32.29 mm, times h / 10 / c_min = 1.2.
  Section tee(3, {0.3f, 0.6f, 1.2f, 0.15f});
  crack_input_onorm in = onorm_crack(tee, 0, 30.0f);
  in.axial_force = 200.0f;
  in.as_top_given = 0.0005f;
  in.as_bottom_given = 0.001f;
  crack_output_onorm out{};
  rc_status status{};
  ASSERT_EQ(Rissnachweis_ONORM(&in, &out, &status), 0);
  EXPECT_EQ(status.warning_code, 1);
  EXPECT_NEAR(out.limit_bar_diameter, 0.038743, 2e-5);
  EXPECT_EQ(out.crack_neutral_axis_depth, 999.99f);
}

TEST_F(Crack, OnormRaisesTheRatioToTheFirstColumn) {
  // 2 cm2/m: rho 0.09 % is below the table; the raises lift it to 0.25 %.
  Section slab(1, {0.30f});
  crack_input_onorm in = onorm_crack(slab, 0, 12.0f);
  in.as_bottom_given = 0.0002f;
  crack_output_onorm out{};
  rc_status status{};
  ASSERT_EQ(Rissnachweis_ONORM(&in, &out, &status), 0);
  EXPECT_EQ(status.warning_code, 4);
  EXPECT_GT(out.as_bottom_added, 0.0004f);
  EXPECT_GT(out.limit_bar_diameter, 0.0f);
}

TEST_F(Crack, ErrorCodesOfBothLibraries) {
  Section slab(1, {0.30f});
  Section widened(7, {0.4f, 1.0f, 0.2f, 0.4f, 0.2f});
  struct DinCase {
    const char* what;
    const Section* section;
    void (*change)(crack_input_din&);
    int error;
  };
  const DinCase din_cases[] = {
      {"section type", &widened, [](crack_input_din&) {}, 1},
      {"no section", &slab, [](crack_input_din& in) { in.section = nullptr; }, 1},
      {"negative cover", &slab, [](crack_input_din& in) { in.cover_top = -0.01f; }, 2},
      {"negative area", &slab, [](crack_input_din& in) { in.as_bottom_given = -0.001f; }, 2},
      {"no reinforcement", &slab, [](crack_input_din& in) { in.as_bottom_given = 0; }, 5},
      {"check flags", &slab, [](crack_input_din& in) { in.check_flags = 0; }, 4},
      {"not a number", &slab, [](crack_input_din& in) { in.moment = std::nanf(""); }, 20},
  };
  for (const DinCase& c : din_cases) {
    SCOPED_TRACE(c.what);
    crack_input_din in = din_crack(*c.section, 0, 3, 50.0f);
    c.change(in);
    crack_output_din out{};
    rc_status status{};
    EXPECT_EQ(Rissnachweis_DIN_NEU(&in, &out, &status), -1);
    EXPECT_EQ(status.component, 5);
    EXPECT_EQ(status.error_code, c.error);
    EXPECT_EQ(out.limit_bar_diameter, 0.1f);
    EXPECT_EQ(out.max_bar_spacing, 0.2f);
  }
  struct OnCase {
    const char* what;
    const Section* section;
    void (*change)(crack_input_onorm&);
    int error;
  };
  const OnCase on_cases[] = {
      {"widened section", &widened, [](crack_input_onorm&) {}, 1},
      {"no reinforcement, no compression", &slab, [](crack_input_onorm& in) { in.as_bottom_given = 0; }, 5},
      {"link spacing 0", &slab,
       [](crack_input_onorm& in) {
         in.link_spacing_check = 1;
         in.link_value_1 = 1.0f;
         in.link_value_3 = 1.0f;
         in.fyd = 300000.0f;
       },
       2},
      {"no passing check", &slab, [](crack_input_onorm& in) { in.crack_width_class = 5; }, 3},
  };
  for (const OnCase& c : on_cases) {
    SCOPED_TRACE(c.what);
    crack_input_onorm in = onorm_crack(*c.section, 0, 50.0f);
    c.change(in);
    crack_output_onorm out{};
    rc_status status{};
    EXPECT_EQ(Rissnachweis_ONORM(&in, &out, &status), -1);
    EXPECT_EQ(status.component, 3);
    EXPECT_EQ(status.error_code, c.error);
    // Only the link-spacing error keeps the warning bits.
    if (c.error == 3) {
      EXPECT_EQ(status.warning_code, 0);
    }
    if (c.error == 2) {
      EXPECT_EQ(status.warning_code, 1 | 0x10);
    }
  }
}

}  // namespace
