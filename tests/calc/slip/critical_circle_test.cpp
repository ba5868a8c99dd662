// The critical circle with its slices built once for each pass of scaled row forces, and its
// evaluations on which no nail load acts not made again, leaves exactly what it leaves with
// every evaluation made in full; kept slices serve only the circle, span, factors and
// variable-load switch they were built under.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "calc/earth/earth_pressure_data.h"
#include "calc/facing/facing_results_data.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "calc/slip/slip_results_data.h"
#include "core/program_state.h"
#include "support/slope_task.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The areas given, byte by byte, one after the other.
template <typename... Areas>
Bytes bytes_of(const Areas&... areas) {
  Bytes bytes;
  const auto add = [&bytes](const auto& area) {
    const auto* first = reinterpret_cast<const unsigned char*>(&area);
    bytes.insert(bytes.end(), first, first + sizeof area);
  };
  (add(areas), ...);
  return bytes;
}

// Everything a critical circle writes.
Bytes circle_state() {
  return bytes_of(calc::slip_circle_data, calc::critical_circle_slices, calc::circle_stage_results,
                  calc::row_forces_current, calc::row_force_maxima, calc::polygonal_row_results,
                  calc::slip_result_record, calc::nail_load_arrays, calc::active_partial_factors,
                  calc::earth_pressure_work.load_flag, task::all_nail_rows, task::slip_surface_options,
                  task::partial_factor_sets, task::load_case_selections, core::program_state.run_status,
                  core::program_state.run_message_list);
}

// ACADS 1(a) with water a metre above the toe, a variable area load on the slope, a nail row
// and an anchor row with prestress, both crossing the circle (30, 53, 28) or (short, in a
// stronger soil) both ending inside it, and the safety standard given; stage 1 holds both rows. The circle is
// evaluated once, as the search leaves it.
void set_task(int standard, int stage, bool rows_reach = true) {
  test_support::fresh_state();
  slip_test::add_row(40.0f, 30.0f, rows_reach ? 20.0f : 1.0f, 0.0f, 60.0f, 0.0f);
  slip_test::add_row(44.0f, 32.0f, rows_reach ? 14.0f : 1.0f, rows_reach ? 8.0f : 0.5f, 0.0f, 150.0f, 15.0f);
  task::all_nail_rows.rows[2][task::col_prestress] = 120.0f;
  // Short rows in a soil that stands without them.
  slip_test::set_slope_task({{20, 25}, {30, 25}, {50, 35}, {70, 35}}, 1, 20.0f,
                            {20.0f, rows_reach ? 3.0f : 20.0f, rows_reach ? 19.6f : 30.0f});
  slip_test::add_level_water(26.0f);
  slip_test::add_area_load(44.0f, 50.0f, 20.0f, true);
  task::construction_stage_table.stage_nail_rows[1] = 1;
  task::construction_stage_table.stage_anchor_rows[1] = 1;
  for (const int state : {task::stages_state, task::final_state}) {
    task::CircleFactorSet& f = task::partial_factor_sets.circle_factor_set[state];
    f.circle_gamma_g = 1.0f;
    f.circle_gamma_q = 1.3f;
    f.circle_gamma_phi = 1.25f;
    f.circle_gamma_c = 1.25f;
    f.circle_gamma_anchor = 1.1f;
    f.circle_gamma_nail = 1.4f;
  }
  task::load_case_selections.circle_load_case[task::stages_state] = 2;
  task::load_case_selections.circle_load_case[task::final_state] = 1;
  task::slip_surface_options.safety_standard = standard;
  calc::set_circle_parameters(-1);
  calc::set_circle_parameters(stage);
  calc::SlipCircleData& d = calc::slip_circle_data;
  d.trial_centre_x = 30.0f;
  d.trial_centre_y = 53.0f;
  d.trial_radius = 28.0f;
  calc::evaluate_slip_circle(stage, calc::evaluation_mode, calc::output_search_trial, calc::pass_on_default);
}

// Global safety and partial factors (the passes load other factor sets and switch the
// variable loads off), in a construction stage (the anchor prestressed) and the final state.
TEST(CriticalCircleSlices, KeptForAPassLeaveWhatTheyLeaveBuiltEachTime) {
  for (const bool reach : {true, false}) {
    for (const int standard : {1, 2, 3, 4}) {
      for (const int stage : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "reach " << reach << " standard " << standard << " stage " << stage);
        set_task(standard, stage, reach);
        ASSERT_EQ(calc::slip_circle_data.minimum_circle.found, 1);
        ASSERT_EQ(calc::nail_load_arrays.nail_force_count, 2);
        calc::evaluate_critical_circle(0, stage, false);
        const Bytes rebuilt = circle_state();
        set_task(standard, stage, reach);
        calc::evaluate_critical_circle(0, stage, true);
        EXPECT_TRUE(circle_state() == rebuilt);
        EXPECT_EQ(core::program_state.run_status, 0);
      }
    }
  }
}

// One pass both ways: the same factors, safeties and evaluations. Rows that cross the circle
// move its safety with the factor; rows that end inside it leave the safety as it is, through
// every evaluation the pass allows, which need not be made again.
TEST(CriticalCircleSlices, OnePassScalesTheSameBothWays) {
  for (const bool reach : {true, false}) {
    for (const int standard : {2, 3}) {
      SCOPED_TRACE(testing::Message() << "reach " << reach << " standard " << standard);
      float factor[2] = {}, safety[2] = {};
      int evaluations[2] = {};
      Bytes after[2];
      for (const bool keep : {false, true}) {
        set_task(standard, 1, reach);
        const float unscaled = calc::slip_circle_data.circle_safety;
        ASSERT_GT(unscaled, 1.01f);
        calc::scale_row_forces_to_unit_safety(1, 2, factor[keep], safety[keep], evaluations[keep], keep);
        after[keep] = circle_state();
        if (reach) {
          EXPECT_GT(evaluations[keep], 2);
          EXPECT_NE(safety[keep], unscaled);
        } else {
          EXPECT_EQ(evaluations[keep], 51);
          EXPECT_EQ(safety[keep], unscaled);
        }
      }
      EXPECT_EQ(std::memcmp(&factor[0], &factor[1], sizeof(float)), 0);
      EXPECT_EQ(std::memcmp(&safety[0], &safety[1], sizeof(float)), 0);
      EXPECT_EQ(evaluations[0], evaluations[1]);
      EXPECT_TRUE(after[0] == after[1]);
    }
  }
}

// The circle of set_task evaluated twice as a search trial, with `change` made between the two
// evaluations; the slices kept from the first or not. The safety of the second.
template <typename Change>
float evaluate_twice(bool keep, Change change) {
  set_task(2, 1);
  calc::keep_circle_slices(keep);
  calc::SlipCircleData& d = calc::slip_circle_data;
  const auto evaluate = [&] {
    calc::evaluate_slip_circle(1, calc::evaluation_mode, calc::output_search_trial, calc::pass_on_default);
  };
  evaluate();
  change(d);
  evaluate();
  calc::keep_circle_slices(false);
  return d.circle_safety;
}

// A change of the row forces reaches the kept slices' evaluation; a change of what the slices
// read builds them anew: both give what slices built for each evaluation give.
TEST(CriticalCircleSlices, ServeOnlyWhatTheyWereBuiltFor) {
  using Change = void (*)(calc::SlipCircleData&);
  const struct {
    const char* what;
    Change change;
  } cases[] = {
      {"row forces doubled",
       [](calc::SlipCircleData& d) {
         task::all_nail_rows.rows[1][task::col_nail_force] *= 2.0f;
         task::all_nail_rows.rows[2][task::col_prestress] *= 2.0f;
         for (int m = 1; m <= 2; ++m) {
           for (int k = 1; k <= 2; ++k) d.circle_force_components[k][m] *= 2.0f;
         }
       }},
      {"another radius", [](calc::SlipCircleData& d) { d.trial_radius = 27.5f; }},
      {"another centre", [](calc::SlipCircleData& d) { d.trial_centre_x = 30.5f; }},
      {"wider slices", [](calc::SlipCircleData& d) { d.maximum_slice_width = 0.6f; }},
      {"another friction factor",
       [](calc::SlipCircleData&) { task::partial_factor_sets.circle_step_set.circle_step_gamma_phi = 1.4f; }},
      {"another water factor",
       [](calc::SlipCircleData&) { task::partial_factor_sets.circle_step_set.circle_step_gamma_water = 1.2f; }},
      {"variable loads off", [](calc::SlipCircleData&) { calc::earth_pressure_work.load_flag = 2; }},
  };
  const float unchanged = evaluate_twice(false, [](calc::SlipCircleData&) {});
  ASSERT_GT(unchanged, 0.0f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const float rebuilt = evaluate_twice(false, c.change);
    const Bytes want = circle_state();
    const float kept = evaluate_twice(true, c.change);
    EXPECT_TRUE(circle_state() == want);
    EXPECT_EQ(std::memcmp(&kept, &rebuilt, sizeof kept), 0) << kept << " " << rebuilt;
    EXPECT_NE(kept, unchanged);
  }
  // The soil is not among what a keep compares (it does not change while one holds): its
  // change shows that the second evaluation took the kept slices.
  const auto heavier_soil = [](calc::SlipCircleData&) { task::soil_layer_table.layer_parameters[1][1] = 22.0f; };
  EXPECT_NE(evaluate_twice(false, heavier_soil), unchanged);
  EXPECT_EQ(evaluate_twice(true, heavier_soil), unchanged);
}

}  // namespace
