#include "Common/Misc/ReportKeys.h"

#include <algorithm>

#include "Common/Misc/config/MainConfigDatabase.h"

namespace common {
namespace {

constexpr int kCipherLevel = 1;

IceCipherKey::Block ReadKey(std::string_view setting, std::string_view defaultKey) {
  std::string configured;
  try {
    configured = GetMainConfigDatabase()->GetStringOrEmpty(setting);
  } catch (const std::exception&) {
    // A configuration that cannot be read names no servers either.
  }
  IceCipherKey::Block key{};
  std::ranges::copy(configured.size() == key.size() ? configured : defaultKey, key.begin());
  return key;
}

}  // namespace

IceCipherKey::Block GetReportKey(ReportKind kind) {
  return kind == ReportKind::kSurvey ? ReadKey("ReportKey_Survey", "TovekHw1")
                                     : ReadKey("ReportKey_DriverInformation", "TovekDr1");
}

std::vector<std::uint8_t> EncryptReport(ReportKind kind, std::span<const std::uint8_t> body) {
  IceCipherKey cipher(kCipherLevel);
  cipher.SetKey(GetReportKey(kind));
  return cipher.Encrypt(body);
}

}  // namespace common
