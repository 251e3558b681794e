#include <gmock/gmock.h>
#include <sys/stat.h>

#include <set>

#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "host/os/Library.h"
#include "host/os/MessageBox.h"
#include "skarl2/controls/data/KeyValues.h"
#include "tests/support/PrivateHome.h"

namespace skarl2 {
namespace {

constexpr char kShippedFile[] = "Resource/PellinScheme.res";

class FileSystemTest : public testing::Test {
 protected:
  FileSystemTest() {
    files.Init();
    files.AddSearchPath(".", "PLATFORM");
    files.AddSearchPath((test::DataFolder() / "config").native(), "CONFIG");
  }

  os::Library library = os::Library::Load("bin/FileSystem_Tovek.dll");
  IFileSystem& files = *static_cast<IFileSystem*>(library.GetFactory()(IFileSystem::kVersion, {}));
};

TEST_F(FileSystemTest, TheFactoryKnowsOnlyTheExactName) {
  int code = kInterfaceFound;
  EXPECT_EQ(library.GetFactory()("qfilesystem009", &code), nullptr);
  EXPECT_EQ(code, kInterfaceMissing);
  EXPECT_EQ(library.GetFactory()("QFileSystem009", &code), &files);
  EXPECT_EQ(code, kInterfaceFound);
}

TEST_F(FileSystemTest, TheDataFolderCoversTheClientsFolderAndTakesAllChanges) {
  const std::string shipped = test::ReadFile(test::ClientFolder() / kShippedFile);
  EXPECT_EQ(files.ReadFile("resource\\pellinscheme.res", "PLATFORM"), shipped);
  EXPECT_FALSE(files.RemoveFile(kShippedFile, "PLATFORM"));

  ASSERT_TRUE(files.WriteFile(kShippedFile, "mine", "PLATFORM"));
  EXPECT_EQ(files.ReadFile(kShippedFile), "mine");
  EXPECT_EQ(files.GetLocalPath("RESOURCE/pellinscheme.res"), test::DataFolder() / kShippedFile);
  EXPECT_EQ(files.FindFiles("resource/pellin*").size(), 1u);

  EXPECT_TRUE(files.RemoveFile("resource\\pellinscheme.res", "PLATFORM"));
  EXPECT_EQ(files.ReadFile(kShippedFile), shipped);
}

TEST_F(FileSystemTest, APathIdSelectsItsOwnFoldersAndASkinComesFirst) {
  test::WriteFile("skins/Night/look.txt", "skin");
  test::WriteFile("look.txt", "plain");
  files.AddSearchPath("skins/night", "SKIN");

  EXPECT_EQ(files.ReadFile("look.txt"), "skin");
  EXPECT_EQ(files.ReadFile("look.txt", "platform"), "plain");
  EXPECT_EQ(files.ReadFile("look.txt", "CONFIG"), std::nullopt);
  EXPECT_TRUE(files.FindFiles("skins/*.*").at(0).isDirectory);
}

TEST_F(FileSystemTest, HostileKeyValuesSurviveASaveIntoNewFolders) {
  KeyValues saved("Users");
  saved.SetString("a\"b\\c/name", "}");
  ASSERT_TRUE(saved.SaveToFile(files, "deep\\er/Users.qdf", "CONFIG"));
  EXPECT_EQ(test::ReadFile("config/deep/er/Users.qdf"), saved.SaveToText() + '\0');

  KeyValues loaded("");
  ASSERT_TRUE(loaded.LoadFromFile(files, "DEEP/er/users.qdf", "CONFIG"));
  EXPECT_EQ(loaded.GetString("a\"b\\c/name"), "}");

  EXPECT_FALSE(loaded.LoadFromFile(files, "deep", "CONFIG"));
  EXPECT_FALSE(saved.SaveToFile(files, "deep/er/Users.qdf/below", "CONFIG"));
}

// Whatever the umask, as the usual 022 would leave them open to others until the next start.
TEST_F(FileSystemTest, WhatTheClientWritesIsItsOwnersAlone) {
  namespace fs = std::filesystem;
  const mode_t usual = umask(022);
  const bool written = files.WriteFile("new/DialogConfig.qdf", "{}", "CONFIG");
  const bool made = files.CreateDirHierarchy("Pages/cache", "PLATFORM");
  umask(usual);
  ASSERT_TRUE(written && made);
  for (const char* folder : {"config/new", "Pages", "Pages/cache"})
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
  EXPECT_EQ(fs::status("config/new/DialogConfig.qdf").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileSystemTest, ADamagedFileIsKeptAsideAndTheShippedOneReadInItsPlace) {
  std::vector<std::string> boxes;
  const os::MessageBoxHandler before = os::SetMessageBoxHandler([&](const os::SystemBox& box) {
    boxes.push_back(box.title + ": " + box.text);
    return os::BoxAnswer::kOk;
  });
  const std::string shipped = test::ReadFile(test::ClientFolder() / kShippedFile);
  KeyValues expected("Scheme");
  ASSERT_TRUE(expected.LoadFromText(shipped));
  const std::string damages[] = {shipped.substr(0, shipped.size() / 2),
                                 std::string("\x7f"
                                             "ELF\x02\x01\x01\0\0\0",
                                             10) +
                                     shipped,
                                 "Scheme { " + std::string(100000, '{'),
                                 "Scheme { a \"" + std::string(1 << 20, 'x') + "\" }"};
  for (const std::string& damage : damages) {
    test::WriteFile(kShippedFile, damage);
    KeyValues loaded("Scheme");
    EXPECT_TRUE(loaded.LoadFromFile(files, kShippedFile));
    EXPECT_EQ(loaded.SaveToText(), expected.SaveToText());
    EXPECT_EQ(test::ReadFile(std::string(kShippedFile) + ".damaged"), damage);
    std::filesystem::remove(std::string(kShippedFile) + ".damaged");
  }
  EXPECT_THAT(boxes, testing::Each(testing::AllOf(
                         testing::StartsWith("Tovek - Damaged File: The file " +
                                             (test::DataFolder() / kShippedFile).native() +
                                             " is damaged, so Tovek uses the one it came with."),
                         testing::EndsWith(".res.damaged"))));
  EXPECT_EQ(boxes.size(), std::size(damages));

  test::WriteFile("config/Users.qdf", "Users { \"alice\" {");
  KeyValues users("Users");
  EXPECT_FALSE(users.LoadFromFile(files, "Users.qdf", "CONFIG"));
  EXPECT_THAT(boxes.back(),
              testing::HasSubstr("Users.qdf is damaged, so Tovek starts without it."));
  EXPECT_TRUE(std::filesystem::exists("config/Users.qdf.damaged"));
  os::SetMessageBoxHandler(before);
}

// Only one of two such names could ever be found.
TEST(ContentTest, NoTwoPathsDifferOnlyInCase) {
  std::set<std::string, text::LessNoCase> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TOVEK_CONTENT_DIR))
    EXPECT_TRUE(paths.insert(entry.path()).second) << entry.path();
}

}  // namespace
}  // namespace skarl2
