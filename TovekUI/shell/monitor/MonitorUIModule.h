#pragma once

#include "Interfaces/module/ISkarlModule.h"
#include "TovekUI/shell/monitor/TovekMonitorDialog.h"
#include "skarl2/controls/core/PanelHandle.h"

// The module that owns the download monitor.
class CTovekMonitorUIModule : public ISkarlModule {
 public:
  // Null until the module is linked.
  CTovekMonitorDialog* GetMonitorDialog() const { return dialog_.Get(); }

  // ISkarlModule:
  bool Initialize(std::span<const InterfaceFactory>) override { return true; }
  bool LinkModules(std::span<const InterfaceFactory> moduleFactories) override;
  bool Activate() override;
  bool IsReady() const override { return static_cast<bool>(dialog_); }
  void Suspend() override {}
  void Resume() override {}
  void Shutdown() override {}
  skarl2::RuntimePanel GetMainPanel() const override;
  void SetParentPanel(skarl2::RuntimePanel parent) override;

 private:
  skarl2::HandleTo<CTovekMonitorDialog> dialog_;
};

CTovekMonitorUIModule& GetMonitorUIModule();
