#pragma once

#include "Interfaces/module/ISkarlModule.h"
#include "TovekUI/accounts/settings/DialogSettings.h"

// The module that owns the settings dialog.
class CSettingsSkarlModule : public ISkarlModule {
 public:
  static constexpr char kVersion[] = "SkarlModuleSettings001";

  // ISkarlModule:
  bool Initialize(std::span<const InterfaceFactory>) override { return true; }
  bool LinkModules(std::span<const InterfaceFactory> moduleFactories) override;
  bool Activate() override;
  bool IsReady() const override { return static_cast<bool>(dialog_); }
  void Suspend() override;
  void Resume() override {}
  void Shutdown() override {}
  skarl2::RuntimePanel GetMainPanel() const override;
  void SetParentPanel(skarl2::RuntimePanel parent) override;

 private:
  skarl2::HandleTo<CDialogSettings> dialog_;
};

CSettingsSkarlModule& GetSettingsModule();
