// The areas a unit of the calculation writes (a kink point of a polygonal search): each is
// thread-local, so that a thread working on a unit holds its own copy, and is registered
// beside its definition with the means to copy it between threads. The stores a thread keeps
// for itself (whose answers are a pure function of what they are asked with) are
// thread-local too but never copied, and are not registered here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/area_registry.h"
#include "core/types.h"

namespace core {

// The kinds of parallel steps (core/worker_pool.h): the areas a step copies for its units are
// those registered for its kind. An area that only the circle steps write is not copied for
// the kink points.
inline constexpr std::uint32_t unit_step_general = 1;
inline constexpr std::uint32_t unit_step_circles = 2;
inline constexpr std::uint32_t unit_step_every = ~0u;

struct UnitArea {
  const char* name;
  std::size_t size;
  void* (*address)();  // the calling thread's instance
  void (*assign)(void* to, const void* from);
  void* (*clone)(const void* from);  // a copy on the heap
  void (*destroy)(void* copy);
  // How the main thread takes the area a parallel step's last unit left (null: assign).
  void (*take)(void* to, const void* from);
  // The kinds of steps whose units write it (unit_step_*).
  std::uint32_t steps = unit_step_every;
};
bool register_unit_area(const UnitArea& area);
// The areas registered, in the order of registration.
int32 unit_area_count();
const UnitArea& unit_area(int32 i);

// Where set (the tests' write probe), called before (true) and after (false) each kink point
// the polygonal searches evaluate.
extern void (*unit_probe)(bool begin);

}  // namespace core

// Registers a thread_local area defined in this file as one a unit writes (take_fn: how the
// main thread takes it from the last unit of a parallel step, nullptr for a plain copy).
// PELLISTO_UNIT_AREA_OF_STEPS: written by the units of the steps `steps` only.
// PELLISTO_UNIT_AREA_PARTS: units write some parts of it only, and read the others from the main
// thread's instance: assign_fn copies those parts, into a worker and back (the main thread's
// other parts are never written while the workers read them).
#define PELLISTO_UNIT_AREA(area) PELLISTO_UNIT_AREA_WITH(area, nullptr, ::core::unit_step_every)
#define PELLISTO_UNIT_AREA_TAKEN(area, take_fn) PELLISTO_UNIT_AREA_WITH(area, take_fn, ::core::unit_step_every)
#define PELLISTO_UNIT_AREA_OF_STEPS(area, take_fn, steps) PELLISTO_UNIT_AREA_WITH(area, take_fn, steps)
#define PELLISTO_UNIT_AREA_PARTS(area, assign_fn) \
  PELLISTO_UNIT_AREA_REGISTER(area, assign_fn, nullptr, ::core::unit_step_every)
#define PELLISTO_UNIT_AREA_WITH(area, take_fn, steps)              \
  PELLISTO_UNIT_AREA_REGISTER(                                      \
      area,                                                         \
      [](void* to, const void* from) {                              \
        using Area = std::remove_cvref_t<decltype(area)>;           \
        *static_cast<Area*>(to) = *static_cast<const Area*>(from);  \
      },                                                            \
      take_fn, steps)
#define PELLISTO_UNIT_AREA_REGISTER(area, assign_fn, take_fn, steps)                           \
  [[maybe_unused]] static const bool PELLISTO_AREA_CONCAT(unit_area_registered_, __LINE__) = \
      ::core::register_unit_area(::core::UnitArea{                                           \
          #area, sizeof(area), []() -> void* { return &area; }, assign_fn,                   \
          [](const void* from) -> void* {                                                    \
            using Area = std::remove_cvref_t<decltype(area)>;                                \
            return new Area(*static_cast<const Area*>(from));                                \
          },                                                                                 \
          [](void* copy) { delete static_cast<std::remove_cvref_t<decltype(area)>*>(copy); }, take_fn, steps})
