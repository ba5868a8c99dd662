// The list of shared areas that are reset to their program-start state: every
// area registers its reset beside its definition, and one call resets them all
// (program start and the tests' clean state), so no area can be forgotten.
#pragma once

namespace core {

using AreaReset = void (*)();

// Adds a reset to the list; returns true so that it can initialise a static at
// namespace scope. Resets run in the order of registration within a file; the
// order between files does not matter, since each reset touches one area only.
bool register_area_reset(const char* name, AreaReset reset);

// Runs every registered reset.
void reset_all_areas();

// The number of registered resets and the name of entry i (0-based), for tests.
int registered_area_count();
const char* registered_area_name(int i);

}  // namespace core

// Registers the value initialisation of one area defined in this file:
//   core::WallOutline wall_outline;
//   PELLISTO_RESET_AREA(wall_outline);
#define PELLISTO_AREA_CONCAT2(a, b) a##b
#define PELLISTO_AREA_CONCAT(a, b) PELLISTO_AREA_CONCAT2(a, b)
#define PELLISTO_RESET_AREA(area)                                                             \
  [[maybe_unused]] static const bool PELLISTO_AREA_CONCAT(area_reset_registered_, __LINE__) = \
      ::core::register_area_reset(#area, [] { area = decltype(area){}; })
