/*
 * Checks which panels a frame paints again after a change. PaintedBy settles the panels, empties
 * the record of painted ones, makes one change and settles again, so that its answer stems from
 * that change. The tests lay panels out so that some meet the changed area and others do not, and
 * the last one turns on a check that compares a partial paint with a full one.
 */
#include <functional>

#include "skarl2/controls/images/AnimatingImagePanel.h"
#include "skarl2/controls/lists/ListPanel.h"
#include "skarl2/controls/scrolling/ScrollBar.h"
#include "skarl2/controls/text/TextEntry.h"
#include "tests/host/runtime/Probe.h"
#include "tests/support/ScopedVariable.h"

namespace test {
namespace {

using namespace skarl2;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAreArray;
using testing::Not;

class DamageTest : public RuntimeTest {
 protected:
  // Settles, makes the change, and answers the panels that the frames after it painted.
  static std::vector<std::string> PaintedBy(const std::function<void()>& change) {
    // Without this, paints still pending from the setup would show up in the answer.
    Settle();
    Automation().TakePaintedPanels();
    change();
    Settle();
    std::vector<std::string> names;
    for (const RuntimePanel panel : Automation().TakePaintedPanels())
      names.emplace_back(GetPanelTree()->GetName(panel));
    return names;
  }
};

TEST_F(DamageTest, AFrameRepaintsOnlyThePanelsThatMeetWhatChanged) {
  Probe& window = MakeWindow(Root(), "w", {300, 200, 200, 150});
  Probe& a = MakeProbe(window, "a", {0, 0, 50, 50});
  // Reaches beyond its parent, which clips it to its lower right corner.
  Probe& inA = MakeProbe(a, "inA", {40, 40, 30, 30});
  // Lies at 52 to 58, outside a but within the unclipped 40 to 70 of inA, so it would be painted
  // if damage ignored the clipping.
  Probe& outsideA = MakeProbe(window, "outsideA", {52, 52, 6, 6});
  Probe& underB = MakeProbe(window, "underB", {70, 10, 20, 20});
  Probe& b = MakeProbe(window, "b", {60, 0, 50, 50});
  Probe& c = MakeProbe(window, "c", {0, 100, 50, 40});
  Probe& popup = MakeWindow(window, "popup", {320, 260, 40, 40});
  Probe& inPopup = MakeProbe(popup, "inPopup", {0, 0, 10, 10});
  // Starts at 160, to the right of the rectangle around the other children, so only damage to the
  // whole window reaches it.
  MakeProbe(window, "far", {160, 0, 30, 30});

  struct Case {
    const char* change;
    std::function<void()> make;
    std::vector<std::string> painted;
  };
  // The cases run in order on the same panels, and each starts from what the one before left: b is
  // hidden, shown, moved, and then stays at its new place. The move names w twice because the old
  // place and the new are separate rectangles, each painted from the window up.
  const Case cases[] = {
      {"a repaint takes the children along", [&] { a.Repaint(); }, {"w", "a", "inA"}},
      {"a message to a child stays within its clip rectangle",
       [&] { inA.PostMessage(&inA, MakeKeyValues("Poke")); },
       {"w", "a", "inA"}},
      {"a hidden panel leaves what lay below", [&] { b.SetVisible(false); }, {"w", "underB"}},
      {"a hidden panel paints nothing when it changes", [&] { b.Repaint(); }, {}},
      {"showing it paints it", [&] { b.SetVisible(true); }, {"w", "underB", "b"}},
      {"a move paints the old place and the new",
       [&] { b.SetPos(60, 95); },
       {"w", "underB", "w", "b"}},
      {"a popup is a window of its own", [&] { popup.Repaint(); }, {"popup", "inPopup"}},
      {"a popup's child damages only the popup", [&] { inPopup.Repaint(); }, {"popup", "inPopup"}},
      {"a popup moves with its pixels", [&] { popup.SetPos(330, 270); }, {}},
      {"many rectangles become the one that holds them",
       [&] {
         // After its move b ends at 110, 145, so the five areas together span 0, 0 to 110, 145,
         // and each panel in there is painted once.
         for (Probe* each : {&a, &underB, &b, &c, &outsideA})
           each->Repaint();
       },
       {"w", "a", "inA", "outsideA", "underB", "b", "c"}},
      {"a change of size paints the whole window",
       [&] { window.SetSize(210, 150); },
       {"w", "a", "inA", "outsideA", "underB", "b", "c", "far"}},
  };
  for (const Case& each : cases)
    EXPECT_THAT(PaintedBy(each.make), ElementsAreArray(each.painted)) << each.change;
}

TEST_F(DamageTest, ScrollingAListPaintsNothingBesideIt) {
  EditablePanel& window = Window();
  auto& list = *new ListPanel(&window, "list");
  list.SetBounds(0, 0, 200, 150);
  list.AddColumnHeader(0, "name", "Name", 180);
  KeyValues row("row");
  for (int i = 0; i < 100; ++i) {
    row.SetInt("name", i);
    list.AddItem(row);
  }
  MakeProbe(window, "beside", {210, 0, 50, 50});
  Probe& below = MakeProbe(window, "below", {0, 160, 200, 50});
  Settle();
  auto& bar = Find<ScrollBar>(list, "VertScrollBar");
  // Only membership is checked, since parts of the list, such as its scroll bar, may be painted
  // too.
  EXPECT_THAT(PaintedBy([&] { TurnWheel(list, -3); }),
              AllOf(Contains("list"), Not(Contains("beside")), Not(Contains("below"))));
  EXPECT_GT(bar.GetValue(), 0);
  EXPECT_THAT(PaintedBy([&] { below.Repaint(); }),
              AllOf(Contains("below"), Not(Contains("list")), Not(Contains("beside"))));
}

TEST_F(DamageTest, ABlinkingCaretAndAThrobberPaintThemselvesAndNothingElse) {
  auto& entry = Add<TextEntry>({0, 0, 100, 24}, "entry");
  WriteFile("Art/Dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
      <circle cx="8" cy="8" r="8" fill="#ffff00"/></svg>)");
  auto& throbber = Add<AnimatingImagePanel>({0, 40, 16, 16}, "throbber");
  for (int frame = 0; frame < 2; ++frame)
    throbber.AddImage(GetSchemeManager()->GetImage("art\\dot"));
  MakeProbe(Window(), "beside", {200, 0, 50, 50});
  entry.RequestFocus();
  // The focus was asked for before PaintedBy settles, so the paint it causes is dropped, and the
  // entry must paint again within these 450 ms.
  EXPECT_THAT(PaintedBy([] { Wait(450); }), AllOf(Contains("entry"), Not(Contains("beside"))));
  throbber.StartAnimation();
  EXPECT_THAT(PaintedBy([] { Wait(150); }), AllOf(Contains("throbber"), Not(Contains("beside"))));
}

TEST_F(DamageTest, TheCheckFindsAPanelThatChangesItsLookWithoutAsking) {
  // The threadsafe style starts the test binary again for the child process, which runs this test
  // from its beginning, so the variable and the panels are set up there anew.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const ScopedVariable check("TOVEK_CHECK_DAMAGE", "1");
  Probe& window = MakeWindow(Root(), "w", {300, 200, 200, 150});
  Probe& silent = MakeProbe(window, "silent", {0, 0, 50, 50});
  Probe& other = MakeProbe(window, "other", {100, 0, 50, 50});
  Color color = {255, 0, 0, 255};
  silent.onPaint = [&](ISurface& surface) {
    surface.DrawSetColor(color);
    surface.DrawFilledRect(0, 0, 50, 50);
  };
  Settle();
  // Nothing reports the new colour of silent. The repaint of other, at 100 to 150, gives the
  // window a frame to paint that does not touch the stale square.
  const auto changeSilently = [&] {
    color = {0, 0, 255, 255};
    other.Repaint();
    Settle();
  };
  EXPECT_DEATH(changeSilently(),
               "window w .* differs from a full paint in 50x50 at 0,0, covered by w .* silent");
}

}  // namespace
}  // namespace test
