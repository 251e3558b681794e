/*
 * Drives push, toggle, check and radio buttons with simulated mouse, keys and focus, then compares
 * the messages they post with the expected ones. The fixture gives each button a command equal to
 * its name. Listen starts a log on a panel, and Take hands over what has arrived and empties it,
 * so every expectation covers just the steps since the Take before.
 */
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/buttons/CheckButton.h"
#include "skarl2/controls/buttons/RadioButton.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace {

using namespace skarl2;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

class ButtonTest : public ToolkitTest {
 protected:
  template <typename ButtonType = Button>
  ButtonType& AddButton(std::string_view name) {
    // Row n starts at y = 8 + 32n, so the third is at 72; with a height of 24 this leaves 8 pixels
    // between rows and the pointer is never over two buttons.
    auto& button = Add<ButtonType>({8, 8 + 32 * rows_++, 120, 24}, name, name);
    button.SetCommand(name);
    return button;
  }

  RadioButton& AddRadio(int group, int place) {
    auto& radio = AddButton<RadioButton>("radio");
    // The current y goes in with the settings, so that applying them leaves the radio button in
    // its row.
    radio.ApplySettings(*MakeKeyValues("radio", "tabPosition", group, "SubTabPosition", place,
                                       "ypos", radio.GetPos().y));
    return radio;
  }

 private:
  int rows_ = 0;
};

TEST_F(ButtonTest, FiresOnlyWhenPressedAndReleasedOverIt) {
  auto& button = AddButton("go");
  auto& log = Listen(button);
  MoveMouse(button);
  PressMouse();
  EXPECT_TRUE(button.IsDepressed());
  // Leaving the button while the mouse is held lets it up, and the release outside must not fire
  // it.
  MoveMouse(Window());
  EXPECT_FALSE(button.IsDepressed());
  ReleaseMouse();

  // The reverse order: this press starts beside the button, so the release over it does not count
  // either.
  PressMouse();
  MoveMouse(button);
  ReleaseMouse();
  Click(button, MouseCode::kRight);
  button.SetEnabled(false);
  Click(button);
  EXPECT_FALSE(button.IsArmed());
  EXPECT_THAT(log.Take(), IsEmpty());

  button.SetEnabled(true);
  Click(button);
  // The right button does nothing until it is enabled here, which is why the earlier right click
  // left no command.
  button.SetMouseClickEnabled(MouseCode::kRight, true);
  Click(button, MouseCode::kRight);
  EXPECT_THAT(log.Take(), ElementsAre("Command command=go", "Command command=go"));
}

TEST_F(ButtonTest, ActivationTypesFireOnOneHalfOfAClick) {
  auto& button = AddButton("go");
  auto& log = Listen(button);
  MoveMouse(button);
  for (const auto type : {ButtonActivationType::kOnPress, ButtonActivationType::kOnRelease}) {
    button.SetButtonActivationType(type);
    PressMouse();
    // The count is compared with a bool: for kOnPress the press logs 1 message and the release 0,
    // for kOnRelease the other way round.
    EXPECT_EQ(log.Take().size(), type == ButtonActivationType::kOnPress);
    ReleaseMouse();
    EXPECT_EQ(log.Take().size(), type == ButtonActivationType::kOnRelease);
  }
}

TEST_F(ButtonTest, EnterAndSpaceEachFireOnce) {
  auto& button = AddButton("go");
  auto& log = Listen(button);
  button.RequestFocus();
  Settle();
  for (const KeyCode key : {KeyCode::kEnter, KeyCode::kSpace}) {
    PressKey(key);
    EXPECT_THAT(log.Take(), ElementsAre("Command command=go"));
    EXPECT_FALSE(button.IsArmed());
  }
}

TEST_F(ButtonTest, LetsGoWhenTheFocusLeavesWhileAKeyHoldsIt) {
  auto& button = AddButton("go");
  auto& other = AddButton("other");
  button.RequestFocus();
  Settle();
  // The key is still down when the focus moves on, so the button has to let go without seeing the
  // key released.
  const HeldKey space(KeyCode::kSpace);
  ASSERT_TRUE(button.IsDepressed());
  other.RequestFocus();
  Settle();
  EXPECT_FALSE(button.IsArmed());
  EXPECT_FALSE(button.IsSelected());
}

TEST_F(ButtonTest, DefaultButtonIsOutlinedAndTakesEnterFromAToggle) {
  auto& ok = AddButton("ok");
  auto& toggle = AddButton<ToggleButton>("toggle");
  auto& log = Listen(ok);
  // Both buttons get "default" 1, yet ok stays the default: it keeps the border and receives Enter
  // while the toggle has the focus. Space still goes to the focused toggle.
  const auto settings = MakeKeyValues("settings", "default", 1);
  ok.ApplySettings(*settings);
  toggle.ApplySettings(*settings);
  toggle.RequestFocus();
  Settle();
  EXPECT_EQ(ok.GetBorder(), ok.GetIScheme()->GetBorder("ButtonKeyFocusBorder"));

  PressKey(KeyCode::kEnter);
  EXPECT_THAT(log.Take(), ElementsAre("Command command=ok"));
  EXPECT_FALSE(toggle.IsSelected());
  PressKey(KeyCode::kSpace);
  EXPECT_TRUE(toggle.IsSelected());
}

TEST_F(ButtonTest, ToggleFlipsOnEveryPressAndFollowsSetState) {
  auto& toggle = AddButton<ToggleButton>("t");
  auto& log = Listen(toggle);
  // Both presses of the double click flip the toggle, to 1 and back to 0, and each posts its
  // command before the new state.
  DoubleClick(toggle);
  EXPECT_THAT(log.Take(), ElementsAre("Command command=t", "ButtonToggled state=1",
                                      "Command command=t", "ButtonToggled state=0"));
  // The third flip turns it on, and a toggle that is on stays down after the pointer has left,
  // until SetState turns it off.
  Click(toggle);
  MoveMouse(Window());
  EXPECT_TRUE(toggle.IsDepressed());
  Window().PostMessage(&toggle, MakeKeyValues("SetState", "state", 0));
  Settle();
  EXPECT_FALSE(toggle.IsDepressed());
}

TEST_F(ButtonTest, CheckButtonReportsEverySettingWhileCheckable) {
  auto& check = AddButton<CheckButton>("c");
  auto& log = Listen(check);
  Click(check);
  // Selecting what is already selected is reported again, hence two entries with state=1. The
  // click after SetCheckButtonCheckable(false) adds none and changes nothing.
  check.SetSelected(true);
  check.SetCheckButtonCheckable(false);
  Click(check);
  EXPECT_TRUE(check.IsSelected());
  EXPECT_THAT(log.Take("CheckButtonChecked"),
              ElementsAre("CheckButtonChecked state=1", "CheckButtonChecked state=1"));
}

TEST_F(ButtonTest, LatestRadioOfAGroupWins) {
  auto& first = AddRadio(3, 0);
  auto& second = AddRadio(3, 1);
  auto& stranger = AddRadio(4, 0);
  first.SetSelected(true);
  stranger.SetSelected(true);
  second.SetSelected(true);
  // The others of the group have let go once the queue has run; the radio button of group 4 is not
  // affected.
  Settle();
  EXPECT_FALSE(first.IsSelected());
  EXPECT_TRUE(second.IsSelected());
  EXPECT_TRUE(stranger.IsSelected());

  KeyValues saved("saved");
  first.GetSettings(saved);
  // An unselected radio button gives 0 as its tab position, but its saved settings keep the group,
  // 3.
  EXPECT_EQ(first.GetTabPosition(), 0);
  EXPECT_EQ(saved.GetInt("TabPosition"), 3);

  auto& log = Listen(first);
  Click(first);
  EXPECT_FALSE(second.IsSelected());
  EXPECT_THAT(log.Take(), ElementsAre("RadioButtonChecked tabposition=3"));
}

TEST_F(ButtonTest, ArrowsSelectAroundARadioGroupAndTabOnlyFocuses) {
  // Created in the order 2, 0, 1, so the arrows must go by place and not by creation. Up from
  // place 0 wraps to 2, and Down wraps back to 0.
  auto& last = AddRadio(1, 2);
  auto& first = AddRadio(1, 0);
  auto& middle = AddRadio(1, 1);
  Click(first);
  PressKey(KeyCode::kUp);
  EXPECT_TRUE(last.IsSelected());
  PressKey(KeyCode::kDown);
  PressKey(KeyCode::kTab);
  EXPECT_TRUE(first.IsSelected());
  EXPECT_TRUE(middle.HasFocus());

  middle.SetEnabled(false);
  middle.SetSelected(true);
  EXPECT_FALSE(middle.IsSelected());

  // Without a parent there is no group to step through, so the arrow key must pass without effect.
  RadioButton orphan(nullptr, "orphan", "Orphan");
  orphan.OnMessage(*MakeKeyValues("KeyCodeTyped", "code", KeyCode::kDown), kNoPanel);
  EXPECT_FALSE(orphan.IsSelected());
}

}  // namespace
