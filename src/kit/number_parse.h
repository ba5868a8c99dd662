// The one reading of a number that a user types or pastes into a value entry or a value cell.
// Every path by which text becomes a number of a field goes through it: typing in the headless and
// the Qt view, a paste into a table, the fields of the graphic editor. It takes a decimal point or
// a decimal comma ("1,5" and "1.5"), blanks around the number, a sign and an exponent, and
// refuses everything else: words, "nan", "inf", hexadecimal forms, a value that is not finite and
// any magnitude of 1e8 or more (the calculation reads coordinates from 1e8 on as unset points and
// 1e10, 1e11 as markers). "-0" is 0. A refusal names its reason in a German status-bar line.
#pragma once

#include <string>
#include <string_view>

namespace kit {

// Magnitudes from this on are refused.
inline constexpr double largest_number_magnitude = 1e8;

enum class number_reading {
  taken,          // value holds the number
  empty,          // blank text: a cell is cleared by it, an entry refuses it
  not_a_number,   // not a decimal number (letters, "nan", "inf", two separators, ...)
  too_large,      // not finite, or a magnitude of largest_number_magnitude or more
  below_minimum,  // a number below the limits given
  above_maximum,  // a number above them
};

struct ReadNumber {
  number_reading reading = number_reading::not_a_number;
  float value = 0.0f;  // the number when taken, else 0
  bool taken() const { return reading == number_reading::taken; }
};

// Reads a typed text. With limits (minimum != maximum) a number outside them is refused as well;
// equal limits mean none.
ReadNumber read_number(std::string_view text, float minimum = 0.0f, float maximum = 0.0f);

// The same test for a number that arrives as a value (a test's typing, a program's own
// cell write from a user's value): finite, below the largest magnitude, within the limits.
// -0 becomes 0.
ReadNumber check_number(float value, float minimum = 0.0f, float maximum = 0.0f);

// True for a finite value of a magnitude below largest_number_magnitude.
bool admissible_number(double value);

// The line the status bar shows for a refusal ("Keine gültige Zahl", "Wert außerhalb der
// Grenzen 0 bis 100", ...); empty for a taken number.
std::string refusal_text(const ReadNumber& read, float minimum = 0.0f, float maximum = 0.0f);

}  // namespace kit
