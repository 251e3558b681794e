/*
 * Tests the dialog that asks for the password again when the ticket expires in a running client.
 * It is reached either through a launch whose wait fails or through ExpireTicket(), which reports
 * the error directly. The tests then submit a password or close the dialog, and check that it
 * vanishes, that a refusal is shown or that the client quits. Failures of the engine are scripted
 * before the step that meets them.
 */
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shell/login/RefreshLoginDialog.h"
#include "tests/support/client/ShellTest.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RefreshLoginTest : public ShellTest {
 protected:
  RefreshLoginTest() : ShellTest(Fonts::kReal) {}

  void SetUp() override { LogIn(); }

  // Looks the window up afresh at each call and gives null once it is gone, which is what Closes()
  // waits for.
  static CRefreshLoginDialog* Dialog() { return ShownWindow<CRefreshLoginDialog>(); }
  static void ExpireTicket() {
    ReportEngineError({.code = EngineCode::kTicketExpired}, kReportWithRelogin);
    Settle();
  }
  // By keyboard alone.
  static void Submit(std::string_view password) {
    // Types into whatever has the focus, so the tests that use this also show that the password
    // field has it, even after a refusal.
    Type(password);
    PressKey(KeyCode::kEnter);
  }
  static bool Closes() {
    return WaitUntil([] { return !Dialog(); });
  }
};

TEST_F(RefreshLoginTest, AnInterruptedLaunchGoesOnAfterThePassword) {
  Install(sample::kFreeGame);
  engine.Fail(TovekWaitForAppReadyToLaunch, EngineCode::kTicketExpired);
  Library().LaunchGame(sample::kFreeGame, "+map quay", /*checkVideoDriver=*/false);
  ASSERT_TRUE(WaitUntil([] { return Dialog() != nullptr; }));
  Settle();
  EXPECT_EQ(Dialog()->GetControlString("UserNameEdit"), ScriptedEngine::kUser);
  // The name is filled in but locked: the dialog renews the log-in of the current user and takes
  // no other.
  EXPECT_FALSE(FindControl(*Dialog(), "UserNameEdit").IsEnabled());
  EXPECT_THAT(engine.Calls(TovekLaunchApp), IsEmpty());

  Click(*Dialog(), "SavePasswordCheck");
  Fill(*Dialog(), "PasswordEdit", ScriptedEngine::kPassword);
  EXPECT_THAT(ShownText(*Dialog()), testing::Not(HasSubstr(ScriptedEngine::kPassword)));
  ExpectComplete(*Dialog(), "settings-relogin");
  PressKey(KeyCode::kEnter);
  ASSERT_TRUE(WaitUntil([this] { return engine.CallCount(TovekLaunchApp) > 0; }));
  // Gives a second launch time to turn up, so that the list below proves there was exactly one,
  // with the arguments of the interrupted call.
  Wait(500);
  EXPECT_THAT(engine.Calls(TovekLaunchApp), ElementsAre("10, 0, +map quay"));
  EXPECT_TRUE(GetTovekDoc().IsPasswordRemembered());
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(IsRunning());
}

TEST_F(RefreshLoginTest, AChoiceToRememberThatCannotBeSavedIsSaidAndTheLogInGoesOn) {
  ExpireTicket();
  // Puts a folder where the file belongs, so that the choice cannot be saved. The file has to go
  // first, as the two cannot share a name.
  std::filesystem::remove("config/TovekAppData.qdf");
  WriteFile("config/TovekAppData.qdf/in-the-way", "");
  Click(*Dialog(), "SavePasswordCheck");
  Fill(*Dialog(), "PasswordEdit", ScriptedEngine::kPassword);
  PressKey(KeyCode::kEnter);
  EXPECT_EQ(AnswerBox(), TextOf("#TovekUI_LogInNotRemembered_Info"));
  EXPECT_TRUE(Closes());
  EXPECT_TRUE(IsRunning());
}

TEST_F(RefreshLoginTest, EveryFailureShowsOneBoxAndAsksAgain) {
  ExpireTicket();
  const auto expectRefusal = [](std::string_view token) {
    Submit("not-it");
    EXPECT_TRUE(WaitUntil([] { return ShownBox() != nullptr; }))
        << token;  // The check takes a while.
    EXPECT_EQ(AnswerBox(), TextOf(token));
    // Leaves time for a second box, which must not come.
    Wait(300);
    EXPECT_EQ(ShownBox(), nullptr) << token;
  };
  // No failure is scripted for this one: the engine itself refuses the wrong password. Each
  // scripted failure below lasts for one call, so the right password gets through at the end.
  expectRefusal("#Tovek_ErrorLoginFailed");
  engine.Fail(TovekRefreshLogin, EngineCode::kCannotConnect);
  expectRefusal("#Tovek_ErrorCouldNotConnect");
  // Here the call fails as it is started, not later as with Fail(), and the user reads the same
  // text.
  engine.FailToStart(TovekRefreshLogin, EngineCode::kCannotConnect);
  expectRefusal("#Tovek_ErrorCouldNotConnect");
  engine.Fail(TovekRefreshLogin, EngineCode::kOffline);
  expectRefusal("#Tovek_ErrorOffline");

  Submit(ScriptedEngine::kPassword);
  EXPECT_TRUE(Closes());
}

TEST_F(RefreshLoginTest, ASecondErrorSharesTheDialogAndAVanishedTargetGetsNothing) {
  auto* target = new MessageLog;
  GetEngineErrorReporter().SetPendingCommand(target->GetRuntimePanel(), MakeKeyValues("Again"));
  ExpireTicket();
  const CRefreshLoginDialog* first = Dialog();
  ExpireTicket();
  EXPECT_EQ(Dialog(), first);
  // The target goes while its command "Again" is still pending, before the password is accepted,
  // so the reporter has nobody left to send it to.
  target->MarkForDeletion();
  Submit(ScriptedEngine::kPassword);
  EXPECT_TRUE(Closes());
}

TEST_F(RefreshLoginTest, ClosingItAbortsTheLogInAndQuits) {
  ExpireTicket();
  // Keeps the log-in pending, so that the button can be seen disabled and closing has a call to
  // abort.
  engine.Hold(TovekRefreshLogin);
  Submit(ScriptedEngine::kPassword);
  EXPECT_FALSE(FindControl(*Dialog(), "LoginButton").IsEnabled());
  Click(*Dialog(), "ExitButton");
  EXPECT_EQ(engine.AbortCount(TovekRefreshLogin), 1);
  Wait(200);
  EXPECT_FALSE(IsRunning());
}

}  // namespace
}  // namespace test
