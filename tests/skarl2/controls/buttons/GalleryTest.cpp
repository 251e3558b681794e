/*
 * Builds one window of buttons, indicators, labels, scroll bars and a menu, saves three
 * screenshots of it and expects that no resource was found missing. AddStates, AddScrollBar and
 * AddMenuButton set the controls up, and the test moves the focus between the screenshots. The
 * list of missing resources is taken last, so that it covers everything made and painted before.
 */
#include "skarl2/controls/buttons/CheckButton.h"
#include "skarl2/controls/buttons/RadioButton.h"
#include "skarl2/controls/indicators/GraphPanel.h"
#include "skarl2/controls/indicators/ProgressBar.h"
#include "skarl2/controls/labels/Divider.h"
#include "skarl2/controls/labels/URLLabel.h"
#include "skarl2/controls/menus/MenuButton.h"
#include "skarl2/controls/scrolling/ScrollBar.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace {

using namespace skarl2;
using namespace test;

// Shows the everyday controls in each of their states.
class GalleryTest : public ToolkitTest {
 protected:
  // Four columns end at 16 + 104 * 3 + 96 = 424; the extra buttons at 432 are 80 wide and end at
  // 512, which leaves a margin of 16 in the width of 528.
  GalleryTest() : ToolkitTest(Fonts::kReal) { Window().SetSize(528, 400); }

  // Adds one row at height y with four states of a button type, 96 wide and 8 pixels apart.
  template <typename ButtonType>
  void AddStates(int y) {
    const auto add = [&](int column, const char* text) -> ButtonType& {
      auto& button = Add<ButtonType>({16 + 104 * column, y, 96, 24}, text, text);
      // Each radio button gets a group of its own, 1 to 4, because in a shared group selecting
      // "Disabled" would deselect "Pressed".
      if constexpr (std::is_same_v<ButtonType, RadioButton>) {
        button.ApplySettings(
            *MakeKeyValues(text, "xpos", 16 + 104 * column, "ypos", y, "tabPosition", column + 1));
      }
      return button;
    };
    add(0, "Normal");
    add(1, "Hover").SetArmed(true);
    auto& pressed = add(2, "Pressed");
    pressed.SetSelected(true);
    pressed.ForceDepressed(true);
    auto& disabled = add(3, "Disabled");
    // Selected before it is disabled, since a disabled radio button refuses to be selected.
    disabled.SetSelected(true);
    disabled.SetEnabled(false);
  }

  void AddScrollBar(Rect bounds) {
    // The last argument makes the bar vertical when it is taller than wide: 18 by 224 is vertical,
    // 244 by 18 is not.
    auto& bar = Add<ScrollBar>(bounds, "", bounds.tall > bounds.wide);
    bar.SetRangeWindow(30);
    bar.SetRange(0, 100);
    bar.SetValue(20);
  }

  MenuButton& AddMenuButton(Rect bounds) {
    auto* cascade = new Menu(nullptr, "");
    for (const char* text : {"One", "Two", "Three", "Four", "Five", "Six"}) {
      cascade->AddMenuItem(text, nullptr);
    }
    // Six entries with room for four, so the submenu has to scroll.
    cascade->SetNumberOfVisibleItems(4);
    auto* menu = new Menu(nullptr, "");
    menu->AddMenuItem("Launch game", nullptr);
    // The Add calls return the item's number, which the setters take to check or disable that
    // item.
    menu->SetItemChecked(menu->AddCheckableMenuItem("Keep up to date", nullptr), true);
    menu->AddCascadingMenuItem("More", nullptr, cascade);
    menu->SetItemEnabled(menu->AddMenuItem("Uninstall", nullptr), false);
    auto& button = Add<MenuButton>(bounds, "", "Menu");
    button.SetMenu(menu);
    return button;
  }
};

TEST_F(GalleryTest, SchemeHasAllThatTheControlsAskFor) {
  AddStates<Button>(16);
  AddStates<CheckButton>(48);
  AddStates<RadioButton>(80);
  Add<URLLabel>({16, 112, 200, 24}, "", "Visit the home page");
  Add<Divider>({16, 144, 496, 2}, "");
  Add<ProgressBar>({16, 160, 244, 20}, "").SetProgress(0.6f);
  AddScrollBar({16, 192, 244, 18});
  AddScrollBar({494, 160, 18, 224});
  auto& graph = Add<GraphPanel>({280, 160, 200, 56}, "");
  graph.SetFixedVerticalRange(0, 10);
  for (int second = 0; second < 100; ++second) {
    // Integer division holds each value for three samples and the remainder runs from 0 to 8,
    // within the fixed range of 0 to 10. Sample 50 gives 50 / 3 = 16 and 16 % 9 = 7.
    graph.AddSample(static_cast<float>(second), static_cast<float>(second / 3 % 9));
  }
  auto& ok = Add<Button>({432, 16, 80, 24}, "", "Default");
  ok.SetContentAlignment(ContentAlignment::kCenter);
  ok.SetAsDefaultButton(true);
  auto& menuButton = AddMenuButton({16, 224, 96, 24});

  Click(ok);
  SaveScreenshot(Window(), "buttons-focus");
  Click(Add<CheckButton>({432, 48, 80, 24}, "", "Focus"));
  Add<RadioButton>({432, 80, 80, 24}, "", "Focus").SetSelected(true);
  Settle();
  SaveScreenshot(Window(), "buttons-radio-focus");
  Click(menuButton);
  // Item 2, counted from 0, is "More", so the pointer rests on the entry that has the submenu.
  MoveMouse(*menuButton.GetMenu()->GetMenuItem(2));
  SaveScreenshot(Window(), "buttons-menu");
  EXPECT_THAT(Automation().TakeMissingResources(), testing::IsEmpty());
}

}  // namespace
