#pragma once

#include "Interfaces/module/ISkarlModule.h"

// A module that owns no dialog: all it does is in `Activate`.
class WindowlessModule : public ISkarlModule {
 public:
  // ISkarlModule:
  bool Initialize(std::span<const InterfaceFactory>) override { return true; }
  bool LinkModules(std::span<const InterfaceFactory>) override { return true; }
  bool IsReady() const override { return true; }
  void Suspend() override {}
  void Resume() override {}
  void Shutdown() override {}
  skarl2::RuntimePanel GetMainPanel() const override { return skarl2::kNoPanel; }
  void SetParentPanel(skarl2::RuntimePanel) override {}
};
