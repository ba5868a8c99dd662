// Fixed arrays with the index bounds of the shared records. Every access is
// checked; an index out of range throws core::index_error naming the array.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace core {

// A compile-time name for an array, so an out-of-range access can say which one.
template <std::size_t N>
struct array_name {
  char text[N]{};
  constexpr array_name(const char (&s)[N]) { std::copy_n(s, N, text); }
};

class index_error : public std::out_of_range {
 public:
  index_error(const char* array, long index, long low, long high)
      : std::out_of_range(std::string("Index ") + std::to_string(index) + " ausserhalb von " + array + "(" +
                          std::to_string(low) + ":" + std::to_string(high) + ")"),
        array_(array),
        index_(index) {}
  const std::string& array() const { return array_; }
  long index() const { return index_; }

 private:
  std::string array_;
  long index_;
};

// fixed_array<T, Lo, Hi, "name">: elements Lo..Hi inclusive, value-initialised by {}.
// An aggregate, so records holding it stay value-initialisable and copyable.
template <typename T, int Lo, int Hi, array_name Name = "array">
struct fixed_array {
  static_assert(Hi >= Lo, "empty fixed_array");
  static constexpr int low = Lo;
  static constexpr int high = Hi;
  static constexpr int extent = Hi - Lo + 1;

  T items[extent]{};

  T& operator[](long i) { return items[slot(i)]; }
  const T& operator[](long i) const { return items[slot(i)]; }
  T& at(long i) { return items[slot(i)]; }
  const T& at(long i) const { return items[slot(i)]; }

  // Elements first..last as a plain pointer to element first, for a hot loop that stays
  // inside them: both ends are checked once here (an empty range is not checked).
  T* range(long first, long last) {
    if (last < first) return items;
    slot(last);
    return items + slot(first);
  }
  const T* range(long first, long last) const {
    if (last < first) return items;
    slot(last);
    return items + slot(first);
  }

  static constexpr bool contains(long i) { return i >= Lo && i <= Hi; }
  static constexpr const char* name() { return Name.text; }

  T* begin() { return items; }
  T* end() { return items + extent; }
  const T* begin() const { return items; }
  const T* end() const { return items + extent; }

  void fill(const T& v) { std::fill(begin(), end(), v); }

  friend bool operator==(const fixed_array& a, const fixed_array& b) {
    return std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  static std::size_t slot(long i) {
    if (i < Lo || i > Hi) throw index_error(Name.text, i, Lo, Hi);
    return static_cast<std::size_t>(i - Lo);
  }
};

}  // namespace core
