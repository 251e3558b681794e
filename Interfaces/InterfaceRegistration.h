#pragma once

#include <string_view>

#include "Interfaces/Interface.h"

// Serves one interface of a library by version name. Define one static object for each:
//
//   const InterfaceRegistration kRegistration(IThing::kVersion, []() -> void* {
//     return static_cast<IThing*>(&GetThing());
//   });
//
// and put TOVEK_DEFINE_FACTORY() into one source file of the library. Symbols are hidden, so each
// library has a list of its own.
class InterfaceRegistration {
 public:
  using CreateFunction = void* (*)();

  InterfaceRegistration(std::string_view versionName, CreateFunction create)
      : versionName_(versionName), create_(create), next_(head_) {
    head_ = this;
  }
  InterfaceRegistration(const InterfaceRegistration&) = delete;
  InterfaceRegistration& operator=(const InterfaceRegistration&) = delete;

  // An `InterfaceFactory` for this library's registrations. Names match exactly.
  static void* Find(const char* versionName, int* returnCode) {
    const InterfaceRegistration* entry = head_;
    while (entry && entry->versionName_ != versionName)
      entry = entry->next_;
    if (returnCode) *returnCode = entry ? kInterfaceFound : kInterfaceMissing;
    return entry ? entry->create_() : nullptr;
  }

 private:
  static inline constinit const InterfaceRegistration* head_ = nullptr;

  std::string_view versionName_;  // A constant text.
  CreateFunction create_;
  const InterfaceRegistration* next_;
};

inline InterfaceFactory GetOwnFactory() {
  return &InterfaceRegistration::Find;
}

#define TOVEK_DEFINE_FACTORY()                                                   \
  TOVEK_EXPORT void* CreateInterface(const char* versionName, int* returnCode) { \
    return InterfaceRegistration::Find(versionName, returnCode);                 \
  }
