// The per-thread log of a unit of work.
#include "kit/unit_log.h"

namespace kit {

UnitLog*& unit_log() {
  static thread_local UnitLog* log = nullptr;
  return log;
}

namespace {
bool replay_stopped = false;
}  // namespace

bool replay_unit_log(const UnitLog& log) {
  replay_stopped = false;
  for (const auto& call : log) {
    call();
    if (replay_stopped) return false;
  }
  return true;
}

void stop_unit_replay() { replay_stopped = true; }
bool unit_replay_stopped() { return replay_stopped; }

}  // namespace kit
