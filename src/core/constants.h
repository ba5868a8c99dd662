// Named sentinels and constants that every calculation and record uses.
#pragma once

#include "core/types.h"

namespace core {

// The one value of pi the program computes with.
inline constexpr real pi = 3.1415925f;
inline constexpr real deg_to_rad = pi / 180.0f;

// Start value of a minimum search, and "undefined" for interpolations.
inline constexpr real big_value = 1e11f;
// Start value of a maximum search; result of an undefined interpolation.
inline constexpr real undefined_value = -1e11f;
// Marks "no result" for safety factors and utilisations.
inline constexpr real no_result = 9999.0f;
// Value of nail rows not yet installed in a construction stage.
inline constexpr real not_installed_value = 1e-4f;
// Safety factors above this are shown as ">100.00".
inline constexpr real shown_safety_limit = 100.0f;
// Unit weight of water in kN/m3.
inline constexpr real water_unit_weight = 10.0f;

}  // namespace core
