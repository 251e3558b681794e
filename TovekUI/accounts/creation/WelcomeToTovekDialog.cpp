// The account-creation wizard, and those of its pages that ask for nothing.

#include "TovekUI/accounts/creation/WelcomeToTovekDialog.h"

#include "Interfaces/Text.h"
#include "TovekUI/accounts/creation/AccountNamePage.h"
#include "TovekUI/accounts/creation/CreatingAccountPage.h"
#include "TovekUI/accounts/creation/EmailPage.h"
#include "TovekUI/accounts/creation/NameCollisionPage.h"
#include "TovekUI/accounts/creation/PrintDetailsPage.h"
#include "TovekUI/accounts/creation/SecretQuestionPage.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/Messages.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/images/ImagePanel.h"

namespace {

constexpr skarl2::Size kSize = {432, 396};

// Lets the user choose between a new account and logging in.
class CSubPanelWelcomeIntro : public CWizardPage {
 public:
  explicit CSubPanelWelcomeIntro(Panel* wizard) : CWizardPage(wizard, creation_page::kIntro) {
    LoadLayout("Public");
  }

 private:
  bool HidesWizardButtons() override { return true; }
  void OnDisplay() override { GetWizardPanel()->SetTitle("#TovekRoot_Title"); }
  WizardSubPanel* GetNextSubPanel() override {
    return creating_ ? GetSiblingSubPanel(creation_page::kOverview) : nullptr;
  }

  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CSubPanelWelcomeIntro> kCommands[];

  void Choose(bool creating) {
    creating_ = creating;
    GetTovekDoc().SetCreatingNewAccount(creating);
    if (!creating) PostMessage(GetWizardPanel(), skarl2::MakeKeyValues("OpenLoginDialog"));
    GetWizardPanel()->OnNextButton();
  }

  bool creating_ = false;
};

const skarl2::Command<CSubPanelWelcomeIntro> CSubPanelWelcomeIntro::kCommands[] = {
    {"CreateNewAccount", [](CSubPanelWelcomeIntro& page) { page.Choose(/*creating=*/true); }},
    {"Login", [](CSubPanelWelcomeIntro& page) { page.Choose(/*creating=*/false); }},
};

void CSubPanelWelcomeIntro::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) CWizardPage::OnCommand(command);
}

const skarl2::ClassCommands& CSubPanelWelcomeIntro::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, CWizardPage::GetCommands());
  return commands;
}

// Says what the next pages will ask for.
class CSubPanelWelcomeCreateNewAccount : public CCreationPage {
 public:
  explicit CSubPanelWelcomeCreateNewAccount(Panel* wizard)
      : CCreationPage(wizard, creation_page::kOverview, creation_page::kAccountName) {
    LoadControlSettings(GetTovekDoc().IsFirstRun()
                            ? "Public/SubPanelWelcomeCreateNewAccount.res"
                            : "Public/SubPanelWelcomeCreateNewAccountMultiple.res");
  }
};

// Shows where to find the client from now on.
class CSubPanelWelcomeCreateNewAccountFinished : public CWizardPage {
 public:
  explicit CSubPanelWelcomeCreateNewAccountFinished(Panel* wizard)
      : CWizardPage(wizard, creation_page::kFinished) {
    LoadLayout("Public");
  }

 private:
  void OnDisplay() override { EnableOnly({.back = true, .finish = true}); }

  void ApplySchemeSettings(skarl2::IScheme& scheme) override {
    helpImage_->SetImage(
        skarl2::GetSchemeManager()->GetImage("Public/tovek_welcome_tooltray", false));
    CWizardPage::ApplySchemeSettings(scheme);
  }

  skarl2::ImagePanel* helpImage_ =
      new skarl2::ImagePanel(this, "HelpImage");  // Owned by this panel.
};

}  // namespace

CWelcomeToTovekDialog::CWelcomeToTovekDialog() : WizardPanel(nullptr, "WelcomeToTovekDialog") {
  SetTitle("#TovekUI_WelcomeToTovek_Title");
  SetSize(kSize.wide, kSize.tall);
  MoveToCenterOfScreen();

  new CSubPanelWelcomeIntro(this);
  new CSubPanelWelcomeCreateNewAccount(this);
  new CSubPanelWelcomeCreateNewAccountAccountName(this);
  new CSubPanelWelcomeCreateNewAccountEmail(this);
  new CSubPanelWelcomeCreateNewAccountNameCollision(this);
  new CSubPanelWelcomeCreateNewAccountSecretQuestion(this);
  new CSubPanelWelcomeCreateNewAccountPrintDetails(this);
  new CSubPanelWelcomeCreatingAccount(this);
  new CSubPanelWelcomeCreateNewAccountFinished(this);
}

const skarl2::ClassMessageMap& CWelcomeToTovekDialog::GetMessageMap() const {
  using Self = CWelcomeToTovekDialog;
  static const auto& map =
      skarl2::DefineMessageMap("CWelcomeToTovekDialog", WizardPanel::GetMessageMap(),
                               {
                                   {tovek_msg::kLoginSuccess, &Self::OnLoginSuccess},
                                   {"OpenLoginDialog", &Self::OnOpenLoginDialog},
                               });
  return map;
}

void CWelcomeToTovekDialog::RunFromIntro() {
  Run(GetSubPanelByName(creation_page::kIntro));
}

void CWelcomeToTovekDialog::RunFromCreateAccount() {
  Run(GetSubPanelByName(creation_page::kOverview));
}

void CWelcomeToTovekDialog::OnFinishButton() {
  done_ = true;
  WizardPanel::OnFinishButton();
}

void CWelcomeToTovekDialog::OnCancelButton() {
  done_ = true;
  WizardPanel::OnCancelButton();
}
