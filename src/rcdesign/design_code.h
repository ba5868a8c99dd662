// The design code this build applies (rcdesign_de or rcdesign_at) and the checks of caller values
// shared by the three exports of both builds.
#pragma once

#include <cmath>
#include <cstdint>

#include "rcdesign.h"

namespace rcdesign {

#if defined(RCDESIGN_CODE_DE)
inline constexpr bool din = true;
#else
inline constexpr bool din = false;
#endif

// Error code of a record holding a value that is no finite number or a strength of zero.
inline constexpr int32_t error_invalid_value = 20;

inline bool finite(double v) { return std::isfinite(v); }

inline void set_status(rc_status& status, int32_t component, int32_t error, int32_t warning) {
  status.component = component;
  status.error_code = error;
  status.warning_code = warning;
}

// Whether the dimensions of a section of types 1 to 9 are finite and describe a real section:
// positive widths and heights, part heights not above the total height.
bool section_dimensions_valid(const rc_section& section);

// Whether additional layers are given consistently: a count of 0 or more, finite values, and
// arrays present when the count is positive.
bool added_layers_valid(int32_t count, const float* depths, const float* areas);

}  // namespace rcdesign
