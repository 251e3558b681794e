/*
 * Checks how a scroll bar turns values into nob positions and back, and how clicks, drags and held
 * arrows change the value. The bars have a range of 0 to 100 and a window of 10, so values run
 * from 0 to 90. Presses are sent either with the helpers that settle or straight to the
 * automation, where the exact time matters.
 */
#include "skarl2/controls/scrolling/ScrollBar.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace {

using namespace skarl2;
using namespace test;
using testing::ElementsAre;
using Range = ScrollBar::Range;

class ScrollBarTest : public ToolkitTest {
 protected:
  // Its track is 100 pixels long. It is disabled, as owners have it, and works all the same.
  ScrollBar& AddBar(bool vertical) {
    // The upright bar is 136 long, of which the buttons at its ends take 36.
    auto& bar = Add<ScrollBar>(vertical ? Rect{0, 0, 18, 136} : Rect{40, 8, 135, 18}, "", vertical);
    bar.SetEnabled(false);
    bar.SetRangeWindow(10);
    bar.SetRange(0, 100);
    Settle();
    return bar;
  }
};

TEST_F(ScrollBarTest, NobFollowsTheClampedValue) {
  auto& bar = AddBar(true);
  const struct {
    int asked;
    int value;
    // The nob is 18 pixels long, which leaves 82 to travel: 45 of 90 puts its start at 41, and 90
    // puts it at 82.
    Range nob;
  } cases[] = {{45, 45, {41, 59}}, {-5, 0, {0, 18}}, {500, 90, {82, 100}}};
  for (const auto& [asked, value, nob] : cases) {
    bar.SetValue(asked);
    EXPECT_EQ(bar.GetValue(), value);
    EXPECT_EQ(bar.GetSlider()->GetNobPos(), nob) << asked;
  }
  bar.SetRange(0, 4);
  bar.SetValue(0);
  // The range is smaller than the window, and the upper limit wins over the lower one: 4 - 10 =
  // -6.
  EXPECT_EQ(bar.GetValue(), -6);
}

TEST_F(ScrollBarTest, TrackPagesAndNobDragsToBothEnds) {
  for (const bool vertical : {true, false}) {
    SCOPED_TRACE(vertical);
    auto& bar = AddBar(vertical);
    auto& slider = *bar.GetSlider();
    const auto along = [=](int pixels) { return vertical ? Point{9, pixels} : Point{pixels, 9}; };
    // A click on the track moves by one window: two beyond the nob give 20, and one before it goes
    // back to 10.
    Click(slider, along(80));
    Click(slider, along(80));
    Click(slider, along(2));
    EXPECT_EQ(bar.GetValue(), 10);

    MoveMouse(slider, along(15));
    PressMouse();
    // Dragging from 15 to 47 is 32 of the 82 pixels, or about 35 steps on top of 10; rounding
    // makes it 44 or 45 depending on the direction. Positions far outside the bar still count
    // while the button is held, and stop at the ends.
    for (const auto& [pixels, value] : {std::pair(47, vertical ? 44 : 45), {-50, 0}, {250, 90}}) {
      MoveMouse(slider, along(pixels));
      EXPECT_EQ(bar.GetValue(), value);
    }
    ReleaseMouse();
    MoveMouse(slider, along(15));
    EXPECT_EQ(bar.GetValue(), 90);
  }
}

TEST_F(ScrollBarTest, DraggingANobThatFillsItsTrackKeepsTheValue) {
  auto& bar = AddBar(true);
  // Leaves 50 - 36 = 14 pixels of track, less than the nob's 18, so there is no travel to work out
  // a value from.
  bar.SetTall(50);
  bar.SetValue(30);
  Settle();
  Drag(*bar.GetSlider(), {9, 5}, {0, 40});
  EXPECT_EQ(bar.GetValue(), 30);
}

TEST_F(ScrollBarTest, HeldArrowStepsAtOnceAndRepeatsAfterAPause) {
  auto& bar = AddBar(true);
  bar.SetButtonPressedScrollValue(1);
  MoveMouse(*bar.GetButton(1));
  // Time that passes before the press must not count towards the pause.
  Automation().AdvanceClock(5000);
  PressMouse();
  // The first step comes with the press. The second comes after 400 milliseconds, at 399 + 1, and
  // the next 50 later.
  for (const auto& [millis, value] : {std::pair(399, 1), {1, 2}, {49, 2}, {1, 3}}) {
    Automation().AdvanceClock(millis);
    Settle();
    EXPECT_EQ(bar.GetValue(), value);
  }
  ReleaseMouse();
  Wait(500);
  EXPECT_EQ(bar.GetValue(), 3);
}

TEST_F(ScrollBarTest, ClickWithinOneFrameStepsAndReportsEvenAtTheEnd) {
  auto& bar = AddBar(true);
  auto& log = Listen(bar);
  MoveMouse(*bar.GetButton(0));
  // Press and release go in without settling between them, so both fall into one frame.
  Automation().PressMouse(MouseCode::kLeft);
  Automation().ReleaseMouse(MouseCode::kLeft);
  Settle();
  // The message gives the position asked for, 0 - 20, while the value itself stays within its
  // range.
  EXPECT_THAT(log.Take(), ElementsAre("ScrollBarSliderMoved position=-20"));
  EXPECT_EQ(bar.GetValue(), 0);
}

}  // namespace
