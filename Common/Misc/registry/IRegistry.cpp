#include "Common/Misc/registry/IRegistry.h"

#include "Common/Misc/registry/RegistryExceptions.h"

namespace common {

void IRegistry::TryDeleteKey(const std::string& path) {
  IgnoreRegistryFailure([&] { DeleteKey(path); });
}

void IRegistry::TryDeleteKeyTree(const std::string& path) {
  IgnoreRegistryFailure([&] { DeleteKeyTree(path); });
}

void IRegistry::SetBinaryValue(const std::string& path, const std::string& name,
                               std::span<const std::uint8_t> bytes) {
  OpenKey(path)->SetBinaryValue(name, bytes);
}

void IRegistry::SetUnsignedNumberValue(const std::string& path, const std::string& name,
                                       std::uint32_t number) {
  OpenKey(path)->SetUnsignedNumberValue(name, number);
}

void IRegistry::SetStringValue(const std::string& path, const std::string& name,
                               const std::string& text) {
  OpenKey(path)->SetStringValue(name, text);
}

std::vector<std::uint8_t> IRegistry::GetBinaryValue(const std::string& path,
                                                    const std::string& name) {
  return OpenKey(path)->GetBinaryValue(name);
}

std::uint32_t IRegistry::GetUnsignedNumberValue(const std::string& path, const std::string& name) {
  return OpenKey(path)->GetUnsignedNumberValue(name);
}

std::string IRegistry::GetStringValue(const std::string& path, const std::string& name) {
  return OpenKey(path)->GetStringValue(name);
}

bool IRegistry::ValueExists(const std::string& path, const std::string& name) {
  return KeyExists(path) && OpenKey(path)->ValueExists(name);
}

void IRegistry::DeleteValue(const std::string& path, const std::string& name) {
  OpenKey(path)->DeleteValue(name);
}

void IRegistry::TryDeleteValue(const std::string& path, const std::string& name) {
  IgnoreRegistryFailure([&] { DeleteValue(path, name); });
}

}  // namespace common
