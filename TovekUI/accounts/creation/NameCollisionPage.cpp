#include "TovekUI/accounts/creation/NameCollisionPage.h"

#include "TovekUI/shared/DialogListPanel.h"
#include "TovekUI/shared/Messages.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/wizards/WizardPanel.h"

namespace {

constexpr std::string_view kColumn = "suggestion";
constexpr int kColumnWidth = 200;

}  // namespace

CSubPanelWelcomeCreateNewAccountNameCollision::CSubPanelWelcomeCreateNewAccountNameCollision(
    skarl2::Panel* wizard)
    : CWizardPage(wizard, creation_page::kNameCollision, creation_page::kEmail) {
  list_ = new CDialogListPanel(this, "SuggestionsList");
  list_->AddColumnHeader(0, kColumn, "#TovekUI_CreateAccount_Names", kColumnWidth,
                         skarl2::ListPanel::kColumnResizeWithWindow);
  LoadLayout("Public");
}

const skarl2::ClassMessageMap& CSubPanelWelcomeCreateNewAccountNameCollision::GetMessageMap()
    const {
  using Self = CSubPanelWelcomeCreateNewAccountNameCollision;
  static const auto& map = skarl2::DefineMessageMap(
      "CSubPanelWelcomeCreateNewAccountNameCollision", WizardSubPanel::GetMessageMap(),
      {
          {tovek_msg::kAccountName, &Self::OnAccountName, tovek_key::kAcct},
          {skarl2::msg::kItemSelected, &Self::OnItemSelected},
          {tovek_msg::kClearSuggestions, &Self::OnClearSuggestions},
          {tovek_msg::kSuggestion, &Self::OnSuggestion, tovek_key::kName},
      });
  return map;
}

// A user who comes back to this page has chosen already.
void CSubPanelWelcomeCreateNewAccountNameCollision::OnDisplay() {
  CWizardPage::OnDisplay();
  GetWizardPanel()->SetNextButtonEnabled(list_->GetSelectedItemsCount() > 0);
}

skarl2::WizardSubPanel* CSubPanelWelcomeCreateNewAccountNameCollision::GetNextSubPanel() {
  if (const skarl2::KeyValues* row = list_->GetItem(list_->GetSelectedItem(0))) {
    GetWizardData()->SetString(creation_key::kAccountName, row->GetString(kColumn));
  }
  return CWizardPage::GetNextSubPanel();
}

void CSubPanelWelcomeCreateNewAccountNameCollision::OnItemSelected() {
  GetWizardPanel()->SetNextButtonEnabled(true);
}

void CSubPanelWelcomeCreateNewAccountNameCollision::OnClearSuggestions() {
  list_->RemoveAll();
}

void CSubPanelWelcomeCreateNewAccountNameCollision::OnSuggestion(std::string_view name) {
  list_->AddItem(*skarl2::MakeKeyValues("Suggestions", kColumn, name), 0, /*scrollToItem=*/true);
}
