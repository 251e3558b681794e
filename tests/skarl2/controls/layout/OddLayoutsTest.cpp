/*
 * Builds layouts from random classes, names, keys and values, then clicks, types, scrolls, saves
 * and deletes whatever came of them. AddSections fills a tree of settings by way of Pick, the
 * window's build group turns it into controls, and each round must end with an empty window. A
 * separate test first makes sure that every class used here saves itself under the name that
 * creates it.
 */
#include <random>

#include "skarl2/controls/factory/ControlFactory.h"
#include "skarl2/controls/layout/BuildGroup.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace skarl2 {
namespace {

using namespace test;

// A class added here takes part in the random layouts and in the check of saved names alike.
constexpr std::string_view kClasses[] = {"Panel",
                                         "EditablePanel",
                                         "Label",
                                         "URLLabel",
                                         "Divider",
                                         "Button",
                                         "ToggleButton",
                                         "CheckButton",
                                         "RadioButton",
                                         "Menu",
                                         "MenuItem",
                                         "ScrollBar",
                                         "ProgressBar",
                                         "ImagePanel",
                                         "AnimatingImagePanel",
                                         "BitmapImagePanel",
                                         "MessageBox",
                                         "TextEntry",
                                         "ComboBox",
                                         "RichText"};
// Kept few so that names collide, both among sections and between a container and its contents.
// The values "a" and "b" are names too, so an "associate" can lead to a sibling or back to the
// control itself.
constexpr std::string_view kNames[] = {"a", "b", "c", "d", "e", "f"};
// Each class may get any of these keys, whether it knows them or not.
constexpr std::string_view kKeys[] = {"associate",
                                      "AutoResize",
                                      "border",
                                      "brighttext",
                                      "command",
                                      "default",
                                      "dulltext",
                                      "editable",
                                      "enabled",
                                      "fieldName",
                                      "fillcolor",
                                      "font",
                                      "frames",
                                      "IgnoreScheme",
                                      "image",
                                      "imageAlignment",
                                      "imagecolor",
                                      "labelText",
                                      "linespacing",
                                      "maxchars",
                                      "NumericInputOnly",
                                      "paintbackground",
                                      "paintborder",
                                      "PinCorner",
                                      "progress",
                                      "scaleImage",
                                      "settitlebarvisible",
                                      "SubTabPosition",
                                      "tabPosition",
                                      "tall",
                                      "text",
                                      "textAlignment",
                                      "textHidden",
                                      "title",
                                      "tooltiptext",
                                      "unicode",
                                      "URLText",
                                      "variable",
                                      "visible",
                                      "wide",
                                      "WizardTall",
                                      "WizardWide",
                                      "wrap",
                                      "xpos",
                                      "ypos",
                                      "zpos"};
// Mixes ordinary values with awkward ones. The two largest numbers are the limits of a 32-bit
// integer, so adding a position to a size can overflow, and 1e39 is beyond the range of a float.
// "%a%" names the variable that the test sets each round. Since "1" stands here twice, it comes up
// in 2 of 23 picks.
constexpr std::string_view kValues[] = {"",
                                        "0",
                                        "1",
                                        "1",
                                        "2",
                                        "-1",
                                        "40",
                                        "120",
                                        "2147483647",
                                        "-2147483648",
                                        "r5",
                                        "c-9",
                                        "nan",
                                        "1e39",
                                        "%",
                                        "%a%",
                                        "#",
                                        "&",
                                        "a",
                                        "b",
                                        "south",
                                        "Marlett",
                                        "xx a                      b\n\n&"};
constexpr KeyCode kPresses[] = {KeyCode::kTab,  KeyCode::kEnter, KeyCode::kSpace,    KeyCode::kDown,
                                KeyCode::kLeft, KeyCode::kEnd,   KeyCode::kBackspace};

// Loads layouts made of random settings, and uses whatever appears.
class OddLayoutsTest : public ToolkitTest {
 protected:
  // Works for any array that is not empty, as the size is the divisor. Every call draws one
  // number, so an added or moved call changes all the layouts after it.
  template <typename Choices>
  auto Pick(const Choices& choices) {
    return choices[random_() % std::size(choices)];
  }

  // Adds up to three sections to the parent and as many to each of those until the depth runs out.
  // A depth of 1 gives at most 3 + 9 = 12 sections.
  void AddSections(KeyValues& parent, int depth) {
    for (int i = 0; i < 3; ++i) {
      // A name drawn twice finds the section made before. Its class is then replaced, while
      // settings from the first time stay unless drawn again.
      KeyValues& section = *parent.FindKey(Pick(kNames), /*create=*/true);
      section.SetString("ControlName", Pick(kClasses));
      for (std::string_view key : kKeys) {
        // With 46 keys, a section gets between 11 and 12 settings on average.
        if (random_() % 4 == 0) section.SetString(key, Pick(kValues));
      }
      if (depth > 0) AddSections(section, depth - 1);
    }
  }

  // The fixed seed gives the same numbers on every run, so a failing round can be repeated.
  std::mt19937 random_{1};
};

TEST_F(OddLayoutsTest, EveryControlIsSavedUnderTheNameThatMakesItAgain) {
  for (std::string_view className : kClasses) {
    KeyValues settings("Control");
    // The control is a temporary without a parent and dies at the end of this statement, so its
    // settings must stand on their own.
    CreateControl(className)->GetSettings(settings);
    EXPECT_EQ(settings.GetString("ControlName"), className);
  }
}

TEST_F(OddLayoutsTest, NoneHangsOrCrashesAControl) {
  BuildGroup& group = *Window().GetBuildGroup();
  for (int round = 0; round < 150; ++round) {
    KeyValues layout("Odd");
    AddSections(layout, /*depth=*/1);
    group.ApplyDialogSettings(layout);
    // Reaches labels whose text is "%a%" and controls whose "variable" is "a", often with a value
    // that is no number.
    Window().SetDialogVariable("a", Pick(kValues));
    // The width switches between 400 and 401, so every round after the first is a real resize that
    // the children must follow.
    Window().SetSize(400 + round % 2, 300);
    Settle();
    // The first point is near the corner, where controls without a position lie. The second can
    // hit one placed at x 40, which is among the values.
    for (Point point : {Point{2, 2}, Point{45, 10}}) {
      Click(Window(), point);
      Type("a");
      PressKey(Pick(kPresses));
      // Two keys in a row let the second act on whatever the first one opened, closed or focused.
      PressKey(Pick(kPresses));
      TurnWheel(Window(), 1);
    }
    // Saves while the controls are still there, into the layout that a failure prints.
    group.GetDialogSettings(layout);
    group.DeleteLayoutControls();
    // Leftover controls would carry over into the next round, so the test stops at the first round
    // that leaves one.
    ASSERT_EQ(Window().GetChildCount(), 0) << layout.SaveToText();
  }
}

}  // namespace
}  // namespace skarl2
