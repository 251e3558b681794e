/*
 * Tests line breaking without any window, by measuring text with a ruler on which every UTF-16
 * unit is one wide. Lines are compared as strings with a bar after each. Apart from fixed cases,
 * it checks that updating after edits gives the same lines as wrapping afresh, and that it
 * measures far less.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Interfaces/Text.h"
#include "skarl2/controls/text/WordWrap.h"

namespace skarl2 {
namespace {

// A line holds a set number of characters.
struct Columns final : WordWrap::Ruler {
  explicit Columns(int count) : count(count) {}
  int CharacterWidthAt(int) const override { return ++measured, 1; }
  // A line has to stay below the limit, so five characters need a limit of 6.
  int GetLineWidthLimit() const override { return count + 1; }

  int count;
  mutable int measured = 0;
};

std::string Show(const WordWrap& wrap, std::u16string_view text) {
  std::string shown;
  for (int line = 0; line < wrap.GetLineCount(); ++line) {
    const TextRange range = wrap.GetLine(line);
    // The bar closes each line, so an empty line shows as a bar alone. Newlines belong to no
    // line's range.
    shown += text::ToNarrow(text.substr(range.begin, range.Length())) + '|';
  }
  return shown;
}

std::string Wrap(std::u16string_view text, int columns) {
  WordWrap wrap;
  wrap.InvalidateFrom(0);
  wrap.Update(text, Columns(columns));
  return Show(wrap, text);
}

TEST(WordWrapTest, BreaksBetweenWordsWherePossible) {
  // Empty text still has one line, and a newline at the end opens another. Blanks stay with the
  // word before them, and a run too long for a line is split. With no room at all each line still
  // takes one character, or wrapping would never end. The emoji is two wide and is not split.
  const struct {
    std::u16string_view text;
    int columns;
    std::string_view lines;
  } cases[] = {
      {u"", 5, "|"},
      {u"abc defg", 5, "abc |defg|"},
      {u"abcdefghijkl", 5, "abcde|fghij|kl|"},
      {u"ab cd ef", 5, "ab |cd ef|"},  // "cd" fits, but its blank does not.
      {u"\nab\n\ncd\n", 5, "|ab||cd||"},
      {u"xx a          ", 5, "xx |a    |     | |"},
      {u"a b\n       ", 5, "a b|     |  |"},
      {u"abc", 0, "a|b|c|"},
      {u"ab😀c", 3, "ab|😀c|"},
  };
  for (const auto& [text, columns, lines] : cases)
    EXPECT_EQ(Wrap(text, columns), lines);
}

TEST(WordWrapTest, EditsGiveTheSameLinesAsStartingAfresh) {
  constexpr std::u16string_view kAlphabet = u"aaaaaaa  \n";
  // The default seed makes the sequence of edits the same on every run.
  std::minstd_rand random;
  std::u16string text;
  WordWrap wrap;
  for (int round = 0; round < 2000; ++round) {
    for (auto edits = 1 + random() % 3; edits > 0; --edits) {
      const std::size_t index = random() % (text.size() + 1);
      // Erasing becomes likelier as the text grows and is certain from 80 characters on, which
      // keeps it short. An empty text always gets an insertion.
      if (random() % 80 < text.size()) {
        text.erase(index, 1 + random() % 4);
      } else {
        text.insert(index, 1, kAlphabet[random() % kAlphabet.size()]);
      }
      // Up to three edits come before one update, so a later edit further on must not make the
      // wrap forget an earlier position.
      wrap.InvalidateFrom(static_cast<int>(index));
    }
    wrap.Update(text, Columns(4));
    ASSERT_EQ(Show(wrap, text), Wrap(text, 4));
  }
}

TEST(WordWrapTest, AppendingMeasuresOnlyTheLastLines) {
  std::u16string text(1000, u'a');
  WordWrap wrap;
  wrap.InvalidateFrom(0);
  wrap.Update(text, Columns(10));

  const Columns ruler(10);
  wrap.InvalidateFrom(1000);
  wrap.Update(text + u"b", ruler);
  EXPECT_EQ(wrap.GetLineCount(), 101);
  EXPECT_LT(ruler.measured, 30);
}

}  // namespace
}  // namespace skarl2
