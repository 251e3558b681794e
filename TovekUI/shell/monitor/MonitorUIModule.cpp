#include "TovekUI/shell/monitor/MonitorUIModule.h"

#include "Interfaces/InterfaceRegistration.h"

namespace {

const InterfaceRegistration kRegistration("TovekMonitor001", []() -> void* {
  return static_cast<ISkarlModule*>(&GetMonitorUIModule());
});

}  // namespace

CTovekMonitorUIModule& GetMonitorUIModule() {
  static CTovekMonitorUIModule module;
  return module;
}

bool CTovekMonitorUIModule::LinkModules(std::span<const InterfaceFactory>) {
  dialog_ = new CTovekMonitorDialog(nullptr, "TovekMonitor");
  dialog_->SetVisible(false);
  dialog_->MoveToCenterOfScreen();
  return true;
}

bool CTovekMonitorUIModule::Activate() {
  if (dialog_) dialog_->Activate();
  return IsReady();
}

skarl2::RuntimePanel CTovekMonitorUIModule::GetMainPanel() const {
  return dialog_ ? dialog_->GetRuntimePanel() : skarl2::kNoPanel;
}

void CTovekMonitorUIModule::SetParentPanel(skarl2::RuntimePanel parent) {
  if (dialog_) dialog_->SetRuntimeParent(parent);
}
