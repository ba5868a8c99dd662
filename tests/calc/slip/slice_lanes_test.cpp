// The slice steps in groups of 4, 8 and 16 slices against the same steps one by one, and the
// design friction angles kept from one circle to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "calc/slip/slice_lanes.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "support/slope_task.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using slip_test::SliceCase;

// The slice steps of the circle, in groups of at most `lanes` slices.
void build_slices(int lanes) {
  calc::limit_slice_lanes(lanes);
  slip_test::slice_steps_before_weights();
  calc::slice_weights_and_base_strength();
  calc::limit_slice_lanes(0);
}

// Every width leaves every byte of the circle data as the steps one by one leave it.
TEST(SliceLanes, EveryWidthBuildsTheSlicesAsOneByOne) {
  const int widest = calc::processor_slice_lanes();
  std::vector<int> rests;
  for (const SliceCase& c : slip_test::slice_cases()) {
    SCOPED_TRACE(c.name);
    slip_test::set_slice_case(c);
    calc::SlipCircleData& d = calc::slip_circle_data;
    const auto before = std::make_unique<calc::SlipCircleData>(d);
    build_slices(1);
    ASSERT_EQ(core::program_state.run_status, 0);
    const auto one_by_one = std::make_unique<calc::SlipCircleData>(d);
    ASSERT_GT(d.slice_count, 4);
    rests.push_back(d.slice_count % 16);
    for (const int lanes : {4, 8, 16}) {
      if (lanes > widest) continue;
      SCOPED_TRACE(lanes);
      d = *before;
      build_slices(lanes);
      EXPECT_EQ(std::memcmp(&d, one_by_one.get(), sizeof d), 0);
      for (int j = 1; j <= d.slice_count; ++j) {
        EXPECT_EQ(std::memcmp(&d.slice_weight[j], &one_by_one->slice_weight[j], sizeof(float)), 0) << "weight " << j;
        EXPECT_EQ(d.slice_base_cos[j], one_by_one->slice_base_cos[j]) << "cosine " << j;
        EXPECT_EQ(d.slice_line_levels[0][j], one_by_one->slice_line_levels[0][j]) << "ground " << j;
        EXPECT_EQ(d.slice_friction_d[j], one_by_one->slice_friction_d[j]) << "friction " << j;
        EXPECT_EQ(d.slice_base_water[j], one_by_one->slice_base_water[j]) << "base water " << j;
      }
    }
  }
  // Slice counts with rests of every kind after groups of 16: under 4, under 8 and over 8.
  EXPECT_TRUE(std::any_of(rests.begin(), rests.end(), [](int r) { return r > 0 && r < 4; }));
  EXPECT_TRUE(std::any_of(rests.begin(), rests.end(), [](int r) { return r > 4 && r < 8; }));
  EXPECT_TRUE(std::any_of(rests.begin(), rests.end(), [](int r) { return r > 8; }));
}

// The design friction angle kept from the last circle is taken only for the same friction
// angle and factor: a changed angle, factor or layer gives the angle computed afresh.
TEST(SliceLanes, KeptFrictionAnglesFollowTheirAngleAndFactor) {
  const SliceCase& c = slip_test::slice_cases()[6];  // two layers
  const auto friction_after = [&](float angle, float gamma_phi, bool fresh) {
    if (fresh) slip_test::set_slice_case(c);
    task::soil_layer_table.layer_parameters[2][4] = angle;
    task::slip_surface_options.safety_definition = 3;
    task::CircleStepSet& f = task::partial_factor_sets.circle_step_set;
    f.circle_step_gamma_g = f.circle_step_gamma_q = f.circle_step_gamma_water = f.circle_step_gamma_water2 = 1.0f;
    f.circle_step_gamma_c = f.circle_step_gamma_anchor = f.circle_step_gamma_nail = f.circle_step_gamma_ep = 1.0f;
    f.circle_step_gamma_phi = gamma_phi;
    build_slices(0);
    const calc::SlipCircleData& d = calc::slip_circle_data;
    return std::vector<float>(d.slice_friction_d.range(1, d.slice_count),
                              d.slice_friction_d.range(1, d.slice_count) + d.slice_count);
  };
  const struct Change {
    const char* name;
    float angle, gamma_phi;
  } changes[] = {
      {"as before", 30.0f, 1.25f}, {"another angle", 32.5f, 1.25f}, {"another factor", 30.0f, 1.3f},
      {"both back", 30.0f, 1.25f}, {"no friction", 0.0f, 1.25f},    {"both again", 30.0f, 1.25f},
  };
  slip_test::set_slice_case(c);
  friction_after(30.0f, 1.25f, false);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    const std::vector<float> kept = friction_after(change.angle, change.gamma_phi, false);
    const std::vector<float> fresh = friction_after(change.angle, change.gamma_phi, true);
    EXPECT_EQ(kept, fresh);
    // The lower layer's slices have their design angle of the changed angle.
    const float expected = std::atan(std::tan(change.angle * core::pi / 180.0f) * (1.0f / change.gamma_phi));
    EXPECT_NE(std::find(kept.begin(), kept.end(), expected), kept.end());
  }
}

}  // namespace
