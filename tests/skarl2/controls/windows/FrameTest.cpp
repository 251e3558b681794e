/*
 * Drags, clicks and types at frame windows and checks their bounds, visibility, commands, native
 * titles and saved settings. Tests open frames of a known size at a known place, so that points in
 * the title bar and on the grips can be given as constants. The frame class used for most tests
 * notes each command before passing it on to the real handling, and lets a test choose the
 * preferred bounds.
 */
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/menus/Menu.h"
#include "skarl2/controls/windows/Frame.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The bounds are on the screen, while the three points below are inside the frame, counted from
// its upper left corner.
constexpr Rect kBounds = {200, 200, 300, 200};
constexpr Point kCaption = {100, 15};
constexpr Point kIcon = {15, 15};
constexpr Point kLastTitleButton = {283, 15};

class TestFrame : public Frame {
 public:
  using Frame::Frame;

  std::optional<Rect> GetDefaultScreenPosition() override { return defaultBounds; }
  void OnCommand(std::string_view command) override {
    // The note is taken first, so it is there whatever the base class does with the command.
    commands.emplace_back(command);
    Frame::OnCommand(command);
  }

  std::optional<Rect> defaultBounds;
  std::vector<std::string> commands;
};

class FrameTest : public ToolkitTest {
 protected:
  TestFrame& Open(Rect bounds = kBounds) {
    auto* frame = new TestFrame(&Root(), "Frame");
    frame->SetBounds(bounds);
    frame->Activate();
    Settle();
    return *frame;
  }

  // Reads the title that the system window has, which is separate from the text the frame draws in
  // its caption.
  static std::u16string WindowTitle(const Frame& frame) {
    return Automation().GetWindowTitle(frame.GetRuntimePanel());
  }
};

TEST_F(FrameTest, GripsResizeDownToTheMinimumAndKeepTheOppositeEdge) {
  // Edges follow the mouse in one direction only: the top grip moved by {30, -20} ignores the 30
  // and gives y 180 and height 220. The last case would leave 20 by 20, so the size stops at 128
  // by 66 while the lower right corner stays at (500, 400).
  const struct {
    Point grip;
    Point travel;
    Rect expected;
  } cases[] = {
      {{150, 2}, {30, -20}, {200, 180, 300, 220}}, {{150, 197}, {30, 20}, {200, 200, 300, 220}},
      {{2, 100}, {-30, 20}, {170, 200, 330, 200}}, {{297, 100}, {30, 20}, {200, 200, 330, 200}},
      {{6, 6}, {10, 20}, {210, 220, 290, 180}},    {{297, 2}, {10, 20}, {200, 220, 310, 180}},
      {{6, 194}, {10, 20}, {210, 200, 290, 220}},  {{284, 184}, {10, 20}, {200, 200, 310, 220}},
      {{2, 2}, {280, 180}, {372, 334, 128, 66}},
  };
  Frame& frame = Open();
  for (const auto& [grip, travel, expected] : cases) {
    frame.SetBounds(kBounds);
    Settle();
    Drag(frame, grip, travel);
    EXPECT_EQ(frame.GetBounds(), expected) << grip.x << "," << grip.y;
  }
}

TEST_F(FrameTest, FixedFrameIgnoresDragsAndShowsNoResizeCursor) {
  Frame& frame = Open();
  // The resize cursor is shown first, so that the arrow at the end proves a change.
  MoveMouse(frame, {295, 195});
  EXPECT_EQ(Automation().GetCursor(), CursorCode::kResizeFalling);
  frame.SetSizeable(false);
  frame.SetMoveable(false);
  Drag(frame, kCaption, {50, 50});
  Drag(frame, {295, 195}, {-3, -3});
  EXPECT_EQ(frame.GetBounds(), kBounds);
  EXPECT_EQ(Automation().GetCursor(), CursorCode::kArrow);
}

TEST_F(FrameTest, CaptionSnapsToTheWorkAreaAndToOtherWindows) {
  Open({700, 300, 200, 150});
  // The frame is 300 by 200. At the work area's edge 9 pixels snap and 10 do not, while at another
  // window's edge 10 snap and 11 do not: dropped at 390, the right side is at 690 and jumps to the
  // other's left side at 700. At {395, 20} the frame ends at y 220, above the other window's top
  // at 300, so there is no side to snap to.
  const struct {
    Point dropped;
    Point expected;
  } cases[] = {
      {{9, 9}, {0, 0}},         {{10, 10}, {10, 10}},     {{715, 560}, {724, 568}},
      {{390, 200}, {400, 200}}, {{389, 200}, {389, 200}}, {{395, 20}, {395, 20}},
      {{650, 460}, {650, 450}}, {{650, 90}, {650, 100}},
  };
  Frame& frame = Open();
  for (const auto& [dropped, expected] : cases) {
    frame.SetBounds(kBounds);
    Settle();
    // The caption moves with the mouse, so the way to drag is the difference between the two
    // positions.
    Drag(frame, kCaption, dropped - frame.GetPos());
    EXPECT_EQ(frame.GetPos(), expected);
  }
}

TEST_F(FrameTest, EveryCloseGestureClosesAndReleasesModality) {
  const std::function<void(Frame&)> gestures[] = {
      [](Frame& frame) { Click(frame, kLastTitleButton); },
      [](Frame&) {
        PressKeys({KeyCode::kLeftAlt, KeyCode::kF4});
      },
      [](Frame& frame) { DoubleClick(frame, kIcon); },
      [](Frame& frame) {
        Click(frame, kIcon);
        Click(*frame.GetSysMenu(), "Close");
      },
  };
  Frame& frame = Open();
  for (const auto& gesture : gestures) {
    // Closing only hides this frame, so the same one can be shown again for the next gesture. It
    // is made modal each time, because a modal panel left behind would block input to all other
    // windows.
    frame.Activate();
    GetInput()->SetAppModalPanel(frame.GetRuntimePanel());
    Settle();
    EXPECT_THAT(ShownWindows(), ElementsAre(&frame));
    gesture(frame);
    EXPECT_THAT(ShownWindows(), IsEmpty());
    EXPECT_EQ(GetInput()->GetAppModalPanel(), kNoPanel);
  }
}

TEST_F(FrameTest, MinimizeTakesTheHiddenCloseButtonsPlaceAndFlashingEndsWithFocus) {
  Frame& frame = Open();
  frame.SetMinimizeButtonVisible(true);
  frame.SetCloseButtonVisible(false);
  // With the close button hidden, the minimize button moves to the last place, so the same point
  // now minimizes.
  Click(frame, kLastTitleButton);
  EXPECT_TRUE(frame.IsMinimized());

  // This asks for attention without restoring the window, and the flashing has to go on until the
  // frame is really activated.
  frame.ActivateMinimized();
  Wait(4000);
  EXPECT_TRUE(frame.IsMinimized());
  EXPECT_TRUE(Automation().IsWindowFlashing(frame.GetRuntimePanel()));
  frame.Activate();
  Wait(4000);
  EXPECT_FALSE(frame.IsMinimized());
  EXPECT_FALSE(Automation().IsWindowFlashing(frame.GetRuntimePanel()));
}

TEST_F(FrameTest, KeysReachTheDefaultButtonHotkeysAndCancel) {
  TestFrame& frame = Open();
  auto* button = new Button(&frame, "Go", "&Go");
  button->SetCommand("Go");
  button->SetAsDefaultButton(true);
  Settle();
  // Enter presses the default button and 'g' its hotkey, which gives "Go" twice. Once the button
  // is disabled, Enter must do nothing, and Escape sends "Cancel".
  PressKey(KeyCode::kEnter);
  Type("g");
  button->SetEnabled(false);
  PressKey(KeyCode::kEnter);
  PressKey(KeyCode::kEscape);
  EXPECT_THAT(frame.commands, ElementsAre("Go", "Go", "Cancel"));
}

// A button whose command no class takes still does nothing, but the debug log names it.
TEST_F(FrameTest, ACommandThatNoClassTakesIsLoggedAndATakenOneIsNot) {
  TestFrame& frame = Open();
  auto* typo = new Button(&frame, "Typo", "Typo");
  typo->SetCommand("Minimise");
  typo->SetBounds({10, 40, 80, 24});
  auto* minimize = new Button(&frame, "Minimize", "Minimize");
  // Commands are matched without regard to case, so this one is taken and must leave the log
  // empty.
  minimize->SetCommand("MINIMIZE");
  minimize->SetBounds({10, 70, 80, 24});
  Settle();
  // Empties the log, so that what follows comes from the clicks alone.
  Automation().TakeDebugOutput();

  Click(*typo);
  Settle();
  EXPECT_EQ(Automation().TakeDebugOutput(), "Frame \"Frame\" takes no command \"Minimise\"\n");
  EXPECT_TRUE(frame.IsVisible());
  Click(*minimize);
  Settle();
  EXPECT_EQ(Automation().TakeDebugOutput(), "");
}

TEST_F(FrameTest, UserConfigIsKeptInsideTheWorkArea) {
  Automation().SetScreen({1024, 768}, {40, 20, 900, 700});
  // The work area runs from (40, 20) to (940, 720). With neither config nor preferred bounds the
  // frame is centred, as 40 + (900 - 300) / 2 = 340. Config values override the preferred ones,
  // and sizes are raised to the minimum. Positions are limited to 640 and 520, even for the
  // largest int, where adding the height would overflow. A frame wider than the area keeps its
  // left edge inside.
  const struct {
    std::string_view config;
    std::optional<Rect> preferred;
    Rect expected;
  } cases[] = {
      {"", {}, {340, 270, 300, 200}},
      {"", Rect{50, 60, 200, 100}, {50, 60, 200, 100}},
      {"xpos 70 ypos 80 wide 50 tall 20", Rect{50, 60, 200, 100}, {70, 80, 128, 66}},
      {"xpos 900 ypos 2147483647", {}, {640, 520, 300, 200}},
      {"xpos 100 ypos -5 wide 1000", {}, {40, 20, 1000, 200}},
  };
  for (const auto& [text, preferred, expected] : cases) {
    TestFrame& frame = Open();
    frame.defaultBounds = preferred;
    KeyValues config("config");
    config.LoadFromText("config { " + std::string(text) + " }");
    frame.ApplyUserConfigSettings(config);
    EXPECT_EQ(frame.GetBounds(), expected) << text;
  }
}

TEST_F(FrameTest, ClosingRemembersThePlaceForTheNextFrame) {
  const HandleTo<Frame> first = &Open();
  // Loading also ties the frame to the name under which closing will save its bounds.
  first->LoadUserConfig("Place");
  first->SetBounds(10, 20, 310, 220);
  first->SetDeleteSelfOnClose(true);
  first->Close();
  Settle();
  EXPECT_FALSE(first);

  Frame& second = Open();
  // A frame of fixed size takes over the saved position but keeps its own 300 by 200.
  second.SetSizeable(false);
  second.LoadUserConfig("Place");
  EXPECT_EQ(second.GetBounds(), (Rect{10, 20, 300, 200}));
}

TEST_F(FrameTest, LayoutSetsTheTitleButNeverTheVisibility) {
  GetLocalize()->AddString("Greeting", u"Hello %who%");
  auto* frame = new Frame(&Root(), "Frame");
  // The layout's "visible" is ignored, so the frame stays hidden until it is activated.
  frame->ApplySettings(*MakeKeyValues("Frame", "visible", 1, "title", "#Greeting", "wide", 300));
  EXPECT_FALSE(frame->IsVisible());

  // The variable is set after the token, and has to fill %who% in both the native title and the
  // drawn caption.
  frame->SetDialogVariable("who", "Zoë");
  frame->Activate();
  Settle();
  EXPECT_EQ(WindowTitle(*frame), u"Hello Zoë");
  EXPECT_THAT(ShownText(*frame), HasSubstr("Hello Zoë"));

  frame->ApplySettings(*MakeKeyValues("Frame", "settitlebarvisible", 0));
  // Once a layout has removed the title bar, a later 1 does not bring it back: the client area
  // still starts at 0 and 0 is saved. The default of -1 would show a key that was not saved.
  frame->ApplySettings(*MakeKeyValues("Frame", "settitlebarvisible", 1));
  EXPECT_TRUE(frame->IsVisible());
  EXPECT_EQ(frame->GetClientArea().y, 0);
  KeyValues saved("Frame");
  frame->GetSettings(saved);
  EXPECT_EQ(saved.GetString("title"), "#Greeting");
  EXPECT_EQ(saved.GetInt("settitlebarvisible", -1), 0);

  frame->SetTitle("#NoSuchToken");
  // A token with no translation gives an empty title instead of showing the token itself.
  EXPECT_EQ(WindowTitle(*frame), u"");
}

}  // namespace
}  // namespace test
