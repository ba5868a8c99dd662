// The fixed edits Iw and Fw.d shared by the documents, the messages and the
// picture labels.
#include "core/number_edit.h"

#include <cmath>
#include <cstdio>

namespace core {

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

}  // namespace core
