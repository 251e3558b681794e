/*
 * Types, clicks, drags and pastes into text fields, and checks the text, cursor, selection,
 * clipboard, sounds and messages that result. One helper makes single-line fields stacked below
 * each other, and another turns such a field into a three-line editor. Both leave the new field
 * focused and settled, so a test can send keys at once. A test that adds several fields therefore
 * has to click the one it wants to type into.
 */
#include "skarl2/controls/menus/Menu.h"
#include "skarl2/controls/scrolling/ScrollBar.h"
#include "skarl2/controls/text/TextEntry.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {
namespace {

using namespace skarl2;
using enum KeyCode;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class TextEntryTest : public ToolkitTest {
 protected:
  // Ten columns of 8 plus 16 for the space at the sides.
  static constexpr int kTenColumns = 96;
  static constexpr int kLineHeight = 17;

  // The left edge of a character's cell.
  static Point Cell(int column, int line = 0) { return {7 + 8 * column, 9 + kLineHeight * line}; }

  TextEntry& AddField(std::string_view text = {}) {
    // Counting from 1 gives fields their own row and tab position in the order they were added, so
    // focus moves through them in that order.
    const int position = ++fieldCount_;
    auto& entry = Add<TextEntry>({8, 32 * position, kTenColumns, 24}, "entry");
    entry.SetTabPosition(position);
    entry.SetText(text);
    entry.RequestFocus();
    Settle();
    return entry;
  }

  // Three lines of ten characters.
  TextEntry& AddEditor(std::string_view text = {}) {
    TextEntry& entry = AddField();
    // The modes are set before the text goes in, so that the text is taken under the editor's
    // rules.
    entry.SetMultiline(true);
    entry.SetCatchEnterKey(true);
    entry.SetTall(3 * kLineHeight);
    entry.SetText(text);
    Settle();
    return entry;
  }

  // Without a selection the empty range gives an empty string. The range counts characters and
  // GetText returns bytes, so this fits ASCII text only.
  static std::string Selected(const TextEntry& entry) {
    const TextRange range = entry.GetSelectedRange().value_or(TextRange{});
    return entry.GetText().substr(range.begin, range.Length());
  }

 private:
  int fieldCount_ = 0;
};

TEST_F(TextEntryTest, OnlyTheUsersEditsAreSignalled) {
  TextEntry& entry = AddField();
  MessageLog& log = Listen(entry);
  entry.SetText("a\r\nb");
  EXPECT_EQ(entry.GetText(), "a\nb");
  // The state goes in as the text "-42" with the cursor at its start. Backspace there and Delete
  // at the end find nothing to remove, so they must stay silent like SetText and SetState
  // themselves.
  entry.PostMessage(&entry, MakeKeyValues("SetState", "state", -42));
  PressKey(kBackspace);
  PressKey(kEnd);
  PressKey(kDelete);
  EXPECT_THAT(log.Take(), IsEmpty());

  // The cursor is at the end, so this gives "-427", and deleting the minus sign leaves the 427
  // asked for below.
  Type("7");
  PressKey(kHome);
  PressKey(kDelete);
  EXPECT_THAT(log.Take(), ElementsAre("TextChanged", "TextChanged"));
  KeyValues request("getstate");
  ASSERT_TRUE(entry.RequestInfo(request));
  EXPECT_EQ(request.GetInt("state"), 427);
}

TEST_F(TextEntryTest, UndoTakesBackTheLastStepButNeverSetText) {
  TextEntry& entry = AddField("abcd");
  // Sixteen pixels are two columns, so the drag selects "bc".
  Drag(entry, Cell(1), {16, 0});
  Type("x");
  EXPECT_EQ(entry.GetText(), "axd");
  PressKeys({kLeftControl, kZ});
  // Typing over a selection is two steps, removing "bc" and inserting "x", and undo takes back
  // only the second.
  EXPECT_EQ(entry.GetText(), "ad");

  entry.SetText("");
  PressKeys({kLeftControl, kZ});
  EXPECT_EQ(entry.GetText(), "");
}

TEST_F(TextEntryTest, FiltersAndTheLimitRefuseCharacters) {
  TextEntry& entry = AddField();
  Type("é");
  // A non-ASCII letter is refused without a sound, unlike the refusals that follow.
  EXPECT_THAT(Automation().TakePlayedSounds(), IsEmpty());
  entry.SetAllowNumericInputOnly(true);
  entry.SetMaximumCharCount(3);
  // The minus sign and 'x' are not accepted as numeric input, and '6' would be the fourth
  // character. That makes three refusals and three sounds.
  Type("-7.x56");
  EXPECT_EQ(entry.GetText(), "7.5");
  EXPECT_THAT(Automation().TakePlayedSounds(), SizeIs(3));

  // A refused character must not remove the selection it would have replaced.
  entry.SelectAllText(false);
  Type("x");
  EXPECT_EQ(Selected(entry), "7.5");
}

TEST_F(TextEntryTest, EditsWholeCharactersOfAnyScript) {
  TextEntry& entry = AddField();
  entry.SetAllowNonAsciiCharacters(true);
  Type("Жü");
  // Each emoji takes two UTF-16 units. Left has to step over both units of the second, and
  // Backspace has to remove both of the first, or half a character would remain.
  GetSystem()->SetClipboardWideText(u"😀😀");
  PressKeys({kLeftControl, kV});
  PressKey(kLeft);
  PressKey(kBackspace);
  EXPECT_EQ(entry.GetText(), "Жü😀");
}

TEST_F(TextEntryTest, ReadOnlyTextCanOnlyBeCopied) {
  TextEntry& entry = AddEditor("a\nb");
  entry.SetEditable(false);
  entry.SelectAllText(false);
  // The cut key still copies, which is how the text gets to the clipboard with "\r\n", but nothing
  // is removed. The other combinations and plain keys change nothing.
  for (KeyCode code : {kX, kV, kZ, kEnter})
    PressKeys({kLeftControl, code});
  for (KeyCode code : {kEnter, kBackspace, kDelete, kQ})
    PressKey(code);
  EXPECT_EQ(entry.GetText(), "a\nb");
  EXPECT_EQ(GetSystem()->GetClipboardWideText(), u"a\r\nb");
}

TEST_F(TextEntryTest, HiddenTextIsNeitherShownNorCopied) {
  TextEntry& entry = AddField("secret");
  entry.SetTextHidden(true);
  EXPECT_EQ(ShownText(entry), "******");
  // The clipboard is filled first to show that cutting hidden text removes it but leaves the
  // clipboard alone: the paste afterwards still brings "other".
  GetSystem()->SetClipboardWideText(u"other");
  entry.SelectAllText(false);
  PressKeys({kLeftShift, kDelete});
  EXPECT_EQ(entry.GetText(), "");
  PressKeys({kLeftShift, kInsert});
  EXPECT_EQ(entry.GetText(), "other");

  Click(entry, MouseCode::kRight);
  EXPECT_EQ(ShownText(Find<Menu>(entry, "EditMenu")), "Paste");
}

TEST_F(TextEntryTest, TypingAndPastingRunOnIntoTheNextField) {
  // The field added last has the focus, so the first one is clicked before typing.
  const std::array fields = {&AddField(), &AddField(), &AddField()};
  for (TextEntry* field : fields) {
    field->SetMaximumCharCount(2);
    field->SetFocusNextWhenFull(true);
  }
  Click(*fields[0]);
  Type("ab");
  EXPECT_TRUE(fields[1]->HasFocus());

  // Longer than all the room, so that the paste comes round to where it began.
  GetSystem()->SetClipboardWideText(u"cdefghij");
  // The paste starts in the second field and fills it with "cd" and the third with "ef". The first
  // is already full, so "ghij" is dropped, while the clipboard keeps the whole string.
  PressKeys({kLeftControl, kV});
  EXPECT_EQ(fields[0]->GetText() + '-' + fields[1]->GetText() + '-' + fields[2]->GetText(),
            "ab-cd-ef");
  EXPECT_EQ(GetSystem()->GetClipboardWideText(), u"cdefghij");
}

TEST_F(TextEntryTest, PassesOnOnlyTheKeysOfItsDialog) {
  // Records the keys that the field does not use itself and hands up to its parent.
  struct Parent : Panel {
    using Panel::Panel;
    void OnKeyCodeTyped(KeyCode code) override { keys.push_back(code); }
    std::vector<KeyCode> keys;
  };
  auto& parent = Add<Parent>({0, 0, 200, 200});
  TextEntry& entry = AddField();
  entry.SetParent(&parent);
  entry.SetSendNewLines(true);
  MessageLog& log = Listen(entry);
  for (KeyCode code : {kSpace, kA, kLeft, kPageUp, kEscape, kF1, kUp, kInsert, kEnter}) {
    PressKey(code);
  }
  EXPECT_THAT(parent.keys, ElementsAre(kEscape, kF1, kUp, kInsert, kEnter));
  // Enter with Control still signals a new line, the second one, but is not handed up: the last
  // key the parent got is Control itself.
  PressKeys({kLeftControl, kEnter});
  EXPECT_EQ(parent.keys.back(), kLeftControl);
  EXPECT_THAT(log.Take("TextNewLine"), SizeIs(2));
  EXPECT_EQ(entry.GetText(), " a");
}

TEST_F(TextEntryTest, SelectsByKeysAndMouse) {
  TextEntry& entry = AddField("ab cde f");
  EXPECT_EQ(entry.GetCursorIndex(), 8);
  // The cursor goes from 8 to 7, the start of "f", and then to 3, the start of "cde".
  PressKeys({kLeftControl, kLeftShift, kLeft});
  PressKeys({kLeftControl, kLeftShift, kLeft});
  EXPECT_EQ(Selected(entry), "cde f");

  // Column 9 lies behind the last character and still picks the last word.
  for (const auto& [column, word] : {std::pair{0, "ab"}, {3, "cde"}, {5, "cde"}, {9, "f"}}) {
    DoubleClick(entry, Cell(column));
    EXPECT_EQ(Selected(entry), word);
  }

  // A tap whose press and release arrive in one frame, in the padding above the text.
  AddField();
  MoveMouse(entry, {Cell(1).x, 1});
  Automation().PressMouse(MouseCode::kLeft);
  ReleaseMouse();
  // Shift stays down until the end of the test. The tap put the cursor at 1, and the click at
  // column 4 extends from there.
  const HeldKey shift(kLeftShift);
  Click(entry, Cell(4));
  EXPECT_EQ(Selected(entry), "b c");
}

TEST_F(TextEntryTest, TheCursorKnowsItsLine) {
  TextEntry& entry = AddEditor("one two three\nx");
  const struct {
    KeyCode key;
    int index;
    int line;
  } steps[] = {
      {kEnd, 8, 0},   {kRight, 8, 1}, {kLeft, 8, 0},   {kDown, 13, 1}, {kRight, 14, 2},
      {kEnd, 15, 2},  {kUp, 9, 1},    {kHome, 8, 1},   {kDown, 14, 2}, {kHome, 14, 2},
      {kDown, 14, 2}, {kLeft, 13, 1}, {kPageUp, 5, 0},
  };
  for (const auto& [key, index, line] : steps) {
    PressKey(key);
    ASSERT_EQ(std::pair(entry.GetCursorIndex(), entry.GetCursorLine()), std::pair(index, line));
  }
  // A click left of the text puts the cursor before "x". The new line makes four in all, and the
  // view scrolls by one to keep the cursor visible.
  Click(entry, {1, Cell(0, 2).y});
  Type("y\n");
  EXPECT_EQ(entry.GetText(), "one two three\ny\nx");
  EXPECT_EQ(ShownText(entry), "three\ny\nx");
}

TEST_F(TextEntryTest, TheScrollBarFollowsTheCursorAndTheWheel) {
  TextEntry& entry = AddEditor("1\n2\n3\n4\n5\n6\n7");
  entry.SetVerticalScrollbar(true);
  auto& bar = Find<ScrollBar>(entry, "ScrollBar");
  PressKeys({kLeftControl, kEnd});
  // Seven lines with three in view put the end at 4. One wheel step goes back three lines to 1,
  // where "2" is on top.
  EXPECT_EQ(bar.GetValue(), 4);
  TurnWheel(entry, 1);
  EXPECT_THAT(ShownText(entry), testing::StartsWith("2\n3\n4"));

  entry.SetText("short");
  Settle();
  EXPECT_FALSE(bar.IsEnabled());
  EXPECT_EQ(bar.GetValue(), 0);
}

TEST_F(TextEntryTest, DraggingOutOfTheViewScrollsIt) {
  // The same drag is tried in a single-line field and in an editor. The 51 characters overflow
  // both, so with the cursor at the end the beginning is out of view.
  for (TextEntry* entry : {&AddField(), &AddEditor()}) {
    entry->SetText("0 1 2 3 4 5 6 7 8 9 a b c d e f g h i j k l m n o p");
    entry->GotoTextEnd();
    MoveMouse(*entry, Cell(5));
    PressMouse();
    MoveMouse(*entry, {-4, -4});
    // The mouse rests outside the upper left corner, so it is time, not movement, that has to
    // scroll to the start and extend the selection.
    Wait(2000);
    ReleaseMouse();
    EXPECT_THAT(Selected(*entry), testing::StartsWith("0 1 2"));
    EXPECT_THAT(ShownText(*entry), testing::StartsWith("0 1 2"));
  }
}

TEST_F(TextEntryTest, OldLinesMakeRoomAtTheLimit) {
  TextEntry& entry = AddEditor();
  entry.SetScrollOffOldLines(true);
  entry.SetMaximumCharCount(6);
  entry.InsertString("ab\ncd\nef");
  // Eight characters exceed six, so the first line goes with its newline, which leaves five.
  EXPECT_EQ(entry.GetText(), "cd\nef");
  entry.InsertString("ghijkl");
  // "cd\n" goes as well, leaving "ef" and room for four. No older line remains to drop, so "kl" is
  // refused.
  EXPECT_EQ(entry.GetText(), "efghij");
}

TEST_F(TextEntryTest, ALongLineScrollsOrIsCut) {
  TextEntry& entry = AddField("0123456789abcdef");
  EXPECT_EQ(ShownText(entry), "6789abcdef");
  entry.SetWide(kTenColumns + 16);
  // Sixteen pixels more show two more characters at the front, as the end stays in view.
  EXPECT_EQ(ShownText(entry), "456789abcdef");
  entry.SelectAllText(false);
  Type("x");
  EXPECT_EQ(ShownText(entry), "x");

  entry.SetText("0123456789abcdef");
  entry.SetHorizontalScrolling(false);
  EXPECT_THAT(ShownText(entry), testing::StartsWith("0123456789ab"));
  // Taking the focus away is what brings the dots; while focused, the field above showed its
  // beginning plainly cut.
  AddField();
  EXPECT_EQ(ShownText(entry), "0123456789...");
  entry.SetWide(12);
  EXPECT_THAT(ShownText(entry), testing::StartsWith("."));
}

TEST_F(TextEntryTest, TheEditMenuActsOnTheSelection) {
  TextEntry& entry = AddField("ab cd");
  Click(entry, MouseCode::kRight);
  EXPECT_FALSE(Find<Menu>(entry, "EditMenu").GetMenuItem(0)->IsEnabled());

  DoubleClick(entry, Cell(1));
  Click(entry, Cell(1), MouseCode::kRight);
  // The menu opens at the point clicked, and the right click inside the selection keeps it.
  EXPECT_EQ(Find<Menu>(entry, "EditMenu").GetPos(), entry.LocalToScreen(Cell(1)));
  Click(*Find<Menu>(entry, "EditMenu").GetMenuItem(0));
  EXPECT_EQ(GetSystem()->GetClipboardWideText(), u"ab");
  Type("x");
  EXPECT_EQ(entry.GetText(), "x cd");

  DoubleClick(entry, Cell(3));
  Click(entry, Cell(3), MouseCode::kRight);
  Click(*Find<Menu>(entry, "EditMenu").GetMenuItem(2));
  // The paste replaces the selected "cd".
  EXPECT_EQ(entry.GetText(), "x ab");
}

TEST_F(TextEntryTest, TheCursorBlinksAndShowsAgainOnAKey) {
  TextEntry& entry = AddField();
  const auto pixel = [&] { return Automation().GetPixel(entry.GetRuntimePanel(), Cell(0)); };
  // The field is empty, so its first cell shows the cursor and nothing else.
  const Color cursor = pixel();
  Wait(450);
  EXPECT_NE(pixel(), cursor);
  // Home can't move the cursor in an empty field, yet it has to make it visible again.
  PressKey(kHome);
  EXPECT_EQ(pixel(), cursor);
}

TEST_F(TextEntryTest, SettingsSurviveSaving) {
  const KeyValuesPtr settings = MakeKeyValues("entry", "textHidden", 1, "editable", 0, "maxchars",
                                              5, "NumericInputOnly", 1, "unicode", 1);
  TextEntry& entry = AddField();
  entry.ApplySettings(*settings);
  KeyValues saved("entry");
  entry.GetSettings(saved);
  for (const KeyValues& key : settings->SubKeys()) {
    // The default of -1 tells a key that was not saved from one saved as 0, such as "editable".
    EXPECT_EQ(saved.GetInt(key.GetName(), -1), key.GetInt()) << key.GetName();
  }
}

}  // namespace
}  // namespace test
