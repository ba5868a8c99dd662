// The list of shared areas that are reset to their program-start state: every
// area registers its reset beside its definition, and one call resets them all
// (program start and the tests' clean state), so no area can be forgotten.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace core {

using AreaReset = void (*)();

// Adds a reset to the list; returns true so that it can initialise a static at
// namespace scope. Resets run in the order of registration within a file; the
// order between files does not matter, since each reset touches one area only.
bool register_area_reset(const char* name, AreaReset reset, const void* address = nullptr, std::size_t size = 0);

// Runs every registered reset.
void reset_all_areas();

// The number of registered resets and the name of entry i (0-based), for tests.
int registered_area_count();
const char* registered_area_name(int i);

// The write probe: the bytes of every registered area (the main thread's instance of one that
// is thread-local), and the names of the areas whose bytes differ from those of a snapshot; so
// the tests list what a piece of work on the main thread writes.
using AreaSnapshot = std::vector<std::vector<unsigned char>>;
AreaSnapshot snapshot_areas();
std::vector<std::string> areas_changed_since(const AreaSnapshot& before);

}  // namespace core

// Registers the value initialisation of one area defined in this file:
//   core::WallOutline wall_outline;
//   PELLISTO_RESET_AREA(wall_outline);
#define PELLISTO_AREA_CONCAT2(a, b) a##b
#define PELLISTO_AREA_CONCAT(a, b) PELLISTO_AREA_CONCAT2(a, b)
#define PELLISTO_RESET_AREA(area)                                                             \
  [[maybe_unused]] static const bool PELLISTO_AREA_CONCAT(area_reset_registered_, __LINE__) = \
      ::core::register_area_reset(                                                            \
          #area, [] { area = decltype(area){}; }, &area, sizeof(area))
