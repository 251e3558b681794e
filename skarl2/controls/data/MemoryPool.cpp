#include "skarl2/controls/data/MemoryPool.h"

#include <algorithm>
#include <utility>

namespace skarl2 {

MemoryPool::MemoryPool(std::size_t blockSize, int blocksPerChunk)
    : blockSize_(blockSize), blocksPerChunk_(std::max(blocksPerChunk, 1)) {
  AddNewChunk();
}

void* MemoryPool::Alloc(std::size_t size) {
  if (size > blockSize_) return nullptr;
  if (!freeList_) AddNewChunk();
  peakInUse_ = std::max(peakInUse_, ++inUse_);
  return std::exchange(freeList_, freeList_->next);
}

void MemoryPool::Free(void* block) {
  if (!block) return;
  --inUse_;
  freeList_ = new (block) FreeBlock{freeList_};
}

void MemoryPool::Clear() {
  freeList_ = nullptr;
  chunks_.clear();
}

void MemoryPool::AddNewChunk() {
  constexpr std::size_t kAlignment = alignof(std::max_align_t);
  const std::size_t stride =
      (std::max(blockSize_, sizeof(FreeBlock)) + kAlignment - 1) / kAlignment * kAlignment;
  const int blocks = blocksPerChunk_ << chunks_.size();
  const auto& chunk = chunks_.emplace_back(std::make_unique<std::byte[]>(stride * blocks));
  for (int i = blocks - 1; i >= 0; --i) {
    freeList_ = new (&chunk[stride * i]) FreeBlock{freeList_};
  }
  totalBlocks_ += blocks;
}

}  // namespace skarl2
