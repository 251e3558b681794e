// The forgotten-password wizard, with its forks and its last pages.

#include "TovekUI/accounts/recovery/ForgotPasswordWizard.h"

#include "TovekUI/accounts/recovery/EmailAddressPage.h"
#include "TovekUI/accounts/recovery/NewPasswordPage.h"
#include "TovekUI/accounts/recovery/QuestionPage.h"
#include "TovekUI/accounts/recovery/UserNamePage.h"
#include "TovekUI/shared/Messages.h"
#include "skarl2/controls/buttons/RadioButton.h"

namespace {

constexpr skarl2::Size kSize = {380, 280};

// Two radio buttons, each leading to a page of its own. The first is selected.
class CForkPage : public CWizardPage {
 public:
  struct Way {
    std::string_view buttonName;
    std::string_view pageName;
  };

  CForkPage(Panel* wizard, std::string_view name, Way first, Way second)
      : CWizardPage(wizard, name), first_(first), second_(second) {
    firstButton_ = new skarl2::RadioButton(this, first.buttonName, "");
    new skarl2::RadioButton(this, second.buttonName, "");
    LoadLayout("Public");
    firstButton_->SetSelected(true);
  }

 private:
  WizardSubPanel* GetNextSubPanel() override {
    return GetSiblingSubPanel(firstButton_->IsSelected() ? first_.pageName : second_.pageName);
  }

  Way first_;
  Way second_;
  skarl2::RadioButton* firstButton_ = nullptr;  // Owned by this panel.
};

// A text, and nothing left to do but Finish.
class CLastPage : public CWizardPage {
 public:
  CLastPage(Panel* wizard, std::string_view name) : CWizardPage(wizard, name) {
    LoadLayout("Public");
  }

  void OnDisplay() override { EnableOnly({.finish = true}); }
};

class CSubForgotPasswordResetType : public CForkPage {
 public:
  explicit CSubForgotPasswordResetType(Panel* wizard)
      : CForkPage(wizard, recovery_page::kResetType,
                  {"PasswordRadioButton", recovery_page::kUserName},
                  {"AccountNameRadioButton", recovery_page::kAccountName}) {}
};

class CSubForgotPasswordAccountName : public CForkPage {
 public:
  explicit CSubForgotPasswordAccountName(Panel* wizard)
      : CForkPage(wizard, recovery_page::kAccountName,
                  {"EmailRadioButton", recovery_page::kEmailAddress},
                  {"OtherRadioButton", recovery_page::kOther}) {}
};

class CSubForgotPasswordSuccess : public CLastPage {
 public:
  explicit CSubForgotPasswordSuccess(Panel* wizard) : CLastPage(wizard, recovery_page::kSuccess) {}
};

class CSubForgotPasswordOther : public CLastPage {
 public:
  explicit CSubForgotPasswordOther(Panel* wizard) : CLastPage(wizard, recovery_page::kOther) {}
};

class CSubForgotPasswordSentEmail : public CLastPage {
 public:
  explicit CSubForgotPasswordSentEmail(Panel* wizard)
      : CLastPage(wizard, recovery_page::kSentEmail) {
    SetControlString("SentEmailLabel", "#TovekUI_ForgottenPasswordSentEmailEmail");
  }
};

// A dead end, from which Back starts the reset over.
class CSubForgotPasswordIncorrect : public CWizardPage {
 public:
  explicit CSubForgotPasswordIncorrect(Panel* wizard)
      : CWizardPage(wizard, recovery_page::kIncorrect) {
    LoadLayout("Public");
  }

 private:
  void OnDisplay() override { EnableOnly({.back = true, .cancel = true}); }
  WizardSubPanel* GetPrevSubPanel() override {
    return GetSiblingSubPanel(recovery_page::kUserName);
  }
};

}  // namespace

CForgotPasswordWizard::CForgotPasswordWizard(std::string_view presetAddress)
    : WizardPanel(nullptr, "ForgotPasswordWizard") {
  SetSize(kSize.wide, kSize.tall);
  new CSubForgotPasswordUserName(this, presetAddress);
  new CSubForgotPasswordQuestion(this);
  new SubForgotPasswordSetNewPassword(this);
  new CSubForgotPasswordIncorrect(this);
  new CSubForgotPasswordSuccess(this);
  new CSubForgotPasswordResetType(this);
  new CSubForgotPasswordAccountName(this);
  new CSubForgotPasswordEmailAddress(this);
  new CSubForgotPasswordSentEmail(this);
  new CSubForgotPasswordOther(this);
}

void CForgotPasswordWizard::Start() {
  SetTitle(kForgottenPasswordTitle);
  MoveToCenterOfScreen();
  Run(GetSubPanelByName(recovery_page::kResetType));
}

void CForgotPasswordWizard::OnFinishButton() {
  PostActionSignal(skarl2::MakeKeyValues(tovek_msg::kForgotPasswordWizardSuccess, tovek_key::kEmail,
                                         GetWizardData()->GetString(recovery_key::kEmail)));
  WizardPanel::OnFinishButton();
}

void CForgotPasswordWizard::OnCancelButton() {
  PostActionSignal(skarl2::MakeKeyValues(tovek_msg::kForgotPasswordWizardFailure));
  WizardPanel::OnCancelButton();
}
