#include "TovekUI/accounts/settings/SettingsModule.h"

#include "Interfaces/InterfaceRegistration.h"

namespace {

const InterfaceRegistration kRegistration(CSettingsSkarlModule::kVersion, []() -> void* {
  return static_cast<ISkarlModule*>(&GetSettingsModule());
});

}  // namespace

bool CSettingsSkarlModule::LinkModules(std::span<const InterfaceFactory>) {
  if (!dialog_) dialog_ = new CDialogSettings;
  return true;
}

bool CSettingsSkarlModule::Activate() {
  if (!dialog_) return false;
  dialog_->Activate();
  return true;
}

void CSettingsSkarlModule::Suspend() {
  if (dialog_) dialog_->Close();
}

skarl2::RuntimePanel CSettingsSkarlModule::GetMainPanel() const {
  return dialog_ ? dialog_->GetRuntimePanel() : skarl2::kNoPanel;
}

void CSettingsSkarlModule::SetParentPanel(skarl2::RuntimePanel parent) {
  if (dialog_) dialog_->SetRuntimeParent(parent);
}

CSettingsSkarlModule& GetSettingsModule() {
  static CSettingsSkarlModule module;
  return module;
}
