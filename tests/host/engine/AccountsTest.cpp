/*
 * Checks the engine's account calls against its local service: logging on, running and aborted
 * calls, recovery of a password, purchases and mails. Call runs one of them to its end and gives
 * its code, while tests about calls still running keep the handles and poll for themselves.
 * TovekCleanup plays the client's restart: it stops the service, and a later call starts it again
 * from what is on disk. Several tests therefore look at the data folder and the Outbox as well as
 * at the codes.
 */
#include <sys/resource.h>

#include <csignal>

#include "tests/host/engine/LocalEngineTest.h"

namespace test {
namespace {

using enum EngineCode;
using testing::HasSubstr;
using testing::IsEmpty;
using AccountsTest = LocalEngineTest;

constexpr const char* kPassword = ScriptedEngine::kPassword;

TEST_F(AccountsTest, OnlyARememberedUserLogsOnWithoutThePassword) {
  engine_.CreateAccount("alice");
  // TovekSetUser answers kOk either way; only its flag tells whether the log-in was remembered.
  const auto logsOnAfterRestart = [] {
    bool loggedOn = false;
    Call(TovekCleanup);
    EXPECT_EQ(Call(TovekSetUser, "alice", &loggedOn), kOk);
    return loggedOn;
  };

  EXPECT_EQ(Call(TovekLogin, "alice", "wrong", true), kLoginRefused);
  // The quote must be taken as part of a name and not change the lookup.
  EXPECT_EQ(Call(TovekLogin, "' OR 1 --", kPassword, true), kLoginRefused);
  // The name matches in any case. The last argument asks for the log-in to be remembered, so with
  // false the restart below must not log on.
  EXPECT_EQ(Call(TovekLogin, "ALICE", kPassword, false), kOk);
  EXPECT_FALSE(logsOnAfterRestart());
  EXPECT_EQ(Call(TovekLogin, "alice", kPassword, true), kOk);
  EXPECT_TRUE(logsOnAfterRestart());
  EXPECT_EQ(Call(TovekLogout), kOk);
  EXPECT_FALSE(logsOnAfterRestart());
  EXPECT_EQ(Call(TovekMountFilesystem, sample::kPlatform, ""), kNotLoggedIn);
}

TEST_F(AccountsTest, ADataFolderOfAnyLengthKeepsAccountsAndTheRememberedLogIn) {
  // Stops the service before its folder moves, so that the next call opens the database in the new
  // place.
  Call(TovekCleanup);
  MoveDataFolderDeep(520);
  engine_.CreateAccount("alice");
  EXPECT_EQ(Call(TovekLogin, "alice", kPassword, true), kOk);
  Call(TovekCleanup);
  bool loggedOn = false;
  EXPECT_EQ(Call(TovekSetUser, "alice", &loggedOn), kOk);
  EXPECT_TRUE(loggedOn);
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / "Service/service.db"));
}

TEST_F(AccountsTest, TheLogInIsCheckedOnTheEnginesThreadWhileTheCallerPollsOrAborts) {
  engine_.CreateAccount("alice");
  // Asks once without waiting: kRunning until the call has ended, then its result.
  const auto poll = [](EngineCallHandle call) {
    EngineCallProgress progress;
    EngineError error;
    TovekProcessCall(call, &progress, &error);
    return error.code;
  };

  // The inputs are the call's own from the start, and the caller may poll at once. A poll right
  // after the start finds the check running; a loaded machine may keep this thread waiting as long
  // as the check takes, so that is tried a few times.
  EngineError error;
  bool foundRunning = false;
  for (int attempt = 0; attempt < 5 && !foundRunning; ++attempt) {
    std::string password = kPassword;
    const EngineCallHandle login = TovekLogin("alice", password.c_str(), false, &error);
    // Overwrites the caller's string while the check may still run. If the engine read it only
    // now, the log-in would be refused.
    password.assign(password.size(), 'x');
    ASSERT_EQ(error.code, kRunning);
    EngineCode code = poll(login);
    foundRunning = code == kRunning;
    while (code == kRunning) {
      code = poll(login);
    }
    EXPECT_EQ(code, kOk);
    // The result is given out once, and the handle is unknown from then on.
    EXPECT_EQ(poll(login), kBadHandle);
  }
  EXPECT_TRUE(foundRunning);
  char name[16] = {};
  uint32_t length = 0;
  EXPECT_EQ(Call(TovekGetUser, name, uint32_t{sizeof name}, &length, nullptr), kOk);
  EXPECT_STREQ(name, "alice");

  // An aborted check leaves its handle unknown; a wrong password is refused to one who waits.
  const EngineCallHandle aborted = TovekLogin("alice", kPassword, false, &error);
  EXPECT_EQ(Call(TovekAbortCall, aborted), kOk);
  EXPECT_EQ(poll(aborted), kBadHandle);
  EXPECT_EQ(Call(TovekLogin, "alice", "wrong", false), kLoginRefused);
  // This call names no user, so alice must still be the current one after the aborted and the
  // refused attempt.
  EXPECT_EQ(Call(TovekRefreshLogin, kPassword, false), kOk);
}

// A call ends with the service that started it. Asking after it then starts no service, which would
// read the whole catalogue again; any other call does.
TEST_F(AccountsTest, AStoppedServiceTakesItsCallsAlongAndStartsOnlyForANewCall) {
  EngineError error;
  uint32_t count = 0;
  const EngineCallHandle call =
      TovekGetNumAccountsWithEmailAddress(ScriptedEngine::kEmail, &count, &error);
  ASSERT_EQ(error.code, kRunning);
  Call(TovekCleanup);
  // With the folder gone, its return is the sign that a service has been started again.
  std::filesystem::remove_all(DataFolder() / "Service");

  EngineCallProgress progress;
  EXPECT_TRUE(TovekProcessCall(call, &progress, &error));  // It has ended.
  EXPECT_EQ(error.code, kBadHandle);
  EXPECT_EQ(Call(TovekBlockingCall, call, EngineBlockingMode::kShared), kBadHandle);
  EXPECT_EQ(Call(TovekAbortCall, call), kBadHandle);
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / "Service"));

  EngineOfflineStatus status{};
  EXPECT_EQ(Call(TovekGetOfflineStatus, &status), kOk);
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / "Service/service.db"));
}

// The session's end shuts the engine down for good, and what the client asks afterwards must not
// start it again; a cleanup, as a test makes between two clients, lets the next call start it.
TEST_F(AccountsTest, NoCallStartsTheEngineAfterItsShutdownUntilACleanup) {
  EXPECT_EQ(Call(TovekShutdownEngine), kOk);
  std::filesystem::remove_all(DataFolder() / "Service");
  EngineOfflineStatus status{};
  EngineUpdateStats stats{};
  // These calls are refused with an error and don't recreate the folder, which is checked below.
  EXPECT_EQ(Call(TovekGetOfflineStatus, &status), kUnknown);
  EXPECT_EQ(Call(TovekGetTotalUpdateStats, &stats), kUnknown);
  EXPECT_EQ(Call(TovekRefreshAccountInfo), kUnknown);
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / "Service"));

  EXPECT_EQ(Call(TovekCleanup), kOk);
  EXPECT_EQ(Call(TovekGetOfflineStatus, &status), kOk);
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / "Service/service.db"));
}

TEST_F(AccountsTest, ATakenNameIsRefusedAndFreeOnesAreSuggested) {
  engine_.CreateAccount("alice");
  engine_.CreateAccount("alice3");

  // Starts as true, so the engine has to write the refusal here; the call itself returns kOk.
  // "Alice" counts as taken because case makes no difference.
  bool created = true;
  EXPECT_EQ(Call(TovekCreateAccount, "Alice", "a@b.c", "other", "", "", "", &created), kOk);
  EXPECT_FALSE(created);

  // Room for two suggestions: each takes 7 bytes with its null, so two use 14 and a third would
  // need 21. The number 3 is passed over because alice3 exists.
  char names[16];
  uint32_t used = 0;
  Call(TovekGenerateSuggestedAccountNames, "alice", "alice", names, sizeof names, &used);
  using namespace std::string_view_literals;
  // The sv literal keeps the nulls inside the text, which a plain C string would end at.
  EXPECT_EQ(std::string_view(names, used), "alice2\0alice4\0"sv);

  Call(TovekRequestAccountsByEmailAddressEmail, ScriptedEngine::kEmail);
  EXPECT_THAT(ReadFile("Outbox/mail-0001.txt"), HasSubstr("  alice\n  alice3\n"));
}

TEST_F(AccountsTest, ChangesNeedThePasswordAndLeaveNoSecretOnDisk) {
  engine_.LogIn();
  EXPECT_EQ(Call(TovekChangePassword, "wrong", "second-password"), kLoginRefused);
  EXPECT_EQ(Call(TovekChangePersonalQA, "wrong", "Colour?", "vermilion"), kLoginRefused);
  EXPECT_EQ(Call(TovekChangePersonalQA, kPassword, "Colour?", "vermilion"), kOk);
  EXPECT_EQ(Call(TovekChangeEmailAddress, "new@example.com"), kOk);

  char question[kEngineQuestionSize];
  // The old address must no longer find the account once it has been changed.
  EXPECT_EQ(Call(TovekRequestForgottenPasswordEmail, ScriptedEngine::kEmail, question), kNotFound);
  EXPECT_EQ(Call(TovekRequestForgottenPasswordEmail, "new@example.com", question), kOk);
  EXPECT_STREQ(question, "Colour?");
  // Tries the replaced answer first, then the new one. Since changed starts as the opposite of
  // what is expected, it passes only if the engine sets it.
  for (const auto& [answer, right] :
       {std::pair(ScriptedEngine::kAnswer, false), {"vermilion", true}}) {
    bool changed = !right;
    Call(TovekChangeForgottenPassword, "alice", answer, " ", "third-password", &changed);
    EXPECT_EQ(changed, right);
    EXPECT_EQ(Call(TovekLogin, "alice", "third-password", false) == kOk, right);
  }

  // Covers passwords and answers, both the replaced and the current ones: none may be found in a
  // file as plain text.
  for (const char* secret : {kPassword, "third-password", "vermilion", ScriptedEngine::kAnswer}) {
    EXPECT_THAT(FilesWith(secret), IsEmpty()) << secret;
  }
}

TEST_F(AccountsTest, AnAccountWithoutAQuestionIsMailedACodeThatWorksOnce) {
  bool done = false;
  Call(TovekCreateAccount, "bob", "bob@example.com", kPassword, "", "", "", &done);
  const auto recovers = [&](const std::string& code) {
    Call(TovekChangeForgottenPassword, "bob", "", code.c_str(), "new-password", &done);
    return done;
  };
  // An empty code must not pass as a match for the account's empty answer.
  EXPECT_FALSE(recovers(""));

  // The old content must be cleared, since an empty text is how the caller learns that there is no
  // question.
  char question[kEngineQuestionSize] = "stale";
  Call(TovekRequestForgottenPasswordEmail, "bob@example.com", question);
  EXPECT_STREQ(question, "");
  const std::string mail = ReadFile("Outbox/mail-0001.txt");
  // The code is the mail's last word. It is cut out with the space before it, which the engine has
  // to accept.
  const std::string code = mail.substr(mail.rfind(' '));
  // A wrong try doesn't use the code up; the successful one does.
  EXPECT_FALSE(recovers("WRONG"));
  EXPECT_TRUE(recovers(code));
  EXPECT_FALSE(recovers(code));
}

TEST_F(AccountsTest, ATicketRunsOutUnlessThePasswordIsRemembered) {
  // With 0 seconds a ticket has run out as soon as it is issued. The last call succeeds under the
  // same setting, because the remembered password lets the engine renew it.
  engine_.Configure("TicketSeconds", 0);
  engine_.LogIn();
  EXPECT_EQ(Call(TovekWaitForAppReadyToLaunch, sample::kTool), kTicketExpired);
  EXPECT_EQ(Call(TovekRefreshLogin, "wrong", true), kLoginRefused);
  EXPECT_EQ(Call(TovekRefreshLogin, kPassword, true), kOk);
  EXPECT_EQ(Call(TovekWaitForAppReadyToLaunch, sample::kTool), kOk);
}

TEST_F(AccountsTest, OnlyATestCardBuysAndItsReceiptIsAnnouncedUntilAcknowledged) {
  // Static because the callback must be a plain function pointer and so can't capture a local. It
  // is set to 0 separately, as a static keeps its value when the test is repeated in one process.
  static int announcements;
  announcements = 0;
  engine_.LogIn();
  Call(
      TovekSetNotificationCallback, +[](EngineNotification code, int32_t) {
        announcements += code == EngineNotification::kSubscriptionReceipt;
      });
  const int id = sample::kPaidGameSubscription;
  const auto owned = [] {
    bool subscribed = false;
    bool pending = false;
    Call(TovekIsAppSubscribed, sample::kPaidGame, &subscribed, &pending);
    return subscribed;
  };
  const EngineBillingInfo realCard{.cardNumber = "4539578763621486"};
  const EngineBillingInfo testCard{.cardNumber = "4242424242424242", .price = 1495, .tax = 123};
  SubscriptionReceipt receipt;

  EXPECT_EQ(Call(TovekSubscribe, id, nullptr), kBadArgument);
  // A declined card doesn't make the call fail: the outcome stands in the receipt, so that has to
  // be fetched.
  EXPECT_EQ(Call(TovekSubscribe, id, &realCard), kOk);
  Call(TovekGetSubscriptionReceipt, id, &receipt);
  EXPECT_EQ(receipt.status, ReceiptStatus::kDeclined);
  EXPECT_FALSE(owned());

  EXPECT_EQ(Call(TovekSubscribe, id, &testCard), kOk);
  Call(TovekGetSubscriptionReceipt, id, &receipt);
  EXPECT_EQ(receipt.status, ReceiptStatus::kSettled);
  EXPECT_STREQ(receipt.cardLastFourDigits, "4242");
  EXPECT_EQ(receipt.tax, 123u);
  EXPECT_TRUE(owned());
  // What is already owned can't be bought again, and the attempt brings no further announcement:
  // the two counted are the declined and the settled purchase.
  EXPECT_EQ(Call(TovekSubscribe, id, &testCard), kBadArgument);
  EXPECT_EQ(announcements, 2);

  // The receipt is still unacknowledged, so this refresh announces it a third time. After the
  // acknowledgement the next refresh adds nothing and the count stays at 3.
  Call(TovekRefreshAccountInfo);
  Call(TovekAckSubscriptionReceipt, id);
  Call(TovekRefreshAccountInfo);
  EXPECT_EQ(announcements, 3);
  EXPECT_THAT(FilesWith(realCard.cardNumber), IsEmpty());
  EXPECT_THAT(FilesWith(testCard.cardNumber), IsEmpty());

  // The purchase belongs to alice's account, not to the machine, so another user doesn't own the
  // game.
  engine_.LogIn("bob");
  EXPECT_FALSE(owned());
}

TEST_F(AccountsTest, AMailThatCannotBeWrittenWholeIsNotWrittenAtAll) {
  engine_.CreateAccount("alice");
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  // A limit of 8 bytes cuts any mail short. The hard limit is kept as it was, so that the soft one
  // can be raised again.
  const rlimit fullDisk = {8, before.rlim_max};
  // Without this, a write beyond the limit would end the process by signal instead of returning an
  // error.
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &fullDisk);
  const EngineCode sent = Call(TovekRequestAccountsByEmailAddressEmail, ScriptedEngine::kEmail);
  // Lifted before the checks, as they may have to write output of their own.
  setrlimit(RLIMIT_FSIZE, &before);

  EXPECT_NE(sent, kOk);
  // Not even the beginning of a mail or a helper file may be left behind.
  EXPECT_TRUE(std::filesystem::is_empty("Outbox"));
}

}  // namespace
}  // namespace test
