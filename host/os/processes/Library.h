#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Interfaces/Interface.h"

namespace os {

// A shared library of the client. Its code stays mapped after the last handle has gone, since
// static objects and callbacks may still point into it.
class Library {
 public:
  Library() = default;

  // By a name relative to the client's folder, or a full path inside it; a library elsewhere is
  // refused. ".dll" means ".so", which is also tried as an added ending. Empty on failure.
  static Library Load(std::string_view name);

  // The name with ".so" in place of ".dll".
  static std::string FileName(std::string_view name);

  explicit operator bool() const { return handle_ != nullptr; }

  // Null when there is no library or no such export.
  template <typename FunctionPointer>
  FunctionPointer FindExport(const char* name) const {
    return reinterpret_cast<FunctionPointer>(FindSymbol(name));
  }
  InterfaceFactory GetFactory() const { return FindExport<InterfaceFactory>(kFactoryExportName); }

 private:
  struct Closer {
    void operator()(void* handle) const;
  };

  void* FindSymbol(const char* name) const;

  std::unique_ptr<void, Closer> handle_;
};

}  // namespace os
