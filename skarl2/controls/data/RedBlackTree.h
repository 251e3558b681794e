#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "skarl2/controls/data/SlotPool.h"

namespace skarl2 {

// A balanced search tree in one block. A node's index is a stable handle, whatever is inserted or
// removed elsewhere. Equal elements keep their order of insertion.
template <typename T, typename Index = std::uint16_t, typename Less = std::less<>>
class RedBlackTree {
 public:
  static constexpr Index kInvalidIndex = SlotPool<T, Index>::kInvalidIndex;

  explicit RedBlackTree(Less less = {}, int growSize = 0, int initialAllocation = 0)
      : less_(std::move(less)), nodes_(growSize, initialAllocation) {}

  int Count() const { return count_; }
  bool IsValidIndex(Index node) const { return nodes_.IsValidIndex(node); }

  // The caller must not change what the element is ordered by.
  T& operator[](Index node) { return nodes_[node].element; }
  const T& operator[](Index node) const { return nodes_[node].element; }

  // kInvalidIndex where there is no such node.
  Index Root() const { return root_; }
  Index LeftChild(Index node) const { return Child(node, kLeft); }
  Index RightChild(Index node) const { return Child(node, kRight); }
  Index FirstInOrder() const { return root_ == kInvalidIndex ? root_ : Leftmost(root_); }

  Index NextInOrder(Index node) const {
    if (RightChild(node) != kInvalidIndex) return Leftmost(RightChild(node));
    while (node != root_ && SideOf(node) == kRight) {
      node = Parent(node);
    }
    return Parent(node);
  }

  // A missing node counts as black.
  bool IsRed(Index node) const { return node != kInvalidIndex && nodes_[node].isRed; }

  template <typename Key>
  Index Find(const Key& key) const {
    Index node = root_;
    while (node != kInvalidIndex) {
      if (less_(key, (*this)[node])) {
        node = LeftChild(node);
      } else if (less_((*this)[node], key)) {
        node = RightChild(node);
      } else {
        break;
      }
    }
    return node;
  }

  // kInvalidIndex when every index is taken.
  Index Insert(T element) {
    Index parent = kInvalidIndex;
    Side side = kLeft;
    for (Index node = root_; node != kInvalidIndex; node = Child(node, side)) {
      parent = node;
      side = less_(element, (*this)[node]) ? kLeft : kRight;
    }
    const Index added = nodes_.Alloc({std::move(element)});
    if (added == kInvalidIndex) return added;
    Attach(parent, side, added);
    RebalanceAfterInsert(added);
    ++count_;
    return added;
  }

  void Remove(Index node) {
    // The node that leaves its place: this one or, when it has two children, its successor.
    const bool hasTwo = LeftChild(node) != kInvalidIndex && RightChild(node) != kInvalidIndex;
    const Index leaver = hasTwo ? Leftmost(RightChild(node)) : node;
    const bool losesBlack = !IsRed(leaver);
    const Side gapSide = SideOf(leaver);
    Index gapParent = Parent(leaver);
    Replace(leaver, Child(leaver, LeftChild(leaver) != kInvalidIndex ? kLeft : kRight));
    if (hasTwo) {
      Replace(node, leaver);
      Attach(leaver, kLeft, LeftChild(node));
      Attach(leaver, kRight, RightChild(node));
      nodes_[leaver].isRed = IsRed(node);
      if (gapParent == node) gapParent = leaver;
    }
    if (losesBlack) RebalanceAfterRemove(gapParent, gapSide);
    nodes_.Free(node);
    --count_;
  }

  // Indexes are then handed out from 0 again.
  void RemoveAll() {
    root_ = kInvalidIndex;
    count_ = 0;
    nodes_.RemoveAll();
  }

 private:
  enum Side { kLeft, kRight };

  struct Node {
    T element;
    std::array<Index, 2> children{kInvalidIndex, kInvalidIndex};
    Index parent = kInvalidIndex;
    bool isRed = true;
  };

  static Side Opposite(Side side) { return side == kLeft ? kRight : kLeft; }

  Index Parent(Index node) const { return nodes_[node].parent; }

  // The root is the child, on either side, of the missing node.
  Index Child(Index node, Side side) const {
    return node == kInvalidIndex ? root_ : nodes_[node].children[side];
  }

  Side SideOf(Index node) const { return Child(Parent(node), kLeft) == node ? kLeft : kRight; }

  Index Leftmost(Index node) const {
    while (LeftChild(node) != kInvalidIndex) {
      node = LeftChild(node);
    }
    return node;
  }

  void Attach(Index parent, Side side, Index child) {
    (parent == kInvalidIndex ? root_ : nodes_[parent].children[side]) = child;
    if (child != kInvalidIndex) nodes_[child].parent = parent;
  }

  void Replace(Index node, Index replacement) { Attach(Parent(node), SideOf(node), replacement); }

  // Moves a node down towards `side`; its child from the other side takes its place.
  void Rotate(Index node, Side side) {
    const Index riser = Child(node, Opposite(side));
    Attach(node, Opposite(side), Child(riser, side));
    Replace(node, riser);
    Attach(riser, side, node);
  }

  void RotateSwappingColors(Index node, Side side) {
    std::swap(nodes_[node].isRed, nodes_[Child(node, Opposite(side))].isRed);
    Rotate(node, side);
  }

  void RebalanceAfterInsert(Index node) {
    while (IsRed(Parent(node))) {
      const Index parent = Parent(node);
      const Index grandparent = Parent(parent);
      const Side side = SideOf(parent);
      const Index uncle = Child(grandparent, Opposite(side));
      if (!IsRed(uncle)) {
        if (SideOf(node) != side) Rotate(parent, side);
        RotateSwappingColors(grandparent, Opposite(side));
        break;
      }
      nodes_[parent].isRed = nodes_[uncle].isRed = false;
      nodes_[grandparent].isRed = true;
      node = grandparent;
    }
    nodes_[root_].isRed = false;
  }

  // The subtree on that side of the parent, which may be empty, is one black node short.
  void RebalanceAfterRemove(Index parent, Side side) {
    while (parent != kInvalidIndex && !IsRed(Child(parent, side))) {
      const Side far = Opposite(side);
      if (IsRed(Child(parent, far))) RotateSwappingColors(parent, side);
      const Index sibling = Child(parent, far);
      if (IsRed(LeftChild(sibling)) || IsRed(RightChild(sibling))) {
        if (!IsRed(Child(sibling, far))) RotateSwappingColors(sibling, far);
        nodes_[Child(Child(parent, far), far)].isRed = false;
        RotateSwappingColors(parent, side);
        return;
      }
      nodes_[sibling].isRed = true;
      side = SideOf(parent);
      parent = Parent(parent);
    }
    if (const Index node = Child(parent, side); node != kInvalidIndex) nodes_[node].isRed = false;
  }

  Less less_;
  SlotPool<Node, Index> nodes_;
  Index root_ = kInvalidIndex;
  int count_ = 0;
};

}  // namespace skarl2
