/*
 * Opens a menu from a button and checks what choosing, keys, scrolling, resizing and cascades do
 * to it. The items report to the same log that listens to the button, so a test can compare the
 * commands fired and the closing message in order. Item ids count from 0 in the order added, and
 * the tests use them as plain numbers.
 */
#include "skarl2/controls/menus/Menu.h"
#include "skarl2/controls/menus/MenuButton.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace {

using namespace skarl2;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

// The button is made first because the log listens to it. The constructor's body runs after the
// members exist, so the menu can be attached there.
class MenuTest : public ToolkitTest {
 protected:
  MenuTest() { button_.SetMenu(&menu_); }

  // An empty text makes a separator, which takes an id like any other item.
  void AddItems(std::initializer_list<std::string_view> texts) {
    for (const std::string_view text : texts)
      menu_.AddMenuItem(text, &log_);
  }

  void AddNumberedItems(int count) {
    for (int i = 0; i < count; ++i)
      menu_.AddMenuItem(std::to_string(i), &log_);
  }

  // The inner item carries the data id=7, so a test can see from the outer menu which choice was
  // made. The cascade hangs on the item "more".
  Menu& AddCascade() {
    auto* cascade = new Menu(nullptr, "cascade");
    cascade->AddMenuItem("inner", &log_, MakeKeyValues("data", "id", 7).get());
    menu_.AddCascadingMenuItem("more", &log_, cascade);
    return *cascade;
  }

  // The id must exist, since the result is dereferenced unchecked.
  MenuItem& Item(int id) { return *menu_.GetMenuItem(id); }

  int CurrentAfter(KeyCode key) {
    PressKey(key);
    return menu_.GetCurrentItem();
  }

  MenuButton& button_ = Add<MenuButton>({8, 8, 80, 24}, "button", "Menu");
  MessageLog& log_ = Listen(button_);
  Menu& menu_ = *new Menu(nullptr, "menu");
};

TEST_F(MenuTest, ChoosingAnItemFiresItAndClosesTheMenuOnce) {
  AddItems({"plain"});
  const int id = menu_.AddCheckableMenuItem("name", u"Wide", MakeKeyValues("Flip"), &log_);
  Click(button_);
  EXPECT_TRUE(button_.IsDepressed());
  Click(Item(id));
  // The item's own message comes before the closing one, and the menu closes just once.
  EXPECT_THAT(log_.Take(), ElementsAre("Flip", "MenuClose"));
  EXPECT_FALSE(menu_.IsVisible());
  EXPECT_FALSE(button_.IsDepressed());
  EXPECT_TRUE(menu_.IsItemChecked(id));
  EXPECT_EQ(menu_.GetActiveItem(), id);

  // The name is matched without regard to case: the item was added as "name".
  menu_.SetItemEnabled("NAME", false);
  Click(button_);
  // A click on a disabled item fires nothing and leaves the menu open. Activating it by call, or
  // activating an id that does not exist, is just as quiet.
  Click(Item(id));
  menu_.ActivateItem(id);
  menu_.ActivateItem(99);
  Settle();
  EXPECT_THAT(log_.Take(), IsEmpty());
  EXPECT_TRUE(menu_.IsVisible());
}

TEST_F(MenuTest, ClosesOnASecondClickOnEscapeAndOnLosingTheFocus) {
  AddItems({"one"});
  auto& menuLog = Listen(menu_);
  Click(button_);
  Click(button_);
  EXPECT_FALSE(menu_.IsVisible());

  Click(button_);
  PressKey(KeyCode::kDown);
  // Drops what opening and highlighting have sent, so that the next check sees the Escape alone.
  menuLog.Take();
  PressKey(KeyCode::kEscape);
  EXPECT_THAT(menuLog.Take(), ElementsAre("MenuClose", "MenuItemHighlight itemID=-1"));

  Click(button_);
  Click(Window());
  EXPECT_FALSE(menu_.IsVisible());
  // Losing the focus sends the closing message twice to the menu's own listener. No highlight
  // message follows, as no item was made current this time.
  EXPECT_THAT(menuLog.Take(), ElementsAre("MenuClose", "MenuClose"));
}

TEST_F(MenuTest, KeysWrapSkipSeparatorsAndSearchByLetter) {
  AddItems({"Apple", "", "Berry", "avocado"});
  button_.RequestFocus();
  Settle();
  // Enter with Shift held must not open the menu; Enter alone does.
  PressKeys({KeyCode::kLeftShift, KeyCode::kEnter});
  ASSERT_FALSE(menu_.IsVisible());
  PressKey(KeyCode::kEnter);
  ASSERT_TRUE(menu_.IsVisible());

  EXPECT_EQ(CurrentAfter(KeyCode::kDown), 0);
  // Id 1 is the separator, so Down goes from 0 to 2. Up from 0 then wraps round to 3.
  EXPECT_EQ(CurrentAfter(KeyCode::kDown), 2);
  EXPECT_EQ(CurrentAfter(KeyCode::kUp), 0);
  EXPECT_EQ(CurrentAfter(KeyCode::kUp), 3);
  // From 3, "a" wraps to Apple at 0 and "A" goes on to avocado at 3. Nothing starts with "z", so
  // the current item stays.
  Type("aAz");
  EXPECT_EQ(menu_.GetCurrentItem(), 3);
  EXPECT_TRUE(Item(3).IsArmed());
  EXPECT_FALSE(Item(0).IsArmed());
  PressKey(KeyCode::kEnter);
  EXPECT_THAT(log_.Take("Command"), ElementsAre("Command command=avocado"));
  EXPECT_FALSE(menu_.IsVisible());
}

TEST_F(MenuTest, LongMenuScrollsAndStopsAtItsEnds) {
  AddNumberedItems(6);
  menu_.SetNumberOfVisibleItems(3);
  menu_.SetFixedWidth(200);
  Click(button_);
  EXPECT_EQ(menu_.GetWide(), 200);
  // The scroll bar takes 18 pixels from the width of the items.
  EXPECT_EQ(Item(0).GetWide(), menu_.GetPaintSize().wide - 18);

  // The last row is asked for twice because a scrolling menu stops at its end, where a short one
  // would wrap.
  for (const int row : {0, 1, 2, 3, 4, 5, 5})
    EXPECT_EQ(CurrentAfter(KeyCode::kDown), row);
  EXPECT_FALSE(Item(2).IsVisible());
  // With three rows shown and row 5 the last of them, row 3 is at the top.
  EXPECT_EQ(Item(3).GetPos().y, 0);
  // Nine notches are more than there are rows, so the menu stops at its first item.
  TurnWheel(menu_, 9);
  EXPECT_TRUE(Item(0).IsVisible());
  EXPECT_FALSE(Item(3).IsVisible());

  menu_.SetNumberOfVisibleItems(6);
  Settle();
  EXPECT_EQ(menu_.GetPaintSize().tall, 6 * menu_.GetMenuItemHeight());
  EXPECT_FALSE(FindControl(menu_, "MenuScrollBar").IsVisible());
}

TEST_F(MenuTest, RefillStartsAfresh) {
  AddNumberedItems(6);
  menu_.SetNumberOfVisibleItems(3);
  // The menu is left active, current and scrolled at its last item, so anything kept after the
  // deletion would show up in the refilled menu.
  menu_.ActivateItem(5);
  menu_.SetCurrentItemAndScroll(5);
  menu_.DeleteAllItems();
  EXPECT_EQ(menu_.GetActiveItem(), 0);
  EXPECT_EQ(menu_.GetCurrentItem(), Menu::kNoItem);

  AddItems({"only"});
  Settle();
  Click(button_);
  Type("x");
  // A scroll position left over from the six items would hide the single new one.
  EXPECT_EQ(ShownText(menu_), "only");
}

TEST_F(MenuTest, WidthFollowsTheWidestItemAndTextsLineUp) {
  // The inset comes from the scheme as text and must be a number, or std::stoi throws.
  const int padding =
      8 + std::stoi(std::string(menu_.GetIScheme()->GetSettingString("Menu/EndInset")));
  AddItems({"ab"});
  menu_.AddCheckableMenuItem("abcd", &log_);
  Click(button_);
  EXPECT_EQ(menu_.GetWide(), Item(1).GetContentSize().wide + padding);
  // The plain item is indented by the width of the other's check image, so both texts start at the
  // same x.
  EXPECT_EQ(Item(0).GetTextInset().x, Item(1).GetCheckImageSize().wide);

  menu_.UpdateMenuItem(0, "a much longer text", nullptr);
  Settle();
  EXPECT_EQ(menu_.GetWide(), Item(0).GetContentSize().wide + padding);
  EXPECT_EQ(ShownText(menu_), "a much longer text\nabcd");

  menu_.SetFixedWidth(120);
  menu_.SetMenuItemHeight(40);
  Settle();
  // A fixed width no longer follows the content, so the long text is cut with dots.
  EXPECT_THAT(ShownText(Item(0)), testing::EndsWith("..."));
  EXPECT_EQ(Item(1).GetPos().y, 40);
}

TEST_F(MenuTest, PointingOpensACascadeAndItsChoiceClosesTheChain) {
  Menu& cascade = AddCascade();
  AddItems({"other"});
  Click(button_);
  Click(Item(0));
  EXPECT_TRUE(cascade.IsVisible());
  // The cascade starts one pixel to the right of its item, in screen coordinates.
  EXPECT_EQ(cascade.GetPos().x, Item(0).LocalToScreen({}).x + Item(0).GetWide() + 1);
  MoveMouse(Item(1));
  EXPECT_FALSE(cascade.IsVisible());
  EXPECT_FALSE(Item(0).IsArmed());
  EXPECT_THAT(log_.Take(), IsEmpty());

  MoveMouse(Item(0));
  // Moving into the cascade leaves the outer item armed, unlike moving to a sibling, which closes
  // the cascade.
  MoveMouse(*cascade.GetMenuItem(0));
  EXPECT_TRUE(Item(0).IsArmed());
  Click(*cascade.GetMenuItem(0));
  EXPECT_THAT(log_.Take("Command"), ElementsAre("Command command=inner"));
  EXPECT_FALSE(menu_.IsVisible());
  // After the choice, the outer item hands out the data of the inner one.
  EXPECT_EQ(menu_.GetItemUserData(0)->GetInt("id"), 7);

  Click(button_);
  MoveMouse(Item(0));
  Click(Window(), Point{390, 290});
  EXPECT_THAT(ShownWindows(), ElementsAre(&Window()));
}

TEST_F(MenuTest, ArrowKeysEnterAndLeaveACascade) {
  Menu& cascade = AddCascade();
  Click(button_);
  // Right acts on the current item, so Down has to reach "more" first.
  PressKey(KeyCode::kDown);
  PressKey(KeyCode::kRight);
  EXPECT_TRUE(cascade.HasFocus());
  PressKey(KeyCode::kLeft);
  EXPECT_FALSE(cascade.IsVisible());
  EXPECT_TRUE(menu_.HasFocus());
}

TEST_F(MenuTest, MenuAndCascadeKeepInsideTheWorkArea) {
  Menu& cascade = AddCascade();
  menu_.SetMinimumWidth(200);
  const int edge = GetSurface()->GetWorkspaceBounds().Right();
  Window().SetPos(edge - 100, 200);
  Click(button_);
  // From edge - 100 + 8 a menu 200 wide would end 108 pixels past the edge, so it is pushed left
  // to edge - 200. Its top is the window's y, the button's y and height, and one pixel between.
  EXPECT_EQ(menu_.GetPos(), (Point{edge - 200, 200 + 8 + 24 + 1}));
  MoveMouse(Item(0));
  // With no room on the right, the cascade opens on the left of its item.
  EXPECT_EQ(cascade.GetBounds().Right(), Item(0).LocalToScreen({}).x - 2);

  // The next click must find the menu closed, or it would close it instead of opening it above.
  button_.HideMenu();
  button_.SetOpenDirection(MenuOpenDirection::kAbove);
  Click(button_);
  EXPECT_EQ(menu_.GetBounds().Bottom(), 200 + 8 - 1);
}

}  // namespace
