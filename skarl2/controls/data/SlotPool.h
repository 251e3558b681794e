#pragma once

#include <limits>
#include <memory>
#include <type_traits>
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
      return static_cast<Index>(slots_.AddToTail(Slot(std::move(value))));
    }
    Slot& slot = slots_[freeHead_];
    const Index index = std::exchange(freeHead_, slot.nextFree);
    slot.Fill(std::move(value));
    return index;
  }

  void Free(Index index) { slots_[index].Empty(std::exchange(freeHead_, index)); }

  bool IsValidIndex(Index index) const {
    return slots_.IsValidIndex(static_cast<int>(index)) && slots_[index].used;
  }

  // One more than the largest index handed out.
  int HandedOut() const { return slots_.Count(); }

  T& operator[](Index index) { return slots_[index].value; }
  const T& operator[](Index index) const { return slots_[index].value; }

  // Room for that many indexes in all, so that handing them out does not move the block.
  void Reserve(int count) { slots_.Reserve(count); }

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
  // A value, or for a free index the next free one in its place.
  struct Slot {
    explicit Slot(T made) : value(std::move(made)) {}
    Slot(Slot&& other) noexcept(std::is_nothrow_move_constructible_v<T>) : used(other.used) {
      if (used) {
        std::construct_at(&value, std::move(other.value));
      } else {
        nextFree = other.nextFree;
      }
    }
    Slot& operator=(Slot&& other) noexcept(
        std::is_nothrow_move_assignable_v<T>&& std::is_nothrow_move_constructible_v<T>) {
      if (!other.used) {
        Empty(other.nextFree);
      } else if (used) {
        value = std::move(other.value);
      } else {
        Fill(std::move(other.value));
      }
      return *this;
    }
    ~Slot() {
      if (used) std::destroy_at(&value);
    }

    void Fill(T made) {
      std::construct_at(&value, std::move(made));
      used = true;
    }
    void Empty(Index next) {
      if (used) std::destroy_at(&value);
      used = false;
      nextFree = next;
    }

    union {
      T value;
      Index nextFree;
    };
    bool used = true;
  };

  GrowableArray<Slot> slots_;
  Index freeHead_ = kInvalidIndex;
};

}  // namespace skarl2
