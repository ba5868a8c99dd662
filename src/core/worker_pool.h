// The calculation's worker threads: a pool that lives from its first use to the end of the
// process and runs the units of a parallel step (the kink points of a search pass), each on its
// own copy of the areas a unit writes (core/unit_areas.h). The calling thread is one of the
// workers (on its own areas); then it takes the results unit by unit in their order, the abort
// polls among them, so that every thread count gives the serial run's results, pictures and
// messages.
#pragma once

#include <functional>

#include "core/types.h"
#include "core/unit_areas.h"

namespace core {

// The threads the calculation uses: PELLISTO_THREADS where set (1 runs the serial path), else
// the machine's hardware threads; at least 1.
int32 calculation_threads();
// Sets the thread count (calc_bench --threads, the tests); 0 reads the environment again.
void set_calculation_threads(int32 count);

// Runs unit(i) for i = 0 .. count-1 on the workers, each worker a block of consecutive units
// in their order, each from the areas the one before left (so that what a worker keeps for
// itself serves the neighbouring trials, and the same units of a later pass find it again); a
// worker whose block is done takes the last units of the block with most left, each from the
// step's start (the step's last unit among them: the areas it left are copied for the caller
// as it ends). A unit returns false to end the step after it (an error): units after it are
// not taken. Afterwards the caller's unit areas are those the last unit taken left, and on the
// calling thread, unit by unit in their order, each unit's log (kit/unit_log.h: its pictures,
// reports, trials and abort polls) has been replayed and done(i) called. A call of a log that stops the replay (an abort) ends the
// step there: done is not called for that unit, and no later unit is taken. Returns the number
// of units taken (a prefix), the one whose replay stopped included. An exception that a unit on
// a worker throws ends the step with that unit and is thrown again on the calling thread when its
// log is replayed, after the units before it.
struct UnitStep {
  // Units whose results do not depend on where they start: a worker copies the areas in once
  // and carries them on from unit to unit, as the serial run does, and takes the next unit (in
  // their order) as it comes free instead of a block.
  bool carry_all = false;
  // The fewest units of a block (unit_workers; 0 unit_block_least).
  int32 least = 0;
  // The kind of the step (core/unit_areas.h): only the areas registered for it are copied in
  // and taken.
  std::uint32_t kind = unit_step_general;
};
int32 run_units(int32 count, const std::function<bool(int32)>& unit, const std::function<void(int32)>& done,
                const UnitStep& step = {});

// How many workers a step of count units gets: each at least unit_block_least units, since
// waking the workers and copying the areas in costs about a unit; never more than the threads.
// Below 2 the caller runs the units serially. Units that cost many trials each may take fewer
// (`least`, 0 for unit_block_least).
inline constexpr int32 unit_block_least = 4;
int32 unit_workers(int32 count, int32 least = 0);

// True on a worker thread while it runs a unit.
bool in_unit();

// The most workers a step takes, and the worker that runs the unit on this thread (0 the calling
// thread; read only in_unit()).
inline constexpr int32 most_unit_workers = 256;
int32 unit_worker();

// A merge the calling thread runs after every parallel step, once all its workers are done and
// before the units' logs are replayed, with the number of workers the step took: a store that the
// units read but never write while the step runs takes there what each worker kept aside for it
// (its answers a pure function of their keys, so that the order does not change a result).
// Returns true so that it can initialise a static at namespace scope.
using StepMerge = void (*)(int32 workers);
bool register_step_merge(StepMerge merge);

// Gives the memory that the parallel steps' units freed back to the system (the allocation
// arenas of the workers keep it otherwise), and the pages of the threads' released scratch
// blocks (core/zeroed_block.h): called once the calculation's steps are over, no unit running,
// before the documents, so that the run's peak holds the steps' memory or the documents', not
// both.
void release_step_memory();

}  // namespace core
