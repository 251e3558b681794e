#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>

namespace skarl2 {

// The allocation reached by growth steps once `needed` slots fit. A step adds `growSize` slots, or
// doubles the allocation when that is 0.
constexpr int GrownAllocation(int allocated, int needed, int growSize) {
  while (allocated < needed) {
    allocated += growSize > 0 ? growSize : std::max(allocated, 1);
  }
  return allocated;
}

// A contiguous array whose owner chooses how it grows. Indexes are not checked.
template <typename T>
class GrowableArray {
 public:
  static constexpr int kInvalidIndex = -1;

  explicit GrowableArray(int growSize = 0, int initialAllocation = 0) : growSize_(growSize) {
    Reallocate(initialAllocation);
  }

  // An array in the caller's raw memory, aligned for T. It never grows: what does not fit is
  // refused with kInvalidIndex.
  explicit GrowableArray(std::span<std::byte> memory)
      : memory_(reinterpret_cast<T*>(memory.data())),
        allocated_(static_cast<int>(memory.size() / sizeof(T))),
        growSize_(kBorrowed) {}

  GrowableArray(const GrowableArray&) = delete;
  GrowableArray& operator=(const GrowableArray&) = delete;
  ~GrowableArray() { Purge(); }

  int Count() const { return count_; }
  int Allocated() const { return allocated_; }
  bool IsValidIndex(int index) const { return index >= 0 && index < count_; }

  T& operator[](int index) {
    assert(IsValidIndex(index));
    return memory_[index];
  }
  const T& operator[](int index) const {
    assert(IsValidIndex(index));
    return memory_[index];
  }

  T* begin() { return memory_; }
  T* end() { return memory_ + count_; }
  const T* begin() const { return memory_; }
  const T* end() const { return memory_ + count_; }

  // Adds `slots` to the allocation, or one growth step for 0.
  void Grow(int slots = 0) {
    Reallocate(slots > 0 ? allocated_ + slots
                         : GrownAllocation(allocated_, allocated_ + 1, growSize_));
  }

  // Room for that many elements in all, so that adding them does not move the block.
  void Reserve(int slots) {
    if (slots > allocated_) Reallocate(slots);
  }

  // Each returns the index of the first new element.
  int AddToTail(T element) { return InsertBefore(count_, std::move(element)); }
  int AddMultipleToTail(int count) { return InsertMultipleBefore(count_, count); }

  int InsertBefore(int index, T element) {
    if (!MakeRoom(1)) return kInvalidIndex;
    std::construct_at(end(), std::move(element));
    return MoveNewElementsTo(index, 1);
  }

  int InsertMultipleBefore(int index, int count) {
    if (!MakeRoom(count)) return kInvalidIndex;
    std::uninitialized_value_construct_n(end(), count);
    return MoveNewElementsTo(index, count);
  }

  void Remove(int index, int count = 1) {
    std::move(begin() + index + count, end(), begin() + index);
    Truncate(count_ - count);
  }

  // Keeps the allocation.
  void RemoveAll() { Truncate(0); }

  // Also frees the allocation.
  void Purge() {
    RemoveAll();
    Reallocate(0);
  }

 private:
  static constexpr int kBorrowed = -1;

  bool MakeRoom(int count) {
    Reallocate(GrownAllocation(allocated_, count_ + count, growSize_));
    return count_ + count <= allocated_;
  }

  int MoveNewElementsTo(int index, int count) {
    count_ += count;
    if (index != count_ - count) std::rotate(begin() + index, end() - count, end());
    return index;
  }

  void Truncate(int count) {
    while (count_ > count) {
      std::destroy_at(memory_ + --count_);
    }
  }

  void Reallocate(int slots) {
    if (growSize_ < 0 || slots == allocated_) return;
    std::allocator<T> allocator;
    T* const block = slots > 0 ? allocator.allocate(slots) : nullptr;
    if (block) std::uninitialized_move(begin(), end(), block);
    std::destroy(begin(), end());
    if (memory_) allocator.deallocate(memory_, allocated_);
    memory_ = block;
    allocated_ = slots;
  }

  T* memory_ = nullptr;
  int allocated_ = 0;
  int growSize_ = 0;
  int count_ = 0;
};

}  // namespace skarl2
