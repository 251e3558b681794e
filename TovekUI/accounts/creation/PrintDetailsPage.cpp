#include "TovekUI/accounts/creation/PrintDetailsPage.h"

#include <utility>

#include "TovekUI/shared/HtmlTemplate.h"
#include "skarl2/controls/html/HTML.h"
#include "skarl2/controls/wizards/WizardPanel.h"

CSubPanelWelcomeCreateNewAccountPrintDetails::CSubPanelWelcomeCreateNewAccountPrintDetails(
    skarl2::Panel* wizard)
    : CAccountWizardPage(wizard, creation_page::kPrintDetails, creation_page::kFinished) {
  view_ = new skarl2::HTML(this, "PrintPage");
  LoadControlSettings("Public/SubPanelWelcomeCreateNewAccountPrintDetails.res");
}

CSubPanelWelcomeCreateNewAccountPrintDetails::~CSubPanelWelcomeCreateNewAccountPrintDetails() {
  RemovePage();
}

void CSubPanelWelcomeCreateNewAccountPrintDetails::OnDisplay() {
  CAccountWizardPage::OnDisplay();
  GetWizardPanel()->SetPrevButtonEnabled(false);
  GetWizardPanel()->SetCancelButtonEnabled(false);

  const skarl2::KeyValues& data = *GetWizardData();
  const TemplateValues values = {{"AccountName", data.GetString(creation_key::kAccountName)},
                                 {"Password", data.GetString(creation_key::kPassword)},
                                 {"Email", data.GetString(creation_key::kEmail)}};
  const std::optional<std::string> address =
      WriteTemporaryPage("public/account.html", values, FillPlaces::kFirstOfEachName);
  pageWritten_ = address.has_value();
  if (address) view_->OpenURL(*address);
}

skarl2::WizardSubPanel* CSubPanelWelcomeCreateNewAccountPrintDetails::GetNextSubPanel() {
  RemovePage();
  return CAccountWizardPage::GetNextSubPanel();
}

void CSubPanelWelcomeCreateNewAccountPrintDetails::RemovePage() {
  if (std::exchange(pageWritten_, false)) RemoveTemporaryPage();
}
