// The areas a kink point of the polygonal searches and a centre of the circle grid write. Each
// unit of a parallel step works on its own copy of these, or they are stores each thread keeps
// for itself or that the threads share under a lock; an area written that is none of these would
// be shared by the worker threads, and its writes would race. The probe compares the bytes of
// every registered area before and after each kink point and each centre of the serial path, on
// tasks that run both polygonal methods, or the circles on a grid, through their stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/area_registry.h"
#include "core/unit_areas.h"
#include "support/random_task.h"
#include "support/random_task_run.h"
#include "task/task_data.h"

namespace {

using RandomTasks = test_support::RandomTaskRun;

// The stores a thread keeps for itself (thread-local, never copied between threads): their
// answers are a pure function of what they are asked with.
const std::set<std::string> kept_stores = {
    "bottom_clear_tries", "envelope_clear_tries", "first_piece_factors", "ground_load_factors", "held_lines",
    "highest_water",      "kept_passes",          "kept_arc_tangents",   "kept_lines",          "kept_tangents",
    "kept_traces",        "merged_strips",        "ray_crossings",       "steepest_water",      "top_line_clearances",
    "wedge_angles",       "circle_pass_memo",     "kept_layer_frictions",
};

// The stores the threads share under a lock, whose answers are a pure function of what they are
// asked with: reuse across the kink points depends on them.
const std::set<std::string> locked_stores = {"kept_store", "weighed_triangles"};

// The results a centre of the circle grid stores where its circle is the lowest so far (the
// stored slices of the critical circle and their row marks): a unit on a worker notes the store
// in its log, and the main thread makes it in the order of the units where it still holds.
const std::set<std::string> stored_on_the_main_thread = {"critical_circle_slices", "circle_stage_results"};

// The unit areas that the steps of a kind copy for their units.
std::set<std::string> unit_areas_of(std::uint32_t kind) {
  std::set<std::string> names;
  for (int32 i = 0; i < core::unit_area_count(); ++i) {
    if ((core::unit_area(i).steps & kind) != 0) names.insert(core::unit_area(i).name);
  }
  return names;
}

std::set<std::string> written;
core::AreaSnapshot before;

void probe(bool begin) {
  if (begin) {
    before = core::snapshot_areas();
    return;
  }
  for (const std::string& name : core::areas_changed_since(before)) written.insert(name);
}

TEST_F(RandomTasks, AKinkPointWritesOnlyItsOwnCopiesAndItsThreadsStores) {
  const std::set<std::string> unit_areas = unit_areas_of(core::unit_step_general);
  written.clear();
  core::unit_probe = probe;
  for (const std::uint32_t seed : {20001u, 140199u}) {
    fresh_program();
    test_support::generate_random_task(seed);
    test_support::apply_run_scope({.one_body = true, .two_bodies = true, .last_stage = 3});
    run();
  }
  core::unit_probe = nullptr;
  ASSERT_FALSE(written.empty()) << "no kink point was probed";
  for (const std::string& name : written) {
    EXPECT_TRUE(unit_areas.count(name) == 1 || kept_stores.count(name) == 1 || locked_stores.count(name) == 1)
        << name << " is written by a kink point but shared by the threads";
  }
  // The areas each unit gets its copy of are the ones the kink points write (and those the
  // results of a step are taken from): none is copied for nothing that the probe sees.
  for (const char* name : {"polygon_trial_rows", "row_forces_current", "program_state", "task_records",
                           "earth_pressure_work", "plot_state"}) {
    EXPECT_EQ(written.count(name), 1u) << name;
  }
}

// A centre of the grid, or a sweep at a centre of a step of the automatic search.
TEST_F(RandomTasks, ACircleCentreWritesOnlyItsOwnCopiesAndItsThreadsStores) {
  const std::set<std::string> unit_areas = unit_areas_of(core::unit_step_circles);
  written.clear();
  core::unit_probe = probe;
  for (const std::uint32_t seed : {20001u, 140199u, 400077u}) {
    for (const int32 centres : {task::centres_grid, task::centres_automatic}) {
      fresh_program();
      test_support::generate_random_task(seed);
      test_support::apply_run_scope({.circles = true, .last_stage = 3, .adjust = [centres] {
                                       task::option_switches[task::switch_circle_centres] = centres;
                                     }});
      run();
    }
  }
  core::unit_probe = nullptr;
  ASSERT_FALSE(written.empty()) << "no centre was probed";
  for (const std::string& name : written) {
    EXPECT_TRUE(unit_areas.count(name) == 1 || kept_stores.count(name) == 1 || locked_stores.count(name) == 1 ||
                stored_on_the_main_thread.count(name) == 1)
        << name << " is written by a circle centre but shared by the threads";
  }
  for (const char* name : {"slip_circle_data", "circle_pass_memo", "critical_circle_slices"}) {
    EXPECT_EQ(written.count(name), 1u) << name;
  }
}

}  // namespace
