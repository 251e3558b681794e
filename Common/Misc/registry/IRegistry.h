#pragma once

#include "Common/Misc/registry/IKey.h"

namespace common {

// The tree below one root key; the empty path is the root itself. Each operation is that of IKey,
// and one on a value opens its key, so the caller must not hold a handle to it. For any thread.
class IRegistry {
 public:
  virtual ~IRegistry() = default;

  virtual KeyHandle CreateKey(const std::string& path, bool failIfExists) = 0;
  virtual KeyHandle OpenKey(const std::string& path) = 0;
  virtual bool KeyExists(const std::string& path) = 0;
  virtual void DeleteKey(const std::string& path) = 0;
  virtual void DeleteKeyTree(const std::string& path) = 0;
  void TryDeleteKey(const std::string& path);
  void TryDeleteKeyTree(const std::string& path);

  void SetBinaryValue(const std::string& path, const std::string& name,
                      std::span<const std::uint8_t> bytes);
  void SetUnsignedNumberValue(const std::string& path, const std::string& name,
                              std::uint32_t number);
  void SetStringValue(const std::string& path, const std::string& name, const std::string& text);
  std::vector<std::uint8_t> GetBinaryValue(const std::string& path, const std::string& name);
  std::uint32_t GetUnsignedNumberValue(const std::string& path, const std::string& name);
  std::string GetStringValue(const std::string& path, const std::string& name);
  bool ValueExists(const std::string& path, const std::string& name);  // False without the key.
  void DeleteValue(const std::string& path, const std::string& name);
  void TryDeleteValue(const std::string& path, const std::string& name);
};

}  // namespace common
