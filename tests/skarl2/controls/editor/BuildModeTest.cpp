/*
 * Drives the editor that changes a window's layout in place, mostly by mouse, keys and posted
 * commands as a user would. The fixture writes Test.res with one label, adds a panel that the file
 * does not name, loads the file and turns build mode on. Tests then change controls and look at
 * the window, at the message box shown, or at the file after saving. Posted messages take effect
 * only once the frames have run, hence the calls to Settle.
 */
#include "skarl2/controls/editor/BuildModeDialog.h"
#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/layout/BuildGroup.h"
#include "skarl2/controls/layout/BuildMode.h"
#include "skarl2/controls/text/ComboBox.h"
#include "skarl2/controls/windows/MessageBox.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace skarl2 {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

class BuildModeTest : public ToolkitTest {
 protected:
  BuildModeTest() : ToolkitTest(Fonts::kReal) {
    WriteFile("Test.res", R"(Test {
        label1 { ControlName Label  labelText Hello  xpos 10  ypos 20  wide 80  tall 24 } })");
    // Made by code and not by the file, so deleting, reverting or switching files must leave this
    // panel in place.
    Add<Panel>({200, 100, 40, 40}, "Own");
    Window().LoadControlSettings("Test.res");
    Window().ActivateBuildMode();
    Settle();
    Editor().SetPos(600, 100);
  }

  static BuildModeDialog& Editor() {
    // Looked up afresh on each call, because RevertToSaved replaces the editor and a kept
    // reference would dangle.
    auto* editor = ShownWindow<BuildModeDialog>();
    if (!editor) throw std::runtime_error("the editor does not show");
    return *editor;
  }
  BuildMode& Mode() { return Window().GetBuildGroup()->GetBuildMode(); }
  Panel& Control(std::string_view name) { return FindControl(Window(), name); }
  void Command(std::string_view command) {
    Root().PostMessage(&Editor(), MakeKeyValues("Command", "command", command));
    Settle();
  }
};

TEST(DescriptionTest, PairsWordsOfAnyLength) {
  const std::string longKey(300, 'k');
  // Commas and semicolons both part the entries, and empty ones are skipped. The type matches in
  // any case, bool becomes a plain text row, and int is dropped because no name follows it.
  EXPECT_THAT(ParseDescription("bool a, CORNER " + longKey + ";;localize c, int"),
              ElementsAre(DescribedSetting{EditorRowType::kText, "a"},
                          DescribedSetting{EditorRowType::kCorner, longKey},
                          DescribedSetting{EditorRowType::kLocalize, "c"}));
}

TEST_F(BuildModeTest, AMovedControlIsSavedAndTheEditorLeaves) {
  Drag(Control("label1"), {5, 5}, {30, 10});
  PressKey(KeyCode::kRight);
  PressKeys({KeyCode::kLeftShift, KeyCode::kDown});
  EXPECT_EQ(Automation().GetCursor(), CursorCode::kMove);
  SaveScreenshot(Editor(), "layout-editor");
  const PanelHandle editor(&Editor());
  Click(Editor(), "SaveButton");
  Click(Editor(), "ExitButton");
  EXPECT_FALSE(editor);

  Window().LoadControlSettings("Test.res");
  // The drag gives 10 + 30 = 40 and 20 + 10 = 30, the right arrow adds 1 to x, and Shift with Down
  // adds 1 to the height: 24 + 1 = 25.
  EXPECT_EQ(Control("label1").GetBounds(), (Rect{41, 30, 80, 25}));
}

TEST_F(BuildModeTest, TheSelectionMovesTogetherAndOnlyTheFilesControlsAreDeleted) {
  Click(Control("label1"));
  {
    // Shift adds the panel to the selection, so dragging it by 7 takes the label from 10 to 17.
    const HeldKey shift(KeyCode::kLeftShift);
    Drag(Control("Own"), {5, 5}, {7, 0});
  }
  EXPECT_EQ(Control("label1").GetPos(), (Point{17, 20}));

  PressKey(KeyCode::kDelete);
  EXPECT_EQ(Window().FindChildByName("label1"), nullptr);
  EXPECT_THAT(Mode().GetSelectedControls(), ElementsAre(&Control("Own")));
}

TEST_F(BuildModeTest, UndoesAMoveAndPastesUnderAFreeName) {
  Drag(Control("label1"), {5, 5}, {30, 10});
  PressKeys({KeyCode::kLeftControl, KeyCode::kZ});
  EXPECT_EQ(Control("label1").GetPos(), (Point{10, 20}));

  PressKeys({KeyCode::kLeftControl, KeyCode::kC});
  MoveMouse(Window(), {50, 200});
  PressKeys({KeyCode::kLeftControl, KeyCode::kV});
  EXPECT_EQ(Find<Label>(Window(), "Label2").GetText(), "Hello");
  // The copy takes its corner from the mouse and its size from label1.
  EXPECT_EQ(Control("Label2").GetBounds(), (Rect{50, 200, 80, 24}));
}

TEST_F(BuildModeTest, AppliesTypedValuesButRefusesANameInUse) {
  Click(Control("label1"));
  Fill(Editor(), "xpos", "33\n");
  EXPECT_EQ(Control("label1").GetPos().x, 33);

  // Differs from the panel's name only in case, which is enough to clash; the field then goes back
  // to label1.
  Fill(Editor(), "fieldName", "own\n");
  ASSERT_TRUE(ShownWindow<MessageBox>());
  EXPECT_THAT(ShownWindow<MessageBox>()->GetText(), HasSubstr("not unique: own"));
  EXPECT_EQ(Find<TextEntry>(Editor(), "fieldName").GetText(), "label1");
}

TEST_F(BuildModeTest, SurvivesTheLossOfItsControlAndRevertsToTheFile) {
  Click(Control("label1"));
  // The editor still has this control selected, so the messages below reach it with nothing left
  // to act on.
  delete &Control("label1");
  for (const char* message : {"Copy", "Undo", "StoreUndo", "ApplyDataToControls", "Paste"})
    Root().PostMessage(&Editor(), MakeKeyValues(message));

  const PanelHandle first(&Editor());
  Command("RevertToSaved");
  EXPECT_FALSE(first);
  EXPECT_THAT(ShownText(Editor()), HasSubstr("EditablePanel: 'Window'"));
  EXPECT_TRUE(Window().FindChildByName("label1"));
}

TEST_F(BuildModeTest, AddsControlsSwitchesFilesAndCopiesAVariablesName) {
  WriteFile("Other.res", "Other { Second { ControlName Panel } }");
  Window().RegisterControlSettingsFile("Other.res");
  Window().SetDialogVariable("game", "Comet");
  Command("RevertToSaved");

  // The chooser of new controls has no name.
  for (Panel* child : Editor().GetChildren()) {
    auto* chooser = dynamic_cast<ComboBox*>(child);
    if (chooser && chooser->GetText() == "None") chooser->ActivateItemByRow(1);
  }
  Settle();
  EXPECT_THAT(Mode().GetSelectedControls(), ElementsAre(&Control("Button1")));
  EXPECT_THAT(ShownText(Editor()), HasSubstr("None"));

  Find<ComboBox>(Editor(), "FileSelectionCombo").ActivateItemByRow(1);
  Settle();
  EXPECT_THAT(Window().GetChildren(), ElementsAre(&Control("Own"), &Control("Second")));

  Click(Editor(), "VarsButton");
  Click(Editor(), "game");
  EXPECT_EQ(GetSystem()->GetClipboardWideText(), u"%game%");
}

TEST_F(BuildModeTest, AFailedSaveSaysSo) {
  std::filesystem::remove("Test.res");
  // Makes a folder called Test.res, so the editor cannot write a file of that name.
  WriteFile("Test.res/in the way", "");
  Command("Save");
  ASSERT_TRUE(ShownWindow<MessageBox>());
  EXPECT_THAT(ShownWindow<MessageBox>()->GetText(), HasSubstr("Could not save changes."));
}

TEST_F(BuildModeTest, AValueTooLongForTheFileIsRefusedBeforeItIsWritten) {
  const std::string before = ReadFile("Test.res");
  Click(Control("label1"));
  // One byte over what the reader keeps of a token, so a saved value would come back cut.
  const std::string tooLong(KeyValues::kMaxTokenBytes + 1, 'x');
  // The row lies below the editor's fold.
  const auto type = [&](const std::string& text) {
    Find<TextEntry>(Editor(), "labelText").SetText(text);
    Command("Apply");
  };
  type(tooLong);
  ASSERT_EQ(Find<Label>(Window(), "label1").GetText(), tooLong);
  Command("Save");
  ASSERT_TRUE(ShownWindow<MessageBox>());
  EXPECT_THAT(ShownWindow<MessageBox>()->GetText(), HasSubstr("A setting is too long"));
  EXPECT_EQ(ReadFile("Test.res"), before);
  // Closed here, or the later check that no message box shows would find this one.
  Click(*ShownWindow<MessageBox>(), "OKButton");

  const std::string longest(KeyValues::kMaxTokenBytes, 'x');
  type(longest);
  Command("Save");
  EXPECT_FALSE(ShownWindow<MessageBox>());
  Window().LoadControlSettings("Test.res");
  EXPECT_EQ(Find<Label>(Window(), "label1").GetText(), longest);
}

TEST_F(BuildModeTest, RulersMeasureToTheContainersEdges) {
  Click(Control("Own"));
  Mode().ToggleRulerDisplay();
  ShownText(Window());
  Settle();
  // The panel starts at 200, 100 and is 40 by 40 in a window of 400 by 300, which leaves 400 - 240
  // = 160 on the right and 300 - 140 = 160 below.
  EXPECT_THAT(ShownText(Window()), HasSubstr("200\n100\n160\n160"));
}

}  // namespace
}  // namespace skarl2
