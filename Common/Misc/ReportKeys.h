#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Common/Misc/IceCipherKey.h"

// The keys that the statistics servers share with the client, one for each kind of report.
namespace common {

enum class ReportKind { kDriverInformation, kSurvey };

// The 8 characters of "ReportKey_DriverInformation" or "ReportKey_Survey" in the main
// configuration; a default when the setting is absent or of another length.
IceCipherKey::Block GetReportKey(ReportKind kind);

// At level 1 with the kind's key, padded with 0 bytes to whole blocks.
std::vector<std::uint8_t> EncryptReport(ReportKind kind, std::span<const std::uint8_t> body);

}  // namespace common
