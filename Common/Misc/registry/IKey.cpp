#include "Common/Misc/registry/IKey.h"

#include "Common/Misc/registry/IVisitor.h"
#include "Common/Misc/registry/RegistryExceptions.h"

namespace common {

void IKey::TryDeleteSubKey(const std::string& path) {
  IgnoreRegistryFailure([&] { DeleteSubKey(path); });
}

void IKey::TryDeleteSubKeyTree(const std::string& path) {
  IgnoreRegistryFailure([&] { DeleteSubKeyTree(path); });
}

void IKey::TryDeleteValue(const std::string& name) {
  IgnoreRegistryFailure([&] { DeleteValue(name); });
}

void IKey::Accept(IVisitor& visitor) {
  visitor.EnterKey(*this);
  for (auto value = BeginValues(); value != EndValues(); ++value)
    visitor.VisitValue(value.GetValue());
  for (auto key = BeginSubKeys(); key != EndSubKeys(); ++key)
    key.OpenKey()->Accept(visitor);
  visitor.LeaveKey(*this);
}

}  // namespace common
