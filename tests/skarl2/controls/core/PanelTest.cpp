/*
 * Exercises the base panel inside a running window: lifetime, lookup, messages, signals, input,
 * painting and settings. Probes write their name and what reached them into one list shared
 * through the fixture, so the expected strings show both the receiver and the order. Posted
 * messages wait in a queue until Settle runs it, and TakeEvents settles before it empties the
 * list. Several tests use that gap to delete or replace a panel between posting and delivery.
 */
#include "skarl2/controls/core/Panel.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace skarl2 {
namespace {

using namespace test;
using testing::ElementsAre;

// Notes what reaches its hooks and handlers.
class Probe : public Panel {
 public:
  Probe(Panel* parent, std::string_view name, std::vector<std::string>& events)
      : Panel(parent, name), events_(events) {}

  const ClassMessageMap& GetMessageMap() const override {
    // Built once, on the first call, and linked to the map of Panel. Each entry gives a message,
    // its handler and the keys that fill the handler's parameters in order.
    static const ClassMessageMap& map =
        DefineMessageMap("Probe", Panel::GetMessageMap(),
                         {
                             {"Number", &Probe::OnNumber, "code"},
                             {"Sender", &Probe::OnSender, "panel"},
                             {"Unsupported", &Probe::OnUnsupported, "a", "b"},
                         });
    return map;
  }

 private:
  void Note(const std::string& event) { events_.push_back(std::string(GetName()) + " " + event); }
  void OnNumber(int number) { Note(std::to_string(number)); }
  // A sender that died before delivery arrives as null and is noted as "nobody".
  void OnSender(Panel* sender) { Note(sender ? std::string(sender->GetName()) : "nobody"); }
  // Dispatch does not support this pair of parameter types, so a note from here would mean that
  // the handler was called all the same.
  void OnUnsupported(float, int) { Note("unsupported"); }
  void OnMousePressed(MouseCode) override { Note("pressed"); }
  void OnMouseWheeled(int) override { Note("wheel"); }
  void OnKeyTyped(char16_t) override { Note("typed"); }

  std::vector<std::string>& events_;
};

// A panel of another module.
class ForeignPanel : public Panel {
 public:
  using Panel::Panel;

  // A module name unlike that of the other panels is what makes this one foreign to them.
  std::string_view GetModuleName() const override { return "Another"; }
  void OnMove() override { ++moves; }

  int moves = 0;
};

class PanelTest : public ToolkitTest {
 protected:
  Probe& NewProbe(std::string_view name, Rect bounds = {0, 0, 50, 50}) {
    return Add<Probe>(bounds, name, events_);
  }
  std::vector<std::string> TakeEvents() {
    Settle();
    return std::exchange(events_, {});
  }

  std::vector<std::string> events_;
};

TEST_F(PanelTest, DeletesItsChildrenUnlessTheyOptOut) {
  auto parent = std::make_unique<Panel>();
  const PanelHandle owned(new Panel(parent.get()));
  // Lives on the stack, so its parent must not delete it; with SetAutoDelete(false) it is merely
  // detached.
  Panel survivor(parent.get());
  survivor.SetAutoDelete(false);

  parent.reset();
  EXPECT_FALSE(owned);
  EXPECT_EQ(survivor.GetParent(), nullptr);
}

TEST_F(PanelTest, MarkedPanelGetsItsMessagesAndOutlivesItsParentUntilTheFrameEnds) {
  auto* parent = new Panel(&Root());
  auto* probe = new Probe(parent, "probe", events_);
  const PanelHandle handle(probe);
  Root().PostMessage(probe, MakeKeyValues("Number", "code", 1));
  // Marking it takes the probe out of its parent's hands: the parent's deletion below spares it,
  // the queued message still arrives, and then it is deleted once although marked twice.
  probe->MarkForDeletion();
  probe->MarkForDeletion();
  delete parent;

  EXPECT_THAT(TakeEvents(), ElementsAre("probe 1"));
  EXPECT_FALSE(handle);
}

TEST_F(PanelTest, FindsChildrenDepthFirstInAnyCase) {
  // This "OK" lies inside "first", which comes before the other child, so the deep search meets it
  // first. The plain search looks at direct children and finds the later "ok".
  auto* grandchild = new Panel(new Panel(&Window(), "first"), "OK");
  auto* child = new Panel(&Window(), "ok");
  EXPECT_EQ(Window().FindChildByName("Ok", true), grandchild);
  EXPECT_EQ(Window().FindChildByName("Ok"), child);
  // "first" is the parent of the grandchild and not its sibling.
  EXPECT_EQ(grandchild->FindSiblingByName("first"), nullptr);
}

TEST_F(PanelTest, LeavesAnotherModulesChildrenAlone) {
  ForeignPanel& foreign = Add<ForeignPanel>({0, 0, 50, 50}, "foreign");
  // Settings and layout requests that a window passes down to its children must stop at a child of
  // another module, and so must the "Move" message and the search by name.
  Window().SetProportional(true);
  Window().SetKeyBoardInputEnabled(false);
  Window().InvalidateLayout(/*layoutNow=*/false, /*reloadScheme=*/true);
  EXPECT_FALSE(foreign.IsLayoutInvalid());
  Root().PostMessage(&Window(), MakeKeyValues("Move"));
  Settle();

  EXPECT_FALSE(foreign.IsProportional());
  EXPECT_TRUE(foreign.IsKeyBoardInputEnabled());
  EXPECT_EQ(foreign.moves, 0);
  EXPECT_EQ(Window().FindChildByName("foreign"), nullptr);
}

TEST_F(PanelTest, ConvertsMessageParameters) {
  Probe& probe = NewProbe("probe");
  // Message and key names match in any case, and the text "7" is converted to the int that the
  // handler takes.
  Root().PostMessage(&probe, MakeKeyValues("NUMBER", "Code", "7"));
  // A parameter that is not in the message arrives as 0.
  Root().PostMessage(&probe, MakeKeyValues("Number"));
  Root().PostMessage(&probe, MakeKeyValues("Number", "", 9));
  Root().PostMessage(&probe, MakeKeyValues("Unknown"));
  Root().PostMessage(&probe, MakeKeyValues("Unsupported"));

  // The unknown message is dropped without a word, while the unsupported one leaves a line in the
  // debug output.
  EXPECT_THAT(TakeEvents(), ElementsAre("probe 7", "probe 0", "probe 9"));
  EXPECT_EQ(Automation().TakeDebugOutput(),
            "Message 'Unsupported', sent to 'probe', has invalid parameter types\n");
  EXPECT_EQ(FindMessageMap("SKARL::probe"), &probe.GetMessageMap());
}

TEST_F(PanelTest, ANewPanelAtADeadSendersAddressIsNotTakenForIt) {
  // The optional builds its panel in place, so emplace below puts the new panel at the very
  // address of the old one. A message that remembered a bare pointer would then name "new" as its
  // sender.
  std::optional<Panel> sender(std::in_place, nullptr, "old");
  sender->AddActionSignalTarget(&NewProbe("target"));
  sender->PostActionSignal(MakeKeyValues("Sender"));
  sender.emplace(nullptr, "new");
  EXPECT_THAT(TakeEvents(), ElementsAre("target nobody"));
}

TEST_F(PanelTest, SignalsEachLivingTargetOnceAndTheLastFirst) {
  auto source = std::make_unique<Panel>(nullptr, "source");
  Probe* targets[] = {&NewProbe("gone"), &NewProbe("a"), &NewProbe("removed"), &NewProbe("b")};
  // The second round adds every target again, which must not make a signal arrive twice.
  for (int round = 0; round < 2; ++round) {
    for (Probe* target : targets)
      source->AddActionSignalTarget(target);
  }
  delete targets[0];
  source->RemoveActionSignalTarget(targets[2]);

  source->PostActionSignal(MakeKeyValues("Sender"));
  EXPECT_THAT(TakeEvents(), ElementsAre("b source", "a source"));

  source->PostActionSignal(MakeKeyValues("Sender"));
  // The source dies with its signals still queued: they are delivered, but without a sender.
  source.reset();
  EXPECT_THAT(TakeEvents(), ElementsAre("b nobody", "a nobody"));
}

TEST_F(PanelTest, TheMouseReachesTheTopmostPanelThatTakesIt) {
  NewProbe("lower");
  Probe& upper = NewProbe("upper", {25, 0, 50, 50});
  // "lower" covers x from 0 to 49 and "upper" from 25 to 74. At 30 both lie under the pointer and
  // the upper one takes the press; 75 is just past its edge, so neither notes it.
  Click(Window(), Point{30, 10});
  Click(Window(), Point{75, 10});
  EXPECT_THAT(TakeEvents(), ElementsAre("upper pressed"));

  // Without a cursor the panel gets no presses, but the wheel still reaches it.
  upper.SetCursor(CursorCode::kNone);
  Click(upper);
  TurnWheel(upper, 1);
  EXPECT_THAT(TakeEvents(), ElementsAre("upper wheel"));

  // With its mouse input off the panel is passed over, and the one below takes the press.
  upper.SetMouseInputEnabled(false);
  Click(Window(), Point{30, 10});
  EXPECT_THAT(TakeEvents(), ElementsAre("lower pressed"));
}

TEST_F(PanelTest, KeysSkipAPanelWhoseKeyboardIsOff) {
  auto* inner = new Probe(&NewProbe("outer"), "inner", events_);
  inner->SetKeyBoardInputEnabled(false);
  // Posted straight to the inner probe, whose keyboard is off, so the key goes on to its parent.
  Root().PostMessage(inner, MakeKeyValues("KeyTyped", "unichar", u'A'));
  EXPECT_THAT(TakeEvents(), ElementsAre("outer typed"));
}

TEST_F(PanelTest, ChildrenPaintOverTheirParentAndAreClippedByIt) {
  constexpr Color kRed = {255, 0, 0, 255};
  constexpr Color kBlue = {0, 0, 255, 255};
  Panel& parent = Add<Panel>({0, 0, 50, 50});
  auto* child = new Panel(&parent);
  // Reaches from 25 to 125 in a parent that ends at 50, so pixel 25 is the first in blue and pixel
  // 50 shows the window again.
  child->SetBounds(25, 0, 100, 50);
  Settle();
  parent.SetBgColor(kRed);
  child->SetBgColor(kBlue);

  const auto pixel = [&](int x) {
    return Automation().GetPixel(Window().GetRuntimePanel(), {x, 5});
  };
  EXPECT_EQ(pixel(24), kRed);
  EXPECT_EQ(pixel(25), kBlue);
  EXPECT_EQ(pixel(50), Window().GetBgColor());
}

TEST_F(PanelTest, ScreenRelativePositionsSurviveSavingWhenProportional) {
  Automation().SetProportionalBase({512, 384});
  Panel panel;
  panel.SetProportional(true);
  panel.ApplySettings(*MakeKeyValues("", "xpos", "R100", "ypos", "c-50", "wide", 10));
  // The scale is 2, as wide 10 becomes 20. "R100" counts from the right edge, 1024 - 200 = 824,
  // and "c-50" from the middle, 384 - 100 = 284. The height is not in the settings and is not
  // scaled.
  EXPECT_EQ(panel.GetBounds(), (Rect{824, 284, 20, 24}));

  KeyValues saved("");
  // Saving reverses the scaling and keeps the anchor letter, in lower case.
  panel.GetSettings(saved);
  EXPECT_EQ(saved.GetString("xpos"), "r100");
  EXPECT_EQ(saved.GetString("ypos"), "c-50");
  EXPECT_EQ(saved.GetInt("wide"), 10);
}

TEST_F(PanelTest, MissingSettingsShowAndEnableThePanel) {
  Panel panel;
  // The offset is the lowest int, whose negation does not fit an int; applying it must still work.
  panel.ApplySettings(*MakeKeyValues("", "visible", 0, "enabled", 0, "xpos", "r-2147483648"));
  // A "visible" of 2 does not show the panel, while the absent "enabled" enables it again.
  panel.ApplySettings(*MakeKeyValues("", "visible", 2));
  EXPECT_FALSE(panel.IsVisible());
  EXPECT_TRUE(panel.IsEnabled());
  panel.ApplySettings(KeyValues(""));
  EXPECT_TRUE(panel.IsVisible());
}

}  // namespace
}  // namespace skarl2
