// The log of a unit of work that runs on a worker thread: what it would have drawn or shown
// is noted in order instead, and made again on the main thread, unit after unit, so that the
// pictures and messages come out as the serial run makes them.
#pragma once

#include <functional>
#include <vector>

namespace kit {

using UnitLog = std::vector<std::function<void()>>;

// The log of the unit this thread runs; null outside a unit (then every call acts at once).
UnitLog*& unit_log();

// Notes a call in the unit's log; false outside a unit, where the caller acts at once.
template <typename F>
bool note_in_unit(F&& call) {
  UnitLog* log = unit_log();
  if (log == nullptr) return false;
  log->emplace_back(std::forward<F>(call));
  return true;
}

// Makes the calls of a log again in their order (on the main thread); false where a call
// stopped the replay (stop_unit_replay), whose later calls are not made.
bool replay_unit_log(const UnitLog& log);
// Called by a call of a log being replayed: the replay ends after it.
void stop_unit_replay();
// Whether the last replay was stopped.
bool unit_replay_stopped();

}  // namespace kit
