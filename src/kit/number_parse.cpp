// Reading typed numbers: a strict grammar first (so that nothing the C library would also take,
// "nan", "inf", "0x1p4", reaches the conversion), then a conversion that does not depend on the
// process's locale, then the magnitude and the limits.
#include "kit/number_parse.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

#include "kit/text.h"

namespace kit {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// [sign] (digits [sep [digits]] | sep digits) [(e|E) [sign] digits], sep '.' or ','. On success
// `number` is the text with a point for the separator and without a leading '+', and
// `negative_exponent` tells whether the exponent is negative.
bool decimal_form(std::string_view t, std::string& number, bool& negative_exponent) {
  std::size_t i = 0;
  number.clear();
  negative_exponent = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') number += '-';
    ++i;
  }
  std::size_t digits = 0;
  while (i < t.size() && is_digit(t[i])) number += t[i++], ++digits;
  if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
    number += '.';
    ++i;
    while (i < t.size() && is_digit(t[i])) number += t[i++], ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    number += 'e';
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
      negative_exponent = t[i] == '-';
      if (negative_exponent) number += '-';
      ++i;
    }
    std::size_t exponent_digits = 0;
    while (i < t.size() && is_digit(t[i])) number += t[i++], ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == t.size();
}

ReadNumber refused(number_reading why) { return ReadNumber{why, 0.0f}; }

// A limit as the status bar shows it: whole numbers without decimals, a decimal comma.
std::string limit_text(float limit) {
  char buffer[64];
  const double v = static_cast<double>(limit);
  if (std::isfinite(v) && std::fabs(v) < 1e15 && v == std::trunc(v)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
  }
  std::string s = buffer;
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

}  // namespace

bool admissible_number(double value) { return std::isfinite(value) && std::fabs(value) < largest_number_magnitude; }

ReadNumber check_number(float value, float minimum, float maximum) {
  if (!admissible_number(static_cast<double>(value))) return refused(number_reading::too_large);
  if (value == 0.0f) value = 0.0f;  // -0 is 0
  if (minimum != maximum) {
    if (value < minimum) return refused(number_reading::below_minimum);
    if (value > maximum) return refused(number_reading::above_maximum);
  }
  return ReadNumber{number_reading::taken, value};
}

ReadNumber read_number(std::string_view text, float minimum, float maximum) {
  const std::string t = trim(text);
  if (t.empty()) return refused(number_reading::empty);
  std::string number;
  bool negative_exponent = false;
  if (!decimal_form(t, number, negative_exponent)) return refused(number_reading::not_a_number);
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Out of the range of a double: a vanishing magnitude is 0, any other too large.
    if (!negative_exponent) return refused(number_reading::too_large);
    value = 0.0;
  } else if (error != std::errc{} || end != number.data() + number.size()) {
    return refused(number_reading::not_a_number);
  }
  if (!admissible_number(value)) return refused(number_reading::too_large);
  return check_number(static_cast<float>(value), minimum, maximum);
}

std::string refusal_text(const ReadNumber& read, float minimum, float maximum) {
  switch (read.reading) {
    case number_reading::taken:
      return {};
    case number_reading::empty:
    case number_reading::not_a_number:
      return "Keine gültige Zahl";
    case number_reading::too_large:
      return "Wert zu groß: Betrag ab 100000000";
    case number_reading::below_minimum:
    case number_reading::above_maximum:
      return "Wert außerhalb der Grenzen " + limit_text(minimum) + " bis " + limit_text(maximum);
  }
  return {};
}

}  // namespace kit
