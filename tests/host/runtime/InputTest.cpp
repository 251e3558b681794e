/*
 * Checks where key and mouse input goes: by focus, by stacking, to a captor and past a modal
 * window. The shared log gives the order of messages across panels, and taking it before a step
 * drops what the setup caused. ShownWindows lists the windows from back to front.
 */
#include "tests/host/runtime/Probe.h"

namespace test {
namespace {

using namespace skarl2;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

using InputTest = RuntimeTest;

TEST_F(InputTest, AKeyIsPressedAndTypedAndItsMessagesArriveBeforeItIsReleased) {
  Probe& window = MakeWindow(Root(), "w", {0, 0, 100, 100});
  window.onMessage = [&](std::string_view name) {
    // Posted while the press is handled, this waits until the key has been typed but is still
    // delivered before the release.
    if (name == "KeyCodePressed") window.PostMessage(&window, MakeKeyValues("Effect"));
  };
  Type("a");
  EXPECT_THAT(TakeLog(), ElementsAre("w SetFocus", "w KeyCodePressed", "w KeyCodeTyped",
                                     "w KeyTyped", "w Effect", "w KeyCodeReleased"));
}

TEST_F(InputTest, TheFocusFollowsClicksSkipsPassiveWindowsAndReturnsWhenAWindowHides) {
  Probe& first = MakeWindow(Root(), "first", {0, 0, 100, 100});
  Probe& second = MakeWindow(Root(), "second", {200, 0, 100, 100});
  Probe& tip = MakeWindow(second, "tip", {400, 0, 100, 100}, /*passive=*/true);
  EXPECT_TRUE(second.HasFocus());
  TakeLog();
  Click(first);
  EXPECT_THAT(TakeLog(), ElementsAre("first CursorEntered", "first MousePressed",
                                     "second KillFocus", "first SetFocus", "first MouseReleased"));
  // The click lifts first above second, but not above tip.
  EXPECT_THAT(ShownWindows(), ElementsAre(&second, &first, &tip));
  first.SetVisible(false);
  EXPECT_TRUE(second.HasFocus());
  // With first hidden, second minimized and tip passive, no window is left to take the focus.
  GetSurface()->SetMinimized(second.GetRuntimePanel(), true);
  EXPECT_EQ(GetInput()->GetFocus(), kNoPanel);
}

TEST_F(InputTest, ADialogStaysInFrontOfItsOwner) {
  Probe& owner = MakeWindow(Root(), "owner", {0, 0, 300, 300});
  Probe& dialog = MakeWindow(owner, "dialog", {100, 100, 100, 100});
  // Hits the owner beside the dialog, which begins at 100, 100. The owner gets the focus but does
  // not cover the dialog.
  Click(owner, {5, 5});
  EXPECT_TRUE(owner.HasFocus());
  EXPECT_THAT(ShownWindows(), ElementsAre(&owner, &dialog));
  owner.SetVisible(false);
  EXPECT_THAT(ShownWindows(), IsEmpty());
}

TEST_F(InputTest, ACaptorGetsAllMouseInputUntilItLosesItOrHides) {
  Probe& window = MakeWindow(Root(), "w", {0, 0, 100, 100});
  Probe& captor = MakeProbe(window, "captor", {0, 0, 50, 50});
  Probe& other = MakeProbe(window, "other", {50, 50, 50, 50});
  MoveMouse(captor);
  GetInput()->SetMouseCapture(captor.GetRuntimePanel());
  TakeLog();
  Click(other);
  EXPECT_THAT(TakeLog(),
              ElementsAre("captor CursorExited", "captor MousePressed", "captor MouseReleased"));
  // The panel below the mouse is tracked during a capture, but hears of the cursor only after the
  // captor has lost it.
  EXPECT_EQ(GetInput()->GetMouseOver(), other.GetRuntimePanel());
  captor.SetVisible(false);
  Settle();
  EXPECT_THAT(TakeLog(), ElementsAre("other CursorEntered", "captor MouseCaptureLost"));
}

TEST_F(InputTest, OnlyEverySecondQuickPressIsADoublePress) {
  Probe& window = MakeWindow(Root(), "w", {0, 0, 100, 100});
  std::vector<std::string> presses;
  window.onMessage = [&](std::string_view name) {
    if (name.ends_with("Pressed")) presses.emplace_back(name);
  };
  MoveMouse(window);
  // The second press completes a pair, so the third begins a new one despite the 100 ms. The
  // fourth could be its double, but comes 1000 ms later.
  for (const int pause : {0, 100, 100, 1000}) {
    Wait(pause);
    PressMouse();
    ReleaseMouse();
  }
  EXPECT_THAT(presses,
              ElementsAre("MousePressed", "MouseDoublePressed", "MousePressed", "MousePressed"));
}

TEST_F(InputTest, AModalWindowKeepsInputFromAllButItsDescendantsAndTheTrayMenu) {
  Probe& blocked = MakeWindow(Root(), "blocked", {0, 0, 100, 100});
  Probe& modal = MakeWindow(Root(), "modal", {200, 0, 100, 100});
  Probe& list = MakeWindow(modal, "list", {400, 0, 100, 100});
  Probe& trayMenu = MakeProbe(Root(), "trayMenu", {600, 0, 100, 100});
  trayMenu.MakePopup(false);
  // The menu hangs from the root like blocked, and not from the modal window, yet it must get its
  // press.
  GetSurface()->SetAsTopMost(trayMenu.GetRuntimePanel(), true);
  GetInput()->SetAppModalPanel(modal.GetRuntimePanel());

  Click(blocked);
  EXPECT_TRUE(modal.HasFocus());
  Click(list);
  Click(trayMenu);
  EXPECT_THAT(TakeLog(),
              testing::AllOf(Not(Contains("blocked MousePressed")), Contains("list MousePressed"),
                             Contains("trayMenu MousePressed")));

  // Hiding the modal window is enough to lift the block; SetAppModalPanel is not called again.
  modal.SetVisible(false);
  Click(blocked);
  EXPECT_THAT(TakeLog(), Contains("blocked MousePressed"));
}

}  // namespace
}  // namespace test
