#include "TovekUI/shared/WizardPage.h"

#include "TovekUI/shared/PlainText.h"
#include "skarl2/controls/wizards/WizardPanel.h"

CWizardPage::CWizardPage(skarl2::Panel* wizard, std::string_view name,
                         std::string_view nextPageName)
    : WizardSubPanel(wizard, name), nextPageName_(nextPageName) {}

void CWizardPage::EnableOnly(WizardButtons buttons) {
  skarl2::WizardPanel* wizard = GetWizardPanel();
  if (!wizard || wizard->GetCurrentSubPanel() != this) return;
  wizard->SetPrevButtonEnabled(buttons.back);
  wizard->SetNextButtonEnabled(buttons.next);
  wizard->SetFinishButtonEnabled(buttons.finish);
  wizard->SetCancelButtonEnabled(buttons.cancel);
}

void CWizardPage::OnDisplay() {
  GetWizardPanel()->SetFinishButtonEnabled(false);
}

skarl2::WizardSubPanel* CWizardPage::GetNextSubPanel() {
  return HasNextPage() ? GetSiblingSubPanel(nextPageName_) : nullptr;
}

void CWizardPage::LoadLayout(std::string_view folder) {
  LoadControlSettings(std::string(folder) + '/' + std::string(GetName()) + ".res");
}

void CWizardPage::SetPlainText(std::string_view controlName, std::string_view plain) {
  ShowPlainText(FindChildByName(controlName), plain);
}

void CWizardPage::FocusControl(std::string_view controlName) {
  if (skarl2::Panel* control = FindChildByName(controlName)) control->RequestFocus();
}
