/*
 * Fills a window with text fields, a rich text and combo boxes in their various states, drawn with
 * real fonts, and saves screenshots of it. Its one expectation is that nothing the controls looked
 * up was reported missing.
 */
#include "skarl2/controls/core/Tooltip.h"
#include "skarl2/controls/text/ComboBox.h"
#include "skarl2/controls/text/RichText.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {
namespace {

using namespace skarl2;

class TextLookTest : public ToolkitTest {
 protected:
  // Real fonts let the lookups and pictures cover what the scheme names, so positions here are not
  // tied to fixed character cells.
  TextLookTest() : ToolkitTest(Fonts::kReal) {}
};

TEST_F(TextLookTest, TheSchemeAndTextsHaveAllThatTheControlsAskFor) {
  constexpr std::string_view kStory =
      "The ferry leaves at dawn, whatever the weather. Timetables are at www.example.org and on "
      "the quay.\nLate passengers wait for the tide, which waits for nobody at all.";
  auto& name = Add<TextEntry>({16, 16, 176, 28}, "name");
  name.SetText("Åsa Lindqvist");
  auto& password = Add<TextEntry>({16, 52, 176, 28}, "password");
  password.SetTextHidden(true);
  password.SetText("secret");
  auto& disabled = Add<TextEntry>({16, 88, 176, 28}, "disabled");
  disabled.SetText("Not now");
  disabled.SetEnabled(false);
  auto& notes = Add<TextEntry>({16, 124, 176, 120}, "notes");
  notes.SetMultiline(true);
  notes.SetVerticalScrollbar(true);
  notes.SetText(kStory);
  Add<RichText>({208, 124, 176, 120}, "story")
      .InsertAutoURLString(kStory, Window().GetIScheme()->GetColor("Accent", {}), {});
  for (int row = 0; row < 3; ++row) {
    // The rows choose items 0, 1 and 2. The second is too long for its box, and the third box is
    // disabled.
    auto& box = Add<ComboBox>({208, 16 + 36 * row, 176, 28}, "box" + std::to_string(row), 3, false);
    for (const char* item : {"English", "A language with a very long name", "Dansk", "Suomi"}) {
      box.AddItem(item);
    }
    box.ActivateItem(row);
    box.SetEnabled(row < 2);
  }
  password.GetTooltip().SetText("At least five characters, and not the name of your cat.");

  DoubleClick(name, {60, 14});
  // Resting here for 500 ms brings up the password field's tooltip, so the first picture shows it
  // together with the word selected in the name field.
  MoveMouse(password);
  Wait(500);
  SaveScreenshot(Window(), "text-fields");
  Click(Window(), "box0");
  SaveScreenshot(Window(), "text-combo");
  Click(notes, MouseCode::kRight);
  SaveScreenshot(Window(), "text-menu");
  // This comes last so that it also covers what the open list and the edit menu looked up.
  EXPECT_THAT(Automation().TakeMissingResources(), testing::IsEmpty());
}

}  // namespace
}  // namespace test
