// Bending design of both libraries against the dimensionless design table of rectangles, the limit
// moments, axial forces, symmetric reinforcement, negative moments, the rules and the error codes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rcdesign.h"
#include "rcdesign/rcdesign_cases.h"
#include "support/test_env.h"

namespace {

using namespace rcdesign_test;

class Bending : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

// b d^2 |fcd| and b d |fcd| of the 1.0 x 0.5 m rectangle with d = 0.45 m.
constexpr double moment_unit = 1.0 * 0.45 * 0.45 * 14166.667;
constexpr double force_unit = 1.0 * 0.45 * 14166.667;

struct Result {
  int result;
  bending_output out;
  rc_status status;
};

Result design_din(bending_input_din in) {
  Result r{};
  r.result = Laengsbewehrung_DINNEU(&in, &r.out, &r.status);
  return r;
}

Result design_onorm(bending_input_onorm in) {
  Result r{};
  r.result = Laengsbewehrung_ONORM(&in, &r.out, &r.status);
  return r;
}

TEST_F(Bending, RectangleWithoutAxialForceFollowsTheDesignTable) {
  // mu_Eds, omega, xi = x/d, zeta = z/d of the table for C12/15 to C50/60, BSt 500, eps_su 25 per mille.
  struct Row {
    double mu, omega, xi, zeta;
  };
  const Row rows[] = {{0.05, 0.0515, 0.076, 0.971}, {0.10, 0.1057, 0.131, 0.946}, {0.15, 0.1638, 0.202, 0.916},
                      {0.20, 0.2263, 0.280, 0.884}, {0.25, 0.2946, 0.364, 0.849}, {0.30, 0.3706, 0.458, 0.810},
                      {0.35, 0.4576, 0.565, 0.765}, {0.37, 0.4968, 0.614, 0.745}};
  Section rectangle(2, {1.0f, 0.5f});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mu);
    const Result r = design_din(din_bending(rectangle, 3, static_cast<float>(row.mu * moment_unit), 0));
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.out.as_top_designed, 0.0f);
    EXPECT_NEAR(r.out.as_bottom_designed * fyd_500 / force_unit, row.omega, 0.0005);
    EXPECT_NEAR(r.out.neutral_axis_depth / 0.45, row.xi, 0.004);
    EXPECT_NEAR(r.out.lever_arm / 0.45, row.zeta, 0.003);
    EXPECT_LT(r.out.concrete_force, 0.0f);
  }
}

TEST_F(Bending, TheSteelStrainLimitOfEachCodeGivesItsOwnStrainState) {
  // At mu 0.05 the steel strain governs: 25 per mille (DIN) against 10 per mille (ON).
  Section rectangle(2, {1.0f, 0.5f});
  const float m = static_cast<float>(0.05 * moment_unit);
  const Result de = design_din(din_bending(rectangle, 3, m, 0));
  const Result at = design_onorm(onorm_bending(rectangle, 0, m, 0));
  ASSERT_EQ(de.result, 0);
  ASSERT_EQ(at.result, 0);
  EXPECT_NEAR(de.out.neutral_axis_depth / 0.45, 0.076, 0.004);
  EXPECT_NEAR(at.out.neutral_axis_depth / 0.45, 0.108, 0.004);
  EXPECT_NEAR(de.out.as_bottom_designed * fyd_500 / force_unit, 0.0515, 0.0005);
  EXPECT_NEAR(at.out.as_bottom_designed * fyd_500 / force_unit, 0.0520, 0.0005);
  // At mu 0.30 the concrete strain governs and both agree.
  const float m2 = static_cast<float>(0.30 * moment_unit);
  EXPECT_NEAR(design_din(din_bending(rectangle, 3, m2, 0)).out.as_bottom_designed,
              design_onorm(onorm_bending(rectangle, 0, m2, 0)).out.as_bottom_designed, 2e-6);
}

TEST_F(Bending, CompressionReinforcementStartsAtTheLimitMoments) {
  Section rectangle(2, {1.0f, 0.5f});
  // Neutral axis limited to 0.45 d (DIN rules, flag 8): mu_lim 0.2961.
  bending_input_din below = din_bending(rectangle, 2, static_cast<float>(0.294 * moment_unit), 0);
  below.option_flags = 8;
  EXPECT_EQ(design_din(below).out.as_top_designed, 0.0f);
  bending_input_din above = below;
  above.moment = static_cast<float>(0.30 * moment_unit);
  Result r = design_din(above);
  ASSERT_EQ(r.result, 0);
  EXPECT_NEAR(r.out.as_top_designed, 6.43e-5, 0.2e-5);
  EXPECT_NEAR(r.out.as_bottom_designed, 0.0053809, 0.00001);
  EXPECT_NEAR(r.out.neutral_axis_depth, 0.45 * 0.45, 0.0005);

  // Limit at the yield strain of the steel: mu_lim 0.371.
  EXPECT_EQ(design_din(din_bending(rectangle, 3, static_cast<float>(0.368 * moment_unit), 0)).out.as_top_designed,
            0.0f);
  r = design_din(din_bending(rectangle, 3, static_cast<float>(0.40 * moment_unit), 0));
  ASSERT_EQ(r.result, 0);
  EXPECT_NEAR(r.out.as_top_designed, 4.746e-4, 0.02e-4);
  EXPECT_NEAR(r.out.as_bottom_designed, 7.7965e-3, 0.002e-3);
}

TEST_F(Bending, AxialForcesShiftTheMomentToTheTensionLayer) {
  Section rectangle(2, {1.0f, 0.5f});
  struct Case {
    float moment, axial_force;
    double area;
  };
  // mu_Eds 0.15 with N = -500 kN and mu_Eds 0.10 with N = +300 kN: As = (omega b d fcd + N) / fyd.
  const Case cases[] = {{330.3125f, -500.0f, 1.2517e-3}, {346.875f, 300.0f, 2.2398e-3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axial_force);
    const Result r = design_din(din_bending(rectangle, 3, c.moment, c.axial_force));
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.out.as_top_designed, 0.0f);
    EXPECT_NEAR(r.out.as_bottom_designed, c.area, 0.003e-3);
  }
}

TEST_F(Bending, SymmetricReinforcementOfARectangle) {
  // b 0.30, h 0.50, d1 = d2 = 0.05. The first case is built from eps_c -3.5 and eps_s 5 per mille with both
  // layers yielding and 10 cm2 each; the others lie beyond the limit depth (eps_c -3.5 per mille at the top)
  // and were solved apart for equal areas.
  struct Case {
    float moment, axial_force;
    double area, x;
  };
  const Case cases[] = {{284.152f, -637.5f, 1.0e-3, 0.18529},
                        {150.0f, -1200.0f, 1.7170e-4, 0.33859},
                        {100.0f, -1800.0f, 2.6207e-4, 0.48611}};
  Section rectangle(2, {0.3f, 0.5f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axial_force);
    bending_input_din in = din_bending(rectangle, 3, c.moment, c.axial_force);
    in.option_flags = 1;
    const Result de = design_din(in);
    ASSERT_EQ(de.result, 0);
    EXPECT_NEAR(de.out.as_top_designed, c.area, 0.006 * c.area);
    EXPECT_EQ(de.out.as_top_designed, de.out.as_bottom_designed);
    EXPECT_NEAR(de.out.neutral_axis_depth, c.x, 0.002);
    // The ON B 4700 library has the same laws; its steel limit of 10 per mille does not govern here.
    const Result at = design_onorm(onorm_bending(rectangle, 1, c.moment, c.axial_force));
    ASSERT_EQ(at.result, 0);
    EXPECT_NEAR(at.out.as_top_designed, c.area, 0.006 * c.area);
    EXPECT_EQ(at.out.as_top_designed, at.out.as_bottom_designed);
  }
}

TEST_F(Bending, NegativeMomentMirrorsTheSectionAndKeepsTheCallersFaces) {
  Section tee(3, {0.3f, 0.6f, 1.2f, 0.15f});
  bending_input_din positive = din_bending(tee, 3, 250.0f, -100.0f);
  positive.cover_top = 0.04f;
  positive.cover_bottom = 0.06f;
  const Result p = design_din(positive);
  // The T-section upside down: flange at the bottom, covers exchanged, negative moment.
  Section upside_down(4, {0.3f, 0.6f, 1.2f, 0.15f});
  bending_input_din negative = din_bending(upside_down, 3, -250.0f, -100.0f);
  negative.cover_top = 0.06f;
  negative.cover_bottom = 0.04f;
  const Result n = design_din(negative);
  ASSERT_EQ(p.result, 0);
  ASSERT_EQ(n.result, 0);
  EXPECT_GT(p.out.as_bottom, 0.0f);
  EXPECT_NEAR(n.out.as_top, p.out.as_bottom, 1e-7);
  EXPECT_NEAR(n.out.as_bottom, p.out.as_top, 1e-7);
  EXPECT_NEAR(n.out.as_top_designed, p.out.as_bottom_designed, 1e-7);
  EXPECT_NEAR(n.out.neutral_axis_depth, 0.6 - p.out.neutral_axis_depth, 1e-5);
  EXPECT_NEAR(n.out.concrete_resultant_depth, 0.6 - p.out.concrete_resultant_depth, 1e-5);
  EXPECT_FLOAT_EQ(n.out.lever_arm, p.out.lever_arm);
  // The caller's record: moment and covers as given, strengths with their signs.
  bending_input_din record = negative;
  record.fcd = 14166.667f;
  record.fyd = -fyd_500;
  bending_output out{};
  rc_status status{};
  Laengsbewehrung_DINNEU(&record, &out, &status);
  EXPECT_EQ(record.moment, -250.0f);
  EXPECT_EQ(record.cover_top, 0.06f);
  EXPECT_EQ(record.cover_bottom, 0.04f);
  EXPECT_LT(record.fcd, 0.0f);
  EXPECT_GT(record.fyd, 0.0f);
}

TEST_F(Bending, WholeSectionInCompressionAtTheClassStrain) {
  // DIN rules, 0.40 x 0.40 m, N = -3000 kN, M = 10 kNm: uniform -2 per mille, concrete 2266.7 kN, steel at
  // 400 N/mm2 carries 733.3 kN; (A1 - A2) 400 000 * 0.15 = 10 kNm: A1 = 10.0 cm2, A2 = 8.33 cm2.
  Section column(2, {0.4f, 0.4f});
  const Result r = design_din(din_bending(column, 2, 10.0f, -3000.0f));
  ASSERT_EQ(r.result, 0);
  EXPECT_NEAR(r.out.as_top_designed, 1.0e-3, 0.01e-3);
  EXPECT_NEAR(r.out.as_bottom_designed, 0.8333e-3, 0.01e-3);
  EXPECT_NEAR(r.out.concrete_force, -2266.7, 1.0);
  EXPECT_EQ(r.out.lever_arm, -999.99f);
}

TEST_F(Bending, TensionBetweenTheLayersHasNoCompressionZone) {
  Section rectangle(2, {1.0f, 0.5f});
  for (int library = 0; library < 2; ++library) {
    SCOPED_TRACE(library);
    const Result r = library == 0 ? design_din(din_bending(rectangle, 3, 20.0f, 800.0f))
                                  : design_onorm(onorm_bending(rectangle, 0, 20.0f, 800.0f));
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.out.neutral_axis_depth, 999.99f);
    EXPECT_EQ(r.out.concrete_force, 99990.0f);
    EXPECT_EQ(r.out.lever_arm, -99.99f);
    // T1 = (0.2 N - M) / z_s = 350 kN, T2 = 450 kN, both at fyd.
    EXPECT_NEAR(r.out.as_top_designed, 350.0 / fyd_500, 1e-7);
    EXPECT_NEAR(r.out.as_bottom_designed, 450.0 / fyd_500, 1e-7);
  }
}

TEST_F(Bending, TinyForcesGiveNoReinforcementInTheDinLibrary) {
  Section rectangle(2, {1.0f, 0.5f});
  const Result r = design_din(din_bending(rectangle, 0, 0.005f, 0.005f));
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.status.error_code, 0);
  EXPECT_EQ(r.status.warning_code, 0);
  EXPECT_EQ(r.out.as_top, 0.0f);
  EXPECT_EQ(r.out.as_bottom, 0.0f);
  EXPECT_EQ(r.out.neutral_axis_depth, 999.99f);
}

TEST_F(Bending, MinimumAndMaximumRules) {
  Section slab(1, {0.30f});
  // Alternative rules, slab in pure bending, |fcd| below 22500: max(1220 b z / fyd, 0.0028 b z) with z = h/2.
  bending_input_din small = din_bending(slab, 3, 5.0f, 0);
  small.fcd = -11333.0f;
  small.fyd = 435000.0f;
  Result r = design_din(small);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.status.warning_code, 1);
  EXPECT_NEAR(r.out.as_bottom, 0.00042, 0.000001);
  EXPECT_LT(r.out.as_bottom_designed, 0.0001f);

  // A user minimum of 0.2 % with nothing designed adds 0.1 % of Ac to each layer.
  bending_input_din user = din_bending(slab, 2, 0.0f, 0.02f);
  user.user_minimum_on = 1;
  user.user_minimum_percent = 0.2f;
  r = design_din(user);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.status.warning_code, 1);
  EXPECT_NEAR(r.out.as_top, 0.0003, 1e-8);
  EXPECT_NEAR(r.out.as_bottom, 0.0003, 1e-8);

  // DIN rules, compression member: at least 0.15 |N| / fyd, half to each layer.
  Section column(2, {0.4f, 0.4f});
  r = design_din(din_bending(column, 2, 20.0f, -1500.0f));
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.status.warning_code, 1);
  EXPECT_NEAR(r.out.as_top + r.out.as_bottom, 0.15 * 1500.0 / fyd_500, 1e-7);
  EXPECT_NEAR(r.out.as_top, r.out.as_bottom, 2e-5);

  // The user minimum does not lift the maximum: 10 % of Ac exceeds 8 % (error 2) in both rule sets.
  for (int mode : {2, 3}) {
    SCOPED_TRACE(mode);
    bending_input_din over = din_bending(slab, mode, 50.0f, 0);
    over.user_minimum_on = 1;
    over.user_minimum_percent = 10.0f;
    r = design_din(over);
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.status.error_code, 2);
  }
  // A designed area beyond 8 % of Ac without a user minimum.
  bending_input_din heavy = din_bending(slab, 2, 3000.0f, -4000.0f);
  r = design_din(heavy);
  EXPECT_EQ(r.status.error_code, 2);
  EXPECT_EQ(r.result, -1);
}

TEST_F(Bending, CircleWithRingAndArcReinforcement) {
  Section circle(6, {0.6f});
  bending_input_din in = din_bending(circle, 3, 150.0f, -300.0f);
  in.cover_top = 0.24f;     // ring radius
  in.cover_bottom = 0.24f;  // arc radius
  in.ring_reinforcement = 0.0005f;
  in.arc_angle = 90;
  const Result r = design_din(in);
  ASSERT_EQ(r.result, 0);
  const double ring = 2 * 3.14159265 * 0.24 * 0.0005;
  EXPECT_NEAR(r.out.as_top, ring, 1e-7);
  EXPECT_NEAR(r.out.as_top_designed, ring, 1e-7);
  EXPECT_GT(r.out.as_bottom_designed, 0.0f);
  EXPECT_GE(r.out.as_bottom, r.out.as_bottom_designed);
  // A negative arc angle puts the arc on the other face: the same design under the negative moment.
  bending_input_din turned = in;
  turned.arc_angle = -90;
  turned.moment = -150.0f;
  const Result t = design_din(turned);
  ASSERT_EQ(t.result, 0);
  EXPECT_FLOAT_EQ(t.out.as_bottom_designed, r.out.as_bottom_designed);
  EXPECT_EQ(turned.arc_angle, -90.0f);
  EXPECT_EQ(turned.moment, -150.0f);
}

TEST_F(Bending, CircleInPureBendingSettlesForEveryArc) {
  // Without axial force the arc iteration settles; an arc spread round the whole ring carries less than the
  // same bars gathered at the tension face, so it needs more.
  Section circle(6, {0.6f});
  double previous = 0;
  for (float arc : {30.0f, 90.0f, 180.0f, 360.0f}) {
    SCOPED_TRACE(arc);
    bending_input_din in = din_bending(circle, 3, 200.0f, 0);
    in.cover_top = 0.24f;
    in.cover_bottom = 0.24f;
    in.ring_reinforcement = 0.0003f;
    in.arc_angle = arc;
    const Result r = design_din(in);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.status.error_code, 0);
    EXPECT_GT(r.out.as_bottom_designed, previous);
    previous = r.out.as_bottom_designed;
  }
}

TEST_F(Bending, ErrorCodesOfInvalidRecords) {
  static const float layer_depth_negative[] = {-0.1f};
  static const float layer_depth_deep[] = {0.7f};
  static float layer_area[] = {0.001f};
  struct Case {
    const char* what;
    int type;
    std::vector<float> dims;
    void (*change)(bending_input_din&);
    int error;
  };
  const Case cases[] = {
      {"type 0", 0, {1.0f, 0.5f}, [](bending_input_din&) {}, 13},
      {"type 9", 9, {1.0f, 0.5f, 0, 0, 0, 0, 0}, [](bending_input_din&) {}, 13},
      {"no section", 2, {1.0f, 0.5f}, [](bending_input_din& in) { in.section = nullptr; }, 13},
      {"zero width", 2, {0.0f, 0.5f}, [](bending_input_din&) {}, 13},
      {"flange above h", 3, {0.3f, 0.5f, 1.0f, 0.6f}, [](bending_input_din&) {}, 13},
      {"negative height", 1, {-0.3f}, [](bending_input_din&) {}, 13},
      {"top cover", 2, {1.0f, 0.5f}, [](bending_input_din& in) { in.cover_top = 0.005f; }, 1},
      {"bottom cover", 2, {1.0f, 0.5f}, [](bending_input_din& in) { in.cover_bottom = 0.0f; }, 1},
      {"layer above",
       2,
       {1.0f, 0.5f},
       [](bending_input_din& in) {
         in.added_layer_count = 1;
         in.added_layer_depths = layer_depth_negative;
         in.added_layer_areas = layer_area;
       },
       1},
      {"layer below",
       2,
       {1.0f, 0.5f},
       [](bending_input_din& in) {
         in.added_layer_count = 1;
         in.added_layer_depths = layer_depth_deep;
         in.added_layer_areas = layer_area;
       },
       1},
      {"layer count negative", 2, {1.0f, 0.5f}, [](bending_input_din& in) { in.added_layer_count = -1; }, 1},
      {"layer arrays missing", 2, {1.0f, 0.5f}, [](bending_input_din& in) { in.added_layer_count = 2; }, 1},
      {"covers fill the height", 2, {1.0f, 0.5f}, [](bending_input_din& in) { in.cover_top = 0.46f; }, 3},
      {"no strain state",
       2,
       {1.0f, 0.5f},
       [](bending_input_din& in) {
         in.cover_top = 0.30f;
         in.axial_force = -1000.0f;
       },
       4},
      {"compression steel set aside",
       2,
       {1.0f, 0.5f},
       [](bending_input_din& in) {
         in.cover_top = 0.30f;
         in.moment = 1500.0f;
       },
       4},
      {"moment not a number", 2, {1.0f, 0.5f}, [](bending_input_din& in) { in.moment = std::nanf(""); }, 20},
      {"infinite fcd", 2, {1.0f, 0.5f}, [](bending_input_din& in) { in.fcd = -INFINITY; }, 20},
      {"zero fyd", 2, {1.0f, 0.5f}, [](bending_input_din& in) { in.fyd = 0; }, 20},
      {"arc below 1 degree", 6, {0.6f}, [](bending_input_din& in) { in.arc_angle = 0.5f; }, 14},
      {"arc not a number", 6, {0.6f}, [](bending_input_din& in) { in.arc_angle = std::nanf(""); }, 20},
      {"arc above 360", 6, {0.6f}, [](bending_input_din& in) { in.arc_angle = 400; }, 18},
      {"arc below -360", 6, {0.6f}, [](bending_input_din& in) { in.arc_angle = -1e30f; }, 18},
      {"ring outside", 6, {0.6f}, [](bending_input_din& in) { in.cover_top = 0.3f; }, 15},
      {"arc outside", 6, {0.6f}, [](bending_input_din& in) { in.cover_bottom = 0.31f; }, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Section s(c.type, {});
    for (size_t i = 0; i < c.dims.size(); ++i) s.dims[i] = c.dims[i];
    bending_input_din in = din_bending(s, 3, 100.0f, 0);
    c.change(in);
    bending_output out{};
    rc_status status{};
    EXPECT_EQ(Laengsbewehrung_DINNEU(&in, &out, &status), -1);
    EXPECT_EQ(status.component, 1);
    EXPECT_EQ(status.error_code, c.error);
    // The same record through the ON B 4700 library.
    bending_input_onorm o = onorm_bending(s, 0, in.moment, in.axial_force);
    o.section = in.section;
    o.fcd = in.fcd;
    o.fyd = in.fyd;
    o.cover_top = in.cover_top;
    o.cover_bottom = in.cover_bottom;
    o.added_layer_count = in.added_layer_count;
    o.added_layer_depths = in.added_layer_depths;
    o.added_layer_areas = in.added_layer_areas;
    o.arc_angle = in.arc_angle;
    status = rc_status{};
    EXPECT_EQ(Laengsbewehrung_ONORM(&o, &out, &status), -1);
    EXPECT_EQ(status.error_code, c.error);
  }
  rc_status status{};
  bending_output out{};
  EXPECT_EQ(Laengsbewehrung_DINNEU(nullptr, &out, &status), -1);
  EXPECT_EQ(status.error_code, 20);
  Section s(2, {1.0f, 0.5f});
  bending_input_din in = din_bending(s, 3, 100.0f, 0);
  EXPECT_EQ(Laengsbewehrung_DINNEU(&in, nullptr, nullptr), -1);
}

}  // namespace
