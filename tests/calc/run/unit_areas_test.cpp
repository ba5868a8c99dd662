// The areas a kink point of the polygonal searches writes. Each unit of a parallel step works
// on its own copy of these, or they are stores each thread keeps for itself or that the threads
// share under a lock; an area written that is none of these would be shared by the worker threads, and its writes would
// race. The probe compares the bytes of every registered area before and after each kink point of the serial path, on
// tasks that run both polygonal methods through their stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/area_registry.h"
#include "core/unit_areas.h"
#include "support/random_task.h"
#include "support/random_task_run.h"

namespace {

using RandomTasks = test_support::RandomTaskRun;

// The stores a thread keeps for itself (thread-local, never copied between threads): their
// answers are a pure function of what they are asked with.
const std::set<std::string> kept_stores = {
    "bottom_clear_tries", "envelope_clear_tries", "first_piece_factors", "ground_load_factors", "held_lines",
    "highest_water",      "kept_passes",          "kept_arc_tangents",   "kept_lines",          "kept_tangents",
    "kept_traces",        "merged_strips",        "ray_crossings",       "steepest_water",      "top_line_clearances",
    "wedge_angles",
};

// The stores the threads share under a lock, whose answers are a pure function of what they are
// asked with: reuse across the kink points depends on them.
const std::set<std::string> locked_stores = {"kept_store", "weighed_triangles"};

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
  std::set<std::string> unit_areas;
  for (int32 i = 0; i < core::unit_area_count(); ++i) unit_areas.insert(core::unit_area(i).name);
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

}  // namespace
