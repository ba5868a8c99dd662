// Helpers shared by the tests of the block check: degrees to radians and the look-up of a
// message in the run's message list.
#pragma once

#include <cstdlib>

#include "core/program_state.h"
#include "core/types.h"

namespace block_test {

inline constexpr real deg = 3.1415927f / 180.0f;

inline bool has_message(int32 number) {
  const core::RunMessageList& list = core::program_state.run_message_list;
  for (int32 i = 1; i <= list.message_count; ++i) {
    if (std::abs(list.message_numbers[i]) == number) return true;
  }
  return false;
}

}  // namespace block_test
