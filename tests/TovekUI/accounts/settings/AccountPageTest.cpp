/*
 * Tests the account page of the settings: logging out, and the wizards that change the contact
 * address, the password and the secret question. A test opens the page and clicks a button, then
 * works on whatever box, dialog or wizard comes up; Wizard and Step look up the one on show. The
 * scripted engine records calls and can be told to fail them, so the tests compare what the user
 * sees with what was sent. A new address goes out only after a delay, so those tests also have to
 * let time pass.
 */
#include "TovekUI/accounts/settings/ChangeContactEmailWizard.h"
#include "TovekUI/accounts/settings/ChangePasswordWizard.h"
#include "TovekUI/shared/ConfirmPasswordDialog.h"
#include "TovekUI/shared/TovekProgressDialog.h"
#include "TovekUI/shell/login/RefreshLoginDialog.h"
#include "tests/TovekUI/accounts/settings/SettingsTest.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr const char* kPassword = ScriptedEngine::kPassword;
constexpr char kNewAddress[] = "ally@example.org";
// The tests look 500 ms to either side of this moment, to see that nothing is sent before it and
// that the call has been made after it.
constexpr int kEmailDelayMillis = 5000;

class AccountPageTest : public SettingsTest {
 protected:
  // Null when no wizard is open, which the tests use to check that none was. Step and IsEnabled
  // dereference it and so need an open one.
  static WizardPanel* Wizard() { return ShownWindow<WizardPanel>(); }
  static WizardSubPanel& Step() { return *Wizard()->GetCurrentSubPanel(); }
  static bool IsEnabled(std::string_view name) { return FindControl(*Wizard(), name).IsEnabled(); }
  static void Next() { Click(*Wizard(), "NextButton"); }

  static void SubmitAddress(std::string_view address, std::string_view repeated) {
    Fill(Step(), "EmailAddressEntry", address);
    Fill(Step(), "ConfirmEmailAddressEntry", repeated);
    Next();
  }
  static void SubmitPasswords(std::string_view current, std::string_view password,
                              std::string_view repeated) {
    Fill(Step(), "PasswordEntry", current);
    Fill(Step(), "NewPasswordEntry", password);
    Fill(Step(), "NewPasswordEntry2", repeated);
    Next();
  }

  void JoinCafe(bool rememberPassword) {
    // Keeps the ordinary answer and only adds to it: the café subscription is reported as held,
    // and no other id changes.
    engine.Replace(TovekIsSubscribed,
                   [](int id, bool* subscribed, bool* pending, EngineError* error) {
                     const bool known = TovekIsSubscribed(id, subscribed, pending, error);
                     *subscribed |= id == CTovekDoc::GetCyberCafeSubscriptionId();
                     return known;
                   });
    // Comes after the replacement and before Refresh, so that the refreshed client sees both the
    // café subscription and the password setting.
    GetTovekDoc().SetCurrentUser(ScriptedEngine::kUser, rememberPassword);
    Refresh();
  }
};

TEST_F(AccountPageTest, LoggingOutAsksFirstAndRestartsOnlyWhenItHasWorked) {
  PropertyPage& page = Open(kAccount);
  Click(page, "Button1");
  ExpectComplete(*ShownBox(), "settings-logout");
  AnswerBox("CancelButton");
  EXPECT_EQ(engine.CallCount(TovekLogout), 0);

  // Fails a single call, so the first attempt below reports the error and the second one succeeds.
  engine.Fail(TovekLogout, EngineCode::kCannotConnect, "The line is down.");
  Click(page, "Button1");
  AnswerBox();
  // The first answer confirmed the question; this second box reports the failure, with the
  // engine's own text in it.
  EXPECT_THAT(AnswerBox(), HasSubstr("The line is down."));
  EXPECT_TRUE(IsRunning());
  EXPECT_FALSE(GetModuleLoader().IsRestartRequested());

  Click(page, "Button1");
  AnswerBox();
  EXPECT_FALSE(IsRunning());
  EXPECT_TRUE(GetModuleLoader().IsRestartRequested());
}

TEST_F(AccountPageTest, ACafeAccountIsLockedAndARunningGameComesFirst) {
  JoinCafe(/*rememberPassword=*/false);
  PropertyPage& page = Open(kAccount);
  for (const char* button : {"ChangeContactEmailButton", "ChangePasswordButton", "Button1"}) {
    Click(page, button);
    EXPECT_EQ(AnswerBox(), TextOf("#Tovek_CyberCafe_FeatureLocked")) << button;
    EXPECT_EQ(Wizard(), nullptr);
  }
  // The café lock still applies, but with two games running their message is the one shown, and no
  // second box follows it.
  engine.Replace(TovekNumAppsRunning, [](EngineError*) { return 2; });
  Click(page, "Button1");
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_AllAppsMustBeClosedToQuit_Info"));
  EXPECT_EQ(ShownBox(), nullptr);
}

TEST_F(AccountPageTest, ACafeAccountWithARememberedPasswordMustGiveIt) {
  JoinCafe(/*rememberPassword=*/true);
  Click(Open(kAccount), "ChangePasswordButton");
  // No entry is clicked first, so the dialog must open with the focus on the password.
  Type("guess");
  ExpectComplete(*ShownWindow<CConfirmPasswordDialog>(), "settings-confirm");
  PressKey(KeyCode::kEnter);
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_InvalidPassword_Info"));
  EXPECT_EQ(Wizard(), nullptr);

  // The dialog is still open after the refusal, and the right password works without clearing the
  // entry by hand, so the refused text must not remain in front of it.
  Type(kPassword);
  PressKey(KeyCode::kEnter);
  EXPECT_EQ(ShownWindow<CConfirmPasswordDialog>(), nullptr);
  EXPECT_NE(ShownWindow<CChangePasswordWizard>(), nullptr);
}

TEST_F(AccountPageTest, TheAddressShowsAsItIsAndNotAtAllAfterAFailedCall) {
  // The replacement captures this by reference, so changing it later switches the engine from
  // success to failure without a second replacement.
  EngineCode outcome = EngineCode::kOk;
  engine.Replace(TovekGetCurrentEmailAddress,
                 [&](char* address, uint32_t size, uint32_t*, EngineError* error) {
                   // The address is written even when the call fails, so the page has to go by the
                   // result and not by what is in the buffer. Its # and & must be shown as they
                   // are, not read as the start of a text token or as a shortcut mark.
                   std::string_view("#r&d@example.org").copy(address, size);
                   error->code = outcome;
                   return outcome == EngineCode::kOk;
                 });
  EXPECT_THAT(ShownText(Open(kAccount)), HasSubstr("#r&d@example.org"));
  outcome = EngineCode::kUnknown;
  EXPECT_EQ(Open(kAccount).GetControlString("EmailInfo"), "");
}

TEST_F(AccountPageTest, ALongAddressIsSentWholeAfterTheDelayAndThenShown) {
  const std::string address = std::string(60, 'a') + "@example.org";
  PropertyPage& page = Open(kAccount);
  EXPECT_EQ(page.GetControlString("EmailInfo"), ScriptedEngine::kEmail);
  Click(page, "ChangeContactEmailButton");
  EXPECT_FALSE(IsEnabled("NextButton"));
  ExpectComplete(*Wizard(), "settings-email");
  // The two entries differ only in case and are accepted as equal. What is sent is the first one,
  // all 72 characters of it.
  SubmitAddress(address, std::string(60, 'A') + "@Example.org");
  // At 4.5 seconds the progress dialog is up and nothing has been sent; the further second below
  // passes the 5-second mark.
  Wait(kEmailDelayMillis - 500);
  EXPECT_NE(ShownWindow<CTovekProgressDialog>(), nullptr);
  EXPECT_FALSE(IsEnabled("NextButton"));
  EXPECT_THAT(engine.Calls(TovekChangeEmailAddress), IsEmpty());

  Wait(1000);
  EXPECT_THAT(engine.Calls(TovekChangeEmailAddress), ElementsAre(address));
  EXPECT_EQ(Step().GetControlString("EmailAddressLabel"), address);
  ExpectComplete(*Wizard(), "settings-email-done");
  Click(*Wizard(), "FinishButton");
  EXPECT_EQ(Wizard(), nullptr);
  EXPECT_EQ(page.GetControlString("EmailInfo"), address);
}

TEST_F(AccountPageTest, ABadAddressIsNeverSent) {
  const std::string tooLong = std::string(120, 'a') + "@example.org";
  const struct {
    // The last pair differs only in case, so it passes as a match and is then refused as the
    // address the account already has. The long one has 132 characters.
    std::string_view address, repeated, reason;
  } cases[] = {
      {kNewAddress, "ally@example.com", "#Tovek_ChangeContactEmailError_MismatchedEmails"},
      {"ally", "ally", "#Tovek_ChangeContactEmailError_InvalidEmail"},
      {tooLong, tooLong, "#Tovek_ChangeContactEmailError_InvalidEmail"},
      {"ALICE@example.com", "alice@example.com", "#Tovek_ChangeContactEmailError_SameEmail"},
  };
  Click(Open(kAccount), "ChangeContactEmailButton");
  for (const auto& [address, repeated, reason] : cases) {
    SubmitAddress(address, repeated);
    EXPECT_EQ(AnswerBox(), TextOf(reason)) << address;
  }
  // Twice the delay, so that a call merely put off would have shown up by now.
  Wait(2 * kEmailDelayMillis);
  EXPECT_THAT(engine.Calls(TovekChangeEmailAddress), IsEmpty());
}

TEST_F(AccountPageTest, ARefusedAddressStaysOnItsPageAndCanBeSentAgain) {
  Click(Open(kAccount), "ChangeContactEmailButton");
  // The failures are used up in order: the first call cannot connect, the second finds the ticket
  // expired, and the third goes through.
  engine.Fail(TovekChangeEmailAddress, EngineCode::kCannotConnect);
  engine.Fail(TovekChangeEmailAddress, EngineCode::kTicketExpired);
  SubmitAddress(kNewAddress, kNewAddress);
  Wait(kEmailDelayMillis + 500);
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ChangeContactEmailError_TovekNotAvailable"));
  EXPECT_EQ(Step().GetName(), "SubChangeContactEmailIntro");
  EXPECT_FALSE(IsEnabled("PrevButton"));

  // Nothing is typed again, so the page must have kept both entries.
  Next();
  Wait(kEmailDelayMillis + 500);
  // An expired ticket brings up the log-in dialog in place of an error box.
  EXPECT_EQ(ShownBox(), nullptr);
  ASSERT_NE(ShownWindow<CRefreshLoginDialog>(), nullptr);
  Type(kPassword);
  PressKey(KeyCode::kEnter);
  ASSERT_TRUE(WaitUntil([] { return !ShownWindow<CRefreshLoginDialog>(); }));
  // Logging in again does not resend the address. The user presses Next once more, which makes
  // three calls in all.
  EXPECT_EQ(Step().GetName(), "SubChangeContactEmailIntro");

  Next();
  Wait(kEmailDelayMillis + 500);
  EXPECT_EQ(Step().GetName(), "SubChangeContactEmailValidated");
  EXPECT_EQ(engine.CallCount(TovekChangeEmailAddress), 3);
}

TEST_F(AccountPageTest, OnlyAGoodNewPasswordIsTakenAndItWorksWhole) {
  Click(Open(kAccount), "ChangePasswordButton");
  ExpectComplete(*Wizard(), "settings-password-options");
  Next();
  const std::string tooLong(128, 'x');
  // "abc" is also too short, but the mismatch is reported first. A refusal over the new password
  // keeps the current one in its entry; when the engine turns down the current password, that
  // entry is emptied too. Both new entries are emptied in every case.
  const struct {
    std::string_view current, password, repeated, reason, currentAfter;
  } cases[] = {
      {kPassword, "abc", "abC", "#Tovek_ChangePasswordMismatchedNewPasswords", kPassword},
      {kPassword, "éééé", "éééé", "#Tovek_ErrorPasswordTooShort2", kPassword},
      {kPassword, tooLong, tooLong, "#Tovek_ErrorPasswordTooLong", kPassword},
      {"not-it", "fresh-one", "fresh-one", "#Tovek_ChangePasswordFailed", ""},
  };
  for (const auto& [current, password, repeated, reason, currentAfter] : cases) {
    SubmitPasswords(current, password, repeated);
    EXPECT_EQ(AnswerBox(), TextOf(reason));
    EXPECT_EQ(Step().GetControlString("PasswordEntry"), currentAfter) << reason;
    EXPECT_EQ(Step().GetControlString("NewPasswordEntry"), "") << reason;
    EXPECT_EQ(Step().GetControlString("NewPasswordEntry2"), "") << reason;
  }
  for (const char* entry : {"PasswordEntry", "NewPasswordEntry", "NewPasswordEntry2"})
    Fill(Step(), entry, "secret");
  // All three entries now hold "secret", and none may show it in readable form.
  EXPECT_THAT(ShownText(Step()), Not(HasSubstr("secret")));
  ExpectComplete(*Wizard(), "settings-password");

  // One é and 125 letters make 126 characters but 127 bytes in UTF-8.
  const std::string password = "é" + std::string(125, 'x');
  SubmitPasswords(kPassword, password, password);
  EXPECT_EQ(Step().GetControlString("InfoLabel"), TextOf("#Tovek_ChangePasswordSuccessful"));
  ExpectComplete(*Wizard(), "settings-password-done");
  // Logging in with the full text shows that no part of the password was cut off on its way to the
  // engine.
  EXPECT_TRUE(PendingEngineCall::Run(EngineBlockingMode::kShared, TovekLogin, ScriptedEngine::kUser,
                                     password, false)
                  .Succeeded());
}

TEST_F(AccountPageTest, TheQuestionGoesAsShownWithALowerCaseAnswer) {
  Click(Open(kAccount), "ChangePasswordButton");
  Click(Step(), "ChangeSecretQuestionRadio");
  Next();
  Fill(Step(), "PasswordEntry", "not-it");
  ExpectComplete(*Wizard(), "settings-question");
  Next();
  // The missing answer is reported first, even though the password is wrong as well.
  EXPECT_EQ(AnswerBox(), "Type an answer to the question.\nIt may be as short as you like.");
  // One letter is enough for an answer, so the failure that follows comes from the password.
  Fill(Step(), "AnswerEntry", "x");
  Next();
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ChangeSecretQuestionFailed"));

  const std::string question = Step().GetControlString("SecretQuestionCombo");
  EXPECT_THAT(question, testing::EndsWith("?"));
  // Drops the failed attempt, so that only the next call is compared below.
  engine.ForgetCalls();
  // Typed without a click: after the failure the focus must be on the password entry, with
  // "not-it" gone from it.
  Type(kPassword);
  Fill(Step(), "AnswerEntry", "ÉMile");
  Next();
  // The question goes out in the words the combo shows, and the answer is lowered beyond ASCII
  // too: É becomes é.
  EXPECT_THAT(engine.Calls(TovekChangePersonalQA),
              ElementsAre(kPassword + (", " + question) + ", émile"));
  EXPECT_EQ(Step().GetControlString("InfoLabel"), TextOf("#Tovek_ChangeSecretQuestionSuccessful"));
  EXPECT_FALSE(IsEnabled("PrevButton"));
}

}  // namespace
}  // namespace test
