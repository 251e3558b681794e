#pragma once

#include <utility>

#include "skarl2/controls/data/SlotPool.h"

namespace skarl2 {

// A doubly linked list in one block. An element's index is a stable handle; once the element is
// removed, its index is the next one handed out.
template <typename T, typename Index = int>
class LinkedList {
 public:
  static constexpr Index kInvalidIndex = SlotPool<T, Index>::kInvalidIndex;

  // Walks from head to tail in a range-for.
  template <typename List>
  struct Iterator {
    List* list;
    Index index;

    auto& operator*() const { return (*list)[index]; }
    void operator++() { index = list->Next(index); }
    bool operator==(const Iterator&) const = default;
  };

  explicit LinkedList(int growSize = 0, int initialAllocation = 0)
      : nodes_(growSize, initialAllocation) {}

  // The number of linked elements.
  int Count() const { return count_; }
  // One more than the largest index handed out.
  int HandedOut() const { return nodes_.HandedOut(); }
  bool IsValidIndex(Index index) const { return nodes_.IsValidIndex(index); }
  bool IsLinked(Index index) const { return IsValidIndex(index) && Next(index) != index; }

  T& operator[](Index index) { return nodes_[index].value; }
  const T& operator[](Index index) const { return nodes_[index].value; }

  // kInvalidIndex past either end.
  Index Head() const { return head_; }
  Index Tail() const { return tail_; }
  Index Next(Index index) const { return nodes_[index].next; }
  Index Previous(Index index) const { return nodes_[index].previous; }

  Iterator<LinkedList> begin() { return {this, head_}; }
  Iterator<LinkedList> end() { return {this, kInvalidIndex}; }
  Iterator<const LinkedList> begin() const { return {this, head_}; }
  Iterator<const LinkedList> end() const { return {this, kInvalidIndex}; }

  // Room for that many elements in all, so that adding them does not move the block.
  void Reserve(int count) { nodes_.Reserve(count); }

  // Each answers kInvalidIndex when every index is taken. Alloc leaves the element unlinked.
  Index Alloc(T value = {}) {
    const Index index = nodes_.Alloc({std::move(value)});
    if (index != kInvalidIndex) MarkUnlinked(index);
    return index;
  }

  Index AddToTail(T value) {
    const Index index = Alloc(std::move(value));
    if (index != kInvalidIndex) LinkToTail(index);
    return index;
  }

  Index AddToHead(T value) {
    const Index index = Alloc(std::move(value));
    if (index != kInvalidIndex) LinkAfter(kInvalidIndex, index);
    return index;
  }

  // Before kInvalidIndex is the tail.
  void LinkBefore(Index before, Index element) {
    Unlink(element);
    LinkBetween(LinkBackFrom(before), before, element);
  }

  // After kInvalidIndex is the head.
  void LinkAfter(Index after, Index element) {
    Unlink(element);
    LinkBetween(after, LinkOnFrom(after), element);
  }

  void LinkToTail(Index element) { LinkBefore(kInvalidIndex, element); }

  // Takes an element out of the order but keeps its index. Ignores one that is not linked.
  void Unlink(Index element) {
    if (!IsLinked(element)) return;
    LinkOnFrom(Previous(element)) = Next(element);
    LinkBackFrom(Next(element)) = Previous(element);
    MarkUnlinked(element);
    --count_;
  }

  void Remove(Index element) {
    if (!IsValidIndex(element)) return;
    Unlink(element);
    nodes_.Free(element);
  }

  // Indexes are then handed out from 0 again.
  void RemoveAll() {
    head_ = tail_ = kInvalidIndex;
    count_ = 0;
    nodes_.RemoveAll();
  }

  // Also frees the block.
  void Purge() {
    RemoveAll();
    nodes_.Purge();
  }

 private:
  struct Node {
    T value;
    Index previous = kInvalidIndex;
    Index next = kInvalidIndex;
  };

  Index& LinkOnFrom(Index index) { return index == kInvalidIndex ? head_ : nodes_[index].next; }
  Index& LinkBackFrom(Index index) {
    return index == kInvalidIndex ? tail_ : nodes_[index].previous;
  }

  void MarkUnlinked(Index element) { nodes_[element].previous = nodes_[element].next = element; }

  void LinkBetween(Index previous, Index next, Index element) {
    nodes_[element].previous = previous;
    nodes_[element].next = next;
    LinkOnFrom(previous) = LinkBackFrom(next) = element;
    ++count_;
  }

  SlotPool<Node, Index> nodes_;
  Index head_ = kInvalidIndex;
  Index tail_ = kInvalidIndex;
  int count_ = 0;
};

}  // namespace skarl2
