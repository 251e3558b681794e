#include "TovekUI/accounts/settings/SubPanelOptionsMessages.h"

#include "TovekUI/accounts/settings/DialogSettings.h"
#include "TovekUI/shared/RegistryValue.h"
#include "skarl2/controls/buttons/CheckButton.h"

namespace {

struct Switch {
  std::string_view checkName;
  std::string_view valueName;
};

constexpr Switch kSwitches[] = {
    {"NotifyMyGamesCheck", "NotifyMyGames"},
    {"NotifyAvailableGamesCheck", "NotifyAvailableGames"},
};

}  // namespace

CSubPanelOptionsMessages::CSubPanelOptionsMessages(skarl2::Panel* parent)
    : PropertyPage(parent, {}) {
  for (const Switch& entry : kSwitches)
    new skarl2::CheckButton(this, entry.checkName, "");
  LoadControlSettings("tovek/cached/SettingsSubMessages.res");
}

void CSubPanelOptionsMessages::OnResetData() {
  for (const Switch& entry : kSwitches)
    SetControlInt(entry.checkName, ClientValue(entry.valueName).GetInt().value_or(1) != 0);
}

void CSubPanelOptionsMessages::OnApplyChanges() {
  bool saved = true;
  for (const Switch& entry : kSwitches)
    saved = ClientValue(entry.valueName).SetInt(GetControlInt(entry.checkName)) && saved;
  if (!saved) CDialogSettings::NoteUnsavedChanges(*this);
}
