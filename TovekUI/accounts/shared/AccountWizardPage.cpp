#include "TovekUI/accounts/shared/AccountWizardPage.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/text/TextEntry.h"
#include "skarl2/controls/wizards/WizardPanel.h"

CAccountWizardPage::CAccountWizardPage(skarl2::Panel* parent, std::string_view name,
                                       std::string_view nextPageName)
    : WizardSubPanel(parent, name), nextPageName_(nextPageName) {}

void CAccountWizardPage::SetPlainText(std::string_view controlName, std::string_view plain) {
  const std::u16string wide = text::ToWide(plain);
  if (auto* label = FindChild<skarl2::Label>(controlName)) label->SetText(wide);
  if (auto* entry = FindChild<skarl2::TextEntry>(controlName)) entry->SetText(wide);
}

void CAccountWizardPage::OnDisplay() {
  GetWizardPanel()->SetFinishButtonEnabled(false);
}

skarl2::WizardSubPanel* CAccountWizardPage::GetNextSubPanel() {
  return nextPageName_.empty() ? nullptr : GetSiblingSubPanel(nextPageName_);
}

void CAccountWizardPage::OfferOnlyFinish() {
  skarl2::WizardPanel& wizard = *GetWizardPanel();
  wizard.SetPrevButtonEnabled(false);
  wizard.SetNextButtonEnabled(false);
  wizard.SetCancelButtonEnabled(false);
  wizard.SetFinishButtonEnabled(true);
}

void CAccountWizardPage::FocusControl(std::string_view controlName) {
  if (skarl2::Panel* control = FindChildByName(controlName)) control->RequestFocus();
}
