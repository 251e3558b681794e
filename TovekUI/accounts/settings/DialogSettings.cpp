#include "TovekUI/accounts/settings/DialogSettings.h"

#include "TovekUI/accounts/settings/AccountPage.h"
#include "TovekUI/accounts/settings/SubPanelOptionsConnection.h"
#include "TovekUI/accounts/settings/SubPanelOptionsInterface.h"
#include "TovekUI/accounts/settings/SubPanelOptionsLanguage.h"
#include "TovekUI/accounts/settings/SubPanelOptionsMessages.h"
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
