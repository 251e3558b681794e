#include "TovekUI/accounts/settings/DialogSettings.h"

#include <utility>

#include "TovekUI/accounts/settings/AccountPage.h"
#include "TovekUI/accounts/settings/SubPanelOptionsConnection.h"
#include "TovekUI/accounts/settings/SubPanelOptionsInterface.h"
#include "TovekUI/accounts/settings/SubPanelOptionsLanguage.h"
#include "TovekUI/accounts/settings/SubPanelOptionsMessages.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/RegistryValue.h"

namespace {

constexpr skarl2::Rect kBounds = {0, 0, 420, 420};
constexpr int kTabWidth = 72;

}  // namespace

CDialogSettings::CDialogSettings() : PropertyDialog(nullptr, "DialogSettings") {
  SetBounds(kBounds);
  GetPropertySheet()->SetTabWidth(kTabWidth);
  AddPage(new CAccountPage(this), "#TovekUI_AccountDialog_AccountDetails");
  AddPage(new CSubPanelOptionsMessages(this), "#Tovek_Messages");
  connectionPage_ = new CSubPanelOptionsConnection(this);
  AddPage(connectionPage_, "#Tovek_Internet");
  AddPage(new CSubPanelOptionsInterface(this), "#Tovek_Interface");
  AddPage(new CSubPanelOptionsLanguage(this), "#Tovek_Language");
  LoadUserConfig("Tovek/SettingsDialog");
  SetTitle("#PellinUI_SettingsTitle");
}

void CDialogSettings::Activate() {
  GetClient().WaitForAccountRefresh();
  ResetAllData();
  const RegistryValue askedForRate = ClientValue("SetRate");
  if (GetConnectionRate() == kLowestConnectionRate && !askedForRate.IsOn()) {
    GetPropertySheet()->SetActivePage(connectionPage_);
    askedForRate.SetInt(1);
  }
  PropertyDialog::Activate();
  // The box that asks for the rate is already waiting for its answer, and must not be covered.
  const skarl2::RuntimePanel modal = skarl2::GetInput()->GetAppModalPanel();
  if (modal != skarl2::kNoPanel) skarl2::GetSurface()->BringToFront(modal);
}

void CDialogSettings::NoteUnsavedChanges(const skarl2::Panel& page) {
  for (skarl2::Panel* panel = page.GetParent(); panel; panel = panel->GetParent()) {
    if (auto* dialog = dynamic_cast<CDialogSettings*>(panel)) dialog->hasUnsavedChanges_ = true;
  }
}

const skarl2::ClassMessageMap& CDialogSettings::GetMessageMap() const {
  static const auto& map =
      skarl2::DefineMessageMap("CDialogSettings", PropertyDialog::GetMessageMap(),
                               {{"ChangesApplied", &CDialogSettings::OnChangesApplied}});
  return map;
}

void CDialogSettings::ApplyChanges() {
  PropertyDialog::ApplyChanges();
  // Behind the pages' own messages.
  PostMessage(this, skarl2::MakeKeyValues("ChangesApplied"));
}

void CDialogSettings::OnChangesApplied() {
  if (!std::exchange(hasUnsavedChanges_, false)) return;
  PropertyDialog::Activate();  // Without loading the pages anew.
  EnableApplyButton(true);
  ShowBox("#Tovek_SettingsNotSaved_Title", "#Tovek_SettingsNotSaved_Info", this);
}
