#pragma once

#include <limits>
#include <optional>
#include <utility>

#include "skarl2/controls/data/GrowableArray.h"

namespace skarl2 {

// Keeps values in one block under indexes that stay valid until freed. The index freed last is
// handed out first. The storage of LinkedList and RedBlackTree.
template <typename T, typename Index>
class SlotPool {
 public:
  static constexpr Index kInvalidIndex = static_cast<Index>(-1);

  explicit SlotPool(int growSize = 0, int initialAllocation = 0)
      : slots_(growSize, initialAllocation) {}

  // kInvalidIndex when every index is taken.
  Index Alloc(T value) {
    if (freeHead_ == kInvalidIndex) {
      if (std::cmp_equal(slots_.Count(), std::numeric_limits<Index>::max())) return kInvalidIndex;
      return static_cast<Index>(slots_.AddToTail({std::move(value)}));
    }
    Slot& slot = slots_[freeHead_];
    slot.value.emplace(std::move(value));
    return std::exchange(freeHead_, slot.nextFree);
  }

  void Free(Index index) {
    slots_[index].value.reset();
    slots_[index].nextFree = std::exchange(freeHead_, index);
  }

  bool IsValidIndex(Index index) const {
    return slots_.IsValidIndex(static_cast<int>(index)) && slots_[index].value.has_value();
  }

  // One more than the largest index handed out.
  int HandedOut() const { return slots_.Count(); }

  T& operator[](Index index) { return *slots_[index].value; }
  const T& operator[](Index index) const { return *slots_[index].value; }

  // Indexes are then handed out from 0 again.
  void RemoveAll() {
    freeHead_ = kInvalidIndex;
    slots_.RemoveAll();
  }

  void Purge() {
    RemoveAll();
    slots_.Purge();
  }

 private:
  struct Slot {
    std::optional<T> value;
    Index nextFree = kInvalidIndex;
  };

  GrowableArray<Slot> slots_;
  Index freeHead_ = kInvalidIndex;
};

}  // namespace skarl2
