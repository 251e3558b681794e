#pragma once

#include "Common/Misc/registry/IKey.h"

namespace common {

// The tree below one root key; the empty path is the root itself. Each operation is that of IKey,
// and one on a value opens its key, so the caller must not hold a handle to it. For any thread.
class IRegistry {
 public:
  virtual ~IRegistry() = default;

  KeyHandle CreateKey(const std::string& path, bool failIfExists);
  KeyHandle OpenKey(const std::string& path);
  bool KeyExists(const std::string& path);
  void DeleteKey(const std::string& path);
  void DeleteKeyTree(const std::string& path);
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

 protected:
  explicit IRegistry(KeyHandle root) : root_(std::move(root)) {}

 private:
  const KeyHandle root_;
};

}  // namespace common
