/*
 * Checks how a container builds its children from a layout file, saves them, moves them on a
 * resize and leads the keyboard through them. Load writes the sections to a file, has the window
 * read it and settles, and the tests then look at the children or at the name of the focused
 * panel. The window's build group finds controls by name and remembers which ones a file made,
 * while its navigation group tracks tab stops and default buttons.
 */
#include "Interfaces/filesystem/IFileSystem.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/layout/BuildGroup.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace skarl2 {
namespace {

using namespace test;
using testing::ElementsAre;

class EditablePanelTest : public ToolkitTest {
 protected:
  // Puts the sections into one root and overwrites the same file, so a second call in a test
  // reloads the layout. Settling lets posted messages arrive before the caller looks.
  void Load(std::string_view sections) {
    WriteFile("Test.res", "Test { " + std::string(sections) + " }");
    Window().LoadControlSettings("Test.res");
    Settle();
  }

  static std::string Focused() {
    return std::string(GetPanelTree()->GetName(GetInput()->GetFocus()));
  }
};

TEST_F(EditablePanelTest, ReloadingReplacesOnlyWhatTheFileMade) {
  Panel& own = Add<Panel>({}, "Own");
  for (int load = 0; load < 2; ++load) {
    // The name OWN finds the existing child in spite of its case. A plain value, a section without
    // a class and a class that cannot be made here add nothing, which leaves Own and Box. The
    // second load replaces Box instead of adding another.
    Load(R"(OWN { xpos 5 }  stray 1  Nameless { xpos 1 }  Unknown { ControlName Frame }
            Box { ControlName editablepanel  Inner { ControlName Label  labelText Hi } })");
  }
  EXPECT_EQ(own.GetPos().x, 5);
  EXPECT_EQ(Window().GetChildCount(), 2);
  EXPECT_EQ(Find<EditablePanel>(Window(), "Box").GetControlString("Inner"), "Hi");

  // A file that cannot be found still clears what the last one made.
  Window().LoadControlSettings("Missing.res");
  EXPECT_THAT(Window().GetChildren(), ElementsAre(&own));
}

TEST_F(EditablePanelTest, PrefersTheSkinsFileAndSavesNamedControls) {
  // The skin's folder holds a file of the same name, which wins over the one that Load writes.
  // Saving goes to the plain path, so reading that back shows the skin's control. The panel
  // without a name is left out.
  GetFileSystem()->AddSearchPath("skins/plain", "SKIN");
  WriteFile("skins/plain/Test.res", "Test { Skinned { ControlName Panel } }");
  Add<Panel>({});
  Load("Plain { ControlName Panel }");
  ASSERT_TRUE(Window().GetBuildGroup()->SaveControlSettings());

  KeyValues saved("");
  saved.LoadFromText(ReadFile("Test.res"));
  EXPECT_EQ(saved.GetString("Skinned/ControlName"), "Panel");
  EXPECT_EQ(saved.GetFirstSubKey()->GetNextKey(), nullptr);
}

// A section goes to the first living member of its name in any case, through renames and deaths.
TEST_F(EditablePanelTest, ASectionFindsTheFirstLivingMemberOfItsNameAsItIsNow) {
  BuildGroup& group = *Window().GetBuildGroup();
  Panel& first = Add<Panel>({}, "Twin");
  Panel& second = Add<Panel>({}, "TWIN");
  auto* doomed = new Panel(&Window(), "Doomed");
  EXPECT_EQ(group.FindControlByName("twin"), &first);

  // A rename must move the control to its new name at once. Both twins now share "Renamed", where
  // the one added first wins, and "Twin" is free for the newcomer.
  first.SetName("Renamed");
  second.SetName("Renamed");
  auto* late = new Panel(&Window(), "Twin");
  EXPECT_EQ(group.FindControlByName("renamed"), &first);
  EXPECT_EQ(group.FindControlByName("Twin"), late);
  delete doomed;
  EXPECT_EQ(group.FindControlByName("Doomed"), nullptr);
  delete late;
  EXPECT_EQ(group.FindControlByName("Twin"), nullptr);

  // The old Doomed is gone, so its section makes a new control, while Renamed goes to the first
  // twin and leaves the second at 0.
  Load("Renamed { xpos 7 }  Doomed { ControlName Panel  xpos 9 }");
  EXPECT_EQ(first.GetPos().x, 7);
  EXPECT_EQ(second.GetPos().x, 0);
  EXPECT_EQ(FindControl(Window(), "Doomed").GetPos().x, 9);
}

// Loading, and loading again, looks at each control a few times however many there are.
TEST_F(EditablePanelTest, ALayoutsCostGrowsWithItsControlsNotWithTheirSquare) {
  constexpr int kControls = 1'000;
  std::string sections;
  for (int index = 0; index < kControls; ++index) {
    sections += "Label" + std::to_string(index) + " { ControlName Label  labelText L }\n";
  }
  for (int load = 0; load < 2; ++load) {
    const std::uint64_t before = BuildGroup::GetMembersExamined();
    Load(sections);
    // Allows 8,000 looks for 1,000 controls. Comparing each section with all earlier controls
    // would take about 500,000. The second load also has to remove what the first one made.
    EXPECT_LE(BuildGroup::GetMembersExamined() - before, 8u * kControls) << "load " << load;
  }
  EXPECT_EQ(Window().GetChildCount(), kControls);
}

TEST_F(EditablePanelTest, AChildThatOutlivesItsContainerStillTakesInput) {
  auto* container = new EditablePanel(&Window(), "container");
  auto* child = new Panel(container, "child");
  // Keeps the child alive when its parent is deleted, so the test has to delete it. By then it
  // must have let go of the build group that died with the container.
  child->SetAutoDelete(false);
  delete container;
  EXPECT_FALSE(child->IsBuildGroupEnabled());
  delete child;
}

TEST_F(EditablePanelTest, ChildrenFollowAResizeUnlessTheyWouldStickOut) {
  Load(R"(Pinned { ControlName Panel  xpos 300  ypos 200  wide 50  tall 20  PinCorner 3 }
          Wide { ControlName Panel  xpos 10  ypos 200  wide 100  tall 20  AutoResize 1 })");
  Window().SetSize(440, 320);
  // The window grew by 40 and 20. Pinned moves by as much, from 300, 200 to 340, 220, and Wide
  // stretches from 100 to 140.
  EXPECT_EQ(FindControl(Window(), "Pinned").GetBounds(), (Rect{340, 220, 50, 20}));
  EXPECT_EQ(FindControl(Window(), "Wide").GetBounds(), (Rect{10, 200, 140, 20}));

  Window().SetSize(40, 210);
  // Pinned still starts 100 from the right and bottom edges, which gives 40 - 100 = -60 and 210 -
  // 100 = 110. Wide would need a width of 100 - 360 = -260, so it keeps its last bounds.
  EXPECT_EQ(FindControl(Window(), "Pinned").GetBounds(), (Rect{-60, 110, 50, 20}));
  EXPECT_EQ(FindControl(Window(), "Wide").GetBounds(), (Rect{10, 200, 140, 20}));
}

TEST_F(EditablePanelTest, TabWalksIntoNestedContainersAndWrapsAround) {
  // The order comes from the tab positions, not from the file: 1, then 5 and 9. Hidden and
  // disabled controls are passed over, as is Outside, which has no position. Box hands the focus
  // to its own first stop.
  Load(R"(Last { ControlName Panel  tabPosition 9 }
          First { ControlName Panel  tabPosition 1 }
          Hidden { ControlName Panel  tabPosition 2  visible 0 }
          Disabled { ControlName Panel  tabPosition 3  enabled 0 }
          Outside { ControlName Panel }
          Box { ControlName EditablePanel  tabPosition 5
                Inner { ControlName Panel  tabPosition 1 } })");
  FindControl(Window(), "First").RequestFocus();
  Settle();

  for (std::string_view expected : {"Inner", "Last", "First"}) {
    PressKey(KeyCode::kTab);
    EXPECT_EQ(Focused(), expected);
  }
  PressKeys({KeyCode::kLeftShift, KeyCode::kTab});
  EXPECT_EQ(Focused(), "Last");
}

TEST_F(EditablePanelTest, ShiftTabEntersAContainerAtItsLastTabStop) {
  Load(R"(A { ControlName Panel  tabPosition 1 }
          Box { ControlName EditablePanel  tabPosition 2
                C1 { ControlName Panel  tabPosition 1 }
                C2 { ControlName Panel  tabPosition 2 } }
          B { ControlName Panel  tabPosition 3 })");
  FindControl(Window(), "B").RequestFocus();
  Settle();

  // Positions count within their container, so C1 does not compete with A. Going backwards enters
  // Box at C2 and leaves it after C1, and A wraps round to B.
  for (std::string_view expected : {"C2", "C1", "A", "B"}) {
    PressKeys({KeyCode::kLeftShift, KeyCode::kTab});
    EXPECT_EQ(Focused(), expected);
  }
  for (std::string_view expected : {"A", "C1", "C2", "B"}) {
    PressKey(KeyCode::kTab);
    EXPECT_EQ(Focused(), expected);
  }
}

TEST_F(EditablePanelTest, TabEndsWhenNothingTakesTheFocus) {
  // The sole stop is a container with nothing inside to focus. The search must give up after a
  // round and leave the focus on Box.
  Load("Box { ControlName EditablePanel  tabPosition 1 }");
  PressKey(KeyCode::kTab);
  PressKeys({KeyCode::kLeftShift, KeyCode::kTab});
  EXPECT_EQ(Focused(), "Box");
}

TEST_F(EditablePanelTest, EnterPressesTheFocusedButtonOrElseTheDefaultOne) {
  Load(R"(Field { ControlName Panel  tabPosition 1 }
          Other { ControlName Button  tabPosition 2  command Other }
          OK { ControlName Button  tabPosition 3  command OK  default 1 })");
  MessageLog& log = Listen(FindControl(Window(), "OK"));
  // Both buttons report to one log, so their commands appear in the order of the presses.
  FindControl(Window(), "Other").AddActionSignalTarget(&log);
  Panel& field = FindControl(Window(), "Field");

  field.RequestFocus();
  PressKey(KeyCode::kEnter);
  PressKey(KeyCode::kTab);
  PressKey(KeyCode::kEnter);
  EXPECT_THAT(log.Take("Command"), ElementsAre("Command command=OK", "Command command=Other"));

  // A disabled default button must not fire, and no other button takes its place.
  Window().SetControlEnabled("OK", false);
  field.RequestFocus();
  Settle();
  PressKey(KeyCode::kEnter);
  EXPECT_THAT(log.Take("Command"), ElementsAre());
}

TEST_F(EditablePanelTest, ADefaultButtonMayGoBeforeItsMessagesArrive) {
  auto* button = new Button(&Window(), "OK", "OK");
  // The messages are still queued when the button is deleted, and arrive during Settle. The
  // reference they carry must then lead to no panel instead of a dead one.
  for (const char* message : {"DefaultButtonSet", "CurrentDefaultButtonSet"})
    Root().PostMessage(&Window(), MakeKeyValues(message, "button", button));
  delete button;
  Settle();
  EXPECT_EQ(Window().GetFocusNavGroup().GetCurrentDefaultButton(), kNoPanel);
}

}  // namespace
}  // namespace skarl2
