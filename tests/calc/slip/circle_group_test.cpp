// Trial circles evaluated as a group leave exactly what they leave evaluated one after the
// other: every result, every byte of the circle data, the stored critical slices and
// the row marks, after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/facing/facing_results_data.h"
#include "calc/slip/circle_passes.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "core/worker_pool.h"
#include "support/slope_task.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

// The state a trial leaves, byte by byte.
struct Snapshot {
  std::vector<unsigned char> bytes;

  static Snapshot take() {
    Snapshot s;
    append(s.bytes, calc::slip_circle_data);
    append(s.bytes, calc::critical_circle_slices);
    append(s.bytes, calc::row_forces_current);
    append(s.bytes, core::program_state.run_status);
    return s;
  }
  template <typename T>
  static void append(std::vector<unsigned char>& bytes, const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof value);
  }
};

enum class Extra { none, pond, variable_load, nail, loaded_nail, two_loads, crest_loads, three_crest_loads };

// ACADS 1(a), with water a metre above the toe (the arcs end under water, their end slices
// carry driving moments), a variable area load on the crest, a nail row in the slope, both,
// the load on the crest and a second one in front of the toe (which holds the circles back:
// its action stays out of their final evaluations), or two loads on the crest with the nail
// row (both join the final evaluations), or three loads on the crest with the row (whose
// actions' passes run ahead together). The stored slices of the final state take every
// lower safety, or (closed) none.
void set_task(Extra extra, bool slot_open) {
  test_support::fresh_state();
  const bool crest = extra == Extra::crest_loads || extra == Extra::three_crest_loads;
  if (extra == Extra::nail || extra == Extra::loaded_nail || crest) {
    task::AllNailRows& rows = task::all_nail_rows;
    rows.entry_count = 1;
    rows.entry_section[1] = 1;
    rows.entry_row[1] = 1;
    rows.position[1][1] = 1;
    auto& row = rows.rows[1];
    row[task::col_length] = 20.0f;
    row[task::col_inclination] = 10.0f;
    row[task::col_nail_force] = 30.0f;
    row[task::col_head_x] = 40.0f;
    row[task::col_head_y] = 30.0f;
    task::wall_section_table.nail_row_count[1] = 1;
  }
  slip_test::set_slope_task({{20, 25}, {30, 25}, {50, 35}, {70, 35}}, 1, 20.0f, {20.0f, 3.0f, 19.6f});
  if (extra == Extra::pond) slip_test::add_level_water(26.0f);
  if (extra == Extra::variable_load || extra == Extra::loaded_nail || extra == Extra::two_loads || crest) {
    slip_test::add_area_load(52.0f, 60.0f, 20.0f, true);
    if (extra == Extra::two_loads) slip_test::add_area_load(21.0f, 29.0f, 30.0f, true);
    if (crest) slip_test::add_area_load(56.0f, 66.0f, 30.0f, true);
    if (extra == Extra::three_crest_loads) slip_test::add_area_load(54.0f, 62.0f, 15.0f, true);
  }
  calc::critical_circle_slices.slots[calc::final_circle_slot].safety = slot_open ? core::big_value : 0.0f;
}

// The radius sweeps of a few centres, from just short of the toe (no slip surface) through
// the layer to its base (no slip surface again), growing and shrinking, and centres close to
// the toe where circles fail.
std::vector<calc::TrialCircle> sweep_circles() {
  std::vector<calc::TrialCircle> circles;
  const float centres[][3] = {{30.0f, 53.0f, 0.2f},  {36.0f, 44.0f, -0.2f}, {26.0f, 40.0f, 0.2f},
                              {33.0f, 41.0f, -0.2f}, {40.0f, 60.0f, 0.2f},  {33.0f, 27.0f, 0.2f},
                              {36.0f, 29.0f, -0.2f}, {31.0f, 26.0f, 0.2f},  {31.0f, 26.0f, -0.2f}};
  for (const auto& c : centres) {
    const float dx = c[0] - 30.0f, dy = c[1] - 25.0f;
    const float toe = std::sqrt(dx * dx + dy * dy);
    const float step = c[2];
    const float first = step > 0.0f ? toe - 0.3f : toe + 5.5f;
    for (int k = 0; k < 30; ++k) circles.push_back({c[0], c[1], first + step * static_cast<float>(k)});
  }
  return circles;
}

TEST(CircleGroups, LeaveWhatTheCirclesOneByOneLeave) {
  const std::vector<calc::TrialCircle> circles = sweep_circles();
  const std::size_t count = circles.size();
  const struct {
    Extra extra;
    bool slot_open;
  } cases[] = {{Extra::none, true},
               {Extra::pond, true},
               {Extra::pond, false},
               {Extra::variable_load, true},
               {Extra::variable_load, false},
               {Extra::nail, true},
               {Extra::loaded_nail, true},
               {Extra::two_loads, true},
               {Extra::crest_loads, true},
               {Extra::crest_loads, false},
               {Extra::three_crest_loads, true}};
  for (const auto& [extra, slot_open] : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(extra) << " " << slot_open);
    // One by one: the results and the state after each circle.
    set_task(extra, slot_open);
    std::vector<calc::TrialResult> expected(count);
    std::vector<Snapshot> after(count);
    int outcomes[3] = {0, 0, 0};
    // Valid circles loaded by one action: whether it joined their final evaluation; those
    // loaded by both, and those whose final evaluation both joined.
    int joined[2] = {0, 0};
    int loaded_by_both = 0, both_joined = 0, loaded_by_three = 0;
    for (std::size_t i = 0; i < count; ++i) {
      calc::SlipCircleData& d = calc::slip_circle_data;
      d.trial_centre_x = circles[i].centre_x;
      d.trial_centre_y = circles[i].centre_y;
      d.trial_radius = circles[i].radius;
      ASSERT_TRUE(calc::evaluate_counted_trial(0));
      expected[i] = {calc::last_circle_outcome(), d.circle_safety, d.slice_count};
      ++outcomes[expected[i].outcome];
      after[i] = Snapshot::take();
      int loaded = 0, flagged = 0;
      for (int r = 1; r <= d.last_action_in_use; ++r) {
        bool any = false;
        for (int j = 1; j <= d.slice_count; ++j) any = any || d.action_slice_loads[j][r] != 0.0f;
        loaded += any ? 1 : 0;
        flagged += any && d.action_flags[r] == 1 ? 1 : 0;
      }
      if (expected[i].outcome == calc::circle_valid && loaded == 1) ++joined[flagged];
      if (loaded == 2) ++loaded_by_both;
      if (loaded == 3) ++loaded_by_three;
      if (expected[i].outcome == calc::circle_valid && flagged == 2) ++both_joined;
    }
    // Every kind of outcome occurs, and the lowest circle moved more than once.
    EXPECT_GT(outcomes[calc::circle_no_trial], 0);
    EXPECT_GT(outcomes[calc::circle_valid], 100);
    if (extra == Extra::none || extra == Extra::pond) {
      EXPECT_GT(outcomes[calc::circle_failed], 0);
    }
    if (extra == Extra::variable_load || extra == Extra::loaded_nail) {
      EXPECT_GT(joined[1], 20);
    }
    if (extra == Extra::two_loads) {
      EXPECT_GT(joined[0], 5);
      EXPECT_GT(joined[1], 5);
      EXPECT_GT(loaded_by_both, 5);
    }
    if (extra == Extra::crest_loads) {
      EXPECT_GT(both_joined, 20);
    }
    if (extra == Extra::three_crest_loads) {
      EXPECT_GT(loaded_by_three, 20);
    }

    // A group at a time, of two to the most circles of a group, the groups starting with the first circle and
    // with the second one.
    for (const int size : {2, 5, 16, calc::max_circle_group}) {
      for (std::size_t offset = 0; offset < 2; ++offset) {
        SCOPED_TRACE(testing::Message() << size << " " << offset);
        set_task(extra, slot_open);
        std::size_t i = 0;
        int together = 0;
        while (i < count) {
          if (i < offset || i + 1 == count) {
            calc::SlipCircleData& d = calc::slip_circle_data;
            d.trial_centre_x = circles[i].centre_x;
            d.trial_centre_y = circles[i].centre_y;
            d.trial_radius = circles[i].radius;
            ASSERT_TRUE(calc::evaluate_counted_trial(0));
            ++i;
          } else {
            const int take = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(size), count - i));
            calc::TrialResult results[calc::max_circle_group];
            int evaluated = 0;
            ASSERT_TRUE(calc::evaluate_counted_trial_group(0, &circles[i], take, false, 0, results, evaluated));
            ASSERT_TRUE(evaluated >= 1 && evaluated <= take);
            for (int k = 0; k < evaluated; ++k) {
              const calc::TrialResult& want = expected[i + static_cast<std::size_t>(k)];
              EXPECT_EQ(results[k].outcome, want.outcome) << i + k;
              EXPECT_EQ(std::memcmp(&results[k].safety, &want.safety, sizeof want.safety), 0) << i + k;
              EXPECT_EQ(results[k].slice_count, want.slice_count) << i + k;
            }
            if (evaluated >= 2) ++together;
            i += static_cast<std::size_t>(evaluated);
          }
          const Snapshot got = Snapshot::take();
          const Snapshot& want = after[i - 1];
          ASSERT_EQ(got.bytes.size(), want.bytes.size());
          ASSERT_EQ(std::memcmp(got.bytes.data(), want.bytes.data(), want.bytes.size()), 0) << "after circle " << i - 1;
        }
        // Trials go together, also with nail loads and with loaded variable actions.
        EXPECT_GT(together, static_cast<int>(count) / 4 / size);
      }
    }
  }
}

// Row marks that an earlier step left standing are cleared by the circles without nail loads
// as one by one: a group of them, plain, loaded by a variable action, or under water with end
// wedges (whose slices reach beyond those of small circles), leaves the same bytes after it
// as the same circles evaluated one after the other from the same marks.
TEST(CircleGroups, MarksLeftStandingAreClearedAsOneByOne) {
  const std::vector<calc::TrialCircle> circles = sweep_circles();
  const std::size_t take = std::min<std::size_t>(circles.size(), calc::max_circle_group);
  for (const auto& [extra, wedges] : {std::pair{Extra::none, 1}, {Extra::variable_load, 1}, {Extra::pond, 4}}) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(extra) << " " << wedges);
    const auto mark_rows = [wedges] {
      task::circle_search_input.arc_wedges = wedges;
      calc::row_forces_current.values[1] = 1.0f;
      calc::row_forces_current.values[7] = 1.0f;
    };
    set_task(extra, true);
    mark_rows();
    for (std::size_t i = 0; i < take; ++i) {
      calc::SlipCircleData& d = calc::slip_circle_data;
      d.trial_centre_x = circles[i].centre_x;
      d.trial_centre_y = circles[i].centre_y;
      d.trial_radius = circles[i].radius;
      ASSERT_TRUE(calc::evaluate_counted_trial(0));
    }
    const Snapshot want = Snapshot::take();
    set_task(extra, true);
    mark_rows();
    std::size_t i = 0;
    while (i < take) {
      calc::TrialResult results[calc::max_circle_group];
      int evaluated = 0;
      ASSERT_TRUE(
          calc::evaluate_counted_trial_group(0, &circles[i], static_cast<int>(take - i), false, 0, results, evaluated));
      i += static_cast<std::size_t>(evaluated);
    }
    const Snapshot got = Snapshot::take();
    ASSERT_EQ(got.bytes.size(), want.bytes.size());
    EXPECT_EQ(std::memcmp(got.bytes.data(), want.bytes.data(), want.bytes.size()), 0);
  }
}

// A trial circle evaluated as the search evaluates one alone; its safety.
float alone(const calc::TrialCircle& c) {
  calc::SlipCircleData& d = calc::slip_circle_data;
  d.trial_centre_x = c.centre_x;
  d.trial_centre_y = c.centre_y;
  d.trial_radius = c.radius;
  EXPECT_TRUE(calc::evaluate_counted_trial(0));
  return d.circle_safety;
}

// A circle that takes the slot of the stored slices leaves there the levels of its bases from
// their cosines and lever arms, and its slices' values, as the slice columns hold them.
TEST(CircleGroups, StoredSlicesAreThoseOfTheCircle) {
  const std::vector<calc::TrialCircle> circles = sweep_circles();
  calc::SlipCircleData& d = calc::slip_circle_data;
  const calc::StoredCircleSlices& c = calc::critical_circle_slices.slots[calc::final_circle_slot];
  for (const Extra extra : {Extra::pond, Extra::loaded_nail}) {
    set_task(extra, true);
    int stored = 0;
    for (const calc::TrialCircle& circle : circles) {
      const float before = c.safety;
      const float safety = alone(circle);
      if (c.safety == before) continue;
      ++stored;
      ASSERT_EQ(c.safety, safety);
      ASSERT_EQ(c.slice_count, d.slice_count);
      for (int j = 1; j <= d.slice_count; ++j) {
        const float level = d.trial_centre_y - d.slice_base_cos[j] * d.slice_base_radius[j];
        EXPECT_EQ(std::memcmp(&c.base_level[j], &level, sizeof level), 0) << j;
        EXPECT_EQ(std::memcmp(&c.weight[j], &d.slice_weight[j], sizeof level), 0) << j;
        EXPECT_EQ(std::memcmp(&c.base_water[j], &d.slice_base_water[j], sizeof level), 0) << j;
      }
    }
    EXPECT_GE(stored, 2);
  }
}

// Calls check(i, before, changed) for the first `wanted` circles from the second on whose
// safety `change` alters: `before` of the circle alone on the task of `extra`, `changed` the
// same with the change made. Returns how many it found.
template <typename Change, typename Check>
int for_circles_changed(const std::vector<calc::TrialCircle>& circles, Extra extra, Change change, int wanted,
                        Check check) {
  int found = 0;
  for (std::size_t i = 1; i < circles.size() && found < wanted; ++i) {
    set_task(extra, true);
    const float before = alone(circles[i]);
    set_task(extra, true);
    change();
    const float changed = alone(circles[i]);
    if (before == 0.0f || changed == before) continue;
    ++found;
    SCOPED_TRACE(i);
    check(i, before, changed);
  }
  return found;
}

// The passes a group keeps for the final evaluation of its last circle are taken only by an
// evaluation that reads the same: with the nail forces doubled after the group, the same
// circle alone gives what it gives with those forces from the start.
TEST(CircleGroups, KeptPassesServeOnlyTheSameInput) {
  const std::vector<calc::TrialCircle> circles = sweep_circles();
  calc::SlipCircleData& d = calc::slip_circle_data;
  // As the critical circle scales them: the row's force and the force of its nail load.
  const auto double_forces = [&] {
    task::all_nail_rows.rows[1][task::col_nail_force] *= 2.0f;
    for (int k = 1; k <= 2; ++k) d.circle_force_components[k][1] *= 2.0f;
  };
  const int compared =
      for_circles_changed(circles, Extra::nail, double_forces, 5, [&](std::size_t i, float before, float doubled) {
        set_task(Extra::nail, true);
        calc::TrialResult results[2];
        int evaluated = 0;
        ASSERT_TRUE(calc::evaluate_counted_trial_group(0, &circles[i - 1], 2, false, 0, results, evaluated));
        ASSERT_EQ(evaluated, 2);
        EXPECT_EQ(results[1].safety, before);
        double_forces();
        EXPECT_EQ(alone(circles[i]), doubled);
      });
  EXPECT_EQ(compared, 5) << "circles that the nail row crosses";
}

// A search trial takes the inclinations of the crossed bases alone; the evaluation with output
// computes those of every slice. With nails of different inclinations (the steepest crossing
// some bases at more than a right angle, where the nail carries nothing and its row is marked),
// both give the same safety, row forces and row marks, bit for bit.
TEST(CircleNails, SearchTrialsTakeTheInclinationsOfTheCrossedBases) {
  const std::vector<calc::TrialCircle> circles = sweep_circles();
  calc::SlipCircleData& d = calc::slip_circle_data;
  const auto evaluate = [&](const calc::TrialCircle& c, int output) {
    d.trial_centre_x = c.centre_x;
    d.trial_centre_y = c.centre_y;
    d.trial_radius = c.radius;
    calc::evaluate_slip_circle(0, calc::evaluation_mode, output, calc::pass_on_default);
  };
  for (const float inclination : {10.0f, 45.0f, 80.0f}) {
    SCOPED_TRACE(inclination);
    int crossed = 0, marked = 0;
    for (const calc::TrialCircle& c : circles) {
      set_task(Extra::loaded_nail, true);
      task::all_nail_rows.rows[1][task::col_inclination] = inclination;
      evaluate(c, calc::output_critical);
      const float want = d.circle_safety;
      const float want_force = d.circle_row_forces[1];
      const float want_mark = calc::row_forces_current.values[1];
      set_task(Extra::loaded_nail, true);
      task::all_nail_rows.rows[1][task::col_inclination] = inclination;
      evaluate(c, calc::output_search_trial);
      EXPECT_EQ(std::memcmp(&d.circle_safety, &want, sizeof want), 0) << c.radius;
      EXPECT_EQ(d.circle_row_forces[1], want_force) << c.radius;
      EXPECT_EQ(calc::row_forces_current.values[1], want_mark) << c.radius;
      crossed += want_force != 0.0f ? 1 : 0;
      marked += want_mark != 0.0f ? 1 : 0;
    }
    EXPECT_GT(crossed, 20);
    if (inclination == 80.0f) {
      EXPECT_GT(marked, 0);
    }
  }
}

// Only the actions marked as written can hold loads: after circles loaded by one action, by
// the other, by both or by none, and after the second load has turned permanent (as from one
// stage to the next), each circle gives what it gives evaluated alone from a clean state, and
// no load stands outside the marked actions.
TEST(CircleLoads, LoadsOfUnmarkedActionsAreZero) {
  calc::SlipCircleData& d = calc::slip_circle_data;
  const auto set_loads = [](bool second_variable) {
    set_task(Extra::two_loads, true);
    task::area_load_table.load_variable[2] = second_variable ? 1 : 2;
  };
  const struct {
    calc::TrialCircle circle;
    bool second_variable;
  } steps[] = {
      {{36.0f, 44.0f, 21.0f}, true},   // both loads
      {{30.0f, 53.0f, 25.0f}, true},   // the crest load alone
      {{26.0f, 40.0f, 15.0f}, true},   // the load in front of the toe
      {{36.0f, 44.0f, 5.0f}, true},    // no slip surface
      {{36.0f, 44.0f, 21.0f}, false},  // the second load permanent
      {{30.0f, 53.0f, 25.0f}, false}, {{36.0f, 44.0f, 21.0f}, true},
  };
  std::vector<float> alone;
  for (const auto& step : steps) {
    set_loads(step.second_variable);
    alone.push_back(slip_test::evaluate_circle(step.circle.centre_x, step.circle.centre_y, step.circle.radius));
  }
  set_loads(true);
  int loaded = 0;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    const auto& step = steps[i];
    task::area_load_table.load_variable[2] = step.second_variable ? 1 : 2;
    const float safety = slip_test::evaluate_circle(step.circle.centre_x, step.circle.centre_y, step.circle.radius);
    EXPECT_EQ(std::memcmp(&safety, &alone[i], sizeof safety), 0);
    for (int r = 1; r <= calc::max_circle_actions; ++r) {
      const bool marked = (d.written_actions[(r - 1) / 64] >> ((r - 1) % 64) & 1u) != 0;
      bool any = false;
      for (int j = 1; j <= calc::max_slices; ++j) any = any || d.action_slice_loads[j][r] != 0.0f;
      if (!marked) {
        EXPECT_FALSE(any) << r;
      }
      loaded += any ? 1 : 0;
    }
  }
  EXPECT_GE(loaded, 4);
}

// The passes of a circle's actions are run ahead together and found again by the evaluations
// one by one where these read the same. With the second of three crest loads raised after a circle, the
// same circle evaluated again gives what it gives with the raised load from a clean state, not
// what it gave before; evaluated again unchanged, it gives what it gave.
TEST(CircleGroups, PassesRunAheadServeOnlyTheSameInput) {
  const std::vector<calc::TrialCircle> circles = sweep_circles();
  const auto raise = [] { task::area_load_table.load_start[2] = task::area_load_table.load_end[2] = 45.0f; };
  const int compared =
      for_circles_changed(circles, Extra::three_crest_loads, raise, 8, [&](std::size_t i, float before, float raised) {
        set_task(Extra::three_crest_loads, true);
        EXPECT_EQ(alone(circles[i]), before);
        EXPECT_EQ(alone(circles[i]), before);
        raise();
        EXPECT_EQ(alone(circles[i]), raised);
      });
  EXPECT_EQ(compared, 8) << "circles that the crest loads reach";
}

// The record of an action's passes made from the circle's record without variable actions
// (iterate_action_safety) is the one made from the slices (iterate_circle_safety): the same
// record, lanes included, and the same circle data and row marks after the evaluation, for
// one load, a nail row under a load, two loads and three, on every circle of the sweeps.
TEST(CircleGroups, ActionRecordsFromTheRecordWithoutActionsAreThoseOfTheSlices) {
  const std::vector<calc::TrialCircle> circles = sweep_circles();
  calc::SlipCircleData& d = calc::slip_circle_data;
  const auto start = std::make_unique<calc::SlipCircleData>();
  const auto none = std::make_unique<calc::CirclePassRecord>();
  const auto from_slices = std::make_unique<calc::CirclePassRecord>();
  calc::RowForcesCurrent marks{};
  std::vector<float> loads(calc::max_slices);
  for (const Extra extra : {Extra::variable_load, Extra::loaded_nail, Extra::two_loads, Extra::three_crest_loads}) {
    SCOPED_TRACE(static_cast<int>(extra));
    int compared = 0;
    for (const calc::TrialCircle& c : circles) {
      set_task(extra, true);
      d.trial_centre_x = c.centre_x;
      d.trial_centre_y = c.centre_y;
      d.trial_radius = c.radius;
      calc::evaluate_slip_circle(0, calc::evaluation_mode, calc::output_search_trial, calc::pass_on_default);
      if (calc::last_circle_outcome() == calc::circle_no_trial) continue;
      calc::iterate_circle_safety(calc::evaluation_mode, calc::action_none, 0);
      *none = calc::last_circle_pass_record();
      *start = d;
      marks = calc::row_forces_current;
      for (int r = 1; r <= d.last_action_in_use; ++r) {
        bool loaded = false;
        for (int j = 1; j <= d.slice_count; ++j) loaded = loaded || d.action_slice_loads[j][r] != 0.0f;
        if (!loaded) continue;
        SCOPED_TRACE(testing::Message() << c.centre_x << " " << c.centre_y << " " << c.radius << " " << r);
        calc::circle_driving_moment(r);
        calc::iterate_circle_safety(calc::evaluation_mode, r, 0);
        *from_slices = calc::last_circle_pass_record();
        const Snapshot want = Snapshot::take();
        d = *start;
        calc::row_forces_current = marks;
        calc::circle_driving_moment(r);
        for (int j = 1; j <= d.slice_count; ++j) loads[static_cast<std::size_t>(j - 1)] = d.action_slice_loads[j][r];
        calc::iterate_action_safety(*none, loads.data(), r, 0);
        const calc::CirclePassRecord& got = calc::last_circle_pass_record();
        EXPECT_TRUE(calc::same_pass_input(got, *from_slices));
        const std::size_t lanes = sizeof(got.cos_a[0]) * static_cast<std::size_t>(got.used);
        EXPECT_EQ(std::memcmp(got.cos_a, from_slices->cos_a, lanes), 0);
        EXPECT_EQ(std::memcmp(got.sin_t, from_slices->sin_t, lanes), 0);
        EXPECT_EQ(std::memcmp(got.top, from_slices->top, lanes), 0);
        const Snapshot after = Snapshot::take();
        ASSERT_EQ(std::memcmp(after.bytes.data(), want.bytes.data(), want.bytes.size()), 0);
        ++compared;
        d = *start;
        calc::row_forces_current = marks;
      }
    }
    EXPECT_GT(compared, 40);
  }
}

// A circle evaluated again right after its evaluation leaves, byte for byte, what counting it
// again leaves, on every circle of the sweeps (no trials, failed and valid ones, those that
// take the stored slices and those that do not), plain, under water, with a loaded nail row,
// with a load that stays out of the final evaluations and with three crest loads.
TEST(CircleGroups, ACircleEvaluatedAgainLeavesWhatCountingItAgainLeaves) {
  const std::vector<calc::TrialCircle> circles = sweep_circles();
  for (const Extra extra : {Extra::none, Extra::pond, Extra::loaded_nail, Extra::two_loads, Extra::three_crest_loads}) {
    SCOPED_TRACE(static_cast<int>(extra));
    int outcomes[3] = {0, 0, 0};
    for (std::size_t i = 0; i < circles.size(); i += 3) {
      SCOPED_TRACE(i);
      set_task(extra, true);
      alone(circles[i]);
      ++outcomes[calc::last_circle_outcome()];
      alone(circles[i]);
      const Snapshot want = Snapshot::take();
      set_task(extra, true);
      alone(circles[i]);
      calc::count_repeated_trial();
      const Snapshot got = Snapshot::take();
      ASSERT_EQ(std::memcmp(got.bytes.data(), want.bytes.data(), want.bytes.size()), 0);
    }
    for (const int outcome : outcomes) EXPECT_GT(outcome, 0);
  }
}

// The radius sweep of a centre begins with the circle at the foot radius, which the search
// has just evaluated on its own: the sweep that only counts it again leaves, byte for byte,
// what the sweep that evaluates it again leaves, for centres whose first circle is no trial,
// fails or is valid, on the plain slope, under water, with a loaded nail row and with crest
// loads under the row.
TEST(CircleGroups, SweepsCountTheFootCircleAgain) {
  const float centres[][2] = {{30.0f, 53.0f}, {36.0f, 44.0f}, {26.0f, 40.0f}, {33.0f, 41.0f}, {31.0f, 26.0f}};
  const float past_toe[] = {-0.3f, 0.6f, 3.1f};
  calc::SlipCircleData& d = calc::slip_circle_data;
  for (const Extra extra : {Extra::none, Extra::pond, Extra::loaded_nail, Extra::three_crest_loads}) {
    SCOPED_TRACE(static_cast<int>(extra));
    int outcomes[3] = {0, 0, 0};
    for (const auto& c : centres) {
      for (const float past : past_toe) {
        const float dx = c[0] - 30.0f, dy = c[1] - 25.0f;
        const float foot = std::sqrt(dx * dx + dy * dy) + past;
        SCOPED_TRACE(testing::Message() << c[0] << " " << c[1] << " " << foot);
        // As the search begins the sweep of a centre: its first circle alone, then the radii
        // (here eight of them, whatever the end radius).
        const auto begin_sweep = [&](float& step) {
          set_task(extra, true);
          calc::set_circle_parameters(0);
          d.trial_centre_x = c[0];
          d.trial_centre_y = c[1];
          d.trial_radius = foot;
          EXPECT_TRUE(calc::evaluate_counted_trial(0));
          const int outcome = calc::last_circle_outcome();
          float end = 0.0f;
          step = 0.4f;
          int cuts = 0;
          calc::circle_search_start_values(0, foot, end, step, cuts);
          EXPECT_EQ(core::program_state.run_status, 0);
          return outcome;
        };
        float step = 0.0f;
        ++outcomes[begin_sweep(step)];
        const int count = 8;
        ASSERT_TRUE(calc::sweep_circle_radii(0, 0, foot, step, count, false));
        const Snapshot want = Snapshot::take();
        begin_sweep(step);
        ASSERT_TRUE(calc::sweep_circle_radii(0, 0, foot, step, count, true));
        const Snapshot got = Snapshot::take();
        ASSERT_EQ(std::memcmp(got.bytes.data(), want.bytes.data(), want.bytes.size()), 0);
      }
    }
    EXPECT_GT(outcomes[calc::circle_no_trial], 0);
    EXPECT_GT(outcomes[calc::circle_valid], 4);
  }
}

// The memo keeps copies of a record and of the state of its passes with the slices and nail
// loads in use only: the rest of a copy holds what its slot held before (here a filler).
// Passes on the copy end as on the record, its state finishes the circle as the state does,
// and the copy reads the same as the record, on every circle of the sweeps: plain, under
// water, with a loaded nail row and with crest loads under the nail row.
TEST(CircleGroups, KeptCopiesHoldWhatThePassesRead) {
  const std::vector<calc::TrialCircle> circles = sweep_circles();
  calc::SlipCircleData& d = calc::slip_circle_data;
  const auto start = std::make_unique<calc::SlipCircleData>();
  const auto record = std::make_unique<calc::CirclePassRecord>();
  const auto copy = std::make_unique<calc::CirclePassRecord>();
  const auto state = std::make_unique<calc::CirclePassState>();
  const auto kept = std::make_unique<calc::CirclePassState>();
  const auto on_copy = std::make_unique<calc::CirclePassState>();
  for (const Extra extra : {Extra::none, Extra::pond, Extra::loaded_nail, Extra::three_crest_loads}) {
    SCOPED_TRACE(static_cast<int>(extra));
    set_task(extra, true);
    int compared = 0, with_loads = 0;
    for (const calc::TrialCircle& c : circles) {
      alone(c);
      if (calc::last_circle_outcome() == calc::circle_no_trial) continue;
      SCOPED_TRACE(testing::Message() << c.centre_x << " " << c.centre_y << " " << c.radius);
      *record = calc::last_circle_pass_record();
      std::memset(static_cast<void*>(copy.get()), 0xa5, sizeof *copy);
      std::memset(static_cast<void*>(kept.get()), 0x5a, sizeof *kept);
      calc::copy_circle_pass_record(*record, *copy);
      ASSERT_TRUE(calc::same_pass_input(*copy, *record));
      calc::run_circle_passes(*record, *state);
      calc::copy_circle_pass_state(*record, *state, *kept);
      std::memcpy(static_cast<void*>(on_copy.get()), state.get(), sizeof *state);
      calc::run_circle_passes(*copy, *on_copy);
      EXPECT_EQ(std::memcmp(on_copy.get(), state.get(), sizeof *state), 0);
      *start = d;
      calc::finish_circle_passes(*record, *state, calc::action_none, 0);
      const Snapshot want = Snapshot::take();
      d = *start;
      calc::finish_circle_passes(*copy, *kept, calc::action_none, 0);
      const Snapshot got = Snapshot::take();
      ASSERT_EQ(std::memcmp(got.bytes.data(), want.bytes.data(), want.bytes.size()), 0);
      ++compared;
      with_loads += record->loads > 0 ? 1 : 0;
    }
    EXPECT_GT(compared, 100);
    if (extra == Extra::loaded_nail || extra == Extra::three_crest_loads) {
      EXPECT_GT(with_loads, 20);
    }
  }
}

// The passes kept are found by their whole record. A record of a circle's passes kept with a
// made-up safety serves the circle's evaluation exactly as it stands, and no longer where any
// one value the passes read differs.
TEST(CircleGroups, KeptPassesAreFoundByTheirWholeRecord) {
  const calc::TrialCircle circle{30.0f, 53.0f, 28.5f};
  const auto evaluate = [&] { return alone(circle); };
  set_task(Extra::none, true);
  const float safety = evaluate();
  ASSERT_GT(safety, 0.5f);
  const auto record = std::make_unique<calc::CirclePassRecord>(calc::last_circle_pass_record());
  const int j = record->n / 2;
  ASSERT_GT(j, 3);
  using Change = void (*)(calc::CirclePassRecord&, int);
  const struct {
    const char* what;
    Change change;
  } changes[] = {
      {"none", [](calc::CirclePassRecord&, int) {}},
      {"numerator", [](calc::CirclePassRecord& r, int k) { r.numerator[k] *= 1.001f; }},
      {"tangent", [](calc::CirclePassRecord& r, int k) { r.t[k] *= 1.001f; }},
      {"sine", [](calc::CirclePassRecord& r, int k) { r.base_sin[k] *= 1.001f; }},
      {"cosine", [](calc::CirclePassRecord& r, int k) { r.base_cos[k] *= 1.001f; }},
      {"steep", [](calc::CirclePassRecord& r, int k) { r.steep[k] = !r.steep[k]; }},
      {"last slice", [](calc::CirclePassRecord& r, int) { r.numerator[r.n - 1] *= 1.001f; }},
      {"radius", [](calc::CirclePassRecord& r, int) { r.radius *= 1.001f; }},
      {"driving moment", [](calc::CirclePassRecord& r, int) { r.driving_moment *= 1.001f; }},
      {"passive wedge", [](calc::CirclePassRecord& r, int) { r.passive_term += 1.0f; }},
      {"active wedge", [](calc::CirclePassRecord& r, int) { r.active_term += 1.0f; }},
      {"definition", [](calc::CirclePassRecord& r, int) { r.definition += 1; }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    set_task(Extra::none, true);
    const auto kept = std::make_unique<calc::CirclePassRecord>(*record);
    c.change(*kept, j);
    calc::CirclePassState state{};
    state.computed = 4.25f;
    state.resisting = 1.0f;
    state.driving = 1.0f;
    calc::remember_circle_passes(*kept, state);
    const float got = evaluate();
    EXPECT_EQ(got, std::string(c.what) == "none" ? 4.25f : safety);
  }
}

}  // namespace

namespace {

// What an analysis keeps of its circles beyond each circle's result: the lowest circle as its
// evaluation takes it up (its slices' records left out: no step reads them), the counts, the
// stored slices of the final state and the row marks that go with them.
struct Kept {
  std::vector<unsigned char> bytes;

  static Kept take() {
    const calc::SlipCircleData& d = calc::slip_circle_data;
    const calc::MinimumCircle& m = d.minimum_circle;
    Kept k;
    for (const real value : {m.safety, m.centre_x, m.centre_y, m.radius, m.resisting_moment, m.driving_moment}) {
      Snapshot::append(k.bytes, value);
    }
    for (const int32 value : {m.wedge_code, m.found, d.call_counter, d.valid_circle_count, d.failed_circle_count}) {
      Snapshot::append(k.bytes, value);
    }
    Snapshot::append(k.bytes, m.row_forces);
    Snapshot::append(k.bytes, calc::critical_circle_slices);
    Snapshot::append(k.bytes, calc::circle_stage_results.row_flags);
    Snapshot::append(k.bytes, core::program_state.run_status);
    return k;
  }
};

// The sweeps of the centres in units of a few circles each, a group at a time within a unit,
// shared over `threads` threads (1 the serial path); the result of each circle.
std::vector<calc::TrialResult> evaluate_in_units(const std::vector<calc::TrialCircle>& circles, int32 threads) {
  core::set_calculation_threads(threads);
  constexpr std::size_t unit_size = 6;
  std::vector<calc::TrialResult> results(circles.size());
  const auto units = static_cast<int32>((circles.size() + unit_size - 1) / unit_size);
  calc::slip_circle_data.call_counter = 0;
  const bool went_on = calc::run_circle_units(units, [&](int32 u) {
    std::size_t i = static_cast<std::size_t>(u) * unit_size;
    const std::size_t end = std::min(circles.size(), i + unit_size);
    while (i < end) {
      int evaluated = 0;
      const int count = static_cast<int>(end - i);
      if (!calc::evaluate_counted_trial_group(0, &circles[i], count, false, 0, &results[i], evaluated)) return false;
      i += static_cast<std::size_t>(evaluated);
    }
    return true;
  });
  core::set_calculation_threads(0);
  EXPECT_TRUE(went_on);
  return results;
}

}  // namespace

// Units of circles shared over several threads give each circle's result, the lowest circle,
// the counts and the stored slices with their row marks as the serial run gives them, also where
// the lowest circle and the stored slices move in a later unit than the one that first lowered them.
TEST(CircleUnits, SharedOverThreadsLeaveWhatTheSerialRunLeaves) {
  const std::vector<calc::TrialCircle> circles = sweep_circles();
  for (const Extra extra : {Extra::none, Extra::pond, Extra::loaded_nail, Extra::three_crest_loads}) {
    SCOPED_TRACE(static_cast<int>(extra));
    set_task(extra, true);
    const std::vector<calc::TrialResult> serial = evaluate_in_units(circles, 1);
    const Kept serial_kept = Kept::take();
    EXPECT_EQ(calc::slip_circle_data.minimum_circle.found, 1);
    EXPECT_GT(calc::slip_circle_data.valid_circle_count, 100);
    for (const int32 threads : {2, 3, 8}) {
      SCOPED_TRACE(threads);
      set_task(extra, true);
      const std::vector<calc::TrialResult> shared = evaluate_in_units(circles, threads);
      for (std::size_t i = 0; i < circles.size(); ++i) {
        EXPECT_EQ(shared[i].outcome, serial[i].outcome) << i;
        EXPECT_EQ(std::memcmp(&shared[i].safety, &serial[i].safety, sizeof(real)), 0) << i;
        EXPECT_EQ(shared[i].slice_count, serial[i].slice_count) << i;
      }
      const Kept kept = Kept::take();
      ASSERT_EQ(kept.bytes.size(), serial_kept.bytes.size());
      EXPECT_EQ(std::memcmp(kept.bytes.data(), serial_kept.bytes.data(), kept.bytes.size()), 0);
    }
  }
}
