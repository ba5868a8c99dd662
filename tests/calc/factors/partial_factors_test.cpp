// The partial safety factor sets: proposed values per standard, situation and
// class (group 0) and the factors in force for a calculation step (group 1).
#include <gtest/gtest.h>

#include <functional>

#include "calc/factors/partial_factors.h"
#include "calc/factors/partial_factors_data.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using calc::active_partial_factors;
using calc::set_partial_safety_factors;
using task::final_state;
using task::partial_factor_sets;
using task::stages_state;

// The tests drive one setter through its two directions: group 0 writes proposed values into the
// input fields, and group 1 carries those fields into the factors a calculation step uses. Both
// sides are global records, so the fixture clears them before each test, and within a test later
// calls see what earlier ones left. Many checks plant an unlikely number first, to tell a field
// that was written from one that was left alone. Material factors arrive in the active polygon and
// circle slots as reciprocals.
class PartialFactors : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

// The expected field is held as a function rather than a value, because the table is built before
// the setter runs and the field must be read afterwards. The name serves the failure message only.
struct FieldCase {
  int32 kind, code, situation, consequence_class;
  const char* field;
  std::function<real()> value;
  real expected;
};

// These accessors return references, so tests can plant values through them as well as read. Index
// 1 is the set of the construction stages and index 2 that of the final state.
auto& p1(int s) { return partial_factor_sets.polygon1_factor_set[s]; }
auto& p2(int s) { return partial_factor_sets.polygon2_factor_set[s]; }
auto& ci(int s) { return partial_factor_sets.circle_factor_set[s]; }
auto& ca(int s) { return partial_factor_sets.capacity_factor_set[s]; }
auto& be() { return partial_factor_sets.bearing_partial_factors; }
auto& de() { return partial_factor_sets.design_factor_set; }

// The kind picks the record and the state: 4 and 5 are the polygon sets for stages and final
// state, 6 and 7 the circles, 14 and 15 the capacity sets, 2 bearing and 1 the facing design. The
// code numbers are not shared by all kinds: EC 7 (A) is code 3 here, while the facing design has
// EC 2 (A) as code 4. Under codes 3 and 4 the polygon situations 4 to 6 are situations 1 to 3 of
// the second set, so 5 means transient.
TEST_F(PartialFactors, ProposedValuesPerStandardSituationAndClass) {
  const FieldCase cases[] = {
      // EC 7 (A), first set, classes 1/2 and 3.
      {4, 3, 1, 1, "G", [] { return p1(1).polygon1_gamma_g; }, 1.35f},
      {4, 3, 1, 2, "Q", [] { return p1(1).polygon1_gamma_q; }, 1.5f},
      {4, 3, 1, 1, "water", [] { return p1(1).polygon1_gamma_water; }, 1.35f},
      {4, 3, 1, 1, "anchor", [] { return p1(1).polygon1_gamma_anchor; }, 1.1f},
      {5, 3, 1, 2, "nail final", [] { return p1(2).polygon1_gamma_nail; }, 1.4f},
      {4, 3, 1, 3, "anchor CC3", [] { return p1(1).polygon1_gamma_anchor; }, 1.25f},
      {4, 3, 2, 3, "nail CC3", [] { return p1(1).polygon1_gamma_nail; }, 1.6f},
      {4, 3, 3, 1, "G accidental", [] { return p1(1).polygon1_gamma_g; }, 1.0f},
      // EC 7 (D), first set.
      {4, 4, 3, 0, "G", [] { return p1(1).polygon1_gamma_g; }, 1.1f},
      {4, 4, 2, 0, "nail", [] { return p1(1).polygon1_gamma_nail; }, 1.3f},
      // DIN 1054, second set, load cases 1 to 3.
      {4, 2, 1, 0, "Q LF1", [] { return p2(1).polygon2_gamma_q; }, 1.3f},
      {4, 2, 2, 0, "Q LF2", [] { return p2(1).polygon2_gamma_q; }, 1.2f},
      {5, 2, 3, 0, "Q LF3", [] { return p2(2).polygon2_gamma_q; }, 1.0f},
      {4, 2, 1, 0, "phi LF1", [] { return p2(1).polygon2_gamma_phi; }, 1.25f},
      {4, 2, 2, 0, "c LF2", [] { return p2(1).polygon2_gamma_c; }, 1.15f},
      {4, 2, 3, 0, "phi LF3", [] { return p2(1).polygon2_gamma_phi; }, 1.1f},
      {4, 2, 2, 0, "nail LF2", [] { return p2(1).polygon2_gamma_nail; }, 1.3f},
      {4, 2, 3, 0, "nail LF3", [] { return p2(1).polygon2_gamma_nail; }, 1.2f},
      // EC 7 (A), second set (situation + 3), by class.
      {4, 3, 4, 1, "phi CC1", [] { return p2(1).polygon2_gamma_phi; }, 1.1f},
      {4, 3, 4, 2, "phi CC2", [] { return p2(1).polygon2_gamma_phi; }, 1.15f},
      {4, 3, 4, 3, "phi CC3", [] { return p2(1).polygon2_gamma_phi; }, 1.3f},
      {4, 3, 5, 2, "c CC2 transient", [] { return p2(1).polygon2_gamma_c; }, 1.1f},
      {4, 3, 6, 3, "c CC3 accidental", [] { return p2(1).polygon2_gamma_c; }, 1.1f},
      {4, 3, 4, 1, "E,G", [] { return p2(1).polygon2_gamma_e_g; }, 1.35f},
      {5, 3, 5, 1, "E,Q final", [] { return p2(2).polygon2_gamma_e_q; }, 1.3f},
      {4, 3, 4, 1, "Q", [] { return p2(1).polygon2_gamma_q; }, 1.1f},
      {4, 4, 4, 0, "EC7(D) phi", [] { return p2(1).polygon2_gamma_phi; }, 1.25f},
      // Circles.
      {6, 3, 1, 1, "phi CC1", [] { return ci(1).circle_gamma_phi; }, 1.1f},
      {6, 3, 1, 2, "phi CC2", [] { return ci(1).circle_gamma_phi; }, 1.15f},
      {7, 3, 1, 3, "c CC3 final", [] { return ci(2).circle_gamma_c; }, 1.3f},
      {6, 3, 1, 1, "E,G", [] { return ci(1).circle_gamma_e_g; }, 1.35f},
      {6, 3, 1, 1, "E,Q", [] { return ci(1).circle_gamma_e_q; }, 1.5f},
      {6, 4, 2, 0, "nail EC7(D)", [] { return ci(1).circle_gamma_nail; }, 1.3f},
      {6, 2, 1, 0, "Q DIN", [] { return ci(1).circle_gamma_q; }, 1.3f},
      // Capacity.
      {14, 3, 2, 1, "G nails transient", [] { return ca(1).capacity_gamma_g_nail; }, 1.2f},
      {14, 3, 2, 1, "G anchors transient", [] { return ca(1).capacity_gamma_g_anchor; }, 1.35f},
      {14, 3, 2, 2, "Q anchors transient", [] { return ca(1).capacity_gamma_q_anchor; }, 1.5f},
      {14, 3, 1, 2, "eta nails", [] { return ca(1).capacity_eta_nail; }, 1.3f},
      {15, 3, 1, 3, "eta anchors CC3", [] { return ca(2).capacity_eta_anchor; }, 1.15f},
      {15, 3, 3, 3, "nail CC3", [] { return ca(2).capacity_gamma_nail; }, 1.6f},
      {14, 4, 3, 0, "G nails", [] { return ca(1).capacity_gamma_g_nail; }, 1.1f},
      {14, 2, 1, 0, "phi DIN", [] { return ca(1).capacity_gamma_phi; }, 1.25f},
      {14, 2, 3, 0, "steel", [] { return ca(1).capacity_gamma_steel; }, 1.15f},
      // Bearing capacity.
      {2, 1, 1, 0, "ON B 4435-2 phi", [] { return be().bearing_gamma_phi; }, 1.3f},
      {2, 1, 2, 0, "ON B 4435-2 c", [] { return be().bearing_gamma_c; }, 1.2f},
      {2, 1, 3, 0, "ON B 4435-2 phi", [] { return be().bearing_gamma_phi; }, 1.1f},
      {2, 2, 1, 0, "DIN R", [] { return be().bearing_gamma_r; }, 1.4f},
      {2, 4, 2, 0, "EC7(D) R", [] { return be().bearing_gamma_r; }, 1.3f},
      {2, 4, 3, 0, "EC7(D) R", [] { return be().bearing_gamma_r; }, 1.2f},
      {2, 2, 1, 0, "DIN sliding", [] { return be().bearing_gamma_sliding; }, 1.1f},
      {2, 4, 3, 0, "EC7(D) G", [] { return be().bearing_gamma_g; }, 1.1f},
      {2, 3, 3, 0, "EC7(A) G", [] { return be().bearing_gamma_g; }, 1.0f},
      {2, 3, 1, 0, "EC7(A) water", [] { return be().bearing_gamma_water; }, 1.35f},
      {2, 0, 2, 0, "global phi", [] { return be().bearing_gamma_phi; }, 1.0f},
      // Facing design.
      {1, 1, 1, 0, "ON B 4700 G", [] { return de().design_gamma_g; }, 1.35f},
      {1, 1, 1, 0, "ON B 4700 Q", [] { return de().design_gamma_q; }, 1.5f},
      {1, 1, 1, 0, "ON B 4700 concrete", [] { return de().design_gamma_c; }, 1.5f},
      {1, 1, 1, 0, "ON B 4700 steel", [] { return de().design_gamma_s; }, 1.15f},
      {1, 2, 1, 0, "DIN e0", [] { return de().design_gamma_g_e0; }, 1.2f},
      {1, 2, 2, 0, "DIN Ausnahmefall concrete", [] { return de().design_gamma_c; }, 1.3f},
      {1, 2, 3, 0, "DIN Sonderlastfall steel", [] { return de().design_gamma_s; }, 1.0f},
      {1, 4, 1, 1, "EC 2 (A) e0", [] { return de().design_gamma_g_e0; }, 1.0f},
      {1, 5, 1, 0, "EC 2 (D) e0", [] { return de().design_gamma_g_e0; }, 1.2f},
  };
  for (const FieldCase& c : cases) {
    // Clearing the state for each row keeps a value proposed by an earlier row from satisfying a
    // later one.
    test_support::fresh_state();
    set_partial_safety_factors(c.kind, calc::factors_to_fields, c.code, c.situation, c.consequence_class);
    // The comparison is exact: a proposed value has to be the very float of the literal, not one
    // reached by rounding.
    EXPECT_EQ(c.value(), c.expected) << "kind " << c.kind << " code " << c.code << " situation " << c.situation
                                     << " class " << c.consequence_class << ": " << c.field;
  }
}

TEST_F(PartialFactors, GroupZeroResetsOnlyItsOwnState) {
  // 7.0 is planted in both states, so the checks can tell a set that was reset to 1.0 from one
  // that was not touched.
  for (int s = 1; s <= 2; ++s) {
    p1(s).polygon1_gamma_g = 7.0f;
    p2(s).polygon2_gamma_e_g = 7.0f;
  }
  // Code 1: both stage sets neutral, the final state untouched.
  set_partial_safety_factors(4, 0, 1, 1, 1);
  EXPECT_EQ(p1(stages_state).polygon1_gamma_g, 1.0f);
  EXPECT_EQ(p2(stages_state).polygon2_gamma_e_g, 1.0f);
  EXPECT_EQ(p1(final_state).polygon1_gamma_g, 7.0f);
  EXPECT_EQ(p2(final_state).polygon2_gamma_e_g, 7.0f);
  // The converse for the final state.
  set_partial_safety_factors(5, 0, 1, 1, 1);
  // The stage sets are already neutral at this point, so only the final state can show the effect
  // of this call.
  EXPECT_EQ(p1(final_state).polygon1_gamma_g, 1.0f);

  // Code 3 with class 0 keeps the reset values.
  set_partial_safety_factors(4, 0, 3, 1, 0);
  EXPECT_EQ(p1(stages_state).polygon1_gamma_g, 1.0f);
  // Class 3 would have given 1.25 or more on some resistances; without a class no proposed value
  // is chosen and the neutral 1.0 remains.
  EXPECT_EQ(p1(stages_state).polygon1_gamma_nail, 1.0f);

  // The circles never write their water factor.
  ci(stages_state).circle_gamma_water = 1.7f;
  ci(stages_state).circle_gamma_phi = 7.0f;
  set_partial_safety_factors(6, 0, 3, 2, 2);
  EXPECT_EQ(ci(stages_state).circle_gamma_water, 1.7f);
  // The change of phi from 7.0 to 1.1 proves that the call did write this set, so the water factor
  // above kept its 1.7 by rule and not because nothing happened.
  EXPECT_EQ(ci(stages_state).circle_gamma_phi, 1.1f);

  // The design aux factors: unchanged under codes 1 and 2, 1.35 under 4 and 5.
  de().design_gamma_g_aux1 = 2.0f;
  set_partial_safety_factors(1, 0, 2, 1, 0);
  EXPECT_EQ(de().design_gamma_g_aux1, 2.0f);
  set_partial_safety_factors(1, 0, 5, 1, 0);
  // The planted 2.0 survived the call under code 2, so the 1.35 can only come from the call under
  // code 5.
  EXPECT_EQ(de().design_gamma_g_aux1, 1.35f);
  EXPECT_EQ(de().design_gamma_g_aux2, 1.35f);
}

TEST_F(PartialFactors, FactorsInForce) {
  auto& a = active_partial_factors;
  // Kind 4 under code 2 takes the second set whatever the situation; reciprocals of material factors.
  p2(stages_state).polygon2_gamma_phi = 1.25f;
  p2(stages_state).polygon2_gamma_q = 1.3f;
  // The two sets get different values for phi, so the reciprocal tells which one was taken: 1 /
  // 1.25 = 0.8 is the second set and 1 / 2.0 = 0.5 the first.
  p1(stages_state).polygon1_gamma_phi = 2.0f;
  set_partial_safety_factors(4, 1, 2, 1, 0);
  EXPECT_EQ(a.active_polygon_inv_gamma_phi, 0.8f);
  EXPECT_EQ(a.active_polygon_gamma_q, 1.3f);
  // Codes 3 and 4: situation 1 to 3 the first set, 4 to 6 the second.
  set_partial_safety_factors(4, 1, 3, 2, 0);
  EXPECT_EQ(a.active_polygon_inv_gamma_phi, 0.5f);
  set_partial_safety_factors(4, 1, 4, 5, 0);
  EXPECT_EQ(a.active_polygon_inv_gamma_phi, 0.8f);
  // Code 1: neutral.
  set_partial_safety_factors(4, 1, 1, 1, 0);
  // The fields still hold 1.25 and 2.0 here; code 1 ignores them and overwrites the 0.8 left by
  // the call before.
  EXPECT_EQ(a.active_polygon_inv_gamma_phi, 1.0f);
  EXPECT_EQ(a.active_polygon_gamma_q, 1.0f);

  // Bearing: code 1 copies phi and c only; code 2 all but the action factor.
  be().bearing_gamma_phi = 1.3f;
  be().bearing_gamma_r = 1.4f;
  be().bearing_action_factor = 1.2f;
  set_partial_safety_factors(2, 1, 1, 1, 0);
  EXPECT_EQ(a.active_bearing_gamma_phi, 1.3f);
  EXPECT_EQ(a.active_bearing_gamma_r, 1.0f);
  // The action factor comes through under code 1 as well, while the resistance factor stays at 1.0
  // although its field holds 1.4. Under code 2 it is the other way round: the resistance factor is
  // taken and the action factor returns to 1.0 with its field still at 1.2.
  EXPECT_EQ(a.active_bearing_action_factor, 1.2f);
  set_partial_safety_factors(2, 1, 2, 1, 0);
  EXPECT_EQ(a.active_bearing_gamma_r, 1.4f);
  EXPECT_EQ(a.active_bearing_action_factor, 1.0f);

  // Capacity: code 2 leaves the polygon water slot, code 3 sets it to G of the nails.
  a.active_polygon_gamma_water = 9.0f;
  // Kind 15 reads the final state, so the values go into that set. The capacity step has no slots
  // of its own for water and nails but writes into those of the polygons, which is why a later
  // polygon step must set its factors again.
  ca(final_state).capacity_gamma_g_nail = 1.35f;
  ca(final_state).capacity_gamma_nail = 1.25f;
  // This call has to come before the one under code 3, which overwrites the planted 9.0.
  set_partial_safety_factors(15, 1, 2, 1, 0);
  EXPECT_EQ(a.active_polygon_gamma_water, 9.0f);
  EXPECT_EQ(a.active_polygon_inv_gamma_nail, 0.8f);
  set_partial_safety_factors(15, 1, 3, 1, 1);
  EXPECT_EQ(a.active_polygon_gamma_water, 1.35f);

  // Kind 0 neutralises the design and bearing slots and nothing else.
  a.gamma_g_loads = 1.35f;
  a.active_bearing_gamma_r = 1.4f;
  a.active_circle_gamma_q = 1.3f;
  // The circle factor is planted beside the other two to show where the reset ends: it must still
  // be 1.3 afterwards.
  set_partial_safety_factors(0, 1, 0, 0, 0);
  EXPECT_EQ(a.gamma_g_loads, 1.0f);
  EXPECT_EQ(a.active_bearing_gamma_r, 1.0f);
  EXPECT_EQ(a.active_circle_gamma_q, 1.3f);

  // Facing: e0 from its own field only under DIN 1045-1.
  de().design_gamma_g = 1.35f;
  de().design_gamma_g_e0 = 1.2f;
  set_partial_safety_factors(1, 1, 2, 1, 0);
  EXPECT_EQ(a.gamma_g_e0, 1.2f);
  EXPECT_EQ(a.gamma_g_earth_pressure, 1.35f);
  set_partial_safety_factors(1, 1, 4, 1, 0);
  // The e0 field still holds 1.2, so the 1.35 shows that the general permanent factor was used in
  // its place.
  EXPECT_EQ(a.gamma_g_e0, 1.35f);

  // Circle step: reciprocals, null factor 0.
  partial_factor_sets.circle_step_set.circle_step_gamma_ep = 1.25f;
  // The earth resistance factor of 1.25 is turned into 1 / 1.25 = 0.8 for the step.
  set_partial_safety_factors(3, 1, 3, 1, 1);
  EXPECT_EQ(a.active_circle_inv_gamma_ep, 0.8f);
  EXPECT_EQ(a.active_circle_null_factor, 0.0f);
  // The same kind in group 0 works on the field instead and puts it back to 1.0.
  set_partial_safety_factors(3, 0, 0, 0, 0);
  EXPECT_EQ(partial_factor_sets.circle_step_set.circle_step_gamma_ep, 1.0f);
}

// Both records are copied whole and compared whole, so a stray write to any compared field is
// caught, not just one to the fields a kind is meant for. The three calls try an unlisted kind, a
// group beyond 1 and a negative kind.
TEST_F(PartialFactors, UnknownKindsAndGroupsChangeNothing) {
  const task::PartialFactorSets fields = partial_factor_sets;
  const calc::ActivePartialFactors active = active_partial_factors;
  set_partial_safety_factors(8, 0, 3, 1, 1);
  set_partial_safety_factors(4, 2, 3, 1, 1);
  set_partial_safety_factors(-1, 1, 3, 1, 1);
  EXPECT_TRUE(partial_factor_sets == fields);
  EXPECT_TRUE(active_partial_factors == active);
}

}  // namespace
