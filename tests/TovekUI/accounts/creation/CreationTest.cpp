/*
 * Drives the account creation wizard by mouse and keyboard against a scripted engine, then checks
 * the page, the message boxes, the recorded engine calls, the document and the files on disk. The
 * fixture's helpers follow the wizard's order: Begin, EnterName, EnterAddress and EnterAnswer must
 * be called in turn, since they look up controls of the page that should be showing. Engine
 * failures are scripted before the step that meets them. Moves between the wizard, the log-in and
 * the recovery window take effect in RunStartupFrame, so those tests run a frame before they look
 * for the next window.
 */
#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/accounts/creation/CreationPage.h"
#include "TovekUI/accounts/creation/EmailAddressAlreadyUsedDialog.h"
#include "TovekUI/accounts/creation/WelcomeToTovekDialog.h"
#include "TovekUI/accounts/recovery/ForgotPasswordWizard.h"
#include "TovekUI/shared/TovekProgressDialog.h"
#include "TovekUI/shell/login/TovekLoginDialog.h"
#include "TovekUI/shell/startup/TovekStartup.h"
#include "skarl2/controls/lists/ListPanel.h"
#include "tests/support/client/ClientTest.h"

namespace test {
namespace {

using skarl2::KeyCode;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// Holds markup and a percent placeholder on purpose: the printout must escape the tag and must not
// put the address in place of %%Email%%, while the engine must get the text unchanged.
constexpr char kPassword[] = "<b>%%Email%%";
constexpr char kAddress[] = "bob@example.com";

class CreationTest : public LoggedOutClientTest {
 protected:
  CreationTest() : LoggedOutClientTest(Fonts::kReal) {}
  // Runs before the base fixture is torn down, so the startup and its windows close while the
  // client they use still exists.
  ~CreationTest() override { GetTovekStartup().Shutdown(); }

  // Dereferences without a check, so call it only while the wizard is open. Tests that expect it
  // to be gone ask ShownWindow instead.
  static CWelcomeToTovekDialog& Wizard() { return *ShownWindow<CWelcomeToTovekDialog>(); }
  static std::string Page() { return std::string(Wizard().GetCurrentSubPanel()->GetName()); }
  static bool IsEnabled(std::string_view button) {
    return FindControl(Wizard(), button).IsEnabled();
  }
  // An empty optional means that the file could not be read, which the tests take as "there is no
  // printout".
  static std::optional<std::string> Printout() {
    return skarl2::GetFileSystem()->ReadFile("public/temp.html");
  }

  // The wait lets the wizard act on the click before the caller looks at the page or fills the
  // next one.
  static void Next() {
    Click(Wizard(), "NextButton");
    Wait(300);
  }
  // Leaves the wizard on the name page, as the one Next passes the intro.
  static void Begin() {
    GetTovekStartup().OpenCreateAccountWizard();
    Settle();
    Next();
  }
  // With a name alone, both password entries match and pass. A caller that gives its own password
  // must give the repeated one too, or it is compared with kPassword.
  static void EnterName(std::string_view name, std::string_view password = kPassword,
                        std::string_view repeated = kPassword) {
    Fill(Wizard(), "AccountName", name);
    Fill(Wizard(), "PasswordEntry1", password);
    Fill(Wizard(), "PasswordEntry2", repeated);
    Next();
  }
  // An empty second argument repeats the address, so this helper cannot leave the second entry
  // blank.
  static void EnterAddress(std::string_view address, std::string_view repeated = {}) {
    Fill(Wizard(), "EmailEntry", address);
    Fill(Wizard(), "EmailEntry2", repeated.empty() ? address : repeated);
    Next();
  }
  static void EnterAnswer(std::string_view answer) {
    Fill(Wizard(), "SecretAnswerEntry", answer);
    Next();
  }
  // Returns after the last Next without waiting for the account. Callers go on with
  // ReachesPrintout, or wait for the box they expect.
  static void EnterEverything() {
    Begin();
    EnterName("bob");
    EnterAddress(kAddress);
    EnterAnswer("rex");
  }
  // Creation and log-in take several engine calls after the last Next, so the page is polled for
  // and not expected at once.
  static bool ReachesPrintout() {
    return WaitUntil([] { return Page().ends_with("PrintDetails"); });
  }
};

TEST_F(CreationTest, KeyboardAloneLeadsFromTheWelcomeToALoggedInAccount) {
  const auto enter = [](std::string_view text = {}) {
    Type(text);
    PressKey(KeyCode::kEnter);
    Wait(300);
  };
  const auto tab = [](std::string_view text) {
    Type(text);
    PressKey(KeyCode::kTab);
  };
  GetTovekStartup().OpenWelcomeWizard();
  Settle();
  ExpectComplete(Wizard(), "welcome-1-intro");
  enter();
  ExpectComplete(Wizard(), "welcome-2-overview");
  enter();
  tab("bob");
  tab(kPassword);
  ExpectComplete(Wizard(), "welcome-3-name");
  enter(kPassword);
  tab(kAddress);
  ExpectComplete(Wizard(), "welcome-4-email");
  enter(kAddress);
  ExpectComplete(Wizard(), "welcome-5-question");
  // Read before Enter leaves the page, because the recorded engine call is compared with it below.
  const std::string question =
      Wizard().GetCurrentSubPanel()->GetControlString("SecretQuestionCombo");
  enter("ÉCLAIR");
  ASSERT_TRUE(ReachesPrintout());
  Wait(300);
  ExpectComplete(Wizard(), "welcome-6-print");

  EXPECT_THAT(question, EndsWith("?"));
  // The answer typed as "ÉCLAIR" arrives as "éclair", so lowering the case must cover accented
  // letters too. The password arrives with its markup as typed.
  EXPECT_THAT(engine.Calls(TovekCreateAccount),
              ElementsAre("bob, bob@example.com, <b>%%Email%%, , " + question + ", éclair"));
  EXPECT_EQ(GetTovekDoc().GetAutoLoginUser(), "bob");
  EXPECT_TRUE(GetTovekDoc().IsPasswordRemembered());
  EXPECT_THAT(Printout().value_or(""), HasSubstr("&lt;b&gt;%%Email%%"));
  // The account exists by now, so there is nothing to go back to or call off.
  EXPECT_FALSE(IsEnabled("PrevButton") || IsEnabled("CancelButton"));
  // The first Tab moves the focus to the print link, where Enter prints. The second moves it on,
  // so that the next Enter leaves the page.
  tab({});
  SaveScreenshot(Wizard(), "welcome-6-print-link");
  enter();
  EXPECT_THAT(Automation().TakeDebugOutput(), HasSubstr("Printing"));
  tab({});

  enter();
  // The printout contains the password, so it must be gone once its page is left.
  EXPECT_FALSE(Printout());
  ExpectComplete(Wizard(), "welcome-7-finished");
  enter();
  EXPECT_THAT(ShownWindows(), testing::IsEmpty());
  // After a cancelled wizard these two calls give the opposite answers: true from the frame and
  // false for success.
  EXPECT_FALSE(GetTovekStartup().RunStartupFrame());
  EXPECT_TRUE(GetTovekStartup().DidStartupSucceed());
}

TEST_F(CreationTest, WelcomeAndLogInLeadToEachOtherAndCancelEndsStartup) {
  GetTovekDoc().SetCurrentUser("alice", false);
  GetTovekDoc().LoadUsers();
  GetTovekStartup().OpenWelcomeWizard();
  Settle();
  Click(Wizard(), "LoginButton");
  // The click alone does not finish the wizard. The frame that follows swaps it for the log-in
  // dialog.
  EXPECT_FALSE(Wizard().IsDone());
  EXPECT_FALSE(GetTovekStartup().RunStartupFrame());
  Settle();
  EXPECT_FALSE(ShownWindow<CWelcomeToTovekDialog>());

  Click(*ShownWindow<CTovekLoginDialog>(), "CreateNewAccountButton");
  EXPECT_FALSE(GetTovekStartup().RunStartupFrame());
  EXPECT_THAT(ShownText(Wizard()), HasSubstr(TextOf("#TovekUI_CreateAccount_Another_Heading")));
  ExpectComplete(Wizard(), "welcome-another");
  Click(Wizard(), "CancelButton");
  EXPECT_TRUE(GetTovekStartup().RunStartupFrame());
  EXPECT_FALSE(GetTovekStartup().DidStartupSucceed());
}

TEST_F(CreationTest, EachPageRefusesBadInputAndStays) {
  // The longest password that passes. One more letter makes 128 and is refused, while these 127
  // must reach TovekLogin uncut.
  const std::string longest(127, 'x');
  // The rows follow the order of the checks: the bad names come with empty passwords, yet the name
  // is what gets refused. "éééé" has eight bytes but four letters and is too short, so letters are
  // counted. "hello" and "Hello" differ, so case matters.
  const struct {
    std::string name, password, repeated, refusal;
  } cases[] = {
      {"bo", "", "", "#Tovek_UserNameTooShort"},
      {"b b!", "", "", "#Tovek_UserNameInvalidSpaces"},
      {"bob!", "", "", "#Tovek_UserNameInvalid"},
      {"bob", "éééé", "", "#Tovek_ErrorPasswordTooShort2"},
      {"bob", longest + "x", "", "#Tovek_ErrorPasswordTooLong"},
      {"bob", "hello", "Hello", "#Tovek_ErrorPasswordsDontMatch"},
  };
  Begin();
  // Since a refusal keeps the page, the next row can fill the same entries again.
  for (const auto& input : cases) {
    EnterName(input.name, input.password, input.repeated);
    EXPECT_EQ(AnswerBox(), TextOf(input.refusal));
  }
  EnterName("bob", longest, longest);

  // This address is malformed and also differs from the repeated one. The malformed address is
  // reported first.
  EnterAddress(".bob@example.com", "other");
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ErrorValidEmailRequired"));
  EnterAddress(kAddress, "Bob@example.com");
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ErrorEnteredEmailMismatch"));
  EnterAddress(kAddress);

  // Two letters in four bytes are refused while the three of "rex" pass, so the answer is measured
  // in letters as well.
  EnterAnswer("éé");
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ErrorAnswerTooShort"));
  EnterAnswer("rex");
  ASSERT_TRUE(ReachesPrintout());
  EXPECT_THAT(engine.Calls(TovekLogin), ElementsAre(StartsWith("bob, " + longest + ",")));
}

TEST_F(CreationTest, TakenNameOffersOnlySoundSuggestions) {
  engine.CreateAccount();
  engine.Replace(TovekGenerateSuggestedAccountNames,
                 [](const char* name, const char*, char* names, uint32_t size, uint32_t* bytesUsed,
                    EngineError* error) {
                   using namespace std::string_literals;
                   // Names are separated by null characters, and the s suffix keeps those inside
                   // the literal. Of the entries, "a/b", the 64 x's and the unterminated run of
                   // y's must be dropped, which leaves alice7 and alice8. The reported length is
                   // larger than the buffer, so the reader must not go by it.
                   std::string hostile = "a/b\0alice7\0"s + std::string(64, 'x') + "\0alice8\0"s;
                   hostile.resize(size, 'y');
                   hostile.copy(names, size);
                   *bytesUsed = size + 100;
                   // Static, so that the pointer handed to the engine stays valid after this
                   // lambda returns.
                   static bool ignored;
                   return TovekIsAccountNameInUse(name, &ignored, error);
                 });
  Begin();
  EnterName("alice");
  // Going back and forth asks for the names a second time. The count of 2 below shows that the
  // list is refilled and not added to.
  Click(Wizard(), "PrevButton");
  Next();
  auto& list = Find<skarl2::ListPanel>(Wizard(), "SuggestionsList");
  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_FALSE(IsEnabled("NextButton"));
  // Home selects the first suggestion, alice7, and so lets Next go on.
  PressKey(KeyCode::kHome);
  ExpectComplete(Wizard(), "welcome-taken");
  Next();
  Click(Wizard(), "PrevButton");
  Next();
  EnterAddress(kAddress);
  EnterAnswer("rex");
  ASSERT_TRUE(ReachesPrintout());

  skarl2::KeyValues accounts("");
  ASSERT_TRUE(
      accounts.LoadFromFile(*skarl2::GetFileSystem(), "LocalTovekAccountData.qdf", "CONFIG"));
  // The entry is filed under the account name that was taken up, alice7, but keeps the name typed
  // at first, alice.
  EXPECT_EQ(accounts.GetString("alice7/UserName"), "alice");
}

TEST_F(CreationTest, UsedAddressIsAskedAboutUntilTheUserContinues) {
  engine.EndAsAlreadyDone(TovekGetNumAccountsWithEmailAddress);
  engine.CreateAccount();
  Begin();
  EnterName("bob");
  EnterAddress(ScriptedEngine::kEmail);
  for (const char* command : {"Cancel", "Close"}) {
    // A handle and not a reference, because it turns empty when the dialog is deleted, which is
    // what the end of the loop checks.
    skarl2::HandleTo<skarl2::Panel> dialog = ShownWindow<CEmailAddressAlreadyUsedDialog>();
    ASSERT_TRUE(dialog);
    ExpectComplete(*dialog.Get(), "welcome-address-used");
    // A command the dialog does not know must leave it open and modal.
    dialog->OnCommand("Unknown");
    EXPECT_EQ(skarl2::GetInput()->GetAppModalPanel(), dialog->GetRuntimePanel());
    dialog->OnCommand(command);
    Settle();
    EXPECT_FALSE(dialog);
    Next();
  }
  Click(*ShownWindow<CEmailAddressAlreadyUsedDialog>(), "OKButton");
  EXPECT_THAT(Page(), EndsWith("SecretQuestion"));
  // One check came from EnterAddress and one from the Next after each of the two refusals.
  // OKButton goes on without a fourth.
  EXPECT_EQ(engine.CallCount(TovekGetNumAccountsWithEmailAddress), 3);
}

TEST_F(CreationTest, FindLeadsThroughRecoveryToTheLogIn) {
  engine.CreateAccount();
  Begin();
  EnterName("bob");
  EnterAddress(ScriptedEngine::kEmail);
  Click(*ShownWindow<CEmailAddressAlreadyUsedDialog>(), "FindButton");
  EXPECT_FALSE(GetTovekStartup().RunStartupFrame());
  ASSERT_THAT(ShownWindows(), ElementsAre(ShownWindow<CForgotPasswordWizard>()));
  Click(*ShownWindow<CForgotPasswordWizard>(), "CancelButton");
  EXPECT_FALSE(GetTovekStartup().RunStartupFrame());
  // Cancelling the recovery ends at the log-in, not back in the wizard that led there.
  EXPECT_TRUE(ShownWindow<CTovekLoginDialog>());
}

TEST_F(CreationTest, FailedChecksLetTheUserGoOnAndCreationTellsOfTheTakenName) {
  engine.CreateAccount();
  // With the name check failing, the taken name "alice" gets past its page, and TovekCreateAccount
  // is the call that finds it out.
  engine.Fail(TovekIsAccountNameInUse, EngineCode::kCannotConnect);
  engine.FailToStart(TovekGetNumAccountsWithEmailAddress, EngineCode::kCannotConnect);
  engine.Fail(TovekGetNumAccountsWithEmailAddress, EngineCode::kCannotConnect);
  Begin();
  EnterName("alice");
  EnterAddress(ScriptedEngine::kEmail);
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ForgottenPassword_RequestFailed"));
  Next();
  EnterAnswer("rex");
  ASSERT_TRUE(WaitUntil(ShownBox));
  EXPECT_EQ(AnswerBox(), TextOf("#TovekUI_AccountNameInUse"));
  EXPECT_FALSE(IsEnabled("NextButton"));
  ExpectComplete(Wizard(), "welcome-failed");
}

TEST_F(CreationTest, FailedCreationCanBeTriedAgain) {
  // The two failures are met in turn: the first try does not even start, the second starts and
  // ends with the service's own text, and the third succeeds.
  engine.FailToStart(TovekCreateAccount, EngineCode::kUnknown);
  engine.Fail(TovekCreateAccount, EngineCode::kUnknown, "The service is full.");
  EnterEverything();
  EXPECT_NE(AnswerBox(), "");
  EXPECT_FALSE(IsEnabled("NextButton") || IsEnabled("FinishButton"));
  Click(Wizard(), "PrevButton");
  Next();
  EXPECT_EQ(AnswerBox(), "The service is full.");
  // A failed try must take its progress dialog with it, or the dialog would cover the page the
  // user has to go back from.
  EXPECT_FALSE(Wizard().FindChildByName("AccountCreateProgressDialog"));
  Click(Wizard(), "PrevButton");
  Next();
  EXPECT_TRUE(ReachesPrintout());
}

TEST_F(CreationTest, SucceedsDespiteLostConnectionsAndAFailedSubscription) {
  engine.EndAsAlreadyDone(TovekCreateAccount);
  engine.EndAsAlreadyDone(TovekLogin);
  engine.Fail(TovekLogin, EngineCode::kCannotConnect, {}, 2);
  engine.Fail(TovekSubscribe, EngineCode::kUnknown);
  EnterEverything();
  ASSERT_TRUE(ReachesPrintout());
  EXPECT_TRUE(Wizard().IsLoggedIn());
  // The two connection failures are tried again without a box, which makes three calls in all.
  EXPECT_EQ(engine.CallCount(TovekLogin), 3);
  EXPECT_FALSE(ShownBox() || ShownWindow<CTovekProgressDialog>());

  ASSERT_TRUE(Printout());
  // Shutting down with the print page still open must remove the printout too, not just leaving
  // the page by Next.
  GetTovekStartup().Shutdown();
  Settle();
  EXPECT_FALSE(Printout());
}

TEST_F(CreationTest, APrintoutThatCannotBeWrittenHoldsNobodyUp) {
  // Writing a file below this path turns temp.html into a folder, so no file of that name can be
  // written. Two later tests block their files in the same way.
  WriteFile("public/temp.html/in-the-way", "");
  EnterEverything();
  ASSERT_TRUE(ReachesPrintout());
  EXPECT_FALSE(Printout());
  EXPECT_EQ(Wizard().GetCurrentSubPanel()->GetControlString("Explanation"),
            TextOf("#TovekUI_CreateAccount_Print_NotWritten"));
  EXPECT_FALSE(IsShown(FindControl(Wizard(), "PrintPage")));
  ExpectComplete(Wizard(), "welcome-print-not-written");
  Next();
  EXPECT_TRUE(IsEnabled("FinishButton"));
}

TEST_F(CreationTest, NamesThatCannotBeSavedAreSaidOnceTheAccountIsMade) {
  WriteFile("config/LocalTovekAccountData.qdf/in-the-way", "");
  engine.Fail(TovekCreateAccount, EngineCode::kUnknown, "The service is full.");
  EnterEverything();
  EXPECT_EQ(AnswerBox(), "The service is full.");
  // The names are saved after the account is made, so a failed creation shows its own box and none
  // about the names.
  EXPECT_EQ(ShownBox(), nullptr);

  Click(Wizard(), "PrevButton");
  Next();
  ASSERT_TRUE(WaitUntil(ShownBox));
  SaveScreenshot(*ShownBox(), "welcome-names-not-saved");
  EXPECT_EQ(AnswerBox(), TextOf("#TovekUI_AccountNamesNotSaved_Info"));
  ASSERT_TRUE(ReachesPrintout());
  EXPECT_TRUE(Wizard().IsLoggedIn());
  EXPECT_EQ(ShownBox(), nullptr);
}

TEST_F(CreationTest, ALogInThatCannotBeRememberedIsSaidAndTheAccountIsUsedAllTheSame) {
  // The existing file has to go first, since a folder cannot be made where a file of the same name
  // stands.
  std::filesystem::remove("config/TovekAppData.qdf");
  WriteFile("config/TovekAppData.qdf/in-the-way", "");
  EnterEverything();
  ASSERT_TRUE(WaitUntil(ShownBox));
  EXPECT_EQ(AnswerBox(), TextOf("#TovekUI_LogInNotRemembered_Info"));
  ASSERT_TRUE(ReachesPrintout());
  EXPECT_TRUE(Wizard().IsLoggedIn());
  EXPECT_EQ(ShownBox(), nullptr);
}

TEST_F(CreationTest, APrintoutThatACrashLeftBehindGoesAtTheNextStart) {
  WriteFile("public/temp.html", kPassword);
  // Makes sure that the leftover is really there, or the check after BeginStartup would prove
  // nothing.
  ASSERT_TRUE(Printout());
  GetTovekStartup().BeginStartup();
  EXPECT_FALSE(Printout());
}

TEST_F(CreationTest, RefusedLogInKeepsThePageAndCancelEndsStartupLoggedOut) {
  engine.Fail(TovekLogin, EngineCode::kLoginRefused, "Not now.");
  EnterEverything();
  ASSERT_TRUE(WaitUntil(ShownBox));
  EXPECT_EQ(AnswerBox(), "Not now.");
  EXPECT_EQ(Page(), creation_page::kCreating);
  // The account was made before the log-in was refused, so going back to change its details is
  // closed. Cancel remains.
  EXPECT_FALSE(IsEnabled("PrevButton"));
  EXPECT_EQ(GetTovekDoc().GetAutoLoginUser(), "");
  Click(Wizard(), "CancelButton");
  EXPECT_TRUE(GetTovekStartup().RunStartupFrame());
  EXPECT_FALSE(GetTovekStartup().DidStartupSucceed());
}

// The engine's raw text. The boxes must show the localized disk space message instead, so the
// error code decides and not this text.
constexpr char kDatabaseFull[] = "The service's database failed: database or disk is full";

// A step after the account exists stops on a full disk with the one box that says so, and Next goes
// on from that step once there is room.
class FullDiskCreationTest : public CreationTest {
 protected:
  void ExpectToStayOnTheFailureUntilItIsMended() {
    EnterEverything();
    ASSERT_TRUE(WaitUntil(ShownBox));
    EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ErrorNotEnoughDiskSpace"));
    // AnswerBox has closed the first box. A second one here would mean that two layers reported
    // the same failure.
    EXPECT_EQ(ShownBox(), nullptr);
    EXPECT_EQ(Page(), creation_page::kCreating);
    EXPECT_FALSE(Wizard().IsLoggedIn());
    EXPECT_FALSE(IsEnabled("PrevButton"));
    EXPECT_TRUE(IsEnabled("NextButton") && IsEnabled("CancelButton"));
    EXPECT_EQ(Wizard().GetCurrentSubPanel()->GetControlString("InfoLabel"),
              TextOf("#TovekUI_WelcomeCreatingAccount_NotLoggedIn"));
    ExpectComplete(Wizard(), "welcome-not-logged-in");

    // The scripted failures are used up by now, which stands for room on the disk. The single
    // TovekCreateAccount call counted below shows that the account is not made again.
    Next();
    ASSERT_TRUE(ReachesPrintout());
    EXPECT_TRUE(Wizard().IsLoggedIn());
    EXPECT_EQ(GetTovekDoc().GetAutoLoginUser(), "bob");
    EXPECT_EQ(engine.CallCount(TovekCreateAccount), 1);
    EXPECT_EQ(ShownBox(), nullptr);
  }
};

TEST_F(FullDiskCreationTest, AtTheLogIn) {
  engine.Fail(TovekLogin, EngineCode::kNotEnoughDiskSpace, kDatabaseFull);
  ExpectToStayOnTheFailureUntilItIsMended();
  EXPECT_EQ(engine.CallCount(TovekLogin), 2);
}

TEST_F(FullDiskCreationTest, AtTheSubscription) {
  engine.Fail(TovekSubscribe, EngineCode::kNotEnoughDiskSpace, kDatabaseFull, 2);
  engine.Fail(TovekMountFilesystem, EngineCode::kNotSubscribed);
  ExpectToStayOnTheFailureUntilItIsMended();
  // The log-in had succeeded, so Next takes up the subscription without a second one. In the test
  // above, the log-in itself failed and is called twice.
  EXPECT_EQ(engine.CallCount(TovekLogin), 1);
}

TEST_F(CreationTest, AFullDiskBeforeTheAccountIsMadeShowsOneBoxAndRemembersNoAccount) {
  engine.Fail(TovekCreateAccount, EngineCode::kNotEnoughDiskSpace, kDatabaseFull);
  EnterEverything();
  ASSERT_TRUE(WaitUntil(ShownBox));
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ErrorNotEnoughDiskSpace"));
  EXPECT_EQ(ShownBox(), nullptr);
  // No account was made, so no name may be on record. For the same reason Prev stays enabled here,
  // unlike after a failure that follows the creation.
  EXPECT_FALSE(skarl2::GetFileSystem()->FileExists("LocalTovekAccountData.qdf", "CONFIG"));
  EXPECT_TRUE(IsEnabled("PrevButton"));

  Click(Wizard(), "PrevButton");
  Next();
  ASSERT_TRUE(ReachesPrintout());
  skarl2::KeyValues accounts("");
  ASSERT_TRUE(
      accounts.LoadFromFile(*skarl2::GetFileSystem(), "LocalTovekAccountData.qdf", "CONFIG"));
  EXPECT_EQ(accounts.GetString("bob/UserName"), "bob");
}

}  // namespace
}  // namespace test
