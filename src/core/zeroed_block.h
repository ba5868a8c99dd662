// A record made on the heap as zero bytes (calloc): the pages of a large one stay unmapped until
// written, so that a thread that writes a part of it holds that part alone in memory.
#pragma once

#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace core {

struct FreeZeroed {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using ZeroedBlock = std::unique_ptr<T, FreeZeroed>;

// A T of plain values, all 0.
template <typename T>
ZeroedBlock<T> make_zeroed() {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  ZeroedBlock<T> block(static_cast<T*>(std::calloc(1, sizeof(T))));
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace core
