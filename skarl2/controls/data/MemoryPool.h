#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace skarl2 {

// Hands out blocks of one size, cut from chunks that each hold twice as many as the last.
class MemoryPool {
 public:
  MemoryPool(std::size_t blockSize, int blocksPerChunk);

  // A block aligned for any type; null when `size` is larger than the block size.
  void* Alloc(std::size_t size);
  // Takes back a block of this pool, or ignores null.
  void Free(void* block);
  // Frees every chunk, blocks in use included.
  void Clear();

  int GetTotalBlocks() const { return totalBlocks_; }
  int GetBlocksInUse() const { return inUse_; }
  int GetPeakInUse() const { return peakInUse_; }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };

  void AddNewChunk();

  std::size_t blockSize_;
  int blocksPerChunk_;
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
  FreeBlock* freeList_ = nullptr;
  int totalBlocks_ = 0;
  int inUse_ = 0;
  int peakInUse_ = 0;
};

}  // namespace skarl2
