// Zeroed blocks: a released block's pages are given back as zero pages once the parallel steps are
// over, and a block destroyed before is no longer given back (its pages may hold another's data).
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "core/worker_pool.h"
#include "core/zeroed_block.h"

namespace {

struct Big {
  unsigned char bytes[256 * 1024];
};

// The pages of [p, p + size) held in memory.
std::size_t resident_pages(const void* p, std::size_t size) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> in((size + page - 1) / page);
  if (mincore(const_cast<void*>(p), size, in.data()) != 0) return in.size();
  std::size_t n = 0;
  for (const unsigned char c : in) n += c & 1u;
  return n;
}

TEST(ZeroedBlock, AReleasedBlockIsGivenBackAsZerosAfterTheSteps) {
  if constexpr (core::mapped_block_size > sizeof(Big)) GTEST_SKIP() << "blocks come from the allocator here";
  core::set_calculation_threads(4);
  // Steps that earlier tests of the binary ran are given back first, so that none ran before the block.
  core::release_step_memory();
  auto block = core::make_released<Big>();
  std::memset(block->bytes, 0x5a, sizeof block->bytes);
  EXPECT_EQ(resident_pages(block.get(), sizeof(Big)), sizeof(Big) / static_cast<std::size_t>(sysconf(_SC_PAGESIZE)));
  // Nothing is given back before a parallel step ran.
  core::release_step_memory();
  EXPECT_EQ(block->bytes[1000], 0x5a);
  core::run_units(8, [](int) { return true; }, nullptr);
  core::release_step_memory();
  EXPECT_EQ(resident_pages(block.get(), sizeof(Big)), 0u);
  for (const unsigned char b : block->bytes) ASSERT_EQ(b, 0);
  core::set_calculation_threads(0);
}

TEST(ZeroedBlock, ADestroyedBlockIsNotGivenBack) {
  if constexpr (core::mapped_block_size > sizeof(Big)) GTEST_SKIP() << "blocks come from the allocator here";
  core::set_calculation_threads(4);
  void* where = nullptr;
  {
    auto block = core::make_released<Big>();
    where = block.get();
  }
  // Mapped again where the block lay (where the system allows), holding other data.
  void* other = mmap(where, sizeof(Big), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(other, MAP_FAILED);
  std::memset(other, 0x33, sizeof(Big));
  core::run_units(8, [](int) { return true; }, nullptr);
  core::release_step_memory();
  EXPECT_EQ(static_cast<unsigned char*>(other)[sizeof(Big) / 2], 0x33);
  munmap(other, sizeof(Big));
  core::set_calculation_threads(0);
}

}  // namespace
