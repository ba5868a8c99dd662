// The two small helpers nearly every subsystem calls: the significant length
// of a text and the straight-line interpolation between two points.
#pragma once

#include <string_view>

#include "core/constants.h"
#include "core/types.h"

namespace core {

// Position (in characters, from 1) of the last character that is neither a
// blank nor a zero character; 0 when there is none. Blanks and zero
// characters before it count as part of the text.
int32 trimmed_length(std::string_view text);

// Ordinate at x on the straight line through (x1, y1) and (x2, y2), computed in
// single precision as ((y2 - y1) / (x2 - x1)) * (x - x1) + y1; no clamping.
// Returns undefined_value (-1e11) when x2 - x1 is exactly zero. Inline: the calculations call it
// in their innermost loops.
inline real interpolate_linear(real y1, real y2, real x1, real x2, real x) {
  const real d = x2 - x1;
  // A NaN difference is not zero and goes on to the formula.
  if (d == 0.0f) return undefined_value;
  const real slope = (y2 - y1) / d;
  const real offset = x - x1;
  const real rise = slope * offset;
  return rise + y1;
}

}  // namespace core
