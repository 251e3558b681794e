/*
 * Drives a small tree through mouse clicks, key presses and direct calls, and compares the rows it
 * shows as one line of text. Before each test the fixture builds root with children a and b, and
 * a1 under a, so the indexes run from 0 to 3 in the order added. The clicks aim at places worked
 * out from row and depth, so they hold only while the rows above are open as the test expects.
 */
#include "Interfaces/Text.h"
#include "skarl2/controls/lists/TreeView.h"
#include "tests/skarl2/controls/lists/ListTest.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;

// Gives the item "lazy" a child on demand.
class LazyTree : public TreeView {
 public:
  using TreeView::TreeView;

 private:
  // TreeView:
  void PopulateChildren(int item) override {
    // Only an item with this text gets a child; one marked expandable with another text stays
    // empty, which is the other case the tests need.
    if (GetItemData(item)->GetString("Text") == "lazy") {
      AddItem(*MakeKeyValues("item", "Text", "found"), item);
    }
  }
};

class TreeViewTest : public ListTest<LazyTree> {
 protected:
  // The click points and the scroll sums both rest on this height.
  static constexpr int kRowHeight = 18;

  // The item data is a temporary that lives until the call returns. With expandable set, the item
  // shows a "+" before it has any child.
  int AddItem(std::string_view text, int parent, bool expandable = false) {
    return list_.AddItem(*MakeKeyValues("item", "Text", text, "Expand", expandable), parent);
  }

  // Settles first, so that pending changes are in the text. Each row starts with "+ " when closed,
  // "- " when open, and nothing when it has no children.
  std::string Shown() {
    Settle();
    return text::ReplaceAll(ShownText(list_), "\n", " ");
  }

  // Each level indents by 20 pixels and 9 is half a row, so Sign(1, 1) is {28, 27}. The text
  // starts one level further in, which makes Text(1, 1) {48, 27}.
  static Point Sign(int row, int depth) { return {depth * 20 + 8, row * kRowHeight + 9}; }
  static Point Text(int row, int depth) { return Sign(row, depth + 1); }

  int root_ = AddItem("root", TreeView::kNoItem);
  int a_ = AddItem("a", root_);
  int a1_ = AddItem("a1", a_);
  int b_ = AddItem("b", root_);
};

TEST_F(TreeViewTest, TheMouseOpensClosesAndSelects) {
  EXPECT_EQ(Shown(), "+ root");
  Click(list_, Sign(0, 0));
  EXPECT_EQ(Shown(), "- root + a b");
  EXPECT_EQ(list_.GetSelectedItem(), TreeView::kNoItem);
  // A click on the text of a both selects and opens it, so a1 is in row 2 for the next click.
  Click(list_, Text(1, 1));
  Click(list_, Text(2, 2));
  EXPECT_EQ(Shown(), "- root - a a1 b");
  Click(list_, Sign(0, 0));
  EXPECT_EQ(Shown(), "+ root");
  // The third message comes from closing root: the selected a1 is hidden, so the selection moves
  // up to root.
  EXPECT_THAT(log_.Take(),
              ElementsAre("TreeViewItemSelected itemIndex=1", "TreeViewItemSelected itemIndex=2",
                          "TreeViewItemSelected itemIndex=0"));
}

TEST_F(TreeViewTest, ArrowKeysWalkTheOpenItems) {
  list_.SetSelectedItem(root_);
  using enum KeyCode;
  int step = 0;
  // Right first opens a closed item and only then steps to its child; Left on an open item closes
  // it, and on a closed one goes to the parent. That is why root and a appear twice in a row.
  for (const auto& [key, item] : {std::pair{kUp, root_},
                                  {kRight, root_},
                                  {kRight, a_},
                                  {kRight, a_},
                                  {kDown, a1_},
                                  {kDown, b_},
                                  {kDown, b_},
                                  {kUp, a1_},
                                  {kLeft, a_},
                                  {kLeft, a_},
                                  {kDown, b_},
                                  {kLeft, root_}}) {
    PressKey(key);
    ASSERT_EQ(list_.GetSelectedItem(), item) << step;
    ++step;
  }
  PressKey(kEnter);
  // Enter is the only key that reaches the owner, so the tree has used up all the arrows itself.
  EXPECT_THAT(owner_.keys, ElementsAre(kEnter));
}

TEST_F(TreeViewTest, ChildrenAreAskedForOnOpeningAndAnEmptyItemLosesItsSign) {
  const int lazy = AddItem("lazy", root_, true);
  const int empty = AddItem("empty", root_, true);
  list_.ExpandItem(root_, true);
  EXPECT_EQ(Shown(), "- root + a b + lazy + empty");
  // Opening calls PopulateChildren. The lazy item gains a row, while the empty one gains none and
  // drops its "+".
  list_.ExpandItem(lazy, true);
  list_.ExpandItem(empty, true);
  EXPECT_EQ(Shown(), "- root + a b - lazy found empty");
}

TEST_F(TreeViewTest, RemovingTakesOrPromotesTheChildren) {
  // Puts the added item before a sibling with a greater text, so the promoted a1 lands before b.
  list_.SetSortFunc([](const KeyValues& added, const KeyValues& sibling) {
    return added.GetString("Text") < sibling.GetString("Text");
  });
  // Selecting a1 also opens the items above it, which is why root shows as open below.
  list_.SetSelectedItem(a1_);
  list_.RemoveItem(a_, /*promoteChildren=*/true);
  EXPECT_EQ(Shown(), "- root a1 b");
  EXPECT_EQ(list_.GetItemParent(a1_), root_);
  // A root has no parent to take its children, so they go with it in spite of the flag.
  list_.RemoveItem(root_, /*promoteChildren=*/true);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(list_.GetItemCount(), 0);
  EXPECT_EQ(list_.GetSelectedItem(), TreeView::kNoItem);

  // The indexes of removed items are harmless.
  EXPECT_EQ(AddItem("orphan", a_), TreeView::kNoItem);
  EXPECT_EQ(list_.GetItemParent(a1_), TreeView::kNoItem);
  list_.MakeItemVisible(a1_);
}

TEST_F(TreeViewTest, BarsAppearWhenNeededAndFollowTheSelection) {
  auto& vertical = Find<ScrollBar>(list_, "VertScrollBar");
  auto& horizontal = Find<ScrollBar>(list_, "HorizScrollBar");
  int last = 0;
  for (int i = 0; i < 30; ++i)
    last = AddItem("item" + std::to_string(i), b_);
  list_.SetSelectedItem(last);
  EXPECT_THAT(Shown(), HasSubstr("item29"));
  // The rows are root, a, b and 30 items, 33 in all. A height of 200 holds 200 / 18 = 11 whole
  // rows, so the last row is in view at 33 - 11 = 22.
  EXPECT_EQ(vertical.GetValue(), 33 - 200 / kRowHeight);
  EXPECT_FALSE(horizontal.IsVisible());
  // One notch scrolls three rows, from 22 to 19.
  TurnWheel(list_, 1);
  EXPECT_EQ(vertical.GetValue(), 30 - 200 / kRowHeight);
  PressKey(KeyCode::kUp);  // The item has the keys even when it is scrolled away.
  EXPECT_THAT(Shown(), HasSubstr("item28"));

  list_.ModifyItem(last, *MakeKeyValues("item", "Text", std::string(40, 'w')));
  Settle();
  EXPECT_TRUE(horizontal.IsVisible());
  // Closing b hides the wide text and the long list together, so neither bar has a reason to stay.
  list_.ExpandItem(b_, false);
  EXPECT_EQ(Shown(), "- root + a + b");
  EXPECT_FALSE(vertical.IsVisible() || horizontal.IsVisible());
}

}  // namespace
}  // namespace test
