// The per-thread log of a unit of work.
#include "kit/unit_log.h"

namespace kit {

UnitLog*& unit_log() {
  static thread_local UnitLog* log = nullptr;
  return log;
}

void replay_unit_log(const UnitLog& log) {
  for (const auto& call : log) call();
}

}  // namespace kit
