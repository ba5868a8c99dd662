// Fixed-width number fields of the picture labels and the summary line.
#include "graphics/number_fields.h"

#include <cmath>
#include <cstdio>

namespace graphics {

// Formats numbers right-aligned in a field of the given width, letting snprintf pad on the left. A
// width of 0 or less gives an empty string.
std::string fixed_field(real value, int32 width, int32 decimals) {
  if (width <= 0) return {};
  if (!std::isfinite(value)) return std::string(static_cast<std::size_t>(width), '*');
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, "%*.*f", static_cast<int>(width), static_cast<int>(decimals),
                              static_cast<double>(value));
  // snprintf returns the length the text needs: 1234.5 with 1 decimal needs 6, so a width of 5
  // yields five asterisks.
  if (n < 0 || n > width) return std::string(static_cast<std::size_t>(width), '*');
  return buffer;
}

std::string integer_field(int32 value, int32 width) {
  if (width <= 0) return {};
  char buffer[32];
  const int n = std::snprintf(buffer, sizeof buffer, "%*d", static_cast<int>(width), static_cast<int>(value));
  if (n < 0 || n > width) return std::string(static_cast<std::size_t>(width), '*');
  return buffer;
}

}  // namespace graphics
