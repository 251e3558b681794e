/*
 * Checks what a label shows, where it places its text and how it passes on the focus. Sizes are
 * counted in characters of a fixed size, so that line breaks and positions can be worked out by
 * hand. Labels also follow a hotkey mark, an associated control and a dialog variable, the last
 * two of which are given by name in the settings.
 */
#include "skarl2/controls/labels/Label.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace skarl2 {
namespace {

using namespace test;

constexpr int kChar = IAutomation::kFixedCharacterSize.wide;
constexpr int kLine = IAutomation::kFixedCharacterSize.tall;

using LabelTest = ToolkitTest;

TEST_F(LabelTest, CutsOrWrapsWhatDoesNotFit) {
  const struct {
    std::string text;
    bool wrap;
    std::string shown;
  } kCases[] = {
      {"exactly 8", false, "exactly 8"},
      {"far too long for it", false, "far too..."},
      {"&Save && go", false, "Save & go"},
      {"#NoSuch", false, "#NoSuch"},
      {"one two three", true, "one two \nthree"},
      {"abcdefghijklmnopq", true, "abcdefgh\nijklmnop\nq"},
      {"one two &three four", true, "one two \nthree \nfour"},
      {"xx a" + std::string(12, ' ') + "b", true, "xx \na       \n     b"},
  };
  for (const auto& [text, wrap, shown] : kCases) {
    Label& label = Add<Label>({0, 0, 9 * kChar, 4 * kLine}, "label", text);
    label.SetWrap(wrap);
    label.InvalidateLayout(true);
    EXPECT_EQ(ShownText(label), shown);
    delete &label;
  }
}

TEST_F(LabelTest, WrappedTextGrowsInHeight) {
  Label& label = Add<Label>({0, 0, 9 * kChar, kLine}, "label", "one two three\nfour");
  label.ApplySettings(*MakeKeyValues("", "wrap", 1));
  // The lines are "one two ", "three" and "four", although the panel itself is one line tall.
  EXPECT_EQ(label.GetContentSize().tall, 3 * kLine);
}

TEST_F(LabelTest, AVeryLongWideTextIsKeptWhole) {
  // More characters than a 16-bit count can hold.
  constexpr int kLength = 70'000;
  Label& label = Add<Label>({0, 0, 80, 24}, "label", std::u16string(kLength, u'x'));
  EXPECT_EQ(label.GetTextImage()->GetTextSize(), (Size{kLength * kChar, kLine}));
}

TEST_F(LabelTest, AlignsItsTextUnlessThatIsWiderThanThePanel) {
  Label& label = Add<Label>({0, 0, 100, 40}, "label", "ab");
  label.ApplySettings(*MakeKeyValues("", "textAlignment", "SOUTH-EAST"));
  // An unknown name leaves the earlier alignment as it was.
  label.ApplySettings(*MakeKeyValues("", "textAlignment", "nonsense"));
  ShownText(label);
  EXPECT_EQ(label.GetTextImage()->GetPos(), (Point{100 - 2 * kChar, 40 - kLine}));

  // One pixel wider than the panel, the text starts at 0 so that its beginning stays visible. The
  // vertical alignment still holds.
  label.GetTextImage()->SetSize(101, kLine);
  ShownText(label);
  EXPECT_EQ(label.GetTextImage()->GetPos(), (Point{0, 40 - kLine}));
}

TEST_F(LabelTest, FindsTheHotkey) {
  // A doubled mark is a literal one, so in "&&&X" the third mark makes the hotkey. A mark before a
  // space or at the end makes none, and the result is in lower case.
  const std::pair<std::u16string_view, char16_t> kCases[] = {
      {u"&Open", u'o'}, {u"a&&b", 0}, {u"&&&X", u'x'}, {u"& &7", u'7'}, {u"end&", 0}, {u"&Ä", u'ä'},
  };
  for (const auto& [text, hotkey] : kCases)
    EXPECT_EQ(Label::CalculateHotkey(text), hotkey);
}

TEST_F(LabelTest, HandsTheFocusToItsAssociateWhileThatLives) {
  Label& label = Add<Label>({0, 0, 80, 24}, "label", "Name");
  // The field does not exist yet, so its name has to be looked up later.
  label.ApplySettings(*MakeKeyValues("", "associate", "field"));
  Panel& field = Add<Panel>({100, 0, 80, 24}, "field");
  Click(label);
  EXPECT_TRUE(field.HasFocus());

  delete &field;
  Click(label);
  EXPECT_TRUE(Window().HasFocus());
}

TEST_F(LabelTest, LabelsThatNameEachOtherKeepTheFocusBetweenThem) {
  Label& first = Add<Label>({0, 0, 80, 24}, "first", "");
  Label& second = Add<Label>({0, 30, 80, 24}, "second", "");
  // Two labels that pass the focus to each other could do so without end.
  first.SetAssociatedControl(&second);
  second.SetAssociatedControl(&first);
  first.RequestFocus();
  Settle();
  EXPECT_TRUE(first.HasFocus());
}

TEST_F(LabelTest, FollowsADialogVariableAndSavesItsName) {
  Label& label = Add<Label>({0, 0, 80, 24}, "label", "");
  label.ApplySettings(*MakeKeyValues("", "labelText", "%game%"));
  Window().SetDialogVariable("game", "Comet");
  EXPECT_EQ(label.GetText(), "Comet");
  // Setting a text by hand does not cut the tie to the variable, and saving writes the variable's
  // name instead of its value.
  label.SetText("plain");
  Window().SetDialogVariable("game", 7);
  EXPECT_EQ(label.GetText(), "7");

  KeyValues saved("");
  label.GetSettings(saved);
  EXPECT_EQ(saved.GetString("labelText"), "%game%");
}

}  // namespace
}  // namespace skarl2
