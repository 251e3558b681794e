#include "TovekUI/accounts/settings/ChangePasswordWizard.h"

#include "TovekUI/accounts/shared/AccountRules.h"
#include "TovekUI/accounts/shared/SecretQuestions.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/BusyCursor.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "TovekUI/shared/WizardPage.h"
#include "skarl2/controls/buttons/RadioButton.h"
#include "skarl2/controls/text/ComboBox.h"

namespace {

constexpr skarl2::Size kSize = {380, 320};

constexpr std::string_view kOptionsPage = "SubChangePasswordOptions";
constexpr std::string_view kPasswordPage = "SubChangePasswordChangePassword";
constexpr std::string_view kQuestionPage = "SubChangePasswordChangeSecretQuestion";
constexpr std::string_view kCompletePage = "SubChangePasswordComplete";

constexpr std::string_view kCurrentEntry = "PasswordEntry";
constexpr std::string_view kNewEntry = "NewPasswordEntry";
constexpr std::string_view kRepeatEntry = "NewPasswordEntry2";
constexpr std::string_view kAnswerEntry = "AnswerEntry";

// In the wizard's data: the token that tells what has been changed.
constexpr std::string_view kOutcomeKey = "outcome";

// Asks which of the two to change.
class CSubChangePasswordOptions : public CWizardPage {
 public:
  explicit CSubChangePasswordOptions(skarl2::Panel* wizard) : CWizardPage(wizard, kOptionsPage) {
    auto* passwordRadio =
        new skarl2::RadioButton(this, "ChangePasswordRadio", "< change password >");
    questionRadio_ =
        new skarl2::RadioButton(this, "ChangeSecretQuestionRadio", "< change question >");
    LoadLayout();
    passwordRadio->SetSelected(true);
  }

  // CWizardPage:
  WizardSubPanel* GetNextSubPanel() override {
    return GetSiblingSubPanel(questionRadio_->IsSelected() ? kQuestionPage : kPasswordPage);
  }

 private:
  skarl2::RadioButton* questionRadio_ = nullptr;  // Owned by this panel.
};

// A page whose Next sends a change and waits for the service's answer.
class CChangePage : public CWizardPage {
 protected:
  CChangePage(skarl2::Panel* wizard, std::string_view name)
      : CWizardPage(wizard, name, kCompletePage) {}

  template <typename Function, typename... Arguments>
  bool Send(std::string_view outcome, Function* function, const Arguments&... arguments) {
    GetWizardData()->SetString(kOutcomeKey, outcome);
    const BusyCursor busy;
    return ReportEngineError(
        PendingEngineCall::Run(EngineBlockingMode::kShared, function, arguments...));
  }

  // Says why, and has those entries typed again. Always false, for `ConfirmNext` to answer.
  bool Refuse(std::string_view reason, std::initializer_list<std::string_view> entries) {
    for (const std::string_view entry : entries)
      SetPlainText(entry, "");
    FocusControl(*entries.begin());
    ShowBox("#Tovek_ChangePasswordError_Title", reason);
    return false;
  }
};

class CSubChangePasswordChangePassword : public CChangePage {
 public:
  explicit CSubChangePasswordChangePassword(skarl2::Panel* wizard)
      : CChangePage(wizard, kPasswordPage) {
    LoadLayout();
  }

  // CChangePage:
  bool ConfirmNext() override {
    const std::string password = GetControlString(kNewEntry);
    if (password != GetControlString(kRepeatEntry))
      return RefuseNewPassword("#Tovek_ChangePasswordMismatchedNewPasswords");
    if (IsPasswordTooShort(password)) return RefuseNewPassword("#Tovek_ErrorPasswordTooShort2");
    if (IsPasswordTooLong(password)) return RefuseNewPassword(kPasswordTooLongText);
    return Send("#Tovek_ChangePasswordSuccessful", TovekChangePassword,
                GetControlString(kCurrentEntry), password) ||
           Refuse("#Tovek_ChangePasswordFailed", {kCurrentEntry, kNewEntry, kRepeatEntry});
  }

 private:
  bool RefuseNewPassword(std::string_view reason) {
    return Refuse(reason, {kNewEntry, kRepeatEntry});
  }
};

class CSubChangePasswordChangeSecretQuestion : public CChangePage {
 public:
  explicit CSubChangePasswordChangeSecretQuestion(skarl2::Panel* wizard)
      : CChangePage(wizard, kQuestionPage), questionCombo_(CreateSecretQuestionCombo(*this)) {
    LoadLayout();
  }

  // CChangePage:
  bool ConfirmNext() override {
    const std::string answer = LowerCaseAnswer(GetControlString(kAnswerEntry));
    if (answer.empty()) return Refuse("#Tovek_ChangeSecretQuestionAnswerEmpty", {kAnswerEntry});
    return Send("#Tovek_ChangeSecretQuestionSuccessful", TovekChangePersonalQA,
                GetControlString(kCurrentEntry), questionCombo_->GetText(), answer) ||
           Refuse("#Tovek_ChangeSecretQuestionFailed", {kCurrentEntry, kAnswerEntry});
  }

 private:
  skarl2::ComboBox* questionCombo_;  // Owned by this panel.
};

// Tells which change has been made.
class CSubChangePasswordComplete : public CWizardPage {
 public:
  explicit CSubChangePasswordComplete(skarl2::Panel* wizard) : CWizardPage(wizard, kCompletePage) {
    LoadLayout();
  }

  // CWizardPage:
  void OnDisplay() override {
    EnableOnly({.finish = true});
    SetControlString("InfoLabel", GetWizardData()->GetString(kOutcomeKey));
  }
};

}  // namespace

CChangePasswordWizard::CChangePasswordWizard() : WizardPanel(nullptr, "ChangePasswordWizard") {
  SetTitle("#Tovek_ChangePasswordWizard_Title");
  SetSize(kSize.wide, kSize.tall);
  new CSubChangePasswordOptions(this);
  new CSubChangePasswordChangePassword(this);
  new CSubChangePasswordChangeSecretQuestion(this);
  new CSubChangePasswordComplete(this);
}

void CChangePasswordWizard::Start() {
  MoveToCenterOfScreen();
  Run(GetSubPanelByName(kOptionsPage));
}
