// Numbers written into fixed-width fields as the pictures label them: a real with a
// given number of decimals or a whole number, right-aligned; a value that does not fit
// (or is not a number) fills the field with asterisks.
#pragma once

#include <string>

#include "core/types.h"

namespace graphics {

// The real value in `width` characters with `decimals` decimals and a decimal point.
std::string fixed_field(real value, int32 width, int32 decimals);
// The whole number in `width` characters.
std::string integer_field(int32 value, int32 width);

}  // namespace graphics
