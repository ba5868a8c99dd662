// The Bishop iteration of a trial circle gives, bit for bit, what the plain slice-by-slice
// scheme gives: for slice counts that fill the lanes of four and those that leave one to
// three over, with and without end wedges and with a steep base in the slices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "calc/earth/earth_pressure_data.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/slip/circle_passes.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "core/constants.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

struct Reference {
  float safety;
  float resisting;
  float driving;
  std::vector<float> shares;
};

// The scheme slice by slice: damped fixed-point steps, the shares summed in slice order.
Reference plain_bishop(float passive_term, float active_term) {
  const calc::SlipCircleData& d = calc::slip_circle_data;
  const int n = d.slice_count;
  std::vector<float> t(n + 1), numerator(n + 1), share(n + 1);
  for (int j = 1; j <= n; ++j) {
    const double phi = d.slice_friction_d[j];
    t[j] = static_cast<float>(std::tan(phi > 1e-5 ? phi : 1e-5));
    numerator[j] = (d.slice_surface_water[j] + d.slice_weight[j] + d.slice_load[j] - d.slice_base_water[j]) * t[j] +
                   d.slice_cohesion_d[j] * d.slice_width;
  }
  const float radius = d.trial_radius;
  float eta = 100.0f, computed = 0.0f, previous = 200.0f, direction = 1.0f, divisor = 4.0f;
  float resisting = 0.0f, driving = 0.0f;
  for (int pass = 1;;) {
    if (std::fabs(eta - computed) < 0.001f) break;
    const float s = previous - eta > 0.0f ? 1.0f : -1.0f;
    if (s != direction) divisor *= 2.0f;
    previous = eta;
    direction = s;
    eta = eta - (eta - computed) / divisor;
    float sum = 0.0f;
    for (int j = 1; j <= n; ++j) {
      const float top = numerator[j] * radius;
      share[j] = d.slice_friction_d[j] > core::pi / 3.0f
                     ? top / 0.00001f
                     : top / (d.slice_base_cos[j] + d.slice_base_sin[j] * t[j] / eta);
      sum += share[j];
    }
    resisting = sum + 0.0f;
    resisting += passive_term;
    resisting = std::fabs(resisting);
    driving = d.driving_moment + 0.0f + active_term;
    if (driving <= 0.0f) driving = 0.000001f;
    computed = resisting / driving;
    if (computed > calc::safety_cap) computed = calc::safety_cap;
    if (++pass >= 250 || computed == 0.0f) return {calc::safety_not_converged, 0.0f, 0.0f, {}};
  }
  return {computed, resisting, driving, std::vector<float>(share.begin() + 1, share.end())};
}

std::uint32_t bits(float v) {
  std::uint32_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// n slices on a circle of radius 12 about (0, 20), spread over x = -4 .. 9, with weights,
// strengths and loads that vary from slice to slice.
void set_slices(int n, bool steep) {
  calc::SlipCircleData& d = calc::slip_circle_data;
  d.slice_count = n;
  d.slice_width = 13.0f / static_cast<float>(n);
  d.trial_centre_x = 0.0f;
  d.trial_centre_y = 20.0f;
  d.trial_radius = 12.0f;
  for (int j = 1; j <= n; ++j) {
    d.slice_centre_x[j] = -4.0f - d.slice_width / 2.0f + static_cast<float>(j) * d.slice_width;
    d.slice_weight[j] = 15.0f + 7.3f * static_cast<float>(j % 5) + 0.37f * static_cast<float>(j);
    d.slice_surface_water[j] = j % 3 == 0 ? 1.25f : 0.0f;
    d.slice_load[j] = j % 4 == 1 ? 3.5f : 0.0f;
    d.slice_base_water[j] = j % 2 == 0 ? 2.1f : 0.0f;
    d.slice_cohesion_d[j] = j <= n / 2 ? 3.0f : 5.5f;
    d.slice_friction_d[j] = (j <= n / 3 ? 19.6f : 27.5f) * 3.14159265f / 180.0f;
  }
  if (steep) d.slice_friction_d[n / 2] = 1.2f;
  calc::slice_base_geometry();
  calc::circle_driving_moment(calc::action_none);
}

TEST(BishopPasses, SameBitsAsTheSliceBySliceScheme) {
  struct Case {
    int slices;
    bool steep;
    float passive_force, active_force;
  };
  const Case cases[] = {{10, false, 0.0f, 0.0f},   {11, false, 0.0f, 0.0f}, {12, false, 0.0f, 0.0f},
                        {13, false, 0.0f, 0.0f},   {37, false, 0.0f, 0.0f}, {12, true, 0.0f, 0.0f},
                        {15, false, 40.0f, 25.0f}, {14, true, 40.0f, 0.0f}};
  for (const Case& c : cases) {
    test_support::fresh_state();
    calc::nail_load_arrays.nail_force_count = 0;
    task::slip_surface_options.safety_definition = 1;
    set_slices(c.slices, c.steep);
    calc::SlipCircleData& d = calc::slip_circle_data;
    d.passive_wedge_force = c.passive_force;
    d.passive_wedge_level = 11.0f;
    d.active_wedge_force = c.active_force;
    d.active_wedge_level = 14.5f;
    const float driving_moment = d.driving_moment;
    calc::iterate_circle_safety(calc::evaluation_mode, calc::action_none, 0);
    const float driving_after = d.driving_moment;
    const float g = calc::active_partial_factors.active_circle_gamma_g_a;
    d.driving_moment = driving_moment;
    const Reference r =
        plain_bishop(c.passive_force * (d.trial_centre_y - 11.0f) * g, c.active_force * (d.trial_centre_y - 14.5f) * g);
    SCOPED_TRACE(testing::Message() << c.slices << " slices, steep " << c.steep << ", wedges " << c.passive_force << "/"
                                    << c.active_force);
    ASSERT_NE(r.safety, calc::safety_not_converged);
    EXPECT_EQ(bits(d.circle_safety), bits(r.safety));
    EXPECT_EQ(bits(d.resisting_moment), bits(r.resisting));
    EXPECT_EQ(bits(driving_after), bits(r.driving));
    for (int j = 1; j <= c.slices; ++j) EXPECT_EQ(bits(d.slice_resisting_record[j]), bits(r.shares[j - 1])) << j;
  }
}

// The flagging rule of safety definition 3: an action joins the final evaluation when it
// raises the driving moment, raises the resisting one, and the first by more. An action on
// bases without friction adds about 1e-7 of the resisting moment, below the rounding of its
// float sum: one float step below the moment without the action still counts as risen.
TEST(BishopPasses, AnActionOfDefinitionThreeJoinsWhenItsResistingShareIsLostInRounding) {
  struct Case {
    float resisting, driving;
    int flag;
  };
  const float r0 = 42590.9336f, d0 = 35613.0f;
  const Case cases[] = {{r0, 36275.2f, 1},
                        {std::nextafter(r0, 0.0f), 36275.2f, 1},
                        {std::nextafter(r0, 1e6f), 36275.2f, 1},
                        {r0 + 100.0f, 36275.2f, 1},
                        {r0 - 100.0f, 36275.2f, 0},
                        {r0 + 700.0f, 36275.2f, 0},
                        {r0, d0, 0}};
  static calc::CirclePassRecord record;
  static calc::CirclePassState state;
  for (const Case& c : cases) {
    test_support::fresh_state();
    calc::SlipCircleData& d = calc::slip_circle_data;
    d.safety_without_variable = r0 / d0;
    d.resisting_without_variable = r0;
    d.driving_without_variable = d0;
    record = calc::CirclePassRecord{};
    record.definition = 3;
    state = calc::CirclePassState{};
    state.resisting = c.resisting;
    state.driving = c.driving;
    state.computed = c.resisting / c.driving;
    calc::finish_circle_passes(record, state, 23, 0);
    EXPECT_EQ(d.action_flags[23], c.flag) << c.resisting << " " << c.driving;
  }
}

// The record of the passes holds, for every slice, the tangent of its design friction angle
// (at least that of 1e-5), whether the base is steep and the numerator, as slice by slice:
// over soils that change from slice to slice, within and between groups of four, steep bases,
// angles at or below the smallest, and circles one after the other whose angles differ from
// those of the circle before (the tangent of the last angle is kept between circles).
TEST(BishopPasses, TheRecordHoldsTheTangentsAndNumeratorsOfEachSlice) {
  struct Case {
    int slices;
    const char* soils;  // the soil of each slice in turn, repeated: a, b, c, s (steep), z (0), n (-0)
  };
  const Case cases[] = {{10, "a"}, {11, "b"},   {12, "ab"}, {13, "aab"}, {9, "abcs"},  {14, "aaaab"},
                        {17, "z"}, {15, "nza"}, {10, "a"},  {12, "c"},   {16, "sssa"}, {150, "aaaaaaabbbbbc"}};
  const auto angle_of = [](char soil) {
    switch (soil) {
      case 'a':
        return 19.6f * 3.14159265f / 180.0f;
      case 'b':
        return 27.5f * 3.14159265f / 180.0f;
      case 'c':
        return 0.5e-5f;
      case 's':
        return 1.2f;
      case 'z':
        return 0.0f;
      default:
        return -0.0f;
    }
  };
  test_support::fresh_state();
  calc::nail_load_arrays.nail_force_count = 0;
  task::slip_surface_options.safety_definition = 1;
  auto record = std::make_unique<calc::CirclePassRecord>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slices << " slices of " << c.soils);
    set_slices(c.slices, false);
    calc::SlipCircleData& d = calc::slip_circle_data;
    const int kinds = static_cast<int>(std::strlen(c.soils));
    for (int j = 1; j <= c.slices; ++j) d.slice_friction_d[j] = angle_of(c.soils[(j - 1) % kinds]);
    calc::prepare_circle_passes(calc::action_none, *record);
    ASSERT_EQ(record->n, c.slices);
    bool any_steep = false;
    for (int j = 1; j <= c.slices; ++j) {
      const double phi = d.slice_friction_d[j];
      const float t = static_cast<float>(std::tan(phi > 1e-5 ? phi : 1e-5));
      const float numerator =
          (d.slice_surface_water[j] + d.slice_weight[j] + d.slice_load[j] - d.slice_base_water[j]) * t +
          d.slice_cohesion_d[j] * d.slice_width;
      const bool steep = d.slice_friction_d[j] > core::pi / 3.0f;
      any_steep = any_steep || steep;
      EXPECT_EQ(bits(record->t[j - 1]), bits(t)) << j;
      EXPECT_EQ(bits(record->numerator[j - 1]), bits(numerator)) << j;
      EXPECT_EQ(record->steep[j - 1], steep) << j;
    }
    EXPECT_EQ(record->any_steep, any_steep);
  }
}

// The driving moment sums the slices' terms in slice order, as one slice after the other:
// for slice counts of whole groups of four and those with one to three over, with water on
// the ground, permanent loads and water on the end faces.
TEST(BishopPasses, TheDrivingMomentSumsTheSlicesInTheirOrder) {
  for (const int n : {1, 2, 3, 4, 5, 7, 8, 9, 13, 37, 150}) {
    SCOPED_TRACE(testing::Message() << n << " slices");
    test_support::fresh_state();
    set_slices(n, false);
    calc::SlipCircleData& d = calc::slip_circle_data;
    for (int j = 1; j <= n; ++j) d.slice_load_moment[j] = j % 3 == 1 ? -4.75f * static_cast<float>(j) : 0.3f;
    d.end_water_forces[1] = 2.5f;
    d.end_water_forces[2] = 1.5f;
    d.end_water_forces[3] = 0.75f;
    d.end_water_forces[4] = 3.25f;
    calc::circle_driving_moment(calc::action_none);
    float moment = 0.75f * 3.25f - 2.5f * 1.5f;
    for (int j = 1; j <= n; ++j) {
      moment += (d.slice_weight[j] + d.slice_surface_water[j]) * d.slice_base_radius[j] * d.slice_base_sin[j] +
                d.slice_load_moment[j];
    }
    EXPECT_EQ(bits(d.driving_moment), bits(moment));
  }
}

}  // namespace
