#include <gtest/gtest.h>

#include <climits>

#include "Interfaces/Text.h"

namespace text {
namespace {

TEST(TextTest, ConvertsCharactersOfEveryLength) {
  EXPECT_EQ(ToWide("aß€𝄞"), u"aß€𝄞");
  EXPECT_EQ(ToNarrow(u"aß€𝄞"), "aß€𝄞");
  EXPECT_EQ(CountCharacters("aß€𝄞"), 4u);
}

TEST(TextTest, IllFormedTextBecomesReplacementCharacters) {
  for (const char* broken : {"\x80!", "\xC0\xAF!", "\xE2\x82!", "\xED\xA0\x80!", "\xFF!"}) {
    EXPECT_EQ(ToWide(broken), u"\uFFFD!");
  }
  EXPECT_EQ(ToNarrow(std::u16string{0xD834, u'!'}), "\uFFFD!");
}

TEST(TextTest, TruncatesBetweenCharacters) {
  EXPECT_EQ(Truncate("a€b", 3), "a");
  EXPECT_EQ(Truncate("a€b", 4), "a€");
}

TEST(TextTest, ParsesLeadingNumbers) {
  const std::pair<const char*, int> cases[] = {{" 12px", 12}, {"+7", 7}, {"-3.9", -3},
                                               {"x1", 0},     {"", 0},   {"99999999999", INT_MAX}};
  for (const auto& [narrow, value] : cases)
    EXPECT_EQ(ParseInt(narrow), value) << narrow;
  EXPECT_EQ(ParseDouble(" +1.5e1 x"), 15.0);
}

}  // namespace
}  // namespace text
