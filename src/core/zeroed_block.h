// A record made on the heap as zero bytes: the pages of a large one stay unmapped until written,
// so that a thread that writes a part of it holds that part alone in memory.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace core {

// From this size on a block is mapped on its own pages: the C library serves a large calloc
// from memory it holds once its threshold for mapping has risen (as larger blocks are freed),
// and clears it, so that every page of the block would be held. Under the address sanitizer
// every block comes from its allocator, which watches its bounds.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t mapped_block_size = ~std::size_t{0};
#else
inline constexpr std::size_t mapped_block_size = std::size_t{64} << 10;
#endif

template <typename T>
struct FreeZeroed {
  void operator()(T* p) const {
    if constexpr (sizeof(T) >= mapped_block_size) {
      ::munmap(p, sizeof(T));
    } else {
      std::free(p);
    }
  }
};
template <typename T>
using ZeroedBlock = std::unique_ptr<T, FreeZeroed<T>>;

// A T of plain values, all 0.
template <typename T>
ZeroedBlock<T> make_zeroed() {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  void* p = nullptr;
  if constexpr (sizeof(T) >= mapped_block_size) {
    p = ::mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) p = nullptr;
  } else {
    p = std::calloc(1, sizeof(T));
  }
  if (p == nullptr) throw std::bad_alloc();
  return ZeroedBlock<T>(static_cast<T*>(p));
}

// A zeroed block whose pages are given back, as zero pages again, once the calculation's
// parallel steps are over (release_step_memory, core/worker_pool.h): for a scratch record each
// use of which writes what it reads, so that it serves as well from zero. Blocks below
// mapped_block_size are not given back.
void note_released_block(void* block, std::size_t size);
void forget_released_block(void* block);
// Gives back the pages of the blocks noted (no thread may be using them).
void release_noted_blocks();

template <typename T>
struct FreeReleased {
  void operator()(T* p) const {
    forget_released_block(p);
    FreeZeroed<T>{}(p);
  }
};
template <typename T>
using ReleasedBlock = std::unique_ptr<T, FreeReleased<T>>;

template <typename T>
ReleasedBlock<T> make_released() {
  ReleasedBlock<T> block(make_zeroed<T>().release());
  if constexpr (sizeof(T) >= mapped_block_size) note_released_block(block.get(), sizeof(T));
  return block;
}

}  // namespace core
