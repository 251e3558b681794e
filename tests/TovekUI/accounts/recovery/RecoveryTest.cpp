/*
 * Walks through the forgotten-password wizard against a scripted engine. One route goes from a
 * user name, by way of the secret question or a mailed code, to a new password; another has
 * account names mailed to an address; a third ends at a page with no way on but Finish or Cancel.
 * Requests take simulated time, so a step that sends one passes Next the seconds to wait before
 * the page is checked. Waits grow after a failed attempt, and several tests depend on that.
 */
#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/accounts/recovery/ForgotPasswordWizard.h"
#include "TovekUI/accounts/recovery/RecoveryPage.h"
#include "TovekUI/shell/login/TovekLoginDialog.h"
#include "TovekUI/shell/startup/TovekStartup.h"
#include "tests/support/client/ClientTest.h"

namespace test {
namespace {

using skarl2::KeyCode;
using testing::ElementsAre;
using testing::HasSubstr;

class RecoveryTest : public LoggedOutClientTest {
 protected:
  RecoveryTest() : LoggedOutClientTest(Fonts::kReal) {
    // The delays live outside the fixture, so a wait lengthened by one test would otherwise carry
    // over into the next.
    GetRecoveryDelays() = {};
    engine.CreateAccount();
  }

  static CForgotPasswordWizard& Wizard() { return *ShownWindow<CForgotPasswordWizard>(); }
  static std::string Page() { return std::string(Wizard().GetCurrentSubPanel()->GetName()); }
  static bool CanGoOn() { return FindControl(Wizard(), "NextButton").IsEnabled(); }

  static void Open(std::string_view preset = {}) {
    (new CForgotPasswordWizard(preset))->Start();
    Settle();
  }
  static void Next(int seconds = 0) {
    Click(Wizard(), "NextButton");
    // The extra 100 ms lets the step finish: Next(8) waits 8100 ms, and a plain Next() 100 ms.
    Wait(seconds * 1000 + 100);
  }
  static void EnterPassword(std::string_view password, std::string_view repeated, int seconds = 0) {
    Fill(Wizard(), "PasswordEntry1", password);
    Fill(Wizard(), "PasswordEntry2", repeated);
    Next(seconds);
  }
};

TEST_F(RecoveryTest, KeyboardAloneLeadsFromTheLogInToANewPasswordThatWorks) {
  // Types into whatever has the focus, so the test passes only if each page puts the focus where
  // the user needs it.
  const auto enter = [](std::string_view text, int seconds = 0) {
    Type(text);
    PressKey(KeyCode::kEnter);
    Wait(seconds * 1000 + 100);
  };
  // The longest length accepted: the next test has 128 characters refused.
  const std::string password(127, 'p');
  GetTovekStartup().OpenLoginDialog(ScriptedEngine::kEmail);
  Settle();
  auto& login = *ShownWindow<CTovekLoginDialog>();
  Click(login, "ForgotPasswordButton");
  EXPECT_FALSE(login.IsVisible());
  EXPECT_FALSE(GetTovekStartup().RunStartupFrame());
  ExpectComplete(Wizard(), "recovery-1-start");
  enter("");
  ExpectComplete(Wizard(), "recovery-2-account");
  enter("", 8);
  EXPECT_THAT(ShownText(Wizard()), HasSubstr("first pet"));
  ExpectComplete(Wizard(), "recovery-3-question");
  enter("BISCUIT");
  ExpectComplete(Wizard(), "recovery-4-password");
  Type(password);
  PressKey(KeyCode::kTab);
  enter(password, 8);
  // The answer was typed as BISCUIT but is sent in lower case.
  EXPECT_THAT(engine.Calls(TovekChangeForgottenPassword),
              ElementsAre("alice@example.com, biscuit,  , " + password));
  ExpectComplete(Wizard(), "recovery-5-success");
  enter("");
  // Typed without a click, so the log-in must have come back with its user name kept and the focus
  // on the password.
  enter(password);
  EXPECT_TRUE(WaitUntil([&] { return login.IsLoggedIn(); }));
}

TEST_F(RecoveryTest, BadPasswordsAreRefusedAndAWrongAnswerStartsOverMoreSlowly) {
  Open(ScriptedEngine::kEmail);
  Next();
  Next(8);
  Next();
  EXPECT_EQ(Page(), recovery_page::kQuestion);
  // A wrong answer is not reported here. The wizard goes on to the password page and says so only
  // once the new password has been sent.
  Fill(Wizard(), "AnswerEntry", "crumpet");
  Next();

  EnterPassword("abc", "abd");
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ErrorPasswordsDontMatch"));
  // Characters are counted, not bytes: four é take eight bytes in UTF-8 but are still too short,
  // while the five letters of "hello" pass below.
  EnterPassword("éééé", "éééé");
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ErrorPasswordTooShort"));
  EnterPassword(std::string(128, 'x'), std::string(128, 'x'));
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ErrorPasswordTooLong"));
  EnterPassword("hello", "hello", 8);
  EXPECT_EQ(Page(), recovery_page::kIncorrect);
  EXPECT_FALSE(CanGoOn());
  ExpectComplete(Wizard(), "recovery-incorrect");

  Click(Wizard(), "PrevButton");
  // The first search was done within 8.1 seconds. After the wrong answer this one is still running
  // at 15.1 and done by 16.1.
  Next(15);
  EXPECT_EQ(Page(), recovery_page::kUserName);
  Wait(1000);
  EXPECT_EQ(Page(), recovery_page::kQuestion);
  // The earlier "crumpet" must not be waiting in the entry when the question comes back.
  EXPECT_EQ(Wizard().GetCurrentSubPanel()->GetControlString("AnswerEntry", "missing"), "");
}

TEST_F(RecoveryTest, FailedSearchStaysUntilTheAddressIsEdited) {
  Open("nobody");
  Next();
  Next(8);
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ForgottenPassword_CouldNotFindEmail"));
  EXPECT_FALSE(CanGoOn());

  engine.Fail(TovekRequestForgottenPasswordEmail, EngineCode::kAccountDisabled);
  Fill(Wizard(), "EmailEntry", "alice");
  Next();
  // Edits the address while the search is running. That must not enable Next, or a second request
  // could start beside the first.
  Click(FindControl(Wizard(), "EmailEntry"), {2, 2});
  Type("x");
  EXPECT_FALSE(CanGoOn());
  Wait(16000);
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ErrorAccountDisabled"));
  // Two searches and two calls: the letter typed during the second one sent nothing further.
  EXPECT_THAT(engine.Calls(TovekRequestForgottenPasswordEmail),
              ElementsAre(HasSubstr("nobody"), HasSubstr("alice")));
}

TEST_F(RecoveryTest, AccountWithoutAQuestionNeedsTheMailedCode) {
  bool created = false;
  ASSERT_TRUE(PendingEngineCall::Run(EngineBlockingMode::kShared, TovekCreateAccount, "carol",
                                     "carol@example.com", "forgotten", "", "", "", &created)
                  .Succeeded());
  // Looks up alice first, so that her question would still be on the page if the search for carol
  // failed to replace it.
  Open("alice");
  Next();
  Next(8);
  Click(Wizard(), "PrevButton");
  Fill(Wizard(), "EmailEntry", "carol");
  Next(16);
  EXPECT_THAT(ShownText(Wizard()), testing::Not(HasSubstr("first pet")));
  // An answer alone does not lead past this page for an account without a question.
  Fill(Wizard(), "AnswerEntry", "any");
  Next();
  ASSERT_EQ(Page(), recovery_page::kQuestion);

  const std::string mail = skarl2::GetFileSystem()->ReadFile("Outbox/mail-0001.txt").value();
  // The code is the last word of the mail: the text from the last space on is taken and trimmed,
  // so "is 1234" would give "1234". A mail with no space at all would make substr throw.
  Fill(Wizard(), "VerificationCode", text::Trim(std::string_view(mail).substr(mail.rfind(' '))));
  ExpectComplete(Wizard(), "recovery-code");
  Next();
  EnterPassword("hello", "hello", 8);
  EXPECT_EQ(Page(), recovery_page::kSuccess);
}

TEST_F(RecoveryTest, AccountNamesAreCalledSentOnlyWhenTheyWere) {
  Open();
  MessageLog& log = Listen(Wizard());
  Click(Wizard(), "AccountNameRadioButton");
  Next();
  ExpectComplete(Wizard(), "recovery-find-name");
  Next();
  ExpectComplete(Wizard(), "recovery-address");
  // The address is still empty here, so it is refused before a request is made.
  Next();
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ChangeContactEmailError_InvalidEmail"));

  // Fails one call only, so the second attempt below gets through and the call count is 2.
  engine.Fail(TovekRequestAccountsByEmailAddressEmail, EngineCode::kCannotConnect);
  Fill(Wizard(), "EmailEntry", ScriptedEngine::kEmail);
  Next(8);
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ForgottenPassword_RequestFailed"));
  EXPECT_EQ(Page(), recovery_page::kEmailAddress);
  Next(16);
  EXPECT_EQ(engine.CallCount(TovekRequestAccountsByEmailAddressEmail), 2);
  ExpectComplete(Wizard(), "recovery-sent");
  Click(Wizard(), "FinishButton");
  EXPECT_THAT(log.Take(), ElementsAre("ForgotPasswordWizardSuccess email=alice@example.com"));
}

TEST_F(RecoveryTest, CancelAndTheDeadEndBothBringTheLogInBack) {
  GetTovekStartup().OpenLoginDialog();
  Settle();
  auto& login = *ShownWindow<CTovekLoginDialog>();
  Click(login, "ForgotPasswordButton");
  Click(Wizard(), "CancelButton");
  ASSERT_THAT(ShownWindows(), ElementsAre(&login));

  Click(login, "ForgotPasswordButton");
  Click(Wizard(), "AccountNameRadioButton");
  Next();
  // This choice leads to the page without a way on, where Finish brings back the log-in just as
  // Cancel does.
  Click(Wizard(), "OtherRadioButton");
  Next();
  ExpectComplete(Wizard(), "recovery-other");
  Click(Wizard(), "FinishButton");
  EXPECT_THAT(ShownWindows(), ElementsAre(&login));
}

}  // namespace
}  // namespace test
