#pragma once

#include <span>

#include "Interfaces/Interface.h"
#include "Interfaces/runtime/Handles.h"

// A plug-in of the client. Its library serves it under the version name that its entry in the
// module list gives. The loader initialises all modules, then links and parents each.
class ISkarlModule : public IBaseInterface {
 public:
  // With the factories of the client, the runtime and the filesystem.
  virtual bool Initialize(std::span<const InterfaceFactory> factories) = 0;
  // With the factories of all loaded modules. Creates the main dialog.
  virtual bool LinkModules(std::span<const InterfaceFactory> moduleFactories) = 0;

  // Shows the main dialog, or does the module's action.
  virtual bool Activate() = 0;
  virtual bool IsReady() const = 0;

  // Another process takes the user interface, and gives it back.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  virtual void Shutdown() = 0;

  // None while there is no main dialog.
  virtual skarl2::RuntimePanel GetMainPanel() const = 0;
  virtual void SetParentPanel(skarl2::RuntimePanel parent) = 0;
};
