/*
 * Loads the file system library, takes its interface from the factory and checks how files are
 * found, written and removed across search paths, then saves and loads KeyValues through it. Tests
 * place files straight into the data folder and compare them with what the interface returns. A
 * second fixture allows damaged files to be set aside and records each report. That policy and
 * handler are set through free functions and outlast a test object, so its destructor clears them.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <functional>
#include <set>

#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "host/os/files/DamagedFile.h"
#include "host/os/files/Paths.h"
#include "host/os/processes/Library.h"
#include "skarl2/controls/data/KeyValues.h"
#include "tests/support/PrivateHome.h"

namespace skarl2 {
namespace {

// Exists in the client's folder. Tests also ask for it in other capitals and with backslashes.
constexpr char kShippedFile[] = "Resource/PellinScheme.res";

// Takes a text rather than a char, since the letters repeated here are two or three bytes long in
// UTF-8.
std::string Repeat(std::string_view letter, std::size_t count) {
  std::string repeated;
  for (std::size_t i = 0; i < count; ++i)
    repeated += letter;
  return repeated;
}

class FileSystemTest : public testing::Test {
 protected:
  FileSystemTest() {
    files.Init();
    files.AddSearchPath(".", "PLATFORM");
    files.AddSearchPath((test::DataFolder() / "config").native(), "CONFIG");
  }

  // Has to be declared before files, which is initialised from this library's factory and refers
  // to an object that needs the library loaded.
  os::Library library = os::Library::Load("bin/FileSystem_Tovek.dll");
  IFileSystem& files = *static_cast<IFileSystem*>(library.GetFactory()(IFileSystem::kVersion, {}));
};

TEST_F(FileSystemTest, TheFactoryKnowsOnlyTheExactName) {
  // Starts as the opposite of what the first call should report, so that the call must really
  // write it.
  int code = kInterfaceFound;
  EXPECT_EQ(library.GetFactory()("qfilesystem009", &code), nullptr);
  EXPECT_EQ(code, kInterfaceMissing);
  EXPECT_EQ(library.GetFactory()("QFileSystem009", &code), &files);
  EXPECT_EQ(code, kInterfaceFound);
}

TEST_F(FileSystemTest, TheDataFolderCoversTheClientsFolderAndTakesAllChanges) {
  const std::string shipped = test::ReadFile(test::ClientFolder() / kShippedFile);
  EXPECT_EQ(files.ReadFile("resource\\pellinscheme.res", "PLATFORM"), shipped);
  // Only the client's folder has the file at this point, and nothing there may be removed.
  EXPECT_FALSE(files.RemoveFile(kShippedFile, "PLATFORM"));

  ASSERT_TRUE(files.WriteFile(kShippedFile, "mine", "PLATFORM"));
  EXPECT_EQ(files.ReadFile(kShippedFile), "mine");
  EXPECT_EQ(files.GetLocalPath("RESOURCE/pellinscheme.res"), test::DataFolder() / kShippedFile);
  // The data folder and the client's folder both have a match, but it is listed once.
  EXPECT_EQ(files.FindFiles("resource/pellin*").size(), 1u);

  // Removes the copy in the data folder, which brings the shipped file back into view.
  EXPECT_TRUE(files.RemoveFile("resource\\pellinscheme.res", "PLATFORM"));
  EXPECT_EQ(files.ReadFile(kShippedFile), shipped);
}

TEST_F(FileSystemTest, APathIdSelectsItsOwnFoldersAndASkinComesFirst) {
  test::WriteFile("skins/Night/look.txt", "skin");
  test::WriteFile("look.txt", "plain");
  files.AddSearchPath("skins/night", "SKIN");

  // Without a path id the skin wins although it was added last; naming "platform", in any case of
  // letters, passes it by.
  EXPECT_EQ(files.ReadFile("look.txt"), "skin");
  EXPECT_EQ(files.ReadFile("look.txt", "platform"), "plain");
  EXPECT_EQ(files.ReadFile("look.txt", "CONFIG"), std::nullopt);
  EXPECT_TRUE(files.FindFiles("skins/*.*").at(0).isDirectory);
}

TEST_F(FileSystemTest, HostileKeyValuesSurviveASaveIntoNewFolders) {
  KeyValues saved("Users");
  // The slash makes a section and a key inside it. The quote and backslash need escaping, and a
  // bare } as a value could be taken for the section's end.
  saved.SetString("a\"b\\c/name", "}");
  ASSERT_TRUE(saved.SaveToFile(files, "deep\\er/Users.qdf", "CONFIG"));
  // The file ends with a zero byte that SaveToText does not return.
  EXPECT_EQ(test::ReadFile("config/deep/er/Users.qdf"), saved.SaveToText() + '\0');

  KeyValues loaded("");
  ASSERT_TRUE(loaded.LoadFromFile(files, "DEEP/er/users.qdf", "CONFIG"));
  EXPECT_EQ(loaded.GetString("a\"b\\c/name"), "}");

  // A folder cannot be read as a file, and in the next line a file stands where a folder would be
  // needed.
  EXPECT_FALSE(loaded.LoadFromFile(files, "deep", "CONFIG"));
  EXPECT_FALSE(saved.SaveToFile(files, "deep/er/Users.qdf/below", "CONFIG"));
}

// Whatever the umask, as the usual 022 would leave them open to others until the next start.
TEST_F(FileSystemTest, WhatTheClientWritesIsItsOwnersAlone) {
  namespace fs = std::filesystem;
  // Under 022 a plain creation would give 755 and 644, whereas 700 and 600 are expected below. The
  // mask belongs to the whole process, so it is put back before an assertion can leave the test.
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

// Files of the data folder may be set aside, as the client lets them be.
class DamagedFileTest : public FileSystemTest {
 protected:
  DamagedFileTest() {
    // Limits setting aside to the data folder, so a file of the client's own folder is never
    // moved.
    SetDamagedFilePolicy({.maySetAside = [](const std::string& path) {
      return os::IsInsideFolder(path, test::DataFolder());
    }});
    // The handler holds this object's address, so the destructor has to take it away before "told"
    // is gone.
    os::SetDamagedFileHandler([this](const os::DamagedFile& damaged) { told.push_back(damaged); });
  }
  ~DamagedFileTest() override {
    os::SetDamagedFileHandler({});
    SetDamagedFilePolicy({});
  }

  std::vector<os::DamagedFile> told;
};

TEST_F(DamagedFileTest, ADamagedFileIsKeptAsideAndTheShippedOneReadInItsPlace) {
  const std::string shipped = test::ReadFile(test::ClientFolder() / kShippedFile);
  KeyValues expected("Scheme");
  ASSERT_TRUE(expected.LoadFromText(shipped));
  // In turn: the shipped text cut in half, a binary header before it, far too many open sections,
  // an empty file, only a comment, and only a byte order mark. The header is given its length
  // because it contains zero bytes.
  const std::string damages[] = {shipped.substr(0, shipped.size() / 2),
                                 std::string("\x7f"
                                             "ELF\x02\x01\x01\0\0\0",
                                             10) +
                                     shipped,
                                 "Scheme { " + std::string(100000, '{'),
                                 "",
                                 " \n\t// Nothing but a comment\n",
                                 "\xEF\xBB\xBF"};
  for (const std::string& damage : damages) {
    SCOPED_TRACE(damage.substr(0, 20));
    test::WriteFile(kShippedFile, damage);
    KeyValues loaded("Scheme");
    EXPECT_TRUE(loaded.LoadFromFile(files, kShippedFile));
    EXPECT_EQ(loaded.SaveToText(), expected.SaveToText());
    EXPECT_EQ(test::ReadFile(std::string(kShippedFile) + ".damaged"), damage);
    // Frees the name for the next round, as each report is expected to name exactly this file.
    std::filesystem::remove(std::string(kShippedFile) + ".damaged");
  }
  ASSERT_EQ(told.size(), std::size(damages));
  for (const os::DamagedFile& damaged : told) {
    EXPECT_EQ(damaged.file, test::DataFolder() / kShippedFile);
    EXPECT_EQ(damaged.outcome, os::DamagedFileOutcome::kUsesTheNextOne);
    EXPECT_EQ(damaged.kept, damaged.file.native() + ".damaged");
  }

  // No other search folder of CONFIG has a Users.qdf to fall back on, so loading fails, though the
  // damaged text is still kept.
  for (const std::string damage : {"Users { \"alice\" {", ""}) {
    test::WriteFile("config/Users.qdf", damage);
    KeyValues users("Users");
    EXPECT_FALSE(users.LoadFromFile(files, "Users.qdf", "CONFIG"));
    EXPECT_EQ(told.back().outcome, os::DamagedFileOutcome::kGoesWithout);
    // Read by the reported name, because the first round's kept file is still there when the
    // second one is set aside.
    EXPECT_EQ(test::ReadFile(told.back().kept), damage);
  }
  EXPECT_EQ(told.size(), std::size(damages) + 2);
}

TEST_F(DamagedFileTest, WhatTheReaderReadsIsNotSetAside) {
  struct Case {
    std::string text;
    std::string key;
    std::string value;
  };
  // Opens one section more than the depth allowed, on top of "r", and closes them all again. What
  // lies too deep is dropped, and reading goes on correctly with "a" after it.
  std::string tooDeep = "r { ";
  for (int i = 0; i <= KeyValues::kMaxDepth; ++i)
    tooDeep += "d { ";
  tooDeep += "lost 1 ";
  for (int i = 0; i <= KeyValues::kMaxDepth; ++i)
    tooDeep += "} ";
  // Values are cut at 511 bytes but never within a letter: of 300 two-byte letters 255 remain,
  // which is 510 bytes.
  const Case kCases[] = {
      {"\xEF\xBB\xBF\"r\" { \"a\" \"1\" }", "a", "1"},
      {"r { game M\xC3\xB8rkr\xC3\xB8ken a 1 }", "game", "M\xC3\xB8rkr\xC3\xB8ken"},
      {"r { long \"" + std::string(600, 'x') + "\" a 1 }", "long", std::string(511, 'x')},
      {"r { wide \"" + Repeat("\xC3\xA9", 300) + "\" a 1 }", "wide", Repeat("\xC3\xA9", 255)},
      {tooDeep + "a 1 }", "a", "1"},
  };
  for (const Case& each : kCases) {
    SCOPED_TRACE(each.key);
    test::WriteFile("config/Read.qdf", each.text);
    KeyValues loaded("r");
    EXPECT_TRUE(loaded.LoadFromFile(files, "Read.qdf", "CONFIG"));
    EXPECT_EQ(loaded.GetString(each.key), each.value);
    EXPECT_EQ(loaded.GetString("a"), "1");
    // Being cut short or too deep is not damage, so the file stays as it was.
    EXPECT_EQ(test::ReadFile("config/Read.qdf"), each.text);
  }
  EXPECT_THAT(told, testing::IsEmpty());
}

// Every kind of value and depth about the reader's limits, written into the data folder and read
// back: what is written is read whole, and what could not be is refused with the old file kept.
TEST_F(DamagedFileTest, WhatIsWrittenReadsBackAndWhatCannotIsRefused) {
  constexpr std::size_t kMost = KeyValues::kMaxTokenBytes;
  // The root counts as the first level's section, so depth 3 gives d, d and then "leaf" on the
  // third level.
  const auto deep = [](int depth) {
    return [depth](KeyValues& root) {
      KeyValues* node = &root;
      for (int i = 1; i < depth; ++i)
        node = node->FindOrAddChild("d");
      node->SetString("leaf", "1");
    };
  };
  const auto value = [](std::string text) {
    return [text](KeyValues& root) { root.SetString("value", text); };
  };
  struct Case {
    std::string what;
    std::function<void(KeyValues&)> fill;
    bool kept;
  };
  const Case kCases[] = {
      {"bytes at the limit", value(std::string(kMost, 'x')), true},
      {"bytes past it", value(std::string(kMost + 1, 'x')), false},
      {"escapes at the limit", value(std::string(kMost, '"')), true},
      {"two-byte letters at the limit", value(Repeat("\xC3\xA9", kMost / 2)), true},
      {"two-byte letters past it", value(Repeat("\xC3\xA9", kMost / 2 + 1)), false},
      {"three-byte letters past it", value(Repeat("\xE2\x82\xAC", kMost / 3 + 1)), false},
      {"wide letters at the limit",
       [](KeyValues& root) { root.SetWString("wide", std::u16string(kMost / 2, u'\u00e9')); },
       true},
      {"wide letters past it",
       [](KeyValues& root) { root.SetWString("wide", std::u16string(kMost / 2 + 1, u'\u00e9')); },
       false},
      {"a name at the limit", [](KeyValues& root) { root.SetString(std::string(kMost, 'n'), "1"); },
       true},
      {"a name past it",
       [](KeyValues& root) { root.FindOrAddChild(std::string(kMost + 1, 'n'))->SetInt({}, 1); },
       false},
      {"a section's name past it",
       [](KeyValues& root) {
         root.FindOrAddChild(std::string(kMost + 1, 's'))->SetString("a", "1");
       },
       false},
      {"numbers", [](KeyValues& root) { SetKeys(root, "int", -2147483647 - 1, "float", 3.4e38f); },
       true},
      {"the deepest key", deep(KeyValues::kMaxDepth), true},
      {"one level deeper", deep(KeyValues::kMaxDepth + 1), false},
  };
  constexpr char kOld[] = "\"r\"\n{\n\t\"old\"\t\t\"1\"\n}\n";
  for (const Case& each : kCases) {
    SCOPED_TRACE(each.what);
    // Written anew for each case, so that a refused save has an old file to leave alone.
    test::WriteFile("config/Table.qdf", kOld);
    KeyValues saved("r");
    each.fill(saved);
    EXPECT_EQ(saved.SaveToFile(files, "Table.qdf", "CONFIG"), each.kept);
    KeyValues loaded("r");
    // Must succeed after a refusal too, as the old file is then what is read.
    ASSERT_TRUE(loaded.LoadFromFile(files, "Table.qdf", "CONFIG"));
    if (each.kept) {
      EXPECT_EQ(loaded.SaveToText(), saved.SaveToText());
    } else {
      EXPECT_EQ(test::ReadFile("config/Table.qdf"), kOld);
    }
  }
  // Nothing that was written is taken for damaged when it is read back.
  EXPECT_THAT(told, testing::IsEmpty());
}

// Only one of two such names could ever be found.
TEST(ContentTest, NoTwoPathsDifferOnlyInCase) {
  // Ignores case, so inserting a path that differs from an earlier one only in capitals fails and
  // is reported.
  std::set<std::string, text::LessNoCase> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TOVEK_CONTENT_DIR))
    EXPECT_TRUE(paths.insert(entry.path()).second) << entry.path();
}

}  // namespace
}  // namespace skarl2
