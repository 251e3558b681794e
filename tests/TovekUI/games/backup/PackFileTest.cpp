/*
 * Builds packs behind a program or in a file of their own, and checks them byte by byte or through
 * ReadPack. The pack functions keep one open entry between calls: it is started, given bytes, then
 * finished or aborted. On disk the data comes first, then a header, the list of entries and a
 * trailer.
 */
#include <gmock/gmock.h>

#include "TovekUI/games/backup/PackFile.h"
#include "tests/TovekUI/games/backup/BackupReader.h"
#include "tests/support/PrivateHome.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// Stops at the first step that fails, and does not abort an entry that is open by then.
bool Append(std::string_view name, std::string_view data) {
  return Pack_StartAppendingFile("pack", name) && Pack_AppendBytes(data) &&
         Pack_FinishAppendingFile();
}

TEST(PackFileTest, ANewPackIsAHeaderAndATrailer) {
  WriteFile("pack", std::string(100, 'x'));
  ASSERT_TRUE(Pack_Create("pack"));
  const std::string zeros(16, '\0');
  EXPECT_EQ(ReadFile("pack"), "PK64" + zeros + "PACKAPPE" + zeros);
}

TEST(PackFileTest, RidesBehindAProgramAndCanBeDroppedAgain) {
  const std::string program(100'000, 'p');
  const std::string longestName(111, 'n');
  WriteFile("pack", program);
  WriteFile("notes.txt", "12345");
  ASSERT_TRUE(Pack_AttachToFile("pack"));
  ASSERT_TRUE(Append(longestName, "abc"));
  ASSERT_TRUE(Pack_AppendFile("pack", "notes.txt"));
  // Offsets count from the header, which lies behind the data. The program's 100,000 bytes and 3 +
  // 5 bytes of data put it at 100,008, so the entries start 8 and 5 bytes before it.
  EXPECT_THAT(ReadPack("pack"), FieldsAre(100'008, 100'000,
                                          ElementsAre(FieldsAre(longestName, -8, "abc"),
                                                      FieldsAre("notes.txt", -5, "12345"))));

  ASSERT_TRUE(Pack_AttachToFile("pack"));
  EXPECT_THAT(ReadPack("pack"), FieldsAre(100'000, 100'000, IsEmpty()));
  EXPECT_TRUE(ReadFile("pack").starts_with(program));
}

TEST(PackFileTest, ARefusedOrAbortedEntryLeavesThePackAsItWas) {
  ASSERT_TRUE(Pack_Create("pack") && Append("first", "abc"));
  const std::string before = ReadFile("pack");

  EXPECT_FALSE(Append(std::string(112, 'n'), "abc"));
  EXPECT_FALSE(Pack_AppendFile("pack", "missing"));
  EXPECT_FALSE(Pack_AppendBytes("no entry is open"));
  ASSERT_TRUE(Pack_StartAppendingFile("pack", "second") && Pack_AppendBytes(std::string(500, 'x')));
  Pack_AbortAppendingFile();
  EXPECT_EQ(ReadFile("pack"), before);
  EXPECT_FALSE(Pack_AttachToFile("missing"));
}

TEST(PackFileTest, RefusesMarksAndNumbersThatDoNotFitTheFile) {
  ASSERT_TRUE(Pack_Create("pack") && Append("first", "abc") && Pack_Check("pack"));
  // These are 175 bytes: the data in 0 to 2, the header in 3 to 22, the entry in 23 to 150 and the
  // trailer in 151 to 174.
  const std::string sound = ReadFile("pack");
  // The last byte of each mark, and of each number in the header, the entry and the trailer.
  for (const int position : {6, 14, 22, 142, 150, 158, 166, 174}) {
    // In the highest byte of a number, 7F makes it huge and 80 makes it negative. In a mark,
    // either is simply wrong.
    for (const char byte : {'\x7F', '\x80'}) {
      std::string damaged = sound;
      damaged.at(position) = byte;
      WriteFile("pack", damaged);
      EXPECT_FALSE(Pack_Check("pack") || Append("second", "x")) << position;
      EXPECT_EQ(ReadFile("pack"), damaged);
    }
  }
  WriteFile("pack", "short");
  EXPECT_FALSE(Pack_Check("pack"));
}

TEST(PackFileTest, GrowsBeyondFourGigabytes) {
  // More than the 4096 MB that 32 bits can address, so a position cut to that width would miss the
  // pack.
  constexpr int kMegabytes = 4700;
  WriteFile("pack", "");
  std::filesystem::resize_file("pack", kMegabytes * kBytesPerMegabyte);  // Sparse.
  ASSERT_TRUE(Pack_AttachToFile("pack") && Pack_StartAppendingFile("pack", "first"));
  EXPECT_EQ(Pack_GetSizeMB(), kMegabytes);
  EXPECT_TRUE(Pack_AppendBytes("abc") && Pack_FinishAppendingFile() && Pack_Check("pack"));
}

}  // namespace
}  // namespace test
