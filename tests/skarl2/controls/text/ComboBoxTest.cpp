/*
 * Works a combo box with four items by mouse, letters and arrow keys, and checks its text, its
 * drop-down list and the messages it sends. Changes made by call arrive only after settling, so
 * the tests settle before they compare. Most of them use a box that cannot be edited; the last one
 * switches editing on.
 */
#include "skarl2/controls/menus/Menu.h"
#include "skarl2/controls/text/ComboBox.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;

class ComboBoxTest : public ToolkitTest {
 protected:
  // Near the right end of the 160 pixel wide box, where the arrow is.
  static constexpr Point kArrow = {150, 12};

  // Gives the items the ids 0 to 3 and makes Alpha active. Settling here delivers the change
  // before a test starts to listen.
  ComboBoxTest() {
    for (const char* item : {"Alpha", "beta", "Bravo", "Gamma"}) {
      box_.AddItem(item, MakeKeyValues("data", "name", item).get());
    }
    box_.ActivateItem(0);
    Settle();
    box_.RequestFocus();
    Settle();
  }

  ComboBox& box_ = Add<ComboBox>({8, 200, 160, 24}, "box", 5, /*editable=*/false);
  // Must follow box_, as the list belongs to it.
  Menu& menu_ = *box_.GetMenu();
};

TEST_F(ComboBoxTest, ChoosingAnItemSignalsOnlyAChange) {
  MessageLog& log = Listen(box_);
  // The second round picks the item that is already active, which must send nothing: one
  // TextChanged covers both rounds.
  for (int round = 0; round < 2; ++round) {
    Click(box_);
    ASSERT_TRUE(box_.IsDropdownVisible());
    Click(*menu_.GetMenuItem(2));
    EXPECT_FALSE(box_.IsDropdownVisible());
    EXPECT_TRUE(box_.HasFocus());
  }
  EXPECT_THAT(log.Take(), ElementsAre("TextChanged text=Bravo"));
  EXPECT_EQ(box_.GetActiveItemUserData()->GetString("name"), "Bravo");
}

TEST_F(ComboBoxTest, EachPressOpensOrClosesTheList) {
  // The field and the arrow behave alike. The second press must leave the list closed, and not
  // close it by the loss of focus and open it again.
  for (const Point point : {Point{20, 12}, kArrow}) {
    Click(box_, point);
    EXPECT_TRUE(box_.IsDropdownVisible());
    EXPECT_EQ(menu_.GetCurrentItem(), 0);
    Click(box_, point);
    EXPECT_FALSE(box_.IsDropdownVisible());
  }
  Click(box_);
  Click(Window(), Point{300, 20});
  EXPECT_FALSE(box_.IsDropdownVisible());

  box_.SetEnabled(false);
  Click(box_);
  Click(box_, kArrow);
  EXPECT_FALSE(box_.IsDropdownVisible());
}

TEST_F(ComboBoxTest, AClickThatClosesTheListKeepsTheFocusWhereItLanded) {
  auto& field = Add<TextEntry>({200, 8, 160, 24}, "field");
  Click(box_);
  // Closing the list must not pull the focus back to the box.
  Click(field);
  EXPECT_FALSE(box_.IsDropdownVisible());
  EXPECT_TRUE(field.HasFocus());

  // The arrow opens the list without giving the box the focus; a choice does.
  Click(box_, kArrow);
  Click(*menu_.GetMenuItem(1));
  EXPECT_TRUE(box_.HasFocus());
}

TEST_F(ComboBoxTest, TheListOpensBelowOrAbove) {
  const Point corner = box_.LocalToScreen({});
  box_.SetOpenDirection(ComboBox::OpenDirection::kUp);
  Click(box_);
  // Leaves one pixel between the list and the top of the box.
  EXPECT_EQ(menu_.GetBounds().Bottom(), corner.y - 1);
  box_.SetOpenDirection(ComboBox::OpenDirection::kDown);
  // The list is open at this point, so it has to close and come back on the other side.
  box_.HideMenuAndReopen();
  Settle();
  EXPECT_TRUE(box_.IsDropdownVisible());
  // The box is 24 tall, and one pixel of space makes 25. The list is as wide as the box.
  EXPECT_EQ(menu_.GetBounds(), (Rect{corner.x, corner.y + 25, 160, menu_.GetTall()}));
}

TEST_F(ComboBoxTest, LettersCycleThroughEnabledItems) {
  box_.SetItemEnabled("Gamma", false);
  // From Alpha, "b" goes to beta and then to Bravo, and "B" wraps back to beta. No item starts
  // with "z", and Gamma is disabled, so the last two letters change nothing.
  for (const auto& [letter, id] : {std::pair{"b", 1}, {"b", 2}, {"B", 1}, {"z", 1}, {"g", 1}}) {
    Type(letter);
    EXPECT_EQ(box_.GetActiveItem(), id);
    EXPECT_EQ(box_.GetText(), menu_.GetMenuItem(id)->GetText());
  }
  box_.DeleteAllItems();
  // A letter typed with no items left must do no harm.
  Type("z");
  box_.AddItem(u"Only");
  Type("z");
  EXPECT_EQ(box_.GetText(), "Only");
}

TEST_F(ComboBoxTest, ArrowsSkipDisabledItemsAndStopAtTheEnds) {
  using enum KeyCode;
  box_.SetItemEnabled(1, false);
  // Items 2 and 3 now have the same text, so the step from one to the other shows that the arrows
  // go by item and not by text.
  box_.UpdateItem(3, "Bravo");
  for (const auto& [key, id] : {std::pair{kUp, 0}, {kDown, 2}, {kDown, 3}, {kDown, 3}, {kUp, 2}}) {
    PressKey(key);
    EXPECT_EQ(box_.GetActiveItem(), id);
  }
  // This text belongs to no item, and the arrow leaves it as it is.
  box_.SetText("none of them");
  PressKey(kUp);
  EXPECT_EQ(box_.GetText(), "none of them");
}

TEST_F(ComboBoxTest, TokensAreShownAndSignalledLocalised) {
  GetLocalize()->AddString("Test_Blue", u"Blå");
  // The ids end at 3, so 4 is refused.
  EXPECT_FALSE(box_.UpdateItem(4, "#Test_Blue"));
  EXPECT_TRUE(box_.UpdateItem(1, "#Test_Blue"));
  MessageLog& log = Listen(box_);
  box_.ActivateItem(1);
  // Activating takes effect only on settling, so the old text still stands here.
  EXPECT_EQ(box_.GetText(), "Alpha");
  Settle();
  // The listener gets the localised text and not the token.
  EXPECT_THAT(log.Take(), ElementsAre("TextChanged text=Blå"));
}

TEST_F(ComboBoxTest, AnEditableBoxTakesFreeText) {
  box_.SetEditable(true);
  Type("xy");
  // In an editable box a click in the text places the caret and does not open the list, so "z" is
  // added to what was typed.
  Click(box_);
  EXPECT_FALSE(box_.IsDropdownVisible());
  Type("z");
  EXPECT_EQ(box_.GetText(), "xyz");
  // The arrow still opens the list, and a choice replaces the typed text.
  Click(box_, kArrow);
  Click(*menu_.GetMenuItem(3));
  EXPECT_EQ(box_.GetText(), "Gamma");
}

}  // namespace
}  // namespace test
