// The fixed edits Iw, Fw.d and Ew.d shared by the documents, the messages and the
// picture labels.
#include "core/number_edit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace core {

// The minus sign counts toward the width: -12 gives " -12" at w = 4 and "**" at w = 2.
std::string edit_integer(int32 value, int w) {
  if (w <= 0) return {};
  const std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - digits.size(), ' ') + digits;
}

std::string edit_fixed(real value, int w, int d) {
  if (w <= 0) return {};
  if (!std::isfinite(value) || d < 0) return std::string(static_cast<std::size_t>(w), '*');
  char buf[64];
  const int n = std::snprintf(buf, sizeof buf, "%.*f", d, static_cast<double>(value));
  // snprintf returns the length the whole number needs, so 64 or more means buf holds only its
  // beginning; the field then gets asterisks even where w is wide enough.
  if (n < 0 || n >= static_cast<int>(sizeof buf)) return std::string(static_cast<std::size_t>(w), '*');
  std::string s = buf;
  if (static_cast<int>(s.size()) > w) {
    // Drop the optional leading zero ("0.5" -> ".5", "-0.5" -> "-.5").
    const std::size_t zero = (s[0] == '-') ? 1 : 0;
    if (s.size() > zero + 1 && s[zero] == '0' && s[zero + 1] == '.') s.erase(zero, 1);
  }
  if (static_cast<int>(s.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

std::string edit_exponent(real value, int w, int d) {
  if (w <= 0) return {};
  const std::string stars(static_cast<std::size_t>(w), '*');
  // The limit of 30 digits keeps the "%.*e" text below well inside buf, so its length needs no
  // test there.
  if (!std::isfinite(value) || d < 1 || d > 30) return stars;
  std::string digits(static_cast<std::size_t>(d), '0');
  int exponent = 0;
  if (value != 0.0f) {
    // d significant digits d.ddd e+xx, read as 0.dddd times ten to xx + 1.
    char buf[64];
    // The absolute value puts the first digit at position 0; the sign is added again when the
    // field is put together.
    std::snprintf(buf, sizeof buf, "%.*e", d - 1, std::fabs(static_cast<double>(value)));
    const std::string s = buf;
    const std::size_t e = s.find('e');
    digits = s.substr(0, 1) + (d > 1 ? s.substr(2, static_cast<std::size_t>(d - 1)) : std::string());
    // Moving the point before the first digit raises the exponent by one: 1234.5 with d = 3 prints
    // as "1.23e+03", which gives the digits "123", the exponent 4 and "0.123E+04".
    exponent = std::atoi(s.c_str() + e + 1) + 1;
  }
  const std::string sign = exponent < 0 ? "-" : "+";
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude > 999) return stars;
  std::string tail = std::to_string(magnitude);
  if (tail.size() < 2) tail.insert(0, 2 - tail.size(), '0');
  // Dropping the "E" keeps the tail at four characters: "E+05", but "+100".
  tail = (tail.size() > 2 ? sign : "E" + sign) + tail;
  std::string body = "." + digits + tail;
  // Negative zero does not compare below 0, so it gets no minus.
  const std::string minus = value < 0.0f ? "-" : "";
  std::string s = minus + "0" + body;
  if (static_cast<int>(s.size()) > w) s = minus + body;
  if (static_cast<int>(s.size()) > w) return stars;
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

}  // namespace core
