/*
 * Drives a text view with simulated clicks, drags, wheel turns and keys, and compares its text,
 * formats, visible lines and clipboard output with exact values. The fixture gives the tests a
 * view of three lines by ten characters, so that wrapping and scrolling can be worked out by hand.
 * It also replaces the function that opens outside targets with one that only records them, and
 * puts the former one back when the test ends.
 */
#include "Interfaces/Text.h"
#include "host/os/processes/Process.h"
#include "skarl2/controls/menus/Menu.h"
#include "skarl2/controls/scrolling/ScrollBar.h"
#include "skarl2/controls/text/RichText.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {
namespace {

using namespace skarl2;
using enum KeyCode;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr Color kRed = {255, 0, 0, 255};
constexpr Color kBlue = {0, 0, 255, 255};

class RichTextTest : public ToolkitTest {
 protected:
  ~RichTextTest() override { os::SetOutsideOpener(realOpener_); }

  // Cells are 8 wide and 17 tall, so Cell(1, 2) is {16, 43}.
  static Point Cell(int column, int line) { return {8 + 8 * column, 9 + 17 * line}; }

  void AppendLines(int first, int last) {
    for (int line = first; line <= last; ++line)
      view_.InsertString(std::to_string(line) + '\n');
    Settle();
  }

  // Three lines of ten characters.
  RichText& view_ = Add<RichText>({8, 8, 108, 52}, "view");
  ScrollBar& bar_ = Find<ScrollBar>(view_, "ScrollBar");
  std::vector<std::string> opened_;
  // SetOutsideOpener returns the opener it replaces, which the destructor needs. The lambda writes
  // to opened_, so that member has to be declared first.
  os::OutsideOpener realOpener_ = os::SetOutsideOpener([this](std::string_view target) {
    opened_.emplace_back(target);
    return true;
  });
};

TEST_F(RichTextTest, SettingKeepsEverythingAndAppendingDropsCarriageReturns) {
  const std::string text = std::string(2000, 'x') + "\r\n";
  view_.SetText(text);
  view_.InsertString("a\r\n");
  EXPECT_EQ(view_.GetText(), text + "a\n");
  // The set text is 2000 letters plus a kept "\r\n", so the appended part begins at 2002. A start
  // past the end gives an empty string.
  EXPECT_EQ(view_.GetText(2002), u"a\n");
  EXPECT_EQ(view_.GetText(5000), u"");
}

TEST_F(RichTextTest, PastTheLimitTheOldestHalfGoesWithItsFormats) {
  view_.SetMaximumCharCount(10);
  view_.InsertColorChange(kBlue);
  view_.InsertString("01234567");
  view_.InsertColorChange(kRed);
  view_.InsertString("89a");
  view_.SelectAllText();
  // Eight characters and three make 11, one over the limit, and nothing has gone yet: the cut
  // comes with the next character.
  EXPECT_EQ(view_.GetTextLength(), 11);

  view_.InsertChar(u'b');
  view_.SetFgColor({1, 2, 3, 255});
  // Adding 'b' first drops the five oldest characters, "01234", and leaves "56789a". Formats move
  // along, so blue now covers 0 to 2 and red starts at 3, while the selection shrinks from 11
  // characters to the six that remain. SetFgColor recolours none of them.
  EXPECT_EQ(view_.GetText(), "56789ab");
  EXPECT_EQ(view_.GetFormatAt(2).color, kBlue);
  EXPECT_EQ(view_.GetFormatAt(3).color, kRed);
  EXPECT_EQ(view_.GetSelectedRange(), (TextRange{0, 6}));
}

// A text is taken in runs, and keeps what it would one character at a time.
TEST_F(RichTextTest, ALongTextPassesTheLimitAsOftenAsItsCharactersDo) {
  view_.InsertString("abc\rdef");
  view_.InsertString(view_.GetWideText());
  EXPECT_EQ(view_.GetText(), "abcdefabcdef");

  view_.SetText("");
  view_.SetMaximumCharCount(10);
  // The text grows to 11 and falls to 6 before the next character goes in. The cuts come at 'b',
  // 'g', 'l', 'q' and 'v', and the last leaves "pqrstu", which grows to "pqrstuvwxyz". The dropped
  // carriage returns must not count as characters, or they would cause one more cut.
  view_.InsertString("0123456789abcdefghijklmnopqrstuvwxyz\r\r");
  EXPECT_EQ(view_.GetText(), "pqrstuvwxyz");
}

TEST_F(RichTextTest, FindsAddresses) {
  // The second string is the part that should become clickable, and an empty one means no address.
  // An address may follow a bracket, ends at a blank or newline, and may hold non-ASCII letters.
  const std::pair<const char*, const char*> cases[] = {
      {"see www.a.org now", "www.a.org"}, {"WWW.a", ""},        {"HTTP://x", "HTTP://x"},
      {"(ftp://x\ny", "ftp://x"},         {"\\\\pc", "\\\\pc"}, {"mailto:ü@x z", "mailto:ü@x"},
  };
  for (const auto& [text, address] : cases) {
    view_.SetText("");
    view_.InsertAutoURLString(text, kBlue, kRed);
    std::u16string clickable;
    for (int i = 0; i < view_.GetTextLength(); ++i) {
      const TextFormat& format = view_.GetFormatAt(i);
      EXPECT_EQ(format.color, format.clickable ? kBlue : kRed);
      if (format.clickable) clickable += view_.GetWideText()[i];
    }
    EXPECT_EQ(view_.GetText(), text);
    EXPECT_EQ(text::ToNarrow(clickable), address);
  }
}

TEST_F(RichTextTest, EveryPartOfASpanSignalsThatSpan) {
  MessageLog& log = Listen(view_);
  view_.InsertAutoURLString("ftp://1\nand ftp://2 http://3rd.example", kBlue, kRed);
  Settle();
  ASSERT_THAT(ShownText(view_), StartsWith("ftp://2 \nhttp://3rd\n.example"));
  for (int line = 0; line < 3; ++line)
    Click(view_, Cell(1, line));
  // ".example" has eight characters, so column 9 lies past its end and must add no fourth signal.
  Click(view_, Cell(9, 2));
  EXPECT_THAT(log.Take(),
              ElementsAre("TextClicked text=ftp://2", "TextClicked text=http://3rd.example",
                          "TextClicked text=http://3rd.example"));

  view_.SetText("plain text");
  Click(view_, Cell(1, 0));
  EXPECT_THAT(log.Take(), IsEmpty());
}

TEST_F(RichTextTest, OnlyWebAddressesAreOpenedAndThoseWhole) {
  const std::string address = "http://example.org/" + std::string(2000, 'a');
  MessageLog& log = Listen(view_);
  // Each span signals a click, but only the http one may reach the opener. Its 2000 letters show
  // that the address is not shortened on the way.
  for (const std::string span : {"\\\\pc\\run", "/bin/sh", "tovek://run/1", address.c_str()}) {
    view_.SetText("");
    view_.InsertClickableTextStart();
    view_.InsertString(span);
    Click(view_, Cell(1, 0));
  }
  EXPECT_THAT(log.Take("TextClicked"), testing::SizeIs(4));
  EXPECT_THAT(opened_, ElementsAre(address));
}

TEST_F(RichTextTest, ALogFollowsItsEndUnlessScrolledUp) {
  AppendLines(1, 9);
  EXPECT_THAT(ShownText(view_), StartsWith("8\n9"));
  // One wheel step moves three lines, from 8 down to 5. Once the view has left the end, appended
  // lines must not move it.
  TurnWheel(view_, 1);
  AppendLines(10, 12);
  EXPECT_THAT(ShownText(view_), StartsWith("5\n6\n7"));

  view_.SetText("short");
  TurnWheel(view_, -1);
  // Unlike appending, SetText shows the beginning, even when the view stood at its end before.
  view_.SetText("a\nb\nc\nd\ne");
  Settle();
  EXPECT_THAT(ShownText(view_), StartsWith("a\nb\nc"));
}

TEST_F(RichTextTest, KeysScrollOnlyWithTheBar) {
  AppendLines(1, 20);
  Click(view_, Cell(0, 0));
  // Twenty numbers and the empty last line make 21 lines, of which three are in view, so the end
  // is at 18. A page moves four lines here, and the down key moves nothing.
  for (const auto& [key, line] :
       {std::pair{kHome, 0}, {kDown, 0}, {kPageDown, 4}, {kEnd, 18}, {kPageUp, 14}, {kHome, 0}}) {
    PressKey(key);
    EXPECT_EQ(bar_.GetValue(), line);
  }
  view_.SetVerticalScrollbar(false);
  PressKey(kPageDown);
  TurnWheel(view_, -1);
  EXPECT_EQ(bar_.GetValue(), 0);
}

TEST_F(RichTextTest, CopiesTheSelectionByKeyAndByMenu) {
  view_.InsertString("ab cd\n");
  // An indent of 16 is two columns, so column 4 of the second line lies just behind "ef". The copy
  // turns "\n" into "\r\n".
  view_.InsertIndentChange(16);
  view_.InsertString("ef gh");
  Drag(view_, Cell(3, 0), Cell(4, 1) - Cell(3, 0));
  PressKeys({kLeftControl, kC});
  EXPECT_EQ(GetSystem()->GetClipboardWideText(), u"cd\r\nef");

  DoubleClick(view_, Cell(1, 0));
  Click(view_, Cell(1, 0), MouseCode::kRight);
  Click(*Find<Menu>(view_, "EditMenu").GetMenuItem(0));
  EXPECT_EQ(GetSystem()->GetClipboardWideText(), u"ab");
}

TEST_F(RichTextTest, FullHeightCountsLinesJustAppended) {
  view_.InsertString("one two three\n4\n5\n6");
  view_.SetToFullHeight();
  // The first line wraps in two, which makes five lines. No Settle comes before the call, so it
  // has to lay out the new text itself.
  EXPECT_EQ(view_.GetTall(), 5 * 17 + 3);
  EXPECT_THAT(ShownText(view_), StartsWith("one two \nthree\n4\n5\n6"));
}

TEST_F(RichTextTest, ALayoutLiftsTheLimitAndKeepsItsToken) {
  GetLocalize()->AddString("Test_Terms", u"Terms");
  view_.ApplySettings(*MakeKeyValues("view", "text", "#Test_Terms"));
  EXPECT_EQ(view_.GetText(), "Terms");
  KeyValues saved("view");
  view_.GetSettings(saved);
  EXPECT_EQ(saved.GetString("text"), "#Test_Terms");
  // The layout names no limit, and that is saved as -1. The text is saved as the token, not as its
  // translation.
  EXPECT_EQ(saved.GetInt("maxchars"), -1);
}

}  // namespace
}  // namespace test
