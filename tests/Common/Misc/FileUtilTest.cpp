#include <sys/stat.h>

#include <functional>
#include <map>

#include "Common/Inc/ErrorCodeException.h"
#include "Common/Misc/Bytes.h"
#include "Common/Misc/files/FileUtil.h"
#include "tests/Common/Misc/CheckedTest.h"

namespace common {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::FailureOf;
using test::ReadFile;
using test::WriteFile;
using testing::ElementsAre;
using testing::StartsWith;

using FileUtilTest = test::CheckedTest;

TEST_F(FileUtilTest, WholeFilesAreFoundByEitherSlashInAnyCase) {
  CFileUtil::CreateDirsForFilePath("One\\Two/a.txt");
  CFileUtil::WriteWholeFile("one\\two\\a.txt", AsBytes("abc"));
  EXPECT_EQ(ReadFile("One/Two/a.txt"), "abc");
  EXPECT_EQ(AsText(CFileUtil::ReadWholeFile("ONE/TWO/A.TXT")), "abc");

  WriteFile("One/Two/b.txt", "abd");
  CFileUtil::CreateDirTree("One/Two/folder.txt");
  EXPECT_TRUE(CFileUtil::CopyFileIfAbsent("One/Two/a.txt", "copy"));
  EXPECT_FALSE(CFileUtil::CopyFileIfAbsent("One/Two/b.txt", "copy"));
  EXPECT_TRUE(CFileUtil::FilesAreEqual("One/Two/a.txt", "copy"));
  EXPECT_FALSE(CFileUtil::FilesAreEqual("One/Two/b.txt", "copy"));
  EXPECT_FALSE(CFileUtil::FilesAreEqual("One", "One"));
  WriteFile("large1", std::string(1 << 20, 'x') + '1');
  WriteFile("large2", std::string(1 << 20, 'x') + '2');
  EXPECT_FALSE(CFileUtil::FilesAreEqual("large1", "large2"));
  EXPECT_THAT(CFileUtil::FindFiles("One/Two", "*.TXT", true),
              ElementsAre("One/Two/a.txt", "One/Two/b.txt"));
}

TEST_F(FileUtilTest, FailuresSayWhatWentWrong) {
  WriteFile("folder/huge", "");
  fs::resize_file("folder/huge", (1ull << 32) + 1);
  EXPECT_EQ(FailureOf([] { CFileUtil::ReadWholeFile("folder/huge"); }),
            "File is too large: 'folder/huge'");
  EXPECT_EQ(FailureOf([] { CFileUtil::ReadWholeFile("folder"); }),
            "Missing or non-file input file: 'folder'");
  EXPECT_EQ(FailureOf([] { CFileUtil::WriteWholeFile("/dev/full", AsBytes("x")); }),
            "Failed to write output file '/dev/full'");
  EXPECT_THAT(FailureOf([] { CFileUtil::CreateDir("folder/huge"); }),
              StartsWith("Failed to create directory folder/huge, Win32 Error 183"));
  EXPECT_THAT(FailureOf([] { CFileUtil::DeleteDirTreeStrict(""); }),
              StartsWith("Failed to remove directory , errno 2"));
  EXPECT_THAT(FailureOf([] { CFileUtil::GetModuleDirPath("none.dll"); }),
              StartsWith("Module none.dll does not exist"));
  EXPECT_TRUE(
      fs::equivalent(CFileUtil::GetModuleDirPath("LibTovekOS.dll"), test::ClientFolder() / "bin"));
}

TEST_F(FileUtilTest, DeletingATreeSparesWhatItsLinksLeadTo) {
  WriteFile("outside/precious", "x");
  for (const bool strict : {false, true}) {
    for (const char* name : {"tree/sub/a\\b", "tree/A", "tree/a"})
      WriteFile(name, "12");
    fs::create_directory_symlink("../outside", "tree/link");
    fs::create_directory_symlink("outside", "top");
    EXPECT_EQ(CFileUtil::GetDirTreeSize("tree"), 6u);
    for (const char* path : {"tree", "top/"}) {
      strict ? CFileUtil::DeleteDirTreeStrict(path) : void(CFileUtil::DeleteFileOrDirTree(path));
    }
    EXPECT_FALSE(fs::exists("tree") || fs::exists("top"));
    EXPECT_EQ(ReadFile("outside/precious"), "x");
  }
  EXPECT_FALSE(CFileUtil::DeleteFileOrDirTree("tree"));
}

TEST_F(FileUtilTest, DeletingABrokenLinkSparesAFileThatDiffersOnlyInCase) {
  WriteFile("save", "x");
  fs::create_symlink("nowhere", "Save");
  EXPECT_TRUE(CFileUtil::DeleteFileOrDirTree("Save"));
  EXPECT_EQ(ReadFile("save"), "x");
}

TEST_F(FileUtilTest, RetriesNeverReplaceAndMayMakeNoAttempt) {
  WriteFile("a", "x");
  CFileUtil::SetFileAttributeFlags("a", true, false);
  EXPECT_EQ(fs::status("a").permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_THAT(FailureOf([] {
                CFileUtil::CopyFileWithRetry("a", "b", {1s, 2000ms});
              }),
              StartsWith("ERROR: copying a to b failed"));
  EXPECT_THROW(CFileUtil::MoveFileWithRetry("a", "a", {1s, 501ms}), CErrorCodeException);
  CFileUtil::MoveFileWithRetry("a", "b", {1s, 0ms});
  EXPECT_FALSE(fs::exists("a"));
  EXPECT_EQ(ReadFile("b"), "x");
}

TEST_F(FileUtilTest, JudgesNamesAndPaths) {
  for (const char* name : {"", " a", "a.", ".a", "a\tb", "a/b", "a;b", "con.txt", "LPT1"}) {
    EXPECT_FALSE(CFileUtil::IsValidFileName(name)) << name;
  }
  for (const char* name : {"my file.txt", "console", "caf\xC3\xA9"})
    EXPECT_TRUE(CFileUtil::IsValidFileName(name));
  for (const char* path : {"/a", "\\a", "C:/"})
    EXPECT_TRUE(CFileUtil::IsFullPath(path)) << path;
  for (const char* path : {"", "a/b", "c:", "c:a"})
    EXPECT_FALSE(CFileUtil::IsFullPath(path)) << path;
}

TEST_F(FileUtilTest, NamesSystemVersionsAndFindsThisProcess) {
  using enum os::Platform;
  const std::tuple<std::optional<os::PlatformVersion>, int, const char*> cases[] = {
      {{}, -1, "unknown"},
      {{{kWindowsNT, 3, 51}}, 1, "NT"},
      {{{kWindowsNT, 5, 1}}, 3, "XP"},
      {{{kWindows9x, 4, 10}}, 5, "98"},
      {{{kWindowsNT, 6, 0}}, 8, "LH"},
      {{{kWindowsNT, 6, 1}}, -1, "020601"},
      {{{kWindowsNT, 0x123, 0x456}}, -1, "021234"}};
  for (const auto& [version, index, name] : cases) {
    EXPECT_EQ(static_cast<int>(CStaticWin32Helper::GetWindowsVersion(version).index), index);
    EXPECT_EQ(CStaticWin32Helper::GetWindowsVersion(version).name, name);
  }
  EXPECT_NE(CStaticWin32Helper::FindProcessIdByExeName("COMMON_TESTS"), 0u);
  EXPECT_EQ(CStaticWin32Helper::FindProcessIdByExeName(CFileUtil::GetExePath()), 0u);
}

class MoveTreeTest : public test::CheckedTest, public IFileCopyStatus {
 protected:
  using Snapshot = std::map<fs::path, std::string>;

  MoveTreeTest() {
    WriteFile(source / "a", "new");
    WriteFile(source / "sub/large", std::string(600000, 'x'));
    fs::create_directory_symlink("sub", source / "link");
    WriteFile(otherDrive / "a", "old");
    WriteFile(otherDrive / "kept", "kept");
  }
  ~MoveTreeTest() override { fs::remove_all(otherDrive); }

  static Snapshot Look(const fs::path& folder) {
    Snapshot entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      entries[entry.path().lexically_relative(folder)] = entry.is_symlink()        ? "link"
                                                         : entry.is_regular_file() ? ReadFile(entry)
                                                                                   : "";
    }
    return entries;
  }

  std::string Move(const fs::path& destination) {
    return FailureOf([&] { CFileUtil::MoveDirTree(source, destination, *this); });
  }

  bool IsAbortRequested() override {
    if (meanwhile) meanwhile();
    return questionsUntilAbort-- <= 0;
  }
  void SetPercentDone(double percent) override { percents.push_back(percent); }

  const fs::path source = test::DataFolder() / "source";
  const fs::path otherDrive = "/dev/shm" / test::HomeFolder().filename();
  int questionsUntilAbort = 1000;
  std::function<void()> meanwhile;
  std::vector<double> percents;
};

TEST_F(MoveTreeTest, OnOneDriveItRenamesOntoNothingButAnEmptyFolder) {
  const Snapshot before = Look(source);
  const fs::path destination = test::DataFolder() / "destination";
  WriteFile(destination / "x", "");
  EXPECT_EQ(Move(destination), "A directory named '" + destination.string() + "' already exists");
  EXPECT_EQ(Move("relative"), "Source and destination must be full paths including drive letter");
  EXPECT_EQ(Move(source), "The destination lies inside the source");
  EXPECT_EQ(Move(source / "link/deeper"), "The destination lies inside the source");

  fs::remove(destination / "x");
  CFileUtil::MoveDirTree(source, destination, *this);
  EXPECT_TRUE(Look(destination) == before);
}

TEST_F(MoveTreeTest, AcrossDrivesAnAbortAtAnyMomentChangesNothingAndTheEndIsAMerge) {
  Snapshot sourceBefore = Look(source);
  const Snapshot destinationBefore = Look(otherDrive);
  int moment = 0;
  for (; fs::exists(source); ++moment) {
    ASSERT_TRUE(Look(source) == sourceBefore && Look(otherDrive) == destinationBefore) << moment;
    ASSERT_LT(moment, 100);
    questionsUntilAbort = moment;
    percents.clear();
    Move(otherDrive);
  }
  EXPECT_GT(moment, 6);
  sourceBefore["kept"] = "kept";
  EXPECT_TRUE(Look(otherDrive) == sourceBefore);
  EXPECT_TRUE(std::ranges::is_sorted(percents));
  EXPECT_EQ(percents.back(), 100);
}

TEST_F(MoveTreeTest, AFolderThatCannotBeListedIsNotTakenForEmpty) {
  const Snapshot destinationBefore = Look(otherDrive);
  // The link is copied just before the folder is entered.
  meanwhile = [&] {
    if (fs::is_symlink(otherDrive / "link")) fs::rename(source / "sub", source / "moved");
  };
  EXPECT_THAT(Move(otherDrive), StartsWith("Failed to list directory"));
  EXPECT_TRUE(fs::exists(source / "moved/large"));
  EXPECT_TRUE(Look(otherDrive) == destinationBefore);
}

TEST_F(MoveTreeTest, ACopyRecordsOnlyWhatIsNewAndCountsNoBytesAsAll) {
  for (const char* name : {"from/new", "from/old", "to/old"})
    WriteFile(name, "");
  std::vector<std::string> created;
  FileCopyProgress progress{*this};
  CFileUtil::GetDirTreeSize("from", progress.totalBytes);
  CFileUtil::CopyDirTree("from", "to", created, progress);
  EXPECT_THAT(created, ElementsAre("to/new"));
  EXPECT_THAT(percents, ElementsAre(100, 100));
  EXPECT_EQ(FailureOf([&] { CFileUtil::CopyDirTree("from", "from/deeper", created, progress); }),
            "The destination lies inside the source");
}

TEST_F(MoveTreeTest, AcrossDrivesNoSourceNameIsTakenForASpare) {
  // "#" comes before "." in the listing, so "#a" waits under a spare name first.
  WriteFile(source / "#a", "new #a");
  WriteFile(otherDrive / "#a", "old #a");
  for (const char* folder : {"", "sub/"}) {
    WriteFile(source / folder / ".tovek-copy-0", "mine");
    WriteFile(source / folder / ".tovek-copy-1/inside", "inside");
  }
  WriteFile(otherDrive / "sub/large", "old large");
  Snapshot expected = Look(source);
  expected["kept"] = "kept";
  EXPECT_EQ(Move(otherDrive), "nothing was thrown");
  EXPECT_TRUE(Look(otherDrive) == expected);
}

TEST_F(MoveTreeTest, AcrossDrivesAFailureMidwayChangesNothing) {
  mkfifo((source / "sub/pipe").c_str(), S_IRWXU);
  const Snapshot sourceBefore = Look(source);
  const Snapshot destinationBefore = Look(otherDrive);
  EXPECT_THAT(Move(otherDrive), StartsWith("CopyFile failed"));
  EXPECT_THAT(Move(otherDrive / "new"), StartsWith("CopyFile failed"));
  EXPECT_TRUE(Look(source) == sourceBefore && Look(otherDrive) == destinationBefore);

  WriteFile(otherDrive / "sub", "");
  EXPECT_EQ(Move(otherDrive), "A destination directory name already exists as a file");
  fs::resize_file(source / "a", 2 * fs::space(otherDrive).capacity);
  EXPECT_EQ(Move(otherDrive), "Not enough space at destination");
}

}  // namespace
}  // namespace common
