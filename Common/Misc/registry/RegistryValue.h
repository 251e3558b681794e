#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace common {

enum class RegistryValueType { kString, kUnsignedNumber, kBinary };

// One named value of a registry key.
class CRegistryValue {
 public:
  CRegistryValue(std::string name, std::string_view text);
  CRegistryValue(std::string name, std::uint32_t number);
  CRegistryValue(std::string name, std::span<const std::uint8_t> bytes);

  const std::string& GetName() const { return name_; }
  RegistryValueType GetType() const { return type_; }

  // A text with a 0 byte after it; a number with its most significant byte first.
  std::span<const std::uint8_t> GetData() const { return data_; }

  // Each throws CTypeMismatchException for a value of another type.
  std::string AsString() const;
  std::uint32_t AsUnsignedNumber() const;
  std::span<const std::uint8_t> AsBinary() const;

  // The type and the content, for people to read.
  std::string GetText() const;

 private:
  std::span<const std::uint8_t> DataOfType(RegistryValueType expected) const;

  std::string name_;
  RegistryValueType type_;
  std::vector<std::uint8_t> data_;
};

}  // namespace common
