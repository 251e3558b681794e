#include "TovekUI/accounts/creation/PrintDetailsPage.h"

#include <utility>

#include "TovekUI/shared/HtmlTemplate.h"
#include "skarl2/controls/html/HTML.h"

CSubPanelWelcomeCreateNewAccountPrintDetails::CSubPanelWelcomeCreateNewAccountPrintDetails(
    skarl2::Panel* wizard)
    : CWizardPage(wizard, creation_page::kPrintDetails, creation_page::kFinished) {
  view_ = new skarl2::HTML(this, "PrintPage");
  LoadLayout("Public");
}

CSubPanelWelcomeCreateNewAccountPrintDetails::~CSubPanelWelcomeCreateNewAccountPrintDetails() {
  RemovePage();
}

void CSubPanelWelcomeCreateNewAccountPrintDetails::OnDisplay() {
  EnableOnly({.next = true});
  const skarl2::KeyValues& data = *GetWizardData();
  const TemplateValues values = {{"AccountName", data.GetString(creation_key::kAccountName)},
                                 {"Password", data.GetString(creation_key::kPassword)},
                                 {"Email", data.GetString(creation_key::kEmail)}};
  const std::optional<std::string> address =
      WriteTemporaryPage("public/account.html", values, FillPlaces::kFirstOfEachName);
  pageWritten_ = address.has_value();
  view_->SetVisible(pageWritten_);
  SetControlString("Explanation", pageWritten_ ? "#TovekUI_CreateAccount_Print_Info"
                                               : "#TovekUI_CreateAccount_Print_NotWritten");
  if (address) view_->OpenURL(*address);
}

skarl2::WizardSubPanel* CSubPanelWelcomeCreateNewAccountPrintDetails::GetNextSubPanel() {
  RemovePage();
  return CWizardPage::GetNextSubPanel();
}

void CSubPanelWelcomeCreateNewAccountPrintDetails::RemovePage() {
  if (std::exchange(pageWritten_, false)) RemoveTemporaryPage();
}
