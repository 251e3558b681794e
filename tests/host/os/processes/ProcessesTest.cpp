/*
 * Covers what passes between processes: command lines, named locks, messages to windows, and the
 * programs that the client starts. Locks and windows leave files in the runtime folder, so several
 * tests look at that folder to see who has cleaned up. Where a test needs a process that died, it
 * forks a child that leaves through `_exit`, which runs no destructors and keeps the child out of
 * the remaining tests. Some tests change the environment or signal handling of the whole process.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>

#include "host/os/desktop/MessageWindow.h"
#include "host/os/files/Folders.h"
#include "host/os/processes/CommandLine.h"
#include "host/os/processes/Environment.h"
#include "host/os/processes/NamedMutex.h"
#include "host/os/processes/Process.h"
#include "skarl2/controls/data/ParseToken.h"
#include "tests/support/PrivateHome.h"

namespace {

using testing::ElementsAre;
using Words = std::vector<std::string>;

TEST(CommandLineTest, ALineReadsBackWordForWord) {
  const Words words = {
      "/my games/tovek", "",   "tovek://run/1", "//x", "/*", "café",     "a'b", "-x",
      R"("a b")",        "\"", "100%",          "%22", "%2", R"(%%25"%)"};
  const std::string line = os::JoinCommandLine(words);

  Words tokens;
  // Walks the line as the client's own parser does, taking each next token from the rest of the
  // last one. This reader and SplitCommandLine must give the same words.
  for (auto token = skarl2::ParseToken(line); token; token = skarl2::ParseToken(token->rest))
    tokens.push_back(os::DecodeWord(token->text));
  EXPECT_EQ(tokens, words);
  EXPECT_EQ(os::SplitCommandLine(line), words);
}

TEST(CommandLineTest, AQuoteInALinkAddsNoSwitch) {
  // Put between plain quotes, this word would end at its inner quote, and `-shutdown` would become
  // a word of its own.
  const Words words = {R"(tovek://run/1" -shutdown ")"};
  EXPECT_EQ(os::SplitCommandLine(os::JoinCommandLine(words)), words);
}

TEST(CommandLineTest, ASwitchIsAWholeArgument) {
  // The first entry is the program's own name, so `-silent` is no switch there. `/my-login/x`
  // merely contains `-login`. Case does not count in `-SCRIPT`, and `-last` has nothing after it
  // to be its value.
  os::SetArguments({"-silent", "/my-login/x", "-SCRIPT", "smoke", "-last"});
  EXPECT_FALSE(os::HasSwitch("-silent"));
  EXPECT_FALSE(os::HasSwitch("-login"));
  EXPECT_EQ(os::GetSwitchValue("-script"), "smoke");
  EXPECT_EQ(os::GetSwitchValue("-last"), std::nullopt);
}

TEST(NamedMutexTest, HasOneOwnerAtATime) {
  os::NamedMutex waiting("/a/long/name");
  {
    os::NamedMutex owner("/a/long/name");
    EXPECT_TRUE(owner.TryLock());
    EXPECT_FALSE(waiting.TryLock());
    EXPECT_TRUE(os::NamedMutex("another").TryLock());
  }
  // The owner has removed the file that `waiting` opened before, which is no lock any more.
  EXPECT_TRUE(waiting.TryLock());
  // A second object in the same process is refused too: the lock belongs to the object that took
  // it, not to the process.
  EXPECT_FALSE(os::NamedMutex("/a/long/name").TryLock());
  waiting.Unlock();
  EXPECT_TRUE(os::NamedMutex("/a/long/name").TryLock());
}

TEST(NamedMutexTest, TheLastToGoLeavesNoFile) {
  {
    os::NamedMutex owner("name");
    ASSERT_TRUE(owner.TryLock());
    os::NamedMutex opened("other");
    {
      // Both go before the outer pair. The one named `name` must not take away the file that
      // `owner` holds locked, or the next TryLock would make a new file and succeed. The other
      // must leave `opened` still able to lock.
      const os::NamedMutex waiting("name");
      const os::NamedMutex alsoOpened("other");
    }
    EXPECT_FALSE(os::NamedMutex("name").TryLock());
    EXPECT_TRUE(opened.TryLock());
  }
  EXPECT_TRUE(std::filesystem::is_empty(os::RuntimeFolder()));
}

TEST(MessageWindowTest, GetsItsOwnMessagesAndBroadcastsInOrder) {
  constexpr std::size_t kLongerThanAnAddress = 150;
  // A folder name of 150 characters is valid, yet longer than the 108 bytes that Linux has for a
  // path in a socket address. Messages must arrive from such a folder all the same.
  os::SetEnvironment("XDG_DATA_HOME",
                     (test::HomeFolder() / std::string(kLongerThanAnAddress, 'x')).native());
  std::vector<unsigned> first, second;
  const os::MessageWindow a("First", [&](const auto& message) { first.push_back(message.id); });
  const os::MessageWindow b("Second", [&](const auto& message) { second.push_back(message.id); });

  EXPECT_TRUE(os::PostToWindow("First", {.id = 1}));
  os::BroadcastToWindows({.id = 2});
  EXPECT_FALSE(os::PostToWindow("Third", {.id = 3}));
  os::DispatchWindowMessages();

  // The message to one window comes before the later broadcast, and the second window hears just
  // the broadcast.
  EXPECT_THAT(first, ElementsAre(1, 2));
  EXPECT_THAT(second, ElementsAre(2));
}

TEST(MessageWindowTest, TheWindowOfADeadProcessIsGone) {
  const pid_t child = fork();
  if (child == 0) {
    const os::MessageWindow window("Crashed", {});
    // Skips the window's destructor, so its file stays behind as after a crash.
    _exit(0);
  }
  waitpid(child, nullptr, 0);

  // The order counts: the file is still there, the search finds nobody behind it and removes it,
  // and then the folder is empty.
  EXPECT_FALSE(is_empty(os::RuntimeFolder()));
  EXPECT_FALSE(os::FindOpenWindow("Crashed"));
  EXPECT_TRUE(is_empty(os::RuntimeFolder()));
  EXPECT_FALSE(os::PostToWindow("Crashed", {}));
}

// A sender learns that the window it has posted to is gone, busy or not.
TEST(MessageWindowTest, AnOpenWindowIsFoundWithoutAMessageAndSeenToClose) {
  std::vector<unsigned> heard;
  auto window = std::make_unique<os::MessageWindow>(
      "Client", [&](const auto& message) { heard.push_back(message.id); });
  const auto found = os::FindOpenWindow("Client");
  ASSERT_TRUE(found);
  EXPECT_FALSE(os::FindOpenWindow("Other"));
  // Nothing is dispatched meanwhile, so the messages pile up and some may be turned away. The
  // checks therefore ask only that something arrived and that message 1 came first, and that a
  // window this busy still counts as open.
  for (unsigned id = 1; id <= 100; ++id)
    os::PostToWindow(*found, {.id = id});
  EXPECT_TRUE(os::IsWindowOpen(*found));
  os::DispatchWindowMessages();
  EXPECT_THAT(heard, testing::Not(testing::IsEmpty()));
  EXPECT_EQ(heard.front(), 1u);

  // `found` outlives the window, and from here on it must report it as closed.
  window.reset();
  EXPECT_FALSE(os::IsWindowOpen(*found));
  EXPECT_FALSE(os::PostToWindow(*found, {.id = 1}));
  EXPECT_FALSE(os::FindOpenWindow("Client"));
}

TEST(ProcessTest, ArgumentsReachTheProgramUntouched) {
  // A shell would split this at the semicolon and run two commands. As one argument it becomes the
  // name of one file.
  EXPECT_EQ(os::RunProcess(Words{"touch", "a b; touch $c"}), 0);
  EXPECT_TRUE(std::filesystem::exists("a b; touch $c"));
  EXPECT_EQ(os::RunProcess(Words{"false"}), 1);
  EXPECT_FALSE(os::StartDetachedProcess(Words{"./missing"}));
}

// As the desktop's opener answers when it finds a handler, finds none, or is not there at all.
TEST(ProcessTest, OpeningOutsideFailsWhenTheOpenerSaysThatNothingOpened) {
  const std::filesystem::path tools = test::HomeFolder() / "tools";
  const std::string usualPath = os::GetEnvironment("PATH").value_or("");
  // With this folder as the whole search path, the script written below is the only `xdg-open` to
  // be found. In the last case there is no script, so the opener itself is missing.
  ASSERT_TRUE(os::SetEnvironment("PATH", tools.native()));
  const struct {
    std::string_view opener;
    bool opened;
  } cases[] = {{"exit 0", true}, {"exit 3", false}, {"exit 4", false}, {{}, false}};
  for (const auto& opener : cases) {
    std::filesystem::remove_all(tools);
    if (!opener.opener.empty()) {
      test::WriteFile(tools / "xdg-open", "#!/bin/sh\n" + std::string(opener.opener) + "\n");
      std::filesystem::permissions(tools / "xdg-open", std::filesystem::perms::owner_all);
    }
    EXPECT_EQ(os::OpenOutside("file:///nowhere"), opener.opened) << opener.opener;
  }
  // An empty text here means that the variable gave no value before, so it is removed again.
  if (usualPath.empty()) {
    os::RemoveEnvironment("PATH");
  } else {
    os::SetEnvironment("PATH", usualPath);
  }
}

TEST(ProcessTest, AProgramHasTheDefaultSignalsAndTheEnvironmentThatItIsGiven) {
  const auto before = std::signal(SIGPIPE, SIG_IGN);
  // An ignored signal stays ignored in a program that is started, unless it is reset. The shell
  // would then survive its own signal and end with 0; no exit code means that the signal ended it.
  EXPECT_EQ(os::RunProcess(Words{"sh", "-c", "kill -PIPE $$"}), std::nullopt);
  std::signal(SIGPIPE, before);

  // The list replaces the environment and does not add to it: were HOME passed on, the joined text
  // would no longer be `this`.
  const Words environment = {"ONLY=this"};
  const auto child = os::ChildProcess::Start(Words{"sh", "-c", R"(test "$ONLY$HOME" = this)"},
                                             {.environment = environment});
  ASSERT_TRUE(child);
  EXPECT_EQ(child->Wait(), 0);
  EXPECT_TRUE(child->HasEnded());
}

// A program that outlives the client must not keep its locks.
TEST(ProcessTest, AProgramInheritsOnlyTheStandardDescriptors) {
  const int lock = open("held.lock", O_RDWR | O_CREAT, 0600);  // Without O_CLOEXEC.
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  // The shell looks at its own open descriptors: the lock's number must be missing, and its input
  // must be `/dev/null`. A flock lasts as long as some process has that open file, so an inherited
  // copy would keep it held.
  const std::string check = "test ! -e /proc/$$/fd/" + std::to_string(lock) +
                            " && test \"$(readlink /proc/$$/fd/0)\" = /dev/null";
  EXPECT_EQ(os::RunProcess(Words{"sh", "-c", check}), 0);
  close(lock);
}

}  // namespace
