// The zeroed blocks whose pages the calculation gives back after its parallel steps.
#include "core/zeroed_block.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace core {

namespace {

std::mutex released_mutex;
std::vector<std::pair<void*, std::size_t>>& released_blocks() {
  static std::vector<std::pair<void*, std::size_t>> blocks;
  return blocks;
}

}  // namespace

void note_released_block(void* block, std::size_t size) {
  const std::lock_guard lock(released_mutex);
  released_blocks().emplace_back(block, size);
}

void forget_released_block(void* block) {
  const std::lock_guard lock(released_mutex);
  auto& blocks = released_blocks();
  std::erase_if(blocks, [block](const auto& b) { return b.first == block; });
}

void release_noted_blocks() {
  const std::lock_guard lock(released_mutex);
  for (const auto& [block, size] : released_blocks()) ::madvise(block, size, MADV_DONTNEED);
}

}  // namespace core
