/*
 * Checks the toolkit's array, linked list, tree, symbol table and memory pool by the indexes,
 * sizes and allocations they report. Indexes get as much attention as values: the tests fix which
 * one is reused after a removal, and that it still leads to its element when the block moves. Each
 * container is also taken to a limit, where it refuses or grows, or is checked against a simple
 * model.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "skarl2/controls/data/GrowableArray.h"
#include "skarl2/controls/data/LinkedList.h"
#include "skarl2/controls/data/MemoryPool.h"
#include "skarl2/controls/data/RedBlackTree.h"
#include "skarl2/controls/data/SymbolTable.h"
#include "tests/support/AllocatedBytes.h"

namespace skarl2 {
namespace {

// Ends every string with ';', so empty elements show up too.
std::string Joined(const auto& strings) {
  std::string joined;
  for (const std::string& string : strings) {
    joined += string + ";";
  }
  return joined;
}

TEST(GrowableArrayTest, GrowsByDoublingOrByItsStep) {
  GrowableArray<int> doubling;
  doubling.AddMultipleToTail(3);
  // Doubling goes 1, 2, 4, the first size that holds 3.
  EXPECT_EQ(doubling.Allocated(), 4);
  doubling.Grow(3);
  doubling.RemoveAll();
  // Grow(3) adds exactly three to the 4, and RemoveAll keeps the memory.
  EXPECT_EQ(doubling.Allocated(), 7);
  GrowableArray<int> stepping(16);
  stepping.AddMultipleToTail(33);
  // In steps of 16, 33 elements need three steps.
  EXPECT_EQ(stepping.Allocated(), 48);
}

TEST(GrowableArrayTest, MovesStringsProperlyEvenItsOwn) {
  GrowableArray<std::string> array;
  array.AddToTail("a");
  array.AddToTail("c");
  // The argument lies in the array itself, so its value must survive the shifting or moving of the
  // elements.
  array.InsertBefore(1, array[1]);
  array.InsertMultipleBefore(0, 2);
  // Two empty strings now stand in front, and removing the second leaves one before "a".
  array.Remove(1);
  EXPECT_EQ(Joined(array), ";a;c;c;");
}

TEST(GrowableArrayTest, RefusesToOutgrowBorrowedMemory) {
  alignas(int) std::byte memory[sizeof(int)];
  GrowableArray<int> array(memory);
  // The memory has room for one int and is not the array's to replace, so Grow changes nothing and
  // the second append returns -1.
  array.Grow();
  EXPECT_EQ(array.AddToTail(1), 0);
  EXPECT_EQ(array.AddToTail(2), -1);
}

TEST(LinkedListTest, RelinksAndReusesTheIndexFreedLast) {
  LinkedList<std::string> list;
  const int a = list.AddToTail("a");
  const int b = list.AddToTail("b");
  const int c = list.AddToHead("c");
  // Alloc makes an element outside the order. Unlinking it, or an index that does not exist, has
  // no effect.
  list.Unlink(list.Alloc("unlinked"));
  list.Unlink(99);
  // The first argument is the place, the second the element that moves: c, a, b becomes a, b, c
  // and then b, a, c.
  list.LinkAfter(b, c);
  list.LinkBefore(a, b);
  EXPECT_EQ(Joined(list), "b;a;c;");
  list.Remove(a);
  list.Remove(c);
  EXPECT_FALSE(list.IsValidIndex(a));
  // c was freed after a, so its index is handed out first.
  EXPECT_EQ(list.AddToTail("d"), c);
  EXPECT_EQ(Joined(list), "b;d;");
  EXPECT_EQ(list.Count(), 2);
  list.RemoveAll();
  EXPECT_EQ(list.AddToTail("e"), 0);
}

TEST(LinkedListTest, RefusesWhenItsIndexesRunOut) {
  // Of the 256 values of the index type one is kept as the invalid index, so 255 elements fit,
  // with indexes 0 to 254.
  LinkedList<int, std::uint8_t> list;
  for (int i = 0; i < 255; ++i) {
    ASSERT_EQ(list.AddToTail(i), i);
  }
  EXPECT_EQ(list.AddToTail(0), list.kInvalidIndex);
  EXPECT_EQ(list.Count(), 255);
}

// An element costs its value and two links, and no more than its value's alignment beyond; the
// room reserved is filled without moving the block.
TEST(LinkedListTest, AnElementCostsItsValueAndItsLinks) {
  struct Row {
    std::uint64_t words[5];
  };
  constexpr int kRows = 1000;
  LinkedList<Row> rows;
  std::size_t before = test::AllocatedBytes();
  rows.Reserve(kRows);
  // With 4-byte ints a row may cost 40 + 8 + 8 = 56 bytes.
  EXPECT_LE(test::AllocatedBytes() - before,
            kRows * (sizeof(Row) + 2 * sizeof(int) + alignof(Row)));
  before = test::AllocatedBytes();
  for (int i = 0; i < kRows; ++i) {
    rows.AddToTail({{static_cast<std::uint64_t>(i)}});
  }
  rows.Remove(3);
  EXPECT_EQ(rows.AddToTail({{7}}), 3);
  // Filling the reserved room and reusing index 3 must not allocate.
  EXPECT_EQ(test::AllocatedBytes(), before);
  EXPECT_EQ(rows[3].words[0], 7u);
  EXPECT_EQ(rows[kRows - 1].words[0], kRows - 1u);
}

// The block moves the values and the indexes that are free alike.
TEST(LinkedListTest, MovingTheBlockKeepsValuesAndFreeIndexes) {
  LinkedList<std::string> list;
  for (char letter = 'a'; letter < 'f'; ++letter) {
    list.AddToTail(std::string(40, letter));
  }
  list.Remove(1);
  list.Remove(3);
  list.Reserve(100);
  // Freed as 1 and then 3, they come back as 3 and then 1, even though Reserve has moved the block
  // in between. After that the next new index is 5.
  EXPECT_EQ(list.AddToTail("f"), 3);
  EXPECT_EQ(list.AddToTail("g"), 1);
  EXPECT_EQ(list.AddToTail("h"), 5);
  EXPECT_EQ(Joined(list), std::string(40, 'a') + ";" + std::string(40, 'c') + ";" +
                              std::string(40, 'e') + ";f;g;h;");
}

using IntTree = RedBlackTree<int>;

// Returns the number of black nodes on the way down from a node and checks the two rules that keep
// the tree balanced: a red node has no red child, and both sides have the same black height. A
// missing child is passed to IsRed too, and must count as black.
int CheckedBlackHeight(const IntTree& tree, std::uint16_t node) {
  if (node == IntTree::kInvalidIndex) return 0;
  const auto left = tree.LeftChild(node);
  const auto right = tree.RightChild(node);
  EXPECT_FALSE(tree.IsRed(node) && (tree.IsRed(left) || tree.IsRed(right)));
  const int height = CheckedBlackHeight(tree, left);
  EXPECT_EQ(height, CheckedBlackHeight(tree, right));
  return height + !tree.IsRed(node);
}

TEST(RedBlackTreeTest, StaysBalancedOrderedAndStableThroughRandomChanges) {
  IntTree tree;
  // Keeps equal keys in the order of insertion, as the tree must, and maps each to the index the
  // tree gave it, so the walk below also proves that indexes do not change.
  std::multimap<int, std::uint16_t> model;
  // A fixed seed repeats the same steps in every run, and just 40 keys make duplicates frequent.
  std::mt19937 random(1);
  for (int step = 0; step < 4000 && !HasFailure(); ++step) {
    const int key = static_cast<int>(random() % 40);
    const auto found = model.find(key);
    ASSERT_EQ(tree.IsValidIndex(tree.Find(key)), found != model.end());
    // Phases of 400 steps take turns. In a growing phase about two steps in three insert; the
    // other steps, and all those of a shrinking phase, remove the key if it is there.
    const bool isGrowing = step / 400 % 2 == 0;
    if (isGrowing && random() % 3 != 0) {
      model.emplace(key, tree.Insert(key));
    } else if (found != model.end()) {
      tree.Remove(found->second);
      model.erase(found);
    }
    CheckedBlackHeight(tree, tree.Root());
    auto node = tree.FirstInOrder();
    for (const auto& [value, index] : model) {
      ASSERT_EQ(node, index);
      ASSERT_EQ(tree[node], value);
      node = tree.NextInOrder(node);
    }
    ASSERT_EQ(node, IntTree::kInvalidIndex);
  }
}

TEST(SymbolTableTest, InternsByItsCaseRule) {
  // The shared symbols tell upper from lower case, while the table below does not and returns the
  // first symbol for "panel".
  EXPECT_NE(SymbolFromString("Panel"), SymbolFromString("panel"));
  EXPECT_TRUE(SymbolEqualsString(SymbolFromString(""), ""));
  EXPECT_FALSE(SymbolEqualsString(Symbol::kInvalid, ""));
  SymbolTable table(SymbolTable::Case::kInsensitive);
  const Symbol panel = table.AddString("Panel");
  EXPECT_EQ(table.AddString("panel"), panel);
  const Symbol tail = table.AddString(table.StringForSymbol(panel).substr(1));
  EXPECT_EQ(table.StringForSymbol(tail), "anel");
  table.RemoveAll();
  EXPECT_EQ(table.FindSymbol("Panel"), Symbol::kInvalid);
}

TEST(SymbolTableTest, AFullTableRefusesNewStrings) {
  SymbolTable table;
  for (int i = 0; i < 65535; ++i) {
    table.AddString(std::to_string(i));
  }
  EXPECT_EQ(table.AddString("one more"), Symbol::kInvalid);
  // A full table still finds the strings it has.
  EXPECT_EQ(table.StringForSymbol(table.AddString("65534")), "65534");
}

TEST(MemoryPoolTest, HandsOutDistinctBlocksAndReusesFreedOnes) {
  MemoryPool pool(4, 32);
  // Requests above the block size of 4 get nothing.
  EXPECT_EQ(pool.Alloc(5), nullptr);
  std::set<void*> blocks;
  for (int i = 0; i < 100; ++i) {
    blocks.insert(new (pool.Alloc(4)) int(i));
  }
  EXPECT_EQ(blocks.size(), 100u);
  // The chunks double: 32 + 64 = 96 is too few for 100 blocks, so a third of 128 brings the total
  // to 224.
  EXPECT_EQ(pool.GetTotalBlocks(), 224);
  pool.Free(*blocks.rbegin());
  pool.Free(*blocks.begin());
  pool.Free(nullptr);
  // The block freed last is handed out first. Two freed and one taken again leave 99 in use, while
  // the peak stays at 100.
  EXPECT_EQ(pool.Alloc(1), *blocks.begin());
  EXPECT_EQ(pool.GetBlocksInUse(), 99);
  EXPECT_EQ(pool.GetPeakInUse(), 100);
}

}  // namespace
}  // namespace skarl2
