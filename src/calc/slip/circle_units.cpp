// The circles evaluated as units on the workers of a parallel step (the centres of the grid, the
// sweeps at the neighbouring centres of the automatic search): what a unit counts, the safeties
// of the stored slices' slots as its stores leave them, and its stores of slices, each noted in
// its log and made again on the main thread in the order of the units.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "calc/slip/circle_units.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "calc/slip/slip_results_data.h"
#include "core/program_state.h"
#include "core/worker_pool.h"
#include "kit/unit_log.h"
#include "task/task_data.h"

namespace calc {

namespace {

bool stopped() { return core::program_state.run_status > 0; }

// What a unit of circles on a worker counted, and whether it took the situation as the load
// case of the circle step: added on the main thread at the end of its log (run_circle_units).
struct UnitCounts {
  int32 calls, valid, failed;
  bool situation_taken;
};
thread_local UnitCounts unit_counts{};

// The safeties of the stored slices' slots as the stores of the unit on this thread left them,
// from the main thread's at the unit's start: its stores are made on the main thread.
thread_local real unit_slot_safety[final_circle_slot + 1];
// The circle steps the main thread began, and the one whose units' stores unit_slot_safety holds
// on this thread.
std::uint64_t circle_step_number = 0;
thread_local std::uint64_t unit_slots_step = 0;

// The columns of the stored slices that a store takes from the slices kept (it makes the base
// inclinations and levels from the angles and cosines, and takes the rest from the slot).
constexpr StoredCircleSlices::Slices StoredCircleSlices::* kept_columns[] = {
    &StoredCircleSlices::weight,     &StoredCircleSlices::surface_water, &StoredCircleSlices::water_force,
    &StoredCircleSlices::base_water, &StoredCircleSlices::point_load,    &StoredCircleSlices::load,
    &StoredCircleSlices::centre_x_of_slice};
// The values of the stored slices before their columns.
static_assert(std::is_standard_layout_v<StoredCircleSlices> && std::is_trivially_copyable_v<StoredCircleSlices>);
constexpr std::size_t stored_slices_head = offsetof(StoredCircleSlices, weight);

// A store of a unit on a worker, made on the main thread: of the slices kept, the values before
// the columns and the circle's own slices of the columns a store takes (column by column), then
// the angles, the cosines and the row marks.
struct PendingSlices {
  std::array<unsigned char, stored_slices_head> head;
  std::vector<real> values;
  bool with_marks;
};

// The start of a unit of circles on a worker: the slots of the stored slices as the main thread
// holds them, and a call count that shows a unit after the first not to hold the first call of
// the analysis (whose picture takes the captions): every unit makes at least one call. A later
// unit of the same step on the thread keeps the safeties its units before left: a thread takes
// the units of a step in their order, so that each circle it noted comes before this unit's in
// the serial order, and a circle not below them would not be stored there either.
void begin_circle_unit(int32 unit) {
  if (unit_slots_step != circle_step_number) {
    unit_slots_step = circle_step_number;
    for (int32 slot = stage_circle_slot; slot <= final_circle_slot; ++slot) {
      unit_slot_safety[slot] = critical_circle_slices.slots[slot].safety;
    }
  }
  SlipCircleData& d = slip_circle_data;
  if (unit > 0 && d.call_counter < 1) d.call_counter = 1;
  unit_counts = {};
}

// The end of a unit of circles on a worker: its counts added on the main thread, after its
// lowest circles and stores (their order among each other is that of the serial run).
void end_circle_unit() {
  kit::note_in_unit([counts = unit_counts] {
    SlipCircleData& d = slip_circle_data;
    d.call_counter += counts.calls;
    d.valid_circle_count += counts.valid;
    d.failed_circle_count += counts.failed;
    if (counts.situation_taken) {
      task::LoadCaseSelections& l = task::load_case_selections;
      l.circle_step_load_case = l.circle_step_situation;
    }
  });
}

}  // namespace

void count_unit_call() { ++unit_counts.calls; }

void count_unit_outcome(int32 outcome) {
  if (outcome == circle_valid) ++unit_counts.valid;
  if (outcome == circle_failed) ++unit_counts.failed;
}

void note_unit_situation_taken() { unit_counts.situation_taken = true; }

real slot_safety(int32 slot) {
  return core::in_unit() ? unit_slot_safety[slot] : critical_circle_slices.slots[slot].safety;
}

void note_circle_slices(int32 stage, int32 slot, real safety, const StoredCircleSlices& kept, const real* angles,
                        const real* base_cos, const real* marks) {
  unit_slot_safety[slot] = safety;
  auto store = std::make_shared<PendingSlices>();
  std::memcpy(store->head.data(), &kept, stored_slices_head);
  const auto n = static_cast<std::size_t>(std::clamp<int32>(kept.slice_count, 0, max_stored_slices));
  const auto rows = static_cast<std::size_t>(std::clamp<int32>(task::all_nail_rows.entry_count, 0, task::max_all_rows));
  std::vector<real>& v = store->values;
  v.reserve((std::size(kept_columns) + 2) * n + (marks != nullptr ? rows : 0));
  for (const auto column : kept_columns) v.insert(v.end(), (kept.*column).begin(), (kept.*column).begin() + n);
  v.insert(v.end(), angles, angles + n);
  v.insert(v.end(), base_cos, base_cos + n);
  store->with_marks = marks != nullptr;
  if (marks != nullptr) v.insert(v.end(), marks, marks + rows);
  kit::note_in_unit([stage, safety, store, n] {
    const int32 s = critical_slices_slot(stage, safety);
    if (s == 0) return;
    StoredCircleSlices kept{};
    // Its values before the columns, copied as bytes (the record is trivially copyable).
    std::memcpy(static_cast<void*>(&kept), store->head.data(), stored_slices_head);
    const real* from = store->values.data();
    for (const auto column : kept_columns) {
      std::copy_n(from, n, (kept.*column).begin());
      from += n;
    }
    store_circle_slices(stage, s, safety, kept, from, from + n, store->with_marks ? from + 2 * n : nullptr);
  });
}

// The units of circles a worker takes in one parallel step (run_circle_units).
constexpr int32 circle_units_per_worker = 4;

bool run_circle_units(int32 count, const std::function<bool(int32)>& unit, int32 least) {
  if (count <= 0) return true;
  const bool parallel =
      core::calculation_threads() > 1 && core::unit_probe == nullptr && core::unit_workers(count, least) >= 2;
  if (!parallel) {
    for (int32 i = 0; i < count; ++i) {
      if (core::unit_probe != nullptr) core::unit_probe(true);
      const bool go_on = unit(i);
      if (core::unit_probe != nullptr) core::unit_probe(false);
      if (!go_on) return false;
    }
    return true;
  }
  // Each worker copies the areas in from the state before the step and takes the next unit as it
  // comes free, each from what its unit before left, as the serial run goes on from centre to
  // centre; the lowest circles, stores, counts, pictures, messages and polls of each unit are made
  // again on the main thread in the order of the units. A unit's pictures wait in its log until
  // its step is over: the units run in steps of a few for each worker, so that the trial circles
  // of a whole grid drawn in the calculation window are not all held at once.
  const int32 per_step = std::max(least, 1) * core::calculation_threads() * circle_units_per_worker;
  for (int32 first = 0; first < count; first += per_step) {
    const int32 n = std::min(per_step, count - first);
    bool last_went_on = true;
    ++circle_step_number;
    const int32 taken = core::run_units(
        n,
        [&](int32 i) {
          begin_circle_unit(first + i);
          const bool go_on = unit(first + i);
          end_circle_unit();
          if (i == n - 1) last_went_on = go_on;
          return go_on;
        },
        nullptr, core::UnitStep{.carry_all = true, .least = least, .kind = core::unit_step_circles});
    if (taken < n || !last_went_on || stopped()) return false;
  }
  return true;
}

}  // namespace calc
