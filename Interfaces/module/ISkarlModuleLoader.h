#pragma once

#include <string>
#include <string_view>

#include "Interfaces/Interface.h"

// The loaded modules, by their place in the load order. A bad index gives false, null or an empty
// text.
class ISkarlModuleLoader : public IBaseInterface {
 public:
  static constexpr char kVersion[] = "SkarlModuleLoader003";

  virtual int GetModuleCount() const = 0;
  // A text or a token.
  virtual std::string GetModuleLabel(int index) const = 0;
  virtual InterfaceFactory GetModuleFactory(int index) const = 0;

  // The first module with that label or entry name, in any case.
  virtual bool ActivateModuleByName(std::string_view name) = 0;
  virtual bool ActivateModule(int index) = 0;

  // Makes the client start again once it has quit.
  virtual void RequestRestart() = 0;
};
