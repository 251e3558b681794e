// The staged client killed at chosen moments of its saves, again and again, and started after each
// kill: each start comes up, every file holds its old state or its new one, and nothing that the
// killed client used is left behind.

#include <sys/stat.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <random>

#include "tests/journeys/Journey.h"
#include "tests/journeys/UiScript.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace desktop;
using testing::AnyOf;
using testing::HasSubstr;

constexpr char kUsersFile[] = "config/TovekAppData.qdf";
// Of each kind of save, which runs as a test of its own, so that the kinds can run side by side.
constexpr int kKillsWanted = 9;
constexpr int kMostRounds = 16;
constexpr unsigned kSeed = 15;
constexpr int kFullDiskBytes = 4096;

// One kind of save: how to make it, where it writes, and how far into it a kill may come.
struct Save {
  std::string name;
  std::string dieIn;
  int lastStep = 1;
  std::function<void()> prepare;
  std::function<Words()> command;
  // After the start that follows the kill.
  std::function<void()> check = [] {};
  bool onFullDisk = false;
};

Words Offscreen(Words command) {
  command.insert(command.begin(), {"env", "QT_QPA_PLATFORM=offscreen"});
  return command;
}

// A script runs from the welcome wizard, so it makes a new account first. A link on the command
// line is followed once that account has logged in.
UiScript WithNewAccount(int number) {
  UiScript script;
  script.CreateAccount("user" + std::to_string(number), ScriptedEngine::kPassword);
  return script;
}

enum class Outcome { kKilled, kEnded };

Outcome RunUntilStep(int step, const Save& save) {
  Words command = save.command();
  if (save.onFullDisk)
    command.insert(command.begin(), {"prlimit", "--fsize=" + std::to_string(kFullDiskBytes)});
  command.insert(command.begin(),
                 {"LD_PRELOAD=" TOVEK_SUDDEN_DEATH, "ASAN_OPTIONS=verify_asan_link_order=0",
                  "TOVEK_DIE_IN=" + save.dieIn, "TOVEK_DIE_AT=" + std::to_string(step)});
  Program client(Offscreen(std::move(command)));
  const std::optional<int> status = client.WaitForExit();
  if (client.GetFatalSignal() == SIGKILL) return Outcome::kKilled;
  // On a full disk the client may refuse to run, and says why.
  if (status != 0 && !save.onFullDisk)
    throw std::runtime_error(save.name + ": the client failed: " + client.GetOutput() +
                             ReadFile("trace.txt"));
  return Outcome::kEnded;
}

// What a client that has gone may have left: drafts, sockets, locks and backup disks.
std::vector<std::string> Leftovers() {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(DataFolder())) {
    const std::string name = entry.path().filename();
    const std::string path = entry.path().lexically_relative(DataFolder());
    if (name.starts_with(".tovek-") || name.starts_with("~backuptemp") ||
        path == "backupinfo.txt" || path.starts_with("run/")) {
      found.push_back(path);
    }
  }
  return found;
}

mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & 0777;
}

class KillTest : public JourneyTest, public testing::WithParamInterface<int> {
 protected:
  KillTest() {
    std::signal(SIGXFSZ, SIG_IGN);  // Inherited, so that a write past the limit fails.
    ScriptedEngine().CreateAccount("bob");
    usersBefore_ = ReadFile(kUsersFile);
  }

  // The next start comes up and logs in.
  static void ExpectToStart(const std::string& after) {
    WriteFile(kUsersFile, "TovekAppData { }");
    Program client(Offscreen(
        Tovek({"-login", ScriptedEngine::kUser, ScriptedEngine::kPassword, "-shutdown"})));
    ASSERT_EQ(client.WaitForExit(), 0) << after << ": " << client.GetOutput();
    EXPECT_THAT(client.GetOutput(), Not(HasSubstr(kDamagedFileTitle))) << after;
    EXPECT_THAT(ReadFile(kUsersFile), HasSubstr(ScriptedEngine::kUser)) << after;
  }

  std::vector<Save> Saves() const {
    const std::string setting = Setting(R"(Apps\10\LaunchOptions)");
    const auto settingsSave = [setting](bool onFullDisk) {
      return Save{
          .name = onFullDisk ? "settings on a full disk" : "settings",
          .dieIn = "registry.db",
          .lastStep = onFullDisk ? 6 : 30,
          .prepare = [setting] { os::registry::SetString(setting, "old"); },
          .command =
              [setting] {
                return Tovek(UiScript()
                                 .Line("Registry Set key=" + setting + " value=new")
                                 .Line("PlatformMainPanel Quit")
                                 .Save());
              },
          .check =
              [setting] { EXPECT_THAT(os::registry::GetString(setting), AnyOf("old", "new")); },
          .onFullDisk = onFullDisk};
    };
    return {
        settingsSave(false),
        Save{.name = "remembered users",
             .dieIn = "config/",
             .lastStep = 4,
             .prepare = [this] { WriteFile(kUsersFile, usersBefore_); },
             .command =
                 [] {
                   return Tovek({"-login", "bob", ScriptedEngine::kPassword, "-shutdown"});
                 },
             // The client saves the users more than once, each time whole.
             .check =
                 [this] {
                   const std::string users = ReadFile(kUsersFile);
                   EXPECT_TRUE(users == usersBefore_ || users.ends_with(std::string("}\n") + '\0'))
                       << users;
                   EXPECT_THAT(users, HasSubstr("alice"));
                 }},
        Save{.name = "an account",
             .dieIn = "service.db-wal",
             .lastStep = 16,
             .prepare = [] {},
             .command =
                 [this] {
                   return Tovek(WithNewAccount(++accounts_).Line("PlatformMainPanel Quit").Save());
                 }},
        Save{.name = "a purchase",
             .dieIn = "service.db-wal",
             .lastStep = 35,
             .prepare = [] {},
             .command =
                 [this] {
                   UiScript script = WithNewAccount(++accounts_);
                   script.Buy("5555555555554444")
                       .Await("PurchaseWizard.PurchaseSubBillingInfoReview.PrintButton")
                       .Line("PlatformMainPanel Quit");
                   Words switches = script.Save();
                   switches.push_back("tovek://purchase/subscription6");
                   return Tovek(switches);
                 }},
        Save{.name = "a backup",
             .dieIn = "Backups/",
             .lastStep = 20,
             .prepare =
                 [] {
                   fs::remove_all("Backups");
                   ScriptedEngine engine;
                   engine.LogIn();
                   engine.Install(sample::kFreeGame);
                 },
             .command =
                 [this] {
                   const std::string wizard = "BackupWizard";
                   UiScript script = WithNewAccount(++accounts_);
                   script.Page(wizard, "BackupSelectGamesPage")
                       .Page(wizard, "BackupSelectDirectoryPage")
                       .Page(wizard, "BackupSelectOptionsPage")
                       .Await(wizard + ".BackupCompletionPage")
                       .Line("PlatformMainPanel Quit");
                   Words switches = script.Save();
                   switches.push_back("tovek://backup/10");
                   return Tovek(switches);
                 },
             .check =
                 [] {
                   const fs::path disk = "Backups/TovekBackup Lantern Tide.exe";
                   if (fs::exists(disk)) {
                     EXPECT_NE(ReadFile(disk).find("lantern-tide.tvc"), std::string::npos);
                   }
                 }},
        settingsSave(true),
    };
  }

  std::string usersBefore_;
  mutable int accounts_ = 0;
};

TEST_P(KillTest, EveryStartAfterAKillComesUpWithOldOrNewFilesAndNothingLeft) {
  const std::vector<Save> saves = Saves();
  const Save& save = saves.at(GetParam());
  std::mt19937 moments(kSeed + GetParam());
  int kills = 0, ended = 0;
  for (int round = 0; round < kMostRounds && kills < kKillsWanted; ++round) {
    const int step = std::uniform_int_distribution(1, save.lastStep)(moments);
    const std::string what = save.name + " at step " + std::to_string(step);
    save.prepare();
    if (RunUntilStep(step, save) == Outcome::kKilled) {
      ++kills;
    } else {
      ++ended;
    }
    save.check();
    ASSERT_NO_FATAL_FAILURE(ExpectToStart(what));
    EXPECT_THAT(Leftovers(), testing::IsEmpty()) << what;
  }
  EXPECT_EQ(ModeOf(DataFolder()), 0700u);
  for (const char* database : {"registry.db", "Service/service.db"})
    EXPECT_EQ(ModeOf(database), 0600u) << database;

  std::cout << "Kills of " << save.name << ": " << kills << " and " << ended << " ended first\n";
  EXPECT_GE(kills, kKillsWanted);
}

constexpr const char* kSaveNames[] = {"Settings",  "RememberedUsers", "AnAccount",
                                      "APurchase", "ABackup",         "SettingsOnAFullDisk"};

INSTANTIATE_TEST_SUITE_P(EachSave, KillTest,
                         testing::Range(0, static_cast<int>(std::size(kSaveNames))),
                         [](const testing::TestParamInfo<int>& save) {
                           return std::string(kSaveNames[save.param]);
                         });

}  // namespace
}  // namespace test
