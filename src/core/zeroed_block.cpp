// The zeroed blocks whose pages the calculation gives back after its parallel steps.
#include "core/zeroed_block.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace core {

namespace {

// The blocks noted and their lock, never destroyed: the pool's threads free their blocks as they
// end, when the process ends, after the statics made after the pool would be gone.
struct ReleasedBlocks {
  std::mutex lock;
  std::vector<std::pair<void*, std::size_t>> blocks;
};
ReleasedBlocks& released() {
  static ReleasedBlocks* const r = new ReleasedBlocks;
  return *r;
}

}  // namespace

void note_released_block(void* block, std::size_t size) {
  ReleasedBlocks& r = released();
  const std::lock_guard lock(r.lock);
  r.blocks.emplace_back(block, size);
}

void forget_released_block(void* block) {
  ReleasedBlocks& r = released();
  const std::lock_guard lock(r.lock);
  std::erase_if(r.blocks, [block](const auto& b) { return b.first == block; });
}

void release_noted_blocks() {
  ReleasedBlocks& r = released();
  const std::lock_guard lock(r.lock);
  for (const auto& [block, size] : r.blocks) ::madvise(block, size, MADV_DONTNEED);
}

}  // namespace core
