// The fixed edits of the documents, the messages and the picture labels: a
// number right-aligned in a field of w characters (Iw, Fw.d or Ew.d with d
// decimals); a value too wide for its field fills the field with asterisks.
#pragma once

#include <string>

#include "core/types.h"

namespace core {

// An integer right-aligned in w characters; w asterisks when it does not fit.
std::string edit_integer(int32 value, int w);

// A real rounded to d decimals, right-aligned in w characters, with a decimal point; the zero
// before the point of a value below 1 only when there is room for it. w asterisks when the
// value does not fit or is not finite.
std::string edit_fixed(real value, int w, int d);

// A real in the exponent form Ew.d: "0." with d digits and "E+nn" (an exponent beyond two digits
// takes the place of the "E"), right-aligned in w characters; the zero before the point only
// when there is room for it. w asterisks when the value does not fit or is not finite.
std::string edit_exponent(real value, int w, int d);

}  // namespace core
