/*
 * Checks what a frame does with messages, ticks, deletions and paints, on a clock that the tests
 * move themselves. Probes write the messages they get to one shared log, and taking the log
 * empties it, so a check sees what came since the last one. RunFrame is also called from inside a
 * handler, to see what a nested frame may do.
 */
#include "host/os/desktop/MessageWindow.h"
#include "tests/host/runtime/Probe.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;
using testing::IsEmpty;

using FrameLoopTest = RuntimeTest;

// The delay is in seconds while Wait counts milliseconds, so 0.5 is not yet due after 499 but is
// after 1 more.
void Post(Panel& target, std::string_view name, float delaySeconds = 0) {
  target.PostMessage(&target, MakeKeyValues(name), delaySeconds);
}

TEST_F(FrameLoopTest, MessagesComeInOrderWithThosePostedMeanwhileAndAfterTheirDelay) {
  Probe& probe = MakeProbe(Root(), "p");
  probe.onMessage = [&](std::string_view name) {
    if (name == "First") Post(probe, "Third");
  };
  Post(probe, "Late", 0.5f);
  Post(probe, "First");
  Post(probe, "Second");
  GetSkarl()->RunFrame();
  EXPECT_THAT(TakeLog(), ElementsAre("p First", "p Second", "p Third"));
  Wait(499);
  EXPECT_THAT(TakeLog(), IsEmpty());
  Wait(1);
  EXPECT_THAT(TakeLog(), ElementsAre("p Late"));
}

TEST_F(FrameLoopTest, AMessageThatAlwaysPostsAnotherDoesNotHoldTheFrame) {
  Probe& probe = MakeProbe(Root(), "p");
  probe.onMessage = [&](std::string_view) { Post(probe, "Again"); };
  Post(probe, "Again");
  // This returns only if messages posted during the frame cannot keep it going without end.
  GetSkarl()->RunFrame();
  EXPECT_FALSE(TakeLog().empty());
}

TEST_F(FrameLoopTest, TicksKeepTheirIntervalAndAskingAgainDoesNotDoubleThem) {
  Probe& probe = MakeProbe(Root(), "p");
  GetSkarl()->AddTickSignal(probe.GetRuntimePanel(), 100);
  GetSkarl()->AddTickSignal(probe.GetRuntimePanel(), 100);
  // Five steps of 50 ms reach 250, so an interval of 100 comes due twice; a second signal kept
  // beside the first would make four ticks.
  for (int step = 0; step < 5; ++step) {
    Automation().AdvanceClock(50);
    Settle();
  }
  EXPECT_THAT(TakeLog(), ElementsAre("p Tick", "p Tick"));
}

TEST_F(FrameLoopTest, AMarkedPanelGetsItsMessagesBeforeItGoes) {
  Probe& probe = MakeProbe(Root(), "p");
  const SerialHandle handle = GetSkarl()->PanelToHandle(probe.GetRuntimePanel());
  probe.onMessage = [&](std::string_view name) {
    if (name != "Tick") return;
    probe.MarkForDeletion();
    Post(probe, "Farewell");
    Post(probe, "TooLate", 1);
  };
  GetSkarl()->AddTickSignal(probe.GetRuntimePanel());
  GetSkarl()->RunFrame();
  // A new panel might take the place of the deleted one. The old handle must not lead to it, nor
  // may the delayed message, which would show in the shared log.
  MakeProbe(Root(), "successor");
  EXPECT_EQ(GetSkarl()->HandleToPanel(handle), kNoPanel);
  Wait(2000);
  EXPECT_THAT(TakeLog(), ElementsAre("p Tick", "p Farewell"));
}

TEST_F(FrameLoopTest, APanelMayDeleteItsWindowInsideAnyHandler) {
  for (std::string_view last : {"CursorEntered", "MousePressed", "KeyCodePressed", "Tick"}) {
    Probe& window = MakeWindow(Root(), "w", {0, 0, 100, 100});
    window.onMessage = [&](std::string_view name) {
      if (name == last) delete &window;
    };
    GetSkarl()->AddTickSignal(window.GetRuntimePanel());
    // Makes the tick due and sets this round's press apart from the one before, as a quick second
    // press would come as MouseDoublePressed and not match.
    Automation().AdvanceClock(1000);
    // Starts outside, so that the next move enters the window.
    Automation().MoveMouse({500, 500});
    Automation().MoveMouse({10, 10});
    Automation().PressMouse(MouseCode::kLeft);
    Automation().ReleaseMouse(MouseCode::kLeft);
    PressKey(KeyCode::kA);
    EXPECT_THAT(ShownWindows(), IsEmpty()) << last;
  }
}

TEST_F(FrameLoopTest, AFrameInsideAHandlerGoesOnButSparesThatHandlersPanel) {
  Probe& window = MakeWindow(Root(), "w", {0, 0, 100, 100});
  Probe& child = MakeProbe(window, "child");
  Probe& other = MakeProbe(Root(), "other");
  TakeLog();
  // The inner frame delivers to other but must keep the window, as its child's handler is still
  // running; the window goes by the end of the outer frame.
  child.onMessage = [&](std::string_view) {
    window.MarkForDeletion();
    GetSkarl()->RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("child Outer", "other Inner"));
    EXPECT_THAT(ShownWindows(), ElementsAre(&window));
  };
  Post(child, "Outer");
  Post(other, "Inner");
  GetSkarl()->RunFrame();
  EXPECT_THAT(ShownWindows(), IsEmpty());
}

TEST_F(FrameLoopTest, OnlyAWindowThatAsksIsPainted) {
  Probe& window = MakeWindow(Root(), "w", {0, 0, 100, 100});
  Probe& child = MakeProbe(window, "child", {0, 0, 10, 10});
  MakeWindow(window, "dialog", {200, 0, 100, 100});
  GetSkarl()->AddTickSignal(window.GetRuntimePanel());
  window.PostMessage(&child, MakeKeyValues("Timer"), /*delaySeconds=*/0.5f);
  const int before = Automation().GetPaintCount();
  Wait(1000);
  EXPECT_EQ(Automation().GetPaintCount(), before);
  child.Repaint();
  Wait(1000);
  // The count grows by one, as w is painted and its dialog is not.
  EXPECT_EQ(Automation().GetPaintCount(), before + 1);
}

TEST_F(FrameLoopTest, ABroadcastAndTheTrayReachTheRoot) {
  Probe& root = MakeProbe(Root(), "root");
  const RuntimePanel handle = root.GetRuntimePanel();
  GetSurface()->SetEmbeddedPanel(handle);
  GetSurface()->SetNotifyIcon(handle, GetSchemeManager()->GetIconImage("icon"), handle, "Hello");
  EXPECT_EQ(Automation().GetTrayTooltip(), "Hello");
  Automation().ClickTrayIcon("CONTEXTMENU");
  Settle();
  os::BroadcastToWindows({os::kShutdownPlatformMessage});
  Settle();
  EXPECT_THAT(TakeLog(), ElementsAre("root NotifyIconMsg", "root Quit"));
  // A null icon takes the tray entry away, and its tooltip with it.
  GetSurface()->SetNotifyIcon(handle, nullptr, kNoPanel, "");
  EXPECT_EQ(Automation().GetTrayTooltip(), std::nullopt);
}

}  // namespace
}  // namespace test
