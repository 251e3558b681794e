/*
 * Exercises a store of typed values, kept in `registry.db` in the data folder and addressed by key
 * paths with backslashes. Writes go through the set calls, alone or grouped by WriteTogether, and
 * are read back by value, by key or across sub-keys. The store follows the current data folder,
 * can be written by several processes and replaces itself when it is damaged. Certain keys also
 * reach the desktop: setting them writes or removes desktop entries, which the last tests read as
 * text.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/os/desktop/DesktopEntry.h"
#include "host/os/files/Folders.h"
#include "host/os/store/Registry.h"
#include "tests/support/AllocatedBytes.h"
#include "tests/support/PrivateHome.h"

namespace {

using namespace os::registry;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

TEST(RegistryTest, KeepsTypesAndSpellingAndIgnoresCase) {
  // `007` must stay text and keep its zeros, the number is the largest that 32 bits hold, and
  // empty bytes must not turn into empty text. The last value has a zero in the middle, where a C
  // string would end. They all go to the same name, so each write also changes the type or content
  // that was there.
  const std::vector<Value> values = {"", "007", 0xFFFFFFFFu, Binary{}, Binary{1, 0, 2}};
  for (const Value& value : values) {
    ASSERT_TRUE(SetValue("Root\\It's ../Key", "Name", value));
    EXPECT_EQ(GetValue("ROOT\\it's ../key\\", "name"), value);
  }
  // Only a backslash divides a path, so the slash and the dots are part of one key's name. Listing
  // gives the spelling that was written, though it was asked for in another.
  EXPECT_THAT(GetSubKeyNames("root"), ElementsAre("It's ../Key"));
  EXPECT_THAT(GetValueNames("root\\it's ../key"), ElementsAre("Name"));

  // With no separate name, the last component is the value: `Number` in the key `Root`. Reading it
  // as text gives nothing, as numbers are not converted.
  SetInteger("Root\\Number", -5);
  EXPECT_EQ(GetInteger("root\\number"), -5);
  EXPECT_EQ(GetString("root\\number"), std::nullopt);
}

TEST(RegistryTest, OneReadGivesAValueOfEverySubKey) {
  SetInteger("Many\\10\\Seen", 4);
  SetString("MANY\\2\\seen", "x");
  SetInteger("Many\\3\\Other", 1);
  SetInteger("Many\\10\\Deeper\\Seen", 9);
  SetInteger("Else\\5\\Seen", 1);
  // `3` has no such value, `Deeper` lies one level too far down, and `5` has another parent. The
  // order is that of text, in which `10` comes before `2`.
  EXPECT_THAT(GetValueOfSubKeys("many\\", "SEEN"),
              ElementsAre(Pair("10", Value(4u)), Pair("2", Value("x"))));
  EXPECT_THAT(GetValueOfSubKeys("Nothing", "Seen"), IsEmpty());
}

TEST(RegistryTest, AValueOfEverySubKeyCostsWhatItGivesWhateverElseTheSubKeysHold) {
  for (int subKey = 0; subKey < 50; ++subKey)
    SetInteger("Many\\" + std::to_string(subKey) + "\\Seen", subKey);
  // Counts the store's own steps instead of time, so the result does not hang on how busy the
  // machine is.
  const auto stepsOfRead = [] {
    const std::uint64_t before = GetStepsTaken();
    EXPECT_EQ(GetValueOfSubKeys("many", "seen").size(), 50u);
    return GetStepsTaken() - before;
  };
  const std::uint64_t alone = stepsOfRead();
  WriteTogether([] {
    for (int subKey = 0; subKey < 50; ++subKey) {
      for (int other = 0; other < 20; ++other) {
        SetInteger("Many\\" + std::to_string(subKey) + "\\Other" + std::to_string(other), 1);
        SetInteger("Many\\" + std::to_string(subKey) + "\\Deeper\\Other", 1);
      }
    }
  });
  // The sub-keys now hold 1,000 further values, 20 for each of the 50 that are wanted. A read that
  // went through them all would cost many times the first count, well beyond the half as much
  // again allowed here.
  EXPECT_LT(stepsOfRead(), alone * 3 / 2);
}

// A large library makes a store of many megabytes, which is read whole at each start.
TEST(RegistryTest, TheMemoryThatAStoreKeepsDoesNotGrowWithIt) {
  constexpr int kSubKeys = 12'000;
  constexpr std::size_t kMostBytesKept = 512 * 1024;
  ASSERT_FALSE(KeyExists("Many"));  // The store is open.
  const std::size_t before = test::AllocatedBytes();
  WriteTogether([] {
    for (int subKey = 0; subKey < kSubKeys; ++subKey)
      SetInteger("Software\\Many\\" + std::to_string(subKey) + "\\Seen", subKey);
  });
  // The result is a temporary and is freed before the bytes are counted below, so the count covers
  // what the store itself keeps after a full read.
  EXPECT_EQ(GetValueOfSubKeys("Software\\Many", "Seen").size(), std::size_t{kSubKeys});
  EXPECT_EQ(GetInteger("Software\\Many\\4321\\Seen"), 4321);
  EXPECT_LT(test::AllocatedBytes() - before, kMostBytesKept);
  constexpr std::uintmax_t kDefaultCacheBytes = 2 * 1024 * 1024;
  // Shows that the store really outgrew the 2 MiB. With a small file the limit on memory would
  // hold without proving anything.
  EXPECT_GT(std::filesystem::file_size(os::DataFolder() / "registry.db"), kDefaultCacheBytes);
}

TEST(RegistryTest, DeletingAKeyTakesItsTreeAndNothingElse) {
  SetString("Root\\Apps\\1\\Deep\\Name", "a");
  // `10` begins with the same character as `1`, so a deletion that matched by bare prefix would
  // take it too.
  SetString("Root\\Apps\\10\\Name", "b");

  EXPECT_TRUE(DeleteKey("root\\apps\\1"));
  EXPECT_FALSE(DeleteKey("root\\apps\\1"));
  EXPECT_FALSE(KeyExists("Root\\Apps\\1\\Deep"));
  EXPECT_THAT(GetSubKeyNames("Root\\Apps"), ElementsAre("10"));
  // Making the key again must not bring back the value that was deleted with the old tree.
  CreateKey("Root\\Apps\\1\\Deep");
  EXPECT_EQ(GetString("Root\\Apps\\1\\Deep\\Name"), std::nullopt);

  EXPECT_TRUE(DeleteValue("Root\\Apps\\10", "name"));
  EXPECT_FALSE(DeleteValue("Root\\Apps\\10", "name"));
}

TEST(RegistryTest, ChangesWrittenTogetherAreKeptOrLostAsOne) {
  WriteTogether([] { SetInteger("Root\\Count", 1); });
  const auto interrupted = [] {
    SetInteger("Root\\Count", 2);
    // Inside the group a read sees the group's own changes, although they are not yet kept.
    EXPECT_EQ(GetInteger("Root\\Count"), 2);
    throw std::exception();
  };
  // The exception undoes the whole group and still reaches the caller.
  EXPECT_ANY_THROW(WriteTogether(interrupted));
  EXPECT_EQ(GetInteger("Root\\Count"), 1);
}

TEST(RegistryTest, AnotherDataFolderHasAStoreOfItsOwn) {
  SetString("Root\\Name", "first");
  // Moves the data folder while the first store is in use. The next read must go to the new place
  // and find nothing there.
  const test::PrivateHome other;
  EXPECT_EQ(GetString("Root\\Name"), std::nullopt);
  SetString("Root\\Name", "second");
  EXPECT_EQ(GetString("Root\\Name"), "second");
}

TEST(RegistryTest, AStoreInADataFolderOfAnyLengthKeepsItsValues) {
  test::MoveDataFolderDeep(520);
  ASSERT_TRUE(SetString("Root\\Name", "deep"));
  EXPECT_EQ(GetString("Root\\Name"), "deep");
  EXPECT_TRUE(std::filesystem::exists(test::DataFolder() / "registry.db"));
}

TEST(RegistryTest, ProcessesThatWriteAtOnceLoseNothing) {
  constexpr int kWriters = 3;
  constexpr int kValuesEach = 40;
  std::vector<pid_t> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    writers.push_back(fork());
    // The parent goes on to fork the next writer. The child falls through, writes its values and
    // leaves by `_exit`, so it neither forks writers of its own nor returns to the test runner.
    if (writers.back() != 0) continue;
    for (int value = 0; value < kValuesEach; ++value)
      SetInteger("Root\\Shared\\" + std::to_string(writer * kValuesEach + value), value);
    _exit(0);
  }
  for (const pid_t writer : writers)
    waitpid(writer, nullptr, 0);

  // The writers use the names 0 to 39, 40 to 79 and 80 to 119. None overlap, so fewer than 120
  // means that a write was lost.
  EXPECT_THAT(GetValueNames("Root\\Shared"), testing::SizeIs(kWriters * kValuesEach));
}

TEST(RegistryTest, ADamagedStoreIsSetAside) {
  const std::string damage(2000, 'x');
  test::WriteFile("registry.db", damage);

  // The first use finds the damage, moves the file aside with its bytes unchanged and starts a new
  // store, so the caller's write still succeeds.
  EXPECT_TRUE(SetString("Root\\Name", "value"));
  EXPECT_EQ(GetString("Root\\Name"), "value");
  EXPECT_EQ(test::ReadFile("registry.db.damaged"), damage);
}

// Each read meets damage deep in a store that another process has written, so that none of its
// pages is in this one's memory: the first on its own, the second within changes written together.
TEST(RegistryTest, DamageDeepInAStoreIsSetAsideWhenAReadMeetsIt) {
  const std::function<std::size_t()> reads[] = {
      [] { return GetValueOfSubKeys("Many", "Seen").size(); },
      [] {
        std::size_t seen = 0;
        WriteTogether([&seen] {
          seen = GetValueOfSubKeys("Many", "Seen").size();
          SetString("Root\\Written", "within");
        });
        return seen;
      }};
  for (const auto& read : reads) {
    if (fork() == 0) {
      // Written first, so that it lies in the front part of the file, which the damage below
      // leaves alone.
      SetString("Aaa\\Kept", "sound");
      WriteTogether([] {
        for (int subKey = 0; subKey < 2000; ++subKey)
          SetString("Many\\" + std::to_string(subKey) + "\\Seen", std::string(200, 'v'));
      });
      _exit(0);
    }
    wait(nullptr);
    std::string bytes = test::ReadFile("registry.db");
    // Overwrites the last third. The start stays sound, so the store still opens, and the damage
    // shows only once a read gets that far.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() * 2 / 3), bytes.end(), 'x');
    test::WriteFile("registry.db", bytes);

    // The opening has not read the whole file.
    EXPECT_EQ(GetString("Aaa\\Kept"), "sound");
    // The caller gets an empty result and no exception.
    EXPECT_EQ(read(), 0u);
    EXPECT_TRUE(test::ReadFile("registry.db.damaged") == bytes);
    // The new store starts empty: even the sound value is gone from it, and so is the one written
    // within the group whose read met the damage.
    EXPECT_EQ(GetString("Aaa\\Kept"), std::nullopt);
    EXPECT_EQ(GetString("Root\\Written"), std::nullopt);
    EXPECT_TRUE(SetString("Root\\Name", "value"));
    EXPECT_EQ(GetString("Root\\Name"), "value");
    // Clears the way for the second round, which must find the copy that it has made itself.
    std::filesystem::remove(test::DataFolder() / "registry.db.damaged");
  }
}

TEST(RegistryTest, TheDesktopLearnsOfAProtocol) {
  test::WriteFile(os::ConfigHome() / "mimeapps.list", "[Default Applications]\ntext/plain=a\n");
  // Registers the same command twice, as two starts of the client would. The second must not add
  // another line to `mimeapps.list`.
  for (int start = 0; start < 2; ++start)
    SetValue("HKEY_CLASSES_ROOT\\tovek\\Shell\\Open\\Command", "", R"("/my $games/tovek" "%1")");

  // Within quotes a `$` needs a backslash, and a desktop file needs that backslash doubled, so `$`
  // becomes `\\$`. The `%1` of the Windows command becomes `%u`, where the desktop puts the link.
  EXPECT_THAT(test::ReadFile(os::DataHome() / "applications/tovek.desktop"),
              AllOf(HasSubstr(R"(Exec="/my \\$games/tovek" %u)"),
                    HasSubstr("MimeType=x-scheme-handler/tovek;")));
  // The new line goes in right under the existing heading, and the user's other choice stays.
  EXPECT_EQ(test::ReadFile(os::ConfigHome() / "mimeapps.list"),
            "[Default Applications]\nx-scheme-handler/tovek=tovek.desktop\ntext/plain=a\n");
}

TEST(RegistryTest, TheDesktopLearnsWhatToRunAtLogOn) {
  const auto file = os::ConfigHome() / "autostart/tovek.desktop";
  const char* run = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run\Tovek)";

  SetString(run, R"("/opt/tovek" -silent)");
  // The path has no characters that need quotes, so they are dropped. Setting an empty command
  // next takes the file away.
  EXPECT_THAT(test::ReadFile(file), HasSubstr("Exec=/opt/tovek -silent\n"));
  SetString(run, "");
  EXPECT_FALSE(exists(file));
}

TEST(DesktopEntryTest, HostileFieldsSurviveAndAddNoKeys) {
  // Written as it is, the newline in the name would start a second `Exec` line, and the space
  // before it could be trimmed on reading. The backticks, `$`, backslash and percent signs have
  // meanings of their own in an `Exec` line. They must all come back as plain characters, which
  // the last comparison checks for the whole entry.
  const os::DesktopEntry entry = {.name = " Game\nExec=evil",
                                  .target = "/a b/`c`\\100%",
                                  .arguments = R"(-applaunch 70 -game "my $mod" %u)",
                                  .workingDirectory = "/a b",
                                  .icon = "/icon.svg"};
  const auto file = os::ShortcutFile("Desktop\\Game.lnk");
  ASSERT_TRUE(os::WriteDesktopEntry(file, entry));

  EXPECT_EQ(file, "Desktop/Game.desktop");
  EXPECT_EQ(os::ReadDesktopEntry(file), entry);
}

}  // namespace
