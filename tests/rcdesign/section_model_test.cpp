// The strip model, the concrete class identification and the steel law of the DIN 1045-1 build.
#include <gtest/gtest.h>

#include "rcdesign/rcdesign_cases.h"
#include "section_model.h"
#include "support/test_env.h"

namespace {

using namespace rcdesign_test;

class SectionModel : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

// Hands the filled work record back by value, so a test can pass it on to set_material_parameters
// or limit_widened_strips without affecting another case.
rcdesign::BendingWork strips_of(const Section& s) {
  rcdesign::BendingWork w;
  rcdesign::build_strip_model(s.record, w);
  return w;
}

TEST_F(SectionModel, SlabStripOfFortyStrips) {
  Section slab(1, {0.30f});
  rcdesign::BendingWork w = strips_of(slab);
  ASSERT_EQ(w.strip_count, 40);
  for (int i = 1; i <= 40; ++i) {
    EXPECT_NEAR(w.strip_height[i], 0.0075, 1e-9);
    EXPECT_EQ(w.strip_width[i], 1.0);
  }
  bending_input_din in = din_bending(slab, 3, 10.0f, 0);
  rcdesign::set_material_parameters(in, w);
  EXPECT_NEAR(w.ac, 0.30, 1e-7);
  EXPECT_NEAR(w.ys, 0.15, 1e-7);
  EXPECT_NEAR(w.h, 0.30, 1e-7);
}

TEST_F(SectionModel, FlangeAndPartStripCountsAreClamped) {
  struct Case {
    int type;
    std::initializer_list<float> dims;
    int count, first_part;
    double first_width;
  };
  // A part gets its share of the height times 40 strips, with at least 5. First row: 0.02 * 40 =
  // 0.8, raised to 5; second: 0.95 * 40 = 38, cut to 35 so that the web keeps 5. Third: 18 + 5 +
  // 18 = 41, the web's 0.10 * 40 = 4 being raised, so the total may pass 40.
  const Case cases[] = {
      {3, {0.3f, 1.0f, 1.2f, 0.02f}, 40, 5, 1.2},   // flange 2 % of h: still 5 flange strips
      {3, {0.3f, 1.0f, 1.2f, 0.95f}, 40, 35, 1.2},  // flange 95 %: 35
      {5, {0.2f, 1.0f, 0.8f, 0.45f, 0.6f, 0.45f}, 41, 18, 0.8},
      {5, {0.2f, 1.0f, 0.8f, 0.85f, 0.6f, 0.10f}, 44, 34, 0.8},
      {5, {0.2f, 1.0f, 0.8f, 0.9f, 0.6f, 0.05f}, 46, 36, 0.8},  // the clamps give 36 + 5 + 5
      {7, {0.4f, 1.0f, 0.1f, 0.005f, 0.005f}, 50, 40, 0.4},     // thin middle and lower parts: 40 + 5 + 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Section s(c.type, c.dims);
    rcdesign::BendingWork w = strips_of(s);
    EXPECT_EQ(w.strip_count, c.count);
    // The run of strips as wide as strip 1 ends where the next part begins, so its length is the
    // strip count of the first part.
    int same = 0;
    while (same < w.strip_count && w.strip_width[same + 1] == w.strip_width[1]) ++same;
    EXPECT_EQ(same, c.first_part);
    EXPECT_NEAR(w.strip_width[1], c.first_width, 1e-6);
  }
  // I-section 34 + 5 + 5: the last five strips are the bottom flange of 0.1 m.
  Section i_section(5, {0.2f, 1.0f, 0.8f, 0.85f, 0.6f, 0.10f});
  // Strips 35 to 39 are the web and 40 to 44 the bottom flange, 0.1 / 5 = 0.02 high each; index 35
  // therefore checks the first strip after the change of width.
  rcdesign::BendingWork w = strips_of(i_section);
  EXPECT_NEAR(w.strip_height[44], 0.02, 1e-7);
  EXPECT_NEAR(w.strip_width[44], 0.6, 1e-7);
  EXPECT_NEAR(w.strip_width[35], 0.2, 1e-7);
}

TEST_F(SectionModel, WidenedMiddleIsLimitedToAnEighthOfTheWidth) {
  Section s(7, {0.4f, 1.0f, 0.2f, 0.4f, 0.2f});
  rcdesign::BendingWork w = strips_of(s);
  // The limit works on strips already built, so it has to follow build_strip_model. The width 0.4
  // may grow by 0.4 / 8 = 0.05, hence 0.45 for the widest strip.
  rcdesign::limit_widened_strips(s.record, w);
  double widest = 0;
  for (int i = 1; i <= w.strip_count; ++i) widest = std::max(widest, w.strip_width[i]);
  EXPECT_NEAR(widest, 0.45, 1e-7);
}

TEST_F(SectionModel, ConcreteClassFromTheDesignStrength) {
  Section slab(1, {0.30f});
  struct Case {
    float fcd;
    int flags;
    float density;
    double fck, eps_c2u;
  };
  // 11333 * 1.5 / 0.85 = 19999.4 must still count as 20000 although the input is rounded. At
  // density 1.6 the strain limit shrinks by eta1: 0.0035 * 0.83636 = 0.0029273.
  const Case cases[] = {
      {-11333.0f, 0, 0, 20000, -0.0035},           // C20/25 with alpha 0.85 and gamma_c 1.5
      {-11333.0f, 4, 0, 16000, -0.0035},           // gamma_c 1.3: |1.3 fcd / 0.85| = 17333, C16/20
      {-31167.0f, 0, 0, 55000, -0.0031},           // C55/67
      {-56667.0f, 0, 0, 100000, -0.0022},          // C100/115
      {-24000.0f, 0x20, 1.6f, 45000, -0.0029273},  // lightweight 1.6 t/m3: eta1 0.836
      {-80000.0f, 0x20, 1.6f, 60000, -0.0027},     // lightweight: at most C60/75
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fcd);
    rcdesign::BendingWork w = strips_of(slab);
    bending_input_din in = din_bending(slab, 2, 10.0f, 0);
    in.fcd = c.fcd;
    in.option_flags = c.flags;
    in.lightweight_density = c.density;
    // The input comes in with eps_cu -0.0035; the call overwrites it with the limit of the class
    // it found, so input and work record agree afterwards.
    rcdesign::set_material_parameters(in, w);
    EXPECT_EQ(w.fck, c.fck);
    EXPECT_NEAR(w.eps_c2u, c.eps_c2u, 1e-7);
    EXPECT_NEAR(in.eps_cu, c.eps_c2u, 1e-7);
  }
}

TEST_F(SectionModel, SteelLawWithHardening) {
  Section slab(1, {0.30f});
  rcdesign::BendingWork w = strips_of(slab);
  bending_input_din in = din_bending(slab, 2, 10.0f, 0);
  in.option_flags = 0x80;
  rcdesign::set_material_parameters(in, w);
  // 0.025 is eps_su of the input, and a larger strain gives no more stress. At -0.001 the steel is
  // still elastic: -0.001 * 2e8 = -2e5 kN/m2.
  EXPECT_NEAR(rcdesign::steel_stress(in, w, 0.025), 1.08 * fyd_500, 0.5);
  EXPECT_NEAR(rcdesign::steel_stress(in, w, 0.04), 1.08 * fyd_500, 0.5);
  EXPECT_NEAR(rcdesign::steel_stress(in, w, -0.001), -2e5, 1e-6);
  // The work record stays as it was set up with 0x80; the flags and the design mode are read from
  // the input at each call.
  in.option_flags = 0;
  EXPECT_NEAR(rcdesign::steel_stress(in, w, 0.025), 1.05 * fyd_500, 0.5);
  in.design_mode = 3;
  EXPECT_NEAR(rcdesign::steel_stress(in, w, 0.025), fyd_500, 0.5);
  // Parabola at half the strain of 0.002: 1 - (1 - 0.5)^2 = 0.75 of fcd. A positive strain is
  // tension, which the concrete does not carry.
  EXPECT_NEAR(rcdesign::concrete_stress(in, w, -0.001), 0.75 * fcd_c25, 0.01);
  EXPECT_EQ(rcdesign::concrete_stress(in, w, 0.001), 0.0);
}

}  // namespace
