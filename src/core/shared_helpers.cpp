// The significant length of a text and the linear interpolation.
#include "core/shared_helpers.h"

#include "core/constants.h"
#include "core/text.h"

namespace core {

int32 trimmed_length(std::string_view text) { return char_count(trim_right(text)); }

real interpolate_linear(real y1, real y2, real x1, real x2, real x) {
  const real d = x2 - x1;
  // A NaN difference is not zero and goes on to the formula.
  if (d == 0.0f) return undefined_value;
  const real slope = (y2 - y1) / d;
  const real offset = x - x1;
  const real rise = slope * offset;
  return rise + y1;
}

}  // namespace core
