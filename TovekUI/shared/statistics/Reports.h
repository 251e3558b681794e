#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Common/Misc/ReportKeys.h"
#include "Common/Network/datagram/MsgBuffer.h"

// What all reports to the statistics servers share.

// The first byte of a datagram.
enum class ReportType : std::uint8_t {
  kUsage = 'a',
  kSurvey = 'g',
  kSurveyAcknowledgement = 'h',
  kDriverInformation = 'q',
};

// Each of these two starts the report afresh.
void BeginReport(common::CMsgBuffer& report, ReportType type);
void WriteEncipheredReport(common::CMsgBuffer& report, common::ReportKind kind,
                           const common::CMsgBuffer& body);

// Asks the directory without waiting, as often as needed: nothing while it has not yet answered or
// timed out; then the address of one server, drawn at random, or empty when there is none.
std::optional<std::string> PollStatisticsServer();
