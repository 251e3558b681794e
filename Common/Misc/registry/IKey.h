#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Common/Inc/ThreadSafeCountedPtr.h"
#include "Common/Misc/registry/RegistryIterators.h"

namespace common {

class IVisitor;

// A registry key. Paths are relative to it and separated by backslashes. There is one handle to a
// key at a time; a second request waits a while for the first to go. Failures throw
// CRegistryException, which the operations that begin with Try swallow.
class IKey {
 public:
  virtual ~IKey() = default;

  // The last component of its path.
  virtual std::string GetName() const = 0;

  virtual KeyHandle CreateSubKey(const std::string& path, bool failIfExists) = 0;
  virtual KeyHandle OpenSubKey(const std::string& path) = 0;
  virtual bool SubKeyExists(const std::string& path) const = 0;

  // The first needs a key without subkeys and waits for its handle. The second does neither.
  virtual void DeleteSubKey(const std::string& path) = 0;
  virtual void DeleteSubKeyTree(const std::string& path) = 0;
  void TryDeleteSubKey(const std::string& path);
  void TryDeleteSubKeyTree(const std::string& path);

  virtual void SetBinaryValue(const std::string& name, std::span<const std::uint8_t> bytes) = 0;
  virtual void SetUnsignedNumberValue(const std::string& name, std::uint32_t number) = 0;
  virtual void SetStringValue(const std::string& name, const std::string& text) = 0;
  virtual std::vector<std::uint8_t> GetBinaryValue(const std::string& name) const = 0;
  virtual std::uint32_t GetUnsignedNumberValue(const std::string& name) const = 0;
  virtual std::string GetStringValue(const std::string& name) const = 0;
  virtual bool ValueExists(const std::string& name) const = 0;
  virtual void DeleteValue(const std::string& name) = 0;
  void TryDeleteValue(const std::string& name);

  virtual CSubKeyIterator BeginSubKeys() const = 0;
  virtual CValueIterator BeginValues() const = 0;
  CSubKeyIterator EndSubKeys() const { return {}; }
  CValueIterator EndValues() const { return {}; }

  // Shows the visitor this key, its values and then each of its subkeys in the same way.
  void Accept(IVisitor& visitor);
};

}  // namespace common
