// Shear reinforcement of both libraries: the concrete capacity, the strut angle, the link areas, the
// truss tension, the slab rules and the error codes.
#include <gtest/gtest.h>

#include <cmath>

#include "rcdesign.h"
#include "rcdesign/rcdesign_cases.h"
#include "support/test_env.h"

namespace {

using namespace rcdesign_test;

class Shear : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

// The strengths are positive here, while the bending inputs carry a negative fcd. The strut angle
// stays 0, which leaves its choice to the library. The record keeps a pointer to the section, so
// the section has to outlive the input.
shear_input_din din_shear(const Section& s, float d, float as_long, float ved) {
  shear_input_din in{};
  in.fcd = 14166.667f;
  in.fck = 25000.0f;
  in.fywd = fyd_500;
  in.fyd = fyd_500;
  in.shear_force = ved;
  in.section = &s.record;
  in.effective_depth = d;
  in.link_angle = 1.5708f;
  in.as_long_tension = as_long;
  return in;
}

// The effective depth is fixed at 0.55 m whatever the section is; a case with a lower section has
// to set its own depth.
shear_input_onorm onorm_shear(const Section& s, int method, float ved) {
  shear_input_onorm in{};
  in.shear_method = method;
  in.fcd = 14166.667f;
  in.fyd = fyd_500;
  in.link_min_strength = 2600.0f;
  in.fywd = fyd_500;
  in.tau_rd = 300.0f;
  in.shear_force = ved;
  in.section = &s.record;
  in.effective_depth = 0.55f;
  in.link_angle = 1.5708f;
  in.as_long_tension = 0.002f;
  return in;
}

struct Result {
  int result;
  shear_output out;
  rc_status status;
};

// Takes the input by value because both exports write normalised values back into it. The caller's
// record stays as it was and can be changed and used for a further call; a test that wants to see
// the write-back calls the export itself.
template <typename Input>
Result design(Input in) {
  Result r{};
  if constexpr (std::is_same_v<Input, shear_input_din>)
    r.result = Schubbewehrung_DIN_NEU(&in, &r.out, &r.status);
  else
    r.result = Schubbewehrung_ONORM(&in, &r.out, &r.status);
  return r;
}

TEST_F(Shear, DinConcreteCapacityOfASlab) {
  // b_w 1 m, d 0.15 m, rho_l 0.5 %, C25/30: kappa 2.15 capped at 2, V_Rd,ct = 69.6 kN.
  Section slab(1, {0.18f});
  // 0.10 * 2 * (100 * 0.005 * 25)^(1/3) * 1.0 * 0.15 = 0.0696 MN, with 0.10 = 0.15 / 1.5 and the
  // cube root 2.321.
  const Result r = design(din_shear(slab, 0.15f, 0.00075f, 50.0f));
  ASSERT_EQ(r.result, 0);
  EXPECT_NEAR(r.out.shear_capacity_concrete, 69.62, 0.01);
  // b_w / h above 5: no minimum links in a slab; V_Ed below V_Rd,ct needs none.
  EXPECT_EQ(r.out.asw_required, 0.0f);
  EXPECT_EQ(r.out.asw_computed, 0.0f);
  EXPECT_EQ(r.out.asw_min, 0.0f);
  EXPECT_EQ(r.status.component, 4);
}

TEST_F(Shear, DinBeamWithVerticalLinks) {
  Section beam(2, {0.3f, 0.6f});
  Result r = design(din_shear(beam, 0.55f, 0.002f, 300.0f));
  ASSERT_EQ(r.result, 0);
  EXPECT_EQ(r.status.warning_code, 0);
  EXPECT_NEAR(r.out.shear_capacity_concrete, 82.46, 0.01);
  // cot theta 1.2, cot alpha 0: asw = V_Ed / (1.2 z fywd), z = 0.9 d.
  EXPECT_NEAR(r.out.asw_required, 1.16162e-3, 1e-8);
  // z = 0.9 * 0.55 = 0.495 m, so 300 / (1.2 * 0.495 * 434782.6) = 1.16162e-3. The computed and the
  // required area agree as long as the minimum, 0.3 * 0.00083 = 0.000249, is smaller.
  EXPECT_NEAR(r.out.asw_computed, 1.16162e-3, 1e-8);
  EXPECT_NEAR(r.out.asw_min, 0.000249, 1e-9);
  EXPECT_NEAR(r.out.shear_capacity_struts, 775.97, 0.01);
  // The DIN export returns the angle in radians: atan(1 / 1.2) = 0.694738. The added longitudinal
  // steel carries half the shear force times cot theta: 300 * 1.2 / 2 / 434782.6 = 4.14e-4.
  EXPECT_NEAR(r.out.strut_angle_used, 0.694738, 1e-6);
  EXPECT_NEAR(r.out.as_long_added, 4.14e-4, 1e-9);

  // Below V_Rd,ct the minimum links are provided, without a warning.
  r = design(din_shear(beam, 0.55f, 0.002f, 60.0f));
  ASSERT_EQ(r.result, 0);
  EXPECT_EQ(r.status.warning_code, 0);
  EXPECT_NEAR(r.out.asw_required, 0.000249, 1e-9);
  EXPECT_EQ(r.out.asw_computed, 0.0f);

  // Above V_Rd,ct (51.9 kN with less longitudinal steel) the minimum governs over 2.32 cm2/m: warning 1.
  r = design(din_shear(beam, 0.55f, 0.0005f, 60.0f));
  ASSERT_EQ(r.result, 0);
  EXPECT_EQ(r.status.warning_code, 1);
  EXPECT_NEAR(r.out.asw_required, 0.000249, 1e-9);
  EXPECT_NEAR(r.out.asw_computed, 2.32323e-4, 1e-9);
}

TEST_F(Shear, DinGivenStrutAngleIsCheckedAgainstItsLimits) {
  Section beam(2, {0.3f, 0.6f});
  // The formula gives c_max 1.41 at V_Ed 700 kN; the limit never falls below 1.724, so cot theta 1.5 holds.
  shear_input_din in = din_shear(beam, 0.55f, 0.002f, 700.0f);
  in.strut_angle = std::atan(1 / 1.5f);
  Result r = design(in);
  ASSERT_EQ(r.result, 0);
  EXPECT_NEAR(r.out.strut_angle_used, std::atan(1 / 1.5), 1e-6);
  // cot theta 1.8 lies above the limit of 1.724, so the given angle is refused with error 8 and
  // not replaced by a permitted one.
  in.strut_angle = std::atan(1 / 1.8f);
  r = design(in);
  EXPECT_EQ(r.result, -1);
  EXPECT_EQ(r.status.error_code, 8);
}

TEST_F(Shear, DinInputIsNormalisedInPlace) {
  Section beam(2, {0.3f, 0.6f});
  shear_input_din in = din_shear(beam, -0.55f, -0.002f, -300.0f);
  in.fcd = -in.fcd;
  in.lightweight = 5;
  shear_output out{};
  rc_status status{};
  // Called directly, since design() works on a copy and would hide the write-back. Signs are
  // dropped and the lightweight value 5 becomes 0, after which the links equal those of the
  // positive input in the beam test.
  ASSERT_EQ(Schubbewehrung_DIN_NEU(&in, &out, &status), 0);
  EXPECT_EQ(in.lightweight, 0);
  EXPECT_GT(in.fcd, 0.0f);
  EXPECT_EQ(in.shear_force, 300.0f);
  EXPECT_EQ(in.effective_depth, 0.55f);
  EXPECT_NEAR(out.asw_required, 1.16162e-3, 1e-8);
}

TEST_F(Shear, OnormStrutAngleMethods) {
  Section beam(2, {0.3f, 0.6f});
  Result r = design(onorm_shear(beam, 2, 300.0f));
  ASSERT_EQ(r.result, 0);
  EXPECT_EQ(r.status.component, 2);
  EXPECT_NEAR(r.out.shear_capacity_concrete, 83.40, 0.01);
  EXPECT_NEAR(r.out.shear_capacity_struts, 609.32, 0.02);
  // The ONORM export returns degrees: cot 38.6598 = 1.25. With it asw = 300 / (1.25 * 0.495 *
  // 434782.6) = 1.11515e-3, and the added longitudinal steel is 300 * 1.25 / 2 / 434782.6 =
  // 4.3125e-4.
  EXPECT_NEAR(r.out.strut_angle_used, 38.6598, 1e-3);
  EXPECT_NEAR(r.out.asw_required, 1.11515e-3, 1e-8);
  EXPECT_NEAR(r.out.asw_min, 2.691e-4, 1e-9);
  EXPECT_NEAR(r.out.as_long_added, 4.3125e-4, 1e-9);

  // Method 3 starts at 30.96 degrees and stops at the first angle whose V_Rd2 exceeds V_Ed.
  r = design(onorm_shear(beam, 3, 100.0f));
  ASSERT_EQ(r.result, 0);
  EXPECT_NEAR(r.out.strut_angle_used, 30.9638, 1e-3);
  // Method 4 with vertical links: cot theta 0.625.
  r = design(onorm_shear(beam, 4, 100.0f));
  ASSERT_EQ(r.result, 0);
  EXPECT_NEAR(r.out.strut_angle_used, 57.9946, 1e-3);
  // An unknown method is stored back as 2.
  shear_input_onorm in = onorm_shear(beam, 7, 300.0f);
  shear_output out{};
  rc_status status{};
  ASSERT_EQ(Schubbewehrung_ONORM(&in, &out, &status), 0);
  EXPECT_EQ(in.shear_method, 2);
  EXPECT_NEAR(out.strut_angle_used, 38.6598, 1e-3);
}

TEST_F(Shear, ErrorCodesOfBothLibraries) {
  Section beam(2, {0.3f, 0.6f});
  Section thin_slab(1, {0.15f});
  Section no_width(2, {0.0f, 0.6f});
  Section no_height(2, {0.3f, 0.0f});
  // Type 9 is the case where the libraries differ: the DIN export designs it, the ONORM export
  // refuses it with error 13.
  Section shear_only(9, {0.3f, 0.6f, 0, 0, 0, 0, 0});
  Section type_10(10, {0.3f, 0.6f});
  // A row changes one thing in an input that is otherwise valid, either the section or a value set
  // by the lambda, so the code it expects can be traced to that change. The lambdas capture
  // nothing, which lets them convert to plain function pointers.
  struct DinCase {
    const char* what;
    const Section* section;
    void (*change)(shear_input_din&);
    int error;
  };
  // The thin slab also needs d = 0.12 m, because the common depth of 0.55 m does not fit into its
  // height of 0.15 m. The section type is judged before any result, and a null section gives the
  // same code as an unknown type.
  const DinCase din_cases[] = {
      {"V_Ed above V_Rd,max", &beam, [](shear_input_din& in) { in.shear_force = 900; }, 1},
      {"z above d", &beam, [](shear_input_din& in) { in.shear_lever_arm = 0.6f; }, 2},
      {"web width", &no_width, [](shear_input_din&) {}, 3},
      {"height", &no_height, [](shear_input_din&) {}, 4},
      {"link angle", &beam, [](shear_input_din& in) { in.link_angle = 0.5f; }, 6},
      {"thin slab", &thin_slab, [](shear_input_din& in) { in.effective_depth = 0.12f; }, 7},
      {"strut angle 90 degrees", &beam, [](shear_input_din& in) { in.strut_angle = 1.5708f; }, 8},
      {"lever arm", &beam, [](shear_input_din& in) { in.effective_depth = 0.0005f; }, 9},
      {"section type", &type_10, [](shear_input_din&) {}, 13},
      {"no section", &beam, [](shear_input_din& in) { in.section = nullptr; }, 13},
      {"not a number", &beam, [](shear_input_din& in) { in.shear_force = std::nanf(""); }, 20},
  };
  for (const DinCase& c : din_cases) {
    SCOPED_TRACE(c.what);
    shear_input_din in = din_shear(*c.section, 0.55f, 0.002f, 100.0f);
    c.change(in);
    const Result r = design(in);
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.status.component, 4);
    EXPECT_EQ(r.status.error_code, c.error);
  }
  EXPECT_EQ(design(din_shear(shear_only, 0.55f, 0.002f, 100.0f)).result, 0);

  struct OnCase {
    const char* what;
    const Section* section;
    void (*change)(shear_input_onorm&);
    int error;
  };
  // The numbering differs from the DIN export: the link angle is 2 instead of 6, the thin slab 6
  // instead of 7, the strut angle 7 instead of 8. Infinity counts as not a number here and gives
  // 20.
  const OnCase on_cases[] = {
      {"V_Ed above V_Rd2", &beam, [](shear_input_onorm& in) { in.shear_force = 900; }, 1},
      {"link angle", &beam, [](shear_input_onorm& in) { in.link_angle = 2.5f; }, 2},
      {"web width", &no_width, [](shear_input_onorm&) {}, 3},
      {"height", &no_height, [](shear_input_onorm&) {}, 4},
      {"thin slab", &thin_slab, [](shear_input_onorm& in) { in.effective_depth = 0.12f; }, 6},
      {"strut angle", &beam,
       [](shear_input_onorm& in) {
         // The given strut angle is tried with method 1; the base input of this loop uses method
         // 2, which finds its own angle.
         in.shear_method = 1;
         in.strut_angle = 0.3f;
       },
       7},
      {"shear-only type", &shear_only, [](shear_input_onorm&) {}, 13},
      {"not a number", &beam, [](shear_input_onorm& in) { in.fcd = INFINITY; }, 20},
  };
  for (const OnCase& c : on_cases) {
    SCOPED_TRACE(c.what);
    shear_input_onorm in = onorm_shear(*c.section, 2, 100.0f);
    c.change(in);
    const Result r = design(in);
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.status.component, 2);
    EXPECT_EQ(r.status.error_code, c.error);
  }
  // With neither an input nor a status record, the return value alone reports the failure.
  shear_output out{};
  EXPECT_EQ(Schubbewehrung_ONORM(nullptr, &out, nullptr), -1);
}

}  // namespace
