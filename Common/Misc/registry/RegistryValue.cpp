#include "Common/Misc/registry/RegistryValue.h"

#include "Common/Misc/Bytes.h"
#include "Common/Misc/registry/RegistryExceptions.h"
#include "Interfaces/Text.h"

namespace common {
namespace {

using enum RegistryValueType;

const char* NameOf(RegistryValueType type) {
  constexpr const char* kNames[] = {"String", "UnsignedNumber", "Binary"};
  return kNames[static_cast<std::size_t>(type)];
}

}  // namespace

CRegistryValue::CRegistryValue(std::string name, std::string_view text)
    : name_(std::move(name)), type_(kString), data_(text.begin(), text.end()) {
  data_.push_back(0);
}

CRegistryValue::CRegistryValue(std::string name, std::uint32_t number)
    : name_(std::move(name)), type_(kUnsignedNumber), data_(sizeof number) {
  StoreBigEndian(number, data_);
}

CRegistryValue::CRegistryValue(std::string name, std::span<const std::uint8_t> bytes)
    : name_(std::move(name)), type_(kBinary), data_(bytes.begin(), bytes.end()) {}

std::span<const std::uint8_t> CRegistryValue::DataOfType(RegistryValueType expected) const {
  if (type_ != expected) throw CTypeMismatchException(name_, NameOf(expected), NameOf(type_));
  return data_;
}

std::string CRegistryValue::AsString() const {
  const std::string_view text = AsText(DataOfType(kString));
  return std::string(text.substr(0, text.find('\0')));
}

std::uint32_t CRegistryValue::AsUnsignedNumber() const {
  return LoadBigEndian<std::uint32_t>(DataOfType(kUnsignedNumber));
}

std::span<const std::uint8_t> CRegistryValue::AsBinary() const {
  return DataOfType(kBinary);
}

std::string CRegistryValue::GetText() const {
  if (type_ == kString) return "String: " + AsString();
  if (type_ == kUnsignedNumber) return text::Format("Number: 0x%8.8x", AsUnsignedNumber());
  std::string digits = "Binary: 0x";
  for (const std::uint8_t byte : data_)
    digits += text::Format("%2.2x", byte);
  return digits;
}

}  // namespace common
