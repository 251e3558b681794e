// The staged client when it is killed, and when its data folder is in a bad state.

#include <csignal>
#include <future>
#include <set>
#include <thread>

#include "host/os/files/Folders.h"
#include "host/os/store/Registry.h"
#include "tests/journeys/Journey.h"
#include "tests/journeys/UiScript.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace desktop;
using testing::AnyOf;
using testing::HasSubstr;

// The path is relative, so the tests read and write it in the folder they run in, next to the
// client's other files.
constexpr char kUsersFile[] = "config/TovekAppData.qdf";

// The kill tests share one scheme: DiesAt runs the same command with a growing step until a run
// ends by itself. What the killed runs left behind is checked after each kill, and the state after
// the last, complete run shows what a finished save looks like.
class NothingLostTest : public JourneyTest {
 protected:
  // Has to be applied last. DiesAt first puts its own variables before the program, and env then
  // reads everything up to the program's name as assignments: env QT_QPA_PLATFORM=offscreen
  // LD_PRELOAD=... program.
  static Words Offscreen(Words command) {
    command.insert(command.begin(), {"env", "QT_QPA_PLATFORM=offscreen"});
    return command;
  }

  // Runs the client until that step of changing the files with `where` in their path. False when
  // it has ended without coming so far.
  static bool DiesAt(int step, const std::string& where, Words command) {
    command.insert(command.begin(),
                   {"LD_PRELOAD=" TOVEK_SUDDEN_DEATH, "ASAN_OPTIONS=verify_asan_link_order=0",
                    "TOVEK_DIE_IN=" + where, "TOVEK_DIE_AT=" + std::to_string(step)});
    Program client(Offscreen(std::move(command)));
    const std::optional<int> status = client.WaitForExit();
    // Only SIGKILL counts as the planned death. Any other end without status 0, a different fatal
    // signal included, throws, so that a crash is not taken for the end of the steps. A clean end
    // at step 1 is a failure too, as no file with `where` in its path was changed.
    if (client.GetFatalSignal() == SIGKILL) return true;
    if (status != 0) throw std::runtime_error("the client failed: " + client.GetOutput());
    EXPECT_GT(step, 1) << "nothing was saved";
    return false;
  }

  // Shows that a new client can start on what is left in the data folder. The users file is
  // overwritten first, so finding the name in it afterwards proves that this run wrote it. A
  // caller that wants to look at the file must therefore read it before this call.
  static void ExpectToLogIn(const std::string& name) {
    WriteFile(kUsersFile, "TovekAppData { }");
    Program client(Offscreen(Tovek({"-login", name, ScriptedEngine::kPassword, "-shutdown"})));
    ASSERT_EQ(client.WaitForExit(), 0) << client.GetOutput();
    EXPECT_THAT(client.GetOutput(), Not(HasSubstr(kDamagedFileTitle)));
    EXPECT_THAT(ReadFile(kUsersFile), HasSubstr(name)) << "the client did not run";
  }
};

TEST_F(NothingLostTest, AKillWhileSavingTheUsersLeavesTheOldOnesOrTheNew) {
  ScriptedEngine().CreateAccount("bob");
  const std::string before = ReadFile(kUsersFile);
  const Words asBob = Tovek({"-login", "bob", ScriptedEngine::kPassword, "-shutdown"});
  std::vector<std::string> leftBehind;
  for (int step = 1; DiesAt(step, "config/", asBob); ++step) {
    // Read before the log-in check replaces it. The contents are only collected here, because the
    // new state to compare them with is known once a run has completed.
    leftBehind.push_back(ReadFile(kUsersFile));
    ASSERT_NO_FATAL_FAILURE(ExpectToLogIn(ScriptedEngine::kUser));
    // Gives the next kill the same starting point, whichever state the last one left.
    WriteFile(kUsersFile, before);
  }
  const std::string after = ReadFile(kUsersFile);
  EXPECT_THAT(after, AllOf(HasSubstr("alice"), HasSubstr("bob")));
  // The whole text is compared, so a file that is cut short or mixes old and new fails, even if
  // both names are in it.
  EXPECT_THAT(leftBehind, testing::Each(AnyOf(before, after)));
}

TEST_F(NothingLostTest, AKillWhileSavingASettingLeavesTheOldValueOrTheNew) {
  constexpr int kStride = 3;  // A change takes some ten writes, to the journal and then the file.
  // Runs the client once to its end before the first kill, so that the loop starts from settings
  // that a complete run has left.
  ASSERT_NO_FATAL_FAILURE(ExpectToLogIn(ScriptedEngine::kUser));
  const std::string value = Setting(R"(Apps\10\LaunchOptions)");
  const Words changing = Tovek(UiScript()
                                   .Line("Registry Set key=" + value + " value=new")
                                   .Line("PlatformMainPanel Quit")
                                   .Save());
  os::registry::SetString(value, "old");
  // Tries steps 1, 4, 7 and so on, until a run needs fewer writes than the step and ends by
  // itself.
  for (int step = 1; DiesAt(step, "registry.db", changing); step += kStride) {
    ASSERT_NO_FATAL_FAILURE(ExpectToLogIn(ScriptedEngine::kUser));
    EXPECT_THAT(os::registry::GetString(value), AnyOf("old", "new"));
    // A setting that the script does not touch has to survive the kill as well.
    EXPECT_EQ(os::registry::GetInteger(Setting("SurveyVersionToken")), 2);
    // A kill after the change was completed leaves "new". Without this, later rounds would find
    // "new" whatever they did.
    os::registry::SetString(value, "old");
  }
  // The last run was not killed, so this proves that the script really makes the change.
  EXPECT_EQ(os::registry::GetString(value), "new");
}

TEST_F(NothingLostTest, AKillWhileCreatingAnAccountLeavesItWholeOrAbsent) {
  constexpr int kStride = 4;  // Two pages of the log.
  const auto exists = [](const std::string& name) {
    const ScriptedEngine engine;
    bool inUse = false;
    EngineError error;
    TovekBlockingCall(TovekIsAccountNameInUse(name.c_str(), &inUse, &error),
                      EngineBlockingMode::kShared, &error);
    return inUse;
  };
  std::set<bool> outcomes;
  for (int step = 1;; step += kStride) {
    // A killed run may have created its account, so each round takes a fresh name: user1, user5,
    // user9.
    const std::string name = "user" + std::to_string(step);
    UiScript script;
    script.CreateAccount(name, ScriptedEngine::kPassword).Line("PlatformMainPanel Quit");
    if (!DiesAt(step, "service.db-wal", Tovek(script.Save()))) break;
    ASSERT_NO_FATAL_FAILURE(ExpectToLogIn(ScriptedEngine::kUser));
    const bool created = exists(name);
    outcomes.insert(created);
    // An account whose name is taken must also accept its password, or it was left half made.
    if (created) ExpectToLogIn(name);
  }
  // Both outcomes must have occurred. Otherwise the kills all fell on one side of the moment at
  // which the account comes to exist, and the test would show little.
  EXPECT_THAT(outcomes, testing::ElementsAre(false, true));
}

TEST_F(NothingLostTest, AfterAKillInADownloadNoLockIsLeftAndTheGameArrives) {
  constexpr int kStep = 3;
  // The kill has to hit, or there would be no broken download to go on from.
  ASSERT_TRUE(DiesAt(kStep, "lantern-tide.tvc", LoggingIn({"tovek://run/10"})));
  Program client(LoggingIn());
  AwaitWindow(kLibraryTitle);
  EXPECT_EQ(Program(Tovek({"tovek://run/10"})).WaitForExit(), 0);
  PlayAndQuit(kGameTitle);
}

TEST_F(NothingLostTest, DamagedAccountsAreKeptAndReported) {
  std::string damaged = ReadFile("Service/service.db");
  // Keeps the first half and overwrites the rest: of 4096 bytes, 2048 stay and 2048 become 'x'.
  damaged.replace(damaged.size() / 2, std::string::npos, damaged.size() / 2, 'x');
  WriteFile("Service/service.db", damaged);
  // Takes the first name for a damaged copy, so the client has to move on to "damaged2".
  WriteFile("Service/service.db.damaged", "from an earlier time");
  Program client(Tovek());
  AwaitWindow(kDamagedFileTitle).Press({"Escape"});
  AwaitWindow(kLoginTitle);
  EXPECT_THAT(client.GetOutput(), HasSubstr("Service/service.db.damaged2"));
  EXPECT_TRUE(ReadFile("Service/service.db.damaged2") == damaged);
}

// Permissions don't stop root, so these are faults that stop everybody.
TEST_F(NothingLostTest, AFolderThatCannotBeWrittenIsNamedInAFatalError) {
  // None of these lambdas captures anything, which lets them convert to the plain function
  // pointers in the table.
  const auto putFile = [](const fs::path& place) { WriteFile(place, ""); };
  const auto putFolder = [](const fs::path& place) { fs::create_directory(place); };
  const auto putReadOnlyFolder = [](const fs::path& place) { fs::create_symlink("/sys", place); };
  const std::pair<std::string, void (*)(const fs::path&)> faults[] = {
      {"tovek", putFile},        {"tovek", putReadOnlyFolder},     {"tovek/run", putReadOnlyFolder},
      {"tovek/config", putFile}, {"tovek/registry.db", putFolder},
  };
  const fs::path dataHome = HomeFolder() / "faulty";
  for (const auto& [name, makeFault] : faults) {
    const fs::path place = dataHome / name;
    // Removes a link to /sys itself and does not follow it. The place must be free again before
    // the next fault is put there.
    fs::remove_all(dataHome);
    fs::create_directories(place.parent_path());
    makeFault(place);
    Program client({"env", "XDG_DATA_HOME=" + dataHome.native(), ClientFolder() / "tovek"});
    ExpectFatalError(client, "cannot write to " + place.native() + ": ");
  }
}

TEST_F(NothingLostTest, SettingsThatAnotherProgramKeepsLockedAreNamedInAFatalError) {
  std::promise<void> held;
  std::promise<void> released;
  // The thread is declared after the promises, so it is joined before they are destroyed. It ends
  // only after `released` is set.
  std::jthread holder([&] {
    os::registry::WriteTogether([&] {
      os::registry::SetInteger("Root\\Held", 1);
      // Signalled after the first write inside the transaction, so the lock is already held when
      // the client starts.
      held.set_value();
      released.get_future().wait();
    });
  });
  held.get_future().wait();
  Program client(Tovek());
  ExpectFatalError(client, "cannot change " + (os::DataFolder() / "registry.db").native() +
                               ": another program has kept it locked");
  released.set_value();
}

}  // namespace
}  // namespace test
