#include "TovekUI/accounts/shared/AccountPage.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/text/TextEntry.h"
#include "skarl2/controls/wizards/WizardPanel.h"

CAccountPage::CAccountPage(skarl2::Panel* parent, std::string_view name,
                           std::string_view nextPageName)
    : WizardSubPanel(parent, name), nextPageName_(nextPageName) {}

void CAccountPage::SetPlainText(std::string_view controlName, std::string_view plain) {
  const std::u16string wide = text::ToWide(plain);
  if (auto* label = FindChild<skarl2::Label>(controlName)) label->SetText(wide);
  if (auto* entry = FindChild<skarl2::TextEntry>(controlName)) entry->SetText(wide);
}

void CAccountPage::OnDisplay() {
  GetWizardPanel()->SetFinishButtonEnabled(false);
}

skarl2::WizardSubPanel* CAccountPage::GetNextSubPanel() {
  return nextPageName_.empty() ? nullptr : GetSiblingSubPanel(nextPageName_);
}

void CAccountPage::OfferOnlyFinish() {
  skarl2::WizardPanel& wizard = *GetWizardPanel();
  wizard.SetPrevButtonEnabled(false);
  wizard.SetNextButtonEnabled(false);
  wizard.SetCancelButtonEnabled(false);
  wizard.SetFinishButtonEnabled(true);
}

void CAccountPage::FocusControl(std::string_view controlName) {
  if (skarl2::Panel* control = FindChildByName(controlName)) control->RequestFocus();
}
