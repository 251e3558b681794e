/*
 * Rests the mouse on panels with hints and checks when the tooltip appears, where it is placed and
 * how its text is wrapped. The tooltip is found as the shown window that is a TextEntry, so a null
 * pointer means that none is visible. Time passes only through the simulated waits, which makes
 * the 500 ms delay exact.
 */
#include "skarl2/controls/core/Tooltip.h"
#include "skarl2/controls/text/TextEntry.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {
namespace {

using namespace skarl2;

class TooltipTest : public ToolkitTest {
 protected:
  Panel& AddHinted(std::string_view tip, int y = 0) {
    auto& panel = Add<Panel>({0, y, 100, 40});
    panel.GetTooltip().SetText(tip);
    return panel;
  }

  static TextEntry* Tip() { return ShownWindow<TextEntry>(); }

  static TextEntry* Hover(Panel& panel) {
    MoveMouse(panel);
    Wait(500);
    return Tip();
  }
};

TEST_F(TooltipTest, ShowsAfterTheDelayUntilTheCursorLeaves) {
  Panel& panel = AddHinted("Hint");
  MoveMouse(panel);
  Wait(475);
  EXPECT_EQ(Tip(), nullptr);
  Wait(25);
  ASSERT_NE(Tip(), nullptr);
  EXPECT_EQ(Tip()->GetPos(), GetInput()->GetCursorPos() + (Point{0, 20}));

  const int paints = Automation().GetPaintCount();
  AddHinted("Another", 400);
  Wait(100);
  EXPECT_EQ(Tip()->GetText(), "Hint");
  // An open tip must not repaint on every frame, so 100 ms may add one paint at most.
  EXPECT_LE(Automation().GetPaintCount(), paints + 1);

  MoveMouse(Window());
  EXPECT_EQ(Tip(), nullptr);
  MoveMouse(panel);
  // The mouse leaves the panel before the delay is over, which must cancel the tip that was due.
  EXPECT_EQ(Hover(Window()), nullptr);
}

TEST_F(TooltipTest, StaysOnTheScreen) {
  Panel& panel = AddHinted("A hint");
  Window().SetPos(0, 730);
  // Twenty below the cursor, the tip would start at 750 or lower. It has to end there instead, and
  // likewise it is moved left at the right edge.
  EXPECT_EQ(Hover(panel)->GetBounds().Bottom(), 750);
  Window().SetPos(960, 0);
  EXPECT_EQ(Hover(panel)->GetBounds().Right(), 1010);
}

TEST_F(TooltipTest, LongTextsBecomeAWideBlock) {
  Panel& panel = AddHinted("Short hint");
  EXPECT_EQ(Hover(panel)->GetNumLines(), 1);

  panel.GetTooltip().SetText(
      "A much longer hint, which goes on and on about what this control does");
  // The text changes while the tip is open, so the tip has to lay itself out again without a new
  // hover.
  Settle();
  EXPECT_GT(Tip()->GetNumLines(), 2);
  EXPECT_GE(Tip()->GetWide(), 2 * Tip()->GetTall());

  MoveMouse(Window());
  panel.GetTooltip().SetTooltipFormatToSingleLine();
  EXPECT_EQ(Hover(panel)->GetNumLines(), 1);
}

TEST_F(TooltipTest, OutlivesThePanelThatShowedIt) {
  Panel& first = AddHinted("First");
  Panel& second = AddHinted("Second", 50);
  ASSERT_NE(Hover(first), nullptr);
  // The panel is deleted while its tip is showing. The next hover must find a working tip with the
  // new text.
  delete &first;
  ASSERT_NE(Hover(second), nullptr);
  EXPECT_EQ(ShownText(*Tip()), "Second");
}

}  // namespace
}  // namespace test
