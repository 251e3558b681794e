/*
 * Tests the part of start-up that follows the log-in: mounting the file system, remedies for a
 * failed mount, loading the cache and waiting for resources. The fixture remembers a user with a
 * password, so start-up gets there without the log-in dialog. Most tests script failures of the
 * engine, call Begin(), let start-up run to its end and then count or list the calls that the
 * engine received.
 */
#include "skarl2/controls/windows/ProgressBox.h"
#include "tests/support/client/ShellTest.h"

namespace test {
namespace {

using namespace skarl2;
using enum EngineCode;
using testing::ElementsAre;

class LoadingTest : public ShellTest {
 protected:
  void SetUp() override { RememberUser(/*withPassword=*/true); }
};

struct Recovery {
  // Met by successive mounts in this order; a mount after the last of them succeeds.
  std::vector<EngineCode> mountErrors;
  std::string steps;  // M mounts, S subscribes and R repairs.
  bool succeeds;
};

class MountRecoveryTest : public LoadingTest, public testing::WithParamInterface<Recovery> {};

TEST_P(MountRecoveryTest, TriesEachRemedyOnceAndInOrder) {
  for (const EngineCode code : GetParam().mountErrors)
    engine.Fail(TovekMountFilesystem, code);
  Begin();
  if (!GetParam().succeeds) {
    EXPECT_EQ(AnswerNextBox(), TextOf("#Tovek_ErrorCouldNotConnect"));
  }
  EXPECT_EQ(StartupSucceeds(), GetParam().succeeds);
  EXPECT_TRUE(over);

  std::string steps;
  // Other calls are passed over, so the string shows just the order of these three.
  for (const std::string& call : engine.History()) {
    if (call == "TovekMountFilesystem") steps += 'M';
    if (call == "TovekSubscribe") steps += 'S';
    if (call == "TovekRepairOrDecryptCaches") steps += 'R';
  }
  EXPECT_EQ(steps, GetParam().steps);
}

// In the first row the mount fails as not subscribed (S), then for want of decryption (R), then
// for a missing cache, which is answered by a plain new mount, and the fourth mount succeeds:
// MSMRMM. The failing rows show the limits: a second subscribe or a second plain retry is not
// tried, nor is a subscribe once a repair has been made, and an unknown error gets no remedy.
INSTANTIATE_TEST_SUITE_P(
    , MountRecoveryTest,
    testing::Values(
        Recovery{{kNotSubscribed, kCacheNeedsDecryption, kCacheMissing}, "MSMRMM", true},
        Recovery{{kCacheNeedsValidation, kCacheUnreadable}, "MRMM", true},
        Recovery{{kCacheInterrupted, kCacheInterrupted}, "MM", false},
        Recovery{{kNotSubscribed, kNotSubscribed}, "MSM", false},
        Recovery{{kCacheNeedsValidation, kNotSubscribed}, "MRM", false},
        Recovery{{kUnknown}, "M", false}));

// Unlike the remedies above, the question for the password may come more than once.
TEST_F(LoadingTest, AnExpiredTicketAsksForThePasswordEachTime) {
  constexpr int kTimes = 2;
  engine.Fail(TovekMountFilesystem, kTicketExpired, {}, kTimes);
  Begin();
  for (int mounts = 1; mounts <= kTimes; ++mounts) {
    ASSERT_TRUE(RunStartupUntil(LoginDialog));
    // With the dialog open, frames neither finish start-up nor mount again.
    EXPECT_FALSE(startup.RunStartupFrame() || startup.RunStartupFrame());
    EXPECT_EQ(engine.CallCount(TovekMountFilesystem), mounts);
    SubmitPassword(ScriptedEngine::kPassword);
    // The old dialog has to be gone, or the next round would find it at once and take it for a new
    // one.
    ASSERT_TRUE(WaitUntil([] { return !LoginDialog(); }));
  }
  EXPECT_TRUE(StartupSucceeds());
}

TEST_F(LoadingTest, WithoutTheCacheNothingIsMountedOrAwaited) {
  Begin({"-nocache", "-silent"});
  EXPECT_TRUE(StartupSucceeds());
  EXPECT_THAT(ShownWindows(), ElementsAre());
  // Counts are not negative, so a sum of 0 means that neither call was made.
  EXPECT_EQ(engine.CallCount(TovekMountFilesystem) + engine.CallCount(TovekWaitForResources), 0);
  EXPECT_THAT(engine.Calls(TovekStartLoadingCache), ElementsAre("3"));
  EXPECT_GT(GetTovekDoc().GetGameCount(), 0);
}

TEST_F(LoadingTest, AnInterruptedWaitStartsAgain) {
  engine.Fail(TovekWaitForResources, kCacheInterrupted, {}, 2);
  Begin();
  EXPECT_TRUE(StartupSucceeds());
  // Two interrupted waits and the one that succeeds.
  EXPECT_EQ(engine.CallCount(TovekWaitForResources), 3);
}

// Presses Cancel from inside the frames that the wait runs.
class Canceller : public Panel {
 public:
  // Sits under the root panel and asks for ticks, so OnTick() runs while StartupSucceeds() has
  // control and the test itself cannot act.
  Canceller() : Panel(Panel::FromRuntimePanel(GetSurface()->GetRootPanel())) {
    GetSkarl()->AddTickSignal(GetRuntimePanel());
  }

 private:
  void OnTick() override {
    if (auto* box = ShownWindow<ProgressBox>())
      PostMessage(box, MakeKeyValues("Command", "command", "Cancel"));
  }
};

// True lets the wait be interrupted again and again, false holds it, so that Cancel has to end
// both a loop of retries and a single pending call.
class CancelledWaitTest : public LoadingTest, public testing::WithParamInterface<bool> {};

TEST_P(CancelledWaitTest, EndsStartUpWithoutABox) {
  const bool interruptedForEver = GetParam();
  if (interruptedForEver) {
    engine.Fail(TovekWaitForResources, kCacheInterrupted, {}, ScriptedEngine::kAlways);
  } else {
    engine.Hold(TovekWaitForResources, 0.5f);
  }
  Begin();
  // Lets the earlier calls finish first, so that the cancel meets the wait for resources.
  ASSERT_TRUE(RunStartupUntil([this] { return engine.PendingCount() == 0; }));
  new Canceller;
  EXPECT_FALSE(StartupSucceeds());
  EXPECT_TRUE(over);
  EXPECT_GT(engine.CallCount(TovekWaitForResources), 0);
  EXPECT_EQ(engine.PendingCount(), 0);
  EXPECT_THAT(ShownWindows(), ElementsAre());
}

INSTANTIATE_TEST_SUITE_P(, CancelledWaitTest, testing::Bool());

TEST_F(LoadingTest, OfflineUseNeedsTheWholeClient) {
  engine.LogIn();
  engine.SetOfflineStatus(EngineOfflineStatus::kOffline);
  GetTovekDoc().LoadOfflineState();
  // Reports 1 of 4294967296 as done, which is far from a whole client. The literal is 1ull because
  // the shift by 32 does not fit an int.
  engine.Replace(TovekGetAppUpdateStats, [](int, auto, EngineUpdateStats* stats, EngineError*) {
    *stats = {.total = 1ull << 32, .done = 1};
    return true;
  });
  startup.MountAndStartCacheLoading();
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ErrorCouldNotConnect"));
  // The file system was mounted before the check, so the refusal has to undo that.
  EXPECT_EQ(engine.CallCount(TovekUnmountFilesystem), 1);
}

}  // namespace
}  // namespace test
