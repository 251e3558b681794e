/*
 * Checks how a byte buffer stores strings in its two modes, when it grows or fails, and how far
 * Scanf reads.
 */
#include <gtest/gtest.h>

#include "skarl2/controls/data/ByteBuffer.h"

namespace skarl2 {
namespace {

using Mode = ByteBuffer::Mode;

TEST(ByteBufferTest, BinaryStringsKeepTheirNulAndTheBlockDoubles) {
  ByteBuffer buffer(Mode::kBinary, 0, 4096);
  const std::string longText(4090, 'x');
  buffer.PutString("a b");
  buffer.Printf("%s%d", longText.c_str(), 12);
  // "a b" takes 4 bytes with its NUL and the second string 4090 + 2 + 1 = 4093. The sum, 4097, is
  // one more than the block holds.
  EXPECT_EQ(buffer.TellPut(), 4097);
  EXPECT_EQ(buffer.Allocated(), 8192);
  EXPECT_EQ(buffer.GetString(), "a b");
  EXPECT_EQ(buffer.GetString(), longText + "12");
  buffer.SeekGet(ByteBuffer::Origin::kTail, 1);
  EXPECT_EQ(buffer.GetString(), "");
  EXPECT_FALSE(buffer.CheckGet(1));
}

TEST(ByteBufferTest, AnOverflowFailsEverythingAfterIt) {
  char memory[4] = {};
  ByteBuffer buffer(Mode::kText, memory);
  EXPECT_TRUE(buffer.PutString("abc"));
  EXPECT_FALSE(buffer.PutString("de"));
  // One byte is still free, but the failure before it lasts.
  EXPECT_FALSE(buffer.PutString("d"));
  EXPECT_EQ(buffer.GetString(), "");
  EXPECT_EQ(buffer.Content(), "abc");
}

TEST(ByteBufferTest, ScanfStopsAtTheFirstMismatch) {
  ByteBuffer buffer(Mode::kText);
  buffer.PutString(" -12 word\n+1.5e1,cx");
  int number = 0;
  std::string word;
  float real = 0;
  char letter = 0;
  // "x" does not match %u, so four conversions count and number keeps -12.
  EXPECT_EQ(buffer.Scanf("%d %s%f,%c%u", &number, &word, &real, &letter, &number), 4);
  EXPECT_EQ(std::tie(number, word, real, letter), std::tuple(-12, "word", 15.0f, 'c'));
  EXPECT_EQ(buffer.Scanf("y%c", &letter), 0);
  EXPECT_EQ(buffer.Scanf("%s", &number), 0);
}

}  // namespace
}  // namespace skarl2
