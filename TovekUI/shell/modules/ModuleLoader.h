#pragma once

#include <span>
#include <vector>

#include "Interfaces/module/ISkarlModule.h"
#include "Interfaces/module/ISkarlModuleLoader.h"
#include "host/os/processes/Library.h"
#include "skarl2/controls/data/KeyValues.h"

// Loads the modules of the module list and takes them through their life.
class CSkarlSystemModuleLoader : public ISkarlModuleLoader {
 public:
  // Goes on past a bad entry or module, logs it and answers false.
  bool LoadModules(std::span<const InterfaceFactory> factories, bool includeAppEntries);
  void SuspendModules();
  void ResumeModules();
  void ShutdownModules();
  void UnloadModules() { modules_.clear(); }

  // A copy goes to each module's main panel.
  void PostMessageToModules(const skarl2::KeyValues& message) const;

  // Whether the module stays out of the tray menu.
  bool IsModuleHidden(int index) const;
  bool IsInitialized() const { return initialized_; }
  bool IsRestartRequested() const { return restartRequested_; }

  // ISkarlModuleLoader:
  int GetModuleCount() const override { return static_cast<int>(modules_.size()); }
  std::string GetModuleLabel(int index) const override;
  InterfaceFactory GetModuleFactory(int index) const override;
  bool ActivateModuleByName(std::string_view name) override;
  bool ActivateModule(int index) override;
  void RequestRestart() override { restartRequested_ = true; }

 private:
  struct ModuleEntry {
    std::string name;
    std::string label;
    bool hidden = false;
    os::Library library;  // Empty for a module of this library.
    InterfaceFactory factory = nullptr;
    ISkarlModule* module = nullptr;
  };

  bool LoadModule(const skarl2::KeyValues& listEntry);
  bool InitializeModules(std::span<const InterfaceFactory> factories);
  const ModuleEntry* FindEntry(int index) const;

  std::vector<ModuleEntry> modules_;
  bool initialized_ = false;
  bool restartRequested_ = false;
  bool shuttingDown_ = false;
};

// It has no modules until the user has logged in.
CSkarlSystemModuleLoader& GetModuleLoader();
