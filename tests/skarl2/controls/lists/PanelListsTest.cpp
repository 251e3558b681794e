/*
 * Checks two lists made of child controls: CheckButtonList by clicks and keys, and PanelListPanel
 * by the places and lifetimes of the panels it is given. Both build on ListTest, whose message log
 * shows what a list reports. After adding items a test settles the list before it clicks or
 * measures.
 */
#include "skarl2/controls/lists/CheckButtonList.h"
#include "skarl2/controls/lists/PanelListPanel.h"
#include "tests/skarl2/controls/lists/ListTest.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using CheckButtonListTest = ListTest<CheckButtonList>;

TEST_F(CheckButtonListTest, OnlyTheUsersChangesAreReported) {
  list_.AddItem("first", true, MakeKeyValues("data", "app", 7));
  list_.AddItem("second", false);
  list_.AddItem("locked", false);
  list_.SetItemCheckable(2, false);
  Settle();
  EXPECT_THAT(log_.Take(), IsEmpty());
  // The boxes stand 22 apart from y = 15, so these clicks hit the second and the locked third. The
  // locked one neither changes nor signals, and adding an item already checked sent nothing
  // either.
  Click(list_, {14, 37});
  Click(list_, {14, 59});
  EXPECT_THAT(log_.Take(), ElementsAre("CheckButtonChecked"));
  EXPECT_TRUE(list_.IsItemChecked(1));
  EXPECT_EQ(list_.GetCheckedItemCount(), 2);
  EXPECT_EQ(list_.GetItemData(0)->GetInt("app"), 7);
  EXPECT_EQ(list_.GetItemData(3), nullptr);
}

TEST_F(CheckButtonListTest, ALongListScrollsAndAShortOneStartsAtTheTop) {
  for (int i = 0; i < 20; ++i)
    list_.AddItem("item" + std::to_string(i), false);
  Settle();
  EXPECT_THAT(ShownText(list_), Not(HasSubstr("item19")));
  TurnWheel(list_, -20);
  Click(list_, {14, 188});
  EXPECT_TRUE(list_.IsItemChecked(19));

  list_.RemoveAll();
  list_.AddItem("only", false);
  Settle();
  // The list had been scrolled to its end, so this click hits the first box only if the scrolling
  // was undone.
  Click(list_, {14, 15});
  EXPECT_TRUE(list_.IsItemChecked(0));
}

TEST_F(CheckButtonListTest, TabLeadsThroughTheBoxesAndKeepsThemInSight) {
  for (int i = 0; i < 20; ++i)
    list_.AddItem("item" + std::to_string(i), false);
  list_.RequestFocus();
  Settle();
  for (int i = 0; i < 19; ++i)
    PressKey(KeyCode::kTab);
  PressKey(KeyCode::kSpace);
  EXPECT_TRUE(list_.IsItemChecked(19));
  EXPECT_THAT(ShownText(list_), HasSubstr("item19"));
}

class PanelListPanelTest : public ListTest<PanelListPanel> {
 protected:
  int AddRow(int height) {
    auto* panel = new Panel;
    panel->SetTall(height);
    return list_.AddItem(new Panel, panel);
  }

  int TopOf(int item) {
    Settle();
    return list_.ScreenToLocal(list_.GetItemPanel(item)->LocalToScreen({})).y -
           list_.GetInset().top;
  }
};

TEST_F(PanelListPanelTest, RowsFollowTheirPanelsAndScrollToTheEnd) {
  const int first = AddRow(30);
  const int second = AddRow(40);
  Settle();
  EXPECT_EQ(list_.GetItemLabel(second)->GetBounds(), (Rect{8, 40, 100, 40}));
  EXPECT_EQ(list_.GetItemPanel(second)->GetBounds(), (Rect{113, 40, 167, 40}));

  auto& bar = Find<ScrollBar>(list_, "PanelListPanelVScroll");
  bar.SetValue(50);
  EXPECT_EQ(TopOf(first), 5);
  const int last = AddRow(300);
  Settle();
  bar.SetValue(1000);
  // With gaps of 5 the last row starts at 5 + 30 + 5 + 40 + 5 = 85 and the content is 390 tall.
  // The value 1000 is held to 390 - 200 = 190, and 85 - 190 = -105.
  EXPECT_EQ(TopOf(last), 200 - 305);
  list_.RemoveItem(last);
  EXPECT_EQ(TopOf(first), 5);
}

TEST_F(PanelListPanelTest, OnlyRemoveAllLeavesThePanelsAlive) {
  const PanelHandle kept(list_.GetItemPanel(AddRow(20)));
  list_.RemoveAll();
  const PanelHandle deleted(list_.GetItemPanel(AddRow(20)));
  // The label goes without the list being told, and deleting the row afterwards has to cope with
  // that.
  delete list_.GetItemLabel(0);
  list_.DeleteAllItems();
  EXPECT_TRUE(kept);
  EXPECT_FALSE(deleted);
  EXPECT_EQ(list_.GetPanelAtRow(0), nullptr);
}

}  // namespace
}  // namespace test
