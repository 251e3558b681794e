/*
 * Runs the file layer against real files and compares its answers with what std::filesystem sees
 * on disk. Relative names are meant to land in the test's data folder, so the tests count on that
 * being the current directory. Many checks come in pairs: one call builds a tree or makes a
 * change, and a later walk reads back names and modes. Failing calls report through the last
 * error, which is read straight after the call it belongs to. The tidying tests also need
 * processes, one dead and one alive, since the names of leftovers carry a process number.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <tuple>

#include "host/os/files/DamagedFile.h"
#include "host/os/files/Files.h"
#include "host/os/files/Folders.h"
#include "host/os/files/OpenFile.h"
#include "host/os/files/OpenFolder.h"
#include "host/os/files/Paths.h"
#include "host/os/files/SubFolders.h"
#include "host/os/files/Tidying.h"
#include "host/os/processes/Environment.h"
#include "host/os/processes/Library.h"
#include "host/os/processes/NamedMutex.h"
#include "host/os/system/LastError.h"
#include "tests/support/PrivateHome.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// Does not follow a link, so a link reports its own mode and not that of its target.
fs::perms PermissionsOf(const fs::path& path) {
  return fs::symlink_status(path).permissions();
}

// Keeps the order in which the search gives its results, so the ElementsAre checks below pin the
// order as well as the names.
std::vector<std::string> NamesOf(std::string_view wildcard) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : os::FindFiles(wildcard))
    names.push_back(entry.path().filename());
  return names;
}

TEST(PathsTest, FindsTheSpellingOnDisk) {
  for (const char* file : {"tovek", "Tovek/Cached/Page.res", "twin", "Twin"})
    test::WriteFile(file, "");

  // The file `tovek` matches the first component letter for letter, yet the folder `Tovek` must
  // win here, as a file cannot hold the rest of the path. On its own, `tovek` keeps its exact
  // match, as do `twin` and `Twin`.
  EXPECT_EQ(os::ResolvePath("tovek\\CACHED/page.RES"), "Tovek/Cached/Page.res");
  EXPECT_EQ(os::ResolvePath("tovek"), "tovek");
  EXPECT_EQ(os::ResolvePath("twin"), "twin");
  EXPECT_EQ(os::ResolvePath("Twin"), "Twin");
  // Just the first component exists: it takes the spelling on disk, and the missing rest stays as
  // it was given.
  EXPECT_EQ(os::ResolvePath("tovek/New/File.txt"), "Tovek/New/File.txt");
  // The second argument is the folder that a relative path starts from. The absolute path after it
  // ignores that folder and loses its trailing backslash.
  EXPECT_EQ(os::ResolvePath(".\\cached", "Tovek"), "Tovek/Cached");
  EXPECT_EQ(os::ResolvePath(test::DataFolder().native() + "\\TOVEK\\", "elsewhere"),
            test::DataFolder() / "Tovek");
}

TEST(PathsTest, SearchesByWildcard) {
  for (const char* file : {"Skins/b.TXT", "Skins/A.txt", "Skins/a.txt.old", "Skins/plain/x"})
    test::WriteFile(file, "");

  // `*.*` also finds `plain`, which has no dot, as it would on Windows. `*.txt` must match to the
  // end of the name, which leaves out `a.txt.old`.
  EXPECT_THAT(NamesOf("skins\\*.*"), ElementsAre("A.txt", "a.txt.old", "b.TXT", "plain"));
  EXPECT_THAT(NamesOf("skins/*.txt"), ElementsAre("A.txt", "b.TXT"));
  // `?` takes the `a`, and `*` takes `xt.ol`, dots included, up to the final `d`. `A.txt` and
  // `b.TXT` do not end in that letter.
  EXPECT_THAT(NamesOf("skins/?.t*d"), ElementsAre("a.txt.old"));
  EXPECT_THAT(NamesOf("missing/*"), ElementsAre());
}

TEST(PathsTest, InsideMeansWholeComponentsAndRealPlaces) {
  test::WriteFile("games/a", "");
  fs::create_directory_symlink(test::HomeFolder(), "games/out");

  EXPECT_TRUE(os::IsInsideFolder("games/a", "games"));
  // What is asked about need not exist yet, and a slash after the folder changes nothing.
  EXPECT_TRUE(os::IsInsideFolder("games/new/b", "games/"));
  // `games2` merely shares its first letters with the folder, `..` climbs out of it, and
  // `games/out` is a link that leads to the home folder. An empty path is inside nothing.
  for (const char* path : {"games2/a", "games/../a", "games/out/a", ""})
    EXPECT_FALSE(os::IsInsideFolder(path, "games")) << path;
}

TEST(PathsTest, ManyPathsAreMadeCanonicalAsOneAtATimeWould) {
  test::WriteFile("games/a/file", "");
  fs::create_directory_symlink(test::HomeFolder(), "games/out");
  fs::create_directory_symlink("a", "games/alias");
  os::CanonicalPaths canonical;
  // Covers links that stay inside, links that lead out, missing names, `..` after a real folder,
  // and doubled or trailing slashes. One object serves the whole list, so what it learns from one
  // path must not spoil the answer for the next.
  for (const char* path :
       {"games/a", "games/a/file", "games/alias", "games/alias/file", "games/out", "games/out/x",
        "games/missing", "games/missing/x", "games/a/../alias", "games/a/", "games//a", "/", "."}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(canonical.Of(path), os::CanonicalPath(path));
    EXPECT_EQ(canonical.Of(path), os::CanonicalPath(path));  // Once its parent is known.
  }
  // The loop shows that the two ways agree; this pins what they agree on, with the link `alias`
  // replaced by `a`.
  EXPECT_EQ(os::CanonicalPath("games/alias/file"), fs::current_path() / "games/a/file");
}

TEST(FilesTest, AFailedReplacementLeavesTheOldFileAndNoLitter) {
  ASSERT_TRUE(os::ReplaceFile("new/folder/file", "old", os::FileMode::kOwnerOnly));
  EXPECT_EQ(fs::status("new/folder/file").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);

  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  // Lowers just the soft limit. The hard limit stays as it was, because a process without
  // privileges could not raise it again afterwards.
  const rlimit fullDisk = {8, before.rlim_max};
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
  // the write fails with an error instead, much as on a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &fullDisk);
  // The text has 21 bytes, so at most 8 of them can be written before the failure.
  const bool replaced = os::ReplaceFile("new/folder/file", "more than eight bytes");
  // The limit holds for the whole process, so it goes back before the checks, whose output may
  // itself go to a file.
  setrlimit(RLIMIT_FSIZE, &before);

  EXPECT_FALSE(replaced);
  EXPECT_EQ(os::ReadFile("new/folder/file"), "old");
  EXPECT_THAT(NamesOf("new/folder/*"), ElementsAre("file"));
}

// Whatever the umask, as the usual 022 would leave them open to others.
TEST(FilesTest, EveryFileAndFolderMadeIsTheOwnersAlone) {
  // The mask belongs to the whole process, and the call returns the old one, which is put back
  // once everything is made.
  const mode_t usual = umask(022);
  ASSERT_TRUE(os::ReplaceFile("made/replaced/file", "a"));
  os::FileDraft draft("made/drafted/file");
  ASSERT_TRUE(draft.Append("a") && draft.Commit());
  ASSERT_TRUE(os::AppendToFile("made/appended/file", "a"));
  ASSERT_TRUE(os::OpenFile::Open("made/opened", os::OpenFile::Mode::kCreate));
  ASSERT_TRUE(os::MakeFolders("made/deep/er/"));
  ASSERT_TRUE(os::CreateFolder("made/picked"));
  ASSERT_TRUE(os::ReplaceFile("made/program", "a", os::FileMode::kOwnerProgram));
  umask(usual);

  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator("made")) {
    // Folders and the program need the execute bit, so they get 0700; the other files get 0600.
    const fs::perms expected = entry.is_directory() || entry.path().filename() == "program"
                                   ? fs::perms::owner_all
                                   : fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(PermissionsOf(entry), expected) << entry.path();
    ++checked;
  }
  // Five folders (`replaced`, `drafted`, `appended`, `deep`, `deep/er`) come from making paths,
  // and `picked` is made by name. With the files `opened` and `program` and the three named
  // `file`, that is 11. The walk leaves out `made` itself, which is checked below.
  EXPECT_EQ(checked, 11);
  EXPECT_EQ(PermissionsOf("made"), fs::perms::owner_all);
}

TEST(FoldersTest, TheDataFolderOrTheFolderItLinksToIsTheOwnersAlone) {
  const fs::path home = test::HomeFolder();
  fs::create_directories(home / "plain/tovek");
  fs::create_directories(home / "linked");
  fs::create_directories(home / "real");
  fs::create_directory_symlink(home / "real", home / "linked/tovek");
  for (const fs::path& folder : {home / "plain/tovek", home / "real"})
    fs::permissions(folder, fs::perms(0755));

  // Asking for the folder is what narrows its mode from 0755. In the second round `tovek` is a
  // link: the folder behind it must be narrowed, and the link must remain a link.
  for (const char* dataHome : {"plain", "linked"}) {
    ASSERT_TRUE(os::SetEnvironment("XDG_DATA_HOME", (home / dataHome).native()));
    os::DataFolder();
  }
  EXPECT_EQ(PermissionsOf(home / "plain/tovek"), fs::perms::owner_all);
  EXPECT_EQ(PermissionsOf(home / "real"), fs::perms::owner_all);
  EXPECT_EQ(fs::symlink_status(home / "linked/tovek").type(), fs::file_type::symlink);
}

TEST(FilesTest, AFailedReadSaysWhy) {
  EXPECT_EQ(os::ReadFile("missing"), std::nullopt);
  EXPECT_EQ(os::GetLastError(), os::kErrorFileNotFound);
  // A folder is there but cannot be read as a file, so the reason must differ from that for a
  // missing name.
  EXPECT_EQ(os::ReadFile("."), std::nullopt);
  EXPECT_EQ(os::GetLastError(), os::kErrorAccessDenied);
}

TEST(FilesTest, ADamagedFileThatCannotBeSetAsideSaysWhy) {
  // Clears the error first, so that the code read below can only come from this call.
  os::SetLastError(os::kNoError);
  EXPECT_EQ(os::SetAsideDamagedFile("missing.db", {"-wal"}), std::nullopt);
  EXPECT_EQ(os::GetLastError(), os::kErrorFileNotFound);
}

TEST(FilesTest, DiskSpaceIsThatOfTheNearestFolderThatExists) {
  EXPECT_GT(os::GetDiskSpace(".").totalBytes, 0u);
  // Compares the total and not the free space, which other programs could change between the two
  // calls.
  EXPECT_EQ(os::GetDiskSpace("not\\there\\yet").totalBytes, os::GetDiskSpace(".").totalBytes);
}

TEST(OpenFolderTest, ListsEachEntryWithItsKindAndReadsWholeFilesIntoOneRoom) {
  using Kind = os::OpenFolder::Kind;
  const std::string large(200'000, 'x');
  test::WriteFile("folder/large", large);
  test::WriteFile("folder/small", "small");
  fs::create_directory("folder/inner");
  // The target is relative to the link's own folder, so it means `folder/small`. The listing does
  // not follow the link and gives its kind as unknown.
  fs::create_symlink("small", "folder/link");
  EXPECT_FALSE(os::OpenFolder::Open("missing"));
  EXPECT_EQ(os::GetLastError(), os::kErrorFileNotFound);
  const std::optional<os::OpenFolder> folder = os::OpenFolder::Open("folder");
  ASSERT_TRUE(folder);

  std::vector<std::pair<std::string, Kind>> listed;
  for (const os::OpenFolder::Entry& entry : folder->List()) {
    listed.emplace_back(entry.name, entry.kind);
  }
  EXPECT_THAT(listed, testing::UnorderedElementsAre(
                          std::pair{"large", Kind::kFile}, std::pair{"small", Kind::kFile},
                          std::pair{"inner", Kind::kFolder}, std::pair{"link", Kind::kUnknown}));
  std::string room;
  // `small` and the link are read after the large file, so nothing of the 200,000 bytes left in
  // the room may show through. The last row calls a plain file unknown: the kind may be unknown,
  // and the content must still be right.
  for (const auto& [name, kind, content] : {std::tuple{"large", Kind::kFile, large},
                                            {"small", Kind::kFile, "small"},
                                            {"link", Kind::kUnknown, "small"},
                                            {"large", Kind::kUnknown, large}}) {
    EXPECT_EQ(folder->ReadFile(name, kind, room), content) << name;
  }
  EXPECT_EQ(folder->ReadFile("missing", Kind::kFile, room), std::nullopt);
  EXPECT_EQ(os::GetLastError(), os::kErrorFileNotFound);
}

// Gives the number of a process that is gone. Without the wait the child would stay as a zombie,
// whose number still counts as taken. The number holds good until the system hands it out again.
// `_exit` keeps the child from running the exit handlers and flushing the buffers it copied from
// the test.
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST(TidyingTest, WhatTheDeadLeftGoesAndTheDataFolderIsTheOwnersAlone) {
  const fs::path data = os::DataFolder();
  const std::string dead = std::to_string(EndedProcess());
  // The parent is sure to be alive, and it is not this process.
  const std::string live = std::to_string(getppid());
  const fs::path run = os::RuntimeFolder();
  // Leftovers of the dead process must go from the top folder, from `config` and from the runtime
  // folder, and so must `.tovek-Zz9y8X`, which names no process. The same names with the live
  // number stay, as does `.tovek-copy-0`.
  for (const fs::path& file :
       {data / "registry.db", data / "Service/service.db", data / "config/TovekAppData.qdf",
        data / "mine/run.sh", data / (".tovek-" + dead + "-a1B2c3"), data / ".tovek-Zz9y8X",
        data / ("config/.tovek-" + dead + "-qwerty"), data / (".tovek-" + live + "-a1B2c3"),
        data / ".tovek-copy-0", run / ("SkarlSurface." + dead + "-1.window"),
        run / ("SkarlSurface." + live + "-2.window")}) {
    ASSERT_TRUE(os::ReplaceFile(file, "", os::FileMode::kShared));
  }
  fs::permissions(data / "mine/run.sh", fs::perms(0755));
  for (const fs::path& folder : {data, data / "Service", data / "mine"})
    fs::permissions(folder, fs::perms(0755));
  // Leads out of the data folder. Tidying must neither remove the link nor change the mode of what
  // lies behind it, which the last check looks at.
  fs::create_symlink("/tmp", data / "outside");
  os::NamedMutex held("held");
  ASSERT_TRUE(held.TryLock());
  // Looked up before `left` is made, while this is the one lock file in the folder, so that the
  // first match is the right one.
  const std::string heldLock = os::FindFiles("*.lock", run).front().path().filename();
  { const os::NamedMutex left("left"); }  // As a process that was killed leaves it.

  os::TidyDataFolder();
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    left.push_back(entry.path().lexically_relative(data));
    // A link would report its own mode, and `run.sh` has an expectation of its own further down.
    // The mask drops the set-id and sticky bits from the comparison.
    if (!entry.is_symlink() && entry.path().filename() != "run.sh") {
      EXPECT_EQ(PermissionsOf(entry) & fs::perms::all,
                entry.is_directory() ? fs::perms::owner_all
                                     : fs::perms::owner_read | fs::perms::owner_write)
          << entry.path();
    }
  }
  // A folder is walked in no set order. Sorting by bytes puts digits before capitals and capitals
  // before small letters, so the live number comes before `copy` and `Service` before `config`.
  std::ranges::sort(left);
  EXPECT_THAT(left, ElementsAre(".tovek-" + live + "-a1B2c3", ".tovek-copy-0", "Service",
                                "Service/service.db", "config", "config/TovekAppData.qdf", "mine",
                                "mine/run.sh", "outside", "registry.db", "run", "run/" + heldLock,
                                "run/SkarlSurface." + live + "-2.window"));
  // A program keeps its owner's right to run it, while the group and others lose theirs: 0755
  // becomes 0700.
  EXPECT_EQ(PermissionsOf(data / "mine/run.sh"), fs::perms::owner_all);
  EXPECT_EQ(PermissionsOf("/tmp") & fs::perms::others_all, fs::perms::others_all);
}

TEST(TidyingTest, ALargeFolderIsTidiedWholeAsItIsSharedOut) {
  const fs::path many = os::DataFolder() / "Catalogue/Apps";
  const std::string dead = std::to_string(EndedProcess());
  constexpr int kFiles = 4'000;
  for (int file = 0; file < kFiles; ++file) {
    // Files 3, 403 and so on up to 3603 are leftovers, ten in all, spread through the folder.
    // Dividing by 400 gives them the last digits 0 to 9, so their names differ.
    const fs::path name =
        many / (file % 400 == 3 ? ".tovek-" + dead + "-a1B2c" + std::to_string(file / 400)
                                : "game-" + std::to_string(file) + ".qdf");
    ASSERT_TRUE(os::ReplaceFile(name, "", os::FileMode::kShared));
  }
  // A folder `game-7` beside the file `game-7.qdf`, so that a tree below the large folder is
  // tidied too.
  ASSERT_TRUE(os::ReplaceFile(many / "game-7/data/level", "", os::FileMode::kShared));
  fs::permissions(many / "game-7", fs::perms(0755));
  os::TidyDataFolder();
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(many)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".tovek-")) << entry.path();
    EXPECT_EQ(PermissionsOf(entry) & fs::perms::all,
              entry.is_directory() ? fs::perms::owner_all
                                   : fs::perms::owner_read | fs::perms::owner_write)
        << entry.path();
    files += entry.is_regular_file();
  }
  // 4,000 files less the 10 leftovers, plus `level`, make 3,991. Losing a file that should stay
  // shows here, as the loop looks only at what is left.
  EXPECT_EQ(files, kFiles - kFiles / 400 + 1);
}

TEST(FoldersTest, TheDesktopFollowsTheUsersSetting) {
  EXPECT_EQ(os::DesktopFolder(), std::nullopt);
  fs::create_directory(test::HomeFolder() / "Bureau");
  // `$HOME` stands in the file as text and has to be replaced by the home folder when the setting
  // is read.
  test::WriteFile(os::ConfigHome() / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
  EXPECT_EQ(os::DesktopFolder(), test::HomeFolder() / "Bureau");
}

TEST(LibraryTest, LoadsOnlyFromTheClientsFolder) {
  // Both names must lead to `bin/FileSystem_Tovek.so`: the case is ignored, `.dll` gives way to
  // the platform's ending, and a missing ending is added.
  EXPECT_TRUE(os::Library::Load("BIN\\filesystem_tovek.dll").GetFactory());
  EXPECT_TRUE(os::Library::Load("bin/FileSystem_Tovek").GetFactory());

  const fs::path stray = test::DataFolder() / "stray.so";
  // A copy of a library that has just loaded, so a refusal can only be due to where it lies.
  fs::copy_file(os::ClientFolder() / "bin/FileSystem_Tovek.so", stray);
  // Tries the stray library by its full path, by its bare name and by a path that climbs out of
  // the client's folder. The last name is one that the system's loader would find by its own
  // search.
  for (const fs::path& name :
       {stray, stray.filename(), relative(stray, os::ClientFolder()), fs::path("libc.so.6")}) {
    EXPECT_FALSE(os::Library::Load(name.native())) << name;
  }
}

}  // namespace
